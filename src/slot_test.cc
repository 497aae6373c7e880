#include "slot.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

constexpr WeekMask kA = 1;  // week 0
constexpr WeekMask kB = 2;  // week 1
constexpr WeekMask kC = 4;  // week 2

struct Placed {
  const char* group;
  const char* subject;
  WeekMask weeks;
};

Slot placed(std::initializer_list<Placed> cards, int count) {
  Slot slot;
  for (const Placed& card : cards)
    slot.place(SlotContent{card.group, card.subject}, card.weeks, count);
  return slot;
}

// The group each week holds, "" where it is free.
std::vector<std::string> groups_by_week(const Slot& slot, int count) {
  std::vector<std::string> groups;
  for (int week = 0; week < count; ++week) groups.push_back(slot.in_week(week).group);
  return groups;
}

TEST(Slot, EachWeekHoldsTheLastCardOfThatWeek) {
  Slot slot = placed({{"9.A", "mat", kA}, {"9.B", "fiz", kB}}, 2);
  EXPECT_EQ(groups_by_week(slot, 2), (std::vector<std::string>{"9.A", "9.B"}));
  EXPECT_EQ(slot.in_week(1).subject, "fiz");

  slot = placed({{"9.A", "mat", kA | kB | kC}, {"9.B", "fiz", kB}}, 3);
  EXPECT_EQ(groups_by_week(slot, 3), (std::vector<std::string>{"9.A", "9.B", "9.A"}));

  slot = placed({{"9.A", "mat", kA}}, 3);
  EXPECT_EQ(groups_by_week(slot, 3), (std::vector<std::string>{"9.A", "", ""}));
  EXPECT_FALSE(slot.in_week(1).taken());
  EXPECT_FALSE(slot.in_week(1).shows_lesson());
}

TEST(Slot, TakenInSomeWeekWhicheverCardCameLast) {
  // A lesson of week A, then one without a group in week B: the period is
  // taken in week A, however the cards stand in the export.
  Slot slot = placed({{"9.A", "mat", kA}, {"", "mat", kB}}, 2);
  EXPECT_TRUE(slot.taken_in_some_week());
  EXPECT_FALSE(slot.in_week(1).taken());
  EXPECT_TRUE(slot.in_week(1).shows_lesson());

  slot = placed({{"9.A", "mat", kA | kB}, {"", "", kA}, {"", "", kB}}, 2);
  EXPECT_FALSE(slot.taken_in_some_week());
  EXPECT_FALSE(placed({{"", "mat", kA | kB}}, 2).taken_in_some_week());
  EXPECT_TRUE(placed({{"9.A", "", kC}}, 3).taken_in_some_week());
}

TEST(Slot, EveryWeekAlikeKeepsOneContent) {
  for (const Slot& slot : {placed({{"9.A", "mat", kA}, {"9.B", "fiz", kA | kB}}, 2),
                           placed({{"9.A", "mat", kA}, {"9.A", "mat", kB}}, 2),
                           placed({{"9.A", "mat", kA | kB}}, 2),
                           placed({{"9.A", "mat", kA}, {"", "", kA}}, 2)}) {
    EXPECT_TRUE(slot.same_every_week());
    EXPECT_EQ(slot.contents_kept(), 1u);
  }
  // A lesson of some weeks beside free weeks, the most common period of an
  // A/B timetable, keeps its one content and which weeks hold it.
  EXPECT_FALSE(placed({{"9.A", "mat", kA}}, 2).same_every_week());
  EXPECT_EQ(placed({{"9.A", "mat", kA | kC}}, 3).contents_kept(), 1u);
}

TEST(Slot, KeepsAtMostAContentForEachWeekHoweverManyCards) {
  Slot slot;
  for (int card = 0; card < 1000; ++card)
    slot.place(SlotContent{card % 2 ? "9.A" : "9.B", "mat"}, WeekMask{1} << (card % 4), 4);
  EXPECT_LE(slot.contents_kept(), 2u);
  EXPECT_EQ(groups_by_week(slot, 4), (std::vector<std::string>{"9.B", "9.A", "9.B", "9.A"}));
}

// The plain model of a slot: one content for each week, the card placed last
// in that week deciding it.
struct PlainSlot {
  std::vector<SlotContent> by_week;

  explicit PlainSlot(int count) : by_week(static_cast<std::size_t>(count)) {}
  void place(const SlotContent& content, WeekMask weeks) {
    for (std::size_t week = 0; week < by_week.size(); ++week)
      if (weeks >> week & 1) by_week[week] = content;
  }
};

// Equal for every answer: the same group, subject and export; nothing is
// nothing whatever card it was.
bool same_lesson(const SlotContent& a, const SlotContent& b) {
  if (a.holds_nothing() || b.holds_nothing()) return a.holds_nothing() && b.holds_nothing();
  return a == b;
}

TEST(Slot, PlacesAsOneGridAWeekWouldOverRandomCards) {
  std::mt19937 random(20261217);  // a fixed seed: the same cards every run
  const char* const kGroups[] = {"", "9.A", "9.B", "10.C"};
  const char* const kSubjects[] = {"", "mat", "fiz"};
  auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  for (int round = 0; round < 20000; ++round) {
    const int count = 1 + pick(5);
    const int cards = 1 + pick(12);
    Slot slot;
    PlainSlot plain(count);
    std::string trace;  // the cards of the round, for a failure's message
    for (int c = 0; c < cards; ++c) {
      const SlotContent content{kGroups[pick(4)], kSubjects[pick(3)],
                                pick(2) ? Export::main : Export::afternoon};
      // Mostly some weeks; sometimes every week, sometimes (a mask beyond
      // the cycle) none of them.
      WeekMask weeks = static_cast<WeekMask>(pick(1 << (count + 1)));
      if (pick(8) == 0) weeks = all_weeks(count);
      slot.place(content, weeks, count);
      plain.place(content, weeks & all_weeks(count));
      trace += " [" + content.group.str() + "|" + content.subject.str() + " w" +
               std::to_string(weeks) + "]";
    }
    const Slot copy = slot;
    bool some_week_taken = false;
    bool every_week_alike = true;
    for (int week = 0; week < count; ++week) {
      const SlotContent& want = plain.by_week[static_cast<std::size_t>(week)];
      ASSERT_TRUE(same_lesson(slot.in_week(week), want))
          << "week " << week << " of " << count << ", cards" << trace;
      ASSERT_TRUE(same_lesson(copy.in_week(week), want)) << "a copy, cards" << trace;
      some_week_taken = some_week_taken || want.taken();
      every_week_alike = every_week_alike && same_lesson(want, plain.by_week[0]);
    }
    ASSERT_EQ(slot.taken_in_some_week(), some_week_taken) << "cards" << trace;
    ASSERT_EQ(slot.same_every_week(), every_week_alike) << "cards" << trace;
    ASSERT_LE(slot.contents_kept(), static_cast<std::size_t>(count)) << "cards" << trace;
  }
}

}  // namespace
}  // namespace pelvida
