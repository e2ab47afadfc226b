// Command-line helpers shared by the tools.
#pragma once

#include <string>
#include <string_view>

// When argv[i] is the option name, as "NAME VALUE" or "NAME=VALUE": true, with its value in value
// (empty when NAME is the last argument) and i on the last argument it took.
inline bool take_option(std::string_view name, int argc, char** argv, int& i, std::string& value)
{
    const std::string_view arg = argv[i];
    if (arg == name) {
        value = i + 1 < argc ? argv[++i] : "";
        return true;
    }
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}
