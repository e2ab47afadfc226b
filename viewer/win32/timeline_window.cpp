// Chart1 on Windows: GDI over TimelineChart's layout.
#include "timeline_window.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "wide_text.h"

namespace {

RECT to_rect(const PixelRect& box) { return RECT{box.left, box.top, box.right, box.bottom}; }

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

// A 32-bit bitmap in the program's memory, top row first; pixels receives its first pixel.
HBITMAP create_pixel_bitmap(HDC dc, int width, int height, std::uint32_t*& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits == nullptr) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    pixels = static_cast<std::uint32_t*>(bits);
    return bitmap;
}

// A COLORREF is 0x00BBGGRR; a pixel of such a bitmap is 0x00RRGGBB.
std::uint32_t to_pixel(ChartColour colour) {
    return static_cast<std::uint32_t>(red_of(colour) << 16 | green_of(colour) << 8 | blue_of(colour));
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
    SelectObject(dc, axis_font);
    const std::wstring axis_text = widen(TimelineChart::axis_text);
    SIZE axis_extent{};
    GetTextExtentPoint32W(dc, axis_text.c_str(), static_cast<int>(axis_text.size()), &axis_extent);
    metrics.axis_text_width = axis_extent.cx;
    metrics.axis_text_height = axis_extent.cy;

    // The label font stays selected: a chart measures all its labels after every Open.
    SelectObject(dc, label_font);
    TEXTMETRICW text_metrics{};
    GetTextMetricsW(dc, &text_metrics);
    metrics.label_line_height = text_metrics.tmHeight;
    metrics.label_width = [dc](std::string_view text) {
        const std::wstring wide = widen(text);
        SIZE extent{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
        return static_cast<int>(extent.cx);
    };
    return metrics;
}

TimelineWindow::TimelineWindow(HWND parent, HINSTANCE instance) {
    Series1.set_change_handler([this] { invalidate(); });
    CreateWindowExW(0, class_name, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                    instance, this);  // WM_NCCREATE sets handle_

    const int pixels_per_inch = pixels_per_inch_of(handle_);
    axis_font_ = create_axis_font(pixels_per_inch);
    label_font_ = create_label_font(pixels_per_inch, false);
    turned_label_font_ = create_label_font(pixels_per_inch, true);
    buffer_dc_ = CreateCompatibleDC(nullptr);
    scratch_dc_ = CreateCompatibleDC(nullptr);
    measure_dc_ = CreateCompatibleDC(nullptr);
    if (measure_dc_ != nullptr) {
        chart_.set_text_metrics(measure_text(measure_dc_, axis_font_, label_font_));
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
    if (scratch_dc_ != nullptr) {
        if (scratch_original_bitmap_ != nullptr) SelectObject(scratch_dc_, scratch_original_bitmap_);
        DeleteDC(scratch_dc_);
    }
    if (measure_dc_ != nullptr) DeleteDC(measure_dc_);  // before the fonts selected in it
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(buffer_bitmap_), static_cast<HGDIOBJ>(scratch_bitmap_),
                           static_cast<HGDIOBJ>(axis_font_),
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
    invalidate();
}

void TimelineWindow::invalidate() {
    // An Open adds hundreds of points: the window is marked for painting once, not once per point.
    if (handle_ != nullptr && !repaint_pending_) {
        repaint_pending_ = true;
        InvalidateRect(handle_, nullptr, FALSE);
    }
}

void TimelineWindow::paint_now() {
    // While dragging, the chart follows the mouse at once rather than at the next WM_PAINT: the
    // window system merges mouse moves that come faster than they are handled.
    HDC dc = handle_ != nullptr ? GetDC(handle_) : nullptr;
    if (dc == nullptr) {
        invalidate();
        return;
    }
    paint(dc);
    ReleaseDC(handle_, dc);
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
    // In the program's memory: the boxes and labels are put there directly, only "Drive" goes
    // through GDI.
    std::uint32_t* pixels = nullptr;
    HBITMAP bitmap = create_pixel_bitmap(buffer_dc_, width, height, pixels);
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
    buffer_pixels_ = pixels;
    buffer_width_ = width;
    buffer_height_ = height;
    return true;
}

void TimelineWindow::fill_around(const PixelRect& outer, const PixelRect& inner, ChartColour colour) {
    if (inner.empty()) {
        fill(outer, colour);
        return;
    }
    fill({outer.left, outer.top, outer.right, inner.top}, colour);
    fill({outer.left, inner.top, inner.left, inner.bottom}, colour);
    fill({inner.right, inner.top, outer.right, inner.bottom}, colour);
    fill({outer.left, inner.bottom, outer.right, outer.bottom}, colour);
}

void TimelineWindow::fill(const PixelRect& box, ChartColour colour) {
    const std::uint32_t pixel = to_pixel(colour);
    const int left = std::clamp(box.left, 0, buffer_width_);
    const int right = std::clamp(box.right, 0, buffer_width_);
    const int top = std::clamp(box.top, 0, buffer_height_);
    const int bottom = std::clamp(box.bottom, 0, buffer_height_);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = buffer_pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer_width_);
        std::fill(row + left, row + std::max(left, right), pixel);
    }
}

