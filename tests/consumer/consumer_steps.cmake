# The steps the consumer checks share: install the build into a fresh prefix,
# then configure and build the consumer project against that prefix alone.
# Included by the checks run with cmake -P; it uses the caller's
# BUILD_DIR, CONFIG, SOURCE_DIR, WORK_DIR and GENERATOR.

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

# Sets prefix to ${WORK_DIR}/prefix, emptied first, with the build installed.
macro(install_into_fresh_prefix)
  set(prefix ${WORK_DIR}/prefix)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR})
  run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG} --prefix ${prefix})
endmacro()

# Builds the consumer in ${WORK_DIR}/build; the arguments are further -D
# options (the compiler or toolchain). Only the fresh prefix may satisfy
# find_package: no registry, no system copy.
function(build_consumer)
  run("configuring the consumer" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build
    -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
    -DCMAKE_FIND_PACKAGE_PREFER_CONFIG=ON ${ARGN})
  file(STRINGS ${WORK_DIR}/build/CMakeCache.txt found REGEX "^textmode_DIR:")
  string(FIND "${found}" "${prefix}/" at)
  if(NOT at GREATER -1)
    message(FATAL_ERROR "the consumer found the package elsewhere: ${found}")
  endif()
  run("building the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build --config ${CONFIG})
endfunction()

# Runs ${program_dir}/hello_screen, the Linux consumer, in a pseudo-terminal
# and checks what it drew and printed.
function(run_in_terminal program_dir)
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
endfunction()
