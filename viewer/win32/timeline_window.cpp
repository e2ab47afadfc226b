// Chart1 on Windows: GDI over TimelineChart's layout.
#include "timeline_window.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>

#include "wide_text.h"
#include "window_procedure.h"

namespace orvane {

namespace {

RECT to_rect(const PixelRect& box)
{
    return RECT{box.left, box.top, box.right, box.bottom};
}

HFONT create_chart_font(int pixels_per_inch, bool bold, bool turned)
{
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

// A COLORREF is 0x00BBGGRR; a pixel of such a bitmap is 0x00RRGGBB.
std::uint32_t to_pixel(ChartColour colour)
{
    return static_cast<std::uint32_t>(red_of(colour) << 16 | green_of(colour) << 8 | blue_of(colour));
}

int pixels_per_inch_of(HWND window)
{
    HDC dc = GetDC(window);
    const int pixels_per_inch = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc != nullptr) ReleaseDC(window, dc);
    return pixels_per_inch > 0 ? pixels_per_inch : 96;
}

}  // namespace

bool TimelineWindow::register_class(HINSTANCE instance)
{
    // No background brush: the back buffer covers every pixel.
    return register_object_class<TimelineWindow>(instance, class_name, nullptr, CS_HREDRAW | CS_VREDRAW);
}

HFONT TimelineWindow::create_axis_font(int pixels_per_inch)
{
    return create_chart_font(pixels_per_inch, false, false);
}

HFONT TimelineWindow::create_label_font(int pixels_per_inch, bool turned)
{
    return create_chart_font(pixels_per_inch, true, turned);
}

ChartTextMetrics TimelineWindow::measure_text(HDC dc, HFONT axis_font, HFONT label_font)
{
    ChartTextMetrics metrics;
    SelectObject(dc, axis_font);
    const std::wstring axis_text = widen(TimelineChart::axis_text);
    SIZE axis_extent{};
    GetTextExtentPoint32W(dc, axis_text.c_str(), static_cast<int>(axis_text.size()), &axis_extent);
    metrics.axis_text_width = axis_extent.cx;
    metrics.axis_text_height = axis_extent.cy;

    // Each measure selects its font: a chart measures all its labels after every Open, and the
    // overlay's texts once.
    const auto measure_in = [dc](HFONT font) {
        return [dc, font](std::string_view text) {
            SelectObject(dc, font);
            const std::wstring wide = widen(text);
            SIZE extent{};
            GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
            return static_cast<int>(extent.cx);
        };
    };
    metrics.text_width = measure_in(axis_font);
    SelectObject(dc, label_font);
    TEXTMETRICW text_metrics{};
    GetTextMetricsW(dc, &text_metrics);
    metrics.label_line_height = text_metrics.tmHeight;
    metrics.label_width = measure_in(label_font);
    return metrics;
}

TimelineWindow::TimelineWindow(HWND parent, HINSTANCE instance)
{
    Series1.set_change_handler([this] { invalidate(); });
    CreateWindowExW(0, class_name, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr, instance,
                    this);  // WM_NCCREATE sets handle_

    const int pixels_per_inch = pixels_per_inch_of(handle_);
    axis_font_ = create_axis_font(pixels_per_inch);
    label_font_ = create_label_font(pixels_per_inch, false);
    turned_label_font_ = create_label_font(pixels_per_inch, true);
    measure_dc_ = CreateCompatibleDC(nullptr);
    if (measure_dc_ != nullptr) {
        chart_.set_text_metrics(measure_text(measure_dc_, axis_font_, label_font_));
    }
}

TimelineWindow::~TimelineWindow()
{
    if (handle_ != nullptr) {
        DestroyWindow(handle_);
    }
    if (measure_dc_ != nullptr) DeleteDC(measure_dc_);  // before the fonts selected in it
    // A font selected in a DC cannot be deleted: the bitmaps' DCs, which outlive this body, let go
    // of theirs first.
    for (HDC dc : {buffer_.dc(), scratch_.dc()}) {
        if (dc != nullptr) SelectObject(dc, GetStockObject(SYSTEM_FONT));
    }
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(axis_font_), static_cast<HGDIOBJ>(label_font_),
                           static_cast<HGDIOBJ>(turned_label_font_)}) {
        if (object != nullptr) DeleteObject(object);
    }
}

void TimelineWindow::update_size()
{
    RECT client{};
    if (handle_ != nullptr) GetClientRect(handle_, &client);
    width_ = client.right - client.left;
    height_ = client.bottom - client.top;
    chart_.set_size(width_, height_);
}

void TimelineWindow::ZoomPercent(double percent)
{
    update_size();
    chart_.zoom_percent(percent);
    invalidate();
}

void TimelineWindow::invalidate()
{
    // An Open adds hundreds of points: the window is marked for painting once, not once per point.
    if (handle_ != nullptr && !repaint_pending_) {
        repaint_pending_ = true;
        InvalidateRect(handle_, nullptr, FALSE);
    }
}

