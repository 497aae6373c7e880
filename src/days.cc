/*
 * Turns typed lines into school days, and slot indexes into codes. typed_day tries its readings in
 * a fixed order: the clock words, then the full names, then a day code. Nothing is kept between
 * calls, and each reading gives a position in the Monday-first tables.
 */
#include "days.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/unicode.h"
#include "slot.h"
#include "util.h"

namespace pelvida {

// One day index reads all three tables, so their lengths must change together.
static_assert(kDayCodes.size() == kDays && kDayNames.size() == kDays &&
              kDayNamesInText.size() == kDays);

std::optional<int> day_of_code(std::string_view code) {
  const auto day = std::find(kDayCodes.begin(), kDayCodes.end(), code);
  if (day == kDayCodes.end()) return std::nullopt;
  return static_cast<int>(day - kDayCodes.begin());
}

std::string slot_code(int nap_idx, int ora_idx) {
  // Neither index is checked; ora_idx 4 gives '5', and above 8 the character is no digit.
  return std::string(kDayCodes[nap_idx]) + static_cast<char>('1' + ora_idx);
}

std::optional<int> days_from_today(std::string_view line) {
  const std::string lower = ascii_lower(line);
  if (lower == "ma") return 0;
  if (lower == "holnap") return 1;
  return std::nullopt;
}

std::optional<int> weekday_of_name(std::string_view line) {
  // The day's name in full, as it is written or without its accents.
  static constexpr std::array<std::pair<std::string_view, int>, 8> kFullNames = {{
      {"hétfő", 0}, {"hetfo", 0}, {"kedd", 1}, {"szerda", 2},
      {"csütörtök", 3}, {"csutortok", 3}, {"péntek", 4}, {"pentek", 4}}};
  const std::string lowered = unicode::to_lower(line);
  for (const auto& [name, day] : kFullNames)
    if (lowered == name) return day;
  return std::nullopt;
}

TypedDay typed_day(std::string_view line, const clock::Now& now) {
  if (const std::optional<int> from_today = days_from_today(line)) {
    const clock::LocalTime moment = now();
    // Sunday's "holnap" wraps to Monday, (6 + 1) % 7 = 0; Friday's gives 5, past the school week.
    const int weekday = (moment.weekday + *from_today) % 7;
    std::optional<Date> date;
    // Without a date in the reading, the weekday still answers.
    if (const std::optional<Date> today = date_of(moment)) date = add_days(*today, *from_today);
    if (weekday >= kDays) return {std::nullopt, kWeekendReport, from_today, date};
    return {weekday, "", from_today, date};
  }
  if (const std::optional<int> day = weekday_of_name(line)) return {day, ""};
  std::string code = ascii_lower(line);
  // "SZ" is "sz" by now and becomes "Sz", the spelling day_of_code needs.
  if (!code.empty() && code[0] >= 'a' && code[0] <= 'z')
    code[0] = static_cast<char>(code[0] - 'a' + 'A');
  const std::optional<int> day = day_of_code(code);
  if (!day) return {std::nullopt, kNoSuchDayReport};
  return {day, ""};
}

}  // namespace pelvida
