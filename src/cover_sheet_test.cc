/*
 * Builds cover days by hand and compares what the sheet and the CSV table make of them with
 * literal text, so that a change of one character in the markup or in a field shows up. The days
 * come from a few builders: a plain Tuesday, the same day saved again, and a day full of markup,
 * formulas and broken bytes. Tests copy a day and alter it, often by line index, so the order of
 * the lines in the builders is part of what they rely on. Both outputs are text in memory; no file
 * is written or read.
 */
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
  // The pieces are views into `codes`; copying them into strings lets the result outlive the
  // argument. One space after a comma is dropped: "NAG, PAP" splits into "NAG" and " PAP" and
  // gives {"NAG", "PAP"}.
  std::vector<std::string> split;
  for (std::string_view code : split_at(codes, ','))
    split.emplace_back(code.starts_with(' ') ? code.substr(1) : code);
  return split;
}

// Makes one line of the short subject "angol". It sets neither the subject's name nor the group
// nor a note, so a test that needs them adds them afterwards, and one that does not exercises the
// fallbacks to the short name and to the lesson's text.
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
  // Copied from the member, since the parameter `cell` was moved from above and no longer holds
  // the text.
  line.lesson = line.cell;
  line.kind = kind;
  // The one `substitute` argument feeds two fields: for a held line it is a list of codes that
  // goes to `holders`, and `substitute` stays empty; for the other kinds it is a single code, or
  // "" when nobody takes the lesson.
  if (kind == CoverLine::Kind::kHeldByColleague)
    line.holders = split_codes(substitute);
  else
    line.substitute = std::move(substitute);
  line.qualified = qualified;
  return line;
}

// Five lines of periods 2, 2, 4, 5 and 6, with a qualified cover, an unqualified one, a cancelled
// line and two held by one and by two colleagues. Nobody is listed as away and no mark is set.
// Other tests reach for lines[1] and lines[3] of this day, so a line put in before those breaks
// them.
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
  // As a log of this version keeps them: the subjects' names and groups.
  const char* const kNames[][2] = {{"angol nyelv", "angol haladó"},
                                   {"magyar nyelvtan", "10.C"},
                                   {"angol nyelv", "angol kezdő"},
                                   {"testnevelés", "fiúk"},
                                   {"testnevelés", "9.A"}};
  // The names are matched to the lines by index alone: a line added above needs its pair in
  // `kNames` at the same place, or the loop reads past the array.
  for (std::size_t i = 0; i < day.lines.size(); ++i) {
    day.lines[i].subject_name = kNames[i][0];
    day.lines[i].group = kNames[i][1];
  }
  // This line was built without classes. With "10.C" as both classes and group, the sheet leaves
  // the group out of the subject's cell, while the table still writes it in its own column.
  day.lines[1].classes = "10.C";
  day.saved_at = "2026-12-15 07:41:09";
  day.revision = 1;
  return day;
}

// Tuesday as saved again at 10:02: BAL was away from period 4 only, so
// that period 2 is no longer his line; SIM's period 2 has a note now, and
// a merge and a line of classes away are new.
CoverDay tuesday_again() {
  CoverDay day = tuesday();
  // The pairs are first and last period: {4, 9} reads "4. órától" as it runs to the day's end, {3,
  // 5} reads "3-5. óra", {1, 4} below reads "4. óráig", and an empty one is the whole day.
  day.away = {{"MOL", {}}, {"BAL", {4, 9}}, {"SIM", {}}, {"HOR", {3, 5}}};
  day.classes_away = {{"11.B", {1, 4}}};
  // The erasing comes first, because the indices below count from what is left: lines[0] is now
  // SIM's line of period 2.
  day.lines.erase(day.lines.begin());
  day.lines[0].note = "terem: 105";
  // Marks are set by hand here; neither the page nor the table compares two saves, they take the
  // mark the line carries.
  day.lines[0].mark = CoverLine::Mark::kChanged;
  CoverLine merged = line(3, {"HOR"}, "11.A (rajz)", "11.A", "rajz", CoverLine::Kind::kMerged, "LUK");
  merged.subject_name = "vizuális kultúra";
  merged.group = "11.A";
  merged.mark = CoverLine::Mark::kNew;
  CoverLine away = line(4, {"HOR"}, "11.B (rajz)", "11.B", "rajz", CoverLine::Kind::kClassAway, "");
  away.subject_name = "vizuális kultúra";
  away.group = "11.B";
  // Put after the first line so that the periods run 2, 3, 4, 4, 5, 6. The output keeps the given
  // order and does not sort, so the place chosen here is the place of the rows in the tests.
  day.lines.insert(day.lines.begin() + 1, {merged, away});
  day.saved_at = "2026-12-15 10:02:55";
  day.revision = 2;
  return day;
}

