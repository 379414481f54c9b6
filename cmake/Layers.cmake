# The game's layers. Each one is a static library of one or more source folders that
# links only the layers it may use, and its headers are visible only to itself and to the
# layers that link it: every layer has an include root of its own in the build folder,
# holding links to its folders' headers (build/<preset>/layers/<layer>/<folder>/X.h), and
# nothing puts the source tree itself on the include path. So `#include "battle/X.h"`
# written in ui/ is a missing file, not a silent upward dependency.
#
#   battle_layer(<target> FOLDERS <folder>... [USES <layer>...] [LIBRARIES <library>...]
#                [EXCLUDE <source>...])
#
# USES are the layers it builds on (their headers are visible to it and to its users),
# LIBRARIES the system libraries only its own code calls (linked, headers not passed on),
# EXCLUDE sources of its folders it leaves out.
#
# The system headers a layer may include are those of the packages the table below allows
# it, and nothing else: every compile of a layer goes through cmake/layer-includes, which
# reads the compiler's dependency file of the object just made and fails on any system
# header of a package the layer is not allowed, or of no package in the table. The
# system include folders are searched by every compile, so the include path alone would
# keep neither <GL/gl.h> out of the game rules nor <X11/Xlib.h> out of the web backend
# (emscripten ships an Xlib.h of its own).

# The packages, each the regular expression (ERE, no spaces) of its headers' absolute
# paths; a header is the first package's that matches. The compiler's and the C
# library's headers are matched by folder and by the standard names of ISO C and POSIX,
# so one table holds for GCC and Clang on Linux, mingw-w64 and emscripten. Debian 13's
# kernel headers keep each architecture's asm/ under /usr/lib/linux/uapi/ARCH/.
set(BATTLE_PACKAGES cxx libc gl egl gles sdl x11 xcb wayland freetype fontconfig emscripten windows)
set(multiarch "([a-z0-9_]+-linux-gnu[a-z]*/)?")
set(BATTLE_PACKAGE_cxx "/include/${multiarch}c[+][+]/|/lib/(gcc|clang)/.*/include(-fixed)?/")
set(BATTLE_PACKAGE_libc "/lib/linux/uapi/[a-z0-9_]+/asm/|/include/${multiarch}(bits|sys|gnu|asm|asm-generic|linux|rpc|netinet|arpa|compat|wasi|sec_api|psdk_inc|sdks)/|/include/${multiarch}(assert|complex|ctype|errno|fenv|float|inttypes|iso646|limits|locale|math|setjmp|signal|stdalign|stdarg|stdatomic|stdbool|stddef|stdint|stdio|stdlib|stdnoreturn|string|tgmath|threads|time|uchar|wchar|wctype|aio|dirent|dlfcn|fcntl|fnmatch|glob|grp|iconv|langinfo|libgen|monetary|netdb|nl_types|poll|pthread|pwd|regex|sched|search|semaphore|spawn|strings|syslog|termios|unistd|utime|wordexp|alloca|endian|features|features-time64|stdc-predef|libintl|syscall|malloc|_mingw[a-z0-9_]*|corecrt[a-z0-9_]*|crtdefs|vadefs|_timeval|_bsd_types|pthread_[a-z]+|swprintf|process|io|excpt|direct|getopt)[.](h|inl)$")
set(BATTLE_PACKAGE_gl "/include/(GL|KHR)/")
set(BATTLE_PACKAGE_egl "/include/EGL/")
set(BATTLE_PACKAGE_gles "/include/GLES[0-9]*/")
set(BATTLE_PACKAGE_sdl "/include/${multiarch}SDL2/")
set(BATTLE_PACKAGE_x11 "/include/X11/")
set(BATTLE_PACKAGE_xcb "/include/xcb/")
set(BATTLE_PACKAGE_wayland "/include/wayland-[a-z-]+[.]h$")
set(BATTLE_PACKAGE_freetype "/include/freetype2/")
set(BATTLE_PACKAGE_fontconfig "/include/fontconfig/")
set(BATTLE_PACKAGE_emscripten "/include/(emscripten/|emscripten[.]h$)")
set(BATTLE_PACKAGE_windows "/mingw-w64/include/[^/]+$")
# What each layer may include: the C++ and C libraries, and the packages named here.
set(BATTLE_ALLOW_common "")
set(BATTLE_ALLOW_rules "")
set(BATTLE_ALLOW_platform "")
set(BATTLE_ALLOW_platform_queued "")
set(BATTLE_ALLOW_platform_pacing "")
set(BATTLE_ALLOW_platform_fonts gl freetype fontconfig)
set(BATTLE_ALLOW_platform_sdl gl sdl x11 wayland freetype fontconfig)
set(BATTLE_ALLOW_platform_web gl egl emscripten)
set(BATTLE_ALLOW_platform_web_gl gl egl emscripten)
set(BATTLE_ALLOW_platform_win32 gl windows)
set(BATTLE_ALLOW_ui gl)
set(BATTLE_ALLOW_fx gl)
set(BATTLE_ALLOW_app gl)

# Writes the table for cmake/layer-includes, once per build folder (kept as global
# properties, so that a project taking the game in as a subfolder builds layers too).
set(table "tree ${PROJECT_SOURCE_DIR}\ntree ${PROJECT_BINARY_DIR}\n")
foreach(package IN LISTS BATTLE_PACKAGES)
    string(APPEND table "package ${package} ${BATTLE_PACKAGE_${package}}\n")
endforeach()
get_cmake_property(variables VARIABLES)
set(layers)
foreach(variable IN LISTS variables)
    if(variable MATCHES "^BATTLE_ALLOW_(.+)$")
        list(APPEND layers ${CMAKE_MATCH_1})
        list(JOIN BATTLE_ALLOW_${CMAKE_MATCH_1} " " packages)
        string(APPEND table "allow ${CMAKE_MATCH_1} cxx libc ${packages}\n")
    endif()
endforeach()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/layers)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers/system-headers.txt CONTENT "${table}")
set_property(GLOBAL PROPERTY BATTLE_LAYER_TABLE ${PROJECT_BINARY_DIR}/layers/system-headers.txt)
set_property(GLOBAL PROPERTY BATTLE_LAYER_NAMES ${layers})

# Runs every C and C++ compile of a target through cmake/layer-includes as the layer
# named, before whatever launcher the build already has (ccache).
function(battle_allow target layer)
    get_property(table GLOBAL PROPERTY BATTLE_LAYER_TABLE)
    get_property(layers GLOBAL PROPERTY BATTLE_LAYER_NAMES)
    if(NOT layer IN_LIST layers)
        message(FATAL_ERROR "${target}: no layer ${layer} in cmake/Layers.cmake's table")
    endif()
    foreach(language C CXX)
        set_property(TARGET ${target} PROPERTY ${language}_COMPILER_LAUNCHER
            sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layer-includes ${table} ${layer}
            ${CMAKE_${language}_COMPILER_LAUNCHER})
    endforeach()
endfunction()

function(battle_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES;LIBRARIES;EXCLUDE")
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
    # Its sources compiled as one (a unity build): each build compiles the layers again, and
    # one source shares the work of the headers they all include. Their names stay apart.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    target_include_directories(${name} PUBLIC ${root})
    battle_allow(${name} ${name})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_LIBRARIES})
    battle_warnings(${name})
endfunction()
