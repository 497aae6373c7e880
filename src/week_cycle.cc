/*
 * Works out how many weeks a timetable of two exports repeats over, then its cards' week masks and
 * the names of the weeks. The count has to come first, because masks and labels are both built for
 * that many weeks. Names are taken from the exports' definitions as a full set or not at all, and
 * read_week_cycle numbers the weeks itself when the set fails.
 */
#include "week_cycle.h"

#include <algorithm>
#include <bit>
#include <set>

#include "util.h"

namespace pelvida {

namespace {

// Labels from the week definitions; empty unless every week gets a good one.
std::vector<std::string> defined_labels(const ExportWeeks& main_export,
                                        const ExportWeeks& afternoon, int count) {
  std::vector<std::string> labels(static_cast<std::size_t>(count));
  std::vector<bool> found(static_cast<std::size_t>(count), false);
  for (const ExportWeeks* from : {&main_export, &afternoon}) {
    if (from->weeksdefs == nullptr) continue;
    for (const xml::Element& weeksdef : *from->weeksdefs) {
      auto [weeks_string, name, short_name] = weeksdef.attrs({"weeks", "name", "short"});
      if (!valid_weeks_string(weeks_string)) continue;
      // Bit w of the mask is week w: in a two-week cycle "01" gives 2, which countr_zero turns
      // into week 1.
      const WeekMask mask = week_mask(weeks_string, count);
      if (!std::has_single_bit(mask)) continue;  // names no week, or several
      const auto week = static_cast<std::size_t>(std::countr_zero(mask));
      if (found[week]) continue;
      // The week is taken even if its text turns out empty: a later definition cannot fill it, and
      // the check at the end then drops the whole set.
      found[week] = true;
      labels[week] = printable_text(short_name.empty() ? name : short_name);
    }
  }
  // The set holds views into `labels`, so the strings must not change while it is in use.
  std::set<std::string_view> distinct;
  for (std::size_t week = 0; week < labels.size(); ++week)
    if (!found[week] || labels[week].empty() || !distinct.insert(labels[week]).second) return {};
  return labels;
}

}  // namespace

WeekCycle read_week_cycle(const ExportWeeks& main_export, const ExportWeeks& afternoon) {
  WeekCycle cycle;
  for (const ExportWeeks* from : {&main_export, &afternoon})
    for (std::string_view weeks_string : from->card_weeks_strings)
      if (valid_weeks_string(weeks_string))
        cycle.count = std::max(cycle.count, static_cast<int>(weeks_string.size()));
  cycle.main_cards = card_masks(main_export.card_weeks_strings, cycle.count);
  cycle.afternoon_cards = card_masks(afternoon.card_weeks_strings, cycle.count);
  if (cycle.count == 1) return cycle;
  cycle.labels = defined_labels(main_export, afternoon, cycle.count);
  if (cycle.labels.empty())
    for (int week = 1; week <= cycle.count; ++week)
      cycle.labels.push_back(std::to_string(week) + ". hét");
  return cycle;
}

}  // namespace pelvida
