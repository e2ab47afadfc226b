// The Windows viewer's speed, printed as figures: File/Open of a full journal with the first paint
// (goal: under 10 ms), one pan step at 2.5 times zoom (goal: under 1 ms), the reload of a replaced
// full journal with its repaint (goal: under 10 ms) and a refresh of the tachograph window (read
// the status file, build the texts, paint; goal: under 2 ms). The real windows, on
// a display (under Wine: wine-display), painted through WM_PAINT: back buffer and copy to the
// window. Google Benchmark is not built for Windows here, so the program times itself.
//
//   viewer_win32_benchmark [--iterations N]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "timeline_window.h"
#include "uTachograph.h"
#include "uAbout.h"
#include "uMain.h"
#include "viewer_journal.h"

namespace orvane {

namespace {

using Clock = std::chrono::steady_clock;

// Handles every message waiting without waiting for more.
void pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// One line of figures, in microseconds, with its goal when it has one.
void report(const char* name, std::vector<double> microseconds, const char* what, double goal = 0)
{
    std::sort(microseconds.begin(), microseconds.end());
    double sum = 0;
    for (double time : microseconds) sum += time;
    const double mean = sum / static_cast<double>(microseconds.size());
    const double median = microseconds[microseconds.size() / 2];
    std::printf("%-24s %6zu %10.1f %10.1f %10.1f %10.1f   %s", name, microseconds.size(), mean, median,
                microseconds.front(), microseconds.back(), what);
    if (goal > 0) std::printf(" (goal: under %.0f)", goal);
    std::printf("\n");
}

// The program itself, in the viewer's namespace; main hands over to it.
int run(int argc, char** argv)
{
    int iterations = 200;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc) {
            iterations = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: viewer_win32_benchmark [--iterations N]\n");
            return 2;
        }
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("viewer-win32-benchmark-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path journal = folder / "hourwatch.ini";
    std::ofstream(journal, std::ios::binary) << full_viewer_journal();
    std::ofstream(folder / "hourwatch_status.json", std::ios::binary) << benchmark_status_text;

    int status = 0;
    {
        TForm1 main_window(GetModuleHandleW(nullptr));
        Form1 = &main_window;
        TForm2 about_window(GetModuleHandleW(nullptr), main_window.Handle);
        Form2 = &about_window;
        TForm3 tachograph_window(GetModuleHandleW(nullptr), main_window.Handle);
        Form3 = &tachograph_window;
        if (main_window.Handle == nullptr) {
            std::fprintf(stderr, "cannot make the main window (no display?)\n");
            status = 1;
        } else {
            main_window.SetFileChooser([&journal](const OpenDialog&) { return std::optional(journal.wstring()); });
            main_window.session().use_settings_file(folder / "OrvaneViewer.ini");  // not the user's
            ShowWindow(main_window.Handle, SW_SHOW);
            UpdateWindow(main_window.Handle);
            pump();
            HWND chart = main_window.Chart1->Handle();
            RECT client{};
            GetClientRect(chart, &client);

            // File/Open, then the paint the window system asks for.
            std::vector<double> open_times;
            std::vector<double> read_times;
            for (int i = 0; i < iterations; ++i) {
                const Clock::time_point begin = Clock::now();
                main_window.Open1Click();  // read, parse, build the bars, fill the series
                const Clock::time_point opened = Clock::now();
                UpdateWindow(chart);  // measures the new labels, lays out and paints
                const Clock::time_point end = Clock::now();
                open_times.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
                read_times.push_back(std::chrono::duration<double, std::micro>(opened - begin).count());
                pump();
            }

            // Back and forth by 20 pixels with the left button held, never reaching an end.
            main_window.Chart1->ZoomPercent(250);
            UpdateWindow(chart);
            SendMessageW(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 100));
            std::vector<double> pan_times;
            int x = 600;
            for (int i = 0; i < iterations * 5; ++i) {
                x = x == 600 ? 620 : 600;
                const Clock::time_point begin = Clock::now();
                SendMessageW(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 100));  // pans and paints
                pan_times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
            }
            SendMessageW(chart, WM_LBUTTONUP, 0, MAKELPARAM(x, 100));

            // The same view painted into a bitmap: the chart's own share of a step.
            std::vector<double> paint_times;
            HDC screen = GetDC(nullptr);
            HDC memory = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
            const HGDIOBJ original = SelectObject(memory, bitmap);
            for (int i = 0; i < iterations * 5; ++i) {
                const Clock::time_point begin = Clock::now();
                main_window.Chart1->paint(memory);
                paint_times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
            }
            SelectObject(memory, original);
            DeleteObject(bitmap);
            DeleteDC(memory);
            ReleaseDC(nullptr, screen);
            // The journal replaced on disk (its time moved on), the timer's reload, the repaint.
            std::vector<double> reload_times;
            const auto saved = std::filesystem::last_write_time(journal);
            for (int i = 0; i < iterations; ++i) {
                std::filesystem::last_write_time(journal, saved + std::chrono::seconds(i + 1));
                const Clock::time_point begin = Clock::now();
                main_window.ReloadTimer1Timer();
                UpdateWindow(chart);
                reload_times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
                pump();
            }

            // The tachograph window's refresh: the file looked at, the texts built, the paint. The
            // file's time alternates so that every refresh has something new to paint.
            main_window.Tachograph1Click();
            pump();
            std::vector<double> refresh_times;
            const std::filesystem::path status_path = folder / "hourwatch_status.json";
            const auto now = std::filesystem::file_time_type::clock::now();
            for (int i = 0; i < iterations; ++i) {
                std::filesystem::last_write_time(status_path, now - std::chrono::seconds(i % 2 == 0 ? 1 : 30));
                const Clock::time_point begin = Clock::now();
                tachograph_window.Timer1Timer();
                UpdateWindow(tachograph_window.Handle);
                refresh_times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
                pump();
            }
            const ChartLayout layout = main_window.Chart1->chart().layout();

            std::printf("chart %ldx%ld, %zu bars; at 2.5x zoom %zu segments and %zu labels in view\n", client.right,
                        client.bottom, main_window.Chart1->Series1.count(), layout.segments.size(),
                        layout.labels.size());
            std::printf("%-24s %6s %10s %10s %10s %10s\n", "microseconds", "runs", "mean", "median", "min", "max");
            report("open and first paint", open_times, "File/Open of 499 bars, then WM_PAINT", 10000);
            report("  of which File/Open", read_times, "read, build the bars, fill the series");
            report("pan step at 2.5x zoom", pan_times, "one drag step (WM_MOUSEMOVE), painted", 1000);
            report("  the paint alone", paint_times, "the same view into a bitmap");
            report("reload and repaint", reload_times, "a replaced journal of 499 bars, WM_PAINT", 10000);
            report("tachograph refresh", refresh_times, "read, texts, WM_PAINT", 2000);
        }
        Form3 = nullptr;
        Form2 = nullptr;
        Form1 = nullptr;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}

}  // namespace

}  // namespace orvane

int main(int argc, char** argv)
{
    return orvane::run(argc, argv);
}
