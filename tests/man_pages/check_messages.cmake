# Every message the programs can print is on its manual page, in
# DIAGNOSTICS, as an entry of its own: the messages are read from the
# sources, so a new one without an entry fails here. A program's own
# message ("filepager: ...", "usage: filepager ...") belongs on its page; a
# message of the shared code (the options, the front ends, the DOS layer),
# which names the program it ends, on every page. Run with cmake -P and
# -DSOURCE_DIR=... -DMAN_DIR=... -DGROFF=...
cmake_minimum_required(VERSION 3.20)

set(programs filepager screendemo mousedemo)
# mousedemo draws nothing, so what the front ends say when they cannot draw
# never ends it.
set(drawing_messages "no terminal to show the screen on" "TERM is not set"
  "unknown terminal type '%s'" "terminal type '%s' cannot address the cursor"
  "no console to show the screen on" "the console refused a screen buffer")
set(draws_nothing mousedemo)
# Where messages are made, and how: each regular expression's first group
# is the message's format (%s and the like for what is filled in), the
# second, when there is one, its text after a name put in between.
set(callers
  "printError\\(\"([^\"]*)\""
  "fail\\(\"([^\"]*)\"\\)"
  "\\*why = \"([^\"]*)\""
  "\\*why = std::string\\(\"([^\"]*)\"\\) \\+ [A-Za-z_]+ \\+ \"([^\"]*)\""
  "kMessage\\[\\] = \"(: [^\"]*)\"")
file(GLOB sources
  ${SOURCE_DIR}/console/*.cpp ${SOURCE_DIR}/messages/*.cpp ${SOURCE_DIR}/myscrll/*.cpp
  ${SOURCE_DIR}/myscr/*.cpp ${SOURCE_DIR}/mymou/*.cpp ${SOURCE_DIR}/pc/terminal/*.cpp
  ${SOURCE_DIR}/pc/windows/*.cpp ${SOURCE_DIR}/pc/dos/*.cpp)

# A message's format as a regular expression for its line on the page, in
# the words the page uses for what is filled in.
function(message_pattern format out)
  string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" format "${format}")
  string(REGEX REPLACE "%[sdcux]" "[^ ].*" format "${format}")
  set(${out} "${format}" PARENT_SCOPE)
endfunction()

foreach(program IN LISTS programs)
  set(wanted_${program} "")
endforeach()
set(found "")
foreach(source IN LISTS sources)
  file(READ ${source} code)
  foreach(caller IN LISTS callers)
    string(REGEX MATCHALL "${caller}" calls "${code}")
    foreach(call IN LISTS calls)
      string(REGEX MATCH "${caller}" call "${call}")
      set(format "${CMAKE_MATCH_1}")
      if(NOT "${CMAKE_MATCH_2}" STREQUAL "")
        string(APPEND format "%s${CMAKE_MATCH_2}")
      endif()
      string(REGEX REPLACE "\\\\n$" "" format "${format}")
      list(APPEND found "${format}")
      set(owner "")
      foreach(program IN LISTS programs)
        if(format MATCHES "^(usage: )?${program}[: ]")
          set(owner ${program})
        endif()
      endforeach()
      foreach(program IN LISTS programs)
        if(program IN_LIST draws_nothing AND format IN_LIST drawing_messages)
          continue()
        endif()
        if(owner STREQUAL "" OR owner STREQUAL program)
          set(line "${format}")
          if(owner STREQUAL "")
            # The shared code's message, with the name it is given.
            string(REGEX REPLACE "^%s: " "" line "${line}")
            string(REGEX REPLACE "^: " "" line "${line}")
            set(line "${program}: ${line}")
          endif()
          get_filename_component(name ${source} NAME)
          list(APPEND wanted_${program} "${line}|${name}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
# The reading itself must not go quiet: messages of each kind it knows.
foreach(known "usage: filepager FILE" "no terminal to show the screen on" "TERM is not set"
    "terminal type '%s' cannot address the cursor" "no console to show the screen on"
    "%s: cannot write standard output" ": not enough memory")
  if(NOT known IN_LIST found)
    message(FATAL_ERROR "no longer finds the message '${known}' in the sources; it found:\n${found}")
  endif()
endforeach()

foreach(program IN LISTS programs)
  execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rLL=2000n -rHY=0 ${MAN_DIR}/${program}.1
    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program}.1 does not format (${rc}): ${err}")
  endif()
  string(REGEX MATCH "\nDIAGNOSTICS\n.*" diagnostics "${text}")
  string(REGEX REPLACE "(.)\n[A-Z][A-Z ]*\n.*" "\\1" diagnostics "${diagnostics}")
  if(diagnostics STREQUAL "")
    message(FATAL_ERROR "${program}.1 has no DIAGNOSTICS")
  endif()
  string(REPLACE ";" "\\;" diagnostics "${diagnostics}")
  string(REPLACE "\n" ";" entries "${diagnostics}")
  list(REMOVE_DUPLICATES wanted_${program})
  foreach(wanted IN LISTS wanted_${program})
    string(REGEX MATCH "^(.*)\\|([^|]*)$" wanted "${wanted}")
    set(line "${CMAKE_MATCH_1}")
    set(source "${CMAKE_MATCH_2}")
    message_pattern("${line}" pattern)
    set(listed FALSE)
    foreach(entry IN LISTS entries)
      if(entry MATCHES "^ +${pattern}$")
        set(listed TRUE)
      endif()
    endforeach()
    if(NOT listed)
      message(SEND_ERROR "${program}.1 lists no '${line}' (from ${source}) in DIAGNOSTICS")
    endif()
  endforeach()
endforeach()
