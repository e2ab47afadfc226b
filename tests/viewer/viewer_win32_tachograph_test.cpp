// The Windows tachograph window under Wine: opened from View/Tachograph beside the chart, the
// status file it follows, and its light and texts on screen in a normal and a red state, saved as
// screenshots into the build folder.
#include "uMain.h"
#include "uTachograph.h"

#include "viewer_win32_fixture.h"
#include "wide_text.h"
#include "status_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace orvane {

namespace {

std::string read_text(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The window's client area as painted, saved as a 24-bit BMP; the pixel at the light's centre.
COLORREF grab_client(HWND window, const std::string& bmp)
{
    const RECT client = client_of(window);
    const int width = client.right;
    const int height = client.bottom;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom row first, as a BMP file keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const RECT light = TForm3::light_box();
    const COLORREF centre = GetPixel(memory, (light.left + light.right) / 2, (light.top + light.bottom) / 2);

    const DWORD row = static_cast<DWORD>((width * 3 + 3) & ~3);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + row * static_cast<DWORD>(height);
    std::ofstream out(bmp, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(row * static_cast<DWORD>(height)));

    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return centre;
}

class ViewerWin32TachographTest : public ViewerWin32Test {
protected:
    void write_status(const std::string& text)
    {
        std::ofstream(folder_ / "status.tmp", std::ios::binary) << text;
        fs::rename(folder_ / "status.tmp", folder_ / "hourwatch_status.json");
    }
};

TEST_F(ViewerWin32TachographTest, ViewTachographOpensItBesideTheChart)
{
    int asked = 0;
    Form1->SetFolderChooser([&]() -> std::optional<fs::path> {
        ++asked;
        return folder_;
    });
    write_status(read_text(STATUS_EXAMPLE));
    SendMessageW(Form1->Handle, WM_COMMAND, TForm1::Tachograph1, 0);
    pump();
    ASSERT_TRUE(IsWindowVisible(Form3->Handle));
    EXPECT_EQ(text_of(Form3->Handle), L"Tachograph");
    EXPECT_EQ(GetWindow(Form3->Handle, GW_OWNER), Form1->Handle);  // no taskbar entry of its own
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle));                   // not modal
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Form3->status_file(), folder_ / "hourwatch_status.json");
    EXPECT_EQ(Form3->view().light, TachographLight::green);

    // Closed and opened again: the same window, asked no more.
    SendMessageW(Form3->Handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(Form3->Handle));
    SendMessageW(Form1->Handle, WM_COMMAND, TForm1::Tachograph1, 0);
    EXPECT_TRUE(IsWindowVisible(Form3->Handle));
    EXPECT_EQ(asked, 1);

    // An Open moves it to the journal's folder.
    const fs::path other = folder_ / "other";
    fs::create_directories(other);
    std::ofstream(other / "hourwatch.ini", std::ios::binary) << example_journal;
    open((other / "hourwatch.ini").wstring());
    EXPECT_EQ(Form3->status_file(), other / "hourwatch_status.json");
    EXPECT_EQ(Form3->view().headline, "No data");
}

TEST_F(ViewerWin32TachographTest, PaintsANormalAndARedState)
{
    const std::string normal = read_text(STATUS_EXAMPLE);
    std::string red = normal;
    const std::string none = "\"violations\": []";
    red.replace(red.find(none), none.size(), "\"violations\": [\"break\"]");
    open(write("hourwatch.ini", example_journal));

    const struct {
        const std::string& text;
        TachographLight light;
        const char* screenshot;
    } states[] = {
        {normal, TachographLight::green, "tachograph-win32-normal.bmp"},
        {red, TachographLight::red, "tachograph-win32-red.bmp"},
    };
    for (const auto& state : states) {
        write_status(state.text);
        Form1->Tachograph1Click();
        UpdateWindow(Form3->Handle);
        pump();
        ASSERT_EQ(Form3->view().light, state.light) << state.screenshot;
        const COLORREF centre = grab_client(Form3->Handle, std::string(SCREENSHOT_DIR) + "/" + state.screenshot);
        EXPECT_EQ(centre, light_colour(state.light)) << state.screenshot;
    }

    // Left alone: the timer looks again, and a file gone shows no data.
    fs::remove(folder_ / "hourwatch_status.json");
    const ULONGLONG end = GetTickCount64() + 3 * TForm3::refresh_milliseconds;
    while (Form3->view().headline != "No data" && GetTickCount64() < end) {
        pump();
        Sleep(20);
    }
    EXPECT_EQ(Form3->view().headline, "No data");
    EXPECT_EQ(Form3->view().light, TachographLight::off);
}

