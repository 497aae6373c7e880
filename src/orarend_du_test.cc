#include "orarend_du.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "orarend.h"
#include "parsed_elements.h"
#include "platform/xml.h"
#include "util.h"

namespace pelvida {
namespace {

// The element list of one tag of an export held in a string, an afternoon
// export unless `export_tags` say otherwise.
xml::ElementList elements(const std::string& text, std::string_view tag,
                          const std::vector<xml::Tag>& export_tags = afternoon_export_tags()) {
  return parsed_elements(export_tags, text, tag);
}

// Merges the cards of an afternoon export given as text.
void merge(Timetables& timetables, const std::string& afternoon_xml) {
  timetables_append_afternoon(timetables, elements(afternoon_xml, "teacher"),
                              elements(afternoon_xml, "lesson"),
                              elements(afternoon_xml, "card"));
}

// A slot's fields in a form the assertions print readably.
std::tuple<std::string, std::string, std::string> fields(const Slot& slot) {
  const SlotContent& content = slot.in_week(0);
  return {content.group, content.subject,
          content.from == Export::main ? "main" : "afternoon"};
}
using Fields = std::tuple<std::string, std::string, std::string>;
const Fields kFree{"", "", "main"};

// Every slot of every teacher, with its position, for whole-grid comparisons.
std::vector<std::tuple<std::string, int, int, Fields>> all_slots(
    const Timetables& timetables) {
  std::vector<std::tuple<std::string, int, int, Fields>> slots;
  for (const auto& [code, timetable] : timetables)
    for (int nap = 0; nap < kDays; ++nap)
      for (int ora = 0; ora < kPeriods; ++ora)
        slots.emplace_back(code, nap, ora, fields(timetable[nap][ora]));
  return slots;
}

// Main export: ABC teaches in the morning and has a main-export card in
// period 8 on Thursday; DEF has a main-export card in period 9 on Tuesday;
// "abc" differs from ABC in letter case alone.
const char* const kMainXml = R"(<timetable>
  <teachers>
    <teacher id="t1" short="ABC"/>
    <teacher id="t2" short="DEF"/>
    <teacher id="t3" short="abc"/>
  </teachers>
  <lessons>
    <lesson id="m1" teacherids="t1" subjectid="s1" groupids="g1"/>
    <lesson id="m2" teacherids="t2" subjectid="s2" groupids="g2,g3"/>
    <lesson id="m3" teacherids="t1,t2" subjectid="s3" groupids="g4"/>
  </lessons>
  <cards>
    <card lessonid="m1" days="10000" period="1"/>
    <card lessonid="m1" days="00100" period="7"/>
    <card lessonid="m1" days="00010" period="8"/>
    <card lessonid="m2" days="01000" period="9"/>
    <card lessonid="m3" days="00001" period="3"/>
  </cards>
</timetable>)";

Timetables main_timetables() {
  const std::vector<xml::Tag>& tags = main_export_tags();
  return create_timetables(elements(kMainXml, "teacher", tags),
                           elements(kMainXml, "lesson", tags), elements(kMainXml, "card", tags));
}

Timetables empty_timetables(std::initializer_list<const char*> codes) {
  Timetables timetables;
  for (const char* code : codes) timetables[code] = Timetable{};
  return timetables;
}

// --- where a card lands --------------------------------------------------

// The merge asks card_slot() where a card stands, by the afternoon export's
// rules (card_slot_test holds them): period 2 is the grid's last slot.
TEST(AfternoonMerge, FillsExactlyTheSlotOfTheCardsDayAndPeriod) {
  Timetables timetables = empty_timetables({"ABC"});
  merge(timetables, R"(<timetable>
      <teacher id="a1" short="ABC"/>
      <lesson id="l1" teacherids="a1" subjectid="du-s" classids="c1"/>
      <card lessonid="l1" period="2" days="00001"/></timetable>)");

  for (int nap = 0; nap < kDays; ++nap)
    for (int ora = 0; ora < kPeriods; ++ora) {
      SCOPED_TRACE(::testing::Message() << "slot " << nap << "," << ora);
      const Slot& slot = timetables["ABC"][nap][ora];
      if (nap == 4 && ora == 8)
        EXPECT_EQ(fields(slot), Fields("c1", "du-s", "afternoon"));
      else
        EXPECT_EQ(fields(slot), kFree);
    }
}

// --- cards that cannot be placed -----------------------------------------

// Teachers and lessons that lead nowhere: a2's code differs from a main
// export code in letter case, a3's code is not in the main export, l4 names
// no teacher, l5 has no teacher at all, l6 names two unknown teachers.
const char* const kDeadEnds = R"(
  <teacher id="a1" short="ABC"/>
  <teacher id="a2" short="Abc"/>
  <teacher id="a3" short="XYZ"/>
  <teacher id="a4" short="ABC "/>
  <lesson id="l1" teacherids="a1" subjectid="du-s" classids="c1"/>
  <lesson id="l2" teacherids="a2" subjectid="du-s" classids="c1"/>
  <lesson id="l3" teacherids="a3" subjectid="du-s" classids="c1"/>
  <lesson id="l4" teacherids="nobody" subjectid="du-s" classids="c1"/>
  <lesson id="l5" subjectid="du-s" classids="c1"/>
  <lesson id="l6" teacherids="x1,x2" subjectid="du-s" classids="c1"/>
  <lesson id="l7" teacherids="a4" subjectid="du-s" classids="c1"/>
  <lesson id="l8" teacherids="A1" subjectid="du-s" classids="c1"/>
)";

class AfternoonSkipTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AfternoonSkipTest, LeavesEveryGridAsItWas) {
  Timetables timetables = main_timetables();
  const auto before = all_slots(timetables);
  merge(timetables, std::string("<timetable>") + kDeadEnds + "<card " + GetParam() +
                        "/></timetable>");
  EXPECT_EQ(all_slots(timetables), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, AfternoonSkipTest,
    ::testing::Values(
        // No lesson with the card's id (ids are compared exactly).
        R"(lessonid="lx" days="10000" period="1")",
        R"(lessonid="L1" days="10000" period="1")",
        R"(lessonid="l1 " days="10000" period="1")",
        R"(days="10000" period="1")",
        // No teacher with the lesson's id, or a short code that is no key.
        R"(lessonid="l2" days="10000" period="1")",
        R"(lessonid="l3" days="10000" period="1")",
        R"(lessonid="l4" days="10000" period="1")",
        R"(lessonid="l5" days="10000" period="1")",
        R"(lessonid="l6" days="10000" period="1")",
        R"(lessonid="l7" days="10000" period="1")",
        R"(lessonid="l8" days="10000" period="1")",
        // No afternoon slot, by card_slot() (its rules are in card_slot_test):
        // period 3 is a morning period of the main export.
        R"(lessonid="l1" days="10000" period="3")"));

TEST(AfternoonMerge, SkipsABadCardAndPlacesTheNextOne) {
  Timetables timetables = empty_timetables({"ABC"});
  merge(timetables, std::string("<timetable>") + kDeadEnds + R"(
      <card lessonid="l1" days="10000" period="3"/>
      <card lessonid="l3" days="10000" period="1"/>
      <card lessonid="l1" days="01000" period="2"/>
    </timetable>)");
  EXPECT_EQ(fields(timetables["ABC"][0][7]), kFree);
  EXPECT_EQ(fields(timetables["ABC"][1][8]), Fields("c1", "du-s", "afternoon"));
}

TEST(AfternoonMerge, ShortCodesAreMatchedExactly) {
  Timetables timetables = main_timetables();  // holds ABC and abc
  merge(timetables, R"(<timetable>
      <teacher id="a1" short="abc"/>
      <lesson id="l1" teacherids="a1" subjectid="du-s" classids="c1"/>
      <card lessonid="l1" days="10000" period="1"/>
    </timetable>)");
  EXPECT_EQ(fields(timetables["abc"][0][7]), Fields("c1", "du-s", "afternoon"));
  EXPECT_EQ(fields(timetables["ABC"][0][7]), kFree);
}

// --- the two searches: first element with the id -------------------------

TEST(AfternoonMerge, RepeatedIdsTakeTheFirstElement) {
  Timetables timetables = empty_timetables({"ABC", "DEF"});
  merge(timetables, R"(<timetable>
      <teacher id="a1" short="ABC"/>
      <teacher id="a1" short="DEF"/>
      <teacher id="a2" short="NOPE"/>
      <teacher id="a2" short="DEF"/>
      <lesson id="l1" teacherids="a1" subjectid="first" classids="c1"/>
      <lesson id="l1" teacherids="a1" subjectid="second" classids="c2"/>
      <lesson id="l2" teacherids="a2" subjectid="s2" classids="c2"/>
      <lesson id="l3" teacherids="nobody" subjectid="s3" classids="c3"/>
      <lesson id="l3" teacherids="a1" subjectid="s3b" classids="c3b"/>
      <card lessonid="l1" days="10000" period="1"/>
      <card lessonid="l2" days="01000" period="1"/>
      <card lessonid="l3" days="00100" period="1"/>
    </timetable>)");
  // The first lesson l1 and the first teacher a1.
  EXPECT_EQ(fields(timetables["ABC"][0][7]), Fields("c1", "first", "afternoon"));
  // The first teacher a2 is not in the main export: the later a2 is not tried.
  EXPECT_EQ(fields(timetables["DEF"][1][7]), kFree);
  // The first lesson l3 has no teacher: the later l3 is not tried.
  EXPECT_EQ(fields(timetables["ABC"][2][7]), kFree);
  for (int nap = 0; nap < kDays; ++nap)
    for (int ora = 0; ora < kPeriods; ++ora)
      EXPECT_EQ(fields(timetables["DEF"][nap][ora]), kFree) << nap << "," << ora;
}

// A card's lesson and a lesson's teachers are found by exactly their ids, the
// first element with an id counting; an absent id reads as the empty id.
TEST(AfternoonMerge, TheFirstLessonAndTeacherWithExactlyTheIdCount) {
  Timetables timetables = empty_timetables({"ABC", "DEF", "NOID", "EMPTY"});
  merge(timetables, R"(<timetable>
      <teacher id="a1" short="ABC"/>
      <teacher id="a1" short="DEF"/>
      <teacher short="NOID"/>
      <teacher id="" short="EMPTY"/>
      <lesson id="l1" teacherids="a1" subjectid="s1" classids="c1,c2"/>
      <lesson id="l1" teacherids="a1" subjectid="s2" classids="c3"/>
      <lesson id="l2"/>
      <lesson id="l3" teacherids="A1" subjectid="s3" classids="c3"/>
      <card lessonid="l1" days="10000" period="1"/>
      <card lessonid="L1" days="01000" period="1"/>
      <card lessonid="l" days="00100" period="1"/>
      <card days="00010" period="1"/>
      <card lessonid="l2" days="00001" period="1"/>
      <card lessonid="l3" days="10000" period="2"/>
    </timetable>)");
  Timetables expected = empty_timetables({"ABC", "DEF", "NOID", "EMPTY"});
  expected["ABC"][0][7] = SlotContent{"c1,c2", "s1", Export::afternoon};
  // l2 has no teacherids: the one empty piece names the first teacher
  // without an id, and its empty classes and subject leave the slot free,
  // as if no card had come.
  EXPECT_EQ(all_slots(timetables), all_slots(expected));
}

// --- lessons of several teachers -----------------------------------------

TEST(AfternoonMerge, ALessonOfSeveralTeachersGoesToEachOneFound) {
  Timetables timetables = empty_timetables({"ABC", "DEF", "GHI"});
  merge(timetables, R"(<timetable>
      <teacher id="a1" short="ABC"/>
      <teacher id="a2" short="DEF"/>
      <teacher id="a3" short="GHI"/>
      <teacher id="a4" short="XYZ"/>
      <lesson id="l1" teacherids="a1,a2" subjectid="s1" classids="c1"/>
      <lesson id="l2" teacherids="ax,a3,a4" subjectid="s2" classids="c2"/>
      <lesson id="l3" teacherids="a2, a3" subjectid="s3" classids="c3"/>
      <lesson id="l4" teacherids="a1,a1" subjectid="s4" classids="c4"/>
      <lesson id="l5" teacherids="a3,a1," subjectid="s5" classids="c5"/>
      <card lessonid="l1" days="10000" period="1"/>
      <card lessonid="l2" days="01000" period="1"/>
      <card lessonid="l3" days="00100" period="1"/>
      <card lessonid="l4" days="00010" period="1"/>
      <card lessonid="l5" days="00001" period="2"/>
    </timetable>)");
  const Fields l1("c1", "s1", "afternoon"), l2("c2", "s2", "afternoon"),
      l3("c3", "s3", "afternoon"), l4("c4", "s4", "afternoon"),
      l5("c5", "s5", "afternoon");
  EXPECT_EQ(fields(timetables["ABC"][0][7]), l1);
  EXPECT_EQ(fields(timetables["DEF"][0][7]), l1);
  EXPECT_EQ(fields(timetables["GHI"][0][7]), kFree);
  // Unknown ids and codes that are no key are passed over, the rest placed.
  EXPECT_EQ(fields(timetables["GHI"][1][7]), l2);
  EXPECT_EQ(fields(timetables["ABC"][1][7]), kFree);
  EXPECT_EQ(timetables.size(), 3u);
  // Nothing is trimmed: " a3" is no teacher's id.
  EXPECT_EQ(fields(timetables["DEF"][2][7]), l3);
  EXPECT_EQ(fields(timetables["GHI"][2][7]), kFree);
  EXPECT_EQ(fields(timetables["ABC"][3][7]), l4);
  EXPECT_EQ(fields(timetables["GHI"][4][8]), l5);
  EXPECT_EQ(fields(timetables["ABC"][4][8]), l5);
  EXPECT_EQ(fields(timetables["DEF"][4][8]), kFree);
}

// --- what a placed card writes -------------------------------------------

TEST(AfternoonMerge, WritesClassidsWholeAndAnEmptyOneLeavesTheSlotFree) {
  Timetables timetables = main_timetables();
  merge(timetables, R"(<timetable>
      <teacher id="a1" short="ABC"/>
      <lesson id="l1" teacherids="a1" subjectid="s1" classids="c1,c2"/>
      <lesson id="l2" teacherids="a1" subjectid="s2" classids=""/>
      <lesson id="l3" teacherids="a1" subjectid="s3"/>
      <card lessonid="l1" days="10000" period="1"/>
      <card lessonid="l1" days="01000" period="2"/>
      <card lessonid="l2" days="01000" period="2"/>
      <card lessonid="l3" days="00010" period="1"/>
    </timetable>)");
  const Timetable& abc = timetables["ABC"];
  EXPECT_EQ(fields(abc[0][7]), Fields("c1,c2", "s1", "afternoon"));
  // A slot with a subject but no group: free for the searches, which test
  // the group, even where an earlier card had filled it.
  EXPECT_EQ(fields(abc[1][8]), Fields("", "s2", "afternoon"));
  // The main export's card in period 8 on Thursday is replaced as well.
  EXPECT_EQ(fields(abc[3][7]), Fields("", "s3", "afternoon"));
}

TEST(AfternoonMerge, LaterCardWinsAndMorningSlotsStayUntouched) {
  Timetables timetables = main_timetables();
  const Timetables before = timetables;
  merge(timetables, R"(<timetable>
      <teacher id="a1" short="ABC"/>
      <teacher id="a2" short="DEF"/>
      <teacher id="a9" short="NEW"/>
      <lesson id="l2" teacherids="a1" subjectid="s-late" classids="c-late"/>
      <lesson id="l1" teacherids="a1" subjectid="s-early" classids="c-early"/>
      <lesson id="l3" teacherids="a2" subjectid="s3" classids="c3"/>
      <lesson id="l9" teacherids="a9" subjectid="s9" classids="c9"/>
      <card lessonid="l1" days="10000" period="1"/>
      <card lessonid="l2" days="10000" period="1"/>
      <card lessonid="l2" days="00010" period="2"/>
      <card lessonid="l1" days="00010" period="2"/>
      <card lessonid="l3" days="00010" period="1"/>
      <card lessonid="l3" days="10000" period="1"/>
      <card lessonid="l9" days="10000" period="1"/>
    </timetable>)");

  // The later card in document order decides both fields.
  EXPECT_EQ(fields(timetables["ABC"][0][7]), Fields("c-late", "s-late", "afternoon"));
  EXPECT_EQ(fields(timetables["ABC"][3][8]), Fields("c-early", "s-early", "afternoon"));
  EXPECT_EQ(fields(timetables["DEF"][3][7]), Fields("c3", "s3", "afternoon"));
  EXPECT_EQ(fields(timetables["DEF"][0][7]), Fields("c3", "s3", "afternoon"));
  // Main-export cards in periods 8 and 9 stay where no afternoon card falls.
  EXPECT_EQ(fields(timetables["ABC"][3][7]), Fields("g1", "s1", "main"));
  EXPECT_EQ(fields(timetables["DEF"][1][8]), Fields("g2,g3", "s2", "main"));

  // No teacher added or moved, and every morning slot as before.
  std::vector<std::string> codes;
  for (const auto& entry : timetables) codes.push_back(entry.first);
  EXPECT_EQ(codes, (std::vector<std::string>{"ABC", "DEF", "abc"}));
  for (const auto& [code, timetable] : timetables)
    for (int nap = 0; nap < kDays; ++nap)
      for (int ora = 0; ora < kMorningPeriods; ++ora)
        EXPECT_EQ(fields(timetable[nap][ora]),
                  fields(before.find(code)->second[nap][ora]))
            << code << " " << nap << "," << ora;
  // The fixture does reach into the morning: ABC teaches on Monday period 1.
  EXPECT_EQ(fields(timetables["ABC"][0][0]), Fields("g1", "s1", "main"));
}

TEST(AfternoonMerge, NoCardsChangeNothing) {
  Timetables timetables = main_timetables();
  const auto before = all_slots(timetables);
  merge(timetables, R"(<timetable><teacher id="a1" short="ABC"/>
      <lesson id="l1" teacherids="a1" subjectid="s" classids="c"/></timetable>)");
  EXPECT_EQ(all_slots(timetables), before);
}

}  // namespace
}  // namespace pelvida

