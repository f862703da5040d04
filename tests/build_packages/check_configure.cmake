# A machine with only the build packages (scripts/build-packages.txt): the
# tree configures, each test group is left out with a line naming the
# package it lacks, and the programs, the DOS ones too, build; with
# TEXTMODE_ALL_TESTS=ON the same configuration stops, naming a package.
#
# The machine is made by hiding the test packages: PATH holds only links to
# the build packages' tools, CMake's own system folders are not searched and
# pkg-config sees only ncursesw. Run with cmake -P and
#   -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX=...
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${WORK_DIR})
set(bin ${WORK_DIR}/bin)
set(pc ${WORK_DIR}/pkgconfig)
file(MAKE_DIRECTORY ${bin} ${pc})

# build-essential, cmake, ninja-build, pkg-config and what every Debian has
# (coreutils, gzip, a shell).
get_filename_component(cxx_name ${CXX} NAME)
foreach(tool cmake ninja make ${cxx_name} gcc cc as ld ld.bfd ar ranlib objcopy strip readelf nm
    pkg-config gzip sh date)
  find_program(path_${tool} ${tool} NO_CACHE)
  if(path_${tool})
    file(CREATE_LINK ${path_${tool}} ${bin}/${tool} SYMBOLIC)
  endif()
endforeach()
execute_process(COMMAND pkg-config --variable=pcfiledir ncursesw
  OUTPUT_VARIABLE ncurses_pc_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
file(CREATE_LINK ${ncurses_pc_dir}/ncursesw.pc ${pc}/ncursesw.pc SYMBOLIC)

# One configuration, so the programs land at the top of the tree.
if(GENERATOR MATCHES "Multi-Config")
  set(GENERATOR Ninja)
endif()
set(hidden ${CMAKE_COMMAND} -E env --unset=CMAKE_PREFIX_PATH PATH=${bin} PKG_CONFIG_LIBDIR=${pc}
  PKG_CONFIG_PATH=)
set(configure -S ${SOURCE_DIR} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${bin}/${cxx_name}
  -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=FALSE)

execute_process(COMMAND ${hidden} ${CMAKE_COMMAND} ${configure} -B ${WORK_DIR}/tree
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "with only the build packages the configuration failed (${rc}):\n${out}\n${err}")
endif()
# group|the package its line must name
foreach(case "unit|libgtest-dev" "terminal front end unit|libvterm-dev" "end-to-end|tmux"
    "DOS|dosbox" "manual page|groff-base" "Debian package|lintian")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 group)
  list(GET case 1 package)
  string(REGEX MATCH "-- Left out: the ${group} tests \\(install the Debian packages? [^)\n]*${package}[^)\n]*\\)\n"
    line "${out}")
  if(NOT line)
    message(FATAL_ERROR "no line says the ${group} tests are left out for ${package}:\n${out}")
  endif()
endforeach()
if(err MATCHES "CMake (Warning|Error)")
  message(FATAL_ERROR "the configuration warned:\n${err}")
endif()

execute_process(COMMAND ${hidden} ${CMAKE_COMMAND} --build ${WORK_DIR}/tree -j 4 --target
    filepager screendemo mousedemo textmode_dos_filepager textmode_dos_screendemo textmode_dos_mousedemo
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "with only the build packages the programs did not build (${rc}):\n${out}\n${err}")
endif()
foreach(program filepager screendemo mousedemo dos/FILEPAGE.COM dos/SCRDEMO.COM dos/MOUDEMO.COM)
  if(NOT EXISTS ${WORK_DIR}/tree/${program})
    message(FATAL_ERROR "the build with only the build packages made no ${program}")
  endif()
endforeach()

execute_process(COMMAND ${hidden} ${CMAKE_COMMAND} ${configure} -B ${WORK_DIR}/all-tests
    -DTEXTMODE_ALL_TESTS=ON
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "need the Debian packages? [^\n]*libgtest-dev")
  message(FATAL_ERROR "with TEXTMODE_ALL_TESTS=ON and GoogleTest missing the configuration "
    "ended with ${rc} and said:\n${err}")
endif()
message(STATUS "only the build packages: the programs built and the test groups were left out, "
  "each naming its package")
