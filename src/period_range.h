// A stretch of periods of one school day, as the absent are typed ("KOV 4-",
// "11.B 1-4") and kept: who is away when, and which classes.
#ifndef PELVIDA_PERIOD_RANGE_H_
#define PELVIDA_PERIOD_RANGE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "slot.h"

namespace pelvida {

// Periods `first` to `last` of a day, both included, 1 <= first <= last <=
// kPeriods; the whole day by default.
struct PeriodRange {
  int first = 1;
  int last = kPeriods;

  bool whole_day() const { return first == 1 && last == kPeriods; }
  bool holds(int period) const { return first <= period && period <= last; }
  // The periods as bits, bit ora_idx (period - 1) for each.
  std::uint16_t mask() const {
    return static_cast<std::uint16_t>(((1u << last) - 1) & ~((1u << (first - 1)) - 1));
  }
  friend bool operator==(const PeriodRange&, const PeriodRange&) = default;
};

// The range a typed word names: "4-" (from period 4 on), "-3" (up to period
// 3), "2-5", "5" (that period only); periods 1 to kPeriods, ASCII digits,
// nothing around them. nullopt for anything else, "0", "10" and "5-3"
// among them.
std::optional<PeriodRange> read_period_range(std::string_view word);

// Whether a typed word is meant as a range, right or wrong: it starts with
// a digit or "-" ("4-x" is a range typed wrong, not a code).
bool looks_like_period_range(std::string_view word);

// The range as the answers and the sheet say it: "egész nap", "4. órától",
// "3. óráig", "5. óra", "3-5. óra".
std::string period_range_text(PeriodRange range);

}  // namespace pelvida

#endif  // PELVIDA_PERIOD_RANGE_H_
