// The Windows phone dashboard window under Wine (View > Phone dashboard...): the switch starts and
// stops serving and is remembered in the viewer's own settings, the list holds the page's address
// for each of the machine's addresses, the window closes without stopping the dashboard, and a
// port taken gives the next. The code on screen is saved with the address shown beside it, for
// win32_dashboard_window_test.sh to read back with zbarimg on the Linux side.
#include "viewer_settings.h"
#include "network_addresses.h"
#include "phone_dashboard.h"

#include "viewer_win32_fixture.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace orvane {

namespace {

std::wstring item_text(HWND list, int index)
{
    const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return std::wstring();
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string narrow(const std::wstring& ascii)
{
    return std::string(ascii.begin(), ascii.end());  // the addresses are ASCII
}

// The window's pixels as they are on screen, as a camera would see them, saved as a 24-bit BMP.
void save_screen_of(HWND window, const std::string& bmp)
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
}

// A port nobody listens on now.
std::uint16_t free_port()
{
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
    return probe.local_endpoint().port();
}

void type_port(std::uint16_t port)
{
    SetWindowTextW(Form4->Port1, std::to_wstring(port).c_str());
}

void click_switch()
{
    SendMessageW(Form4->Switch1, BM_CLICK, 0, 0);
    pump();
}

// The viewer's settings in a folder of the test's own (%APPDATA%), made before the windows are.
class ViewerWin32DashboardTest : public ViewerWin32Test {
protected:
    void SetUp() override
    {
        appdata_ = fs::temp_directory_path() / ("viewer-win32-appdata-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(appdata_);
        saved_appdata_ = _wgetenv(L"APPDATA") != nullptr ? _wgetenv(L"APPDATA") : L"";
        _wputenv((L"APPDATA=" + appdata_.wstring()).c_str());
        ViewerWin32Test::SetUp();
    }

    void TearDown() override
    {
        ViewerWin32Test::TearDown();
        _wputenv((L"APPDATA=" + saved_appdata_).c_str());
        std::error_code ignored;
        fs::remove_all(appdata_, ignored);
    }

    fs::path appdata_;
    std::wstring saved_appdata_;
};

TEST_F(ViewerWin32DashboardTest, TheSwitchTheAddressesAndTheCodeOnScreen)
{
    ASSERT_EQ(viewer_settings_file(), appdata_ / "hourwatch" / "OrvaneViewer.ini");
    SendMessageW(Form1->Handle, WM_COMMAND, TForm1::Dashboard1, 0);
    pump();
    ASSERT_TRUE(IsWindowVisible(Form4->Handle));
    EXPECT_EQ(text_of(Form4->Handle), L"Phone dashboard");
    EXPECT_EQ(GetWindow(Form4->Handle, GW_OWNER), Form1->Handle);  // no taskbar entry of its own
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle));                   // not modal
    EXPECT_EQ(text_of(Form4->Switch1), L"Start");
    EXPECT_EQ(text_of(Form4->Port1), std::to_wstring(dashboard_default_port));
    EXPECT_EQ(SendMessageW(Form4->AddressList1, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Form4->qr_text(), "");
    EXPECT_EQ(text_of(Form4->State1).rfind(L"Not serving.", 0), 0u) << narrow(text_of(Form4->State1));

    // A port that is none is refused in the window.
    type_port(0);
    click_switch();
    EXPECT_FALSE(Form1->session().dashboard().running());
    EXPECT_EQ(text_of(Form4->State1), L"Not serving: the port is a number from 1 to 65535.");

    const std::uint16_t port = free_port();
    type_port(port);
    click_switch();
    ASSERT_TRUE(Form1->session().dashboard().running()) << narrow(text_of(Form4->State1));
    EXPECT_EQ(text_of(Form4->Switch1), L"Stop");
    EXPECT_FALSE(IsWindowEnabled(Form4->Port1));
    EXPECT_EQ(text_of(Form4->State1), L"Serving on port " + std::to_wstring(port) + L".");

    // Every address of the machine (every interface is served), each with the same key; the first
    // is chosen and its code shown.
    const std::vector<std::string> addresses = dashboard_addresses("0.0.0.0");
    const std::vector<std::string> urls = Form1->session().dashboard().urls();
    ASSERT_EQ(SendMessageW(Form4->AddressList1, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(addresses.size()));
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const std::string shown = narrow(item_text(Form4->AddressList1, static_cast<int>(i)));
        EXPECT_EQ(shown, urls[i]);
        EXPECT_EQ(shown.rfind("http://" + addresses[i] + ":" + std::to_string(port) + "/d/", 0), 0u) << shown;
    }
    // The widest address there can be fits the list whole, in the list's own type.
    HDC dc = GetDC(Form4->AddressList1);
    const HGDIOBJ old_font =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Form4->AddressList1, WM_GETFONT, 0, 0)));
    for (const wchar_t digit : std::wstring(L"0123456789abcdef")) {
        SIZE extent{};
        const std::wstring text = L"http://255.255.255.255:65535/d/" + std::wstring(32, digit) + L"/";
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        EXPECT_LT(extent.cx, client_of(Form4->AddressList1).right) << narrow(text);
    }
    SelectObject(dc, old_font);
    ReleaseDC(Form4->AddressList1, dc);
    ASSERT_EQ(SendMessageW(Form4->AddressList1, LB_GETCURSEL, 0, 0), 0);
    const std::string chosen = narrow(item_text(Form4->AddressList1, 0));
    EXPECT_EQ(Form4->qr_text(), chosen);

    // The code as painted, and the address shown beside it, for the reader on the Linux side.
    UpdateWindow(Form4->Handle);
    pump();
    save_screen_of(Form4->QrCode1, SCREENSHOT_DIR "/dashboard-window-win32-qr.bmp");
    save_screen_of(Form4->Handle, SCREENSHOT_DIR "/dashboard-window-win32.bmp");
    std::ofstream(SCREENSHOT_DIR "/dashboard-window-win32-qr.txt", std::ios::binary) << chosen << "\n";

    // Remembered for the next start; closing the window hides it and keeps the dashboard serving.
    EXPECT_TRUE(load_dashboard_settings(Form1->session().settings_file()).serving);
    EXPECT_EQ(load_dashboard_settings(Form1->session().settings_file()).port, port);
    SendMessageW(Form4->Handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(Form4->Handle));
    EXPECT_TRUE(Form1->session().dashboard().running());

    SendMessageW(Form1->Handle, WM_COMMAND, TForm1::Dashboard1, 0);
    EXPECT_TRUE(IsWindowVisible(Form4->Handle));
    EXPECT_EQ(narrow(item_text(Form4->AddressList1, 0)), chosen);  // the same key while it serves
    click_switch();
    EXPECT_FALSE(Form1->session().dashboard().running());
    EXPECT_EQ(text_of(Form4->Switch1), L"Start");
    EXPECT_TRUE(IsWindowEnabled(Form4->Port1));
    EXPECT_EQ(SendMessageW(Form4->AddressList1, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Form4->qr_text(), "");
    EXPECT_FALSE(load_dashboard_settings(Form1->session().settings_file()).serving);
}

TEST_F(ViewerWin32DashboardTest, APortTakenGivesTheNextAndTheWindowSaysSo)
{
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor taken(io, {boost::asio::ip::make_address_v4("0.0.0.0"), 0});
    const std::uint16_t port = taken.local_endpoint().port();
    Form1->Dashboard1Click();
    type_port(port);
    click_switch();
    ASSERT_TRUE(Form1->session().dashboard().running());
    EXPECT_NE(Form1->session().dashboard().port(), port);
    EXPECT_EQ(text_of(Form4->State1), L"Serving on port " + std::to_wstring(Form1->session().dashboard().port()) +
                                          L": port " + std::to_wstring(port) + L" was taken.");
    EXPECT_EQ(load_dashboard_settings(Form1->session().settings_file()).port, port);  // the port asked for
}

}  // namespace

}  // namespace orvane
