# The front end's list of the page's file failures, made from the page's
# own (page/js/file_errors.js), so the two cannot disagree: a header that
# defines PC_WEB_FILE_ERRORS(X) as X(ENOENT) X(EACCES) ..., in the list's
# order, for target `target`.
function(textmode_file_errors_header target)
  set(list_file ${CMAKE_CURRENT_SOURCE_DIR}/page/js/file_errors.js)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(READ ${list_file} text)
  if(NOT text MATCHES "FILE_ERRORS = Object\\.freeze\\(\\[([^]]*)\\]\\)")
    message(FATAL_ERROR "${list_file}: no FILE_ERRORS = Object.freeze([...]) to take the names from")
  endif()
  string(REGEX MATCHALL "\"E[A-Z0-9]+\"" names "${CMAKE_MATCH_1}")
  set(entries "")
  foreach(name IN LISTS names)
    string(REPLACE "\"" "" name ${name})
    string(APPEND entries " X(${name})")
  endforeach()
  if(entries STREQUAL "")
    message(FATAL_ERROR "${list_file}: FILE_ERRORS names no error")
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${folder}/pc/web/file_errors.h CONTENT
"// Made by the build from pc/web/page/js/file_errors.js: the page's file
// failures, in the order whose places cross between page and module.
#ifndef PC_WEB_FILE_ERRORS_H
#define PC_WEB_FILE_ERRORS_H
#define PC_WEB_FILE_ERRORS(X)${entries}
#endif
")
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
