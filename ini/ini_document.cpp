// Placeholder until the reader lands.
#include "ini_document.h"

namespace ini {
Document Document::parse(std::string_view bytes) { Document d; d.text_ = std::string(bytes); return d; }
const Document::Section* Document::find_section(std::string_view) const { return nullptr; }
std::optional<std::string_view> Document::find_value(std::string_view, std::string_view) const { return std::nullopt; }
std::string Document::read_string(std::string_view, std::string_view, std::string_view d) const { return std::string(d); }
int32_t Document::read_int(std::string_view, std::string_view, int32_t d) const { return d; }
bool read_file(const char*, std::string&) { return false; }
}
