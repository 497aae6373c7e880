/*
 * Checks the marking of a day's lines against the save before, and the Hungarian texts made from
 * single lines. The marking test edits a copy of one list of lines and compares the resulting
 * marks by position. The text tests set only the fields that the function under test reads, or
 * reuse one line while its kind changes. Rows with an empty subject name and group stand for lines
 * of old logs.
 */
#include "cover_record.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

// Builds a line with only the fields the marking looks at. `substitute` is the code of whoever
// took the lesson, whatever the kind: for kHeldByColleague it goes into `holders` as the single
// entry, otherwise into the field of its own name.
CoverLine line(int period, std::string lesson, CoverLine::Kind kind, std::string substitute,
               std::vector<std::string> absent = {"KOV"}) {
  CoverLine made;
  made.period = period;
  made.absent = std::move(absent);
  made.lesson = std::move(lesson);
  made.kind = kind;
  if (kind == CoverLine::Kind::kHeldByColleague)
    made.holders = {substitute};
  else
    made.substitute = std::move(substitute);
  return made;
}

using Kind = CoverLine::Kind;
using Mark = CoverLine::Mark;

// Against the save before: a lesson and period it had not is new; another
// colleague, kind, absent or note is a change; lines of one lesson and
// period match in order.
TEST(MarkedLines, NewAndChangedSinceTheSaveBefore) {
  // The two lines of period 5 share their lesson and differ only in the colleague, so only their
  // order can tell which matches which.
  const std::vector<CoverLine> before = {
      line(1, "9.A (mat)", Kind::kCover, "TOT"),
      line(2, "9.A (mat)", Kind::kCover, "OLA"),
      line(4, "10.B (mat), terem: 102", Kind::kMerged, "SZA"),
      line(5, "11.B (fiz)", Kind::kCover, "SZA"),
      line(5, "11.B (fiz)", Kind::kCover, "MES"),
      line(6, "9.A (tesi)", Kind::kHeldByColleague, "TOT"),
  };
  std::vector<CoverLine> now = before;
  // The edits by index come before the insertion below, which moves every line from index 2 on by
  // one place.
  now[1].substitute = "MES";                           // another colleague
  now[2].note = "a 105-ben";                           // a note
  // The first period 5 line stays as it was and must remain kSame. If the pair were matched the
  // wrong way round, both would come out as kChanged.
  now[4].kind = Kind::kCancelled;                      // the second of two lines
  now[4].substitute.clear();
  now[5].absent = {"KOV", "OLA"};                      // another absent
  // Put in the middle, not at the end, so the lines after it have other indexes than their matches
  // in `before`: the merge is at 2 there and at 3 here.
  now.insert(now.begin() + 2, line(3, "9.A (ang)", Kind::kCover, "MES", {"OLA"}));
  // The lesson text and colleague equal those of period 1, so only the period makes this line new.
  now.push_back(line(7, "9.A (mat)", Kind::kCover, "TOT"));  // a period it had not
  const std::vector<CoverLine> marked = marked_lines(before, now);
  std::vector<Mark> marks;
  for (const CoverLine& l : marked) marks.push_back(l.mark);
  // In order: period 1 untouched, 2 another colleague, 3 inserted, 4 a note, the two of 5
  // (untouched, then cancelled), 6 another absent, 7 added.
  EXPECT_EQ(marks, (std::vector<Mark>{Mark::kSame, Mark::kChanged, Mark::kNew, Mark::kChanged,
                                      Mark::kSame, Mark::kChanged, Mark::kChanged, Mark::kNew}));
  // Nothing else of a line changes.
  for (std::size_t i = 0; i < now.size(); ++i) {
    // Copying the old mark back lets the whole-line comparison cover every other field.
    CoverLine unmarked = marked[i];
    unmarked.mark = now[i].mark;
    EXPECT_EQ(unmarked, now[i]);
  }
}

TEST(CoverRecordTexts, HeldByAndAwayWhen) {
  EXPECT_EQ(held_text(std::vector<std::string>{"ABC"}), "ABC tartja");
  EXPECT_EQ(held_text(std::vector<std::string>{"ABC", "DEF"}), "ABC, DEF tartják");
  const std::vector<std::string> five = {"CCC", "DDD", "EEE", "FFF", "GGG"};
  // Two of the five codes are left out, and the number stands before the verb.
  EXPECT_EQ(held_text(five, 3), "CCC, DDD, EEE és még 2 tartják");
  EXPECT_EQ(held_text(five), "CCC, DDD, EEE, FFF, GGG tartják");
  // A range of 4 to 9 reads as "from period 4", as 9 is the last period of a day; a default range
  // reads as the whole day.
  EXPECT_EQ(away_text(AwayTeacher{"OLA", {4, 9}}), "OLA 4. órától");
  EXPECT_EQ(away_text(AwayClass{"11.B", {}}), "11.B egész nap");
}

TEST(CoverRecordTexts, TheSubjectsNameAndTheGroupWhereItSaysMoreThanTheClasses) {
  // The first five fields go into the line; `name`, `group_of` and `beyond` are the expected
  // results.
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
  // The rows with classes "9.A, 9.B" find a group both as the first class and as the second, which
  // follows a space. With no classes at all, "10.C" remains as the group. In the last two rows the
  // cell does not end in " (mat)": "(mat)" lacks the space, and "valami más" has no brackets.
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
    // The cell is printed on failure to show which row it was.
    EXPECT_EQ(subject_name_of(line), c.name) << c.cell;
    EXPECT_EQ(group_of(line), c.group_of) << c.cell;
    EXPECT_EQ(group_beyond_classes(line), c.beyond) << c.cell;
  }
}

TEST(CoverRecordTexts, WhoTookTheLessonAndTheKind) {
  // The kind starts as kCover by default. The substitute stays "SZA" through all the changes
  // below, which shows that the cancelled, class-away and held texts do not use it.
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
  // A limit above the number of holders names them all and adds no count of those left out.
  EXPECT_EQ(substitute_text(line, 3), "CCC tartja");
}

}  // namespace
}  // namespace pelvida