// A status file of the US rules: the four clocks on screen, saved as a screenshot.
TEST_F(ViewerWin32TachographTest, PaintsTheUsClocks)
{
    write_status(read_text(US_STATUS_EXAMPLE));
    open(write("hourwatch.ini", example_journal));
    Form1->Tachograph1Click();
    UpdateWindow(Form3->Handle);
    pump();
    EXPECT_EQ(Form3->view().headline, "Driving since tu 08:12 (0:09)");
    std::vector<std::string> labels;
    for (const TachographLine& line : Form3->view().lines) labels.push_back(line.label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Time now", "If you keep driving:", "30-minute break in",
                                        "11-hour driving limit in", "14-hour shift ends in", "70-hour cycle ends in"}));
    const COLORREF centre = grab_client(Form3->Handle, std::string(SCREENSHOT_DIR) + "/tachograph-win32-us.bmp");
    EXPECT_EQ(centre, light_colour(TachographLight::green));
}

TEST_F(ViewerWin32TachographTest, TheEntryInForceGrowsWithAFreshStatusFile)
{
    // The example status file is of minute 10886, four minutes into a Drive that began at 10882.
    write_status(read_text(STATUS_EXAMPLE));
    open(write("hourwatch.ini", "[info0]\r\nstart_time=10882\r\ntype=1\r\n[info1]\r\nstart_time=10300\r\ntype=0\r\n"));
    ASSERT_EQ(chart().Series1.count(), 2u);
    EXPECT_EQ(chart().Series1.points().back().label, "mo 13:22 (00:04)");
    EXPECT_DOUBLE_EQ(chart().Series1.total(), 582 + 4);

    // Not rewritten for longer than the game takes: drawn from the journal alone, the view kept.
    fs::last_write_time(folder_ / "hourwatch_status.json", fs::file_time_type::clock::now() - std::chrono::minutes{1});
    const ULONGLONG end = GetTickCount64() + 3 * TForm1::reload_timer_milliseconds;
    while (chart().Series1.count() != 1 && GetTickCount64() < end) {
        pump();
        Sleep(20);
    }
    EXPECT_EQ(chart().Series1.count(), 1u);
    EXPECT_DOUBLE_EQ(chart().Series1.total(), 582);
}

