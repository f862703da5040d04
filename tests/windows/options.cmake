# --help, --version and "--" of the Windows programs under wine, with no
# console on standard input and the answers read from a pipe: each answer
# in DOS line ends, status 0, and after "--" an option's name is a file's.
# Run with cmake -P, -DWINE= (the wrapper), -DBIN_DIR=, -DVERSION= and
# -DWORK_DIR=, in the wine fixture's environment.
cmake_minimum_required(VERSION 3.20)

file(MAKE_DIRECTORY ${WORK_DIR})
foreach(program filepager screendemo mousedemo)
  foreach(option --help --version)
    # Through a file and in hex: CMake reads a CR LF as a line feed alone.
    execute_process(COMMAND ${WINE} ${BIN_DIR}/${program}.exe ${option}
      WORKING_DIRECTORY ${WORK_DIR} INPUT_FILE /dev/null TIMEOUT 60
      RESULT_VARIABLE rc OUTPUT_FILE ${WORK_DIR}/out.txt ERROR_VARIABLE err)
    file(READ ${WORK_DIR}/out.txt hex HEX)
    string(REGEX MATCHALL ".." bytes "${hex}")
    set(out "")
    set(previous "")
    set(bare_line_feeds 0)
    foreach(byte IN LISTS bytes)
      if(byte STREQUAL "0a" AND NOT previous STREQUAL "0d")
        math(EXPR bare_line_feeds "${bare_line_feeds} + 1")
      endif()
      if(byte STREQUAL "0a")
        string(APPEND out "\n")
      elseif(byte STREQUAL "0d")
        string(APPEND out "<CR>")
      else()
        math(EXPR code "0x${byte}")
        string(ASCII ${code} char)
        string(APPEND out "${char}")
      endif()
      set(previous ${byte})
    endforeach()
    if(option STREQUAL "--version")
      set(expected "^${program} ${VERSION}<CR>\n$")
    else()
      # Whole lines, each ending CR LF, from the usage to the manual page.
      set(expected "^usage: ${program}[^\n]*<CR>\n(.*<CR>\n)*The manual page: ${program}\\(1\\)\\.<CR>\n$")
    endif()
    string(REGEX MATCH "${expected}" matched "${out}")
    list(FIND bytes "1b" escape)
    if(NOT rc EQUAL 0 OR matched STREQUAL "" OR NOT escape EQUAL -1 OR NOT err STREQUAL ""
       OR NOT bare_line_feeds EQUAL 0)
      message(SEND_ERROR "${program} ${option} ended with ${rc}, printing:\n${out}\n"
        "and on standard error:\n${err}")
    endif()
  endforeach()
endforeach()

# No file of that name here: the pager tries to open it.
execute_process(COMMAND ${WINE} ${BIN_DIR}/filepager.exe -- --help
  WORKING_DIRECTORY ${WORK_DIR} INPUT_FILE /dev/null TIMEOUT 60
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "filepager: cannot open --help: " at)
if(NOT rc EQUAL 1 OR NOT at EQUAL 0 OR NOT out STREQUAL "")
  message(SEND_ERROR "filepager -- --help ended with ${rc}, printing:\n${out}\n"
    "and on standard error:\n${err}")
endif()
