// The tachograph window TForm3 on Windows: GDI over the tachograph's texts and colour.
#include "uTachograph.h"

#include <algorithm>
#include <string>

#include "wide_text.h"
#include "window_procedure.h"

namespace orvane {

// Tachograph1Click and show_opened_journal in the main window do nothing while this is null.
TForm3* Form3 = nullptr;

namespace {

// A fixed frame: fit_height alone changes its height.
constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

HFONT make_font(int height, bool bold)
{
    return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

// Heights in pixels of the type of each font: legible from the driver's seat.
HFONT make_font(TachographFont font)
{
    // Any value not listed falls to the 15-pixel bold font below, as state_bold does.
    switch (font) {
    case TachographFont::headline: return make_font(22, true);
    case TachographFont::alert: return make_font(18, true);
    case TachographFont::label: return make_font(15, false);
    case TachographFont::value: return make_font(21, true);
    case TachographFont::state: return make_font(15, false);
    case TachographFont::state_bold: break;
    }
    return make_font(15, true);
}

RECT to_rect(const PixelRect& box)
{
    return RECT{box.left, box.top, box.right, box.bottom};
}

}  // namespace

// A memory DC compatible with the screen, so text can be measured before the window exists or
// while it is hidden.
TForm3::TForm3(HINSTANCE instance, HWND owner) : measure_dc_(CreateCompatibleDC(nullptr))
{
    // fonts_ is indexed by the font's enum value, from 0 to tachograph_font_count - 1.
    for (int i = 0; i < tachograph_font_count; ++i) fonts_[i] = make_font(static_cast<TachographFont>(i));
    register_object_class<TForm3>(instance, class_name, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // The view starts from an empty StatusFileLook, so the first paint has something to draw
    // before any file is set.
    view_ = make_tachograph_view(StatusFileLook{});
    RECT frame{0, 0, client_width, client_height};
    AdjustWindowRectEx(&frame, window_style, FALSE, 0);
    CreateWindowExW(0, class_name, caption, window_style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                    frame.bottom - frame.top, owner, nullptr, instance, this);  // WM_NCCREATE sets Handle
}

TForm3::~TForm3()
{
    if (Handle != nullptr) DestroyWindow(Handle);
    if (measure_dc_ != nullptr) DeleteDC(measure_dc_);  // before the fonts selected in it
    for (HFONT font : fonts_) {
        if (font != nullptr) DeleteObject(font);
    }
}

void TForm3::SetStatusFile(const std::filesystem::path& path)
{
    // The window is refreshed at once for the new file, then by the timer.
    status_file_ = path;
    Timer1Timer();
}

void TForm3::Show()
{
    if (Handle == nullptr) return;
    // Refreshed and grown to fit before it shows, then followed every refresh_milliseconds.
    Timer1Timer();
    fit_height();
    SetTimer(Handle, Timer1, refresh_milliseconds, nullptr);
    ShowWindow(Handle, SW_SHOW);
    SetForegroundWindow(Handle);
}

void TForm3::Timer1Timer()
{
    // Grown and repainted only when refresh_tachograph_view returns true.
    if (refresh_tachograph_view(status_file_, view_) && Handle != nullptr) {
        fit_height();
        InvalidateRect(Handle, nullptr, TRUE);
    }
}

RECT TForm3::light_box()
{
    return RECT{tachograph_margin, tachograph_margin, tachograph_margin + tachograph_light_size,
                tachograph_margin + tachograph_light_size};
}

TachographLayout TForm3::layout() const
{
    RECT client{0, 0, client_width, client_height};
    // Before the window exists, or after it is gone, the nominal client size is used.
    if (Handle != nullptr) GetClientRect(Handle, &client);
    TachographTextMetrics metrics;
    HDC dc = measure_dc_;
    for (int i = 0; i < tachograph_font_count; ++i) {
        TEXTMETRICW text_metrics{};
        // Each font's line height is measured in turn in the same DC.
        SelectObject(dc, fonts_[i]);
        GetTextMetricsW(dc, &text_metrics);
        metrics.height[i] = text_metrics.tmHeight;
    }
    // The measure captures this and the DC, so it is valid only while this object lives. It
    // selects the font asked for before each measurement.
    metrics.width = [this, dc](TachographFont font, std::string_view text) {
        SelectObject(dc, font_of(font));
        const std::wstring wide = widen(text);
        SIZE extent{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
        return static_cast<int>(extent.cx);
    };
    // The height given is never below client_height, whatever the client area is now.
    return lay_out_tachograph(view_, client.right, std::max<int>(client.bottom, client_height), metrics);
}

void TForm3::fit_height()
{
    if (Handle == nullptr) return;
    const RECT client = [this] {
        RECT r{};
        GetClientRect(Handle, &r);
        return r;
    }();
    const int needed = layout().height;
    // Only grows: the width is kept, and a layout needing less height leaves the frame as it is.
    if (needed > client.bottom) {
        RECT frame{0, 0, client.right, needed};
        AdjustWindowRectEx(&frame, window_style, FALSE, 0);
        SetWindowPos(Handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm3::paint(HDC dc) const
{
    const COLORREF text_colour = GetSysColor(COLOR_WINDOWTEXT);
    // Text is drawn over the face colour without boxes of its own.
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ old_font = SelectObject(dc, font_of(TachographFont::label));
    const TachographLayout placed = layout();

    // The light.
    const COLORREF light = light_colour(view_.light);  // 0x00BBGGRR, as a COLORREF
    const HBRUSH brush = CreateSolidBrush(light);
    const HGDIOBJ old_brush = SelectObject(dc, brush);
    const HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Ellipse(dc, placed.light.left, placed.light.top, placed.light.right, placed.light.bottom);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    // Deleted only after being deselected, since a GDI object selected into a DC must not be
    // deleted.
    DeleteObject(brush);

    for (const TachographText& text : placed.texts) {
        COLORREF colour = text_colour;
        // Light-toned text takes the light's colour, passed text takes red, and dim text takes
        // grey.
        switch (text.tone) {
        case TachographTone::text: break;
        case TachographTone::light: colour = light; break;
        case TachographTone::passed: colour = light_colour(TachographLight::red); break;
        case TachographTone::dim: colour = colour_grey; break;
        }
        SelectObject(dc, font_of(text.font));
        SetTextColor(dc, colour);
        const std::wstring wide = widen(text.text);
        RECT box = to_rect(text.box);
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The DC gets its own font back before EndPaint.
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
