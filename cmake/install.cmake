# Installs the library a C++ program needs to draw with Screen and Mouse on
# Linux, the three programs with their manual pages, and a CMake package:
#
#   find_package(textmode CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE textmode::classes textmode::terminal)
#
# textmode::virtual_pc   the emulated PC the classes run on
# textmode::classes      Screen, Mouse, ScrollWindow and the console services
# textmode::messages     the programs' messages formatted, outside text quoted
# textmode::programs     the entries filepagerMain, screendemoMain, mousedemoMain
# textmode::terminal     the front end that shows the emulated PC on a terminal
# textmode::shared       the code page 437 glyphs and cursor shapes front ends share
# textmode::windows      the front end on the Windows console (a Windows build)
# textmode::web          the front end in a web page (a web build), with
#                        textmode::web_parts, its plain C++ parts
#
# The same names work in the build tree (ALIAS targets), so a project that
# adds this one as a subdirectory links exactly as an installed one would.
#
# On Linux a pkg-config file, textmode.pc, gives the same libraries to builds
# without CMake; the copyright and changelog go in the documentation folder.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TEXTMODE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/textmode)

# The libraries every build has, then each front end's (the top level's
# TEXTMODE_FRONT_ENDS, as their folders gave them: textmode_front_end).
set(textmode_exported virtual_pc messages classes programs shared)
set(textmode_front_end_headers)
foreach(front_end IN LISTS TEXTMODE_BUILT_FRONT_ENDS)
  get_property(libraries GLOBAL PROPERTY TEXTMODE_FRONT_END_LIBRARIES_${front_end})
  get_property(header GLOBAL PROPERTY TEXTMODE_FRONT_END_HEADER_${front_end})
  list(APPEND textmode_exported ${libraries})
  list(APPEND textmode_front_end_headers ${header})
endforeach()
foreach(name IN LISTS textmode_exported)
  set(target textmode_${name})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(textmode::${name} ALIAS ${target})
  list(APPEND textmode_exported_targets ${target})
endforeach()

# A library built with the sanitizers needs their runtime in whatever links it.
if(TEXTMODE_SANITIZE)
  target_link_options(textmode_virtual_pc INTERFACE
    $<INSTALL_INTERFACE:-fsanitize=address,undefined>)
endif()

install(TARGETS ${textmode_exported_targets}
  EXPORT textmodeTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/textmode)
install(EXPORT textmodeTargets
  NAMESPACE textmode::
  DESTINATION ${TEXTMODE_PACKAGE_DIR})

# The headers a program of one's own includes, and the ones they include,
# under include/textmode/, where no other package's folders are: the CMake
# targets and textmode.pc point there, so installed code includes
# "myscr/myscr.h" as the sources do. The front ends' inner parts stay out.
set(TEXTMODE_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/textmode)
set(textmode_public_headers
  console/console.h console/textfile.h
  myscr/myscr.h myscr/screendemo.h
  mymou/mymou.h mymou/mousedemo.h
  myscrll/myscrll.h
  pc/pc.h pc/shared/program_entry.h
  pc/virtual/captured_handles.h pc/virtual/descriptor_files.h pc/virtual/files.h
  pc/virtual/front_end.h pc/virtual/keyboard.h pc/virtual/machine.h pc/virtual/memory.h
  pc/virtual/mouse_driver.h pc/virtual/scripted_front_end.h pc/virtual/video.h)
if(NOT WIN32)
  list(APPEND textmode_public_headers pc/virtual/host_files.h)
endif()
list(APPEND textmode_public_headers ${textmode_front_end_headers})
foreach(header IN LISTS textmode_public_headers)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${TEXTMODE_INCLUDE_DIR}/${dir})
endforeach()

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/textmodeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/textmodeConfig.cmake
  INSTALL_DESTINATION ${TEXTMODE_PACKAGE_DIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/textmodeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/textmodeConfig.cmake
  ${PROJECT_BINARY_DIR}/textmodeConfigVersion.cmake
  DESTINATION ${TEXTMODE_PACKAGE_DIR})

# The same libraries for pkg-config, on Linux, where the terminal front end is.
# Static libraries link in this order: each before the ones it calls.
if(terminal IN_LIST TEXTMODE_BUILT_FRONT_ENDS)
  set(textmode_link_order programs terminal classes messages virtual_pc shared)
  list(TRANSFORM textmode_link_order PREPEND -ltextmode_)
  if(TEXTMODE_SANITIZE)
    list(APPEND textmode_link_order -fsanitize=address,undefined)
  endif()
  list(JOIN textmode_link_order " " TEXTMODE_PC_LIBS)
  set(TEXTMODE_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  file(RELATIVE_PATH TEXTMODE_PC_TO_PREFIX /${TEXTMODE_PC_DIR} /)
  string(REGEX REPLACE "/$" "" TEXTMODE_PC_TO_PREFIX ${TEXTMODE_PC_TO_PREFIX})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/textmode.pc.in ${PROJECT_BINARY_DIR}/textmode.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/textmode.pc DESTINATION ${TEXTMODE_PC_DIR})
endif()

# The programs (pc/terminal builds them) and their pages. A web build's
# programs are modules of the page instead, installed with it (pc/web).
foreach(program IN LISTS TEXTMODE_PROGRAM_NAMES)
  if(TARGET ${program} AND NOT EMSCRIPTEN)
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The licence and the history, which a Debian package must carry.
install(FILES
  ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
  ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
