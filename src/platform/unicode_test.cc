#include "platform/unicode.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida::unicode {
namespace {

struct MappingCase {
  std::string text;
  std::string mapped;
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ToUpperTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ToUpperTest, MapsTheWholeText) {
  EXPECT_EQ(to_upper(GetParam().text), GetParam().mapped);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToUpperTest,
    ::testing::Values(
        MappingCase{"", ""}, MappingCase{"abc xyz", "ABC XYZ"},
        MappingCase{"ö", "Ö"}, MappingCase{"józ sző gyű", "JÓZ SZŐ GYŰ"},
        MappingCase{"ß", "SS"}, MappingCase{"straße", "STRASSE"},
        MappingCase{"ŉ", "ʼN"},        // full mapping: one character becomes two
        MappingCase{"istván", "ISTVÁN"},  // no Turkish dotted capital I
        MappingCase{"ABC", "ABC"}, MappingCase{"k5 \t", "K5 \t"},
        // Bytes that are not UTF-8 stay as they are; the text around them is mapped.
        MappingCase{"a\xFF" "b", "A\xFF" "B"}, MappingCase{"sz\xC3", "SZ\xC3"},
        MappingCase{"\xF5z", "\xF5Z"}, MappingCase{"\xC3\x28x", "\xC3\x28X"}));

TEST(ToLowerTest, MapsTheWholeText) {
  EXPECT_EQ(to_lower("HÉTFŐ"), "hétfő");
  EXPECT_EQ(to_lower("CsÜtÖrTöK"), "csütörtök");
  EXPECT_EQ(to_lower("PENTEK 5"), "pentek 5");
  EXPECT_EQ(to_lower("A\xFF" "B"), "a\xFF" "b");  // a bad byte stays
}

TEST(CharCaseTest, MapsOneCharacter) {
  EXPECT_EQ(char_to_upper("ö"), "Ö");
  EXPECT_EQ(char_to_upper("ő"), "Ő");
  EXPECT_EQ(char_to_upper("ß"), "SS");
  EXPECT_EQ(char_to_upper("5"), "5");
  EXPECT_EQ(char_to_lower("Ő"), "ő");
  EXPECT_EQ(char_to_lower("Z"), "z");
  EXPECT_EQ(char_to_lower("z"), "z");
  EXPECT_EQ(char_to_lower("İ"), "i̇");  // full mapping: i and a combining dot
  EXPECT_EQ(char_to_upper("\xFF"), "\xFF");
  EXPECT_EQ(char_to_lower("\xFF"), "\xFF");
}

TEST(SplitCharsTest, CutsIntoCodePointsKeepingBadBytesOneByOne) {
  EXPECT_EQ(split_chars("Sző"), (std::vector<std::string_view>{"S", "z", "ő"}));
  EXPECT_EQ(split_chars(""), std::vector<std::string_view>{});
  EXPECT_EQ(split_chars("a\xFF\xC3" "b"),
            (std::vector<std::string_view>{"a", "\xFF", "\xC3", "b"}));
  EXPECT_EQ(split_chars("😀x"), (std::vector<std::string_view>{"😀", "x"}));
}

struct MeasureCase {
  std::string text;
  std::size_t length;
  std::size_t width;
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class MeasureTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTest, CountsCharactersAndColumns) {
  EXPECT_EQ(length_in_chars(GetParam().text), GetParam().length);
  EXPECT_EQ(display_width(GetParam().text), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MeasureTest,
    ::testing::Values(
        MeasureCase{"", 0, 0}, MeasureCase{"Kedd", 4, 4},
        MeasureCase{"Csütörtök", 9, 9}, MeasureCase{"Hétfő", 5, 5},
        MeasureCase{" 1. óra ", 8, 8},
        MeasureCase{"漢", 1, 2}, MeasureCase{"9.A 漢字", 6, 8},
        MeasureCase{"Ａ", 1, 2},                    // full-width Latin
        MeasureCase{"ｱ", 1, 1},                     // half-width katakana
        MeasureCase{"e\u0301", 2, 1},               // combining acute accent
        MeasureCase{"o\u0308\u0301", 3, 1},         // two combining marks
        MeasureCase{"a\xFF" "b", 3, 3},             // a bad byte is one column
        MeasureCase{"\xC3", 1, 1}, MeasureCase{"😀", 1, 2},
        MeasureCase{"a\tb\x7F", 4, 2}));                // control characters take none

// ASCII alone is measured a byte a step; each ASCII character counts as
// it does among other characters, where the measure asks ICU.
TEST(DisplayWidthTest, AsciiCountsAsAmongOtherCharacters) {
  const std::size_t accent = display_width("é");
  for (int c = 1; c < 0x80; ++c) {
    const std::string ascii(1, static_cast<char>(c));
    EXPECT_EQ(display_width(ascii), display_width(ascii + "é") - accent) << "byte " << c;
  }
}

// Codes and names in the order ICU's Hungarian collation gives them (each
// checked against it): the byte order would put "GálZ" before "GálnéBE"
// ("Z" is 0x5A, "n" 0x6E), "CSA" before "CZA", "SZA" before "SÜT" and
// "ÁRP" after "BAL" (0xC3). In Hungarian "cs" and "sz" are letters after
// "c" and "s", an accent tells apart only words otherwise alike ("ÓDO"
// before "OLA", "ŐRI" before "ÖRS"), and lower case comes before upper.
TEST(HungarianLessTest, OrdersAsTheHungarianAlphabet) {
  const std::vector<std::string> ordered = {
      "ÁRP", "BAL", "CZA", "CSA", "GálnéBE", "GálZ", "kov", "KOV", "Kovács Béla", "Kovácsné",
      "NOV", "NYÁ", "ÓDO", "OLA", "ŐRI", "ÖRS", "SÜT", "SZA", "ZOL", "ZSÓ"};
  for (std::size_t i = 0; i < ordered.size(); ++i)
    for (std::size_t j = 0; j < ordered.size(); ++j)
      EXPECT_EQ(hungarian_less(ordered[i], ordered[j]), i < j) << ordered[i] << " " << ordered[j];
}

// Texts the collation takes for equal are told apart by their bytes, so
// that sorting gives one order.
TEST(HungarianLessTest, TextsOrderedAlikeGoByTheirBytes) {
  EXPECT_FALSE(hungarian_less("", ""));
  EXPECT_TRUE(hungarian_less("", "A"));
  EXPECT_FALSE(hungarian_less("ABC", "ABC"));
  // Both bad bytes are read as U+FFFD.
  EXPECT_TRUE(hungarian_less("A\xFE", "A\xFF"));
  EXPECT_FALSE(hungarian_less("A\xFF", "A\xFE"));
  // A combining accent and the accented letter are the same text.
  EXPECT_NE(hungarian_less("e\u0301", "\u00E9"), hungarian_less("\u00E9", "e\u0301"));
}

}  // namespace
}  // namespace pelvida::unicode
