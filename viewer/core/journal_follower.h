// The open journal followed on disk, for both front-ends: the file last opened, what the chart was
// loaded from, and the reload when that moved on. A front-end calls follow from its timer (and the
// Qt one from its file watch too) and repaints when it reloaded; the follower keeps the user's view.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "timeline_chart.h"

namespace orvane {

// What a chart was loaded from: the journal's time and size on disk, and the game's minute the
// entry in force was drawn to (nothing without a fresh, valid status file beside the journal).
struct JournalStamp {
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    std::optional<std::int32_t> live_minute;

    friend bool operator==(const JournalStamp&, const JournalStamp&) = default;
};

class JournalFollower {
public:
    // Opens path and fills series from it: the bars of its journal, and the entry in force drawn to
    // the status file's minute while that is live; and overlay: where the bars begin, whether the
    // entry in force is drawn, and the marks of the record's infringements up to that minute. A name
    // that is not there gives an empty series, and the chart follows the file once it is there.
    void open(std::filesystem::path path, TimelineSeries& series, ChartOverlay& overlay);

    // One look at the open journal and the status file beside it. When either stamp moved on since
    // the last load (the plugin replaced the journal, or the game's minute moved), refills series
    // and overlay and gives chart back the view it had (KeptView), and returns true: the front-end
    // repaints. Another file of the folder changing reloads nothing; a journal that is gone, or none
    // open, leaves the chart as it is.
    bool follow(TimelineSeries& series, ChartOverlay& overlay, TimelineChart& chart);

    // The file last opened; nothing before the first Open.
    const std::optional<std::filesystem::path>& journal_file() const { return journal_file_; }

private:
    std::optional<JournalStamp> look() const;
    void load(const JournalStamp& stamp, TimelineSeries& series, ChartOverlay& overlay);

    std::optional<std::filesystem::path> journal_file_;
    std::optional<JournalStamp> loaded_;  // nothing while the file has not been there since the Open
};

}  // namespace orvane
