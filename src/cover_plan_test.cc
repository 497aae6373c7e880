#include "cover_plan.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

// Teachers by place: the absent A and B, the others C to H.
constexpr std::uint32_t A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7;
constexpr std::size_t kTeachers = 8;

constexpr Fit kSC = Fit::kSubjectAndClass, kS = Fit::kSubject, kC = Fit::kClass, kN = Fit::kNone;
using Fitting = std::vector<std::pair<std::uint32_t, Fit>>;

// A listing: whose, when, which lesson (-1: none), its cell, who fits it
// better than kNone (by place, ascending), its teachers, rooms and classes.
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
  listed.fitting = std::move(fitting);
  return listed;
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

struct PlanCase {
  std::string name;
  std::vector<std::uint32_t> absent;  // as typed, away all day
  // The periods (ora_idx) each teacher teaches that day, by place; those not
  // given teach none.
  std::vector<std::vector<int>> periods;
  std::vector<ListedLesson> listed;
  std::vector<Want> plan;
};
void PrintTo(const PlanCase& plan_case, std::ostream* out) { *out << plan_case.name; }

class ChooseSubstitutesTest : public testing::TestWithParam<PlanCase> {};

TEST_P(ChooseSubstitutesTest, FollowsTheRulesInTheirOrder) {
  DayToCover day;
  for (std::uint32_t absent : GetParam().absent) day.question.absent.push_back({absent, {}});
  day.taken.assign(kTeachers, 0);
  day.away.assign(kTeachers, 0);
  day.excluded.assign(kTeachers, 0);
  for (std::uint32_t t = 0; t < GetParam().periods.size(); ++t)
    for (int ora_idx : GetParam().periods[t])
      day.taken[t] = static_cast<std::uint16_t>(day.taken[t] | 1u << ora_idx);
  for (std::uint32_t absent : GetParam().absent) {
    day.away[absent] = PeriodRange{}.mask();
    day.taken[absent] = 0;
  }
  day.listed = GetParam().listed;
  std::vector<Want> got;
  for (const PlanLine& line : choose_substitutes(day))
    got.push_back({line.lesson, line.absent, line.holders, line.substitute});
  EXPECT_EQ(got, GetParam().plan);
}

