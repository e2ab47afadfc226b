// The open journal followed on disk: its stamp looked at, and the chart refilled when it moved on.
#include "journal_follower.h"

#include <system_error>
#include <utility>

#include "chart_overlay.h"
#include "journal_bars.h"
#include "status_minute.h"
#include "tachograph_status.h"
#include "viewer_ini.h"

namespace orvane {

void JournalFollower::open(std::filesystem::path path, TimelineSeries& series, ChartOverlay& overlay)
{
    journal_file_ = std::move(path);
    loaded_.reset();
    if (const std::optional<JournalStamp> stamp = look()) {
        load(*stamp, series, overlay);
    } else {
        overlay = ChartOverlay{};
        overlay.journal_open = true;
        series.Clear();  // a name that is not there: an empty chart, no message
    }
}

bool JournalFollower::follow(TimelineSeries& series, ChartOverlay& overlay, TimelineChart& chart)
{
    const std::optional<JournalStamp> stamp = look();
    if (!stamp || stamp == loaded_) {
        return false;  // gone (the last chart stays), or unchanged with the same live minute
    }
    const KeptView kept = chart.keep_view();
    load(*stamp, series, overlay);
    chart.restore_view(kept);
    return true;
}

std::optional<JournalStamp> JournalFollower::look() const
{
    if (!journal_file_) {
        return std::nullopt;
    }
    std::error_code error;
    JournalStamp stamp;
    stamp.time = std::filesystem::last_write_time(*journal_file_, error);
    if (!error) stamp.size = std::filesystem::file_size(*journal_file_, error);
    if (error) {
        return std::nullopt;
    }
    stamp.live_minute = live_minute(look_at_status_file(status_file_for_journal(*journal_file_)));
    return stamp;
}

void JournalFollower::load(const JournalStamp& stamp, TimelineSeries& series, ChartOverlay& overlay)
{
    loaded_ = stamp;
    const ViewerIni AIni = ViewerIni::open(*journal_file_);
    ChartOverlay fresh;
    fresh.journal_open = true;
    series.Clear();
    for (const JournalBar& bar : build_journal_bars(AIni)) {
        if (!fresh.first_minute) fresh.first_minute = bar.start;
        series.Add(bar.length, bar.label, bar.colour);
    }
    // While a fresh status file lies beside the journal the entry in force grows with the minute.
    if (const std::optional<JournalBar> bar =
            stamp.live_minute ? entry_in_force_bar(AIni, *stamp.live_minute) : std::nullopt) {
        if (!fresh.first_minute) fresh.first_minute = bar->start;
        fresh.entry_in_force = true;
        series.Add(bar->length, bar->label, bar->colour);
    }
    // The rules of the file's keys, else of the status file beside it, as the report takes them.
    std::optional<hourwatch::RuleChoice> status_rules;
    const StatusFileLook look = look_at_status_file(status_file_for_journal(*journal_file_));
    if (look.found == StatusFileLook::Found::present) {
        if (const hourwatch::StatusMinuteReading reading = hourwatch::parse_status_minute(look.text); reading.status) {
            status_rules =
                hourwatch::RuleChoice{reading.status->us_rules ? hourwatch::RuleSet::us : hourwatch::RuleSet::eu,
                                      reading.status->us_cycle_hours};
        }
    }
    fresh.marks = infringement_marks(AIni.document(), stamp.live_minute, status_rules);
    overlay = std::move(fresh);
}

}  // namespace orvane
