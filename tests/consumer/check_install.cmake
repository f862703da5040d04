# Installs the current build into a fresh prefix, builds the consumer project
# against that prefix alone, and runs it in a pseudo-terminal with its keys
# from a file. Run with cmake -P; the -D variables are set by the test.
#
#   BUILD_DIR    the build tree to install, CONFIG its configuration
#   SOURCE_DIR   this folder, the consumer project
#   WORK_DIR     scratch space, emptied first
#   GENERATOR, CXX_COMPILER   passed on to the consumer's build
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/consumer_steps.cmake)

install_into_fresh_prefix()

# The programs and their manual pages come with the package.
foreach(file bin/filepager bin/screendemo bin/mousedemo
             share/man/man1/filepager.1 share/man/man1/screendemo.1 share/man/man1/mousedemo.1)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install left out ${file}")
  endif()
endforeach()

# The headers sit in a folder of the package's own, and each one compiles
# with that folder alone, so none leans on a header the install left out.
file(GLOB top ${prefix}/include/*)
if(NOT top STREQUAL "${prefix}/include/textmode")
  message(FATAL_ERROR "the install puts in include/ more than textmode/: ${top}")
endif()
file(GLOB_RECURSE headers RELATIVE ${prefix}/include/textmode ${prefix}/include/textmode/*)
foreach(header IN LISTS headers)
  file(WRITE ${WORK_DIR}/header_alone.cpp "#include \"${header}\"\n")
  run("compiling ${header} alone" ${CXX_COMPILER} -std=c++17 -fsyntax-only
    -I${prefix}/include/textmode ${WORK_DIR}/header_alone.cpp)
endforeach()

build_consumer(-DCMAKE_CXX_COMPILER=${CXX_COMPILER})

# A multi-config generator puts the program in a folder of its configuration.
set(program_dir ${WORK_DIR}/build)
if(EXISTS ${WORK_DIR}/build/${CONFIG}/hello_screen)
  set(program_dir ${WORK_DIR}/build/${CONFIG})
endif()

run_in_terminal(${program_dir})
message(STATUS "the consumer built against ${prefix} ran in a terminal")
