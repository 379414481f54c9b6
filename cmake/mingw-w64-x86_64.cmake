# Cross-building the native Windows game with mingw-w64 (64-bit, POSIX thread model, so
# the whole C++ standard library is there). Used by the `windows` presets.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under Wine (tests, tools that CMake wants to run), each through
# tests/windows/wine-run: the same prefix, language and environment for every run.
find_program(WINE_PROGRAM NAMES wine64 wine)
if(WINE_PROGRAM)
    get_filename_component(wineRun ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run ABSOLUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${wineRun})
endif()
