// The plan of cover: one substitute for each lesson of the absent teachers'
// day, so that nobody is booked for two lessons of one period.
#ifndef PELVIDA_COVER_PLAN_H_
#define PELVIDA_COVER_PLAN_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "cover_index.h"

namespace pelvida {

// A teacher free in the period of a lesson to cover.
struct CoverCandidate {
  std::uint32_t teacher = 0;  // place in the timetables' order
  Fit fit = Fit::kNone;       // how the teacher fits the lesson
  int lessons = 0;            // the teacher's lessons that day
  bool in_building = false;   // lessons both before and after the period
};

// A lesson to cover: its period and the teachers free then.
struct LessonToCover {
  int ora_idx = 0;
  std::vector<CoverCandidate> candidates;
};

// Chooses a substitute for each lesson, lesson after lesson in the order
// given, among its candidates not chosen already for another lesson of the
// same period: the first by, in this order, lessons that day before none;
// the better fit; fewer lessons chosen for them so far; in the building
// before not; fewer lessons that day; the earlier place in the timetables.
// nullopt for a lesson whose candidates are all taken (or that has none).
std::vector<std::optional<std::uint32_t>> choose_substitutes(
    std::span<const LessonToCover> lessons);

}  // namespace pelvida

#endif  // PELVIDA_COVER_PLAN_H_
