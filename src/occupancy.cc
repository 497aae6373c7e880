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
  if (!by_week_ && mask != all) {
    // The first use of some weeks only: every use so far, this period's
    // too, was of every week.
    by_week_ = std::make_unique<std::array<WeekMask, kDays * kPeriods>>();
    for (int period = 0; period < kDays * kPeriods; ++period)
      if (used_ >> period & 1) (*by_week_)[static_cast<std::size_t>(period)] = all;
  }
  used_ |= std::uint64_t{1} << at;
  if (by_week_) (*by_week_)[static_cast<std::size_t>(at)] |= mask;
}

}  // namespace pelvida
