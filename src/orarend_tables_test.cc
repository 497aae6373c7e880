// The reference tables of both exports and the text of one slot in the week
// display.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "orarend.h"
#include "orarend_du.h"
#include "parsed_elements.h"
#include "platform/xml.h"
#include "week_display.h"

namespace pelvida {
namespace {

// The element list of one tag of an export held in a string.
xml::ElementList main_elements(const std::string& text, std::string_view tag) {
  // Passing the main export's own tag set is what sets this apart from afternoon_elements; the
  // text is parsed again for each tag asked for, so a test that needs groups and classes calls it
  // twice.
  return parsed_elements(main_export_tags(), text, tag);
}
xml::ElementList afternoon_elements(const std::string& text, std::string_view tag) {
  return parsed_elements(afternoon_export_tags(), text, tag);
}

// --- subjects (both exports) and the main export's classes ---------------

TEST(SubjectsDict, TheLastElementWithAnIdWins) {
  // Seven elements make six entries: the two s1 elements share one, and the element without an id
  // is filed under the empty string. S1 stands apart from s1.
  SubjectsDict subjects = get_subjects_dict(main_elements(R"(<timetable>
      <subject id="s1" name="Matematika" short="mat"/>
      <subject id="s2" name="Fizika" short="fiz"/>
      <subject id="s1" name="Magyar nyelv" short="magy"/>
      <subject id="S1" name="Ének" short="ének"/>
      <subject id="s3"/>
      <subject id="s4" name="Rajz"/>
      <subject name="Nincs azonosító" short="na"/>
    </timetable>)", "subject"));
  ASSERT_EQ(subjects.size(), 6u);
  // Folds both fields into one pair, so a single comparison checks the name and the short form
  // together and a failure prints both.
  auto record = [&](const char* id) {
    const Subject& s = subjects.at(id);
    return std::make_pair(s.name, s.short_);
  };
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(record("s1"), P("Magyar nyelv", "magy"));
  EXPECT_EQ(record("s2"), P("Fizika", "fiz"));
  EXPECT_EQ(record("S1"), P("Ének", "ének"));  // ids are case-sensitive
  // Missing attributes do not drop the subject; it keeps its entry with empty strings.
  EXPECT_EQ(record("s3"), P("", ""));
  EXPECT_EQ(record("s4"), P("Rajz", ""));
  EXPECT_EQ(record(""), P("Nincs azonosító", "na"));
}

// The element c2 has a short form but no name, which shows that the name is not filled in from
// "9b".
TEST(ClassesDict, TheLastElementWithAnIdWinsAndAMissingNameIsEmpty) {
  ClassesDict classes = get_classes_dict(main_elements(R"(<timetable>
      <class id="c1" name="9.A" short="9a"/>
      <class id="c2" short="9b"/>
      <class id="c1" name="10.A" short="10a"/>
    </timetable>)", "class"));
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes.at("c1").name, "10.A");
  EXPECT_EQ(classes.at("c2").name, "");
}

// The value here is the short text itself, not a record. The long name is not used as a
// substitute: c2 has a name and no short form, and its entry is the empty string.
TEST(ClassesDuDict, MapsToTheShortNameAndTheLastElementWins) {
  ClassesDuDict classes = get_class_du_dicts(afternoon_elements(R"(<timetable>
      <class id="c1" name="Kilencedik A" short="9.A"/>
      <class id="c2" name="Kilencedik B"/>
      <class id="c3" name="Tizedik C" short="10.C"/>
      <class id="c3" name="Tizedik D" short="10.D"/>
    </timetable>)", "class"));
  ASSERT_EQ(classes.size(), 3u);
  EXPECT_EQ(classes.at("c1"), "9.A");
  EXPECT_EQ(classes.at("c2"), "");
  EXPECT_EQ(classes.at("c3"), "10.D");
}

// --- groups and the whole-class rule -------------------------------------

struct GroupCase {
  // Pasted unchanged into the element's start tag, so it has to be valid XML with its own quotes.
  std::string attrs;  // the group element's attributes other than its id
  std::string display_name;
};
// GoogleTest finds this by argument-dependent lookup and prints the attributes in the messages of
// a failed case, where a struct it cannot print would appear as raw bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.attrs; }

class GroupNameTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupNameTest, ChoosesTheDisplayName) {
  // The classes cover three situations: c1 is plain, c2 occurs twice so that the later name has to
  // win, and c3 is present but has no name.
  const std::string classes_xml = R"(<timetable>
      <class id="c1" name="9.A"/>
      <class id="c2" name="régi név"/>
      <class id="c2" name="11.B"/>
      <class id="c3"/>
    </timetable>)";
  ClassesDict classes_dict = get_classes_dict(main_elements(classes_xml, "class"));
  // The class table must be built first, because a whole-class group takes its display name from
  // there while the groups are read.
  GroupsDict groups = get_groups_dict(
      main_elements("<timetable><group id=\"g\" " + GetParam().attrs + "/></timetable>",
               "group"),
      classes_dict);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.at("g").name, GetParam().display_name);
}

// The rows for c3 and c9 mark a difference that is easy to lose. Class c3 is in the table with an
// empty name, so the group becomes empty; c9 is not in the table, so the group keeps "Egész
// osztály". A lookup that treated an empty name as not found would break the c3 row.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupNameTest,
    ::testing::Values(
        GroupCase{R"(name="Egész osztály" classid="c1")", "9.A"},
        // The class table's later element decides.
        GroupCase{R"(name="Egész osztály" classid="c2")", "11.B"},
        GroupCase{R"(name="Egész osztály" classid="c3")", ""},
        // Only the exact name makes a whole-class group.
        GroupCase{R"(name="Egész osztály " classid="c1")", "Egész osztály "},
        GroupCase{R"(name=" Egész osztály" classid="c1")", " Egész osztály"},
        GroupCase{R"(name="egész osztály" classid="c1")", "egész osztály"},
        GroupCase{R"(name="Egész Osztály" classid="c1")", "Egész Osztály"},
        GroupCase{R"(name="EGÉSZ OSZTÁLY" classid="c1")", "EGÉSZ OSZTÁLY"},
        GroupCase{R"(name="Egesz osztaly" classid="c1")", "Egesz osztaly"},
        // The same words with a combining accent are other characters.
        GroupCase{"name=\"Ege\xCC\x81sz osztály\" classid=\"c1\"",
                  "Ege\xCC\x81sz osztály"},
        // Any other group keeps its own name, the class notwithstanding.
        GroupCase{R"(name="1. csoport" classid="c1")", "1. csoport"},
        GroupCase{R"(classid="c1")", ""},
        GroupCase{R"(name="")", ""},
        // A whole-class group of a class the table does not hold keeps its
        // own name.
        GroupCase{R"(name="Egész osztály" classid="c9")", "Egész osztály"},
        GroupCase{R"(name="Egész osztály" classid="C1")", "Egész osztály"},
        GroupCase{R"(name="Egész osztály")", "Egész osztály"}));

