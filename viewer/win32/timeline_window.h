// Chart1 on Windows: a child window that paints what TimelineChart lays out with GDI, through a
// back buffer, and forwards the wheel and the left-button drag to it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "timeline_chart.h"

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

    TimelineChart& chart() { return chart_; }

    // Zooms about the centre of the view and repaints (110 in, 90 out).
    void ZoomPercent(double percent);

    // One call per wheel notch, the deltas added up to whole notches (set by the main window).
    std::function<void()> OnMouseWheelUp;
    std::function<void()> OnMouseWheelDown;

    // A wheel turn over the chart or forwarded by the main window, in WM_MOUSEWHEEL's units.
    void mouse_wheel(int delta);

    // Paints the whole chart into the back buffer at the window's size and copies it to target.
    void paint(HDC target);

    // The text extents the chart is laid out with, measured in the chart's fonts on dc.
    static ChartTextMetrics measure_text(HDC dc, HFONT axis_font, HFONT label_font);

    // The chart's fonts for a display of the given pixels per inch: the axis text in MS Sans
    // Serif, 8 points, and the labels in its bold, upright or turned 90 degrees (an escapement of
    // 900 tenths of a degree). The caller deletes them.
    static HFONT create_axis_font(int pixels_per_inch);
    static HFONT create_label_font(int pixels_per_inch, bool turned);

private:
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle_message(UINT message, WPARAM w, LPARAM l);

    void update_size();
    bool prepare_buffer(int width, int height);
    const std::wstring& label_text(std::size_t point);

    HWND handle_ = nullptr;
    TimelineChart chart_{Series1};
    int width_ = 0;
    int height_ = 0;

    HDC buffer_dc_ = nullptr;          // the back buffer, with the fonts selected in turn
    HBITMAP buffer_bitmap_ = nullptr;
    HGDIOBJ original_bitmap_ = nullptr;
    int buffer_width_ = 0;
    int buffer_height_ = 0;
    HFONT axis_font_ = nullptr;
    HFONT label_font_ = nullptr;       // upright, for measuring
    HFONT turned_label_font_ = nullptr;

    std::vector<std::wstring> label_texts_;  // the labels in UTF-16, converted once per change
    std::uint64_t label_texts_revision_ = 0;

    WheelNotches wheel_;
    bool dragging_ = false;  // the left button went down on the chart
    int drag_x_ = 0;         // where the last drag step ended
};
