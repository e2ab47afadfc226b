// Looks at the running OrvaneViewer.exe from outside: takes the screen's pixels, saves them as a
// bitmap file, and checks that the chart shows the journal it opened where the chart's layout puts
// it: silver Drive and black Rest segments, "Drive" at the left, an upright label, and over them
// the lines where the days begin, the axis's and the legend's texts and the marks of infringements.
//
//   win32_screenshot_check JOURNAL.ini SCREENSHOT.bmp
//
// The layout is worked out again from the same file with the same fonts, as the viewer does.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "chart_overlay.h"
#include "journal_bars.h"
#include "timeline_chart.h"
#include "timeline_window.h"
#include "uMain.h"
#include "viewer_ini.h"

namespace orvane {

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += ok ? 0 : 1;
}

// The screen's pixels, top row first, 0x00RRGGBB each.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

Screenshot take_screenshot()
{
    Screenshot shot;
    shot.width = GetSystemMetrics(SM_CXSCREEN);
    shot.height = GetSystemMetrics(SM_CYSCREEN);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (screen != nullptr && memory != nullptr && bitmap != nullptr) {
        const HGDIOBJ original = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, shot.width, shot.height, screen, 0, 0, SRCCOPY | CAPTUREBLT);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        shot.pixels.assign(first, first + static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
        SelectObject(memory, original);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return shot;
}

// A 32-bit bitmap file, bottom row first as the format wants it.
bool save_bitmap(const Screenshot& shot, const char* path)
{
    const std::uint32_t image_size = static_cast<std::uint32_t>(shot.pixels.size() * 4);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + image_size;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = shot.width;
    header.biHeight = shot.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = image_size;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(shot.width));
    for (int y = shot.height - 1; y >= 0; --y) {
        for (int x = 0; x < shot.width; ++x) {
            row[static_cast<std::size_t>(x)] = shot.at(x, y) | 0xFF000000;  // opaque for viewers that read alpha
        }
        out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size() * 4));
    }
    return static_cast<bool>(out);
}

constexpr std::uint32_t rgb(ChartColour colour)
{
    return static_cast<std::uint32_t>(red_of(colour) << 16 | green_of(colour) << 8 | blue_of(colour));
}

bool dark(std::uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) < 100 && ((pixel >> 8) & 0xFF) < 100 && (pixel & 0xFF) < 100;
}

int dark_pixels(const Screenshot& shot, const PixelRect& box, POINT origin)
{
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            count += dark(shot.at(origin.x + x, origin.y + y)) ? 1 : 0;
        }
    }
    return count;
}

std::uint32_t centre_pixel(const Screenshot& shot, const PixelRect& box, POINT origin)
{
    return shot.at(origin.x + (box.left + box.right) / 2, origin.y + (box.top + box.bottom) / 2);
}

