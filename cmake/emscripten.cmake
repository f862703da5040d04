# Builds for the browser with Debian's emscripten: its own CMake toolchain,
# found where the package puts it, with what Debian's em++ needs on top.
# `emcmake cmake --preset web` uses the package's toolchain directly and
# works the same: the top-level CMakeLists.txt sets the rest for both.
find_program(TEXTMODE_EMCC em++)
set(_emscripten_toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT TEXTMODE_EMCC OR NOT EXISTS ${_emscripten_toolchain})
  message(FATAL_ERROR
    "The web build needs emscripten's em++ and its CMake toolchain: "
    "install the Debian package emscripten")
endif()
include(${_emscripten_toolchain})
# Packages also where a project's CMAKE_PREFIX_PATH says, so an installed
# web copy of this one is found (with emcmake, give -DCMAKE_FIND_ROOT_PATH).
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