namespace pelvida {
namespace {

// The merge skips a card whose weeks later cards of its lesson take in the
// same slot. Against a model that places every card in the grid of every
// teacher its lesson names, week by week, in exports crowded into two slots
// with random weeks, repeated ids and lessons of several teachers, the
// grids must come out the same, down to the card that fills each week; and
// TeacherCards must give each teacher the lessons that reach its grid.
TEST(AfternoonMerge, PlacesAsEveryCardInEveryGridWouldWeekByWeek) {
  unsigned seed = 1717;
  auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (int round = 0; round < 300; ++round) {
    const int count = 1 + static_cast<int>(next(4));
    std::string teachers, lessons, cards;
    for (int t = 0; t < 5; ++t)
      teachers += std::string("<teacher id=\"d") + std::to_string(next(4)) + "\" short=\"S" +
                  std::to_string(next(4)) + "\"/>";
    for (int l = 0; l < 6; ++l) {
      std::string ids = std::string("d") + std::to_string(next(5));
      for (unsigned more = next(3); more > 0; --more)
        ids += std::string(",d") + std::to_string(next(5));
      lessons += std::string("<lesson id=\"L") + std::to_string(next(4)) + "\" teacherids=\"" +
                 ids + "\" subjectid=\"U" + std::to_string(next(3)) + "\" classids=\"" +
                 (next(5) == 0 ? std::string() : std::string("C") + std::to_string(next(3))) +
                 "\"/>";
    }
    const int card_count = 1 + static_cast<int>(next(25));
    CardMasks masks{count, {}};
    for (int c = 0; c < card_count; ++c) {
      cards += std::string("<card lessonid=\"L") + std::to_string(next(5)) + "\" period=\"" +
               std::to_string(1 + next(2)) + "\" days=\"10000\"/>";
      masks.of_card.push_back(next(1u << count));
    }
    const std::string afternoon = "<timetable>" + teachers + lessons + cards + "</timetable>";
    const xml::ElementList teacher_list = elements(afternoon, "teacher");
    const xml::ElementList lesson_list = elements(afternoon, "lesson");
    const xml::ElementList card_list = elements(afternoon, "card");

    Timetables timetables = empty_timetables({"S0", "S1", "S2"});
    TeacherCards kept;
    timetables_append_afternoon(timetables, teacher_list, lesson_list, card_list, masks, &kept);

    // The model, by the first lesson and teacher of each id.
    auto first_with_id = [](const xml::ElementList& list, std::string_view id) {
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].attr("id") == id) return static_cast<int>(i);
      return -1;
    };
    std::map<std::tuple<std::string, int, int>, std::pair<int, std::uint32_t>> last;
    std::map<std::string, std::set<int>> lessons_of_code;
    for (std::size_t c = 0; c < card_list.size(); ++c) {
      const int lesson = first_with_id(lesson_list, card_list[c].attr("lessonid"));
      if (lesson < 0) continue;
      const int ora = card_list[c].attr("period") == "1" ? 7 : 8;
      for (const std::string_view id : split_at(lesson_list[lesson].attr("teacherids"), ',')) {
        const int teacher = first_with_id(teacher_list, id);
        if (teacher < 0) continue;
        const std::string code(teacher_list[teacher].attr("short"));
        if (!timetables.contains(code)) continue;
        lessons_of_code[code].insert(lesson);
        for (int w = 0; w < count; ++w)
          if (masks[c] >> w & 1) last[{code, w, ora}] = {lesson, static_cast<std::uint32_t>(c)};
      }
    }
    std::size_t place = 0;
    for (const auto& [code, grid] : timetables) {
      for (int w = 0; w < count; ++w)
        for (int ora = 7; ora < 9; ++ora) {
          SCOPED_TRACE("round " + std::to_string(round) + ", " + code + ", week " +
                       std::to_string(w) + ", period index " + std::to_string(ora));
          const SlotContent& got = grid[0][ora].in_week(w);
          auto want = last.find({code, w, ora});
          if (want == last.end()) {
            EXPECT_TRUE(got.holds_nothing());
            continue;
          }
          const xml::Element lesson = lesson_list[want->second.first];
          EXPECT_EQ(got.group, lesson.attr("classids"));
          EXPECT_EQ(got.subject, lesson.attr("subjectid"));
          EXPECT_EQ(got.from, Export::afternoon);
        }
      // The lessons kept for the teacher: those whose cards reach its grid.
      std::set<std::string> kept_ids, model_ids;
      for (std::uint32_t lesson : kept.lessons_of_teacher(place)) {
        if (kept.cards_of.of(lesson).empty()) continue;
        kept_ids.insert(std::string(kept.group_of(lesson)) + "/" +
                        std::string(kept.subject_of(lesson)));
      }
      for (int lesson : lessons_of_code[code])
        model_ids.insert(std::string(lesson_list[lesson].attr("classids")) + "/" +
                         std::string(lesson_list[lesson].attr("subjectid")));
      EXPECT_EQ(kept_ids, model_ids) << "round " << round << ", " << code;
      ++place;
    }
  }
}

}  // namespace
}  // namespace pelvida