TEST(GroupsDict, TheLastGroupWithAnIdWinsWhereverTheClassesStand) {
  // The groups come before the classes in the file.
  const std::string text = R"(<timetable>
      <groups>
        <group id="g1" name="1. csoport" classid="c1"/>
        <group id="g2" name="Egész osztály" classid="c1"/>
        <group id="g1" name="Egész osztály" classid="c2"/>
      </groups>
      <classes>
        <class id="c1" name="9.A"/>
        <class id="c2" name="9.B"/>
      </classes>
    </timetable>)";
  // Each list is picked out of the text by tag, so the classes are complete before the groups are
  // resolved, whatever their order in the text. The later g1 replaces the earlier one whole: its
  // name is resolved through c2 to "9.B", and nothing of "1. csoport" is left.
  GroupsDict groups =
      get_groups_dict(main_elements(text, "group"), get_classes_dict(main_elements(text, "class")));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups.at("g1").name, "9.B");
  EXPECT_EQ(groups.at("g2").name, "9.A");
}

// --- the text of one slot ------------------------------------------------

// Both exports use the ids "*1" and "*10", for different things.
struct DisplayTables {
  SubjectsDict subjects_dict;
  GroupsDict groups_dict;
  // Has the same type as subjects_dict, so the compiler does not notice when the two are swapped;
  // the id "*10", present in both with different short forms, makes the tests notice.
  SubjectsDict subjects_du_dict;
  ClassesDuDict classes_du_dict;
};

