// The Win32 side of the platform layer: local time, folders and the steps of the atomic file
// replace. Paths are the plugin's bytes, passed to the ANSI functions as they are.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform.h"

namespace hourwatch {

LocalTime system_local_time()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

void create_folder(const char* path)
{
    CreateDirectoryA(path, nullptr);
}

static bool write_all(HANDLE file, const char* data, std::size_t size)
{
    while (size > 0) {
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

static bool write_new_file(const char* path, const char* data, std::size_t size, bool& created)
{
    created = false;
    // A link at path is opened as itself, never followed, so the file it points to is never written;
    // one that is still a link once opened is refused below.
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Only a file on a disk will do: not a device, a pipe or a link.
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        CloseHandle(file);
        return false;
    }
    created = true;
    const bool written = write_all(file, data, size) && FlushFileBuffers(file);
    return CloseHandle(file) && written;
}

static bool rename_over(const char* from, const char* to)
{
    // A read-only file stays. Windows itself refuses to replace one, but not every system that runs
    // Windows programs does (Wine renames over it), so it is asked first.
    const DWORD attributes = GetFileAttributesA(to);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return false;
    }
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

static void remove_file(const char* path)
{
    DeleteFileA(path);
}

const FileSteps& system_file_steps()
{
    static const FileSteps steps = {write_new_file, rename_over, remove_file};
    return steps;
}

}  // namespace hourwatch
