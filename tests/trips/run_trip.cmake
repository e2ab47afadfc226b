# Runs one end-to-end trip test: hourwatch-sim plays the trip files in a fresh game directory, and
# what it printed and the files it left under plugins/ are compared byte for byte with the expected
# files. The local clock that names backups starts at 2026-03-02 08:00:00 and moves one second on at
# each reading.
#
#   cmake -DSIM=<hourwatch-sim> -DTRIPS=<a.trip|b.trip|...> -DEXPECTED=<path/NAME>
#         -DWORK_DIR=<scratch dir> [-DEMULATOR=<runner>] [-DWINDOWS=ON] -P run_trip.cmake
#
# EMULATOR, when set, runs hourwatch-sim (Wine, for a Windows build). With WINDOWS on, the plugin log
# is expected with CR LF line ends, as Windows writes text files; everything else stays the same
# bytes.
#
# Expected files, beside the trip:
#   NAME.out  standard output (the game's log), when the session runs (exit status 0, nothing on
#             standard error);
#   NAME.log  plugins/hourwatch.log after the run; without it, the run must leave no such file;
#   NAME.after.ini  plugins/hourwatch.ini after the run; without it, the run must leave no such file;
#   NAME.status.json  plugins/hourwatch_status.json after the run, the same way;
#   NAME.backups  the files in plugins/hourwatch_backup after the run, each as a line
#             "=== FILE NAME" followed by its content; without it, the run must leave no backup;
#   NAME.err  standard error of a session that must be refused (exit status 2, nothing printed on
#             standard output, no plugin log): replaces NAME.out and NAME.log.
#   NAME.ini  optional input: copied to plugins/hourwatch.ini before the run.
# A trip file holding the line "# trip-test: no plugins folder" runs without DIR/plugins/; one
# holding "# trip-test: standard input" is given as "-" and fed on standard input. One holding
# "# trip-test: next process" begins a new run of hourwatch-sim in the same game folder, as the game
# does when it starts again after a crash: the runs print one output, one after the other, and each
# run's local clock starts an hour after the one before.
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
# the tree is checked out. Run N plays the trips in run_N_args (standard input from run_N_input).
set(runs 1)
set(run_1_args "")
set(run_1_input "")
foreach(trip IN LISTS trips)
    file(STRINGS "${trip}" next_process REGEX "^# trip-test: next process")
    if(next_process AND NOT "${run_${runs}_args}" STREQUAL "")
        math(EXPR runs "${runs} + 1")
        set(run_${runs}_args "")
        set(run_${runs}_input "")
    endif()
    file(STRINGS "${trip}" from_stdin REGEX "^# trip-test: standard input")
    if(from_stdin)
        set(run_${runs}_input INPUT_FILE "${trip}")
        list(APPEND run_${runs}_args "-")
    else()
        file(RELATIVE_PATH relative "${trip_dir}" "${trip}")
        list(APPEND run_${runs}_args "${relative}")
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
set(actual_ini "${game_dir}/plugins/hourwatch.ini")
set(actual_status "${game_dir}/plugins/hourwatch_status.json")
set(backup_dir "${game_dir}/plugins/hourwatch_backup")
set(actual_backups "${WORK_DIR}/backups")
set(actual_err "${WORK_DIR}/stderr")
set(actual_log "${game_dir}/plugins/hourwatch.log")
set(out_pieces "")
set(stderr_text "")
foreach(run RANGE 1 ${runs})
    math(EXPR hour "7 + ${run}")
    if(hour LESS 10)
        set(hour "0${hour}")
    endif()
    execute_process(
        COMMAND ${EMULATOR} "${SIM}" --dir "${game_dir}" --local-time 2026-03-02T${hour}:00:00 ${run_${run}_args}
        WORKING_DIRECTORY "${trip_dir}"
        ${run_${run}_input}
        OUTPUT_FILE "${WORK_DIR}/stdout-${run}"
        ERROR_FILE "${WORK_DIR}/stderr-${run}"
        RESULT_VARIABLE status)
    list(APPEND out_pieces "${WORK_DIR}/stdout-${run}")
    file(READ "${WORK_DIR}/stderr-${run}" run_stderr)
    string(APPEND stderr_text "${run_stderr}")
    if(NOT status EQUAL 0)
        break()  # a run that fails or is refused ends the session
    endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat ${out_pieces} OUTPUT_FILE "${actual_out}")
