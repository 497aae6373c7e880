#include "cover_index.h"

#include <algorithm>
#include <utility>

#include "id_keys.h"
#include "platform/unicode.h"
#include "week_display.h"

namespace pelvida {

namespace {

// Whether any card of `cards` stands in some week of the cycle.
bool some_card_placed(std::span<const LessonCard> cards, const CardMasks& masks) {
  const WeekMask all = all_weeks(masks.count);
  return std::any_of(cards.begin(), cards.end(),
                     [&](const LessonCard& card) { return (masks[card.card] & all) != 0; });
}

}  // namespace

// What the building of an index needs only while it builds.
class CoverIndex::Builder {
 public:
  Builder(const Tables& tables, CoverIndex& index) : tables_(tables), index_(index) {}

  void build() {
    index_export(Export::main);
    index_export(Export::afternoon);
    index_.lessons_of_class_ = lists_by_key(index_.class_texts_.size(), class_lessons_);
    index_.lessons_of_subject_ = lists_by_key(index_.subject_keys_.size(), subject_lessons_);
    for (TextKey key = 0; key < index_.class_texts_.size(); ++key)
      index_.class_keys_by_upper_.try_emplace(unicode::to_upper(index_.class_texts_[key]), key);
  }

 private:
  TextKey add_class(const std::string& text) {
    auto [at, added] =
        index_.class_keys_.try_emplace(text, static_cast<TextKey>(index_.class_texts_.size()));
    if (added) index_.class_texts_.push_back(text);
    return at->second;
  }

  // Lessons share a few subjects: each text is upper-cased once.
  TextKey add_subject(const std::string& text) {
    if (text.empty()) return kNoText;
    auto [at, added] = subject_as_written_.try_emplace(text, kNoText);
    if (added)
      at->second = index_.subject_keys_
                       .try_emplace(unicode::to_upper(text),
                                    static_cast<TextKey>(index_.subject_keys_.size()))
                       .first->second;
    return at->second;
  }

  void index_export(Export from) {
    const bool main = from == Export::main;
    const TeacherCards& cards = tables_.cards_of(from).teacher_cards;
    ExportIndex& index = index_.exports_[static_cast<std::size_t>(from)];
    index.cards = &cards;
    const std::size_t lesson_count = cards.lesson_texts.size();

    // The class text of each id the lessons' group strings name: a group's
    // class in the main export, a class in the afternoon's.
    IdKeys id_key(main ? tables_.group_classes_dict.size() : tables_.classes_du_dict.size());
    std::vector<TextKey> class_of_id;
    auto add_id = [&](const std::string& id, const std::string& class_text) {
      if (id_key.insert(id).second)
        class_of_id.push_back(class_text.empty() ? kNoText : add_class(class_text));
    };
    if (main) {
      for (const auto& [id, class_text] : tables_.group_classes_dict) add_id(id, class_text);
    } else {
      for (const auto& [id, class_text] : tables_.classes_du_dict) add_id(id, class_text);
    }
    class_seen_.resize(index_.class_texts_.size(), 0);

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
        if (!key || class_of_id[*key] == kNoText || class_seen_[class_of_id[*key]]) continue;
        class_seen_[class_of_id[*key]] = 1;
        lesson_classes.emplace_back(lesson, class_of_id[*key]);
      }
      for (std::size_t i = first; i < lesson_classes.size(); ++i)
        class_seen_[lesson_classes[i].second] = 0;
      index.subjects.push_back(add_subject(subject_text(
          from, cards.subject_of(lesson), tables_.subjects_dict, tables_.subjects_du_dict)));
    }
    index.classes = lists_by_key(lesson_count, lesson_classes);

