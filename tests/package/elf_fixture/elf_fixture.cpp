// A shared library that a player's system could not load, for the test of check_elf_needs.cmake:
// it takes arc4random from glibc 2.36, needs a library of its own (found through its RUNPATH) and
// exports a name beside the plugin's two entry points.
#include <cstdint>
#include <cstdlib>

#include "elf_fixture_dependency.h"

extern "C" __attribute__((visibility("default"))) void scs_telemetry_init() {}
extern "C" __attribute__((visibility("default"))) void scs_telemetry_shutdown() {}

extern "C" __attribute__((visibility("default"))) std::uint32_t elf_fixture_random()
{
    return arc4random() ^ elf_fixture_dependency_value();
}
