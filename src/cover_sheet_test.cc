#include "cover_sheet.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "util.h"

namespace pelvida {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// "NAG, PAP" as its codes.
std::vector<std::string> split_codes(const std::string& codes) {
  std::vector<std::string> split;
  for (std::string_view code : split_at(codes, ','))
    split.emplace_back(code.starts_with(' ') ? code.substr(1) : code);
  return split;
}

CoverLine line(int period, std::vector<std::string> absent, std::string cell, std::string classes,
               std::string rooms, CoverLine::Kind kind, std::string substitute,
               bool qualified = false) {
  CoverLine line;
  line.period = period;
  line.absent = std::move(absent);
  line.cell = std::move(cell);
  line.classes = std::move(classes);
  line.rooms = std::move(rooms);
  line.subject = "angol";
  line.lesson = line.cell;
  line.kind = kind;
  if (kind == CoverLine::Kind::kHeldByColleague)
    line.holders = split_codes(substitute);
  else
    line.substitute = std::move(substitute);
  line.qualified = qualified;
  return line;
}

CoverDay tuesday() {
  CoverDay day;
  day.date = {2026, 12, 15};
  day.lines = {
      line(2, {"BAL"}, "angol haladó (angol)", "11.C", "203", CoverLine::Kind::kCover, "SZA", true),
      line(2, {"SIM"}, "10.C (nyelvtan)", "", "106", CoverLine::Kind::kCover, "KIS"),
      line(4, {"BAL"}, "angol kezdő (angol)", "9.A", "nyelvi", CoverLine::Kind::kCancelled, ""),
      line(5, {"BAL", "SIM"}, "fiúk (tesi)", "9.A, 9.B", "tornaterem, udvar",
           CoverLine::Kind::kHeldByColleague, "KOV"),
      line(6, {"SIM"}, "lányok (tesi)", "9.A", "", CoverLine::Kind::kHeldByColleague, "NAG, PAP"),
  };
  day.saved_at = "2026-12-15 07:41:09";
  return day;
}

// Texts no sheet or table may pass on as they are.
CoverDay hostile_day() {
  CoverDay day;
  day.date = {2027, 1, 4};
  day.lines = {
      line(1, {"<b>", "A&B"}, "<script>alert('x')</script>", "9.A\"><img src=x onerror=alert(1)>",
           "</td></tr></table><iframe src=\"http://example.invalid/\">", CoverLine::Kind::kCover,
           "=HYPERLINK(\"http://example.invalid\")"),
      line(3, {"\x1B]0;title\x07", "C\r\nD"}, std::string("nul\0byte", 8), "\xC2\x9B" "31m",
           "\xFF\xFE\xC3", CoverLine::Kind::kCover, "+1;2"),
  };
  day.saved_at = "<!-- -->";
  return day;
}

TEST(CoverSheet, IsTitledWithTheDateAndHasARowALineInOrder) {
  const std::string page = cover_sheet_html(tuesday());
  EXPECT_THAT(page, HasSubstr("<title>Helyettesítések – 2026. december 15., kedd</title>"));
  EXPECT_THAT(page, HasSubstr("<h1>Helyettesítések – 2026. december 15., kedd</h1>"));
  EXPECT_THAT(page, HasSubstr("<meta charset=\"utf-8\">"));
  const std::string rows[] = {
      "<tr><td class=\"period\">2.</td><td>11.C</td><td>angol haladó (angol)</td><td>203</td>"
      "<td>BAL</td><td class=\"substitute\">SZA</td></tr>",
      "<tr><td class=\"period\">2.</td><td></td><td>10.C (nyelvtan)</td><td>106</td>"
      "<td>SIM</td><td class=\"substitute\">KIS</td></tr>",
      "<tr class=\"cancelled\"><td class=\"period\">4.</td><td>9.A</td>"
      "<td>angol kezdő (angol)</td><td>nyelvi</td><td>BAL</td>"
      "<td class=\"substitute\">elmarad</td></tr>",
      "<tr><td class=\"period\">5.</td><td>9.A, 9.B</td><td>fiúk (tesi)</td>"
      "<td>tornaterem, udvar</td><td>BAL, SIM</td><td class=\"substitute\">KOV tartja</td></tr>",
      "<tr><td class=\"period\">6.</td><td>9.A</td><td>lányok (tesi)</td><td></td>"
      "<td>SIM</td><td class=\"substitute\">NAG, PAP tartják</td></tr>",
  };
  std::size_t after = 0;
  for (const std::string& row : rows) {
    const std::size_t at = page.find(row, after);
    ASSERT_NE(at, std::string::npos) << row;
    after = at + row.size();
  }
  EXPECT_EQ(page.find("<tr", after), std::string::npos) << "a row too many";
  EXPECT_THAT(page, HasSubstr("Mentve: 2026-12-15 07:41:09"));
}

TEST(CoverSheet, PrintsOnA4FromItsOwnStylesAndRunsOrFetchesNothing) {
  const std::string page = cover_sheet_html(tuesday());
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"hu\">"));
  EXPECT_TRUE(page.ends_with("</html>\n"));
  EXPECT_THAT(page, HasSubstr("@page { size: A4 portrait;"));
  EXPECT_THAT(page, HasSubstr("@media print"));
  EXPECT_THAT(page, HasSubstr("default-src 'none'"));
  const std::string lower = ascii_lower(page);
  for (const char* fetching : {"<script", "<link", "<img", "<iframe", "src=", "href=", "url(",
                               "@import", "http:", "https:", "//"})
    EXPECT_THAT(lower, Not(HasSubstr(fetching))) << fetching;
}

