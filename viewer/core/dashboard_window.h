// The phone dashboard's window as both front-ends show it: the switch, the port, the addresses and
// the sentence on serving, from the dashboard as it is; the help under the code. The window paints
// them and the QR code (dashboard_qr.h) of the address chosen.
#pragma once

#include <string>
#include <vector>

namespace orvane {

class PhoneDashboard;

constexpr const char* dashboard_help_text =
    "Open the address in the browser of a phone or tablet on the same network as this computer, or "
    "scan the code with its camera. The page only shows the tachograph: nothing can be changed from "
    "it. A new address is made each time the dashboard starts.";

struct DashboardWindowView {
    bool serving = false;           // the port can be changed only while not
    std::string switch_text;        // "Start" or "Stop"
    std::vector<std::string> urls;  // the page's address for each of the machine's, the first chosen
    std::string state;              // serving or not, and why not
};

DashboardWindowView dashboard_window_view(const PhoneDashboard& dashboard);

}  // namespace orvane
