// The library of its own that the shared-object fixture needs.
#pragma once

#include <cstdint>

__attribute__((visibility("default"))) std::uint32_t elf_fixture_dependency_value();
