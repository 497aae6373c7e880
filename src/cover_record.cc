/*
 * Puts the lines of a day's cover record into the Hungarian wording shown to users, and compares
 * two saves of one day. The text functions only read the line they are given, and the longer texts
 * are built from the shorter: substitute_text() goes through held_text() to some_codes_text(). For
 * the comparison, marked_lines() takes index pairs from matching_lines() and then looks at the
 * fields that may have changed.
 */
#include "cover_record.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string_view>
#include <utility>

#include "util.h"

namespace pelvida {

std::string substitute_text(const CoverLine& line, std::size_t shown_holders) {
  switch (line.kind) {
    case CoverLine::Kind::kCancelled: return "elmarad";
    case CoverLine::Kind::kHeldByColleague: return held_text(line.holders, shown_holders);
    case CoverLine::Kind::kMerged: return line.substitute + " összevonva";
    case CoverLine::Kind::kClassAway: return "nincs bent az osztály";
    // No default label, so a compiler that checks enum switches can point at a Kind added later. A
    // cover nobody is left for gives an empty text.
    case CoverLine::Kind::kCover: break;
  }
  return line.substitute;
}

std::string some_codes_text(std::span<const std::string> shown, std::size_t left_out) {
  std::string text = comma_joined(shown);
  if (left_out > 0) text += " és még " + std::to_string(left_out);
  return text;
}

std::string held_text(std::span<const std::string> holders, std::size_t shown) {
  // The clamp keeps first() within the span: the default SIZE_MAX becomes the full count. Five
  // holders with `shown` 3 give 3 named and 2 left out.
  const std::size_t named = std::min(shown, holders.size());
  // The verb follows the number of holders, not of codes named, so five holders cut to one still
  // take the plural.
  return some_codes_text(holders.first(named), holders.size() - named) +
         (holders.size() > 1 ? " tartják" : " tartja");
}

std::string absent_text(const CoverLine& line) { return comma_joined(line.absent); }

std::string subject_name_of(const CoverLine& line) {
  return line.subject_name.empty() ? line.subject : line.subject_name;
}

std::string group_of(const CoverLine& line) {
  if (!line.group.empty()) return line.group;
  // For subject "tesi" the tail is " (tesi)", which leaves "fiúk" of "fiúk (tesi)". A cell with
  // nothing before the tail, or with another ending, yields no group.
  const std::string tail = " (" + line.subject + ")";
  if (line.cell.size() > tail.size() && line.cell.ends_with(tail))
    return line.cell.substr(0, line.cell.size() - tail.size());
  return "";
}

std::string group_beyond_classes(const CoverLine& line) {
  std::string group = group_of(line);
  // The classes are joined by ", " but split at the comma alone, so one leading space is dropped
  // before comparing.
  for (std::string_view one_class : split_at(line.classes, ','))
    if (one_class.starts_with(' ') ? one_class.substr(1) == group : one_class == group) return "";
  return group;
}

std::string_view kind_text(CoverLine::Kind kind) {
  switch (kind) {
    case CoverLine::Kind::kCancelled: return "elmarad";
    case CoverLine::Kind::kHeldByColleague: return "tartja";
    case CoverLine::Kind::kMerged: return "összevonás";
    case CoverLine::Kind::kClassAway: return "nincs bent";
    case CoverLine::Kind::kCover: break;
  }
  return "helyettesítés";
}

bool counts_as_cover(const CoverLine& line) {
  return (line.kind == CoverLine::Kind::kCover || line.kind == CoverLine::Kind::kMerged) &&
         !line.substitute.empty();
}

std::vector<std::optional<std::size_t>> matching_lines(std::span<const CoverLine> before,
                                                       std::span<const CoverLine> now) {
  // The lines of `before` not matched yet, by period and lesson, in order.
  std::map<std::pair<int, std::string_view>, std::deque<std::size_t>> waiting;
  // Pushing in index order keeps the earliest line at the front of its queue. The keys view the
  // lesson strings of `before`.
  for (std::size_t b = 0; b < before.size(); ++b)
    waiting[{before[b].period, before[b].lesson}].push_back(b);
  std::vector<std::optional<std::size_t>> matches(now.size());
  for (std::size_t n = 0; n < now.size(); ++n) {
    auto found = waiting.find({now[n].period, now[n].lesson});
    // A drained queue stays in the map, so both tests are needed before front().
    if (found == waiting.end() || found->second.empty()) continue;
    matches[n] = found->second.front();
    found->second.pop_front();
  }
  return matches;
}

std::vector<CoverLine> marked_lines(std::span<const CoverLine> before, std::vector<CoverLine> now) {
  const std::vector<std::optional<std::size_t>> matches = matching_lines(before, now);
  for (std::size_t n = 0; n < now.size(); ++n) {
    CoverLine& line = now[n];
    if (!matches[n]) {
      line.mark = CoverLine::Mark::kNew;
      continue;
    }
    const CoverLine& old = before[*matches[n]];
    // Period and lesson are equal already through the match. Fields such as `subject_name` and
    // `group` are left out, so a line from an old log that lacks them does not count as changed
    // for that.
    const bool same = old.absent == line.absent && old.kind == line.kind &&
                      old.substitute == line.substitute && old.holders == line.holders &&
                      old.note == line.note;
    line.mark = same ? CoverLine::Mark::kSame : CoverLine::Mark::kChanged;
  }
  return now;
}

std::string away_text(const AwayTeacher& away) {
  return away.code + " " + period_range_text(away.periods);
}

std::string away_text(const AwayClass& away) {
  return away.name + " " + period_range_text(away.periods);
}

}  // namespace pelvida
