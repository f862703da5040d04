# Runs the Windows build's tests under wine, in a wine prefix of the build's
# own that a fixture makes afresh at the start of each test run: as root,
# with no terminal on standard input and no X display.
#
#   textmode_wine_test(NAME <name> COMMAND <exe> <args>...)
#
# adds a test that runs <exe> under wine once the prefix is there.
include_guard(GLOBAL)

find_program(TEXTMODE_WINE NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(TEXTMODE_WINE NAMES wine64 wine)
find_program(TEXTMODE_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(TEXTMODE_WINESERVER NAMES wineserver)
if(NOT TEXTMODE_WINE OR NOT TEXTMODE_WINESERVER)
  message(FATAL_ERROR
    "The Windows tests run the programs under wine, which is not installed: "
    "install the Debian packages wine64 and wine, or configure with -DTEXTMODE_TESTS=OFF")
endif()

set(TEXTMODE_WINE_PREFIX ${PROJECT_BINARY_DIR}/wineprefix)
# No display: wine shows consoles on the terminal. Mono and Gecko are never
# asked for, so making the prefix needs neither a prompt nor the network.
set(TEXTMODE_WINE_ENVIRONMENT
  WINEPREFIX=${TEXTMODE_WINE_PREFIX}
  WINEDEBUG=-all
  DISPLAY=
  WINEDLLOVERRIDES=mscoree,mshtml=)

add_test(NAME wine_prefix
  COMMAND ${CMAKE_COMMAND}
    -DWINE=${TEXTMODE_WINE} -DWINESERVER=${TEXTMODE_WINESERVER} -DPREFIX=${TEXTMODE_WINE_PREFIX}
    -P ${CMAKE_CURRENT_LIST_DIR}/make_wine_prefix.cmake)
set_tests_properties(wine_prefix PROPERTIES
  FIXTURES_SETUP wine ENVIRONMENT "${TEXTMODE_WINE_ENVIRONMENT}" TIMEOUT 300)
# The wine server would linger a few seconds after the last test.
# Its "no server running" is no failure.
add_test(NAME wine_server_stop
  COMMAND ${CMAKE_COMMAND} -DWINESERVER=${TEXTMODE_WINESERVER} -P ${CMAKE_CURRENT_LIST_DIR}/stop_wine_server.cmake)
set_tests_properties(wine_server_stop PROPERTIES
  FIXTURES_CLEANUP wine ENVIRONMENT "${TEXTMODE_WINE_ENVIRONMENT}")

function(textmode_wine_test)
  cmake_parse_arguments(ARG "" "NAME" "COMMAND" ${ARGN})
  add_test(NAME ${ARG_NAME} COMMAND ${TEXTMODE_WINE} ${ARG_COMMAND})
  set_tests_properties(${ARG_NAME} PROPERTIES
    FIXTURES_REQUIRED wine ENVIRONMENT "${TEXTMODE_WINE_ENVIRONMENT}" TIMEOUT 120)
endfunction()
