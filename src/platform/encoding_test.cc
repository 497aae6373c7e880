/*
 * Feeds literal byte strings to the UTF-8 routines and to the XML decoding built on them, and
 * compares results, error texts and line numbers with values written out by hand. Two helpers
 * serve the decoding tests: one lays out UTF-16 text as bytes in a chosen order, the other turns
 * the exception of a failed conversion into a value to inspect. The tests climb from single
 * characters to whole encodings and then to XML documents, so a fault low down tends to show in
 * the later tests too. No state is shared between tests.
 */
#include "platform/encoding.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida::encoding {
namespace {

// UTF-16 bytes of `text`, little or big endian.
std::string utf16(const std::u16string& text, bool little_endian) {
  // Only the two bytes inside a unit change places, never the units: ő (0x0151) becomes 51 01 in
  // little endian and 01 51 in big endian, while a surrogate pair keeps its lead first in both.
  std::string out;
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    out += little_endian ? low : high;
    out += little_endian ? high : low;
  }
  return out;
}

// The DecodeError that to_utf8 throws; fails the test when it throws none.
DecodeError decode_error(std::string_view bytes, const std::string& name,
                         std::size_t units_at_a_time = kUnitsAtATime) {
  // The caught error is returned by value, since the exception object is gone once the handler
  // ends.
  try {
    to_utf8(bytes, name, units_at_a_time);
  } catch (const DecodeError& error) {
    return error;
  }
  ADD_FAILURE() << "to_utf8 decoded the bytes";
  return {};
}

TEST(FindInvalidUtf8, FindsTheFirstByteThatIsNotWellFormed) {
  struct Case {
    std::string text;
    std::size_t offset;
  };
  // The offset expected is where the faulty sequence begins, not the byte that breaks it: in
  // "a\xC3(" the lead byte at 1 is reported, not the bracket at 2. "abcdefgh\xFF" puts the fault
  // right after eight good bytes, and "\xC3\xA1\x80" has a whole á at 0 and 1, leaving the stray
  // byte at 2.
  const Case cases[] = {
      {"", std::string_view::npos},
      {"plain ASCII, longer than a word of eight bytes", std::string_view::npos},
      {"őűÁ 𝔄", std::string_view::npos},
      {"abcdefgh\xFF", 8},
      {"a\xC3(", 1},
      {"\xC0\xAF", 0},                 // overlong
      {"ab\xED\xA0\x80", 2},           // a surrogate
      {"\xF4\x90\x80\x80", 0},         // past U+10FFFF
      {"\xE2\x82", 0},                 // cut at the end
      {"\xC3\xA1\x80", 2},             // a trail byte alone
  };
  for (const Case& c : cases) EXPECT_EQ(find_invalid_utf8(c.text), c.offset) << c.text;
}

TEST(FirstUtf8Char, GivesLengthAndCodePoint) {
  EXPECT_EQ(first_utf8_char("ab").length, 1u);
  EXPECT_EQ(first_utf8_char("ab").code_point, U'a');
  // The letter after ő must not count: the length covers the first character, not the text.
  EXPECT_EQ(first_utf8_char("őx").length, 2u);
  EXPECT_EQ(first_utf8_char("őx").code_point, U'ő');
  // U+FFFE is a noncharacter, yet its three bytes are well-formed, so it has to be accepted.
  EXPECT_EQ(first_utf8_char("\xEF\xBF\xBE").code_point, 0xFFFEu);
  EXPECT_EQ(first_utf8_char("𝔄").length, 4u);
  EXPECT_EQ(first_utf8_char("𝔄").code_point, U'𝔄');
  // Length 0 is the sole sign of failure, so the code point is not looked at here.
  for (const char* bad : {"\xC3(", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "\x80"})
    EXPECT_EQ(first_utf8_char(bad).length, 0u) << bad;
}

TEST(AppendUtf8, WritesEachLengthOfCharacter) {
  // Starting from "x" shows that characters are added after what `out` holds already.
  std::string out = "x";
  // The values sit on both sides of each change of length: 0x7F takes one byte and 0x80 two, 0x7FF
  // two and 0x800 three, 0xFFFD three and 0x10000 four. 0x10FFFF is the highest value allowed.
  for (char32_t c : {U'a', U'\x7F', U'\x80', U'ő', U'\x7FF', U'\x800', U'\xFFFD', U'\x10000',
                     U'𝔄', U'\x10FFFF'})
    append_utf8(out, c);
  EXPECT_EQ(out,
            "xa\x7F\xC2\x80ő\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD\xF0\x90\x80\x80𝔄\xF4\x8F\xBF\xBF");
}

