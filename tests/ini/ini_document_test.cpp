// Reads of the settings file: each rule of the Windows profile functions, fed as text.
#include "ini_document.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

// One read_string check: the file's text, the arguments exactly as passed, and the value the read
// must give.
struct StringCase {
    const char* rule;
    std::string file;
    std::string_view section;
    std::string_view key;
    std::string_view default_value;
    std::string expected;
};

TEST(IniReadTest, StringReads)
{
    // Supplies prefixes of exact lengths for the cases about the 1024-byte buffer.
    const std::string x1500(1500, 'x');
    // Several cases reuse one file to check two reads of it. For example, the BOM file hides its
    // first [settings] while [t] still reads, and a NUL ends one value while the next line still
    // reads.
    const StringCase cases[] = {
        // Line ends.
        {"CRLF", "[s]\r\na=1\r\nb=2\r\n", "s", "b", "d", "2"},
        {"CR alone", "[s]\ra=1\rb=2", "s", "a", "d", "1"},
        {"LF alone", "[s]\na=1\nb=2\n", "s", "b", "d", "2"},
        {"mixed ends", "[s]\r\na=1\rb=2\nc=3", "s", "c", "d", "3"},
        // Lines.
        {"blank and indented lines", "\n \t\n\t [s]\n\r\n \tk = v\n", "s", "k", "d", "v"},
        {"header blanks and text after ]", "[ \tsettings\t ] x=1 ; y\nk=v", "settings", "k", "d", "v"},
        {"header without ]", "[ settings \r\nk=v", "settings", "k", "d", "v"},
        {"comment is no key", "[s]\n;k=v\n", "s", ";k", "d", "d"},
        {"indented comment is no key", "[s]\n  ;k=v\n", "s", ";k", "d", "d"},
        {"hash is a key", "[s]\n#k=v\n", "s", "#k", "d", "v"},
        {"line without = is no key", "[s]\nk\n", "s", "k", "d", "d"},
        {"bare line does not hide the key", "[s]\nk\nk=v\n", "s", "k", "d", "v"},
        {"first = splits", "[s]\nk=b=c\n", "s", "k", "d", "b=c"},
        {"no end-of-line comments", "[s]\nk=a ; b # c\n", "s", "k", "d", "a ; b # c"},
        {"key above the first header", "k=v\n[s]\nj=1\n", "", "k", "d", "d"},
        {"BOM hides the line-1 section", "\xEF\xBB\xBF[settings]\nk=v\n[t]\nj=1\n", "settings", "k", "d", "d"},
        {"sections after a BOM line read", "\xEF\xBB\xBF[settings]\nk=v\n[t]\nj=1\n", "t", "j", "d", "1"},
        {"BOM alone on line 1", "\xEF\xBB\xBF\n[settings]\nk=v\n", "settings", "k", "d", "v"},
        // Arguments and names.
        {"arguments lose spaces", "[s]\nk=v\n", "  s ", " k  ", "d", "v"},
        {"section argument keeps tabs", "[s]\nk=v\n", "\ts", "k", "d", "d"},
        {"key argument keeps tabs", "[s]\nk=v\n", "s", "k\t", "d", "d"},
        {"names ignore case, value keeps it", "[SeTTings]\nProfile_Name=AbC\n", "settings", "PROFILE_NAME", "d", "AbC"},
        {"first of duplicate keys", "[s]\nK=1\nk=2\n", "s", "k", "d", "1"},
        {"only the first section is searched", "[s]\na=1\n[t]\n[S]\nb=2\n", "s", "b", "d", "d"},
        {"first section still answers", "[s]\na=1\n[t]\n[S]\nb=2\n", "S", "a", "d", "1"},
        // Values.
        {"blanks around value", "[s]\nk= \t\v x y \v\t \n", "s", "k", "d", "x y"},
        {"double quotes keep inner blanks", "[s]\nk =   \"  x  \"  \n", "s", "k", "d", "  x  "},
        {"single quotes", "[s]\nk='v'\n", "s", "k", "d", "v"},
        {"only the outer pair goes", "[s]\nk=\"\"x\"\"\n", "s", "k", "d", "\"x\""},
        {"empty quotes", "[s]\nk=\"\"\n", "s", "k", "d", ""},
        {"lone quote stays", "[s]\nk=\"\n", "s", "k", "d", "\""},
        {"mixed quotes stay", "[s]\nk=\"v'\n", "s", "k", "d", "\"v'"},
        {"empty value is not the default", "[s]\nk=\n", "s", "k", "d", ""},
        {"blank value is empty", "[s]\nk=  \t\n", "s", "k", "d", ""},
        {"NUL ends the value", "[s]\nk=ab\0cd\nj=2\n"s, "s", "k", "d", "ab"},
        {"line after a NUL reads", "[s]\nk=ab\0cd\nj=2\n"s, "s", "j", "d", "2"},
        // Buffer of 1024 bytes and defaults.
        {"1022 bytes whole", "[s]\nk=" + x1500.substr(0, 1022), "s", "k", "d", x1500.substr(0, 1022)},
        {"1023 bytes whole", "[s]\nk=" + x1500.substr(0, 1023), "s", "k", "d", x1500.substr(0, 1023)},
        {"1024 bytes cut", "[s]\nk=" + x1500.substr(0, 1024), "s", "k", "d", x1500.substr(0, 1023)},
        {"1500 bytes cut", "[s]\nk=" + x1500, "s", "k", "d", x1500.substr(0, 1023)},
        {"default loses trailing spaces only", "[s]\n", "s", "k", "  d e  ", "  d e"},
        {"long default cut", "", "s", "k", x1500, x1500.substr(0, 1023)},
        {"empty file", "", "s", "k", "noname", "noname"},
    };
    // Of the buffer cases, 1023 bytes come back whole, as the most that fit beside the terminating
    // NUL. Values of 1024 or 1500 bytes, and a long default, are cut to 1023.
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Every case parses its own file, so no case depends on another.
        EXPECT_EQ(ini::Document::parse(c.file).read_string(c.section, c.key, c.default_value), c.expected);
    }
}

