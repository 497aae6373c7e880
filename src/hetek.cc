#include "hetek.h"

#include <algorithm>
#include <bit>
#include <set>

namespace pelvida {

namespace {

// The weeks a valid weeks string names within its own length, bit i for
// its i-th character; 0 for an invalid string. Every card's string is read
// once or twice while loading, so it is one plain pass over its characters.
WeekMask pattern_of(std::string_view weeks) {
  if (weeks.size() > static_cast<std::size_t>(kMaxWeeks)) return 0;
  WeekMask pattern = 0;
  for (std::size_t i = 0; i < weeks.size(); ++i) {
    if (weeks[i] == '1') {
      pattern |= WeekMask{1} << i;
    } else if (weeks[i] != '0') {
      return 0;
    }
  }
  return pattern;
}

}  // namespace

bool valid_weeks(std::string_view weeks) { return pattern_of(weeks) != 0; }

WeekMask week_mask(std::string_view weeks, int count) {
  const WeekMask pattern = pattern_of(weeks);
  if (pattern == 0) return all_weeks(count);
  // The string repeats over the cycle.
  WeekMask mask = 0;
  for (std::size_t start = 0; start < static_cast<std::size_t>(count); start += weeks.size())
    mask |= pattern << start;
  return mask & all_weeks(count);
}

namespace {

// The weeks of each card, for a cycle of `count` weeks.
CardWeeks card_weeks_of(const std::vector<std::string_view>& strings, int count) {
  CardWeeks weeks{count, {}};
  if (count == 1) return weeks;
  weeks.of_card.reserve(strings.size());
  for (std::string_view string : strings) weeks.of_card.push_back(week_mask(string, count));
  return weeks;
}

// Labels from the week definitions; empty unless every week gets a good one.
std::vector<std::string> defined_labels(const ExportWeeks& main_export,
                                        const ExportWeeks& afternoon, int count) {
  std::vector<std::string> labels(static_cast<std::size_t>(count));
  std::vector<bool> found(static_cast<std::size_t>(count), false);
  for (const ExportWeeks* from : {&main_export, &afternoon}) {
    if (from->weeksdefs == nullptr) continue;
    for (const xml::Element& weeksdef : *from->weeksdefs) {
      auto [weeks, name, short_name] = weeksdef.attrs({"weeks", "name", "short"});
      if (!valid_weeks(weeks)) continue;
      const WeekMask mask = week_mask(weeks, count);
      if (!std::has_single_bit(mask)) continue;  // names no week, or several
      const auto week = static_cast<std::size_t>(std::countr_zero(mask));
      if (found[week]) continue;
      found[week] = true;
      labels[week] = std::string(short_name.empty() ? name : short_name);
    }
  }
  std::set<std::string_view> distinct;
  for (std::size_t week = 0; week < labels.size(); ++week)
    if (!found[week] || labels[week].empty() || !distinct.insert(labels[week]).second) return {};
  return labels;
}

}  // namespace

Hetek hetek_beolvasasa(const ExportWeeks& main_export, const ExportWeeks& afternoon) {
  Hetek hetek;
  for (const ExportWeeks* from : {&main_export, &afternoon})
    for (std::string_view weeks : from->card_weeks)
      if (valid_weeks(weeks)) hetek.count = std::max(hetek.count, static_cast<int>(weeks.size()));
  hetek.main_cards = card_weeks_of(main_export.card_weeks, hetek.count);
  hetek.afternoon_cards = card_weeks_of(afternoon.card_weeks, hetek.count);
  if (hetek.count == 1) return hetek;
  hetek.labels = defined_labels(main_export, afternoon, hetek.count);
  if (hetek.labels.empty())
    for (int week = 1; week <= hetek.count; ++week)
      hetek.labels.push_back(std::to_string(week) + ". hét");
  return hetek;
}

namespace {

bool holds_nothing(const Slot& slot) { return slot.group.empty() && slot.subject.empty(); }

bool same_content(const Slot& a, const Slot& b) {
  return a.group == b.group && a.subject == b.subject && a.from == b.from;
}

Slot content_of(const Slot& slot) { return Slot{slot.group, slot.subject, slot.from, {}}; }

// Adds `content` for `weeks` to the parts, which no week of `weeks` is in;
// parts of equal content become one.
void add_part(std::vector<WeekPart>& parts, WeekMask weeks, Slot content) {
  for (WeekPart& part : parts) {
    if (same_content(part.content, content)) {
      part.weeks |= weeks;
      return;
    }
  }
  parts.push_back({weeks, std::move(content)});
}

}  // namespace

void place_in_weeks(Slot& slot, const SharedText& group, const SharedText& subject,
                    Export from, WeekMask weeks, int count) {
  const WeekMask all = all_weeks(count);
  weeks &= all;
  if (weeks == all) {
    slot.weeks.clear();
    slot.other_weeks = 0;
  } else {
    // The card's weeks are taken from the parts, and the weeks the fields
    // held and keep become a part of their own.
    for (WeekPart& part : slot.weeks) part.weeks &= ~weeks;
    std::erase_if(slot.weeks, [](const WeekPart& part) { return part.weeks == 0; });
    const WeekMask kept = all & ~slot.other_weeks & ~weeks;
    if (kept != 0 && !holds_nothing(slot)) add_part(slot.weeks, kept, content_of(slot));
    slot.other_weeks = all & ~weeks;
  }
  slot.group = group;
  slot.subject = subject;
  slot.from = from;
  if (slot.other_weeks == 0) return;
  // A part that holds what the fields now hold joins them.
  auto same = std::find_if(slot.weeks.begin(), slot.weeks.end(),
                           [&](const WeekPart& part) { return same_content(part.content, slot); });
  if (same != slot.weeks.end()) {
    slot.other_weeks &= ~same->weeks;
    slot.weeks.erase(same);
  }
  // Fields that hold nothing are what a free week holds.
  if (holds_nothing(slot)) {
    WeekMask parted = 0;
    for (const WeekPart& part : slot.weeks) parted |= part.weeks;
    slot.other_weeks = parted;
  }
}

}  // namespace pelvida
