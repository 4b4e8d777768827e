# The project's version as a version resource holds it: four 16-bit words, major, minor,
# patch and tweak, a part not given being 0.
#   GAUGE_FILE_VERSION_WORDS  "1, 0, 0, 0", for the resource script
#   GAUGE_FILE_VERSION_TEXT   "1.0.0.0", as the tests read it back
set(words)
foreach(part MAJOR MINOR PATCH TWEAK)
  set(word "${PROJECT_VERSION_${part}}")
  if(word STREQUAL "")
    set(word 0)
  endif()
  if(word GREATER 65535)
    message(FATAL_ERROR "version ${PROJECT_VERSION}: each part must be at most 65535 to fit a version resource")
  endif()
  list(APPEND words ${word})
endforeach()
list(JOIN words ", " GAUGE_FILE_VERSION_WORDS)
list(JOIN words "." GAUGE_FILE_VERSION_TEXT)
