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
#include "teacher_lookup.h"

namespace pelvida {

class TeachingTexts;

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
  // The rooms each card of a slot names (a slot names its card), as places
  // in classrooms_dict and in classrooms_du_dict.
  CardRooms main_card_rooms;
  CardRooms afternoon_card_rooms;
  // What the answers call each week of a timetable that repeats over
  // several weeks (A/B weeks); empty when every week is the same.
  std::vector<std::string> week_labels;
  PeriodTimes period_times;  // when the morning periods begin and end
  TeacherLookup teacher_lookup;  // typed codes to teachers, built after loading
  Kivetelek kivetelek = beepitett_kivetelek();  // the exclusion lists in force
  // Which teachers teach each group and subject: built at the first question
  // that needs it (see teaching_texts_of), and then kept.
  mutable std::shared_ptr<const TeachingTexts> teaching_texts;
};

}  // namespace pelvida

#endif  // PELVIDA_TABLES_H_
