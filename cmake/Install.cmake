# How the game is installed and packaged. Included once from CMakeLists.txt, after the
# game targets `battle` (roster A) and `battle-b` (roster B).
#
# Linux, in one of two layouts (BATTLE_INSTALL_LAYOUT; by default `games` when the prefix
# is /usr, `gnu` for any other prefix):
#   games (Debian's games layout; the .deb, under /usr):
#     games/battle, games/battle-b           launchers: start the game from its data folder
#     libexec/battle/battle, battle-b        the game programs (they read their data from the
#                                            working directory: no command of their own)
#     share/games/battle/                    data files and texture (the contents of assets/)
#   gnu (`cmake --install` into a prefix of one's own, ~/.local or /usr/local):
#     bin/battle, bin/battle-b               launchers
#     libexec/battle/battle, battle-b        the game programs
#     share/battle/                          data files and texture
#   and in both share/applications/, share/metainfo/, share/icons/hicolor/,
#   share/man/man6/, share/doc/battle/.
# The Debian package (`--target package`) is made only of the games layout: configure with
# the package preset (prefix /usr, the distribution's compiler flags).
# Windows (the windows preset's `--target package`, a zip): battle.exe, battle-b.exe and
# the data files side by side in one folder, the exe's folder being its working directory
# when Explorer starts it, with README.txt and copyright.txt.
# Web (the web preset's `--target package`, battle-<version>-web.zip): the contents of the
# served folder build/web/site/ (cmake/Web.cmake), the pages and their programs, with
# README.txt and copyright.txt.
include(GNUInstallDirs)
# The folders an install makes have the same modes whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

