// For the tests and the benchmarks: the rules a plan of cover keeps, checked
// the plain way, straight from their words and apart from the planner's own
// weighing, so that the two can be held against each other.
//
// Rule 1: each substitute is a free colleague of its line (candidates_of),
// never twice in a period; a line is left without one only when every free
// colleague of it holds another line then. Rule 3: no single move of a unit
// improves the plan (see choose_substitutes in cover_plan.h for the terms).
#ifndef PELVIDA_PLAN_RULES_H_
#define PELVIDA_PLAN_RULES_H_

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cover_day.h"
#include "cover_plan.h"

namespace pelvida::plan_rules {

// What the rules say of one colleague's day in a plan.
struct Colleague {
  int covers = 0;
  unsigned covered = 0;  // periods covered (bit ora_idx)
};

// Every broken rule of `lines` (choose_substitutes' result for `day` and
// `context`), a line each; none when it keeps them all.
inline std::vector<std::string> broken(const DayToCover& day, const std::vector<PlanLine>& lines,
                                       const PlanContext& context = {}) {
  std::vector<std::string> found;
  const auto teachers = static_cast<std::uint32_t>(day.taken.size());
  auto period = [&](std::size_t i) { return day.listed[lines[i].lesson].ora_idx; };
  auto name = [&](std::size_t i) {
    return "line " + std::to_string(i) + " (period " + std::to_string(period(i) + 1) + ")";
  };
  auto needs = [&](std::size_t i) {
    return !lines[i].pinned && lines[i].holders.empty() && !lines[i].classes_away;
  };
  std::vector<Colleague> colleagues(teachers);
  for (const auto& [teacher, ora_idx] : context.kept_covers) {
    ++colleagues[teacher].covers;
    colleagues[teacher].covered |= 1u << ora_idx;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].substitute) continue;
    Colleague& c = colleagues[*lines[i].substitute];
    if (c.covered >> period(i) & 1) found.push_back(name(i) + ": its substitute twice in a period");
    ++c.covers;
    c.covered |= 1u << period(i);
  }
  auto listed_free = [&](std::uint32_t t, std::size_t i) {
    return !day.listed[lines[i].lesson].classes_away && day.is_free(t, period(i));
  };
  // Rule 1.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!needs(i)) continue;
    if (lines[i].substitute) {
      if (!listed_free(*lines[i].substitute, i)) found.push_back(name(i) + ": not a free colleague");
      continue;
    }
    for (std::uint32_t t = 0; t < teachers; ++t)
      if (listed_free(t, i) && !(colleagues[t].covered >> period(i) & 1))
        found.push_back(name(i) + ": nobody, though " + std::to_string(t) + " is free");
  }

  // Rule 3, unit by unit.
  auto goes_on = [&](std::size_t a, std::size_t b) {
    const ListedLesson& la = day.listed[lines[a].lesson];
    const ListedLesson& lb = day.listed[lines[b].lesson];
    if (lb.ora_idx != la.ora_idx + 1 || la.cell != lb.cell ||
        !std::ranges::equal(la.shown_classes(), lb.shown_classes()))
      return false;
    for (std::uint32_t t : lines[a].absent)
      if (std::find(lines[b].absent.begin(), lines[b].absent.end(), t) != lines[b].absent.end())
        return true;
    return false;
  };
  // A line of a unit: a substitute's, pinned or not. A unit holding a
  // pinned line is never moved, and so weighed by none of the rules below.
  auto held = [&](std::size_t i) {
    return lines[i].holders.empty() && !lines[i].classes_away && lines[i].substitute.has_value();
  };
  // The unit that starts at line i, or nothing when i does not start one
  // or the unit holds a pinned line.
  auto unit_from = [&](std::size_t i) {
    std::vector<std::size_t> unit;
    for (std::size_t j = 0; j < lines.size(); ++j)
      if (held(j) && goes_on(j, i) && lines[j].substitute == lines[i].substitute) return unit;
    unit.push_back(i);
    for (bool more = true; more;) {
      more = false;
      for (std::size_t j = 0; j < lines.size(); ++j)
        if (held(j) && goes_on(unit.back(), j) && lines[j].substitute == lines[i].substitute) {
          unit.push_back(j);
          more = true;
          break;
        }
    }
    for (std::size_t j : unit)
      if (lines[j].pinned) return std::vector<std::size_t>();
    return unit;
  };
  auto in_school = [&](std::uint32_t t) { return day.taken[t] != 0; };
  auto mask_of = [&](const std::vector<std::size_t>& unit) {
    unsigned mask = 0;
    for (std::size_t i : unit) mask |= 1u << period(i);
    return mask;
  };
  auto free_for = [&](std::uint32_t t, const std::vector<std::size_t>& unit) {
    for (std::size_t i : unit)
      if (!listed_free(t, i)) return false;
    return (colleagues[t].covered & mask_of(unit)) == 0;
  };
  // The run of `periods` through ora_idx.
  auto run_through = [](unsigned periods, int ora_idx) {
    if (!(periods >> ora_idx & 1)) return 0;
    int first = ora_idx, last = ora_idx;
    while (first > 0 && (periods >> (first - 1) & 1)) --first;
    while (last + 1 < kPeriods && (periods >> (last + 1) & 1)) ++last;
    return last - first + 1;
  };
  // Whether t, taking `unit` on, stays at two covers at most and gets no
  // run of six or more through it.
  auto could_take = [&](std::uint32_t t, const std::vector<std::size_t>& unit) {
    if (!in_school(t) || colleagues[t].covers + static_cast<int>(unit.size()) > 2) return false;
    const unsigned periods = day.taken[t] | colleagues[t].covered | mask_of(unit);
    for (std::size_t i : unit)
      if (run_through(periods, period(i)) >= 6) return false;
    return true;
  };
  // A unit's fit: the sum over its lines, the better the lower.
  auto fit_of = [&](std::uint32_t t, const std::vector<std::size_t>& unit) {
    int sum = 0;
    for (std::size_t i : unit) sum += static_cast<int>(day.listed[lines[i].lesson].fit_of(t));
    return sum;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!held(i)) continue;
    const std::vector<std::size_t> unit = unit_from(i);
    if (unit.empty()) continue;
    const std::uint32_t x = *lines[i].substitute;
    int x_run = 0;
    for (std::size_t j : unit)
      x_run = std::max(x_run, run_through(day.taken[x] | colleagues[x].covered, period(j)));
    for (std::uint32_t y = 0; y < teachers; ++y) {
      if (y == x || !free_for(y, unit)) continue;
      const std::string move = "unit from " + name(i) + " held by " + std::to_string(x) +
                               " to " + std::to_string(y) + ": ";
      if (!in_school(x) && in_school(y)) found.push_back(move + "asked from home");
      if (colleagues[x].covers > 2 && could_take(y, unit)) found.push_back(move + "too many covers");
      if (x_run >= 6 && could_take(y, unit)) found.push_back(move + "a run of six");
      if (could_take(y, unit) && fit_of(y, unit) < fit_of(x, unit)) found.push_back(move + "fit");
    }
    // A unit of the same lesson going on next to it, held by another.
    for (std::size_t j = 0; j < lines.size(); ++j) {
      if (!held(j) || lines[j].substitute == lines[i].substitute) continue;
      if (!goes_on(j, unit.front()) && !goes_on(unit.back(), j)) continue;
      const std::uint32_t z = *lines[j].substitute;
      if (free_for(z, unit) && could_take(z, unit))
        found.push_back("unit from " + name(i) + ": " + std::to_string(z) +
                        " could keep the lesson going on");
      // The neighbour's unit: its lines of z linked to j.
      std::vector<std::size_t> chain{j};
      bool pinned = false;
      for (bool more = true; more;) {
        more = false;
        for (std::size_t m = 0; m < lines.size(); ++m) {
          if (!held(m) || lines[m].substitute != lines[j].substitute ||
              std::find(chain.begin(), chain.end(), m) != chain.end())
            continue;
          if (goes_on(m, chain.front())) {
            chain.insert(chain.begin(), m);
            more = true;
          } else if (goes_on(chain.back(), m)) {
            chain.push_back(m);
            more = true;
          }
        }
      }
      for (std::size_t m : chain) pinned |= lines[m].pinned;
      if (pinned || (mask_of(unit) & mask_of(chain)) != 0) continue;
      std::vector<std::size_t> both = unit;
      both.insert(both.end(), chain.begin(), chain.end());
      for (std::uint32_t w = 0; w < teachers; ++w)
        if (w != x && w != z && free_for(w, both) && could_take(w, both))
          found.push_back("unit from " + name(i) + " and its neighbour: " + std::to_string(w) +
                          " could keep the lesson going on");
    }
  }
  return found;
}

}  // namespace pelvida::plan_rules

#endif  // PELVIDA_PLAN_RULES_H_
