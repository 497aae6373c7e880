#include "orarend_du.h"

#include <array>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <unordered_map>

#include "card_slot.h"
#include "export_lists.h"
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

namespace {

// An afternoon lesson as its cards place it: its content, and the grids of
// its teachers, each once.
struct AfternoonLesson {
  SlotContent content;
  std::size_t first_grid;  // its grids' places are lesson_grids[first_grid ..
  std::size_t end_grid;    // end_grid)
};

}  // namespace

void timetables_append_afternoon(Timetables& timetables,
                                 const xml::ElementList& teachers_du_xml,
                                 const xml::ElementList& lessons_du_xml,
                                 const xml::ElementList& cards_du_xml,
                                 const CardMasks& card_masks) {
  // Afternoon teachers by dense keys of their ids, the first with an id
  // counting, and the week grid of each: its place in `grids`, where every
  // grid stands once (kNoGrid when the teacher's code has none).
  constexpr std::size_t kNoGrid = SIZE_MAX;
  IdKeys teacher_key(teachers_du_xml.size());
  std::vector<std::size_t> grid_of;
  std::vector<Timetable*> grids;
  std::unordered_map<const Timetable*, std::size_t> place_of_grid;
  for (const xml::Element& teacher : teachers_du_xml) {
    auto [id, short_code] = teacher.attrs({"id", "short"});
    if (!teacher_key.insert(id).second) continue;
    Timetable* grid = timetables.find_value(printable_text(short_code));
    if (grid == nullptr) {
      grid_of.push_back(kNoGrid);
      continue;
    }
    auto [at, added] = place_of_grid.try_emplace(grid, grids.size());
    if (added) grids.push_back(grid);
    grid_of.push_back(at->second);
  }

  // Each afternoon lesson resolved once, the first with an id counting: its
  // texts, and its teachers' grids (teacherids split at commas), a grid once
  // however many of the lesson's teacher ids lead to it.
  IdKeys lesson_key(lessons_du_xml.size());
  std::vector<AfternoonLesson> lessons;
  std::vector<std::size_t> lesson_grids;           // places in `grids`
  std::vector<std::size_t> named_by(grids.size());  // per grid: lesson + 1
  TextPool texts;
  for (const xml::Element& lesson : lessons_du_xml) {
    auto [id, teacherids, subjectid, classids] =
        lesson.attrs({"id", "teacherids", "subjectid", "classids"});
    if (!lesson_key.insert(id).second) continue;
    const std::size_t number = lessons.size() + 1;
    AfternoonLesson resolved{{texts(classids), texts(subjectid), Export::afternoon, kNoCard},
                             lesson_grids.size(), 0};
    for_each_piece(teacherids, ',', [&](std::string_view teacher_id) {
      std::optional<IdKeys::Key> teacher = teacher_key.find(teacher_id);
      if (!teacher || grid_of[*teacher] == kNoGrid) return;
      const std::size_t grid = grid_of[*teacher];
      if (named_by[grid] == number) return;
      named_by[grid] = number;
      lesson_grids.push_back(grid);
    });
    resolved.end_grid = lesson_grids.size();
    lessons.push_back(std::move(resolved));
  }

  IdKeys::Key previous = 0;  // the lesson of the card before
  for (std::size_t i = 0; i < cards_du_xml.size(); ++i) {
    const xml::Element card = cards_du_xml[i];
    std::optional<SlotIndex> slot = card_slot(Export::afternoon, card);
    if (!slot) continue;
    std::optional<IdKeys::Key> key = lesson_key.find_near(card.attr("lessonid"), previous);
    if (!key) continue;
    previous = *key;
    AfternoonLesson& lesson = lessons[*key];
    lesson.content.card = static_cast<std::uint32_t>(i);
    for (std::size_t g = lesson.first_grid; g < lesson.end_grid; ++g)
      (*grids[lesson_grids[g]])[slot->nap_idx][slot->ora_idx].place(
          lesson.content, card_masks[i], card_masks.count);
  }
}

}  // namespace pelvida
