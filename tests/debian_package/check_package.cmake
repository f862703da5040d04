# Makes the Debian package from the build tree into a scratch folder, checks
# the files it holds, their modes and owner, its gzipped files' headers, and
# runs lintian on it, which must find no error and no warning. Run with cmake -P; the -D variables are set by the test:
#
#   BUILD_DIR, CONFIG   the build tree and its configuration
#   WORK_DIR            scratch space, emptied first
#   VERSION             the project's version, the package's
#   LIBDIR              the library folder, relative to /usr
#   MAINTAINER          the Maintainer field it must carry
#   CPACK, DPKG, DPKG_DEB, READELF, GZIP, LINTIAN   the tools
cmake_minimum_required(VERSION 3.20)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})

run("cpack" ${CPACK} -G DEB -C ${CONFIG} --config ${BUILD_DIR}/CPackConfig.cmake
  -B ${WORK_DIR})
run("dpkg" ${DPKG} --print-architecture)
string(STRIP "${out}" arch)
set(deb ${WORK_DIR}/textmode_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK_DIR}/*.deb)
  message(FATAL_ERROR "cpack made '${made}', not ${deb}")
endif()

# Each line of the listing: mode, owner/group, size, date, time, ./path.
run("listing the package" ${DPKG_DEB} --contents ${deb})
set(listing "${out}")
string(REPLACE "\n" ";" lines "${out}")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([^ ]+) ([^ ]+) +[0-9]+ [0-9-]+ [0-9:]+ \\./usr/(.*[^/])/?$")
    continue()
  endif()
  if(NOT CMAKE_MATCH_2 STREQUAL "root/root")
    message(FATAL_ERROR "the package gives ${CMAKE_MATCH_3} to ${CMAKE_MATCH_2}, not root")
  endif()
  set("mode_${CMAKE_MATCH_3}" ${CMAKE_MATCH_1})
endforeach()

set(programs bin/filepager bin/screendemo bin/mousedemo)
set(files
  share/man/man1/filepager.1.gz share/man/man1/screendemo.1.gz share/man/man1/mousedemo.1.gz
  include/textmode/myscr/myscr.h include/textmode/mymou/mymou.h
  include/textmode/myscrll/myscrll.h include/textmode/console/console.h
  include/textmode/pc/pc.h include/textmode/pc/terminal/run_on_terminal.h
  ${LIBDIR}/libtextmode_classes.a ${LIBDIR}/libtextmode_programs.a
  ${LIBDIR}/libtextmode_terminal.a ${LIBDIR}/libtextmode_shared.a
  ${LIBDIR}/libtextmode_virtual_pc.a ${LIBDIR}/libtextmode_messages.a
  ${LIBDIR}/cmake/textmode/textmodeConfig.cmake ${LIBDIR}/cmake/textmode/textmodeTargets.cmake
  ${LIBDIR}/cmake/textmode/textmodeConfigVersion.cmake
  ${LIBDIR}/pkgconfig/textmode.pc
  share/doc/textmode/copyright share/doc/textmode/changelog.gz)
foreach(kind "programs|-rwxr-xr-x" "files|-rw-r--r--")
  string(REPLACE "|" ";" kind "${kind}")
  list(GET kind 0 list)
  list(GET kind 1 mode)
  foreach(path IN LISTS ${list})
    if(NOT DEFINED "mode_${path}")
      message(FATAL_ERROR "the package leaves out /usr/${path}; it holds:\n${out}")
    endif()
    if(NOT "${mode_${path}}" STREQUAL mode)
      message(FATAL_ERROR "/usr/${path} has mode ${mode_${path}}, not ${mode}")
    endif()
  endforeach()
endforeach()

# Only textmode/ in /usr/include, a folder no other package owns, and in it
# none of the front end's inner parts.
foreach(path IN LISTS lines)
  if(path MATCHES "\\./usr/include/([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "textmode")
    message(FATAL_ERROR "the package has /usr/include/${CMAKE_MATCH_1}, beside textmode/")
  endif()
  if(path MATCHES "\\./usr/include/textmode/pc/terminal/([^/]+)$"
      AND NOT CMAKE_MATCH_1 STREQUAL "run_on_terminal.h")
    message(FATAL_ERROR "the package holds the terminal front end's own ${CMAKE_MATCH_1}")
  endif()
endforeach()

# Each shared library a program needs comes from a package this one depends
# on (dpkg -S names every package that holds a file of that name).
run("reading the dependencies" ${DPKG_DEB} --field ${deb} Depends)
string(REGEX REPLACE "\\([^)]*\\)|[ \n]" "" depends "${out}")
string(REGEX REPLACE "[,|]" ";" depends "${depends}")
run("unpacking the package" ${DPKG_DEB} --extract ${deb} ${WORK_DIR}/root)
foreach(program IN LISTS programs)
  run("reading ${program}" ${READELF} --dynamic ${WORK_DIR}/root/usr/${program})
  string(REGEX MATCHALL "Shared library: \\[[^]\n]+\\]" needed "${out}")
  foreach(library IN LISTS needed)
    string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" library "${library}")
    run("finding ${library}'s package" ${DPKG} --search "*/${library}")
    string(REGEX MATCHALL "(^|\n)[^:\n]+" owners "${out}")
    string(REGEX REPLACE "\n" "" owners "${owners}")
    set(declared FALSE)
    foreach(owner IN LISTS owners)
      if(owner IN_LIST depends)
        set(declared TRUE)
      endif()
    endforeach()
    if(NOT declared)
      message(FATAL_ERROR "${program} needs ${library}, from ${owners}, but the package "
        "depends only on '${depends}'")
    endif()
  endforeach()