TEST(CoverSheet, EscapesEveryTextAndShowsNoControlCharacter) {
  const std::string page = cover_sheet_html(hostile_day());
  EXPECT_THAT(page, HasSubstr("<title>Helyettesítések – 2027. január 4., hétfő</title>"));
  EXPECT_THAT(page, HasSubstr("<td>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;</td>"));
  EXPECT_THAT(page, HasSubstr("<td>9.A&quot;&gt;&lt;img src=x onerror=alert(1)&gt;</td>"));
  EXPECT_THAT(page, HasSubstr("<td>&lt;b&gt;, A&amp;B</td>"));
  EXPECT_THAT(page, HasSubstr("<td>nul\xEF\xBF\xBD" "byte</td>"));
  EXPECT_THAT(page, HasSubstr("<td>\xEF\xBF\xBD" "31m</td>"));
  EXPECT_THAT(page, HasSubstr("<td>\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD</td>"));
  EXPECT_THAT(page, HasSubstr("<td>\xEF\xBF\xBD]0;title\xEF\xBF\xBD, "
                              "C\xEF\xBF\xBD\xEF\xBF\xBD" "D</td>"));
  EXPECT_THAT(page, HasSubstr("Mentve: &lt;!-- --&gt;"));
  // The markup is the page's own: every tag it holds is one it writes.
  const std::string lower = ascii_lower(page);
  for (const char* foreign : {"<script", "<img", "<iframe", "<b>", "<!--", "</table><"})
    EXPECT_THAT(lower, Not(HasSubstr(foreign))) << foreign;
  EXPECT_EQ(encoding::find_invalid_utf8(page), std::string::npos);
  for (char c : page)
    EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
        << "control byte " << static_cast<int>(c);
}

TEST(CoverSheet, ADayWithoutLinesSaysSo) {
  CoverDay day;
  day.date = {2026, 12, 19};
  const std::string page = cover_sheet_html(day);
  EXPECT_THAT(page, HasSubstr("<h1>Helyettesítések – 2026. december 19., szombat</h1>"));
  EXPECT_THAT(page, HasSubstr("<p>Erre a napra nincs helyettesítés.</p>"));
  EXPECT_THAT(page, Not(HasSubstr("<table")));
  EXPECT_THAT(page, Not(HasSubstr("Mentve")));
}

