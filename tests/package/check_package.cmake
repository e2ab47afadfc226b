# Makes the release package of a build folder with cpack, unpacks it and checks it as a player
# gets it: everything inside one folder FOLDER, exactly the files of FILES there, the sounds as the
# repository has them, the guide and the changelog of this VERSION and the example settings file
# with the line ends of the player's system (CR LF with WINDOWS), and the SHA-256 file beside the
# package.
#
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build folder> -DPACKAGE=<file name> -DFOLDER=<folder>
#         -DVERSION=<version> "-DFILES=<path|path|...>" -DSOURCE_DIR=<repository>
#         -DWORK_DIR=<scratch dir> -DOBJDUMP=<objdump> [-DWINDOWS=ON -DVERSION_NUMBERS=<1,0,0,0>
#         "-DPE_IMPORTS=<file:a.dll,b.dll|...>"] ["-DELF_CHECKS=<file:libraries|...>"
#         "-DELF_FLOORS=<PREFIX=VERSION|...>" -DELF_OBJDUMP=<binutils objdump>] -P check_package.cmake
#
# The program files are checked as the package holds them (stripped by cpack): on Windows, each
# file of PE_IMPORTS imports exactly those DLLs, the plugin exports only its two entry points, and
# each carries this version in its version resource (the viewer also its icon). On Linux, each
# file of ELF_CHECKS needs no library beyond its list (libraries separated by commas) and no
# symbol newer than ELF_FLOORS, and the plugin exports only its two entry points.

cmake_minimum_required(VERSION 3.25)

foreach(variable CPACK BUILD_DIR PACKAGE FOLDER VERSION FILES SOURCE_DIR WORK_DIR OBJDUMP)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_package.cmake: ${variable} is not set")
    endif()
endforeach()

set(failures "")

# Runs one of the checks of the tests folder; a failure adds its message.
function(run_check script)
    execute_process(COMMAND "${CMAKE_COMMAND}" ${ARGN} -P "${CMAKE_CURRENT_LIST_DIR}/../${script}"
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        set(failures "${failures}${output}" PARENT_SCOPE)
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")
execute_process(COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
                OUTPUT_VARIABLE cpack_output ERROR_VARIABLE cpack_output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${WORK_DIR}/${PACKAGE}")
    message(FATAL_ERROR "cpack did not make ${PACKAGE}:\n${cpack_output}")
endif()

# The checksum file, as sha256sum -c reads it.
file(SHA256 "${WORK_DIR}/${PACKAGE}" sha256)
if(NOT EXISTS "${WORK_DIR}/${PACKAGE}.sha256")
    string(APPEND failures "no ${PACKAGE}.sha256 beside the package\n")
else()
    file(READ "${WORK_DIR}/${PACKAGE}.sha256" checksum_line)
    if(NOT checksum_line STREQUAL "${sha256}  ${PACKAGE}\n")
        string(APPEND failures "${PACKAGE}.sha256 holds '${checksum_line}', expected '${sha256}  ${PACKAGE}'\n")
    endif()
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${WORK_DIR}/${PACKAGE}"
                WORKING_DIRECTORY "${WORK_DIR}/unpacked" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${PACKAGE}")
endif()

# Everything inside FOLDER, and exactly FILES there.
file(GLOB top RELATIVE "${WORK_DIR}/unpacked" "${WORK_DIR}/unpacked/*")
if(NOT top STREQUAL FOLDER)
    string(APPEND failures "unpacks to ${top}, expected the one folder ${FOLDER}\n")
endif()
set(root "${WORK_DIR}/unpacked/${FOLDER}")
file(GLOB_RECURSE found RELATIVE "${root}" "${root}/*")
list(SORT found)
string(REPLACE "|" ";" expected "${FILES}")
list(SORT expected)
if(NOT found STREQUAL expected)
    string(APPEND failures "files: ${found}\n  expected: ${expected}\n")
endif()

foreach(sound tac1.wav tac2.wav)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SOURCE_DIR}/sounds/${sound}"
                            "${root}/plugins/${sound}" RESULT_VARIABLE different)
    if(different)
        string(APPEND failures "plugins/${sound} is not sounds/${sound}\n")
    endif()
