#include "cover_plan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace pelvida {

std::vector<PlanLine> plan_lines(const DayToCover& day) {
  std::vector<std::size_t> order(day.listed.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return day.listed[a].ora_idx < day.listed[b].ora_idx;
  });
  const std::vector<Absence>& typed = day.question.absent;

  std::vector<PlanLine> lines;
  std::vector<char> teaches(day.taken.size(), 0);  // scratch, all 0 between listings
  // Per period, the lessons that have a line already.
  std::set<std::tuple<int, Export, std::uint32_t>> planned;
  for (std::size_t i : order) {
    const ListedLesson& listed = day.listed[i];
    if (listed.lesson &&
        !planned.emplace(listed.ora_idx, listed.lesson->from, listed.lesson->lesson).second)
      continue;
    PlanLine line;
    line.lesson = i;
    for (std::uint32_t teacher : listed.teachers) teaches[teacher] = 1;
    for (const Absence& absence : typed)
      if (teaches[absence.teacher] && !day.is_in(absence.teacher, listed.ora_idx))
        line.absent.push_back(absence.teacher);
    for (std::uint32_t teacher : listed.teachers) teaches[teacher] = 0;
    if (line.absent.empty()) line.absent.push_back(listed.absent);
    line.classes_away = listed.classes_away;
    if (line.classes_away) {
      lines.push_back(std::move(line));
      continue;
    }
    // Each room needs an adult, and no lesson more adults than it has.
    std::vector<std::uint32_t> in;
    for (std::uint32_t teacher : listed.teachers)
      if (day.is_in(teacher, listed.ora_idx)) in.push_back(teacher);
    const std::ptrdiff_t adults = std::min<std::ptrdiff_t>(
        std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(listed.rooms.size()), 1),
        std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(listed.teachers.size()), 1));
    const std::ptrdiff_t lacking = adults - static_cast<std::ptrdiff_t>(in.size());
    if (lacking <= 0) {
      line.holders = std::move(in);
      lines.push_back(std::move(line));
      continue;
    }
    for (std::ptrdiff_t n = 1; n < lacking; ++n) lines.push_back(line);
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

// Covers a day that nobody gets beyond while another can take the lesson.
constexpr int kEnoughCovers = 2;
// The shortest run of periods without a break that is too long.
constexpr int kTooLongRun = 6;

// The periods of `periods` (bit ora_idx each) that lie in a run of
// kTooLongRun consecutive periods or more.
int periods_in_long_runs(unsigned periods) {
  int found = 0;
  while (periods != 0) {
    const int start = std::countr_zero(periods);
    const int length = std::countr_one(periods >> start);
    if (length >= kTooLongRun) found += length;
    periods &= ~(((1u << length) - 1) << start);
  }
  return found;
}

// What the plan weighs, lowest best, in the order of choose_substitutes'
// comment; a change of the plan weighs the difference.
struct Weight {
  enum Part { kOpen, kFromHome, kBeyondTwo, kLongRuns, kSplit, kFit, kMonth, kDistance, kLessons };
  std::array<long long, 9> parts{};

  Weight& operator+=(const Weight& other) {
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i] += other.parts[i];
    return *this;
  }
  Weight& operator-=(const Weight& other) {
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i] -= other.parts[i];
    return *this;
  }
  friend auto operator<=>(const Weight&, const Weight&) = default;
  // Whether the change it weighs makes the plan better.
  bool improves() const { return *this < Weight{}; }
};

// Whether lines `a` and `b` (of consecutive periods) are one lesson going
// on: they share an absent teacher and show the same cell and classes.
bool goes_on(const DayToCover& day, const PlanLine& a, const PlanLine& b) {
  const ListedLesson& la = day.listed[a.lesson];
  const ListedLesson& lb = day.listed[b.lesson];
  return la.cell == lb.cell && std::ranges::equal(la.shown_classes(), lb.shown_classes()) &&
         std::any_of(a.absent.begin(), a.absent.end(), [&](std::uint32_t teacher) {
           return std::find(b.absent.begin(), b.absent.end(), teacher) != b.absent.end();
         });
}

// The choosing of choose_substitutes: a first pass over the lines, each
// given the best colleague free then (one who can go on with a lesson
// going on first), then passes of moves, each unit given to whoever
// improves the plan most, until no move improves it. What it keeps grows
// with the lines and the teachers, not with the lines' lists.
class Planner {
 public:
  Planner(const DayToCover& day, std::vector<PlanLine>& lines, const PlanContext& context)
      : day_(day), lines_(lines), context_(context),
        covers_(day.taken.size(), 0), busy_(day.taken.size(), 0),
        fit_table_(day.taken.size(), Fit::kNone) {}

