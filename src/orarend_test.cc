/*
 * Checks the week grids that create_timetables builds from the teacher, lesson and card lists of
 * an export. Small XML fragments go through grid_export and grids, and expect_grid compares the
 * outcome slot by slot. Next to this stands a plain model: get_lessons_dicts, get_cards_dict and
 * get_teacher turn the same lists into tables, from which create_timetable fills one teacher's
 * grid. Handwritten cases fix single rules, and two tests with generated exports hold the real
 * code against a model, the second one week by week and including the TeacherCards lists.
 */
#include "orarend.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "parsed_elements.h"
#include "platform/xml.h"

namespace pelvida {
namespace {

// ===========================================================================
// The step-by-step model of create_timetables: the four tables it is built
// from, one after another, as a reader of the export would write them. It
// shares no helper with the code it checks.
// ===========================================================================

struct LessonDetails {
  // Both strings are the attribute text as read; a list such as "G1,G2" stays in one piece and
  // reaches the slot that way.
  std::string subjectid;
  std::string groupids;
};
struct CardRecord {
  // Kept as text, so a value such as "x" or " 3" survives until create_timetable decides whether
  // it names a period.
  std::string period;
  std::string days;
  std::string day;  // the older layout's day index, used when `days` is empty
  // Repeats the key the card is filed under in CardsDict; create_timetable uses it to look up the
  // lesson's details.
  std::string lessonid;
};
using LessonsId = OrderedMap<LessonDetails>;
using LessonsTeacher = OrderedMap<std::vector<std::string>>;  // lesson ids
using CardsDict = OrderedMap<std::vector<CardRecord>>;        // by lessonid
using TeacherCode = OrderedMap<std::string>;                  // short -> id

std::vector<std::string> split_commas(const std::string& text) {
  // Starting with one empty piece gives one piece more than there are commas. "T2,,T1" becomes
  // "T2", "" and "T1", and an empty text becomes a single empty piece, which is how a lesson
  // without teachers ends up under the empty teacher id.
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == ',')
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

// The number `text` spells in ASCII digits, or -1.
long number_or_minus_one(const std::string& text) {
  // Nine digits are at most 999999999, which fits even a 32-bit long, so the multiplication below
  // cannot overflow.
  if (text.empty() || text.size() > 9) return -1;
  long value = 0;
  for (char c : text) {
    // The cast is needed because isdigit is undefined for negative values, which the bytes of
    // non-ASCII text can be where char is signed. Signs and spaces are refused here as well, while
    // leading zeros pass: "03" gives 3.
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Walks the lessons twice. The first pass keeps one set of details for each lesson id, the last
// element's; the second files the id under each teacher named, once for each naming. With a
// repeated id, teachers of the earlier element therefore get the later element's subject and
// groups.
std::pair<LessonsId, LessonsTeacher> get_lessons_dicts(const xml::ElementList& lessons_xml) {
  LessonsId lessons_id;
  for (const xml::Element& lesson : lessons_xml)
    lessons_id.insert_or_assign(std::string(lesson.attr("id")),
                                LessonDetails{std::string(lesson.attr("subjectid")),
                                              std::string(lesson.attr("groupids"))});
  LessonsTeacher lessons_teacher;
  // Repeats are kept: "T2,,T1,T2" files the lesson twice under T2. Placing it twice in a grid
  // gives the same result unless another lesson stands between the two.
  for (const xml::Element& lesson : lessons_xml)
    for (const std::string& teacher : split_commas(std::string(lesson.attr("teacherids"))))
      lessons_teacher[teacher].push_back(std::string(lesson.attr("id")));
  // Both tables are named locals, so without the moves the returned pair would hold copies.
  return {std::move(lessons_id), std::move(lessons_teacher)};
}

// Cards keep their export order within a lesson, which decides the winner when two of them claim
// the same slot.
CardsDict get_cards_dict(const xml::ElementList& cards_xml) {
  CardsDict cards;
  for (const xml::Element& card : cards_xml) {
    std::string lessonid(card.attr("lessonid"));
    cards[lessonid].push_back(CardRecord{std::string(card.attr("period")),
                                         std::string(card.attr("days")),
                                         std::string(card.attr("day")), lessonid});
  }
  return cards;
}

// Keyed by the short code, not the id. When a code comes again, the later id replaces the earlier
// one, and the earlier teacher has no grid under that code.
TeacherCode get_teacher(const xml::ElementList& teachers_xml) {
  TeacherCode teacher_code;
  for (const xml::Element& teacher : teachers_xml)
    teacher_code.insert_or_assign(std::string(teacher.attr("short")),
                                  std::string(teacher.attr("id")));
  return teacher_code;
}

// Places the cards lesson by lesson in the order the teacher's lessons were filed, each assignment
// overwriting what the slot held. The later lesson therefore wins, wherever its cards stand in the
// export. A teacher id that no lesson names gives an empty grid.
Timetable create_timetable(const std::string& teacher_id, const LessonsId& lessons_id,
                           const LessonsTeacher& lessons_teacher, const CardsDict& cards) {
  Timetable timetable;
  auto lessons = lessons_teacher.find(teacher_id);
  if (lessons == lessons_teacher.end()) return timetable;
  for (const std::string& lesson_id : lessons->second) {
    auto lesson_cards = cards.find(lesson_id);
    // A lesson without cards takes no slot, and the lessons after it still have to be placed.
    if (lesson_cards == cards.end()) continue;
    for (const CardRecord& card : lesson_cards->second) {
      long day = -1;
      // A non-empty days text decides alone, even when it holds no "1"; the older day index is not
      // consulted then.
      if (!card.days.empty()) {
        std::size_t first = card.days.find('1');
        // When there is no "1", find returns npos, the largest value, so the comparison fails and
        // day stays -1. "00011" gives 3, and "0000001" gives position 6 and so no day.
        if (first < 5) day = static_cast<long>(first);
      } else {
        day = number_or_minus_one(card.day);
      }
      long period = number_or_minus_one(card.period);
      // Days count from 0 and periods from 1. This check has to come before the assignment below,
      // where a value out of range would index past the grid.
      if (day < 0 || day > 4 || period < 1 || period > 9) continue;
      // The id is present as long as both lesson tables come from the same list: the card was
      // found under an id that was filed from there.
      const LessonDetails& lesson = lessons_id.at(card.lessonid);
      // Period 1 goes to index 0 and period 9 to index 8. The slot is replaced whole, so a lesson
      // without groups also wipes the groups of the one before.
      timetable[day][period - 1] = SlotContent{lesson.groupids, lesson.subjectid};
    }
  }
  return timetable;
}

// ===========================================================================
// Teacher week grids: create_timetables, and the model's own tables.
// ===========================================================================

// The main export's teacher, lesson and card lists, parsed from the elements
// given (wrapped in containers like a real export).
struct GridExport {
  xml::ElementList teachers;
  xml::ElementList lessons;
  xml::ElementList cards;
};

// The arguments are pasted in as raw XML elements, and an empty string leaves its container empty.
GridExport grid_export(const std::string& teachers, const std::string& lessons,
                       const std::string& cards) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<timetable>\n<teachers>" +
                     teachers + "</teachers>\n<lessons>" + lessons +
                     "</lessons>\n<cards>" + cards + "</cards>\n</timetable>\n";
  // The lists are taken in the order the tags are named here, which the indices below rely on.
  std::vector<xml::ElementList> lists =
      parsed_elements(main_export_tags(), text, {"teacher", "lesson", "card"});
  if (lists.size() != 3) return GridExport{};  // the helper has failed the test
  return GridExport{lists[0], lists[1], lists[2]};
}

Timetables grids(const std::string& teachers, const std::string& lessons,
                 const std::string& cards) {
  GridExport e = grid_export(teachers, lessons, cards);
  return create_timetables(e.teachers, e.lessons, e.cards);
}

// A grid described by its taken slots: (nap_idx, ora_idx) -> (group, subject).
using Filled = std::map<std::pair<int, int>, std::pair<std::string, std::string>>;

// Checks every one of the 45 slots: the listed ones hold their strings, all
// others are empty.
void expect_grid(const Timetables& timetables, const std::string& code,
                 const Filled& filled) {
  // Adds the teacher's code to each failure message in this function, since one test often checks
  // several grids.
  SCOPED_TRACE("teacher \"" + code + "\"");
  auto entry = timetables.find(code);
  // Stops before the end iterator is dereferenced. It leaves this function only; the test that
  // called it goes on with its next check.
  ASSERT_NE(entry, timetables.end());
  for (int nap_idx = 0; nap_idx < kDays; ++nap_idx) {
    for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx) {
      // Reads the first week alone, which is enough for the cases that pass no week masks.
      const SlotContent& slot = entry->second[nap_idx][ora_idx].in_week(0);
      auto expected = filled.find({nap_idx, ora_idx});
      // An unlisted slot is expected to hold two empty strings, so a card placed in the wrong spot
      // fails there as well as in the slot it misses.
      std::pair<std::string, std::string> want =
          expected == filled.end() ? std::pair<std::string, std::string>{}
                                   : expected->second;
      EXPECT_EQ(slot.group, want.first) << "slot [" << nap_idx << "][" << ora_idx << "]";
      EXPECT_EQ(slot.subject, want.second) << "slot [" << nap_idx << "][" << ora_idx << "]";
    }
  }
}

// Returns the codes in iteration order, so comparing the result checks both which teachers there
// are and their order.
std::vector<std::string> keys(const Timetables& timetables) {
  std::vector<std::string> out;
  for (const auto& entry : timetables) out.push_back(entry.first);
  return out;
}

TEST(CreateTimetablesTest, OneEntryPerTeacherInExportOrderFreeWithoutLessonsOrCards) {
  Timetables t = grids(
      R"(<teacher id="T3" short="CCC"/><teacher id="T1" short="AAA"/>
         <teacher id="T2" short="BBB"/><teacher id="T9" short="ZZZ"/>)",
      R"(<lesson id="L1" teacherids="T1" subjectid="S1" groupids="G1"/>
         <lesson id="L2" teacherids="T2" subjectid="S2" groupids="G2"/>)",
      R"(<card lessonid="L1" period="1" days="10000"/>)");
  // The order is that of the teacher elements and follows neither the codes nor the ids, so a
  // sorted map would fail here.
  EXPECT_EQ(keys(t), (std::vector<std::string>{"CCC", "AAA", "BBB", "ZZZ"}));
  expect_grid(t, "CCC", {});  // in no lesson
  expect_grid(t, "BBB", {});  // a lesson without cards
  expect_grid(t, "ZZZ", {});
  expect_grid(t, "AAA", {{{0, 0}, {"G1", "S1"}}});
}

