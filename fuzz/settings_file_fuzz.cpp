// The plugin's load of any file content, then a save into that content and a second load: no crash,
// no sanitizer report, and the second load gives back the settings, the templates and the journal
// up to its first empty slot (a save writes back what a load read), the rule set and, under the US
// rules, their templates. An input of odd length is loaded as American Truck Simulator would.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ini_document.h"
#include "plugin_state.h"
#include "settings_file.h"

using namespace hourwatch;

namespace {

PluginState first_load;

// The journal up to its first empty slot.
int filled_prefix(const PluginState& s)
{
    int n = 0;
    while (n < journal_size && s.journal[n].start_time != 0) ++n;
    return n;
}

bool same_texts(const char (&a)[template_count][text_size], const char (&b)[template_count][text_size])
{
    for (int n = 0; n < template_count; ++n) {
        if (std::strcmp(a[n], b[n]) != 0) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const RuleSet game = size % 2 != 0 ? RuleSet::us : RuleSet::eu;
    reset_state_to_loaded();
    state.game_rules = game;
    ini::Document file = ini::Document::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    load_settings_from(file);
    std::memcpy(&first_load, &state, sizeof state);

    save_settings_into(file);
    reset_state_to_loaded();
    state.game_rules = game;
    load_settings_from(ini::Document::parse(file.bytes()));

    const Settings& a = first_load.settings;
    const Settings& b = state.settings;
    const int prefix = filled_prefix(first_load);
    if (std::strcmp(a.profile_name, b.profile_name) != 0 || a.make_backup_on_startup != b.make_backup_on_startup ||
        a.warning_time1 != b.warning_time1 || a.warning_time2 != b.warning_time2 || a.warning_rate != b.warning_rate ||
        a.warning_rate1 != b.warning_rate1 || a.warning_rate2 != b.warning_rate2 ||
        !same_texts(first_load.drive_templates, state.drive_templates) ||
        !same_texts(first_load.rest_templates, state.rest_templates) || a.rule_choice.rules != b.rule_choice.rules ||
        a.rule_choice.us_cycle_hours != b.rule_choice.us_cycle_hours ||
        !same_texts(first_load.us_drive_templates, state.us_drive_templates) ||
        !same_texts(first_load.us_rest_templates, state.us_rest_templates) ||
        std::memcmp(first_load.journal.entries, state.journal.entries,
                    static_cast<std::size_t>(prefix) * sizeof(JournalEntry)) != 0) {
        __builtin_trap();
    }
    return 0;
}
