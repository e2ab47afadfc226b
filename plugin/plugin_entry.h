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

// The process is detaching the library: closes a plugin log that is still open.
void on_process_detach();

}  // namespace hourwatch
