# The front end that shows the emulated PC in a web page, the three
# programs built on it and the page that runs them, all in the build
# folder's top, ready for any static web server.
add_library(textmode_web STATIC
  page_calls.cpp
  run_in_page.cpp
  web_files.cpp
  web_front_end.cpp
  web_handles.cpp)
target_include_directories(textmode_web PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
target_link_libraries(textmode_web PUBLIC textmode_classes textmode_web_parts)
include(file_errors.cmake)
textmode_file_errors_header(textmode_web)
# What makes a program the page can load: an ES module whose default export
# makes a fresh instance (a run again starts clean), main called by the page
# with its arguments, and Asyncify, which lets the front end's waits await
# the page's promises. Given with the library, so any program linking it is
# such a module with nothing more to say.
target_link_options(textmode_web INTERFACE
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE
  -sEXPORT_ES6
  -sINVOKE_RUN=0
  -sEXPORTED_RUNTIME_METHODS=callMain
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sTOTAL_STACK=262144
  -sINITIAL_MEMORY=4194304
  -sALLOW_MEMORY_GROWTH)

textmode_front_end(web LIBRARIES web_parts web HEADER pc/web/run_in_page.h)
textmode_add_programs(textmode_web)

# The page, its script's modules in js/, and the sample a visitor can page
# through without a file. The scripts are served without their comment
# lines (page_comments.mjs), each as it is otherwise: no bundler.
file(GLOB textmode_page_modules RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/page
  CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/page/js/*.js)
set(textmode_page_scripts textmode.js ${textmode_page_modules})
set(textmode_page_copied index.html textmode.css icon.svg)
foreach(file IN LISTS textmode_page_copied)
  configure_file(page/${file} ${PROJECT_BINARY_DIR}/${file} COPYONLY)
endforeach()
set(served_scripts "")
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/js)
foreach(file IN LISTS textmode_page_scripts)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/${file}
    COMMAND ${TEXTMODE_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/page_comments.mjs
      ${CMAKE_CURRENT_SOURCE_DIR}/page/${file} ${PROJECT_BINARY_DIR}/${file}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/page/${file} ${CMAKE_CURRENT_SOURCE_DIR}/page_comments.mjs
    VERBATIM)
  list(APPEND served_scripts ${PROJECT_BINARY_DIR}/${file})
endforeach()
add_custom_target(textmode_page_scripts ALL DEPENDS ${served_scripts})
set(textmode_page_files ${textmode_page_copied} ${textmode_page_scripts})
configure_file(${PROJECT_SOURCE_DIR}/samples/harbour.txt
  ${PROJECT_BINARY_DIR}/samples/harbour.txt COPYONLY)

# The page with its programs and sample, as the build folder has them, in
# share/textmode/web: ready to copy to any static host.
include(GNUInstallDirs)
set(textmode_page_dir ${CMAKE_INSTALL_DATADIR}/textmode/web)
foreach(program IN LISTS TEXTMODE_PROGRAM_NAMES)
  install(FILES ${PROJECT_BINARY_DIR}/${program}.js ${PROJECT_BINARY_DIR}/${program}.wasm
    DESTINATION ${textmode_page_dir})
endforeach()
foreach(file IN LISTS textmode_page_files)
  get_filename_component(folder ${file} DIRECTORY)
  install(FILES ${PROJECT_BINARY_DIR}/${file} DESTINATION ${textmode_page_dir}/${folder})
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/samples/harbour.txt DESTINATION ${textmode_page_dir}/samples)
