/*
 * Checks the week cycle from export XML to finished tables, with fake files holding the exports.
 * Most tests go through weeks_of, which parses two small <timetable> bodies with the program's own
 * loaders, so count, labels and masks are judged on parsed input. The last test loads a whole
 * two-week timetable with load_tables and looks at one teacher's grid and one room's occupancy
 * week by week.
 */
#include "week_cycle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "card_slot.h"
#include "fake_files.h"
#include "orarend.h"
#include "orarend_du.h"
#include "pelvida.h"

namespace pelvida {
namespace {

// Bit w stands for week w, so in a three-week cycle "001" is kC and a card of every week is 1 + 2
// + 4 = 7.
constexpr WeekMask kA = 1;  // week 0
constexpr WeekMask kB = 2;  // week 1
constexpr WeekMask kC = 4;  // week 2

// --- the cycle of a timetable --------------------------------------------

// The group each week holds, "" where it is free.
std::vector<std::string> groups_by_week(const Slot& slot, int count) {
  std::vector<std::string> groups;
  for (int week = 0; week < count; ++week) groups.push_back(slot.in_week(week).group);
  return groups;
}

// The cycle of a main export `main_body` and an afternoon export `du_body`
// (the insides of their <timetable> elements).
WeekCycle weeks_of(const std::string& main_body, const std::string& du_body = "") {
  FakeFiles files;
  files.files[kMainExportPath] = "<timetable>" + main_body + "</timetable>";
  files.files[kAfternoonExportPath] = "<timetable>" + du_body + "</timetable>";
  // Both exports are locals that live until read_week_cycle returns, since ExportWeeks only points
  // at their week definitions.
  MainExport main_export = orarendet_beolvas(files.loader());
  AfternoonExport afternoon = orarendet_du_beolvas(files.loader());
  return read_week_cycle(
      {card_weeks_strings(Export::main, main_export.cards_xml, main_export.lessons_xml),
       &main_export.weeksdefs_xml},
      {card_weeks_strings(Export::afternoon, afternoon.cards_du_xml, afternoon.lessons_du_xml),
       &afternoon.weeksdefs_du_xml});
}

TEST(WeekCycle, TheLongestValidStringOfAnyCardInEitherExportSetsTheCount) {
  EXPECT_EQ(weeks_of("").count, 1);
  // "12345" is longer but has digits other than 0 and 1, so it is not valid and its length of 5
  // does not count.
  EXPECT_EQ(weeks_of(R"(<card weeks="1"/><card weeks="12345"/>)").count, 1);
  EXPECT_EQ(weeks_of(R"(<card weeks="10"/>)").count, 2);
  EXPECT_EQ(weeks_of(R"(<card weeks="10"/>)", R"(<card weeks="001"/>)").count, 3);
  // A lesson's weeks count through its cards only.
  EXPECT_EQ(weeks_of(R"(<lesson id="l" weeks="100"/><lesson id="m" weeks="1000"/>
                        <card lessonid="l"/>)").count, 3);
  // A string of 52 characters is still taken; with 53 the card has no valid string and the count
  // falls back to 1.
  EXPECT_EQ(weeks_of(R"(<card weeks=")" + std::string(52, '1') + R"("/>)").count, 52);
  EXPECT_EQ(weeks_of(R"(<card weeks=")" + std::string(53, '1') + R"("/>)").count, 1);

  const WeekCycle one = weeks_of(R"(<weeksdef weeks="1" short="A"/><card/>)");
  EXPECT_TRUE(one.labels.empty());
  EXPECT_TRUE(one.main_cards.of_card.empty());
}

TEST(WeekCycle, EachWeekIsNamedByTheFirstDefinitionOfThatWeekAlone) {
  struct Case {
    std::string weeksdefs;
    std::vector<std::string> labels;
  };
  // This card makes the cycle two weeks long in each case; with a count of 1 the labels would be
  // empty whatever the definitions say.
  const std::string cards = R"(<card weeks="10"/>)";
  // In the third case "11" names both weeks, and so does "1", which repeats over the cycle, so
  // neither labels a week; "Z" comes after "A" has taken week 0.
  const Case cases[] = {
      {R"(<weeksdef weeks="10" short="A"/><weeksdef weeks="01" short="B"/>)", {"A", "B"}},
      {R"(<weeksdef weeks="01" name="Páros hét" short=""/><weeksdef weeks="10" short="A"/>)",
       {"A", "Páros hét"}},
      {R"(<weeksdef weeks="11" short="X"/><weeksdef weeks="1" short="Y"/>
          <weeksdef weeks="10" short="A"/><weeksdef weeks="10" short="Z"/>
          <weeksdef weeks="01" short="B"/>)",
       {"A", "B"}},
      {R"(<weeksdef weeks="10" short="A"/>)", {"1. hét", "2. hét"}},  // a week without one
      {R"(<weeksdef weeks="10" short="A"/><weeksdef weeks="01" short="A"/>)",
       {"1. hét", "2. hét"}},  // two alike
      {R"(<weeksdef weeks="10" short="A"/><weeksdef weeks="01"/>)",
       {"1. hét", "2. hét"}},  // an empty one
      {R"(<weeksdef weeks="1x" short="A"/><weeksdef weeks="01" short="B"/>)",
       {"1. hét", "2. hét"}},
      {"", {"1. hét", "2. hét"}},
  };
  for (const Case& c : cases) EXPECT_EQ(weeks_of(c.weeksdefs + cards).labels, c.labels) << c.weeksdefs;

  // The main export's definitions come first; the afternoon's fill the gaps.
  EXPECT_EQ(weeks_of(cards + R"(<weeksdef weeks="10" short="A"/>)",
                     R"(<weeksdef weeks="10" short="X"/><weeksdef weeks="01" short="B"/>)")
                .labels,
            (std::vector<std::string>{"A", "B"}));
}

TEST(CardWeeksStrings, TheCardsOwnStringElseItsLessonsAsTheExportTakesIt) {
  // l1 appears twice with different weeks, so a card's mask shows which of the two lessons it was
  // given.
  const std::string lessons = R"(
      <lesson id="l1" weeks="10"/><lesson id="l1" weeks="01"/><lesson id="l2"/>)";
  // In order: a card with weeks of its own, two that fall back on l1 (attribute missing, attribute
  // empty), one whose lesson has no weeks and one whose lesson does not exist. The last two count
  // as being in every week.
  const std::string cards = R"(
      <card lessonid="l1" weeks="001"/><card lessonid="l1"/><card lessonid="l1" weeks=""/>
      <card lessonid="l2"/><card lessonid="nobody"/>)";
  // Both exports get the same body, so the masks can differ only by how each export picks the
  // lesson.
  const WeekCycle cycle = weeks_of(lessons + cards, lessons + cards);
  ASSERT_EQ(cycle.count, 3);
  // The main export's grids take the last lesson with an id, the afternoon
  // merge the first.
  EXPECT_EQ(cycle.main_cards.of_card, (std::vector<WeekMask>{kC, kB, kB, kA | kB | kC,
                                                            kA | kB | kC}));
  // A string shorter than the cycle repeats: "10" of the first l1 reads 1, 0, 1 over three weeks,
  // hence kA | kC, while "01" of the last l1 reads 0, 1, 0, hence kB above.
  EXPECT_EQ(cycle.afternoon_cards.of_card, (std::vector<WeekMask>{kC, kA | kC, kA | kC,
                                                                 kA | kB | kC, kA | kB | kC}));
  // Every card in every week, by no weeks at all or by weeks of one week
  // (or none that is valid): nothing to keep.
  for (const char* every_week : {R"(<lesson id="l"/><card lessonid="l"/>)",
                                 R"(<lesson id="l" weeks="1"/><card lessonid="l"/>)",
                                 R"(<lesson id="l"/><card lessonid="l" weeks="1"/>
                                    <card lessonid="l" weeks="12"/>)"}) {
    FakeFiles files;
    files.files[kMainExportPath] = std::string("<timetable>") + every_week + "</timetable>";
    MainExport plain = orarendet_beolvas(files.loader());
    EXPECT_TRUE(card_weeks_strings(Export::main, plain.cards_xml, plain.lessons_xml).empty())
        << every_week;
  }
}

