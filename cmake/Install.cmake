# How the game is installed and packaged. Included once from CMakeLists.txt, after the
# game targets `battle` (roster A) and `battle-b` (roster B).
#
# Linux (`cmake --install`, and the .deb of `--target package` under /usr):
#   bin/battle, bin/battle-b               launchers: start the game from its data folder
#   libexec/battle/battle, battle-b        the game programs
#   share/battle/                          data files and texture (the contents of assets/)
#   share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man6/, share/doc/battle/
# Windows (the windows preset's `--target package`, a zip): battle.exe, battle-b.exe and
# the data files side by side in one folder, the exe's folder being its working directory
# when Explorer starts it.
# Web (the web preset's `--target package`, battle-<version>-web.zip): the contents of the
# served folder build/web/site/ (cmake/Web.cmake), the pages and their programs.
include(GNUInstallDirs)

# The AppStream component id; it also names the desktop entry and the icon.
set(BATTLE_APP_ID org.skarnfold.battle)
set(BATTLE_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(BATTLE_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

# The changelog's newest entry must be this version: it is the one the packages carry.
file(STRINGS ${BATTLE_PACKAGING}/changelog changelogTop LIMIT_COUNT 1)
if(NOT changelogTop MATCHES "^battle \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with '${changelogTop}', not version ${PROJECT_VERSION} "
        "of project(); add an entry for it")
endif()

# The data the game reads, without the folder's own notes.
set(BATTLE_DATA_FILES ${PROJECT_SOURCE_DIR}/assets/flare.tga)
set(BATTLE_DATA_FOLDERS ${PROJECT_SOURCE_DIR}/assets/items ${PROJECT_SOURCE_DIR}/assets/moves
    ${PROJECT_SOURCE_DIR}/assets/enemies)

if(WIN32)
    # The icon resource, one .rc per executable for its own file details.
    foreach(exe battle battle-b)
        set(BATTLE_EXE ${exe})
        set(BATTLE_ICO ${BATTLE_PACKAGING}/icons/battle.ico)
        configure_file(${BATTLE_PACKAGING}/battle.rc.in ${BATTLE_PACKAGING_OUT}/${exe}.rc @ONLY)
        target_sources(${exe} PRIVATE ${BATTLE_PACKAGING_OUT}/${exe}.rc)
    endforeach()

    install(TARGETS battle battle-b RUNTIME DESTINATION .)
    install(FILES ${BATTLE_DATA_FILES} DESTINATION .)
    install(DIRECTORY ${BATTLE_DATA_FOLDERS} DESTINATION .)

    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME win64)
elseif(EMSCRIPTEN)
    # The web build: the served folder's files at the zip's top, as a static server
    # serves them from wherever the zip is unpacked.
    install(DIRECTORY ${BATTLE_WEB_SITE}/ DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME web)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
    set(gameDir ${CMAKE_INSTALL_LIBEXECDIR}/battle)
    set(dataDir ${CMAKE_INSTALL_DATADIR}/battle)
    set(docDir ${CMAKE_INSTALL_DATADIR}/doc/battle)

    install(TARGETS battle battle-b RUNTIME DESTINATION ${gameDir})
    install(FILES ${BATTLE_DATA_FILES} DESTINATION ${dataDir})
    install(DIRECTORY ${BATTLE_DATA_FOLDERS} DESTINATION ${dataDir})

    # The launchers know the game and the data only relative to their own folder.
    file(RELATIVE_PATH BIN_TO_GAME_DIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/battle)
    file(RELATIVE_PATH BIN_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/battle)
    if("${BIN_TO_GAME_DIR}${BIN_TO_DATA}" MATCHES "'")
        message(FATAL_ERROR "install folders with a single quote in their names are not supported")
    endif()
    set(rosterA "roster A (Reru Vuvuzod against the Orc)")
    set(rosterB "roster B (KingArthur against the AncientDragon)")
    foreach(variant "battle|${roster${BATTLE_ROSTER}}" "battle-b|${rosterB}")
        string(REPLACE "|" ";" variant "${variant}")
        list(GET variant 0 name)
        list(GET variant 1 ROSTER)
        set(BIN_TO_GAME ${BIN_TO_GAME_DIR}/${name})
        configure_file(${BATTLE_PACKAGING}/launcher.in ${BATTLE_PACKAGING_OUT}/bin/${name} @ONLY)
    endforeach()
    install(PROGRAMS ${BATTLE_PACKAGING_OUT}/bin/battle ${BATTLE_PACKAGING_OUT}/bin/battle-b
        DESTINATION ${CMAKE_INSTALL_BINDIR})
    # Debian keeps games in games/ beside bin/: links there lead to the launchers.
    file(RELATIVE_PATH GAMES_TO_BIN ${CMAKE_INSTALL_PREFIX}/games ${CMAKE_INSTALL_FULL_BINDIR})
    foreach(name battle battle-b)
        file(MAKE_DIRECTORY ${BATTLE_PACKAGING_OUT}/games)
        file(CREATE_LINK ${GAMES_TO_BIN}/${name} ${BATTLE_PACKAGING_OUT}/games/${name} SYMBOLIC)
        install(FILES ${BATTLE_PACKAGING_OUT}/games/${name} DESTINATION games)
    endforeach()

    # Desktop entry, AppStream metadata (its release date is the changelog's), icons.
    file(STRINGS ${BATTLE_PACKAGING}/changelog changelogTrailer REGEX "^ -- " LIMIT_COUNT 1)
    if(NOT changelogTrailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        message(FATAL_ERROR "packaging/changelog: no date in the newest entry's trailer '${changelogTrailer}'")
    endif()
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(LENGTH "${day}" dayDigits)
    if(dayDigits EQUAL 1)
        set(day 0${day})
    endif()
    if(month LESS 10)
        set(month 0${month})
    endif()
    set(BATTLE_RELEASE_DATE ${year}-${month}-${day})
    configure_file(${BATTLE_PACKAGING}/desktop.in ${BATTLE_PACKAGING_OUT}/${BATTLE_APP_ID}.desktop @ONLY)
    configure_file(${BATTLE_PACKAGING}/metainfo.xml.in ${BATTLE_PACKAGING_OUT}/${BATTLE_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${BATTLE_PACKAGING_OUT}/${BATTLE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${BATTLE_PACKAGING_OUT}/${BATTLE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size 16 22 24 32 48 64 128 256)
        install(FILES ${BATTLE_PACKAGING}/icons/battle-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${BATTLE_APP_ID}.png)
    endforeach()
    install(FILES ${BATTLE_PACKAGING}/icons/battle.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${BATTLE_APP_ID}.svg)

    # Manual pages and the changelog, compressed as Debian does it (no name or time
    # stamp, so the same sources give the same bytes).
    find_program(GZIP_PROGRAM gzip REQUIRED)
    set(compressed)
    foreach(pair "battle.6|man/battle.6.gz" "battle-b.6|man/battle-b.6.gz" "changelog|changelog.gz")
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 source)
        list(GET pair 1 output)
        add_custom_command(OUTPUT ${BATTLE_PACKAGING_OUT}/${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${BATTLE_PACKAGING_OUT}/man
            COMMAND ${GZIP_PROGRAM} -n -9 -c ${BATTLE_PACKAGING}/${source} > ${BATTLE_PACKAGING_OUT}/${output}
            DEPENDS ${BATTLE_PACKAGING}/${source}
            COMMENT "Compressing packaging/${source}")
        list(APPEND compressed ${BATTLE_PACKAGING_OUT}/${output})
    endforeach()
    add_custom_target(packaging_files ALL DEPENDS ${compressed})
    install(FILES ${BATTLE_PACKAGING_OUT}/man/battle.6.gz ${BATTLE_PACKAGING_OUT}/man/battle-b.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${BATTLE_PACKAGING}/copyright ${BATTLE_PACKAGING_OUT}/changelog.gz DESTINATION ${docDir})

    # The Debian package.
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The bitmap font's face: Liberation Mono, or the URW Courier-compatible face.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-urw-base35")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The battle developers <maintainers@users.noreply.c-seed-c5857ac0.example>")
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Skarnfold is a small turn-based duel in one window. Each turn the player
picks an attack, a spell or a charge of action points from an on-screen
menu, the enemy answers with a move of its own, and a banner reports what
happened while a panel shows both fighters' hit points and action points.
Particle effects are drawn over the scene with OpenGL.

Two fights are installed side by side: battle (Reru Vuvuzod against the
Orc) and battle-b (KingArthur against the AncientDragon).")
endif()

set(CPACK_PACKAGE_NAME battle)
set(CPACK_PACKAGE_VENDOR "The battle developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Skarnfold, a turn-based duel of one fighter against one enemy")
if(NOT EMSCRIPTEN)
    set(CPACK_STRIP_FILES ON)
endif()
include(CPack)
