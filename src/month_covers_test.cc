#include "month_covers.h"

#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "cover_log.h"
#include "working_folder_test.h"

namespace pelvida {
namespace {

Timetables timetables_of(std::initializer_list<const char*> codes) {
  Timetables timetables;
  for (const char* code : codes) timetables[code] = Timetable{};
  return timetables;
}

CoverLine line(CoverLine::Kind kind, std::string substitute) {
  CoverLine made;
  made.period = 2;
  made.absent = {"ABC"};
  made.lesson = "9.A (mat)";
  made.cell = "9.A (mat)";
  made.subject = "mat";
  made.kind = kind;
  if (kind == CoverLine::Kind::kHeldByColleague)
    made.holders = {substitute};
  else
    made.substitute = std::move(substitute);
  return made;
}

using Kind = CoverLine::Kind;

// Covers and merges count for their colleague; a line held by the lesson's
// colleague, one cancelled, one nobody took and a code the timetables no
// longer know count for nobody.
TEST(CountCovers, CountsCoversAndMergesByPlace) {
  const Timetables timetables = timetables_of({"ABC", "DEF", "GHI"});
  std::vector<CoverDay> days(2);
  days[0].lines = {line(Kind::kCover, "DEF"), line(Kind::kMerged, "GHI"),
                   line(Kind::kHeldByColleague, "DEF"), line(Kind::kCancelled, "")};
  days[1].lines = {line(Kind::kCover, "DEF"), line(Kind::kCover, ""), line(Kind::kCover, "XYZ")};
  EXPECT_EQ(count_covers(days, timetables), (std::vector<int>{0, 2, 1}));
}

class MonthCoversTest : public InTemporaryFolderTest {
 protected:
  void save(Date date, std::vector<CoverLine> lines) {
    cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_writing("helyettesitesek");
    ASSERT_TRUE(std::holds_alternative<cover_log::Log>(opened));
    CoverDay day;
    day.date = date;
    day.lines = std::move(lines);
    ASSERT_TRUE(std::holds_alternative<cover_log::Outcome>(
        std::get<cover_log::Log>(opened).save_day(day, 0)));
  }
};

// The days of the month before the day planned: not the day itself, not
// the month before.
TEST_F(MonthCoversTest, CountsTheMonthBeforeTheDay) {
  const Timetables timetables = timetables_of({"ABC", "DEF", "GHI"});
  save({2026, 11, 30}, {line(Kind::kCover, "ABC")});
  save({2026, 12, 1}, {line(Kind::kCover, "DEF"), line(Kind::kCover, "GHI")});
  save({2026, 12, 14}, {line(Kind::kCover, "DEF")});
  save({2026, 12, 15}, {line(Kind::kCover, "GHI")});
  EXPECT_EQ(month_covers_before("helyettesitesek", timetables, {2026, 12, 15}),
            (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(month_covers_before("helyettesitesek", timetables, {2026, 12, 1}),
            std::vector<int>{});
}

// No log, or a file that is no log: nothing, and nothing made.
TEST_F(MonthCoversTest, NothingWithoutALog) {
  const Timetables timetables = timetables_of({"ABC"});
  EXPECT_EQ(month_covers_before("helyettesitesek", timetables, {2026, 12, 15}),
            std::vector<int>{});
  EXPECT_FALSE(std::filesystem::exists("helyettesitesek"));
  std::filesystem::create_directory("helyettesitesek");
  std::ofstream("helyettesitesek/naplo.sqlite") << "not a log";
  EXPECT_EQ(month_covers_before("helyettesitesek", timetables, {2026, 12, 15}),
            std::vector<int>{});
}

}  // namespace
}  // namespace pelvida