endforeach()

# The guide names this version, the changelog has its entry, the example settings file has its
# [settings] section, all with the system's line ends.
string(REPLACE "." "\\." version_pattern "${VERSION}")
foreach(text "hourwatch-README.txt:^hourwatch ${version_pattern} - " "hourwatch-CHANGELOG.txt:\n## \\[${version_pattern}\\] - "
             "hourwatch-example.ini:\n\\[settings\\]")
    string(REGEX REPLACE ":.*" "" name "${text}")
    string(REGEX REPLACE "^[^:]*:" "" pattern "${text}")
    if(NOT EXISTS "${root}/${name}")
        continue()
    endif()
    file(READ "${root}/${name}" content)  # CR LF read as LF
    if(NOT content MATCHES "${pattern}")
        string(APPEND failures "${name} does not match '${pattern}'\n")
    endif()
    # The texts are ASCII: in their hex, 0d0a stands for CR LF alone.
    file(READ "${root}/${name}" hex HEX)
    string(REGEX MATCHALL "\n" line_ends "${content}")
    string(REGEX MATCHALL "0d0a" crlf_ends "${hex}")
    list(LENGTH line_ends lines)
    list(LENGTH crlf_ends crlf_lines)
    if(WINDOWS AND NOT crlf_lines EQUAL lines)
        string(APPEND failures "${name}: ${crlf_lines} of ${lines} lines end in CR LF, expected all\n")
    elseif(NOT WINDOWS AND NOT crlf_lines EQUAL 0)
        string(APPEND failures "${name}: ${crlf_lines} lines end in CR LF, expected none\n")
    endif()
endforeach()

set(plugin_exports "scs_telemetry_init|scs_telemetry_shutdown")
if(WINDOWS)
    string(REPLACE "," "." version_quad "${VERSION_NUMBERS}")
    string(REPLACE "|" ";" pe_files "${PE_IMPORTS}")
    foreach(entry IN LISTS pe_files)
        string(REGEX REPLACE ":.*" "" file "${entry}")
        string(REGEX REPLACE "^[^:]*:" "" imports "${entry}")
        string(REPLACE "," "|" imports "${imports}")
        get_filename_component(name "${file}" NAME)
        set(exports "")
        set(icon "")
        if(name STREQUAL "hourwatch.dll")
            set(exports "-DEXPORTS=${plugin_exports}")
        elseif(name STREQUAL "OrvaneViewer.exe")
            set(icon -DICON=ON)
        endif()
        run_check(check_pe_tables.cmake -DOBJDUMP=${OBJDUMP} "-DFILE=${root}/${file}" "-DIMPORTS=${imports}" ${exports})
        run_check(check_pe_version.cmake -DOBJDUMP=${OBJDUMP} "-DFILE=${root}/${file}" -DNUMBERS=${VERSION_NUMBERS}
                  "-DSTRINGS=OriginalFilename=${name}|FileVersion=${version_quad}|ProductVersion=${version_quad}" ${icon})
    endforeach()
else()
    string(REPLACE "|" ";" elf_files "${ELF_CHECKS}")
    foreach(entry IN LISTS elf_files)
        string(REGEX REPLACE ":.*" "" file "${entry}")
        string(REGEX REPLACE "^[^:]*:" "" libraries "${entry}")
        string(REPLACE "," "|" libraries "${libraries}")
        set(exports "")
        if(file STREQUAL "plugins/hourwatch.so")
            set(exports "-DEXPORTS=${plugin_exports}")
        endif()
        run_check(check_elf_needs.cmake -DOBJDUMP=${ELF_OBJDUMP} "-DFILE=${root}/${file}" "-DFLOORS=${ELF_FLOORS}"
                  "-DLIBRARIES=${libraries}" ${exports})
    endforeach()
endif()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${PACKAGE}:\n${failures}")
endif()
message(STATUS "${PACKAGE}, ${sha256}:\n  ${found}")
