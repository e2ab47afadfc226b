// Trip script parser: what each line becomes, and the message for each malformed line.
#include "trip_script.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "printers.h"

namespace hourwatch::sim {
namespace {

// The script mixes CRLF and LF endings, blank lines, leading spaces and tabs, a comment after a
// command and a last line without a newline; only the 16 command lines give commands, and comments
// and blank lines give none.
TEST(TripScriptTest, ParsesEveryCommand)
{
    const std::string text = "\xEF\xBB\xBF# a whole trip\r\n"
                             "init version=0x00010001 game=ats game_version=5 fail_event=3\r\n"
                             "\n"
                             "  started\t# comment after a command\n"
                             "time 0xFFFFFFFF\n"
                             "engine on\n"
                             "brake off\n"
                             "speed -1.5\n"
                             "frame\n"
                             "frame 3\n"
                             "advance 10\n"
                             "advance 0x10 2\n"
                             "drive 0\n"
                             "rest 1000000\n"
                             "paused\n"
                             "event 5\n"
                             "init\n"
                             "shutdown";  // no newline at the end
    // The first argument is only the name put in front of error messages; the parse works on the
    // text alone.
    const TripParseResult result = parse_trip("t.trip", text);
    ASSERT_EQ(result.error, "");
    // 18 lines, minus the comment line and the blank line, leave 16 commands.
    ASSERT_EQ(result.commands.size(), 16u);
    const auto& c = result.commands;

    EXPECT_EQ(c[0].kind, CommandKind::init);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].init_options.version, 0x00010001u);
    EXPECT_EQ(c[0].init_options.game, "ats");
    EXPECT_EQ(c[0].init_options.game_version, 5u);
    EXPECT_EQ(c[0].init_options.fail_event, 3u);

    // "started" becomes an event command with number 4, not a kind of its own; "paused" likewise
    // gives number 3 at c[12].
    EXPECT_EQ(c[1].kind, CommandKind::event);
    EXPECT_EQ(c[1].number, 4u);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, CommandKind::time);
    // Minutes take the whole unsigned 32-bit range and may be written in hex.
    EXPECT_EQ(c[2].number, 0xFFFFFFFFu);
    EXPECT_EQ(c[3].kind, CommandKind::engine);
    EXPECT_TRUE(c[3].on);
    EXPECT_EQ(c[4].kind, CommandKind::brake);
    EXPECT_FALSE(c[4].on);
    EXPECT_EQ(c[5].kind, CommandKind::speed);
    EXPECT_EQ(c[5].speed, -1.5f);
    EXPECT_EQ(c[6].kind, CommandKind::frame);
    // A bare "frame" counts as one frame, and "advance" without a frame count also gets 1;
    // "advance 0x10 2" reads its minutes as hex, giving 16.
    EXPECT_EQ(c[6].frames, 1u);
    EXPECT_EQ(c[7].frames, 3u);
    EXPECT_EQ(c[8].kind, CommandKind::advance);
    EXPECT_EQ(c[8].number, 10u);
    EXPECT_EQ(c[8].frames, 1u);
    EXPECT_EQ(c[9].number, 16u);
    EXPECT_EQ(c[9].frames, 2u);
    EXPECT_EQ(c[10].kind, CommandKind::drive);
    EXPECT_EQ(c[10].number, 0u);
    EXPECT_EQ(c[11].kind, CommandKind::rest);
    EXPECT_EQ(c[11].number, 1000000u);
    EXPECT_EQ(c[12].number, 3u);
    EXPECT_EQ(c[13].kind, CommandKind::event);
    EXPECT_EQ(c[13].number, 5u);

    // init without keys gives the defaults
    EXPECT_EQ(c[14].init_options.version, 0x00010000u);
    EXPECT_EQ(c[14].init_options.game, "eut2");
    EXPECT_EQ(c[14].init_options.game_version, 0x00010000u);
    // A fail_event of 0 comes only from leaving the key out; writing fail_event=0 is refused as
    // outside 1 to 5.
    EXPECT_EQ(c[14].init_options.fail_event, 0u);
    EXPECT_EQ(c[15].kind, CommandKind::shutdown);
    // The last line counts even though no newline ends it.
    EXPECT_EQ(c[15].line, 18);
}

