# Makes the release package of a build folder with cpack, unpacks it and checks its layout: exactly
# the files of FILES, the sounds as the repository has them, and the README of this VERSION.
#
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build folder> -DPACKAGE=<file name> -DVERSION=<version> "-DFILES=<path|path|...>"
#         -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch dir> [-DOBJDUMP=<objdump> -DDLL_IMPORTS=<a|b>
#         [-DVIEWER_IMPORTS=<a|b>]] -P check_package.cmake
#
# With OBJDUMP, the unpacked plugins/hourwatch.dll (stripped by cpack) must still import exactly
# DLL_IMPORTS and export the two entry points, and with VIEWER_IMPORTS, OrvaneViewer.exe must import
# exactly those and export nothing.

foreach(variable CPACK BUILD_DIR PACKAGE VERSION FILES SOURCE_DIR WORK_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_package.cmake: ${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")
execute_process(COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
                OUTPUT_VARIABLE cpack_output ERROR_VARIABLE cpack_output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${WORK_DIR}/${PACKAGE}")
    message(FATAL_ERROR "cpack did not make ${PACKAGE}:\n${cpack_output}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${WORK_DIR}/${PACKAGE}"
                WORKING_DIRECTORY "${WORK_DIR}/unpacked" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${PACKAGE}")
endif()

set(failures "")
file(GLOB_RECURSE found RELATIVE "${WORK_DIR}/unpacked" "${WORK_DIR}/unpacked/*")
list(SORT found)
string(REPLACE "|" ";" expected "${FILES}")
list(SORT expected)
if(NOT found STREQUAL expected)
    string(APPEND failures "files: ${found}\n  expected: ${expected}\n")
endif()

foreach(sound tac1.wav tac2.wav)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SOURCE_DIR}/sounds/${sound}"
                            "${WORK_DIR}/unpacked/plugins/${sound}" RESULT_VARIABLE different)
    if(different)
        string(APPEND failures "plugins/${sound} is not sounds/${sound}\n")
    endif()
endforeach()

file(STRINGS "${WORK_DIR}/unpacked/README.txt" title LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT title MATCHES "^hourwatch ${version_pattern} ")
    string(APPEND failures "README.txt begins with '${title}'\n")
endif()

if(DEFINED OBJDUMP)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DOBJDUMP=${OBJDUMP} -DFILE=${WORK_DIR}/unpacked/plugins/hourwatch.dll
                            "-DIMPORTS=${DLL_IMPORTS}" "-DEXPORTS=scs_telemetry_init|scs_telemetry_shutdown"
                            -P "${CMAKE_CURRENT_LIST_DIR}/../check_pe_tables.cmake"
                    OUTPUT_VARIABLE tables ERROR_VARIABLE tables RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        string(APPEND failures "${tables}")
    endif()
    if(DEFINED VIEWER_IMPORTS)
        execute_process(COMMAND "${CMAKE_COMMAND}" -DOBJDUMP=${OBJDUMP} -DFILE=${WORK_DIR}/unpacked/OrvaneViewer.exe
                                "-DIMPORTS=${VIEWER_IMPORTS}" -P "${CMAKE_CURRENT_LIST_DIR}/../check_pe_tables.cmake"
                        OUTPUT_VARIABLE tables ERROR_VARIABLE tables RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            string(APPEND failures "${tables}")
        endif()
    endif()
endif()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${PACKAGE}:\n${failures}")
endif()
message(STATUS "${PACKAGE}: ${found}")
