# Every test runs with a home folder of the build's own, never the user's:
# the tools the tests start write there (wine its menus and, with no
# WINEPREFIX, a whole prefix; a browser its profile) and read settings there
# that would change what they do (ncurses' terminfo folder, groff's macros,
# tmux's configuration, fontconfig's).
#
# ctest reads the file made below before the tests of each folder and sets
# HOME in its own environment, so every test inherits it, whatever its own
# ENVIRONMENT says and however it was added. Include this file once, last in
# a top-level CMakeLists.txt, after every add_subdirectory: it covers the
# tests of every folder added before it, in every build tree configured from
# that CMakeLists.txt (build, build-asan, build-windows, a web build as
# well). A separate CMake project with tests of its own includes it the same
# way.
if(NOT TEXTMODE_TESTS)
  return()
endif()

set(_home ${PROJECT_BINARY_DIR}/test-home)
set(_script ${PROJECT_BINARY_DIR}/test_home.cmake)
# The XDG folders then follow HOME into the build too.
file(CONFIGURE OUTPUT ${_script} CONTENT [[
file(MAKE_DIRECTORY "@_home@")
set(ENV{HOME} "@_home@")
foreach(folder CONFIG_HOME CACHE_HOME DATA_HOME STATE_HOME)
  unset(ENV{XDG_${folder}})
endforeach()
]] @ONLY)

# In every folder, so that ctest run in a folder of the build tree has it too.
function(_textmode_test_home_in dir)
  set_property(DIRECTORY ${dir} APPEND PROPERTY TEST_INCLUDE_FILES ${_script})
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _textmode_test_home_in(${subdir})
  endforeach()
endfunction()
_textmode_test_home_in(${PROJECT_SOURCE_DIR})
