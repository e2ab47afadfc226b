// Command-line helpers shared by the tools.
#pragma once

#include <string>
#include <string_view>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace hourwatch::tools {

// The tools print the same bytes on every system: on Windows the standard streams would otherwise
// turn each line end into CR LF, and standard input would stop at a Ctrl+Z.
inline void use_binary_standard_streams()
{
#if defined(_WIN32)
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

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

}  // namespace hourwatch::tools
