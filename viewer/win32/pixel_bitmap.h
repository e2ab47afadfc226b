// A 32-bit bitmap in the program's memory, selected into a DC of its own, whose pixels the program
// writes directly: the chart's back buffer, and the scratch where a label is turned.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace orvane {

class PixelBitmap {
public:
    PixelBitmap();
    ~PixelBitmap();
    PixelBitmap(const PixelBitmap&) = delete;
    PixelBitmap& operator=(const PixelBitmap&) = delete;

    // Makes the bitmap exactly width x height, or at least that large when grow_only is set (its
    // pixels are then undefined). False, with the old bitmap kept, when it cannot be made.
    bool resize(int width, int height, bool grow_only = false);

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Row y, top row first, 0x00RRGGBB per pixel. Call GdiFlush before touching pixels that GDI
    // has just drawn, or drawing over pixels just written.
    std::uint32_t* row(int y) const { return pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_bitmap_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace orvane
