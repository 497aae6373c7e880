#include "orarend.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>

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
const std::array<ListOf<MainExport>, 9> kMainLists = {{
    {{"teacher", {"id", "short"}}, &MainExport::teachers_xml},
    {{"lesson", {"id", "groupids", "subjectid", "teacherids", "weeks"}}, &MainExport::lessons_xml},
    {{"card", {"days", "period", "lessonid", "classroomids", "day", "weeks"}},
     &MainExport::cards_xml},
    {{"subject", {"id", "name", "short"}}, &MainExport::subjects_xml},
    {{"group", {"id", "name", "classid"}}, &MainExport::groups_xml},
    {{"class", {"id", "name"}}, &MainExport::classes_xml},
    {{"classroom", {"id", "short", "name"}}, &MainExport::classrooms_xml},
    {{"weeksdef", {"weeks", "name", "short"}}, &MainExport::weeksdefs_xml},
    {{"period", {"period", "starttime", "endtime"}}, &MainExport::periods_xml},
}};

}  // namespace

const std::vector<xml::Tag>& main_export_tags() {
  static const std::vector<xml::Tag> kTags = tags_of(kMainLists);
  return kTags;
}

MainExport orarendet_beolvas(const file::LoadFile& load) {
  return lists_by_name(kMainLists,
                       xml::parse(kMainExportPath, load(kMainExportPath), main_export_tags()));
}

SubjectsDict get_subjects_dict(const xml::ElementList& subjects_xml) {
  SubjectsDict subjects;
  for (const xml::Element& subject : subjects_xml)
    subjects.insert_or_assign(std::string(subject.attr("id")),
                              Subject{printable_text(subject.attr("name")),
                                      printable_text(subject.attr("short"))});
  return subjects;
}

ClassesDict get_classes_dict(const xml::ElementList& classes_xml) {
  ClassesDict classes;
  for (const xml::Element& class_element : classes_xml)
    classes.insert_or_assign(std::string(class_element.attr("id")),
                             ClassRecord{printable_text(class_element.attr("name"))});
  return classes;
}

GroupsDict get_groups_dict(const xml::ElementList& groups_xml,
                           const ClassesDict& classes_dict) {
  GroupsDict groups;
  for (const xml::Element& group : groups_xml) {
    std::string name = printable_text(group.attr("name"));
    if (name == "Egész osztály") {
      auto found = classes_dict.find(std::string(group.attr("classid")));
      if (found != classes_dict.end()) name = found->second.name;
    }
    groups.insert_or_assign(std::string(group.attr("id")), Group{std::move(name)});
  }
  return groups;
}

GroupClassesDict get_group_classes_dict(const xml::ElementList& groups_xml,
                                        const ClassesDict& classes_dict) {
  GroupClassesDict group_classes;
  for (const xml::Element& group : groups_xml) {
    auto [id, classid] = group.attrs({"id", "classid"});
    auto found = classes_dict.find(classid);
    group_classes.insert_or_assign(std::string(id), found == classes_dict.end()
                                                        ? std::string()
                                                        : found->second.name);
  }
  return group_classes;
}

ClassroomsDict get_classrooms_dict(const xml::ElementList& classrooms_xml) {
  ClassroomsDict classrooms;
  for (const xml::Element& room : classrooms_xml)
    classrooms.insert_or_assign(
        std::string(room.attr("id")),
        Classroom{printable_text(room.attr("short")), printable_text(room.attr("name")), {}});
  return classrooms;
}

