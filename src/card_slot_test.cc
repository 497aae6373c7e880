#include "card_slot.h"

#include <string>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

struct SlotCase {
  Export from;
  const char* days;
  const char* day;
  const char* period;
  std::optional<SlotIndex> slot;
};

TEST(CardSlot, ReadsDayAndPeriodByTheRulesOfTheExport) {
  const Export M = Export::main;
  const Export A = Export::afternoon;
  const SlotCase cases[] = {
      // The day: the first "1" among the first five characters of `days`.
      {M, "00100", "", "3", SlotIndex{2, 2}},
      {M, "01100", "", "1", SlotIndex{1, 0}},   // the first "1" decides
      {M, "11111", "", "1", SlotIndex{0, 0}},
      {M, "01101", "", "2", SlotIndex{1, 1}},
      {M, "1", "", "9", SlotIndex{0, 8}},       // a short days
      {M, "01", "", "1", SlotIndex{1, 0}},
      {M, "000010", "", "7", SlotIndex{4, 6}},  // a six-day week
      {M, "000011", "", "1", SlotIndex{4, 0}},
      {M, "00001", "", "9", SlotIndex{4, 8}},
      {M, "000001", "", "1", std::nullopt},   // beyond Friday
      {M, "0000001", "", "2", std::nullopt},
      {M, "00000", "", "2", std::nullopt},
      {M, "0000000", "", "1", std::nullopt},
      {M, "xxxxx", "", "2", std::nullopt},
      // A non-empty days decides, whatever `day` says.
      {M, "00000", "2", "1", std::nullopt},
      {M, "00010", "1", "2", SlotIndex{3, 1}},
      {M, "00001", "9", "2", SlotIndex{4, 1}},
      // The older layout: `day` as a whole number 0-4 when `days` is empty.
      {M, "", "3", "2", SlotIndex{3, 1}},
      {M, "", "0", "1", SlotIndex{0, 0}},
      {M, "", "4", "7", SlotIndex{4, 6}},
      {M, "", "03", "2", SlotIndex{3, 1}},
      {M, "", "5", "1", std::nullopt},
      {M, "", "-1", "2", std::nullopt},
      {M, "", " 1", "2", std::nullopt},
      {M, "", "4294967297", "2", std::nullopt},  // 1 once cut to 32 bits
      {M, "", "x", "1", std::nullopt},
      {M, "", "Tuesday", "2", std::nullopt},
      {M, "", "", "1", std::nullopt},
      // The period: ASCII digits only, 1-9 in the main export.
      {M, "10000", "", "8", SlotIndex{0, 7}},
      {M, "1", "", "0", std::nullopt},
      {M, "1", "", "10", std::nullopt},
      {M, "10000", "", "25", std::nullopt},
      {M, "1", "", "007", SlotIndex{0, 6}},
      {M, "10000", "", "08", SlotIndex{0, 7}},  // no octal
      {M, "10000", "", "0000000000000000000009", SlotIndex{0, 8}},
      {M, "1", "", " 3", std::nullopt},
      {M, "10000", "", "3 ", std::nullopt},
      {M, "10000", "", "-1", std::nullopt},
      {M, "10000", "", "+2", std::nullopt},
      {M, "10000", "", "1e3", std::nullopt},
      {M, "10000", "", "2.0", std::nullopt},
      {M, "10000", "", "0x2", std::nullopt},
      {M, "10000", "", "x", std::nullopt},
      {M, "10000", "", "\xd9\xa3", std::nullopt},  // ARABIC-INDIC DIGIT THREE
      {M, "10000", "", "99999999999999999999", std::nullopt},
      {M, "10000", "", "18446744073709551618", std::nullopt},  // 2 once wrapped
      {M, "1", "", "", std::nullopt},
      // The afternoon export: periods 1-2, the grid's last two slots; its
      // days and day read as in the main export.
      {A, "10000", "", "1", SlotIndex{0, 7}},
      {A, "00100", "", "1", SlotIndex{2, 7}},
      {A, "10000", "", "2", SlotIndex{0, 8}},
      {A, "00001", "", "2", SlotIndex{4, 8}},
      {A, "01100", "", "1", SlotIndex{1, 7}},
      {A, "011111", "", "2", SlotIndex{1, 8}},
      {A, "00010", "", "01", SlotIndex{3, 7}},
      {A, "00100", "0", "1", SlotIndex{2, 7}},   // days decides
      {A, "00000", "1", "1", std::nullopt},
      {A, "00000", "", "1", std::nullopt},
      {A, "000001", "", "1", std::nullopt},
      {A, "0000", "", "1", std::nullopt},
      {A, "", "", "1", std::nullopt},
      {A, "", "4", "1", SlotIndex{4, 7}},        // the older layout
      {A, "", "3", "2", SlotIndex{3, 8}},
      {A, "", "5", "1", std::nullopt},
      {A, "", "7", "1", std::nullopt},
      {A, "", "x", "1", std::nullopt},
      {A, "10000", "", "3", std::nullopt},
      {A, "10000", "", "8", std::nullopt},     // a main export's afternoon period
      {A, "10000", "", "10", std::nullopt},
      {A, "10000", "", "0", std::nullopt},
      {A, "10000", "", "x", std::nullopt},
      {A, "10000", "", "", std::nullopt},
      {A, "10000", "", "-1", std::nullopt},
      {A, "10000", "", "+1", std::nullopt},
      {A, "10000", "", " 1", std::nullopt},
      {A, "10000", "", "1.0", std::nullopt},
      {A, "10000", "", "99999999999999999999", std::nullopt},
  };
  for (const SlotCase& c : cases)
    EXPECT_EQ(card_slot(c.from, c.days, c.day, c.period), c.slot)
        << (c.from == M ? "main" : "afternoon") << " days=" << c.days << " day=" << c.day
        << " period=" << c.period;
}

