// A stand-in for libcanberra, loaded by the sound output in its place, that records what it is
// asked. Tests reach the record through fake_canberra_record, found with dlsym.
#pragma once

#include <string>

struct FakeCanberraRecord {
    bool fail_create = false;  // ca_context_create returns an error
    int creates = 0;           // calls of ca_context_create
    std::string calls;         // one line per cancel or play: "cancel 1", "play 1 event.id=bell"
};

using FakeCanberraRecordFunction = FakeCanberraRecord* (*)();
