// Chart1 on Windows: GDI over TimelineChart's layout.
#include "timeline_window.h"

#include <windowsx.h>

#include <string_view>
#include <utility>

#include "wide_text.h"

namespace {

RECT to_rect(const PixelRect& box) { return RECT{box.left, box.top, box.right, box.bottom}; }

void fill(HDC dc, const PixelRect& box, ChartColour colour) {
    // The DC's own brush: no brush is made or freed per segment.
    SetDCBrushColor(dc, colour);
    const RECT rect = to_rect(box);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

HFONT create_chart_font(int pixels_per_inch, bool bold, bool turned) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(8, pixels_per_inch, 72);  // 8 points: 11 pixels at 96 per inch
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfEscapement = turned ? 900 : 0;
    font.lfOrientation = font.lfEscapement;
    font.lfCharSet = DEFAULT_CHARSET;
    // MS Sans Serif is a bitmap font on Windows, and a bitmap font cannot be turned: the labels
    // take the outline font the system puts in its place, upright too, so that they measure alike.
    font.lfOutPrecision = bold ? OUT_TT_ONLY_PRECIS : OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    lstrcpynW(font.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

int pixels_per_inch_of(HWND window) {
    HDC dc = GetDC(window);
    const int pixels_per_inch = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc != nullptr) ReleaseDC(window, dc);
    return pixels_per_inch > 0 ? pixels_per_inch : 96;
}

}  // namespace

bool TimelineWindow::register_class(HINSTANCE instance) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = nullptr;  // the back buffer covers every pixel
    window_class.lpszClassName = class_name;
    return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HFONT TimelineWindow::create_axis_font(int pixels_per_inch) { return create_chart_font(pixels_per_inch, false, false); }

HFONT TimelineWindow::create_label_font(int pixels_per_inch, bool turned) {
    return create_chart_font(pixels_per_inch, true, turned);
}

ChartTextMetrics TimelineWindow::measure_text(HDC dc, HFONT axis_font, HFONT label_font) {
    ChartTextMetrics metrics;
    const HGDIOBJ original = SelectObject(dc, label_font);
    TEXTMETRICW text_metrics{};
    GetTextMetricsW(dc, &text_metrics);
    metrics.label_line_height = text_metrics.tmHeight;
    metrics.label_width = [dc, label_font](std::string_view text) {
        const std::wstring wide = widen(text);
        const HGDIOBJ before = SelectObject(dc, label_font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
        SelectObject(dc, before);
        return static_cast<int>(extent.cx);
    };
    SelectObject(dc, axis_font);
    const std::wstring axis_text = widen(TimelineChart::axis_text);
    SIZE axis_extent{};
    GetTextExtentPoint32W(dc, axis_text.c_str(), static_cast<int>(axis_text.size()), &axis_extent);
    metrics.axis_text_width = axis_extent.cx;
    metrics.axis_text_height = axis_extent.cy;
    SelectObject(dc, original);
    return metrics;
}

TimelineWindow::TimelineWindow(HWND parent, HINSTANCE instance) {
    Series1.set_change_handler([this] {
        if (handle_ != nullptr) InvalidateRect(handle_, nullptr, FALSE);
    });
    CreateWindowExW(0, class_name, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                    instance, this);  // WM_NCCREATE sets handle_

    const int pixels_per_inch = pixels_per_inch_of(handle_);
    axis_font_ = create_axis_font(pixels_per_inch);
    label_font_ = create_label_font(pixels_per_inch, false);
    turned_label_font_ = create_label_font(pixels_per_inch, true);
    buffer_dc_ = CreateCompatibleDC(nullptr);
    if (buffer_dc_ != nullptr) {
        chart_.set_text_metrics(measure_text(buffer_dc_, axis_font_, label_font_));
    }
}

TimelineWindow::~TimelineWindow() {
    if (handle_ != nullptr) {
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
    if (buffer_dc_ != nullptr) {
        if (original_bitmap_ != nullptr) SelectObject(buffer_dc_, original_bitmap_);
        DeleteDC(buffer_dc_);
    }
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(buffer_bitmap_), static_cast<HGDIOBJ>(axis_font_),
                           static_cast<HGDIOBJ>(label_font_), static_cast<HGDIOBJ>(turned_label_font_)}) {
        if (object != nullptr) DeleteObject(object);
    }
}

void TimelineWindow::update_size() {
    RECT client{};
    if (handle_ != nullptr) GetClientRect(handle_, &client);
    width_ = client.right - client.left;
    height_ = client.bottom - client.top;
    chart_.set_size(width_, height_);
}

void TimelineWindow::ZoomPercent(double percent) {
    update_size();
    chart_.ZoomPercent(percent);
    InvalidateRect(handle_, nullptr, FALSE);
}

void TimelineWindow::mouse_wheel(int delta) {
    for (std::int64_t notches = wheel_.add(delta); notches != 0; notches += notches > 0 ? -1 : 1) {
        const std::function<void()>& handler = notches > 0 ? OnMouseWheelUp : OnMouseWheelDown;
        if (handler) handler();
    }
}

bool TimelineWindow::prepare_buffer(int width, int height) {
    if (buffer_dc_ == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    if (buffer_bitmap_ != nullptr && buffer_width_ == width && buffer_height_ == height) {
        return true;
    }
    HDC window_dc = GetDC(handle_);
    HBITMAP bitmap = window_dc != nullptr ? CreateCompatibleBitmap(window_dc, width, height) : nullptr;
    if (window_dc != nullptr) ReleaseDC(handle_, window_dc);
    if (bitmap == nullptr) {
        return false;
    }
    const HGDIOBJ previous = SelectObject(buffer_dc_, bitmap);
    if (buffer_bitmap_ != nullptr) {
        DeleteObject(buffer_bitmap_);
    } else {
        original_bitmap_ = previous;
    }
    buffer_bitmap_ = bitmap;
    buffer_width_ = width;
    buffer_height_ = height;
    return true;
}

const std::wstring& TimelineWindow::label_text(std::size_t point) {
    if (label_texts_revision_ != Series1.revision() || label_texts_.size() != Series1.count()) {
        label_texts_.assign(Series1.count(), std::wstring());
        label_texts_revision_ = Series1.revision();
    }
    std::wstring& text = label_texts_[point];
    if (text.empty()) {
        text = widen(Series1.points()[point].label);
    }
    return text;
}

void TimelineWindow::paint(HDC target) {
    update_size();
    if (!prepare_buffer(width_, height_)) {
        return;
    }
    HDC dc = buffer_dc_;
    const ChartLayout layout = chart_.layout();

    fill(dc, layout.panel, TimelineChart::panel_colour);
    fill(dc, layout.frame, TimelineChart::frame_colour);
    fill(dc, layout.plot, TimelineChart::plot_colour);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TimelineChart::text_colour);
    SelectObject(dc, axis_font_);
    static const std::wstring axis_text = widen(TimelineChart::axis_text);
    RECT axis = to_rect(layout.axis_label);
    DrawTextW(dc, axis_text.c_str(), static_cast<int>(axis_text.size()), &axis,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

    for (const ChartSegment& segment : layout.segments) {
        fill(dc, segment.box, segment.colour);
    }

    // Turned 90 degrees, the text runs upward from its reference point, the tops of the letters
    // facing left: with the reference point at the top of the text, that is the box's bottom-left.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, layout.plot.left, layout.plot.top, layout.plot.right, layout.plot.bottom);
    SelectObject(dc, turned_label_font_);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    for (const ChartLabel& label : layout.labels) {
        const std::wstring& text = label_text(label.point);
        ExtTextOutW(dc, label.box.left, label.box.bottom, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                    nullptr);
    }
    RestoreDC(dc, saved);

    BitBlt(target, 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
}

LRESULT CALLBACK TimelineWindow::window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TimelineWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TimelineWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, w, l);
    }
    return self->handle_message(message, w, l);
}

LRESULT TimelineWindow::handle_message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint_struct;
        HDC dc = BeginPaint(handle_, &paint_struct);
        if (dc != nullptr) {
            paint(dc);
            EndPaint(handle_, &paint_struct);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // painted whole from the back buffer: no flicker
    case WM_SIZE:
        update_size();
        InvalidateRect(handle_, nullptr, FALSE);
        return 0;
    case WM_MOUSEWHEEL:
        // Whatever the keys held and wherever the mouse is.
        mouse_wheel(GET_WHEEL_DELTA_WPARAM(w));
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(handle_);  // the drag goes on outside the window
        dragging_ = true;
        drag_x_ = GET_X_LPARAM(l);
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_ && (w & MK_LBUTTON) != 0) {
            const int x = GET_X_LPARAM(l);
            update_size();
            chart_.pan_by_pixels(x - drag_x_);  // horizontal only
            drag_x_ = x;
            InvalidateRect(handle_, nullptr, FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (dragging_) {
            dragging_ = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        dragging_ = false;
        return 0;
    case WM_NCDESTROY: {
        // Destroyed with its parent: the object outlives its window.
        HWND window = std::exchange(handle_, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, w, l);
    }
    default:
        return DefWindowProcW(handle_, message, w, l);
    }
}
