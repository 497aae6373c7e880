#include "cover_day.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "kivetelek.h"
#include "week_display.h"

namespace pelvida {

namespace {

// One lesson's cards in a slot, as teacher_cards_in_slot() gives them.
struct LessonCards {
  LessonRef lesson;
  std::vector<std::uint32_t> cards;
};

// The cards of `in_slot`, by lesson, lessons in order of first appearance
// (main lessons first; a main and an afternoon lesson are never one).
std::vector<LessonCards> cards_by_lesson(const CardsInSlot& in_slot) {
  std::vector<LessonCards> lessons;
  auto add = [&](Export from, const std::vector<TeacherCard>& cards) {
    for (const TeacherCard& card : cards) {
      const LessonRef ref{from, card.lesson};
      auto found = std::find_if(lessons.begin(), lessons.end(),
                                [&](const LessonCards& l) { return l.lesson == ref; });
      if (found == lessons.end()) {
        lessons.push_back({ref, {}});
        found = std::prev(lessons.end());
      }
      found->cards.push_back(card.card);
    }
  };
  add(Export::main, in_slot.main);
  add(Export::afternoon, in_slot.afternoon);
  return lessons;
}

// The short names of the rooms of `cards` (of export `from`), each once, in
// the order the cards name them; rooms without a short name left out.
std::vector<std::string> room_names(const Tables& tables, Export from,
                                    std::span<const std::uint32_t> cards) {
  std::vector<std::string> names;
  std::unordered_set<std::string_view, KeyHash> named;  // however many rooms the cards name
  for (std::uint32_t card : cards)
    for (std::uint32_t room : tables.cards_of(from).card_rooms.of(card)) {
      const std::string& name = from == Export::main
                                    ? tables.classrooms_dict.nth_value(room).short_
                                    : tables.classrooms_du_dict.nth_value(room).short_;
      if (!name.empty() && named.insert(name).second) names.push_back(name);
    }
  return names;
}

// What is shared by every lesson of one question.
class Gatherer {
 public:
  Gatherer(const Tables& tables, const CoverIndex& index, const CoverQuestion& question)
      : tables_(tables), index_(index), question_(question),
        skip_(tables.timetables.size(), 0), seen_(tables.timetables.size(), 0) {}

  DayToCover gather() {
    DayToCover day{question_, taken_periods(), {}};
    taken_ = &day.taken;
    // Left out of every list: the exclusion list in force, and the absent.
    for (std::size_t t = 0; t < skip_.size(); ++t)
      skip_[t] = is_excluded(tables_.timetables.nth_key(t), tables_.kivetelek.tanarok);
    for (std::uint32_t absent : question_.absent) skip_[absent] = 1;

    for (std::uint32_t absent : question_.absent) {
      const auto& slots = tables_.timetables.nth_value(absent)[question_.nap_idx];
      for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx) {
        const SlotContent& content = slots[ora_idx].in_week(question_.week);
        if (content.taken()) list_period(absent, ora_idx, content, day.listed);
      }
    }
    return day;
  }

 private:
  // Of every teacher, the periods of the day taken in the week.
  std::vector<std::uint16_t> taken_periods() const {
    std::vector<std::uint16_t> taken;
    taken.reserve(tables_.timetables.size());
    for (const auto& [code, timetable] : tables_.timetables) {
      std::uint16_t periods = 0;
      for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx)
        if (timetable[question_.nap_idx][ora_idx].in_week(question_.week).taken())
          periods = static_cast<std::uint16_t>(periods | 1u << ora_idx);
      taken.push_back(periods);
    }
    return taken;
  }

  // Lists the lessons of `absent` in period `ora_idx`, whose week grid
  // shows `content`: one a lesson of its cards there that has a group; the
  // period as the grid shows it when none has.
  void list_period(std::uint32_t absent, int ora_idx, const SlotContent& content,
                   std::vector<ListedLesson>& listed) {
    const CardsInSlot in_slot =
        teacher_cards_in_slot(tables_.cards_of(Export::main).teacher_cards,
                              tables_.cards_of(Export::afternoon).teacher_cards, absent,
                              SlotIndex{question_.nap_idx, ora_idx}, question_.week);
    bool any = false;
    for (const LessonCards& lesson : cards_by_lesson(in_slot)) {
      const TeacherCards& cards = tables_.cards_of(lesson.lesson.from).teacher_cards;
      if (cards.group_of(lesson.lesson.lesson).empty()) continue;
      any = true;
      const SlotContent written{cards.group_of(lesson.lesson.lesson),
                                cards.subject_of(lesson.lesson.lesson), lesson.lesson.from};
      ListedLesson entry = describe(absent, ora_idx, written);
      entry.lesson = lesson.lesson;
      for (CoverIndex::TextKey class_text : index_.classes_of(lesson.lesson))
        entry.classes.push_back(index_.class_text(class_text));
      entry.classes_shown =
          !entry.classes.empty() &&
          !(entry.classes.size() == 1 &&
            entry.classes.front() ==
                group_text(written, tables_.groups_dict, tables_.classes_du_dict));
      entry.rooms = room_names(tables_, lesson.lesson.from, lesson.cards);
      entry.teachers = teachers_of(lesson.lesson);
      entry.candidates =
          candidates(ora_idx, fits_of(lesson.lesson, index_.classes_of(lesson.lesson),
                                      entry.subject));
      listed.push_back(std::move(entry));
    }
    if (any) return;
    ListedLesson entry = describe(absent, ora_idx, content);
    entry.teachers = {absent};
    entry.candidates =
        candidates(ora_idx, index_.fits({}, index_.subject_key(entry.subject)));
    listed.push_back(std::move(entry));
  }

