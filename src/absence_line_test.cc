#include "absence_line.h"

#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "fake_files.h"
#include "orarend.h"
#include "orarend_du.h"
#include "pelvida.h"
#include "platform/unicode.h"

namespace pelvida {
namespace {

// Teachers KOV, OLA, "A B" (a code with a space) and 9.A (a code that is
// also a class's name); classes 9.A, 11.B and 11.b.
Tables school() {
  FakeFiles files;
  files.files[kMainExportPath] = R"(<timetable>
      <class id="c1" name="9.A"/><class id="c2" name="11.B"/><class id="c3" name="11.b"/>
      <group id="g1" name="Egész osztály" classid="c1"/>
      <group id="g2" name="Egész osztály" classid="c2"/>
      <group id="g3" name="Egész osztály" classid="c3"/>
      <teacher id="t1" short="KOV"/><teacher id="t2" short="OLA"/>
      <teacher id="t3" short="A B"/><teacher id="t4" short="9.A"/>
      <lesson id="l1" teacherids="t1" subjectid="s" groupids="g1"/>
      <lesson id="l2" teacherids="t2" subjectid="s" groupids="g2"/>
      <lesson id="l3" teacherids="t2" subjectid="s" groupids="g3"/>
    </timetable>)";
  files.files[kAfternoonExportPath] = "<timetable/>";
  return load_tables(files.loader());
}

constexpr std::uint32_t KOV = 0, OLA = 1, AB = 2, NINE_A = 3;

struct Case {
  std::string typed;
  bool cut = false;
  std::vector<Absence> teachers;
  std::vector<std::pair<std::string, PeriodRange>> classes;  // by name
  std::string problem;  // empty when the line names someone
};

TEST(ReadAwayLine, CodesRangesAndClasses) {
  const Tables tables = school();
  const CoverIndex index(tables);
  const PeriodRange day;
  const std::string range_help = " (így: 4-, -3, 2-5 vagy 5; az órák 1-9).";
  const Case cases[] = {
      {"KOV", false, {{KOV, day}}, {}, ""},
      {"KOV OLA", false, {{KOV, day}, {OLA, day}}, {}, ""},
      {"kov 4- ola -3", false, {{KOV, {4, 9}}, {OLA, {1, 3}}}, {}, ""},
      {"KOV 2-5 OLA 5", false, {{KOV, {2, 5}}, {OLA, {5, 5}}}, {}, ""},
      {"11.B 1-4 KOV", false, {{KOV, day}}, {{"11.B", {1, 4}}}, ""},
      // A class in any letter case; of two that differ in case only, the
      // first.
      {"11.b", false, {}, {{"11.B", day}}, ""},
      // A whole line that is a code is that teacher; a word that is a code
      // and a class is the teacher.
      {"A B", false, {{AB, day}}, {}, ""},
      {"a b 3", false, {}, {}, "A kóddal nem találtam tanárt az órarendben."},
      {"9.A 3", false, {{NINE_A, {3, 3}}}, {}, ""},
      // Named twice alike, once; with other periods, a problem.
      {"KOV KOV", false, {{KOV, day}}, {}, ""},
      {"KOV 3 OLA KOV 3", false, {{KOV, {3, 3}}, {OLA, day}}, {}, ""},
      {"KOV 3 KOV 4", false, {}, {}, "KOV kétszer szerepel, más-más órákkal."},
      {"11.B 11.B 2", false, {}, {}, "11.B kétszer szerepel, más-más órákkal."},
      {"KOV 0", false, {}, {}, "Hibás óratartomány: 0" + range_help},
      {"KOV 10", false, {}, {}, "Hibás óratartomány: 10" + range_help},
      {"KOV 5-3", false, {}, {}, "Hibás óratartomány: 5-3" + range_help},
      {"KOV 4-X", false, {}, {}, "Hibás óratartomány: 4-X" + range_help},
      {"KOV 4- 5", false, {}, {}, "Az óratartomány (5) elé egy tanár kódja vagy egy osztály neve kell."},
      {"5 KOV", false, {}, {}, "Az óratartomány (5) elé egy tanár kódja vagy egy osztály neve kell."},
      {"XYZ", false, {}, {}, "XYZ kóddal nem találtam tanárt az órarendben."},
      {"KOV  OLA", false, {}, {}, " kóddal nem találtam tanárt az órarendben."},
      {"", false, {}, {}, " kóddal nem találtam tanárt az órarendben."},
      {"KOV \x1B[2J", false, {}, {}, "\xEF\xBF\xBD[2J kóddal nem találtam tanárt az órarendben."},
      // Of a cut line, the last word names nothing.
      {"KOV OLA", true, {}, {}, "OLA kóddal nem találtam tanárt az órarendben."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.typed + "\"");
    const std::variant<TypedAway, AwayProblem> read =
        read_away_line(tables, index, unicode::to_upper(c.typed), c.cut);
    if (!c.problem.empty()) {
      ASSERT_TRUE(std::holds_alternative<AwayProblem>(read));
      EXPECT_EQ(std::get<AwayProblem>(read).reason, c.problem);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<TypedAway>(read)) << std::get<AwayProblem>(read).reason;
    const TypedAway& away = std::get<TypedAway>(read);
    EXPECT_EQ(away.teachers, c.teachers);
    std::vector<std::pair<std::string, PeriodRange>> classes;
    for (const ClassAway& class_away : away.classes)
      classes.emplace_back(index.class_text(class_away.class_key), class_away.periods);
    EXPECT_EQ(classes, c.classes);
  }
}

}  // namespace
}  // namespace pelvida
