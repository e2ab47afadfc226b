// The Windows main window and About window on a display: menu, Open, wheel, drag, height, About,
// the ends. Messages are sent as Windows would send them; the real keyboard and Open dialog are
// the screenshot check's.
#include "viewer_win32_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvane {

namespace {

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

    // File (Open, separator, Exit), View (Tachograph, Phone dashboard) and Help (About), with their
    // shortcuts.
    HMENU menu = GetMenu(Form1->Handle);
    ASSERT_EQ(menu, Form1->MainMenu1);
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(menu_text(menu, 0), L"File");
    EXPECT_EQ(menu_text(menu, 1), L"View");
    EXPECT_EQ(menu_text(menu, 2), L"Help");
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(menu_text(file, 0), L"Open\tCtrl+O");
    EXPECT_EQ(GetMenuItemID(file, 0), TForm1::Open1);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(menu_text(file, 2), L"Exit\tCtrl+Q");
    EXPECT_EQ(GetMenuItemID(file, 2), TForm1::Exit1);
    HMENU view_menu = GetSubMenu(menu, 1);
    ASSERT_EQ(GetMenuItemCount(view_menu), 2);
    EXPECT_EQ(menu_text(view_menu, 0), L"Tachograph\tCtrl+T");
    EXPECT_EQ(GetMenuItemID(view_menu, 0), TForm1::Tachograph1);
    EXPECT_EQ(menu_text(view_menu, 1), L"Phone dashboard...");
    EXPECT_EQ(GetMenuItemID(view_menu, 1), TForm1::Dashboard1);
    HMENU help = GetSubMenu(menu, 2);
    ASSERT_EQ(GetMenuItemCount(help), 1);
    EXPECT_EQ(menu_text(help, 0), L"About");
    EXPECT_EQ(GetMenuItemID(help, 0), TForm1::About2);

    ACCEL keys[4] = {};
    ASSERT_EQ(CopyAcceleratorTableW(Form1->Accelerators, keys, 4), 3);
    for (const ACCEL& key : keys) {
        if (key.cmd == TForm1::Open1) {
            EXPECT_EQ(key.key, 'O');
        } else if (key.cmd == TForm1::Exit1) {
            EXPECT_EQ(key.key, 'Q');
        } else if (key.cmd == TForm1::Tachograph1) {
            EXPECT_EQ(key.key, 'T');
        }
    }
    EXPECT_EQ(keys[2].fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT), FVIRTKEY | FCONTROL);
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

}  // namespace

namespace {

// Handles messages until the condition holds or the time is up.
bool pump_until(const std::function<bool()>& condition, DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!condition()) {
        if (GetTickCount64() > end) return false;
        pump();
        Sleep(20);
    }
    return true;
}

TEST_F(ViewerWin32Test, AReplacedJournalReloadsWithinASecondKeepingTheZoom)
{
    const std::wstring path = write("hourwatch.ini", example_journal);
    open(path);
    ASSERT_EQ(chart().Series1.count(), 3u);
    Form1->Chart1MouseWheelUp();
    Form1->Chart1MouseWheelUp();
    const ViewRange middle = view();

    // The plugin's save: a new file renamed over the old one, one more entry at the newest end.
    const std::string grown = std::string("[info0]\r\nstart_time=10600\r\ntype=1\r\n") +
                              "[info1]\r\nstart_time=10565\r\ntype=0\r\n[info2]\r\nstart_time=10300\r\ntype=1\r\n" +
                              "[info3]\r\nstart_time=10100\r\ntype=0\r\n[info4]\r\nstart_time=9000\r\ntype=1\r\n";
    write("hourwatch.tmp", grown);
    fs::rename(folder_ / "hourwatch.tmp", path);
    ASSERT_TRUE(pump_until([this] { return chart().Series1.count() == 4; }, 1500));
    EXPECT_DOUBLE_EQ(view().minimum, middle.minimum);
    EXPECT_DOUBLE_EQ(view().maximum, middle.maximum);

    // Gone: the last chart stays.
    fs::remove(path);
    Sleep(2 * TForm1::reload_timer_milliseconds);
    pump();
    EXPECT_EQ(chart().Series1.count(), 4u);
}

}  // namespace

}  // namespace orvane
