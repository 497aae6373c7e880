/*
 * Takes typed codes through the steps the program uses: normalising, then checking, then indexing
 * if the check passed. One table drives these steps and also compares what the console printed,
 * which must be nothing for a valid code. Separate tests cover the sort keys and the labels.
 */
#include "seged.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

using console::Console;

struct CodeCase {
  std::string typed;
  std::string normalised;
  bool valid;
  // Stays -1 in the rows of invalid codes, where the indexes are not compared.
  int nap_idx = -1;
  int ora_idx = -1;
};

// GoogleTest finds this through the namespace of CodeCase and shows the typed text for a row
// instead of its raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class SlotCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(SlotCodeTest, NormalisesValidatesAndIndexes) {
  const CodeCase& c = GetParam();
  std::string normalised = idopont_formazo(c.typed);
  EXPECT_EQ(normalised, c.normalised);

  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  EXPECT_EQ(idopont_ell(normalised, console), c.valid);
  // Flushed before out.str() is read, so that text the console may still hold is counted.
  console.flush();
  if (c.valid) {
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(get_nap_ora_idx(normalised), (SlotIndex{c.nap_idx, c.ora_idx}));
  } else {
    EXPECT_EQ(out.str(), "HIBA!\nNem létező időpont!\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SlotCodeTest,
    ::testing::Values(
        CodeCase{"k5", "K5", true, 1, 4}, CodeCase{"K5", "K5", true, 1, 4},
        CodeCase{"sz4", "Sz4", true, 2, 3}, CodeCase{"SZ4", "Sz4", true, 2, 3},
        CodeCase{"sZ4", "Sz4", true, 2, 3}, CodeCase{"cs2", "Cs2", true, 3, 1},
        CodeCase{"CS2", "Cs2", true, 3, 1}, CodeCase{"h1", "H1", true, 0, 0},
        CodeCase{"p7", "P7", true, 4, 6}, CodeCase{"H8", "H8", false},
        CodeCase{"K0", "K0", false}, CodeCase{"Kd", "Kd", false},
        CodeCase{"Sz", "Sz", false}, CodeCase{"H", "H", false},
        CodeCase{"", "", false}, CodeCase{"kk5", "Kk5", false},
        CodeCase{"H 5", "H 5", false}, CodeCase{"K5 ", "K5 ", false},
        CodeCase{" K5", " k5", false}, CodeCase{"sz10", "Sz10", false},
        // Characters, not bytes: a three-character code with accents.
        CodeCase{"sző", "Sző", false}, CodeCase{"öÖ5", "Öö5", false},
        CodeCase{"ßz4", "SSz4", false}, CodeCase{"K５", "K５", false},
        // Bytes that are not UTF-8 stay as typed and match nothing.
        CodeCase{"\xff" "5", "\xff" "5", false},
        CodeCase{"k\xc3", "K\xc3", false}));

TEST(SortKey, OrdersCodesByDayThenPeriod) {
  EXPECT_EQ(idopontot_rendez("H3"), "13");
  EXPECT_EQ(idopontot_rendez("Sz5"), "35");
  EXPECT_EQ(idopontot_rendez("Cs1"), "41");
  EXPECT_EQ(idopontot_rendez("P7"), "57");
  // Plain string order would begin with "Cs1"; the keys 17, 27, 31, 32, 41 and 51 give the order
  // of the week.
  std::vector<std::string> codes = {"P1", "Sz2", "H7", "Cs1", "K7", "Sz1"};
  std::sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) {
    return idopontot_rendez(a) < idopontot_rendez(b);
  });
  EXPECT_EQ(codes, (std::vector<std::string>{"H7", "K7", "Sz1", "Sz2", "Cs1", "P1"}));
}

}  // namespace
}  // namespace pelvida

namespace pelvida {
namespace {

TEST(SlotLabel, NamesThePeriodOrTheDoublePeriod) {
  EXPECT_EQ(idopont_cimke("K5", false), "K 5");
  EXPECT_EQ(idopont_cimke("Sz4", true), "Sz 4-5");
  // The label simply adds one to the digit, so a double period from 7 reads 7-8, although a code
  // itself ends at 7.
  EXPECT_EQ(idopont_cimke("Cs7", true), "Cs 7-8");
}

}  // namespace
}  // namespace pelvida
