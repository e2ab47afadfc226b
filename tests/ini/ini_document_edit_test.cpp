// Edits of the settings file: where each WritePrivateProfileStringA effect lands, which bytes stay
// as they were, and that the edited document reads as its own bytes do.
#include "ini_document.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

// One step of an edit script, replayed in order by apply. The section is a view, so whatever it
// points at must outlive the step; every step in these tests names its section with a string
// literal.
struct Edit {
    std::string_view section;
    const char* key;  // nullptr: the section is removed
    std::string value;
};

// Builds a write step. The key stays a raw pointer, so names such as "a\nb", ";x" or "[x" reach
// write_string exactly as spelled.
Edit write(std::string_view section, const char* key, std::string value)
{
    return {section, key, std::move(value)};
}
// Builds a removal step; its value stays empty and apply never reads it.
Edit remove(std::string_view section)
{
    return {section, nullptr, {}};
}

// Steps run one after another on the same document, so later steps see earlier ones. In "a removed
// section written again goes to the end", remove("a") runs first, so the write finds no [a] and
// appends a new one after [b].
void apply(ini::Document& doc, const std::vector<Edit>& edits)
{
    for (const Edit& edit : edits) {
        // Only a null key marks a removal. A key that is an empty string would still go to
        // write_string.
        if (edit.key == nullptr) {
            doc.remove_section(edit.section);
        } else {
            doc.write_string(edit.section, edit.key, edit.value);
        }
    }
}

// The keys the edits name read the same from the document as from its bytes parsed again.
void expect_reads_as_its_bytes(const ini::Document& doc, const std::vector<Edit>& edits)
{
    // Parsing the produced bytes again checks that the edited document and its serialised form
    // agree. An edit whose line the reader could not find, such as a header after a UTF-8 BOM or a
    // key that reads as a comment, must then read the same way, missing in both.
    const ini::Document again = ini::Document::parse(doc.bytes());
    for (const Edit& edit : edits) {
        // Checks each edit's own key and also "k", the key most case files hold. A removal has no
        // key, so both entries are then "k".
        for (const std::string_view key : {std::string_view(edit.key ? edit.key : "k"), std::string_view("k")}) {
            EXPECT_EQ(doc.find_value(edit.section, key), again.find_value(edit.section, key))
                << "[" << edit.section << "] " << key;
        }
    }
}

