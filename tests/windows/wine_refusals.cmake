# The wine wrapper starts wine only in the wine fixture's environment: a
# test that lost a setting of it is refused, naming the setting, before wine
# could fall back to a prefix or display of its own choosing. Run with cmake -P and -DWINE=
# (the wrapper), in the fixture's environment; --check-environment starts
# no wine even when the check is wrong.
cmake_minimum_required(VERSION 3.20)

# status|what standard error says|changes to the environment
foreach(case
    "0||"
    "125|WINEPREFIX is ''|--unset=WINEPREFIX"
    "125|WINEPREFIX is '$ENV{HOME}/.wine'|WINEPREFIX=$ENV{HOME}/.wine"
    "125|DISPLAY is ':0'|DISPLAY=:0"
    "125|WINEDEBUG is ''|--unset=WINEDEBUG")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 status)
  list(GET fields 1 says)
  list(GET fields 2 change)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${change} ${WINE} --check-environment
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(FIND "${err}" "wine-in-prefix: ${says}" at)
  if(NOT rc STREQUAL status OR (says STREQUAL "" AND NOT err STREQUAL "")
     OR (NOT says STREQUAL "" AND NOT at EQUAL 0))
    message(SEND_ERROR "with '${change}' the wrapper ended with ${rc}, not ${status}, saying:\n${err}")
  endif()
endforeach()
