#include "cover_plan.h"

#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace pelvida {

std::vector<std::optional<std::uint32_t>> choose_substitutes(
    std::span<const LessonToCover> lessons) {
  std::vector<std::optional<std::uint32_t>> chosen;
  chosen.reserve(lessons.size());
  std::unordered_map<std::uint32_t, int> covers;  // per teacher: lessons chosen for
  std::unordered_map<int, std::unordered_set<std::uint32_t>> busy;  // per period
  for (const LessonToCover& lesson : lessons) {
    std::unordered_set<std::uint32_t>& taken = busy[lesson.ora_idx];
    auto order = [&](const CoverCandidate& c) {
      auto found = covers.find(c.teacher);
      return std::tuple(c.lessons == 0, c.fit, found == covers.end() ? 0 : found->second,
                        !c.in_building, c.lessons, c.teacher);
    };
    const CoverCandidate* best = nullptr;
    for (const CoverCandidate& candidate : lesson.candidates)
      if (!taken.contains(candidate.teacher) && (!best || order(candidate) < order(*best)))
        best = &candidate;
    if (best == nullptr) {
      chosen.push_back(std::nullopt);
      continue;
    }
    taken.insert(best->teacher);
    ++covers[best->teacher];
    chosen.push_back(best->teacher);
  }
  return chosen;
}

}  // namespace pelvida
