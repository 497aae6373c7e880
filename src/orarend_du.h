// The afternoon export: reading it, its class and classroom tables, and the
// merge of its cards into the afternoon periods (8 and 9) of the teachers'
// week grids.
#ifndef PELVIDA_ORAREND_DU_H_
#define PELVIDA_ORAREND_DU_H_

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/file.h"
#include "platform/xml.h"
#include "records.h"

namespace pelvida {

inline constexpr const char* kAfternoonExportPath = "asc/asc_du.xml";

// The afternoon export's element lists, one per tag the program uses.
struct AfternoonExport {
  xml::ElementList teachers_du_xml;
  xml::ElementList lessons_du_xml;
  xml::ElementList cards_du_xml;
  xml::ElementList classrooms_du_xml;
  xml::ElementList subjects_du_xml;
  xml::ElementList classes_du_xml;
};

// Parses the afternoon export, "asc/asc_du.xml", read through `load`.
AfternoonExport orarendet_du_beolvas(const file::LoadFile& load = file::read_file);

// Afternoon class id -> the class's short name; the last element wins.
ClassesDuDict get_class_du_dicts(const xml::ElementList& classes_du_xml);

// Afternoon classroom id -> short and full name; the last element wins.
ClassroomsDuDict get_classrooms_du_dict(const xml::ElementList& classrooms_du_xml);

// The elements of a list by id, the first element with an id winning, so
// that a lookup gives what a search from the start of the list would.
using FirstById = std::unordered_map<std::string_view, const xml::Element*>;
FirstById index_first_by_id(const xml::ElementList& elements);

// What the merge reads of an afternoon lesson.
struct AfternoonLesson {
  std::string teacherids;
  std::string subjectid;
  std::string classids;
};

// The first afternoon lesson with the id; nullopt when there is none.
std::optional<AfternoonLesson> get_lesson_details(std::string_view lesson_id,
                                                  const FirstById& lessons_du);

// The short code of the first afternoon teacher with the id; nullopt when
// there is none.
std::optional<std::string> get_teacher_short(std::string_view teacher_id,
                                             const FirstById& teachers_du);

// Writes every afternoon card into period index 7 (its period 1) or 8 (its
// period 2) of the grid of each teacher its lesson names, found by short
// code among the keys of `timetables`; a later card overwrites an earlier one.
// Cards that cannot be placed are passed over. Morning slots stay untouched.
void timetables_append_afternoon(Timetables& timetables,
                                 const xml::ElementList& teachers_du_xml,
                                 const xml::ElementList& lessons_du_xml,
                                 const xml::ElementList& cards_du_xml);

}  // namespace pelvida

#endif  // PELVIDA_ORAREND_DU_H_
