// The status template filler on any template of up to 1023 bytes with any values: the line stays
// inside its buffer, is cut to 1023 bytes only once filled, and equals what plain string
// replacement gives. The way the line goes out is chosen for any values and settings without a
// fault (rates of 0 or below, INT_MIN minutes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "status_stage.h"

using namespace hourwatch;
using fuzz_input::check;
using fuzz_input::take;

namespace {

int32_t take_int(const uint8_t*& data, std::size_t& size)
{
    return static_cast<int32_t>(take(data, size, 4));
}

// The same fill with std::string: each placeholder's first occurrence, in order, then the cut.
std::string fill_with_strings(std::string line, const MinuteEvaluation& v)
{
    static const char* const names[] = {
        "#CURRENT_TIME#",        "#CURRENT_REST_TIME#",   "#NEXT_STOP_TIME#",     "#PAUSE_STOP#",
        "#PAUSE_DRIVE#",         "#DAILY_STOP#",          "#DAILY_DRIVE#",        "#DAILY_EXTENDED#",
        "#DAILY_REDUCED#",       "#WEEKLY_STOP#",         "#1_WEEK_DRIVE#",       "#2_WEEK_DRIVE#",
        "#WEEK_1_COMPENSATION#", "#WEEK_2_COMPENSATION#", "#WEEKLY_REDUCED#",     "#PAUSE_REST_LEFT#",
        "#DAILY_REST_LEFT#",     "#WEEKLY_REST_LEFT#",    "#PAUSE_REST_END#",     "#DAILY_REST_END#",
        "#WEEKLY_REST_END#",     "#US_DRIVE_LEFT#",       "#US_SHIFT_LEFT#",      "#US_BREAK_LEFT#",
        "#US_CYCLE_LEFT#",       "#US_BREAK_REST_LEFT#",  "#US_RESET_REST_LEFT#", "#US_RESTART_REST_LEFT#",
    };
    for (const char* name : names) {
        const std::size_t at = line.find(name);
        if (at == std::string::npos) continue;
        char value[text_size];
        fill_status_template(name, v, value);
        line.replace(at, std::strlen(name), value);
    }
    if (line.size() > text_size - 1) line.resize(text_size - 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    MinuteEvaluation v{};
    v.minute = take_int(data, size);
    v.current_activity.start_time = take_int(data, size);
    v.current_activity.type = take_int(data, size);
    v.break_time_left = take_int(data, size);
    v.daily_rest_time_left = take_int(data, size);
    v.weekly_rest_time_left = take_int(data, size);
    v.daily_drive_time = take_int(data, size);
    v.extended_day_count = take_int(data, size);
    v.reduced_rest_count = take_int(data, size);
    v.week_drive_time[0] = take_int(data, size);
    v.week_drive_time[1] = take_int(data, size);
    v.break_rest_left = take_int(data, size);
    v.daily_rest_left = take_int(data, size);
    v.weekly_rest_left = take_int(data, size);
    v.rules = (take_int(data, size) & 1) != 0 ? RuleSet::us : RuleSet::eu;
    v.us = {take_int(data, size), take_int(data, size), take_int(data, size), take_int(data, size),
            take_int(data, size), take_int(data, size), take_int(data, size)};
    derive_figures(v);
    for (WeekRestSummary& week : v.week_rests) {
        week.regular_rests = take_int(data, size);
        week.reduced_rest = take_int(data, size);
        week.compensation_due = take_int(data, size);
    }
    Settings settings{};
    settings.warning_time1 = take_int(data, size);
    settings.warning_time2 = take_int(data, size);
    settings.warning_rate = take_int(data, size);
    settings.warning_rate1 = take_int(data, size);
    settings.warning_rate2 = take_int(data, size);
    const StatusOutput output = choose_status_output(v, settings);
    check(output >= StatusOutput::rest_message && output <= StatusOutput::silent);

    // The rest is the template, as a loaded template holds it: at most 1023 bytes up to a zero.
    // It sits at the end of an exactly sized buffer, so a read past it is caught.
    const std::size_t length = strnlen(reinterpret_cast<const char*>(data), size < text_size ? size : text_size - 1);
    char* status_template = new char[length + 1];
    std::memcpy(status_template, data, length);
    status_template[length] = '\0';

    char line[text_size];
    std::memset(line, 0x55, sizeof line);
    fill_status_template(status_template, v, line);
    check(std::memchr(line, '\0', sizeof line) != nullptr);
    check(std::string(line) == fill_with_strings(status_template, v));
    if (std::memchr(status_template, '#', length) == nullptr) {
        check(std::strcmp(line, status_template) == 0);
    }
    delete[] status_template;
    return 0;
}
