// The Linux sound output: libcanberra, loaded at run time on the first sound, so that the plugin
// has no link-time dependency on it and is simply silent where it is missing. Sounds come from the
// game's thread only; nothing here locks.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform.h"

// libcanberra's context, opaque: a type of the C library, outside our namespace, so that the
// functions looked up below have exactly the library's types.
struct ca_context;

namespace hourwatch {

// The part of libcanberra's C interface used here. ca_context_play takes property name and value
// pairs ended by a null name. Every call returns 0 or a negative error, which nothing here needs:
// a sound that cannot play is silence.
using CaContextCreate = int (*)(ca_context** context);
using CaContextDestroy = int (*)(ca_context* context);
using CaContextPlay = int (*)(ca_context* context, std::uint32_t id, ...);
using CaContextCancel = int (*)(ca_context* context, std::uint32_t id);

namespace {

constexpr const char* canberra_library = "libcanberra.so.0";
// Every sound plays under this one id, so cancelling it stops whichever sound is still playing.
constexpr std::uint32_t sound_id = 1;

enum class Load { not_tried, ready, failed };

// What was loaded. The library is never closed: libcanberra keeps threads of its own running,
// and the plugin may be unloaded while they do. Its context lives until the process ends.
struct Canberra {
    const char* library = canberra_library;  // the name given to dlopen; set_sound_library changes it
    Load load = Load::not_tried;             // a failed load is not tried again
    ca_context* context = nullptr;
    CaContextDestroy destroy = nullptr;
    CaContextPlay play = nullptr;
    CaContextCancel cancel = nullptr;
};

Canberra canberra;

template <typename Function>
Function find_function(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

// Loads the library and creates the context; false leaves the sound output silent.
bool load_canberra()
{
    void* library = dlopen(canberra.library, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    const auto create = find_function<CaContextCreate>(library, "ca_context_create");
    canberra.destroy = find_function<CaContextDestroy>(library, "ca_context_destroy");
    canberra.play = find_function<CaContextPlay>(library, "ca_context_play");
    canberra.cancel = find_function<CaContextCancel>(library, "ca_context_cancel");
    if (create == nullptr || canberra.destroy == nullptr || canberra.play == nullptr || canberra.cancel == nullptr) {
        return false;
    }
    ca_context* context = nullptr;
    if (create(&context) != 0 || context == nullptr) {
        return false;
    }
    canberra.context = context;
    return true;
}

// True when path names a regular file this process can open for reading. Not blocking, so that
// a pipe at path cannot hold the game.
bool is_readable_file(const char* path)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat opened {};
    const bool regular = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    close(fd);
    return regular;
}

}  // namespace

void set_sound_library(const char* name)
{
    if (canberra.context != nullptr) {
        canberra.destroy(canberra.context);
    }
    canberra = Canberra{};
    if (name != nullptr) {
        canberra.library = name;
    }
}

void play_system_sound(const char* path)
{
    if (canberra.load == Load::not_tried) {
        canberra.load = load_canberra() ? Load::ready : Load::failed;
    }
    if (canberra.load != Load::ready) {
        return;
    }
    // ca_context_play starts the sound and returns; the first one also opens the sound server.
    canberra.cancel(canberra.context, sound_id);
    if (path != nullptr && is_readable_file(path)) {
        canberra.play(canberra.context, sound_id, "media.filename", path, static_cast<const char*>(nullptr));
    } else {
        canberra.play(canberra.context, sound_id, "event.id", "bell", static_cast<const char*>(nullptr));
    }
}

}  // namespace hourwatch
