// The settings file in memory: one pass over the bytes builds a list of lines and an index of sections
// and keys, which answers reads and takes edits with the effects of the Windows profile functions.
// An edit changes only the lines it must; bytes() writes the others back as they came.
#include "ini_document.h"

#include <algorithm>
#include <cstring>

#include "code_page.h"
#include "ini_text.h"

namespace ini {
namespace {

std::string_view cut_to_buffer(std::string_view s)
{
    return s.substr(0, value_buffer_size - 1);
}

// What a line's text is, and where its parts are (offsets in the line).
struct Shape {
    enum Kind { other, header, key };  // other: blank, comment, or no '='
    Kind kind = other;
    std::size_t name_begin = 0;  // header: the section's name; key: the key's name
    std::size_t name_end = 0;
    std::size_t value_begin = 0;  // key: the value as a read gives it
    std::size_t value_end = 0;
};

Shape shape_of(std::string_view line)
{
    Shape shape;
    std::size_t p = 0;
    while (p < line.size() && is_name_blank(line[p])) ++p;
    if (p == line.size() || line[p] == ';') return shape;  // blank line or comment

    if (line[p] == '[') {
        // No ']' at all still opens the section, named up to the line end.
        std::size_t begin = p + 1;
        std::size_t end = std::min(line.find(']', begin), line.size());
        while (begin < end && is_name_blank(line[begin])) ++begin;
        while (end > begin && is_name_blank(line[end - 1])) --end;
        shape.kind = Shape::header;
        shape.name_begin = begin;
        shape.name_end = end;
        return shape;
    }

    const std::size_t eq = line.find('=', p);
    if (eq == std::string_view::npos) return shape;  // not a key
    std::size_t name_end = eq;
    while (name_end > p && is_name_blank(line[name_end - 1])) --name_end;

    std::size_t value_begin = eq + 1;
    std::size_t value_end = line.size();
    if (const void* nul = std::memchr(line.data() + value_begin, '\0', value_end - value_begin)) {
        value_end = static_cast<std::size_t>(static_cast<const char*>(nul) - line.data());
    }
    while (value_begin < value_end && is_value_blank(line[value_begin])) ++value_begin;
    while (value_end > value_begin && is_value_blank(line[value_end - 1])) --value_end;
    const char quote = value_end - value_begin >= 2 ? line[value_begin] : '\0';
    if ((quote == '"' || quote == '\'') && line[value_end - 1] == quote) {
        ++value_begin;
        --value_end;
    }
    shape.kind = Shape::key;
    shape.name_begin = p;
    shape.name_end = name_end;
    shape.value_begin = value_begin;
    shape.value_end = value_end;
    return shape;
}

}  // namespace

Document Document::parse(std::string_view bytes)
{
    Document doc;
    if (bytes.starts_with("\xFF\xFE")) {
        // Split into lines at the UTF-16 code units CR and LF, keeping where each line begins in the
        // file, so that untouched lines go back unchanged; the text is read through code page 1252.
        // An odd last byte is not text.
        doc.utf16le_ = true;
        doc.source_ = std::string(bytes);
        doc.text_.reserve(bytes.size() / 2);
        const std::string_view units = bytes.substr(2, (bytes.size() - 2) / 2 * 2);
        split_lines(
            units.size() / 2, [&](std::size_t i) { return utf16le_unit_at(units, 2 * i); },
            [&](std::size_t begin, std::size_t end, Ending ending) {
                doc.source_begin_.push_back(2 + 2 * begin);
                const std::size_t text_begin = doc.text_.size();
                append_cp1252(doc.text_, units.substr(2 * begin, 2 * (end - begin)));
                doc.add_line(text_begin, doc.text_.size(), ending);
            });
        doc.source_begin_.push_back(2 + units.size());
    } else {
        doc.text_ = std::string(bytes);
        const std::string_view text = doc.text_;
        split_lines(
            text.size(), [&](std::size_t i) { return text[i]; },
            [&](std::size_t begin, std::size_t end, Ending ending) { doc.add_line(begin, end, ending); });
    }
    doc.file_lines_ = doc.lines_.size();
    return doc;
}

// Records one line of the file and, when it is a header or a key line, indexes it.
void Document::add_line(std::size_t begin, std::size_t end, Ending ending)
{
    const std::size_t index = lines_.size();
    lines_.push_back({begin, end, ending});

    const Shape shape = shape_of(std::string_view(text_).substr(begin, end - begin));
    if (shape.kind == Shape::header) {
        const std::string_view name =
            std::string_view(text_).substr(begin + shape.name_begin, shape.name_end - shape.name_begin);
        open_section(index, name);
    } else if (shape.kind == Shape::key && !sections_.empty()) {  // a key above the first header is lost
        Section& section = sections_.back();
        section.keys.push_back({index, begin + shape.name_begin, begin + shape.name_end, begin + shape.value_begin,
                                begin + shape.value_end});
        section.anchor = index;
    }
}

// Adds a section headed by the given line; it answers for its name unless an earlier one does.
void Document::open_section(std::size_t header, std::string_view name)
{
    const std::size_t index = sections_.size();
    sections_.push_back({header, header, none, {}});
    const auto [found, added] = by_name_.try_emplace(to_lower(name), SameName{index, index});
    if (!added) {
        sections_[found->second.last].next_same = index;
        found->second.last = index;
    }
}

// Adds a line an edit writes, ended by CRLF, placed by the caller. text must not point into text_.
std::size_t Document::new_line(std::string_view text)
{
    const std::size_t begin = text_.size();
    text_ += text;
    lines_.push_back({begin, text_.size(), Ending::crlf, true});
    return lines_.size() - 1;
}

std::size_t Document::find_section(std::string_view section) const
{
    const auto found = by_name_.find(to_lower(trim_argument(section)));
    return found == by_name_.end() ? none : found->second.first;
}

std::size_t Document::find_key(const Section& section, std::string_view key) const
{
    key = trim_argument(key);
    for (std::size_t i = 0; i < section.keys.size(); ++i) {
        const Key& k = section.keys[i];
        if (k.name_end - k.name_begin == key.size() &&
            equals_ignoring_case(std::string_view(text_.data() + k.name_begin, key.size()), key)) {
            return i;
        }
    }
    return none;
}

std::string_view Document::value_of(const Key& key) const
{
    return std::string_view(text_).substr(key.value_begin, key.value_end - key.value_begin);
}

std::optional<std::string_view> Document::find_value(std::string_view section, std::string_view key) const
{
    const std::size_t found = find_section(section);
    if (found == none) return std::nullopt;
    const std::size_t k = find_key(sections_[found], key);
    if (k == none) return std::nullopt;
    return value_of(sections_[found].keys[k]);
}

std::string Document::read_string(std::string_view section, std::string_view key, std::string_view default_value) const
{
    if (const auto value = find_value(section, key)) return std::string(cut_to_buffer(*value));
    while (!default_value.empty() && default_value.back() == ' ') default_value.remove_suffix(1);
    return std::string(cut_to_buffer(default_value));
}

int32_t Document::read_int(std::string_view section, std::string_view key, int32_t default_value) const
{
    const auto value = find_value(section, key);
    if (!value || value->empty()) return default_value;
    const std::string_view v = *value;
    std::size_t i = 0;
    while (i < v.size() && is_value_blank(v[i])) ++i;
    const bool negative = i < v.size() && v[i] == '-';
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
    // Only decimal digits count, so "0x10" reads as 0. (Wine takes a lowercase "0x" as hex and
    // reads 16; Windows is the target here.)
    uint32_t number = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        number = number * 10u + static_cast<uint32_t>(v[i] - '0');  // wraps modulo 2^32
    }
    if (negative) number = 0u - number;
    return static_cast<int32_t>(number);  // modulo 2^32, as C++20 defines it
}

