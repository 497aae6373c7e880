#include "orarend_du.h"

#include <array>

#include "card_slot.h"
#include "export_lists.h"
#include "hetek.h"
#include "id_keys.h"
#include "util.h"

namespace pelvida {

namespace {

// A card's days, period, day and weeks are read by card_slot (and the
// attributes read most come first), its classroomids by
// create_classroom_timetables.
const std::array<ListOf<AfternoonExport>, 7> kAfternoonLists = {{
    {{"teacher", {"id", "short"}}, &AfternoonExport::teachers_du_xml},
    {{"lesson", {"id", "teacherids", "subjectid", "classids", "weeks"}},
     &AfternoonExport::lessons_du_xml},
    {{"card", {"days", "period", "lessonid", "classroomids", "day", "weeks"}},
     &AfternoonExport::cards_du_xml},
    {{"classroom", {"id", "short", "name"}}, &AfternoonExport::classrooms_du_xml},
    {{"subject", {"id", "name", "short"}}, &AfternoonExport::subjects_du_xml},
    {{"class", {"id", "short"}}, &AfternoonExport::classes_du_xml},
    {{"weeksdef", {"weeks", "name", "short"}}, &AfternoonExport::weeksdefs_du_xml},
}};

}  // namespace

const std::vector<xml::Tag>& afternoon_export_tags() {
  static const std::vector<xml::Tag> kTags = tags_of(kAfternoonLists);
  return kTags;
}

AfternoonExport orarendet_du_beolvas(const file::LoadFile& load) {
  return lists_by_name(kAfternoonLists, xml::parse(kAfternoonExportPath,
                                                   load(kAfternoonExportPath),
                                                   afternoon_export_tags()));
}

ClassesDuDict get_class_du_dicts(const xml::ElementList& classes_du_xml) {
  ClassesDuDict classes;
  for (const xml::Element& class_element : classes_du_xml)
    classes.insert_or_assign(std::string(class_element.attr("id")),
                             std::string(class_element.attr("short")));
  return classes;
}

ClassroomsDuDict get_classrooms_du_dict(const xml::ElementList& classrooms_du_xml) {
  ClassroomsDuDict classrooms;
  for (const xml::Element& room : classrooms_du_xml)
    classrooms.insert_or_assign(
        std::string(room.attr("id")),
        ClassroomDu{std::string(room.attr("short")), std::string(room.attr("name"))});
  return classrooms;
}

void timetables_append_afternoon(Timetables& timetables,
                                 const xml::ElementList& teachers_du_xml,
                                 const xml::ElementList& lessons_du_xml,
                                 const xml::ElementList& cards_du_xml,
                                 const CardWeeks& weeks) {
  // Afternoon teachers by dense keys of their ids, the first with an id
  // counting, and the week grid of each (none when its code has no grid).
  IdKeys teacher_key(teachers_du_xml.size());
  std::vector<Timetable*> grid_of;
  for (const xml::Element& teacher : teachers_du_xml) {
    auto [id, short_code] = teacher.attrs({"id", "short"});
    if (teacher_key.insert(id).second) grid_of.push_back(timetables.find_value(short_code));
  }
  // Afternoon lessons by dense keys of their ids, the first with an id
  // counting.
  IdKeys lesson_key(lessons_du_xml.size());
  std::vector<xml::Element> lesson_of;
  for (const xml::Element& lesson : lessons_du_xml)
    if (lesson_key.insert(lesson.attr("id")).second) lesson_of.push_back(lesson);

  TextPool texts;
  IdKeys::Key previous = 0;  // the lesson of the card before
  for (std::size_t i = 0; i < cards_du_xml.size(); ++i) {
    const xml::Element card = cards_du_xml[i];
    std::optional<CardSlot> slot = card_slot(Export::afternoon, card);
    if (!slot) continue;
    std::optional<IdKeys::Key> key = lesson_key.find_near(card.attr("lessonid"), previous);
    if (!key) continue;
    previous = *key;
    const xml::Element& lesson = lesson_of[*key];
    const std::string_view subjectid = lesson.attr("subjectid");
    const std::string_view classids = lesson.attr("classids");
    // A lesson of several teachers goes to each of them.
    for_each_piece(lesson.attr("teacherids"), ',', [&](std::string_view teacher_id) {
      std::optional<IdKeys::Key> teacher = teacher_key.find(teacher_id);
      if (!teacher || grid_of[*teacher] == nullptr) return;
      Slot& taken = (*grid_of[*teacher])[slot->nap_idx][slot->ora_idx];
      place_in_weeks(taken, texts(classids), texts(subjectid), Export::afternoon, weeks[i],
                     weeks.count);
    });
  }
}

}  // namespace pelvida
