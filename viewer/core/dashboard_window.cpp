// The phone dashboard's window's texts.
#include "dashboard_window.h"

#include "phone_dashboard.h"

namespace orvane {

// The sentence's cases in order: an error from the last start wins, then not serving, then a port
// other than the one asked for (only when a nonzero port was asked). Asked 8080, serving 8081:
// "Serving on port 8081: port 8080 was taken."
DashboardWindowView dashboard_window_view(const PhoneDashboard& dashboard)
{
    DashboardWindowView view;
    view.serving = dashboard.running();
    view.switch_text = view.serving ? "Stop" : "Start";
    view.urls = dashboard.urls();
    if (!dashboard.error().empty()) {
        view.state = "Not serving: " + dashboard.error() + ".";
    } else if (!view.serving) {
        view.state = "Not serving. Start lets phones on this network open the tachograph.";
    } else if (dashboard.asked_port() != 0 && dashboard.port() != dashboard.asked_port()) {
        view.state = "Serving on port " + std::to_string(dashboard.port()) + ": port " +
                     std::to_string(dashboard.asked_port()) + " was taken.";
    } else {
        view.state = "Serving on port " + std::to_string(dashboard.port()) + ".";
    }
    return view;
}

}  // namespace orvane