// The text as UTF-16LE with its byte order mark.
std::string utf16(std::u16string_view text)
{
    // The text starts with the bytes FF FE as its byte order mark.
    std::string bytes = "\xFF\xFE";
    // Each 16-bit unit goes out low byte first, so u"[" gives "[" then a zero byte. A character
    // above U+FFFF goes out as its two surrogate units, and a lone surrogate goes out as itself.
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Each case parses its before text, replays its edits and compares the whole resulting byte
// string, so any byte moved, added or dropped anywhere fails the case. Among the expectations: new
// sections and keys get CRLF even in an LF file, a last line without a line end first gains CRLF,
// and a replaced line keeps its own line end.
TEST(IniEditTest, EditsLandWhereWindowsPutsThem)
{
    // The rule names the case in the failure trace.
    const struct {
        const char* rule;
        std::string before;
        std::vector<Edit> edits;
        std::string after;
    } cases[] = {
        {"new file",
         "",
         {write("settings", "profile_name", "Alice"), write("info0", "start_time", "5"),
          write("settings", "sound", "1")},
         "[settings]\r\nprofile_name=Alice\r\nsound=1\r\n[info0]\r\nstart_time=5\r\n"},
        {"new section after a line end", "[a]\nk=1\n", {write("b", "x", "2")}, "[a]\nk=1\n[b]\r\nx=2\r\n"},
        {"new sections after a last line without line end",
         "[a]\nk=1",
         {write("b", "x", "2"), write("c", "y", "3")},
         "[a]\nk=1\r\n[b]\r\nx=2\r\n[c]\r\ny=3\r\n"},
        {"new keys after the last key, above its comment",
         "[a]\r\nk=1\r\n; note\r\n\r\n[b]\r\nz=0\r\n",
         {write("a", "j", "2"), write("b", "y", "9"), write("a", "i", "3")},
         "[a]\r\nk=1\r\nj=2\r\ni=3\r\n; note\r\n\r\n[b]\r\nz=0\r\ny=9\r\n"},
        {"new key right after a header without keys",
         "[a]\n; c\nno equals\n[b]\n",
         {write("a", "k", "1")},
         "[a]\nk=1\r\n; c\nno equals\n[b]\n"},
        {"new key after a last line without line end", "[a]\nk=1", {write("a", "j", "2")}, "[a]\nk=1\r\nj=2\r\n"},
        {"replace keeps position, spelling and line end",
         "[Sec]\r\n  Drive_Mask0 = 5\r\nb=1\rc=2\nd= 3",
         {write("SEC", "drive_mask0", "7"), write("sec", "B", "x"), write("sec", "c", "y y"), write("sec", "d", "z")},
         "[Sec]\r\nDrive_Mask0=7\r\nb=x\rc=y y\nd=z"},
        {"same value leaves the line untouched",
         "[s]\n drive_mask0 =   \"  x  \"  \n\tn = '5'\r\nempty=  \n",
         {write("s", "drive_mask0", "  x  "), write("s", "N", "5"), write("s", "empty", "")},
         "[s]\n drive_mask0 =   \"  x  \"  \n\tn = '5'\r\nempty=  \n"},
        {"first of duplicate keys", "[s]\nk=1\nK=2\n", {write("s", "k", "3")}, "[s]\nk=3\nK=2\n"},
        {"writes go to the first of duplicate sections",
         "[s]\na=1\n[t]\n[S]\nb=2\n",
         {write("S", "b", "3"), write("s", "a", "4")},
         "[s]\na=4\nb=3\r\n[t]\n[S]\nb=2\n"},
        {"removal keeps comments and uncovers the duplicate",
         "[s]\r\n; c\r\na=1\r\nno equals\r\n\r\n[t]\r\nx=1\r\n[S]\r\na=2\r\n",
         {remove("s"), write("s", "a", "3"), write("s", "b", "4")},
         "; c\r\nno equals\r\n\r\n[t]\r\nx=1\r\n[S]\r\na=3\r\nb=4\r\n"},
        {"removing an absent section changes nothing",
         "[a]\nk=1\n; c\n",
         {remove("b"), remove("k"), remove("")},
         "[a]\nk=1\n; c\n"},
        {"a removed section written again goes to the end",
         "[a]\nk=1\n[b]\ny=2",
         {remove("a"), write("a", "k", "5")},
         "[b]\ny=2\r\n[a]\r\nk=5\r\n"},
        {"removal of the last lines", "[a]\nk=1\n[b]\ny=2", {remove("b"), write("a", "j", "5")}, "[a]\nk=1\nj=5\r\n"},
        {"a new section removed again",
         "[a]\nk=1\n",
         {write("b", "x", "1"), write("a", "j", "2"), remove("b")},
         "[a]\nk=1\nj=2\r\n"},
        {"line breaks and NUL cut the value",
         "",
         {write("s", "a", "x\ry"), write("s", "b", "x\nz"), write("s", "c", "x\0z"s), write("s", "d", "\r\n")},
         "[s]\r\na=x\r\nb=x\r\nc=x\r\nd=\r\n"},
        {"arguments lose spaces, the value keeps its blanks",
         "[s]\nk=1\n",
         {write(" s ", " k  ", "2"), write("  new ", " key ", "  v\t ")},
         "[s]\nk=2\n[new]\r\nkey=  v\t \r\n"},
        {"value written as given", "", {write("s", "k", "a=b ; c [d] #e \"q\"")}, "[s]\r\nk=a=b ; c [d] #e \"q\"\r\n"},
        {"header without ] takes the key", "[s\nk=1\n", {write("s", "j", "2")}, "[s\nk=1\nj=2\r\n"},
        {"keys above the first header are never written",
         "k=1\n[s]\n",
         {write("", "k", "2")},
         "k=1\n[s]\n[]\r\nk=2\r\n"},
        {"UTF-8 BOM hides the first section",
         "\xEF\xBB\xBF[settings]\r\nk=v\r\n",
         {write("settings", "k", "w")},
         "\xEF\xBB\xBF[settings]\r\nk=v\r\n[settings]\r\nk=w\r\n"},
        {"a key that reads as a header",
         "[s]\nk=1\n",
         {write("s", "[x", "1"), write("s", "j", "2")},
         "[s]\nk=1\nj=2\r\n[x=1\r\n"},
        {"a key that reads as a comment",
         "[s]\nk=1\n",
         {write("s", ";x", "1"), write("s", "j", "2")},
         "[s]\nk=1\nj=2\r\n;x=1\r\n"},
        {"a line break in a name", "", {write("s", "a\nb", "1")}, "[s]\r\na\nb=1\r\n"},
        {"a removal that leaves a UTF-16 byte order mark first",
         "[s]\n\xFF\xFE[\0t\0]\0\n\0"s,
         {remove("s"), write("t", "k", "1")},
         "\xFF\xFE[\0t\0]\0\n\0k\0=\0\x31\0\r\0\n\0"s},
    };
    // The replaced line in "replace keeps position, spelling and line end" shows the rewrite. The
    // text "  Drive_Mask0 = 5\r\n" written through SEC and drive_mask0 becomes
    // "Drive_Mask0=7\r\n": the file's spelling stays, the blanks go and the CRLF stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Every case starts from a freshly parsed document, so no case sees another's edits.
        ini::Document doc = ini::Document::parse(c.before);
        apply(doc, c.edits);
        // In "same value leaves the line untouched", the written value equals what the line
        // already reads once its quotes and blanks are stripped, so the bytes must come back
        // unchanged.
        EXPECT_EQ(doc.bytes(), c.after);
        // Only the sections and keys named by this case's edits are compared.
        expect_reads_as_its_bytes(doc, c.edits);
    }
}

