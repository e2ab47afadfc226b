// OrvaneViewer on Windows: the program's start-up.
#include <windows.h>

#include "uAbout.h"
#include "uMain.h"
#include "uTachograph.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*command_line*/, int show)
{
    // The main window, the first and unowned, stands for the program on the taskbar; the About
    // window belongs to it, is made hidden and gets no taskbar entry of its own.
    TForm1 main_window(instance);  // runs FormCreate
    if (main_window.Handle == nullptr) {
        MessageBoxW(nullptr, L"The main window cannot be made.", TForm1::caption, MB_ICONERROR | MB_OK);
        return 1;
    }
    Form1 = &main_window;
    TForm2 about_window(instance, main_window.Handle);
    Form2 = &about_window;
    TForm3 tachograph_window(instance, main_window.Handle);  // hidden until View/Tachograph
    Form3 = &tachograph_window;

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
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
    return static_cast<int>(msg.wParam);
}
