// The settings file. A load reads the file once and takes every value with the effects of the
// Windows profile functions; a save reads the file once, applies every write in memory (so that
// lines a person added stay as they are) and replaces the file whole.
#include "settings_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "plugin_files.h"
#include "plugin_log.h"
#include "plugin_state.h"
#include "record/driver_record.h"
#include "rules/us_rule_limits.h"

namespace hourwatch {

static const char settings_section[] = "settings";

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

// Under the US rules: the four clocks as an electronic logging device shows them, and while off
// duty also the rest still needed for the break, the 10-hour reset and the 34-hour restart.
static const char default_us_drive_template[] =
    "TACHOGRAPH: DRIVE #US_DRIVE_LEFT# | SHIFT #US_SHIFT_LEFT# | BREAK #US_BREAK_LEFT# | CYCLE #US_CYCLE_LEFT#; "
    "tm:(#CURRENT_TIME#); st:(#NEXT_STOP_TIME#)";

static const char default_us_rest_template[] =
    "TACHOGRAPH: OFF DUTY #CURRENT_REST_TIME#; tm:(#CURRENT_TIME#); DRIVE #US_DRIVE_LEFT# | SHIFT #US_SHIFT_LEFT# | "
    "BREAK #US_BREAK_LEFT# | CYCLE #US_CYCLE_LEFT#; rest left: 30M #US_BREAK_REST_LEFT# | 10H #US_RESET_REST_LEFT# | "
    "34H #US_RESTART_REST_LEFT#";

// Copies text into a template or settings buffer, cut to what the buffer holds.
static void copy_text(char (&target)[text_size], const std::string& text)
{
    const std::size_t length = text.size() < text_size - 1 ? text.size() : text_size - 1;
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// "info" and the slot number: the journal section of a slot.
struct SectionName {
    char text[24];
};

static SectionName journal_section(long long slot)
{
    SectionName name;
    std::snprintf(name.text, sizeof name.text, "info%lld", slot);
    return name;
}

static void load_int(const ini::Document& file, const char* key, int32_t default_value, int32_t& value, bool logged)
{
    value = file.read_int(settings_section, key, default_value);
    if (logged) {
        write_log("read from ini, settings/%s=%d", key, value);
    }
}

// In the file a template of one space is kept as "_": the value "_" reads as one space. Logged when
// logged is true.
static void load_template(const ini::Document& file, const char* key, const char* default_value,
                          char (&text)[text_size], bool logged)
{
    const std::string value = file.read_string(settings_section, key, default_value);
    copy_text(text, value == "_" ? std::string(" ") : value);
    if (logged) {
        write_log("read from ini, settings/%s=%s", key, text);
    }
}

// The ten templates of one rule set: the keys PREFIXdrive_maskN and PREFIXrest_maskN. The plugin log
// names the EU rules' only, as it always has: it is the same log under either rule set.
static void load_templates(const ini::Document& file, const char* prefix, const char* drive_default,
                           const char* rest_default, char (&drive)[template_count][text_size],
                           char (&rest)[template_count][text_size], bool logged)
{
    logged = logged && prefix[0] == '\0';
    for (int n = 0; n < template_count; ++n) {
        const bool last = n == template_count - 1;
        char key[24];
        std::snprintf(key, sizeof key, "%sdrive_mask%d", prefix, n);
        load_template(file, key, last ? drive_default : "_", drive[n], logged);
        std::snprintf(key, sizeof key, "%srest_mask%d", prefix, n);
        load_template(file, key, last ? rest_default : "_", rest[n], logged);
    }
}

void read_settings(const ini::Document& file, RuleChoice otherwise, bool logged, SavedState& value)
{
    Settings& s = value.settings;
    copy_text(s.profile_name, file.read_string(settings_section, "profile_name", "noname"));
    if (logged) {
        write_log("read from ini, settings/profile_name=%s", s.profile_name);
    }
    s.make_backup_on_startup = file.read_int(settings_section, "make_backup_on_startup", 1) != 0;
    if (logged) {
        write_log("read from ini, settings/make_backup=%d", s.make_backup_on_startup ? 1 : 0);
    }
    load_int(file, "warning_time1", 60, s.warning_time1, logged);
    load_int(file, "warning_time2", 30, s.warning_time2, logged);
    load_int(file, "warning_rate", 10, s.warning_rate, logged);
    load_int(file, "warning_rate1", 5, s.warning_rate1, logged);
    load_int(file, "warning_rate2", 1, s.warning_rate2, logged);

    // Neither key is logged: the rule set shows in the status lines.
    s.rule_choice = record::file_rule_choice(file, otherwise);

    load_templates(file, "", default_drive_template, default_rest_template, value.drive_templates, value.rest_templates,
                   logged);
    if (s.rule_choice.rules == RuleSet::us) {
        load_templates(file, "us_", default_us_drive_template, default_us_rest_template, value.us_drive_templates,
                       value.us_rest_templates, logged);
    } else {
        std::memset(value.us_drive_templates, 0, sizeof value.us_drive_templates);
        std::memset(value.us_rest_templates, 0, sizeof value.us_rest_templates);
    }
}

void load_settings_value(const ini::Document& file, RuleSet game_rules, bool logged, SavedState& value)
{
    value.journal = record::read_journal_sections(file).slots;
    read_settings(file, {game_rules, us_cycle_hours_default}, logged, value);
}

// The settings, the templates and the journal of from into to: the state and a save's copy of it,
// which name them alike.
template <class From, class To>
static void copy_settings(const From& from, To& to)
{
    to.settings = from.settings;
    std::memcpy(to.drive_templates, from.drive_templates, sizeof to.drive_templates);
    std::memcpy(to.rest_templates, from.rest_templates, sizeof to.rest_templates);
    std::memcpy(to.us_drive_templates, from.us_drive_templates, sizeof to.us_drive_templates);
    std::memcpy(to.us_rest_templates, from.us_rest_templates, sizeof to.us_rest_templates);
    to.journal = from.journal;
}

void load_settings_from(const ini::Document& file)
{
    // Large for a stack that may be a game thread's: one copy for the program, used by one caller
    // at a time.
    static SavedState loaded;
    load_settings_value(file, state.game_rules, true, loaded);
    copy_settings(loaded, state);
}

void load_settings()
{
    try {
        std::string bytes;
        ini::read_file(settings_file_path, bytes);  // a missing or unreadable file reads as empty: defaults
        load_settings_from(ini::Document::parse(bytes));
    } catch (...) {
        // Out of memory while reading: nothing may escape into the game. The defaults apply.
        load_settings_from(ini::Document());
    }
}

static void write_int(ini::Document& file, const char* section, const char* key, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    file.write_string(section, key, text);
}

static void write_template(ini::Document& file, const char* key, const char* text)
{
    file.write_string(settings_section, key, std::strcmp(text, " ") == 0 ? "_" : text);
}

static void write_templates(ini::Document& file, const char* prefix, const char (&drive)[template_count][text_size],
                            const char (&rest)[template_count][text_size])
{
    for (int n = 0; n < template_count; ++n) {
        char key[24];
        std::snprintf(key, sizeof key, "%sdrive_mask%d", prefix, n);
        write_template(file, key, drive[n]);
        std::snprintf(key, sizeof key, "%srest_mask%d", prefix, n);
        write_template(file, key, rest[n]);
    }
}

void copy_saved_state(SavedState& saved)
{
    copy_settings(state, saved);
}

void save_settings_into(ini::Document& file)
{
    // Large for a stack that may be a game thread's: one copy for the program, used by one caller
    // at a time.
    static SavedState saved;
    copy_saved_state(saved);
    save_settings_into(file, saved);
}

void save_settings_into(ini::Document& file, const SavedState& saved)
{
    const Settings& s = saved.settings;
    file.write_string(settings_section, "profile_name", s.profile_name);
    file.write_string(settings_section, "make_backup_on_startup", s.make_backup_on_startup ? "1" : "0");
    write_int(file, settings_section, "warning_time1", s.warning_time1);
    write_int(file, settings_section, "warning_time2", s.warning_time2);
    write_int(file, settings_section, "warning_rate", s.warning_rate);
    write_int(file, settings_section, "warning_rate1", s.warning_rate1);
    write_int(file, settings_section, "warning_rate2", s.warning_rate2);
    // The US rules are named, so that the report and the viewer judge the file by them; the EU
    // rules' file stays as it was before there were two rule sets, and so does the 70-hour cycle.
    if (s.rule_choice.rules == RuleSet::us) {
        file.write_string(settings_section, "rules", "us");
        if (s.rule_choice.us_cycle_hours == us_cycle_hours_short) {
            write_int(file, settings_section, "us_cycle", us_cycle_hours_short);
        }
    }

    write_templates(file, "", saved.drive_templates, saved.rest_templates);
    if (s.rule_choice.rules == RuleSet::us) {
        write_templates(file, "us_", saved.us_drive_templates, saved.us_rest_templates);
    }

    for (int slot = 0; slot < journal_size; ++slot) {
        const JournalEntry& entry = saved.journal[slot];
        const SectionName section = journal_section(slot);
        if (entry.start_time != 0) {
            write_int(file, section.text, "start_time", entry.start_time);
            write_int(file, section.text, "type", entry.type);
        } else {
            file.remove_section(section.text);  // an empty slot has no section
        }
    }
}

// Characters that cannot stand in a file name on Windows or Linux, or would lead out of the backup
// folder.
static bool unfit_for_file_name(unsigned char c, bool first)
{
    return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr || (first && c == '.');
}

// How many bytes just before cut belong to a UTF-8 character that goes on past cut: 0 when the cut
// splits no such character.
static std::size_t utf8_bytes_before_cut(const char* text, std::size_t cut)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto is_continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    for (std::size_t back = 1; back <= 3 && back <= cut; ++back) {
        const std::size_t lead = cut - back;
        if (is_continuation(lead)) {
            continue;
        }
        const unsigned char b = byte(lead);
        const std::size_t length = b >= 0xF0 && b <= 0xF4   ? 4
                                   : b >= 0xE0 && b <= 0xEF ? 3
                                   : b >= 0xC2 && b <= 0xDF ? 2
                                                            : 1;
        if (length <= back) {
            return 0;  // the character ends before the cut
        }
        // A true sequence: every byte after the lead, up to its length, is a continuation byte.
        for (std::size_t i = lead + 1; i < lead + length; ++i) {
            if (text[i] == '\0' || !is_continuation(i)) {
                return 0;
            }
        }
        return back;
    }
    return 0;
}

void make_backup_path(char (&path)[path_size], const char* profile_name, const LocalTime& time)
{
    char prefix[path_size];
    std::snprintf(prefix, sizeof prefix, "%s/%s", backup_folder_path, backup_name_prefix);
    char suffix[path_size];
    std::snprintf(suffix, sizeof suffix, "_%.4d-%.2d-%.2d-%.2d-%.2d-%.2d.bak", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);

    // The name is cut to what the path leaves room for; a UTF-8 character that the cut would split
    // goes whole. (Other bytes are characters of their own, as in code page 1252.)
    const std::size_t fixed = std::strlen(prefix) + std::strlen(suffix);
    const std::size_t room = fixed < path_size - 1 ? path_size - 1 - fixed : 0;
    std::size_t length = std::strlen(profile_name);
    if (length > room) {
        length = room - utf8_bytes_before_cut(profile_name, room);
    }

    std::size_t end = 0;
    auto append = [&](char c) {
        if (end < path_size - 1) path[end++] = c;
    };
    for (const char* p = prefix; *p != '\0'; ++p) append(*p);
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(profile_name[i]);
        append(unfit_for_file_name(c, i == 0) ? '_' : profile_name[i]);
    }
    for (const char* p = suffix; *p != '\0'; ++p) append(*p);
    path[end] = '\0';
}

// Reads the file a save is about to replace. A missing file reads as empty; false when the file is
// there but cannot be read whole (a folder, too large, no permission): the save must then leave it.
static bool read_existing(const char* path, std::string& bytes)
{
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (error) {
        return false;
    }
    return !exists || ini::read_file(path, bytes);
}

void write_settings_file(const char* path, const SavedState& saved)
{
    try {
        std::string before;
        if (!read_existing(path, before)) {
            return;
        }
        ini::Document file = ini::Document::parse(before);
        save_settings_into(file, saved);
        const std::string after = file.bytes();
        if (after != before) {
            replace_file(path, after.data(), after.size());
        }
    } catch (...) {
        // Out of memory: the save fails like any other, leaving the file as it was.
    }
}

void save_settings(bool backup)
{
    char path[path_size];
    std::snprintf(path, sizeof path, "%s", settings_file_path);
    if (backup) {
        const LocalTime now = local_time();
        create_folder(backup_folder_path);
        make_backup_path(path, state.settings.profile_name, now);
    }
    static SavedState saved;  // see save_settings_into
    copy_saved_state(saved);
    write_settings_file(path, saved);
}

}  // namespace hourwatch
