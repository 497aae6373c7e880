/*
 * Compares the exact text written to a string stream, trailing separators and line ends included.
 * SizedConsole supplies the width that decides the breaks, and nullopt stands for a console
 * without one. Separate tests cover plain lists, a lead, an indent, and the week lists built on
 * top of CodeList.
 */
#include "code_list.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_console.h"

namespace pelvida {
namespace {

using console::Console;

// One table row: `codes` go through add() in order on a new list, and `expected` is everything
// written.
struct Case {
  const char* name;
  std::optional<std::size_t> width;
  std::string separator;
  CodeList::Separator placement;
  std::vector<std::string> codes;
  std::string expected;
};

TEST(CodeList, BreaksLinesBetweenCodesOnlyOnAConsoleWithAWidth) {
  using enum CodeList::Separator;
  // Ó takes two bytes in UTF-8 but one column. Counting bytes would make the list 21 wide and
  // break the row of width 20.
  const std::vector<std::string> teachers = {"ABC", "DEF", "GHI", "JÓZ", "MNO"};
  // With a space after each, five codes of three columns fill exactly 20. At 19 the fifth would
  // end at 16 + 4 = 20, so it moves down, though its letters alone would fit.
  const Case cases[] = {
      {"no width: one line", std::nullopt, " ", kAfterEach, teachers,
       "ABC DEF GHI JÓZ MNO "},
      {"no width, between", std::nullopt, ", ", kBetween, teachers,
       "ABC, DEF, GHI, JÓZ, MNO"},
      {"wide enough: one line", 20, " ", kAfterEach, teachers, "ABC DEF GHI JÓZ MNO "},
      {"a code and its space must fit", 19, " ", kAfterEach, teachers,
       "ABC DEF GHI JÓZ \nMNO "},
      {"accented letters count one column", 8, " ", kAfterEach, teachers,
       "ABC DEF \nGHI JÓZ \nMNO "},
      {"rooms, two spaces", 12, "  ", kAfterEach, {"101", "díszt", "Tor", "U"},
       "101  díszt  \nTor  U  "},
      {"a code wider than the line stands alone", 4, " ", kAfterEach,
       {"AB", "Tornaterem", "CD"}, "AB \nTornaterem \nCD "},
      {"nothing to write", 10, " ", kAfterEach, {}, ""},
      {"between: the comma stays at the line end", 10, ", ", kBetween, teachers,
       "ABC, DEF,\nGHI, JÓZ,\nMNO"},
      {"between: room kept for the comma", 9, ", ", kBetween, teachers,
       "ABC, DEF,\nGHI, JÓZ,\nMNO"},
      {"between: one a line", 4, ", ", kBetween, {"ABC", "DEF"}, "ABC,\nDEF"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share one expectation.
    SCOPED_TRACE(c.name);
    std::istringstream in;
    std::ostringstream out;
    SizedConsole console(in, out, c.width);
    CodeList list(console, c.separator, c.placement);
    for (const std::string& code : c.codes) list.add(code);
    EXPECT_EQ(out.str(), c.expected);
  }
}

TEST(CodeList, ALeadStandsBeforeTheFirstCodeAndCountsOnItsLine) {
  std::istringstream in;
  std::ostringstream out;
  SizedConsole console(in, out, 10);
  // The lead takes 7 columns, so ABC and its space end at 11, past the edge of 10, yet ABC stays
  // as the first code. DEF then breaks, and GHI fits beside it at 4 + 4 = 8.
  CodeList list(console, " ", CodeList::Separator::kAfterEach, "B hét: ");
  for (const char* code : {"ABC", "DEF", "GHI"}) list.add(code);
  EXPECT_EQ(out.str(), "B hét: ABC \nDEF GHI ");
}

TEST(CodeList, ABrokenLineGoesOnAfterTheIndentWhichCountsOnItsLine) {
  const std::vector<std::string> entries = {"DEF(2)", "GHI(1)", "PQR(2)", "JKL(0)"};
  struct IndentCase {
    std::optional<std::size_t> width;
    std::string expected;
  };
  // At 20 the lead takes 7 columns, DEF(2) ends at 13 and GHI(1) at exactly 20. The separator is a
  // lone space, so no room is reserved for it at the line end. At 8 even the indent and one entry
  // need 10, so each entry is written past the edge.
  const IndentCase cases[] = {
      {std::nullopt, "  Más: DEF(2) GHI(1) PQR(2) JKL(0)"},
      {20, "  Más: DEF(2) GHI(1)\n    PQR(2) JKL(0)"},
      // A line of the indent and one entry only: never an empty one.
      {8, "  Más: DEF(2)\n    GHI(1)\n    PQR(2)\n    JKL(0)"},
  };
  for (const IndentCase& c : cases) {
    std::istringstream in;
    std::ostringstream out;
    SizedConsole console(in, out, c.width);
    {
      CodeList list(console, " ", CodeList::Separator::kBetween, "  Más: ", "    ");
      for (const std::string& entry : entries) list.add(entry);
    }
    EXPECT_EQ(out.str(), c.expected) << (c.width ? *c.width : 0);
  }
}

TEST(PrintWeekLists, OnlyTheWeeksWithCodesAndNothingWhenNoneHas) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  const std::vector<std::string> labels = {"A", "B", "C"};
  EXPECT_FALSE(print_week_lists(console, "Fejléc:", labels, {{}, {}, {}}, " "));
  // Also shows the header was held back, and leaves the stream empty for the second call.
  EXPECT_EQ(out.str(), "");
  // The empty middle week is skipped without shifting the labels: the third list is still C.
  EXPECT_TRUE(print_week_lists(console, "Fejléc:", labels, {{"x", "y"}, {}, {"z"}}, "  "));
  EXPECT_EQ(out.str(), "Fejléc:\nA: x  y  \nC: z  ");
}

}  // namespace
}  // namespace pelvida