// Reads run between writes on one document without reparsing, so each read must see the edits made
// before it.
TEST(IniEditTest, ReadsSeeEachEdit)
{
    ini::Document doc = ini::Document::parse("[s]\nk=1\n[t]\nx=1\n[S]\nk=2\nj=3\n");
    // This write lands in the first [s]. Reading it through "S" and "K" works because names ignore
    // case. The stored quotes and the blanks outside them are stripped on reading, which gives "
    // v  ".
    doc.write_string("s", "k", "  \"  v  \"  ");
    EXPECT_EQ(doc.read_string("S", "K", "d"), "  v  ");
    doc.write_string("s", "new", "-7x");
    // read_int stops at the first character that is not a digit, so "-7x" gives -7.
    EXPECT_EQ(doc.read_int("s", "new", 0), -7);
    // Key j exists only in the later [S], which no search reaches while the first [s] exists.
    EXPECT_EQ(doc.read_string("s", "j", "d"), "d");  // the second [S] is hidden
    // Removing the first [s] uncovers the later [S], so its k and j answer now. The key "new",
    // written into the removed section, is gone with it.
    doc.remove_section("s");
    EXPECT_EQ(doc.read_string("s", "k", "d"), "2");
    EXPECT_EQ(doc.read_string("s", "j", "d"), "3");
    EXPECT_EQ(doc.read_string("s", "new", "d"), "d");
    // The second removal takes the uncovered [S] as well, leaving no section of that name, while
    // [t] between them stays.
    doc.remove_section("s");
    EXPECT_EQ(doc.find_value("s", "k"), std::nullopt);
    EXPECT_EQ(doc.read_string("t", "x", "d"), "1");
    // find_value gives all 1500 bytes, but read_string cuts the value to 1023, the same limit the
    // read tests apply to values read from a file.
    doc.write_string("s", "k", std::string(1500, 'v'));
    EXPECT_EQ(doc.find_value("s", "k"), std::string(1500, 'v'));
    EXPECT_EQ(doc.read_string("s", "k", "d"), std::string(1023, 'v'));
}

