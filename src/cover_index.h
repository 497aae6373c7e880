// Who teaches which classes and which subjects, for covering an absent
// colleague: classes and subjects compared as the texts the school reads
// (a class's name, a subject's short name), never as a group's name, which
// schools repeat in every class ("1. csoport", "Fiúk").
#ifndef PELVIDA_COVER_INDEX_H_
#define PELVIDA_COVER_INDEX_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lists_by_key.h"
#include "platform/ordered_map.h"
#include "slot.h"
#include "tables.h"

namespace pelvida {

// How well a free teacher fits a lesson to cover, best first.
enum class Fit : std::uint8_t {
  kSubjectAndClass,  // teaches the lesson's subject to one of its classes
  kSubject,          // teaches its subject
  kClass,            // teaches one of its classes
  kNone,
};

// Built once from the tables, in time linear in them: each lesson's group
// (or class) ids are read once, however many cards and teachers it has.
class CoverIndex {
 public:
  // A class or subject text's number; kNoText for the empty text, which
  // matches nothing.
  using TextKey = std::uint32_t;
  static constexpr TextKey kNoText = UINT32_MAX;

  explicit CoverIndex(const Tables& tables);

  // The classes of a lesson of export `from` (its key in that export's
  // TeacherCards), each once, in the order of first appearance: of a main
  // lesson, the class of each of its groups; of an afternoon lesson, each of
  // its classes. Unknown ids and empty names are left out.
  std::span<const TextKey> classes_of(Export from, std::uint32_t lesson) const;
  const std::string& class_text(TextKey key) const { return class_texts_[key]; }

  // The subject text of a lesson of export `from`, as the week display
  // shows it; kNoText when it is empty.
  TextKey subject_of(Export from, std::uint32_t lesson) const;
  // The key of a subject text: kNoText for the empty text, and for one that
  // no lesson has (which then matches nothing).
  TextKey subject_key(std::string_view text) const;

  // For a lesson of the classes `classes` and the subject `subject`: how
  // each teacher (by place in the timetables) fits it, judged from every
  // lesson of the teacher that has a card in its grid (any week, any day,
  // periods 1-9) and a group: the subject and a class in one lesson, else
  // the subject, else a class, else none.
  std::vector<Fit> fits(std::span<const TextKey> classes, TextKey subject) const;

 private:
  // A lesson of either export.
  struct LessonRef {
    std::uint32_t lesson = 0;
    Export from = Export::main;
  };
  // What the index keeps of one export's lessons.
  struct ExportIndex {
    ListsByKey<TextKey> classes;      // per lesson key
    std::vector<TextKey> subjects;    // per lesson key
    ListsByKey<std::uint32_t> grids;  // per lesson key: the grids it is in
    std::vector<std::uint32_t> grid_of;  // per teacher: its grid
    std::size_t grid_count = 0;
  };
  using TextKeys = std::unordered_map<std::string, TextKey, ordered_map::KeyHash,
                                      ordered_map::KeyEqual>;

  void index_export(const Tables& tables, Export from, std::vector<char>& class_seen);
  TextKey add_class(const std::string& text);
  TextKey add_subject(const std::string& text);

  std::size_t teacher_count_ = 0;
  ExportIndex exports_[2];  // by Export
  std::vector<std::string> class_texts_;
  TextKeys class_keys_;
  TextKeys subject_keys_;
  // Per class and per subject: the lessons taught, a grid's card placed.
  ListsByKey<LessonRef> lessons_of_class_;
  ListsByKey<LessonRef> lessons_of_subject_;
  // Filled while the exports are indexed, then listed by key.
  std::vector<std::pair<std::uint32_t, LessonRef>> class_lessons_;
  std::vector<std::pair<std::uint32_t, LessonRef>> subject_lessons_;
};

// The index of `tables`, built at the first call and kept in them.
const CoverIndex& cover_index_of(const Tables& tables);

}  // namespace pelvida

#endif  // PELVIDA_COVER_INDEX_H_
