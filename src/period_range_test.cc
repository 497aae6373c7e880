/*
 * Checks how a typed period range is read, how it is written out and turned into a bit mask, and
 * which words pass the quick look at their first character. The first two tests loop over tables,
 * so a new shape is one more row there.
 */
#include "period_range.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

// Every shape a range is typed in, and the words that look like one but
// name none.
TEST(ReadPeriodRange, EveryShapeAndEveryWrongOne) {
  struct Case {
    std::string_view word;
    std::optional<PeriodRange> range;
  };
  // An open side is filled from the day's limits, so "4-" ends at 9 and "-3" starts at 1. One
  // leading zero passes, two do not.
  const Case cases[] = {
      {"4-", PeriodRange{4, 9}},  {"-3", PeriodRange{1, 3}}, {"2-5", PeriodRange{2, 5}},
      {"5", PeriodRange{5, 5}},   {"1-9", PeriodRange{}},    {"9-", PeriodRange{9, 9}},
      {"-1", PeriodRange{1, 1}},  {"05", PeriodRange{5, 5}}, {"3-3", PeriodRange{3, 3}},
      {"0", std::nullopt},        {"10", std::nullopt},      {"5-3", std::nullopt},
      {"4-x", std::nullopt},      {"-", std::nullopt},       {"", std::nullopt},
      {"1-10", std::nullopt},     {"0-4", std::nullopt},     {"2--5", std::nullopt},
      {" 4-", std::nullopt},      {"4- ", std::nullopt},     {"007", std::nullopt},
      {"-3-", std::nullopt},      {"４", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_period_range(c.word), c.range) << '"' << c.word << '"';
}

TEST(PeriodRange, TextMaskAndWholeDay) {
  struct Case {
    PeriodRange range;
    std::string_view text;
    std::uint16_t mask;
  };
  // Period n is bit n - 1: periods 3 to 5 set bits 2 to 4, 4 + 8 + 16 = 0x01C.
  const Case cases[] = {
      {{1, 9}, "egész nap", 0x1FF}, {{4, 9}, "4. órától", 0x1F8}, {{1, 3}, "3. óráig", 0x007},
      {{5, 5}, "5. óra", 0x010},    {{3, 5}, "3-5. óra", 0x01C},  {{9, 9}, "9. óra", 0x100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(period_range_text(c.range), c.text);
    EXPECT_EQ(c.range.mask(), c.mask) << c.text;
    // Reaching period 9 is not enough: {4, 9} must give false.
    EXPECT_EQ(c.range.whole_day(), c.text == "egész nap");
  }
}

TEST(LooksLikePeriodRange, DigitOrDashFirst) {
  // "4-x", "-" and "10" pass here though read_period_range() refuses them.
  EXPECT_TRUE(looks_like_period_range("4-x"));
  EXPECT_TRUE(looks_like_period_range("-"));
  EXPECT_TRUE(looks_like_period_range("10"));
  EXPECT_FALSE(looks_like_period_range("KOV"));
  EXPECT_FALSE(looks_like_period_range(""));
}

}  // namespace
}  // namespace pelvida
