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

#include "timeline_window.h"
#include "viewer_session.h"

namespace orvane {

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

    // The session the menu's commands act on: the open journal, the plugins folder, the status
    // file, the viewer's settings file and the phone dashboard, serving while the window lives.
    ViewerSession& session() { return session_; }

    // File/Open's open, of a file or a plugins folder's hourwatch.ini; the one at start
    // (ViewerSession::open_at_start). Each shows the journal in the chart and the tachograph.
    void open_journal(const std::filesystem::path& file_or_plugins_folder);
    void open_at_start(const std::optional<std::filesystem::path>& file_or_plugins_folder);

    // Turns Ctrl+O, Ctrl+Q and Ctrl+T into their commands; true when msg was one of them.
    bool TranslateShortcut(MSG& msg);

    // The menu's commands, the chart's wheel and the look at the journal.
    void Open1Click();
    void Exit1Click();
    void Tachograph1Click();
    void Dashboard1Click();
    void About2Click();
    void Chart1MouseWheelUp();
    void Chart1MouseWheelDown();
    void ReloadTimer1Timer();  // reloads the chart when the open journal or the game's minute moved on
    // The window's own events: made, and resized (the outer height held).
    void FormCreate();
    void FormResize();

    // How often the open journal's time and size are looked at: a save of the plugin shows
    // within a second.
    static constexpr UINT reload_timer_milliseconds = 500;
    static constexpr UINT_PTR ReloadTimer1 = 1;

    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);  // its window's messages

private:
    // After an open: the chart repainted and followed, the tachograph window on the journal.
    void show_opened_journal();

    FileChooser choose_file_;
    FolderChooser choose_folder_;
    ViewerSession session_;
};

extern TForm1* Form1;

}  // namespace orvane
