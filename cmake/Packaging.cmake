# Two ways to install, each a component:
#   game    the layout of the release packages: the game's plugins folder (the plugin and its two
#           sounds) beside OrvaneViewer, hourwatch-report, the player's guide hourwatch-README.txt,
#           the commented example settings file hourwatch-example.ini and hourwatch-CHANGELOG.txt. cpack packs this one: hourwatch-VERSION-windows-x64.zip and
#           hourwatch-VERSION-linux-x64.tar.gz, each unpacking into a folder of that name, with a
#           SHA-256 file beside it.
#   system  a system's own folders (GNUInstallDirs): the programs in bin/, the plugin and its sounds
#           in share/hourwatch/, the guides and the example settings file in share/doc/hourwatch/,
#           and on Linux the viewer's
#           desktop entry, icons and AppStream metadata under share/.
# HOURWATCH_INSTALL_LAYOUT picks the one a plain `cmake --install` lays out; the other is installed
# by name: `cmake --install BUILD --component system --prefix /usr`.

set(HOURWATCH_INSTALL_LAYOUT game CACHE STRING "What a plain cmake --install lays out: game or system")
set_property(CACHE HOURWATCH_INSTALL_LAYOUT PROPERTY STRINGS game system)
if(NOT HOURWATCH_INSTALL_LAYOUT MATCHES "^(game|system)$")
    message(FATAL_ERROR "HOURWATCH_INSTALL_LAYOUT is game or system, not '${HOURWATCH_INSTALL_LAYOUT}'")
endif()
include(GNUInstallDirs)
# The viewer's name for the desktop: its desktop entry, icon and AppStream metadata are named so.
set(HOURWATCH_APP_ID io.github.hourwatch.OrvaneViewer)

# The install() arguments of a layout: its component, left out of a plain install unless chosen.
foreach(layout game system)
    set(${layout}_install COMPONENT ${layout})
    if(NOT HOURWATCH_INSTALL_LAYOUT STREQUAL layout)
        list(APPEND ${layout}_install EXCLUDE_FROM_ALL)
    endif()
endforeach()

# The guides and the example settings file (which the plugin never loads: it reads only
# plugins/hourwatch.ini) with the line ends of the player's system.
if(WIN32)
    set(text_line_ends WIN32)
else()
    set(text_line_ends UNIX)
endif()
configure_file(${PROJECT_SOURCE_DIR}/package/README.txt ${CMAKE_BINARY_DIR}/package/hourwatch-README.txt
               @ONLY NEWLINE_STYLE ${text_line_ends})
configure_file(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_BINARY_DIR}/package/hourwatch-CHANGELOG.txt
               @ONLY NEWLINE_STYLE ${text_line_ends})
configure_file(${PROJECT_SOURCE_DIR}/package/hourwatch-example.ini ${CMAKE_BINARY_DIR}/package/hourwatch-example.ini
               @ONLY NEWLINE_STYLE ${text_line_ends})
set(sounds ${PROJECT_SOURCE_DIR}/sounds/tac1.wav ${PROJECT_SOURCE_DIR}/sounds/tac2.wav)
set(programs hourwatch-report)
if(TARGET OrvaneViewer)
    list(APPEND programs OrvaneViewer)
endif()

# The game layout. The DLL's import library is of no use to a player.
install(TARGETS hourwatch RUNTIME DESTINATION plugins ${game_install} LIBRARY DESTINATION plugins ${game_install})
install(FILES ${sounds} DESTINATION plugins ${game_install})
install(TARGETS ${programs} RUNTIME DESTINATION . ${game_install})
install(FILES ${CMAKE_BINARY_DIR}/package/hourwatch-README.txt ${CMAKE_BINARY_DIR}/package/hourwatch-example.ini
              ${CMAKE_BINARY_DIR}/package/hourwatch-CHANGELOG.txt DESTINATION . ${game_install})

# The system layout.
set(plugin_dir ${CMAKE_INSTALL_DATADIR}/hourwatch)
install(TARGETS hourwatch RUNTIME DESTINATION ${plugin_dir} ${system_install}
                          LIBRARY DESTINATION ${plugin_dir} ${system_install})
install(FILES ${sounds} DESTINATION ${plugin_dir} ${system_install})
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${system_install})
install(FILES ${CMAKE_BINARY_DIR}/package/hourwatch-README.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME README.txt ${system_install})
install(FILES ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_BINARY_DIR}/package/hourwatch-example.ini
        DESTINATION ${CMAKE_INSTALL_DOCDIR} ${system_install})
if(TARGET OrvaneViewer AND NOT WIN32)
    set(desktop_dir ${PROJECT_SOURCE_DIR}/viewer/desktop)
    set(icons_dir ${PROJECT_SOURCE_DIR}/viewer/icons)
    configure_file(${desktop_dir}/${HOURWATCH_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/package/${HOURWATCH_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${desktop_dir}/${HOURWATCH_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${system_install})
    install(FILES ${CMAKE_BINARY_DIR}/package/${HOURWATCH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
            ${system_install})
    install(FILES ${icons_dir}/OrvaneViewer.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${HOURWATCH_APP_ID}.svg ${system_install})
    foreach(size 16 24 32 48 64 128 256)
        install(FILES ${icons_dir}/OrvaneViewer-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${HOURWATCH_APP_ID}.png ${system_install})
    endforeach()
endif()

# The release package: the game layout alone, in one archive.
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(package_system windows)
    set(package_extension .zip)
else()
    set(CPACK_GENERATOR TGZ)
    set(package_system linux)
    set(package_extension .tar.gz)
endif()
set(CPACK_PACKAGE_NAME hourwatch)
set(CPACK_PACKAGE_VENDOR hourwatch)
set(CPACK_PACKAGE_VERSION ${HOURWATCH_VERSION})
set(CPACK_PACKAGE_FILE_NAME hourwatch-${CPACK_PACKAGE_VERSION}-${package_system}-x64)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_SOURCE_GENERATOR "")
# The package's name, for the test that unpacks it (include(CPack) changes CPack's own variables).
set(HOURWATCH_PACKAGE_NAME ${CPACK_PACKAGE_FILE_NAME})
set(HOURWATCH_PACKAGE_FILE ${CPACK_PACKAGE_FILE_NAME}${package_extension})
include(CPack)