void TimelineWindow::paint_now()
{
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

void TimelineWindow::mouse_wheel(int delta)
{
    for (std::int64_t notches = wheel_.add(delta); notches != 0; notches += notches > 0 ? -1 : 1) {
        const std::function<void()>& handler = notches > 0 ? OnMouseWheelUp : OnMouseWheelDown;
        if (handler) handler();
    }
}

void TimelineWindow::fill_around(const PixelRect& outer, const PixelRect& inner, ChartColour colour)
{
    if (inner.empty()) {
        fill(outer, colour);
        return;
    }
    fill({outer.left, outer.top, outer.right, inner.top}, colour);
    fill({outer.left, inner.top, inner.left, inner.bottom}, colour);
    fill({inner.right, inner.top, outer.right, inner.bottom}, colour);
    fill({outer.left, inner.bottom, outer.right, outer.bottom}, colour);
}

void TimelineWindow::fill(const PixelRect& box, ChartColour colour)
{
    const std::uint32_t pixel = to_pixel(colour);
    const int left = std::clamp(box.left, 0, buffer_.width());
    const int right = std::clamp(box.right, 0, buffer_.width());
    const int top = std::clamp(box.top, 0, buffer_.height());
    const int bottom = std::clamp(box.bottom, 0, buffer_.height());
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = buffer_.row(y);
        std::fill(row + left, row + std::max(left, right), pixel);
    }
}

const TimelineWindow::LabelImage& TimelineWindow::label_image(std::size_t point, const PixelRect& box)
{
    if (label_images_revision_ != Series1.revision() || label_images_.size() != Series1.count()) {
        label_images_.assign(Series1.count(), LabelImage());
        label_images_revision_ = Series1.revision();
    }
    LabelImage& image = label_images_[point];
    if (image.width == box.width() && image.height == box.height() && !image.coverage.empty()) {
        return image;
    }
    image = LabelImage{box.width(), box.height(), {}};
    if (!scratch_.resize(image.width, image.height, true)) {
        return image;  // no memory for it: the label is left out
    }

    // Black on white, turned: the text runs upward from the bottom-left corner, the tops of the
    // letters facing left (with the reference point at the top of the text).
    GdiFlush();
    for (int y = 0; y < image.height; ++y) {
        std::fill_n(scratch_.row(y), image.width, 0xFFFFFFu);
    }
    const std::wstring text = widen(Series1.points()[point].label);
    HDC dc = scratch_.dc();
    SelectObject(dc, turned_label_font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour_black);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const RECT clip{0, 0, image.width, image.height};
    ExtTextOutW(dc, 0, image.height, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    GdiFlush();

    image.coverage.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = scratch_.row(y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t lightest = std::min({pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF});
            image.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(255 - lightest);
        }
    }
    return image;
}

void TimelineWindow::draw_label(const LabelImage& image, int left, int top, const PixelRect& clip)
{
    const int x_begin = std::max({left, clip.left, 0});
    const int x_end = std::min({left + image.width, clip.right, buffer_.width()});
    const int y_begin = std::max({top, clip.top, 0});
    const int y_end = std::min({top + image.height, clip.bottom, buffer_.height()});
    if (image.coverage.empty()) {
        return;
    }
    const std::uint32_t text = to_pixel(TimelineChart::text_colour);
    for (int y = y_begin; y < y_end; ++y) {
        std::uint32_t* row = buffer_.row(y);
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

void TimelineWindow::paint(HDC target)
{
    update_size();
    if (!buffer_.resize(width_, height_)) {
        return;
    }
    HDC dc = buffer_.dc();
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

    // What is drawn over the chart: its boxes directly, its texts with "Drive" below.
    paint_overlay(layout);

    // Last, after the pixels written directly: "Drive", through GDI.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TimelineChart::text_colour);
    SelectObject(dc, axis_font_);
    static const std::wstring axis_text = widen(TimelineChart::axis_text);
    RECT axis = to_rect(layout.axis_label);
    DrawTextW(dc, axis_text.c_str(), static_cast<int>(axis_text.size()), &axis,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    for (const std::vector<ChartText>* texts : {&layout.axis_texts, &layout.legend.names, &layout.hint}) {
        for (const ChartText& text : *texts) {
            const std::wstring wide = widen(text.text);
            RECT box = to_rect(text.box);
            DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
    }

    BitBlt(target, 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
}

void TimelineWindow::paint_overlay(const ChartLayout& layout)
{
    if (layout.entry_in_force) fill(layout.entry_in_force->box, layout.entry_in_force->colour);
    for (const ChartFill& line : layout.day_lines) fill(line.box, line.colour);
    if (!layout.axis_band.empty()) fill(layout.axis_band, TimelineChart::plot_colour);
    for (const std::vector<ChartFill>* fills : {&layout.ticks, &layout.marks, &layout.legend.swatches}) {
        for (const ChartFill& box : *fills) fill(box.box, box.colour);
    }
}

LRESULT TimelineWindow::handle_message(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_NCCREATE: handle_ = window; break;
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
    case WM_ERASEBKGND: return 1;  // painted whole from the back buffer: no flicker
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
    case WM_CAPTURECHANGED: dragging_ = false; return 0;
    case WM_NCDESTROY:
        handle_ = nullptr;  // destroyed with its parent: the object outlives its window
        break;
    default: break;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace orvane
