// The plan of cover: one line for each lesson of the absent teachers' day
// (one for each room it lacks an adult for), with a colleague of the lesson
// who holds it, or a substitute, chosen as a careful deputy head would:
// nobody called in from home while a colleague in school is free, at most
// two covers a day, nobody's day made six periods without a break, a
// double lesson kept by one substitute, the fitting first, then the month's
// covers spread and the nearest. The same absence gives the same plan,
// whatever order the absent were typed in.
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
// teachers are absent; a lesson that lacks an adult in several rooms has a
// line for each, of the same text.
struct PlanLine {
  std::size_t lesson = 0;  // its first listing: a place in the day's listed lessons
  // Its teachers away then, in the order typed.
  std::vector<std::uint32_t> absent;
  // Its teachers who are in then, in its order, when they hold it
  // without a substitute: as many of them are in as it has rooms (one at
  // least) or teachers, whichever is fewer (see plan_lines). Empty
  // otherwise.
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

// The plan's lines of `day`, nothing chosen yet, by period and then in
// listing order (the order typed), at the place of each lesson's first
// listing. A listing without a lesson is a line of its own. A lesson whose
// classes are away has one line. Else it lacks k = min(max(R, 1), T) - P
// adults, R being the rooms its cards name then, T its teachers and P those
// of them who are in: for k <= 0 one line that those colleagues hold, else
// k lines of the same lesson, each to be given a substitute.
std::vector<PlanLine> plan_lines(const DayToCover& day);

// Chooses a substitute for each line of `lines` (plan_lines of `day`, some
// pinned) that needs one: not pinned, not held, not of classes away; the
// pinned lines and `context`'s kept covers stay, busy and counted as their
// colleagues' covers. Each substitute is a free colleague of the line's
// lesson (candidates_of) holding no other line of the period; a line is
// left without one only when every free colleague holds another line then.
//
// Terms: a colleague's covers are the lines they hold that day (pinned and
// kept ones too); one in school has a lesson of their own that day that
// takes place; their run through a period is the longest stretch of
// consecutive periods around it in which they teach or cover; a unit is a
// longest chain of lines not pinned, in consecutive periods, of one lesson
// going on (lines of periods p and p + 1 sharing an absent teacher, with the
// same cell and the same classes shown) and of one substitute. No single
// move of a unit from its substitute X to a colleague Y free for all of it
// improves the plan, none of a unit and the unit of the same lesson going
// on next to it, held by another, to a colleague free for both, and no swap
// of the substitutes of two lines of one period, one of them left to nobody
// or held apart from its lesson going on; the plan weighs, in this order:
//   1. no line left without a substitute while someone is free for it;
//   2. no cover by a colleague who has no lesson that day;
//   3. covers beyond two a day, counted over everyone;
//   4. periods in runs of six or more, counted over everyone;
//   5. a lesson going on from one period to the next kept by one
//      substitute, as often as can be;
//   6. the fit (CoverCandidate::fit) of each line's substitute;
//   7. covers spread over the month: the sum of the squares of each
//      colleague's covers this month, the context's before the day and the
//      plan's;
//   8. the nearest: the sum of the substitutes' distances to the lines;
//   9. fewer lessons: the sum of the substitutes' lessons that day.
// The result does not depend on the order of the lines or of the absent
// teachers: lines are weighed in an order of their own (by period, lessons
// going on first, then by lesson), colleagues by their place in the
// timetables.
void choose_substitutes(const DayToCover& day, std::vector<PlanLine>& lines,
                        const PlanContext& context);

// The plan of `day`: plan_lines, their substitutes chosen as the function
// above chooses them.
std::vector<PlanLine> choose_substitutes(const DayToCover& day, const PlanContext& context = {});

}  // namespace pelvida

#endif  // PELVIDA_COVER_PLAN_H_
