#include "card_slot.h"

#include <gtest/gtest.h>

namespace pelvida {
namespace {

struct SlotCase {
  Export from;
  const char* days;
  const char* day;
  const char* period;
  std::optional<CardSlot> slot;
};

TEST(CardSlot, ReadsDayAndPeriodByTheRulesOfTheExport) {
  const Export M = Export::main;
  const Export A = Export::afternoon;
  const SlotCase cases[] = {
      {M, "00100", "", "3", CardSlot{2, 2}},
      {M, "01100", "", "1", CardSlot{1, 0}},   // the first "1" decides
      {M, "1", "", "9", CardSlot{0, 8}},
      {M, "000010", "", "7", CardSlot{4, 6}},
      {M, "000001", "", "1", std::nullopt},   // beyond Friday
      {M, "0000000", "", "1", std::nullopt},
      {M, "00000", "2", "1", std::nullopt},    // a non-empty days decides
      {M, "", "3", "2", CardSlot{3, 1}},       // the older layout
      {M, "", "0", "1", CardSlot{0, 0}},
      {M, "", "5", "1", std::nullopt},
      {M, "", "x", "1", std::nullopt},
      {M, "", "", "1", std::nullopt},
      {M, "1", "", "0", std::nullopt},
      {M, "1", "", "10", std::nullopt},
      {M, "1", "", "007", CardSlot{0, 6}},
      {M, "1", "", " 3", std::nullopt},
      {M, "1", "", "", std::nullopt},
      {A, "00100", "", "1", CardSlot{2, 7}},
      {A, "10000", "", "2", CardSlot{0, 8}},
      {A, "10000", "", "3", std::nullopt},
      {A, "10000", "", "0", std::nullopt},
      {A, "", "4", "1", CardSlot{4, 7}},
  };
  for (const SlotCase& c : cases)
    EXPECT_EQ(card_slot(c.from, c.days, c.day, c.period), c.slot)
        << (c.from == M ? "main" : "afternoon") << " days=" << c.days << " day=" << c.day
        << " period=" << c.period;
}

TEST(CardSlot, ReadsTheOlderDayOnlyWhenDaysIsEmpty) {
  const char* tags[] = {"card"};
  std::vector<xml::ElementList> lists = xml::parse("test.xml", R"(<timetable>
      <card days="01000" day="3" period="2"/>
      <card day="3" period="2"/>
      <card days="" day="4" period="1"/>
    </timetable>)", tags);
  const xml::ElementList& cards = lists[0];
  EXPECT_EQ(card_slot(Export::main, cards[0]), (CardSlot{1, 1}));
  EXPECT_EQ(card_slot(Export::main, cards[1]), (CardSlot{3, 1}));
  EXPECT_EQ(card_slot(Export::afternoon, cards[2]), (CardSlot{4, 7}));
}

}  // namespace
}  // namespace pelvida
