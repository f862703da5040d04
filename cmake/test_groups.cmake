# Each group of tests names the tools it needs. A build with only the build
# packages still configures and builds every program: a group whose tools
# are missing is left out with one line naming the Debian packages to
# install. TEXTMODE_ALL_TESTS=ON, as scripts/run-tests and so CI set it,
# turns every group on: a missing tool stops the configuration instead, so
# nothing is left out in silence there.
include_guard(GLOBAL)
option(TEXTMODE_ALL_TESTS "Stop when a test group's tools are missing instead of leaving it out" OFF)

# textmode_test_group(<result-var> <group> [<package> <found-var>]...)
# sets <result-var> ON when every <found-var> is true; otherwise it is OFF
# and the group is left out with a line naming the packages of the false
# ones (or, with TEXTMODE_ALL_TESTS, the configuration stops).
function(textmode_test_group result group)
  set(args ${ARGN})
  set(missing)
  while(args)
    list(POP_FRONT args package found)
    if(NOT ${found})
      list(APPEND missing ${package})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES missing)
  if(NOT missing)
    set(${result} ON PARENT_SCOPE)
    return()
  endif()
  list(LENGTH missing count)
  list(JOIN missing " " packages)
  if(count EQUAL 1)
    set(packages "package ${packages}")
  else()
    set(packages "packages ${packages}")
  endif()
  if(TEXTMODE_ALL_TESTS)
    message(FATAL_ERROR "The ${group} tests need the Debian ${packages}: install what is missing, "
      "or configure with -DTEXTMODE_ALL_TESTS=OFF to leave these tests out")
  endif()
  message(STATUS "Left out: the ${group} tests (install the Debian ${packages})")
  set(${result} OFF PARENT_SCOPE)
endfunction()

# What most of the Linux build's groups need, looked for once, quietly.
if(NOT WIN32 AND NOT EMSCRIPTEN)
  find_package(GTest QUIET)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(TEXTMODE_VTERM QUIET IMPORTED_TARGET GLOBAL vterm)
  endif()
endif()
