// A stand-in for libcanberra with the same four functions, recording each call.
#include <cstdarg>
#include <cstdint>
#include <string>

#include "fake_canberra.h"

#define FAKE_CANBERRA_EXPORT extern "C" __attribute__((visibility("default")))

struct ca_context {
    int unused;
};

namespace {

FakeCanberraRecord record;
ca_context context;

}  // namespace

FAKE_CANBERRA_EXPORT FakeCanberraRecord* fake_canberra_record()
{
    return &record;
}

FAKE_CANBERRA_EXPORT int ca_context_create(ca_context** created)
{
    ++record.creates;
    if (record.fail_create) {
        return -1;
    }
    *created = &context;
    return 0;
}

FAKE_CANBERRA_EXPORT int ca_context_destroy(ca_context*)
{
    return 0;
}

FAKE_CANBERRA_EXPORT int ca_context_cancel(ca_context*, std::uint32_t id)
{
    record.calls += "cancel " + std::to_string(id) + "\n";
    return 0;
}

FAKE_CANBERRA_EXPORT int ca_context_play(ca_context*, std::uint32_t id, ...)
{
    record.calls += "play " + std::to_string(id);
    va_list properties;
    va_start(properties, id);
    while (const char* name = va_arg(properties, const char*)) {
        const char* value = va_arg(properties, const char*);
        record.calls += std::string(" ") + name + "=" + value;
    }
    va_end(properties);
    record.calls += "\n";
    return 0;
}
