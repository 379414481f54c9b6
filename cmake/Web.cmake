# The game in a web browser: the same targets `battle` (roster A) and `battle-b` (roster B)
# linked by emscripten into a servable folder, build/<preset>/site/:
#   index.html                                  the front page, linking both
#   battle.html, battle.js, battle.wasm         roster A
#   battle-b.html, battle-b.js, battle-b.wasm   roster B
#   battle.wasm.js, battle-b.wasm.js            each program as a script, for a page opened from a file
#   offline.js, manifest.json, icons/, sw.js    the site as an app, installed and played offline
# Each page is our own (platform/web/page.html.in); the data files and the texture are
# packed into each program. Included from CMakeLists.txt after the game targets.

set(BATTLE_WEB_SITE ${PROJECT_BINARY_DIR}/site)
set(BATTLE_WEB_DATA ${PROJECT_SOURCE_DIR}/assets CACHE PATH
    "The folder whose data files and texture the web build packs (items/, moves/, enemies/, flare.tga)")

# The game's drawing code calls GL through the web backend's layer (platform/web/gl/WebGlCalls.h).
foreach(layer ui fx app)
    target_compile_options(${layer} PRIVATE -include ${PROJECT_SOURCE_DIR}/platform/web/gl/WebGlCalls.h)
endforeach()
# The backend's fonts include the renames before GL's header, so they are compiled on
# their own, not in the backend's unity source after another file's <GL/gl.h>.
set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/web/WebFonts.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The glyph bitmaps, made at build time by the Linux rasteriser: tools/glyphs is built for
# this machine (not for the browser) and writes the table of the faces and heights the
# game asks for: "Courier" at 16 (the banner) and 20 (the status panel and the menu).
include(ExternalProject)
set(hostTools ${PROJECT_BINARY_DIR}/host-tools)
set(makeGlyphs ${hostTools}/make_glyphs)
ExternalProject_Add(glyph_tool
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/glyphs
    BINARY_DIR ${hostTools}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${makeGlyphs})
