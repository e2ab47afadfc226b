# Installs the system layout of a build folder (cmake --install --component system) under a
# scratch prefix and checks it as a distribution's packager would: exactly the files of FILES, the
# desktop entry valid (desktop-file-validate), the install tree valid for AppStream (appstreamcli
# validate-tree, which also finds the desktop entry of the metadata), the metadata's release the
# build's VERSION, the entry's program and icon installed, and the programs and the plugin finding
# their libraries on the system alone (check_elf_needs.cmake).
#
#   cmake -DBUILD_DIR=<build folder> -DWORK_DIR=<scratch dir> "-DFILES=<path|...>" -DAPP_ID=<id>
#         -DVERSION=<version> -DDESKTOP_FILE_VALIDATE=<program> -DAPPSTREAMCLI=<program>
#         -DOBJDUMP=<objdump> "-DELF_CHECKS=<file:libraries|...>" "-DELF_FLOORS=<...>"
#         -P check_system_install.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable BUILD_DIR WORK_DIR FILES APP_ID VERSION DESKTOP_FILE_VALIDATE APPSTREAMCLI OBJDUMP ELF_CHECKS
                 ELF_FLOORS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_system_install.cmake: ${variable} is not set")
    endif()
endforeach()

set(failures "")
set(prefix "${WORK_DIR}/usr")
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component system --prefix "${prefix}"
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install --component system failed:\n${output}")
endif()

file(GLOB_RECURSE found RELATIVE "${prefix}" "${prefix}/*")
list(SORT found)
string(REPLACE "|" ";" expected "${FILES}")
list(SORT expected)
if(NOT found STREQUAL expected)
    string(APPEND failures "files: ${found}\n  expected: ${expected}\n")
endif()

# Both validators: any complaint fails, however mild.
set(desktop_file "${prefix}/share/applications/${APP_ID}.desktop")
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop_file}"
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
    string(APPEND failures "desktop-file-validate (status ${status}):\n${output}\n")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net --strict "${prefix}"
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    string(APPEND failures "appstreamcli validate-tree (status ${status}):\n${output}\n")
endif()

file(READ "${prefix}/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]*)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
    string(APPEND failures "the metadata's release is '${CMAKE_MATCH_1}', expected '${VERSION}'\n")
endif()

# The desktop entry starts a program of bin/ and shows an icon of the hicolor theme.
file(STRINGS "${desktop_file}" exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*$" "\\1" exec "${exec}")
if(NOT EXISTS "${prefix}/bin/${exec}")
    string(APPEND failures "the desktop entry starts '${exec}', which bin/ does not hold\n")
endif()
file(STRINGS "${desktop_file}" icon REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
file(GLOB icons "${prefix}/share/icons/hicolor/*/apps/${icon}.png" "${prefix}/share/icons/hicolor/*/apps/${icon}.svg")
if(icons STREQUAL "")
    string(APPEND failures "the desktop entry shows the icon '${icon}', which share/icons/hicolor/ does not hold\n")
endif()

string(REPLACE "|" ";" elf_files "${ELF_CHECKS}")
foreach(entry IN LISTS elf_files)
    string(REGEX REPLACE ":.*" "" file "${entry}")
    string(REGEX REPLACE "^[^:]*:" "" libraries "${entry}")
    string(REPLACE "," "|" libraries "${libraries}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -DOBJDUMP=${OBJDUMP} "-DFILE=${prefix}/${file}" "-DFLOORS=${ELF_FLOORS}"
                            "-DLIBRARIES=${libraries}" -P "${CMAKE_CURRENT_LIST_DIR}/../check_elf_needs.cmake"
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        string(APPEND failures "${output}")
    endif()
endforeach()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "the system layout:\n${failures}")
endif()
message(STATUS "the system layout: ${found}")
