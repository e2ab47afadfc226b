// Every surface prints one position: at many minutes of EU and US journals, the status file's
// "limits", the report's JSON position and the Tachograph window's texts (which the phone's page
// lays out as they are) give the same figures and labels; and a limit passed while driving has been
// driven past for as long as the record's walk has reported its violation.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "position_report.h"
#include "record/driver_record.h"
#include "record/position.h"
#include "record/record_infringements.h"
#include "record_journals.h"
#include "status_file.h"
#include "tachograph_view.h"

namespace hourwatch {

namespace {

using nlohmann::json;

std::string hours_minutes(int32_t minutes)
{
    return orvane::tachograph_duration(minutes);
}

// What the window shows of one limit while driving on.
orvane::TachographLine window_line(const json& limit)
{
    const int32_t left = limit["left_minutes"];
    const std::string clock = limit["due_clock"];
    if (left > 0) {
        return {limit["due_label"], hours_minutes(left) + " (" + clock + ")"};
    }
    return {limit["label"], "overdue by " + hours_minutes(limit["overdue_minutes"]) + " (due " + clock + ")",
            orvane::TachographLineKind::passed};
}

void expect_every_surface_agrees(const record::DriverRecord& played, RuleChoice rules, int32_t stride)
{
    const int32_t first = played.activities.front().start_time;
    const int32_t last = played.activities.back().start_time + 600;
    const std::vector<record::Infringement> infringements = record::find_infringements(played, first, last, rules);
    record::JournalReplay replay(played);
    int checked_passed = 0;
    for (int32_t t = first; t <= last; t += stride) {
        SCOPED_TRACE("minute " + std::to_string(t));
        replay.install(t);
        const Journal& journal = replay.journal();
        const MinuteEvaluation e = evaluate_minute(journal, t, rules);
        const bool driving = journal[0].type == activity_drive;
        const MinuteViolations violations = violations_of(e, driving);
        StatusText text{};
        format_status(StatusRecord{e, WarningStage::none, violations, record::position_of(e, journal), false}, text);
        const std::string status_text(text.text, text.length);
        const json status = json::parse(status_text);
        const json position = json::parse(report::position_json(journal, e, {t, report::AsOf::asked, ""}));

        // The status file and the report: one position.
        ASSERT_EQ(status["limits"], position["limits"]);
        EXPECT_EQ(status["driving_since_break_minutes"], position["driving_since_break_minutes"]);

        // The window (and the page, which lays out the window's view) prints those figures.
        const orvane::TachographView view = orvane::make_tachograph_view(
            {orvane::StatusFileLook::Found::present, status_text, std::chrono::seconds{1}, status_text.size()});
        if (driving) {
            std::vector<orvane::TachographLine> limit_lines;
            for (const json& limit : status["limits"]) limit_lines.push_back(window_line(limit));
            const auto heading = std::find_if(view.lines.begin(), view.lines.end(),
                                              [](const auto& line) { return line.label == "If you keep driving:"; });
            ASSERT_NE(heading, view.lines.end());
            EXPECT_EQ(std::vector<orvane::TachographLine>(
                          heading + 1, heading + 1 + static_cast<std::ptrdiff_t>(limit_lines.size())),
                      limit_lines);
            if (rules.rules == RuleSet::eu) {
                EXPECT_EQ(view.lines[1].value, hours_minutes(status["driving_since_break_minutes"]));
            }
        }
        for (const json& limit : status["limits"]) {
            const Limit which = std::find_if(limit_table, limit_table + limit_count, [&](const LimitWords& w) {
                                    return limit["limit"] == w.key;
                                })->limit;
            if (!violations[which]) continue;
            EXPECT_NE(view.alert.find(limit["label"].get<std::string>() + " overdue by " +
                                      hours_minutes(limit["overdue_minutes"])),
                      std::string::npos)
                << view.alert;
            // Driven past since the walk's run of its violation began, within the Drive in force.
            const auto run =
                std::find_if(infringements.begin(), infringements.end(), [&](const record::Infringement& i) {
                    return i.rule == which && i.first_minute <= t && t <= i.last_minute;
                });
            ASSERT_NE(run, infringements.end()) << limit["limit"];
            if (run->first_minute > journal[0].start_time && !limit_words(which).replaced) {
                EXPECT_EQ(limit["overdue_minutes"], t - run->first_minute) << limit["limit"];
                EXPECT_EQ(limit["due_minute"], run->first_minute) << limit["limit"];
                ++checked_passed;
            }
        }
    }
    EXPECT_GT(checked_passed, 0);
}

TEST(SurfacesAgreeTest, UnderTheEuRules)
{
    for (const uint32_t seed : {3u, 17u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const record::DriverRecord played = report::record_of(
            report::entries_from(10 * minutes_per_week + 360, random_driver(seed, 3 * minutes_per_week)));
        expect_every_surface_agrees(played, eu_rule_choice, 13);
    }
}

TEST(SurfacesAgreeTest, UnderTheUsRules)
{
    for (const int32_t cycle : {70, 60}) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const record::DriverRecord played = report::record_of(
            report::entries_from(10 * minutes_per_week + 360, random_driver(5, 3 * minutes_per_week, 3)));
        expect_every_surface_agrees(played, {RuleSet::us, cycle}, 13);
    }
}

}  // namespace

}  // namespace hourwatch
