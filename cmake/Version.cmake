# The one version of a release, from project(VERSION) in CMakeLists.txt: what the tools print for
# --version, the Windows version resources, the package names and the desktop metadata all take it
# from here. CHANGELOG.md must have an entry for it, whose date is the release date. Players see it
# without a patch level of 0 (1.0.0 is 1.0, 1.0.1 stays 1.0.1); the plugin's status file states
# PROJECT_VERSION whole.
#
#   HOURWATCH_VERSION           the version as players see it, e.g. 1.0
#   HOURWATCH_VERSION_NUMBERS   the four numbers of a Windows version resource, e.g. 1,0,0,0
#   HOURWATCH_VERSION_QUAD      the same as text, e.g. 1.0.0.0
#   HOURWATCH_RELEASE_DATE      the date of the version's CHANGELOG.md entry, YYYY-MM-DD
#   hourwatch_version           a target whose include folder holds hourwatch_version.h

if("${PROJECT_VERSION_PATCH}" MATCHES "^0?$" AND "${PROJECT_VERSION_TWEAK}" STREQUAL "")
    set(HOURWATCH_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
else()
    set(HOURWATCH_VERSION ${PROJECT_VERSION})
endif()
set(version_numbers "")
foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        list(APPEND version_numbers 0)
    else()
        list(APPEND version_numbers ${PROJECT_VERSION_${part}})
    endif()
endforeach()
string(REPLACE ";" "," HOURWATCH_VERSION_NUMBERS "${version_numbers}")
string(REPLACE ";" "." HOURWATCH_VERSION_QUAD "${version_numbers}")

# The entry "## [VERSION] - YYYY-MM-DD" of CHANGELOG.md.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
string(REPLACE "." "\\." version_pattern "${HOURWATCH_VERSION}")
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_heading REGEX "^## \\[${version_pattern}\\] - ")
if(NOT release_heading MATCHES "^## \\[${version_pattern}\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
    message(FATAL_ERROR "CHANGELOG.md has no entry '## [${HOURWATCH_VERSION}] - YYYY-MM-DD' for this version")
endif()
set(HOURWATCH_RELEASE_DATE ${CMAKE_MATCH_1})

configure_file(${CMAKE_CURRENT_LIST_DIR}/hourwatch_version.h.in ${CMAKE_BINARY_DIR}/generated/hourwatch_version.h @ONLY)
add_library(hourwatch_version INTERFACE)
target_include_directories(hourwatch_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

# hourwatch_add_version_resource(TARGET DESCRIPTION PRODUCT): on Windows, the version resource of
# TARGET's file (what Explorer shows under Properties > Details), with this release's version.
function(hourwatch_add_version_resource target description product)
    if(NOT WIN32)
        return()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
        set(rc_file_type VFT_DLL)
    else()
        set(rc_file_type VFT_APP)
    endif()
    set(rc_description "${description}")
    set(rc_product "${product}")
    set(rc_internal_name "${target}")
    set(rc_file_name "$<TARGET_FILE_NAME:${target}>")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc.in @ONLY)
    # The file name is known only at generation time.
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc
         INPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc.in)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
endfunction()
