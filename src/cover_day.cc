#include "cover_day.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <string_view>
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

// The full name of the subject `subject` (an id of export `from`), else its
// short name as the week grid shows it.
std::string subject_name(const Tables& tables, Export from, std::string_view subject) {
  const SubjectsDict& subjects =
      from == Export::main ? tables.subjects_dict : tables.subjects_du_dict;
  auto found = subjects.find(subject);
  if (found != subjects.end() && !found->second.name.empty()) return found->second.name;
  return subject_text(from, subject, tables.subjects_dict, tables.subjects_du_dict);
}

// What is shared by every lesson of one question.
class Gatherer {
 public:
  Gatherer(const Tables& tables, const CoverIndex& index, const CoverQuestion& question,
           const std::function<void(const DayToCover&, const ListedLesson&)>& visit)
      : tables_(tables), index_(index), question_(question), visit_(visit),
        seen_(tables.timetables.size(), 0) {
    for (const ClassAway& away : question.classes_away)
      if (away.class_key != CoverIndex::kNoText) class_away_[away.class_key] |= away.periods.mask();
  }

  // The day; its lessons listed when `list`.
  DayToCover gather(bool list) {
    const std::size_t teachers = tables_.timetables.size();
    day_.question = question_;
    day_.away.assign(teachers, 0);
    for (const Absence& absence : question_.absent)
      day_.away[absence.teacher] |= absence.periods.mask();
    day_.excluded.resize(teachers);
    for (std::size_t t = 0; t < teachers; ++t)
      day_.excluded[t] = is_excluded(tables_.timetables.nth_key(t), tables_.kivetelek.tanarok);
    day_.taken = taken_periods();
    if (!list) return std::move(day_);

    for (const Absence& absence : question_.absent) {
      const auto& slots = tables_.timetables.nth_value(absence.teacher)[question_.nap_idx];
      for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx) {
        const SlotContent& content = slots[ora_idx].in_week(question_.week);
        if (content.taken() && absence.periods.holds(ora_idx + 1))
          list_period(absence.teacher, ora_idx, content);
      }
    }
    return std::move(day_);
  }

 private:
  // Whether every class of `lesson` is away in period `ora_idx`; never for
  // a lesson of no class.
  bool classes_away(LessonRef lesson, int ora_idx) const {
    const std::span<const CoverIndex::TextKey> classes = index_.classes_of(lesson);
    return !classes.empty() && std::all_of(classes.begin(), classes.end(), [&](auto key) {
      auto away = class_away_.find(key);
      return away != class_away_.end() && (away->second >> ora_idx & 1);
    });
  }

  // The cards of `teacher` in period `ora_idx`, by lesson.
  std::vector<LessonCards> lessons_in(std::uint32_t teacher, int ora_idx) const {
    return cards_by_lesson(
        teacher_cards_in_slot(tables_.cards_of(Export::main).teacher_cards,
                              tables_.cards_of(Export::afternoon).teacher_cards, teacher,
                              SlotIndex{question_.nap_idx, ora_idx}, question_.week));
  }

  // Of every teacher, the periods of the day they teach in the week: their
  // periods away left out, and a period whose every lesson has its classes
  // away (a period whose cards name no lesson is taught).
  std::vector<std::uint16_t> taken_periods() const {
    std::uint16_t classes_away_then = 0;
    for (const auto& [key, periods] : class_away_) classes_away_then |= periods;
    std::vector<std::uint16_t> taken;
    taken.reserve(tables_.timetables.size());
    for (const auto& [code, timetable] : tables_.timetables) {
      const auto teacher = static_cast<std::uint32_t>(taken.size());
      std::uint16_t periods = 0;
      for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx)
        if (timetable[question_.nap_idx][ora_idx].in_week(question_.week).taken())
          periods = static_cast<std::uint16_t>(periods | 1u << ora_idx);
      periods &= static_cast<std::uint16_t>(~day_.away[teacher]);
      for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx) {
        if (!(periods & classes_away_then & 1u << ora_idx)) continue;
        const std::vector<LessonCards> lessons = lessons_in(teacher, ora_idx);
        if (!lessons.empty() && std::all_of(lessons.begin(), lessons.end(), [&](const auto& l) {
              return classes_away(l.lesson, ora_idx);
            }))
          periods = static_cast<std::uint16_t>(periods & ~(1u << ora_idx));
      }
      taken.push_back(periods);
    }
    return taken;
  }

  // Lists the lessons of `absent` in period `ora_idx`, whose week grid
  // shows `content`: one a lesson of its cards there that has a group; the
  // period as the grid shows it when none has.
  void list_period(std::uint32_t absent, int ora_idx, const SlotContent& content) {
    bool any = false;
    for (const LessonCards& lesson : lessons_in(absent, ora_idx)) {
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
          !entry.classes.empty() && !(entry.classes.size() == 1 && entry.classes.front() == entry.group);
      entry.rooms = room_names(tables_, lesson.lesson.from, lesson.cards);
      entry.teachers = teachers_of(lesson.lesson);
      entry.classes_away = classes_away(lesson.lesson, ora_idx);
      if (!entry.classes_away)
        entry.fitting = fitting_of(lesson.lesson, index_.classes_of(lesson.lesson), entry.subject);
      add(std::move(entry));
    }
    if (any) return;
    ListedLesson entry = describe(absent, ora_idx, content);
    entry.teachers = {absent};
    entry.fitting = fitting(index_.fits({}, index_.subject_key(entry.subject)));
    add(std::move(entry));
  }

  void add(ListedLesson entry) {
    day_.listed.push_back(std::move(entry));
    if (visit_) visit_(day_, day_.listed.back());
  }

  // A listing of `absent`'s period `ora_idx` whose cell is `content`'s.
  ListedLesson describe(std::uint32_t absent, int ora_idx, const SlotContent& content) const {
    ListedLesson entry;
    entry.absent = absent;
    entry.ora_idx = ora_idx;
    entry.cell = slot_text(content, tables_.subjects_dict, tables_.groups_dict,
                           tables_.subjects_du_dict, tables_.classes_du_dict);
    entry.subject = subject_text(content, tables_.subjects_dict, tables_.subjects_du_dict);
    entry.subject_name = subject_name(tables_, content.from, content.subject);
    entry.group = group_text(content, tables_.groups_dict, tables_.classes_du_dict);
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

  // The teachers of `fits` that fit at all, by place, kept without room
  // to spare: a day of a thousand lessons keeps a thousand of these.
  static std::shared_ptr<const LessonFits> fitting(const std::vector<Fit>& fits) {
    std::size_t count = 0;
    for (Fit fit : fits) count += fit != Fit::kNone ? 1 : 0;
    auto found = std::make_shared<LessonFits>();
    found->reserve(count);
    for (std::uint32_t t = 0; t < fits.size(); ++t)
      if (fits[t] != Fit::kNone) found->emplace_back(t, fits[t]);
    return found;
  }

  // Who fits `lesson`, judged once a question and shared by its listings.
  const std::shared_ptr<const LessonFits>& fitting_of(
      LessonRef lesson, std::span<const CoverIndex::TextKey> classes, const std::string& subject) {
    const std::uint64_t key =
        std::uint64_t{static_cast<std::uint8_t>(lesson.from)} << 32 | lesson.lesson;
    auto [at, added] = fitting_.try_emplace(key);
    if (added) at->second = fitting(index_.fits(classes, index_.subject_key(subject)));
    return at->second;
  }

  const Tables& tables_;
  const CoverIndex& index_;
  const CoverQuestion& question_;
  const std::function<void(const DayToCover&, const ListedLesson&)>& visit_;
  DayToCover day_;
  // Per class key away: the periods it is away.
  std::unordered_map<CoverIndex::TextKey, std::uint16_t> class_away_;
  std::vector<char> seen_;  // per teacher: scratch, all 0 between uses
  // Per lesson: who fits it.
  std::unordered_map<std::uint64_t, std::shared_ptr<const LessonFits>> fitting_;
};

}  // namespace

