# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX
# threads flavour, which the C++ runtime's threads need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw_prefix x86_64-w64-mingw32)
find_program(TEXTMODE_MINGW_CXX ${_mingw_prefix}-g++-posix)
find_program(TEXTMODE_MINGW_CC ${_mingw_prefix}-gcc-posix)
find_program(TEXTMODE_MINGW_RC ${_mingw_prefix}-windres)
if(NOT TEXTMODE_MINGW_CXX OR NOT TEXTMODE_MINGW_CC)
  message(FATAL_ERROR
    "The Windows build needs the mingw-w64 cross compiler ${_mingw_prefix}-g++-posix: "
    "install the Debian package g++-mingw-w64-x86-64-posix")
endif()
set(CMAKE_CXX_COMPILER ${TEXTMODE_MINGW_CXX})
set(CMAKE_C_COMPILER ${TEXTMODE_MINGW_CC})
if(TEXTMODE_MINGW_RC)
  set(CMAKE_RC_COMPILER ${TEXTMODE_MINGW_RC})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages also where a project's CMAKE_PREFIX_PATH says, so an installed
# Windows copy of this one is found.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Everything linked in, so a program is one .exe with no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
