// The About window TForm2 on Windows: the viewer's name, version, what it reads and its mouse
// controls, shown modally over the main window.
#pragma once

#include <windows.h>

namespace orvane {

class TForm2 {
public:
    static constexpr const wchar_t* class_name = L"TForm2";
    static constexpr const wchar_t* caption = L"Orvane Viewer credits";
    static constexpr int client_width = 160;
    static constexpr int client_height = 144;
    static constexpr const wchar_t* text = L"Orvane Viewer v 1.0\r\n"
                                           L"\r\n"
                                           L"Reading .ini files from\r\n"
                                           L"Orvane tachograph plugin\r\n"
                                           L"for Euro Truck Simulator 2\r\n"
                                           L"\r\n"
                                           L"mouse wheel - zoom\r\n"
                                           L"left mouse button - scroll";

    // Made hidden, owned by the main window (owner), and kept until the program ends.
    TForm2(HINSTANCE instance, HWND owner);
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    HWND Handle = nullptr;  // null once the window is gone (it goes with its owner)
    HWND Label1 = nullptr;  // the eight lines, filling the client area, centred both ways

    // Shows the window and returns when the user has closed it (close box or Escape). Meanwhile
    // the owner takes no input. Returns 2, the result of a window closed without a button.
    int ShowModal();

    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);  // its window's messages

private:
    void draw_label(const DRAWITEMSTRUCT& item) const;

    HFONT font_ = nullptr;
    bool showing_ = false;  // between ShowModal and the window's closing
};

extern TForm2* Form2;

}  // namespace orvane