  // A listing of `absent`'s period `ora_idx` whose cell is `content`'s.
  ListedLesson describe(std::uint32_t absent, int ora_idx, const SlotContent& content) const {
    ListedLesson entry;
    entry.absent = absent;
    entry.ora_idx = ora_idx;
    entry.cell = slot_text(content, tables_.subjects_dict, tables_.groups_dict,
                           tables_.subjects_du_dict, tables_.classes_du_dict);
    entry.subject = subject_text(content, tables_.subjects_dict, tables_.subjects_du_dict);
    return entry;
  }

  // The teachers of `lesson`, each once, in the order it names them: each
  // teacher key it names giving every teacher of that key.
  std::vector<std::uint32_t> teachers_of(LessonRef lesson) {
    const TeacherCards& cards = tables_.cards_of(lesson.from).teacher_cards;
    std::vector<std::uint32_t> teachers;
    for (std::uint32_t key : cards.teachers_of.of(lesson.lesson))
      for (std::uint32_t teacher : cards.teachers_of_key.of(key))
        if (!seen_[teacher]) {
          seen_[teacher] = 1;
          teachers.push_back(teacher);
        }
    for (std::uint32_t teacher : teachers) seen_[teacher] = 0;
    return teachers;
  }

  // How each teacher fits `lesson`, judged once a question.
  const std::vector<Fit>& fits_of(LessonRef lesson, std::span<const CoverIndex::TextKey> classes,
                                  const std::string& subject) {
    const std::uint64_t key =
        std::uint64_t{static_cast<std::uint8_t>(lesson.from)} << 32 | lesson.lesson;
    auto [at, added] = fits_.try_emplace(key);
    if (added) at->second = index_.fits(classes, index_.subject_key(subject));
    return at->second;
  }

  // The teachers free in period `ora_idx`, in the order the lists show
  // them, with `fits`.
  std::vector<CoverCandidate> candidates(int ora_idx, const std::vector<Fit>& fits) const {
    std::vector<CoverCandidate> found;
    const unsigned period = 1u << ora_idx;
    for (std::uint32_t t = 0; t < taken_->size(); ++t) {
      const unsigned taken = (*taken_)[t];
      if (skip_[t] || (taken & period)) continue;
      const bool before = (taken & (period - 1)) != 0;
      const bool after = (taken & ~((period << 1) - 1)) != 0;
      int distance = kNoLessonThatDay;
      if (before && after) {
        distance = 0;
      } else {
        for (int other = 0; other < kPeriods; ++other)
          if (taken >> other & 1) distance = std::min(distance, std::abs(other - ora_idx));
      }
      found.push_back({t, fits[t], std::popcount(taken), before && after, distance});
    }
    // Within a list: in the building, then with lessons that day, then none.
    auto presence = [](const CoverCandidate& c) { return c.in_building ? 0 : c.lessons > 0 ? 1 : 2; };
    std::sort(found.begin(), found.end(), [&](const CoverCandidate& a, const CoverCandidate& b) {
      return std::tuple(a.fit, presence(a), a.lessons, a.teacher) <
             std::tuple(b.fit, presence(b), b.lessons, b.teacher);
    });
    return found;
  }

  const Tables& tables_;
  const CoverIndex& index_;
  const CoverQuestion& question_;
  const std::vector<std::uint16_t>* taken_ = nullptr;
  std::vector<char> skip_;  // per teacher: left out of every list
  std::vector<char> seen_;  // per teacher: scratch, all 0 between uses
  std::unordered_map<std::uint64_t, std::vector<Fit>> fits_;  // per lesson
};

}  // namespace

DayToCover gather_cover_day(const Tables& tables, const CoverIndex& index,
                          const CoverQuestion& question) {
  return Gatherer(tables, index, question).gather();
}

}  // namespace pelvida
