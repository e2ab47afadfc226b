// The fixture of the Windows viewer's window tests: a main window on the display, with a journal
// to open, and the small helpers that look at windows as a user would.
#pragma once

#include "timeline_window.h"
#include "uAbout.h"
#include "uDashboard.h"
#include "uMain.h"
#include "uTachograph.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "example_journal.h"

#include <gtest/gtest.h>

namespace orvane {

namespace fs = std::filesystem;

// Handles every message waiting (paints, sizes) without waiting for more.
inline void pump()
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

inline RECT outer_of(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

inline RECT client_of(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

inline std::wstring text_of(HWND window)
{
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return text;
}

inline std::wstring menu_text(HMENU menu, UINT position)
{
    wchar_t text[128] = L"";
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

inline LPARAM at(int x, int y)
{
    return MAKELPARAM(x, y);
}

// A window's client area as painted, top row first, 0x00RRGGBB per pixel, and saved as a 32-bit
// bitmap file when a path is given.
struct ClientShot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    COLORREF at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
        const std::uint32_t p =
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Pixels of box near colour (each channel within 40).
    int count_near(const PixelRect& box, COLORREF colour) const
    {
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                const COLORREF p = at(x, y);
                count += p != CLR_INVALID && std::abs(GetRValue(p) - GetRValue(colour)) < 40 &&
                         std::abs(GetGValue(p) - GetGValue(colour)) < 40 &&
                         std::abs(GetBValue(p) - GetBValue(colour)) < 40;
            }
        }
        return count;
    }
};

inline ClientShot shoot_client(HWND window, const std::string& bmp = {})
{
    ClientShot shot;
    const RECT client = client_of(window);
    shot.width = client.right;
    shot.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    shot.pixels.assign(first, first + static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    if (!bmp.empty()) {
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;  // "BM"
        file.bfOffBits = sizeof file + sizeof info.bmiHeader;
        file.bfSize = file.bfOffBits + static_cast<DWORD>(shot.pixels.size() * 4);
        std::ofstream out(bmp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&file), sizeof file);
        out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
        out.write(reinterpret_cast<const char*>(shot.pixels.data()),
                  static_cast<std::streamsize>(shot.pixels.size() * 4));
    }
    return shot;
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

    // The windows as the program makes them at start-up, the main one shown.
    void make_windows()
    {
        form4_.reset();
        form3_.reset();
        form2_.reset();
        form1_.emplace(GetModuleHandleW(nullptr));
        Form1 = &*form1_;
        // The viewer's own settings of this test: kept over a restart of the windows, never the user's.
        Form1->session().use_settings_file(settings_file());
        form2_.emplace(GetModuleHandleW(nullptr), Form1->Handle);
        Form2 = &*form2_;
        form3_.emplace(GetModuleHandleW(nullptr), Form1->Handle);
        Form3 = &*form3_;
        form4_.emplace(GetModuleHandleW(nullptr), Form1->Handle, Form1->session().dashboard());
        Form4 = &*form4_;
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
        form4_.reset();
        form3_.reset();
        form2_.reset();
        form1_.reset();
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
        Form4 = nullptr;
        // A quit message left by a test that ended the program is not the next test's.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path settings_file() const { return folder_ / "config" / "OrvaneViewer.ini"; }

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
    std::optional<TForm3> form3_;
    std::optional<TForm4> form4_;
    std::optional<std::wstring> choice_;
    std::vector<OpenDialog> shown_dialogs_;
};

}  // namespace orvane
