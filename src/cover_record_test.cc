#include "cover_record.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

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
  const std::vector<CoverLine> before = {
      line(1, "9.A (mat)", Kind::kCover, "TOT"),
      line(2, "9.A (mat)", Kind::kCover, "OLA"),
      line(4, "10.B (mat), terem: 102", Kind::kMerged, "SZA"),
      line(5, "11.B (fiz)", Kind::kCover, "SZA"),
      line(5, "11.B (fiz)", Kind::kCover, "MES"),
      line(6, "9.A (tesi)", Kind::kHeldByColleague, "TOT"),
  };
  std::vector<CoverLine> now = before;
  now[1].substitute = "MES";                           // another colleague
  now[2].note = "a 105-ben";                           // a note
  now[4].kind = Kind::kCancelled;                      // the second of two lines
  now[4].substitute.clear();
  now[5].absent = {"KOV", "OLA"};                      // another absent
  now.insert(now.begin() + 2, line(3, "9.A (ang)", Kind::kCover, "MES", {"OLA"}));
  now.push_back(line(7, "9.A (mat)", Kind::kCover, "TOT"));  // a period it had not
  const std::vector<CoverLine> marked = marked_lines(before, now);
  std::vector<Mark> marks;
  for (const CoverLine& l : marked) marks.push_back(l.mark);
  EXPECT_EQ(marks, (std::vector<Mark>{Mark::kSame, Mark::kChanged, Mark::kNew, Mark::kChanged,
                                      Mark::kSame, Mark::kChanged, Mark::kChanged, Mark::kNew}));
  // Nothing else of a line changes.
  for (std::size_t i = 0; i < now.size(); ++i) {
    CoverLine unmarked = marked[i];
    unmarked.mark = now[i].mark;
    EXPECT_EQ(unmarked, now[i]);
  }
}

TEST(CoverRecordTexts, WhoTookALesson) {
  EXPECT_EQ(held_text(std::vector<std::string>{"ABC"}), "ABC tartja");
  EXPECT_EQ(held_text(std::vector<std::string>{"ABC", "DEF"}), "ABC, DEF tartják");
  const std::vector<std::string> five = {"CCC", "DDD", "EEE", "FFF", "GGG"};
  EXPECT_EQ(held_text(five, 3), "CCC, DDD, EEE és még 2 tartják");
  EXPECT_EQ(held_text(five), "CCC, DDD, EEE, FFF, GGG tartják");
  EXPECT_EQ(substitute_text(line(1, "x", Kind::kMerged, "SZA")), "SZA összevonva");
  EXPECT_EQ(substitute_text(line(1, "x", Kind::kClassAway, "")), "nincs bent az osztály");
  EXPECT_EQ(substitute_text(line(1, "x", Kind::kCancelled, "")), "elmarad");
  EXPECT_EQ(substitute_text(line(1, "x", Kind::kCover, "MES")), "MES");
  EXPECT_EQ(away_text(AwayTeacher{"OLA", {4, 9}}), "OLA 4. órától");
  EXPECT_EQ(away_text(AwayClass{"11.B", {}}), "11.B egész nap");
}

}  // namespace
}  // namespace pelvida
