#include "cover_plan.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

// Candidates by name: teacher is the place in the timetables.
CoverCandidate c(std::uint32_t teacher, int lessons, Fit fit = Fit::kNone,
                 bool in_building = false) {
  return CoverCandidate{teacher, fit, lessons, in_building};
}

struct PlanCase {
  std::string name;
  std::vector<LessonToCover> lessons;
  std::vector<std::optional<std::uint32_t>> chosen;
};

void PrintTo(const PlanCase& plan_case, std::ostream* out) { *out << plan_case.name; }

class ChooseSubstitutesTest : public testing::TestWithParam<PlanCase> {};

TEST_P(ChooseSubstitutesTest, ChoosesByTheRulesInTheirOrder) {
  EXPECT_EQ(choose_substitutes(GetParam().lessons), GetParam().chosen);
}

// Each row is decided by the rule its name gives, every rule before it
// leaving the candidates equal or, where noted, pointing the other way.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChooseSubstitutesTest,
    testing::Values(
        // A teacher with lessons that day, however badly fitting, before one
        // without, however well.
        PlanCase{"LessonsThatDayFirst",
                 {{0, {c(1, 0, Fit::kSubjectAndClass), c(2, 1, Fit::kNone)}}},
                 {2}},
        PlanCase{"BetterFit",
                 {{0, {c(1, 1, Fit::kClass, true), c(2, 3, Fit::kSubject)}}},
                 {2}},
        PlanCase{"SubjectAndClassBeforeSubject",
                 {{0, {c(1, 1, Fit::kSubject), c(2, 1, Fit::kSubjectAndClass)}}},
                 {2}},
        // Teacher 1 covers period 1; in period 2 he would win every later
        // rule, but has a cover already.
        PlanCase{"FewerCoversSoFar",
                 {{0, {c(1, 2)}}, {1, {c(1, 1, Fit::kNone, true), c(2, 3)}}},
                 {1, 2}},
        PlanCase{"InTheBuildingFirst",
                 {{4, {c(1, 1), c(2, 3, Fit::kNone, true)}}},
                 {2}},
        PlanCase{"FewerLessons", {{4, {c(1, 3), c(2, 1)}}}, {2}},
        PlanCase{"EarlierInTheTimetables", {{4, {c(5, 2), c(2, 2)}}}, {2}},
        // Without lessons that day, the fit still decides, then the place.
        PlanCase{"NobodyWithLessonsThenFit",
                 {{0, {c(1, 0), c(2, 0, Fit::kClass), c(3, 0, Fit::kClass)}}},
                 {2}},
        // One period never books a teacher twice; the next one may (both
        // have a cover then, and the fewer lessons decide).
        PlanCase{"OnePeriodNeverTwice",
                 {{2, {c(1, 1), c(2, 2)}}, {2, {c(1, 1), c(2, 2)}}, {3, {c(1, 1), c(2, 2)}}},
                 {1, 2, 1}},
        PlanCase{"NobodyLeft", {{2, {c(1, 1)}}, {2, {c(1, 1)}}}, {1, std::nullopt}},
        PlanCase{"NobodyFree", {{2, {}}}, {std::nullopt}},
        PlanCase{"NoLessons", {}, {}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pelvida