// The program itself, in the viewer's namespace; main hands over to it.
int run(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: win32_screenshot_check JOURNAL.ini SCREENSHOT.bmp\n");
        return 2;
    }
    HWND main_window = FindWindowW(TForm1::class_name, TForm1::caption);
    HWND chart_window =
        main_window != nullptr ? FindWindowExW(main_window, nullptr, TimelineWindow::class_name, nullptr) : nullptr;
    check(chart_window != nullptr, "the viewer's main window and its chart are there");
    if (chart_window == nullptr) return 1;

    const Screenshot shot = take_screenshot();
    check(save_bitmap(shot, argv[2]), "the screenshot is saved");

    // The chart as the viewer lays it out.
    RECT client{};
    GetClientRect(chart_window, &client);
    POINT origin{0, 0};
    ClientToScreen(chart_window, &origin);
    TimelineSeries series;
    ChartOverlay overlay;
    overlay.journal_open = true;
    const ViewerIni file = ViewerIni::open(argv[1]);
    for (const JournalBar& bar : build_journal_bars(file)) {
        if (!overlay.first_minute) overlay.first_minute = bar.start;
        series.Add(bar.length, bar.label, bar.colour);
    }
    overlay.marks = infringement_marks(file.document(), std::nullopt);
    HDC dc = CreateCompatibleDC(nullptr);
    const int pixels_per_inch = GetDeviceCaps(dc, LOGPIXELSY);
    HFONT axis_font = TimelineWindow::create_axis_font(pixels_per_inch);
    HFONT label_font = TimelineWindow::create_label_font(pixels_per_inch, false);
    TimelineChart chart(series, overlay);
    chart.set_size(client.right, client.bottom);
    chart.set_text_metrics(TimelineWindow::measure_text(dc, axis_font, label_font));
    const ChartLayout layout = chart.layout();
    std::printf("chart %ldx%ld at %ld,%ld: %zu bars, %zu segments and %zu labels in view\n", client.right,
                client.bottom, origin.x, origin.y, series.count(), layout.segments.size(), layout.labels.size());

    const ChartSegment* drive = nullptr;
    const ChartSegment* rest = nullptr;
    for (const ChartSegment& segment : layout.segments) {
        if (segment.colour == colour_silver && drive == nullptr) drive = &segment;
        if (segment.colour == colour_black && rest == nullptr) rest = &segment;
    }
    check(drive != nullptr && rest != nullptr, "the journal has Drive and Rest segments in view");
    if (drive != nullptr) {
        check(centre_pixel(shot, drive->box, origin) == rgb(colour_silver), "a Drive segment is silver");
    }
    if (rest != nullptr) {
        check(centre_pixel(shot, rest->box, origin) == rgb(colour_black), "a Rest segment is black");
    }
    check(centre_pixel(shot, layout.bar_row, origin) != rgb(TimelineChart::plot_colour),
          "the bar row is painted over the plotting area");

    // "Drive" at the left, beside the row, on the silver panel.
    check(layout.axis_label.right < client.right / 10 && dark_pixels(shot, layout.axis_label, origin) > 15,
          "\"Drive\" stands at the left");
    check(shot.at(origin.x + 2, origin.y + 2) == rgb(TimelineChart::panel_colour), "the panel is silver");

    // The first label stands upright above its segment, clipped to the plotting area.
    if (!layout.labels.empty()) {
        PixelRect label = layout.labels.front().box;
        label.left = std::max(label.left, layout.plot.left);
        label.top = std::max(label.top, layout.plot.top);
        check(label.height() > label.width() && dark_pixels(shot, label, origin) > 40, "the first label is upright");
    } else {
        check(false, "a label is in view");
    }

    // Over the chart: where each day begins, the texts of the axis and the legend, the marks.
    for (const ChartFill& line : layout.day_lines) {
        check(centre_pixel(shot, line.box, origin) == rgb(TimelineChart::day_line_colour), "a day's line is drawn");
    }
    check(!layout.axis_texts.empty() && layout.legend.names.size() == 4, "the axis and the legend have their texts");
    for (const std::vector<ChartText>* texts : {&layout.axis_texts, &layout.legend.names}) {
        for (const ChartText& text : *texts) {
            check(dark_pixels(shot, text.box, origin) > 3, text.text.c_str());
        }
    }
    for (const ChartFill& mark : layout.marks) {
        if (mark.box.top == layout.bar_row.top) {
            check(centre_pixel(shot, mark.box, origin) == rgb(TimelineChart::mark_colour), "an infringement is marked");
        }
    }
    std::printf("%zu day lines, %zu axis texts and %zu marks in view\n", layout.day_lines.size(),
                layout.axis_texts.size(), overlay.marks.size());

    DeleteObject(label_font);
    DeleteObject(axis_font);
    DeleteDC(dc);
    return failures == 0 ? 0 : 1;
}

}  // namespace

}  // namespace orvane

int main(int argc, char** argv)
{
    return orvane::run(argc, argv);
}
