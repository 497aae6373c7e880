#include "occupancy.h"

namespace pelvida {

Occupancy::Occupancy(const Occupancy& other)
    : used_(other.used_),
      by_week_(other.by_week_ ? std::make_unique<std::array<WeekMask, kDays * kPeriods>>(
                                    *other.by_week_)
                              : nullptr) {}

Occupancy& Occupancy::operator=(const Occupancy& other) {
  if (this != &other) *this = Occupancy(other);
  return *this;
}

void Occupancy::mark(int nap_idx, int ora_idx, WeekMask mask, int count) {
  const WeekMask all = all_weeks(count);
  mask &= all;
  if (mask == 0) return;
  const int at = nap_idx * kPeriods + ora_idx;
  used_ |= std::uint64_t{1} << at;
  if (!by_week_) {
    if (mask == all) return;
    // The first use of some weeks only: every use so far was of every week.
    by_week_ = std::make_unique<std::array<WeekMask, kDays * kPeriods>>();
    for (int period = 0; period < kDays * kPeriods; ++period)
      if (period != at && (used_ >> period & 1)) (*by_week_)[static_cast<std::size_t>(period)] = all;
  }
  (*by_week_)[static_cast<std::size_t>(at)] |= mask;
}

}  // namespace pelvida
