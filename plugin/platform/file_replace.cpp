// The all-or-nothing replacement of a file, over the system's file steps.
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform.h"

namespace hourwatch {

// Atomic: the writer thread replaces files while a test or the host simulator sets the steps.
static std::atomic<const FileSteps*> installed_steps{nullptr};

void set_file_steps(const FileSteps* steps)
{
    installed_steps.store(steps);
}

// The file that path names: the end of the link when path is a link (so that the link stays and
// the file it points to is replaced, as a write through the link would), otherwise path itself.
static std::string file_behind(const char* path)
{
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const std::filesystem::path target = std::filesystem::canonical(path, error);
        if (!error) {
            return target.string();
        }
    }
    return path;
}

bool replace_file(const char* path, const char* data, std::size_t size)
{
    const FileSteps* const installed = installed_steps.load();
    const FileSteps& steps = installed != nullptr ? *installed : system_file_steps();
    const std::string target = file_behind(path);
    // Beside the target, so that the rename stays within one file system and is atomic.
    const std::string temporary = target + ".tmp";
    bool created = false;
    if (steps.write_new_file(temporary.c_str(), data, size, created) &&
        steps.rename_over(temporary.c_str(), target.c_str())) {
        return true;
    }
    if (created) {
        steps.remove_file(temporary.c_str());  // only what this save made: never a file it refused
    }
    return false;
}

}  // namespace hourwatch
