# Runs hourwatch-sim with arguments it must refuse: exit status 2, nothing on standard output,
# and standard error matching a pattern.
#
#   cmake -DSIM=<hourwatch-sim> "-DARGS=<arg|arg|...>" "-DPATTERN=<regex>" -DWORK_DIR=<dir>
#         [-DEMULATOR=<runner>] -P expect_refusal.cmake
#
# EMULATOR, when set, runs the program (Wine, for a Windows build).
#
# The command runs in WORK_DIR, a fresh directory with a plugins folder, which must stay without a
# plugin log.

foreach(variable SIM PATTERN WORK_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "expect_refusal.cmake: ${variable} is not set")
    endif()
endforeach()
string(REPLACE "|" ";" args "${ARGS}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/plugins")
execute_process(
    COMMAND ${EMULATOR} "${SIM}" ${args}
    WORKING_DIRECTORY "${WORK_DIR}"
    OUTPUT_VARIABLE stdout_text
    ERROR_VARIABLE stderr_text
    RESULT_VARIABLE status)

set(failures "")
if(NOT status EQUAL 2)
    string(APPEND failures "expected exit status 2, got ${status}\n")
endif()
if(NOT stdout_text STREQUAL "")
    string(APPEND failures "unexpected standard output:\n${stdout_text}\n")
endif()
if(NOT stderr_text MATCHES "${PATTERN}")
    string(APPEND failures "standard error does not match '${PATTERN}':\n${stderr_text}\n")
endif()
if(EXISTS "${WORK_DIR}/plugins/hourwatch.log")
    string(APPEND failures "the plugin ran: plugins/hourwatch.log exists\n")
endif()
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${failures}")
endif()
