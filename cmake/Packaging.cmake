# The release packages a player downloads: hourwatch-1.0-windows-x64.zip and
# hourwatch-1.0-linux-x64.tar.gz, made by cpack in a build folder. Each unpacks to the game's
# plugins folder (the plugin and its two sounds) beside the player's README.txt and OrvaneViewer
# (when it is built).

install(TARGETS hourwatch
        RUNTIME DESTINATION plugins
        LIBRARY DESTINATION plugins
        ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)  # the DLL's import library is of no use to a player
install(FILES ${PROJECT_SOURCE_DIR}/sounds/tac1.wav ${PROJECT_SOURCE_DIR}/sounds/tac2.wav DESTINATION plugins)

# The README with the line ends of the player's system.
if(WIN32)
    set(readme_line_ends WIN32)
else()
    set(readme_line_ends UNIX)
endif()
configure_file(${PROJECT_SOURCE_DIR}/package/README.txt ${CMAKE_BINARY_DIR}/package/README.txt
               @ONLY NEWLINE_STYLE ${readme_line_ends})
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION .)

# The viewer beside the plugins folder: OrvaneViewer.exe on Windows, the Qt build on Linux.
if(TARGET OrvaneViewer)
    install(TARGETS OrvaneViewer RUNTIME DESTINATION .)
endif()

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
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
# The package's file name, for the test that unpacks it (CPack's own variables are not kept).
set(HOURWATCH_PACKAGE_FILE ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${package_system}-x64${package_extension})
