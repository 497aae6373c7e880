// The afternoon export: reading it, its class and classroom tables, and the
// merge of its cards into the afternoon periods (8 and 9) of the teachers'
// week grids.
#ifndef PELVIDA_ORAREND_DU_H_
#define PELVIDA_ORAREND_DU_H_

#include <string>
#include <vector>

#include "card_slot.h"
#include "platform/file.h"
#include "platform/xml.h"
#include "records.h"
#include "teacher_cards.h"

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
  xml::ElementList weeksdefs_du_xml;  // the names of the weeks of an A/B timetable
  xml::ElementList periods_du_xml;    // when its periods 1 and 2 (the day's 8, 9) run
};

// What the program reads of the afternoon export: its tags, each with the
// attributes read from it.
const std::vector<xml::Tag>& afternoon_export_tags();

// Parses the afternoon export, "asc/asc_du.xml", read through `load`.
AfternoonExport orarendet_du_beolvas(const file::LoadFile& load = file::read_file);

// The tables below show each name and short name as printable_text() makes
// it.

// Afternoon class id -> the class's short name; the last element wins.
ClassesDuDict get_class_du_dicts(const xml::ElementList& classes_du_xml);

// Afternoon classroom id -> short and full name; the last element wins.
ClassroomsDuDict get_classrooms_du_dict(const xml::ElementList& classrooms_du_xml);

// Writes every afternoon card into period index 7 (its period 1) or 8 (its
// period 2) of the grid of each teacher its lesson names, found by short
// code (as shown, see printable_text) among the keys of `timetables`; a later
// card overwrites an earlier one. A card's lesson is the first afternoon
// lesson with exactly its lessonid, and a teacher id (teacherids split at
// commas) names the first afternoon teacher with exactly that id; a grid gets
// a card once however many of its lesson's teacher ids lead to it. An absent
// attribute reads as empty. Cards that cannot be placed are passed over.
// Morning slots stay untouched. In a timetable of several weeks, a card
// fills only the weeks it stands in (`card_masks`, by card). With
// `teacher_cards`, it also keeps there the lessons each grid got, their
// teachers and every card of them (see TeacherCards; a teacher key is a
// teacher's place in `timetables`).
void timetables_append_afternoon(Timetables& timetables,
                                 const xml::ElementList& teachers_du_xml,
                                 const xml::ElementList& lessons_du_xml,
                                 const xml::ElementList& cards_du_xml,
                                 const CardMasks& card_masks = {},
                                 TeacherCards* teacher_cards = nullptr);

}  // namespace pelvida

#endif  // PELVIDA_ORAREND_DU_H_
