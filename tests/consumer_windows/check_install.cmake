# Installs the current Windows build into a fresh prefix, builds the
# consumer project against that prefix alone with the same toolchain, and
# runs it under wine. Run with cmake -P; the -D variables are set by the
# test:
#
#   BUILD_DIR    the build tree to install, CONFIG its configuration
#   SOURCE_DIR   this folder, the consumer project
#   WORK_DIR     scratch space, emptied first
#   GENERATOR, TOOLCHAIN   passed on to the consumer's build
#   WINE         runs the program
cmake_minimum_required(VERSION 3.20)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG} --prefix ${prefix})

# The same layout as on Linux: programs, pages, headers, libraries, package.
foreach(file bin/filepager.exe bin/screendemo.exe bin/mousedemo.exe
             share/man/man1/filepager.1 include/pc/windows/run_on_console.h
             include/myscr/myscr.h lib/libtextmode_windows.a lib/cmake/textmode/textmodeConfig.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install left out ${file}")
  endif()
endforeach()

run("configuring the consumer" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build
  -G ${GENERATOR} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_BUILD_TYPE=${CONFIG}
  -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
file(STRINGS ${WORK_DIR}/build/CMakeCache.txt found REGEX "^textmode_DIR:")
string(FIND "${found}" "${prefix}/" at)
if(NOT at GREATER -1)
  message(FATAL_ERROR "the consumer found the package elsewhere: ${found}")
endif()
run("building the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build --config ${CONFIG})

# Its output is a file, not the console: the line ends in CR LF, as on DOS.
execute_process(
  COMMAND ${WINE} ${WORK_DIR}/build/hello_console.exe
  INPUT_FILE /dev/null
  OUTPUT_FILE ${WORK_DIR}/output
  RESULT_VARIABLE rc ERROR_VARIABLE err
  TIMEOUT 60)
file(READ ${WORK_DIR}/output printed HEX)
string(HEX "hello from an installed Screen: cell 720, mouse 0\r\n" expected)
if(NOT rc EQUAL 0 OR NOT printed STREQUAL expected)
  file(READ ${WORK_DIR}/output shown)
  message(FATAL_ERROR "the consumer ended with ${rc} and printed:\n${shown}\n${err}")
endif()
message(STATUS "the consumer built against ${prefix} ran under wine")
