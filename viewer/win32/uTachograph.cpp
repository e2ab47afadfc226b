// The tachograph window TForm3 on Windows: GDI over the tachograph's texts and colour.
#include "uTachograph.h"

#include <string>

#include "wide_text.h"
#include "window_procedure.h"

namespace orvane {

TForm3* Form3 = nullptr;

namespace {

constexpr int margin = 14;
constexpr int light_size = 40;
constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Heights in pixels of the type: legible from the driver's seat.
constexpr int headline_height = 22;
constexpr int alert_height = 18;
constexpr int label_height = 15;
constexpr int value_height = 21;

HFONT make_font(int height, bool bold)
{
    return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

void text_at(HDC dc, HFONT font, const std::string& text, RECT box, UINT align, COLORREF colour)
{
    SelectObject(dc, font);
    SetTextColor(dc, colour);
    std::wstring wide = widen(text);
    DrawTextW(dc, wide.data(), static_cast<int>(wide.size()), &box, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

TForm3::TForm3(HINSTANCE instance, HWND owner)
    : headline_font_(make_font(headline_height, true)), alert_font_(make_font(alert_height, true)),
      label_font_(make_font(label_height, false)), value_font_(make_font(value_height, true))
{
    register_object_class<TForm3>(instance, class_name, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    view_ = make_tachograph_view(StatusFileLook{});
    RECT frame{0, 0, client_width, client_height};
    AdjustWindowRectEx(&frame, window_style, FALSE, 0);
    CreateWindowExW(0, class_name, caption, window_style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                    frame.bottom - frame.top, owner, nullptr, instance, this);  // WM_NCCREATE sets Handle
}

TForm3::~TForm3()
{
    if (Handle != nullptr) DestroyWindow(Handle);
    for (HFONT font : {headline_font_, alert_font_, label_font_, value_font_}) {
        if (font != nullptr) DeleteObject(font);
    }
}

void TForm3::SetStatusFile(const std::filesystem::path& path)
{
    status_file_ = path;
    Timer1Timer();
}

void TForm3::Show()
{
    if (Handle == nullptr) return;
    Timer1Timer();
    SetTimer(Handle, Timer1, refresh_milliseconds, nullptr);
    ShowWindow(Handle, SW_SHOW);
    SetForegroundWindow(Handle);
}

void TForm3::Timer1Timer()
{
    if (refresh_tachograph_view(status_file_, view_) && Handle != nullptr) {
        InvalidateRect(Handle, nullptr, TRUE);
    }
}

RECT TForm3::light_box()
{
    return RECT{margin, margin, margin + light_size, margin + light_size};
}

void TForm3::paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Handle, &client);
    const COLORREF text_colour = GetSysColor(COLOR_WINDOWTEXT);
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ old_font = SelectObject(dc, label_font_);

    // The light, and the activity beside it.
    const COLORREF light = light_colour(view_.light);  // 0x00BBGGRR, as a COLORREF
    const HBRUSH brush = CreateSolidBrush(light);
    const HGDIOBJ old_brush = SelectObject(dc, brush);
    const HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const RECT lamp = light_box();
    Ellipse(dc, lamp.left, lamp.top, lamp.right, lamp.bottom);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(brush);
    const int left = margin + light_size + margin;
    text_at(dc, headline_font_, view_.headline, RECT{left, margin, client.right - margin, margin + light_size}, DT_LEFT,
            text_colour);
    int y = margin + light_size + margin / 2;

    const int alert_row = alert_height + 8;
    if (!view_.alert.empty()) {
        text_at(dc, alert_font_, view_.alert, RECT{margin, y, client.right - margin, y + alert_row}, DT_LEFT, light);
    }
    y += alert_row + margin / 2;

    const int row = value_height + 7;
    for (const TachographLine& line : view_.lines) {
        const RECT box{margin, y, client.right - margin, y + row};
        text_at(dc, label_font_, line.label, box, DT_LEFT, text_colour);
        text_at(dc, value_font_, line.value, box, DT_RIGHT, text_colour);
        y += row;
    }

    const int state_row = label_height + 8;
    text_at(dc, view_.lines.empty() ? alert_font_ : label_font_, view_.state,
            RECT{margin, client.bottom - margin - state_row, client.right - margin, client.bottom - margin}, DT_LEFT,
            view_.lines.empty() ? text_colour : colour_grey);
    SelectObject(dc, old_font);
}

LRESULT TForm3::handle_message(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_NCCREATE: Handle = window; break;
    case WM_TIMER:
        if (w == Timer1) {
            Timer1Timer();
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint_struct;
        HDC dc = BeginPaint(window, &paint_struct);
        paint(dc);
        EndPaint(window, &paint_struct);
        return 0;
    }
    case WM_CLOSE:
        // Closing hides it: the menu shows it again, following the same file.
        KillTimer(window, Timer1);
        ShowWindow(window, SW_HIDE);
        return 0;
    case WM_NCDESTROY: Handle = nullptr; break;
    default: break;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace orvane
