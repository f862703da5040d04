# The steps both consumer checks share: install the build into a fresh prefix,
# then configure and build the consumer project against that prefix alone.
# Included by a check_install.cmake run with cmake -P; it uses the caller's
# BUILD_DIR, CONFIG, SOURCE_DIR, WORK_DIR and GENERATOR.

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

# Sets prefix to ${WORK_DIR}/prefix, emptied first, with the build installed.
macro(install_into_fresh_prefix)
  set(prefix ${WORK_DIR}/prefix)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR})
  run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG} --prefix ${prefix})
endmacro()

# Builds the consumer in ${WORK_DIR}/build; the arguments are further -D
# options (the compiler or toolchain). Only the fresh prefix may satisfy
# find_package: no registry, no system copy.
function(build_consumer)
  run("configuring the consumer" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build
    -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
    -DCMAKE_FIND_PACKAGE_PREFER_CONFIG=ON ${ARGN})
  file(STRINGS ${WORK_DIR}/build/CMakeCache.txt found REGEX "^textmode_DIR:")
  string(FIND "${found}" "${prefix}/" at)
  if(NOT at GREATER -1)
    message(FATAL_ERROR "the consumer found the package elsewhere: ${found}")
  endif()
  run("building the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build --config ${CONFIG})
endfunction()
