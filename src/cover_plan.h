// The plan of cover: one line for each lesson of the absent teachers' day,
// with a colleague of the lesson who holds it, or one substitute, chosen as
// a careful deputy head would: nobody twice in one period, a double lesson
// kept by one substitute, covers spread, the fitting and the nearest first.
#ifndef PELVIDA_COVER_PLAN_H_
#define PELVIDA_COVER_PLAN_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "cover_day.h"

namespace pelvida {

// One line of the plan: a lesson in one period, however many of its
// teachers are absent.
struct PlanLine {
  std::size_t lesson = 0;  // its first listing: a place in the day's listed lessons
  // The absent teachers among its teachers, in the order typed.
  std::vector<std::uint32_t> absent;
  // Its teachers who are in (not absent), in its order, when they hold it
  // without a substitute: it has such a teacher and its cards there name at
  // most one room. Empty otherwise.
  std::vector<std::uint32_t> holders;
  // Its substitute (place), when it is not held; nullopt when nobody is
  // left.
  std::optional<std::uint32_t> substitute;
};

// The plan of `day`: one line for each lesson and period (a listing without
// a lesson is a line of its own), at the place of its first listing, by
// period and then in listing order. A line not held gets, among its first
// listing's candidates not chosen for another line of the period, the
// lowest by, in this order:
//   1. not going on: 0 for the one chosen in the period before for a line
//      of one of its absent teachers whose lesson shows the same cell and
//      the same classes (a double lesson), else 1;
//   2. no lesson that day: 1, else 0;
//   3. two covers already: 1 for one the plan has given two lines or more
//      that day, else 0;
//   4. the fit;
//   5. the lines the plan has given it that day;
//   6. its distance (0 with the star);
//   7. its lessons that day;
//   8. its place in the lists.
std::vector<PlanLine> choose_substitutes(const DayToCover& day);

}  // namespace pelvida

#endif  // PELVIDA_COVER_PLAN_H_
