# The examples of docs/library.md, as a reader copies them: its C++ file and
# its whole CMakeLists.txt go in a fresh folder, each of its command blocks
# runs there with P standing for a fresh install of this build, and each
# program they make runs in a pseudo-terminal and draws. Run with cmake -P;
#   BUILD_DIR, CONFIG   the build tree to install and its configuration
#   DOC                 docs/library.md
#   WORK_DIR            scratch space, emptied first
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/consumer_steps.cmake)

install_into_fresh_prefix()
set(example ${WORK_DIR}/example)
file(MAKE_DIRECTORY ${example})

# Writes each block fenced as ```<language> to <prefix>N, N from 1, and sets
# <count> to how many there were.
function(extract_blocks text language prefix count)
  set(n 0)
  set(fence "```${language}\n")
  string(LENGTH "${fence}" fence_length)
  while(TRUE)
    string(FIND "${text}" "${fence}" start)
    if(start EQUAL -1)
      break()
    endif()
    math(EXPR start "${start} + ${fence_length}")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "```" end)
    string(SUBSTRING "${text}" 0 ${end} block)
    math(EXPR n "${n} + 1")
    file(WRITE ${prefix}${n} "${block}")
  endwhile()
  set(${count} ${n} PARENT_SCOPE)
endfunction()

file(READ ${DOC} doc)
extract_blocks("${doc}" cpp ${WORK_DIR}/cpp cpp_count)
extract_blocks("${doc}" cmake ${WORK_DIR}/cmake cmake_count)
extract_blocks("${doc}" sh ${WORK_DIR}/sh sh_count)
if(NOT cpp_count EQUAL 1 OR NOT cmake_count EQUAL 1 OR sh_count LESS 2)
  message(FATAL_ERROR "${DOC} shows ${cpp_count} C++, ${cmake_count} CMake and ${sh_count} "
    "command blocks, not one, one and two or more")
endif()
file(RENAME ${WORK_DIR}/cpp1 ${example}/hello.cpp)
file(RENAME ${WORK_DIR}/cmake1 ${example}/CMakeLists.txt)

# Runs <program> in an 80 x 25 pseudo-terminal with one key typed.
function(run_example_in_terminal program)
  file(WRITE ${WORK_DIR}/keys "x")
  set(typescript ${WORK_DIR}/typescript)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TERM=xterm-256color LC_ALL=C.UTF-8
            script -qefc "stty cols 80 rows 25; ${program} < ${WORK_DIR}/keys" ${typescript}
    WORKING_DIRECTORY ${example}
    INPUT_FILE /dev/null
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET
    TIMEOUT 60)
  file(READ ${typescript} shown)
  string(FIND "${shown}" "hello from Screen: press a key" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "${program} ended with ${rc}; the terminal showed:\n${shown}")
  endif()
endfunction()

# Each command block, P made the fresh prefix; the system's pkg-config
# folders stay, as a reader's do (ncursesw's is there).
set(made_by_cmake FALSE)
set(made_by_hand FALSE)
foreach(n RANGE 1 ${sh_count})
  file(READ ${WORK_DIR}/sh${n} commands)
  string(REGEX REPLACE "([ =])P(/|\n| )" "\\1${prefix}\\2" commands "${commands}")
  file(WRITE ${WORK_DIR}/step${n}.sh "set -e\n${commands}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_PATH --unset=CMAKE_PREFIX_PATH
      sh ${WORK_DIR}/step${n}.sh
    WORKING_DIRECTORY ${example}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the commands\n${commands}\nfailed (${rc}):\n${out}\n${err}")
  endif()
  if(EXISTS ${example}/build/hello AND NOT made_by_cmake)
    file(STRINGS ${example}/build/CMakeCache.txt found REGEX "^textmode_DIR:")
    string(FIND "${found}" "${prefix}/" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the example found the package elsewhere: ${found}")
    endif()
    run_example_in_terminal(build/hello)
    set(made_by_cmake TRUE)
  endif()
  if(EXISTS ${example}/hello AND NOT made_by_hand)
    run_example_in_terminal(./hello)
    set(made_by_hand TRUE)
  endif()
endforeach()
if(NOT made_by_cmake OR NOT made_by_hand)
  message(FATAL_ERROR "the commands of ${DOC} made no build/hello (${made_by_cmake}) "
    "or no ./hello (${made_by_hand})")
endif()
message(STATUS "the examples of ${DOC} built with CMake and with pkg-config, and ran")
