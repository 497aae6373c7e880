// The day to cover: the lessons of the absent teachers on one day of one
// week, each with its classes, rooms and teachers, and the teachers free
// then, in the order the answer lists them. Plain records, built from the
// tables; no console.
#ifndef PELVIDA_COVER_DAY_H_
#define PELVIDA_COVER_DAY_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cover_index.h"
#include "tables.h"

namespace pelvida {

// Who is away, and when: what a cover question asks.
struct CoverQuestion {
  // The absent teachers, as places in the timetables, each once, in the
  // order typed.
  std::vector<std::uint32_t> absent;
  int nap_idx = 0;  // the day, 0-4
  int week = 0;     // the week of the cycle, from 0
};

// The distance of a teacher who has no lesson that day.
inline constexpr int kNoLessonThatDay = kPeriods;

// A teacher free in the period of a listed lesson: neither absent nor on
// the exclusion list, nor taken then.
struct CoverCandidate {
  std::uint32_t teacher = 0;  // place in the timetables' order
  Fit fit = Fit::kNone;       // how the teacher fits the lesson: the list it is in
  int lessons = 0;            // the teacher's lessons that day (n)
  bool in_building = false;   // lessons both before and after the period (the star)
  // 0 with the star; else the periods from this one to the teacher's
  // nearest own lesson that day; kNoLessonThatDay without one.
  int distance = kNoLessonThatDay;
};

// One lesson of an absent teacher in one period, as the answer lists it.
struct ListedLesson {
  std::uint32_t absent = 0;  // the absent teacher it is listed for (place)
  int ora_idx = 0;
  // The lesson the listing stands for; nullopt for a taken period whose
  // cards name none, which is listed as the week grid shows it.
  std::optional<LessonRef> lesson;
  std::string cell;     // group and subject, as the week grid shows them
  std::string subject;  // the subject, as the week grid shows it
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
  // The teachers free then, in the order the lists show them: by fit, then
  // those with the star, then those with lessons that day, then the fewer
  // lessons, then the timetables' order.
  std::vector<CoverCandidate> candidates;

  // The classes as the line shows them (none when it leaves them out).
  std::span<const std::string> shown_classes() const {
    return classes_shown ? std::span<const std::string>(classes) : std::span<const std::string>();
  }
};

// The day of a cover question.
struct DayToCover {
  CoverQuestion question;
  // Per teacher (place): its periods taken that day in that week (bit
  // ora_idx).
  std::vector<std::uint16_t> taken;
  // The absent teachers' lessons: absent teacher by absent teacher in the
  // order typed, period by period, and in a period lesson by lesson in the
  // order the teacher's cards are placed. A period that the week grid shows
  // free is not listed.
  std::vector<ListedLesson> listed;
};

// Gathers the day of `question`: the lessons of each absent teacher and,
// for each, the teachers free then (absent teachers and those on the
// exclusion list in force left out) and how they fit it (see
// CoverIndex::fits; a lesson's fits are judged once however often it is
// listed).
DayToCover gather_cover_day(const Tables& tables, const CoverIndex& index,
                          const CoverQuestion& question);

}  // namespace pelvida

#endif  // PELVIDA_COVER_DAY_H_
