// OrvaneViewer on Windows: the program's start-up.
#include <windows.h>

#include "uAbout.h"
#include "uMain.h"
#include "uTachograph.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*command_line*/, int show)
{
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

    ShowWindow(main_window.Handle, show);
    UpdateWindow(main_window.Handle);

    // Closing the main window ends the loop.
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!main_window.TranslateShortcut(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    orvane::Form3 = nullptr;
    orvane::Form2 = nullptr;
    orvane::Form1 = nullptr;
    return static_cast<int>(msg.wParam);
}
