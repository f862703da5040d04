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

build_consumer(-DCMAKE_CXX_COMPILER=${CXX_COMPILER})

# A multi-config generator puts the program in a folder of its configuration.
set(program_dir ${WORK_DIR}/build)
if(EXISTS ${WORK_DIR}/build/${CONFIG}/hello_screen)
  set(program_dir ${WORK_DIR}/build/${CONFIG})
endif()

# One key ends the program. script(1) gives it a terminal to draw on, while
# its standard input is the key file and its standard output a file.
file(WRITE ${WORK_DIR}/keys "x")
set(typescript ${WORK_DIR}/typescript)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TERM=xterm-256color LC_ALL=C.UTF-8
          script -qefc "stty cols 80 rows 25; ./hello_screen < ${WORK_DIR}/keys > ${WORK_DIR}/output" ${typescript}
  WORKING_DIRECTORY ${program_dir}
  INPUT_FILE /dev/null
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET
  TIMEOUT 60)
file(READ ${typescript} shown)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the consumer ended with ${rc}; the terminal showed:\n${shown}")
endif()
# The text and the code page 437 frame reached the terminal, and after them
# the alternate screen was left.
string(ASCII 27 esc)
string(FIND "${shown}" "drawn by an installed Screen" text_at)
string(FIND "${shown}" "╔════" frame_at)
string(FIND "${shown}" "${esc}[?1049l" left_at REVERSE)
if(text_at EQUAL -1 OR frame_at EQUAL -1)
  message(FATAL_ERROR "the consumer's drawing never reached the terminal:\n${shown}")
endif()
if(left_at LESS text_at)
  message(FATAL_ERROR "the terminal was not given back after the drawing:\n${shown}")
endif()
# Output held for a file reaches it when the program ends.
file(READ ${WORK_DIR}/output printed)
if(NOT printed STREQUAL "hello from an installed Screen: key taken\n")
  message(FATAL_ERROR "the consumer's output file holds '${printed}'")
endif()
message(STATUS "the consumer built against ${prefix} ran in a terminal")