TEST(IniReadTest, IntegerReads)
{
    // One read_int check: the value text placed after "k=", or null when the file should have no k
    // line at all.
    struct IntCase {
        const char* value;  // nullptr: no such key
        int32_t expected;
    };
    // The default 99 tells "no value" apart from "no number". An absent, empty, blank or
    // empty-quoted value gives 99, while "abc", "- 5" or a lone quote give 0.
    const int32_t def = 99;
    // Digits add up with 32-bit wraparound. "2147483648" wraps to INT32_MIN, "4294967297" is 2^32
    // + 1 and gives 1, and 99999999999 minus 23 × 4294967296 leaves 1215752191. Leading zeros stay
    // decimal, so "010" is 10, and "0x10" stops at the x, giving 0.
    const IntCase cases[] = {
        {nullptr, def},
        {"", def},
        {"   ", def},
        {"\"\"", def},
        {"12", 12},
        {" 12", 12},
        {"\t7", 7},
        {"\" 12\"", 12},
        {"+5", 5},
        {"-7", -7},
        {"-1", -1},
        {"12abc", 12},
        {"12.9", 12},
        {"1e3", 1},
        {"1,5", 1},
        {"7 8", 7},
        {"abc", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"\"", 0},
        {"\"42\"", 42},
        {"'-3'", -3},
        {"010", 10},
        {"00042", 42},
        {"-0", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MIN},
        {"-2147483649", INT32_MAX},
        {"99999999999", 1215752191},
        {"4294967296", 0},
        {"4294967297", 1},
        {"-4294967297", -1},
        {"0x10", 0},
        {"0X1F", 0},
    };
    for (const IntCase& c : cases) {
        // A null value leaves the key line out, so the key is missing rather than empty.
        const std::string file = c.value ? "[s]\nk=" + std::string(c.value) + "\n" : "[s]\n";
        SCOPED_TRACE(file);
        EXPECT_EQ(ini::Document::parse(file).read_int("s", "k", def), c.expected);
    }
}

// find_value strips the quotes but never cuts the value, gives "" for an empty value, and gives
// nullopt only when the section or the key is missing.
TEST(IniReadTest, FindValueIsNotCutAndTellsMissingKeys)
{
    const std::string value(2000, 'v');
    const ini::Document doc = ini::Document::parse("[s]\nk=\"" + value + "\"\nempty=\n");
    EXPECT_EQ(doc.find_value("s", "k"), value);
    EXPECT_EQ(doc.find_value("s", "empty"), "");
    EXPECT_EQ(doc.find_value("s", "missing"), std::nullopt);
    EXPECT_EQ(doc.find_value("missing", "k"), std::nullopt);
}

TEST(IniReadTest, CopiesAndMovesReadLikeTheOriginal)
{
    // Short enough to live inside the string object itself, so a moved text changes address.
    ini::Document original = ini::Document::parse("[s]\nk=v");
    // The copy is taken before the move, so it must read from its own text.
    const ini::Document copy = original;
    const ini::Document moved = std::move(original);
    // The moved-from document is reassigned an empty one and must then be usable, giving only
    // defaults.
    original = ini::Document();
    // All three reads happen after the move and the reassignment, so a document that still read
    // through another's text would show it here.
    EXPECT_EQ(copy.read_string("s", "k", "d"), "v");
    EXPECT_EQ(moved.read_string("s", "k", "d"), "v");
    EXPECT_EQ(original.read_string("s", "k", "d"), "d");
}

