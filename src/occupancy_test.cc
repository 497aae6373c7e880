#include "occupancy.h"

#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <utility>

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

TEST(Occupancy, AUseOfSomeWeeksKeepsTheUseOfEveryWeekOfItsPeriod) {
  // The first use of some weeks only, in a period already in use in every
  // week: the period stays in use in every week.
  Occupancy room;
  room.mark(0, 0, kA | kB, 2);
  room.mark(0, 0, kA, 2);
  EXPECT_EQ(room.in_use(0, 0) & (kA | kB), kA | kB);
}

// The plain model of a room: the weeks it is in use in, period by period.
struct PlainOccupancy {
  std::array<WeekMask, kDays * kPeriods> weeks{};

  void mark(int at, WeekMask mask, int count) {
    weeks[static_cast<std::size_t>(at)] |= mask & all_weeks(count);
  }
};

// Whether `room` answers, in every period, as `plain` does in every week of
// a cycle of `count` weeks; "" when it does, else what differs.
std::string differs(const Occupancy& room, const PlainOccupancy& plain, int count) {
  for (int at = 0; at < kDays * kPeriods; ++at) {
    const WeekMask used = room.in_use(at / kPeriods, at % kPeriods);
    const WeekMask want = plain.weeks[static_cast<std::size_t>(at)];
    if ((used & all_weeks(count)) != want || (used == 0) != (want == 0))
      return "period " + std::to_string(at) + ": " + std::to_string(used) + ", not " +
             std::to_string(want);
  }
  return "";
}

TEST(Occupancy, AnswersAsAPlainTableOfWeeksOverRandomMarks) {
  std::mt19937_64 random(20261218);  // a fixed seed: the same marks every run
  auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  int marks = 0;
  for (int round = 0; round < 40000; ++round) {
    // Mostly short cycles, where uses of every week and of some weeks meet
    // most often; sometimes one of up to kMaxWeeks weeks.
    const int count = pick(8) == 0 ? 1 + pick(kMaxWeeks) : 1 + pick(4);
    const WeekMask all = all_weeks(count);
    // A few periods of the week, so that the marks of a round meet.
    const int periods[3] = {pick(kDays * kPeriods), pick(kDays * kPeriods),
                            pick(kDays * kPeriods)};
    Occupancy room;
    PlainOccupancy plain;
    std::string trace;  // the marks of the round, for a failure's message
    for (int m = pick(13); m > 0; --m, ++marks) {
      const int at = periods[pick(3)];
      WeekMask mask = 0;
      switch (pick(4)) {
        case 0: mask = all; break;                         // every week
        case 1: mask = WeekMask{1} << pick(count); break;  // one week
        case 2: mask = random() & (all << 1 | 1); break;   // some, and one beyond
        default: mask = random() & ~all; break;            // none of the cycle
      }
      room.mark(at / kPeriods, at % kPeriods, mask, count);
      plain.mark(at, mask, count);
      trace += " [" + std::to_string(at) + " w" + std::to_string(mask) + "]";
    }
    ASSERT_EQ(differs(room, plain, count), "") << count << " weeks, marks" << trace;
    Occupancy copy = room;
    ASSERT_EQ(differs(copy, plain, count), "") << "a copy; marks" << trace;
    Occupancy assigned;
    assigned.mark(0, 0, 1, count);
    assigned = copy;
    ASSERT_EQ(differs(assigned, plain, count), "") << "assigned; marks" << trace;
    const Occupancy moved = std::move(copy);
    ASSERT_EQ(differs(moved, plain, count), "") << "moved; marks" << trace;
  }
  EXPECT_GT(marks, 200000);
}

// A random occupancy of a cycle of `count` weeks and its plain model: a few
// marks, of every week or of some, in a few periods.
std::pair<Occupancy, PlainOccupancy> random_occupancy(std::mt19937_64& random, int count,
                                                      std::string& trace) {
  auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  const WeekMask all = all_weeks(count);
  const int periods[3] = {pick(kDays * kPeriods), pick(kDays * kPeriods),
                          pick(kDays * kPeriods)};
  Occupancy room;
  PlainOccupancy plain;
  for (int m = pick(6); m > 0; --m) {
    const int at = periods[pick(3)];
    const WeekMask mask = pick(2) ? all : random() & all;
    room.mark(at / kPeriods, at % kPeriods, mask, count);
    plain.mark(at, mask, count);
    trace += " [" + std::to_string(at) + " w" + std::to_string(mask) + "]";
  }
  return {std::move(room), plain};
}

TEST(Occupancy, AMergeIsInUseWhereEitherIsOverRandomRooms) {
  std::mt19937_64 random(20261219);  // a fixed seed: the same rooms every run
  for (int round = 0; round < 20000; ++round) {
    const int count = round % 8 == 0 ? 1 + static_cast<int>(random() % kMaxWeeks)
                                     : 1 + static_cast<int>(random() % 4);
    std::string trace = std::to_string(count) + " weeks; this:";
    auto [room, plain] = random_occupancy(random, count, trace);
    trace += "; other:";
    const auto [other, other_plain] = random_occupancy(random, count, trace);
    room.merge(other, count);
    for (std::size_t at = 0; at < plain.weeks.size(); ++at) plain.weeks[at] |= other_plain.weeks[at];
    ASSERT_EQ(differs(room, plain, count), "") << trace;
    ASSERT_EQ(differs(other, other_plain, count), "") << "the other changed; " << trace;
    // Merging again, or merging itself, changes nothing.
    room.merge(other, count);
    room.merge(room, count);
    ASSERT_EQ(differs(room, plain, count), "") << "merged again; " << trace;
  }
}

TEST(Occupancy, AMergeKeepsAUseOfEveryWeekBesideUsesOfSomeWeeks) {
  Occupancy every_week;  // one bit a period
  every_week.mark(0, 7, kA | kB, 2);
  Occupancy some_weeks;  // weeks kept apart
  some_weeks.mark(0, 7, kB, 2);
  some_weeks.mark(1, 8, kA, 2);

  Occupancy room = every_week;
  room.merge(some_weeks, 2);
  EXPECT_EQ(room.in_use(0, 7) & (kA | kB), kA | kB);
  EXPECT_EQ(room.in_use(1, 8), kA);
  room = some_weeks;
  room.merge(every_week, 2);
  EXPECT_EQ(room.in_use(0, 7) & (kA | kB), kA | kB);
  EXPECT_EQ(room.in_use(1, 8), kA);
  room = Occupancy();
  room.merge(Occupancy(), 2);
  EXPECT_EQ(room.in_use(0, 7), 0u);
}

}  // namespace
}  // namespace pelvida
