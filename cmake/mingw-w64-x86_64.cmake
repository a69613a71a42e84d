# Cross toolchain: 64-bit Windows with the MinGW-w64 POSIX-thread compilers.
# Programs built with it run under Wine through the crosscompiling emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMARIN_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${VELMARIN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMARIN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${VELMARIN_MINGW_PREFIX}-windres)
set(CMAKE_AR           ${VELMARIN_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB       ${VELMARIN_MINGW_PREFIX}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${VELMARIN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Wine runs the test programs; the binary lives outside PATH on Debian.
find_program(VELMARIN_WINE NAMES wine64 PATHS /usr/lib/wine /usr/bin NO_DEFAULT_PATH)
if(VELMARIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMARIN_WINE})
endif()