namespace {

using Key = IdKeys::Key;

// Teacher short code (as shown, see printable_text) -> id, in the order the
// codes first come; a repeated code takes the later id (as get_teacher keeps
// them).
std::vector<std::pair<std::string, std::string_view>> teacher_ids_by_code(
    const xml::ElementList& teachers_xml) {
  IdKeys code_key(teachers_xml.size());
  std::vector<std::pair<std::string, std::string_view>> codes;
  for (const xml::Element& teacher : teachers_xml) {
    auto [short_code, id] = teacher.attrs({"short", "id"});
    std::string shown = printable_text(short_code);
    auto [key, added] = code_key.insert(shown);
    if (added) codes.emplace_back(std::move(shown), std::string_view());
    codes[key].second = id;
  }
  return codes;
}

// Of each teacher key's lessons, only the last time it names a lesson:
// placing a lesson again takes back every week its first placing took, so
// the grid comes out the same, and a lesson id that many lesson elements
// share costs its cards once per grid.
ListsByKey<Key> last_of_each_lesson(const ListsByKey<Key>& lessons_of,
                                    std::size_t lesson_count) {
  std::vector<Key> seen_in(lesson_count, 0);  // per lesson: the grid that kept it, + 1
  std::vector<Key> kept;
  kept.reserve(lessons_of.items.size());
  std::vector<Key> start(lessons_of.start.size(), 0);
  for (std::size_t grid = 0; grid < lessons_of.keys(); ++grid) {
    const std::span<const Key> lessons = lessons_of.of(grid);
    const std::size_t first = kept.size();
    for (auto lesson = lessons.rbegin(); lesson != lessons.rend(); ++lesson) {
      if (seen_in[*lesson] == grid + 1) continue;
      seen_in[*lesson] = static_cast<Key>(grid + 1);
      kept.push_back(*lesson);
    }
    std::reverse(kept.begin() + static_cast<std::ptrdiff_t>(first), kept.end());
    start[grid + 1] = static_cast<Key>(kept.size());
  }
  return {std::move(start), std::move(kept)};
}

// The lessons and cards the grids are built from, as TeacherCards keeps
// them: lessons by dense key (the last lesson with an id giving its groups
// and subject), each lesson's teacher keys, and each lesson's cards that
// have a slot, in export order. `lessons_of` is left as the export names
// them: a teacher key's lessons in export order, a lesson element once
// however often its teacherids names the key, a lesson id once for each
// element with that id.
TeacherCards lessons_and_cards(const xml::ElementList& lessons_xml,
                               const xml::ElementList& cards_xml, const IdKeys& grid_of) {
  IdKeys lesson_key(lessons_xml.size());
  TextPool texts;
  TeacherCards found;
  found.lesson_texts.reserve(lessons_xml.size());
  std::vector<std::pair<Key, Key>> grid_lessons;  // teacher key, lesson key
  grid_lessons.reserve(lessons_xml.size());
  Key previous_grid = 0;  // the key of the teacher before
  // Per teacher key, the lesson element that named it last (its place + 1):
  // a teacher named again by the same lesson gets it once, so that a lesson
  // naming one teacher thousands of times costs no more than its text.
  std::vector<std::size_t> named_by(grid_of.size(), 0);
  // The table of lesson ids outgrows the caches: the bucket of a lesson a
  // few ahead is asked for while this one goes in.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < lessons_xml.size(); ++i) {
    if (i + kAhead < lessons_xml.size()) lesson_key.prefetch(lessons_xml[i + kAhead].attr("id"));
    auto [id, groupids, subjectid, teacherids] =
        lessons_xml[i].attrs({"id", "groupids", "subjectid", "teacherids"});
    auto [key, added] = lesson_key.insert(id);
    if (added) found.lesson_texts.emplace_back();
    found.lesson_texts[key] = {texts.key(groupids), texts.key(subjectid)};
    // A teacher's lessons mostly come one after another.
    for_each_piece(teacherids, ',', [&, key = key](std::string_view teacher) {
      if (std::optional<Key> grid = grid_of.find_near(teacher, previous_grid)) {
        previous_grid = *grid;
        if (named_by[*grid] == i + 1) return;
        named_by[*grid] = i + 1;
        grid_lessons.emplace_back(*grid, key);
      }
    });
  }
  const std::size_t lesson_count = found.lesson_texts.size();
  found.lessons_of = lists_by_key(grid_of.size(), grid_lessons);
  {
    std::vector<std::pair<Key, Key>> lesson_teachers;  // lesson key, teacher key
    lesson_teachers.reserve(grid_lessons.size());
    for (const auto& [grid, lesson] : grid_lessons) lesson_teachers.emplace_back(lesson, grid);
    grid_lessons = {};
    found.teachers_of = lists_by_key(lesson_count, lesson_teachers);
    if (lesson_count < lessons_xml.size()) {  // some lesson id stands twice
      std::vector<char> seen(grid_of.size(), 0);
      found.teachers_of = first_of_each(found.teachers_of, seen);
    }
  }
  found.texts = texts.take_texts();

  // Cards of no lesson and cards without a slot are never placed.
  std::vector<std::pair<Key, LessonCard>> lesson_cards;
  lesson_cards.reserve(cards_xml.size());
  Key previous = 0;  // the lesson of the card before
  for (std::size_t i = 0; i < cards_xml.size(); ++i) {
    const xml::Element card = cards_xml[i];
    std::optional<SlotIndex> slot = card_slot(Export::main, card);
    if (!slot) continue;
    if (std::optional<Key> key = lesson_key.find_near(card.attr("lessonid"), previous)) {
      lesson_cards.emplace_back(
          *key, LessonCard{static_cast<std::uint32_t>(i),
                           static_cast<std::uint8_t>(slot->nap_idx * kPeriods + slot->ora_idx)});
      previous = *key;
    }
  }
  found.cards_of = lists_by_key(lesson_count, lesson_cards);
  return found;
}

}  // namespace

