# Runs the Windows programs of a cross build under Wine: tests, and the trips played by
# hourwatch-sim.exe. Each build folder has its own Wine prefix, made on first use, and Wine stays
# quiet and headless (no debug channels, no installers for .NET or the HTML engine).
find_program(HOURWATCH_WINE wine REQUIRED)
set(HOURWATCH_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
# add_test() with a target as its command runs it through this.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
# Every test of the build, in every folder, carries the label "wine" beside its own.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY LABELS wine)

# Programs with windows (the viewer, its tests and benchmark) run on a virtual X display, in a
# prefix of their own (see wine-display.sh.in). Tests that use it take the lock "wine-display".
hourwatch_find_test_tool(HOURWATCH_XVFB_RUN xvfb-run xvfb "the Windows viewer's window tests are left out")
hourwatch_find_test_tool(HOURWATCH_WINESERVER wineserver wine "the Windows viewer's window tests are left out")
if(HOURWATCH_XVFB_RUN AND HOURWATCH_WINESERVER)
    set(HOURWATCH_WINE_DISPLAY_PREFIX ${CMAKE_BINARY_DIR}/wineprefix-display)
    set(HOURWATCH_WINE_DISPLAY ${CMAKE_BINARY_DIR}/wine-display)
    set(HOURWATCH_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-display.sh.in ${HOURWATCH_WINE_DISPLAY} @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
endif()
