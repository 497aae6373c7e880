#include "util.h"

#include <gtest/gtest.h>

namespace pelvida {
namespace {

TEST(WholeNumber, AcceptsOnlyAsciiDigitsUpToTheLimit) {
  EXPECT_EQ(whole_number("3", 9), 3);
  EXPECT_EQ(whole_number("007", 9), 7);
  EXPECT_EQ(whole_number("9", 9), 9);
  for (const char* bad : {"", "-1", "1e3", " 3", "3 ", "+3", "３", "10",
                          "99999999999999999999999999999999999999"})
    EXPECT_EQ(whole_number(bad, 9), std::nullopt) << bad;
}

TEST(SplitAt, KeepsEmptyPieces) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(split_at("", ','), V{""});
  EXPECT_EQ(split_at("a,b", ','), (V{"a", "b"}));
  EXPECT_EQ(split_at(",a,,", ','), (V{"", "a", "", ""}));
  EXPECT_EQ(split_at("ABC  DEF", ' '), (V{"ABC", "", "DEF"}));
}

TEST(Quoted, PutsHungarianQuotationMarksAround) {
  EXPECT_EQ(quoted("szobák"), "„szobák”");
  EXPECT_EQ(quoted(""), "„”");
}

}  // namespace
}  // namespace pelvida
