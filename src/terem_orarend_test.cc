#include "terem_orarend.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "orarend.h"
#include "orarend_du.h"
#include "parsed_elements.h"

namespace pelvida {
namespace {

// One true flag of the classroom table: room id, day index, period index.
using Mark = std::tuple<std::string, int, int>;
using Marks = std::vector<Mark>;

// The classroom and card lists of an in-memory export.
struct ParsedExport {
  std::vector<xml::ElementList> lists;
  const xml::ElementList& classrooms() const { return lists[0]; }
  const xml::ElementList& cards() const { return lists[1]; }
};

ParsedExport parse_export(const std::string& body,
                          const std::vector<xml::Tag>& export_tags = main_export_tags()) {
  return {parsed_elements(export_tags,
                          "<?xml version=\"1.0\"?><timetable>" + body + "</timetable>",
                          {"classroom", "card"})};
}

// Every true flag of the table, in table order, then day, then period.
Marks marks_of(const ClassroomsDict& classrooms) {
  Marks marks;
  for (const auto& [id, room] : classrooms)
    for (int nap = 0; nap < kDays; ++nap)
      for (int ora = 0; ora < kPeriods; ++ora)
        if (room.foglaltsag.in_use(nap, ora) != 0) marks.emplace_back(id, nap, ora);
  return marks;
}

// Builds both tables from the two exports' rooms, marks them from their cards
// and returns the true flags.
Marks mark(const std::string& main_body, const std::string& du_body) {
  ParsedExport main_export = parse_export(main_body);
  ParsedExport du_export = parse_export(du_body, afternoon_export_tags());
  ClassroomsDict classrooms = get_classrooms_dict(main_export.classrooms());
  ClassroomsDuDict classrooms_du = get_classrooms_du_dict(du_export.classrooms());
  create_classroom_timetables(classrooms, main_export.cards(),
                              read_card_rooms(classrooms, main_export.cards()));
  mark_afternoon_classrooms(classrooms, classrooms_du, du_export.cards(),
                            read_card_rooms(classrooms_du, du_export.cards()));
  return marks_of(classrooms);
}

struct CardCase {
  std::string label;
  std::string card;  // attributes of one <card> element
  Marks expected;
};

void PrintTo(const CardCase& c, std::ostream* os) { *os << c.label; }

std::string case_name(const ::testing::TestParamInfo<CardCase>& info) {
  std::string name = info.param.label;
  std::replace_if(
      name.begin(), name.end(),
      [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name;
}

// ---------------------------------------------------------------------------
// Main pass: a main card marks its own day and period in the rooms it names.

const std::string kMainRooms =
    "<classrooms>"
    "<classroom id=\"R1\" short=\"A\" name=\"Room A\"/>"
    "<classroom id=\"R2\" short=\"B\" name=\"Room B\"/>"
    "<classroom id=\"R3\" short=\"C\" name=\"Room C\"/>"
    "</classrooms>";
// The afternoon export has a room of its own id; main cards never reach it.
const std::string kDuRoomOnly = "<classroom id=\"D1\" short=\"A\" name=\"Du A\"/>";

class MainPassTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(MainPassTest, MarksExactlyTheCardsSlot) {
  const CardCase& c = GetParam();
  EXPECT_EQ(mark(kMainRooms + "<cards><card " + c.card + "/></cards>", kDuRoomOnly),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, MainPassTest,
    ::testing::Values(
        CardCase{"wednesday period 3", R"(classroomids="R2" days="00100" period="3")",
                 {{"R2", 2, 2}}},
        // Several rooms: every listed room is in use.
        CardCase{"two rooms", R"(classroomids="R1,R2" days="01000" period="5")",
                 {{"R1", 1, 4}, {"R2", 1, 4}}},
        CardCase{"three rooms, other order", R"(classroomids="R3,R1,R2" days="00010" period="4")",
                 {{"R1", 3, 3}, {"R2", 3, 3}, {"R3", 3, 3}}},
        CardCase{"empty pieces mark nothing", R"(classroomids=",R1,,R3," days="01000" period="1")",
                 {{"R1", 1, 0}, {"R3", 1, 0}}},
        CardCase{"only commas", R"(classroomids="," days="01000" period="1")", {}},
        CardCase{"pieces are not trimmed", R"(classroomids="R1, R2" days="01000" period="1")",
                 {{"R1", 1, 0}}},
        CardCase{"unknown piece beside a known one",
                 R"(classroomids="X9,R2" days="01000" period="1")", {{"R2", 1, 0}}},
        // Rooms the card does not name in the main table.
        CardCase{"no classroomids", R"(days="01000" period="5")", {}},
        CardCase{"empty classroomids", R"(classroomids="" days="01000" period="5")", {}},
        CardCase{"unknown id", R"(classroomids="R9" days="01000" period="5")", {}},
        CardCase{"id differs in case", R"(classroomids="r1" days="01000" period="5")", {}},
        CardCase{"afternoon-only id", R"(classroomids="D1" days="01000" period="5")", {}},
        // No slot in the grid, by card_slot() (its rules are in card_slot_test).
        CardCase{"period 10", R"(classroomids="R1" days="10000" period="10")", {}}),
    case_name);

// ---------------------------------------------------------------------------
// Afternoon pass: an afternoon card marks period index 7 or 8 in every main
// room whose short name is that of the afternoon room it names.

const std::string kMainRoomsForDu =
    "<classroom id=\"M1\" short=\"T1\" name=\"Tornaterem 1\"/>"
    "<classroom id=\"M2\" short=\"T2\" name=\"Tornaterem 2\"/>"
    "<classroom id=\"M3\" short=\"T1\" name=\"Tornaterem 1 (B)\"/>"
    "<classroom id=\"M4\" name=\"No short\"/>";
const std::string kDuRooms =
    "<classroom id=\"D1\" short=\"T1\" name=\"T1 du\"/>"
    "<classroom id=\"D2\" short=\"T2\" name=\"T2 du\"/>"
    "<classroom id=\"D3\" short=\"t1\" name=\"lower case\"/>"
    "<classroom id=\"D4\" short=\"T1 \" name=\"trailing space\"/>"
    "<classroom id=\"D5\" short=\"XX\" name=\"no such main room\"/>"
    "<classroom id=\"D6\" name=\"no short either\"/>"
    // An afternoon id that is also a main id: only its own short counts.
    "<classroom id=\"M2\" short=\"T1\" name=\"same id as M2\"/>";

class AfternoonPassTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(AfternoonPassTest, MarksEverySameNamedRoom) {
  const CardCase& c = GetParam();
  EXPECT_EQ(mark(kMainRoomsForDu, kDuRooms + "<card " + c.card + "/>"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, AfternoonPassTest,
    ::testing::Values(
        CardCase{"period 1 is index 7 in both same-named rooms",
                 R"(classroomids="D1" days="10000" period="1")", {{"M1", 0, 7}, {"M3", 0, 7}}},
        CardCase{"short differs in case", R"(classroomids="D3" days="10000" period="1")", {}},
        CardCase{"short has a trailing space", R"(classroomids="D4" days="10000" period="1")",
                 {}},
        CardCase{"short matches no main room", R"(classroomids="D5" days="10000" period="1")",
                 {}},
        CardCase{"absent shorts match each other", R"(classroomids="D6" days="10000" period="1")",
                 {{"M4", 0, 7}}},
        CardCase{"looked up among afternoon ids only",
                 R"(classroomids="M2" days="00100" period="2")", {{"M1", 2, 8}, {"M3", 2, 8}}},
        CardCase{"main-only id marks nothing", R"(classroomids="M1" days="00100" period="2")",
                 {}},
        // Several rooms: each listed afternoon room marks its same-named rooms.
        CardCase{"two rooms", R"(classroomids="D1,D2" days="00010" period="1")",
                 {{"M1", 3, 7}, {"M2", 3, 7}, {"M3", 3, 7}}},
        CardCase{"empty and unmatched pieces", R"(classroomids=",D3,,D2," days="00010" period="2")",
                 {{"M2", 3, 8}}},
        CardCase{"only commas", R"(classroomids=",," days="00010" period="2")", {}},
        CardCase{"no classroomids", R"(days="00010" period="2")", {}},
        // No afternoon slot, by card_slot() (its rules are in card_slot_test):
        // period 3 is a morning period of the main export.
        CardCase{"period 3", R"(classroomids="D1" days="10000" period="3")", {}}),
    case_name);

// ---------------------------------------------------------------------------
// The rooms each card names, which menu choice 7 shows: places in the room
// table of the card's own export.

TEST(CardRoomsOfAnExport, EveryCardsKnownRoomsInTheOrderNamed) {
  ParsedExport main_export = parse_export(
      kMainRooms +
      "<card classroomids=\"R2\" days=\"10000\" period=\"1\"/>"
      "<card classroomids=\"R3,X9,,R1,R3\" days=\"10000\" period=\"2\"/>"
      "<card days=\"10000\" period=\"3\"/>"
      "<card classroomids=\"D1\" days=\"10000\" period=\"4\"/>"
      "<card classroomids=\"r1, R1\" days=\"10000\" period=\"5\"/>");
  const CardRooms rooms = read_card_rooms(get_classrooms_dict(main_export.classrooms()),
                                          main_export.cards());
  using V = std::vector<std::uint32_t>;
  EXPECT_EQ(rooms.of(0), V{1});
  EXPECT_EQ(rooms.of(1), (V{2, 0, 2}));
  EXPECT_EQ(rooms.of(2), V{});
  EXPECT_EQ(rooms.of(3), V{});  // an afternoon room's id
  EXPECT_EQ(rooms.of(4), V{});  // not trimmed, not folded

  // The afternoon's cards, by the afternoon's room table.
  ParsedExport du_export = parse_export(
      kDuRooms + "<card classroomids=\"D2,M2,R1\" days=\"10000\" period=\"1\"/>",
      afternoon_export_tags());
  EXPECT_EQ(read_card_rooms(get_classrooms_du_dict(du_export.classrooms()), du_export.cards())
                .of(0),
            (V{1, 6}));
}

// ---------------------------------------------------------------------------

TEST(ClassroomOccupancy, NoCardsLeaveEveryRoomFree) {
  EXPECT_EQ(mark(kMainRooms, kDuRooms), Marks{});
}

TEST(ClassroomOccupancy, BothPassesAddUpAndNothingTurnsAFlagBack) {
  Marks marks = mark(kMainRoomsForDu +
                         "<card classroomids=\"M1\" days=\"10000\" period=\"1\"/>"
                         "<card classroomids=\"M1\" days=\"10000\" period=\"1\"/>"
                         "<card classroomids=\"M1\" days=\"10000\" period=\"8\"/>"
                         "<card classroomids=\"M2\" days=\"10000\" period=\"x\"/>",
                     kDuRooms +
                         "<card classroomids=\"D1\" days=\"10000\" period=\"1\"/>"
                         "<card classroomids=\"D1\" days=\"10000\" period=\"3\"/>"
                         "<card classroomids=\"D1\" days=\"10000\" period=\"2\"/>");
  EXPECT_EQ(marks, (Marks{{"M1", 0, 0}, {"M1", 0, 7}, {"M1", 0, 8}, {"M3", 0, 7}, {"M3", 0, 8}}));
}

TEST(ClassroomOccupancy, ExcludedRoomsAreMarkedLikeAnyOther) {
  Marks marks = mark(
      "<classroom id=\"R1\" short=\"díszt\" name=\"Díszterem\"/>"
      "<classroom id=\"R2\" short=\"U\" name=\"Udvar\"/>"
      "<card classroomids=\"R1\" days=\"01000\" period=\"3\"/>"
      "<card classroomids=\"R2\" days=\"01000\" period=\"4\"/>",
      "<classroom id=\"D1\" short=\"díszt\"/><classroom id=\"D2\" short=\"U\"/>"
      "<card classroomids=\"D1,D2\" days=\"00100\" period=\"1\"/>");
  EXPECT_EQ(marks, (Marks{{"R1", 1, 2}, {"R1", 2, 7}, {"R2", 1, 3}, {"R2", 2, 7}}));
}

TEST(ClassroomTable, RepeatedIdKeepsFirstPlaceWithLastNames) {
  ParsedExport main_export = parse_export(
      "<classroom id=\"R1\" short=\"A\" name=\"first\"/>"
      "<classroom id=\"R2\" short=\"B\" name=\"Room B\"/>"
      "<classroom id=\"R1\" short=\"C\" name=\"last\"/>");
  ClassroomsDict classrooms = get_classrooms_dict(main_export.classrooms());
  ASSERT_EQ(classrooms.size(), 2u);
  auto first = classrooms.begin();
  EXPECT_EQ(first->first, "R1");
  EXPECT_EQ(first->second.short_, "C");
  EXPECT_EQ(first->second.name, "last");
  EXPECT_EQ(std::next(first)->first, "R2");
  EXPECT_EQ(marks_of(classrooms), Marks{});

  // The one record is marked by its id, and by afternoon rooms of its last
  // short name only.
  ParsedExport du_export = parse_export(
      "<classroom id=\"D1\" short=\"C\"/><classroom id=\"D2\" short=\"A\"/>"
      "<card classroomids=\"D1\" days=\"10000\" period=\"1\"/>"
      "<card classroomids=\"D2\" days=\"10000\" period=\"2\"/>",
      afternoon_export_tags());
  ParsedExport cards = parse_export("<card classroomids=\"R1\" days=\"01000\" period=\"2\"/>");
  create_classroom_timetables(classrooms, cards.cards(),
                              read_card_rooms(classrooms, cards.cards()));
  const ClassroomsDuDict classrooms_du = get_classrooms_du_dict(du_export.classrooms());
  mark_afternoon_classrooms(classrooms, classrooms_du, du_export.cards(),
                            read_card_rooms(classrooms_du, du_export.cards()));
  EXPECT_EQ(marks_of(classrooms), (Marks{{"R1", 0, 7}, {"R1", 1, 1}}));
}

TEST(ClassroomTable, RepeatedAfternoonIdTakesTheLastShort) {
  Marks marks = mark(kMainRoomsForDu,
                     "<classroom id=\"D1\" short=\"T2\"/><classroom id=\"D1\" short=\"T1\"/>"
                     "<card classroomids=\"D1\" days=\"10000\" period=\"1\"/>");
  EXPECT_EQ(marks, (Marks{{"M1", 0, 7}, {"M3", 0, 7}}));
}

TEST(ClassroomTable, AbsentAttributesReadAsEmpty) {
  ParsedExport main_export = parse_export("<classroom id=\"R1\"/><classroom short=\"S\"/>");
  ClassroomsDict classrooms = get_classrooms_dict(main_export.classrooms());
  ASSERT_EQ(classrooms.size(), 2u);
  EXPECT_EQ(classrooms.at("R1").short_, "");
  EXPECT_EQ(classrooms.at("R1").name, "");
  EXPECT_EQ(classrooms.at("").short_, "S");
}

// A room without an id is stored under the empty id; a card without rooms,
// or an empty piece of its list, must not name it.
TEST(ClassroomOccupancy, EmptyPiecesNeverNameARoomWithoutId) {
  Marks marks = mark(
      "<classroom short=\"X\"/>"
      "<card days=\"10000\" period=\"1\"/>"
      "<card classroomids=\"\" days=\"10000\" period=\"2\"/>"
      "<card classroomids=\",\" days=\"10000\" period=\"3\"/>",
      "<classroom short=\"X\"/>"
      "<card days=\"10000\" period=\"1\"/>"
      "<card classroomids=\",\" days=\"10000\" period=\"2\"/>");
  EXPECT_EQ(marks, Marks{});
}

// ---------------------------------------------------------------------------

TEST(FreeRooms, LeaveOutTheListTheyAreGiven) {
  // The list in force, not the built-in one: "díszt" and "U" are offered.
  ClassroomsDict rooms;
  for (const char* id : {"R1", "R2", "R3", "R4", "R5"}) rooms[id] = Classroom{};
  rooms["R1"].short_ = "díszt";
  rooms["R2"].short_ = "U";
  rooms["R3"].short_ = "Tor";
  rooms["R4"].short_ = "101";
  rooms["R5"].short_ = "102";
  rooms["R5"].foglaltsag.mark(1, 4, 1, 1);
  std::istringstream in("k5\n");
  std::ostringstream out;
  console::Console console(in, out);
  szabad_termet_keres(rooms, console, {"Tor", "Eb"});
  console.flush();
  EXPECT_EQ(out.str(),
            "Melyik órában keressek szabad termet? (pl: K5, Sz4, Cs2)\t\n"
            "K 5. órában szabad termek:\ndíszt  U  101  ");
}

}  // namespace
}  // namespace pelvida
