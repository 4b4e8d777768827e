# The six gauge modules, each a folder of the source tree with its own CMakeLists.txt. The
# build, the fuzz targets, the soak and the tool tests all take the modules from this list;
# a module that is listed but missing stops the configuration.
set(GAUGE_MODULES wheellamps powerquad speeddial wheelhandle ignitepanel splitswitch)

# require_gauge_module_folders(<source dir>): stops unless every listed module is there.
function(require_gauge_module_folders source_dir)
  foreach(module IN LISTS GAUGE_MODULES)
    if(NOT EXISTS ${source_dir}/${module}/CMakeLists.txt)
      message(FATAL_ERROR "gauge module ${module} is listed in cmake/GaugeModuleList.cmake but ${module}/CMakeLists.txt is missing")
    endif()
  endforeach()
endfunction()
