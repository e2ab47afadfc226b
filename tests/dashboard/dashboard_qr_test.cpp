// The QR code of the dashboard's address, drawn as a front-end draws it, is read back by a decoder
// (zbarimg) as the address.
#include "dashboard_qr.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace orvane {

namespace {

// The code as a greyscale image (PGM), a few pixels a module, with its quiet zone.
void write_image(const QrModules& modules, const std::filesystem::path& path, int pixels_per_module)
{
    const int side = (modules.size + 2 * qr_quiet_zone) * pixels_per_module;
    std::ofstream image(path, std::ios::binary);
    image << "P5\n" << side << " " << side << "\n255\n";
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool dark = modules.at(x / pixels_per_module - qr_quiet_zone, y / pixels_per_module - qr_quiet_zone);
            image.put(static_cast<char>(dark ? 0 : 255));
        }
    }
}

std::string decode(const std::filesystem::path& image)
{
    const std::string command = std::string(ZBARIMG) + " --raw -q " + image.string() + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    if (pipe != nullptr) pclose(pipe);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

TEST(DashboardQrTest, TheCodeOfAnAddressReadsBackAsTheAddress)
{
    if (std::string(ZBARIMG).empty()) {
        GTEST_SKIP() << "zbarimg (Debian package zbar-tools) is not installed";
    }
    ScratchDirectory scratch(false);
    for (const std::string address : {"http://192.168.178.21:8733/d/0f1e2d3c4b5a69788796a5b4c3d2e1f0/",
                                      "http://10.0.0.2:65535/d/ffffffffffffffffffffffffffffffff/"}) {
        const QrModules modules = qr_modules_of(address);
        ASSERT_GT(modules.size, 0);
        const std::filesystem::path image = scratch.path() / "code.pgm";
        write_image(modules, image, 4);
        EXPECT_EQ(decode(image), address);
    }
    EXPECT_EQ(qr_modules_of(std::string(8000, 'x')).size, 0) << "more than a code holds";
}

TEST(DashboardQrTest, EachModuleIsWholePixelsAndTheCodeStandsInTheMiddleOfItsBox)
{
    QrModules modules;
    modules.size = 21;  // 29 modules across with the quiet zone
    const struct {
        int width, height;
        QrPlacement placed;
    } cases[] = {
        {100, 60, {21, 1, 58, 2}},  // the narrower side decides, the rest is left over around it
        {29, 29, {0, 0, 29, 1}},
        {10, 200, {-9, 85, 29, 1}},  // too small a box still gets one pixel a module
    };
    for (const auto& c : cases) {
        const QrPlacement placed = place_qr_code(modules, c.width, c.height);
        EXPECT_EQ(placed.left, c.placed.left) << c.width << "x" << c.height;
        EXPECT_EQ(placed.top, c.placed.top) << c.width << "x" << c.height;
        EXPECT_EQ(placed.side, c.placed.side) << c.width << "x" << c.height;
        EXPECT_EQ(placed.module, c.placed.module) << c.width << "x" << c.height;
    }
    const QrPlacement placed = place_qr_code(modules, 100, 60);
    EXPECT_EQ(placed.module_left(0), 21 + qr_quiet_zone * 2);
    EXPECT_EQ(placed.module_top(20), 1 + (20 + qr_quiet_zone) * 2);
}

}  // namespace

}  // namespace orvane
