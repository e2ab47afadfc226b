# Runs each program with --version: it must print "NAME VERSION" and a line end, nothing else, and
# end with status 0. NAME is the program's file name without .exe.
#
#   cmake "-DPROGRAMS=<path|path|...>" -DVERSION=<version> [-DEMULATOR=<runner>] -P check_version_option.cmake

foreach(variable PROGRAMS VERSION)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_version_option.cmake: ${variable} is not set")
    endif()
endforeach()

string(REPLACE "|" ";" programs "${PROGRAMS}")
set(failures "")
foreach(program IN LISTS programs)
    get_filename_component(name "${program}" NAME_WE)
    execute_process(COMMAND ${EMULATOR} "${program}" --version
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "${name} ${VERSION}\n" OR NOT err STREQUAL "")
        string(APPEND failures "${name} --version: status ${status}, printed '${out}', error '${err}'\n"
                               "  expected: '${name} ${VERSION}\\n'\n")
    endif()
endforeach()
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${failures}")
endif()
