// The entry layer: what the game calls (the two exported functions and the callbacks the plugin
// registers) and what the operating system calls when it unloads the library.
#pragma once

#include <cstdint>

#include "telemetry_abi.h"

namespace hourwatch {

// What scs_telemetry_init and scs_telemetry_shutdown do (the game calls those, by name).
int32_t initialise_plugin(uint32_t version, const telemetry::InitParams* params);
void shut_down_plugin();

void on_frame_start(uint32_t event, const void* event_info, void* context);
void on_frame_end(uint32_t event, const void* event_info, void* context);
void on_pause_event(uint32_t event, const void* event_info, void* context);
void on_configuration(uint32_t event, const void* event_info, void* context);
void store_u32_channel(const char* name, uint32_t index, const telemetry::Value* value, void* context);
void store_bool_channel(const char* name, uint32_t index, const telemetry::Value* value, void* context);

// The library is unloaded without a shutdown (or after a failed initialisation): a save still
// waiting is written, the writer ends, and a plugin log still open is closed.
void on_process_detach();

// The same where the system holds its loader lock while it unloads (Windows' DllMain): no thread
// may be waited for there, so the writer is left running. It keeps the library loaded
// (start_writer_thread), so it finishes its save; a copy still waiting when the process ends is
// lost. Only the log is closed.
void on_process_detach_under_loader_lock();

}  // namespace hourwatch
