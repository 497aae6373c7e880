#include "teacher_cards.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

// A lesson's cards, as (slot, weeks) in export order, and which of them a
// later card of the lesson shadows: one whose every week a later card in
// the same slot takes.
struct ShadowCase {
  std::string name;
  int count;  // weeks of the cycle
  std::vector<std::pair<std::uint8_t, WeekMask>> cards;
  std::vector<bool> shadowed;
};

void PrintTo(const ShadowCase& shadow_case, std::ostream* out) { *out << shadow_case.name; }

class MarkShadowedCardsTest : public testing::TestWithParam<ShadowCase> {};

TEST_P(MarkShadowedCardsTest, MarksTheCardsWhoseWeeksLaterCardsTake) {
  const ShadowCase& c = GetParam();
  std::vector<LessonCard> cards;
  CardMasks masks{c.count, {}};
  for (const auto& [slot_at, mask] : c.cards) {
    cards.push_back({static_cast<std::uint32_t>(cards.size()), slot_at});
    masks.of_card.push_back(mask);
  }
  std::vector<WeekMask> covered(kDays * kPeriods, 0);
  mark_shadowed_cards(cards, masks, covered);
  std::vector<bool> shadowed;
  for (const LessonCard& card : cards) shadowed.push_back(card.shadowed);
  EXPECT_EQ(shadowed, c.shadowed);
  EXPECT_EQ(covered, std::vector<WeekMask>(kDays * kPeriods, 0)) << "scratch left dirty";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkShadowedCardsTest,
    testing::Values(
        ShadowCase{"OneCard", 1, {{3, 1}}, {false}},
        ShadowCase{"SameSlotOneWeek", 1, {{3, 1}, {3, 1}, {3, 1}}, {true, true, false}},
        ShadowCase{"OtherSlots", 1, {{3, 1}, {4, 1}, {3, 1}}, {true, false, false}},
        ShadowCase{"LaterWeeksLeaveOneFree", 2, {{0, 0b11}, {0, 0b01}}, {false, false}},
        ShadowCase{"TwoLaterCardsTakeBothWeeks", 2, {{0, 0b11}, {0, 0b01}, {0, 0b10}},
                   {true, false, false}},
        ShadowCase{"WeeksBeyondTheCycleCountForNothing", 2, {{0, 0b101}, {0, 0b001}},
                   {true, false}},
        ShadowCase{"NoWeekOfTheCycleChangesNothing", 2, {{0, 0b100}, {1, 0b01}},
                   {true, false}}),
    [](const testing::TestParamInfo<ShadowCase>& info) { return info.param.name; });

// Two lessons of the main export (the teacher's second lesson listed first)
// and one of the afternoon's: a slot's cards come in placing order, main
// lessons in the grid's order, then afternoon cards in export order.
TEST(TeacherCardsInSlot, MainCardsInPlacingOrderThenAfternoonCardsByCard) {
  const auto at = [](int nap, int ora) { return static_cast<std::uint8_t>(nap * kPeriods + ora); };
  TeacherCards main;
  main.lesson_texts = {{0, 0}, {0, 0}};
  main.cards_of = lists_by_key<LessonCard>(
      2, {{0, {4, at(0, 7)}}, {0, {9, at(0, 2)}}, {1, {2, at(0, 7)}}, {1, {5, at(0, 7)}}});
  main.lessons_of = lists_by_key<std::uint32_t>(1, {{0, 1}, {0, 0}});
  main.key_of_teacher = {0};
  main.masks = CardMasks{2, {0b01, 0b01, 0b11, 0b01, 0b10, 0b01, 0b01, 0b01, 0b01, 0b11}};
  TeacherCards afternoon;
  afternoon.lesson_texts = {{0, 0}, {0, 0}};
  afternoon.cards_of =
      lists_by_key<LessonCard>(2, {{0, {6, at(0, 7)}}, {1, {1, at(0, 7)}}, {1, {3, at(0, 8)}}});
  afternoon.lessons_of = lists_by_key<std::uint32_t>(1, {{0, 0}, {0, 1}});
  afternoon.key_of_teacher = {0};
  afternoon.masks = CardMasks{2, {0b11, 0b11, 0b11, 0b11, 0b11, 0b11, 0b11}};

  auto cards = [](const std::vector<TeacherCard>& found) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (const TeacherCard& card : found) pairs.emplace_back(card.lesson, card.card);
    return pairs;
  };
  using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  // Week 0: main card 4 is of week 1 only.
  CardsInSlot week0 = teacher_cards_in_slot(main, afternoon, 0, {0, 7}, 0);
  EXPECT_EQ(cards(week0.main), (Pairs{{1, 2}, {1, 5}}));
  EXPECT_EQ(cards(week0.afternoon), (Pairs{{1, 1}, {0, 6}}));
  CardsInSlot week1 = teacher_cards_in_slot(main, afternoon, 0, {0, 7}, 1);
  EXPECT_EQ(cards(week1.main), (Pairs{{1, 2}, {0, 4}}));
  // A morning slot holds no afternoon card; a teacher beyond the lists none.
  EXPECT_TRUE(teacher_cards_in_slot(main, afternoon, 0, {0, 2}, 0).afternoon.empty());
  EXPECT_EQ(cards(teacher_cards_in_slot(main, afternoon, 0, {0, 2}, 0).main), (Pairs{{0, 9}}));
  CardsInSlot stranger = teacher_cards_in_slot(main, afternoon, 3, {0, 7}, 0);
  EXPECT_TRUE(stranger.main.empty() && stranger.afternoon.empty());
}

}  // namespace
}  // namespace pelvida
