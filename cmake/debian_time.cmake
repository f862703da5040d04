# Read by cpack before it makes the package: the time every file in it gets.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TEXTMODE_SOURCE_DATE_EPOCH})
endif()