// Speed words are read as floats: signs, exponents, hex, inf and nan are accepted, and a value too
// small or too large rounds to 0 or infinity instead of failing.
TEST(TripScriptTest, ReadsSpeedsAsFloats)
{
    const struct {
        const char* word;
        float speed;
    } cases[] = {
        {"80", 80.0f},   {"-1.5", -1.5f}, {"1.0", 1.0f}, {"0.25e2", 25.0f}, {"inf", INFINITY},  {"-inf", -INFINITY},
        {"0x50", 80.0f}, {"-0", -0.0f},   {"+1", 1.0f},  {"1e-50", 0.0f},   {"1e40", INFINITY},
    };
    // Each case is a one-line script "speed <word>", so the command is always at index 0.
    for (const auto& c : cases) {
        const TripParseResult result = parse_trip("t.trip", std::string("speed ") + c.word);
        ASSERT_EQ(result.error, "") << c.word;
        EXPECT_EQ(result.commands.at(0).speed, c.speed) << c.word;
        // EXPECT_EQ treats -0.0f and 0.0f as equal, so only the sign-bit check shows that "-0"
        // keeps its sign.
        EXPECT_EQ(std::signbit(result.commands.at(0).speed), std::signbit(c.speed)) << c.word;
    }
    // NaN never compares equal, so it is checked apart from the table with isnan.
    const TripParseResult nan = parse_trip("t.trip", "speed nan");
    ASSERT_EQ(nan.error, "");
    EXPECT_TRUE(std::isnan(nan.commands.at(0).speed));
}

