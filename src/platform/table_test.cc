/*
 * Compares drawn grids and wrapped lines with expected ones written out by hand. The grid tests
 * join their expected lines into one string, so a misplaced space or rule shows as a string
 * difference. Two tables of cases cover wrapping alone and narrowing to a maximum width, where
 * render first settles the column widths and then wraps the texts to them. The last test measures
 * grid lines over a range of maximum widths.
 */
#include "platform/table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/unicode.h"

namespace pelvida::table {
namespace {

// Lines joined as the renderer joins them.
std::string lines(const std::vector<std::string>& parts) {
  std::string out;
  // The newline is left out while nothing is gathered, so the first part must not be empty: {"",
  // "a"} would give "a". Expected grids start with a "+" rule.
  for (const std::string& part : parts) out += (out.empty() ? "" : "\n") + part;
  return out;
}

// The widths are 2, 3 and 3. "bc" leaves 3 + 2 - 2 = 3 spare columns, of which 3 / 2 = 1 goes left
// and 2 go right.
TEST(RenderTable, RulesEveryRowAndColumnAndCentresTheTexts) {
  // Each column: its widest text plus one space on each side; an odd spare
  // column goes to the right.
  EXPECT_EQ(render({"", "a", "bc"}, {{"x", "bcd", "e"}, {"yz", "", "fgh"}}),
            lines({"+----+-----+-----+",
                   "|    |  a  | bc  |",
                   "+----+-----+-----+",
                   "| x  | bcd |  e  |",
                   "+----+-----+-----+",
                   "| yz |     | fgh |",
                   "+----+-----+-----+"}));
}

// The text fills its column of 8, so wrap_text returns it before splitting it into words, which
// would drop the outer spaces. Padding then adds one more on each side.
TEST(RenderTable, KeepsSpacesInsideTexts) {
  EXPECT_EQ(render({""}, {{" 1. óra "}}),
            lines({"+----------+",
                   "|          |",
                   "+----------+",
                   "|  1. óra  |",
                   "+----------+"}));
}

// "Kedd" in the column of 9 leaves 9 + 2 - 4 = 7 spare columns, 3 left and 4 right.
TEST(RenderTable, CountsAccentedLettersAsOneColumn) {
  // "Csütörtök" is 11 bytes but 9 columns; "Hétfő" 7 bytes, 5 columns.
  EXPECT_EQ(render({"Hétfő", "Csütörtök"}, {{"ŐŰÁ", "Kedd"}, {"é", "---"}}),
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
  EXPECT_EQ(render({"abc"}, {{"e\xCC\x81"}}),
            lines({"+-----+",
                   "| abc |",
                   "+-----+",
                   "|  e\xCC\x81  |",
                   "+-----+"}));
}

// "日本語" takes 6 columns where "abcdefg" takes 7, so 7 + 2 - 6 = 3 are spare, one left and two
// right.
TEST(RenderTable, CountsWideCharactersAsTwoColumns) {
  EXPECT_EQ(render({"日本語", "ab"}, {{"x", "漢"}, {"abcdefg", "Ｋ５"}}),
            lines({"+---------+------+",
                   "| 日本語  |  ab  |",
                   "+---------+------+",
                   "|    x    |  漢  |",
                   "+---------+------+",
                   "| abcdefg | Ｋ５ |",
                   "+---------+------+"}));
}

// In the last row, 3 lines high, "2" gets (3 - 1) / 2 = 1 empty line above it, but "p\nq" gets (3
// - 2) / 2 = 0 and starts at the top.
TEST(RenderTable, ACellOfSeveralLinesMakesItsRowThatHigh) {
  // The lines of a cell are centred in the row, an odd spare line below;
  // the column is as wide as its widest line.
  EXPECT_EQ(render({"", "H", "K"}, {{" 1. óra ", "A: 9.A (mat)\nB: 9.B (fiz)", "---"},
                                    {"2", "A: x\nB: ---\nC: y", "p\nq"}}),
            lines({"+----------+--------------+-----+",
                   "|          |      H       |  K  |",
                   "+----------+--------------+-----+",
                   "|  1. óra  | A: 9.A (mat) | --- |",
                   "|          | B: 9.B (fiz) |     |",
                   "+----------+--------------+-----+",
                   "|          |     A: x     |  p  |",
                   "|    2     |    B: ---    |  q  |",
                   "|          |     C: y     |     |",
                   "+----------+--------------+-----+"}));
}

// The longest row sets the column count, here 2, so the header is padded as well as the empty row.
TEST(RenderTable, PadsShortRowsWithEmptyCells) {
  EXPECT_EQ(render({"A"}, {{"x", "yy"}, {}}),
            lines({"+---+----+",
                   "| A |    |",
                   "+---+----+",
                   "| x | yy |",
                   "+---+----+",
                   "|   |    |",
                   "+---+----+"}));
}

// A column without text has width 0 and still takes its two padding spaces, hence "--".
TEST(RenderTable, AHeaderAloneIsThreeLines) {
  EXPECT_EQ(render({"Kedd", ""}, {}),
            lines({"+------+--+",
                   "| Kedd |  |",
                   "+------+--+"}));
}

}  // namespace
}  // namespace pelvida::table

namespace pelvida::table {
namespace {

struct WrapCase {
  std::string text;
  std::size_t width;
  std::vector<std::string> lines;
};

// At width 8, "9.A" and "(mat)" need 3 + 1 + 5 = 9 columns and part; at width 3, the piece "g" and
// "h" need exactly 3 and share a line. Spaces alone hold no word but still give one empty line.
// The accented literals are written in pieces because an "e" right after \x81 would be read as a
// further hex digit.
TEST(WrapText, BreaksAtSpacesElseByDisplayColumns) {
  const WrapCase cases[] = {
      {"9.A (mat)", 9, {"9.A (mat)"}},           // fits: as it is
      {" 1. óra ", 8, {" 1. óra "}},             // fits, outer spaces kept
      {"9.A (mat)", 8, {"9.A", "(mat)"}},
      {"9.A (mat)", 5, {"9.A", "(mat)"}},
      {" 1. óra ", 6, {"1. óra"}},               // outer spaces go when it wraps
      {"a b c d e", 3, {"a b", "c d", "e"}},
      {"a  b", 1, {"a", "b"}},                   // runs of spaces are one break
      {"10.B angol 1. csoport (ang)", 12, {"10.B angol", "1. csoport", "(ang)"}},
      {"Csütörtök", 4, {"Csüt", "örtö", "k"}},   // accented letters count one
      {"abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},
      {"abcdefg h", 3, {"abc", "def", "g h"}},   // a word's last piece starts a line
      {"日本語", 4, {"日本", "語"}},             // wide characters count two
      {"日本語", 1, {"日", "本", "語"}},         // at least one character a line
      {"e\xCC\x81" "e\xCC\x81" "e\xCC\x81", 2, {"e\xCC\x81" "e\xCC\x81", "e\xCC\x81"}},
      {"", 3, {""}},
      {"     ", 2, {""}},
      {"abc", 0, {"a", "b", "c"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" in " + std::to_string(c.width));
    EXPECT_EQ(wrap_text(c.text, c.width), c.lines);
  }
}

struct FitCase {
  const char* name;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  // Limits the whole grid, not the text: two columns spend 1 + 3 * 2 = 7 of it on rules and
  // padding.
  std::optional<std::size_t> max_width;
  std::vector<std::string> expected;
};

// Texts of 9 and 2 columns under a maximum of 17 have a budget of 17 - 7 = 10, so the first is cut
// to 8. Under 14 the budget is 7, just the word floors 5 + 2. "Csütörtök" beside "x" under 12 has
// a budget of 5, less than the word floors 9 + 1, so the character floors apply and the widths
// become 4 and 1. Two columns under 6 leave no room for text, and the grid keeps its natural
// width.
TEST(RenderTable, NarrowsAndWrapsToFitAMaximumWidth) {
  const FitCase cases[] = {
      {"fits: as without a maximum",
       {"", "a"}, {{"x", "bcd"}}, 13,
       {"+---+-----+",
        "|   |  a  |",
        "+---+-----+",
        "| x | bcd |",
        "+---+-----+"}},
      {"exactly as wide as allowed",
       {"", "a"}, {{"x", "bcd"}}, 11,
       {"+---+-----+",
        "|   |  a  |",
        "+---+-----+",
        "| x | bcd |",
        "+---+-----+"}},
      {"the widest column wraps at its space; others keep their width",
       {"H", "K"}, {{"9.A (mat)", "ab"}}, 14,
       {"+-------+----+",
        "|   H   | K  |",
        "+-------+----+",
        "|  9.A  | ab |",
        "| (mat) |    |",
        "+-------+----+"}},
      {"narrowed only as far as needed",
       {"H", "K"}, {{"9.A (mat)", "ab"}}, 17,
       {"+----------+----+",
        "|    H     | K  |",
        "+----------+----+",
        "|   9.A    | ab |",
        "|  (mat)   |    |",
        "+----------+----+"}},
      {"lines of a row centred in its height, an odd spare line below",
       {"", "x", "z"}, {{"y", "a b c d e", "p q r"}}, 17,
       {"+---+-----+-----+",
        "|   |  x  |  z  |",
        "+---+-----+-----+",
        "|   | a b | p q |",
        "| y | c d |  r  |",
        "|   |  e  |     |",
        "+---+-----+-----+"}},
      {"widest columns first, down to a common width",
       {"aaaa bbbb cccc", "dd ee ff", "g"}, {}, 25,
       {"+---------+---------+---+",
        "|  aaaa   |  dd ee  |   |",
        "|  bbbb   |   ff    | g |",
        "|  cccc   |         |   |",
        "+---------+---------+---+"}},
      {"a word wider than the room left is cut by display columns",
       {"Csütörtök", "x"}, {{"y", "z"}}, 12,
       {"+------+---+",
        "| Csüt |   |",
        "| örtö | x |",
        "|  k   |   |",
        "+------+---+",
        "|  y   | z |",
        "+------+---+"}},
      {"a wide character is never split across the frame",
       {"日本語"}, {}, 6,
       {"+----+",
        "| 日 |",
        "| 本 |",
        "| 語 |",
        "+----+"}},
      {"a cell of several lines wraps each of its lines",
       {"", "H"}, {{"1", "A: 9.A (mat)\nB: ---"}}, 13,
       {"+---+-------+",
        "|   |   H   |",
        "+---+-------+",
        "|   |  A:   |",
        "|   |  9.A  |",
        "| 1 | (mat) |",
        "|   |  B:   |",
        "|   |  ---  |",
        "+---+-------+"}},
      {"too narrow for even one column each: as without a maximum",
       {"abc", "def"}, {}, 6,
       {"+-----+-----+",
        "| abc | def |",
        "+-----+-----+"}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string table = render(c.header, c.rows, c.max_width);
    EXPECT_EQ(table, lines(c.expected)) << table;
  }
}

// Unwrapped, this grid takes 119 columns, more than the largest maximum tried. narrow hands out
// its spare columns until the budget is used up, so the lines must be exactly as wide as the
// maximum, not just within it.
TEST(RenderTable, NoLineIsWiderThanTheMaximum) {
  // A week row as the display builds it, and a terminal of 40 to 80 columns.
  std::vector<std::string> header = {"", "Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek"};
  std::vector<std::vector<std::string>> rows = {
      {" 1. óra ", "10.B angol 1. csoport (ang)", "---", "9.A (mat)",
       "11.C német haladó (ném)", "Egész osztály (osztályfőnöki)"}};
  // From 63 on, the word floors, 44 in total, fit the budget of width - 19; below that words are
  // cut, so the loop covers both ways of narrowing.
  for (std::size_t width = 40; width <= 80; ++width) {
    SCOPED_TRACE(width);
    std::string table = render(header, rows, width);
    std::size_t start = 0;
    while (start <= table.size()) {
      // After the last line find gives npos, which min turns into the table's size; start then
      // passes the size and the loop ends.
      std::size_t end = std::min(table.find('\n', start), table.size());
      EXPECT_EQ(unicode::display_width(std::string_view(table).substr(start, end - start)),
                width);
      start = end + 1;
    }
  }
}

}  // namespace
}  // namespace pelvida::table