// Works from views into the export instead of copied tables: teachers,
// lessons and cards each in one pass, so loading stays linear in the
// export's size. Each grid places a card once, and only when a later card
// of its lesson does not take all its weeks in the same slot: a lesson of n
// teachers and n cards in one slot costs n placings, not n * n.
Timetables create_timetables(const xml::ElementList& teachers_xml,
                             const xml::ElementList& lessons_xml,
                             const xml::ElementList& cards_xml, const CardMasks& card_masks,
                             TeacherCards* teacher_cards) {
  std::vector<std::pair<std::string, std::string_view>> codes = teacher_ids_by_code(teachers_xml);
  // The teacher ids that have a grid, each once.
  IdKeys grid_of(codes.size());
  for (const auto& code : codes) grid_of.insert(code.second);
  // The lessons' texts live while the grids are filled, which share them.
  TeacherCards lessons = lessons_and_cards(lessons_xml, cards_xml, grid_of);
  // The cards each grid places: a lesson's cards that no later card of it
  // shadows, so that a grid's work is that of the cards it keeps. Most
  // exports shadow none, and place the lists as they are.
  bool any_shadowed = false;
  {
    std::vector<WeekMask> covered(static_cast<std::size_t>(kDays * kPeriods), 0);
    for (std::size_t lesson = 0; lesson < lessons.cards_of.keys(); ++lesson)
      any_shadowed |= mark_shadowed_cards(lessons.cards_of.of(lesson), card_masks, covered);
  }
  ListsByKey<LessonCard> unshadowed;
  if (any_shadowed) {
    unshadowed.start.reserve(lessons.cards_of.keys() + 1);
    unshadowed.start.push_back(0);
    for (std::size_t lesson = 0; lesson < lessons.cards_of.keys(); ++lesson) {
      for (const LessonCard& card : lessons.cards_of.of(lesson))
        if (!card.shadowed) unshadowed.items.push_back(card);
      unshadowed.start.push_back(static_cast<std::uint32_t>(unshadowed.items.size()));
    }
  }
  const ListsByKey<LessonCard>& cards_placed = any_shadowed ? unshadowed : lessons.cards_of;
  // Each grid places a lesson at the last time the export names it, and
  // lists it (for covering) where it is named first, as placing every naming
  // would have met it.
  ListsByKey<Key> last_naming;
  if (lessons.lesson_texts.size() < lessons_xml.size()) {  // some lesson id stands twice
    last_naming = last_of_each_lesson(lessons.lessons_of, lessons.lesson_texts.size());
    std::vector<char> seen(lessons.lesson_texts.size(), 0);
    lessons.lessons_of = first_of_each(lessons.lessons_of, seen);
  }
  const ListsByKey<Key>& lessons_placed =
      last_naming.start.empty() ? lessons.lessons_of : last_naming;

  Timetables timetables;
  timetables.reserve(codes.size());
  // Per grid: the place of the first teacher who has it, + 1. Teachers of
  // one id get a copy of that teacher's grid instead of placing it again.
  std::vector<std::size_t> built_by(grid_of.size(), 0);
  lessons.key_of_teacher.reserve(codes.size());
  for (auto& [short_code, teacher_id] : codes) {
    const std::size_t place = timetables.size();
    Timetable& timetable = timetables[std::move(short_code)];
    const Key grid = *grid_of.find(teacher_id);
    lessons.key_of_teacher.push_back(grid);
    if (built_by[grid] != 0) {
      timetable = timetables.nth_value(built_by[grid] - 1);
      continue;
    }
    built_by[grid] = place + 1;
    for (Key key : lessons_placed.of(grid)) {
      const SlotContent content{lessons.group_of(key), lessons.subject_of(key), Export::main};
      for (const LessonCard& card : cards_placed.of(key))
        timetable[card.slot_at / kPeriods][card.slot_at % kPeriods].place(
            content, card_masks[card.card], card_masks.count);
    }
  }
  if (teacher_cards) {
    list_teachers_of_keys(lessons, grid_of.size());
    lessons.masks = card_masks;
    *teacher_cards = std::move(lessons);
  }
  return timetables;
}

}  // namespace pelvida
