// The per-frame step: the tachograph's clock.
#include "minute_step.h"

#include <cmath>
#include <optional>

#include "game_log.h"
#include "rules/journal.h"
#include "record/position.h"
#include "rules/minute_evaluation.h"
#include "platform.h"
#include "plugin_files.h"
#include "plugin_state.h"
#include "save_writer.h"
#include "settings_file.h"
#include "status_file.h"
#include "status_minute.h"
#include "status_stage.h"
#include "rules/us_rule_limits.h"

namespace hourwatch {

int32_t decide_activity(bool engine_enabled, bool parking_brake, float truck_speed)
{
    if (!parking_brake && engine_enabled) {
        return activity_drive;
    }
    // Strictly faster than 1 m/s; NaN compares false and so rests.
    return std::fabs(truck_speed) > 1.0f ? activity_drive : activity_rest;
}

static void report_violation(const char* message)
{
    write_game_log(state.game_log, telemetry::log_error, message);
    play_sound(alarm_sound_path);
}

// Logs the minute's violations, in the limit table's order; true when one of them takes the place of
// the status lines.
static bool report_violations(const MinuteViolations& violations, int32_t cycle_hours)
{
    bool lines_replaced = false;
    for (const LimitWords& words : limit_table) {
        if (violations[words.limit]) {
            report_violation(limit_message(words.limit, cycle_hours));
            lines_replaced = lines_replaced || words.takes_status_lines;
        }
    }
    return lines_replaced;
}

// The game clock went back (an older save was loaded): keep the journal as it was in a backup,
// then drop what now lies in the future.
static void rewind(int32_t now)
{
    save_settings(true);
    rewind_journal(state.journal, now);
    state.last_processed_minute = now;
}

// The game moves its clock on by hours when the driver sleeps, takes a ferry or a train, or a later
// save is loaded: no frame of that time was played, so it is Rest from the last processed minute
// on, whatever the controls show. Steps of this many minutes or fewer are frames of play.
constexpr int64_t longest_played_step = 30;

static bool is_clock_jump(int32_t now)
{
    // The 0 that initialisation sets is no minute of play: the first minute of a session is no jump.
    return state.minute_processed &&
           static_cast<int64_t>(now) - static_cast<int64_t>(state.last_processed_minute) > longest_played_step;
}

// Records the Rest from minute since on. A Drive recorded in that very minute lasted no minute: it
// goes, so that the Rest before it goes on.
static void rest_from(int32_t since)
{
    const JournalEntry& head = state.journal[0];
    if (head.type == activity_rest) {
        return;
    }
    const JournalEntry& before = state.journal[1];
    if (head.start_time == since && before.start_time != 0 && before.type == activity_rest) {
        rewind_journal(state.journal, minutes_between(since, 1));
    } else {
        record_activity(state.journal, since, activity_rest);
    }
    request_save();
}

void end_drive_at_close()
{
    const JournalEntry& head = state.journal[0];
    if (state.minute_processed && head.start_time != 0 && head.type == activity_drive) {
        rest_from(state.last_processed_minute);
    }
}

void end_drive_after_crash()
{
    const JournalEntry& head = state.journal[0];
    if (head.start_time == 0 || head.type != activity_drive) {
        return;
    }
    const std::optional<StatusMinute> last_played = read_status_minute(status_file_path).status;
    if (last_played && last_played->minute >= head.start_time) {
        rest_from(last_played->minute);
    }
}

void minute_step()
{
    if (state.paused) {
        return;
    }
    const int32_t now = state.game_time;
    const JournalEntry& current = state.journal[0];

    if (now < state.last_processed_minute || now < current.start_time) {
        // An empty journal (entry 0 starts at 0) ahead of a clock before minute 0 (2^31 minutes or
        // more) has nothing a rewind could drop: once the clock has stopped going back, such a
        // frame only moves the minute on, instead of writing the same backup in every frame.
        if (current.start_time == 0 && now >= state.last_processed_minute) {
            state.last_processed_minute = now;
            return;
        }
        rewind(now);
        return;
    }
    if (now == current.start_time) {
        return;  // the activity in force began this very minute: it lasts at least until the next
    }

    int32_t activity = activity_rest;
    if (is_clock_jump(now)) {
        rest_from(state.last_processed_minute);
    } else {
        activity = decide_activity(state.engine_enabled, state.parking_brake, state.truck_speed);
        if (current.type != activity) {
            record_activity(state.journal, now, activity);
            request_save();
        }
    }

    // now >= last_processed_minute here: the difference "now - last_processed_minute" is below 1
    // only when they are equal. Compared directly, a difference beyond INT_MAX cannot wrap to a
    // negative one and hold the minute back.
    if (now == state.last_processed_minute) {
        return;
    }
    state.last_processed_minute = now;
    state.minute_processed = true;

    const MinuteEvaluation evaluation = evaluate_minute(state.journal, now, state.settings.rule_choice);
    const MinuteViolations violations = violations_of(evaluation, activity == activity_drive);
    if (!report_violations(violations, evaluation.us_cycle_hours)) {
        status_stage(evaluation, state.settings, status_templates_of(state));
    }
    publish_status(evaluation, warning_stage(evaluation, state.settings), violations,
                   record::position_of(evaluation, state.journal, state.position_memo));
}

}  // namespace hourwatch
