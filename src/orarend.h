// The main export: reading it, its reference tables, the teachers' week grids
// and the classroom table.
#ifndef PELVIDA_ORAREND_H_
#define PELVIDA_ORAREND_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card_slot.h"
#include "platform/file.h"
#include "platform/xml.h"
#include "records.h"
#include "teacher_cards.h"

namespace pelvida {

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
  xml::ElementList weeksdefs_xml;  // the names of the weeks of an A/B timetable
  xml::ElementList periods_xml;    // when each period begins and ends
};

// What the program reads of the main export: its tags, each with the
// attributes read from it; teachers, lessons and cards come first.
const std::vector<xml::Tag>& main_export_tags();

// Parses the main export, "asc/asc.xml" under the working directory, read
// through `load`.
MainExport orarendet_beolvas(const file::LoadFile& load = file::read_file);

// The tables below show each name and short name as printable_text() makes
// it.

// Subject id -> name and short name; the last element with an id wins.
SubjectsDict get_subjects_dict(const xml::ElementList& subjects_xml);

// Class id -> name; the last element with an id wins.
ClassesDict get_classes_dict(const xml::ElementList& classes_xml);

// Group id -> display name. A group named exactly "Egész osztály" shows the
// name of its class (its own name when the class is unknown).
GroupsDict get_groups_dict(const xml::ElementList& groups_xml,
                           const ClassesDict& classes_dict);

// Group id -> the name of the group's class (its classid looked up in
// `classes_dict`), empty when the class is unknown; the last element with
// an id wins.
GroupClassesDict get_group_classes_dict(const xml::ElementList& groups_xml,
                                        const ClassesDict& classes_dict);

// Classroom id -> short and full name, every occupancy flag false.
ClassroomsDict get_classrooms_dict(const xml::ElementList& classrooms_xml);

// Every teacher's week grid, in the order the short codes (as shown, see
// printable_text) first appear among the teachers. A repeated short code
// keeps its first place and gets the grid of the later teacher's id. A
// teacher's grid holds the cards of every lesson whose teacherids (split at
// commas) names the teacher's id, once however often it names it, lesson by
// lesson in export order and card by card in export order, a later card
// overwriting an earlier one in the same slot; a lesson id that stands twice
// takes the later lesson's groups and subject. Cards without a slot (see
// card_slot) are passed over. In a timetable of several weeks, a card fills
// only the weeks it stands in (`card_masks`, by card). With `teacher_cards`,
// it also keeps there the lessons each grid got, their teachers and every
// card of them (see TeacherCards; a teacher key is a teacher id).
Timetables create_timetables(const xml::ElementList& teachers_xml,
                             const xml::ElementList& lessons_xml,
                             const xml::ElementList& cards_xml,
                             const CardMasks& card_masks = {},
                             TeacherCards* teacher_cards = nullptr);

}  // namespace pelvida

#endif  // PELVIDA_ORAREND_H_
