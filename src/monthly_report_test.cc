#include "monthly_report.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "working_folder_test.h"

#include "cover_log.h"
#include "cover_sheet.h"
#include "fake_console.h"
#include "platform/console.h"

namespace pelvida {
namespace {

namespace fs = std::filesystem;
using Kind = CoverLine::Kind;

CoverLine line(int period, std::vector<std::string> absent, std::string lesson, Kind kind,
               std::string substitute, bool qualified = false) {
  CoverLine line;
  line.period = period;
  line.absent = std::move(absent);
  line.lesson = std::move(lesson);
  line.cell = line.lesson.substr(0, line.lesson.find(','));
  line.subject = "angol";
  line.kind = kind;
  if (kind == Kind::kHeldByColleague)
    line.holders = {std::move(substitute)};
  else
    line.substitute = std::move(substitute);
  line.qualified = qualified;
  return line;
}

CoverDay day(Date date, std::vector<CoverLine> lines) {
  CoverDay day;
  day.date = date;
  day.lines = std::move(lines);
  return day;
}

// December 2026, with a day of November and one of January around it.
std::vector<CoverDay> december() {
  return {
      day({2026, 11, 30}, {line(1, {"XYZ"}, "9.A (mat)", Kind::kCover, "ZZZ", true)}),
      day({2026, 12, 15},
          {line(2, {"BAL"}, "angol haladó (angol), osztály: 11.C, terem: 203", Kind::kCover, "SZA",
                true),
           line(2, {"SIM"}, "10.C (nyelvtan), terem: 106", Kind::kCover, "KIS"),
           line(4, {"BAL"}, "angol kezdő (angol), osztály: 9.A, terem: nyelvi", Kind::kCancelled,
                ""),
           line(5, {"BAL", "SIM"}, "fiúk (tesi), osztály: 9.A, 9.B", Kind::kHeldByColleague,
                "KOV")}),
      day({2026, 12, 17},
          {line(1, {"BAL"}, "11.C (angol), terem: 203", Kind::kCover, "SZA"),
           line(3, {"BAL", "SIM"}, "9.A, 9.B (etika)", Kind::kCover, "NAG", true),
           line(6, {"SIM"}, "9.B (töri), terem: 12", Kind::kCancelled, "")}),
      day({2027, 1, 4}, {line(1, {"BAL"}, "9.A (mat)", Kind::kCover, "SZA")}),
  };
}

constexpr const char* kPrompt =
    "Melyik időszak? (2026-12, 2026-09-01 2026-12-18 vagy 2026/27; Enter: ez a hónap) ";

// Counted by hand: SZA covered BAL twice (once in his subject), KIS and
// NAG once each (NAG for BAL and SIM at once, in his subject); the held
// line counts for nobody. KIS and NAG have one cover each: K before N.
const std::string kDecemberReport =
    "\n"
    "Helyettesítések: 2026. december\n"
    "Tanár     Helyettesített  szakszerű  felügyelet  összevonás  Őt helyettesítették\n"
    "SZA                    2          1           1           0                    0\n"
    "KIS                    1          0           1           0                    0\n"
    "NAG                    1          1           0           0                    0\n"
    "BAL                    0          0           0           0                    3\n"
    "SIM                    0          0           0           0                    2\n"
    "Összesen               4          2           2           0                    5\n"
    "\n"
    "Elmaradt órák:\n"
    "2026-12-15 kedd, 4. óra: angol kezdő (angol), osztály: 9.A, terem: nyelvi (hiányzó: BAL)\n"
    "2026-12-17 csütörtök, 6. óra: 9.B (töri), terem: 12 (hiányzó: SIM)\n"
    "\n"
    "A hónap sorai táblázatban: helyettesitesek/2026-12.csv\n";

// A school year, 2026/27, and a day on either side of it: covers, merges,
// a lesson held by five colleagues, classes away, cancelled lessons, and
// codes whose Hungarian order is not their bytes' ("CZI" before "CSO"
// before "SÜT" before "SZA"; "GálnéBE" before "GálZ").
std::vector<CoverDay> school_year() {
  CoverLine held = line(5, {"SIM"}, "fiúk (tesi), osztály: 9.A, 9.B", Kind::kHeldByColleague, "");
  held.holders = {"CCC", "DDD", "EEE", "FFF", "GGG"};
  return {
      day({2026, 8, 31}, {line(1, {"BAL"}, "9.A (mat)", Kind::kCover, "ZZZ", true)}),
      day({2026, 9, 14},
          {line(1, {"BAL"}, "9.A (mat)", Kind::kCover, "SZA", true),
           line(2, {"BAL"}, "9.B (mat)", Kind::kMerged, "CSO", true),
           line(3, {"GálnéBE"}, "10.A (töri)", Kind::kCover, "CZI")}),
      day({2026, 12, 15},
          {line(2, {"BAL", "SIM"}, "11.C (etika)", Kind::kCover, "SZA"),
           line(4, {"SIM"}, "9.A (rajz)", Kind::kCancelled, ""), held,
           line(6, {"GálZ"}, "12.A (kémia)", Kind::kClassAway, "")}),
      day({2027, 1, 11},
          {line(1, {"GálZ"}, "9.C (bio)", Kind::kCover, "CZI", true),
           line(3, {"GálZ"}, "9.C (bio)", Kind::kMerged, "SÜT")}),
      day({2027, 6, 14},
          {line(7, {"SZA"}, "11.A (angol)", Kind::kCover, "SÜT", true),
           line(8, {"SZA"}, "11.A (angol)", Kind::kCancelled, "")}),
      day({2027, 9, 1}, {line(1, {"BAL"}, "9.A (mat)", Kind::kCover, "ZZZ", true)}),
  };
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs in a fresh temporary folder (the school's folder) and goes back to
// the old working folder.
class HaviKimutatasTest : public InTemporaryFolderTest {
 protected:
  // Saves `days` into the log, each in place of what the log holds of its
  // date.
  void save(const std::vector<CoverDay>& days) {
    cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_writing(kRecordFolder);
    ASSERT_TRUE(std::holds_alternative<cover_log::Log>(opened));
    cover_log::Log& log = std::get<cover_log::Log>(opened);
    for (const CoverDay& day : days) {
      const auto there = log.read_day(day.date);
      ASSERT_TRUE(std::holds_alternative<std::optional<CoverDay>>(there));
      const std::optional<CoverDay>& saved = std::get<std::optional<CoverDay>>(there);
      ASSERT_EQ(std::get<cover_log::Outcome>(log.save_day(day, saved ? saved->revision : 0)),
                cover_log::Outcome::kDone);
    }
  }

  // What menu 9 writes for `typed`, by a clock on 15 December 2026, on a
  // console of `width` columns (nullopt: piped).
  std::string run(const std::string& typed,
                  const clock::Now& now = [] { return clock::LocalTime{1, 10, 5, 2026, 12, 15}; },
                  std::optional<std::size_t> width = std::nullopt) {
    std::istringstream in(typed);
    std::ostringstream out;
    SizedConsole console(in, out, width);
    havi_kimutatas(console, kRecordFolder, now);
    console.flush();
    return out.str();
  }
};

TEST_F(HaviKimutatasTest, CountsTheMonthByColleagueAndWritesItsTable) {
  save(december());
  EXPECT_EQ(run("2026-12\n"), kPrompt + kDecemberReport);
  const std::vector<CoverDay> all = december();
  EXPECT_EQ(contents("helyettesitesek/2026-12.csv"),
            cover_table_csv(std::span(all).subspan(1, 2)));
  // The table is written anew each time.
  EXPECT_EQ(run("2026-12\n"), kPrompt + kDecemberReport);
}

TEST_F(HaviKimutatasTest, EnterTakesTheMonthOfTheClock) {
  save(december());
  EXPECT_EQ(run("\n"), kPrompt + kDecemberReport);
  EXPECT_EQ(run("\n", [] { return clock::LocalTime{0, 8, 0, 2027, 1, 4}; }),
            std::string(kPrompt) +
                "\n"
                "Helyettesítések: 2027. január\n"
                "Tanár     Helyettesített  szakszerű  felügyelet  összevonás  Őt helyettesítették\n"
                "SZA                    1          0           1           0                    0\n"
                "BAL                    0          0           0           0                    1\n"
                "Összesen               1          0           1           0                    1\n"
                "\n"
                "Elmaradt óra nem volt.\n"
                "\n"
                "A hónap sorai táblázatban: helyettesitesek/2027-01.csv\n");
  EXPECT_EQ(run("\n", [] { return clock::LocalTime{1, 10, 5}; }),
            std::string(kPrompt) + "HIBA!\nA gép órája nem ad dátumot.\n");
}

// Counted by hand. Covers: CZI 2 (one qualified), SÜT 2 (one qualified,
// one a merge), SZA 2 (one qualified), CSO 1 (a qualified merge); lessons
// of theirs taken: BAL 3, GálZ 2, GálnéBE, SIM and SZA 1 each. The held
// line and the line of classes away count for nobody; the days of August
// 2026 and September 2027 are outside.
TEST_F(HaviKimutatasTest, CountsASchoolYearAndTheDaysBetweenTwoDates) {
  save(school_year());
  EXPECT_EQ(run("2026/27\n"),
            std::string(kPrompt) +
                "\n"
                "Helyettesítések: 2026/27. tanév (2026-09-01 – 2027-08-31)\n"
                "Tanár     Helyettesített  szakszerű  felügyelet  összevonás  Őt helyettesítették\n"
                "CZI                    2          1           1           0                    0\n"
                "SÜT                    2          1           1           1                    0\n"
                "SZA                    2          1           1           0                    1\n"
                "CSO                    1          1           0           1                    0\n"
                "BAL                    0          0           0           0                    3\n"
                "GálnéBE                0          0           0           0                    1\n"
                "GálZ                   0          0           0           0                    2\n"
                "SIM                    0          0           0           0                    1\n"
                "Összesen               7          4           3           2                    8\n"
                "\n"
                "Elmaradt órák:\n"
                "2026-12-15 kedd, 4. óra: 9.A (rajz) (hiányzó: SIM)\n"
                "2027-06-14 hétfő, 8. óra: 11.A (angol) (hiányzó: SZA)\n"
                "\n"
                "A tanév sorai táblázatban: helyettesitesek/2026-09-01_2027-08-31.csv\n");
  const std::vector<CoverDay> all = school_year();
  EXPECT_EQ(contents("helyettesitesek/2026-09-01_2027-08-31.csv"),
            cover_table_csv(std::span(all).subspan(1, 4)));

  // December and January: SZA's cover of BAL and SIM, CZI's and SÜT's of
  // GálZ (SÜT's a merge).
  EXPECT_EQ(run("2026-12-01 2027-01-31\n"),
            std::string(kPrompt) +
                "\n"
                "Helyettesítések: 2026-12-01 – 2027-01-31\n"
                "Tanár     Helyettesített  szakszerű  felügyelet  összevonás  Őt helyettesítették\n"
                "CZI                    1          1           0           0                    0\n"
                "SÜT                    1          0           1           1                    0\n"
                "SZA                    1          0           1           0                    0\n"
                "BAL                    0          0           0           0                    1\n"
                "GálZ                   0          0           0           0                    2\n"
                "SIM                    0          0           0           0                    1\n"
                "Összesen               3          1           2           1                    4\n"
                "\n"
                "Elmaradt órák:\n"
                "2026-12-15 kedd, 4. óra: 9.A (rajz) (hiányzó: SIM)\n"
                "\n"
                "Az időszak sorai táblázatban: helyettesitesek/2026-12-01_2027-01-31.csv\n");
  EXPECT_EQ(contents("helyettesitesek/2026-12-01_2027-01-31.csv"),
            cover_table_csv(std::span(all).subspan(2, 2)));
  // A range of one day, with nothing but the held line and classes away.
  EXPECT_EQ(run("2026-12-15 2026-12-15\n").substr(std::string(kPrompt).size()),
            "\n"
            "Helyettesítések: 2026-12-15 – 2026-12-15\n"
            "Tanár     Helyettesített  szakszerű  felügyelet  összevonás  Őt helyettesítették\n"
            "SZA                    1          0           1           0                    0\n"
            "BAL                    0          0           0           0                    1\n"
            "SIM                    0          0           0           0                    1\n"
            "Összesen               1          0           1           0                    2\n"
            "\n"
            "Elmaradt órák:\n"
            "2026-12-15 kedd, 4. óra: 9.A (rajz) (hiányzó: SIM)\n"
            "\n"
            "Az időszak sorai táblázatban: helyettesitesek/2026-12-15_2026-12-15.csv\n");
}

// The log keeps every colleague of a held line, and so does the table,
// however many; the screen and the sheet shorten the list for reading.
TEST_F(HaviKimutatasTest, EveryColleagueOfAHeldLineGoesThroughTheLogIntoTheTable) {
  save(school_year());
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_reading(kRecordFolder);
  ASSERT_TRUE(std::holds_alternative<cover_log::Log>(opened));
  const auto read = std::get<cover_log::Log>(opened).read_day({2026, 12, 15});
  ASSERT_TRUE(std::holds_alternative<std::optional<CoverDay>>(read));
  const std::optional<CoverDay>& saved = std::get<std::optional<CoverDay>>(read);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->lines.at(2).holders,
            (std::vector<std::string>{"CCC", "DDD", "EEE", "FFF", "GGG"}));
  run("2026-12\n");
  EXPECT_THAT(contents("helyettesitesek/2026-12.csv"),
              ::testing::HasSubstr("\r\n2026-12-15;5;SIM;tartja;CCC, DDD, EEE, FFF, GGG;;"));
}

TEST_F(HaviKimutatasTest, APeriodTypedWrongIsReported) {
  save(december());
  struct Case {
    std::string typed;
    const char* report;
  };
  const std::string shapes =
      "Az időszak egy hónap (2026-12), két dátum (2026-09-01 2026-12-18) vagy egy tanév "
      "(2026/27).";
  const Case cases[] = {
      {"2026-13", "Nem létező hónap!"},
      {"0000-12", "Nem létező hónap!"},
      {"2026-02-30 2026-03-01", "Nincs ilyen nap a naptárban: 2026-02-30."},
      {"2026-12-31 2026-12-01", "Az első dátum nem lehet későbbi a másodiknál."},
      {"2026/28", "A tanév két egymást követő év, például 2026/27."},
      {"9999/00", "Nem létező tanév!"},
      {"2026-1", shapes.c_str()},
      {"december", shapes.c_str()},
      {" 2026-12", shapes.c_str()},
      {" ", shapes.c_str()},
      {"2026-12" + std::string(5000, ' '), shapes.c_str()},  // cut: never the period
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(c.typed + "\n"), kPrompt + std::string("HIBA!\n") + c.report + "\n") << c.typed;
  EXPECT_FALSE(fs::exists("helyettesitesek/2026-12.csv"));
}

// A period without lines leaves no older table of its own behind: its
// table holds the header alone.
TEST_F(HaviKimutatasTest, APeriodWithNothingSavedSaysSoAndWritesTheHeaderAlone) {
  std::vector<CoverDay> days = december();
  days.push_back(day({2026, 10, 5}, {}));  // saved with no lines
  save(days);
  EXPECT_EQ(run("2026-10\n"), std::string(kPrompt) +
                                  "\n2026. október: nincs mentett helyettesítés.\n"
                                  "\nA hónap táblázata üres: helyettesitesek/2026-10.csv\n");
  EXPECT_EQ(run("2025/26\n"),
            std::string(kPrompt) +
                "\n2025/26. tanév (2025-09-01 – 2026-08-31): nincs mentett helyettesítés.\n"
                "\nA tanév táblázata üres: helyettesitesek/2025-09-01_2026-08-31.csv\n");
  const std::string header = cover_table_csv({});
  EXPECT_EQ(contents("helyettesitesek/2026-10.csv"), header);
  EXPECT_EQ(contents("helyettesitesek/2025-09-01_2026-08-31.csv"), header);

  // December emptied: every line of its days removed.
  ASSERT_EQ(run("2026-12\n"), kPrompt + kDecemberReport);
  ASSERT_NE(contents("helyettesitesek/2026-12.csv"), header);
  save({day({2026, 12, 15}, {}), day({2026, 12, 17}, {})});
  EXPECT_EQ(run("2026-12\n"), std::string(kPrompt) +
                                  "\n2026. december: nincs mentett helyettesítés.\n"
                                  "\nA hónap táblázata üres: helyettesitesek/2026-12.csv\n");
  EXPECT_EQ(contents("helyettesitesek/2026-12.csv"), header);
}

TEST_F(HaviKimutatasTest, WithoutALogNothingIsSavedYetAndNothingIsMade) {
  EXPECT_EQ(run("2026-12\n"), std::string(kPrompt) + "\nMég nincs mentett helyettesítés.\n");
  EXPECT_EQ(run("2026/27\n"), std::string(kPrompt) + "\nMég nincs mentett helyettesítés.\n");
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(HaviKimutatasTest, ALogThatCannotBeReadIsReportedAndLeftAsItIs) {
  fs::create_directory("helyettesitesek");
  std::ofstream("helyettesitesek/naplo.sqlite", std::ios::binary)
      << "Nem napló, csak egy jegyzet.\n";
  EXPECT_EQ(run("2026-12\n"), std::string(kPrompt) +
                                  "HIBA!\nA \"helyettesitesek/naplo.sqlite\" fájl nem "
                                  "helyettesítési napló.\n");
  EXPECT_EQ(contents("helyettesitesek/naplo.sqlite"), "Nem napló, csak egy jegyzet.\n");
  EXPECT_FALSE(fs::exists("helyettesitesek/2026-12.csv"));
}

TEST_F(HaviKimutatasTest, ATableThatCannotBeWrittenIsReportedAfterTheTally) {
  save(december());
  fs::create_directories("helyettesitesek/2026-12.csv/benne");
  std::string expected = kPrompt + kDecemberReport;
  expected.resize(expected.rfind("\nA hónap sorai"));
  expected +=
      "\nHIBA!\nA \"helyettesitesek/2026-12.csv\" fájl nem írható: a helyén egy mappa áll.\n";
  EXPECT_EQ(run("2026-12\n"), expected);
}

// Codes and lessons from the log reach the terminal only printable; a code
// too wide for its column stands on a line of its own.
TEST_F(HaviKimutatasTest, ShowsTheLogsTextsPrintableAndAnyCodeWithinTheLines) {
  const std::string long_code(40, 'W');
  save({day({2026, 12, 1},
            {line(1, {"\x1B[2J"}, "x", Kind::kCover, "ŐRÜ"),
             line(2, {"ŐRÜ"}, "y", Kind::kCover, long_code, true),
             line(3, {"A\x07", "B\nC"}, "9.A (mat)\r\x1B]0;cím\x07", Kind::kCancelled, "")})});
  EXPECT_EQ(run("2026-12\n"),
            std::string(kPrompt) +
                "\n"
                "Helyettesítések: 2026. december\n"
                "Tanár     Helyettesített  szakszerű  felügyelet  összevonás  Őt helyettesítették\n"
                "ŐRÜ                    1          0           1           0                    1\n"
                "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n"
                "                       1          1           0           0                    0\n"
                "\xEF\xBF\xBD[2J                   0          0           0           0"
                "                    1\n"
                "Összesen               2          1           1           0                    2\n"
                "\n"
                "Elmaradt órák:\n"
                "2026-12-01 kedd, 3. óra: 9.A (mat)\xEF\xBF\xBD\xEF\xBF\xBD]0;cím\xEF\xBF\xBD "
                "(hiányzó: A\xEF\xBF\xBD, B\xEF\xBF\xBD" "C)\n"
                "\n"
                "A hónap sorai táblázatban: helyettesitesek/2026-12.csv\n");
}

TEST_F(HaviKimutatasTest, AMonthOfCancelledLessonsOnly) {
  save({day({2026, 12, 2}, {line(7, {"BAL"}, "9.A (mat)", Kind::kCancelled, ""),
                            line(8, {"SIM"}, "9.B (rajz)", Kind::kHeldByColleague, "KOV")})});
  EXPECT_EQ(run("2026-12\n"), std::string(kPrompt) +
                                  "\n"
                                  "Helyettesítések: 2026. december\n"
                                  "Senki sem helyettesített.\n"
                                  "\n"
                                  "Elmaradt órák:\n"
                                  "2026-12-02 szerda, 7. óra: 9.A (mat) (hiányzó: BAL)\n"
                                  "\n"
                                  "A hónap sorai táblázatban: helyettesitesek/2026-12.csv\n");
}

// On a terminal every line breaks between words at its width, and a table
// too wide for it takes short headings, named under it. December counted
// as above, on 40 columns.
TEST_F(HaviKimutatasTest, OnANarrowTerminalLinesBreakBetweenWordsAndTheTableStaysAligned) {
  save(december());
  EXPECT_EQ(run("2026-12\n", [] { return clock::LocalTime{1, 10, 5, 2026, 12, 15}; }, 40),
            std::string(kPrompt) +
                "\n"
                "Helyettesítések: 2026. december\n"
                "Tanár     H  Sz  F  Ö  Őt\n"
                "SZA       2   1  1  0   0\n"
                "KIS       1   0  1  0   0\n"
                "NAG       1   1  0  0   0\n"
                "BAL       0   0  0  0   3\n"
                "SIM       0   0  0  0   2\n"
                "Összesen  4   2  2  0   5\n"
                "H: helyettesített, Sz: ebből szakszerű,\n"
                "    F: ebből felügyelet, Ö: ebből\n"
                "    összevonás, Őt: őt helyettesítették.\n"
                "\n"
                "Elmaradt órák:\n"
                "2026-12-15 kedd, 4. óra: angol kezdő\n"
                "    (angol), osztály: 9.A, terem: nyelvi\n"
                "    (hiányzó: BAL)\n"
                "2026-12-17 csütörtök, 6. óra: 9.B\n"
                "    (töri), terem: 12 (hiányzó: SIM)\n"
                "\n"
                // A label goes to the next line with its value.
                "A hónap sorai\n"
                "    táblázatban: helyettesitesek/2026-12.csv\n");
  // A terminal of 80 columns takes the full headings, as a pipe does; a
  // line longer than that breaks.
  std::string on_80 = kPrompt + kDecemberReport;
  const std::string cut = "terem: nyelvi (hiányzó: BAL)";
  on_80.replace(on_80.find(cut), cut.size(), "terem: nyelvi\n    (hiányzó: BAL)");
  EXPECT_EQ(run("2026-12\n", [] { return clock::LocalTime{1, 10, 5, 2026, 12, 15}; }, 80), on_80);
}

// Each colleague once a line whatever the number of times the line names
// them; the most covers first, then the codes in Hungarian order.
TEST(TallyCovers, CountsEachColleagueOnceALineMostCoversFirstThenInHungarianOrder) {
  const std::vector<CoverDay> days = {
      day({2026, 12, 1},
          {line(1, {"b", "B", "b"}, "x", Kind::kCover, "Ő", true),
           line(2, {"B"}, "y", Kind::kCancelled, ""),
           line(3, {"Z"}, "z", Kind::kHeldByColleague, "Q"),
           line(4, {"Ő"}, "w", Kind::kCover, "B")}),
      day({2026, 12, 2},
          {line(1, {"Z"}, "v", Kind::kCancelled, ""),
           line(2, {"Z"}, "u", Kind::kMerged, "B", true),
           line(3, {"Q"}, "t", Kind::kClassAway, ""),
           line(4, {"Q"}, "s", Kind::kCover, "")}),  // no colleague: nobody counts
  };
  const CoverTally tally = tally_covers(days);
  EXPECT_EQ(tally.colleagues, (std::vector<ColleagueTally>{{"B", 2, 1, 1, 1, 1},
                                                           {"Ő", 1, 1, 0, 0, 1},
                                                           {"b", 0, 0, 0, 0, 1},
                                                           {"Z", 0, 0, 0, 0, 1}}));
  EXPECT_EQ(tally.total, (ColleagueTally{"", 3, 2, 1, 1, 4}));
  ASSERT_EQ(tally.cancelled.size(), 2u);
  EXPECT_EQ(tally.cancelled[0].date, (Date{2026, 12, 1}));
  EXPECT_EQ(tally.cancelled[0].line, &days[0].lines[1]);
  EXPECT_EQ(tally.cancelled[1].line, &days[1].lines[0]);
}

}  // namespace
}  // namespace pelvida