// The bells of periods 1-7; periods 8 and 9 have no time.
PeriodTimes bells() {
  PeriodTimes times;
  // Minutes since midnight, at index period - 1. Period 3 is times[2]: 9 * 60 + 50 = 590, and 590
  // + 45 = 635, shown as "9:50–10:35".
  const int starts[] = {8 * 60, 8 * 60 + 55, 9 * 60 + 50, 10 * 60 + 50, 11 * 60 + 45,
                        12 * 60 + 40, 13 * 60 + 35};
  for (std::size_t p = 0; p < 7; ++p) times[p] = PeriodTime{starts[p], starts[p] + 45};
  return times;
}

// Texts no sheet or table may pass on as they are.
CoverDay hostile_day() {
  CoverDay day;
  day.date = {2027, 1, 4};
  // The first line tries to break out of the markup and to start a formula; the second carries
  // control characters and bytes that are not UTF-8. The text with a NUL is given its length, 8,
  // since a plain literal would end at the NUL, and "\xC2\x9B" is cut off from "31m" because a hex
  // escape would swallow the digits after it.
  day.lines = {
      line(1, {"<b>", "A&B"}, "<script>alert('x')</script>", "9.A\"><img src=x onerror=alert(1)>",
           "</td></tr></table><iframe src=\"http://example.invalid/\">", CoverLine::Kind::kCover,
           "=HYPERLINK(\"http://example.invalid\")"),
      line(3, {"\x1B]0;title\x07", "C\r\nD"}, std::string("nul\0byte", 8), "\xC2\x9B" "31m",
           "\xFF\xFE\xC3", CoverLine::Kind::kCover, "+1;2"),
  };
  day.lines[0].subject_name = "<script>alert('x')</script>";
  // Only the group is set: without a subject's name this line falls back to the short "angol", so
  // its cell reads "angol" and then the group.
  day.lines[1].group = std::string("nul\0byte", 8);
  day.lines[0].note = "<style>*{display:none}</style>";
  day.lines[1].note = "=cmd|' /C calc'!A0";
  day.away = {{"<i>X</i>", {}}};
  day.classes_away = {{"9.A\"'", {2, 2}}};
  // Long enough to pass the sheet's check for 16 characters, and not starting with the day's date,
  // so the first 16 are shown: the 8 of the comment's markup and 8 dots.
  day.saved_at = "<!-- -->...........";
  day.revision = 3;
  return day;
}

// The rows of `page`, each "<tr...</tr>", in order.
std::vector<std::string> rows_of(const std::string& page) {
  std::vector<std::string> rows;
  // "<tr" without its closing bracket finds rows with and without a class. The header's row is one
  // of them, so rows[0] is the header and rows[n] belongs to day.lines[n - 1].
  for (std::size_t at = page.find("<tr"); at != std::string::npos; at = page.find("<tr", at)) {
    // The 5 takes in "</tr>" itself; the search relies on the page closing its rows.
    const std::size_t end = page.find("</tr>", at) + 5;
    rows.push_back(page.substr(at, end - at));
    at = end;
  }
  return rows;
}

