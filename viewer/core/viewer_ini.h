// The settings file as the viewer reads it: the shared reader's lookup (trimming, quotes, case,
// duplicates as the Windows profile functions treat them) with the viewer's own number rule.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "ini_document.h"
#include "journal_bars.h"

namespace orvane {

// The viewer's reading of an integer value (already trimmed, quotes removed): blanks, at most one
// sign, one or more decimal digits, blanks. Anything else is not a whole number, and neither is a
// whole number outside the signed 32-bit range: both give nothing.
std::optional<std::int32_t> parse_whole_number(std::string_view value);

class ViewerIni final : public IntegerIni {
public:
    // A file that does not exist or cannot be read holds nothing: every read gives the default.
    static ViewerIni open(const std::filesystem::path& path);
    static ViewerIni from_text(std::string_view text);

    // The value of key in section when it is a whole number; default_value when the file, the
    // section or the key is missing, the value is empty, or it is not a whole 32-bit number.
    // The chart builder always passes 0.
    std::int32_t read_integer(std::string_view section, std::string_view key,
                              std::int32_t default_value) const override;

    // The file as read, for the record's walk (which reads it as the plugin does).
    const ini::Document& document() const { return document_; }

private:
    explicit ViewerIni(ini::Document document) : document_(std::move(document)) {}

    ini::Document document_;
};

}  // namespace orvane
