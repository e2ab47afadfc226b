// The Windows viewer's About window, the program's end and its paint, on a display.
#include "viewer_win32_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane {

namespace {

// What the About window looked like while it was open; filled by a timer during the modal loop.
struct AboutSeen {
    bool visible = false;
    bool main_window_enabled = true;
    std::wstring caption;
    std::wstring text;
    RECT client{};
    RECT label{};
    UINT close_with = WM_KEYDOWN;  // how the timer closes it
};
AboutSeen about_seen;

void CALLBACK look_at_about(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    about_seen.visible = IsWindowVisible(Form2->Handle) != 0;
    about_seen.main_window_enabled = IsWindowEnabled(Form1->Handle) != 0;
    about_seen.caption = text_of(Form2->Handle);
    about_seen.text = text_of(Form2->Label1);
    about_seen.client = client_of(Form2->Handle);
    about_seen.label = client_of(Form2->Label1);
    if (about_seen.close_with == WM_KEYDOWN) {
        PostMessageW(Form2->Handle, WM_KEYDOWN, VK_ESCAPE, 0);
    } else {
        PostMessageW(Form2->Handle, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    }
}

TEST_F(ViewerWin32Test, AboutShowsTheSameTextEachTimeAndBlocksTheMainWindow)
{
    open(example_);
    for (UINT close_with : {static_cast<UINT>(WM_KEYDOWN), static_cast<UINT>(WM_SYSCOMMAND)}) {
        about_seen = AboutSeen{};
        about_seen.close_with = close_with;
        SetTimer(nullptr, 0, 50, look_at_about);
        SendMessageW(Form1->Handle, WM_COMMAND, MAKEWPARAM(TForm1::About2, 0), 0);  // returns once closed

        EXPECT_TRUE(about_seen.visible);
        EXPECT_FALSE(about_seen.main_window_enabled);
        EXPECT_EQ(about_seen.caption, L"Orvane Viewer credits");
        EXPECT_EQ(about_seen.text,
                  L"Orvane Viewer v 1.0\r\n\r\nReading .ini files from\r\nOrvane tachograph plugin\r\n"
                  L"for Euro Truck Simulator 2\r\n\r\nmouse wheel - zoom\r\nleft mouse button - scroll");
        EXPECT_EQ(about_seen.client.right, 160);
        EXPECT_EQ(about_seen.client.bottom, 144);
        EXPECT_EQ(about_seen.label.right, 160);  // the label fills the window
        EXPECT_EQ(about_seen.label.bottom, 144);

        EXPECT_FALSE(IsWindowVisible(Form2->Handle));
        EXPECT_TRUE(IsWindowEnabled(Form1->Handle));
        EXPECT_EQ(chart().Series1.count(), 3u);
    }
}

TEST_F(ViewerWin32Test, ExitEndsTheProgramAndTakesTheAboutWindowAlong)
{
    for (int way = 0; way < 2; ++way) {
        if (way == 1) {
            make_windows();
        }
        HWND about = Form2->Handle;
        if (way == 0) {
            SendMessageW(Form1->Handle, WM_COMMAND, MAKEWPARAM(TForm1::Exit1, 0), 0);  // File/Exit, Ctrl+Q
        } else {
            SendMessageW(Form1->Handle, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
        }
        EXPECT_EQ(Form1->Handle, nullptr) << way;
        EXPECT_FALSE(IsWindow(about)) << way;
        MSG msg;
        EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << way;
    }
}

TEST_F(ViewerWin32Test, PaintShowsTheSegmentsInTheirColours)
{
    open(example_);
    const RECT client = client_of(chart().Handle());
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ original = SelectObject(memory, bitmap);
    chart().paint(memory);

    const ChartLayout layout = chart().chart().layout();
    ASSERT_EQ(layout.segments.size(), 3u);
    for (const ChartSegment& segment : layout.segments) {
        const int x = (segment.box.left + segment.box.right) / 2;
        const int y = (segment.box.top + segment.box.bottom) / 2;
        EXPECT_EQ(GetPixel(memory, x, y), segment.colour) << x;
        // No outline: the segment's own colour reaches its first pixel row, and its last above the
        // time axis, which is drawn over the row's bottom.
        EXPECT_EQ(GetPixel(memory, x, segment.box.top), segment.colour) << x;
        EXPECT_EQ(GetPixel(memory, x, std::min(segment.box.bottom, layout.axis_band.top) - 1), segment.colour) << x;
    }
    EXPECT_EQ(GetPixel(memory, 1, 1), TimelineChart::panel_colour);

    SelectObject(memory, original);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

}  // namespace

}  // namespace orvane