TEST(CoverSheet, IsTitledWithTheDateAndHasARowALineInOrder) {
  const std::string page = cover_sheet_html(tuesday(), bells());
  EXPECT_THAT(page, HasSubstr("<title>Helyettesítések – 2026. december 15., kedd</title>"));
  EXPECT_THAT(page, HasSubstr("<h1>Helyettesítések – 2026. december 15., kedd</h1>"));
  EXPECT_THAT(page, HasSubstr("<meta charset=\"utf-8\">"));
  // Comparing the whole list, not single rows, also catches a row too many or one out of order.
  // SZA is qualified and KIS is not, yet their cells are alike: only the table tells that.
  EXPECT_EQ(rows_of(page),
            (std::vector<std::string>{
                "<tr><th>Óra</th><th>Osztály</th><th>Tárgy</th><th>Terem</th><th>Hiányzó</th>"
                "<th>Helyettes</th><th>Megjegy&shy;zés</th></tr>",
                "<tr><td class=\"period\">2. 8:55–9:40</td><td>11.C</td>"
                "<td>angol nyelv, angol haladó</td><td>203</td><td>BAL</td>"
                "<td class=\"substitute\">SZA</td><td></td></tr>",
                "<tr><td class=\"period\">2. 8:55–9:40</td><td>10.C</td>"
                "<td>magyar nyelvtan</td><td>106</td><td>SIM</td>"
                "<td class=\"substitute\">KIS</td><td></td></tr>",
                "<tr class=\"cancelled\"><td class=\"period\">4. 10:50–11:35</td><td>9.A</td>"
                "<td>angol nyelv, angol kezdő</td><td>nyelvi</td><td>BAL</td>"
                "<td class=\"substitute\">elmarad</td><td></td></tr>",
                "<tr><td class=\"period\">5. 11:45–12:30</td><td>9.A, 9.B</td>"
                "<td>testnevelés, fiúk</td><td>tornaterem, udvar</td><td>BAL, SIM</td>"
                "<td class=\"substitute\">KOV tartja</td><td></td></tr>",
                "<tr><td class=\"period\">6. 12:40–13:25</td><td>9.A</td>"
                "<td>testnevelés</td><td></td><td>SIM</td>"
                "<td class=\"substitute\">NAG, PAP tartják</td><td></td></tr>",
            }));
  EXPECT_THAT(page, HasSubstr("<p class=\"revision\">1. változat, 07:41</p>"));
  EXPECT_THAT(page, HasSubstr("<div class=\"signature\">igazgatóhelyettes</div>"));
}

// A sheet printed at 10:00 is told apart from the morning's: the save's
// number and time, the new and changed lines marked, and who is away now.
TEST(CoverSheet, ASecondSaveShowsItselfAndMarksWhatChanged) {
  const std::string page = cover_sheet_html(tuesday_again(), bells());
  // One unbroken piece from the title to the table, so that the order of save, absent teachers and
  // absent classes is held as well as their text.
  EXPECT_THAT(page, HasSubstr("<header><h1>Helyettesítések – 2026. december 15., kedd</h1>"
                              "<p class=\"revision\">2. változat, 10:02</p></header>\n"
                              "<p class=\"away\"><strong>Hiányzik:</strong> MOL egész nap, "
                              "BAL 4. órától, SIM egész nap, HOR 3-5. óra</p>\n"
                              "<p class=\"away\"><strong>Nincs bent:</strong> 11.B 4. óráig</p>\n"
                              "<table>"));
  const std::vector<std::string> rows = rows_of(page);
  // An ASSERT, since the indexing below would run past a shorter list: one header and six lines
  // make 7.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[1],
            "<tr class=\"changed\"><td class=\"period\">2. 8:55–9:40</td><td>10.C</td>"
            "<td>magyar nyelvtan</td><td>106</td><td>SIM</td><td class=\"substitute\">KIS</td>"
            "<td><strong>változott</strong><br>terem: 105</td></tr>");
  EXPECT_EQ(rows[2],
            "<tr class=\"new\"><td class=\"period\">3. 9:50–10:35</td><td>11.A</td>"
            "<td>vizuális kultúra</td><td>rajz</td><td>HOR</td>"
            "<td class=\"substitute\">LUK összevonva</td><td><strong>új</strong></td></tr>");
  // The line of the class away was given no mark, so its row has neither a class nor a word in the
  // note's cell.
  EXPECT_EQ(rows[3],
            "<tr><td class=\"period\">4. 10:50–11:35</td><td>11.B</td>"
            "<td>vizuális kultúra</td><td>rajz</td><td>HOR</td>"
            "<td class=\"substitute\">nincs bent az osztály</td><td></td></tr>");
}

