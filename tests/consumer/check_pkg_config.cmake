# Installs the current build into a fresh prefix, moves that prefix, builds
# the consumer's program with the one compiler line docs/library.md gives,
# its flags from pkg-config alone, and runs it in a pseudo-terminal (the
# test docs_examples builds that page's own example). Run with cmake -P;
# the -D variables are set by the test.
#
#   BUILD_DIR    the build tree to install, CONFIG its configuration
#   SOURCE_DIR   this folder, the consumer project
#   WORK_DIR     scratch space, emptied first
#   LIBDIR       the install's library folder, relative to the prefix
#   CXX_COMPILER compiles the program
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/consumer_steps.cmake)

install_into_fresh_prefix()

# The install knows nothing of where it was put: the .pc file finds the
# prefix from where it lies.
set(moved ${WORK_DIR}/moved)
file(RENAME ${prefix} ${moved})

# pkg-config sees the moved prefix first, then the system's own packages
# (ncursesw's among them), and nothing else.
set(pkg_config_env ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${moved}/${LIBDIR}/pkgconfig
  --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_SYSROOT_DIR)
run("pkg-config on textmode" ${pkg_config_env} pkg-config --print-errors --exists textmode)
execute_process(COMMAND ${pkg_config_env} pkg-config --variable=prefix textmode
  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REAL_PATH "${found}" found)
if(NOT found STREQUAL moved)
  message(FATAL_ERROR "pkg-config found textmode at '${found}', not at ${moved}")
endif()

set(program_dir ${WORK_DIR}/pkg-config-build)
file(MAKE_DIRECTORY ${program_dir})
run("building with pkg-config's flags" ${pkg_config_env} sh -c
  "${CXX_COMPILER} -std=c++17 ${SOURCE_DIR}/hello_screen.cpp $(pkg-config --cflags --libs textmode) -o ${program_dir}/hello_screen")

run_in_terminal(${program_dir})

message(STATUS "the consumer built with pkg-config's flags for ${moved} ran in a terminal")
