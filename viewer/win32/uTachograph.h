// The tachograph window TForm3 on Windows: where the driver stands, from the plugin's status file,
// looked at again every second while the window is shown. Owned by the main window and not modal:
// the chart stays in use beside it. Paints what make_tachograph_view says.
#pragma once

#include <windows.h>

#include <filesystem>

#include "tachograph_layout.h"
#include "tachograph_view.h"

namespace orvane {

class TForm3 {
public:
    static constexpr const wchar_t* class_name = L"TForm3";
    static constexpr const wchar_t* caption = L"Tachograph";
    static constexpr int client_width = 520;
    static constexpr int client_height = 560;
    static constexpr UINT refresh_milliseconds = 1000;
    static constexpr UINT_PTR Timer1 = 1;

    TForm3(HINSTANCE instance, HWND owner);
    ~TForm3();
    TForm3(const TForm3&) = delete;
    TForm3& operator=(const TForm3&) = delete;

    HWND Handle = nullptr;

    // The file to follow; looks at it at once.
    void SetStatusFile(const std::filesystem::path& path);
    const std::filesystem::path& status_file() const { return status_file_; }
    const TachographView& view() const { return view_; }

    // Shows the window, or brings it forward when it is up; closing it only hides it.
    void Show();
    void Timer1Timer();

    // Where the light is painted, in client pixels.
    static RECT light_box();

    // The font each text is painted in, and where the texts go at the window's size.
    HFONT font_of(TachographFont font) const { return fonts_[static_cast<int>(font)]; }
    TachographLayout layout() const;

    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);

private:
    void paint(HDC dc) const;
    // Grows the window when the view needs more height than its client area has.
    void fit_height();

    std::filesystem::path status_file_;
    TachographView view_;
    HFONT fonts_[tachograph_font_count] = {};
    HDC measure_dc_ = nullptr;
};

extern TForm3* Form3;

}  // namespace orvane
