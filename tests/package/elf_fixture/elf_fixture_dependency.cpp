#include "elf_fixture_dependency.h"

std::uint32_t elf_fixture_dependency_value()
{
    return 7;
}