TEST(IniEditTest, HandEditedFileKeepsEveryUntouchedLine)
{
    // The hand-written file mixes line ends and holds a key above every header, comments, a line
    // without '=', duplicate keys and sections, an indented header and a last line without a line
    // end. Only the lines the edits change may differ afterwards.
    const std::string before = "; hourwatch settings, edited by hand\r\n"
                               "orphan=above every header\r\n"
                               "\r\n"
                               "[settings]   ; main\r\n"
                               "  Profile_Name = \"  Bob  \"   \r\n"
                               "sound_volume=80\r\n"
                               "; drive masks\r\n"
                               "drive_mask0 = 1 ; not a comment\r\n"
                               "DRIVE_MASK0=shadowed\r\n"
                               "this line has no equals sign\r\n"
                               "unknown_key =\tkept\r\n"
                               "\r\n"
                               "[ info0 ] trailing text\n"
                               "start_time=100\n"
                               "type=1\n"
                               "[info0]\r\n"
                               "start_time=999\r\n"
                               "\t[info1]\r\n"
                               "start_time = '200'\r\n"
                               "type=0";
    ini::Document doc = ini::Document::parse(before);
    // Expected effects: profile_name already reads "  Bob  " through its quotes, so its line
    // stays. drive_mask0 replaces the first of its two spellings. orphan lands as a new key after
    // unknown_key, before the blank line. "[ info0 ] trailing text" takes the info0 writes and
    // hides the second [info0]. info2 is new and goes last, after "type=0" gains CRLF.
    const std::vector<Edit> edits = {
        write("settings", "profile_name", "  Bob  "), write("settings", "sound_volume", "70"),
        write("settings", "drive_mask0", "2"),        write("settings", "orphan", "new"),
        write("info0", "start_time", "100"),          write("info0", "type", "2"),
        write("info1", "start_time", "200"),          write("info2", "start_time", "300"),
    };
    apply(doc, edits);
    EXPECT_EQ(doc.bytes(), "; hourwatch settings, edited by hand\r\n"
                           "orphan=above every header\r\n"
                           "\r\n"
                           "[settings]   ; main\r\n"
                           "  Profile_Name = \"  Bob  \"   \r\n"
                           "sound_volume=70\r\n"
                           "; drive masks\r\n"
                           "drive_mask0=2\r\n"
                           "DRIVE_MASK0=shadowed\r\n"
                           "this line has no equals sign\r\n"
                           "unknown_key =\tkept\r\n"
                           "orphan=new\r\n"
                           "\r\n"
                           "[ info0 ] trailing text\n"
                           "start_time=100\n"
                           "type=2\n"
                           "[info0]\r\n"
                           "start_time=999\r\n"
                           "\t[info1]\r\n"
                           "start_time = '200'\r\n"
                           "type=0\r\n"
                           "[info2]\r\n"
                           "start_time=300\r\n");
    expect_reads_as_its_bytes(doc, edits);
}

// parse followed by bytes must give back any input unchanged: empty text, runs of CR and LF, NUL
// and high bytes, a UTF-8 mark, a UTF-16 mark alone, and UTF-16 text with a lone surrogate and an
// odd last byte.
TEST(IniEditTest, UntouchedDocumentGivesBackItsBytes)
{
    const std::string files[] = {
        "",
        "\r\r\n\n\n\r",
        "[s]\r\nk=v\rno end",
        "\xEF\xBB\xBF[s]\nk=v\n",
        "[s]\nk=a\0b\n\0\xFF\x80"s,
        "\xFF\xFE",
        utf16(u"[s]\rk=\u0100\U0001F69B\n\r\n\xD800x") + "Z",  // a lone surrogate, an odd last byte
    };
    for (const std::string& file : files) {
        ini::Document doc = ini::Document::parse(file);
        EXPECT_EQ(doc.bytes(), file);
        // Removing a section that is absent must not rewrite anything either.
        doc.remove_section("absent");
        EXPECT_EQ(doc.bytes(), file);
    }
}

