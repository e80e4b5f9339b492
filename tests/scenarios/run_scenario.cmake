# Runs one scenario through tavo-scenario and compares what it prints with the expected output.
#   cmake -DTOOL=<tavo-scenario> -DSCENARIO=<x.scn> -DEXPECTED=<x.out> -DACTUAL=<file> -P run_scenario.cmake
execute_process(COMMAND ${TOOL} ${SCENARIO}
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "tavo-scenario ${SCENARIO} exited with ${status}\n${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "${SCENARIO}: the output differs from the expected one; compare with\n"
                      "  diff -u ${EXPECTED} ${ACTUAL}\n${actual}")
endif()
