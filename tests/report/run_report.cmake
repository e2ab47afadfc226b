# Runs hourwatch-report once in a fresh folder and checks what it did.
#
#   cmake -DREPORT=<hourwatch-report> "-DARGS=<arg|arg|...>" -DSTATUS=<exit status>
#         -DWORK_DIR=<scratch dir> ["-DFILES=<file|file|...>"] [-DSTATUS_FILE=<file>]
#         [-DEXPECTED=<NAME.out>] ["-DPATTERN=<regex>"] [-DEMULATOR=<runner>] -P run_report.cmake
#
# EMULATOR, when set, runs the program (Wine, for a Windows build).
#
# FILES are copied into WORK_DIR under their own names, and the report runs there, so the file
# names it prints do not depend on where the tree is checked out. STATUS_FILE is copied there as
# hourwatch_status.json, the plugin's status file beside the settings file. An argument "folder.ini" is made
# a folder, and "too-big.ini" a file one byte larger than the settings-file reader takes.
#
# With STATUS 0, standard output must equal EXPECTED byte for byte and standard error stay empty.
# With any other STATUS (a refusal), standard output must stay empty and standard error match
# PATTERN.
#
# With the environment variable HOURWATCH_REGENERATE_REPORTS set to 1, EXPECTED is rewritten from a
# run that ends with STATUS 0 instead of compared. Read the difference before committing it: the
# files are the contract.

cmake_minimum_required(VERSION 3.25)

foreach(variable REPORT STATUS WORK_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_report.cmake: ${variable} is not set")
    endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/../expect_same_file.cmake")

string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" files "${FILES}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(input IN LISTS files)
    file(COPY "${input}" DESTINATION "${WORK_DIR}")
endforeach()
if(STATUS_FILE)
    file(COPY_FILE "${STATUS_FILE}" "${WORK_DIR}/hourwatch_status.json")
endif()
if("folder.ini" IN_LIST args)
    file(MAKE_DIRECTORY "${WORK_DIR}/folder.ini")
endif()
if("too-big.ini" IN_LIST args)
    # 1 MiB + 1 byte: a comment line of 1048576 characters and its line end.
    string(REPEAT "x" 1048575 filler)
    file(WRITE "${WORK_DIR}/too-big.ini" ";${filler}\n")
endif()

set(actual_out "${WORK_DIR}/stdout")
set(actual_err "${WORK_DIR}/stderr")
execute_process(
    COMMAND ${EMULATOR} "${REPORT}" ${args}
    WORKING_DIRECTORY "${WORK_DIR}"
    OUTPUT_FILE "${actual_out}"
    ERROR_FILE "${actual_err}"
    RESULT_VARIABLE status)
file(READ "${actual_err}" stderr_text)

set(failures "")
if(NOT status STREQUAL STATUS)
    string(APPEND failures "expected exit status ${STATUS}, got ${status}\n")
endif()

if(STATUS EQUAL 0)
    if(NOT stderr_text STREQUAL "")
        string(APPEND failures "unexpected standard error:\n${stderr_text}\n")
    endif()
    if("$ENV{HOURWATCH_REGENERATE_REPORTS}" STREQUAL "1")
        if(NOT failures STREQUAL "")
            message(FATAL_ERROR "${failures}nothing regenerated")
        endif()
        file(COPY_FILE "${actual_out}" "${EXPECTED}")
        message(STATUS "regenerated ${EXPECTED}")
        return()
    endif()
    expect_same_file("${EXPECTED}" "${actual_out}" "standard output")
else()
    file(SIZE "${actual_out}" stdout_size)
    if(NOT stdout_size EQUAL 0)
        file(READ "${actual_out}" stdout_text)
        string(APPEND failures "a refusal printed on standard output:\n${stdout_text}\n")
    endif()
    if(NOT stderr_text MATCHES "${PATTERN}")
        string(APPEND failures "standard error does not match '${PATTERN}':\n${stderr_text}\n")
    endif()
endif()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${failures}")
endif()