bool TimelineWindow::prepare_scratch(int width, int height) {
    if (scratch_dc_ == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    if (scratch_bitmap_ != nullptr && width <= scratch_width_ && height <= scratch_height_) {
        return true;
    }
    std::uint32_t* pixels = nullptr;
    const int new_width = std::max(width, scratch_width_);
    const int new_height = std::max(height, scratch_height_);
    HBITMAP bitmap = create_pixel_bitmap(scratch_dc_, new_width, new_height, pixels);
    if (bitmap == nullptr) {
        return false;
    }
    const HGDIOBJ previous = SelectObject(scratch_dc_, bitmap);
    if (scratch_bitmap_ != nullptr) {
        DeleteObject(scratch_bitmap_);
    } else {
        scratch_original_bitmap_ = previous;
    }
    scratch_bitmap_ = bitmap;
    scratch_pixels_ = pixels;
    scratch_width_ = new_width;
    scratch_height_ = new_height;
    return true;
}

const TimelineWindow::LabelImage& TimelineWindow::label_image(std::size_t point, const PixelRect& box) {
    if (label_images_revision_ != Series1.revision() || label_images_.size() != Series1.count()) {
        label_images_.assign(Series1.count(), LabelImage());
        label_images_revision_ = Series1.revision();
    }
    LabelImage& image = label_images_[point];
    if (image.width == box.width() && image.height == box.height() && !image.coverage.empty()) {
        return image;
    }
    image = LabelImage{box.width(), box.height(), {}};
    if (!prepare_scratch(image.width, image.height)) {
        return image;  // no memory for it: the label is left out
    }

    // Black on white, turned: the text runs upward from the bottom-left corner, the tops of the
    // letters facing left (with the reference point at the top of the text).
    GdiFlush();
    for (int y = 0; y < image.height; ++y) {
        std::fill_n(scratch_pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(scratch_width_),
                    image.width, 0xFFFFFFu);
    }
    const std::wstring text = widen(Series1.points()[point].label);
    SelectObject(scratch_dc_, turned_label_font_);
    SetBkMode(scratch_dc_, TRANSPARENT);
    SetTextColor(scratch_dc_, colour_black);
    SetTextAlign(scratch_dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const RECT clip{0, 0, image.width, image.height};
    ExtTextOutW(scratch_dc_, 0, image.height, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()),
                nullptr);
    GdiFlush();

    image.coverage.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = scratch_pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(scratch_width_);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t lightest = std::min({pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF});
            image.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(255 - lightest);
        }
    }
    return image;
}

void TimelineWindow::draw_label(const LabelImage& image, int left, int top, const PixelRect& clip) {
    const int x_begin = std::max({left, clip.left, 0});
    const int x_end = std::min({left + image.width, clip.right, buffer_width_});
    const int y_begin = std::max({top, clip.top, 0});
    const int y_end = std::min({top + image.height, clip.bottom, buffer_height_});
    if (image.coverage.empty()) {
        return;
    }
    const std::uint32_t text = to_pixel(TimelineChart::text_colour);
    for (int y = y_begin; y < y_end; ++y) {
        std::uint32_t* row = buffer_pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer_width_);
        const std::uint8_t* coverage =
            image.coverage.data() + static_cast<std::size_t>(y - top) * static_cast<std::size_t>(image.width);
        for (int x = x_begin; x < x_end; ++x) {
            const std::uint32_t a = coverage[x - left];
            if (a == 0) continue;
            const std::uint32_t under = row[x];
            std::uint32_t blended = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint32_t channel =
                    ((under >> shift & 0xFF) * (255 - a) + (text >> shift & 0xFF) * a + 127) / 255;
                blended |= channel << shift;
            }
            row[x] = blended;
        }
    }
}

void TimelineWindow::paint(HDC target) {
    update_size();
    if (!prepare_buffer(width_, height_)) {
        return;
    }
    HDC dc = buffer_dc_;
    const ChartLayout layout = chart_.layout();

    // Each pixel is written once: the panel around the frame, the frame around the plotting
    // area, the plotting area around the bar row, and in the row the gaps between the segments.
    GdiFlush();  // GDI is done with the bitmap before its pixels are written
    fill_around(layout.panel, layout.frame, TimelineChart::panel_colour);
    fill_around(layout.frame, layout.plot, TimelineChart::frame_colour);
    fill_around(layout.plot, layout.bar_row, TimelineChart::plot_colour);
    int covered = layout.bar_row.left;
    for (const ChartSegment& segment : layout.segments) {
        fill({covered, layout.bar_row.top, segment.box.left, layout.bar_row.bottom}, TimelineChart::plot_colour);
        fill(segment.box, segment.colour);
        covered = std::max(covered, segment.box.right);
    }
    fill({covered, layout.bar_row.top, layout.bar_row.right, layout.bar_row.bottom}, TimelineChart::plot_colour);

    // The labels, clipped to the plotting area.
    for (const ChartLabel& label : layout.labels) {
        draw_label(label_image(label.point, label.box), label.box.left, label.box.top, layout.plot);
    }

    // Last, after the pixels written directly: "Drive", through GDI.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TimelineChart::text_colour);
    SelectObject(dc, axis_font_);
    static const std::wstring axis_text = widen(TimelineChart::axis_text);
    RECT axis = to_rect(layout.axis_label);
    DrawTextW(dc, axis_text.c_str(), static_cast<int>(axis_text.size()), &axis,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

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
        repaint_pending_ = false;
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
        invalidate();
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
            paint_now();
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
