// Loading the built plugin library as the game loads it: with dlopen on Linux, with LoadLibraryA
// on Windows. Shared by the library's tests and its benchmark, which link nothing else of ours.
#pragma once

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <filesystem>
#include <string>

namespace hourwatch {

#if defined(_WIN32)
using LibraryHandle = HMODULE;

inline LibraryHandle load_library(const std::filesystem::path& path)
{
    return LoadLibraryA(path.string().c_str());
}

inline void* find_function(LibraryHandle library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}

inline void unload_library(LibraryHandle library)
{
    FreeLibrary(library);
}

inline std::string load_error()
{
    return "error " + std::to_string(GetLastError());
}
#else
using LibraryHandle = void*;

inline LibraryHandle load_library(const std::filesystem::path& path)
{
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

inline void* find_function(LibraryHandle library, const char* name)
{
    return dlsym(library, name);
}

inline void unload_library(LibraryHandle library)
{
    dlclose(library);
}

inline std::string load_error()
{
    return dlerror();
}
#endif

}  // namespace hourwatch