  void plan() {
    for (const auto& [teacher, ora_idx] : context_.kept_covers) {
      ++covers_[teacher];
      busy_[teacher] = static_cast<std::uint16_t>(busy_[teacher] | 1u << ora_idx);
    }
    for (std::uint32_t i = 0; i < lines_.size(); ++i) {
      PlanLine& line = lines_[i];
      if (!line.pinned || !line.substitute) continue;
      const std::uint32_t teacher = *line.substitute;
      line.substitute.reset();  // not booked yet
      book(i, teacher);
    }
    for (std::uint32_t t = 0; t < day_.taken.size(); ++t)
      for (int p = 0; p < kPeriods; ++p)
        if (day_.is_free(t, p)) free_in_[p].push_back(t);
    link_lines();
    first_pass();
    // Each move makes the plan strictly better, so this ends; a bound all
    // the same, which a school's day comes nowhere near.
    constexpr int kMostPasses = 64;
    for (int pass = 0; pass < kMostPasses && move_pass(); ++pass) {
    }
  }

 private:
  // Whether line `i` is the plan's to choose for.
  bool open(std::uint32_t i) const {
    const PlanLine& line = lines_[i];
    return !line.pinned && line.holders.empty() && !line.classes_away;
  }
  // Whether line `i` has or needs a substitute: one that a lesson going on
  // can be kept by.
  bool coverable(std::uint32_t i) const {
    return lines_[i].holders.empty() && !lines_[i].classes_away;
  }
  int period_of(std::uint32_t i) const { return day_.listed[lines_[i].lesson].ora_idx; }

  // The lines of lessons going on into each line and out of it (its
  // neighbours in the periods before and after), among the coverable; and
  // the open lines in the order they are weighed: by period, those going
  // on from the period before first, then by lesson (a listing without a
  // lesson by its absent teacher), the lines of one lesson in their order.
  void link_lines() {
    before_.assign(lines_.size(), {});
    after_.assign(lines_.size(), {});
    // Per period, the coverable lines by cell.
    std::array<std::unordered_multimap<std::string_view, std::uint32_t>, kPeriods> by_cell;
    for (std::uint32_t i = 0; i < lines_.size(); ++i)
      if (coverable(i)) by_cell[period_of(i)].emplace(day_.listed[lines_[i].lesson].cell, i);
    for (std::uint32_t i = 0; i < lines_.size(); ++i) {
      const int p = period_of(i);
      if (!coverable(i) || p + 1 >= kPeriods) continue;
      auto [first, last] = by_cell[p + 1].equal_range(day_.listed[lines_[i].lesson].cell);
      for (auto at = first; at != last; ++at)
        if (goes_on(day_, lines_[i], lines_[at->second])) {
          after_[i].push_back(at->second);
          before_[at->second].push_back(i);
        }
    }
    for (auto& list : before_) std::sort(list.begin(), list.end());
    for (auto& list : after_) std::sort(list.begin(), list.end());

    for (std::uint32_t i = 0; i < lines_.size(); ++i)
      if (open(i)) order_.push_back(i);
    auto key = [&](std::uint32_t i) {
      const ListedLesson& listed = day_.listed[lines_[i].lesson];
      return listed.lesson ? std::tuple(period_of(i), before_[i].empty(), 0,
                                        static_cast<int>(listed.lesson->from),
                                        listed.lesson->lesson)
                           : std::tuple(period_of(i), before_[i].empty(), 1, 0, listed.absent);
    };
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    for (std::uint32_t i : order_) in_period_[period_of(i)].push_back(i);
  }

  // Gives line `i` to `teacher`, and takes it from whoever held it.
  void book(std::uint32_t i, std::uint32_t teacher) {
    unbook(i);
    lines_[i].substitute = teacher;
    ++covers_[teacher];
    busy_[teacher] = static_cast<std::uint16_t>(busy_[teacher] | 1u << period_of(i));
  }
  void unbook(std::uint32_t i) {
    if (!lines_[i].substitute) return;
    const std::uint32_t teacher = *lines_[i].substitute;
    --covers_[teacher];
    busy_[teacher] = static_cast<std::uint16_t>(busy_[teacher] & ~(1u << period_of(i)));
    lines_[i].substitute.reset();
  }

