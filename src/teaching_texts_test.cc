#include "teaching_texts.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

using Teachers = std::vector<std::uint32_t>;

TEST(TeachingTexts, EveryTakenLessonOfEveryWeekCountsAndTheEmptyTextNone) {
  Timetables timetables;
  timetables["AAA"][0][0] = SlotContent{"g1", "s1"};
  // BBB: 9.A in week B only, and a lesson without a group (not taken).
  timetables["BBB"][1][2].place(SlotContent{"g1", "s2"}, 2, 2);
  timetables["BBB"][2][2] = SlotContent{"", "s3"};
  timetables["CCC"][0][0] = SlotContent{"g2", "s1"};  // 9.B, whose name is empty
  timetables["CCC"][0][8] = SlotContent{"d1", "ds1", Export::afternoon};
  timetables["DDD"];

  SubjectsDict subjects;
  subjects.insert_or_assign("s1", Subject{"Matematika", "mat"});
  subjects.insert_or_assign("s2", Subject{"Fizika", "fiz"});
  subjects.insert_or_assign("s3", Subject{"Ének", "ének"});
  GroupsDict groups;
  groups.insert_or_assign("g1", Group{"9.A"});
  groups.insert_or_assign("g2", Group{""});
  SubjectsDict subjects_du;
  subjects_du.insert_or_assign("ds1", Subject{"Szakkör", "mat"});
  ClassesDuDict classes_du;
  classes_du.insert_or_assign("d1", "11.D");

  const TeachingTexts texts(timetables, 2, subjects, groups, subjects_du, classes_du);
  EXPECT_EQ(texts.of_group("9.A"), (Teachers{0, 1}));
  EXPECT_EQ(texts.of_group("11.D"), (Teachers{2}));
  EXPECT_EQ(texts.of_group(""), Teachers{});
  EXPECT_EQ(texts.of_group("9.B"), Teachers{});
  // The afternoon's subject of the same short name counts as the same.
  EXPECT_EQ(texts.of_subject("mat"), (Teachers{0, 2}));
  EXPECT_EQ(texts.of_subject("fiz"), (Teachers{1}));
  EXPECT_EQ(texts.of_subject("ének"), Teachers{});
}

}  // namespace
}  // namespace pelvida
