// The main export: reading it, its reference tables, the teachers' week grids,
// the classroom table and the display of one teacher's week.
#ifndef PELVIDA_ORAREND_H_
#define PELVIDA_ORAREND_H_

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/xml.h"
#include "records.h"

namespace pelvida {

// Gives a file's bytes; throws xml::FileMissing or xml::FileUnreadable.
using LoadFile = std::function<std::string(const std::string& path)>;

inline constexpr const char* kMainExportPath = "asc/asc.xml";

// The main export's element lists, one per tag the program uses.
struct MainExport {
  xml::ElementList teachers_xml;
  xml::ElementList lessons_xml;
  xml::ElementList cards_xml;
  xml::ElementList subjects_xml;
  xml::ElementList groups_xml;
  xml::ElementList classes_xml;
  xml::ElementList classrooms_xml;
};

// Parses the main export, "asc/asc.xml" under the working directory, read
// through `load`.
MainExport orarendet_beolvas(const LoadFile& load = xml::load_file);

// Subject id -> name and short name; the last element with an id wins.
SubjectsDict get_subjects_dict(const xml::ElementList& subjects_xml);

// Class id -> name; the last element with an id wins.
ClassesDict get_classes_dict(const xml::ElementList& classes_xml);

// Group id -> display name. A group named exactly "Egész osztály" shows the
// name of its class (its own name when the class is unknown).
GroupsDict get_groups_dict(const xml::ElementList& groups_xml,
                           const ClassesDict& classes_dict);

// Classroom id -> short and full name, every occupancy flag false.
ClassroomsDict get_classrooms_dict(const xml::ElementList& classrooms_xml);

// What create_timetable needs of a lesson.
struct LessonDetails {
  std::string subjectid;
  std::string groupids;
};
// What create_timetable needs of a card.
struct CardRecord {
  std::string period;
  std::string days;
  std::string day;  // the older layout's day index, used when `days` is empty
  std::string lessonid;
};
using LessonsId = OrderedMap<LessonDetails>;
using LessonsTeacher = OrderedMap<std::vector<std::string>>;  // lesson ids
using CardsDict = OrderedMap<std::vector<CardRecord>>;        // by lessonid
using TeacherCode = OrderedMap<std::string>;                  // short -> id

// Lesson id -> details, and teacher id -> the ids of the teacher's lessons
// (a lesson goes to every teacher its comma-separated teacherids names).
std::pair<LessonsId, LessonsTeacher> get_lessons_dicts(
    const xml::ElementList& lessons_xml);

// Lesson id -> the lesson's cards in document order.
CardsDict get_cards_dict(const xml::ElementList& cards_xml);

// Teacher short code -> id; a repeated code keeps its place, takes the later id.
TeacherCode get_teacher(const xml::ElementList& teachers_xml);

// The week grid of one teacher from the main export's lessons and cards. A
// card without a school day or a period 1-9 is passed over.
Timetable create_timetable(const std::string& teacher_id,
                           const LessonsId& lessons_id,
                           const LessonsTeacher& lessons_teacher,
                           const CardsDict& cards);

// Every teacher's week grid, in the order the short codes first appear.
Timetables create_timetables(const xml::ElementList& teachers_xml,
                             const xml::ElementList& lessons_xml,
                             const xml::ElementList& cards_xml);

// Finds teachers by what staff type. Built once after loading: for every key
// that is not all capitals, its upper-case form, or ambiguity when two keys
// share one.
struct TeacherCodes {
  std::unordered_map<std::string, const std::string*> by_upper;  // null: ambiguous
};
TeacherCodes build_teacher_codes(const Timetables& timetables);

// The key of `timetables` that the upper-cased typed code names: the code
// itself when it is a key, else the one key whose upper-case form it is.
// nullptr when there is none or more than one.
const std::string* find_teacher(const Timetables& timetables,
                                const TeacherCodes& codes,
                                std::string_view upper_code);

// The text of one slot in the week display: "group (subject)" or "---".
std::string slot_text(const Slot& slot, const SubjectsDict& subjects_dict,
                      const GroupsDict& groups_dict,
                      const SubjectsDict& subjects_du_dict,
                      const ClassesDuDict& classes_du_dict);

// Menu choice 1: asks for a teacher's code and shows the teacher's week as a
// table of nine periods by five days.
void timetable_to_screen(const Timetables& timetables,
                         const SubjectsDict& subjects_dict,
                         const GroupsDict& groups_dict,
                         const SubjectsDict& subjects_du_dict,
                         const ClassesDuDict& classes_du_dict,
                         const TeacherCodes& codes, Console& console);

}  // namespace pelvida

#endif  // PELVIDA_ORAREND_H_