endforeach()

run("reading the maintainer" ${DPKG_DEB} --field ${deb} Maintainer)
string(STRIP "${out}" maintainer)
if(NOT maintainer STREQUAL MAINTAINER)
  message(FATAL_ERROR "the package's maintainer is '${maintainer}', not TEXTMODE_DEB_MAINTAINER's '${MAINTAINER}'")
endif()

# The same tree makes the same bytes, whenever its files were last written.
file(TOUCH ${BUILD_DIR}/textmode.pc)
file(TOUCH_NOCREATE ${BUILD_DIR}/filepager ${BUILD_DIR}/${CONFIG}/filepager)
run("cpack again" ${CPACK} -G DEB -C ${CONFIG} --config ${BUILD_DIR}/CPackConfig.cmake
  -B ${WORK_DIR}/again)
file(SHA256 ${deb} first)
file(SHA256 ${WORK_DIR}/again/textmode_${VERSION}_${arch}.deb second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two packages of the same tree differ: ${WORK_DIR}/again holds the second")
endif()

# The changelog's latest entry is this version's: lintian does not compare.
run("reading the changelog" ${GZIP} -dc ${WORK_DIR}/root/usr/share/doc/textmode/changelog.gz)
string(REGEX MATCH "^textmode \\(([^)]*)\\)" heading "${out}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the changelog's latest entry is '${heading}', not textmode (${VERSION})")
endif()

# Every gzipped file is the same bytes from every build: its header names
# no file (FLG.FNAME, 08h of byte 3) and holds no time (bytes 4-7), as
# gzip -n leaves it.
file(GLOB_RECURSE gzipped ${WORK_DIR}/root/*.gz)
if(gzipped STREQUAL "")
  message(FATAL_ERROR "the package holds no gzipped file; it holds:\n${listing}")
endif()
foreach(path IN LISTS gzipped)
  file(READ ${path} header LIMIT 8 HEX)
  string(SUBSTRING "${header}" 6 2 flags)
  string(SUBSTRING "${header}" 8 8 time)
  math(EXPR named "0x${flags} & 8")
  if(NOT header MATCHES "^1f8b08" OR NOT named EQUAL 0 OR NOT time STREQUAL "00000000")
    file(RELATIVE_PATH shown ${WORK_DIR}/root ${path})
    message(SEND_ERROR "/${shown} is gzipped with its name or a time in its header "
      "(${header}): gzip -n leaves neither")
  endif()
endforeach()

# lintian refuses nothing to root but warns unless told it is meant; its
# errors and its warnings fail the test, and its notes are shown.
execute_process(
  COMMAND ${LINTIAN} --allow-root --no-user-dirs --fail-on error,warning -I --pedantic ${deb}
  RESULT_VARIABLE rc OUTPUT_VARIABLE tags ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian failed (${rc}) on ${deb}:\n${tags}\n${err}")
endif()
message(STATUS "${deb} holds what it should; lintian says:\n${tags}${err}")