TEST(CreateTimetablesTest, LessonOfTwoTeachersFillsBothGridsWithAllItsGroups) {
  Timetables t = grids(
      R"(<teacher id="T1" short="AAA"/><teacher id="T2" short="BBB"/>
         <teacher id="T3" short="CCC"/>)",
      R"(<lesson id="L1" teacherids="T1,T2" subjectid="S1" groupids="G1,G2"/>)",
      R"(<card lessonid="L1" period="3" days="00100"/>
         <card lessonid="L1" period="4" days="00100"/>)");
  // The group list stays the one string "G1,G2" in both teachers' slots; it is not divided between
  // them.
  Filled both = {{{2, 2}, {"G1,G2", "S1"}}, {{2, 3}, {"G1,G2", "S1"}}};
  expect_grid(t, "AAA", both);
  expect_grid(t, "BBB", both);
  expect_grid(t, "CCC", {});
}

TEST(CreateTimetablesTest, LaterLessonWinsTheSlotEvenWhenItsCardStandsEarlier) {
  Timetables t = grids(
      R"(<teacher id="T1" short="AAA"/>)",
      R"(<lesson id="L1" teacherids="T1" subjectid="S1" groupids="G1"/>
         <lesson id="L2" teacherids="T1" subjectid="S2" groupids="G2"/>
         <lesson id="L3" teacherids="T1" subjectid="S3" groupids="G3"/>)",
      R"(<card lessonid="L2" period="5" days="01000"/>
         <card lessonid="L1" period="5" days="01000"/>
         <card lessonid="L3" period="6" days="01000"/>
         <card lessonid="L1" period="6" days="01000"/>)");
  // In both slots the card of L1 comes last in the export, yet L2 and L3 hold them, because the
  // order of the lessons decides before the order of the cards.
  expect_grid(t, "AAA", {{{1, 4}, {"G2", "S2"}}, {{1, 5}, {"G3", "S3"}}});
}