TEST(CoverSheet, TheSaveIsDatedWhenMadeOnAnotherDayAndAbsentWhenNotSaved) {
  CoverDay day = tuesday();
  // The date differs from the day's 2026-12-15, so the text is cut from the start, 16 characters,
  // which leaves off the seconds; on the day itself 5 characters from position 11 give the time
  // alone.
  day.saved_at = "2026-12-14 18:30:00";
  EXPECT_THAT(cover_sheet_html(day, bells()),
              HasSubstr("<p class=\"revision\">1. változat, 2026-12-14 18:30</p>"));
  // Revision 0 stands for a day not saved and drops the whole paragraph, so the header closes
  // straight after the title.
  day.revision = 0;
  day.saved_at.clear();
  const std::string page = cover_sheet_html(day, bells());
  EXPECT_THAT(page, HasSubstr("</h1></header>"));
  EXPECT_THAT(page, Not(HasSubstr("változat")));
}

// Without the exports' times, and for a period they do not time, the
// period stands alone.
TEST(CoverSheet, APeriodWithoutATimeStandsAlone) {
  CoverDay day = tuesday();
  // With a single line left, the period's cell that is found can only be this one.
  day.lines.resize(1);
  day.lines[0].period = 8;
  EXPECT_THAT(cover_sheet_html(day, bells()), HasSubstr("<td class=\"period\">8.</td>"));
  // Period 2 has a time in bells(), so here it is the empty table of times that leaves the number
  // alone.
  day.lines[0].period = 2;
  EXPECT_THAT(cover_sheet_html(day, PeriodTimes{}), HasSubstr("<td class=\"period\">2.</td>"));
}

// A long list of colleagues who hold a lesson is shortened for reading, as
// on the screen.
TEST(CoverSheet, ShortensALongListOfColleaguesWhoHoldALesson) {
  CoverDay day = tuesday();
  // lines[3] is the line KOV holds. Of five names three are written and 5 - 3 = 2 are counted: "és
  // még 2".
  day.lines[3].holders = {"CCC", "DDD", "EEE", "FFF", "GGG"};
  EXPECT_THAT(cover_sheet_html(day, bells()),
              HasSubstr("<td class=\"substitute\">CCC, DDD, EEE és még 2 tartják</td>"));
}

TEST(CoverSheet, PrintsOnA4AtTwelvePointsAtLeastFromItsOwnStylesAndRunsOrFetchesNothing) {
  // The ordinary day is used on purpose: the escaped texts of hostile_day() still contain "src="
  // and "http:" as harmless characters, and the search for fetching words below would trip over
  // them.
  const std::string page = cover_sheet_html(tuesday_again(), bells());
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"hu\">"));
  EXPECT_TRUE(page.ends_with("</html>\n"));
  EXPECT_THAT(page, HasSubstr("@page { size: A4 portrait;"));
  EXPECT_THAT(page, HasSubstr("@media print {\n  body { margin: 0; font-size: 12pt; }"));
  // No text is smaller than 12 pt, on paper or on screen.
  std::size_t sizes = 0;
  for (std::size_t at = page.find("font-size:"); at != std::string::npos;
       at = page.find("font-size:", at + 1)) {
    // "font-size:" is 10 characters long; the number starts at the first character after it that
    // is not a space and ends where "pt" begins.
    const std::size_t number = page.find_first_not_of(' ', at + 10);
    const std::size_t unit = page.find("pt", number);
    ASSERT_NE(unit, std::string::npos);
    EXPECT_GE(std::stod(page.substr(number, unit - number)), 12.0) << page.substr(at, 20);
    ++sizes;
  }
  // Guards the loop itself: were no size found, it would check nothing and still pass.
  EXPECT_GE(sizes, 3u);
  EXPECT_THAT(page, HasSubstr("default-src 'none'"));
  // Lower case first, so that a tag written in capitals is found too.
  const std::string lower = ascii_lower(page);
  for (const char* fetching : {"<script", "<link", "<img", "<iframe", "src=", "href=", "url(",
                               "@import", "http:", "https:", "//"})
    EXPECT_THAT(lower, Not(HasSubstr(fetching))) << fetching;
}

