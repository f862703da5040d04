# Run by CPack on the staged install, before it makes the Debian package: the
# part of Debian's stripping that CPack leaves out, and the compression of the
# files Debian keeps gzipped. Nothing here writes a time stamp, so the same
# tree makes the same package.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

function(run_on_staged)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}): ${err}")
  endif()
endfunction()

file(GLOB programs ${staged}/${CPACK_TEXTMODE_BINDIR}/*)
file(GLOB libraries ${staged}/${CPACK_TEXTMODE_LIBDIR}/*.a)
foreach(file IN LISTS programs libraries)
  run_on_staged(${CPACK_TEXTMODE_STRIP} --strip-debug --remove-section=.comment
    --remove-section=.note --enable-deterministic-archives ${file})
endforeach()

foreach(file IN LISTS CPACK_TEXTMODE_GZIPPED)
  run_on_staged(${CPACK_TEXTMODE_GZIP} -9nf ${staged}/${file})
endforeach()