void Document::write_string(std::string_view section, std::string_view key, std::string_view value)
{
    section = trim_argument(section);
    key = trim_argument(key);
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));

    const std::size_t found = find_section(section);
    if (found != none) {
        if (const std::size_t k = find_key(sections_[found], key); k != none) {
            replace_key_line(sections_[found].keys[k], value);
            return;
        }
    }
    add_key_line(found, section, key, value);
}

// Gives an existing key a new value: its line becomes the name as the file spells it, '=' and the
// value, with the line's own line end; a line that already reads as value stays as the file has it.
void Document::replace_key_line(Key& key, std::string_view value)
{
    if (value_of(key) == value) return;  // the line stays as the file has it
    // The name as the file spells it, then the new value: still a key line of that name.
    std::string text(std::string_view(text_).substr(key.name_begin, key.name_end - key.name_begin));
    text += '=';
    text += value;
    const Shape shape = shape_of(text);
    const std::size_t begin = text_.size();
    text_ += text;
    Line& line = lines_[key.line];
    line.begin = begin;
    line.end = text_.size();
    line.edited = true;
    key = {key.line, begin + shape.name_begin, begin + shape.name_end, begin + shape.value_begin,
           begin + shape.value_end};
}

// Adds the line "key=value" right after the last key line of the given section (after its header
// when it has none), or, when section is none, in a new section of that name at the end of the file.
void Document::add_key_line(std::size_t section, std::string_view section_name, std::string_view key,
                            std::string_view value)
{
    std::string text(key);
    text += '=';
    text += value;
    const Shape shape = shape_of(text);
    // A line break in a name, or a key that reads as a header or a comment, makes other lines than
    // the one key line: then the document is read again from what it now holds.
    const bool read_again = holds_line_break(section_name) || holds_line_break(key) || shape.kind != Shape::key;

    std::size_t target = section;
    std::size_t anchor = 0;
    if (section == none) {
        anchor = add_section_header(section_name, !read_again);
        if (!read_again) target = sections_.size() - 1;
    } else {
        anchor = sections_[section].anchor;
        Line& after = lines_[anchor];
        if (after.ending == Ending::none) {  // the file's last line
            after.ending = Ending::crlf;
            after.ending_added = true;
        }
    }
    const std::size_t begin = text_.size();
    const std::size_t line = new_line(text);
    lines_[anchor].anchor = true;
    added_[anchor].push_back(line);

    if (read_again) {
        *this = parse(bytes());
        return;
    }
    sections_[target].keys.push_back(
        {line, begin + shape.name_begin, begin + shape.name_end, begin + shape.value_begin, begin + shape.value_end});
}

