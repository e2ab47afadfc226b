// The phone dashboard's window TForm4 on Windows (View > Phone dashboard...): the switch that starts
// and stops serving, the port, the addresses a phone on this network opens in large type, and the
// QR code of the one chosen. Owned by the main window and not modal; closing it only hides it, so
// the dashboard keeps serving until the program ends.
#pragma once

#include <windows.h>

#include <string>

#include "dashboard_qr.h"

namespace orvane {

class PhoneDashboard;

class TForm4 {
public:
    static constexpr const wchar_t* class_name = L"TForm4";
    static constexpr const wchar_t* caption = L"Phone dashboard";
    static constexpr int client_width = 900;
    static constexpr int client_height = 640;

    // The controls' identifiers, as their WM_COMMAND notices carry them.
    enum ControlId : WORD { switch_id = 401, port_id = 402, address_list_id = 403 };

    TForm4(HINSTANCE instance, HWND owner, PhoneDashboard& dashboard);
    ~TForm4();
    TForm4(const TForm4&) = delete;
    TForm4& operator=(const TForm4&) = delete;

    HWND Handle = nullptr;        // null once the window is gone (it goes with its owner)
    HWND Switch1 = nullptr;       // Start / Stop
    HWND Port1 = nullptr;         // the port asked for at the next start
    HWND State1 = nullptr;        // serving or not, and why not
    HWND AddressList1 = nullptr;  // the page's address for each of the machine's addresses
    HWND QrCode1 = nullptr;       // the code of the address chosen in the list, drawn by the window

    // Shows the window with the dashboard as it is now, or brings it forward when it is up.
    void Show();
    // Fills the controls from the dashboard (after a start from elsewhere, a command line's).
    void FormShow();
    void Switch1Click();
    void AddressList1Change();

    // The text the QR code shows now; empty when it shows none.
    const std::string& qr_text() const { return qr_code_.text(); }

    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);  // its window's messages

private:
    void draw_qr_code(const DRAWITEMSTRUCT& item) const;

    PhoneDashboard& dashboard_;
    ShownQrCode qr_code_;
    HFONT text_font_ = nullptr;
    HFONT switch_font_ = nullptr;
    HFONT address_font_ = nullptr;
};

extern TForm4* Form4;

}  // namespace orvane