// A record's texts are shown as every name from outside is.
TEST(RecordTexts, ShowControlCharactersAndBytesThatAreNotUtf8Replaced) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"", ""},
      {"SZŰ árvíztűrő 時間 \xF0\x9F\x98\x80", "SZŰ árvíztűrő 時間 \xF0\x9F\x98\x80"},
      {"a\tb\nc\r", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD"},
      {std::string("\0", 1), "\xEF\xBF\xBD"},
      {"\x7F\xC2\x80\xC2\x9F\xC2\xA0", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xC2\xA0"},
      {"\xFF", "\xEF\xBF\xBD"},
      {"a\xC3", "a\xEF\xBF\xBD"},             // cut short
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // an overlong "/"
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(printable_text(c.text), c.shown) << c.text;
}

TEST(CsvField, QuotesWhatWouldSplitAFieldAndDisarmsFormulas) {
  struct Case {
    std::string text;
    std::string field;
  };
  const Case cases[] = {
      {"", ""},
      {"SZA", "SZA"},
      {"9.A, 9.B", "9.A, 9.B"},
      {"a;b", "\"a;b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"=1+2", "'=1+2"},
      {"+36 1 234", "'+36 1 234"},
      {"-5", "'-5"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"=A1;B1", "\"'=A1;B1\""},
      {"a=b", "a=b"},
      {"line\r\nend", "line\xEF\xBF\xBD\xEF\xBF\xBD" "end"},
      {"\t=1", "\xEF\xBF\xBD=1"},
      {"\xFF;", "\"\xEF\xBF\xBD;\""},
  };
  for (const Case& c : cases) EXPECT_EQ(csv_field(c.text), c.field) << c.text;
}

TEST(CoverMonthCsv, OneRowALineAfterAHeaderInUtf8WithAMark) {
  CoverDay later = tuesday();
  later.date = {2026, 12, 17};
  later.lines.resize(1);
  const CoverDay days[] = {tuesday(), later};
  EXPECT_EQ(cover_month_csv(days),
            "\xEF\xBB\xBF"
            "Dátum;Óra;Hiányzó;Helyettes;Osztály;Tárgy;Csoport, tárgy;Terem;Szakszerű\r\n"
            "2026-12-15;2;BAL;SZA;11.C;angol;angol haladó (angol);203;igen\r\n"
            "2026-12-15;2;SIM;KIS;;angol;10.C (nyelvtan);106;nem\r\n"
            "2026-12-15;4;BAL;elmarad;9.A;angol;angol kezdő (angol);nyelvi;\r\n"
            "2026-12-15;5;BAL, SIM;KOV tartja;9.A, 9.B;angol;fiúk (tesi);tornaterem, udvar;\r\n"
            "2026-12-15;6;SIM;NAG, PAP tartják;9.A;angol;lányok (tesi);;\r\n"
            "2026-12-17;2;BAL;SZA;11.C;angol;angol haladó (angol);203;igen\r\n");
  EXPECT_EQ(cover_month_csv({}),
            "\xEF\xBB\xBF"
            "Dátum;Óra;Hiányzó;Helyettes;Osztály;Tárgy;Csoport, tárgy;Terem;Szakszerű\r\n");
}

TEST(CoverMonthCsv, HostileTextsStayInTheirFields) {
  const CoverDay days[] = {hostile_day()};
  const std::string table = cover_month_csv(days);
  EXPECT_EQ(encoding::find_invalid_utf8(table), std::string::npos);
  // Two rows after the header: no text broke a line or added a field.
  std::vector<std::string_view> rows = split_at(table, '\n');
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.back(), "");
  EXPECT_EQ(rows[1],
            "2027-01-04;1;<b>, A&B;\"'=HYPERLINK(\"\"http://example.invalid\"\")\";"
            "\"9.A\"\"><img src=x onerror=alert(1)>\";angol;<script>alert('x')</script>;"
            "\"</td></tr></table><iframe src=\"\"http://example.invalid/\"\">\";nem\r");
  EXPECT_EQ(rows[2],
            "2027-01-04;3;\"\xEF\xBF\xBD]0;title\xEF\xBF\xBD, C\xEF\xBF\xBD\xEF\xBF\xBD" "D\";"
            "\"'+1;2\";\xEF\xBF\xBD" "31m;angol;nul\xEF\xBF\xBD" "byte;"
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD;nem\r");
}

TEST(CoverSheetFileNames, DateAndMonth) {
  EXPECT_EQ(sheet_file_name({2026, 12, 15}), "2026-12-15.html");
  EXPECT_EQ(month_table_file_name({2026, 1}), "2026-01.csv");
}

}  // namespace
}  // namespace pelvida