# The AppStream component id; it also names the desktop entry and the icon.
set(BATTLE_APP_ID org.skarnfold.battle)
set(BATTLE_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(BATTLE_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

# A zip's README.txt (from packaging/README-KIND.txt.in) and copyright.txt at its top: what
# a player reads first, with Windows line ends so that Notepad shows them too.
function(battle_zip_readme kind)
    configure_file(${BATTLE_PACKAGING}/README-${kind}.txt.in ${BATTLE_PACKAGING_OUT}/${kind}/README.txt @ONLY
        NEWLINE_STYLE CRLF)
    file(READ ${BATTLE_PACKAGING}/copyright copyright)
    string(REPLACE "\n" "\r\n" copyright "${copyright}")
    file(WRITE ${BATTLE_PACKAGING_OUT}/${kind}/copyright.txt "${copyright}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BATTLE_PACKAGING}/copyright)
    install(FILES ${BATTLE_PACKAGING_OUT}/${kind}/README.txt ${BATTLE_PACKAGING_OUT}/${kind}/copyright.txt
        DESTINATION .)
endfunction()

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
        # windres writes no dependency file: a new icon must still remake the resource.
        set_source_files_properties(${BATTLE_PACKAGING_OUT}/${exe}.rc PROPERTIES OBJECT_DEPENDS ${BATTLE_ICO})
    endforeach()

    install(TARGETS battle battle-b RUNTIME DESTINATION .)
    install(FILES ${BATTLE_DATA_FILES} DESTINATION .)
    install(DIRECTORY ${BATTLE_DATA_FOLDERS} DESTINATION .)
    battle_zip_readme(windows)

    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME win64)
elseif(EMSCRIPTEN)
    # The web build: the served folder's files at the zip's top, as a static server
    # serves them from wherever the zip is unpacked.
    install(DIRECTORY ${BATTLE_WEB_SITE}/ DESTINATION .)
    battle_zip_readme(web)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME web)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
    set(BATTLE_INSTALL_LAYOUT "" CACHE STRING
        "Install layout: games (games/, libexec/battle/, share/games/battle/) or gnu (bin/, libexec/battle/, share/battle/); empty: games under the prefix /usr, gnu elsewhere")
    set_property(CACHE BATTLE_INSTALL_LAYOUT PROPERTY STRINGS "" games gnu)
    set(layout "${BATTLE_INSTALL_LAYOUT}")
    if(layout STREQUAL "")
        if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
            set(layout games)
        else()
            set(layout gnu)
        endif()
    endif()
    # The programs are in libexec/ in both: they are started by the launchers only.
    set(gameDir ${CMAKE_INSTALL_LIBEXECDIR}/battle)
    if(layout STREQUAL "games")
        set(launcherDir games)
        set(dataDir ${CMAKE_INSTALL_DATADIR}/games/battle)
    elseif(layout STREQUAL "gnu")
        set(launcherDir ${CMAKE_INSTALL_BINDIR})
        set(dataDir ${CMAKE_INSTALL_DATADIR}/battle)
    else()
        message(FATAL_ERROR "BATTLE_INSTALL_LAYOUT must be games, gnu or empty, not '${BATTLE_INSTALL_LAYOUT}'")
    endif()
    message(STATUS "Install layout: ${layout} (launchers in ${launcherDir}/, programs in ${gameDir}/, data in ${dataDir}/)")
    set(docDir ${CMAKE_INSTALL_DATADIR}/doc/battle)

    install(TARGETS battle battle-b RUNTIME DESTINATION ${gameDir})
    # A stripped install (the package's) also drops the compiler's notes, as Debian strips.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            foreach(program battle battle-b)
                execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${gameDir}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
            endforeach()
        endif()")
    install(FILES ${BATTLE_DATA_FILES} DESTINATION ${dataDir})
    install(DIRECTORY ${BATTLE_DATA_FOLDERS} DESTINATION ${dataDir})

    # The launchers know the game and the data only relative to their own folder.
    foreach(dir launcherDir gameDir dataDir)
        cmake_path(ABSOLUTE_PATH ${dir} BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} NORMALIZE OUTPUT_VARIABLE ${dir}Full)
    endforeach()
    file(RELATIVE_PATH BIN_TO_GAME_DIR ${launcherDirFull} ${gameDirFull})
    file(RELATIVE_PATH BIN_TO_DATA ${launcherDirFull} ${dataDirFull})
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
        DESTINATION ${launcherDir})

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
    # The manual names the layout's folders.
    set(BATTLE_GAME_FOLDER ${gameDirFull})
    set(BATTLE_DATA_FOLDER ${dataDirFull})
    configure_file(${BATTLE_PACKAGING}/battle.6.in ${BATTLE_PACKAGING_OUT}/battle.6 @ONLY)
    foreach(pair "${BATTLE_PACKAGING_OUT}/battle.6|man/battle.6.gz" "${BATTLE_PACKAGING}/battle-b.6|man/battle-b.6.gz"
            "${BATTLE_PACKAGING}/changelog|changelog.gz")
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 source)
        list(GET pair 1 output)
        cmake_path(GET source FILENAME sourceName)
        add_custom_command(OUTPUT ${BATTLE_PACKAGING_OUT}/${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${BATTLE_PACKAGING_OUT}/man
            COMMAND ${GZIP_PROGRAM} -n -9 -c ${source} > ${BATTLE_PACKAGING_OUT}/${output}
            DEPENDS ${source}
            COMMENT "Compressing ${sourceName}")
        list(APPEND compressed ${BATTLE_PACKAGING_OUT}/${output})
    endforeach()
    add_custom_target(packaging_files ALL DEPENDS ${compressed})
    install(FILES ${BATTLE_PACKAGING_OUT}/man/battle.6.gz ${BATTLE_PACKAGING_OUT}/man/battle-b.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${BATTLE_PACKAGING}/copyright ${BATTLE_PACKAGING_OUT}/changelog.gz DESTINATION ${docDir})
endif()

if(NOT WIN32 AND layout STREQUAL "games")
    # The Debian package, with lintian's overrides (each with its reason) for what it
    # mistakes.
    install(FILES ${BATTLE_PACKAGING}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME battle)
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The bitmap font's face: Liberation Mono, or the URW Courier-compatible face; and the
    # GL library SDL opens at run time for the window's context (libGL.so.1), which the
    # program's own links (libOpenGL, libGLU) do not bring.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-liberation2 | fonts-urw-base35")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The battle developers <maintainers@users.noreply.c-seed-c5857ac0.example>")
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Skarnfold is a small turn-based duel in one window. Each turn the player
picks an attack, a spell or a charge of action points from an on-screen
menu, the enemy answers with a move of its own, and a banner reports what
happened while a panel shows both fighters' hit points and action points.
Particle effects are drawn over the scene with OpenGL.

Two fights are installed side by side: battle (Reru Vuvuzod against the
Orc) and battle-b (KingArthur against the AncientDragon).")
endif()

if(WIN32 OR EMSCRIPTEN OR layout STREQUAL "games")
    set(CPACK_PACKAGE_NAME battle)
    set(CPACK_PACKAGE_VENDOR "The battle developers")
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Skarnfold, a turn-based duel of one fighter against one enemy")
    if(NOT EMSCRIPTEN)
        set(CPACK_STRIP_FILES ON)
    endif()
    # Every time in the packages is the changelog's newest entry's (the files' times, the
    # archives' own), so that the same sources give the same bytes whenever they are
    # packaged: CPack reads SOURCE_DATE_EPOCH from its environment.
    find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
    execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${BATTLE_PACKAGING}/changelog -S Timestamp
        OUTPUT_VARIABLE BATTLE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT BATTLE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        message(FATAL_ERROR "dpkg-parsechangelog read no time from packaging/changelog's newest entry")
    endif()
    configure_file(${BATTLE_PACKAGING}/CPackProject.cmake.in ${BATTLE_PACKAGING_OUT}/CPackProject.cmake @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${BATTLE_PACKAGING_OUT}/CPackProject.cmake)
    include(CPack)
endif()