set(bakedGlyphs ${PROJECT_BINARY_DIR}/generated/BakedGlyphs.cpp)
add_custom_command(OUTPUT ${bakedGlyphs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
    COMMAND ${makeGlyphs} ${bakedGlyphs} Courier:16 Courier:20
    DEPENDS glyph_tool ${makeGlyphs}
    COMMENT "Making the glyph bitmaps of Liberation Mono Bold"
    VERBATIM)
target_sources(platform_web PRIVATE ${bakedGlyphs})

# The data the game reads at start, packed as files of the program's own file system,
# where the same loaders read them through the same regular-file check.
file(GLOB_RECURSE webData CONFIGURE_DEPENDS ${BATTLE_WEB_DATA}/items/* ${BATTLE_WEB_DATA}/moves/*
    ${BATTLE_WEB_DATA}/enemies/*)
set(packed)
foreach(entry items moves enemies flare.tga)
    if(EXISTS ${BATTLE_WEB_DATA}/${entry})
        list(APPEND packed "SHELL:--embed-file \"${BATTLE_WEB_DATA}/${entry}@/${entry}\"")
    endif()
endforeach()
if(EXISTS ${BATTLE_WEB_DATA}/flare.tga)
    list(APPEND webData ${BATTLE_WEB_DATA}/flare.tga)
endif()

set(webLinkOptions
    # Fixed-function GL emulated on WebGL 1, the context made through EGL.
    -sLEGACY_GL_EMULATION=1 -lGL -lEGL
    # Only the WebGL the game draws with: no extension is enabled on the context (enabling
    # every one the browser has takes about a third of the start before the first frame).
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    # The page makes the canvas's context while the program downloads (page.html.in).
    -sGL_PREINITIALIZED_CONTEXT=1
    # The emulation's largest vertex upload: 512 KiB, the smallest of its sizes (powers of
    # two) that holds the largest draw the game makes (a frame's particles, at most the
    # pool's 2000 quads as 12000 vertices of 24 bytes, 288 KB). Before the first frame the
    # emulation fills and uploads an index buffer of quads as large, which the game never
    # draws with (platform/web/gl draws triangles), so each size above costs the start.
    -sGL_MAX_TEMP_BUFFER_SIZE=524288
    # The swap sleeps until the browser's next frame (platform/web/library_web.js); only
    # the calls that lead to it are rewritten for sleeping.
    -sASYNCIFY=1 -sASYNCIFY_IMPORTS=battle_wait_for_frame -sASYNCIFY_STACK_SIZE=16384
    "SHELL:--js-library \"${PROJECT_SOURCE_DIR}/platform/web/library_web.js\""
    "SHELL:--pre-js \"${PROJECT_SOURCE_DIR}/platform/web/pre.js\""
    # A browser page whose process ends: main's status reaches the page (Module.onExit).
    -sENVIRONMENT=web -sEXIT_RUNTIME=1
    -sMALLOC=emmalloc -sINITIAL_MEMORY=16777216
    ${packed})
# The fight each page plays, named on its page (title and heading) and on the front page.
set(webFightA "Reru Vuvuzod against the Orc")
set(webFightB "KingArthur against the AncientDragon")
set(BATTLE_FIGHT_battle ${webFight${BATTLE_ROSTER}})
set(BATTLE_FIGHT_battle-b ${webFightB})
foreach(target battle battle-b)
    target_link_options(${target} PRIVATE ${webLinkOptions} $<$<NOT:$<CONFIG:Debug>>:-Oz>)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${BATTLE_WEB_SITE}
        LINK_DEPENDS "${PROJECT_SOURCE_DIR}/platform/web/library_web.js;${PROJECT_SOURCE_DIR}/platform/web/pre.js;${webData}")
    set(BATTLE_PAGE_NAME ${target})
    set(BATTLE_PAGE_FIGHT ${BATTLE_FIGHT_${target}})
    configure_file(${PROJECT_SOURCE_DIR}/platform/web/page.html.in ${BATTLE_WEB_SITE}/${target}.html @ONLY)
    # The program once more as a script, <target>.wasm.js: a page opened from a file, where
    # the browser refuses to read battle.wasm, loads that instead.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DWASM=${BATTLE_WEB_SITE}/${target}.wasm -DSCRIPT=${BATTLE_WEB_SITE}/${target}.wasm.js
            -P ${PROJECT_SOURCE_DIR}/cmake/WasmScript.cmake
        VERBATIM)
endforeach()
# The site's front page: the game's name and both fights.
configure_file(${PROJECT_SOURCE_DIR}/platform/web/index.html ${BATTLE_WEB_SITE}/index.html @ONLY)

# The same game packed from the data without one of its files, for the browser test of a
# missing data file: target battle_missing_data (built on request only) writes
# battle.html, battle.js and battle.wasm into missing-data-site/. It links the libraries
# this tree has compiled already, so the case costs one link and not a tree of its own.
set(BATTLE_WEB_MISSING_FILE moves/spell.txt CACHE STRING
    "The data file (under BATTLE_WEB_DATA) the battle_missing_data build leaves out")
string(REGEX MATCH "^[^/]+" missingEntry ${BATTLE_WEB_MISSING_FILE})
set(packedWithoutOne)
foreach(entry items moves enemies flare.tga)
    if(NOT EXISTS ${BATTLE_WEB_DATA}/${entry})
        continue()
    endif()
    if(NOT entry STREQUAL missingEntry)
        list(APPEND packedWithoutOne "SHELL:--embed-file \"${BATTLE_WEB_DATA}/${entry}@/${entry}\"")
        continue()
    endif()
    # The entry that holds the missing file, file by file without it.
    file(GLOB_RECURSE entryFiles RELATIVE ${BATTLE_WEB_DATA} CONFIGURE_DEPENDS ${BATTLE_WEB_DATA}/${entry}/*)
    list(REMOVE_ITEM entryFiles ${BATTLE_WEB_MISSING_FILE})
    foreach(kept IN LISTS entryFiles)
        list(APPEND packedWithoutOne "SHELL:--embed-file \"${BATTLE_WEB_DATA}/${kept}@/${kept}\"")
    endforeach()
endforeach()
set(missingDataSite ${PROJECT_BINARY_DIR}/missing-data-site)
battle_game(battle_missing_data ${BATTLE_ROSTER})
list(REMOVE_ITEM webLinkOptions ${packed})
target_link_options(battle_missing_data PRIVATE ${webLinkOptions} ${packedWithoutOne} $<$<NOT:$<CONFIG:Debug>>:-Oz>)
set_target_properties(battle_missing_data PROPERTIES
    EXCLUDE_FROM_ALL ON
    OUTPUT_NAME battle
    RUNTIME_OUTPUT_DIRECTORY ${missingDataSite}
    LINK_DEPENDS "${PROJECT_SOURCE_DIR}/platform/web/library_web.js;${PROJECT_SOURCE_DIR}/platform/web/pre.js;${webData}")
set(BATTLE_PAGE_NAME battle)
set(BATTLE_PAGE_FIGHT ${BATTLE_FIGHT_battle})
configure_file(${PROJECT_SOURCE_DIR}/platform/web/page.html.in ${missingDataSite}/battle.html @ONLY)

# The site as an app a player installs and plays offline (platform/web/offline.js): its
# manifest, the game's icons, and its service worker, written once both programs are
# linked, with a cache named after the content of the site (cmake/ServiceWorker.cmake).
# The site of the missing data file has the same pages, so the same files but no worker.
foreach(site ${BATTLE_WEB_SITE} ${missingDataSite})
    foreach(file offline.js manifest.json)
        configure_file(${PROJECT_SOURCE_DIR}/platform/web/${file} ${site}/${file} COPYONLY)
    endforeach()
    foreach(icon battle-48.png battle-128.png battle-256.png battle.svg)
        configure_file(${PROJECT_SOURCE_DIR}/packaging/icons/${icon} ${site}/icons/${icon} COPYONLY)
    endforeach()
endforeach()
add_custom_target(web_service_worker ALL
    COMMAND ${CMAKE_COMMAND} -DSITE=${BATTLE_WEB_SITE} -DTEMPLATE=${PROJECT_SOURCE_DIR}/platform/web/sw.js.in
        -P ${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/sw.js.in ${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake
    COMMENT "Writing the site's service worker"
    VERBATIM)
add_dependencies(web_service_worker battle battle-b)
