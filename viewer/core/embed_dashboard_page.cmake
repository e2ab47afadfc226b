# Turns the dashboard's page into a header: the page as one string, and the Content-Security-Policy
# that lets the browser run only that page's own <style> and <script>, named by their SHA-256.
#
#   cmake -DPAGE=dashboard_page.html -DHEADER=dashboard_page.h -P embed_dashboard_page.cmake

foreach(variable PAGE HEADER)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "embed_dashboard_page.cmake: ${variable} is not set")
    endif()
endforeach()

file(READ "${PAGE}" page)

# The text between <TAG> and </TAG>, which must appear exactly once: a second would run unhashed.
function(element_text tag out)
    string(REGEX MATCHALL "<${tag}>" opens "${page}")
    list(LENGTH opens count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "${PAGE}: ${count} <${tag}> elements, not one")
    endif()
    string(FIND "${page}" "<${tag}>" start)
    string(FIND "${page}" "</${tag}>" end)
    string(LENGTH "<${tag}>" open_length)
    math(EXPR start "${start} + ${open_length}")
    math(EXPR length "${end} - ${start}")
    string(SUBSTRING "${page}" ${start} ${length} text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Base64 of the bytes a hexadecimal text spells, as a CSP hash source takes them.
function(hex_to_base64 hex out)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" hex_length)
    set(text "")
    set(at 0)
    while(at LESS hex_length)
        math(EXPR left "${hex_length} - ${at}")
        if(left GREATER_EQUAL 6)
            set(take 6)
        else()
            set(take ${left})
        endif()
        string(SUBSTRING "${hex}" ${at} ${take} group)
        # A short last group is padded with zero bits to 24, and "=" stands for each missing byte.
        math(EXPR missing_bytes "(6 - ${take}) / 2")
        string(REPEAT "0" ${missing_bytes} zeros)
        string(REPEAT "00" ${missing_bytes} zero_bytes)
        math(EXPR value "0x${group}${zero_bytes}")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${value} >> ${shift}) & 63")
            string(SUBSTRING "${alphabet}" ${index} 1 digit)
            string(APPEND text "${digit}")
        endforeach()
        if(missing_bytes GREATER 0)
            string(LENGTH "${text}" text_length)
            math(EXPR keep "${text_length} - ${missing_bytes}")
            string(SUBSTRING "${text}" 0 ${keep} text)
            string(REPEAT "=" ${missing_bytes} padding)
            string(APPEND text "${padding}")
        endif()
        math(EXPR at "${at} + ${take}")
    endwhile()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

element_text(style style_text)
element_text(script script_text)
string(SHA256 style_hex "${style_text}")
string(SHA256 script_hex "${script_text}")
hex_to_base64(${style_hex} style_hash)
hex_to_base64(${script_hex} script_hash)

set(delimiter "dashboard_page")
string(FIND "${page}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${PAGE} holds the end of the raw string that embeds it")
endif()

# Nothing may load but the page itself and its own JSON: no other script, style, image, font,
# frame, form target or base address, and no page may frame it.
set(policy "default-src 'none'; style-src 'sha256-${style_hash}'; script-src 'sha256-${script_hash}'; ")
string(APPEND policy "connect-src 'self'; img-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'")

file(WRITE "${HEADER}.new" "// Generated from ${PAGE} by embed_dashboard_page.cmake: do not edit.
#pragma once

#include <string_view>

inline constexpr std::string_view dashboard_page_html = R\"${delimiter}(${page})${delimiter}\";

inline constexpr std::string_view dashboard_content_security_policy =
    \"${policy}\";
")
file(COPY_FILE "${HEADER}.new" "${HEADER}" ONLY_IF_DIFFERENT)
file(REMOVE "${HEADER}.new")
