#include "platform/table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

// Lines joined as the renderer joins them.
std::string lines(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "\n") + part;
  return out;
}

TEST(RenderTable, RulesEveryRowAndColumnAndCentresTheTexts) {
  // Each column: its widest text plus one space on each side; an odd spare
  // column goes to the right.
  EXPECT_EQ(render_table({"", "a", "bc"}, {{"x", "bcd", "e"}, {"yz", "", "fgh"}}),
            lines({"+----+-----+-----+",
                   "|    |  a  | bc  |",
                   "+----+-----+-----+",
                   "| x  | bcd |  e  |",
                   "+----+-----+-----+",
                   "| yz |     | fgh |",
                   "+----+-----+-----+"}));
}

TEST(RenderTable, KeepsSpacesInsideTexts) {
  EXPECT_EQ(render_table({""}, {{" 1. óra "}}),
            lines({"+----------+",
                   "|          |",
                   "+----------+",
                   "|  1. óra  |",
                   "+----------+"}));
}

TEST(RenderTable, CountsAccentedLettersAsOneColumn) {
  // "Csütörtök" is 11 bytes but 9 columns; "Hétfő" 7 bytes, 5 columns.
  EXPECT_EQ(render_table({"Hétfő", "Csütörtök"}, {{"ŐŰÁ", "Kedd"}, {"é", "---"}}),
            lines({"+-------+-----------+",
                   "| Hétfő | Csütörtök |",
                   "+-------+-----------+",
                   "|  ŐŰÁ  |   Kedd    |",
                   "+-------+-----------+",
                   "|   é   |    ---    |",
                   "+-------+-----------+"}));
}

TEST(RenderTable, CountsACombiningAccentAsNoColumn) {
  // "e" followed by a combining acute accent shows as one letter.
  EXPECT_EQ(render_table({"abc"}, {{"e\xCC\x81"}}),
            lines({"+-----+",
                   "| abc |",
                   "+-----+",
                   "|  e\xCC\x81  |",
                   "+-----+"}));
}

TEST(RenderTable, CountsWideCharactersAsTwoColumns) {
  EXPECT_EQ(render_table({"日本語", "ab"}, {{"x", "漢"}, {"abcdefg", "Ｋ５"}}),
            lines({"+---------+------+",
                   "| 日本語  |  ab  |",
                   "+---------+------+",
                   "|    x    |  漢  |",
                   "+---------+------+",
                   "| abcdefg | Ｋ５ |",
                   "+---------+------+"}));
}

TEST(RenderTable, PadsShortRowsWithEmptyCells) {
  EXPECT_EQ(render_table({"A"}, {{"x", "yy"}, {}}),
            lines({"+---+----+",
                   "| A |    |",
                   "+---+----+",
                   "| x | yy |",
                   "+---+----+",
                   "|   |    |",
                   "+---+----+"}));
}

TEST(RenderTable, AHeaderAloneIsThreeLines) {
  EXPECT_EQ(render_table({"Kedd", ""}, {}),
            lines({"+------+--+",
                   "| Kedd |  |",
                   "+------+--+"}));
}

}  // namespace
}  // namespace pelvida