TEST(IniReadTest, EveryJournalSectionIsFound)
{
    // A settings section followed by a thousand journal sections, info0 to info999, each with two
    // keys of known values.
    std::string file = "[settings]\r\nprofile_name=p\r\n";
    for (int i = 0; i < 1000; ++i) {
        file += "[info" + std::to_string(i) + "]\r\nstart_time=" + std::to_string(i * 7) +
                "\r\ntype=" + std::to_string(i % 2) + "\r\n";
    }
    const ini::Document doc = ini::Document::parse(file);
    for (int i = 0; i < 1000; ++i) {
        const std::string section = "info" + std::to_string(i);
        // ASSERT stops at the first miss, so one fault does not report thousands of failures.
        ASSERT_EQ(doc.read_int(section, "start_time", -1), i * 7) << section;
        ASSERT_EQ(doc.read_int(section, "type", -1), i % 2) << section;
    }
    // info1000 is one past the last section written, so the default comes back.
    EXPECT_EQ(doc.read_int("info1000", "start_time", -1), -1);
    EXPECT_EQ(doc.read_string("SETTINGS", "profile_name", "noname"), "p");
}

TEST(IniFileTest, ReadsEveryByteUnchanged)
{
    const std::string path = ::testing::TempDir() + "ini_document_test_bytes.ini";
    std::string written = "[s]\r\nk=v\rj=\xFF\n"s + '\0' + "end";
    // Bytes cycle through every value from 0 to 255, so NUL, CR, LF and high bytes all appear past
    // the first chunk.
    for (int i = 0; i < 20000; ++i) written += static_cast<char>(i % 256);  // more than one read chunk
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(written.data(), 1, written.size(), file), written.size());
    ASSERT_EQ(std::fclose(file), 0);

    // The output starts out non-empty, so the test shows that read_file replaces it rather than
    // appending to it.
    std::string bytes = "old";
    EXPECT_TRUE(ini::read_file(path.c_str(), bytes));
    EXPECT_EQ(bytes, written);
    std::remove(path.c_str());
}

TEST(IniFileTest, OnlyRegularFilesOfSensibleSizeAreRead)
{
    const std::string big = ::testing::TempDir() + "ini_document_test_big.ini";
    {
        std::FILE* file = std::fopen(big.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string block(1024 * 1024, '\n');
        // The loop still writes when written equals max_file_size, so the file always ends
        // strictly larger than the limit.
        for (std::uintmax_t written = 0; written <= ini::max_file_size; written += block.size()) {
            ASSERT_EQ(std::fwrite(block.data(), 1, block.size(), file), block.size());
        }
        ASSERT_EQ(std::fclose(file), 0);
    }
    // A missing path, the temporary folder itself and the oversized file must each be refused.
    std::vector<std::string> refused = {::testing::TempDir() + "no_such_ini_file.ini", ::testing::TempDir(), big};
#ifndef _WIN32
    // A pipe without a writer would block a plain open for ever.
    const std::string pipe = ::testing::TempDir() + "ini_document_test_pipe.ini";
    std::remove(pipe.c_str());
    // A named pipe with no writer, created fresh after any old one is removed.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    refused.push_back(pipe);
#endif
    for (const std::string& path : refused) {
        std::string bytes = "old";
        EXPECT_FALSE(ini::read_file(path.c_str(), bytes)) << path;
        // A refused read also empties the output, so no earlier text stays behind.
        EXPECT_EQ(bytes, "") << path;
        std::remove(path.c_str());
    }
}

TEST(IniReadTest, Utf16FilesReadAsTheAnsiFunctionsSeeThem)
{
    // "[s]\r\nk=" then the value's characters, as UTF-16LE with its byte order mark.
    const auto utf16 = [](std::u16string_view value) {
        std::string bytes = "\xFF\xFE";
        // The value sits between a [s] header and the line "n= 42", so reading "S" and "N" checks,
        // in the same UTF-16 file, that names ignore case and that blanks before a number are
        // skipped.
        for (char16_t unit : u"[s]\r\nk=" + std::u16string(value) + u"\r\nn= 42\r\n") {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    };
    const struct {
        std::u16string value;
        std::string expected;
    } cases[] = {
        {u"plain", "plain"},     {u"caf\u00E9", "caf\xE9"},  // Latin-1 letters keep their byte
        {u"\u20AC 5", "\x80 5"},                             // the euro sign has its own byte in code page 1252
        {u"\u0100x", "?x"},                                  // no byte for it
        {u"\U0001F69B!", "?!"},                              // a surrogate pair is one missing character
        {u"\"q\"", "q"},                                     // quotes are removed as in any file
    };
    for (const auto& c : cases) {
        const ini::Document doc = ini::Document::parse(utf16(c.value));
        EXPECT_TRUE(doc.utf16le());
        // A character without a code page 1252 byte reads as '?', and a surrogate pair gives a
        // single '?'.
        EXPECT_EQ(doc.read_string("s", "k", "default"), c.expected);
        EXPECT_EQ(doc.read_int("S", "N", 0), 42);
    }
    // Big-endian UTF-16 is not recognised.
    EXPECT_EQ(ini::Document::parse("\xFE\xFF\0[\0s\0]").read_string("s", "k", "d"), "d");
}

}  // namespace
