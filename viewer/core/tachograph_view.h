// What the tachograph window shows, worked out from one look at the status file: the light's
// colour, a headline, a table of figures and a line saying how current it all is. Knows no
// toolkit: a front-end paints these texts and colours as they are (tachograph_layout places them).
//
// The words are the driver's: each limit is named with what it asks ("Break in 0:25", "Daily rest
// must begin in 0:12"), a limit passed says by how much ("overdue by 0:17"), and the clocks of the
// future say what they assume ("If you keep driving", "If you rest on"). Under the US rules (the file
// says "rules": "us") the limits are the four clocks, named as the game's log names them ("14-hour
// shift ends in 3:10"). Durations are hours and minutes, "4:26".
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chart_colour.h"
#include "tachograph_status.h"

namespace orvane {

// off: nothing current to go by (no file, a file not valid, a file gone stale, a paused game);
// green: within every limit; amber: a limit within the first warning time; red: within the second
// warning time, or a limit broken this minute.
enum class TachographLight { off, green, amber, red };

constexpr ChartColour light_colour(TachographLight light)
{
    switch (light) {
    case TachographLight::green: return make_colour(0, 150, 60);
    case TachographLight::amber: return make_colour(235, 160, 0);
    case TachographLight::red: return make_colour(210, 20, 20);
    case TachographLight::off: break;
    }
    return colour_grey;
}

// figure: a label and its value; heading: a label alone that says what the figures below it assume;
// passed: a limit passed, its value painted in the red of the light.
enum class TachographLineKind { figure, heading, passed };

struct TachographLine {
    std::string label;
    std::string value;
    TachographLineKind kind = TachographLineKind::figure;
    friend bool operator==(const TachographLine&, const TachographLine&) = default;
};

// One figure shown large: the nearest limit while driving, the first rest still to take while resting.
struct TachographFigure {
    std::string label;  // "Break in", "Break overdue by", "Daily rest complete in"
    std::string value;  // "0:25"
    std::string note;   // "at mo 12:31", "due mo 12:31"
    friend bool operator==(const TachographFigure&, const TachographFigure&) = default;
};

struct TachographView {
    TachographLight light = TachographLight::off;
    std::string headline;               // the activity in force, or why there is nothing to show
    std::string alert;                  // the nearest limit or the limits passed; empty when there are none
    TachographFigure main;              // the figure the phone's page shows large; empty with none
    std::vector<TachographLine> lines;  // the figures, in the order shown
    std::string state;                  // how current the figures are
    friend bool operator==(const TachographView&, const TachographView&) = default;
};

// The view of one look at the status file: its figures and words as the file gives them, the limits
// nearest first.
TachographView make_tachograph_view(const StatusFileLook& look);

// The same, with the look's text already checked (parse_status of look.text).
TachographView make_tachograph_view(const StatusFileLook& look, const StatusParse& parse);

// One look at the status file for a window that shows view: the view made anew, and true when it
// differs from what the window shows (the window repaints).
bool refresh_tachograph_view(const std::filesystem::path& status_file, TachographView& view);

// "4:26", "123:05", "0:05", "-0:05": hours and minutes.
std::string tachograph_duration(std::int32_t minutes);

// "45 s", "3 min", "2 h 05 min": how long ago the file changed.
std::string tachograph_age(std::chrono::seconds age);

}  // namespace orvane
