// The plan of cover: one line for each lesson of the absent teachers' day,
// with a colleague of the lesson who holds it, or one substitute, chosen as
// a careful deputy head would: nobody twice in one period, a double lesson
// kept by one substitute, covers spread, the fitting and the nearest first.
#ifndef PELVIDA_COVER_PLAN_H_
#define PELVIDA_COVER_PLAN_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <span>
#include <vector>

#include "cover_day.h"

namespace pelvida {

// One line of the plan: a lesson in one period, however many of its
// teachers are absent.
struct PlanLine {
  std::size_t lesson = 0;  // its first listing: a place in the day's listed lessons
  // Its teachers away then, in the order typed.
  std::vector<std::uint32_t> absent;
  // Its teachers who are in then, in its order, when they hold it
  // without a substitute: it has such a teacher and its cards there name at
  // most one room. Empty otherwise.
  std::vector<std::uint32_t> holders;
  // Every class of the lesson is away then: it needs no cover.
  bool classes_away = false;
  // Its substitute (place), when it is not held; nullopt when nobody is
  // left.
  std::optional<std::uint32_t> substitute;
  // Kept as it is (a line of a saved day): its substitute, or none, is not
  // chosen again, and counts as that colleague's cover in its period.
  bool pinned = false;
};

// What the plan weighs beyond the day.
struct PlanContext {
  // Colleagues busy in a period with a saved line that is not among the
  // plan's lines (a teacher's place and an ora_idx each): not free then,
  // and a cover of theirs that day.
  std::vector<std::pair<std::uint32_t, int>> kept_covers;
  // Per teacher (place): their covers this month before the day, as the
  // log holds them; empty when the log is not known.
  std::vector<int> month_covers;
};

// The plan's lines of `day`, nothing chosen yet: one for each lesson and
// period (a listing without a lesson is a line of its own), at the place of
// its first listing, by period and then in listing order.
std::vector<PlanLine> plan_lines(const DayToCover& day);

// Chooses a substitute for each line of `lines` (plan_lines of `day`, some
// pinned) that needs one: not pinned, not held, not of classes away.
void choose_substitutes(const DayToCover& day, std::vector<PlanLine>& lines,
                        const PlanContext& context);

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
std::vector<PlanLine> choose_substitutes(const DayToCover& day, const PlanContext& context = {});

}  // namespace pelvida

#endif  // PELVIDA_COVER_PLAN_H_
