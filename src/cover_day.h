// The day to cover: the lessons of the absent teachers on one day of one
// week, each with its classes, rooms and teachers, and who is free then, as
// the day really goes: a colleague away for part of it, classes away. Plain
// records, built from the tables; no console.
//
// A lesson's free colleagues are not kept: they follow from each teacher's
// periods that day (candidates_of), so that an answer of a thousand lessons
// keeps a thousand lessons, not a thousand lists of everyone free.
#ifndef PELVIDA_COVER_DAY_H_
#define PELVIDA_COVER_DAY_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cover_index.h"
#include "period_range.h"
#include "tables.h"

namespace pelvida {

// A teacher away, and when.
struct Absence {
  std::uint32_t teacher = 0;  // place in the timetables
  PeriodRange periods;
  friend bool operator==(const Absence&, const Absence&) = default;
};

// A class away (on a trip, at an exam), and when.
struct ClassAway {
  CoverIndex::TextKey class_key = CoverIndex::kNoText;
  PeriodRange periods;
  friend bool operator==(const ClassAway&, const ClassAway&) = default;
};

// Who is away, and when: what a cover question asks.
struct CoverQuestion {
  // The absent teachers, each once, in the order typed.
  std::vector<Absence> absent;
  // The classes away, each once, in the order typed.
  std::vector<ClassAway> classes_away;
  int nap_idx = 0;  // the day, 0-4
  int week = 0;     // the week of the cycle, from 0
};

// The distance of a teacher who has no lesson that day.
inline constexpr int kNoLessonThatDay = kPeriods;

// A teacher free in the period of a listed lesson: neither away then nor on
// the exclusion list, nor teaching then.
struct CoverCandidate {
  std::uint32_t teacher = 0;  // place in the timetables' order
  Fit fit = Fit::kNone;       // how the teacher fits the lesson: the list it is in
  int lessons = 0;            // the teacher's lessons that day that take place (n)
  bool in_building = false;   // lessons both before and after the period (the star)
  // 0 with the star; else the periods from this one to the teacher's
  // nearest own lesson that day; kNoLessonThatDay without one.
  int distance = kNoLessonThatDay;
};

// The teachers who fit a lesson better than Fit::kNone, by place,
// ascending, each with their fit.
using LessonFits = std::vector<std::pair<std::uint32_t, Fit>>;

// One lesson of an absent teacher in one period, as the answer lists it.
struct ListedLesson {
  std::uint32_t absent = 0;  // the absent teacher it is listed for (place)
  int ora_idx = 0;
  // The lesson the listing stands for; nullopt for a taken period whose
  // cards name none, which is listed as the week grid shows it.
  std::optional<LessonRef> lesson;
  std::string cell;     // group and subject, as the week grid shows them
  std::string subject;  // the subject, as the week grid shows it (its short name)
  std::string subject_name;  // the subject's name in full, else its short name
  std::string group;    // the group, as the week grid shows it
  // Its classes, each once, in the order its groups name them.
  std::vector<std::string> classes;
  // Whether its line names the classes: not when they are the one class
  // the cell's group already names.
  bool classes_shown = false;
  // The short names of the rooms its cards name, each once, in order.
  std::vector<std::string> rooms;
  // Its teachers (places), each once, in the order the lesson names them;
  // the absent teacher among them.
  std::vector<std::uint32_t> teachers;
  // Every class of it is away then: it needs no cover. (A lesson of no
  // class never is.)
  bool classes_away = false;
  // The teachers who fit it better than Fit::kNone, by place, ascending;
  // one list shared by the listings of a lesson (none: nobody fits it).
  std::shared_ptr<const LessonFits> fitting;

  // The classes as the line shows them (none when it leaves them out).
  std::span<const std::string> shown_classes() const {
    return classes_shown ? std::span<const std::string>(classes) : std::span<const std::string>();
  }
  // How `teacher` fits it.
  Fit fit_of(std::uint32_t teacher) const;
};

// The day of a cover question.
struct DayToCover {
  CoverQuestion question;
  // Per teacher (place), bit ora_idx for each period of the day, in that
  // week: the periods they teach, leaving out their periods away and
  // lessons whose classes are all away then ...
  std::vector<std::uint16_t> taken;
  // ... the periods they are away ...
  std::vector<std::uint16_t> away;
  // ... and whether they are on the exclusion list in force.
  std::vector<char> excluded;
  // The absent teachers' lessons in their periods away: absent teacher by
  // absent teacher in the order typed, period by period, and in a period
  // lesson by lesson in the order the teacher's cards are placed. A period
  // that the week grid shows free is not listed.
  std::vector<ListedLesson> listed;

  // Whether `teacher` is free in period `ora_idx`: a free colleague of a
  // lesson then.
  bool is_free(std::uint32_t teacher, int ora_idx) const {
    return !excluded[teacher] && ((taken[teacher] | away[teacher]) >> ora_idx & 1) == 0;
  }
  // Whether `teacher` is in at period `ora_idx`.
  bool is_in(std::uint32_t teacher, int ora_idx) const {
    return (away[teacher] >> ora_idx & 1) == 0;
  }
  // `teacher` as a candidate of `lesson`, whose period they are free in,
  // fitting it as `fit`.
  CoverCandidate candidate(std::uint32_t teacher, const ListedLesson& lesson, Fit fit) const;
};

// The distance of CoverCandidate for a teacher who teaches in `periods`
// (bit ora_idx each) to period `ora_idx`, which is not among them.
int lesson_distance(unsigned periods, int ora_idx);

// The free teachers of `lesson` (none for a lesson whose classes are away),
// in the order the lists show them: by fit, then those with the star, then
// those with lessons that day, then the fewer lessons, then the timetables'
// order.
std::vector<CoverCandidate> candidates_of(const DayToCover& day, const ListedLesson& lesson);

// Gathers the day of `question`: the lessons of each absent teacher in
// their periods away and, for each, how every teacher fits it (see
// CoverIndex::fits; a lesson's fits are judged once however often it is
// listed). `listed`, when given, is called with each lesson as soon as it
// is listed, the day's teachers already known, so that its free teachers
// can be printed and forgotten.
DayToCover gather_cover_day(
    const Tables& tables, const CoverIndex& index, const CoverQuestion& question,
    const std::function<void(const DayToCover&, const ListedLesson&)>& listed = {});

// The day of `question` without its listed lessons: who teaches and who is
// away when, for checking a change of a saved day.
DayToCover teachers_of_day(const Tables& tables, const CoverIndex& index,
                           const CoverQuestion& question);

}  // namespace pelvida

#endif  // PELVIDA_COVER_DAY_H_
