// The main window TForm1 on Windows: menu, accelerators, the chart Chart1 and the handlers of its
// commands.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journal_follower.h"
#include "timeline_window.h"

namespace orvane {

class PhoneDashboard;

// File/Open's dialog: what GetOpenFileNameW is given at each showing. It has no file-type filter.
struct OpenDialog {
    std::wstring InitialDir;           // the folder it starts in
    std::wstring DefaultExt = L"ini";  // added to a name typed without an extension

    // Shows the common Open dialog: the chosen file, or nothing when the user cancels.
    std::optional<std::wstring> Execute(HWND owner) const;
};

class TForm1 {
public:
    // Shows the open dialog and gives the chosen file, or nothing when the user cancels.
    using FileChooser = std::function<std::optional<std::wstring>(const OpenDialog& dialog)>;
    // Asks for the game's plugins folder; nothing when the user cancels.
    using FolderChooser = std::function<std::optional<std::filesystem::path>()>;

    static constexpr const wchar_t* class_name = L"TForm1";
    static constexpr const wchar_t* caption = L"Orvane Viewer";
    static constexpr int client_width = 1192;  // the client area at creation
    static constexpr int client_height = 304;
    static constexpr int outer_height = 350;  // held whatever the user drags

    // The menu commands.
    enum Command : WORD { Open1 = 101, Exit1 = 102, Tachograph1 = 151, Dashboard1 = 152, About2 = 201 };

    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle = nullptr;                   // null once the window is closed
    std::unique_ptr<TimelineWindow> Chart1;  // fills the client area
    HMENU MainMenu1 = nullptr;               // File (Open, N1, Exit), View (Tachograph, Phone dashboard), Help (About)
    HACCEL Accelerators = nullptr;           // Ctrl+O, Ctrl+Q, Ctrl+T
    OpenDialog OpenDialog1;

    // Replaces the dialog's showing (tests and the benchmark choose files without a real dialog).
    void SetFileChooser(FileChooser chooser);
    void SetFolderChooser(FolderChooser chooser);

    // The status file the tachograph window follows: the one beside the open journal, or with none
    // open the one in the plugins folder the user chose; empty when there is neither.
    std::filesystem::path status_file() const;

    // The viewer's own settings file (viewer_settings_file() unless a test gives another).
    void set_settings_file(std::filesystem::path file);
    const std::filesystem::path& settings_file() const { return settings_file_; }

    // Opens a journal as File/Open does, and remembers it as the one opened last.
    void open_journal(const std::filesystem::path& file);

    // At start: opens the file or plugins folder's journal the command line names, else the journal
    // opened last while it is still there (start_journal in viewer_command_line.h).
    void open_at_start(const std::optional<std::filesystem::path>& file_or_plugins_folder);

    // The file last opened; nothing before the first.
    const std::optional<std::filesystem::path>& journal_file() const { return journal_.journal_file(); }

    // The phone dashboard: it shows what the chart and the tachograph window show, and serves for as
    // long as the main window lives.
    PhoneDashboard& dashboard() { return *dashboard_; }

    // Turns Ctrl+O, Ctrl+Q and Ctrl+T into their commands; true when msg was one of them.
    bool TranslateShortcut(MSG& msg);

    void FormCreate();
    void FormResize();
    void Open1Click();
    void Exit1Click();
    void Tachograph1Click();
    void Dashboard1Click();
    void About2Click();
    void Chart1MouseWheelUp();
    void Chart1MouseWheelDown();
    void ReloadTimer1Timer();  // reloads the chart when the open journal or the game's minute moved on

    // How often the open journal's time and size are looked at: a save of the plugin shows
    // within a second.
    static constexpr UINT reload_timer_milliseconds = 500;
    static constexpr UINT_PTR ReloadTimer1 = 1;

    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);  // its window's messages

private:
    FileChooser choose_file_;
    FolderChooser choose_folder_;
    std::optional<std::filesystem::path> plugins_folder_;  // chosen when the tachograph came first
    bool asked_for_folder_ = false;                        // asked once, answered or not
    JournalFollower journal_;                              // the file last opened, followed on disk
    std::filesystem::path settings_file_;                  // the viewer's own settings
    std::unique_ptr<PhoneDashboard> dashboard_;

    // The dashboard shows the open journal, or the chosen plugins folder's.
    void follow_in_dashboard();
};

extern TForm1* Form1;

}  // namespace orvane
