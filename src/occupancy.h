// Which weeks a room is in use in each period of the week.
#ifndef PELVIDA_OCCUPANCY_H_
#define PELVIDA_OCCUPANCY_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "slot.h"

namespace pelvida {

// Occupancy of a room: in which weeks it is in use in each period. In a
// one-week timetable, and wherever every use is of every week, it is one
// bit a period and a null pointer.
class Occupancy {
 public:
  Occupancy() = default;
  Occupancy(const Occupancy& other);
  Occupancy& operator=(const Occupancy& other);
  Occupancy(Occupancy&&) noexcept = default;
  Occupancy& operator=(Occupancy&&) noexcept = default;
  ~Occupancy() = default;

  // The weeks the room is in use in period ora_idx of day nap_idx: 0 when it
  // is free in every week; a use of every week may set bits beyond the
  // cycle too.
  WeekMask in_use(int nap_idx, int ora_idx) const {
    const int at = nap_idx * kPeriods + ora_idx;
    if (by_week_) return (*by_week_)[static_cast<std::size_t>(at)];
    return (used_ >> at & 1) ? ~WeekMask{0} : WeekMask{0};
  }

  // Marks the room in use then in the weeks of `mask`, of a cycle of
  // `count` weeks.
  void mark(int nap_idx, int ora_idx, WeekMask mask, int count);

  // Marks the room in use wherever `other`, an occupancy of the same cycle
  // of `count` weeks, is: in each period, in the weeks of both.
  void merge(const Occupancy& other, int count);

 private:
  std::uint64_t used_ = 0;  // bit nap_idx * kPeriods + ora_idx: in use in some week
  // Per period, the weeks in use; null while every use is of every week.
  std::unique_ptr<std::array<WeekMask, kDays * kPeriods>> by_week_;
};

}  // namespace pelvida

#endif  // PELVIDA_OCCUPANCY_H_
