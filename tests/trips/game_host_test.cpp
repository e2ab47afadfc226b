// The simulated game against a scripted stand-in plugin: what it passes, what it answers to
// registrations, and what it keeps between calls.
#include "game_host.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hourwatch::sim {
namespace {

// One callback call the stand-in plugin received.
struct Received {
    std::string what;   // "event N" or the channel name
    uint32_t type = 0;  // the value's type (channels)
    double number = 0;  // the value, read through the member of its type
    // The record an event came with, kept as the pointer only; tests compare it with null and
    // never read through it.
    const void* info = nullptr;
    // The context given at registration, handed back by the host on each call.
    void* context = nullptr;
};

// The stand-in plugin: its init runs whatever the test puts in plugin_init.
std::function<int32_t(uint32_t version, const telemetry::InitParams& params)> plugin_init;
std::function<void()> plugin_shutdown;
// Every callback call in the order the host made it; a global because the callbacks are plain
// functions with no fixture to reach.
std::vector<Received> received;
int unload_calls = 0;

int32_t init_entry(uint32_t version, const telemetry::InitParams* params)
{
    return plugin_init ? plugin_init(version, *params) : 0;
}

void shutdown_entry()
{
    if (plugin_shutdown) {
        plugin_shutdown();
    }
}

// Only counted, so a test can check that unload reaches the plugin's unload entry once.
void unload_entry()
{
    ++unload_calls;
}

void record_event(uint32_t event, const void* info, void* context)
{
    received.push_back({"event " + std::to_string(event), 0, 0, info, context});
}

// Reads the union member that value->type names into a double; a type outside the four leaves 0. A
// u32 of 4000000000 is exact in a double, so tests can compare it with ==.
void record_channel(const char* name, uint32_t, const telemetry::Value* value, void* context)
{
    double number = 0;
    switch (value->type) {
    case telemetry::value_type_bool: number = value->value_bool; break;
    case telemetry::value_type_u32: number = value->value_u32; break;
    case telemetry::value_type_float: number = value->value_float; break;
    case telemetry::value_type_double: number = value->value_double; break;
    default: break;
    }
    received.push_back({name, value->type, number, nullptr, context});
}

class GameHostTest : public ::testing::Test {
protected:
    GameHostTest()
        : host({init_entry, shutdown_entry, unload_entry}, [this](std::string_view line) { lines.emplace_back(line); })
    {
        plugin_init = nullptr;
        plugin_shutdown = nullptr;
        received.clear();
        unload_calls = 0;
    }

    // Initialises with a plugin that registers the given channels and events.
    void init_registering(std::vector<std::pair<const char*, uint32_t>> channels, std::vector<uint32_t> events)
    {
        // Captures channels and events by copy: plugin_init stays set after this call returns and
        // would run again on a later init.
        plugin_init = [=](uint32_t, const telemetry::InitParams& params) {
            for (const auto& [name, type] : channels) {
                EXPECT_EQ(params.register_for_channel(name, telemetry::channel_no_index, type, 0, record_channel,
                                                      const_cast<char*>(name)),
                          0)
                    << name;
            }
            for (uint32_t event : events) {
                EXPECT_EQ(params.register_for_event(event, record_event, &received), 0) << event;
            }
            return 0;
        };
        // Init runs the lambda above and prints its result as an "[init] N" line; that line and
        // anything delivered during init are cleared so the test sees only what follows.
        ASSERT_EQ(host.init({}), 0);
        received.clear();
        lines.clear();
    }

