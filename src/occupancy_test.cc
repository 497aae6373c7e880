#include "occupancy.h"

#include <gtest/gtest.h>

namespace pelvida {
namespace {

constexpr WeekMask kA = 1;  // week 0
constexpr WeekMask kB = 2;  // week 1
constexpr WeekMask kC = 4;  // week 2

// Whether the room is in use in week `week` of the period (which the masks
// of a use of every week answer for any week).
bool in_use_in(const Occupancy& room, int nap, int ora, int week) {
  return (room.in_use(nap, ora) >> week & 1) != 0;
}

TEST(Occupancy, AUseOfEveryWeekAndUsesOfSomeWeeksAddUp) {
  Occupancy room;
  EXPECT_EQ(room.in_use(0, 0), 0u);
  room.mark(0, 0, kA | kB | kC, 3);  // every week
  room.mark(1, 4, kB, 3);
  room.mark(1, 4, kC, 3);
  room.mark(4, 8, kA | kB | kC | 8, 3);  // a mask beyond the cycle: every week
  room.mark(2, 2, 0, 3);                  // no week of the cycle: nothing
  for (int week = 0; week < 3; ++week) {
    EXPECT_TRUE(in_use_in(room, 0, 0, week));
    EXPECT_EQ(in_use_in(room, 1, 4, week), week != 0);
    EXPECT_TRUE(in_use_in(room, 4, 8, week));
    EXPECT_FALSE(in_use_in(room, 2, 2, week));
  }
  const Occupancy copy = room;
  EXPECT_EQ(copy.in_use(1, 4), kB | kC);
  EXPECT_EQ(copy.in_use(0, 0) & (kA | kB | kC), kA | kB | kC);

  Occupancy one_week;
  one_week.mark(3, 6, 1, 1);
  EXPECT_NE(one_week.in_use(3, 6), 0u);
  EXPECT_EQ(one_week.in_use(3, 5), 0u);
}

}  // namespace
}  // namespace pelvida