  // Whether `teacher` may take lines in `periods` (a mask): a free
  // colleague of them then, holding no line then.
  bool free_for(std::uint32_t teacher, unsigned periods) const {
    return !day_.excluded[teacher] &&
           ((day_.taken[teacher] | day_.away[teacher] | busy_[teacher]) & periods) == 0;
  }

  int month_before(std::uint32_t teacher) const {
    return context_.month_covers.empty() ? 0 : context_.month_covers[teacher];
  }

  // What `teacher` taking on `added` more lines (fewer when negative) in
  // `periods` changes of what is counted per colleague.
  Weight colleague_change(std::uint32_t teacher, int added, unsigned periods) const {
    Weight w;
    const int covers = covers_[teacher];
    const long long month = month_before(teacher) + covers;
    const unsigned busy = busy_[teacher];
    const unsigned after = added > 0 ? busy | periods : busy & ~periods;
    if (day_.taken[teacher] == 0) w.parts[Weight::kFromHome] = added;
    w.parts[Weight::kBeyondTwo] = std::max(0, covers + added - kEnoughCovers) -
                                  std::max(0, covers - kEnoughCovers);
    w.parts[Weight::kLongRuns] = periods_in_long_runs(day_.taken[teacher] | after) -
                                 periods_in_long_runs(day_.taken[teacher] | busy);
    w.parts[Weight::kMonth] = (month + added) * (month + added) - month * month;
    return w;
  }

  // How `teacher` fits `listed`: read off the table of fits when it holds
  // the lesson's list, else found in the list.
  Fit fit_of(const ListedLesson& listed, std::uint32_t teacher) const {
    if (!listed.fitting) return Fit::kNone;
    return listed.fitting.get() == fits_held_ ? fit_table_[teacher] : listed.fit_of(teacher);
  }
  // Makes the table of fits hold the list of `listed`: a line weighed for
  // every free colleague finds each fit in one step, and the table costs
  // the list's length to fill, not the school's.
  void hold_fits(const ListedLesson& listed) {
    if (!listed.fitting || listed.fitting.get() == fits_held_) return;
    if (fits_held_)
      for (const auto& [teacher, fit] : *fits_held_) fit_table_[teacher] = Fit::kNone;
    for (const auto& [teacher, fit] : *listed.fitting) fit_table_[teacher] = fit;
    fits_held_ = listed.fitting.get();
  }

  // What `teacher` holding line `i` weighs of what is counted per line:
  // the fit, and the distance and lessons of DayToCover::candidate, worked
  // out here from the teacher's periods at a few instructions' cost.
  Weight line_weight(std::uint32_t i, std::uint32_t teacher) const {
    const ListedLesson& listed = day_.listed[lines_[i].lesson];
    const unsigned periods = day_.taken[teacher];
    Weight w;
    w.parts[Weight::kFit] = static_cast<int>(fit_of(listed, teacher));
    w.parts[Weight::kDistance] = lesson_distance(periods, listed.ora_idx);
    w.parts[Weight::kLessons] = std::popcount(periods);
    return w;
  }

  // The lessons going on kept by one substitute among the pairs of lines
  // that touch `changed`, before and after each line of it is given to
  // `holder_after(line)` (nullopt: to nobody).
  template <typename HolderAfter>
  int kept_gained(const std::vector<std::uint32_t>& changed, HolderAfter holder_after) const {
    auto after = [&](std::uint32_t i) {
      return std::find(changed.begin(), changed.end(), i) != changed.end() ? holder_after(i)
                                                                            : lines_[i].substitute;
    };
    int gained = 0;
    auto count = [&](std::uint32_t a, std::uint32_t b) {
      const auto& sa = lines_[a].substitute;
      const auto& sb = lines_[b].substitute;
      const bool before = sa && sb && *sa == *sb;
      const auto ta = after(a), tb = after(b);
      gained += static_cast<int>(ta && tb && *ta == *tb) - static_cast<int>(before);
    };
    for (std::uint32_t a : changed) {
      for (std::uint32_t b : after_[a]) count(a, b);
      for (std::uint32_t b : before_[a])
        if (std::find(changed.begin(), changed.end(), b) == changed.end()) count(b, a);
    }
    return gained;
  }