    // Declared before host, so it is built before the host's sink can append to it and destroyed
    // after the host.
    std::vector<std::string> lines;
    GameHost host;
};

// Two distinct addresses, used only as contexts to tell two registrations of one channel apart.
int32_t context_a = 0;
int32_t context_b = 0;

TEST_F(GameHostTest, DeliversValuesAsTheRegisteredTypeWithTheRegisteredContext)
{
    plugin_init = [](uint32_t, const telemetry::InitParams& params) {
        const auto reg = params.register_for_channel;
        const uint32_t nil = telemetry::channel_no_index;
        // The same channel registered under two types keeps both registrations, each getting the
        // value converted to its own type with its own context.
        EXPECT_EQ(reg("truck.speed", nil, telemetry::value_type_float, 0, record_channel, &context_a), 0);
        EXPECT_EQ(reg("truck.speed", nil, telemetry::value_type_double, 0, record_channel, &context_b), 0);
        EXPECT_EQ(reg("game.time", nil, telemetry::value_type_u32, 0, record_channel, nullptr), 0);
        EXPECT_EQ(reg("truck.brake.parking", nil, telemetry::value_type_bool, 1, record_channel, nullptr), 0);
        return 0;
    };
    host.init({});
    // -1.5 is exact in float and double, so both deliveries compare equal to it.
    host.speed(-1.5f);
    // Above the int32 range, so a u32 read as signed would show up as a wrong number.
    host.time(4000000000u);
    host.brake(true);
    host.brake(false);
    host.engine(true);  // not registered: reaches nothing

    // Two speed deliveries, one time and two brake changes; the engine was never registered. The
    // brake's true and false arrive as 1 and 0.
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[0].what, "truck.speed");
    EXPECT_EQ(received[0].type, telemetry::value_type_float);
    EXPECT_EQ(received[0].number, -1.5);
    EXPECT_EQ(received[0].context, &context_a);
    EXPECT_EQ(received[1].type, telemetry::value_type_double);
    EXPECT_EQ(received[1].number, -1.5);
    EXPECT_EQ(received[1].context, &context_b);
    EXPECT_EQ(received[2].what, "game.time");
    EXPECT_EQ(received[2].number, 4000000000.0);
    EXPECT_EQ(received[3].number, 1.0);
    EXPECT_EQ(received[4].number, 0.0);
}

TEST_F(GameHostTest, AnswersRegistrationsAsTheGameDoes)
{
    // Kept past init so the registration functions can be called after init has returned.
    telemetry::RegisterForEventFn register_event = nullptr;
    telemetry::RegisterForChannelFn register_channel = nullptr;
    plugin_init = [&](uint32_t, const telemetry::InitParams& params) {
        register_event = params.register_for_event;
        register_channel = params.register_for_channel;
        const uint32_t nil = telemetry::channel_no_index;
        const struct {
            int32_t result;
            const char* name;
            uint32_t index;
            uint32_t type;
            uint32_t flags;
            telemetry::ChannelCallback callback;
        } channels[] = {
            {0, "game.time", nil, telemetry::value_type_u32, 0, record_channel},
            {0, "game.time", nil, telemetry::value_type_u32, 1, record_channel},  // replaces the first
            {-5, "game.time", nil, telemetry::value_type_u64, 0, record_channel},
            {-5, "truck.engine.enabled", nil, telemetry::value_type_u32, 0, record_channel},
            {-4, "truck.speed", 0, telemetry::value_type_float, 0, record_channel},
            {-4, "truck.cargo", nil, telemetry::value_type_float, 0, record_channel},
            {-2, "truck.speed", nil, telemetry::value_type_float, 4, record_channel},
            {-2, "truck.speed", nil, telemetry::value_type_float, 0, nullptr},
        };
        // Each row is a registration and its expected answer, in order: the same channel, index
        // and type again answers 0 and replaces the first; another type of a channel, an unknown
        // channel or index, flags 4 and a null callback are each refused with their row's code.
        for (const auto& c : channels) {
            EXPECT_EQ(params.register_for_channel(c.name, c.index, c.type, c.flags, c.callback, nullptr), c.result)
                << c.name << " type " << c.type;
        }
        const struct {
            int32_t result;
            uint32_t event;
            telemetry::EventCallback callback;
        } events[] = {
            {0, 1, record_event},  {0, 1, record_event},  {-2, 2, nullptr},     {-1, 0, record_event},
            {-1, 6, record_event}, {-7, 4, record_event}, {0, 5, record_event},
        };
        // Event 1 twice is accepted both times; a null callback, events 0 and 6, and event 4,
        // which options.fail_event makes the host refuse, get their row's codes.
        for (const auto& e : events) {
            EXPECT_EQ(params.register_for_event(e.event, e.callback, nullptr), e.result) << "event " << e.event;
        }
        // Unregistering succeeds once; a second call for the same event or channel finds nothing
        // and answers -4.
        EXPECT_EQ(params.unregister_from_event(5), 0);
        EXPECT_EQ(params.unregister_from_event(5), -4);
        EXPECT_EQ(params.unregister_from_channel("game.time", nil, telemetry::value_type_u32), 0);
        EXPECT_EQ(params.unregister_from_channel("game.time", nil, telemetry::value_type_u32), -4);
        return 0;
    };
    InitOptions options;
    // Makes the host refuse any registration for event 4, as the events table expects with -7.
    options.fail_event = 4;
    ASSERT_EQ(host.init(options), 0);

    // Outside a call from the game, registering is not allowed.
    EXPECT_EQ(register_event(2, record_event, nullptr), -6);
    EXPECT_EQ(register_channel("truck.speed", telemetry::channel_no_index, telemetry::value_type_float, 0,
                               record_channel, nullptr),
              -6);
}

