# Cross toolchain: 32-bit Windows through mingw-w64 (the -posix variants, which GoogleTest
# needs). Off Windows, Wine runs what the build produces, in a prefix of the build's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(triple i686-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

if(NOT CMAKE_HOST_WIN32)
  # The build's prefix is its own build/wine, or the one GAUGE_WINE_PREFIX names: a scratch
  # build that the tests make shares its build's.
  if(NOT GAUGE_WINE_PREFIX)
    set(GAUGE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEPREFIX=${GAUGE_WINE_PREFIX}
      ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
endif()

# Programs of the build (tests, emulator, art tools) carry their C++ runtime inside, so that
# Wine needs no runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
