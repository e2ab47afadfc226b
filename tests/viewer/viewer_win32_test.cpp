// The Windows main window and About window on a display: menu, Open, wheel, drag, height, About,
// the ends. Messages are sent as Windows would send them; the real keyboard and Open dialog are
// the screenshot check's.
#include "timeline_window.h"
#include "uAbout.h"
#include "uMain.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "example_journal.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Handles every message waiting (paints, sizes) without waiting for more.
void pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // left for the test to see
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

RECT outer_of(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT client_of(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

std::wstring text_of(HWND window)
{
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return text;
}

std::wstring menu_text(HMENU menu, UINT position)
{
    wchar_t text[128] = L"";
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

LPARAM at(int x, int y)
{
    return MAKELPARAM(x, y);
}

class ViewerWin32Test : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("viewer-win32-test-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(folder_);
        example_ = write("example.ini", example_journal);
        make_windows();
        ASSERT_NE(Form1->Handle, nullptr);
    }

    // The two windows as the program makes them at start-up, the main one shown.
    void make_windows()
    {
        form2_.reset();
        form1_.emplace(GetModuleHandleW(nullptr));
        Form1 = &*form1_;
        form2_.emplace(GetModuleHandleW(nullptr), Form1->Handle);
        Form2 = &*form2_;
        Form1->SetFileChooser([this](const OpenDialog& dialog) {
            shown_dialogs_.push_back(dialog);
            return choice_;
        });
        ShowWindow(Form1->Handle, SW_SHOW);
        UpdateWindow(Form1->Handle);
        pump();
    }

    void TearDown() override
    {
        form2_.reset();
        form1_.reset();
        Form1 = nullptr;
        Form2 = nullptr;
        // A quit message left by a test that ended the program is not the next test's.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::wstring write(const char* name, const std::string& text)
    {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.wstring();
    }

    void open(std::optional<std::wstring> choice)
    {
        choice_ = std::move(choice);
        Form1->Open1Click();
        pump();
    }

    TimelineWindow& chart() { return *Form1->Chart1; }
    ViewRange view() { return chart().chart().view(); }

    fs::path folder_;
    std::wstring example_;
    std::optional<TForm1> form1_;
    std::optional<TForm2> form2_;
    std::optional<std::wstring> choice_;
    std::vector<OpenDialog> shown_dialogs_;
};

TEST_F(ViewerWin32Test, MainWindowAsDesigned)
{
    EXPECT_EQ(text_of(Form1->Handle), L"Orvane Viewer");
    EXPECT_EQ(client_of(Form1->Handle).right, 1192);
    EXPECT_EQ(outer_of(Form1->Handle).bottom - outer_of(Form1->Handle).top, 350);
    EXPECT_EQ(Form1->Chart1->Series1.count(), 0u);

    // The chart fills the client area.
    const RECT client = client_of(Form1->Handle);
    const RECT chart_client = client_of(chart().Handle());
    EXPECT_EQ(chart_client.right, client.right);
    EXPECT_EQ(chart_client.bottom, client.bottom);

    // File (Open, separator, Exit) and Help (About), with their shortcuts.
    HMENU menu = GetMenu(Form1->Handle);
    ASSERT_EQ(menu, Form1->MainMenu1);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(menu_text(menu, 0), L"File");
    EXPECT_EQ(menu_text(menu, 1), L"Help");
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(menu_text(file, 0), L"Open\tCtrl+O");
    EXPECT_EQ(GetMenuItemID(file, 0), TForm1::Open1);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(menu_text(file, 2), L"Exit\tCtrl+Q");
    EXPECT_EQ(GetMenuItemID(file, 2), TForm1::Exit1);
    HMENU help = GetSubMenu(menu, 1);
    ASSERT_EQ(GetMenuItemCount(help), 1);
    EXPECT_EQ(menu_text(help, 0), L"About");
    EXPECT_EQ(GetMenuItemID(help, 0), TForm1::About2);

    ACCEL keys[4] = {};
    ASSERT_EQ(CopyAcceleratorTableW(Form1->Accelerators, keys, 4), 2);
    for (const ACCEL& key : keys) {
        if (key.cmd == TForm1::Open1) {
            EXPECT_EQ(key.key, 'O');
        } else if (key.cmd == TForm1::Exit1) {
            EXPECT_EQ(key.key, 'Q');
        }
    }
    EXPECT_EQ(keys[0].fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT), FVIRTKEY | FCONTROL);
    EXPECT_EQ(keys[1].fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT), FVIRTKEY | FCONTROL);
}

TEST_F(ViewerWin32Test, OpenReplacesTheChartAndCancelKeepsIt)
{
    open(example_);
    ASSERT_EQ(chart().Series1.count(), 3u);
    EXPECT_EQ(chart().Series1.total(), example_total);
    EXPECT_EQ(chart().Series1.points()[0].label, "su 06:00 (18:20)");

    open(std::nullopt);  // cancelled
    EXPECT_EQ(chart().Series1.count(), 3u);

    // A file with only the entry in force gives an empty chart; one that is not there too, and
    // a file that is no journal.
    open(write("only-info0.ini", "[info0]\r\nstart_time=10565\r\ntype=1\r\n"));
    EXPECT_EQ(chart().Series1.count(), 0u);
    open(example_);
    open((folder_ / "not-there.ini").wstring());
    EXPECT_EQ(chart().Series1.count(), 0u);
    open(example_);
    open(write("picture.ini", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
    EXPECT_EQ(chart().Series1.count(), 0u);
    open(folder_.wstring());  // a folder
    EXPECT_EQ(chart().Series1.count(), 0u);

    // Every showing starts in the program's folder, with "ini" for names typed without one.
    ASSERT_FALSE(shown_dialogs_.empty());
    wchar_t program[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::wstring program_folder = fs::path(program).parent_path().wstring();
    for (const OpenDialog& dialog : shown_dialogs_) {
        EXPECT_EQ(fs::path(dialog.InitialDir), fs::path(program_folder));
        EXPECT_EQ(dialog.DefaultExt, L"ini");
    }

    // The file is read, never written.
    std::ifstream in(fs::path(example_), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, example_journal);
}

TEST_F(ViewerWin32Test, OpenTakesANameOutsideTheAnsiCodePage)
{
    const std::wstring path = (folder_ / L"\u0416\u0443\u0440\u043D\u0430\u043B-\u65E5\u8A8C.ini").wstring();
    std::ofstream(fs::path(path), std::ios::binary) << example_journal;
    open(path);
    EXPECT_EQ(chart().Series1.count(), 3u);
}

TEST_F(ViewerWin32Test, WheelZoomsInThenOutByWholeNotches)
{
    open(example_);
    const double whole = view().width();

    // One notch up over the main window (it has the focus), one down over the chart.
    SendMessageW(Form1->Handle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at(10, 10));
    EXPECT_NEAR(view().width(), whole / 1.1, 1e-9);
    SendMessageW(chart().Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), at(10, 10));
    EXPECT_NEAR(view().width(), whole, 1e-9);

    // Half notches add up; Ctrl held makes no difference.
    SendMessageW(chart().Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA / 2), at(10, 10));
    EXPECT_NEAR(view().width(), whole, 1e-9);
    SendMessageW(chart().Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA / 2), at(500, 100));
    EXPECT_NEAR(view().width(), whole / 1.1, 1e-9);
}

TEST_F(ViewerWin32Test, DragPansAndStopsAtTheEndsOfTheData)
{
    open(example_);
    chart().ZoomPercent(250);
    const ViewRange zoomed = view();
    ASSERT_GT(zoomed.minimum, 0);

    // Dragging to the left shows later minutes; the mouse is captured meanwhile.
    HWND window = chart().Handle();
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(600, 100));
    EXPECT_EQ(GetCapture(), window);
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, at(500, 140));
    EXPECT_GT(view().minimum, zoomed.minimum);
    EXPECT_NEAR(view().width(), zoomed.width(), 1e-9);

    // Far to the right, outside the window: the view stops at the first minute.
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, at(30000, 100));
    EXPECT_EQ(view().minimum, 0);
    SendMessageW(window, WM_LBUTTONUP, 0, at(30000, 100));
    EXPECT_NE(GetCapture(), window);

    // Far to the left: it stops at the last minute.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(600, 100));
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, at(-30000, 100));
    EXPECT_EQ(view().maximum, example_total);
    SendMessageW(window, WM_LBUTTONUP, 0, at(-30000, 100));

    // Moving without the button pans nothing.
    const ViewRange before = view();
    SendMessageW(window, WM_MOUSEMOVE, 0, at(100, 100));
    EXPECT_EQ(view().minimum, before.minimum);
}

