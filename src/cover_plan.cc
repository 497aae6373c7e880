#include "cover_plan.h"

#include <algorithm>
#include <set>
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
    if (listed.rooms.size() <= 1 && !line.classes_away)
      for (std::uint32_t teacher : listed.teachers)
        if (day.is_in(teacher, listed.ora_idx)) line.holders.push_back(teacher);
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

// Whether two lines share an absent teacher.
bool share_absent(const PlanLine& a, const PlanLine& b) {
  return std::any_of(a.absent.begin(), a.absent.end(), [&](std::uint32_t teacher) {
    return std::find(b.absent.begin(), b.absent.end(), teacher) != b.absent.end();
  });
}

// Whether two listings show the same lesson: the same cell and classes.
bool same_lesson_shown(const ListedLesson& a, const ListedLesson& b) {
  return a.cell == b.cell && std::ranges::equal(a.shown_classes(), b.shown_classes());
}

}  // namespace

std::vector<PlanLine> choose_substitutes(const DayToCover& day, const PlanContext& context) {
  std::vector<PlanLine> lines = plan_lines(day);
  choose_substitutes(day, lines, context);
  return lines;
}

void choose_substitutes(const DayToCover& day, std::vector<PlanLine>& lines,
                        const PlanContext& context) {
  std::unordered_map<std::uint32_t, int> covers;  // per teacher: lines given that day
  // Per period: the lines with a substitute so far, and who is busy with a
  // kept line that is not one of them.
  std::vector<std::vector<const PlanLine*>> covered_in(kPeriods);
  std::vector<std::vector<std::uint32_t>> kept_in(kPeriods);
  for (const auto& [teacher, ora_idx] : context.kept_covers) {
    kept_in[ora_idx].push_back(teacher);
    ++covers[teacher];
  }
  for (PlanLine& line : lines)
    if (line.pinned && line.substitute) {
      ++covers[*line.substitute];
      covered_in[day.listed[line.lesson].ora_idx].push_back(&line);
    }
  for (PlanLine& line : lines) {
    if (line.pinned || !line.holders.empty() || line.classes_away) continue;
    const ListedLesson& listed = day.listed[line.lesson];
    const std::vector<CoverCandidate> candidates = candidates_of(day, listed);
    // Who is taken in this period already, and who kept a lesson of the
    // same absent teachers going in the period before.
    std::vector<std::uint32_t> taken_now = kept_in[listed.ora_idx];
    for (const PlanLine* now : covered_in[listed.ora_idx]) taken_now.push_back(*now->substitute);
    std::vector<std::uint32_t> going_on;
    if (listed.ora_idx > 0)
      for (const PlanLine* before : covered_in[listed.ora_idx - 1])
        if (share_absent(*before, line) && same_lesson_shown(day.listed[before->lesson], listed))
          going_on.push_back(*before->substitute);
    auto rank = [&](const CoverCandidate& c, std::size_t place) {
      auto given = covers.find(c.teacher);
      const int lines_given = given == covers.end() ? 0 : given->second;
      const bool goes_on =
          std::find(going_on.begin(), going_on.end(), c.teacher) != going_on.end();
      return std::tuple(!goes_on, c.lessons == 0, lines_given >= 2, c.fit, lines_given,
                        c.distance, c.lessons, place);
    };
    std::sort(taken_now.begin(), taken_now.end());
    const CoverCandidate* best = nullptr;
    std::size_t best_place = 0;
    for (std::size_t place = 0; place < candidates.size(); ++place) {
      const CoverCandidate& candidate = candidates[place];
      if (std::binary_search(taken_now.begin(), taken_now.end(), candidate.teacher)) continue;
      if (!best || rank(candidate, place) < rank(*best, best_place)) {
        best = &candidate;
        best_place = place;
      }
    }
    if (best == nullptr) continue;
    line.substitute = best->teacher;
    ++covers[best->teacher];
    covered_in[listed.ora_idx].push_back(&line);
  }
}

}  // namespace pelvida
