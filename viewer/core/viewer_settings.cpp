// The viewer's settings file, read and written as an INI file.
#include "viewer_settings.h"

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>

#include "ini_document.h"

namespace orvane {

namespace {

constexpr std::string_view journal_section = "viewer";
constexpr std::string_view journal_key = "last_journal";
constexpr std::string_view dashboard_section = "dashboard";

using KeyValue = std::pair<std::string_view, std::string_view>;

// An environment variable as a path; empty when unset or empty.
std::filesystem::path environment_path(const char* name)
{
#ifdef _WIN32
    // Read wide, so that a user name outside the code page still makes a valid path.
    const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
    // Read as a wide string so the path is built from wchar_t, which carries characters the narrow
    // code page lacks.
    const wchar_t* value = _wgetenv(wide_name.c_str());
#else
    const char* value = std::getenv(name);
#endif
    // Unset and set-but-empty are treated alike: both give an empty path, which callers read as
    // "no such folder".
    return value != nullptr && *value != 0 ? std::filesystem::path(value) : std::filesystem::path();
}

// Paths are kept as UTF-8 on every system.
std::string utf8_of(const std::filesystem::path& path)
{
    // Stored as UTF-8 whatever the native path encoding, and path_of_utf8 reverses it, so a
    // remembered path reads back the same on either system.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path path_of_utf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// Sets the values of one section in one replacement of the file.
bool write_viewer_settings(const std::filesystem::path& file, std::string_view section,
                           std::initializer_list<KeyValue> values)
{
    // An empty settings path means nothing is remembered; every write reports failure without
    // touching the disk.
    if (file.empty()) {
        return false;
    }
    std::error_code error;
    // A failure to create the folder is ignored here; it shows up as the failed write below.
    std::filesystem::create_directories(file.parent_path(), error);
    std::string bytes;
    // A missing or unreadable file starts from an empty document. Otherwise the existing sections
    // and keys are kept and only the given values are set.
    ini::Document document = ini::read_file(file, bytes) ? ini::Document::parse(bytes) : ini::Document();
    for (const KeyValue& value : values) {
        document.write_string(section, value.first, value.second);
    }

    std::filesystem::path part = file;
    part += ".new";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const std::string text = document.bytes();
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            out.close();
            // A failed write removes the partial ".new" file and leaves the settings file as it
            // was.
            std::filesystem::remove(part, error);
            return false;
        }
    }
    std::filesystem::rename(part, file, error);
    // The rename replaces an existing file; its error_code is the result.
    return !error;
}

}  // namespace

std::filesystem::path viewer_settings_file()
{
#ifdef _WIN32
    const std::filesystem::path base = environment_path("APPDATA");
#else
    std::filesystem::path base = environment_path("XDG_CONFIG_HOME");
    // Falls back to ~/.config only when XDG_CONFIG_HOME is unset or empty and HOME is set.
    if (base.empty() && !environment_path("HOME").empty()) {
        base = environment_path("HOME") / ".config";
    }
#endif
    // With no base folder the result stays empty, which disables both reading and writing.
    return base.empty() ? base : base / "hourwatch" / "OrvaneViewer.ini";
}

std::optional<std::string> read_viewer_setting(const std::filesystem::path& file, std::string_view section,
                                               std::string_view key)
{
    std::string bytes;
    if (file.empty() || !ini::read_file(file, bytes)) {
        return std::nullopt;
    }
    const ini::Document document = ini::Document::parse(bytes);
    const std::optional<std::string_view> value = document.find_value(section, key);
    if (!value) {
        return std::nullopt;
    }
    // Copied, because the view points into the local document that ends with this call.
    return std::string(*value);
}

bool write_viewer_setting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view value)
{
    return write_viewer_settings(file, section, {{key, value}});
}

std::optional<std::filesystem::path> remembered_journal(const std::filesystem::path& file)
{
    const std::optional<std::string> value = read_viewer_setting(file, journal_section, journal_key);
    // An empty value counts as nothing remembered.
    if (!value || value->empty()) {
        return std::nullopt;
    }
    const std::filesystem::path journal = path_of_utf8(*value);
    std::error_code error;
    // A stored path that is gone, a folder, or cannot be checked gives nothing, so the start opens
    // nothing rather than a stale name.
    if (!std::filesystem::is_regular_file(journal, error)) {
        return std::nullopt;
    }
    return journal;
}

bool remember_journal(const std::filesystem::path& file, const std::filesystem::path& journal)
{
    std::error_code error;
    // Made absolute so that a relative name given at start still finds the journal from another
    // working folder. If that fails, the path is kept as given.
    std::filesystem::path absolute = std::filesystem::absolute(journal, error);
    if (error) {
        absolute = journal;
    }
    // Opened again: the file stays as it is, and the Open costs no write.
    const std::string value = utf8_of(absolute.lexically_normal());
    // The optional equals the string only when the key exists with exactly this value.
    if (read_viewer_setting(file, journal_section, journal_key) == value) {
        return true;
    }
    return write_viewer_setting(file, journal_section, journal_key, value);
}

DashboardSettings load_dashboard_settings(const std::filesystem::path& file)
{
    DashboardSettings settings;
    std::string bytes;
    if (file.empty() || !ini::read_file(file, bytes)) {
        return settings;
    }
    const ini::Document document = ini::Document::parse(bytes);
    settings.serving = document.read_int(dashboard_section, "serving", 0) != 0;
    // The current port (8733 by default) is passed as the default, so a missing key keeps it.
    // Values such as -1 or 70000 fail the range check and keep it too.
    const std::int32_t port = document.read_int(dashboard_section, "port", settings.port);
    if (port >= 0 && port <= 65535) {
        settings.port = static_cast<std::uint16_t>(port);
    }
    return settings;
}

bool save_dashboard_settings(const std::filesystem::path& file, const DashboardSettings& settings)
{
    const std::string port = std::to_string(settings.port);
    // Both keys are set in one document, so they land in a single replacement of the file.
    return write_viewer_settings(file, dashboard_section, {{"serving", settings.serving ? "1" : "0"}, {"port", port}});
}

}  // namespace orvane
