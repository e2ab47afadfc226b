// OrvaneViewer on Windows: the program's start-up.
//
//   OrvaneViewer.exe [--dashboard [--port N] [--bind ADDRESS]] [--] [FILE_OR_PLUGINS_FOLDER]
//
// The file opens in the chart, else the journal opened last (viewer_command_line.h). With
// --dashboard the phone dashboard serves at once and one line on standard output says where (the
// parent's console when there is one, or wherever standard output was sent). Without it, the
// dashboard serves again when the user left it serving.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "uAbout.h"
#include "uDashboard.h"
#include "uMain.h"
#include "uTachograph.h"
#include "viewer_command_line.h"

namespace {

std::string utf8_of(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

// The arguments after the program's name as the C runtime splits the command line, in UTF-16 (the
// program is linked with -municode, so that any file name comes through), as UTF-8.
std::vector<std::string> command_line_arguments()
{
    std::vector<std::string> out;
    for (int i = 1; i < __argc && __wargv != nullptr; ++i) out.push_back(utf8_of(__wargv[i]));
    return out;
}

// A line on standard output: a GUI program has none of its own, so it is the file or pipe it was
// started with, or else the console of the program that started it.
void print_line(const std::string& line)
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    bool own_console = false;
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        own_console = true;
    }
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    if (own_console) CloseHandle(out);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/, int show)
{
    const orvane::ViewerCommandLine line = orvane::parse_viewer_command_line(command_line_arguments());
    if (!line.error.empty()) {
        print_line("OrvaneViewer: " + line.error);
        print_line(orvane::viewer_usage);
        return 2;
    }
    // The main window, the first and unowned, stands for the program on the taskbar; the About
    // window belongs to it, is made hidden and gets no taskbar entry of its own.
    orvane::TForm1 main_window(instance);  // runs FormCreate
    if (main_window.Handle == nullptr) {
        MessageBoxW(nullptr, L"The main window cannot be made.", orvane::TForm1::caption, MB_ICONERROR | MB_OK);
        return 1;
    }
    orvane::Form1 = &main_window;
    orvane::TForm2 about_window(instance, main_window.Handle);
    orvane::Form2 = &about_window;
    orvane::TForm3 tachograph_window(instance, main_window.Handle);  // hidden until View/Tachograph
    orvane::Form3 = &tachograph_window;
    // Hidden until View/Phone dashboard; it goes before the main window and the dashboard it shows.
    orvane::TForm4 dashboard_window(instance, main_window.Handle, main_window.session().dashboard());
    orvane::Form4 = &dashboard_window;

    ShowWindow(main_window.Handle, show);
    UpdateWindow(main_window.Handle);
    // The journal first: the dashboard serves it from its first answer on.
    main_window.open_at_start(line.file_or_plugins_folder);
    // With --dashboard, where it serves or why it cannot; else as the user left it, and when it
    // cannot, its window says why not once opened.
    const orvane::StartServing served = main_window.session().serve_at_start(line);
    if (!served.error.empty()) {
        print_line("OrvaneViewer: the dashboard cannot serve: " + served.error);
        orvane::Form4 = nullptr;
        orvane::Form3 = nullptr;
        orvane::Form2 = nullptr;
        orvane::Form1 = nullptr;
        return 1;
    }
    if (!served.url.empty()) {
        print_line("Dashboard: " + served.url);
    }

    // Closing the main window ends the loop; the dashboard stops with it.
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!main_window.TranslateShortcut(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    orvane::Form4 = nullptr;
    orvane::Form3 = nullptr;
    orvane::Form2 = nullptr;
    orvane::Form1 = nullptr;
    return static_cast<int>(msg.wParam);
}
