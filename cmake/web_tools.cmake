# What the web build needs beside em++; each missing one stops the
# configuration naming its Debian package (tests/web finds what its tests
# need).
#
#   TEXTMODE_NODE       node, which em++ runs for its JavaScript passes
#   TEXTMODE_NODE_PATH  where node finds the acorn parser em++ needs
find_program(TEXTMODE_NODE NAMES node nodejs)
if(NOT TEXTMODE_NODE)
  message(FATAL_ERROR "The web build needs node: install the Debian package nodejs")
endif()
# Debian's em++ takes acorn from Debian's own node modules, which a node of
# another origin does not search unless told.
set(TEXTMODE_NODE_PATH /usr/share/nodejs)
if(NOT EXISTS ${TEXTMODE_NODE_PATH}/acorn/package.json)
  message(FATAL_ERROR "em++ needs the acorn parser: install the Debian package node-acorn")
endif()
# em++ runs node when it links; the build's environment is not the
# configuration's, so each link is given the module path itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TEXTMODE_NODE_PATH})
