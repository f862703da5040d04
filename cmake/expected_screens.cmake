# Embeds tests/scenarios/expected_screens.txt in a header, expected_screens_text.h,
# for the end-to-end tests of `target`: the browser's tests read the same
# file as it is, so the pictures are written once.
function(textmode_embed_expected_screens target source_dir)
  set(_text ${source_dir}/tests/scenarios/expected_screens.txt)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/expected_screens)
  file(READ ${_text} _content)
  set(_delimiter screens)
  string(FIND "${_content}" ")${_delimiter}\"" _clash)
  if(NOT _clash EQUAL -1)
    message(FATAL_ERROR "${_text} holds the raw string's delimiter )${_delimiter}\"")
  endif()
  file(CONFIGURE OUTPUT ${_dir}/expected_screens_text.h
    CONTENT "// Made by cmake/expected_screens.cmake from tests/scenarios/expected_screens.txt.\n#pragma once\nnamespace e2e {\ninline const char* const kExpectedScreensText = R\"${_delimiter}(@_content@)${_delimiter}\";\n}\n"
    @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_text})
  target_include_directories(${target} PRIVATE ${_dir})
endfunction()
