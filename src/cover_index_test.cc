#include "cover_index.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_files.h"
#include "orarend.h"
#include "orarend_du.h"
#include "pelvida.h"

namespace pelvida {
namespace {

// The texts of `keys`.
std::vector<std::string> texts(const CoverIndex& index,
                               std::span<const CoverIndex::TextKey> keys) {
  std::vector<std::string> out;
  for (CoverIndex::TextKey key : keys) out.push_back(index.class_text(key));
  return out;
}

Tables tables_of(const std::string& main_export, const std::string& afternoon_export) {
  FakeFiles files;
  files.files[kMainExportPath] = main_export;
  files.files[kAfternoonExportPath] = afternoon_export;
  return load_tables(files.loader());
}

// A lesson's classes come from its groups' classes (main export) or its own
// classes (afternoon), each once, in order; unknown ids, groups of unknown
// classes and empty names are left out; equal texts of the two exports are
// one class.
TEST(CoverIndex, ClassesOfALessonByItsGroupsOrClasses) {
  const Tables tables = tables_of(R"(<timetable>
      <class id="c1" name="9.A"/><class id="c2" name="9.B"/><class id="c3" name=""/>
      <group id="g1" name="Fiú" classid="c1"/>
      <group id="g2" name="Fiú" classid="c2"/>
      <group id="g3" name="Lány" classid="c9"/>
      <group id="g4" name="Egész osztály" classid="c3"/>
      <group id="g5" name="Régi" classid="c2"/><group id="g5" name="Új" classid="c1"/>
      <teacher id="t" short="AAA"/>
      <lesson id="l1" teacherids="t" subjectid="s" groupids="g2,gX,g1,g2,g3,g4,,g1"/>
      <lesson id="l2" teacherids="t" subjectid="s" groupids="g5"/>
      <lesson id="l3" teacherids="t" subjectid="s" groupids=""/>
    </timetable>)",
                                  R"(<timetable>
      <class id="d1" short="11.A"/><class id="d2" short="9.A"/><class id="d3" short=""/>
      <lesson id="m1" teacherids="x" subjectid="s" classids="d1,d9,d3,d2,d1"/>
    </timetable>)");
  const CoverIndex index(tables);
  EXPECT_EQ(texts(index, index.classes_of({Export::main, 0})),
            (std::vector<std::string>{"9.B", "9.A"}));
  // The last group element of an id counts, as the group table has it.
  EXPECT_EQ(texts(index, index.classes_of({Export::main, 1})), (std::vector<std::string>{"9.A"}));
  EXPECT_TRUE(index.classes_of({Export::main, 2}).empty());
  const std::span<const CoverIndex::TextKey> afternoon = index.classes_of({Export::afternoon, 0});
  EXPECT_EQ(texts(index, afternoon), (std::vector<std::string>{"11.A", "9.A"}));
  EXPECT_EQ(afternoon[1], index.classes_of({Export::main, 1})[0]);
  EXPECT_TRUE(index.classes_of({Export::afternoon, 7}).empty());
}

// Who fits a lesson of 9.A in maths: the subject and the class must meet in
// one lesson for the first line; a lesson counts only with a group and a
// card placed; subjects are compared by their shown texts across exports.
TEST(CoverIndex, FitsJudgeEveryLessonWithAGroupAndACardPlaced) {
  const Tables tables = tables_of(R"(<timetable>
      <subject id="s1" short="mat"/><subject id="s2" short="fiz"/><subject id="s3" short=""/>
      <class id="c1" name="9.A"/><class id="c2" name="9.B"/>
      <group id="g1" name="Fiú" classid="c1"/><group id="g2" name="Fiú" classid="c2"/>
      <teacher id="t0" short="T0"/><teacher id="t1" short="T1"/><teacher id="t2" short="T2"/>
      <teacher id="t3" short="T3"/><teacher id="t4" short="T4"/><teacher id="t5" short="T5"/>
      <teacher id="t6" short="T6"/><teacher id="t7" short="T7"/><teacher id="t0" short="T8"/>
      <lesson id="l0" teacherids="t0" subjectid="s1" groupids="g1"/>
      <lesson id="l1" teacherids="t1" subjectid="s1" groupids="g2"/>
      <lesson id="l2" teacherids="t1,t2" subjectid="s2" groupids="g1"/>
      <lesson id="l3" teacherids="t3" subjectid="s1" groupids=""/>
      <lesson id="l4" teacherids="t4" subjectid="s1" groupids="g1"/>
      <lesson id="l5" teacherids="t6" subjectid="s3" groupids="g2"/>
      <card lessonid="l0" days="10000" period="1"/>
      <card lessonid="l1" days="10000" period="1"/>
      <card lessonid="l2" days="01000" period="9"/>
      <card lessonid="l3" days="10000" period="1"/>
      <card lessonid="l4" days="00000" period="1"/>
      <card lessonid="l5" days="10000" period="1"/>
    </timetable>)",
                                  R"(<timetable>
      <subject id="x1" short="mat"/><subject id="x2" short="szakk"/>
      <class id="d1" short="9.A"/><class id="d2" short="11.A"/>
      <teacher id="e5" short="T5"/><teacher id="e7" short="T7"/>
      <lesson id="m5" teacherids="e5" subjectid="x2" classids="d1"/>
      <lesson id="m7" teacherids="e7" subjectid="x1" classids="d2"/>
      <card lessonid="m5" days="00100" period="2"/>
      <card lessonid="m7" days="00100" period="1"/>
    </timetable>)");
  const CoverIndex index(tables);
  const CoverIndex::TextKey mat = index.subject_key("mat");
  ASSERT_NE(mat, CoverIndex::kNoText);
  const std::vector<CoverIndex::TextKey> nine_a(index.classes_of({Export::main, 0}).begin(),
                                                index.classes_of({Export::main, 0}).end());
  // T0 and T8 share a teacher id, so one grid; T3's lesson has no group, T4's
  // card no day, T6's subject no text.
  EXPECT_EQ(index.fits(nine_a, mat),
            (std::vector<Fit>{Fit::kSubjectAndClass, Fit::kSubject, Fit::kClass, Fit::kNone,
                              Fit::kNone, Fit::kClass, Fit::kNone, Fit::kSubject,
                              Fit::kSubjectAndClass}));
  // No classes and no subject: nobody fits.
  EXPECT_EQ(index.fits({}, CoverIndex::kNoText), std::vector<Fit>(9, Fit::kNone));
  EXPECT_EQ(index.subject_key(""), CoverIndex::kNoText);
  EXPECT_EQ(index.subject_key("ének"), CoverIndex::kNoText);
}

