# Which families of cmake/guard/ stand first on the include path of each platform folder's
# layer: what that folder may not include (see cmake/Layers.cmake). One table, read by the
# build and by the layer probes (tests/layers/probe), which check the web and Win32
# folders' rules on Linux too, where their compilers are not.
#   gl (GL, GLU, GLX), sdl, x11, fonts (FreeType, fontconfig), win32 (<windows.h>)
set(BATTLE_GUARD_platform gl sdl x11 fonts win32)
set(BATTLE_GUARD_platform_queued gl sdl x11 fonts win32)
set(BATTLE_GUARD_platform_pacing gl sdl x11 fonts win32)
set(BATTLE_GUARD_platform_fonts sdl x11 win32)
set(BATTLE_GUARD_platform_sdl win32)
set(BATTLE_GUARD_platform_web sdl x11 fonts win32)
set(BATTLE_GUARD_platform_web_gl sdl x11 fonts win32)
set(BATTLE_GUARD_platform_win32 sdl x11 fonts)

# Puts the guard families first on a target's include path.
function(battle_guard target)
    foreach(family IN LISTS ARGN)
        set(folder ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/guard/${family})
        if(NOT IS_DIRECTORY ${folder})
            message(FATAL_ERROR "${target}: no guard family ${family} in cmake/guard/")
        endif()
        target_include_directories(${target} BEFORE PRIVATE ${folder})
    endforeach()
endfunction()
