# Checks what a Windows program or DLL needs and offers, from its file: the DLLs it imports must be
# exactly IMPORTS (letter case aside), and the names it exports exactly EXPORTS.
#
#   cmake -DOBJDUMP=<x86_64-w64-mingw32-objdump> -DFILE=<file.dll|file.exe>
#         "-DIMPORTS=<a.dll|b.dll|...>" ["-DEXPORTS=<name|name|...>"] -P check_pe_tables.cmake
#
# Without EXPORTS the file must export nothing.

foreach(variable OBJDUMP FILE IMPORTS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_pe_tables.cmake: ${variable} is not set")
    endif()
endforeach()

execute_process(COMMAND "${OBJDUMP}" -p "${FILE}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${FILE} failed with ${status}")
endif()
string(REPLACE ";" "\\;" dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")

set(imports "")
set(exports "")
set(in_export_names FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "^\tDLL Name: (.+)$")
        string(TOUPPER "${CMAKE_MATCH_1}" name)
        list(APPEND imports "${name}")
    elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
        set(in_export_names TRUE)
    elseif(in_export_names AND line MATCHES "^\t\\[ *[0-9]+\\] (.+)$")
        list(APPEND exports "${CMAKE_MATCH_1}")
    elseif(in_export_names)
        set(in_export_names FALSE)
    endif()
endforeach()
list(SORT imports)
list(SORT exports)

string(TOUPPER "${IMPORTS}" expected_imports)
string(REPLACE "|" ";" expected_imports "${expected_imports}")
list(SORT expected_imports)
string(REPLACE "|" ";" expected_exports "${EXPORTS}")
list(SORT expected_exports)

set(failures "")
if(NOT imports STREQUAL expected_imports)
    string(APPEND failures "imports: ${imports}\n  expected: ${expected_imports}\n")
endif()
if(NOT exports STREQUAL expected_exports)
    string(APPEND failures "exports: ${exports}\n  expected: ${expected_exports}\n")
endif()
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${FILE}\n${failures}")
endif()
message(STATUS "${FILE}\n  imports: ${imports}\n  exports: ${exports}")