// Every message has the form "name:line: " followed by the command in quotes and the fault, and a
// failed parse keeps no commands. Command and on/off words are case-sensitive, as "Init" and
// "brake ON" show.
TEST(TripScriptTest, RefusesMalformedLines)
{
    // Error text is std::string so that a case can hold an embedded NUL.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"jump", "t.trip:1: unknown command 'jump'"},
        {"Init", "t.trip:1: unknown command 'Init'"},
        {"shutdown now", "t.trip:1: 'shutdown': unexpected word 'now'"},
        {"started 1", "t.trip:1: 'started': unexpected word '1'"},
        {"event", "t.trip:1: 'event': missing event number (1 to 5)"},
        {"event 0", "t.trip:1: 'event': '0' is out of range (1 to 5)"},
        {"event 6", "t.trip:1: 'event': '6' is out of range (1 to 5)"},
        {"event 2 3", "t.trip:1: 'event': unexpected word '3'"},
        {"time", "t.trip:1: 'time': missing game minute"},
        {"time x", "t.trip:1: 'time': expected a game minute, got 'x'"},
        {"time -1", "t.trip:1: 'time': expected a game minute, got '-1'"},
        {"time +1", "t.trip:1: 'time': expected a game minute, got '+1'"},
        {"time 1.5", "t.trip:1: 'time': expected a game minute, got '1.5'"},
        {"time 0x", "t.trip:1: 'time': expected a game minute, got '0x'"},
        {"time 0xG", "t.trip:1: 'time': expected a game minute, got '0xG'"},
        {"time 4294967296", "t.trip:1: 'time': '4294967296' is out of range (0 to 4294967295)"},
        {"time 0x100000000", "t.trip:1: 'time': '0x100000000' is out of range (0 to 4294967295)"},
        {std::string("time 5\0", 7), "t.trip:1: 'time': expected a game minute, got '5\\x00'"},
        {"engine", "t.trip:1: 'engine': missing on or off"},
        {"engine maybe", "t.trip:1: 'engine': expected on or off, got 'maybe'"},
        {"brake ON", "t.trip:1: 'brake': expected on or off, got 'ON'"},
        {"speed", "t.trip:1: 'speed': missing speed"},
        {"speed fast", "t.trip:1: 'speed': expected a number, got 'fast'"},
        {"speed 1e", "t.trip:1: 'speed': expected a number, got '1e'"},
        {"speed 0x100000000", "t.trip:1: 'speed': '0x100000000' is out of range for a float"},
        {"speed 1 2", "t.trip:1: 'speed': unexpected word '2'"},
        {"frame 1001", "t.trip:1: 'frame': '1001' is out of range (0 to 1000)"},
        {"frame 1 2", "t.trip:1: 'frame': unexpected word '2'"},
        {"advance", "t.trip:1: 'advance': missing count of minutes"},
        {"advance 1000001", "t.trip:1: 'advance': '1000001' is out of range (0 to 1000000)"},
        {"advance 5 1001", "t.trip:1: 'advance': '1001' is out of range (0 to 1000)"},
        {"advance 5 x", "t.trip:1: 'advance': expected a count of frames, got 'x'"},
        {"drive 5 2", "t.trip:1: 'drive': unexpected word '2'"},
        {"rest", "t.trip:1: 'rest': missing count of minutes"},
        {"init version", "t.trip:1: 'init': expected key=value, got 'version'"},
        {"init colour=red", "t.trip:1: 'init': unknown key 'colour' (version, game, game_version, fail_event)"},
        {"init =5", "t.trip:1: 'init': unknown key '' (version, game, game_version, fail_event)"},
        {"init version=1 version=2", "t.trip:1: 'init': 'version' given twice"},
        {"init version=", "t.trip:1: 'init': 'version' expects a number, got ''"},
        {"init game=", "t.trip:1: 'init': empty game id"},
        {"init game_version=0x1ffffffff",
         "t.trip:1: 'init': 'game_version' value '0x1ffffffff' is out of range (0 to 4294967295)"},
        {"init fail_event=0", "t.trip:1: 'init': 'fail_event' value '0' is out of range (1 to 5)"},
        {"init fail_event=6", "t.trip:1: 'init': 'fail_event' value '6' is out of range (1 to 5)"},
        {"init fail_event=three", "t.trip:1: 'init': 'fail_event' expects a number, got 'three'"},
        {"\xC3\xA9t\xC3\xA9", "t.trip:1: unknown command '\\xC3\\xA9t\\xC3\\xA9'"},
        {std::string(60, 'x'), "t.trip:1: unknown command 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
    };
    // In messages, bytes that are not plain printable text are written as \xHH in uppercase (the
    // NUL in "time 5" shows as 5\x00), and a long word is cut and ended with "...".
    for (const auto& c : cases) {
        const TripParseResult result = parse_trip("t.trip", c.text);
        EXPECT_EQ(result.error, c.error) << "line: " << c.text;
        EXPECT_TRUE(result.commands.empty()) << "line: " << c.text;
    }
}

TEST(TripScriptTest, NamesTheLineOfTheFirstFaultAndKeepsNothing)
{
    const TripParseResult result =
        parse_trip("<stdin>", "# comment\r\n\r\ninit\n  started\ndrive 5 # fine\nbogus 1\ntime x\n");
    EXPECT_EQ(result.error, "<stdin>:6: unknown command 'bogus'");
    EXPECT_TRUE(result.commands.empty());
}

// Empty text, newlines only, a comment only, whitespace with CRLF, or the three leading bytes
// alone all parse with no error and no commands.
TEST(TripScriptTest, EmptyScriptsHaveNoCommands)
{
    for (const char* text : {"", "\n\n", "# only a comment", "   \t  \r\n", "\xEF\xBB\xBF"}) {
        const TripParseResult result = parse_trip("t.trip", text);
        EXPECT_EQ(result.error, "") << text;
        EXPECT_TRUE(result.commands.empty()) << text;
    }
}

}  // namespace
}  // namespace hourwatch::sim
