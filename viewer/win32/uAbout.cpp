// The About window TForm2 on Windows: a label and a modal loop, nothing else.
#include "uAbout.h"

#include "window_procedure.h"

namespace orvane {

TForm2* Form2 = nullptr;

namespace {

constexpr DWORD window_style = WS_POPUP | WS_CAPTION | WS_SYSMENU;  // a close box, no sizing

HFONT create_tahoma(HWND window)
{
    HDC dc = GetDC(window);
    const int pixels_per_inch = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc != nullptr) ReleaseDC(window, dc);
    LOGFONTW font{};
    font.lfHeight = -MulDiv(8, pixels_per_inch > 0 ? pixels_per_inch : 96, 72);  // 8 points
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, L"Tahoma", LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// Puts window in the middle of owner (or of the screen without one).
void centre_over(HWND window, HWND owner)
{
    RECT area{};
    if (owner == nullptr || !GetWindowRect(owner, &area)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    RECT own{};
    GetWindowRect(window, &own);
    const int x = area.left + (area.right - area.left - (own.right - own.left)) / 2;
    const int y = area.top + (area.bottom - area.top - (own.bottom - own.top)) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TForm2::TForm2(HINSTANCE instance, HWND owner)
{
    register_object_class<TForm2>(instance, class_name, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));

    RECT frame{0, 0, client_width, client_height};
    AdjustWindowRectEx(&frame, window_style, FALSE, 0);
    CreateWindowExW(WS_EX_DLGMODALFRAME, class_name, caption, window_style, CW_USEDEFAULT, CW_USEDEFAULT,
                    frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance,
                    this);  // WM_NCCREATE sets Handle
    if (Handle == nullptr) {
        return;
    }
    // The label draws itself (SS_OWNERDRAW): a static control cannot centre several lines from top
    // to bottom.
    Label1 = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, client_width,
                             client_height, Handle, nullptr, instance, nullptr);
    font_ = create_tahoma(Handle);
    if (Label1 != nullptr) SendMessageW(Label1, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

TForm2::~TForm2()
{
    if (Handle != nullptr) DestroyWindow(Handle);
    if (font_ != nullptr) DeleteObject(font_);
}

int TForm2::ShowModal()
{
    constexpr int closed = 2;
    if (Handle == nullptr || showing_) {
        return closed;
    }
    HWND owner = GetWindow(Handle, GW_OWNER);
    centre_over(Handle, owner);
    if (owner != nullptr) EnableWindow(owner, FALSE);
    showing_ = true;
    ShowWindow(Handle, SW_SHOW);
    SetFocus(Handle);

    MSG msg;
    while (showing_ && Handle != nullptr) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the program ends: the main loop sees it too
            break;
        }
        if (got == -1) {
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    showing_ = false;

    // The owner is enabled before this window hides, so that it, not another program, becomes
    // active again.
    if (owner != nullptr && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (Handle != nullptr) ShowWindow(Handle, SW_HIDE);
    if (owner != nullptr && IsWindow(owner)) SetActiveWindow(owner);
    return closed;
}

void TForm2::draw_label(const DRAWITEMSTRUCT& item) const
{
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ original = SelectObject(item.hDC, font_);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    RECT measured = item.rcItem;
    DrawTextW(item.hDC, text, -1, &measured, DT_CENTER | DT_NOPREFIX | DT_CALCRECT);
    RECT lines = item.rcItem;
    lines.top += (item.rcItem.bottom - item.rcItem.top - (measured.bottom - measured.top)) / 2;
    DrawTextW(item.hDC, text, -1, &lines, DT_CENTER | DT_NOPREFIX);
    SelectObject(item.hDC, original);
}

LRESULT TForm2::handle_message(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_NCCREATE: Handle = window; break;
    case WM_CLOSE:
        showing_ = false;  // hidden by ShowModal, never destroyed: the next Help/About shows it again
        return 0;
    case WM_KEYDOWN:
        if (w == VK_ESCAPE) {
            SendMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        if (item->hwndItem == Label1) {
            draw_label(*item);
            return TRUE;
        }
        break;
    }
    case WM_NCDESTROY:
        Handle = nullptr;
        Label1 = nullptr;
        showing_ = false;
        break;
    default: break;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace orvane