  // What giving the lines of `moved` (open, in distinct periods) to `to`
  // changes, `to` being free for them.
  Weight move_weight(const std::vector<std::uint32_t>& moved, std::uint32_t to) const {
    Weight w;
    unsigned periods = 0;
    // Up to two colleagues give lines up: a unit's, and its neighbour's.
    std::array<std::pair<std::uint32_t, unsigned>, 2> givers{};
    std::array<int, 2> given{};
    std::size_t giver_count = 0;
    for (std::uint32_t i : moved) {
      const unsigned period = 1u << period_of(i);
      periods |= period;
      w += line_weight(i, to);
      if (!lines_[i].substitute) {
        --w.parts[Weight::kOpen];
        continue;
      }
      const std::uint32_t from = *lines_[i].substitute;
      w -= line_weight(i, from);
      std::size_t g = 0;
      while (g < giver_count && givers[g].first != from) ++g;
      if (g == giver_count) givers[giver_count++] = {from, 0};
      givers[g].second |= period;
      ++given[g];
    }
    for (std::size_t g = 0; g < giver_count; ++g)
      w += colleague_change(givers[g].first, -given[g], givers[g].second);
    w += colleague_change(to, static_cast<int>(moved.size()), periods);
    w.parts[Weight::kSplit] =
        -kept_gained(moved, [&](std::uint32_t) { return std::optional<std::uint32_t>(to); });
    return w;
  }

  // What swapping the substitutes of the open lines `a` and `b` of one
  // period changes (one of them may have none): each colleague keeps their
  // covers and periods, so only what is counted per line and the lessons
  // kept going on change.
  Weight swap_weight(std::uint32_t a, std::uint32_t b) const {
    Weight w;
    const std::optional<std::uint32_t> sa = lines_[a].substitute, sb = lines_[b].substitute;
    // Each line weighed with the other's colleague instead of its own.
    if (sb) w += line_weight(a, *sb);
    if (sa) w += line_weight(b, *sa);
    if (sa) w -= line_weight(a, *sa);
    if (sb) w -= line_weight(b, *sb);
    const std::vector<std::uint32_t> changed{a, b};
    w.parts[Weight::kSplit] =
        -kept_gained(changed, [&](std::uint32_t i) { return i == a ? sb : sa; });
    return w;
  }

  // The first pass: each open line in order given the colleague free then
  // that weighs least, a lesson going on counting as kept where the
  // colleague could take its next period too.
  void first_pass() {
    for (std::uint32_t i : order_) {
      const unsigned period = 1u << period_of(i);
      std::optional<std::uint32_t> best;
      Weight best_weight;
      const std::vector<std::uint32_t> moved{i};
      hold_fits(day_.listed[lines_[i].lesson]);
      for (std::uint32_t t : free_in_[period_of(i)]) {
        if (!free_for(t, period)) continue;
        Weight w = move_weight(moved, t);
        for (std::uint32_t next : after_[i])
          if (open(next) && !lines_[next].substitute && free_for(t, period << 1)) {
            --w.parts[Weight::kSplit];
            break;
          }
        if (!best || w < best_weight) {
          best = t;
          best_weight = w;
        }
      }
      if (best) book(i, *best);
    }
  }

  // The unit of the open line `i`: the longest chain of open lines of its
  // substitute through it, of a lesson going on; from its first period.
  std::vector<std::uint32_t> unit_of(std::uint32_t i) const {
    const std::uint32_t holder = *lines_[i].substitute;
    auto neighbour = [&](const std::vector<std::uint32_t>& of) {
      for (std::uint32_t other : of)
        if (open(other) && lines_[other].substitute == holder) return std::optional(other);
      return std::optional<std::uint32_t>();
    };
    std::uint32_t first = i;
    while (auto before = neighbour(before_[first])) first = *before;
    std::vector<std::uint32_t> unit{first};
    while (auto after = neighbour(after_[unit.back()])) unit.push_back(*after);
    return unit;
  }

  // Gives `moved` to the colleague free for all of it (other than those
  // holding it) that improves the plan most, if any does; whether one did.
  bool move_best(const std::vector<std::uint32_t>& moved) {
    unsigned periods = 0;
    for (std::uint32_t i : moved) periods |= 1u << period_of(i);
    std::optional<std::uint32_t> best;
    Weight best_weight;
    hold_fits(day_.listed[lines_[moved.front()].lesson]);
    for (std::uint32_t t : free_in_[period_of(moved.front())]) {
      if (!free_for(t, periods)) continue;
      const Weight w = move_weight(moved, t);
      if (w.improves() && (!best || w < best_weight)) {
        best = t;
        best_weight = w;
      }
    }
    if (!best) return false;
    for (std::uint32_t i : moved) book(i, *best);
    return true;
  }

