#include "orarend_du.h"

#include "card_slot.h"
#include "util.h"

namespace pelvida {

AfternoonExport orarendet_du_beolvas(const file::LoadFile& load) {
  static constexpr const char* kTags[] = {"teacher",   "lesson",  "card",
                                          "classroom", "subject", "class"};
  std::vector<xml::ElementList> lists =
      xml::parse(kAfternoonExportPath, load(kAfternoonExportPath), kTags);
  return AfternoonExport{std::move(lists[0]), std::move(lists[1]),
                         std::move(lists[2]), std::move(lists[3]),
                         std::move(lists[4]), std::move(lists[5])};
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

FirstById index_first_by_id(const xml::ElementList& elements) {
  FirstById index;
  index.reserve(elements.size());
  for (const xml::Element& element : elements)
    index.try_emplace(element.attr("id"), &element);
  return index;
}

std::optional<AfternoonLesson> get_lesson_details(std::string_view lesson_id,
                                                  const FirstById& lessons_du) {
  auto found = lessons_du.find(lesson_id);
  if (found == lessons_du.end()) return std::nullopt;
  const xml::Element& lesson = *found->second;
  return AfternoonLesson{std::string(lesson.attr("teacherids")),
                         std::string(lesson.attr("subjectid")),
                         std::string(lesson.attr("classids"))};
}

std::optional<std::string> get_teacher_short(std::string_view teacher_id,
                                             const FirstById& teachers_du) {
  auto found = teachers_du.find(teacher_id);
  if (found == teachers_du.end()) return std::nullopt;
  return std::string(found->second->attr("short"));
}

void timetables_append_afternoon(Timetables& timetables,
                                 const xml::ElementList& teachers_du_xml,
                                 const xml::ElementList& lessons_du_xml,
                                 const xml::ElementList& cards_du_xml) {
  FirstById lessons_du = index_first_by_id(lessons_du_xml);
  FirstById teachers_du = index_first_by_id(teachers_du_xml);
  for (const xml::Element& card : cards_du_xml) {
    std::optional<CardSlot> slot = card_slot(Export::afternoon, card);
    if (!slot) continue;
    std::optional<AfternoonLesson> lesson =
        get_lesson_details(card.attr("lessonid"), lessons_du);
    if (!lesson) continue;
    // A lesson of several teachers goes to each of them.
    for (std::string_view teacher_id : split_at(lesson->teacherids, ',')) {
      std::optional<std::string> short_code = get_teacher_short(teacher_id, teachers_du);
      if (!short_code) continue;
      Timetable* timetable = timetables.find_value(*short_code);
      if (timetable == nullptr) continue;
      Slot& taken = (*timetable)[slot->nap_idx][slot->ora_idx];
      taken.group = lesson->classids;
      taken.subject = lesson->subjectid;
      taken.from = Export::afternoon;
    }
  }
}

}  // namespace pelvida
