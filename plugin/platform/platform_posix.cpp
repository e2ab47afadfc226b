// The POSIX side of the platform layer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform.h"

namespace hourwatch {

LocalTime system_local_time()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void create_folder(const char* path)
{
    mkdir(path, 0777);  // the umask decides the permissions, as for any folder the user makes
}

static bool write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

static bool write_new_file(const char* path, const char* data, std::size_t size, bool& created)
{
    created = false;
    // Not blocking, so that a pipe found at path cannot hold the game; only a regular file will do.
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(fd);
        return false;
    }
    created = true;
    const bool written = write_all(fd, data, size) && fsync(fd) == 0;
    return close(fd) == 0 && written;
}

static bool rename_over(const char* from, const char* to)
{
    struct stat target {};
    if (stat(to, &target) == 0) {
        // A read-only file stays, as on Windows (also for root, whom access() lets write anything);
        // a replaced file keeps its permissions.
        if (S_ISREG(target.st_mode) && ((target.st_mode & 0222) == 0 || access(to, W_OK) != 0)) {
            return false;
        }
        chmod(from, target.st_mode & 07777);
    }
    if (rename(from, to) != 0) {
        return false;
    }
    // The rename itself reaches the disk with its folder.
    const std::filesystem::path folder_path = std::filesystem::path(to).parent_path();
    const int folder = open(folder_path.empty() ? "." : folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

static void remove_file(const char* path)
{
    unlink(path);
}

const FileSteps& system_file_steps()
{
    static const FileSteps steps = {write_new_file, rename_over, remove_file};
    return steps;
}

}  // namespace hourwatch