TEST(CoverSheet, EscapesEveryTextAndShowsNoControlCharacter) {
  const std::string page = cover_sheet_html(hostile_day(), bells());
  EXPECT_THAT(page, HasSubstr("<title>Helyettesítések – 2027. január 4., hétfő</title>"));
  EXPECT_THAT(page, HasSubstr("<td>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;</td>"));
  EXPECT_THAT(page, HasSubstr("<td>9.A&quot;&gt;&lt;img src=x onerror=alert(1)&gt;</td>"));
  EXPECT_THAT(page, HasSubstr("<td>&lt;b&gt;, A&amp;B</td>"));
  EXPECT_THAT(page, HasSubstr("<td>angol, nul\xEF\xBF\xBD" "byte</td>"));
  // C2 9B is one character, a control, and gives one U+FFFD; the three bytes FF FE C3 in the next
  // check are broken one by one and give three.
  EXPECT_THAT(page, HasSubstr("<td>\xEF\xBF\xBD" "31m</td>"));
  EXPECT_THAT(page, HasSubstr("<td>\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD</td>"));
  EXPECT_THAT(page, HasSubstr("<td>\xEF\xBF\xBD]0;title\xEF\xBF\xBD, "
                              "C\xEF\xBF\xBD\xEF\xBF\xBD" "D</td>"));
  EXPECT_THAT(page, HasSubstr("<td>&lt;style&gt;*{display:none}&lt;/style&gt;</td>"));
  EXPECT_THAT(page, HasSubstr("<strong>Hiányzik:</strong> &lt;i&gt;X&lt;/i&gt; egész nap</p>"));
  EXPECT_THAT(page, HasSubstr("<strong>Nincs bent:</strong> 9.A&quot;&#39; 2. óra</p>"));
  EXPECT_THAT(page, HasSubstr("<p class=\"revision\">3. változat, &lt;!-- --&gt;........</p>"));
  // The markup is the page's own: every tag it holds is one it writes.
  const std::string lower = ascii_lower(page);
  // Some of these hold because of the page's line ends: its own "</table>" and "<style>" are
  // followed by a newline, so "</table><" and "<style>*" could only come from a text. Joining
  // those pieces of the page without the newline would make this check fail.
  for (const char* foreign : {"<script", "<img", "<iframe", "<b>", "<i>", "<!--", "</table><",
                              "<style>*"})
    EXPECT_THAT(lower, Not(HasSubstr(foreign))) << foreign;
  EXPECT_EQ(encoding::find_invalid_utf8(page), std::string::npos);
  // The newline is the one control byte the page writes. The cast matters where char is signed:
  // the bytes of "á" would be negative there and count as below 0x20.
  for (char c : page)
    EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
        << "control byte " << static_cast<int>(c);
}

