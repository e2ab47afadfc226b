# Shared by the end-to-end test scripts (run with cmake -P), which collect their findings in the
# variable failures.

# Compares two files byte for byte; a difference is added to failures and shown as a diff (or, with
# no diff program, as the actual content).
function(expect_same_file expected actual what)
    if(NOT EXISTS "${expected}")
        string(APPEND failures "missing expected file ${expected}\n")
    elseif(NOT EXISTS "${actual}")
        string(APPEND failures "${what}: the run left no ${actual}\n")
    else()
        execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expected}" "${actual}"
                        RESULT_VARIABLE different OUTPUT_QUIET ERROR_QUIET)
        if(different)
            string(APPEND failures "${what} differs from ${expected}\n")
            # The difference goes straight to the test's output: message() would reflow it.
            find_program(DIFF_PROGRAM diff)
            if(DIFF_PROGRAM)
                execute_process(COMMAND "${DIFF_PROGRAM}" -u "${expected}" "${actual}")
            else()
                execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${actual}")
            endif()
        endif()
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()
