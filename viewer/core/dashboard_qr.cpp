// The QR code of a text, by Nayuki's QR Code generator.
#include "dashboard_qr.h"

#include <algorithm>

#include "qrcodegen.hpp"

namespace orvane {

// Encodes at error correction level M and copies the modules row by row into dark. A text too long
// for any QR version is caught, leaving size 0 and dark empty, so at() answers false everywhere.
QrModules qr_modules_of(const std::string& text)
{
    QrModules modules;
    try {
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
        modules.size = code.getSize();
        modules.dark.resize(static_cast<std::size_t>(modules.size) * static_cast<std::size_t>(modules.size));
        for (int y = 0; y < modules.size; ++y) {
            for (int x = 0; x < modules.size; ++x) {
                modules.dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(modules.size) +
                             static_cast<std::size_t>(x)] = code.getModule(x, y);
            }
        }
    } catch (const qrcodegen::data_too_long&) {
        modules = {};
    }
    return modules;
}

QrPlacement place_qr_code(const QrModules& modules, int width, int height)
{
    QrPlacement placement;
    const int modules_across = modules.size + 2 * qr_quiet_zone;
    // The quiet zone counts on both sides. A 25-module code is 33 across; in a 400 x 300 box each
    // module gets 300 / 33 = 9 pixels, side 297, left (400 - 297) / 2 = 51, top 1.
    placement.module = std::max(1, std::min(width, height) / modules_across);
    placement.side = modules_across * placement.module;
    placement.left = (width - placement.side) / 2;
    placement.top = (height - placement.side) / 2;
    return placement;
}

bool ShownQrCode::show(const std::string& text)
{
    // The same text keeps its modules and asks for no repaint; an empty text clears them without
    // calling the encoder.
    if (text == text_) {
        return false;
    }
    text_ = text;
    modules_ = text.empty() ? QrModules{} : qr_modules_of(text);
    return true;
}

}  // namespace orvane
