/*
 * Implements PixelBitmap: the constructor makes a memory DC, and resize swaps a new top-down
 * 32-bit DIB section into it, keeping the DC's first bitmap so that the destructor can select it
 * back before deleting the DC and the DIB.
 */
#include "pixel_bitmap.h"

#include <algorithm>

namespace orvane {

// When CreateCompatibleDC fails, dc_ stays null and every resize returns false.
PixelBitmap::PixelBitmap() : dc_(CreateCompatibleDC(nullptr)) {}

PixelBitmap::~PixelBitmap()
{
    if (dc_ != nullptr) {
        if (original_bitmap_ != nullptr) SelectObject(dc_, original_bitmap_);
        DeleteDC(dc_);  // before the objects still selected in it are deleted by their owners
    }
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

bool PixelBitmap::resize(int width, int height, bool grow_only)
{
    if (dc_ == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    if (bitmap_ != nullptr &&
        (grow_only ? width <= width_ && height <= height_ : width == width_ && height == height_)) {
        return true;
    }
    // Growing keeps each side at least its old size: from 800x600, a request for 700x650 yields
    // 800x650.
    if (grow_only) {
        width = std::max(width, width_);
        height = std::max(height, height_);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        return false;
    }
    const HGDIOBJ previous = SelectObject(dc_, bitmap);
    // The old DIB is deselected by the SelectObject above, so it can be deleted; only the first
    // selection returns the DC's own bitmap.
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    } else {
        original_bitmap_ = previous;
    }
    bitmap_ = bitmap;
    pixels_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace orvane
