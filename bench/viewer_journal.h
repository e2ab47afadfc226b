// The journal the viewer's benchmarks open: full, info0 to info499, Drive and Rest by turns, with
// durations a driver might have.
#pragma once

#include <cstdint>
#include <string>

inline std::string full_viewer_journal()
{
    std::string text = "[settings]\r\nprofile_name=noname\r\n";
    std::uint32_t random = 12345;
    std::int32_t start = 600000;
    for (int slot = 0; slot < 500; ++slot) {
        const int type = slot % 2 == 0 ? 0 : 1;
        text += "[info" + std::to_string(slot) + "]\r\nstart_time=" + std::to_string(start) +
                "\r\ntype=" + std::to_string(type) + "\r\n";
        random = random * 1103515245u + 12345u;
        const std::int32_t spread = static_cast<std::int32_t>((random >> 16) % 240);
        start -= type == 1 ? 15 + spread * 3 : 30 + spread;  // the older entry's duration
    }
    return text;
}