// During a callback the plugin may register for other events and channels, but not for the event
// being delivered, and nothing at all from a channel callback.
telemetry::RegisterForEventFn saved_register_event = nullptr;
telemetry::RegisterForChannelFn saved_register_channel = nullptr;
std::vector<int32_t> answers;

// Run during delivery of an event: registering for that same event is refused, while another event
// and a channel are accepted, adding -6, 0, 0 to answers.
void register_from_event(uint32_t event, const void*, void*)
{
    answers.push_back(saved_register_event(event, register_from_event, nullptr));
    answers.push_back(saved_register_event(4, register_from_event, nullptr));
    answers.push_back(saved_register_channel("truck.speed", telemetry::channel_no_index, telemetry::value_type_float, 0,
                                             record_channel, nullptr));
}

// Run during a channel delivery, where every registration is refused, adding -6.
void register_from_channel(const char*, uint32_t, const telemetry::Value*, void*)
{
    answers.push_back(saved_register_channel("truck.engine.enabled", telemetry::channel_no_index,
                                             telemetry::value_type_bool, 0, record_channel, nullptr));
}

TEST_F(GameHostTest, AllowsRegistrationsOnlyWhereTheGameDoes)
{
    answers.clear();
    plugin_init = [](uint32_t, const telemetry::InitParams& params) {
        saved_register_event = params.register_for_event;
        saved_register_channel = params.register_for_channel;
        params.register_for_event(3, register_from_event, nullptr);
        params.register_for_channel("game.time", telemetry::channel_no_index, telemetry::value_type_u32, 0,
                                    register_from_channel, nullptr);
        return 0;
    };
    host.init({});
    host.event(3);
    host.time(1);
    // host.event(3) adds the first three answers; host.time(1) reaches game.time's callback and
    // adds the fourth.
    EXPECT_EQ(answers, (std::vector<int32_t>{-6, 0, 0, -6}));
    // What the event callback registered stays: event 4, and truck.speed beside game.time makes
    // two channels.
    EXPECT_TRUE(host.has_event(4));
    EXPECT_EQ(host.channel_count(), 2u);
}

TEST_F(GameHostTest, DropsEveryRegistrationAfterShutdownAndAfterAFailedInit)
{
    init_registering({{"game.time", telemetry::value_type_u32}}, {3, 4});
    // Shutdown drops the registrations made at init, so the event and time below reach nothing.
    host.shutdown();
    EXPECT_FALSE(host.has_event(4));
    EXPECT_EQ(host.channel_count(), 0u);
    host.event(4);
    host.time(5);
    EXPECT_TRUE(received.empty());

    // Registrations made during an init that fails are dropped as well; its -7 is passed back from
    // host.init unchanged.
    plugin_init = [](uint32_t, const telemetry::InitParams& params) {
        params.register_for_event(3, record_event, nullptr);
        params.register_for_channel("game.time", telemetry::channel_no_index, telemetry::value_type_u32, 0,
                                    record_channel, nullptr);
        return -7;
    };
    EXPECT_EQ(host.init({}), -7);
    // Only the init result is printed: shutdown, and deliveries with no registration, print no
    // line.
    EXPECT_EQ(lines, (std::vector<std::string>{"[init] -7"}));
    host.event(3);
    host.time(6);
    EXPECT_TRUE(received.empty());

    host.unload();
    EXPECT_EQ(unload_calls, 1);
}

TEST_F(GameHostTest, PassesTheRecordOfEachEvent)
{
    // Every event is registered with &received as context, which the loop below checks comes back
    // on each call.
    init_registering({}, {1, 2, 3, 4, 5});
    // frame(2) delivers two frame start and frame end pairs, events 1 and 2 in turn, before the
    // three single events.
    host.frame(2);
    host.event(3);
    host.event(4);
    host.event(5);

    std::vector<std::string> order;
    for (const Received& r : received) {
        order.push_back(r.what);
        EXPECT_EQ(r.context, &received) << r.what;
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"event 1", "event 2", "event 1", "event 2", "event 3", "event 4", "event 5"}));
    // Frame start and configuration come with a record; frame end, paused and started with none.
    EXPECT_NE(received[0].info, nullptr);
    EXPECT_EQ(received[1].info, nullptr);
    EXPECT_EQ(received[4].info, nullptr);
    EXPECT_EQ(received[5].info, nullptr);
    EXPECT_NE(received[6].info, nullptr);
}

// Frame start gets a zeroed record and configuration an empty attribute list.
std::vector<std::string> record_contents;

