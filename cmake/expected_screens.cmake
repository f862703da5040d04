# Embeds tests/scenarios/expected_screens.txt and tests/scenarios/scenarios.txt
# in a header, expected_screens_text.h, for the end-to-end tests of `target`:
# the browser's tests read the same files as they are, so the pictures and
# the scenarios are written once.
function(textmode_embed_expected_screens target source_dir)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/expected_screens)
  set(_delimiter screens)
  set(_header "// Made by cmake/expected_screens.cmake from tests/scenarios/.\n#pragma once\nnamespace e2e {\n")
  foreach(_pair expected_screens:kExpectedScreensText scenarios:kScenariosText)
    string(REPLACE ":" ";" _pair ${_pair})
    list(GET _pair 0 _file)
    list(GET _pair 1 _variable)
    set(_text ${source_dir}/tests/scenarios/${_file}.txt)
    file(READ ${_text} _content)
    string(FIND "${_content}" ")${_delimiter}\"" _clash)
    if(NOT _clash EQUAL -1)
      message(FATAL_ERROR "${_text} holds the raw string's delimiter )${_delimiter}\"")
    endif()
    string(APPEND _header "inline const char* const ${_variable} = R\"${_delimiter}(${_content})${_delimiter}\";\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_text})
  endforeach()
  string(APPEND _header "}\n")
  # Written as it is (no @ substitution), and copied only when it changed.
  file(WRITE ${_dir}/expected_screens_text.h.new "${_header}")
  configure_file(${_dir}/expected_screens_text.h.new ${_dir}/expected_screens_text.h COPYONLY)
  target_include_directories(${target} PRIVATE ${_dir})
endfunction()