Fit ListedLesson::fit_of(std::uint32_t teacher) const {
  if (!fitting) return Fit::kNone;
  auto found = std::lower_bound(fitting->begin(), fitting->end(), teacher,
                                [](const auto& entry, std::uint32_t t) { return entry.first < t; });
  return found != fitting->end() && found->first == teacher ? found->second : Fit::kNone;
}

int lesson_distance(unsigned periods, int ora_idx) {
  const unsigned period = 1u << ora_idx;
  const unsigned before = periods & (period - 1);
  const unsigned after = periods & ~((period << 1) - 1);
  if (before != 0 && after != 0) return 0;
  if (before != 0) return ora_idx - (std::bit_width(before) - 1);
  if (after != 0) return std::countr_zero(after) - ora_idx;
  return kNoLessonThatDay;
}

CoverCandidate DayToCover::candidate(std::uint32_t teacher, const ListedLesson& lesson,
                                     Fit fit) const {
  const unsigned periods = taken[teacher];
  const int distance = lesson_distance(periods, lesson.ora_idx);
  return {teacher, fit, std::popcount(periods), distance == 0, distance};
}

std::vector<CoverCandidate> candidates_of(const DayToCover& day, const ListedLesson& lesson) {
  std::vector<CoverCandidate> free;
  if (lesson.classes_away) return free;
  // The free colleagues by place, each one's fit read off the lesson's
  // list (by place too) in step.
  static const LessonFits kNobodyFits;
  const LessonFits& fits = lesson.fitting ? *lesson.fitting : kNobodyFits;
  auto fit = fits.begin();
  for (std::uint32_t t = 0; t < day.taken.size(); ++t) {
    if (!day.is_free(t, lesson.ora_idx)) continue;
    while (fit != fits.end() && fit->first < t) ++fit;
    free.push_back(day.candidate(t, lesson, fit != fits.end() && fit->first == t ? fit->second
                                                                                  : Fit::kNone));
  }
  // Within a list: in the building, then with lessons that day, then none;
  // then the fewer lessons, then by place. The keys are a few small
  // numbers, so a counting sort, which keeps the order by place within a
  // key, orders a list of thousands in one pass.
  constexpr int kFits = 4, kPresences = 3, kCounts = kPeriods + 1;
  static_assert(static_cast<int>(Fit::kNone) == kFits - 1);
  auto key = [](const CoverCandidate& c) {
    const int presence = c.in_building ? 0 : c.lessons > 0 ? 1 : 2;
    return (static_cast<int>(c.fit) * kPresences + presence) * kCounts +
           std::min(c.lessons, kPeriods);
  };
  std::array<std::size_t, kFits * kPresences * kCounts + 1> starts{};
  for (const CoverCandidate& c : free) ++starts[key(c) + 1];
  for (std::size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
  std::vector<CoverCandidate> ordered(free.size());
  for (const CoverCandidate& c : free) ordered[starts[key(c)]++] = c;
  return ordered;
}

DayToCover gather_cover_day(
    const Tables& tables, const CoverIndex& index, const CoverQuestion& question,
    const std::function<void(const DayToCover&, const ListedLesson&)>& listed) {
  return Gatherer(tables, index, question, listed).gather(true);
}

DayToCover teachers_of_day(const Tables& tables, const CoverIndex& index,
                           const CoverQuestion& question) {
  return Gatherer(tables, index, question, {}).gather(false);
}

}  // namespace pelvida