// A colleague away all week who has no lesson that day is on the sheet too.
TEST(CoverSheet, ADayWithoutLinesSaysSoUnderWhoIsAway) {
  CoverDay day;
  day.date = {2026, 12, 16};
  day.away = {{"KOV", {}}};
  day.revision = 1;
  day.saved_at = "2026-12-16 07:30:00";
  const std::string page = cover_sheet_html(day, bells());
  // The notice takes the table's place between who is away and the signature, which are printed
  // with or without lines.
  EXPECT_THAT(page, HasSubstr("<h1>Helyettesítések – 2026. december 16., szerda</h1>"
                              "<p class=\"revision\">1. változat, 07:30</p></header>\n"
                              "<p class=\"away\"><strong>Hiányzik:</strong> KOV egész nap</p>\n"
                              "<p class=\"none\">Erre a napra nincs helyettesítés.</p>\n"
                              "<div class=\"signature\">igazgatóhelyettes</div>\n"));
  EXPECT_THAT(page, Not(HasSubstr("<table")));
}

// A record's texts are shown as every name from outside is.
TEST(RecordTexts, ShowControlCharactersAndBytesThatAreNotUtf8Replaced) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // A control character gives one U+FFFD however many bytes it has, while bytes that form no
  // character give one each: "\xC0\xAF" two, the surrogate three. C2 80 and C2 9F are the ends of
  // the upper control range; C2 A0, the no-break space just after it, passes unchanged.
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
  // The order of steps decides several cases. Control characters are replaced first, so
  // "line\r\nend" has no line end left to quote and "\t=1" no longer starts with "=". The
  // apostrophe comes next and the quotes last, so "=A1;B1" becomes '=A1;B1 and then "'=A1;B1",
  // with the apostrophe inside. A lone quote gives four: the opening one, the doubled one and the
  // closing one.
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

// Byte-order mark, 12 column names and CRLF. It is also the whole table when there are no lines,
// so the tests use it both as a prefix and alone.
constexpr const char* kCsvHeader =
    "\xEF\xBB\xBF"
    "Dátum;Óra;Hiányzó;Mód;Helyettes;Szakszerű;Osztály;Csoport;Tárgy;Tárgy neve;Terem;"
    "Megjegyzés\r\n";

TEST(CoverTableCsv, OneRowALineAfterAHeaderInUtf8WithAMark) {
  CoverDay later = tuesday_again();
  later.date = {2026, 12, 17};
  const CoverDay days[] = {tuesday(), later};
  // The table leaves out marks, saves and who is away, so the second save differs only by its
  // lines, its note and the date given above. "igen" or "nem" stands for covers and merges alone;
  // a row without a note ends in ";" just before the CRLF.
  EXPECT_EQ(cover_table_csv(days),
            std::string(kCsvHeader) +
                "2026-12-15;2;BAL;helyettesítés;SZA;igen;11.C;angol haladó;angol;angol nyelv;203;"
                "\r\n"
                "2026-12-15;2;SIM;helyettesítés;KIS;nem;10.C;10.C;angol;magyar nyelvtan;106;\r\n"
                "2026-12-15;4;BAL;elmarad;;;9.A;angol kezdő;angol;angol nyelv;nyelvi;\r\n"
                "2026-12-15;5;BAL, SIM;tartja;KOV;;9.A, 9.B;fiúk;angol;testnevelés;"
                "tornaterem, udvar;\r\n"
                "2026-12-15;6;SIM;tartja;NAG, PAP;;9.A;9.A;angol;testnevelés;;\r\n"
                "2026-12-17;2;SIM;helyettesítés;KIS;nem;10.C;10.C;angol;magyar nyelvtan;106;"
                "terem: 105\r\n"
                "2026-12-17;3;HOR;összevonás;LUK;nem;11.A;11.A;angol;vizuális kultúra;rajz;\r\n"
                "2026-12-17;4;HOR;nincs bent;;;11.B;11.B;angol;vizuális kultúra;rajz;\r\n"
                "2026-12-17;4;BAL;elmarad;;;9.A;angol kezdő;angol;angol nyelv;nyelvi;\r\n"
                "2026-12-17;5;BAL, SIM;tartja;KOV;;9.A, 9.B;fiúk;angol;testnevelés;"
                "tornaterem, udvar;\r\n"
                "2026-12-17;6;SIM;tartja;NAG, PAP;;9.A;9.A;angol;testnevelés;;\r\n");
  EXPECT_EQ(cover_table_csv({}), kCsvHeader);
  // Filled by position, so this follows the order of CoverDay's members; the revision of 1 makes
  // it a saved day that simply has no lines.
  const CoverDay without_lines[] = {CoverDay{{2026, 12, 18}, {}, {}, {}, "", 1}};
  EXPECT_EQ(cover_table_csv(without_lines), kCsvHeader);
}

