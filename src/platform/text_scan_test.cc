/*
 * Checks what one pass over a text reports: the first malformed byte, the first raw character XML
 * does not allow, the noted references and the line ends, as byte offsets counted by hand. One
 * test goes through the rules on short texts, and another moves the same finds across the
 * sixteen-byte blocks, where the vector code could lose them. The rest cover the questions asked
 * of a finished scan, and the character ranges themselves.
 */
#include "platform/text_scan.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelvida::text_scan {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// A refused character as the tests write it: offset and code point.
using Found = std::pair<std::size_t, std::uint32_t>;

// Refused has no equality operator, so it is turned into a pair, which EXPECT_EQ can compare and
// print.
std::optional<Found> found(const std::optional<Refused>& refused) {
  if (!refused) return std::nullopt;
  return Found{refused->offset, refused->code_point};
}

// Leaves out last_delimiter, which has a test of its own.
std::vector<Found> found(const std::vector<Reference>& references) {
  std::vector<Found> out;
  for (const Reference& reference : references)
    out.emplace_back(reference.refused.offset, reference.refused.code_point);
  return out;
}

struct Rule {
  const char* rule;
  std::string text;
  std::size_t bad_utf8;
  std::optional<Found> raw;
  std::vector<Found> references;
  std::vector<std::size_t> line_ends;
};

// Offsets count bytes, so U+FFFE after the two-byte "á" stands at 2. After bad UTF-8 at 2 the
// later control character, line end and reference go unreported, while the line end at 1 stays.
// The reference with twenty nines would overflow 32 bits; its value is held at 0x110000 instead.
// The text with a NUL gives its length, as a string built from the bare literal would end there.
TEST(Scan, FindsWhatTheRulesSay) {
  const Rule rules[] = {
      {"plain text", "<t a=\"b\">c</t>", npos, std::nullopt, {}, {}},
      {"only \\n ends a line", "a\nb\r\nc\rd\n", npos, std::nullopt, {}, {1, 4, 8}},
      {"tab and line ends are allowed", "\t\r\n", npos, std::nullopt, {}, {2}},
      {"a control character", "ab\x1B[2J", npos, Found{2, 0x1B}, {}, {}},
      {"the first of them counts", "a\n\x01\x02", npos, Found{2, 0x01}, {}, {1}},
      {"NUL", std::string("a\0b", 3), npos, Found{1, 0}, {}, {}},
      {"DEL and C1 controls are allowed", "\x7F\xC2\x85", npos, std::nullopt, {}, {}},
      {"U+FFFE", "\xC3\xA1\xEF\xBF\xBE", npos, Found{2, 0xFFFE}, {}, {}},
      {"U+FFFF", "\xEF\xBF\xBF", npos, Found{0, 0xFFFF}, {}, {}},
      {"U+10FFFF is allowed", "\xF4\x8F\xBF\xBF", npos, std::nullopt, {}, {}},
      {"bad UTF-8 stops the scan", "a\n\xC3(\x01\n&#1;", 2, std::nullopt, {}, {1}},
      {"a surrogate is bad UTF-8", "\xED\xA0\x80", 0, std::nullopt, {}, {}},
      {"an overlong form is bad UTF-8", "ab\xC0\xAF", 2, std::nullopt, {}, {}},
      {"past U+10FFFF is bad UTF-8", "\xF4\x90\x80\x80", 0, std::nullopt, {}, {}},
      {"a cut character at the end", "abc\xE2\x82", 3, std::nullopt, {}, {}},
      {"decimal reference", "x&#27;", npos, std::nullopt, {{1, 27}}, {}},
      {"hex reference, either case of digits", "&#x1B;>&#x1b;\"&#x0000001f;", npos,
       std::nullopt, {{0, 0x1B}, {7, 0x1B}, {14, 0x1F}}, {}},
      {"references to allowed characters are not noted", "&#9;&#10;&#x20;&#xD7FF;&#x10FFFF;",
       npos, std::nullopt, {}, {}},
      {"NUL, U+FFFE and surrogates as references", "&#0;>&#xFFFE;>&#xD800;", npos,
       std::nullopt, {{0, 0}, {5, 0xFFFE}, {14, 0xD800}}, {}},
      {"past U+10FFFF, however far", "&#x110000;>&#99999999999999999999;", npos, std::nullopt,
       {{0, 0x110000}, {11, 0x110000}}, {}},
      {"not references: upper-case X, no digits, no semicolon, a letter, an entity",
       "&#X1B;&#;&#x;&#27 &#1a;&#xG;&amp;&", npos, std::nullopt, {}, {}},
      {"references in comments too", "<!-- &#1; -->\n<a b='&#2;'/>", npos, std::nullopt,
       {{5, 1}, {20, 2}}, {13}},
      // No decoded text can start between the first and the others.
      {"only the first after each place where a decoded text may start",
       "&#1;&#2;<a>&#3;&#4;<b c='&#5;&#6;'/>&#7;", npos, std::nullopt,
       {{0, 1}, {11, 3}, {25, 5}, {36, 7}}, {}},
      {"a raw character and a reference both", "&#1;\x01", npos, Found{4, 1}, {{0, 1}}, {}},
  };
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.rule);
    // The qualifier is needed: the variable being declared already hides the function of the same
    // name.
    const Scan scan = text_scan::scan(rule.text);
    EXPECT_EQ(scan.bad_utf8, rule.bad_utf8);
    EXPECT_EQ(found(scan.raw), rule.raw);
    EXPECT_EQ(found(scan.references), rule.references);
    EXPECT_EQ(scan.line_ends, rule.line_ends);
  }
}

