# add_art_program(<target> SOURCE <file> DIRECTORY <dir> OUTPUTS <files>... COMMENT <text>)
#
# Builds the art program <target> from <file> on the drawing kit and runs it at build time
# as `<target> <dir>` (under the emulator off Windows). OUTPUTS are the files it writes
# there, as full paths, which the rules that need them depend on.
function(add_art_program target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "SOURCE;DIRECTORY;COMMENT" "OUTPUTS")
  add_executable(${target} ${ARG_SOURCE})
  target_link_libraries(${target} PRIVATE artkit)
  add_custom_command(
    OUTPUT ${ARG_OUTPUTS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_DIRECTORY}
    COMMAND ${target} ${ARG_DIRECTORY}
    DEPENDS ${target}
    COMMENT ${ARG_COMMENT}
    VERBATIM)
endfunction()
