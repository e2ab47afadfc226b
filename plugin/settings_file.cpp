// The settings file. Until the file itself is read, every key takes its default, as for a
// missing file: default settings and templates, an empty journal.
#include "settings_file.h"

#include <cstdio>
#include <cstring>

#include "plugin_log.h"
#include "plugin_state.h"

static const char default_drive_template[] =
    "TACHOGRAPH: (o):(#PAUSE_DRIVE#); tm:(#CURRENT_TIME#); st:(#NEXT_STOP_TIME#); ps:(#PAUSE_STOP#); "
    "dl:(#DAILY_STOP#), ex:(#DAILY_EXTENDED#); wk:(#WEEKLY_STOP#)";

static const char default_rest_template[] =
    "TACHOGRAPH: (h):(#CURRENT_REST_TIME#); tm:(#CURRENT_TIME#); ps:(#PAUSE_STOP#); dl:(#DAILY_STOP#), "
    "ex:(#DAILY_EXTENDED#), rd:(#DAILY_REDUCED#); wk:(#WEEKLY_STOP#), rd:(#WEEKLY_REDUCED#); "
    "wk1:(#1_WEEK_DRIVE#), wk2:(#2_WEEK_DRIVE#), wk1cmp:(#WEEK_1_COMPENSATION#), "
    "wk2cmp:(#WEEK_2_COMPENSATION#)";

static_assert(sizeof default_drive_template - 1 == 156);
static_assert(sizeof default_rest_template - 1 == 292);

// Copies text into a template or settings buffer, cut to what the buffer holds.
static void copy_text(char (&target)[text_size], const char* text)
{
    std::snprintf(target, sizeof target, "%s", text);
}

// In the file a template of one space is kept as "_".
static void apply_underscore_rule(char (&text)[text_size])
{
    if (std::strcmp(text, "_") == 0) {
        copy_text(text, " ");
    }
}

void load_settings()
{
    std::memset(state.journal, 0, sizeof state.journal);

    Settings& s = state.settings;
    copy_text(s.profile_name, "noname");
    write_log("read from ini, settings/profile_name=%s", s.profile_name);
    s.make_backup_on_startup = true;
    write_log("read from ini, settings/make_backup=%d", s.make_backup_on_startup ? 1 : 0);
    s.warning_time1 = 60;
    write_log("read from ini, settings/warning_time1=%d", s.warning_time1);
    s.warning_time2 = 30;
    write_log("read from ini, settings/warning_time2=%d", s.warning_time2);
    s.warning_rate = 10;
    write_log("read from ini, settings/warning_rate=%d", s.warning_rate);
    s.warning_rate1 = 5;
    write_log("read from ini, settings/warning_rate1=%d", s.warning_rate1);
    s.warning_rate2 = 1;
    write_log("read from ini, settings/warning_rate2=%d", s.warning_rate2);

    for (int n = 0; n < template_count; ++n) {
        const bool last = n == template_count - 1;
        copy_text(state.drive_templates[n], last ? default_drive_template : "_");
        apply_underscore_rule(state.drive_templates[n]);
        write_log("read from ini, settings/drive_mask%d=%s", n, state.drive_templates[n]);
        copy_text(state.rest_templates[n], last ? default_rest_template : "_");
        apply_underscore_rule(state.rest_templates[n]);
        write_log("read from ini, settings/rest_mask%d=%s", n, state.rest_templates[n]);
    }
}

void save_settings(bool backup)
{
    (void)backup;
}
