// The phone dashboard's window TForm4 on Windows: standard controls, and the QR code painted module
// by module with GDI.
#include "uDashboard.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "phone_dashboard.h"
#include "wide_text.h"
#include "window_procedure.h"

namespace orvane {

TForm4* Form4 = nullptr;

namespace {

constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int margin = 14;
constexpr int switch_width = 130;
constexpr int switch_height = 40;
constexpr int port_width = 90;
constexpr int state_height = 40;
constexpr int address_row = 30;  // the addresses in large type: read off the screen and typed
constexpr int address_rows = 3;
constexpr int help_height = 52;

constexpr const wchar_t* help_text =
    L"Open the address in the browser of a phone or tablet on the same network as this computer, or "
    L"scan the code with its camera. The page only shows the tachograph: nothing can be changed from "
    L"it. A new address is made each time the dashboard starts.";

HFONT make_font(int height, bool bold)
{
    return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

HWND make_control(HWND parent, HINSTANCE instance, const wchar_t* kind, const wchar_t* text, DWORD style,
                  DWORD ex_style, RECT box, WORD id, HFONT font)
{
    HWND control = CreateWindowExW(ex_style, kind, text, WS_CHILD | WS_VISIBLE | style, box.left, box.top,
                                   box.right - box.left, box.bottom - box.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
    if (control != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// The port typed in the edit, or 0 when it is not one from 1 to 65535.
std::uint16_t port_in(HWND edit)
{
    wchar_t text[16] = L"";
    GetWindowTextW(edit, text, 16);
    wchar_t* end = nullptr;
    const unsigned long port = std::wcstoul(text, &end, 10);
    return end != text && *end == L'\0' && port >= 1 && port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
}

}  // namespace

TForm4::TForm4(HINSTANCE instance, HWND owner, PhoneDashboard& dashboard)
    : dashboard_(dashboard), text_font_(make_font(15, false)), switch_font_(make_font(18, true)),
      address_font_(make_font(19, true))
{
    register_object_class<TForm4>(instance, class_name, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RECT frame{0, 0, client_width, client_height};
    AdjustWindowRectEx(&frame, window_style, FALSE, 0);
    CreateWindowExW(0, class_name, caption, window_style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                    frame.bottom - frame.top, owner, nullptr, instance, this);  // WM_NCCREATE sets Handle
    if (Handle == nullptr) {
        return;
    }
    const int right = client_width - margin;
    int y = margin;
    Switch1 = make_control(Handle, instance, L"BUTTON", L"Start", WS_TABSTOP | BS_PUSHBUTTON, 0,
                           RECT{margin, y, margin + switch_width, y + switch_height}, switch_id, switch_font_);
    Port1 = make_control(Handle, instance, L"EDIT", L"", WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                         RECT{right - port_width, y + 8, right, y + switch_height - 8}, port_id, text_font_);
    SendMessageW(Port1, EM_SETLIMITTEXT, 5, 0);
    SetWindowTextW(Port1, std::to_wstring(dashboard_.settings().port).c_str());
    make_control(Handle, instance, L"STATIC", L"Port:", SS_RIGHT | SS_CENTERIMAGE, 0,
                 RECT{right - port_width - 60, y + 8, right - port_width - 8, y + switch_height - 8}, 0, text_font_);
    y += switch_height + margin / 2;
    State1 = make_control(Handle, instance, L"STATIC", L"", SS_LEFT, 0, RECT{margin, y, right, y + state_height}, 0,
                          text_font_);
    y += state_height;
    AddressList1 = make_control(
        Handle, instance, L"LISTBOX", L"", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
        WS_EX_CLIENTEDGE, RECT{margin, y, right, y + address_row * address_rows + 4}, address_list_id, address_font_);
    SendMessageW(AddressList1, LB_SETITEMHEIGHT, 0, address_row);
    y += address_row * address_rows + 4 + margin / 2;
    // The code as large as the room left allows: a phone reads it from further away.
    const int qr_side = client_height - margin - help_height - margin / 2 - y;
    QrCode1 =
        make_control(Handle, instance, L"STATIC", L"", SS_OWNERDRAW, 0,
                     RECT{(client_width - qr_side) / 2, y, (client_width + qr_side) / 2, y + qr_side}, 0, text_font_);
    make_control(Handle, instance, L"STATIC", help_text, SS_LEFT, 0,
                 RECT{margin, client_height - margin - help_height, right, client_height - margin}, 0, text_font_);
    FormShow();
}

TForm4::~TForm4()
{
    if (Handle != nullptr) DestroyWindow(Handle);
    for (HFONT font : {text_font_, switch_font_, address_font_}) {
        if (font != nullptr) DeleteObject(font);
    }
}

void TForm4::Show()
{
    if (Handle == nullptr) return;
    FormShow();
    ShowWindow(Handle, SW_SHOW);
    SetForegroundWindow(Handle);
}

void TForm4::FormShow()
{
    if (Handle == nullptr) return;
    const bool serving = dashboard_.running();
    SetWindowTextW(Switch1, serving ? L"Stop" : L"Start");
    EnableWindow(Port1, serving ? FALSE : TRUE);

    SendMessageW(AddressList1, LB_RESETCONTENT, 0, 0);
    for (const std::string& url : dashboard_.urls()) {
        SendMessageW(AddressList1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(url).c_str()));
    }
    SendMessageW(AddressList1, LB_SETCURSEL, 0, 0);  // none when the list is empty
    AddressList1Change();

    std::string state;
    if (!error_.empty()) {
        state = "Not serving: " + error_ + ".";
    } else if (!serving) {
        state = "Not serving. Start lets phones on this network open the tachograph.";
    } else if (dashboard_.asked_port() != 0 && dashboard_.port() != dashboard_.asked_port()) {
        state = "Serving on port " + std::to_string(dashboard_.port()) + ": port " +
                std::to_string(dashboard_.asked_port()) + " was taken.";
    } else {
        state = "Serving on port " + std::to_string(dashboard_.port()) + ".";
    }
    SetWindowTextW(State1, widen(state).c_str());
}

void TForm4::Switch1Click()
{
    error_.clear();
    if (dashboard_.running()) {
        dashboard_.stop(true);
    } else if (const std::uint16_t port = port_in(Port1); port == 0) {
        error_ = "the port is a number from 1 to 65535";
    } else {
        error_ = dashboard_.start("0.0.0.0", port, true);
    }
    FormShow();
}

void TForm4::AddressList1Change()
{
    const LRESULT chosen = SendMessageW(AddressList1, LB_GETCURSEL, 0, 0);
    const std::vector<std::string> urls = dashboard_.urls();
    const std::string text =
        chosen >= 0 && static_cast<std::size_t>(chosen) < urls.size() ? urls[static_cast<std::size_t>(chosen)] : "";
    if (text == qr_text_) {
        return;
    }
    qr_text_ = text;
    qr_modules_ = text.empty() ? QrModules{} : qr_modules_of(text);
    InvalidateRect(QrCode1, nullptr, TRUE);
}

void TForm4::draw_qr_code(const DRAWITEMSTRUCT& item) const
{
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (qr_modules_.size == 0) {
        return;
    }
    // Whole pixels per module and the light border around: what a camera needs to read it.
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;
    const int side = qr_modules_.size + 2 * qr_quiet_zone;
    const int scale = std::max(1, std::min(width, height) / side);
    const int left = item.rcItem.left + (width - side * scale) / 2;
    const int top = item.rcItem.top + (height - side * scale) / 2;
    const RECT code{left, top, left + side * scale, top + side * scale};
    FillRect(item.hDC, &code, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int y = 0; y < qr_modules_.size; ++y) {
        for (int x = 0; x < qr_modules_.size; ++x) {
            if (qr_modules_.at(x, y)) {
                const int module_left = left + (x + qr_quiet_zone) * scale;
                const int module_top = top + (y + qr_quiet_zone) * scale;
                const RECT module{module_left, module_top, module_left + scale, module_top + scale};
                FillRect(item.hDC, &module, black);
            }
        }
    }
}

LRESULT TForm4::handle_message(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_NCCREATE: Handle = window; break;
    case WM_COMMAND:
        if (LOWORD(w) == switch_id && HIWORD(w) == BN_CLICKED) {
            Switch1Click();
            return 0;
        }
        if (LOWORD(w) == address_list_id && HIWORD(w) == LBN_SELCHANGE) {
            AddressList1Change();
            return 0;
        }
        break;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        if (item->hwndItem == QrCode1) {
            draw_qr_code(*item);
            return TRUE;
        }
        break;
    }
    case WM_CLOSE:
        // Closing hides it and the dashboard keeps serving: the menu shows it again.
        ShowWindow(window, SW_HIDE);
        return 0;
    case WM_NCDESTROY:
        Handle = nullptr;
        Switch1 = Port1 = State1 = AddressList1 = QrCode1 = nullptr;
        break;
    default: break;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace orvane
