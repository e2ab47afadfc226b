// Where on the home network a phone finds this machine: the IPv4 addresses of its interfaces.
#pragma once

#include <string>
#include <vector>

namespace orvane {

// Every IPv4 address of an interface that is up, loopback left out, in the order the system lists
// them; empty when there is none or the system will not say.
std::vector<std::string> machine_ipv4_addresses();

// The addresses to show for a server bound to bind_address: the one address it names, or for
// 0.0.0.0 (every interface) each address of the machine, 127.0.0.1 when it has none.
std::vector<std::string> dashboard_addresses(const std::string& bind_address);

}  // namespace orvane
