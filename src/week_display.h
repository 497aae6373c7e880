// The display of one teacher's week (menu choice 1): a table of nine periods
// by five days, a cell for each slot.
#ifndef PELVIDA_WEEK_DISPLAY_H_
#define PELVIDA_WEEK_DISPLAY_H_

#include <string>
#include <vector>

#include "platform/console.h"
#include "records.h"
#include "teacher_lookup.h"

namespace pelvida {

// The text of one slot in the week display: "group (subject)" or "---". A
// morning slot names its first group and its subject from the main export's
// tables, an afternoon slot its classes and subject from the afternoon's.
std::string slot_text(const Slot& slot, const SubjectsDict& subjects_dict,
                      const GroupsDict& groups_dict,
                      const SubjectsDict& subjects_du_dict,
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
