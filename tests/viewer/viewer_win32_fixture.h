// The fixture of the Windows viewer's window tests: a main window on the display, with a journal
// to open, and the small helpers that look at windows as a user would.
#pragma once

#include "timeline_window.h"
#include "uAbout.h"
#include "uDashboard.h"
#include "uMain.h"
#include "uTachograph.h"

#include <windows.h>

#include <cstdio>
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
        form2_.emplace(GetModuleHandleW(nullptr), Form1->Handle);
        Form2 = &*form2_;
        form3_.emplace(GetModuleHandleW(nullptr), Form1->Handle);
        Form3 = &*form3_;
        form4_.emplace(GetModuleHandleW(nullptr), Form1->Handle, Form1->dashboard());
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