TEST(CreateTimetablesTest, SeveralOnesInDaysFillTheFirstDayOnly) {
  Timetables t = grids(R"(<teacher id="T1" short="AAA"/>)",
                       R"(<lesson id="L1" teacherids="T1" subjectid="S1" groupids="G1"/>)",
                       R"(<card lessonid="L1" period="2" days="01101"/>
                          <card lessonid="L1" period="7" days="11111"/>)");
  // In "01101" the first "1" is at position 1, so the period 2 card goes to [1][1] and leaves the
  // third and fifth day free. "11111" with period 7 goes to [0][6].
  expect_grid(t, "AAA", {{{1, 1}, {"G1", "S1"}}, {{0, 6}, {"G1", "S1"}}});
}

TEST(CreateTimetablesTest, MainExportPeriodsEightAndNineFillTheAfternoonSlots) {
  Timetables t = grids(R"(<teacher id="T1" short="AAA"/>)",
                       R"(<lesson id="L1" teacherids="T1" subjectid="S1" groupids="G1"/>)",
                       R"(<card lessonid="L1" period="8" days="00001"/>
                          <card lessonid="L1" period="9" days="10000"/>)");
  // Periods 8 and 9 become indices 7 and 8, the last two of a day.
  expect_grid(t, "AAA", {{{4, 7}, {"G1", "S1"}}, {{0, 8}, {"G1", "S1"}}});
}

TEST(CreateTimetablesTest, LessonWithoutGroupsFreesSlotsEarlierLessonsFilled) {
  // L2 has an empty groupids and L3 has none at all; both are read as the empty string and behave
  // alike.
  Timetables t = grids(
      R"(<teacher id="T1" short="AAA"/>)",
      R"(<lesson id="L1" teacherids="T1" subjectid="S1" groupids="G1"/>
         <lesson id="L2" teacherids="T1" subjectid="S2" groupids=""/>
         <lesson id="L3" teacherids="T1" subjectid="S3"/>)",
      R"(<card lessonid="L1" period="1" days="10000"/>
         <card lessonid="L1" period="2" days="10000"/>
         <card lessonid="L2" period="1" days="10000"/>
         <card lessonid="L3" period="2" days="10000"/>)");
  // Both strings come from the one lesson placed last: a free slot with a
  // subject.
  expect_grid(t, "AAA", {{{0, 0}, {"", "S2"}}, {{0, 1}, {"", "S3"}}});
}

