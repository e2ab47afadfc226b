# Checks the version resource of a Windows program or DLL, what Explorer shows under Properties >
# Details: its numbers (VS_FIXEDFILEINFO) must be NUMBERS, and each NAME=VALUE of STRINGS must stand
# in its string table. With ICON, the file must also hold an icon (a group icon resource).
#
#   cmake -DOBJDUMP=<x86_64-w64-mingw32-objdump> -DFILE=<file> -DNUMBERS=<1,0,0,0>
#         "-DSTRINGS=<NAME=VALUE|...>" [-DICON=ON] -P check_pe_version.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable OBJDUMP FILE NUMBERS STRINGS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_pe_version.cmake: ${variable} is not set")
    endif()
endforeach()

# The UTF-16LE bytes of an ASCII text, as lower-case hex.
function(utf16_hex text out)
    string(HEX "${text}" hex)
    string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
    set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# A 32-bit little-endian number at a hex offset: its high and low 16 bits.
function(read_version_word hex offset out)
    string(SUBSTRING "${hex}" ${offset} 8 word)
    string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\2\\1;\\4\\3" halves "${word}")
    list(GET halves 0 low)
    list(GET halves 1 high)
    math(EXPR low "0x${low}")
    math(EXPR high "0x${high}")
    set(${out} "${high},${low}" PARENT_SCOPE)
endfunction()

set(failures "")

# The resource types of the file (objdump -p lists the type table's entries with three blanks).
execute_process(COMMAND "${OBJDUMP}" -p "${FILE}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${FILE} failed with ${status}")
endif()
string(REGEX MATCHALL "\n[0-9a-f]+   Entry: ID: 0x0000[0-9a-f][0-9a-f]" types "${dump}")
string(REGEX REPLACE "\n[0-9a-f]+   Entry: ID: 0x0000" "" types "${types}")
if(NOT "10" IN_LIST types)
    string(APPEND failures "no version resource (resource types: ${types})\n")
endif()
if(ICON AND NOT "0e" IN_LIST types)
    string(APPEND failures "no icon (resource types: ${types})\n")
endif()

file(READ "${FILE}" hex HEX)
# VS_FIXEDFILEINFO: the signature FEEF04BD, the structure's version, then the file version and the
# product version, each as two 32-bit words.
string(FIND "${hex}" "bd04effe" signature)
if(signature EQUAL -1)
    string(APPEND failures "no VS_FIXEDFILEINFO\n")
else()
    foreach(kind file:16 product:32)
        string(REGEX REPLACE ":.*" "" name "${kind}")
        string(REGEX REPLACE ".*:" "" offset "${kind}")
        math(EXPR most "${signature} + ${offset}")
        math(EXPR least "${most} + 8")
        read_version_word("${hex}" ${most} high)
        read_version_word("${hex}" ${least} low)
        if(NOT "${high},${low}" STREQUAL NUMBERS)
            string(APPEND failures "${name} version ${high},${low}, expected ${NUMBERS}\n")
        endif()
    endforeach()
endif()

# A string of the table: its name, a 0 and 16-bit padding to a 32-bit boundary, its value and a 0.
string(REPLACE "|" ";" strings "${STRINGS}")
foreach(entry IN LISTS strings)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" value "${entry}")
    utf16_hex("${name}" name_hex)
    utf16_hex("${value}" value_hex)
    if(NOT hex MATCHES "${name_hex}0000(0000)?${value_hex}0000")
        string(APPEND failures "no string ${name} = ${value}\n")
    endif()
endforeach()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${FILE}\n${failures}")
endif()
message(STATUS "${FILE}: version ${NUMBERS}, ${strings}")
