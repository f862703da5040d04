# `cpack -G DEB` in a Linux build folder makes textmode_VERSION_ARCH.deb from
# the install rules: the programs in /usr/bin, their manual pages, the
# libraries, headers, CMake package and pkg-config file, and the copyright and
# changelog in /usr/share/doc/textmode.
find_program(TEXTMODE_GZIP gzip REQUIRED)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME textmode)
set(CPACK_PACKAGE_VENDOR "the textmode developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode PC programs: a file pager and two demonstrations")
set(CPACK_PACKAGE_DESCRIPTION [=[
filepager shows a DOS text file a page at a time in a window of the text
screen; screendemo and mousedemo show what the Screen and Mouse classes they
are built on do. They run on an emulated IBM PC whose 80x25 text page the
terminal shows in code page 437 glyphs and the 16 PC colours, with the
keyboard and the mouse.

The classes come as static libraries with their headers, a CMake package
and a pkg-config file, for programs of one's own.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Whoever builds a package for others puts their own name here.
set(TEXTMODE_DEB_MAINTAINER "the textmode developers <textmode@example.org>" CACHE STRING
  "The Debian package's Maintainer field: a name and <address>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TEXTMODE_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs need only the libraries dpkg-shlibdeps finds; a program of
# one's own built on the libraries also links ncursesw.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libncurses-dev)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# CPack strips the programs' symbols; Debian also wants their .comment gone
# and the static libraries without debugging information.
set(CPACK_TEXTMODE_STRIP ${CMAKE_STRIP})
set(CPACK_TEXTMODE_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_TEXTMODE_LIBDIR ${CMAKE_INSTALL_LIBDIR})
# Debian keeps manual pages and changelogs gzipped; the plain install does not.
set(CPACK_TEXTMODE_GZIP ${TEXTMODE_GZIP})
list(TRANSFORM TEXTMODE_PROGRAM_NAMES REPLACE "(.+)" "${CMAKE_INSTALL_MANDIR}/man1/\\1.1"
  OUTPUT_VARIABLE CPACK_TEXTMODE_GZIPPED)
list(APPEND CPACK_TEXTMODE_GZIPPED ${CMAKE_INSTALL_DOCDIR}/changelog)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_staging.cmake)

# The same tree makes the same bytes: every time in the archives is the
# latest changelog entry's, as Debian's own builds take it, unless
# SOURCE_DATE_EPOCH is given when cpack runs.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog _trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- [^>]*>  " "" _released "${_trailer}")
execute_process(COMMAND date -u -d "${_released}" +%s
  OUTPUT_VARIABLE CPACK_TEXTMODE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR NOT CPACK_TEXTMODE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "cmake/debian/changelog's latest entry has no date date(1) reads: '${_released}'")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/debian_time.cmake)

include(CPack)

# The package built from this tree, its files checked and lintian run on it.
if(TEXTMODE_TESTS)
  find_program(TEXTMODE_LINTIAN lintian)
  find_program(TEXTMODE_DPKG dpkg)
  find_program(TEXTMODE_DPKG_DEB dpkg-deb)
  # cpack runs dpkg-shlibdeps for the dependencies; missing, it leaves them out.
  find_program(TEXTMODE_DPKG_SHLIBDEPS dpkg-shlibdeps)
  # cpack picks the programs for it with file, and stops without it: say so
  # here, not first in the test.
  find_program(TEXTMODE_FILE file)
  textmode_test_group(_package_tests "Debian package" lintian TEXTMODE_LINTIAN
    dpkg TEXTMODE_DPKG dpkg TEXTMODE_DPKG_DEB dpkg-dev TEXTMODE_DPKG_SHLIBDEPS file TEXTMODE_FILE)
endif()
if(TEXTMODE_TESTS AND _package_tests)
  add_test(NAME debian_package
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DCONFIG=$<CONFIG>
      -DWORK_DIR=${PROJECT_BINARY_DIR}/debian_package
      -DVERSION=${PROJECT_VERSION}
      -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
      "-DMAINTAINER=${TEXTMODE_DEB_MAINTAINER}"
      -DCPACK=${CMAKE_CPACK_COMMAND}
      -DDPKG=${TEXTMODE_DPKG}
      -DDPKG_DEB=${TEXTMODE_DPKG_DEB}
      -DREADELF=${CMAKE_READELF}
      -DGZIP=${TEXTMODE_GZIP}
      -DLINTIAN=${TEXTMODE_LINTIAN}
      -P ${PROJECT_SOURCE_DIR}/tests/debian_package/check_package.cmake)
  set_tests_properties(debian_package PROPERTIES TIMEOUT 240)
endif()
