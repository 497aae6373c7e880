// What the loading sequence builds from the two exports and the menu's
// operations read.
#ifndef PELVIDA_TABLES_H_
#define PELVIDA_TABLES_H_

#include <memory>
#include <string>
#include <vector>

#include "card_rooms.h"
#include "kivetelek.h"
#include "period_times.h"
#include "records.h"
#include "teacher_cards.h"
#include "teacher_lookup.h"

namespace pelvida {

class CoverIndex;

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
  // The rooms each card names, as places in classrooms_dict and in
  // classrooms_du_dict.
  CardRooms main_card_rooms;
  CardRooms afternoon_card_rooms;
  // Every card each teacher's grid got, of either export.
  TeacherCards main_teacher_cards;
  TeacherCards afternoon_teacher_cards;
  // What the answers call each week of a timetable that repeats over
  // several weeks (A/B weeks); empty when every week is the same.
  std::vector<std::string> week_labels;
  PeriodTimes period_times;  // when each period of the day begins and ends
  TeacherLookup teacher_lookup;  // typed codes to teachers, built after loading
  Kivetelek kivetelek = beepitett_kivetelek();  // the exclusion lists in force
  // Who teaches which classes and subjects: built at the first question
  // that needs it (see cover_index_of), and then kept.
  mutable std::shared_ptr<const CoverIndex> cover_index;
};

}  // namespace pelvida

#endif  // PELVIDA_TABLES_H_