TEST(CreateTimetablesTest, RepeatedShortCodeKeepsFirstPlaceWithLaterTeachersGrid) {
  Timetables t = grids(
      R"(<teacher id="T1" short="AAA"/><teacher id="T2" short="BBB"/>
         <teacher id="T3" short="AAA"/>)",
      R"(<lesson id="L1" teacherids="T1" subjectid="S1" groupids="G1"/>
         <lesson id="L3" teacherids="T3" subjectid="S3" groupids="G3"/>)",
      R"(<card lessonid="L1" period="1" days="10000"/>
         <card lessonid="L3" period="2" days="01000"/>)");
  EXPECT_EQ(keys(t), (std::vector<std::string>{"AAA", "BBB"}));
  // The grid belongs to T3 alone. Slot [0][0], which the lesson of T1 would have filled, must be
  // empty: the two teachers' lessons are not merged under the shared code.
  expect_grid(t, "AAA", {{{1, 1}, {"G3", "S3"}}});
}

TEST(CreateTimetablesTest, TeacherWithoutShortCodeIsFiledUnderEmptyCode) {
  Timetables t = grids(R"(<teacher id="T1" short="AAA"/><teacher id="T2"/>)",
                       R"(<lesson id="L2" teacherids="T2" subjectid="S2" groupids="G2"/>)",
                       R"(<card lessonid="L2" period="3" days="00010"/>)");
  // The missing short attribute is read as an empty string, which serves as a key like any other.
  EXPECT_EQ(keys(t), (std::vector<std::string>{"AAA", ""}));
  expect_grid(t, "", {{{3, 2}, {"G2", "S2"}}});
}

TEST(CreateTimetablesTest, LessonWithoutTeachersBelongsOnlyToTeacherWithoutId) {
  // One lesson lacks teacherids and the other has it empty. Both split into a single empty id,
  // which matches a teacher whose own id is missing.
  const char* lessons =
      R"(<lesson id="L1" subjectid="S1" groupids="G1"/>
         <lesson id="L2" teacherids="" subjectid="S2" groupids="G2"/>)";
  const char* cards =
      R"(<card lessonid="L1" period="1" days="10000"/>
         <card lessonid="L2" period="2" days="10000"/>)";
  Timetables with_ids = grids(R"(<teacher id="T1" short="AAA"/>)", lessons, cards);
  expect_grid(with_ids, "AAA", {});

  Timetables without_id = grids(R"(<teacher short="NOI"/>)", lessons, cards);
  expect_grid(without_id, "NOI", {{{0, 0}, {"G1", "S1"}}, {{0, 1}, {"G2", "S2"}}});
}

TEST(CreateTimetablesTest, CardsOfUnknownLessonsAndIdsAreComparedExactly) {
  // The near misses are a teacher id in another case, a teacher id with a trailing space, a lesson
  // id in another case and a lesson id that does not exist. A lookup that trimmed or folded case
  // would fill a slot that has to stay empty.
  Timetables t = grids(
      R"(<teacher id="t1" short="AAA"/><teacher id="T1" short="aaa"/>)",
      R"(<lesson id="L1" teacherids="T1" subjectid="S1" groupids="G1"/>
         <lesson id="L2" teacherids="T1 " subjectid="S2" groupids="G2"/>)",
      R"(<card lessonid="L1" period="1" days="10000"/>
         <card lessonid="l1" period="2" days="10000"/>
         <card lessonid="L2" period="3" days="10000"/>
         <card lessonid="L9" period="4" days="10000"/>)");
  expect_grid(t, "AAA", {});
  expect_grid(t, "aaa", {{{0, 0}, {"G1", "S1"}}});
}

TEST(CreateTimetablesTest, RepeatedLessonIdTakesTheLaterLessonsValuesForAllItsTeachers) {
  Timetables t = grids(
      R"(<teacher id="T1" short="AAA"/><teacher id="T2" short="BBB"/>)",
      R"(<lesson id="L1" teacherids="T1" subjectid="S1" groupids="G1"/>
         <lesson id="L1" teacherids="T2" subjectid="S2" groupids="G2"/>)",
      R"(<card lessonid="L1" period="1" days="10000"/>)");
  // T1 is named by the first L1 element alone, but the slot shows S2 and G2: the links to teachers
  // add up over repeated ids, while the details are those of the last element.
  expect_grid(t, "AAA", {{{0, 0}, {"G2", "S2"}}});
  expect_grid(t, "BBB", {{{0, 0}, {"G2", "S2"}}});
}

