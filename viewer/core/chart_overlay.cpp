// The chart's overlay: the infringement marks from the record's walk, the weekdays and the hint.
#include "chart_overlay.h"

#include <algorithm>
#include <string>

#include "driver_record.h"
#include "ini_document.h"
#include "record_infringements.h"

namespace orvane {

namespace {

// The rule as the tachograph window names it.
std::string rule_name(hourwatch::report::Rule rule, hourwatch::RuleChoice rules)
{
    switch (rule) {
    case hourwatch::report::Rule::weekly_rest: return "Weekly rest";
    case hourwatch::report::Rule::daily_rest: return "Daily rest";
    case hourwatch::report::Rule::break_time: return "Break";
    case hourwatch::report::Rule::us_cycle: return std::to_string(rules.us_cycle_hours) + "-hour cycle";
    case hourwatch::report::Rule::us_shift: return "14-hour shift";
    case hourwatch::report::Rule::us_driving: return "11-hour driving limit";
    case hourwatch::report::Rule::us_break: return "30-minute break";
    }
    return "Rule";
}

}  // namespace

std::vector<InfringementMark> infringement_marks(const ini::Document& file, std::optional<std::int32_t> now)
{
    namespace report = hourwatch::report;
    const report::DriverRecord record = report::make_driver_record(report::read_journal_sections(file));
    if (record.activities.empty()) {
        return {};
    }
    std::int32_t last = record.activities.back().start_time;
    if (now && *now > last) {
        last = std::min(*now, report::last_record_minute);
    }
    // The rules the report takes from the file's keys, from where it takes them to be complete.
    const hourwatch::RuleChoice rules = report::file_rule_choice(file);
    const std::optional<std::int32_t> first = rules.rules == hourwatch::RuleSet::us
                                                  ? report::us_complete_from(record, last, rules.us_cycle_hours)
                                                  : report::complete_from(record, last);
    if (!first) {
        return {};
    }
    std::vector<InfringementMark> marks;
    for (const report::Infringement& infringement : report::find_infringements(record, *first, last, rules)) {
        marks.push_back({infringement.first_minute, rule_name(infringement.rule, rules)});
    }
    return marks;
}

std::string_view weekday_code(std::int64_t day)
{
    static constexpr std::string_view codes[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
    const std::int64_t weekday = ((day % 7) + 7) % 7;
    return codes[weekday];
}

std::vector<std::string> empty_chart_hint(bool journal_open)
{
    if (journal_open) {
        return {"This journal holds no activity yet.",
                "The plugin writes each change of activity into it as you drive and rest in the game."};
    }
#ifdef _WIN32
    return {"No journal open.",
            "Open the plugin's journal with File/Open (Ctrl+O), or name it when starting OrvaneViewer:",
            "hourwatch.ini in the game's plugins folder, <game>\\bin\\win_x64\\plugins."};
#else
    return {"No journal open.", "Open the plugin's journal with File/Open (Ctrl+O), or name it: OrvaneViewer FILE.",
            "It is hourwatch.ini in the game's plugins folder: <game>/bin/linux_x64/plugins, or",
            "<game>/bin/win_x64/plugins when Steam runs the Windows game."};
#endif
}

}  // namespace orvane