// The text is looked at sixteen bytes at a time: whatever is to be found is
// found at every place within those sixteen, after any lead-in.
TEST(Scan, FindsEverythingAtEveryPlace) {
  // The lead-ins put a multi-byte character, a line end, a harmless "&" or an earlier reference
  // before the find. The quote after "&#1;" matters: without it the next reference would not be
  // noted.
  const std::string lead_ins[] = {"", "ő", "\t\n", "&amp;", "a\xC3\xA1", "&#1;'"};
  for (const std::string& lead_in : lead_ins)
    for (std::size_t pad = 0; pad <= 17; ++pad) {
      const std::string before = lead_in + std::string(pad, 'x');
      SCOPED_TRACE(before);
      const std::size_t at = before.size();
      const std::size_t lead_refs = lead_in == "&#1;'" ? 1 : 0;
      const std::size_t lead_lines = lead_in == "\t\n" ? 1 : 0;

      // The twenty bytes that follow keep the find inside a full block, out of the loop for the
      // last few bytes.
      Scan scan = text_scan::scan(before + "\x1F" + std::string(20, 'y'));
      EXPECT_EQ(found(scan.raw), (Found{at, 0x1F}));

      scan = text_scan::scan(before + "&#x8;\n" + std::string(20, 'y'));
      ASSERT_EQ(scan.references.size(), lead_refs + 1);
      EXPECT_EQ(found(scan.references).back(), (Found{at, 8}));
      ASSERT_EQ(scan.line_ends.size(), lead_lines + 1);
      EXPECT_EQ(scan.line_ends.back(), at + 5);

      // Here nothing follows, so the character may straddle a block's end: at 14 its third byte is
      // at 16, and the scan must go on from 17.
      scan = text_scan::scan(before + "\xEF\xBF\xBF");  // at the very end
      EXPECT_EQ(found(scan.raw), (Found{at, 0xFFFF}));

      scan = text_scan::scan(before + "\xC3(" + std::string(20, 'y'));
      EXPECT_EQ(scan.bad_utf8, at);
    }
}

// Whether a reference stands inside a decoded text: no delimiter of that
// text between where the text starts and the reference.
TEST(Scan, NotesWhereEachDelimiterLastStoodBeforeAReference) {
  //                                 0         1         2         3
  //                                 0123456789012345678901234567890123456
  const Scan scan = text_scan::scan("<a b=\"x\" c='&#1;'>&#2;<!-- '&#3; -->");
  // The third reference is noted only because the quote at 27, inside the comment, may start a
  // decoded text.
  ASSERT_EQ(scan.references.size(), 3u);
  const Reference& in_value = scan.references[0];
  EXPECT_EQ(in_value.last_delimiter[0], 0u);
  EXPECT_EQ(in_value.last_delimiter[1], 7u);
  EXPECT_EQ(in_value.last_delimiter[2], 11u);
  EXPECT_TRUE(in_value.inside(12, Delimiter::kSingleQuote));   // c's value
  EXPECT_FALSE(in_value.inside(6, Delimiter::kDoubleQuote));   // b's value ended before it

  const Reference& in_text = scan.references[1];
  EXPECT_EQ(in_text.last_delimiter[0], 0u);
  EXPECT_EQ(in_text.last_delimiter[2], 16u);
  // The text starts at the reference itself, and the last "<", at 0, lies before that start.
  EXPECT_TRUE(in_text.inside(18, Delimiter::kOpenAngle));

  const Reference& in_comment = scan.references[2];
  EXPECT_EQ(in_comment.last_delimiter[0], 22u);
  EXPECT_FALSE(in_comment.inside(18, Delimiter::kOpenAngle));  // the text ended at "<!--"

  // With no delimiter before it at all, a reference is inside any text
  // that starts before it.
  const Scan bare = text_scan::scan("ab&#1;");
  ASSERT_EQ(bare.references.size(), 1u);
  // npos is larger than any start, so inside has to test for it before comparing.
  EXPECT_EQ(bare.references[0].last_delimiter[0], npos);
  EXPECT_TRUE(bare.references[0].inside(0, Delimiter::kOpenAngle));
}

TEST(Scan, LineOfCountsTheLineEndsBefore) {
  const Scan scan = text_scan::scan("a\nbc\n\nd");
  EXPECT_EQ(scan.line_of(0), 1u);
  EXPECT_EQ(scan.line_of(1), 1u);  // a line's "\n" is on that line
  EXPECT_EQ(scan.line_of(2), 2u);
  EXPECT_EQ(scan.line_of(5), 3u);
  EXPECT_EQ(scan.line_of(6), 4u);
  EXPECT_EQ(scan.line_of(100), 4u);
}

TEST(AllowedChar, IsXmlsCharacterRange) {
  for (std::uint32_t c : {0x9u, 0xAu, 0xDu, 0x20u, 0xD7FFu, 0xE000u, 0xFFFDu, 0x10000u, 0x10FFFFu})
    EXPECT_TRUE(allowed_char(c)) << c;
  // These are the nearest neighbours outside the allowed ranges, such as 0x1F below 0x20 and
  // 0xD800 above 0xD7FF.
  for (std::uint32_t c : {0x0u, 0x8u, 0xBu, 0xCu, 0xEu, 0x1Fu, 0xD800u, 0xDFFFu, 0xFFFEu, 0xFFFFu,
                          0x110000u})
    EXPECT_FALSE(allowed_char(c)) << c;
}

}  // namespace
}  // namespace pelvida::text_scan