// The grids ask card_slot() where a card stands (its rules are in
// card_slot_test): a card with no slot is passed over, and the teacher's
// other cards, before and after it, are placed as usual.
TEST(CreateTimetablesTest, CardWithoutSlotIsPassedOverWithoutDisturbingOtherCards) {
  // A days without a "1" decides over the older layout's day.
  Timetables t = grids(
      R"(<teacher id="T1" short="AAA"/><teacher id="T2" short="BBB"/>)",
      R"(<lesson id="L1" teacherids="T1" subjectid="S1" groupids="G1"/>
         <lesson id="L2" teacherids="T1,T2" subjectid="S2" groupids="G2"/>)",
      R"(<card lessonid="L2" period="4" days="01000"/>
         <card lessonid="L1" period="2" days="00000" day="1"/>
         <card lessonid="L2" period="5" days="00100"/>
         <card lessonid="L1" period="1" days="00001"/>)");
  // The card with days "00000" would stand at [1][1] if its day="1" were used. That slot has to be
  // empty, while the later card of the same lesson still reaches [4][0].
  expect_grid(t, "AAA", {{{1, 3}, {"G2", "S2"}},
                         {{2, 4}, {"G2", "S2"}},
                         {{4, 0}, {"G1", "S1"}}});
  expect_grid(t, "BBB", {{{1, 3}, {"G2", "S2"}}, {{2, 4}, {"G2", "S2"}}});
}

TEST(CreateTimetablesTest, CardFillsExactlyTheSlotSlotIndexGives) {
  // The older layout: the day index in `day`, read from the card element.
  Timetables t = grids(R"(<teacher id="*1" short="AAA"/>)",
                       R"(<lesson id="*1" teacherids="*1" subjectid="*5" groupids="*7"/>)",
                       R"(<card lessonid="*1" classroomids="*21" day="1" period="2"/>)");
  // Without days, the day value 1 is used as a zero-based index and so means the second day,
  // whereas period 2 is counted from one and becomes index 1.
  expect_grid(t, "AAA", {{{1, 1}, {"*7", "*5"}}});
}

TEST(GetLessonsDictsTest, FilesEveryLessonUnderEachTeacherIdSplitAtCommas) {
  GridExport e = grid_export(
      "",
      R"(<lesson id="L1" teacherids="T1,T2" subjectid="S1" groupids="G1,G2"/>
         <lesson id="L2" teacherids="T2,,T1,T2" subjectid="S2"/>
         <lesson id="L3" subjectid="S3" groupids="G3"/>
         <lesson id="L1" teacherids=" T3" subjectid="S9" groupids="G9"/>)",
      "");
  auto [lessons_id, lessons_teacher] = get_lessons_dicts(e.lessons);

  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> ids;
  for (const auto& [id, details] : lessons_id)
    ids.push_back({id, {details.subjectid, details.groupids}});
  // The repeated L1 keeps its place at the front but carries the values of its last element, and
  // L2 without groupids has an empty string.
  EXPECT_EQ(ids, (decltype(ids){{"L1", {"S9", "G9"}}, {"L2", {"S2", ""}},
                                {"L3", {"S3", "G3"}}}));

  std::vector<std::pair<std::string, std::vector<std::string>>> teachers;
  for (const auto& [id, lessons] : lessons_teacher) teachers.push_back({id, lessons});
  // Teachers stand in the order they were first named. T2 has L2 twice because that lesson names
  // it twice, the gap between two commas files L2 under the empty id, and " T3" keeps its space.
  EXPECT_EQ(teachers, (decltype(teachers){{"T1", {"L1", "L2"}},
                                          {"T2", {"L1", "L2", "L2"}},
                                          {"", {"L2", "L3"}},
                                          {" T3", {"L1"}}}));
}

TEST(GetCardsDictTest, GroupsCardsByLessonInDocumentOrderAsRead) {
  GridExport e = grid_export(
      "", "",
      R"(<card lessonid="L2" period="1" days="10000"/>
         <card lessonid="L1" period=" 3" days="000001" day="2"/>
         <card lessonid="L2" period="x"/>
         <card period="4"/>)");
  // Nothing is checked at this stage: " 3", "000001" and "x" are stored as they stand, and the
  // card without a lessonid is filed under the empty string.
  CardsDict cards = get_cards_dict(e.cards);
  std::vector<std::string> order;
  for (const auto& entry : cards) order.push_back(entry.first);
  EXPECT_EQ(order, (std::vector<std::string>{"L2", "L1", ""}));

  const std::vector<CardRecord>& l2 = cards.at("L2");
  ASSERT_EQ(l2.size(), 2u);
  EXPECT_EQ(l2[0].period, "1");
  EXPECT_EQ(l2[0].days, "10000");
  EXPECT_EQ(l2[0].lessonid, "L2");
  EXPECT_EQ(l2[1].period, "x");
  EXPECT_EQ(l2[1].days, "");

  const std::vector<CardRecord>& l1 = cards.at("L1");
  ASSERT_EQ(l1.size(), 1u);
  EXPECT_EQ(l1[0].period, " 3");
  EXPECT_EQ(l1[0].days, "000001");
  EXPECT_EQ(l1[0].day, "2");
  ASSERT_EQ(cards.at("").size(), 1u);
  EXPECT_EQ(cards.at("")[0].period, "4");
}

