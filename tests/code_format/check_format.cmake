# Fails, naming each file, when a C++ source or header of the tree differs
# from what clang-format makes of it with the repository's .clang-format.
#   cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -P check_format.cmake
set(_dirs bench console fuzz messages mymou myscr myscrll pc tests)
set(_files)
foreach(dir IN LISTS _dirs)
  file(GLOB_RECURSE _found LIST_DIRECTORIES false
    ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  list(APPEND _files ${_found})
endforeach()
list(LENGTH _files _count)
if(_count EQUAL 0)
  message(FATAL_ERROR "no C++ files found under ${SOURCE_DIR}")
endif()
list(SORT _files)
# One run for them all; its messages name each file that differs.
execute_process(COMMAND ${CLANG_FORMAT} --style=file --dry-run --Werror ${_files}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _messages)
if(NOT _rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error:" _places "${_messages}")
  set(_unformatted)
  foreach(place IN LISTS _places)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error:$" "" _file "${place}")
    file(RELATIVE_PATH _name ${SOURCE_DIR} ${_file})
    list(APPEND _unformatted ${_name})
  endforeach()
  list(REMOVE_DUPLICATES _unformatted)
  if(NOT _unformatted)
    message(FATAL_ERROR "${CLANG_FORMAT} failed (${_rc}):\n${_messages}")
  endif()
  list(JOIN _unformatted "\n  " _list)
  message(FATAL_ERROR "not as .clang-format lays it out (run ${CLANG_FORMAT} -i on them):\n  ${_list}")
endif()
message(STATUS "${_count} C++ files as .clang-format lays them out")
