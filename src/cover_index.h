// Who teaches which classes and which subjects, for covering an absent
// colleague: classes and subjects compared as the texts the school reads
// (a class's name, a subject's short name), never as a group's name, which
// schools repeat in every class ("1. csoport", "Fiúk").
#ifndef PELVIDA_COVER_INDEX_H_
#define PELVIDA_COVER_INDEX_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "key_hash.h"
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

// A lesson of either export: its key in that export's TeacherCards.
struct LessonRef {
  Export from = Export::main;
  std::uint32_t lesson = 0;
  friend bool operator==(const LessonRef&, const LessonRef&) = default;
};

// Built once from the tables, in time linear in them: each lesson's group
// (or class) ids are read once, however many cards and teachers it has. It
// reads the tables' TeacherCards, so it must not outlive them.
class CoverIndex {
 public:
  // A class or subject text's number; kNoText for the empty text, which
  // matches nothing.
  using TextKey = std::uint32_t;
  static constexpr TextKey kNoText = UINT32_MAX;

  explicit CoverIndex(const Tables& tables);

  // The classes of a lesson, each once, in the order of first appearance:
  // of a main lesson, the class of each of its groups; of an afternoon
  // lesson, each of its classes. Unknown ids and empty names are left out.
  std::span<const TextKey> classes_of(LessonRef lesson) const;
  const std::string& class_text(TextKey key) const { return class_texts_[key]; }
  // The key of a class text, compared exactly; kNoText for one that no
  // lesson's class has.
  TextKey class_key(std::string_view text) const;
  // The key of the class a typed name names, letters compared in any case
  // ("11.b" is 11.B); of two classes whose names differ only in case, the
  // first. kNoText for a name no lesson's class has.
  TextKey class_key_in_any_case(std::string_view typed) const;

  // The key of a subject text, letters compared in any case ("Tesi" and
  // "tesi" are one subject): kNoText for the empty text, and for one that no
  // lesson has (which then matches nothing).
  TextKey subject_key(std::string_view text) const;

  // For a lesson of the classes `classes` and the subject `subject`: how
  // each teacher (by place in the timetables) fits it, judged from every
  // lesson of the teacher that has a card in its grid (any week, any day,
  // periods 1-9) and a group: the subject and a class in one lesson, else
  // the subject, else a class, else none. Each lesson found is judged once,
  // however many of the classes it shares.
  std::vector<Fit> fits(std::span<const TextKey> classes, TextKey subject) const;

  // The code of the teacher at `place` in the timetables. The codes lie
  // side by side, so that the lists of free colleagues, which name
  // thousands of them, do not walk the timetables' large entries.
  const std::string& teacher_code(std::uint32_t place) const { return teacher_codes_[place]; }

 private:
  // What the index keeps of one export's lessons.
  struct ExportIndex {
    const TeacherCards* cards = nullptr;
    ListsByKey<TextKey> classes;   // per lesson key
    std::vector<TextKey> subjects;  // per lesson key
  };
  using TextKeys = std::unordered_map<std::string, TextKey, KeyHash, ordered_map::KeyEqual>;
  class Builder;

  const ExportIndex& of(Export from) const { return exports_[static_cast<std::size_t>(from)]; }

  std::size_t teacher_count_ = 0;
  std::vector<std::string> teacher_codes_;  // by place
  std::array<ExportIndex, 2> exports_;  // by Export
  std::vector<std::string> class_texts_;
  TextKeys class_keys_;
  TextKeys class_keys_by_upper_;  // by the upper-cased text
  TextKeys subject_keys_;  // by the upper-cased text
  // Per class and per subject: the lessons that count for their teachers.
  ListsByKey<LessonRef> lessons_of_class_;
  ListsByKey<LessonRef> lessons_of_subject_;
};

// Who teaches what, built at the first question that needs it and kept for
// the rest of the run: most runs never ask.
class LazyCoverIndex {
 public:
  explicit LazyCoverIndex(const Tables& tables) : tables_(tables) {}
  const CoverIndex& get() {
    if (!index_) index_.emplace(tables_);
    return *index_;
  }

 private:
  const Tables& tables_;
  std::optional<CoverIndex> index_;
};

}  // namespace pelvida

#endif  // PELVIDA_COVER_INDEX_H_
