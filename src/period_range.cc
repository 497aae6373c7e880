/*
 * Reads typed words such as "2-5" into period ranges and puts a range into Hungarian words, with a
 * looser first-character test that tells a mistyped range from a code, since the reader gives
 * nullopt for both.
 */
#include "period_range.h"

#include "util.h"

namespace pelvida {

std::optional<PeriodRange> read_period_range(std::string_view word) {
  // Splits at the first dash only, so "1-2-3" leaves "2-3" after it, too long for a period.
  const std::size_t dash = word.find('-');
  const std::string_view before = word.substr(0, dash);
  const std::string_view after =
      dash == std::string_view::npos ? std::string_view() : word.substr(dash + 1);
  // Two digits at most: a period is 1-9, and "007" is no period a user types.
  auto period = [](std::string_view digits) -> std::optional<int> {
    if (digits.size() > 2) return std::nullopt;
    const std::optional<long> value = whole_number(digits, kPeriods);
    if (!value || *value < 1) return std::nullopt;
    return static_cast<int>(*value);
  };
  // A side left empty keeps its default: "4-" sets only `first` and runs to kPeriods.
  PeriodRange range;
  if (dash == std::string_view::npos) {
    const std::optional<int> only = period(word);
    if (!only) return std::nullopt;
    return PeriodRange{*only, *only};
  }
  // A lone "-" would otherwise pass as the whole day.
  if (before.empty() && after.empty()) return std::nullopt;
  if (!before.empty()) {
    const std::optional<int> first = period(before);
    if (!first) return std::nullopt;
    range.first = *first;
  }
  if (!after.empty()) {
    const std::optional<int> last = period(after);
    if (!last) return std::nullopt;
    range.last = *last;
  }
  if (range.first > range.last) return std::nullopt;
  return range;
}

bool looks_like_period_range(std::string_view word) {
  return !word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '-');
}

std::string period_range_text(PeriodRange range) {
  if (range.whole_day()) return "egész nap";
  // Comes before the open-ended forms, or 1-1 would read as "1. óráig".
  if (range.first == range.last) return std::to_string(range.first) + ". óra";
  if (range.last == kPeriods) return std::to_string(range.first) + ". órától";
  if (range.first == 1) return std::to_string(range.last) + ". óráig";
  return std::to_string(range.first) + "-" + std::to_string(range.last) + ". óra";
}

}  // namespace pelvida
