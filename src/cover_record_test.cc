#include "cover_record.h"

#include <string>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

TEST(CoverRecordTexts, TheSubjectsNameAndTheGroupWhereItSaysMoreThanTheClasses) {
  struct Case {
    const char* cell;
    const char* subject;
    const char* subject_name;  // "" in a line of an old log
    const char* group;         // "" in a line of an old log
    const char* classes;
    const char* name;
    const char* group_of;
    const char* beyond;
  };
  const Case cases[] = {
      {"fiúk (tesi)", "tesi", "testnevelés", "fiúk", "9.A, 9.B", "testnevelés", "fiúk", "fiúk"},
      {"9.B (föci)", "föci", "földrajz", "9.B", "9.B", "földrajz", "9.B", ""},
      {"9.A (etika)", "etika", "etika", "9.A", "9.A, 9.B", "etika", "9.A", ""},
      {"9.B (etika)", "etika", "etika", "9.B", "9.A, 9.B", "etika", "9.B", ""},
      {"10.C (nyelvtan)", "nyelvtan", "magyar nyelvtan", "10.C", "", "magyar nyelvtan", "10.C",
       "10.C"},
      // Old logs: the short name, and the group from the cell.
      {"fiúk (tesi)", "tesi", "", "", "9.A", "tesi", "fiúk", "fiúk"},
      {"9.B (n)", "n", "", "", "9.B", "n", "9.B", ""},
      {"angol haladó (angol)", "angol", "", "", "11.C", "angol", "angol haladó", "angol haladó"},
      {"(mat)", "mat", "", "", "9.A", "mat", "", ""},
      {"valami más", "mat", "", "", "9.A", "mat", "", ""},
  };
  for (const Case& c : cases) {
    CoverLine line;
    line.cell = c.cell;
    line.subject = c.subject;
    line.subject_name = c.subject_name;
    line.group = c.group;
    line.classes = c.classes;
    EXPECT_EQ(subject_name_of(line), c.name) << c.cell;
    EXPECT_EQ(group_of(line), c.group_of) << c.cell;
    EXPECT_EQ(group_beyond_classes(line), c.beyond) << c.cell;
  }
}

TEST(CoverRecordTexts, WhoTookTheLessonAndTheKind) {
  CoverLine line;
  line.substitute = "SZA";
  EXPECT_EQ(substitute_text(line), "SZA");
  EXPECT_EQ(kind_text(line.kind), "helyettesítés");
  line.kind = CoverLine::Kind::kMerged;
  EXPECT_EQ(substitute_text(line), "SZA összevonva");
  EXPECT_EQ(kind_text(line.kind), "összevonás");
  line.kind = CoverLine::Kind::kClassAway;
  EXPECT_EQ(substitute_text(line), "nincs bent az osztály");
  EXPECT_EQ(kind_text(line.kind), "nincs bent");
  line.kind = CoverLine::Kind::kCancelled;
  EXPECT_EQ(substitute_text(line), "elmarad");
  EXPECT_EQ(kind_text(line.kind), "elmarad");
  line.kind = CoverLine::Kind::kHeldByColleague;
  EXPECT_EQ(kind_text(line.kind), "tartja");
  line.holders = {"CCC", "DDD", "EEE", "FFF", "GGG"};
  EXPECT_EQ(substitute_text(line), "CCC, DDD, EEE, FFF, GGG tartják");
  EXPECT_EQ(substitute_text(line, 3), "CCC, DDD, EEE és még 2 tartják");
  line.holders = {"CCC"};
  EXPECT_EQ(substitute_text(line, 3), "CCC tartja");
}

}  // namespace
}  // namespace pelvida