TEST(CardSlot, ReadsTheOlderDayOnlyWhenDaysIsEmpty) {
  const xml::Tag tags[] = {{"card", {"days", "day", "period"}}};
  std::vector<xml::ElementList> lists = xml::parse("test.xml", R"(<timetable>
      <card days="01000" day="3" period="2"/>
      <card day="3" period="2"/>
      <card days="" day="4" period="1"/>
    </timetable>)", tags);
  const xml::ElementList& cards = lists[0];
  EXPECT_EQ(card_slot(Export::main, cards[0]), (SlotIndex{1, 1}));
  EXPECT_EQ(card_slot(Export::main, cards[1]), (SlotIndex{3, 1}));
  EXPECT_EQ(card_slot(Export::afternoon, cards[2]), (SlotIndex{4, 7}));
}

constexpr WeekMask kA = 1;  // week 0
constexpr WeekMask kB = 2;  // week 1
constexpr WeekMask kC = 4;  // week 2

TEST(WeekMask, AValidStringRepeatsOverTheCycleAndAnyOtherMeansEveryWeek) {
  struct Case {
    std::string weeks_string;
    int count;
    WeekMask mask;
  };
  const Case cases[] = {
      {"10", 2, kA},
      {"01", 2, kB},
      {"1", 2, kA | kB},          // one week long: every week
      {"10", 3, kA | kC},          // shorter than the cycle: it repeats
      {"010", 3, kB},
      {"0000", 2, kA | kB},        // no "1"
      {"", 2, kA | kB},
      {"12", 2, kA | kB},          // not only "0" and "1"
      {" 10", 2, kA | kB},
      {"10", 1, kA},
      {std::string(52, '1'), 52, (WeekMask{1} << 52) - 1},
      {"1" + std::string(51, '0'), 52, kA},
      {"1" + std::string(52, '0'), 2, kA | kB},  // 53 characters: too long
  };
  for (const Case& c : cases) {
    EXPECT_EQ(week_mask(c.weeks_string, c.count), c.mask)
        << '"' << c.weeks_string << "\" of " << c.count;
  }
}

}  // namespace
}  // namespace pelvida
