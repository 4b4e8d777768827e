# Read by ctest as it collects the tests (each test program's generated <program>_ctest.cmake
# sets the variables and includes this file): lists the program's test suites, once for each
# build of the program and of its arguments, and adds one ctest entry per suite, named after it, which runs the
# suite's cases in one process. The suites in `own_entries` are left out: the program's
# CMakeLists.txt gives them entries of their own.
#
#   program, arguments, working_directory, own_entries, suites_file
#   emulator: what runs a program of the build (empty on Windows)
#   runner: the command that runs a test program (run_test_program.cmake)
cmake_policy(VERSION 3.25)

if(NOT EXISTS "${program}")
  message(FATAL_ERROR "${program} is not built: build before running the tests")
endif()
# The program is listed with its arguments, since a suite's parameters may be made of them
# (the modules under test): again after the program is built or its arguments change.
if(NOT EXISTS "${suites_file}" OR "${program}" IS_NEWER_THAN "${suites_file}"
   OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${suites_file}")
  execute_process(COMMAND ${emulator} "${program}" --gtest_list_tests ${arguments}
                  RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE listing TIMEOUT 60)
  if(NOT result STREQUAL "0")
    message(FATAL_ERROR "listing the tests of ${program} failed (${result}):\n${listing}")
  endif()
  # The listing names each suite on a line of its own ("Suite." or "Prefix/Suite/0.  # ..."),
  # its cases indented below.
  set(suites)
  string(REPLACE "\r" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT suites)
    message(FATAL_ERROR "${program} lists no test suite:\n${listing}")
  endif()
  list(JOIN suites "\n" suite_lines)
  file(WRITE "${suites_file}" "${suite_lines}\n")
endif()

file(STRINGS "${suites_file}" suites)
foreach(suite IN LISTS own_entries)
  if(NOT suite IN_LIST suites)
    message(FATAL_ERROR "${program} has no test suite ${suite}")
  endif()
endforeach()
foreach(suite IN LISTS suites)
  if(NOT suite IN_LIST own_entries)
    add_test("${suite}" ${runner} ${emulator} "${program}" "--gtest_filter=${suite}.*" ${arguments})
    set_tests_properties("${suite}" PROPERTIES WORKING_DIRECTORY "${working_directory}")
  endif()
endforeach()