// Each row is decided by the rule its name gives, every rule before it
// leaving the candidates equal or, where noted, pointing the other way.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChooseSubstitutesTest,
    testing::Values(
        // 1. A double lesson keeps its substitute, though D has the star in
        // period 5.
        PlanCase{"DoubleLessonKeepsItsSubstitute",
                 {A},
                 {{}, {}, {0, 1, 3}, {0, 1, 6}},
                 {l(A, 4, 1, "9.A (mat)", {{C, kSC}, {D, kC}}),
                  l(A, 5, 1, "9.A (mat)", {{C, kSC}, {D, kC}})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}}},
        // The same cell and classes make it go on, whichever lessons they are;
        // another cell, other classes or another absent teacher do not.
        PlanCase{"GoingOnNeedsTheSameCellAndClasses",
                 {A},
                 {{}, {}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}},
                 {l(A, 4, 1, "9.A (mat)", {{C, kSC}, {D, kC}}),
                  l(A, 5, 2, "9.A (mat)", {{D, kSC}}),
                  l(A, 6, 3, "9.A (fiz)", {{D, kC}, {E, kS}}),
                  l(A, 7, 4, "9.A (fiz)", {{E, kC}, {F, kS}}, {}, {"101"}, {"9.B"})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}, {2, {A}, {}, E}, {3, {A}, {}, F}}},
        PlanCase{"GoingOnNeedsOneOfItsAbsentTeachers",
                 {A, B},
                 {{}, {}, {0, 1, 2}, {0, 1, 2}},
                 {l(A, 4, 1, "9.A (mat)", {{C, kSC}, {D, kC}}),
                  l(B, 5, 2, "9.A (mat)", {{D, kSC}})},
                 {{0, {A}, {}, C}, {1, {B}, {}, D}}},
        // 2. Anyone with a lesson that day before one without, however well
        // the latter fits.
        PlanCase{"NoLessonThatDayLast",
                 {A},
                 {{}, {}, {}, {8}},
                 {l(A, 2, 1, "9.A (mat)", {{C, kSC}})},
                 {{0, {A}, {}, D}}},
        // 3. A third cover only when everyone with fewer and a lesson that
        // day is taken; C covered periods 1 and 2, so period 3 goes to D.
        PlanCase{"TwoCoversAlready",
                 {A},
                 {{}, {}, {3, 4, 5, 6}, {7}},
                 {l(A, 0, 1, "9.A (mat)", {{C, kSC}}), l(A, 1, 2, "9.B (mat)", {{C, kSC}}),
                  l(A, 2, 3, "9.C (mat)", {{C, kSC}})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}, {2, {A}, {}, D}}},
        // ... but calling in E, who has no lesson that day, is worse.
        PlanCase{"AThirdCoverBeforeSomeoneNotInSchool",
                 {A},
                 {{}, {}, {3, 4, 5, 6}, {0, 1, 2}},
                 {l(A, 0, 1, "9.A (mat)", {{C, kSC}}), l(A, 1, 2, "9.B (mat)", {{C, kSC}}),
                  l(A, 2, 3, "9.C (mat)", {{E, kSC}})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}, {2, {A}, {}, C}}},
        // 4. The better fit, D being better by every later rule.
        PlanCase{"BetterFit",
                 {A},
                 {{}, {}, {0, 6, 7, 8}, {2, 4}},
                 {l(A, 3, 1, "9.A (mat)", {{C, kS}, {D, kC}})},
                 {{0, {A}, {}, C}}},
        // 5. Fewer lines given that day: C has one already (period 1).
        PlanCase{"FewerLinesGiven",
                 {A},
                 {{}, {}, {2, 4, 5}, {0, 6, 7, 8}},
                 {l(A, 0, 1, "9.A (mat)", {}), l(A, 3, 2, "9.B (mat)", {})},
                 {{0, {A}, {}, C}, {1, {A}, {}, D}}},
        // 6. The nearer, the star nearest of all, before fewer lessons.
        PlanCase{"Nearest",
                 {A},
                 {{}, {}, {3}, {1, 2, 3, 4, 5}, {5}, {2, 3, 4, 5, 6, 8}},
                 {l(A, 0, 1, "9.A (mat)", {}), l(A, 7, 2, "9.B (mat)", {})},
                 {{0, {A}, {}, D}, {1, {A}, {}, F}}},
        // 7. Fewer lessons that day.
        PlanCase{"FewerLessons",
                 {A},
                 {{}, {}, {0, 1, 2}, {2}},
                 {l(A, 4, 1, "9.A (mat)", {})},
                 {{0, {A}, {}, D}}},
        // 8. The order of the lists: the timetables' order, all else equal.
        PlanCase{"ListOrder",
                 {A},
                 {{}, {}, {}, {1, 2}, {1, 2}},
                 {l(A, 4, 1, "9.A (mat)", {})},
                 {{0, {A}, {}, D}}},
        // Nobody twice in one period; nobody left, nobody free.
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
        // A colleague of the lesson who is in holds it, in one room, and
        // books nobody; the absent of the lesson are named in typed order.
        PlanCase{"AColleagueInHoldsIt",
                 {B, A},
                 {{}, {}, {4}, {}, {}, {}, {2}, {2}},
                 {l(B, 2, 1, "9.A (mat)", {}, {A, G, B, H}), l(A, 2, 1, "9.A (mat)", {}, {A, G, B, H}),
                  l(A, 3, 2, "9.A (fiz)", {})},
                 {{0, {B, A}, {G, H}, std::nullopt}, {2, {A}, {}, C}}},
        // In two rooms the class is split: the absent half needs a substitute.
        PlanCase{"AColleagueInTwoRoomsLeavesAHalf",
                 {A},
                 {{}, {}, {5}, {}, {}, {}, {2}},
                 {l(A, 2, 1, "9.A (mat)", {}, {A, G}, {"101", "102"})},
                 {{0, {A}, {}, C}}},
        // Both teachers of a lesson away: one line, at its first listing,
        // whose double lesson goes on in either typed order.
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

}  // namespace
}  // namespace pelvida
