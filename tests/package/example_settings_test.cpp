// The commented example settings file of the packages (package/hourwatch-example.ini): it holds
// every key the plugin saves at its default, and explains every placeholder of the README's table,
// each one the plugin fills.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ini_document.h"
#include "rules/minute_evaluation.h"
#include "plugin_state.h"
#include "settings_file.h"
#include "status_stage.h"

namespace hourwatch {

namespace {

std::string read_file(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The lines of text, each with its line end.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::set<std::string> placeholders_in(const std::string& text)
{
    static const std::regex placeholder("#[A-Z0-9_]+#");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        names.insert(it->str());
    }
    return names;
}

TEST(ExampleSettingsTest, HoldsEveryKeyAtItsDefault)
{
    const std::string example = read_file(EXAMPLE_SETTINGS);
    ASSERT_FALSE(example.empty());
    // The plugin's save of its defaults into the example changes nothing: every key is there, with
    // the value the plugin would write.
    reset_state_to_loaded();
    load_settings_from(ini::Document());
    ini::Document document = ini::Document::parse(example);
    save_settings_into(document);
    const std::vector<std::string> saved = lines_of(document.bytes());
    const std::vector<std::string> lines = lines_of(example);
    for (const std::string& line : saved) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "the save writes '" << line << "'";
    }
    EXPECT_TRUE(saved == lines) << "the save changes the example";
    reset_state_to_loaded();
}

TEST(ExampleSettingsTest, ExplainsEveryPlaceholderThePluginFills)
{
    const std::string example = read_file(EXAMPLE_SETTINGS);
    std::string table;  // the placeholder rows of the README's table
    std::ifstream readme(README, std::ios::binary);
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("| `#", 0) == 0) table += line + "\n";
    }
    const std::set<std::string> documented = placeholders_in(table);
    ASSERT_GE(documented.size(), 21u);
    const std::set<std::string> explained = placeholders_in(example);
    for (const std::string& name : documented) {
        EXPECT_TRUE(explained.contains(name)) << name << " is not in the example";
    }
    Journal journal{};
    journal[0] = {1000, activity_drive};
    const MinuteEvaluation evaluation = evaluate_minute(journal, 1060);
    for (const std::string& name : explained) {
        char line[text_size];
        fill_status_template(name.c_str(), evaluation, line);
        EXPECT_NE(std::string(line), name) << name << " is no placeholder of the plugin";
    }
}

}  // namespace
}  // namespace hourwatch
