// The phone dashboard's window TForm4 on Windows: standard controls, and the QR code painted module
// by module with GDI.
#include "uDashboard.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "dashboard_window.h"
#include "phone_dashboard.h"
#include "wide_text.h"
#include "window_procedure.h"

namespace orvane {

// Dashboard1Click in the main window does nothing while this is null.
TForm4* Form4 = nullptr;

namespace {

// A fixed frame with no sizing border and no maximise box, so the layout the constructor computes
// from client_width and client_height stays as placed.
constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Pixel sizes of the rows, laid out top to bottom in the constructor. The QR code takes whatever
// height these leave.
constexpr int margin = 14;
constexpr int switch_width = 130;
constexpr int switch_height = 40;
constexpr int port_width = 90;
constexpr int state_height = 40;
constexpr int address_row = 30;  // the addresses in large type: read off the screen and typed
constexpr int address_rows = 3;
constexpr int help_height = 52;

// A negative height asks for that character height in pixels, not that cell height.
HFONT make_font(int height, bool bold)
{
    return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

// The id is passed as the HMENU of a child window, which is how its WM_COMMAND notices name it.
// When creation fails, null is returned and no font is sent. FALSE sets the font without an
// immediate redraw.
HWND make_control(HWND parent, HINSTANCE instance, const wchar_t* kind, const wchar_t* text, DWORD style,
                  DWORD ex_style, RECT box, WORD id, HFONT font)
{
    HWND control = CreateWindowExW(ex_style, kind, text, WS_CHILD | WS_VISIBLE | style, box.left, box.top,
                                   box.right - box.left, box.bottom - box.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
    if (control != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// The port typed in the edit; nothing when it is not one from 1 to 65535.
std::optional<std::uint16_t> port_in(HWND edit)
{
    // EM_SETLIMITTEXT keeps typing to 5 characters, so 16 leaves room. Longer text is cut by
    // GetWindowTextW.
    wchar_t text[16] = L"";
    GetWindowTextW(edit, text, 16);
    wchar_t* end = nullptr;
    const unsigned long port = std::wcstoul(text, &end, 10);
    // "8080" gives 8080. An empty text leaves end at text, so it gives nothing. "0" and "70000"
    // fail the range check. Any character after the digits leaves *end non-zero, so that gives
    // nothing too.
    if (end == text || *end != L'\0' || port < 1 || port > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(port);
}

}  // namespace

// The three fonts are made before any control, because the controls are given them at creation.
// The destructor deletes them only after the window and its controls are gone.
TForm4::TForm4(HINSTANCE instance, HWND owner, PhoneDashboard& dashboard)
    : dashboard_(dashboard), text_font_(make_font(15, false)), switch_font_(make_font(18, true)),
      address_font_(make_font(19, true))
{
    // A system colour index plus one is how Win32 takes a system colour as a class background
    // brush.
    register_object_class<TForm4>(instance, class_name, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RECT frame{0, 0, client_width, client_height};
    // The outer frame for this style without a menu (FALSE), so the client area comes out 900 x
    // 640.
    AdjustWindowRectEx(&frame, window_style, FALSE, 0);
    CreateWindowExW(0, class_name, caption, window_style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                    frame.bottom - frame.top, owner, nullptr, instance, this);  // WM_NCCREATE sets Handle
    // Without a window, no controls are made, and Show and FormShow do nothing because they test
    // Handle.
    if (Handle == nullptr) {
        return;
    }
    const int right = client_width - margin;
    int y = margin;
    Switch1 = make_control(Handle, instance, L"BUTTON", L"Start", WS_TABSTOP | BS_PUSHBUTTON, 0,
                           RECT{margin, y, margin + switch_width, y + switch_height}, switch_id, switch_font_);
    Port1 = make_control(Handle, instance, L"EDIT", L"", WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                         RECT{right - port_width, y + 8, right, y + switch_height - 8}, port_id, text_font_);
    // Five digits are enough for 65535, the highest port.
    SendMessageW(Port1, EM_SETLIMITTEXT, 5, 0);
    SetWindowTextW(Port1, std::to_wstring(dashboard_.settings().port).c_str());
    make_control(Handle, instance, L"STATIC", L"Port:", SS_RIGHT | SS_CENTERIMAGE, 0,
                 RECT{right - port_width - 60, y + 8, right - port_width - 8, y + switch_height - 8}, 0, text_font_);
    // y goes from 14 to 14 + 40 + 7 = 61, the top of the state text.
    y += switch_height + margin / 2;
    State1 = make_control(Handle, instance, L"STATIC", L"", SS_LEFT, 0, RECT{margin, y, right, y + state_height}, 0,
                          text_font_);
    y += state_height;
    AddressList1 = make_control(
        Handle, instance, L"LISTBOX", L"", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
        WS_EX_CLIENTEDGE, RECT{margin, y, right, y + address_row * address_rows + 4}, address_list_id, address_font_);
    // Sets the one fixed height every item of this list uses. With LBS_NOINTEGRALHEIGHT, the box
    // keeps exactly three rows plus 4 pixels of edge.
    SendMessageW(AddressList1, LB_SETITEMHEIGHT, 0, address_row);
    y += address_row * address_rows + 4 + margin / 2;
    // The code as large as the room left allows: a phone reads it from further away.
    const int qr_side = client_height - margin - help_height - margin / 2 - y;
    // With y at 202, qr_side is 640 - 14 - 52 - 7 - 202 = 365, and the code spans x 267 to 632.
    // SS_OWNERDRAW makes the static send WM_DRAWITEM to this window, which passes it to
    // draw_qr_code.
    QrCode1 =
        make_control(Handle, instance, L"STATIC", L"", SS_OWNERDRAW, 0,
                     RECT{(client_width - qr_side) / 2, y, (client_width + qr_side) / 2, y + qr_side}, 0, text_font_);
    make_control(Handle, instance, L"STATIC", widen(dashboard_help_text).c_str(), SS_LEFT, 0,
                 RECT{margin, client_height - margin - help_height, right, client_height - margin}, 0, text_font_);
    // Fills the controls with the dashboard's state at creation.
    FormShow();
}

TForm4::~TForm4()
{
    // DestroyWindow ends in WM_NCDESTROY, which nulls the handles. The fonts are deleted after it,
    // once no control uses them.
    if (Handle != nullptr) DestroyWindow(Handle);
    for (HFONT font : {text_font_, switch_font_, address_font_}) {
        if (font != nullptr) DeleteObject(font);
    }
}

void TForm4::Show()
{
    if (Handle == nullptr) return;
    // Refreshed before showing, so a hidden window never comes back showing old state.
    FormShow();
    ShowWindow(Handle, SW_SHOW);
    SetForegroundWindow(Handle);
}

void TForm4::FormShow()
{
    if (Handle == nullptr) return;
    const DashboardWindowView view = dashboard_window_view(dashboard_);
    SetWindowTextW(Switch1, widen(view.switch_text).c_str());
    // The port is editable only while not serving, since it is read at the next start.
    EnableWindow(Port1, view.serving ? FALSE : TRUE);

    // The list is rebuilt from empty each time, so refreshing never duplicates an address.
    SendMessageW(AddressList1, LB_RESETCONTENT, 0, 0);
    for (const std::string& url : view.urls) {
        SendMessageW(AddressList1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(url).c_str()));
    }
    // With an empty list, nothing is selected, and LB_GETCURSEL then gives -1.
    SendMessageW(AddressList1, LB_SETCURSEL, 0, 0);  // none when the list is empty
    // Selecting with LB_SETCURSEL sends no LBN_SELCHANGE, so the code is updated by a direct call.
    AddressList1Change();
    SetWindowTextW(State1, widen(view.state).c_str());
}

void TForm4::Switch1Click()
{
    // A port that is not valid is passed as nothing. The controls are refreshed after
    // switch_serving whatever it did.
    dashboard_.switch_serving(port_in(Port1));
    FormShow();
}

void TForm4::AddressList1Change()
{
    // -1 with no selection. That, or an index past the end of urls, gives empty text.
    const LRESULT chosen = SendMessageW(AddressList1, LB_GETCURSEL, 0, 0);
    const std::vector<std::string> urls = dashboard_.urls();
    const std::string text =
        chosen >= 0 && static_cast<std::size_t>(chosen) < urls.size() ? urls[static_cast<std::size_t>(chosen)] : "";
    // The static is repainted, background erased, only when show returns true.
    if (qr_code_.show(text)) {
        InvalidateRect(QrCode1, nullptr, TRUE);
    }
}

void TForm4::draw_qr_code(const DRAWITEMSTRUCT& item) const
{
    // The whole item gets the face colour first, so a code shown earlier disappears when there is
    // none now.
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const QrModules& modules = qr_code_.modules();
    if (modules.size == 0) {
        return;
    }
    // The placement is relative to the item's rectangle and fits its width and height.
    const QrPlacement placed =
        place_qr_code(modules, item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top);
    const int left = item.rcItem.left + placed.left;
    const int top = item.rcItem.top + placed.top;
    const RECT code{left, top, left + placed.side, top + placed.side};
    // Light modules stay as this white square, so only dark ones are painted below.
    FillRect(item.hDC, &code, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int y = 0; y < modules.size; ++y) {
        for (int x = 0; x < modules.size; ++x) {
            if (modules.at(x, y)) {
                const int module_left = item.rcItem.left + placed.module_left(x);
                const int module_top = item.rcItem.top + placed.module_top(y);
                const RECT module{module_left, module_top, module_left + placed.module, module_top + placed.module};
                FillRect(item.hDC, &module, black);
            }
        }
    }
}

LRESULT TForm4::handle_message(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    // WM_NCCREATE comes before CreateWindowExW returns, so the constructor can already test
    // Handle.
    case WM_NCCREATE: Handle = window; break;
    case WM_COMMAND:
        // The control id is in the low word and the notice in the high word.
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
        // For WM_DRAWITEM, l points to the item to draw.
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        if (item->hwndItem == QrCode1) {
            draw_qr_code(*item);
            // TRUE reports the item as drawn.
            return TRUE;
        }
        break;
    }
    case WM_CLOSE:
        // Closing hides it and the dashboard keeps serving: the menu shows it again.
        ShowWindow(window, SW_HIDE);
        // Returning here without DefWindowProcW keeps WM_CLOSE from destroying the window.
        return 0;
    // The last message a window gets, after its children are gone. From here on, every method
    // finds the handles null and does nothing.
    case WM_NCDESTROY:
        Handle = nullptr;
        Switch1 = Port1 = State1 = AddressList1 = QrCode1 = nullptr;
        break;
    default: break;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace orvane
