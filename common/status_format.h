// The status file's format version: written by the plugin, checked by every reader. A change of a
// field's meaning, or a field taken away, raises it; readers refuse a format they do not know.
#pragma once

namespace hourwatch {

constexpr int status_format_version = 1;

}  // namespace hourwatch
