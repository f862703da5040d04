# Runs the Windows build's tests under wine, in a wine prefix of the build's
# own that a fixture makes afresh at the start of each test run: as root,
# with no terminal on standard input and no X display.
#
#   textmode_wine_test(NAME <name> COMMAND <exe> <args>...)
#     adds a test that runs <exe> under wine once the prefix is there;
#   textmode_runs_wine(<test>...)
#     gives tests of one's own that start ${TEXTMODE_WINE} the fixture and
#     its environment.
#
# TEXTMODE_WINE is a wrapper that starts wine only in that environment: a
# test that lacks it fails at once, saying so, where wine would quietly make
# and use a prefix of the user's own. The environment lives in a global
# property, not a variable, so every folder that includes this file sees it.
include_guard(GLOBAL)

find_program(TEXTMODE_WINE_PROGRAM NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(TEXTMODE_WINE_PROGRAM NAMES wine64 wine)
find_program(TEXTMODE_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(TEXTMODE_WINESERVER NAMES wineserver)
if(NOT TEXTMODE_WINE_PROGRAM OR NOT TEXTMODE_WINESERVER)
  message(FATAL_ERROR
    "The Windows tests run the programs under wine, which is not installed: "
    "install the Debian packages wine64 and wine, or configure with -DTEXTMODE_TESTS=OFF")
endif()

set(_prefix ${PROJECT_BINARY_DIR}/wineprefix)
# No display: wine shows consoles on the terminal. Mono and Gecko are never
# asked for, so making the prefix needs neither a prompt nor the network.
set(_environment
  WINEPREFIX=${_prefix}
  WINEDEBUG=-all
  DISPLAY=
  WINEDLLOVERRIDES=mscoree,mshtml=)
set_property(GLOBAL PROPERTY TEXTMODE_WINE_ENVIRONMENT "${_environment}")

# The wrapper checks each of those settings as it is written here.
set(TEXTMODE_WINE_CHECKS "")
foreach(_setting IN LISTS _environment)
  string(FIND "${_setting}" "=" _equals)
  string(SUBSTRING "${_setting}" 0 ${_equals} _name)
  math(EXPR _equals "${_equals} + 1")
  string(SUBSTRING "${_setting}" ${_equals} -1 _value)
  string(REPLACE "'" "'\\''" _value "${_value}")
  string(APPEND TEXTMODE_WINE_CHECKS "expect ${_name} '${_value}'\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine_in_prefix.sh.in ${PROJECT_BINARY_DIR}/wine-in-prefix
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                         WORLD_READ WORLD_EXECUTE)
set(TEXTMODE_WINE ${PROJECT_BINARY_DIR}/wine-in-prefix CACHE INTERNAL
  "wine, started only in the wine tests' environment")

# The fixture makes the prefix, so it alone runs wine itself.
add_test(NAME wine_prefix
  COMMAND ${CMAKE_COMMAND}
    -DWINE=${TEXTMODE_WINE_PROGRAM} -DWINESERVER=${TEXTMODE_WINESERVER} -DPREFIX=${_prefix}
    -P ${CMAKE_CURRENT_LIST_DIR}/make_wine_prefix.cmake)
set_tests_properties(wine_prefix PROPERTIES
  FIXTURES_SETUP wine ENVIRONMENT "${_environment}" TIMEOUT 300)
# Before it, the wrapper must refuse to run: this test takes the prefix
# away and runs the wrapper as a test that started too early would.
add_test(NAME wine_prefix_missing
  COMMAND ${CMAKE_COMMAND} -DWINE=${TEXTMODE_WINE} -DPREFIX=${_prefix}
    -P ${CMAKE_CURRENT_LIST_DIR}/wine_prefix_missing.cmake)
set_tests_properties(wine_prefix_missing PROPERTIES ENVIRONMENT "${_environment}" TIMEOUT 120)
set_tests_properties(wine_prefix PROPERTIES DEPENDS wine_prefix_missing)
# The wine server would linger a few seconds after the last test.
# Its "no server running" is no failure.
add_test(NAME wine_server_stop
  COMMAND ${CMAKE_COMMAND} -DWINESERVER=${TEXTMODE_WINESERVER} -P ${CMAKE_CURRENT_LIST_DIR}/stop_wine_server.cmake)
set_tests_properties(wine_server_stop PROPERTIES
  FIXTURES_CLEANUP wine ENVIRONMENT "${_environment}")

function(textmode_runs_wine)
  get_property(environment GLOBAL PROPERTY TEXTMODE_WINE_ENVIRONMENT)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${environment}")
endfunction()

function(textmode_wine_test)
  cmake_parse_arguments(ARG "" "NAME" "COMMAND" ${ARGN})
  add_test(NAME ${ARG_NAME} COMMAND ${TEXTMODE_WINE} ${ARG_COMMAND})
  textmode_runs_wine(${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT 120)
endfunction()
