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

TEST(PrintableText, EveryControlCharacterAndEveryByteOfNoCharacterBecomesTheReplacementCharacter) {
  const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"", ""},
      {"ABC", "ABC"},
      {"B\rZZ", "B" + kReplacement + "ZZ"},
      {"a\tb\nc\x1b[2J", "a" + kReplacement + "b" + kReplacement + "c" + kReplacement + "[2J"},
      {"\x7f", kReplacement},
      {"\xC2\x80x\xC2\x85\xC2\x9B\xC2\x9F", kReplacement + "x" + kReplacement +
                                                    kReplacement + kReplacement},
      // Neighbours of the controls stay: U+00A0, U+00E9 (é), U+FFFD itself.
      {"\xC2\xA0\xC3\xA9\xEF\xBF\xBD", "\xC2\xA0\xC3\xA9\xEF\xBF\xBD"},
      {"J\xC3\x93Z", "J\xC3\x93Z"},
      // Bytes of no character each become one as well: a lone lead byte
      // (at the end too), a lone continuation byte (a C1 control's own
      // value, without its lead), an overlong form, a surrogate, a byte
      // never used.
      {"x\xC2", "x" + kReplacement},
      {"\xC2x", kReplacement + "x"},
      {"a\x9B" "2J", "a" + kReplacement + "2J"},
      {"\xC0\xAF", kReplacement + kReplacement},
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
      {"\xFF\xE2\x82\xAC", kReplacement + "\xE2\x82\xAC"},  // then the euro sign
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},          // four bytes of one character
  };
  for (const Case& c : cases) EXPECT_EQ(printable_text(c.text), c.shown) << c.text;
}

TEST(Quoted, PutsHungarianQuotationMarksAround) {
  EXPECT_EQ(quoted("szobák"), "„szobák”");
  EXPECT_EQ(quoted(""), "„”");
}

TEST(DefiniteArticle, AzBeforeAVowelElseA) {
  struct Case {
    const char* word;
    const char* article;
  };
  const Case cases[] = {
      {"asc/kivetelek.txt", "az"}, {"első hét", "az"}, {"Órarend", "az"}, {"őszi", "az"},
      {"Ű", "az"},                 {"ures", "az"},     {"helyettesitesek", "a"},
      {"tanárok", "a"},            {"/tmp/x", "a"},    {"2026-12.csv", "a"},
      {"", "a"},                   {"\xC3", "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(definite_article(c.word), c.article) << c.word;
    std::string capital = c.article;
    capital[0] = 'A';
    EXPECT_EQ(definite_article(c.word, true), capital) << c.word;
  }
}

}  // namespace
}  // namespace pelvida
