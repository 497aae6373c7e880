#include "orarend.h"

#include <ostream>

#include "platform/table.h"
#include "platform/unicode.h"
#include "seged.h"

namespace pelvida {

MainExport orarendet_beolvas(const LoadFile& load) {
  static constexpr const char* kTags[] = {"teacher", "lesson", "card", "subject",
                                          "group", "class", "classroom"};
  std::vector<xml::ElementList> lists =
      xml::parse(kMainExportPath, load(kMainExportPath), kTags);
  return MainExport{std::move(lists[0]), std::move(lists[1]), std::move(lists[2]),
                    std::move(lists[3]), std::move(lists[4]), std::move(lists[5]),
                    std::move(lists[6])};
}

SubjectsDict get_subjects_dict(const xml::ElementList& subjects_xml) {
  SubjectsDict subjects;
  for (const xml::Element& subject : subjects_xml)
    subjects.insert_or_assign(std::string(subject.attr("id")),
                              Subject{std::string(subject.attr("name")),
                                      std::string(subject.attr("short"))});
  return subjects;
}

ClassesDict get_classes_dict(const xml::ElementList& classes_xml) {
  ClassesDict classes;
  for (const xml::Element& class_element : classes_xml)
    classes.insert_or_assign(std::string(class_element.attr("id")),
                             ClassRecord{std::string(class_element.attr("name"))});
  return classes;
}

GroupsDict get_groups_dict(const xml::ElementList& groups_xml,
                           const ClassesDict& classes_dict) {
  GroupsDict groups;
  for (const xml::Element& group : groups_xml) {
    std::string name(group.attr("name"));
    if (name == "Egész osztály") {
      auto found = classes_dict.find(std::string(group.attr("classid")));
      if (found != classes_dict.end()) name = found->second.name;
    }
    groups.insert_or_assign(std::string(group.attr("id")), Group{std::move(name)});
  }
  return groups;
}

ClassroomsDict get_classrooms_dict(const xml::ElementList& classrooms_xml) {
  ClassroomsDict classrooms;
  for (const xml::Element& room : classrooms_xml)
    classrooms.insert_or_assign(
        std::string(room.attr("id")),
        Classroom{std::string(room.attr("short")), std::string(room.attr("name")), {}});
  return classrooms;
}

std::pair<LessonsId, LessonsTeacher> get_lessons_dicts(
    const xml::ElementList& lessons_xml) {
  LessonsId lessons_id;
  for (const xml::Element& lesson : lessons_xml)
    lessons_id.insert_or_assign(std::string(lesson.attr("id")),
                                LessonDetails{std::string(lesson.attr("subjectid")),
                                              std::string(lesson.attr("groupids"))});
  LessonsTeacher lessons_teacher;
  for (const xml::Element& lesson : lessons_xml) {
    std::string id(lesson.attr("id"));
    for (std::string_view teacher : split_at(lesson.attr("teacherids"), ','))
      lessons_teacher[std::string(teacher)].push_back(id);
  }
  return {std::move(lessons_id), std::move(lessons_teacher)};
}

CardsDict get_cards_dict(const xml::ElementList& cards_xml) {
  CardsDict cards;
  for (const xml::Element& card : cards_xml) {
    std::string lessonid(card.attr("lessonid"));
    cards[lessonid].push_back(CardRecord{std::string(card.attr("period")),
                                         std::string(card.attr("days")),
                                         std::string(card.attr("day")), lessonid});
  }
  return cards;
}

TeacherCode get_teacher(const xml::ElementList& teachers_xml) {
  TeacherCode teacher_code;
  for (const xml::Element& teacher : teachers_xml)
    teacher_code.insert_or_assign(std::string(teacher.attr("short")),
                                  std::string(teacher.attr("id")));
  return teacher_code;
}

Timetable create_timetable(const std::string& teacher_id,
                           const LessonsId& lessons_id,
                           const LessonsTeacher& lessons_teacher,
                           const CardsDict& cards) {
  Timetable timetable;  // every slot starts empty
  auto lessons = lessons_teacher.find(teacher_id);
  if (lessons == lessons_teacher.end()) return timetable;
  for (const std::string& lesson_id : lessons->second) {
    auto lesson_cards = cards.find(lesson_id);
    if (lesson_cards == cards.end()) continue;
    for (const CardRecord& card : lesson_cards->second) {
      std::optional<int> nap_idx = card_nap_idx(card.days, card.day);
      std::optional<long> period = whole_number(card.period, kPeriods);
      if (!nap_idx || !period || *period < 1) continue;
      auto lesson = lessons_id.find(card.lessonid);
      if (lesson == lessons_id.end()) continue;
      Slot& slot = timetable[*nap_idx][*period - 1];
      slot.group = lesson->second.groupids;
      slot.subject = lesson->second.subjectid;
      slot.from = Export::main;
    }
  }
  return timetable;
}

Timetables create_timetables(const xml::ElementList& teachers_xml,
                             const xml::ElementList& lessons_xml,
                             const xml::ElementList& cards_xml) {
  auto [lessons_id, lessons_teacher] = get_lessons_dicts(lessons_xml);
  CardsDict cards = get_cards_dict(cards_xml);
  TeacherCode teacher_code = get_teacher(teachers_xml);
  Timetables timetables;
  timetables.reserve(teacher_code.size());
  for (const auto& [short_code, teacher_id] : teacher_code)
    timetables.insert_or_assign(
        short_code, create_timetable(teacher_id, lessons_id, lessons_teacher, cards));
  return timetables;
}

TeacherCodes build_teacher_codes(const Timetables& timetables) {
  TeacherCodes codes;
  for (const auto& entry : timetables) {
    const std::string& key = entry.first;
    std::string upper = unicode::to_upper(key);
    if (upper == key) continue;  // found as it is typed, upper-cased
    auto [at, inserted] = codes.by_upper.try_emplace(std::move(upper), &key);
    if (!inserted) at->second = nullptr;
  }
  return codes;
}

const std::string* find_teacher(const Timetables& timetables,
                                const TeacherCodes& codes,
                                std::string_view upper_code) {
  std::string code(upper_code);
  auto key = timetables.find(code);
  if (key != timetables.end()) return &key->first;
  auto found = codes.by_upper.find(code);
  return found == codes.by_upper.end() ? nullptr : found->second;
}

namespace {

const std::string& subject_short(const SubjectsDict& subjects, const std::string& id) {
  auto found = subjects.find(id);
  return found == subjects.end() ? id : found->second.short_;
}

}  // namespace

std::string slot_text(const Slot& slot, const SubjectsDict& subjects_dict,
                      const GroupsDict& groups_dict,
                      const SubjectsDict& subjects_du_dict,
                      const ClassesDuDict& classes_du_dict) {
  if (slot.subject.empty()) return "---";
  std::string who;
  std::string what;
  if (slot.from == Export::main) {
    // Every group id is a key in a sound export; the first one is shown.
    std::string first(split_at(slot.group, ',').front());
    auto group = groups_dict.find(first);
    who = group == groups_dict.end() ? first : group->second.name;
    what = subject_short(subjects_dict, slot.subject);
  } else {
    auto whole = classes_du_dict.find(slot.group);
    if (whole != classes_du_dict.end()) {
      who = whole->second;
    } else {
      std::string first(split_at(slot.group, ',').front());
      auto class_du = classes_du_dict.find(first);
      who = class_du == classes_du_dict.end() ? first : class_du->second;
    }
    what = subject_short(subjects_du_dict, slot.subject);
  }
  return who + " (" + what + ")";
}

void timetable_to_screen(const Timetables& timetables,
                         const SubjectsDict& subjects_dict,
                         const GroupsDict& groups_dict,
                         const SubjectsDict& subjects_du_dict,
                         const ClassesDuDict& classes_du_dict,
                         const TeacherCodes& codes, Console& console) {
  std::string code = unicode::to_upper(ask(console, "Add meg a tanár kódját! "));
  const std::string* key = find_teacher(timetables, codes, code);
  if (key == nullptr) {
    console.out() << "HIBA!\nIlyen kóddal nem találtam tanárt az órarendben.\n";
    return;
  }
  const Timetable& timetable = timetables.find(*key)->second;

  std::vector<std::string> header = {""};
  header.insert(header.end(), kDayNames.begin(), kDayNames.end());
  std::vector<std::vector<std::string>> rows;
  for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx) {
    std::vector<std::string> row = {" " + std::to_string(ora_idx + 1) + ". óra "};
    for (int nap_idx = 0; nap_idx < kDays; ++nap_idx)
      row.push_back(slot_text(timetable[nap_idx][ora_idx], subjects_dict,
                              groups_dict, subjects_du_dict, classes_du_dict));
    rows.push_back(std::move(row));
  }
  console.out() << render_table(header, rows) << "\n";
}

}  // namespace pelvida
