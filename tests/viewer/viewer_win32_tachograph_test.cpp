// The Windows tachograph window under Wine: opened from View/Tachograph beside the chart, the
// status file it follows, and its light and texts on screen in a normal and a red state, saved as
// screenshots into the build folder.
#include "uMain.h"
#include "uTachograph.h"

#include "viewer_win32_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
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
    EXPECT_EQ(Form3->view().headline, "Driving since tu 08:12 (00:09)");
    std::vector<std::string> labels;
    for (const TachographLine& line : Form3->view().lines) labels.push_back(line.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Time now", "Drive left (11 h)", "Shift left (14 h)",
                                                "Break due in (8 h)", "Cycle left (70 h)"}));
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

}  // namespace

}  // namespace orvane
