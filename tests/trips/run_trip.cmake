# Runs one end-to-end trip test: hourwatch-sim plays the trip files in a fresh game directory, and
# what it printed and the plugin log it left are compared byte for byte with the expected files.
#
#   cmake -DSIM=<hourwatch-sim> -DTRIPS=<a.trip|b.trip|...> -DEXPECTED=<path/NAME>
#         -DWORK_DIR=<scratch dir> -P run_trip.cmake
#
# Expected files, beside the trip:
#   NAME.out  standard output (the game's log), when the session runs (exit status 0, nothing on
#             standard error);
#   NAME.log  plugins/hourwatch.log after the run; without it, the run must leave no such file;
#   NAME.err  standard error of a session that must be refused (exit status 2, nothing printed on
#             standard output, no plugin log): replaces NAME.out and NAME.log.
#   NAME.ini  optional input: copied to plugins/hourwatch.ini before the run.
# A trip file holding the line "# trip-test: no plugins folder" runs without DIR/plugins/; one
# holding "# trip-test: standard input" is given as "-" and fed on standard input.
#
# With the environment variable HOURWATCH_REGENERATE_TRIPS set to 1, the expected files are
# rewritten from this run instead of compared. Read them before committing: they are the contract.

foreach(variable SIM TRIPS EXPECTED WORK_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_trip.cmake: ${variable} is not set")
    endif()
endforeach()

string(REPLACE "|" ";" trips "${TRIPS}")
list(GET trips 0 first_trip)
get_filename_component(trip_dir "${first_trip}" DIRECTORY)

# The trips are named relative to their folder, so messages that quote them do not depend on where
# the tree is checked out.
set(trip_args "")
set(input_file "")
foreach(trip IN LISTS trips)
    file(STRINGS "${trip}" from_stdin REGEX "^# trip-test: standard input")
    if(from_stdin)
        set(input_file INPUT_FILE "${trip}")
        list(APPEND trip_args "-")
    else()
        file(RELATIVE_PATH relative "${trip_dir}" "${trip}")
        list(APPEND trip_args "${relative}")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
set(game_dir "${WORK_DIR}/game")
file(MAKE_DIRECTORY "${game_dir}")
file(STRINGS "${first_trip}" no_plugins_folder REGEX "^# trip-test: no plugins folder")
if(NOT no_plugins_folder)
    file(MAKE_DIRECTORY "${game_dir}/plugins")
    if(EXISTS "${EXPECTED}.ini")
        file(COPY_FILE "${EXPECTED}.ini" "${game_dir}/plugins/hourwatch.ini")
    endif()
endif()

set(actual_out "${WORK_DIR}/stdout")
set(actual_err "${WORK_DIR}/stderr")
set(actual_log "${game_dir}/plugins/hourwatch.log")
execute_process(
    COMMAND "${SIM}" --dir "${game_dir}" ${trip_args}
    WORKING_DIRECTORY "${trip_dir}"
    ${input_file}
    OUTPUT_FILE "${actual_out}"
    ERROR_FILE "${actual_err}"
    RESULT_VARIABLE status)
file(READ "${actual_err}" stderr_text)

if("$ENV{HOURWATCH_REGENERATE_TRIPS}" STREQUAL "1")
    if(status EQUAL 0 AND stderr_text STREQUAL "")
        file(COPY_FILE "${actual_out}" "${EXPECTED}.out")
        if(EXISTS "${actual_log}")
            file(COPY_FILE "${actual_log}" "${EXPECTED}.log")
        else()
            file(REMOVE "${EXPECTED}.log")
        endif()
        file(REMOVE "${EXPECTED}.err")
    elseif(status EQUAL 2)
        file(COPY_FILE "${actual_err}" "${EXPECTED}.err")
        file(REMOVE "${EXPECTED}.out" "${EXPECTED}.log")
    else()
        message(FATAL_ERROR "hourwatch-sim exited with ${status}:\n${stderr_text}")
    endif()
    message(STATUS "regenerated the expected files of ${EXPECTED}")
    return()
endif()

set(failures "")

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

if(EXISTS "${EXPECTED}.err")
    if(NOT status EQUAL 2)
        string(APPEND failures "expected exit status 2, got ${status}\n")
    endif()
    expect_same_file("${EXPECTED}.err" "${actual_err}" "standard error")
    file(SIZE "${actual_out}" stdout_size)
    if(NOT stdout_size EQUAL 0)
        file(READ "${actual_out}" stdout_text)
        string(APPEND failures "a refused session printed on standard output:\n${stdout_text}\n")
    endif()
    if(EXISTS "${actual_log}")
        string(APPEND failures "a refused session left a plugin log\n")
    endif()
else()
    if(NOT status EQUAL 0)
        string(APPEND failures "expected exit status 0, got ${status}\n")
    endif()
    if(NOT stderr_text STREQUAL "")
        string(APPEND failures "unexpected standard error:\n${stderr_text}\n")
    endif()
    expect_same_file("${EXPECTED}.out" "${actual_out}" "standard output")
    if(EXISTS "${EXPECTED}.log")
        expect_same_file("${EXPECTED}.log" "${actual_log}" "plugins/hourwatch.log")
    elseif(EXISTS "${actual_log}")
        string(APPEND failures "the run left plugins/hourwatch.log, but ${EXPECTED}.log does not exist\n")
    endif()
endif()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${failures}(to accept this run as the new contract: HOURWATCH_REGENERATE_TRIPS=1 ctest -R <test>)")
endif()
