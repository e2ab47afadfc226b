// The status the dashboard serves, taken apart for the tests: the file's own object, without the
// window's view that the server adds to it.
#pragma once

#include <string>

namespace orvane {

// served without its "view" member: the status file's text as it was, for a served status; the
// whole of any other answer.
inline std::string status_file_part(const std::string& served)
{
    const std::size_t view = served.find(",\n  \"view\": ");
    return view == std::string::npos ? served : served.substr(0, view) + "\n}\n";
}

}  // namespace orvane