file(WRITE "${actual_err}" "${stderr_text}")

# The backups, gathered byte for byte into one file in the order of their names (which is the order
# of their time), each after a line "=== NAME".
file(REMOVE "${actual_backups}")
if(EXISTS "${backup_dir}")
    file(GLOB backup_files LIST_DIRECTORIES true RELATIVE "${backup_dir}" "${backup_dir}/*")
    list(SORT backup_files)
    set(pieces "")
    set(count 0)
    foreach(backup IN LISTS backup_files)
        math(EXPR count "${count} + 1")
        set(header "${WORK_DIR}/backup-header-${count}")
        file(WRITE "${header}" "=== ${backup}\n")
        list(APPEND pieces "${header}")
        if(NOT IS_DIRECTORY "${backup_dir}/${backup}")
            list(APPEND pieces "${backup_dir}/${backup}")
        endif()
    endforeach()
    file(TOUCH "${actual_backups}")
    if(pieces)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E cat ${pieces} OUTPUT_FILE "${actual_backups}")
    endif()
endif()

# Expected files that describe files the run may leave: NAME.SUFFIX is copied from (or, when
# comparing, checked against) the actual file, and stands for "no such file" when it is missing.
set(left_files "log|${actual_log}" "after.ini|${actual_ini}" "backups|${actual_backups}" "status.json|${actual_status}")

if("$ENV{HOURWATCH_REGENERATE_TRIPS}" STREQUAL "1")
    if(WINDOWS)
        message(FATAL_ERROR "the expected files come from a Linux build: regenerate them there")
    endif()
    if(status EQUAL 0 AND stderr_text STREQUAL "")
        file(COPY_FILE "${actual_out}" "${EXPECTED}.out")
        foreach(pair IN LISTS left_files)
            string(REPLACE "|" ";" pair "${pair}")
            list(GET pair 0 suffix)
            list(GET pair 1 actual)
            if(EXISTS "${actual}")
                file(COPY_FILE "${actual}" "${EXPECTED}.${suffix}")
            else()
                file(REMOVE "${EXPECTED}.${suffix}")
            endif()
        endforeach()
        file(REMOVE "${EXPECTED}.err")
    elseif(status EQUAL 2)
        file(COPY_FILE "${actual_err}" "${EXPECTED}.err")
        file(REMOVE "${EXPECTED}.out" "${EXPECTED}.log" "${EXPECTED}.after.ini" "${EXPECTED}.backups"
             "${EXPECTED}.status.json")
    else()
        message(FATAL_ERROR "hourwatch-sim exited with ${status}:\n${stderr_text}")
    endif()
    message(STATUS "regenerated the expected files of ${EXPECTED}")
    return()
endif()

set(failures "")

include("${CMAKE_CURRENT_LIST_DIR}/../expect_same_file.cmake")

# On Windows the plugin log is a text file whose lines end in CR LF: it is compared with the
# expected log written that way.
set(expected_log "${EXPECTED}.log")
if(WINDOWS AND EXISTS "${expected_log}")
    file(READ "${expected_log}" log_text)
    string(REPLACE "\n" "\r\n" log_text "${log_text}")
    set(expected_log "${WORK_DIR}/expected-crlf.log")
    file(WRITE "${expected_log}" "${log_text}")
endif()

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
    if(EXISTS "${actual_backups}")
        string(APPEND failures "a refused session left backups\n")
    endif()
else()
    if(NOT status EQUAL 0)
        string(APPEND failures "expected exit status 0, got ${status}\n")
    endif()
    if(NOT stderr_text STREQUAL "")
        string(APPEND failures "unexpected standard error:\n${stderr_text}\n")
    endif()
    expect_same_file("${EXPECTED}.out" "${actual_out}" "standard output")
    foreach(pair IN LISTS left_files)
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 suffix)
        list(GET pair 1 actual)
        set(expected_file "${EXPECTED}.${suffix}")
        if(suffix STREQUAL "log")
            set(expected_file "${expected_log}")
        endif()
        if(EXISTS "${expected_file}")
            expect_same_file("${expected_file}" "${actual}" "${actual}")
        elseif(EXISTS "${actual}")
            string(APPEND failures "the run left ${actual}, but ${EXPECTED}.${suffix} does not exist\n")
        endif()
    endforeach()
endif()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${failures}(to accept this run as the new contract: HOURWATCH_REGENERATE_TRIPS=1 ctest -R <test>)")
endif()
