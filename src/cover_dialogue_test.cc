#include "cover_dialogue.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "fake_console.h"

namespace pelvida {
namespace {

// A lesson or plan line breaks between words on a terminal narrower than
// it, each further piece indented by four spaces; piped, it stays whole.
TEST(PrintBreaking, BreaksBetweenWordsOnlyOnANarrowTerminal) {
  const std::string line =
      "H 2. óra: BBB (AAA helyett) - Fiú (Tesi), osztály: 9.A, terem: tornaterem, udvar";
  struct Case {
    std::optional<std::size_t> width;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, line + "\n"},
      {80, line + "\n"},
      // A label goes to the next line with its value.
      {40,
       "H 2. óra: BBB (AAA helyett) - Fiú\n"
       "    (Tesi), osztály: 9.A,\n"
       "    terem: tornaterem, udvar\n"},
      // A word wider than the line stands alone, a label with its value.
      {12,
       "H 2.\n"
       "    óra: BBB\n"
       "    (AAA\n"
       "    helyett)\n"
       "    - Fiú\n"
       "    (Tesi),\n"
       "    osztály: 9.A,\n"
       "    terem: tornaterem,\n"
       "    udvar\n"},
  };
  for (const Case& c : cases) {
    std::istringstream in;
    std::ostringstream out;
    SizedConsole console(in, out, c.width);
    print_breaking(console, line);
    console.flush();
    EXPECT_EQ(out.str(), c.expected) << "width " << (c.width ? *c.width : 0);
  }
}

// Two spaces in a text stay two spaces when it is not broken.
TEST(PrintBreaking, KeepsEverySpaceOfALineWrittenWhole) {
  std::istringstream in;
  std::ostringstream out;
  SizedConsole console(in, out, 80);
  print_breaking(console, "H 1. óra:  9.A  (mat) ");
  console.flush();
  EXPECT_EQ(out.str(), "H 1. óra:  9.A  (mat) \n");
}

}  // namespace
}  // namespace pelvida
