# The wine wrapper before the fixture has made the prefix: in the fixture's
# environment, but with no prefix there yet, it refuses with 125, naming the
# missing prefix, and starts no wine, which would have made a prefix of its
# own. Run with cmake -P, -DWINE= (the wrapper) and -DPREFIX=, in the
# fixture's environment, before the fixture (it removes the prefix, which
# the fixture makes afresh anyway).
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${PREFIX})
foreach(arguments "--check-environment" "cmd.exe;/c;exit 0")
  execute_process(COMMAND ${WINE} ${arguments} INPUT_FILE /dev/null
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(FIND "${err}" "wine-in-prefix: no prefix at ${PREFIX} yet" at)
  if(NOT rc STREQUAL "125" OR NOT at EQUAL 0)
    message(SEND_ERROR "wine-in-prefix ${arguments} with no prefix ended with ${rc}, "
      "not 125, saying:\n${err}${out}")
  endif()
  if(EXISTS ${PREFIX})
    message(SEND_ERROR "wine-in-prefix ${arguments} started wine, which made ${PREFIX}")
  endif()
endforeach()
