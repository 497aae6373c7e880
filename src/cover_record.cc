#include "cover_record.h"

#include <algorithm>

#include "util.h"

namespace pelvida {

std::string substitute_text(const CoverLine& line, std::size_t shown_holders) {
  switch (line.kind) {
    case CoverLine::Kind::kCancelled: return "elmarad";
    case CoverLine::Kind::kHeldByColleague: return held_text(line.holders, shown_holders);
    case CoverLine::Kind::kMerged: return line.substitute + " összevonva";
    case CoverLine::Kind::kClassAway: return "nincs bent az osztály";
    case CoverLine::Kind::kCover: break;
  }
  return line.substitute;
}

std::string held_text(std::span<const std::string> holders, std::size_t shown) {
  std::string text;
  for (std::size_t h = 0; h < holders.size() && h < shown; ++h)
    (text += h == 0 ? "" : ", ") += holders[h];
  if (holders.size() > shown) text += " és még " + std::to_string(holders.size() - shown);
  return text + (holders.size() > 1 ? " tartják" : " tartja");
}

std::string absent_text(const CoverLine& line) { return comma_joined(line.absent); }

std::string subject_name_of(const CoverLine& line) {
  return line.subject_name.empty() ? line.subject : line.subject_name;
}

std::string group_of(const CoverLine& line) {
  if (!line.group.empty()) return line.group;
  const std::string tail = " (" + line.subject + ")";
  if (line.cell.size() > tail.size() && line.cell.ends_with(tail))
    return line.cell.substr(0, line.cell.size() - tail.size());
  return "";
}

std::string group_beyond_classes(const CoverLine& line) {
  std::string group = group_of(line);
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

std::vector<CoverLine> marked_lines(std::span<const CoverLine> before, std::vector<CoverLine> now) {
  std::vector<char> matched(before.size(), 0);
  for (CoverLine& line : now) {
    line.mark = CoverLine::Mark::kNew;
    for (std::size_t b = 0; b < before.size(); ++b) {
      const CoverLine& old = before[b];
      if (matched[b] || old.period != line.period || old.lesson != line.lesson) continue;
      matched[b] = 1;
      const bool same = old.absent == line.absent && old.kind == line.kind &&
                        old.substitute == line.substitute && old.holders == line.holders &&
                        old.note == line.note;
      line.mark = same ? CoverLine::Mark::kSame : CoverLine::Mark::kChanged;
      break;
    }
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