  // One pass of moves over the open lines in order: a line nobody holds
  // given to the best colleague free then, a unit (from its first line) to
  // the best colleague free for it, and a unit with the unit of the lesson
  // going on next to it to the best colleague free for both. Whether any
  // move was made.
  bool move_pass() {
    bool moved_any = false;
    for (std::uint32_t i : order_) {
      if (!lines_[i].substitute) {
        if (move_best({i})) {
          moved_any = true;
        } else {
          moved_any |= swap_best(i);
        }
        continue;
      }
      if (!kept_going(i)) moved_any |= swap_best(i);
      const std::vector<std::uint32_t> unit = unit_of(i);
      if (unit.front() != i) continue;
      if (move_best(unit)) {
        moved_any = true;
        continue;
      }
      moved_any |= move_with_neighbour(unit);
    }
    return moved_any;
  }

  // Whether line `i` has a substitute who holds every neighbouring line of
  // its lesson going on that has a substitute.
  bool kept_going(std::uint32_t i) const {
    auto same = [&](std::uint32_t other) {
      return !lines_[other].substitute || lines_[other].substitute == lines_[i].substitute;
    };
    return std::all_of(before_[i].begin(), before_[i].end(), same) &&
           std::all_of(after_[i].begin(), after_[i].end(), same);
  }

  // Swaps the substitutes of the open line `i` and the open line of its
  // period whose swap improves the plan most, if any does: a line nobody
  // holds given to a colleague who fits it better than the line they hold,
  // or a lesson going on kept. Whether one did.
  bool swap_best(std::uint32_t i) {
    std::optional<std::uint32_t> best;
    Weight best_weight;
    for (std::uint32_t other : in_period_[period_of(i)]) {
      if (other == i || (!lines_[other].substitute && !lines_[i].substitute)) continue;
      const Weight w = swap_weight(i, other);
      if (w.improves() && (!best || w < best_weight)) {
        best = other;
        best_weight = w;
      }
    }
    if (!best) return false;
    const std::optional<std::uint32_t> mine = lines_[i].substitute, theirs = lines_[*best].substitute;
    unbook(i);
    unbook(*best);
    if (theirs) book(i, *theirs);
    if (mine) book(*best, *mine);
    return true;
  }

  // Gives `unit` and a neighbouring unit of the lesson going on, held by
  // another, to one colleague free for both, when that improves the plan.
  // (A neighbour that has a line in a period of `unit` too, beside another
  // line of the same lesson, cannot go to one colleague with it.)
  bool move_with_neighbour(const std::vector<std::uint32_t>& unit) {
    unsigned periods = 0;
    for (std::uint32_t i : unit) periods |= 1u << period_of(i);
    auto try_side = [&](const std::vector<std::uint32_t>& neighbours) {
      for (std::uint32_t other : neighbours) {
        if (!open(other) || !lines_[other].substitute ||
            lines_[other].substitute == lines_[unit.front()].substitute)
          continue;
        std::vector<std::uint32_t> both = unit_of(other);
        if (std::any_of(both.begin(), both.end(),
                        [&](std::uint32_t i) { return periods >> period_of(i) & 1; }))
          continue;
        both.insert(both.end(), unit.begin(), unit.end());
        if (move_best(both)) return true;
      }
      return false;
    };
    return try_side(before_[unit.front()]) || try_side(after_[unit.back()]);
  }

  const DayToCover& day_;
  std::vector<PlanLine>& lines_;
  const PlanContext& context_;
  std::vector<int> covers_;           // per teacher: lines held that day, kept covers too
  std::vector<std::uint16_t> busy_;   // per teacher: the periods they cover (bit ora_idx)
  // Per line: the coverable lines of the lesson going on in the period
  // before, and after, by place.
  std::vector<std::vector<std::uint32_t>> before_, after_;
  std::vector<std::uint32_t> order_;  // the open lines, in the order weighed
  std::array<std::vector<std::uint32_t>, kPeriods> in_period_;  // ... and by period
  // Per period: the teachers free then (DayToCover::is_free), by place.
  std::array<std::vector<std::uint32_t>, kPeriods> free_in_;
  // Per teacher, their fit to the lessons sharing the list `fits_held_`
  // (none yet: every entry Fit::kNone).
  std::vector<Fit> fit_table_;
  const LessonFits* fits_held_ = nullptr;
};

}  // namespace

std::vector<PlanLine> choose_substitutes(const DayToCover& day, const PlanContext& context) {
  std::vector<PlanLine> lines = plan_lines(day);
  choose_substitutes(day, lines, context);
  return lines;
}

void choose_substitutes(const DayToCover& day, std::vector<PlanLine>& lines,
                        const PlanContext& context) {
  Planner(day, lines, context).plan();
}

}  // namespace pelvida