// The ids overlap on purpose of the checks: "*10" is "mat" in one export and "szakk" in the other,
// and "*1" is a group of 9.A in one and the class 10.B in the other. Subjects "*11" and "*12"
// exist only in the main export and "*13" only in the afternoon one, so a lookup in the wrong
// table changes the text.
DisplayTables display_tables() {
  const std::string main_xml = R"(<timetable>
      <subject id="*10" name="Matematika" short="mat"/>
      <subject id="*11" name="Osztályfőnöki" short=""/>
      <subject id="*12" name="Testnevelés" short="tesi"/>
      <class id="*5" name="9.A"/>
      <group id="*1" name="Egész osztály" classid="*5"/>
      <group id="*2" name="angol 1"/>
      <group id="*3" name=""/>
    </timetable>)";
  const std::string afternoon_xml = R"(<timetable>
      <subject id="*10" name="Szakkör" short="szakk"/>
      <subject id="*13" name="Korrepetálás" short=""/>
      <class id="*1" name="Tizedik B" short="10.B"/>
      <class id="*2" name="Tizenegyedik C" short="11.C"/>
    </timetable>)";
  // The initializers follow the order of the fields in DisplayTables; a change there has to be
  // made here too.
  return DisplayTables{
      get_subjects_dict(main_elements(main_xml, "subject")),
      get_groups_dict(main_elements(main_xml, "group"),
                      get_classes_dict(main_elements(main_xml, "class"))),
      get_subjects_dict(afternoon_elements(afternoon_xml, "subject")),
      get_class_du_dicts(afternoon_elements(afternoon_xml, "class"))};
}

std::string text_of(const SlotContent& content) {
  // Built at the first call and shared by the later ones, so the XML is parsed once however many
  // slots are checked.
  static const DisplayTables tables = display_tables();
  return slot_text(content, tables.subjects_dict, tables.groups_dict,
                   tables.subjects_du_dict, tables.classes_du_dict);
}

// The inner struct mirrors the three values a SlotContent is built from, which lets each row below
// write them as one braced group.
struct SlotCase {
  struct {
    const char* group;
    const char* subject;
    Export from;
  } slot;
  std::string text;
};
void PrintTo(const SlotCase& c, std::ostream* os) {
  *os << (c.slot.from == Export::main ? "main" : "afternoon") << " group \""
      << c.slot.group << "\" subject \"" << c.slot.subject << '"';
}

class SlotTextTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotTextTest, ShowsGroupAndSubjectShort) {
  // Binds by position, so the names must stay in the order of the members of SlotCase::slot.
  const auto& [group, subject, from] = GetParam().slot;
  EXPECT_EQ(text_of(SlotContent{group, subject, from}), GetParam().text);
}

constexpr Export kMain = Export::main;
constexpr Export kAfternoon = Export::afternoon;

// Known and unknown ids end differently. Subject "*11" is in the table with an empty short form
// and gives "()", while "*13" is not in the main table and gives "(*13)". The first group is the
// text before the first comma, taken untrimmed: ",*1" yields an empty group name and " *1" an id
// that is not found.
INSTANTIATE_TEST_SUITE_P(
    MainExport, SlotTextTest,
    ::testing::Values(
        SlotCase{{"", "", kMain}, "---"},
        // Shown as taken by its subject alone.
        SlotCase{{"*2", "", kMain}, "---"},
        SlotCase{{"*2", "*10", kMain}, "angol 1 (mat)"},
        SlotCase{{"*1", "*10", kMain}, "9.A (mat)"},
        SlotCase{{"*3", "*12", kMain}, " (tesi)"},
        SlotCase{{"*2", "*11", kMain}, "angol 1 ()"},
        // Of several groups the first one is shown.
        SlotCase{{"*2,*1", "*10", kMain}, "angol 1 (mat)"},
        SlotCase{{"*1,*2", "*10", kMain}, "9.A (mat)"},
        SlotCase{{"*1,*99", "*10", kMain}, "9.A (mat)"},
        // Ids the tables do not hold show themselves.
        SlotCase{{"*99", "*10", kMain}, "*99 (mat)"},
        SlotCase{{"*99,*1", "*10", kMain}, "*99 (mat)"},
        SlotCase{{" *1", "*10", kMain}, " *1 (mat)"},
        SlotCase{{"", "*10", kMain}, " (mat)"},
        SlotCase{{",*1", "*10", kMain}, " (mat)"},
        SlotCase{{"*2", "*13", kMain}, "angol 1 (*13)"},
        SlotCase{{"*99", "*98", kMain}, "*99 (*98)"}));

