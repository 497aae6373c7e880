#include "cover_plan.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "cover_index.h"
#include "pelvida.h"
#include "plan_rules.h"
#include "platform/file.h"

namespace pelvida {
namespace {

// Teachers by place: the absent A and B, the others C to H.
constexpr std::uint32_t A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7;
constexpr std::size_t kTeachers = 8;

constexpr Fit kSC = Fit::kSubjectAndClass, kS = Fit::kSubject, kC = Fit::kClass;
using Fitting = std::vector<std::pair<std::uint32_t, Fit>>;

// A listing: whose, when, which lesson (-1: none), its cell, who fits it
// better than Fit::kNone (by place, ascending), its teachers, rooms and
// classes.
ListedLesson l(std::uint32_t absent, int ora_idx, int lesson, std::string cell, Fitting fitting,
               std::vector<std::uint32_t> teachers = {},
               std::vector<std::string> rooms = {"101"},
               std::vector<std::string> classes = {"9.A"}) {
  ListedLesson listed;
  listed.absent = absent;
  listed.ora_idx = ora_idx;
  if (lesson >= 0) listed.lesson = LessonRef{Export::main, static_cast<std::uint32_t>(lesson)};
  listed.cell = std::move(cell);
  listed.classes = std::move(classes);
  listed.classes_shown = true;
  listed.rooms = std::move(rooms);
  listed.teachers = teachers.empty() ? std::vector<std::uint32_t>{absent} : std::move(teachers);
  listed.fitting = std::make_shared<const LessonFits>(std::move(fitting));
  return listed;
}

// The day of teachers teaching `periods` (ora_idx each, by place; those
// not given teach none), `absent` away all day in the order typed, with
// the listings `listed`.
DayToCover day_of(const std::vector<std::uint32_t>& absent,
                  const std::vector<std::vector<int>>& periods, std::vector<ListedLesson> listed) {
  DayToCover day;
  for (std::uint32_t teacher : absent) day.question.absent.push_back({teacher, {}});
  day.taken.assign(kTeachers, 0);
  day.away.assign(kTeachers, 0);
  day.excluded.assign(kTeachers, 0);
  for (std::uint32_t t = 0; t < periods.size(); ++t)
    for (int ora_idx : periods[t])
      day.taken[t] = static_cast<std::uint16_t>(day.taken[t] | 1u << ora_idx);
  for (std::uint32_t teacher : absent) {
    day.away[teacher] = PeriodRange{}.mask();
    day.taken[teacher] = 0;
  }
  day.listed = std::move(listed);
  return day;
}

// What a plan line should be: its first listing, absent, holders and
// substitute.
struct Want {
  std::size_t lesson;
  std::vector<std::uint32_t> absent;
  std::vector<std::uint32_t> holders;
  std::optional<std::uint32_t> substitute;
  friend bool operator==(const Want&, const Want&) = default;
};
void PrintTo(const Want& w, std::ostream* out) {
  *out << "{lesson " << w.lesson << ", absent";
  for (auto a : w.absent) *out << " " << a;
  *out << ", holders";
  for (auto h : w.holders) *out << " " << h;
  *out << ", substitute " << (w.substitute ? std::to_string(*w.substitute) : "none") << "}";
}

std::vector<Want> wants_of(const std::vector<PlanLine>& plan) {
  std::vector<Want> got;
  for (const PlanLine& line : plan)
    got.push_back({line.lesson, line.absent, line.holders, line.substitute});
  return got;
}

struct PlanCase {
  std::string name;
  std::vector<std::uint32_t> absent;  // as typed, away all day
  // The periods (ora_idx) each teacher teaches that day, by place; those not
  // given teach none and are not in school.
  std::vector<std::vector<int>> periods;
  std::vector<ListedLesson> listed;
  std::vector<Want> plan;
  std::vector<int> month = {};  // covers this month before the day, by place
};
void PrintTo(const PlanCase& plan_case, std::ostream* out) { *out << plan_case.name; }

class ChooseSubstitutesTest : public testing::TestWithParam<PlanCase> {};

TEST_P(ChooseSubstitutesTest, GivesThePlanWorkedOutByHand) {
  const DayToCover day = day_of(GetParam().absent, GetParam().periods, GetParam().listed);
  PlanContext context;
  context.month_covers = GetParam().month;
  if (!context.month_covers.empty()) context.month_covers.resize(kTeachers, 0);
  const std::vector<PlanLine> plan = choose_substitutes(day, context);
  EXPECT_EQ(wants_of(plan), GetParam().plan);
  EXPECT_EQ(plan_rules::broken(day, plan, context), std::vector<std::string>{});
}

// Each expected plan is worked out from the rules (cover_plan.h), every
// teacher not given periods being at home and so asked last.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChooseSubstitutesTest,
    testing::Values(
        // C fits better and is free in period 5 only, D in periods 5 and 6:
        // whoever is free for all of the double lesson takes it.
        PlanCase{"DoubleLessonToWhoeverIsFreeForAllOfIt",
                 {A},
                 {{}, {}, {0, 1, 5}, {0, 1, 6}},
                 {l(A, 4, 1, "9.A (mat)", {{C, kSC}, {D, kC}}),
                  l(A, 5, 1, "9.A (mat)", {{C, kSC}, {D, kC}})},
                 {{0, {A}, {}, D}, {1, {A}, {}, D}}},
        // The same cell and classes make it go on, whichever lessons they
        // are: D, with the better fit over both, takes the double lesson (C
        // would fit better in one period alone). Another cell or other
        // classes do not go on: period 7 goes to E (D would have three
        // covers), period 8 to F, who fits better than E.
        PlanCase{"GoingOnNeedsTheSameCellAndClasses",
                 {A},
                 {{}, {}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}},
                 {l(A, 4, 1, "9.A (mat)", {{C, kSC}, {D, kC}}),
                  l(A, 5, 2, "9.A (mat)", {{D, kSC}}),
                  l(A, 6, 3, "9.A (fiz)", {{D, kC}, {E, kS}}),
                  l(A, 7, 4, "9.A (fiz)", {{E, kC}, {F, kS}}, {}, {"101"}, {"9.B"})},
                 {{0, {A}, {}, D}, {1, {A}, {}, D}, {2, {A}, {}, E}, {3, {A}, {}, F}}},
        // Lines of two absent teachers do not go on into each other.
        PlanCase{"GoingOnNeedsOneOfItsAbsentTeachers",
                 {A, B},
                 {{}, {}, {0, 1, 2}, {0, 1, 2}},
                 {l(A, 4, 1, "9.A (mat)", {{C, kSC}, {D, kC}}),
                  l(B, 5, 2, "9.A (mat)", {{D, kSC}})},
                 {{0, {A}, {}, C}, {1, {B}, {}, D}}},
        // Anyone in school before one at home, however well the latter fits.
        PlanCase{"FromHomeLast",
                 {A},
                 {{}, {}, {}, {8}},
                 {l(A, 2, 1, "9.A (mat)", {{C, kSC}})},
                 {{0, {A}, {}, D}}},
        // C, the only one in school free in periods 1 and 3, covers both;
        // period 5 goes to D, free then, not to C as a third cover.
        PlanCase{"AThirdCoverWhileAnotherIsFree",
                 {A},
                 {{}, {}, {8}, {0, 2}},
                 {l(A, 0, 1, "9.A (mat)", {{C, kSC}}), l(A, 2, 2, "9.B (mat)", {{C, kSC}}),
                  l(A, 4, 3, "9.C (mat)", {{C, kSC}})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}, {2, {A}, {}, D}}},
        // ... but a third cover before calling in E from home.
        PlanCase{"AThirdCoverBeforeSomeoneAtHome",
                 {A},
                 {{}, {}, {5, 6}, {0, 1, 2}},
                 {l(A, 0, 1, "9.A (mat)", {{C, kSC}}), l(A, 1, 2, "9.B (mat)", {{C, kSC}}),
                  l(A, 2, 3, "9.C (mat)", {{E, kSC}})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}, {2, {A}, {}, C}}},
        // C teaches periods 1-3 and 5-7: covering 4 would make seven in a
        // row, so D takes it, though C fits and is in the building.
        PlanCase{"NobodysOnlyBreakFilled",
                 {A},
                 {{}, {}, {0, 1, 2, 4, 5, 6}, {8}},
                 {l(A, 3, 1, "9.A (mat)", {{C, kSC}})},
                 {{0, {A}, {}, D}}},
        // The better fit before the nearer: C.
        PlanCase{"BetterFit",
                 {A},
                 {{}, {}, {0, 6, 7, 8}, {2, 4}},
                 {l(A, 3, 1, "9.A (mat)", {{C, kS}, {D, kC}})},
                 {{0, {A}, {}, C}}},
        // Fewer covers: C, the only one in school free in period 1, has one
        // already; D takes period 4 (both are in the building then).
        PlanCase{"FewerCovers",
                 {A},
                 {{}, {}, {2, 4, 5}, {0, 6, 7, 8}},
                 {l(A, 0, 1, "9.A (mat)", {}), l(A, 3, 2, "9.B (mat)", {})},
                 {{0, {A}, {}, C}, {1, {A}, {}, D}}},
        // Period 1: D is nearest but would teach periods 1-6 in a row; F,
        // two periods from its own lesson, is nearer than C and E. Period 8:
        // F would teach 3-9 in a row; D and E are two periods away, and E
        // has fewer lessons.
        PlanCase{"NearestThenFewerLessons",
                 {A},
                 {{}, {}, {3}, {1, 2, 3, 4, 5}, {5}, {2, 3, 4, 5, 6, 8}},
                 {l(A, 0, 1, "9.A (mat)", {}), l(A, 7, 2, "9.B (mat)", {})},
                 {{0, {A}, {}, F}, {1, {A}, {}, E}}},
        PlanCase{"FewerLessons",
                 {A},
                 {{}, {}, {0, 1, 2}, {2}},
                 {l(A, 4, 1, "9.A (mat)", {})},
                 {{0, {A}, {}, D}}},
        // All else equal, the timetables' order.
        PlanCase{"PlaceInTheTimetables",
                 {A},
                 {{}, {}, {}, {1, 2}, {1, 2}},
                 {l(A, 4, 1, "9.A (mat)", {})},
                 {{0, {A}, {}, D}}},
        // The month: C has covered four times, D never.
        PlanCase{"FewerCoversThisMonth",
                 {A},
                 {{}, {}, {1}, {1}},
                 {l(A, 3, 1, "9.A (mat)", {})},
                 {{0, {A}, {}, D}},
                 {0, 0, 4, 0}},
        // The month counts today's covers: C (1 before) takes period 4 from
        // D (2 before); then both have 2, and C is first in the timetables.
        PlanCase{"TheMonthCountsToday",
                 {A},
                 {{}, {}, {1}, {1}},
                 {l(A, 3, 1, "9.A (mat)", {}), l(A, 5, 2, "9.B (mat)", {})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}},
                 {0, 0, 1, 2}},
        // Nobody twice in one period.
        PlanCase{"OnePeriodNeverTwice",
                 {A, B},
                 {{}, {}, {5}, {5, 6}},
                 {l(A, 2, 1, "9.A (mat)", {}), l(B, 2, 2, "9.B (mat)", {}),
                  l(B, 3, 3, "9.B (fiz)", {})},
                 {{0, {A}, {}, C}, {1, {B}, {}, D}, {2, {B}, {}, C}}},
        PlanCase{"NobodyLeft",
                 {A, B},
                 {{}, {}, {5}, {2}, {2}, {2}, {2}, {2}},
                 {l(A, 2, 1, "9.A (mat)", {}), l(B, 2, 2, "9.B (mat)", {})},
                 {{0, {A}, {}, C}, {1, {B}, {}, std::nullopt}}},
        PlanCase{"NobodyFree",
                 {A},
                 {{}, {2}, {2}, {2}, {2}, {2}, {2}, {2}},
                 {l(A, 2, 1, "9.A (mat)", {})},
                 {{0, {A}, {}, std::nullopt}}},
        PlanCase{"NoLessons", {A}, {}, {}, {}},
        // One room, two of its teachers in: they hold it, and book nobody;
        // the absent of the lesson are named in typed order.
        PlanCase{"OneRoomAColleagueInHoldsIt",
                 {B, A},
                 {{}, {}, {4}, {}, {}, {}, {2}, {2}},
                 {l(B, 2, 1, "9.A (mat)", {}, {A, G, B, H}),
                  l(A, 2, 1, "9.A (mat)", {}, {A, G, B, H}), l(A, 3, 2, "9.A (fiz)", {})},
                 {{0, {B, A}, {G, H}, std::nullopt}, {2, {A}, {}, C}}},
        // Two rooms, two teachers, one in: one room needs a substitute.
        PlanCase{"TwoRoomsOneOfTwoIn",
                 {A},
                 {{}, {}, {5}, {}, {}, {}, {2}},
                 {l(A, 2, 1, "9.A (mat)", {}, {A, G}, {"101", "102"})},
                 {{0, {A}, {}, C}}},
        // Two rooms, both teachers away: two lines, two colleagues.
        PlanCase{"TwoRoomsBothAway",
                 {A, B},
                 {{}, {}, {5}, {6}},
                 {l(A, 2, 1, "9.A (mat)", {{C, kS}}, {A, B}, {"101", "102"}),
                  l(B, 2, 1, "9.A (mat)", {{C, kS}}, {A, B}, {"101", "102"})},
                 {{0, {A, B}, {}, C}, {0, {A, B}, {}, D}}},
        // Two rooms, three teachers, two of them in: they hold it.
        PlanCase{"TwoRoomsTwoOfThreeIn",
                 {A},
                 {{}, {}, {5}, {}, {}, {}, {2}, {2}},
                 {l(A, 2, 1, "9.A (mat)", {}, {A, G, H}, {"101", "102"})},
                 {{0, {A}, {G, H}, std::nullopt}}},
        // Both teachers of a lesson away: one line, at its first listing,
        // whose double lesson C (in the building both times) keeps.
        PlanCase{"BothAwayOneLine",
                 {B, A},
                 {{}, {}, {1, 4}, {5, 6}},
                 {l(B, 2, 1, "9.A (mat)", {}, {A, B}), l(B, 3, 1, "9.A (mat)", {}, {A, B}),
                  l(A, 2, 1, "9.A (mat)", {}, {A, B}), l(A, 3, 1, "9.A (mat)", {}, {A, B})},
                 {{0, {B, A}, {}, C}, {1, {B, A}, {}, C}}},
        // A listing without a lesson is a line of its own, by period.
        PlanCase{"ByPeriodThenListing",
                 {A, B},
                 {{}, {}, {6}, {8}, {0}},
                 {l(A, 5, -1, "9.A (mat)", {}), l(A, 5, -1, "9.A (mat)", {}),
                  l(B, 1, 7, "9.B (mat)", {})},
                 {{2, {B}, {}, E}, {0, {A}, {}, C}, {1, {A}, {}, D}}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

// The code review's case: AAA teaches 9.A maths in period 2, BBB a 9.B
// physics double lesson in periods 1-2; XXX is free in both and teaches both
// subjects, YYY is free in period 2 only. Typed either way, XXX keeps the
// double lesson and YYY takes AAA's maths.
TEST(ChooseSubstitutes, TheTypedOrderDoesNotMatter) {
  constexpr std::uint32_t AAA = A, BBB = B, XXX = C, YYY = D;
  const ListedLesson maths = l(AAA, 1, 1, "9.A (mat)", {{XXX, kS}}, {}, {"101"}, {"9.A"});
  const ListedLesson physics1 = l(BBB, 0, 2, "9.B (fiz)", {{XXX, kS}}, {}, {"102"}, {"9.B"});
  const ListedLesson physics2 = l(BBB, 1, 2, "9.B (fiz)", {{XXX, kS}}, {}, {"102"}, {"9.B"});
  const std::vector<std::vector<int>> periods = {{}, {}, {4}, {0, 4}};
  const DayToCover typed_ab = day_of({AAA, BBB}, periods, {maths, physics1, physics2});
  const DayToCover typed_ba = day_of({BBB, AAA}, periods, {physics1, physics2, maths});
  const std::vector<PlanLine> ab = choose_substitutes(typed_ab);
  const std::vector<PlanLine> ba = choose_substitutes(typed_ba);
  EXPECT_EQ(wants_of(ab), (std::vector<Want>{{1, {BBB}, {}, XXX},
                                             {0, {AAA}, {}, YYY},
                                             {2, {BBB}, {}, XXX}}));
  EXPECT_EQ(wants_of(ba), (std::vector<Want>{{0, {BBB}, {}, XXX},
                                             {1, {BBB}, {}, XXX},
                                             {2, {AAA}, {}, YYY}}));
  EXPECT_EQ(plan_rules::broken(typed_ab, ab), std::vector<std::string>{});
}

// A first pass by period gives C the double lesson's period 4 (C fits
// better, and could go on) and then, as C would have three covers, period 5
// to D; a move gives D all of it. C keeps period 1, which nobody else in
// school is free for.
TEST(ChooseSubstitutes, AMoveKeepsADoubleLessonAFirstPassSplits) {
  const DayToCover day =
      day_of({A, B}, {{}, {}, {8}, {0, 8}},
             {l(A, 3, 1, "9.A (mat)", {{C, kSC}}), l(A, 4, 1, "9.A (mat)", {{C, kSC}}),
              l(B, 0, 2, "9.B (tört)", {{C, kS}})});
  const std::vector<PlanLine> plan = choose_substitutes(day);
  EXPECT_EQ(wants_of(plan), (std::vector<Want>{{2, {B}, {}, C},
                                               {0, {A}, {}, D},
                                               {1, {A}, {}, D}}));
  EXPECT_EQ(plan_rules::broken(day, plan), std::vector<std::string>{});
}

// The check of the rules finds a plan that breaks them: the first pass's
// split double lesson above, a colleague called in from home, a third cover,
// a line left to nobody while someone is free, a colleague who teaches then.
TEST(PlanRules, FindWhatBreaksThem) {
  const DayToCover day =
      day_of({A, B}, {{}, {}, {8}, {0, 8}},
             {l(A, 3, 1, "9.A (mat)", {{C, kSC}}), l(A, 4, 1, "9.A (mat)", {{C, kSC}}),
              l(B, 0, 2, "9.B (tört)", {{C, kS}})});
  std::vector<PlanLine> plan = plan_lines(day);
  auto broken_with = [&](std::optional<std::uint32_t> p1, std::optional<std::uint32_t> p4,
                         std::optional<std::uint32_t> p5) {
    plan[0].substitute = p1;
    plan[1].substitute = p4;
    plan[2].substitute = p5;
    return plan_rules::broken(day, plan).size();
  };
  EXPECT_EQ(broken_with(C, D, D), 0u);
  EXPECT_GT(broken_with(C, C, D), 0u);
  EXPECT_GT(broken_with(E, D, D), 0u);
  EXPECT_GT(broken_with(C, C, C), 0u);
  EXPECT_GT(broken_with(C, std::nullopt, D), 0u);
  EXPECT_GT(broken_with(D, D, D), 0u);  // D teaches in period 1
}

// Pinned lines keep their substitute (or none), who is busy and has a
// cover then; a kept cover of another line makes its colleague busy too.
TEST(ChooseSubstitutes, PinnedLinesAndKeptCoversStay) {
  DayToCover day = day_of({A}, {{}, {}, {8}, {8}, {8}},
                          {l(A, 1, 1, "9.A (mat)", {{C, kSC}}), l(A, 2, 1, "9.A (mat)", {{C, kSC}}),
                           l(A, 3, 2, "9.B (mat)", {{C, kSC}, {D, kSC}})});
  std::vector<PlanLine> lines = plan_lines(day);
  ASSERT_EQ(lines.size(), 3u);
  lines[0].pinned = true;
  lines[0].substitute = D;
  PlanContext context;
  context.kept_covers = {{C, 3}};
  choose_substitutes(day, lines, context);
  // Period 3 goes on from D's pinned period 2 (kept before C's fit);
  // period 4: C is busy with a kept cover, and D, who fits, has two covers
  // with the pinned one, so E.
  EXPECT_EQ(wants_of(lines), (std::vector<Want>{{0, {A}, {}, D}, {1, {A}, {}, D}, {2, {A}, {}, E}}));
  EXPECT_EQ(plan_rules::broken(day, lines, context), std::vector<std::string>{});
}

// Each line's substitutes by the lesson and period it stands for, whatever
// the order typed: (period, lesson or -1, absent teacher for a listing
// without a lesson) -> substitutes, sorted.
std::map<std::tuple<int, long, std::uint32_t>, std::vector<long>> by_lesson(
    const DayToCover& day, const std::vector<PlanLine>& plan) {
  std::map<std::tuple<int, long, std::uint32_t>, std::vector<long>> found;
  for (const PlanLine& line : plan) {
    const ListedLesson& listed = day.listed[line.lesson];
    const auto key = listed.lesson ? std::tuple(listed.ora_idx, long{listed.lesson->lesson}, 0u)
                                   : std::tuple(listed.ora_idx, -1L, listed.absent);
    found[key].push_back(line.substitute ? long{*line.substitute} : -1L);
  }
  for (auto& [key, substitutes] : found) std::sort(substitutes.begin(), substitutes.end());
  return found;
}

// The day `day` as if its absent were typed in the order `order` (places
// in its question): the listings regrouped by absent teacher in that order.
DayToCover retyped(const DayToCover& day, const std::vector<std::size_t>& order) {
  DayToCover again = day;
  again.question.absent.clear();
  again.listed.clear();
  for (std::size_t place : order) {
    again.question.absent.push_back(day.question.absent[place]);
    for (const ListedLesson& listed : day.listed)
      if (listed.absent == day.question.absent[place].teacher) again.listed.push_back(listed);
  }
  return again;
}

// Made-up days of twelve teachers: some at home, the rest teaching at
// random; up to three absent, whose lessons are single or double, some
// taught with a colleague (absent or in), in one room or two, fitting
// colleagues at random, and covers of the month at random. On each the plan
// keeps the rules, and every order of the absent gives it.
TEST(ChooseSubstitutes, MadeUpDaysKeepTheRulesInEveryTypedOrder) {
  constexpr std::uint32_t kStaff = 12;
  const std::vector<std::string> cells = {"9.A (mat)", "9.A (fiz)", "9.B (mat)"};
  std::mt19937 random(38);
  for (int round = 0; round < 400; ++round) {
    DayToCover day;
    day.taken.assign(kStaff, 0);
    day.away.assign(kStaff, 0);
    day.excluded.assign(kStaff, 0);
    for (std::uint32_t t = 0; t < kStaff; ++t)
      if (random() % 5 != 0) day.taken[t] = static_cast<std::uint16_t>(random() & 0x1FF);
    day.excluded[random() % kStaff] = random() % 3 == 0;
    const std::uint32_t absent_count = 1 + random() % 3;
    std::vector<std::uint32_t> absent;
    while (absent.size() < absent_count) {
      const std::uint32_t t = random() % kStaff;
      if (std::find(absent.begin(), absent.end(), t) == absent.end()) absent.push_back(t);
    }
    for (std::uint32_t t : absent) {
      day.question.absent.push_back({t, {}});
      day.away[t] = PeriodRange{}.mask();
      day.taken[t] = 0;
    }
    // The lessons: periods, teachers, rooms, cell, fitting.
    struct Lesson {
      std::vector<int> periods;
      std::vector<std::uint32_t> teachers;
      std::vector<std::string> rooms;
      std::string cell;
      Fitting fitting;
    };
    std::vector<Lesson> lessons;
    const int lesson_count = 2 + static_cast<int>(random() % 8);
    for (int n = 0; n < lesson_count; ++n) {
      Lesson lesson;
      const int first = static_cast<int>(random() % kPeriods);
      lesson.periods = {first};
      if (first + 1 < kPeriods && random() % 3 == 0) lesson.periods.push_back(first + 1);
      lesson.teachers = {absent[random() % absent.size()]};
      if (random() % 4 == 0) {
        const std::uint32_t other = random() % kStaff;
        if (other != lesson.teachers.front()) lesson.teachers.push_back(other);
      }
      lesson.rooms = random() % 4 == 0 ? std::vector<std::string>{"101", "102"}
                                       : std::vector<std::string>{"101"};
      lesson.cell = cells[random() % cells.size()];
      for (std::uint32_t t = 0; t < kStaff; ++t)
        if (random() % 3 == 0) lesson.fitting.emplace_back(t, static_cast<Fit>(random() % 3));
      for (std::uint32_t t : lesson.teachers)
        if (day.away[t] == 0)
          for (int p : lesson.periods) day.taken[t] = static_cast<std::uint16_t>(day.taken[t] | 1u << p);
      lessons.push_back(std::move(lesson));
    }
    for (std::uint32_t t : absent)
      for (int p = 0; p < kPeriods; ++p)
        for (std::size_t n = 0; n < lessons.size(); ++n) {
          const Lesson& lesson = lessons[n];
          if (std::find(lesson.teachers.begin(), lesson.teachers.end(), t) == lesson.teachers.end() ||
              std::find(lesson.periods.begin(), lesson.periods.end(), p) == lesson.periods.end())
            continue;
          ListedLesson listed = l(t, p, static_cast<int>(n), lesson.cell, lesson.fitting,
                                  lesson.teachers, lesson.rooms);
          day.listed.push_back(std::move(listed));
        }
    PlanContext context;
    if (random() % 2 == 0)
      for (std::uint32_t t = 0; t < kStaff; ++t) context.month_covers.push_back(random() % 4);

    const std::vector<PlanLine> plan = choose_substitutes(day, context);
    ASSERT_EQ(plan_rules::broken(day, plan, context), std::vector<std::string>{})
        << "round " << round;
    std::vector<std::size_t> order(absent.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    while (std::next_permutation(order.begin(), order.end())) {
      const DayToCover again = retyped(day, order);
      ASSERT_EQ(by_lesson(again, choose_substitutes(again, context)), by_lesson(day, plan))
          << "round " << round;
    }
  }
}

// The demo school, as its exports are: every teacher away on every day,
// and pairs of them typed both ways.
TEST(ChooseSubstitutes, TheDemoSchoolKeepsTheRules) {
  const std::string asc = std::string(PELVIDA_SOURCE_DIR) + "/examples/demo/";
  const Tables tables =
      load_tables([&](const std::string& path) { return file::read_file(asc + path); });
  const CoverIndex index(tables);
  const auto teachers = static_cast<std::uint32_t>(tables.timetables.size());
  for (int nap_idx = 0; nap_idx < kDays; ++nap_idx)
    for (std::uint32_t t = 0; t < teachers; ++t) {
      const std::uint32_t other = (t * 7 + 3) % teachers;
      CoverQuestion question{{{t, {}}}, {}, nap_idx, 0};
      if (other != t) question.absent.push_back({other, {}});
      const DayToCover day = gather_cover_day(tables, index, question);
      const std::vector<PlanLine> plan = choose_substitutes(day);
      ASSERT_EQ(plan_rules::broken(day, plan), std::vector<std::string>{})
          << tables.timetables.nth_key(t) << " day " << nap_idx;
      if (question.absent.size() < 2) continue;
      std::swap(question.absent[0], question.absent[1]);
      const DayToCover again = gather_cover_day(tables, index, question);
      ASSERT_EQ(by_lesson(again, choose_substitutes(again)), by_lesson(day, plan));
    }
}

}  // namespace
}  // namespace pelvida
