# The manual pages against the programs they describe: each page formats
# without a warning, its version is the program's, and the messages and exit
# statuses filepager(1) gives for its argument errors are what the program
# really says and returns.
# Run with cmake -P and -DMAN_DIR=... -DBIN_DIR=... -DGROFF=... -DWORK_DIR=...
cmake_minimum_required(VERSION 3.20)

foreach(page filepager screendemo mousedemo)
  execute_process(COMMAND ${GROFF} -man -ww -z ${MAN_DIR}/${page}.1
    RESULT_VARIABLE rc ERROR_VARIABLE warnings)
  if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
    message(SEND_ERROR "${page}.1 does not format cleanly:\n${warnings}")
  endif()
endforeach()

file(STRINGS ${MAN_DIR}/filepager.1 usage REGEX "^\\.B usage: ")
string(REGEX REPLACE "^\\.B " "" usage "${usage}")
file(STRINGS ${MAN_DIR}/filepager.1 cannot_open REGEX "^\\.BI \"filepager: cannot open ")
string(REGEX REPLACE "^\\.BI \"([^\"]*)\".*" "\\1" cannot_open "${cannot_open}")
if(usage STREQUAL "" OR cannot_open STREQUAL "")
  message(FATAL_ERROR "filepager.1 no longer names the usage and cannot-open messages")
endif()

# Neither case draws, so no terminal is needed.
file(MAKE_DIRECTORY ${WORK_DIR})
set(missing ${WORK_DIR}/no-such-file.txt)
# status|what standard error starts with|arguments
foreach(case "2|${usage}\n|" "2|${usage}\n|a;b" "1|${cannot_open}${missing}: |${missing}")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 status)
  list(GET fields 1 message)
  list(SUBLIST fields 2 -1 arguments)
  execute_process(COMMAND ${BIN_DIR}/filepager ${arguments}
    INPUT_FILE /dev/null RESULT_VARIABLE rc ERROR_VARIABLE said OUTPUT_VARIABLE printed)
  string(FIND "${said}" "${message}" at)
  if(NOT rc EQUAL status OR NOT at EQUAL 0 OR NOT printed STREQUAL "")
    message(SEND_ERROR "filepager ${arguments}: the page says status ${status} and "
      "\"${message}...\"; the program returned ${rc} and said \"${said}\"")
  endif()
endforeach()

# Each page's version, in its heading and where it shows --version, is what
# the program says.
foreach(page filepager screendemo mousedemo)
  execute_process(COMMAND ${BIN_DIR}/${page} --version INPUT_FILE /dev/null
    RESULT_VARIABLE rc OUTPUT_VARIABLE said)
  string(REGEX REPLACE "^${page} ([^\n]*)\n$" "\\1" version "${said}")
  file(STRINGS ${MAN_DIR}/${page}.1 heading REGEX "^\\.TH ")
  file(STRINGS ${MAN_DIR}/${page}.1 shown REGEX "^\\.BR \"${page} [^\"]*\" ,$")
  if(NOT rc EQUAL 0 OR NOT heading MATCHES "\"textmode ${version}\"" OR
     NOT shown STREQUAL ".BR \"${page} ${version}\" ,")
    message(SEND_ERROR "${page} --version says '${said}' (${rc}); its page's heading is "
      "'${heading}' and it shows '${shown}'")
  endif()
endforeach()
