// The chart's overlay: the infringement marks from the record's walk, the weekdays and the hint.
#include "chart_overlay.h"

#include <algorithm>
#include <string>

#include "record/driver_record.h"
#include "ini_document.h"
#include "record/record_infringements.h"
#include "rules/limits.h"

namespace orvane {

namespace record = hourwatch::record;

std::vector<InfringementMark> infringement_marks(const ini::Document& file, std::optional<std::int32_t> now,
                                                 std::optional<hourwatch::RuleChoice> status_rules)
{
    // Builds the record from the journal sections, then finds the stretch in which it is complete
    // under the chosen rules. One mark is returned per infringement, at its first minute, labelled
    // with the rule's limit. The result is empty for a record without activities or when no
    // complete stretch exists.
    const record::DriverRecord record = record::make_driver_record(record::read_journal_sections(file));
    if (record.activities.empty()) {
        return {};
    }
    std::int32_t last = record.activities.back().start_time;
    // now only moves the end forward, capped at last_record_minute. With the last activity
    // starting at 5000 and now at 6000, the check runs to 6000; a now of 4000 leaves it at 5000.
    if (now && *now > last) {
        last = std::min(*now, record::last_record_minute);
    }
    // The rules the report takes, from where it takes them to be complete.
    const hourwatch::RuleChoice rules = record::journal_rule_choice(file, status_rules);
    const std::optional<std::int32_t> first = rules.rules == hourwatch::RuleSet::us
                                                  ? record::us_complete_from(record, last, rules.us_cycle_hours)
                                                  : record::complete_from(record, last);
    if (!first) {
        return {};
    }
    std::vector<InfringementMark> marks;
    for (const record::Infringement& infringement : record::find_infringements(record, *first, last, rules)) {
        marks.push_back({infringement.first_minute, hourwatch::limit_label(infringement.rule, rules.us_cycle_hours)});
    }
    return marks;
}

std::string_view weekday_code(std::int64_t day)
{
    static constexpr std::string_view codes[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
    // The double modulo keeps negative days in 0 to 6: day -1 gives ((-1 % 7) + 7) % 7 = 6, "su",
    // and day 0 gives "mo".
    const std::int64_t weekday = ((day % 7) + 7) % 7;
    return codes[weekday];
}

std::vector<std::string> empty_chart_hint(bool journal_open)
{
    // Each string is one line of the hint. An open journal that is empty gets an explanation
    // instead of the open instructions.
    if (journal_open) {
        return {"This journal holds no activity yet.",
                "The plugin writes each change of activity into it as you drive and rest in the game."};
    }
#ifdef _WIN32
    // The text depends on the build: the Windows text names the Windows plugins folder, and the
    // other text also names that folder for the Windows game run by Steam.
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
