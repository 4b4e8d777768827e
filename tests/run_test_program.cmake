# cmake -P run_test_program.cmake [--windowed] -- <command>...
#
# How ctest runs a test program: passes on its output and its verdict, and fails a program
# whose filter left no test to run. Under load, Wine now and then crashes a test program as it
# exits, after the program has reported that every test passed; only such a run is repeated,
# once. A failed assertion, a crash during a test and any other exit code fail at once.
#
# --windowed: the program opens windows, so off Windows it runs on a desktop of its own drawn
# by Wine's null display driver (scripts/wine-run, told by WINE_NULL_DESKTOP), which passes
# the program's output on but not its exit code. The verdict is then GoogleTest's summary:
# every test passed and none failed; a crash before the summary fails.
set(command)
set(windowed FALSE)
set(first 4)
if(CMAKE_ARGV3 STREQUAL "--windowed")
  set(windowed TRUE)
  set(first 5)
  # A desktop name of this run's own, so that entries run side by side never share one.
  string(RANDOM LENGTH 12 desktop)
  set(ENV{WINE_NULL_DESKTOP} "gaugetest-${desktop}")
endif()
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${first} ${last})
  list(APPEND command "${CMAKE_ARGV${index}}")
endforeach()

foreach(attempt 1 2)
  execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output
                  ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
  if(output MATCHES "\\[==========\\] 0 tests from")
    message(FATAL_ERROR "no test matched the filter")
  endif()
  set(passed_every_test FALSE)
  if(output MATCHES "\\[  PASSED  \\] [0-9]+ tests?\\." AND NOT output MATCHES "\\[  FAILED  \\]")
    set(passed_every_test TRUE)
  endif()
  if(windowed AND NOT passed_every_test)
    message(FATAL_ERROR "not every test passed")
  endif()
  if(result STREQUAL "0" OR windowed)
    return()
  endif()
  if(NOT passed_every_test OR attempt EQUAL 2)
    message(FATAL_ERROR "exit code ${result}")
  endif()
  message("exit code ${result} after every test passed: the program crashed as it exited; running it once more")
endforeach()
