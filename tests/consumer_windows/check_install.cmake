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

include(${CMAKE_CURRENT_LIST_DIR}/../consumer/consumer_steps.cmake)

install_into_fresh_prefix()

# The same layout as on Linux: programs, pages, headers, libraries, package.
foreach(file bin/filepager.exe bin/screendemo.exe bin/mousedemo.exe
             share/man/man1/filepager.1 include/textmode/pc/windows/run_on_console.h
             include/textmode/myscr/myscr.h lib/libtextmode_windows.a lib/cmake/textmode/textmodeConfig.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install left out ${file}")
  endif()
endforeach()

build_consumer(-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})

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