void inspect_record(uint32_t event, const void* info, void*)
{
    // The else branch is reached only by event 5, the one other event registered with this
    // callback.
    if (event == telemetry::event_frame_start) {
        const auto* frame = static_cast<const telemetry::FrameStartInfo*>(info);
        record_contents.push_back("frame " + std::to_string(frame->flags) + " " + std::to_string(frame->render_time) +
                                  " " + std::to_string(frame->simulation_time) + " " +
                                  std::to_string(frame->paused_simulation_time));
    } else {
        const auto* configuration = static_cast<const telemetry::ConfigurationInfo*>(info);
        // A null name in the first attribute marks an empty list.
        record_contents.push_back(std::string("configuration ") + configuration->id + " " +
                                  (configuration->attributes[0].name == nullptr ? "empty" : "attributes"));
    }
}

TEST_F(GameHostTest, FrameStartRecordIsZeroedAndConfigurationHasNoAttributes)
{
    record_contents.clear();
    plugin_init = [](uint32_t, const telemetry::InitParams& params) {
        params.register_for_event(1, inspect_record, nullptr);
        params.register_for_event(5, inspect_record, nullptr);
        return 0;
    };
    host.init({});
    host.frame(1);
    host.event(5);
    EXPECT_EQ(record_contents, (std::vector<std::string>{"frame 0 0 0 0", "configuration truck empty"}));
}

TEST_F(GameHostTest, AdvanceCountsOnFromTheHostClock)
{
    host.time(10);  // before any registration: only the host's clock moves
    init_registering({{"game.time", telemetry::value_type_u32}}, {2});
    // Each of two minutes delivers game.time counting on from the host's 10, then three frame
    // ends: 11, three events, 12, three events, eight calls in all.
    host.advance(2, 3);
    ASSERT_EQ(received.size(), 8u);
    EXPECT_EQ(received[0].number, 11.0);
    EXPECT_EQ(received[1].what, "event 2");
    EXPECT_EQ(received[4].number, 12.0);
    EXPECT_EQ(host.clock(), 12u);

    received.clear();
    host.time(0xFFFFFFFFu);
    host.advance(1, 1);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].number, 0.0);  // the clock wraps like the game's unsigned minute
}

TEST_F(GameHostTest, DriveAndRestSetTheInputsThenAdvance)
{
    init_registering({{"game.time", telemetry::value_type_u32},
                      {"truck.engine.enabled", telemetry::value_type_bool},
                      {"truck.brake.parking", telemetry::value_type_bool},
                      {"truck.speed", telemetry::value_type_float}},
                     {});
    // drive(1) sets engine on, parking brake off and speed 80, then advances one minute; rest(1)
    // sets the opposite inputs with speed 0 and advances another. No event is registered, so
    // frames add nothing.
    host.drive(1);
    host.rest(1);
    std::vector<std::string> seen;
    for (const Received& r : received) {
        seen.push_back(r.what + "=" + std::to_string(static_cast<int>(r.number)));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"truck.engine.enabled=1", "truck.brake.parking=0", "truck.speed=80",
                                              "game.time=1", "truck.engine.enabled=0", "truck.brake.parking=1",
                                              "truck.speed=0", "game.time=2"}));
}

TEST_F(GameHostTest, PrintsEachLogCallAndTheInitResult)
{
    std::string seen_id;
    uint32_t seen_version = 0;
    uint32_t seen_game_version = 0;
    // Records what init was given and logs at each level; types 0, 1 and 2 print by name, any
    // other as "[log N]", and empty text still prints a line.
    plugin_init = [&](uint32_t version, const telemetry::InitParams& params) {
        seen_version = version;
        seen_id = params.game_id;
        seen_game_version = params.game_version;
        params.log(0, "hello");
        params.log(1, "careful");
        params.log(2, "broken");
        params.log(7, "odd");
        params.log(0, "");
        // The failing result is printed after the log lines as "[init] -1".
        return -1;
    };
    // Version, game id and game version are passed to the plugin as set here.
    InitOptions options;
    options.version = 0x00010001;
    options.game = "ats";
    options.game_version = 0x00010005;
    host.init(options);
    // Sounds reported through the host go to the same sink, even after a failed init.
    host.report_sound("plugins/tac2.wav");
    EXPECT_EQ(seen_version, 0x00010001u);
    EXPECT_EQ(seen_id, "ats");
    EXPECT_EQ(seen_game_version, 0x00010005u);
    EXPECT_EQ(lines, (std::vector<std::string>{"[message] hello", "[warning] careful", "[error] broken", "[log 7] odd",
                                               "[message] ", "[init] -1", "[sound] plugins/tac2.wav"}));
}

}  // namespace
}  // namespace hourwatch::sim