TEST(IniEditTest, Utf16FileKeepsItsUntouchedBytes)
{
    // Characters code page 1252 lacks on untouched lines, the last line without line end, an odd last
    // byte; the changed value holds letters of code page 1252 above 0x7F, and one of its unused bytes.
    const std::string before = utf16(u"[s]\r\nname=\u0100\U0001F69B\r\nk=old\r\n;\u0101 end") + "Z";
    ini::Document doc = ini::Document::parse(before);
    // Each of the two characters without a code page 1252 byte reads as one '?'; the surrogate
    // pair counts as one character.
    EXPECT_EQ(doc.read_string("s", "name", "d"), "??");
    // The written bytes are taken as code page 1252. E9 is written back as U+00E9, 80 as the euro
    // sign U+20AC, and 81, which the code page leaves unused, as U+0081.
    const std::vector<Edit> edits = {write("s", "k", "caf\xE9 \x80 \x81"), write("s", "new", "1"),
                                     write("t", "x", "2")};
    apply(doc, edits);
    // The new key follows k, above the comment. The comment line, which had no line end, gains
    // CRLF before the new [t]. The odd "Z" byte stays last, outside every line.
    EXPECT_EQ(doc.bytes(), utf16(u"[s]\r\nname=\u0100\U0001F69B\r\nk=caf\u00E9 \u20AC \u0081\r\nnew=1\r\n"
                                 u";\u0101 end\r\n[t]\r\nx=2\r\n") +
                               "Z");
    // Parsing the result again turns the written characters back into the same three bytes.
    EXPECT_EQ(ini::Document::parse(doc.bytes()).read_string("s", "k", "d"), "caf\xE9 \x80 \x81");
    expect_reads_as_its_bytes(doc, edits);

    // A file holding only the byte order mark still counts as UTF-16LE, so the first write is
    // encoded as UTF-16LE after the mark.
    ini::Document empty = ini::Document::parse("\xFF\xFE");
    empty.write_string("s", "k", "v");
    EXPECT_EQ(empty.bytes(), utf16(u"[s]\r\nk=v\r\n"));
}

TEST(IniEditTest, SingleByteAndUtf16FilesSplitIntoTheSameLines)
{
    // The same ASCII text as single bytes and as UTF-16LE: same lines, so the same reads, and edits
    // land at the same places with the same line ends. An odd last byte of a UTF-16LE file (here an
    // LF byte right after a last CR) is never part of a line end.
    const auto wide = [](std::string_view ascii) {
        // Widens each byte to one UTF-16 unit. This gives the same characters only because every
        // text here is ASCII.
        std::u16string text;
        for (const char c : ascii) text += static_cast<char16_t>(c);
        return utf16(text);
    };
    // Short mixes of CR, LF and CRLF, headers with and without a line end, and blank lines between
    // keys, so many ways of splitting lines are tried in both encodings.
    const std::string files[] = {
        "",
        "\r",
        "\n",
        "\r\n",
        "\n\r",
        "\r\r\n",
        "[s]",
        "[s]\r",
        "[s]\n",
        "[s]\r\n",
        "[s]\rk=1\rj=2\r",
        "[s]\nk=1\nj=2",
        "[s]\r\n\r\nk=1\n\rj=2\r\r\n[t]\rx=3",
        "k=0\r[s]\r\r\n\nk=1\r\n;c\r\n[t]\n\n",
        "[s]\r\r\rk=1\n\n\nj=2\r\n\r",
    };
    const std::vector<Edit> edits = {write("s", "k", "5"), write("s", "new", "6"), write("t", "x", "7"),
                                     write("u", "y", "8")};
    // Compares every section and key the edits or files use, including keys absent from both, so a
    // line split differently in one encoding shows up as a differing read.
    const auto expect_same_reads = [](const ini::Document& single, const ini::Document& utf16le) {
        for (const std::string_view section : {"s", "t", "u"}) {
            for (const std::string_view key : {"k", "j", "x", "new", "y"}) {
                EXPECT_EQ(single.find_value(section, key), utf16le.find_value(section, key))
                    << "[" << section << "] " << key;
            }
        }
    };
    for (const std::string& file : files) {
        // Each file is tried as it is and with one extra LF byte after the UTF-16 text, which
        // leaves an odd byte count.
        for (const std::string odd : {"", "\n"}) {
            SCOPED_TRACE(::testing::PrintToString(file) + (odd.empty() ? "" : " with an odd last byte"));
            ini::Document single = ini::Document::parse(file);
            ini::Document utf16le = ini::Document::parse(wide(file) + odd);
            // Stops this round if the byte order mark was not recognised, since every comparison
            // below assumes it was.
            ASSERT_TRUE(utf16le.utf16le());
            expect_same_reads(single, utf16le);
            apply(single, edits);
            apply(utf16le, edits);
            // The UTF-16 result must be exactly the single-byte result widened, with the odd byte
            // still last. This shows that edits land in the same places with the same line ends.
            EXPECT_EQ(utf16le.bytes(), wide(single.bytes()) + odd);
            expect_same_reads(single, utf16le);
        }
    }
}

}  // namespace
