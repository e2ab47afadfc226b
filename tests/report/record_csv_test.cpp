// The record's CSV tables read back by libcsv, an RFC 4180 parser of its own, in strict mode: every
// table parses, every row has the header's fields, every record ends with CR LF, and the values
// read back are the record's.
#include <csv.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record_journals.h"
#include "record_report.h"
#include "value_text.h"

namespace hourwatch::report {

namespace {

using Rows = std::vector<std::vector<std::string>>;

void add_field(void* text, std::size_t length, void* data)
{
    auto* rows = static_cast<Rows*>(data);
    rows->back().emplace_back(text != nullptr ? static_cast<const char*>(text) : "", length);
}

void end_row(int, void* data)
{
    static_cast<Rows*>(data)->emplace_back();
}

int no_space(unsigned char)
{
    return 0;  // blanks belong to the field
}

// The rows of text as libcsv reads it, strictly; a parse error fails the test.
Rows parse_csv(const std::string& text)
{
    csv_parser parser{};
    EXPECT_EQ(csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI), 0);
    csv_set_space_func(&parser, no_space);
    Rows rows(1);
    EXPECT_EQ(csv_parse(&parser, text.data(), text.size(), add_field, end_row, &rows), text.size())
        << csv_strerror(csv_error(&parser));
    EXPECT_EQ(csv_fini(&parser, add_field, end_row, &rows), 0) << csv_strerror(csv_error(&parser));
    csv_free(&parser);
    rows.pop_back();  // the row begun after the last record's end
    return rows;
}

// Every record ends with CR LF; no CR or LF stands alone outside a quoted field (none of our fields
// holds one).
void expect_crlf_records(const std::string& text)
{
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare LF at byte " << i;
        }
        if (text[i] == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a bare CR at byte " << i;
        }
    }
}

RecordReport report_of(const std::vector<JournalEntry>& entries)
{
    const bool all[3] = {true, true, true};
    return make_record_report(saved_journal(entries), "record.ini", "test", entries.back().start_time, all);
}

// A record with some of everything: the busy three weeks (a full journal, complete from a later
// minute, with infringements of every rule).
TEST(RecordCsvTest, TablesParseStrictlyWithTheHeadersFieldsInEveryRow)
{
    const RecordReport report = report_of(busy_three_weeks());
    ASSERT_FALSE(report.infringements.empty());
    const struct {
        RecordTable table;
        std::size_t rows;
        std::vector<std::string> header;
    } tables[] = {
        {RecordTable::infringements,
         report.infringements.size(),
         {"rule", "first_minute", "first_day_clock", "first_day", "first_week", "last_minute", "last_day_clock",
          "last_day", "last_week", "driving_minutes"}},
        {RecordTable::days,
         report.days.size(),
         {"day", "week", "weekday", "first_minute", "driving_minutes", "resting_minutes", "longest_rest_minutes",
          "breaks", "extended_day", "complete"}},
        {RecordTable::weeks,
         report.weeks.size(),
         {"week", "first_day", "first_minute", "driving_minutes", "weekly_rest", "compensation_owed_minutes",
          "complete"}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.header[0]);
        const std::string text = record_csv(report, t.table);
        expect_crlf_records(text);
        const Rows rows = parse_csv(text);
        ASSERT_EQ(rows.size(), t.rows + 1);
        EXPECT_EQ(rows[0], t.header);
        for (const auto& row : rows) {
            EXPECT_EQ(row.size(), t.header.size());
        }
    }
}

// What a spreadsheet reads back is the record: the infringements' rules and minutes, the days'
// and weeks' totals.
TEST(RecordCsvTest, ValuesReadBackAreTheRecords)
{
    const RecordReport report = report_of(busy_three_weeks());
    const Rows infringements = parse_csv(record_csv(report, RecordTable::infringements));
    ASSERT_EQ(infringements.size(), report.infringements.size() + 1);
    const char* const rules[] = {"weekly_rest", "daily_rest", "break"};
    for (std::size_t i = 0; i < report.infringements.size(); ++i) {
        const record::Infringement& expected = report.infringements[i];
        const std::vector<std::string>& row = infringements[i + 1];
        EXPECT_EQ(row[0], rules[static_cast<int>(expected.rule)]);
        EXPECT_EQ(std::stoi(row[1]), expected.first_minute);
        EXPECT_EQ(row[2], format_day_clock(expected.first_minute).text);
        EXPECT_EQ(std::stoi(row[5]), expected.last_minute);
        EXPECT_EQ(std::stoi(row[9]), expected.driving_minutes);
    }
    const Rows days = parse_csv(record_csv(report, RecordTable::days));
    for (std::size_t i = 0; i < report.days.size(); ++i) {
        EXPECT_EQ(std::stoi(days[i + 1][0]), report.days[i].day);
        EXPECT_EQ(std::stoi(days[i + 1][4]), report.days[i].driving_minutes);
        EXPECT_EQ(std::stoi(days[i + 1][5]), report.days[i].resting_minutes);
        EXPECT_EQ(days[i + 1][8], report.days[i].extended_day ? "true" : "false");
    }
    const Rows weeks = parse_csv(record_csv(report, RecordTable::weeks));
    for (std::size_t i = 0; i < report.weeks.size(); ++i) {
        EXPECT_EQ(std::stoi(weeks[i + 1][0]), report.weeks[i].week);
        EXPECT_EQ(std::stoi(weeks[i + 1][3]), report.weeks[i].driving_minutes);
        EXPECT_EQ(std::stoi(weeks[i + 1][5]), report.weeks[i].compensation_owed_minutes);
    }
}

// An empty table is the header alone.
TEST(RecordCsvTest, EmptyTableIsItsHeader)
{
    const RecordReport report = report_of(entries_from(5 * minutes_per_week, {{activity_drive, 100}}));
    ASSERT_TRUE(report.infringements.empty());
    const Rows rows = parse_csv(record_csv(report, RecordTable::infringements));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "rule");
}

// A field that needs quoting reads back as it was.
TEST(RecordCsvTest, QuotedFieldsReadBackWhole)
{
    const std::string fields[] = {"plain",        "",         " blanks kept ", "a,b",     "say \"hi\"", "\"",
                                  "two\r\nlines", "cr\ronly", "lf\nonly",      ",\",\r\n"};
    std::string text;
    for (const std::string& field : fields) {
        text += csv_field(field) + "," + csv_field(field) + "\r\n";
    }
    const Rows rows = parse_csv(text);
    ASSERT_EQ(rows.size(), std::size(fields));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], (std::vector<std::string>{fields[i], fields[i]}));
    }
}

}  // namespace

}  // namespace hourwatch::report
