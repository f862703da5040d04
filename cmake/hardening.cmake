# The Linux build's programs and libraries are built as Debian builds its
# own (dpkg-buildflags' hardening): fortified libc calls, stack protection,
# control-flow protection, position-independent executables and a
# read-only, bound-at-start relocation table. The DOS programs' custom
# commands have their own flags and none of these.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# _FORTIFY_SOURCE needs the optimizer; a Debug build (the sanitizer one)
# would only be warned.
add_compile_options(
  "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "TEXTMODE_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options(${flag})
  endif()
endforeach()

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options(LINKER:-z,relro LINKER:-z,now)
