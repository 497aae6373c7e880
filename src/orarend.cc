#include "orarend.h"

#include <cstdint>
#include <optional>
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

namespace {

// The slot (nap_idx * kPeriods + ora_idx) a main-export card fills, or -1
// when it fills none.
int main_card_slot(const xml::Element& card, std::string_view days,
                   std::string_view period_text) {
  std::optional<int> nap_idx = card_nap_idx(card, days);
  if (!nap_idx) return -1;
  std::optional<long> period = whole_number(period_text, kPeriods);
  if (!period || *period < 1) return -1;
  return *nap_idx * kPeriods + static_cast<int>(*period) - 1;
}

using Index = std::uint32_t;

// Ids -> dense keys 0, 1, 2, ... in the order the ids first come. Open
// addressing over one array of (hash, key) words, and a copy of each id in
// one buffer: no allocation per id, and a lookup reads two small arrays
// rather than the document.
class IdKeys {
 public:
  explicit IdKeys(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < 2 * expected) capacity *= 2;
    slots_.assign(capacity, 0);
    starts_.reserve(expected + 1);
    starts_.push_back(0);
  }

  std::size_t size() const { return starts_.size() - 1; }

  // The key of `id`, and whether it was added now.
  std::pair<Index, bool> insert(std::string_view id) {
    if (2 * (size() + 1) > slots_.size()) grow();
    std::uint64_t hash = hash_of(id);
    std::size_t at = locate(id, hash);
    if (slots_[at] != 0) return {key_in(slots_[at]), false};
    auto key = static_cast<Index>(size());
    slots_[at] = (hash << 32) | (std::uint64_t{key} + 1);
    ids_.append(id);
    starts_.push_back(ids_.size());
    return {key, true};
  }

  // The key of `id`, or nullopt.
  std::optional<Index> find(std::string_view id) const {
    std::uint64_t slot = slots_[locate(id, hash_of(id))];
    if (slot == 0) return std::nullopt;
    return key_in(slot);
  }

 private:
  static std::uint64_t hash_of(std::string_view id) {
    return std::hash<std::string_view>{}(id) & 0xFFFFFFFFu;
  }
  static Index key_in(std::uint64_t slot) {
    return static_cast<Index>((slot & 0xFFFFFFFFu) - 1);
  }
  std::string_view id_of(Index key) const {
    return std::string_view(ids_).substr(starts_[key], starts_[key + 1] - starts_[key]);
  }

  // The slot holding `id`, or the empty slot where it would go.
  std::size_t locate(std::string_view id, std::uint64_t hash) const {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      std::uint64_t slot = slots_[at];
      if (slot == 0 || ((slot >> 32) == hash && id_of(key_in(slot)) == id)) return at;
    }
  }

  void grow() {
    std::vector<std::uint64_t> old(2 * slots_.size(), 0);
    old.swap(slots_);
    for (std::uint64_t slot : old)
      if (slot != 0) slots_[locate(id_of(key_in(slot)), slot >> 32)] = slot;
  }

  std::vector<std::uint64_t> slots_;  // hash << 32 | key + 1; 0 is empty
  std::string ids_;                   // every id, one after another
  std::vector<std::size_t> starts_;   // where each key's id starts in ids_
};

// Groups `pairs` (group, item) by group, keeping their order within a group:
// items of group g are items[start[g] .. start[g + 1]).
struct Grouped {
  std::vector<Index> start;
  std::vector<Index> items;
};
Grouped group_by(std::size_t groups, const std::vector<std::pair<Index, Index>>& pairs) {
  Grouped grouped;
  grouped.start.assign(groups + 1, 0);
  for (const auto& [group, item] : pairs) ++grouped.start[group + 1];
  for (std::size_t g = 0; g < groups; ++g) grouped.start[g + 1] += grouped.start[g];
  grouped.items.resize(pairs.size());
  std::vector<Index> next(grouped.start.begin(), grouped.start.end() - 1);
  for (const auto& [group, item] : pairs) grouped.items[next[group]++] = item;
  return grouped;
}

// Teacher short code -> id, in the order the codes first come; a repeated
// code takes the later id (as get_teacher keeps them).
std::vector<std::pair<std::string_view, std::string_view>> teacher_codes(
    const xml::ElementList& teachers_xml) {
  IdKeys code_key(teachers_xml.size());
  std::vector<std::pair<std::string_view, std::string_view>> codes;
  for (const xml::Element& teacher : teachers_xml) {
    auto [short_code, id] = teacher.attrs({"short", "id"});
    auto [key, added] = code_key.insert(short_code);
    if (added) codes.emplace_back(short_code, std::string_view());
    codes[key].second = id;
  }
  return codes;
}

