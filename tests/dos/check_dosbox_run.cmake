# scripts/dosbox-run brings back a DOS program's standard error on its own,
# beside its standard output and status, and leaves it on DOSBox's screen
# when told to. Run with cmake -P and -DDOSBOX_RUN=... -DPROGRAMS=...
# (the folder of FILEPAGE.COM and RUNERR.COM) -DWORK_DIR=...
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# options|arguments|status|standard error, as a regular expression
set(cases
  "|NOSUCH.TXT|1|^filepager: cannot open NOSUCH.TXT: file not found\r?\n$"
  "||2|^usage: filepager FILE\r?\n$"
  "--console-stderr|NOSUCH.TXT|1|^$")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 options)
  list(GET fields 1 arguments)
  list(GET fields 2 status)
  list(GET fields 3 said)
  execute_process(COMMAND ${DOSBOX_RUN} ${options} --dir ${WORK_DIR} ${PROGRAMS}/FILEPAGE.COM ${arguments}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL status OR NOT err MATCHES "${said}" OR NOT out STREQUAL "")
    message(SEND_ERROR "dosbox-run ${options} FILEPAGE.COM ${arguments}: status ${rc}, not ${status}; "
      "standard output '${out}'; standard error '${err}', not matching '${said}'")
  endif()
endforeach()
