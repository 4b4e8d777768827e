# Run by ctest: configures a fresh scratch build of the source tree at each version in turn,
# in the one folder (so the later versions are raises of a configured build), builds the one
# module and keeps its file as <output_dir>/<module>-<version>.gau.
#
#   source_dir, scratch_dir, output_dir, toolchain, generator, wine_prefix, module,
#   versions (separated by commas)
cmake_policy(VERSION 3.25)

string(REPLACE "," ";" versions "${versions}")

file(REMOVE_RECURSE ${output_dir} ${scratch_dir})
file(MAKE_DIRECTORY ${output_dir})
foreach(version IN LISTS versions)
  foreach(step IN ITEMS configure build)
    if(step STREQUAL configure)
      set(command ${CMAKE_COMMAND} -S ${source_dir} -B ${scratch_dir} -G ${generator} --toolchain ${toolchain}
          -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGAUGE_VERSION_OVERRIDE=${version}
          -DGAUGE_WINE_PREFIX=${wine_prefix})
    else()
      set(command ${CMAKE_COMMAND} --build ${scratch_dir} --target ${module})
    endif()
    execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result STREQUAL "0")
      message(FATAL_ERROR "the scratch ${step} at version ${version} failed (${result}):\n${output}")
    endif()
  endforeach()
  file(COPY_FILE ${scratch_dir}/gauges/${module}.gau ${output_dir}/${module}-${version}.gau)
endforeach()
