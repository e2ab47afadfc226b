# Runs check_elf_needs.cmake on a file it must refuse: the check must fail, and its message hold
# every one of PATTERNS.
#
#   cmake -DOBJDUMP=<objdump> -DFILE=<file> "-DFLOORS=..." "-DLIBRARIES=..." "-DEXPORTS=..."
#         "-DPATTERNS=<regex|regex|...>" -P expect_elf_refusal.cmake

foreach(variable OBJDUMP FILE FLOORS LIBRARIES EXPORTS PATTERNS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "expect_elf_refusal.cmake: ${variable} is not set")
    endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -DOBJDUMP=${OBJDUMP} -DFILE=${FILE} "-DFLOORS=${FLOORS}"
                        "-DLIBRARIES=${LIBRARIES}" "-DEXPORTS=${EXPORTS}"
                        -P "${CMAKE_CURRENT_LIST_DIR}/../check_elf_needs.cmake"
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
# CMake wraps long messages: one line each, for the patterns.
string(REGEX REPLACE "\n *" " " output "${output}")
set(failures "")
if(status EQUAL 0)
    string(APPEND failures "the check passed\n")
endif()
string(REPLACE "|" ";" patterns "${PATTERNS}")
foreach(pattern IN LISTS patterns)
    if(NOT output MATCHES "${pattern}")
        string(APPEND failures "no complaint matching '${pattern}'\n")
    endif()
endforeach()
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${FILE}:\n${failures}the check said:\n${output}")
endif()
