# Makes a fresh wine prefix at PREFIX and waits until wine has finished
# setting it up. Run with cmake -P; WINE, WINESERVER and PREFIX are set by
# the test, the rest of wine's environment by the test's ENVIRONMENT.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${WINESERVER} -k OUTPUT_QUIET ERROR_QUIET)
execute_process(
  COMMAND ${WINE} wineboot.exe --init
  INPUT_FILE /dev/null
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
  TIMEOUT 280)
execute_process(COMMAND ${WINESERVER} -w TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT EXISTS ${PREFIX}/system.reg)
  message(FATAL_ERROR "wine could not make its prefix at ${PREFIX} (${rc}):\n${out}\n${err}")
endif()
message(STATUS "wine prefix ready at ${PREFIX}")
