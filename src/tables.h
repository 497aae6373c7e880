// What the loading sequence builds from the two exports and the menu's
// operations read.
#ifndef PELVIDA_TABLES_H_
#define PELVIDA_TABLES_H_

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "card_rooms.h"
#include "kivetelek.h"
#include "period_times.h"
#include "records.h"
#include "slot.h"
#include "teacher_cards.h"
#include "teacher_lookup.h"

namespace pelvida {

// What the loading keeps of one export's cards beyond the grids, for
// covering an absent colleague.
struct ExportCards {
  // The rooms each card names, as places in its export's room table
  // (classrooms_dict or classrooms_du_dict).
  CardRooms card_rooms;
  // Every card each teacher's grid got, by lesson.
  TeacherCards teacher_cards;
};

// The tables the menu works on, built once by the loading sequence and only
// read afterwards.
struct Tables {
  Timetables timetables;
  SubjectsDict subjects_dict;
  GroupsDict groups_dict;
  ClassroomsDict classrooms_dict;
  SubjectsDict subjects_du_dict;
  ClassesDuDict classes_du_dict;
  ClassroomsDuDict classrooms_du_dict;
  // The class of each group of the main export, by the group's id.
  GroupClassesDict group_classes_dict;
  // Of each export, indexed by Export.
  std::array<ExportCards, 2> export_cards;
  // What the answers call each week of a timetable that repeats over
  // several weeks (A/B weeks); empty when every week is the same.
  std::vector<std::string> week_labels;
  PeriodTimes period_times;  // when each period of the day begins and ends
  TeacherLookup teacher_lookup;  // typed codes to teachers, built after loading
  Kivetelek kivetelek = beepitett_kivetelek();  // the exclusion lists in force

  const ExportCards& cards_of(Export from) const {
    return export_cards[static_cast<std::size_t>(from)];
  }
  ExportCards& cards_of(Export from) { return export_cards[static_cast<std::size_t>(from)]; }
};

}  // namespace pelvida

#endif  // PELVIDA_TABLES_H_
