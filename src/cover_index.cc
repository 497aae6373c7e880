#include "cover_index.h"

#include <algorithm>
#include <memory>

#include "id_keys.h"
#include "util.h"
#include "week_display.h"

namespace pelvida {

namespace {

constexpr std::size_t kMain = 0;
constexpr std::size_t kAfternoon = 1;

std::size_t index_of(Export from) { return from == Export::main ? kMain : kAfternoon; }

// Whether any card of `cards` stands in some week of the cycle.
bool some_card_placed(std::span<const LessonCard> cards, const CardMasks& masks) {
  const WeekMask all = all_weeks(masks.count);
  return std::any_of(cards.begin(), cards.end(),
                     [&](const LessonCard& card) { return (masks[card.card] & all) != 0; });
}

}  // namespace

CoverIndex::TextKey CoverIndex::add_class(const std::string& text) {
  auto [at, added] = class_keys_.try_emplace(text, static_cast<TextKey>(class_texts_.size()));
  if (added) class_texts_.push_back(text);
  return at->second;
}

CoverIndex::TextKey CoverIndex::add_subject(const std::string& text) {
  if (text.empty()) return kNoText;
  return subject_keys_.try_emplace(text, static_cast<TextKey>(subject_keys_.size()))
      .first->second;
}

CoverIndex::TextKey CoverIndex::subject_key(std::string_view text) const {
  if (text.empty()) return kNoText;
  auto found = subject_keys_.find(text);
  return found == subject_keys_.end() ? kNoText : found->second;
}

void CoverIndex::index_export(const Tables& tables, Export from,
                              std::vector<char>& class_seen) {
  const bool main = from == Export::main;
  const TeacherCards& cards = main ? tables.main_teacher_cards : tables.afternoon_teacher_cards;
  ExportIndex& index = exports_[index_of(from)];
  const std::size_t lesson_count = cards.lessons.size();

  // The class text of each id the lessons' group strings name: a group's
  // class in the main export, a class in the afternoon's.
  IdKeys id_key(main ? tables.group_classes_dict.size() : tables.classes_du_dict.size());
  std::vector<TextKey> class_of_id;
  auto add_id = [&](const std::string& id, const std::string& class_text) {
    if (id_key.insert(id).second)
      class_of_id.push_back(class_text.empty() ? kNoText : add_class(class_text));
  };
  if (main) {
    for (const auto& [id, class_text] : tables.group_classes_dict) add_id(id, class_text);
  } else {
    for (const auto& [id, class_text] : tables.classes_du_dict) add_id(id, class_text);
  }
  class_seen.resize(class_texts_.size(), 0);

  // Per lesson: its classes, read once from its group string; its subject.
  std::vector<std::pair<std::uint32_t, TextKey>> lesson_classes;
  index.subjects.reserve(lesson_count);
  for (std::uint32_t lesson = 0; lesson < lesson_count; ++lesson) {
    const std::size_t first = lesson_classes.size();
    // Ids are short: the comma is looked for a byte at a time, which for a
    // list of a hundred thousand ids costs less than a call per id.
    const std::string_view group = cards.group_of(lesson);
    for (std::size_t at = 0; at <= group.size();) {
      std::size_t end = at;
      while (end < group.size() && group[end] != ',') ++end;
      const std::optional<IdKeys::Key> key = id_key.find(group.substr(at, end - at));
      at = end + 1;
      if (!key || class_of_id[*key] == kNoText || class_seen[class_of_id[*key]]) continue;
      class_seen[class_of_id[*key]] = 1;
      lesson_classes.emplace_back(lesson, class_of_id[*key]);
    }
    for (std::size_t i = first; i < lesson_classes.size(); ++i)
      class_seen[lesson_classes[i].second] = 0;
    index.subjects.push_back(add_subject(subject_text(
        from, cards.subject_of(lesson), tables.subjects_dict, tables.subjects_du_dict)));
  }
  index.classes = lists_by_key(lesson_count, lesson_classes);

  // Per lesson: the grids that got its cards.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> lesson_grids;
  lesson_grids.reserve(cards.lessons_of.items.size());
  for (std::uint32_t grid = 0; grid < cards.lessons_of.keys(); ++grid)
    for (std::uint32_t lesson : cards.lessons_of.of(grid)) lesson_grids.emplace_back(lesson, grid);
  index.grids = lists_by_key(lesson_count, lesson_grids);
  index.grid_count = cards.lessons_of.keys();
  index.grid_of = cards.grid_of;

  // A lesson counts for its teachers when it has a group and a card placed.
  for (std::uint32_t lesson = 0; lesson < lesson_count; ++lesson) {
    if (cards.group_of(lesson).empty() || index.grids.of(lesson).empty() ||
        !some_card_placed(cards.cards_of.of(lesson), cards.masks))
      continue;
    const LessonRef ref{lesson, from};
    for (TextKey class_text : index.classes.of(lesson)) class_lessons_.emplace_back(class_text, ref);
    if (index.subjects[lesson] != kNoText)
      subject_lessons_.emplace_back(index.subjects[lesson], ref);
  }
}

CoverIndex::CoverIndex(const Tables& tables) : teacher_count_(tables.timetables.size()) {
  std::vector<char> class_seen;
  index_export(tables, Export::main, class_seen);
  index_export(tables, Export::afternoon, class_seen);
  lessons_of_class_ = lists_by_key(class_texts_.size(), class_lessons_);
  lessons_of_subject_ = lists_by_key(subject_keys_.size(), subject_lessons_);
  class_lessons_ = {};
  subject_lessons_ = {};
}

std::span<const CoverIndex::TextKey> CoverIndex::classes_of(Export from,
                                                            std::uint32_t lesson) const {
  return exports_[index_of(from)].classes.of(lesson);
}

CoverIndex::TextKey CoverIndex::subject_of(Export from, std::uint32_t lesson) const {
  const std::vector<TextKey>& subjects = exports_[index_of(from)].subjects;
  return lesson < subjects.size() ? subjects[lesson] : kNoText;
}

std::vector<Fit> CoverIndex::fits(std::span<const TextKey> classes, TextKey subject) const {
  // How each grid fits, then each teacher as the better of its two grids.
  std::vector<Fit> grid_fits[2];
  for (std::size_t e = 0; e < 2; ++e) grid_fits[e].assign(exports_[e].grid_count, Fit::kNone);
  auto better = [&](const LessonRef& ref, Fit fit) {
    const std::size_t e = index_of(ref.from);
    for (std::uint32_t grid : exports_[e].grids.of(ref.lesson))
      grid_fits[e][grid] = std::min(grid_fits[e][grid], fit);
  };
  for (TextKey class_text : classes)
    for (const LessonRef& ref : lessons_of_class_.of(class_text))
      better(ref, subject != kNoText && exports_[index_of(ref.from)].subjects[ref.lesson] == subject
                      ? Fit::kSubjectAndClass
                      : Fit::kClass);
  if (subject != kNoText)
    for (const LessonRef& ref : lessons_of_subject_.of(subject)) better(ref, Fit::kSubject);

  std::vector<Fit> fits(teacher_count_, Fit::kNone);
  for (std::size_t e = 0; e < 2; ++e) {
    const std::vector<std::uint32_t>& grid_of = exports_[e].grid_of;
    for (std::size_t teacher = 0; teacher < teacher_count_ && teacher < grid_of.size();
         ++teacher)
      if (grid_of[teacher] < grid_fits[e].size())
        fits[teacher] = std::min(fits[teacher], grid_fits[e][grid_of[teacher]]);
  }
  return fits;
}

const CoverIndex& cover_index_of(const Tables& tables) {
  if (!tables.cover_index) tables.cover_index = std::make_shared<const CoverIndex>(tables);
  return *tables.cover_index;
}

}  // namespace pelvida
