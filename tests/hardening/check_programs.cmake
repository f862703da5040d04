# The Linux programs are hardened as Debian's own are: each is a PIE with
# BIND_NOW and a read-only relocation segment, calls the stack protector's
# check and, in an optimized build, fortified libc functions; every object
# of the libraries a program of one's own links carries the control-flow
# protection note. Run with cmake -P and
#   -DPROGRAMS=... (paths) -DLIBRARIES=... (paths) -DCONFIG=... -DREADELF=...
cmake_minimum_required(VERSION 3.20)

function(readelf out)
  execute_process(COMMAND ${READELF} -W ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf ${ARGN} failed (${rc}): ${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(program IN LISTS PROGRAMS)
  readelf(header -h ${program})
  readelf(dynamic -d ${program})
  readelf(segments -l ${program})
  readelf(symbols --dyn-syms ${program})
  # what it lacks|its text|what the text must hold
  set(cases
    "a position-independent executable|header|Type: +DYN"
    "BIND_NOW (-z now)|dynamic|\\(FLAGS\\) +BIND_NOW"
    "PIE in its dynamic flags|dynamic|Flags:[A-Z ]* PIE"
    "a read-only relocation segment (-z relro)|segments|GNU_RELRO"
    "the stack protector (-fstack-protector-strong)|symbols|__stack_chk_fail")
  if(NOT CONFIG STREQUAL "Debug")
    list(APPEND cases "fortified libc calls (-D_FORTIFY_SOURCE)|symbols|__[a-z]+_chk[@ \n]")
  endif()
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 what)
    list(GET case 1 text)
    list(GET case 2 pattern)
    if(NOT "${${text}}" MATCHES "${pattern}")
      message(SEND_ERROR "${program} lacks ${what}")
    endif()
  endforeach()
endforeach()

foreach(library IN LISTS LIBRARIES)
  readelf(notes -n ${library})
  string(REGEX MATCHALL "\nFile: [^\n]+" members "${notes}")
  string(REGEX MATCHALL "x86 feature: IBT, SHSTK" protected "${notes}")
  list(LENGTH members member_count)
  list(LENGTH protected protected_count)
  if(member_count EQUAL 0 OR NOT member_count EQUAL protected_count)
    message(SEND_ERROR "${library}: ${protected_count} of its ${member_count} objects carry "
      "the control-flow protection note (-fcf-protection)")
  endif()
endforeach()
