// The machine's IPv4 addresses: getifaddrs on Linux; on Windows Winsock's own interface list
// (SIO_GET_INTERFACE_LIST), so that the program needs no library beyond the socket one.
#include "network_addresses.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

#include <algorithm>
#include <array>

#include "viewer_settings.h"

namespace orvane {

namespace {

// The dotted text of an IPv4 address, or empty when inet_ntop fails; add_once then drops that
// empty text.
std::string address_text(const in_addr& address)
{
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &address, text, sizeof text) == nullptr) {
        return {};
    }
    return text;
}

// Appends address unless it is empty or already listed, so an address shared by two interfaces
// shows once and the order of first appearance is kept.
void add_once(std::vector<std::string>& addresses, std::string address)
{
    if (!address.empty() && std::find(addresses.begin(), addresses.end(), address) == addresses.end()) {
        addresses.push_back(std::move(address));
    }
}

}  // namespace

#ifdef _WIN32

std::vector<std::string> machine_ipv4_addresses()
{
    std::vector<std::string> addresses;
    WSADATA data;
    // Without Winsock started no socket can be made, so the list comes back empty; a start that
    // succeeds is matched by the WSACleanup below.
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
        return addresses;
    }
    const SOCKET probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (probe != INVALID_SOCKET) {
        // Room for 64 entries; the returned byte count divided by the entry size gives how many
        // were filled, e.g. 3 * sizeof(INTERFACE_INFO) bytes means 3.
        std::array<INTERFACE_INFO, 64> interfaces{};
        DWORD size = 0;
        if (WSAIoctl(probe, SIO_GET_INTERFACE_LIST, nullptr, 0, interfaces.data(),
                     static_cast<DWORD>(sizeof(INTERFACE_INFO) * interfaces.size()), &size, nullptr, nullptr) == 0) {
            const std::size_t count = size / sizeof(INTERFACE_INFO);
            for (std::size_t i = 0; i < count && i < interfaces.size(); ++i) {
                const INTERFACE_INFO& info = interfaces[i];
                // Only entries that are up, not loopback and of the IPv4 family are kept.
                if ((info.iiFlags & IFF_UP) == 0 || (info.iiFlags & IFF_LOOPBACK) != 0 ||
                    info.iiAddress.AddressIn.sin_family != AF_INET) {
                    continue;
                }
                add_once(addresses, address_text(info.iiAddress.AddressIn.sin_addr));
            }
        }
        closesocket(probe);
    }
    WSACleanup();
    return addresses;
}

#else

std::vector<std::string> machine_ipv4_addresses()
{
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return addresses;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // Some entries carry no address at all, and only AF_INET ones may be read as sockaddr_in,
        // hence the family test before the copy below.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_UP) == 0 ||
            (entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        sockaddr_in address{};
        // The bytes go into a sockaddr_in of its own rather than being read through a cast
        // pointer.
        std::copy_n(reinterpret_cast<const unsigned char*>(entry->ifa_addr), sizeof address,
                    reinterpret_cast<unsigned char*>(&address));
        add_once(addresses, address_text(address.sin_addr));
    }
    freeifaddrs(list);
    return addresses;
}

#endif

std::vector<std::string> dashboard_addresses(const std::string& bind_address)
{
    // Any other bind address, loopback or not, is shown alone and unchecked; only the
    // every-interface value expands to the machine's list.
    if (bind_address != dashboard_every_interface) {
        return {bind_address};
    }
    std::vector<std::string> addresses = machine_ipv4_addresses();
    // With no usable interface the page is still reachable from this machine itself.
    if (addresses.empty()) {
        addresses.push_back("127.0.0.1");
    }
    return addresses;
}

}  // namespace orvane
