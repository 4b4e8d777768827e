# add_gauge_module(<module> SOURCES <files>... ART <art program source> [IMPORTS <libs>...])
#
# Builds <module>.gau from the shared frame and the module's own sources: no C runtime, no
# start-up code, only the imports named, hardened (ASLR, DEP), in three sections, stripped.
# The art program (add_art_program) writes the module's bitmaps and the resource lines that
# name them, which the version resource template pulls in.
set(GAUGE_FRAME_DIR ${CMAKE_CURRENT_LIST_DIR}/../frame)
set(GAUGE_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/GaugeDllLinking.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ArtProgram.cmake)

# Run on every module after its link: the header's directories for the layout of the linker
# script, and the strip.
add_executable(set_module_directories ${GAUGE_CMAKE_DIR}/set_module_directories.cpp)

# The host calls the modules with the stack 4-byte aligned, and the modules keep no more for
# the calls they make. Told only that, GCC realigns the stack to 8 in every function that
# moves a double through it (a callback hands its result to the host in the x87 register by
# way of memory): up to seven instructions and a frame pointer for nothing, since nothing a
# module does needs 8-byte alignment on x86 (movsd and fld take any address). So the
# compiler is told 8 coming in: it leaves doubles where they fall and still realigns for the
# 16 that an aligned SSE access would need.
set(GAUGE_STACK_BOUNDARY -mincoming-stack-boundary=3 -mpreferred-stack-boundary=2)

function(add_gauge_module name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "ART" "SOURCES;IMPORTS")
  set(art_dir ${CMAKE_CURRENT_BINARY_DIR}/art)

  add_art_program(${name}_art SOURCE ${ARG_ART} DIRECTORY ${art_dir} OUTPUTS ${art_dir}/bitmaps.rc
    COMMENT "Drawing the ${name} bitmaps")

  set(PRODUCT_NAME ${name})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${GAUGE_FRAME_DIR}/module.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${art_dir}/bitmaps.rc)

  # Import tables are laid out only for a module that imports something.
  set(IMPORT_TABLES "")
  if(ARG_IMPORTS)
    file(READ ${GAUGE_CMAKE_DIR}/gauge-module-imports.ld IMPORT_TABLES)
  endif()
  set(linker_script ${CMAKE_CURRENT_BINARY_DIR}/${name}.ld)
  configure_file(${GAUGE_CMAKE_DIR}/gauge-module.ld.in ${linker_script} @ONLY)

  add_library(${name} MODULE ${ARG_SOURCES} ${GAUGE_FRAME_DIR}/frame.cpp ${rc})
  target_include_directories(${name} PRIVATE ${GAUGE_FRAME_DIR} ${art_dir})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".gau"
    LIBRARY_OUTPUT_DIRECTORY ${GAUGE_OUTPUT_DIR})
  target_compile_options(${name} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-Os -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
      -fno-unwind-tables -fno-stack-protector -fno-threadsafe-statics -ffreestanding -fno-ident
      -malign-data=abi ${GAUGE_STACK_BOUNDARY}
      -fomit-frame-pointer -mno-accumulate-outgoing-args -mno-stack-arg-probe>)
  gauge_dll_link_options(${name})
  target_link_options(${name} PRIVATE -Wl,-T,${linker_script}
    -Wl,--retain-symbols-file,${GAUGE_CMAKE_DIR}/gauge-module.symbols)
  set_property(TARGET ${name} PROPERTY LINK_LIBRARIES ${ARG_IMPORTS})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${linker_script})
  add_custom_command(TARGET ${name} POST_BUILD COMMAND set_module_directories $<TARGET_FILE:${name}>)
  add_dependencies(${name} set_module_directories)
endfunction()
