#include "orarend_du.h"

#include <array>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <utility>

#include "card_slot.h"
#include "export_lists.h"
#include "id_keys.h"
#include "lists_by_key.h"
#include "util.h"

namespace pelvida {

namespace {

// A card's days, period, day and weeks are read by card_slot (and the
// attributes read most come first), its classroomids by
// read_card_rooms.
const std::array<ListOf<AfternoonExport>, 8> kAfternoonLists = {{
    {{"teacher", {"id", "short"}}, &AfternoonExport::teachers_du_xml},
    {{"lesson", {"id", "teacherids", "subjectid", "classids", "weeks"}},
     &AfternoonExport::lessons_du_xml},
    {{"card", {"days", "period", "lessonid", "classroomids", "day", "weeks"}},
     &AfternoonExport::cards_du_xml},
    {{"classroom", {"id", "short", "name"}}, &AfternoonExport::classrooms_du_xml},
    {{"subject", {"id", "name", "short"}}, &AfternoonExport::subjects_du_xml},
    {{"class", {"id", "short"}}, &AfternoonExport::classes_du_xml},
    {{"weeksdef", {"weeks", "name", "short"}}, &AfternoonExport::weeksdefs_du_xml},
    {{"period", {"period", "starttime", "endtime"}}, &AfternoonExport::periods_du_xml},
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
                             printable_text(class_element.attr("short")));
  return classes;
}

ClassroomsDuDict get_classrooms_du_dict(const xml::ElementList& classrooms_du_xml) {
  ClassroomsDuDict classrooms;
  for (const xml::Element& room : classrooms_du_xml)
    classrooms.insert_or_assign(
        std::string(room.attr("id")),
        ClassroomDu{printable_text(room.attr("short")), printable_text(room.attr("name"))});
  return classrooms;
}

void timetables_append_afternoon(Timetables& timetables,
                                 const xml::ElementList& teachers_du_xml,
                                 const xml::ElementList& lessons_du_xml,
                                 const xml::ElementList& cards_du_xml,
                                 const CardMasks& card_masks, TeacherCards* teacher_cards) {
  using Key = IdKeys::Key;
  // Afternoon teachers by dense keys of their ids, the first with an id
  // counting, and the place in the timetables of each one's grid (kNoGrid
  // when the teacher's code has none).
  constexpr Key kNoGrid = UINT32_MAX;
  IdKeys teacher_key(teachers_du_xml.size());
  std::vector<Key> grid_of;
  for (const xml::Element& teacher : teachers_du_xml) {
    auto [id, short_code] = teacher.attrs({"id", "short"});
    if (!teacher_key.insert(id).second) continue;
    const std::size_t place = timetables.place_of(printable_text(short_code));
    grid_of.push_back(place == timetables.size() ? kNoGrid : static_cast<Key>(place));
  }

  // Each afternoon lesson resolved once, the first with an id counting: its
  // texts, and its teachers' grids (teacherids split at commas), a grid once
  // however many of the lesson's teacher ids lead to it.
  IdKeys lesson_key(lessons_du_xml.size());
  TextPool texts;
  TeacherCards lessons;
  std::vector<std::pair<Key, Key>> lesson_grids;        // lesson key, grid
  std::vector<Key> named_by(timetables.size(), 0);  // per grid: lesson key + 1
  for (const xml::Element& lesson : lessons_du_xml) {
    auto [id, teacherids, subjectid, classids] =
        lesson.attrs({"id", "teacherids", "subjectid", "classids"});
    if (!lesson_key.insert(id).second) continue;
    const auto key = static_cast<Key>(lessons.lesson_texts.size());
    lessons.lesson_texts.push_back({texts.key(classids), texts.key(subjectid)});
    for_each_piece(teacherids, ',', [&](std::string_view teacher_id) {
      std::optional<Key> teacher = teacher_key.find(teacher_id);
      if (!teacher || grid_of[*teacher] == kNoGrid) return;
      const Key grid = grid_of[*teacher];
      if (named_by[grid] == key + 1) return;
      named_by[grid] = key + 1;
      lesson_grids.emplace_back(key, grid);
    });
  }
  const std::size_t lesson_count = lessons.lesson_texts.size();
  lessons.teachers_of = lists_by_key(lesson_count, lesson_grids);
  const ListsByKey<Key>& grids_of = lessons.teachers_of;

  // The cards that have a slot and a lesson, in export order, and by lesson.
  std::vector<std::pair<Key, LessonCard>> placed;
  Key previous = 0;  // the lesson of the card before
  for (std::size_t i = 0; i < cards_du_xml.size(); ++i) {
    const xml::Element card = cards_du_xml[i];
    std::optional<SlotIndex> slot = card_slot(Export::afternoon, card);
    if (!slot) continue;
    std::optional<Key> key = lesson_key.find_near(card.attr("lessonid"), previous);
    if (!key) continue;
    previous = *key;
    placed.emplace_back(*key, LessonCard{static_cast<std::uint32_t>(i),
                                         static_cast<std::uint8_t>(slot->nap_idx * kPeriods +
                                                                   slot->ora_idx)});
  }
  lessons.cards_of = lists_by_key(lesson_count, placed);
  // A card that later cards of its lesson shadow in its slot changes no
  // grid: a lesson of n teachers and n cards in one slot costs n placings.
  std::vector<char> shadowed(cards_du_xml.size(), 0);
  {
    std::vector<WeekMask> covered(static_cast<std::size_t>(kDays * kPeriods), 0);
    for (std::size_t lesson = 0; lesson < lessons.cards_of.keys(); ++lesson) {
      mark_shadowed_cards(lessons.cards_of.of(lesson), card_masks, covered);
      for (const LessonCard& card : lessons.cards_of.of(lesson))
        shadowed[card.card] = card.shadowed;
    }
  }

  // The timetables' grids by place, found once.
  std::vector<Timetable*> grids(timetables.size(), nullptr);
  for (const auto& [key, card] : placed) {
    if (shadowed[card.card]) continue;
    const SlotContent content{texts[lessons.lesson_texts[key].group],
                              texts[lessons.lesson_texts[key].subject], Export::afternoon};
    for (Key grid : grids_of.of(key)) {
      Timetable*& timetable = grids[grid];
      if (timetable == nullptr) timetable = &timetables.nth_value(grid);
      (*timetable)[card.slot_at / kPeriods][card.slot_at % kPeriods].place(
          content, card_masks[card.card], card_masks.count);
    }
  }

  if (teacher_cards) {
    // A teacher key is a teacher's place. Per place, its lessons, in lesson
    // order.
    std::vector<std::pair<Key, Key>> grid_lessons;
    grid_lessons.reserve(lesson_grids.size());
    for (const auto& [key, grid] : lesson_grids) grid_lessons.emplace_back(grid, key);
    lessons.lessons_of = lists_by_key(timetables.size(), grid_lessons);
    lessons.key_of_teacher.resize(timetables.size());
    for (std::size_t place = 0; place < timetables.size(); ++place)
      lessons.key_of_teacher[place] = static_cast<Key>(place);
    list_teachers_of_keys(lessons, timetables.size());
    lessons.texts = texts.take_texts();
    lessons.masks = card_masks;
    *teacher_cards = std::move(lessons);
  }
}

}  // namespace pelvida