    // A lesson counts for its teachers when it has a group, a teacher and a
    // card placed.
    for (std::uint32_t lesson = 0; lesson < lesson_count; ++lesson) {
      if (cards.group_of(lesson).empty() || cards.teachers_of.of(lesson).empty() ||
          !some_card_placed(cards.cards_of.of(lesson), cards.masks))
        continue;
      const LessonRef ref{from, lesson};
      for (TextKey class_text : index.classes.of(lesson))
        class_lessons_.emplace_back(class_text, ref);
      if (index.subjects[lesson] != kNoText)
        subject_lessons_.emplace_back(index.subjects[lesson], ref);
    }
  }

  const Tables& tables_;
  CoverIndex& index_;
  TextKeys subject_as_written_;
  std::vector<char> class_seen_;  // per class text, while a lesson's are read
  std::vector<std::pair<std::uint32_t, LessonRef>> class_lessons_;
  std::vector<std::pair<std::uint32_t, LessonRef>> subject_lessons_;
};

CoverIndex::CoverIndex(const Tables& tables) : teacher_count_(tables.timetables.size()) {
  teacher_codes_.reserve(teacher_count_);
  for (std::size_t place = 0; place < teacher_count_; ++place)
    teacher_codes_.push_back(tables.timetables.nth_key(place));
  Builder(tables, *this).build();
}

CoverIndex::TextKey CoverIndex::subject_key(std::string_view text) const {
  if (text.empty()) return kNoText;
  auto found = subject_keys_.find(unicode::to_upper(text));
  return found == subject_keys_.end() ? kNoText : found->second;
}

CoverIndex::TextKey CoverIndex::class_key(std::string_view text) const {
  auto found = class_keys_.find(text);
  return found == class_keys_.end() ? kNoText : found->second;
}

CoverIndex::TextKey CoverIndex::class_key_in_any_case(std::string_view typed) const {
  if (typed.empty()) return kNoText;
  auto found = class_keys_by_upper_.find(unicode::to_upper(typed));
  return found == class_keys_by_upper_.end() ? kNoText : found->second;
}

std::span<const CoverIndex::TextKey> CoverIndex::classes_of(LessonRef lesson) const {
  return of(lesson.from).classes.of(lesson.lesson);
}

std::vector<Fit> CoverIndex::fits(std::span<const TextKey> classes, TextKey subject) const {
  // How each teacher key of each export fits, then each teacher as the
  // better of its two keys. A lesson is judged once: those of the classes
  // first (a class shared), then those of the subject alone.
  std::array<std::vector<Fit>, 2> key_fits;
  std::array<std::vector<char>, 2> judged;
  for (std::size_t e = 0; e < 2; ++e) {
    key_fits[e].assign(exports_[e].cards->teachers_of_key.keys(), Fit::kNone);
    judged[e].assign(exports_[e].subjects.size(), 0);
  }
  auto judge = [&](const LessonRef& ref, Fit fit) {
    const auto e = static_cast<std::size_t>(ref.from);
    if (judged[e][ref.lesson]) return;
    judged[e][ref.lesson] = 1;
    for (std::uint32_t key : exports_[e].cards->teachers_of.of(ref.lesson))
      key_fits[e][key] = std::min(key_fits[e][key], fit);
  };
  for (TextKey class_text : classes)
    for (const LessonRef& ref : lessons_of_class_.of(class_text))
      judge(ref, subject != kNoText && of(ref.from).subjects[ref.lesson] == subject
                     ? Fit::kSubjectAndClass
                     : Fit::kClass);
  if (subject != kNoText)
    for (const LessonRef& ref : lessons_of_subject_.of(subject)) judge(ref, Fit::kSubject);

  std::vector<Fit> fits(teacher_count_, Fit::kNone);
  for (std::size_t e = 0; e < 2; ++e) {
    const std::vector<std::uint32_t>& key_of_teacher = exports_[e].cards->key_of_teacher;
    for (std::size_t teacher = 0; teacher < teacher_count_ && teacher < key_of_teacher.size();
         ++teacher)
      if (key_of_teacher[teacher] < key_fits[e].size())
        fits[teacher] = std::min(fits[teacher], key_fits[e][key_of_teacher[teacher]]);
  }
  return fits;
}

}  // namespace pelvida