// The table never shortens: every colleague who holds a lesson is named.
TEST(CoverTableCsv, NamesEveryColleagueOfAHeldLine) {
  CoverDay day = tuesday();
  day.lines.resize(4);
  day.lines[3].holders = {"CCC", "DDD", "EEE", "FFF", "GGG"};
  const CoverDay days[] = {day};
  // The line end in front ties the match to the start of a row. The empty field after the names is
  // the qualification, which a held line does not have.
  EXPECT_THAT(cover_table_csv(days),
              HasSubstr("\r\n2026-12-15;5;BAL, SIM;tartja;CCC, DDD, EEE, FFF, GGG;;9.A, 9.B;"));
}

// A line of an old log, which keeps no subject's name nor group: the short
// name, and the group from the lesson as the week grid showed it.
TEST(CoverTableCsv, ALineOfAnOldLog) {
  CoverDay day;
  day.date = {2026, 11, 30};
  // "fiúk (angol)" is both cell and lesson here, and the group column is expected to read "fiúk"
  // from it; the name's column repeats the short "angol".
  day.lines = {line(1, {"GAL"}, "fiúk (angol)", "9.A", "tesi", CoverLine::Kind::kCover, "MOL")};
  const CoverDay days[] = {day};
  EXPECT_EQ(cover_table_csv(days), std::string(kCsvHeader) +
                                       "2026-11-30;1;GAL;helyettesítés;MOL;nem;9.A;fiúk;angol;"
                                       "angol;tesi;\r\n");
}

TEST(CoverTableCsv, HostileTextsStayInTheirFields) {
  const CoverDay days[] = {hostile_day()};
  const std::string table = cover_table_csv(days);
  EXPECT_EQ(encoding::find_invalid_utf8(table), std::string::npos);
  // Two rows after the header: no text broke a line or added a field.
  std::vector<std::string_view> rows = split_at(table, '\n');
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.back(), "");
  // Markup stays as it is, since the table escapes for CSV and not for HTML: the script text has
  // no quote, semicolon or line end and so is not even quoted, while the rooms are quoted for
  // their '"'.
  EXPECT_EQ(rows[1],
            "2027-01-04;1;<b>, A&B;helyettesítés;\"'=HYPERLINK(\"\"http://example.invalid\"\")\";"
            "nem;\"9.A\"\"><img src=x onerror=alert(1)>\";;angol;<script>alert('x')</script>;"
            "\"</td></tr></table><iframe src=\"\"http://example.invalid/\"\">\";"
            "<style>*{display:none}</style>\r");
  // The absent are quoted for the ";" inside the first code, not for the comma between the two.
  // The note gets its apostrophe but no quotes, having nothing that would split it.
  EXPECT_EQ(rows[2],
            "2027-01-04;3;\"\xEF\xBF\xBD]0;title\xEF\xBF\xBD, C\xEF\xBF\xBD\xEF\xBF\xBD" "D\";"
            "helyettesítés;\"'+1;2\";nem;\xEF\xBF\xBD" "31m;nul\xEF\xBF\xBD" "byte;angol;angol;"
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD;'=cmd|' /C calc'!A0\r");
}

// The second date shows month and day padded to two digits, which makes the names sort by date.
TEST(CoverSheetFileNames, TheDay) {
  EXPECT_EQ(sheet_file_name({2026, 12, 15}), "2026-12-15.html");
  EXPECT_EQ(sheet_file_name({2027, 1, 4}), "2027-01-04.html");
}

}  // namespace
}  // namespace pelvida
