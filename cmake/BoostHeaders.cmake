# hourwatch_boost_headers: Boost's header-only libraries (Beast, Asio) from Debian's libboost-dev.
# A native build finds them through Boost's CMake package. The cross build may not take
# /usr/include as it is (it holds Linux's own headers): it sees Boost alone, through a folder of the
# build that links to /usr/include/boost. Either way they are system headers, outside our warnings.

set(HOURWATCH_BOOST_INCLUDE /usr/include CACHE PATH "The folder that holds boost/ (Debian's libboost-dev)")

add_library(hourwatch_boost_headers INTERFACE)
if(CMAKE_CROSSCOMPILING)
    if(NOT EXISTS ${HOURWATCH_BOOST_INCLUDE}/boost/version.hpp)
        message(FATAL_ERROR "Boost's headers are not in ${HOURWATCH_BOOST_INCLUDE}/boost (Debian package libboost-dev)")
    endif()
    set(boost_only ${CMAKE_BINARY_DIR}/boost-headers)
    file(MAKE_DIRECTORY ${boost_only})
    file(CREATE_LINK ${HOURWATCH_BOOST_INCLUDE}/boost ${boost_only}/boost SYMBOLIC)
    target_include_directories(hourwatch_boost_headers SYSTEM INTERFACE ${boost_only})
else()
    find_package(Boost 1.74 REQUIRED)
    target_link_libraries(hourwatch_boost_headers INTERFACE Boost::headers)
endif()

# Asio with the project's own error_code handling and no deprecated interfaces; on Windows the
# sockets are Winsock's (ws2_32, mswsock) and the version is Windows 10's.
target_compile_definitions(hourwatch_boost_headers INTERFACE BOOST_ASIO_NO_DEPRECATED)
if(WIN32)
    target_compile_definitions(hourwatch_boost_headers INTERFACE _WIN32_WINNT=0x0A00)
    target_link_libraries(hourwatch_boost_headers INTERFACE ws2_32 mswsock)
endif()
