// A test that needs a tool of the machine (libcanberra, an X server) skips itself where the tool is
// missing on a developer's machine, and fails in continuous integration (the environment variable
// CI set, as .ci/run has it): there a missing tool must not leave a green run that tested nothing.
#pragma once

#include <cstdlib>

#include <gtest/gtest.h>

inline bool missing_tools_fail()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}

// Ends the test for want of a tool, saying which: a failure under CI, else a skip.
#define HOURWATCH_SKIP_WITHOUT_TOOL(message)                                                                           \
    do {                                                                                                               \
        if (missing_tools_fail()) {                                                                                    \
            FAIL() << (message);                                                                                       \
        }                                                                                                              \
        GTEST_SKIP() << (message);                                                                                     \
    } while (false)
