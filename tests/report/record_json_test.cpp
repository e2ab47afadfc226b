// The record's JSON read back by a JSON parser (nlohmann-json): it parses, carries its format
// version, has names for every field (an array holds objects only), and its values are the
// record's; texts from the file come back whole.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "rules/minute_evaluation.h"
#include "position_report.h"
#include "record_journals.h"
#include "record_report.h"
#include "status_file.h"

namespace hourwatch::report {
using nlohmann::json;

namespace {

RecordReport report_of(const std::vector<JournalEntry>& entries, std::string path = "record.ini",
                       std::string profile = "test")
{
    const bool all[3] = {true, true, true};
    return make_record_report(saved_journal(entries), std::move(path), std::move(profile), entries.back().start_time,
                              all);
}

// No positional arrays: every element of every array is an object.
void expect_named_fields(const json& value, const std::string& where)
{
    if (value.is_array()) {
        for (const json& element : value) {
            EXPECT_TRUE(element.is_object()) << where;
            expect_named_fields(element, where + "[]");
        }
    } else if (value.is_object()) {
        for (const auto& [name, field] : value.items()) {
            expect_named_fields(field, where + "." + name);
        }
    }
}

TEST(RecordJsonTest, ParsesWithVersionNamedFieldsAndTheRecordsValues)
{
    const RecordReport report = report_of(busy_three_weeks());
    const json j = json::parse(record_json(report));
    EXPECT_EQ(j.at("format_version"), 1);
    expect_named_fields(j, "");
    EXPECT_EQ(j.at("whole_history"), false);
    EXPECT_EQ(j.at("complete_from_minute"), *report.complete_from);
    EXPECT_EQ(j.at("last_minute"), report.last_minute);

    const json& infringements = j.at("infringements");
    ASSERT_EQ(infringements.size(), report.infringements.size());
    const char* const rules[] = {"weekly_rest", "daily_rest", "break"};
    for (std::size_t i = 0; i < report.infringements.size(); ++i) {
        const record::Infringement& expected = report.infringements[i];
        EXPECT_EQ(infringements[i].at("rule"), rules[static_cast<int>(expected.rule)]);
        EXPECT_EQ(infringements[i].at("first_minute"), expected.first_minute);
        EXPECT_EQ(infringements[i].at("last_minute"), expected.last_minute);
        EXPECT_EQ(infringements[i].at("driving_minutes"), expected.driving_minutes);
    }
    const json& days = j.at("days");
    ASSERT_EQ(days.size(), report.days.size());
    for (std::size_t i = 0; i < report.days.size(); ++i) {
        EXPECT_EQ(days[i].at("day"), report.days[i].day);
        EXPECT_EQ(days[i].at("driving_minutes"), report.days[i].driving_minutes);
        EXPECT_EQ(days[i].at("longest_rest_minutes"), report.days[i].longest_rest_minutes);
        EXPECT_EQ(days[i].at("extended_day"), report.days[i].extended_day);
        EXPECT_EQ(days[i].at("complete"), report.days[i].complete);
    }
    const json& weeks = j.at("weeks");
    ASSERT_EQ(weeks.size(), report.weeks.size());
    for (std::size_t i = 0; i < report.weeks.size(); ++i) {
        EXPECT_EQ(weeks[i].at("week"), report.weeks[i].week);
        EXPECT_EQ(weeks[i].at("compensation_owed_minutes"), report.weeks[i].compensation_owed_minutes);
    }
}

// Under the US rules: the rules named, the US clocks' infringements, and the position's object "us"
// with the status file's very names and values.
TEST(RecordJsonTest, UsRulesNamedWithTheirInfringementsAndThePositionsClocks)
{
    const std::vector<JournalEntry> entries =
        entries_from(3 * minutes_per_week, random_driver(3, 2 * minutes_per_week));
    const bool all[3] = {true, true, true};
    const RecordReport report = make_record_report(saved_journal(entries), "record.ini", "test",
                                                   entries.back().start_time, all, {RuleSet::us, 60});
    const json j = json::parse(record_json(report));
    expect_named_fields(j, "");
    EXPECT_EQ(j.at("rules"), "us");
    EXPECT_EQ(j.at("us_cycle_hours"), 60);
    ASSERT_FALSE(report.infringements.empty());
    EXPECT_EQ(j.at("infringements").size(), report.infringements.size());
    for (const json& i : j.at("infringements")) {
        EXPECT_TRUE(i.at("rule").get<std::string>().starts_with("us_")) << i;
    }
    EXPECT_FALSE(json::parse(record_json(report_of(entries))).contains("rules"));

    Journal journal{};
    for (std::size_t i = 0; i < entries.size() && i < journal_size; ++i) journal[i] = entries[entries.size() - 1 - i];
    const MinuteEvaluation e = evaluate_minute(journal, entries.back().start_time + 30, {RuleSet::us, 60});
    const ReportMinute asked{e.minute, AsOf::asked, ""};
    const json position = json::parse(position_json(journal, e, asked));
    EXPECT_EQ(position.at("rules"), "us");
    EXPECT_EQ(position.at("us_cycle_hours"), 60);
    StatusText status;
    format_status(StatusRecord{e, WarningStage::none, {}, record::position_of(e, journal), false}, status);
    EXPECT_EQ(position.at("us"), json::parse(std::string(status.text, status.length)).at("us"));
    EXPECT_FALSE(json::parse(position_json(journal, evaluate_minute(journal, e.minute), asked)).contains("us"));
}

// A record that never becomes complete, with entries it cannot use: null for the minute, and each
// entry not used with its section and reason.
TEST(RecordJsonTest, NullWhenNeverCompleteAndEachEntryNotUsed)
{
    record::JournalSections journal{};
    journal.slots[0] = {9000, activity_drive};
    journal.slots[1] = {9500, activity_rest};  // out of order
    journal.slots[2] = {100, activity_drive};
    for (int32_t i = 0; i < journal_size; ++i) journal.slot_sections[i] = i;
    const bool all[3] = {true, false, false};
    const json j = json::parse(record_json(make_record_report(journal, "f.ini", "p", 9000, all)));
    EXPECT_TRUE(j.at("complete_from_minute").is_null());
    EXPECT_EQ(j.at("infringements"), json::array());
    EXPECT_FALSE(j.contains("days"));
    const json& unused = j.at("entries_not_used");
    ASSERT_EQ(unused.size(), 2u);
    EXPECT_EQ(unused[0].at("section"), "info1");
    EXPECT_EQ(unused[0].at("reason"), "out_of_order");
    EXPECT_EQ(unused[1].at("section"), "info2");
    EXPECT_EQ(unused[1].at("reason"), "older_than_unused");
}

// The file's name and profile, whatever bytes they hold, come back whole; bytes from 0x80 on as
// the Latin-1 characters the settings file's code page mostly agrees with.
TEST(RecordJsonTest, TextsFromTheFileComeBackWhole)
{
    const std::string path = "C:\\games\\\"quoted\"\\hourwatch.ini";
    const std::string profile = std::string("tab\there, bell\a, ") + "\xe9t\xe9";
    const json j = json::parse(record_json(report_of({{5000, activity_drive}}, path, profile)));
    EXPECT_EQ(j.at("file"), path);
    EXPECT_EQ(j.at("profile"), "tab\there, bell\a, \u00e9t\u00e9");
}

}  // namespace

}  // namespace hourwatch::report
