# The game's layers. Each one is a static library of one or more source folders that
# links only the layers it may use, and its headers are visible only to itself and to the
# layers that link it: every layer has an include root of its own in the build folder,
# holding links to its folders' headers (build/<preset>/layers/<layer>/<folder>/X.h), and
# nothing puts the source tree itself on the include path. So `#include "battle/X.h"`
# written in ui/ is a missing file, not a silent upward dependency.
#
#   battle_layer(<target> FOLDERS <folder>... [USES <layer>...] [LIBRARIES <library>...]
#                [EXCLUDE <source>...] [NO_SYSTEM_HEADERS] [GUARD <family>...])
#
# USES are the layers it builds on (their headers are visible to it and to its users),
# LIBRARIES the system libraries only its own code calls (linked, headers not passed on),
# EXCLUDE sources of its folders it leaves out. GUARD puts the named families of
# cmake/guard/ first on the layer's include path, whose headers stop the compile with a
# message: gl (GL, GLU, GLX), sdl, x11, fonts (FreeType, fontconfig) and win32
# (<windows.h>). The system include folders are searched by every compile, so without it
# nothing would keep <GL/gl.h> out of the game rules, or <X11/Xlib.h> out of the web
# backend (emscripten ships an Xlib.h of its own). NO_SYSTEM_HEADERS guards every family;
# the platform folders' families are cmake/Guards.cmake's table.
include(${CMAKE_CURRENT_LIST_DIR}/Guards.cmake)

function(battle_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_SYSTEM_HEADERS" "" "FOLDERS;USES;LIBRARIES;EXCLUDE;GUARD")
    set(root ${PROJECT_BINARY_DIR}/layers/${name})
    file(REMOVE_RECURSE ${root})
    set(sources)
    foreach(folder IN LISTS arg_FOLDERS)
        file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
        file(GLOB folderSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        file(MAKE_DIRECTORY ${root}/${folder})
        foreach(header IN LISTS headers)
            get_filename_component(fileName ${header} NAME)
            file(CREATE_LINK ${header} ${root}/${folder}/${fileName} SYMBOLIC COPY_ON_ERROR)
        endforeach()
        list(APPEND sources ${folderSources})
    endforeach()
    foreach(excluded IN LISTS arg_EXCLUDE)
        list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${excluded})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    if(arg_NO_SYSTEM_HEADERS)
        set(arg_GUARD gl sdl x11 fonts win32)
    endif()
    battle_guard(${name} ${arg_GUARD})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_LIBRARIES})
    battle_warnings(${name})
endfunction()