// The status file of an example, edited.
std::string status_with(std::initializer_list<std::pair<std::string, std::string>> edits,
                        const char* example = STATUS_EXAMPLE)
{
    std::string text = without_limits(read_text(example));
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

// The window at its default size in four states and two of the US rules, each saved as a screenshot:
// every text whole, as wide as GDI measures it in its font within the space it is drawn in, inside
// the client area.
TEST_F(ViewerWin32TachographTest, TextsAreNeverCut)
{
    // The Drive in force began at 10599 after a long rest: at minute 10886 it has lasted 4:47.
    open(write("hourwatch.ini", "[info0]\r\nstart_time=10599\r\ntype=1\r\n[info1]\r\nstart_time=9000\r\ntype=0\r\n"));
    const struct {
        std::string text;
        TachographLight light;
        const char* alert;
        const char* screenshot;
    } states[] = {
        {status_with({}), TachographLight::green, "", "tachograph-win32-normal.bmp"},
        {status_with({{"\"warning_stage\": \"none\"", "\"warning_stage\": \"first\""},
                      {"\"break_time_left_minutes\": 266", "\"break_time_left_minutes\": 25"}}),
         TachographLight::amber, "Break in 0:25", "tachograph-win32-amber.bmp"},
        {status_with({{"\"activity_start_minute\": 10882", "\"activity_start_minute\": 10599"},
                      {"\"activity_minutes\": 4", "\"activity_minutes\": 287"},
                      {"\"violations\": []", "\"violations\": [\"break\"]"},
                      {"\"break_time_left_minutes\": 266", "\"break_time_left_minutes\": -17"},
                      {"\"driving_since_break_minutes\": 4", "\"driving_since_break_minutes\": 287"}}),
         TachographLight::red, "Break overdue by 0:17", "tachograph-win32-red.bmp"},
        {status_with({{"\"activity\": \"drive\"", "\"activity\": \"rest\""}}), TachographLight::green, "",
         "tachograph-win32-resting.bmp"},
        // The US rules' clocks, one of them passed, and while resting the rests to take.
        {status_with({{"\"violations\": []", "\"violations\": [\"us_shift\"]"},
                      {"\"shift_left_minutes\": 831", "\"shift_left_minutes\": -17"}},
                     US_STATUS_EXAMPLE),
         TachographLight::red, "14-hour shift overdue by 0:17", "tachograph-win32-us-red.bmp"},
        {status_with({{"\"activity\": \"drive\"", "\"activity\": \"rest\""},
                      {"\"break_rest_left_minutes\": 30", "\"break_rest_left_minutes\": 21"}},
                     US_STATUS_EXAMPLE),
         TachographLight::green, "", "tachograph-win32-us-resting.bmp"},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.screenshot);
        write_status(state.text);
        Form1->Tachograph1Click();
        UpdateWindow(Form3->Handle);
        pump();
        ASSERT_EQ(Form3->view().light, state.light);
        ASSERT_EQ(Form3->view().alert, state.alert);
        const ClientShot shot = shoot_client(Form3->Handle, std::string(SCREENSHOT_DIR) + "/" + state.screenshot);
        EXPECT_EQ(shot.width, TForm3::client_width);  // the default width; the height only grows to fit
        EXPECT_GE(shot.height, TForm3::client_height);

        const TachographLayout layout = Form3->layout();
        EXPECT_LE(layout.height, shot.height);
        HDC dc = CreateCompatibleDC(nullptr);
        for (const TachographText& text : layout.texts) {
            SCOPED_TRACE(text.text);
            SelectObject(dc, Form3->font_of(text.font));
            const std::wstring wide = widen(text.text);
            SIZE extent{};
            GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
            EXPECT_LE(extent.cx, text.box.width());
            EXPECT_GE(text.box.left, 0);
            EXPECT_LE(text.box.right, shot.width);
            EXPECT_GE(text.box.top, 0);
            EXPECT_LE(text.box.bottom, shot.height);
            const int painted = shot.count_near(text.box, GetSysColor(COLOR_WINDOWTEXT)) +
                                shot.count_near(text.box, light_colour(TachographLight::red)) +
                                shot.count_near(text.box, light_colour(TachographLight::amber)) +
                                shot.count_near(text.box, colour_grey);
            EXPECT_GT(painted, 3);
        }
        DeleteDC(dc);
        const RECT light = TForm3::light_box();
        EXPECT_EQ(shot.at((light.left + light.right) / 2, (light.top + light.bottom) / 2), light_colour(state.light));
        if (state.light == TachographLight::red) {
            const auto overdue = std::find_if(layout.texts.begin(), layout.texts.end(), [](const TachographText& t) {
                return t.text.starts_with("overdue by 0:17");
            });
            ASSERT_NE(overdue, layout.texts.end());
            EXPECT_GT(shot.count_near(overdue->box, light_colour(TachographLight::red)), 20);
        }
    }
}

}  // namespace

}  // namespace orvane
