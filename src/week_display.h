// The display of one teacher's week (menu choice 1): a table of nine periods
// by five days, a cell for each slot.
#ifndef PELVIDA_WEEK_DISPLAY_H_
#define PELVIDA_WEEK_DISPLAY_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "records.h"
#include "teacher_lookup.h"

namespace pelvida {

// How the week display names a slot's content. An id that its table lacks
// is shown itself, with its control characters as U+FFFD (printable_text).

// The group of a lesson: of a morning lesson, the name of its first group;
// of an afternoon lesson, the short name of its classes (the whole list
// looked up, else its first class).
std::string group_text(const SlotContent& content, const GroupsDict& groups_dict,
                       const ClassesDuDict& classes_du_dict);

// The subject of a lesson: its short name, from the table of its export.
std::string subject_text(Export from, std::string_view subject,
                         const SubjectsDict& subjects_dict, const SubjectsDict& subjects_du_dict);
std::string subject_text(const SlotContent& content, const SubjectsDict& subjects_dict,
                         const SubjectsDict& subjects_du_dict);

// The text of a slot's content in one week: "group (subject)" as the two
// functions above name them, or "---" when it shows no lesson.
std::string slot_text(const SlotContent& content, const SubjectsDict& subjects_dict,
                      const GroupsDict& groups_dict, const SubjectsDict& subjects_du_dict,
                      const ClassesDuDict& classes_du_dict);

// Menu choice 1: asks for a teacher's code and shows the teacher's week as a
// table of nine periods by five days. In a timetable of several weeks (one
// label each in `week_labels`), a cell whose text differs from week to week
// has a line for each week: its label, ": " and that week's text.
void timetable_to_screen(const Timetables& timetables,
                         const SubjectsDict& subjects_dict,
                         const GroupsDict& groups_dict,
                         const SubjectsDict& subjects_du_dict,
                         const ClassesDuDict& classes_du_dict,
                         const TeacherLookup& lookup, console::Console& console,
                         const std::vector<std::string>& week_labels = {});

}  // namespace pelvida

#endif  // PELVIDA_WEEK_DISPLAY_H_