TEST(ToUtf8, DecodesSingleByteEncodingsByAnyAlias) {
  // The last byte tells the two encodings apart: š is 8A in windows-1250 but A9 in ISO-8859-2,
  // whereas D5, DB and E1 mean the same letters in both.
  EXPECT_EQ(to_utf8("\xD5\xDB \xE1\x8A", "windows-1250"), "ŐŰ áŠ");
  EXPECT_EQ(to_utf8("\xD5\xDB \xE1\xA9", "iso-8859-2"), "ŐŰ áŠ");
  EXPECT_EQ(to_utf8("\xD5\xDB", "CP1250"), "ŐŰ");
  EXPECT_EQ(to_utf8("", "windows-1250"), "");
}

TEST(ToUtf8, ReportsAnUnknownNameWithoutALine) {
  // With an unknown name no byte is ever looked at, so there is no line to give and 0 stands for
  // that.
  DecodeError error = decode_error("abc", "x-no-such-charset");
  EXPECT_EQ(error.what, "ismeretlen karakterkódolás: \"x-no-such-charset\"");
  EXPECT_EQ(error.line, 0u);
}

TEST(ToUtf8, ReportsBytesWithoutACharacterOnTheirLine) {
  DecodeError error = decode_error("a\nb\n\xD5", "US-ASCII");
  EXPECT_EQ(error.what, "a szöveg nem \"US-ASCII\" kódolású");
  EXPECT_EQ(error.line, 3u);
}