// --- the tables of a two-week timetable ------------------------------------

TEST(WeekCycle, GridsAndRoomsHoldEachWeeksCardsOnly) {
  FakeFiles files;
  // Lesson l2 has no weeks: its card in period 2 brings its own "01", while its card in period 7
  // runs every week and names no classroom.
  files.files[kMainExportPath] = R"(<timetable>
      <teacher id="t" short="AAA"/>
      <classroom id="r" short="101"/>
      <lesson id="l1" teacherids="t" groupids="g1" subjectid="s" weeks="10"/>
      <lesson id="l2" teacherids="t" groupids="g2" subjectid="s"/>
      <card lessonid="l1" days="1" period="1" classroomids="r"/>
      <card lessonid="l2" days="1" period="2" classroomids="r" weeks="01"/>
      <card lessonid="l2" days="1" period="7"/>
    </timetable>)";
  files.files[kAfternoonExportPath] = R"(<timetable>
      <teacher id="t" short="AAA"/>
      <classroom id="r" short="101"/>
      <lesson id="d" teacherids="t" classids="c" subjectid="s" weeks="01"/>
      <card lessonid="d" days="1" period="1" classroomids="r"/>
    </timetable>)";
  const Tables tables = load_tables(files.loader());
  EXPECT_EQ(tables.week_labels, (std::vector<std::string>{"1. hét", "2. hét"}));
  const Timetable& grid = tables.timetables.at("AAA");
  EXPECT_EQ(groups_by_week(grid[0][0], 2), (std::vector<std::string>{"g1", ""}));
  EXPECT_EQ(groups_by_week(grid[0][1], 2), (std::vector<std::string>{"", "g2"}));
  // The afternoon card replaces the main export's in its own week only.
  EXPECT_EQ(groups_by_week(grid[0][6], 2), (std::vector<std::string>{"g2", "g2"}));
  // Period 1 of the afternoon export lands at index 7. Its lesson names a class and no group, so
  // the class id stands as the slot's group.
  EXPECT_EQ(groups_by_week(grid[0][7], 2), (std::vector<std::string>{"", "c"}));
  EXPECT_EQ(grid[0][7].in_week(1).from, Export::afternoon);

  const Occupancy& room = tables.classrooms_dict.at("r").foglaltsag;
  EXPECT_EQ(room.in_use(0, 0), kA);
  EXPECT_EQ(room.in_use(0, 1), kB);
  // The card in period 7 has no classroomids, so the teacher's grid holds the lesson while the
  // room stays free.
  EXPECT_EQ(room.in_use(0, 6), 0u);
  EXPECT_EQ(room.in_use(0, 7), kB);
}

}  // namespace
}  // namespace pelvida
