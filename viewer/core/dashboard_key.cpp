// The dashboard's key from the system's secure random source.
#include "dashboard_key.h"

#include <array>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <cerrno>
#include <sys/random.h>
#endif

namespace orvane {

namespace {

// Fills the bytes from the system's source; false when it cannot.
bool system_random(std::array<unsigned char, dashboard_key_bytes>& bytes)
{
#ifdef _WIN32
    return BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG) ==
           0;
#else
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
#endif
}

}  // namespace

std::optional<std::string> make_dashboard_key()
{
    std::array<unsigned char, dashboard_key_bytes> bytes{};
    if (!system_random(bytes)) {
        return std::nullopt;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string key;
    key.reserve(dashboard_key_length);
    for (const unsigned char value : bytes) {
        key.push_back(digits[value >> 4]);
        key.push_back(digits[value & 0x0F]);
    }
    return key;
}

bool is_dashboard_key(std::string_view text, std::string_view key)
{
    if (text.size() != key.size() || key.empty()) {
        return false;  // the length is no secret: every key has the same
    }
    unsigned difference = 0;
    for (std::size_t i = 0; i < key.size(); ++i) {
        difference |= static_cast<unsigned>(static_cast<unsigned char>(text[i]) ^ static_cast<unsigned char>(key[i]));
    }
    return difference == 0;
}

}  // namespace orvane
