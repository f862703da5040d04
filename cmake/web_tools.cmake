# What the web build needs beside em++, found once for the build and its
# tests; each missing one stops the configuration naming its Debian package.
#
#   TEXTMODE_NODE       node, which em++ runs for its JavaScript passes
#   TEXTMODE_NODE_PATH  where node finds the acorn parser em++ needs
#   TEXTMODE_CHROMIUM   the browser the tests drive (with the tests on)
#   TEXTMODE_NPM        npm, which brings the tests' pinned packages
function(textmode_require_program variable program package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    message(FATAL_ERROR "The web build needs ${program}: install the Debian package ${package}")
  endif()
endfunction()

textmode_require_program(TEXTMODE_NODE node nodejs)
# Debian's em++ takes acorn from Debian's own node modules, which a node of
# another origin does not search unless told.
set(TEXTMODE_NODE_PATH /usr/share/nodejs)
if(NOT EXISTS ${TEXTMODE_NODE_PATH}/acorn/package.json)
  message(FATAL_ERROR "em++ needs the acorn parser: install the Debian package node-acorn")
endif()
set(ENV{NODE_PATH} ${TEXTMODE_NODE_PATH})

if(TEXTMODE_TESTS)
  textmode_require_program(TEXTMODE_CHROMIUM chromium chromium)
  textmode_require_program(TEXTMODE_NPM npm npm)
endif()