// Subjects "*11" and "*12" are known in the main export alone, so here they show their ids; there
// is no falling back to the other export's table.
INSTANTIATE_TEST_SUITE_P(
    AfternoonExport, SlotTextTest,
    ::testing::Values(
        SlotCase{{"", "", kAfternoon}, "---"},
        SlotCase{{"*1", "", kAfternoon}, "---"},
        // The same ids name other things in the afternoon export.
        SlotCase{{"*1", "*10", kAfternoon}, "10.B (szakk)"},
        SlotCase{{"*2", "*13", kAfternoon}, "11.C ()"},
        // Several classes: the first one is shown.
        SlotCase{{"*2,*1", "*10", kAfternoon}, "11.C (szakk)"},
        SlotCase{{"*9,*1", "*10", kAfternoon}, "*9 (szakk)"},
        SlotCase{{"*9", "*10", kAfternoon}, "*9 (szakk)"},
        SlotCase{{"", "*10", kAfternoon}, " (szakk)"},
        SlotCase{{"*1", "*11", kAfternoon}, "10.B (*11)"},
        SlotCase{{"*1", "*12", kAfternoon}, "10.B (*12)"}));

// A main-export card in period 8 keeps the main export's names; an afternoon
// card in period 8 shows the afternoon export's.
TEST(SlotText, PeriodEightShowsTheNamesOfTheExportThatFilledIt) {
  // Lesson "*2" stands on the second day in period 8, the very slot the afternoon card will take.
  // Lesson "*1" stays alone in period 8 of the first day and in period 9 of the third.
  const std::string main_xml = R"(<timetable>
      <teacher id="*1" short="ABC"/>
      <lesson id="*1" teacherids="*1" subjectid="*10" groupids="*1"/>
      <lesson id="*2" teacherids="*1" subjectid="*10" groupids="*2"/>
      <card lessonid="*1" days="10000" period="8"/>
      <card lessonid="*2" days="01000" period="8"/>
      <card lessonid="*1" days="00100" period="9"/>
    </timetable>)";
  const std::string afternoon_xml = R"(<timetable>
      <teacher id="*1" short="ABC"/>
      <lesson id="*1" teacherids="*1" subjectid="*10" classids="*1"/>
      <card lessonid="*1" days="01000" period="1"/>
    </timetable>)";
  // The order matters: the main grids have to exist before the afternoon cards are added to them,
  // and both exports meet under the teacher's short code "ABC".
  Timetables timetables = create_timetables(main_elements(main_xml, "teacher"),
                                            main_elements(main_xml, "lesson"),
                                            main_elements(main_xml, "card"));
  timetables_append_afternoon(timetables, afternoon_elements(afternoon_xml, "teacher"),
                              afternoon_elements(afternoon_xml, "lesson"),
                              afternoon_elements(afternoon_xml, "card"));
  const Timetable& abc = timetables.at("ABC");
  // Indices are zero-based, the day first and then the period, so [0][7] is period 8 on the first
  // day.
  EXPECT_EQ(text_of(abc[0][7].in_week(0)), "9.A (mat)");
  // The afternoon card's period 1 lands at index 7 and replaces "angol 1 (mat)" there. Its ids
  // "*1" and "*10" are also valid in the main export, so the text shows that the slot remembers
  // where it came from.
  EXPECT_EQ(text_of(abc[1][7].in_week(0)), "10.B (szakk)");
  EXPECT_EQ(text_of(abc[2][8].in_week(0)), "9.A (mat)");
  EXPECT_EQ(text_of(abc[0][0].in_week(0)), "---");
}

}  // namespace
}  // namespace pelvida