// The lessons and cards a grid is built from, by dense lesson key.
struct LessonCards {
  // Per lesson key: its groups and subject, from the last lesson with the id.
  std::vector<std::pair<std::string_view, std::string_view>> details;
  // Per grid: its lessons' keys in export order, a lesson once for every
  // time its teacherids names the grid's teacher.
  Grouped lessons_of;
  // Per lesson key: the slots of its cards in export order.
  Grouped cards_of;
};

LessonCards lessons_and_cards(const xml::ElementList& lessons_xml,
                              const xml::ElementList& cards_xml, const IdKeys& grid_of) {
  IdKeys lesson_key(lessons_xml.size());
  LessonCards found;
  found.details.reserve(lessons_xml.size());
  std::vector<std::pair<Index, Index>> grid_lessons;  // grid, lesson key
  grid_lessons.reserve(lessons_xml.size());
  for (const xml::Element& lesson : lessons_xml) {
    auto [id, groupids, subjectid, teacherids] =
        lesson.attrs({"id", "groupids", "subjectid", "teacherids"});
    auto [key, added] = lesson_key.insert(id);
    if (added) found.details.emplace_back();
    found.details[key] = {groupids, subjectid};
    for_each_piece(teacherids, ',', [&, key = key](std::string_view teacher) {
      if (std::optional<Index> grid = grid_of.find(teacher))
        grid_lessons.emplace_back(*grid, key);
    });
  }
  found.lessons_of = group_by(grid_of.size(), grid_lessons);
  grid_lessons = {};

  // Cards of no lesson and cards without a slot are never placed.
  std::vector<std::pair<Index, Index>> lesson_cards;  // lesson key, slot
  lesson_cards.reserve(cards_xml.size());
  for (const xml::Element& card : cards_xml) {
    auto [lessonid, days, period] = card.attrs({"lessonid", "days", "period"});
    int slot = main_card_slot(card, days, period);
    if (slot < 0) continue;
    if (std::optional<Index> key = lesson_key.find(lessonid))
      lesson_cards.emplace_back(*key, static_cast<Index>(slot));
  }
  found.cards_of = group_by(found.details.size(), lesson_cards);
  return found;
}

}  // namespace

// Builds what create_timetable builds for every teacher, from views into the
// export instead of copied tables: teachers, lessons and cards each in one
// pass, so loading stays linear in the export's size. The result is the one
// get_lessons_dicts, get_cards_dict, get_teacher and create_timetable give.
Timetables create_timetables(const xml::ElementList& teachers_xml,
                             const xml::ElementList& lessons_xml,
                             const xml::ElementList& cards_xml) {
  std::vector<std::pair<std::string_view, std::string_view>> codes =
      teacher_codes(teachers_xml);
  // The teacher ids that have a grid, each once.
  IdKeys grid_of(codes.size());
  for (const auto& code : codes) grid_of.insert(code.second);
  LessonCards lessons = lessons_and_cards(lessons_xml, cards_xml, grid_of);
  const auto& [details, lessons_of, cards_of] = lessons;

  // Every slot of a lesson shares one copy of its groups and its subject,
  // and lessons with equal texts share them too.
  IdKeys text_key(1024);
  std::vector<SharedText> texts;
  auto shared = [&](std::string_view text) {
    auto [key, added] = text_key.insert(text);
    if (added) texts.emplace_back(text);
    return key;
  };
  constexpr Index kNotYet = ~Index{0};
  std::vector<std::pair<Index, Index>> lesson_texts(details.size(), {kNotYet, kNotYet});

  Timetables timetables;
  timetables.reserve(codes.size());
  for (const auto& [short_code, teacher_id] : codes) {
    Timetable& timetable =
        timetables.try_emplace(std::string(short_code)).first.value();
    Index grid = *grid_of.find(teacher_id);
    for (Index l = lessons_of.start[grid]; l < lessons_of.start[grid + 1]; ++l) {
      Index key = lessons_of.items[l];
      if (cards_of.start[key] == cards_of.start[key + 1]) continue;
      auto& [group_text, subject_text] = lesson_texts[key];
      if (group_text == kNotYet) {
        group_text = shared(details[key].first);
        subject_text = shared(details[key].second);
      }
      for (Index c = cards_of.start[key]; c < cards_of.start[key + 1]; ++c) {
        Index slot_at = cards_of.items[c];
        Slot& slot = timetable[slot_at / kPeriods][slot_at % kPeriods];
        slot.group = texts[group_text];
        slot.subject = texts[subject_text];
        slot.from = Export::main;
      }
    }
  }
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
    std::string label = " ";
    label += std::to_string(ora_idx + 1);
    label += ". óra ";
    std::vector<std::string> row = {std::move(label)};
    for (int nap_idx = 0; nap_idx < kDays; ++nap_idx)
      row.push_back(slot_text(timetable[nap_idx][ora_idx], subjects_dict,
                              groups_dict, subjects_du_dict, classes_du_dict));
    rows.push_back(std::move(row));
  }
  console.out() << render_table(header, rows, console.width()) << "\n";
}

}  // namespace pelvida