TEST(ToUtf8, ReportsALoneSurrogateOnItsLine) {
  const std::string start = utf16(u"a\nb\n", true);
  const struct {
    const char* label;
    // The lengths are given because these byte strings hold zeros, at which a plain literal would
    // end. In "two leads" the second D800 and the DC00 form a good pair, so the first D800 alone
    // is at fault.
    std::string bytes;
  } cases[] = {
      {"a trail alone", start + std::string("\x00\xDC", 2)},
      {"a lead before a letter", start + std::string("\x00\xD8\x41\x00", 4)},
      {"a lead at the end", start + std::string("\x00\xD8", 2)},
      {"two leads", start + std::string("\x00\xD8\x00\xD8\x00\xDC", 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DecodeError error = decode_error(c.bytes, "UTF-16LE");
    EXPECT_EQ(error.what, "a szöveg nem \"UTF-16LE\" kódolású");
    EXPECT_EQ(error.line, 3u);
  }
}

// The text passes through a buffer of UTF-16 units: a surrogate pair split by
// the buffer's end is joined again, wherever the split falls, at the usual
// size and at the smallest.
TEST(ToUtf8, JoinsASurrogatePairAcrossTheBuffersEnd) {
  // The smallest size, 2, has room for exactly one surrogate pair; 3 and 5 are odd, so a run of
  // pairs cannot keep in step with the buffer.
  for (std::size_t units : {kUnitsAtATime, std::size_t{2}, std::size_t{3}, std::size_t{5}}) {
    // With units - 1 letters in front, the first pair is cut: at size 5 the letters fill units 0
    // to 3, the lead is unit 4, the last of the first five, and the trail is unit 5. With units -
    // 2 the pair just fits.
    for (std::size_t before : {units - 2, units - 1, units, units + 1}) {
      SCOPED_TRACE("units " + std::to_string(units) + ", before " + std::to_string(before));
      // The second pair, one unit after the first, meets the later buffer ends at other places
      // than the first does.
      const std::u16string text = std::u16string(before, u'x') + u"𝔄ő𝔄" + u"y";
      const std::string expected = std::string(before, 'x') + "𝔄ő𝔄y";
      EXPECT_EQ(to_utf8(utf16(text, true), "UTF-16LE", units), expected);
      EXPECT_EQ(to_utf8(utf16(text, false), "UTF-16BE", units), expected);
    }
  }
}

TEST(ToUtf8, ASizeBelowTwoUnitsStillDecodes) {
  // A buffer of 0 or 1 units could never hold a whole pair, so these sizes must neither stall the
  // conversion nor lose 𝔄.
  EXPECT_EQ(to_utf8(utf16(u"a𝔄b", true), "UTF-16LE", 0), "a𝔄b");
  EXPECT_EQ(to_utf8(utf16(u"a𝔄b", true), "UTF-16LE", 1), "a𝔄b");
}

TEST(XmlEncoding, IsToldByTheMarkThenTheFirstBytesThenTheDeclaration) {
  struct Case {
    const char* label;
    std::string bytes;
    std::size_t mark_length;
    std::string name;
  };
  // Several cases fix the order of the checks. The UTF-32LE mark begins with FF FE, which is also
  // the whole UTF-16LE mark, so the longer one must be tried first. The attribute in `<t
  // a='encoding="x"'/>` shows that the search stops where the declaration ends, and a broken
  // declaration gives an empty name, not an error.
  const Case cases[] = {
      {"nothing", "", 0, ""},
      {"no declaration", "<timetable/>", 0, ""},
      {"UTF-8 mark", "\xEF\xBB\xBF<t/>", 3, ""},
      {"UTF-8 mark over a declared encoding",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1250\"?>", 3, ""},
      {"UTF-16LE mark", "\xFF\xFE<\0", 2, "UTF-16LE"},
      {"UTF-16BE mark", "\xFE\xFF\0<", 2, "UTF-16BE"},
      {"UTF-32LE mark", std::string("\xFF\xFE\0\0<\0\0\0", 8), 4, "UTF-32LE"},
      {"UTF-32BE mark", std::string("\0\0\xFE\xFF\0\0\0<", 8), 4, "UTF-32BE"},
      {"UTF-16LE without a mark", std::string("<\0?\0x\0", 6), 0, "UTF-16LE"},
      {"UTF-16BE without a mark", std::string("\0<\0?\0x", 6), 0, "UTF-16BE"},
      {"declared", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><t/>", 0, "windows-1250"},
      {"declared as written", "<?xml version='1.0' encoding = 'ISO-8859-2' ?>", 0, "ISO-8859-2"},
      {"space around the equals sign", "<?xml encoding\r\n=\t\"cp1250\"?>", 0, "cp1250"},
      {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0, ""},
      {"declared utf8", "<?xml version=\"1.0\" encoding=\"utf8\"?>", 0, ""},
      {"declaration without an encoding", "<?xml version=\"1.0\"?><t a='encoding=\"x\"'/>", 0,
       ""},
      {"unclosed quote", "<?xml encoding=\"windows-1250?>", 0, ""},
      {"no quote", "<?xml encoding=windows-1250?>", 0, ""},
      {"not at the start", " <?xml encoding=\"windows-1250\"?>", 0, ""},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as the bytes themselves may be unprintable.
    SCOPED_TRACE(c.label);
    XmlEncoding encoding = xml_encoding(c.bytes);
    EXPECT_EQ(encoding.mark_length, c.mark_length);
    EXPECT_EQ(encoding.name, c.name);
  }
}

TEST(XmlToUtf8, DropsTheMarkAndDecodes) {
  EXPECT_EQ(xml_to_utf8("\xEF\xBB\xBF<t a=\"ő\"/>"), "<t a=\"ő\"/>");
  EXPECT_EQ(xml_to_utf8("<t a=\"\xFF\"/>"), "<t a=\"\xFF\"/>");  // UTF-8 is not checked here
  // The mark is put on by hand, since utf16() writes none.
  EXPECT_EQ(xml_to_utf8("\xFF\xFE" + utf16(u"<t a=\"ő𝔄\"/>", true)), "<t a=\"ő𝔄\"/>");
  // The declaration comes out unchanged and still names windows-1250 although the text is now
  // UTF-8, so the result must not be decoded by its declaration a second time.
  EXPECT_EQ(xml_to_utf8("<?xml version=\"1.0\" encoding=\"windows-1250\"?><t a=\"\xD5\"/>"),
            "<?xml version=\"1.0\" encoding=\"windows-1250\"?><t a=\"Ő\"/>");
  try {
    // An encoding the document names itself can be unknown, and the error then has to reach the
    // caller.
    xml_to_utf8("<?xml encoding=\"x-none\"?>");
    ADD_FAILURE() << "no error";
  } catch (const DecodeError& error) {
    EXPECT_EQ(error.what, "ismeretlen karakterkódolás: \"x-none\"");
  }
}

}  // namespace
}  // namespace pelvida::encoding
