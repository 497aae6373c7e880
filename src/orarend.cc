#include "orarend.h"

#include <array>
#include <optional>

#include "card_slot.h"
#include "export_lists.h"
#include "id_keys.h"
#include "util.h"

namespace pelvida {

namespace {

// A card's days, period, day and weeks are read by card_slot (and the
// attributes read most come first), its classroomids by
// create_classroom_timetables.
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

// Lists of items by key, all in one array: the items of key k are
// items[start[k] .. start[k + 1]).
template <typename Item>
struct ListsByKey {
  std::vector<Key> start;
  std::vector<Item> items;
};

// The items of `pairs` (key, item) listed by key, in their order within a key.
template <typename Item>
ListsByKey<Item> lists_by_key(std::size_t keys, const std::vector<std::pair<Key, Item>>& pairs) {
  ListsByKey<Item> lists;
  lists.start.assign(keys + 1, 0);
  for (const auto& [key, item] : pairs) ++lists.start[key + 1];
  for (std::size_t k = 0; k < keys; ++k) lists.start[k + 1] += lists.start[k];
  lists.items.resize(pairs.size());
  std::vector<Key> next(lists.start.begin(), lists.start.end() - 1);
  for (const auto& [key, item] : pairs) lists.items[next[key]++] = item;
  return lists;
}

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

// A card that has a slot: where it stands (nap_idx * kPeriods + ora_idx),
// and which card of the export it is.
struct PlacedCard {
  Key slot_at;
  Key card;
};

// The lessons and cards a grid is built from, by dense lesson key.
struct LessonCards {
  // Every slot of a lesson shares one copy of its groups and its subject,
  // and lessons with equal texts share them too.
  TextPool texts;
  // Per lesson key: its groups and subject, from the last lesson with the id.
  std::vector<std::pair<Key, Key>> details;  // keys of `texts`
  // Per grid: its lessons' keys in export order, a lesson element once
  // however often its teacherids names the grid's teacher.
  ListsByKey<Key> lessons_of;
  // Per lesson key: its cards in export order.
  ListsByKey<PlacedCard> cards_of;
};

LessonCards lessons_and_cards(const xml::ElementList& lessons_xml,
                              const xml::ElementList& cards_xml, const IdKeys& grid_of) {
  IdKeys lesson_key(lessons_xml.size());
  LessonCards found;
  found.details.reserve(lessons_xml.size());
  std::vector<std::pair<Key, Key>> grid_lessons;  // grid, lesson key
  grid_lessons.reserve(lessons_xml.size());
  Key previous_grid = 0;  // the grid of the teacher before
  // Per grid, the lesson element that named it last (its place + 1): a
  // teacher named again by the same lesson gets it once, so that a lesson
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
    if (added) found.details.emplace_back();
    found.details[key] = {found.texts.key(groupids), found.texts.key(subjectid)};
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
  found.lessons_of = lists_by_key(grid_of.size(), grid_lessons);
  grid_lessons = {};

  // Cards of no lesson and cards without a slot are never placed.
  std::vector<std::pair<Key, PlacedCard>> lesson_cards;
  lesson_cards.reserve(cards_xml.size());
  Key previous = 0;  // the lesson of the card before
  for (std::size_t i = 0; i < cards_xml.size(); ++i) {
    const xml::Element card = cards_xml[i];
    std::optional<SlotIndex> slot = card_slot(Export::main, card);
    if (!slot) continue;
    if (std::optional<Key> key = lesson_key.find_near(card.attr("lessonid"), previous)) {
      lesson_cards.emplace_back(
          *key, PlacedCard{static_cast<Key>(slot->nap_idx * kPeriods + slot->ora_idx),
                           static_cast<Key>(i)});
      previous = *key;
    }
  }
  found.cards_of = lists_by_key(found.details.size(), lesson_cards);
  return found;
}

}  // namespace

// Works from views into the export instead of copied tables: teachers,
// lessons and cards each in one pass, so loading stays linear in the
// export's size.
Timetables create_timetables(const xml::ElementList& teachers_xml,
                             const xml::ElementList& lessons_xml,
                             const xml::ElementList& cards_xml, const CardMasks& card_masks) {
  std::vector<std::pair<std::string, std::string_view>> codes = teacher_ids_by_code(teachers_xml);
  // The teacher ids that have a grid, each once.
  IdKeys grid_of(codes.size());
  for (const auto& code : codes) grid_of.insert(code.second);
  // The lessons' texts live while the grids are filled, which share them.
  const LessonCards lessons = lessons_and_cards(lessons_xml, cards_xml, grid_of);
  const auto& details = lessons.details;
  const ListsByKey<Key>& lessons_of = lessons.lessons_of;
  const ListsByKey<PlacedCard>& cards_of = lessons.cards_of;

  Timetables timetables;
  timetables.reserve(codes.size());
  for (auto& [short_code, teacher_id] : codes) {
    Timetable& timetable = timetables[std::move(short_code)];
    Key grid = *grid_of.find(teacher_id);
    for (Key l = lessons_of.start[grid]; l < lessons_of.start[grid + 1]; ++l) {
      Key key = lessons_of.items[l];
      SlotContent content{lessons.texts[details[key].first], lessons.texts[details[key].second],
                          Export::main, kNoCard};
      for (Key c = cards_of.start[key]; c < cards_of.start[key + 1]; ++c) {
        const PlacedCard placed = cards_of.items[c];
        content.card = placed.card;
        timetable[placed.slot_at / kPeriods][placed.slot_at % kPeriods].place(
            content, card_masks[placed.card], card_masks.count);
      }
    }
  }
  return timetables;
}

}  // namespace pelvida