TEST(GetTeacherTest, RepeatedShortKeepsItsPlaceAndTakesTheLaterId) {
  GridExport e = grid_export(
      R"(<teacher id="T1" short="AAA"/><teacher id="T2" short="BBB"/>
         <teacher id="T3" short="AAA"/><teacher id="T4" short="aaa"/>
         <teacher short="CCC"/><teacher id="T6"/>)",
      "", "");
  std::vector<std::pair<std::string, std::string>> codes;
  for (const auto& [code, id] : get_teacher(e.teachers)) codes.push_back({code, id});
  // "AAA" stays first but points to T3, and "aaa" is a code of its own. A missing id or short is
  // stored as an empty string.
  EXPECT_EQ(codes, (decltype(codes){{"AAA", "T3"}, {"BBB", "T2"}, {"aaa", "T4"},
                                    {"CCC", ""}, {"", "T6"}}));
}

// create_timetables builds every grid in one pass over the export; it must
// give exactly what the step-by-step builders give, teacher by teacher. A
// small generator of awkward exports (repeated ids and codes, several
// teachers and "1"s, bad periods, the older layout) checks that.
TEST(CreateTimetablesTest, GivesWhatTheStepByStepBuildersGive) {
  // A fixed start value lets a failing round come back when the test is run again.
  unsigned seed = 12345;
  auto next = [&seed](unsigned bound) {
    // A linear congruential step. Unsigned arithmetic wraps around by definition, so the overflow
    // is harmless, and the low 16 bits are dropped below because they repeat in short cycles.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  // "0", "10", "x" and the empty text name no period, while "03" has to be read as 3.
  const char* kPeriodTexts[] = {"1", "2", "7", "8", "9", "0", "10", "x", "", "03"};
  // "1" is shorter than a week but still means the first day, "0000001" has its "1" beyond the
  // fifth day, and the empty text hands the decision to the day attribute, where a 5 is out of
  // range.
  const char* kDayStrings[] = {"10000", "01000", "00100", "00011", "00000", "", "1", "0000001"};
  for (int round = 0; round < 40; ++round) {
    // Each text begins as a std::string: GCC 12 warns, wrongly, with -Wrestrict
    // on "literal" + std::string when it optimises.
    std::string teachers, lessons, cards;
    // Six teachers share five possible codes, so at least one code is repeated in every round.
    for (int t = 0; t < 6; ++t)
      teachers += std::string("<teacher id=\"T") + std::to_string(next(7)) +
                  "\" short=\"S" + std::to_string(next(5)) + "\"/>";
    // Ten lessons share eight ids, so repeated lesson ids occur in every round. The second teacher
    // may equal the first, which names the same teacher twice.
    for (int l = 0; l < 10; ++l) {
      std::string ids = std::string("T") + std::to_string(next(7));
      if (next(3) == 0) ids += std::string(",T") + std::to_string(next(7));
      lessons += std::string("<lesson id=\"L") + std::to_string(next(8)) +
                 "\" teacherids=\"" + ids + "\" subjectid=\"U" + std::to_string(next(4)) +
                 "\" groupids=\"" +
                 (next(4) == 0 ? std::string() : std::string("G") + std::to_string(next(5))) +
                 "\"/>";
    }
    // Card ids run up to L8 but lesson ids only to L7, so some cards can belong to no lesson.
    for (int c = 0; c < 30; ++c)
      cards += std::string("<card lessonid=\"L") + std::to_string(next(9)) + "\" period=\"" +
               kPeriodTexts[next(10)] + "\" days=\"" + kDayStrings[next(8)] + "\" day=\"" +
               std::to_string(next(6)) + "\"/>";

    GridExport e = grid_export(teachers, lessons, cards);
    Timetables all = create_timetables(e.teachers, e.lessons, e.cards);
    auto [lessons_id, lessons_teacher] = get_lessons_dicts(e.lessons);
    CardsDict by_lesson = get_cards_dict(e.cards);
    TeacherCode teacher_code = get_teacher(e.teachers);
    ASSERT_EQ(all.size(), teacher_code.size());
    // Moves in step with the loop over the model's codes, so the order of the teachers is compared
    // along with the grids; the size check above keeps it from running past the end.
    auto grid = all.begin();
    for (const auto& [code, id] : teacher_code) {
      ASSERT_EQ(grid->first, code);
      Timetable expected = create_timetable(id, lessons_id, lessons_teacher, by_lesson);
      for (int d = 0; d < 5; ++d)
        for (int p = 0; p < 9; ++p) {
          const SlotContent& got = grid->second[d][p].in_week(0);
          const SlotContent& want = expected[d][p].in_week(0);
          // Holds both fields in one check and names the round, teacher and slot, as the generated
          // export itself is not printed.
          EXPECT_TRUE(got.group == want.group && got.subject == want.subject)
              << "round " << round << ", teacher " << code << ", slot " << d << "/" << p;
        }
      ++grid;
    }
  }
}

// The grids skip work where it changes nothing: a card whose weeks later
// cards of its lesson take in the same slot, a lesson a grid is given again,
// and the grid of a teacher id that an earlier code already has. Against a
// model that places every card for every naming, week by week, in exports
// crowded into a few slots with random weeks, the grids must come out the
// same, down to the lesson that fills each week; and TeacherCards must hold
// every card that has a slot, lesson by lesson, each teacher's lessons in
// the order first named and each lesson's teachers in the order named.
TEST(CreateTimetablesTest, PlacesAsEveryCardForEveryNamingWouldWeekByWeek) {
  unsigned seed = 2026;
  auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (int round = 0; round < 300; ++round) {
    // Between one and four weeks. The masks below and the model's loops both depend on this
    // number.
    const int count = 1 + static_cast<int>(next(4));
    std::string teachers, lessons, cards;
    // Five teachers share four ids, so an id is repeated in every round, and two codes may then
    // lead to the same grid.
    for (int t = 0; t < 5; ++t)
      teachers += std::string("<teacher id=\"T") + std::to_string(next(4)) + "\" short=\"S" +
                  std::to_string(next(5)) + "\"/>";
    // Eight lessons share five ids and name one to three teachers each, possibly the same one
    // again. Subject and groups may be empty independently, so a lesson can have neither.
    for (int l = 0; l < 8; ++l) {
      std::string ids = std::string("T") + std::to_string(next(4));
      for (unsigned more = next(3); more > 0; --more) ids += std::string(",T") + std::to_string(next(4));
      lessons += std::string("<lesson id=\"L") + std::to_string(next(5)) + "\" teacherids=\"" +
                 ids + "\" subjectid=\"" +
                 (next(5) == 0 ? std::string() : std::string("U") + std::to_string(next(3))) +
                 "\" groupids=\"" +
                 (next(5) == 0 ? std::string() : std::string("G") + std::to_string(next(3))) +
                 "\"/>";
    }
    const int card_count = 1 + static_cast<int>(next(25));
    CardMasks masks{count, {}};
    for (int c = 0; c < card_count; ++c) {
      // Two periods on two days leave four slots for up to 25 cards, which makes them overwrite
      // each other often. Each combination is a valid slot, so a card can drop out only because
      // its lesson id is unknown, as L5 is here.
      cards += std::string("<card lessonid=\"L") + std::to_string(next(6)) + "\" period=\"" +
               std::to_string(1 + next(2)) + "\" days=\"" + (next(2) ? "10000" : "01000") +
               "\"/>";
      // One mask is added for each card, so masks[c] belongs to the card at position c. The low
      // bits are the weeks of the cycle and may all be 0, a card in no week. Bit 60 is sometimes
      // set too and lies beyond the last week, so it must not change the result.
      masks.of_card.push_back(next(1u << count) | (next(3) == 0 ? WeekMask{1} << 60 : 0));
    }

    GridExport e = grid_export(teachers, lessons, cards);
    TeacherCards kept;
    const Timetables all = create_timetables(e.teachers, e.lessons, e.cards, masks, &kept);

    // The model: every naming of a teacher places every card of the lesson.
    auto [lessons_id, lessons_teacher] = get_lessons_dicts(e.lessons);
    const TeacherCode teacher_code = get_teacher(e.teachers);
    ASSERT_EQ(all.size(), teacher_code.size());
    // The teacher's position in code order, used to reach the same teacher in the grids and in
    // TeacherCards.
    std::size_t place = 0;
    for (const auto& [code, id] : teacher_code) {
      // Per week and slot: the lesson id and card placed there last.
      std::map<std::tuple<int, int, int>, std::pair<std::string, std::uint32_t>> last;
      // Goes through each naming, repeats included, and scans all cards for each one. This is slow
      // but skips nothing, which makes it a measure for the shortcuts of create_timetables.
      auto named = lessons_teacher.find(id);
      if (named != lessons_teacher.end())
        for (const std::string& lesson_id : named->second)
          for (std::size_t c = 0; c < e.cards.size(); ++c) {
            // The scan follows the export order, so a later card of the same lesson overwrites an
            // earlier one in each week they share.
            if (e.cards[c].attr("lessonid") != lesson_id) continue;
            const int day = e.cards[c].attr("days") == "10000" ? 0 : 1;
            // The generator writes "1" or "2" as the period, so the first character is enough and
            // gives index 0 or 1.
            const int period = e.cards[c].attr("period")[0] - '1';
            // Stops at the last week of the cycle, which leaves the extra bit 60 out of the model.
            for (int w = 0; w < count; ++w)
              if (masks[c] >> w & 1)
                last[{w, day, period}] = {lesson_id, static_cast<std::uint32_t>(c)};
          }
      const Timetable& grid = all.nth_value(place);
      for (int w = 0; w < count; ++w)
        for (int d = 0; d < 2; ++d)
          for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE("round " + std::to_string(round) + ", teacher " + code + ", week " +
                         std::to_string(w) + ", slot " + std::to_string(d) + "/" +
                         std::to_string(p));
            const SlotContent& got = grid[d][p].in_week(w);
            auto want = last.find({w, d, p});
            // Two cases look alike in the grid: no card took this week, or the last one belongs to
            // a lesson with neither groups nor subject. In the second case the slot must be empty
            // even if an earlier lesson had filled it.
            if (want == last.end() ||
                (lessons_id.at(want->second.first).groupids.empty() &&
                 lessons_id.at(want->second.first).subjectid.empty())) {
              EXPECT_TRUE(got.holds_nothing());
              continue;
            }
            // Looked up by id, so a repeated lesson id gives the last element's values, as in the
            // single-week model.
            const LessonDetails& lesson = lessons_id.at(want->second.first);
            EXPECT_EQ(got.group, lesson.groupids);
            EXPECT_EQ(got.subject, lesson.subjectid);
          }
      ++place;
    }

    // Every card has its lesson's place in TeacherCards, in export order.
    std::vector<std::uint32_t> listed;
    // Gathers the card numbers lesson by lesson, which is not the export order, hence the sort
    // below. A card listed twice or left out still shows up in the comparison.
    for (std::size_t lesson = 0; lesson < kept.cards_of.keys(); ++lesson)
      for (const LessonCard& card : kept.cards_of.of(lesson)) listed.push_back(card.card);
    std::sort(listed.begin(), listed.end());
    std::vector<std::uint32_t> with_lesson;
    // A card whose mask is 0 is expected here too: having a slot and a known lesson is enough,
    // whether or not it fills a week.
    for (std::size_t c = 0; c < e.cards.size(); ++c)
      if (lessons_id.contains(e.cards[c].attr("lessonid")))
        with_lesson.push_back(static_cast<std::uint32_t>(c));
    EXPECT_EQ(listed, with_lesson) << "round " << round;
    EXPECT_EQ(kept.key_of_teacher.size(), all.size());

    // Lesson keys and teacher keys back to the export's ids.
    std::vector<std::string> lesson_id_of_key;
    // A lesson's key is its id's rank by first appearance, and a repeated id gets no new key. Ids
    // in the order L3, L1, L3, L0 have the keys 0, 1 and 2.
    for (const xml::Element& lesson : e.lessons)
      if (std::find(lesson_id_of_key.begin(), lesson_id_of_key.end(), lesson.attr("id")) ==
          lesson_id_of_key.end())
        lesson_id_of_key.emplace_back(lesson.attr("id"));
    // Goes from the key to the first teacher filed under it, from there to the code at that
    // position and then to the id. Any teacher of the key would do, since those sharing a key
    // share the id.
    auto id_of_key = [&](std::uint32_t key) {
      return teacher_code.at(all.nth_key(kept.teachers_of_key.of(key)[0]));
    };
    // Drops repeats but keeps the order of first appearance: L2, L1, L2 becomes L2, L1. The model
    // lists a lesson once for each naming, TeacherCards once in all.
    auto first_of_each_id = [](const std::vector<std::string>& ids) {
      std::vector<std::string> firsts;
      for (const std::string& id : ids)
        if (std::find(firsts.begin(), firsts.end(), id) == firsts.end()) firsts.push_back(id);
      return firsts;
    };
    place = 0;
    for (const auto& [code, id] : teacher_code) {
      std::vector<std::string> got;
      for (std::uint32_t lesson : kept.lessons_of_teacher(place))
        got.push_back(lesson_id_of_key[lesson]);
      auto named = lessons_teacher.find(id);
      // A teacher whom no lesson names must have an empty list, not a missing one.
      EXPECT_EQ(got, named == lessons_teacher.end() ? std::vector<std::string>()
                                                    : first_of_each_id(named->second))
          << "round " << round << ", teacher " << code;
      ++place;
    }
    for (std::uint32_t lesson = 0; lesson < lesson_id_of_key.size(); ++lesson) {
      std::vector<std::string> named;
      // Elements that repeat the id all contribute their teachers, in export order, although their
      // subject and groups are replaced by the last one's.
      for (const xml::Element& element : e.lessons)
        if (element.attr("id") == lesson_id_of_key[lesson])
          for (const std::string& teacher : split_commas(std::string(element.attr("teacherids"))))
            for (const auto& [code, id] : teacher_code)
              if (id == teacher) {
                named.push_back(teacher);
                // Several codes may share this id, and one naming has to count once. An id that
                // belongs to no teacher in the list is not added at all.
                break;
              }
      std::vector<std::string> got;
      for (std::uint32_t key : kept.teachers_of.of(lesson)) got.push_back(id_of_key(key));
      EXPECT_EQ(got, first_of_each_id(named)) << "round " << round << ", lesson " << lesson;
    }
  }
}

TEST(CreateTimetableTest, UnknownTeacherIdGivesAllFreeGrid) {
  GridExport e = grid_export("",
                             R"(<lesson id="L1" teacherids="T1" subjectid="S" groupids="G"/>)",
                             R"(<card lessonid="L1" period="1" days="10000"/>)");
  auto [lessons_id, lessons_teacher] = get_lessons_dicts(e.lessons);
  CardsDict cards = get_cards_dict(e.cards);
  Timetables t;
  // Putting the model's grids into a Timetables by hand lets expect_grid check them like the real
  // ones. T2 is named by no lesson, so its grid is empty even though the export has a card.
  t["X"] = create_timetable("T2", lessons_id, lessons_teacher, cards);
  t["Y"] = create_timetable("T1", lessons_id, lessons_teacher, cards);
  expect_grid(t, "X", {});
  expect_grid(t, "Y", {{{0, 0}, {"G", "S"}}});
}

// ===========================================================================
}  // namespace
}  // namespace pelvida
