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

void Occupancy::merge(const Occupancy& other, int count) {
  if (other.used_ == 0) return;  // in use nowhere
  const WeekMask all = all_weeks(count);
  // The weeks of `room` in use in `period`, counting the cycle's only.
  auto weeks_of = [all](const Occupancy& room, std::size_t period) -> WeekMask {
    if (room.by_week_) return (*room.by_week_)[period];
    return (room.used_ >> period & 1) ? all : 0;
  };
  if (other.by_week_ && !by_week_) {
    // Some weeks apart from now on: every use so far was of every week.
    auto by_week = std::make_unique<std::array<WeekMask, kDays * kPeriods>>();
    for (std::size_t period = 0; period < by_week->size(); ++period)
      (*by_week)[period] = weeks_of(*this, period);
    by_week_ = std::move(by_week);
  }
  if (by_week_)
    for (std::size_t period = 0; period < by_week_->size(); ++period)
      (*by_week_)[period] |= weeks_of(other, period);
  used_ |= other.used_;
}

}  // namespace pelvida
