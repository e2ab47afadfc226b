// The all-or-nothing replacement of a file, over the system's file steps.
#include <string>

#include "platform.h"

static const FileSteps* installed_steps = nullptr;

void set_file_steps(const FileSteps* steps)
{
    installed_steps = steps;
}

bool replace_file(const char* path, const char* data, std::size_t size)
{
    const FileSteps& steps = installed_steps != nullptr ? *installed_steps : system_file_steps();
    // Beside the target, so that the rename stays within one file system and is atomic.
    const std::string temporary = std::string(path) + ".tmp";
    if (steps.write_new_file(temporary.c_str(), data, size) && steps.rename_over(temporary.c_str(), path)) {
        return true;
    }
    steps.remove_file(temporary.c_str());
    return false;
}
