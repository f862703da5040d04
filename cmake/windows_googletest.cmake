# GoogleTest for the Windows build, compiled from Debian's sources with the
# same cross compiler (there is no Windows copy to find).
include_guard(GLOBAL)

set(TEXTMODE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for the Windows tests")
if(NOT EXISTS ${TEXTMODE_GOOGLETEST_SOURCE}/googletest/CMakeLists.txt)
  message(FATAL_ERROR
    "The Windows tests build GoogleTest from its sources, which are not at "
    "${TEXTMODE_GOOGLETEST_SOURCE}: install the Debian package googletest, "
    "or configure with -DTEXTMODE_TESTS=OFF")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TEXTMODE_GOOGLETEST_SOURCE}/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its own code, not ours: warnings there are not errors here.
target_compile_options(gtest PRIVATE -Wno-error)
target_compile_options(gtest_main PRIVATE -Wno-error)
