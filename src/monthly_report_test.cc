#include "monthly_report.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "working_folder_test.h"

#include "cover_sheet.h"
#include "platform/console.h"
#include "cover_log.h"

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

constexpr const char* kPrompt = "Melyik hónap? (pl. 2026-12, Enter: ez a hónap) ";

const std::string kDecemberReport =
    "\n"
    "Helyettesítések: 2026. december\n"
    "Tanár  Helyettesített  ebből szakszerű  Őt helyettesítették\n"
    "BAL                 0                0                    3\n"
    "KIS                 1                0                    0\n"
    "NAG                 1                1                    0\n"
    "SIM                 0                0                    2\n"
    "SZA                 2                1                    0\n"
    "\n"
    "Elmaradt órák:\n"
    "2026-12-15 kedd, 4. óra: angol kezdő (angol), osztály: 9.A, terem: nyelvi (hiányzó: BAL)\n"
    "2026-12-17 csütörtök, 6. óra: 9.B (töri), terem: 12 (hiányzó: SIM)\n"
    "\n"
    "A hónap sorai táblázatban: helyettesitesek/2026-12.csv\n";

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

  void save(const std::vector<CoverDay>& days) {
    cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_writing(kRecordFolder);
    ASSERT_TRUE(std::holds_alternative<cover_log::Log>(opened));
    for (const CoverDay& day : days)
      ASSERT_EQ(std::get<cover_log::Outcome>(std::get<cover_log::Log>(opened).save_day(day, 0)),
                cover_log::Outcome::kDone);
  }

  // What menu 9 writes for `typed`, by a clock on 15 December 2026.
  std::string run(const std::string& typed, const clock::Now& now = [] {
    return clock::LocalTime{1, 10, 5, 2026, 12, 15};
  }) {
    std::istringstream in(typed);
    std::ostringstream out;
    console::Console console(in, out);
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
                "Tanár  Helyettesített  ebből szakszerű  Őt helyettesítették\n"
                "BAL                 0                0                    1\n"
                "SZA                 1                0                    0\n"
                "\n"
                "Elmaradt óra nem volt.\n"
                "\n"
                "A hónap sorai táblázatban: helyettesitesek/2027-01.csv\n");
  EXPECT_EQ(run("\n", [] { return clock::LocalTime{1, 10, 5}; }),
            std::string(kPrompt) + "HIBA!\nA gép órája nem ad dátumot.\n");
}

TEST_F(HaviKimutatasTest, AMonthTypedWrongIsReported) {
  save(december());
  struct Case {
    std::string typed;
    const char* report;
  };
  const std::string not_a_month = "A hónapot ÉÉÉÉ-HH alakban kell megadni (pl. 2026-12).";
  const Case cases[] = {
      {"2026-13", "Nem létező hónap!"},
      {"2026-00", "Nem létező hónap!"},
      {"0000-12", "Nem létező hónap!"},
      {"2026-1", not_a_month.c_str()},
      {"2026-12-15", not_a_month.c_str()},
      {"december", not_a_month.c_str()},
      {" 2026-12", not_a_month.c_str()},
      {"2026.12", not_a_month.c_str()},
      {" ", not_a_month.c_str()},
      {"2026-12" + std::string(5000, ' '), not_a_month.c_str()},  // cut: never the month
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(c.typed + "\n"), kPrompt + std::string("HIBA!\n") + c.report + "\n") << c.typed;
  EXPECT_FALSE(fs::exists("helyettesitesek/2026-12.csv"));
}

TEST_F(HaviKimutatasTest, AMonthWithNothingSavedSaysSoAndWritesNoTable) {
  std::vector<CoverDay> days = december();
  days.push_back(day({2026, 10, 5}, {}));  // saved with no lines
  save(days);
  EXPECT_EQ(run("2026-10\n"),
            std::string(kPrompt) + "\n2026. október: nincs mentett helyettesítés.\n");
  EXPECT_EQ(run("2025-12\n"),
            std::string(kPrompt) + "\n2025. december: nincs mentett helyettesítés.\n");
  EXPECT_FALSE(fs::exists("helyettesitesek/2026-10.csv"));
  EXPECT_FALSE(fs::exists("helyettesitesek/2025-12.csv"));
}

TEST_F(HaviKimutatasTest, WithoutALogNothingIsSavedYetAndNothingIsMade) {
  EXPECT_EQ(run("2026-12\n"), std::string(kPrompt) + "\nMég nincs mentett helyettesítés.\n");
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
                "Tanár                       Helyettesített  ebből szakszerű  Őt helyettesítették\n"
                "\xEF\xBF\xBD[2J                                     0                0"
                "                    1\n"
                "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n"
                "                                         1                1                    0\n"
                "ŐRÜ                                      1                0                    1\n"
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

TEST(TallyMonth, CountsEachColleagueOnceALineAndSortsTheCodesAsBytes) {
  const std::vector<CoverDay> days = {
      day({2026, 12, 1},
          {line(1, {"b", "B", "b"}, "x", Kind::kCover, "Ő", true),
           line(2, {"B"}, "y", Kind::kCancelled, ""),
           line(3, {"Z"}, "z", Kind::kHeldByColleague, "Q"),
           line(4, {"Ő"}, "w", Kind::kCover, "B")}),
      day({2026, 12, 2}, {line(1, {"Z"}, "v", Kind::kCancelled, "")}),
  };
  const MonthTally tally = tally_month(days);
  EXPECT_EQ(tally.colleagues, (std::vector<ColleagueTally>{
                                  {"B", 1, 0, 1}, {"b", 0, 0, 1}, {"Ő", 1, 1, 1}}));
  ASSERT_EQ(tally.cancelled.size(), 2u);
  EXPECT_EQ(tally.cancelled[0].date, (Date{2026, 12, 1}));
  EXPECT_EQ(tally.cancelled[0].line, &days[0].lines[1]);
  EXPECT_EQ(tally.cancelled[1].line, &days[1].lines[0]);
}

}  // namespace
}  // namespace pelvida