TEST_F(ViewerWin32Test, HeightSpringsBackTo350AndTheChartFollowsTheWidth)
{
    SetWindowPos(Form1->Handle, nullptr, 0, 0, 900, 600, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    RECT outer = outer_of(Form1->Handle);
    EXPECT_EQ(outer.bottom - outer.top, 350);
    EXPECT_EQ(outer.right - outer.left, 900);
    EXPECT_EQ(client_of(chart().Handle()).right, client_of(Form1->Handle).right);

    // What the frame may be dragged to.
    MINMAXINFO limits{};
    limits.ptMaxTrackSize = {5000, 5000};
    SendMessageW(Form1->Handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.y, 350);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 350);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 5000);

    SetWindowPos(Form1->Handle, nullptr, 0, 0, 1100, 100, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    outer = outer_of(Form1->Handle);
    EXPECT_EQ(outer.bottom - outer.top, 350);
    EXPECT_EQ(outer.right - outer.left, 1100);
}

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
        // No outline: the segment's own colour reaches its first and last pixel rows.
        EXPECT_EQ(GetPixel(memory, x, segment.box.top), segment.colour) << x;
        EXPECT_EQ(GetPixel(memory, x, segment.box.bottom - 1), segment.colour) << x;
    }
    EXPECT_EQ(GetPixel(memory, 1, 1), TimelineChart::panel_colour);

    SelectObject(memory, original);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

}  // namespace
