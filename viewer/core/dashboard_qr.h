// The QR code of the dashboard's address, to be scanned by a phone's camera: Nayuki's QR Code
// generator makes it, a front-end paints its modules.
#pragma once

#include <string>
#include <vector>

namespace orvane {

struct QrModules {
    int size = 0;            // modules on a side; 0 when the text does not fit a QR code
    std::vector<bool> dark;  // size * size, row by row

    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < size && y < size &&
               dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)];
    }
};

// The light border every side needs for a reader to find the code, in modules.
constexpr int qr_quiet_zone = 4;

// The modules of text at error correction level M (a code a little worn or glared still reads).
QrModules qr_modules_of(const std::string& text);

// Where a code goes in a box of width x height pixels: each module a whole number of pixels (one at
// the least) so that a camera reads it at any size, and the code with its quiet zone as large as the
// box allows, in the middle of it.
struct QrPlacement {
    int left = 0;  // the light square of the code with its quiet zone, from the box's corner
    int top = 0;
    int side = 0;    // its side in pixels
    int module = 0;  // pixels on a module's side

    // The corner of module (x, y), the code's own modules counted from 0.
    int module_left(int x) const { return left + (x + qr_quiet_zone) * module; }
    int module_top(int y) const { return top + (y + qr_quiet_zone) * module; }
};

QrPlacement place_qr_code(const QrModules& modules, int width, int height);

// The code a window shows, made again only when its text changes; an empty text shows none.
class ShownQrCode {
public:
    // True when text is not the one shown: the window repaints.
    bool show(const std::string& text);
    const std::string& text() const { return text_; }
    const QrModules& modules() const { return modules_; }

private:
    std::string text_;
    QrModules modules_;
};

}  // namespace orvane
