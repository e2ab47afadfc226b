# Checks what a Linux program or shared library needs from the system it runs on, from its file:
#   - the libraries it names (NEEDED) are among LIBRARIES, when given;
#   - no symbol it takes from a library is newer than FLOORS: for each "PREFIX=VERSION", a symbol
#     versioned PREFIX_X (GLIBC_2.34, GLIBCXX_3.4.29, ...) must have X <= VERSION. Versions of
#     other names are not checked.
#   - it carries no RPATH or RUNPATH: the system's loader alone finds its libraries;
#   - with EXPORTS, the names it defines for others are exactly EXPORTS.
#
#   cmake -DOBJDUMP=<objdump of binutils> -DFILE=<file> "-DFLOORS=<PREFIX=VERSION|...>"
#         ["-DLIBRARIES=<libc.so.6|...>"] ["-DEXPORTS=<name|...>"] -P check_elf_needs.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable OBJDUMP FILE FLOORS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_elf_needs.cmake: ${variable} is not set")
    endif()
endforeach()

# The lines of "objdump OPTION FILE".
function(dump_lines option out)
    execute_process(COMMAND "${OBJDUMP}" ${option} "${FILE}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} ${option} ${FILE} failed with ${status}")
    endif()
    string(REPLACE ";" "\\;" dump "${dump}")
    string(REPLACE "\n" ";" dump "${dump}")
    set(${out} "${dump}" PARENT_SCOPE)
endfunction()

set(failures "")

dump_lines(-p headers)
set(needed "")
foreach(line IN LISTS headers)
    if(line MATCHES "^  NEEDED +(.+)$")
        list(APPEND needed "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  (RPATH|RUNPATH) +(.+)$")
        string(APPEND failures "has ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
    endif()
endforeach()
if(DEFINED LIBRARIES)
    string(REPLACE "|" ";" allowed "${LIBRARIES}")
    foreach(library IN LISTS needed)
        if(NOT library IN_LIST allowed)
            string(APPEND failures "needs ${library}, which is not among ${allowed}\n")
        endif()
    endforeach()
endif()

# objdump -T: "ADDRESS FLAGS SECTION\tSIZE  VERSION  NAME", VERSION as "(GLIBC_2.34)" for a
# symbol taken from a library and "Base" for one of the file's own.
string(REPLACE "|" ";" floors "${FLOORS}")
dump_lines(-T symbols)
set(exports "")
set(newest_seen "")
foreach(line IN LISTS symbols)
    if(NOT line MATCHES "^[0-9a-f]+ (.......) ([^\t ]+)\t[0-9a-f]+ +(.*)$")
        continue()
    endif()
    set(section "${CMAKE_MATCH_2}")
    set(rest "${CMAKE_MATCH_3}")
    if(section STREQUAL "*UND*")
        if(rest MATCHES "^\\(([A-Za-z_]+)_([0-9.]+)\\) +(.+)$")
            set(prefix "${CMAKE_MATCH_1}")
            set(version "${CMAKE_MATCH_2}")
            set(name "${CMAKE_MATCH_3}")
            foreach(floor IN LISTS floors)
                if(floor MATCHES "^${prefix}=(.+)$" AND version VERSION_GREATER CMAKE_MATCH_1)
                    string(APPEND failures "${name} needs ${prefix}_${version}, newer than ${prefix}_${CMAKE_MATCH_1}\n")
                endif()
            endforeach()
        endif()
    elseif(rest MATCHES "^[^ ]+ +([^ ]+)$")
        list(APPEND exports "${CMAKE_MATCH_1}")
    endif()
endforeach()

if(DEFINED EXPORTS)
    list(SORT exports)
    string(REPLACE "|" ";" expected_exports "${EXPORTS}")
    list(SORT expected_exports)
    if(NOT exports STREQUAL expected_exports)
        string(APPEND failures "exports: ${exports}\n  expected: ${expected_exports}\n")
    endif()
endif()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${FILE}\n${failures}")
endif()
message(STATUS "${FILE}\n  needs: ${needed}\n  within: ${floors}")
