// Breaking a text into lines that fit.
#include "text_wrap.h"

namespace orvane {

namespace {

// The length of the longest start of word, at least one character, that fits width: a UTF-8
// character is never split.
std::size_t fitting_start(std::string_view word, int width, const std::function<int(std::string_view)>& measure)
{
    std::size_t fits = 0;
    for (std::size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) {
            continue;  // inside a character
        }
        if (fits > 0 && measure(word.substr(0, end)) > width) {
            break;
        }
        fits = end;
    }
    return fits;
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        std::string_view word = text.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
        at = space == std::string_view::npos ? text.size() : space + 1;
        if (word.empty()) {
            if (!line.empty()) line += ' ';  // a run of spaces inside a line stays
            continue;
        }
        const std::string joined = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (measure(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // The word alone, broken where it must be.
        while (!word.empty() && measure(word) > width) {
            const std::size_t fits = fitting_start(word, width, measure);
            lines.emplace_back(word.substr(0, fits));
            word.remove_prefix(fits);
        }
        line = std::string(word);
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace orvane