// Subjects are one whatever the letter case of their texts, in either
// export; classes are compared exactly.
TEST(CoverIndex, SubjectsMeetInAnyLetterCase) {
  const Tables tables = tables_of(R"(<timetable>
      <subject id="s1" short="Tesi"/><subject id="s2" short="tesi"/><subject id="s3" short="Ének"/>
      <class id="c1" name="9.A"/><class id="c2" name="9.a"/>
      <group id="g1" name="Fiú" classid="c1"/><group id="g2" name="Fiú" classid="c2"/>
      <teacher id="t0" short="T0"/><teacher id="t1" short="T1"/><teacher id="t2" short="T2"/>
      <lesson id="l0" teacherids="t0" subjectid="s1" groupids="g1"/>
      <lesson id="l1" teacherids="t1" subjectid="s2" groupids="g2"/>
      <lesson id="l2" teacherids="t2" subjectid="s3" groupids="g2"/>
      <card lessonid="l0" days="10000" period="1"/>
      <card lessonid="l1" days="10000" period="2"/>
      <card lessonid="l2" days="10000" period="3"/>
    </timetable>)",
                                  R"(<timetable>
      <subject id="x1" short="TESI"/>
      <teacher id="e2" short="T2"/>
      <lesson id="m2" teacherids="e2" subjectid="x1" classids=""/>
      <card lessonid="m2" days="00100" period="1"/>
    </timetable>)");
  const CoverIndex index(tables);
  EXPECT_EQ(index.subject_key("tesi"), index.subject_key("Tesi"));
  EXPECT_EQ(index.subject_key("TESI"), index.subject_key("Tesi"));
  EXPECT_EQ(index.subject_key("ÉNEK"), index.subject_key("Ének"));
  EXPECT_NE(index.subject_key("ének"), CoverIndex::kNoText);
  const std::vector<CoverIndex::TextKey> nine_a(index.classes_of({Export::main, 0}).begin(),
                                                index.classes_of({Export::main, 0}).end());
  // T1 teaches "tesi" to 9.a, which is not 9.A; T2 "TESI" in the afternoon
  // (a lesson without classes counts for nothing).
  EXPECT_EQ(index.fits(nine_a, index.subject_key("tesi")),
            (std::vector<Fit>{Fit::kSubjectAndClass, Fit::kSubject, Fit::kNone}));
  // A typed class name meets the class in any case; of 9.A and 9.a, which
  // differ in case only, the first.
  EXPECT_EQ(index.class_key_in_any_case("9.A"), nine_a[0]);
  EXPECT_EQ(index.class_key_in_any_case("9.a"), nine_a[0]);
  EXPECT_EQ(index.class_key("9.a"), index.classes_of({Export::main, 1})[0]);
  EXPECT_EQ(index.class_key_in_any_case("9.B"), CoverIndex::kNoText);
  EXPECT_EQ(index.class_key_in_any_case(""), CoverIndex::kNoText);
}

// A lesson of many classes and teachers is judged once: its teachers fit by
// the best it gives, whichever of its classes is asked.
TEST(CoverIndex, ALessonOfManyClassesIsJudgedAsOne) {
  std::string classes, groups, group_ids, teachers, teacher_ids;
  for (int i = 0; i < 50; ++i) {
    const std::string n = std::to_string(i);
    classes += "<class id=\"c" + n + "\" name=\"" + n + ".A\"/>";
    groups += "<group id=\"g" + n + "\" name=\"Fiú\" classid=\"c" + n + "\"/>";
    group_ids += (i ? ",g" : "g") + n;
    teachers += "<teacher id=\"t" + n + "\" short=\"T" + n + "\"/>";
    teacher_ids += (i ? ",t" : "t") + n;
  }
  const Tables tables = tables_of(
      "<timetable><subject id=\"s\" short=\"mat\"/>" + classes + groups + teachers +
          "<lesson id=\"l\" teacherids=\"" + teacher_ids + "\" subjectid=\"s\" groupids=\"" +
          group_ids + "\"/><card lessonid=\"l\" days=\"10000\" period=\"1\"/></timetable>",
      "<timetable/>");
  const CoverIndex index(tables);
  const std::span<const CoverIndex::TextKey> all = index.classes_of({Export::main, 0});
  ASSERT_EQ(all.size(), 50u);
  EXPECT_EQ(index.fits(all, index.subject_key("mat")),
            std::vector<Fit>(50, Fit::kSubjectAndClass));
  EXPECT_EQ(index.fits(all.subspan(7, 1), CoverIndex::kNoText), std::vector<Fit>(50, Fit::kClass));
}

}  // namespace
}  // namespace pelvida
