#include "platform/line_editor.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida::line_editor {
namespace {

const std::vector<std::string> kTeachers = {"ABC", "ABD", "XYZ", "Aladzsits", "ALF"};

std::vector<std::string> slot_codes() {
  std::vector<std::string> codes;
  for (const char* day : {"H", "K", "Sz", "Cs", "P"})
    for (char period = '1'; period <= '7'; ++period) codes.push_back(day + std::string(1, period));
  return codes;
}

struct CompletionCase {
  std::string name;
  std::string word;
  std::vector<std::string> candidates;
  std::vector<std::string> matches;
  std::optional<std::string> replacement;
};

void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

class CompleteWordTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompleteWordTest, MatchesInAnyCaseAndGrowsTheWord) {
  const CompletionCase& c = GetParam();
  Completion completion = complete_word(c.word, c.candidates);
  EXPECT_EQ(completion.matches, c.matches);
  EXPECT_EQ(completion.replacement, c.replacement);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompleteWordTest,
    ::testing::Values(
        // One match: the word becomes the candidate as it is stored.
        CompletionCase{"UniqueLowerCase", "x", kTeachers, {"XYZ"}, "XYZ"},
        CompletionCase{"OnlyCodeStartingSo", "ab", {"ABC", "XYZ"}, {"ABC"}, "ABC"},
        CompletionCase{"MixedCaseKey", "ala", kTeachers, {"Aladzsits"}, "Aladzsits"},
        CompletionCase{"AlreadyComplete", "ABC", {"ABC", "XYZ"}, {"ABC"}, std::nullopt},
        CompletionCase{"CaseOnlyDiffers", "xyz", kTeachers, {"XYZ"}, "XYZ"},
        // Several: the shared start, in the candidates' case; else a list.
        CompletionCase{"SharedStart", "ab", kTeachers, {"ABC", "ABD"}, "AB"},
        CompletionCase{"NothingToAdd", "AB", kTeachers, {"ABC", "ABD"}, std::nullopt},
        CompletionCase{"CasesDisagree", "al", kTeachers, {"Aladzsits", "ALF"}, std::nullopt},
        CompletionCase{"EmptyWord", "", {"XYZ", "ABC"}, {"XYZ", "ABC"}, std::nullopt},
        CompletionCase{"EmptyWordSharedStart", "", {"ABC", "ABD"}, {"ABC", "ABD"}, "AB"},
        CompletionCase{"NoMatch", "q", kTeachers, {}, std::nullopt},
        CompletionCase{"NoCandidates", "ab", {}, {}, std::nullopt},
        CompletionCase{"DayCodeCase",
                       "sz",
                       slot_codes(),
                       {"Sz1", "Sz2", "Sz3", "Sz4", "Sz5", "Sz6", "Sz7"},
                       "Sz"},
        CompletionCase{"WholeSlotCode", "cs4", slot_codes(), {"Cs4"}, "Cs4"},
        // Accented letters: matched by their capitals, never cut in two.
        CompletionCase{"AccentedCapitals", "ár", {"ÁRPÁD", "ÁRON"}, {"ÁRPÁD", "ÁRON"}, "ÁR"},
        CompletionCase{"SharedLeadByte", "", {"ÁB", "ÉB"}, {"ÁB", "ÉB"}, std::nullopt},
        CompletionCase{"UniqueAccented", "ő", {"ŐRS", "ORS"}, {"ŐRS"}, "ŐRS"}),
    [](const auto& info) { return info.param.name; });

TEST(ListMatchesTest, FillsRowsThatFitTheTerminal) {
  EXPECT_EQ(list_matches({"ABC", "ABD"}, 80), "ABC  ABD\n");
  // Columns are as wide as the widest match and two spaces; the last
  // terminal column stays free.
  EXPECT_EQ(list_matches({"Sz1", "K1", "P7"}, 14), "Sz1  K1   P7\n");
  EXPECT_EQ(list_matches({"Sz1", "K1", "P7"}, 13), "Sz1  K1\nP7\n");
  EXPECT_EQ(list_matches({"Sz1", "K1", "P7"}, 8), "Sz1\nK1\nP7\n");
  EXPECT_EQ(list_matches({"Aladzsits"}, 1), "Aladzsits\n");
  // Padding counts columns on the screen, not bytes.
  EXPECT_EQ(list_matches({"ÁB", "C", "D"}, 80), "ÁB  C   D\n");
}

TEST(ExpandTabsTest, TabsReachTheNextMultipleOfEight) {
  EXPECT_EQ(expand_tabs("Válassz! "), "Válassz! ");
  EXPECT_EQ(expand_tabs("ab\t"), "ab      ");
  EXPECT_EQ(expand_tabs("12345678\t"), "12345678        ");
  EXPECT_EQ(expand_tabs("\t"), "        ");
  EXPECT_EQ(expand_tabs("\ta\t"), std::string(8, ' ') + "a" + std::string(7, ' '));
  // Columns, not bytes: "ő" is two bytes and one column.
  EXPECT_EQ(expand_tabs("ő\t"), "ő" + std::string(7, ' '));
  EXPECT_EQ(expand_tabs("abc\nd\t"), "abc\nd" + std::string(7, ' '));
  // The slot-code prompt ends at column 56: its tab takes eight columns.
  EXPECT_EQ(expand_tabs("Melyik órában keressek szabad tanárt? (pl: K5, Sz4, Cs2)\t"),
            "Melyik órában keressek szabad tanárt? (pl: K5, Sz4, Cs2)" + std::string(8, ' '));
}

}  // namespace
}  // namespace pelvida::line_editor
