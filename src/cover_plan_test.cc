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

// A free teacher: its place, fit, lessons that day and distance (0 with the
// star).
CoverCandidate c(std::uint32_t teacher, Fit fit, int lessons, int distance = 1) {
  return CoverCandidate{teacher, fit, lessons, distance == 0, lessons == 0 ? kNoLessonThatDay : distance};
}
constexpr Fit kSC = Fit::kSubjectAndClass, kS = Fit::kSubject, kC = Fit::kClass, kN = Fit::kNone;

// A listing: whose, when, which lesson (-1: none), its cell, classes, rooms,
// teachers and candidates.
ListedLesson l(std::uint32_t absent, int ora_idx, int lesson, std::string cell,
               std::vector<CoverCandidate> candidates, std::vector<std::uint32_t> teachers = {},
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
  listed.candidates = std::move(candidates);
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
  std::vector<std::uint32_t> absent;  // as typed
  std::vector<ListedLesson> listed;
  std::vector<Want> plan;
};
void PrintTo(const PlanCase& plan_case, std::ostream* out) { *out << plan_case.name; }

class ChooseSubstitutesTest : public testing::TestWithParam<PlanCase> {};

TEST_P(ChooseSubstitutesTest, FollowsTheRulesInTheirOrder) {
  DayToCover day;
  day.question.absent = GetParam().absent;
  day.taken.assign(kTeachers, 0);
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
        // 1. A double lesson keeps its substitute, though D is better by
        // every later rule in period 5.
        PlanCase{"DoubleLessonKeepsItsSubstitute",
                 {A},
                 {l(A, 4, 1, "9.A (mat)", {c(C, kSC, 3), c(D, kC, 3)}),
                  l(A, 5, 1, "9.A (mat)", {c(D, kSC, 3, 0), c(C, kN, 5, 4)})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}}},
        // The same cell and classes make it go on, whichever lessons they are;
        // another cell, other classes or another absent teacher do not.
        PlanCase{"GoingOnNeedsTheSameCellAndClasses",
                 {A},
                 {l(A, 4, 1, "9.A (mat)", {c(C, kSC, 3), c(D, kC, 3)}),
                  l(A, 5, 2, "9.A (mat)", {c(D, kSC, 3), c(C, kN, 3)}),
                  l(A, 6, 3, "9.A (fiz)", {c(D, kC, 3), c(E, kS, 3)}),
                  l(A, 7, 4, "9.A (fiz)", {c(E, kC, 3), c(F, kS, 3)}, {}, {"101"}, {"9.B"})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}, {2, {A}, {}, E}, {3, {A}, {}, F}}},
        PlanCase{"GoingOnNeedsOneOfItsAbsentTeachers",
                 {A, B},
                 {l(A, 4, 1, "9.A (mat)", {c(C, kSC, 3), c(D, kC, 3)}),
                  l(B, 5, 2, "9.A (mat)", {c(D, kSC, 3), c(C, kN, 3)})},
                 {{0, {A}, {}, C}, {1, {B}, {}, D}}},
        // 2. Anyone with a lesson that day before one without, however well
        // the latter fits.
        PlanCase{"NoLessonThatDayLast",
                 {A},
                 {l(A, 2, 1, "9.A (mat)", {c(C, kSC, 0), c(D, kN, 1, 6)})},
                 {{0, {A}, {}, D}}},
        // 3. A third cover only when everyone with fewer and a lesson that
        // day is taken; C covered periods 1 and 2, so period 3 goes to D.
        PlanCase{"TwoCoversAlready",
                 {A},
                 {l(A, 0, 1, "9.A (mat)", {c(C, kSC, 4)}), l(A, 1, 2, "9.B (mat)", {c(C, kSC, 4)}),
                  l(A, 2, 3, "9.C (mat)", {c(C, kSC, 4, 0), c(D, kN, 1, 5)})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}, {2, {A}, {}, D}}},
        // ... but calling in E, who has no lesson that day, is worse.
        PlanCase{"AThirdCoverBeforeSomeoneNotInSchool",
                 {A},
                 {l(A, 0, 1, "9.A (mat)", {c(C, kSC, 4)}), l(A, 1, 2, "9.B (mat)", {c(C, kSC, 4)}),
                  l(A, 2, 3, "9.C (mat)", {c(E, kSC, 0), c(C, kN, 4)})},
                 {{0, {A}, {}, C}, {1, {A}, {}, C}, {2, {A}, {}, C}}},
        // 4. The better fit, D being better by every later rule.
        PlanCase{"BetterFit",
                 {A},
                 {l(A, 3, 1, "9.A (mat)", {c(C, kS, 5, 3), c(D, kC, 1, 0)})},
                 {{0, {A}, {}, C}}},
        // 5. Fewer lines given that day: C has one already (period 1).
        PlanCase{"FewerLinesGiven",
                 {A},
                 {l(A, 0, 1, "9.A (mat)", {c(C, kN, 3)}),
                  l(A, 3, 2, "9.B (mat)", {c(C, kN, 3, 0), c(D, kN, 5, 3)})},
                 {{0, {A}, {}, C}, {1, {A}, {}, D}}},
        // 6. The nearer, the star nearest of all, before fewer lessons.
        PlanCase{"Nearest",
                 {A},
                 {l(A, 0, 1, "9.A (mat)", {c(C, kN, 1, 3), c(D, kN, 5, 1)}),
                  l(A, 8, 2, "9.B (mat)", {c(E, kN, 1, 2), c(F, kN, 6, 0)})},
                 {{0, {A}, {}, D}, {1, {A}, {}, F}}},
        // 7. Fewer lessons that day.
        PlanCase{"FewerLessons",
                 {A},
                 {l(A, 4, 1, "9.A (mat)", {c(C, kN, 4, 2), c(D, kN, 2, 2)})},
                 {{0, {A}, {}, D}}},
        // 8. The order of the lists.
        PlanCase{"ListOrder",
                 {A},
                 {l(A, 4, 1, "9.A (mat)", {c(E, kN, 2, 2), c(D, kN, 2, 2)})},
                 {{0, {A}, {}, E}}},
        // Nobody twice in one period; nobody left, nobody free.
        PlanCase{"OnePeriodNeverTwice",
                 {A, B},
                 {l(A, 2, 1, "9.A (mat)", {c(C, kN, 1), c(D, kN, 2)}),
                  l(B, 2, 2, "9.B (mat)", {c(C, kN, 1), c(D, kN, 2)}),
                  l(B, 3, 3, "9.B (fiz)", {c(C, kN, 1), c(D, kN, 2)})},
                 {{0, {A}, {}, C}, {1, {B}, {}, D}, {2, {B}, {}, C}}},
        PlanCase{"NobodyLeft",
                 {A, B},
                 {l(A, 2, 1, "9.A (mat)", {c(C, kN, 1)}), l(B, 2, 2, "9.B (mat)", {c(C, kN, 1)})},
                 {{0, {A}, {}, C}, {1, {B}, {}, std::nullopt}}},
        PlanCase{"NobodyFree", {A}, {l(A, 2, 1, "9.A (mat)", {})}, {{0, {A}, {}, std::nullopt}}},
        PlanCase{"NoLessons", {A}, {}, {}},
        // A colleague of the lesson who is in holds it, in one room, and
        // books nobody; the absent of the lesson are named in typed order.
        PlanCase{"AColleagueInHoldsIt",
                 {B, A},
                 {l(B, 2, 1, "9.A (mat)", {c(C, kN, 1)}, {A, G, B, H}),
                  l(A, 2, 1, "9.A (mat)", {c(C, kN, 1)}, {A, G, B, H}),
                  l(A, 3, 2, "9.A (fiz)", {c(C, kN, 1)})},
                 {{0, {B, A}, {G, H}, std::nullopt}, {2, {A}, {}, C}}},
        // In two rooms the class is split: the absent half needs a substitute.
        PlanCase{"AColleagueInTwoRoomsLeavesAHalf",
                 {A},
                 {l(A, 2, 1, "9.A (mat)", {c(C, kN, 1)}, {A, G}, {"101", "102"})},
                 {{0, {A}, {}, C}}},
        // Both teachers of a lesson away: one line, at its first listing,
        // whose double lesson goes on in either typed order.
        PlanCase{"BothAwayOneLine",
                 {B, A},
                 {l(B, 2, 1, "9.A (mat)", {c(C, kN, 1), c(D, kN, 1)}, {A, B}),
                  l(B, 3, 1, "9.A (mat)", {c(D, kSC, 1, 0), c(C, kN, 1)}, {A, B}),
                  l(A, 2, 1, "9.A (mat)", {c(C, kN, 1), c(D, kN, 1)}, {A, B}),
                  l(A, 3, 1, "9.A (mat)", {c(D, kSC, 1, 0), c(C, kN, 1)}, {A, B})},
                 {{0, {B, A}, {}, C}, {1, {B, A}, {}, C}}},
        // A listing without a lesson is a line of its own, by period.
        PlanCase{"ByPeriodThenListing",
                 {A, B},
                 {l(A, 5, -1, "9.A (mat)", {c(C, kN, 1)}), l(A, 5, -1, "9.A (mat)", {c(C, kN, 1), c(D, kN, 1)}),
                  l(B, 1, 7, "9.B (mat)", {c(E, kN, 1)})},
                 {{2, {B}, {}, E}, {0, {A}, {}, C}, {1, {A}, {}, D}}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pelvida
