# hourwatch_find_test_tool(VAR PROGRAM PACKAGE CONSEQUENCE): finds a program that some tests need,
# into VAR. Where it is missing, CONSEQUENCE says what becomes of those tests (left out, or skipping
# themselves): a warning on a developer's machine; in continuous integration (the environment
# variable CI set, as .ci/run has it) the configuration stops instead, so that a missing tool
# cannot leave a green run that tested less.
function(hourwatch_find_test_tool var program package consequence)
    find_program(${var} ${program})
    if(${var})
        return()
    endif()
    if(NOT "$ENV{CI}" STREQUAL "")
        message(FATAL_ERROR "${program} not found (Debian package ${package}), and CI needs it: ${consequence}")
    endif()
    message(WARNING "${program} not found (Debian package ${package}): ${consequence}")
endfunction()
