# Installs the web build into a fresh prefix, builds the consumer project
# against that prefix alone with emscripten, puts its module beside the
# installed page and runs it there in each of BROWSERS (the harness's
# engines, one after the other). Run with cmake -P; the -D variables are set
# by the test (tests/web/CMakeLists.txt).
#
#   BUILD_DIR    the web build to install, CONFIG its configuration
#   SOURCE_DIR   this folder, the consumer project
#   WORK_DIR     scratch space, emptied first
#   GENERATOR, TOOLCHAIN   passed on to the consumer's build
#   NODE, NODE_PATH        node, and where em++ finds its modules
#   BROWSERS     chromium;firefox;webkit, or some of them
cmake_minimum_required(VERSION 3.20)

include(${SOURCE_DIR}/../consumer/consumer_steps.cmake)

install_into_fresh_prefix()

set(page ${prefix}/share/textmode/web)
foreach(file index.html textmode.js js/runs.js js/glyph_shapes.js textmode.css filepager.js filepager.wasm)
  if(NOT EXISTS ${page}/${file})
    message(FATAL_ERROR "the install left out share/textmode/web/${file}")
  endif()
endforeach()

set(ENV{NODE_PATH} ${NODE_PATH})
build_consumer(-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})

# The installed page, copied as one would to a static host, with the
# consumer's module beside the programs.
set(site ${WORK_DIR}/site)
file(COPY ${page}/ DESTINATION ${site})
file(COPY ${WORK_DIR}/build/hello.js ${WORK_DIR}/build/hello.wasm DESTINATION ${site})

foreach(browser IN LISTS BROWSERS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TEXTMODE_WEB_PAGE=${site} TEXTMODE_BROWSER=${browser}
            ${NODE} --test --test-reporter=tap ${SOURCE_DIR}/hello_page.test.mjs
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the consumer's program did not run as it should in the installed page in ${browser} (${rc})")
  endif()
endforeach()
