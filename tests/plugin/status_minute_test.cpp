// The minute read back out of a status file, as the plugin does after a crash: the plugin's own
// text gives its minute back, and every text that fails a check of the viewer's gives none.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <initializer_list>

#include <gtest/gtest.h>

#include "journal_builder.h"
#include "minute_evaluation.h"
#include "scratch_directory.h"
#include "status_file.h"
#include "status_minute.h"

using namespace hourwatch;

namespace {

// The pieces one after the other (appended, not added: GCC 12 at -O3 warns wrongly about a text
// added before a temporary string).
std::string joined(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const std::string_view piece : pieces) text += piece;
    return text;
}

// The fields the plugin reads, around others it passes over.
std::string status_text(const std::string& version, const std::string& minute, const std::string& clock,
                        const std::string& others = R"("activity": "drive", "figures": {"a": [1, 2.5e3, null]})")
{
    return joined(
        {"{\"format_version\": ", version, ", ", others, ", \"minute\": ", minute, ", \"clock\": ", clock, "}"});
}

TEST(StatusMinuteTest, ThePluginsOwnStatusTextGivesItsMinuteBack)
{
    for (const bool paused : {false, true}) {
        const int32_t t = JournalBuilder(10560).drive(30).rest(20).drive(10).install();
        const MinuteEvaluation e = evaluate_minute(state.journal, t);
        StatusText text{};
        format_status(StatusRecord{e, WarningStage::none, violations_of(e, true), paused}, text);
        EXPECT_EQ(status_minute_of({text.text, text.length}), t);
    }
    reset_state_to_loaded();
}

TEST(StatusMinuteTest, TextsThatFailACheckGiveNoMinute)
{
    // Lists in lists, the innermost 32 and 33 levels below the object.
    const std::string deep = std::string(32, '[') + std::string(32, ']');
    const std::string too_deep = std::string(33, '[') + std::string(33, ']');
    const struct {
        const char* what;
        std::string text;
        std::optional<int32_t> minute;
    } cases[] = {
        {"the three fields", status_text("1", "10620", R"("mo 09:00")"), 10620},
        {"blanks around", joined({" \r\n\t", status_text("1", "10620", R"("mo 09:00")"), "\n"}), 10620},
        {"a version of 1.0 is the whole number 1", status_text("1.0", "10620", R"("mo 09:00")"), 10620},
        {"minute 0", status_text("1", "0", R"("mo 00:00")"), 0},
        {"nested 32 levels down", status_text("1", "10620", R"("mo 09:00")", joined({"\"x\": ", deep})), 10620},
        {"nested 33 levels down", status_text("1", "10620", R"("mo 09:00")", joined({"\"x\": ", too_deep})),
         std::nullopt},
        {"a later format", status_text("2", "10620", R"("mo 09:00")"), std::nullopt},
        {"no format version", R"({"minute": 10620, "clock": "mo 09:00"})", std::nullopt},
        {"a minute that is not whole", status_text("1", "10620.5", R"("mo 09:00")"), std::nullopt},
        {"a minute before minute 0", status_text("1", "-1", R"("mo 00:-01")"), std::nullopt},
        {"a minute beyond 32 bits", status_text("1", "2147483648", R"("-- 00:00")"), std::nullopt},
        {"a minute in quotes", status_text("1", R"("10620")", R"("mo 09:00")"), std::nullopt},
        {"a minute with a leading zero", status_text("1", "010620", R"("mo 09:00")"), std::nullopt},
        {"a clock of another minute", status_text("1", "10620", R"("mo 09:01")"), std::nullopt},
        {"no clock", R"({"format_version": 1, "minute": 10620})", std::nullopt},
        {"a repeated minute: the last, 5, counts and disagrees with the clock",
         status_text("1", "5", R"("mo 09:00")", R"("minute": 7, "minute": 10620)"), std::nullopt},
        {"a repeated minute, the last agreeing",
         status_text("1", "10620", R"("mo 09:00")", R"("minute": 7, "clock": "mo 00:07")"), 10620},
        {"a repeated minute, the last no number",
         R"({"format_version": 1, "minute": 10620, "clock": "mo 09:00", "minute": "x"})", std::nullopt},
        {"cut short", status_text("1", "10620", R"("mo 09:00")").substr(0, 60), std::nullopt},
        {"something after the object", status_text("1", "10620", R"("mo 09:00")") + " {}", std::nullopt},
        {"a list, not an object", joined({"[", status_text("1", "10620", R"("mo 09:00")"), "]"}), std::nullopt},
        {"a bad escape elsewhere", status_text("1", "10620", R"("mo 09:00")", R"("x": "\q")"), std::nullopt},
        {"a lone surrogate elsewhere", status_text("1", "10620", R"("mo 09:00")", R"("x": "\ud800")"), std::nullopt},
        {"a whole surrogate pair", status_text("1", "10620", R"("mo 09:00")", R"("x": "\ud83d\ude9a")"), 10620},
        {"a control character in a string", status_text("1", "10620", "\"mo\t09:00\""), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(status_minute_of(c.text), c.minute);
    }
}

TEST(StatusMinuteTest, TheFileIsReadUpTo64KiB)
{
    ScratchDirectory directory;
    const std::string text = status_text("1", "10620", R"("mo 09:00")");
    const auto write = [&](const std::string& content) {
        std::FILE* file = std::fopen("status.json", "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    };
    EXPECT_EQ(read_status_minute("status.json"), std::nullopt);  // missing
    write(text + std::string(status_file_max_size - text.size(), ' '));
    EXPECT_EQ(read_status_minute("status.json"), 10620);
    write(text + std::string(status_file_max_size - text.size() + 1, ' '));
    EXPECT_EQ(read_status_minute("status.json"), std::nullopt);
    std::filesystem::create_directory("folder.json");
    EXPECT_EQ(read_status_minute("folder.json"), std::nullopt);
}

}  // namespace
