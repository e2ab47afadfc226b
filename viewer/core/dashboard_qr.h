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

}  // namespace orvane
