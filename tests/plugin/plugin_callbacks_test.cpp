// The events and the channels the plugin registers when initialised, and what their callbacks do,
// played by the simulated game.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "game_host.h"
#include "plugin_entry.h"
#include "plugin_entry_fixture.h"
#include "plugin_state.h"

namespace hourwatch {

namespace {

using namespace plugin_entry_test;

// Events are expected with ids 1 to 5 in the order they are registered, both pause ids sharing
// on_pause_event and each with a null context. Channels are expected as four registrations, each
// with index 0xFFFFFFFF and a context that points at the state field its callback writes. After
// init the state stays paused until a started event arrives.
TEST_F(PluginEntryTest, RegistersEventsAndChannelsInOrder)
{
    ASSERT_EQ(init(), 0);

    ASSERT_EQ(host.events().size(), 5u);
    const telemetry::EventCallback expected_events[] = {on_frame_start, on_frame_end, on_pause_event, on_pause_event,
                                                        on_configuration};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(host.events()[i].event, i + 1);
        EXPECT_EQ(host.events()[i].callback, expected_events[i]);
        EXPECT_EQ(host.events()[i].context, nullptr);
    }

    const struct {
        const char* name;
        uint32_t type;
        uint32_t flags;
        telemetry::ChannelCallback callback;
        void* context;
    } expected_channels[] = {
        {"game.time", 3, 0, store_u32_channel, &state.game_time},
        {"truck.engine.enabled", 1, 1, store_bool_channel, &state.engine_enabled},
        {"truck.brake.parking", 1, 1, store_bool_channel, &state.parking_brake},
        {"truck.speed", 5, 0, store_u32_channel, &state.truck_speed},
    };
    // The context is the address of a state field, so the shared store callbacks write straight
    // into state; a wrong context would put the value into another field.
    ASSERT_EQ(host.channels().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const GameHost::ChannelRegistration& channel = host.channels()[i];
        SCOPED_TRACE(expected_channels[i].name);
        EXPECT_EQ(channel.name, expected_channels[i].name);
        EXPECT_EQ(channel.index, 0xFFFFFFFFu);
        EXPECT_EQ(channel.type, expected_channels[i].type);
        EXPECT_EQ(channel.flags, expected_channels[i].flags);
        EXPECT_EQ(channel.callback, expected_channels[i].callback);
        EXPECT_EQ(channel.context, expected_channels[i].context);
    }
    EXPECT_TRUE(state.paused);
}

// Refusing event 5 drops one event registration, and the empty channel name refuses no channel, so
// four channels remain. Refusing a named channel leaves five events and three channels. Either way
// init returns 0 and the game's log gets only its two lines.
TEST_F(PluginEntryTest, RefusedOptionalRegistrationsAreIgnored)
{
    const struct {
        uint32_t event;
        const char* channel;
    } cases[] = {
        {5, ""}, {0, "game.time"}, {0, "truck.engine.enabled"}, {0, "truck.brake.parking"}, {0, "truck.speed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        // A fresh load for each case, so the previous case's refusal and registrations cannot
        // carry over.
        reload();
        host.refuse_channel(c.channel);
        InitOptions options;
        options.fail_event = c.event;

        EXPECT_EQ(init(options), 0);
        EXPECT_EQ(host.events().size(), c.event == 5 ? 4u : 5u);
        EXPECT_EQ(host.channels().size(), c.event == 5 ? 4u : 3u);
        EXPECT_EQ(lines.size(), 2u);  // the banner and the result
        // A channel the game refused keeps its reset value.
        host.time(900);
        // Only a refused game.time leaves game_time at its reset value 0; otherwise the 900 sent
        // by host.time arrives.
        EXPECT_EQ(state.game_time, std::string(c.channel) == "game.time" ? 0 : 900);
    }
}

// Start and pause events flip state.paused and write only to the plugin log, so the game's log
// stays empty.
TEST_F(PluginEntryTest, PauseEventsGoToThePluginLogOnly)
{
    ASSERT_EQ(init(), 0);
    lines.clear();
    host.event(telemetry::event_started);
    EXPECT_FALSE(state.paused);
    host.event(telemetry::event_paused);
    EXPECT_TRUE(state.paused);
    host.event(telemetry::event_started);
    EXPECT_FALSE(state.paused);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(plugin_log().ends_with("Hourwatch unpaused\nHourwatch paused\nHourwatch unpaused\n"));
}

TEST_F(PluginEntryTest, ChannelCallbacksStoreRawValues)
{
    ASSERT_EQ(init(), 0);

    // The u32 minute is stored bit for bit into a signed field, so 0xFFFFFFFF reads as -1 and
    // 0x80000000 as INT32_MIN.
    host.time(0xFFFFFFFFu);
    EXPECT_EQ(state.game_time, -1);  // compared as signed from here on
    host.time(0x80000000u);
    EXPECT_EQ(state.game_time, INT32_MIN);

    // Speeds are stored as sent, negative and NaN included; deciding what they mean is left to the
    // activity decision.
    host.speed(-1.5f);
    EXPECT_EQ(state.truck_speed, -1.5f);
    host.speed(std::nanf(""));
    EXPECT_TRUE(std::isnan(state.truck_speed));

    host.engine(true);
    host.brake(true);
    EXPECT_TRUE(state.engine_enabled);
    EXPECT_TRUE(state.parking_brake);
    host.brake(false);
    EXPECT_FALSE(state.parking_brake);

    // A host that sends no value must not bring the game down.
    store_u32_channel("game.time", 0xFFFFFFFFu, nullptr, &state.game_time);
    store_bool_channel("truck.brake.parking", 0xFFFFFFFFu, nullptr, &state.parking_brake);
    // The null-value calls left game_time at the INT32_MIN stored before, so a missing value
    // writes nothing.
    EXPECT_EQ(state.game_time, INT32_MIN);
}

}  // namespace
}  // namespace hourwatch
