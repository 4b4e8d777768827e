# cmake -P run_test_program.cmake -- <command>...
#
# How ctest runs a test program: passes on its output and its verdict, and fails a program
# whose filter left no test to run. Under load, Wine now and then crashes a test program as it
# exits, after the program has reported that every test passed; only such a run is repeated,
# once. A failed assertion, a crash during a test and any other exit code fail at once.
set(command)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE 4 ${last})
  list(APPEND command "${CMAKE_ARGV${index}}")
endforeach()

foreach(attempt 1 2)
  execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output
                  ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
  if(output MATCHES "\\[==========\\] 0 tests from")
    message(FATAL_ERROR "no test matched the filter")
  endif()
  if(result STREQUAL "0")
    return()
  endif()
  set(passed_every_test FALSE)
  if(output MATCHES "\\[  PASSED  \\] [0-9]+ tests?\\." AND NOT output MATCHES "\\[  FAILED  \\]")
    set(passed_every_test TRUE)
  endif()
  if(NOT passed_every_test OR attempt EQUAL 2)
    message(FATAL_ERROR "exit code ${result}")
  endif()
  message("exit code ${result} after every test passed: the program crashed as it exited; running it once more")
endforeach()
