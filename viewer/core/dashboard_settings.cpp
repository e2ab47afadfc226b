// The dashboard's choices in the viewer's settings file, read and written as an INI file.
#include "dashboard_settings.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "ini_document.h"

namespace orvane {

namespace {

// The one section both load and save use, so a saved file reads back the same.
constexpr const char* section = "dashboard";

// An environment variable as a path; empty when unset or empty.
std::filesystem::path environment_path(const char* name)
{
#ifdef _WIN32
    // Read wide, so that a user name outside the code page still makes a valid path.
    const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wide_name.c_str());
#else
    const char* value = std::getenv(name);
#endif
    // An empty variable counts as unset, so an empty XDG_CONFIG_HOME falls back to HOME/.config.
    return value != nullptr && *value != 0 ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path viewer_settings_file()
{
#ifdef _WIN32
    const std::filesystem::path base = environment_path("APPDATA");
#else
    std::filesystem::path base = environment_path("XDG_CONFIG_HOME");
    if (base.empty() && !environment_path("HOME").empty()) {
        base = environment_path("HOME") / ".config";
    }
#endif
    // No base gives an empty path, which load answers with defaults and save refuses.
    return base.empty() ? base : base / "hourwatch" / "OrvaneViewer.ini";
}

DashboardSettings load_dashboard_settings(const std::filesystem::path& file)
{
    DashboardSettings settings;
    std::string bytes;
    if (file.empty() || !ini::read_file(file, bytes)) {
        return settings;
    }
    const ini::Document document = ini::Document::parse(bytes);
    // Any nonzero value means serving.
    settings.serving = document.read_int(section, "serving", 0) != 0;
    const std::int32_t port = document.read_int(section, "port", settings.port);
    // An out-of-range number keeps the default: 70000 is ignored, while 0 is kept and means a port
    // the system chooses.
    if (port >= 0 && port <= 65535) {
        settings.port = static_cast<std::uint16_t>(port);
    }
    return settings;
}

bool save_dashboard_settings(const std::filesystem::path& file, const DashboardSettings& settings)
{
    if (file.empty()) {
        return false;
    }
    std::error_code error;
    // Its error is not checked here; a folder that could not be made shows as a failed write
    // below.
    std::filesystem::create_directories(file.parent_path(), error);
    std::string bytes;
    // The existing file is parsed so that its other sections and keys survive; an unreadable one
    // starts an empty document.
    ini::Document document = ini::read_file(file, bytes) ? ini::Document::parse(bytes) : ini::Document();
    document.write_string(section, "serving", settings.serving ? "1" : "0");
    document.write_string(section, "port", std::to_string(settings.port));

    std::filesystem::path part = file;
    // Written to OrvaneViewer.ini.new and renamed over the file, so a write that fails leaves the
    // old file whole.
    part += ".new";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const std::string text = document.bytes();
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            std::filesystem::remove(part, error);
            return false;
        }
    }
    std::filesystem::rename(part, file, error);
    return !error;
}

}  // namespace orvane
