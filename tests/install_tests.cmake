# The tests of what cmake/install.cmake installs, for the front ends the
# build made (the top level's TEXTMODE_BUILT_FRONT_ENDS).

# The package as a stranger sees it: install this build into a scratch prefix,
# build tests/consumer against that prefix alone and run it in a terminal;
# install_pkg_config builds the same program from pkg-config's flags alone,
# for a prefix moved after the install.
if(TEXTMODE_TESTS AND terminal IN_LIST TEXTMODE_BUILT_FRONT_ENDS)
  foreach(test_and_script install_consumer:check_install install_pkg_config:check_pkg_config)
    string(REPLACE ":" ";" test_and_script ${test_and_script})
    list(GET test_and_script 0 test)
    list(GET test_and_script 1 script)
    add_test(NAME ${test}
      COMMAND ${CMAKE_COMMAND}
        -DBUILD_DIR=${PROJECT_BINARY_DIR}
        -DCONFIG=$<CONFIG>
        -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/tests/consumer
        -DWORK_DIR=${PROJECT_BINARY_DIR}/${test}
        -DGENERATOR=${CMAKE_GENERATOR}
        -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
        -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
        -P ${PROJECT_SOURCE_DIR}/tests/consumer/${script}.cmake)
    set_tests_properties(${test} PROPERTIES TIMEOUT 240)
  endforeach()
  # The examples of the library's page, built and run as written.
  add_test(NAME docs_examples
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DCONFIG=$<CONFIG>
      -DWORK_DIR=${PROJECT_BINARY_DIR}/docs_examples
      -DDOC=${PROJECT_SOURCE_DIR}/docs/library.md
      -P ${PROJECT_SOURCE_DIR}/tests/consumer/check_docs_examples.cmake)
  set_tests_properties(docs_examples PROPERTIES TIMEOUT 240)
endif()

# The same for a Windows build: the package found by a Windows project built
# with the same cross compiler, its program run under wine.
if(TEXTMODE_TESTS AND windows IN_LIST TEXTMODE_BUILT_FRONT_ENDS)
  include(${PROJECT_SOURCE_DIR}/cmake/wine.cmake)
  add_test(NAME windows_install_consumer
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DCONFIG=$<CONFIG>
      -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/tests/consumer_windows
      -DWORK_DIR=${PROJECT_BINARY_DIR}/windows_install_consumer
      -DGENERATOR=${CMAKE_GENERATOR}
      -DTOOLCHAIN=${CMAKE_TOOLCHAIN_FILE}
      -DWINE=${TEXTMODE_WINE}
      -P ${PROJECT_SOURCE_DIR}/tests/consumer_windows/check_install.cmake)
  textmode_runs_wine(windows_install_consumer)
  set_tests_properties(windows_install_consumer PROPERTIES TIMEOUT 240)
endif()

# The manual pages format cleanly and tell the truth about filepager's
# argument errors: the Linux build's, whose filepager runs from a shell (a
# web build's is a module of the page, which its browser tests run).
if(TEXTMODE_TESTS AND terminal IN_LIST TEXTMODE_BUILT_FRONT_ENDS)
  find_program(TEXTMODE_GROFF groff)
  textmode_test_group(_man_page_tests "manual page" groff-base TEXTMODE_GROFF)
endif()
if(_man_page_tests)
  add_test(NAME man_pages
    COMMAND ${CMAKE_COMMAND}
      -DMAN_DIR=${PROJECT_SOURCE_DIR}/man
      -DBIN_DIR=$<TARGET_FILE_DIR:filepager>
      -DGROFF=${TEXTMODE_GROFF}
      -DWORK_DIR=${PROJECT_BINARY_DIR}/man_pages
      -P ${PROJECT_SOURCE_DIR}/tests/man_pages/check_pages.cmake)
  # Every message in the sources has its entry on the pages.
  add_test(NAME man_page_messages
    COMMAND ${CMAKE_COMMAND}
      -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DMAN_DIR=${PROJECT_SOURCE_DIR}/man
      -DGROFF=${TEXTMODE_GROFF}
      -P ${PROJECT_SOURCE_DIR}/tests/man_pages/check_messages.cmake)
endif()