// Adds the header line of a new section at the end of the file, which must end with a line end
// first, and gives its index in lines_. When indexed, the section is also opened for reads and
// writes (a name that does not read back as itself is left to a new parse instead).
std::size_t Document::add_section_header(std::string_view section_name, bool indexed)
{
    if (file_lines_ > 0) {
        Line& last = lines_[file_lines_ - 1];
        if (!last.removed && last.ending == Ending::none) {
            last.ending = Ending::crlf;
            last.ending_added = true;
        }
    }
    std::string header = "[";
    header += section_name;
    header += ']';
    const Shape header_shape = shape_of(header);
    const std::size_t line = new_line(header);
    tail_.push_back(line);
    if (indexed) {
        open_section(line, std::string_view(header).substr(header_shape.name_begin,
                                                           header_shape.name_end - header_shape.name_begin));
    }
    return line;
}

void Document::remove_section(std::string_view section)
{
    const auto found = by_name_.find(to_lower(trim_argument(section)));
    if (found == by_name_.end()) return;
    Section& removed = sections_[found->second.first];
    lines_[removed.header].removed = true;
    for (const Key& key : removed.keys) lines_[key.line].removed = true;
    removed.keys.clear();
    if (removed.next_same == none) {
        by_name_.erase(found);
    } else {
        found->second.first = removed.next_same;
    }
    // The file may now begin with a line that was further down; one that begins with FF FE makes
    // the whole file UTF-16LE text from now on.
    while (first_kept_ < file_lines_ && lines_[first_kept_].removed) ++first_kept_;
    if (!utf16le_ && first_kept_ < file_lines_) {
        const Line& first = lines_[first_kept_];
        if (std::string_view(text_).substr(first.begin, first.end - first.begin).starts_with("\xFF\xFE")) {
            *this = parse(bytes());
        }
    }
}

std::string Document::bytes() const
{
    std::string out;
    if (utf16le_) {
        out.reserve(source_.size() + 2 * (text_.size() + lines_.size()));
        out = "\xFF\xFE";
    } else {
        out.reserve(text_.size() + 2 * lines_.size());
    }
    const auto append_with_added = [&](std::size_t line) {
        append_line(out, line);
        if (!lines_[line].anchor) return;
        for (const std::size_t after : added_.at(line)) append_line(out, after);
    };
    for (std::size_t line = 0; line < file_lines_; ++line) append_with_added(line);
    for (const std::size_t header : tail_) append_with_added(header);
    if (utf16le_ && source_.size() % 2 != 0) out += source_.back();  // an odd last byte stays last
    return out;
}

void Document::append_line(std::string& out, std::size_t index) const
{
    const Line& line = lines_[index];
    if (line.removed) return;
    static constexpr std::string_view endings[] = {"", "\r\n", "\r", "\n"};
    const std::string_view ending = endings[static_cast<std::size_t>(line.ending)];
    const std::string_view text = std::string_view(text_).substr(line.begin, line.end - line.begin);
    if (!utf16le_) {
        out += text;
        out += ending;
    } else if (!line.edited) {
        out.append(source_, source_begin_[index], source_begin_[index + 1] - source_begin_[index]);
        if (line.ending_added) append_utf16le(out, ending);
    } else {
        append_utf16le(out, text);
        append_utf16le(out, ending);
    }
}

}  // namespace ini
