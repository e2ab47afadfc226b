// Chart1 on Windows: a child window that paints what TimelineChart lays out with GDI, through a
// back buffer, and forwards the wheel and the left-button drag to it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pixel_bitmap.h"
#include "timeline_chart.h"

namespace orvane {

class TimelineWindow {
public:
    static constexpr const wchar_t* class_name = L"OrvaneTimeline";

    // Registers the window class; once per program, before the first window.
    static bool register_class(HINSTANCE instance);

    TimelineWindow(HWND parent, HINSTANCE instance);
    ~TimelineWindow();
    TimelineWindow(const TimelineWindow&) = delete;
    TimelineWindow& operator=(const TimelineWindow&) = delete;

    HWND Handle() const { return handle_; }

    TimelineSeries Series1;  // the timeline: Clear and Add, repainted after every change
    ChartOverlay Overlay1;   // drawn over it: the time axis, the legend, the entry in force, the marks

    TimelineChart& chart() { return chart_; }

    // Zooms about the centre of the view and repaints (110 in, 90 out).
    void ZoomPercent(double percent);

    // One call per wheel notch, the deltas added up to whole notches (set by the main window).
    std::function<void()> OnMouseWheelUp;
    std::function<void()> OnMouseWheelDown;

    // A wheel turn over the chart or forwarded by the main window, in WM_MOUSEWHEEL's units.
    void mouse_wheel(int delta);

    // The chart's font, in which "Drive", the time axis, the legend and the hint are painted.
    HFONT axis_font() const { return axis_font_; }

    // Paints the whole chart into the back buffer at the window's size and copies it to target.
    void paint(HDC target);

    // The text extents the chart is laid out with, measured in the chart's fonts on dc, a DC kept
    // for measuring: each measure selects its font in it.
    static ChartTextMetrics measure_text(HDC dc, HFONT axis_font, HFONT label_font);

    // The chart's fonts for a display of the given pixels per inch: the axis text in MS Sans
    // Serif, 8 points, and the labels in its bold, upright or turned 90 degrees (an escapement of
    // 900 tenths of a degree). The caller deletes them.
    static HFONT create_axis_font(int pixels_per_inch);
    static HFONT create_label_font(int pixels_per_inch, bool turned);

    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);  // its window's messages

private:
    void update_size();
    void invalidate();
    void paint_now();
    void fill(const PixelRect& box, ChartColour colour);
    void fill_around(const PixelRect& outer, const PixelRect& inner, ChartColour colour);
    void paint_overlay(const ChartLayout& layout);  // the overlay's boxes, written directly

    // A label turned upright, painted once per change of the series (turning text is what costs
    // in a pan step): how much of the text colour each pixel of its box takes, 0 to 255, top row
    // first.
    struct LabelImage {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;
    };
    const LabelImage& label_image(std::size_t point, const PixelRect& box);
    void draw_label(const LabelImage& image, int left, int top, const PixelRect& clip);

    HWND handle_ = nullptr;
    TimelineChart chart_{Series1, Overlay1};
    int width_ = 0;
    int height_ = 0;

    PixelBitmap buffer_;        // the back buffer, the window's size
    PixelBitmap scratch_;       // where a label is turned before it is kept
    HDC measure_dc_ = nullptr;  // the label font stays selected in it
    HFONT axis_font_ = nullptr;
    HFONT label_font_ = nullptr;  // upright, for measuring
    HFONT turned_label_font_ = nullptr;

    std::vector<LabelImage> label_images_;     // per point; empty until first shown
    std::uint64_t label_images_revision_ = 0;  // the series' revision they were painted for

    bool repaint_pending_ = false;  // invalidated, and not painted since

    WheelNotches wheel_;
    bool dragging_ = false;  // the left button went down on the chart
    int drag_x_ = 0;         // where the last drag step ended
};

}  // namespace orvane
