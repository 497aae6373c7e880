/*
 * Checks xml::parse() from outside, through the lists it returns and the messages of the
 * file::Unreadable it throws. Accepted text goes through parse_tags(), which keeps one fixed set
 * of attributes for whichever tags a test names, and is read back with values() or attr(). Refused
 * text goes through unreadable_message(), whose result is compared in part or as a whole, mostly
 * with the line of the fault. Larger families of input are tables of cases run by parameterized
 * suites or loops, with helpers that build the bytes in single-byte encodings, UTF-16 or UTF-32.
 * The tests share constants but no mutable state, so they can run in any order.
 */
#include "platform/xml.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/file.h"

namespace pelvida::xml {
namespace {

using ::testing::HasSubstr;

// Names the file in messages only: nothing is read from disk, since the bytes are handed to
// parse() directly. The expected messages below spell this path out, so a change here has to be
// made there as well.
constexpr const char* kPath = "asc/asc.xml";

// The value of `attribute` on every element of the list, in list order.
std::vector<std::string> values(const ElementList& list, const char* attribute) {
  // Each view from attr() points into characters the list holds, so it is copied into a string
  // here and the result may outlive the list. `attribute` has to be one the list's Tag names, or
  // attr() throws std::logic_error.
  std::vector<std::string> out;
  for (const Element& element : list) out.emplace_back(element.attr(attribute));
  return out;
}

// The attributes every tag of parse_tags() keeps: all that these tests read.
const std::vector<std::string> kAttributes = {"id",     "lessonid", "short", "name",
                                              "period", "Period",   "email", "classroomids"};

// The lists of the tags named, each keeping kAttributes.
std::vector<ElementList> parse_tags(std::string bytes, std::vector<std::string> names) {
  // `names` is taken by value so that its strings can be moved into the tags, while kAttributes is
  // copied into each one. A test that reads a further attribute must add it to kAttributes first,
  // otherwise attr() throws instead of returning an empty string.
  std::vector<Tag> tags;
  for (std::string& name : names) tags.push_back(Tag{std::move(name), kAttributes});
  // parse() sees the tags through a span, so `tags` has to live until the call returns. The lists
  // hold attribute names of their own and don't depend on it afterwards.
  return parse(kPath, std::move(bytes), tags);
}

// The message of the file::Unreadable that `parse` throws; fails the test when
// it throws nothing.
std::string unreadable_message(std::string bytes) {
  // Only file::Unreadable is caught. An exception of another type leaves this function and fails
  // the test that called it, so a wrong kind of error can't pass for a refusal.
  try {
    parse_tags(std::move(bytes), {"teacher"});
  } catch (const file::Unreadable& unreadable) {
    return unreadable.message;
  }
  // ADD_FAILURE is used because the fatal gtest macros need a function that returns void. The test
  // goes on with an empty message, and its comparisons with that message then fail too.
  ADD_FAILURE() << "parse accepted the bytes";
  return "";
}

// ---------------------------------------------------------------------------
// Element lists

TEST(ElementListTest, TakesExactTagNamesAtAnyDepthInDocumentOrder) {
  // The near misses are chosen to catch loose matching: Card and CARD differ from card in case
  // alone, cardx begins with it, and classes, class, classrooms and classroom overlap as prefixes.
  // The nested card shows the order: a parent comes before its child, and both before a later
  // sibling of their ancestors, so "inside-2", "nested", "root-2".
  const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<timetable>
  <card lessonid="root-1"/>
  <cards>
    <card lessonid="inside-1" period="1" days="10000"/>
    <Card lessonid="upper"/>
    <CARD lessonid="all-upper"/>
    <card lessonid="inside-2"><card lessonid="nested"/></card>
  </cards>
  <classes><class id="C1" name="9.A"/></classes>
  <classrooms><classroom id="R1" short="101"/></classrooms>
  <card lessonid="root-2"/>
  <cardx lessonid="longer-name"/>
</timetable>
)";
  std::vector<ElementList> lists = parse_tags(text, {"card", "class", "classroom"});
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(values(lists[0], "lessonid"),
            (std::vector<std::string>{"root-1", "inside-1", "inside-2", "nested",
                                      "root-2"}));
  EXPECT_EQ(values(lists[1], "id"), std::vector<std::string>{"C1"});
  EXPECT_EQ(values(lists[2], "id"), std::vector<std::string>{"R1"});
}

// The result has one list for each tag asked for, at the tag's own index, even when the document
// has no such element. Callers may therefore index the result by the position of the tag without
// looking for gaps. The document starts with a <b> and mixes the two names, so each list must also
// gather elements that don't stand side by side.
TEST(ElementListTest, ListsComeInTheOrderOfTheTagsAsked) {
  std::vector<ElementList> lists = parse_tags(
      R"(<t><b id="b1"/><a id="a1"/><b id="b2"/></t>)", {"b", "a", "missing"});
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(values(lists[0], "id"), (std::vector<std::string>{"b1", "b2"}));
  EXPECT_EQ(values(lists[1], "id"), std::vector<std::string>{"a1"});
  EXPECT_TRUE(lists[2].empty());
  EXPECT_EQ(lists[2].size(), 0u);
}

// A walk that started at the root's children would miss the outer card, and one that stopped at a
// match would miss the inner.
TEST(ElementListTest, RootElementCountsToo) {
  std::vector<ElementList> lists =
      parse_tags(R"(<card lessonid="root"><card lessonid="child"/></card>)", {"card"});
  EXPECT_EQ(values(lists[0], "lessonid"),
            (std::vector<std::string>{"root", "child"}));
}

// The first card lacks classroomids and the second has it with an empty value; both read as "", so
// a reader can't tell the two apart. "Period" is in kAttributes, which is why asking for it gives
// an empty string here and not the exception for an unnamed attribute.
TEST(ElementListTest, AbsentAttributeReadsAsEmptyString) {
  std::vector<ElementList> lists = parse_tags(
      R"(<timetable><card lessonid="L1" period="3"/><card classroomids=""/></timetable>)",
      {"card"});
  ASSERT_EQ(lists[0].size(), 2u);
  EXPECT_EQ(lists[0][0].attr("classroomids"), "");
  EXPECT_EQ(lists[0][0].attr("Period"), "");  // names match case-sensitively
  EXPECT_EQ(lists[0][0].attr("period"), "3");
  EXPECT_EQ(lists[0][1].attr("classroomids"), "");
  EXPECT_EQ(lists[0][1].attr("lessonid"), "");
}

TEST(ElementListTest, CanBeWalkedAgainAndOutlivesOtherLists) {
  ElementList cards;
  {
    std::vector<ElementList> lists = parse_tags(
        R"(<t><card lessonid="A"/><card lessonid="B"/><teacher id="T"/></t>)",
        {"card", "teacher"});
    // The copy shares the characters and the blocks of rows through shared pointers, so they
    // survive the end of `lists`. An Element taken from lists[0] would not: it points at the list
    // object itself, which is why values() below walks `cards`.
    cards = lists[0];
  }
  // The document stays alive with the one list that is kept.
  EXPECT_EQ(values(cards, "lessonid"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(values(cards, "lessonid"), (std::vector<std::string>{"A", "B"}));
}

TEST(ElementListTest, KeepsEachTagsOwnAttributesInTheTagsOrder) {
  // The card tag names period before lessonid, the first element writes them the other way round,
  // and the checks ask for lessonid first. Values must thus be matched by name and not by
  // position. In the second card's row, lessonid is column 1 of 2, so attr() reads value 1 * 2 + 1
  // = 3 of the first block.
  const Tag tags[] = {{"card", {"period", "lessonid"}}, {"teacher", {"short"}}, {"box", {}}};
  std::vector<ElementList> lists = parse(kPath, R"(<t>
    <card lessonid="L1" classroomids="R1" period="3"/>
    <teacher id="T1" short="ABC"/><box/><box id="b"/>
    <card period="4" lessonid="L2" lessonid="L3"/>
  </t>)", tags);
  ASSERT_EQ(lists.size(), 3u);
  ASSERT_EQ(lists[0].size(), 2u);
  EXPECT_EQ(lists[0][0].attrs({"lessonid", "period"}),
            (std::array<std::string_view, 2>{"L1", "3"}));
  // Of two attributes of one name, the first counts.
  EXPECT_EQ(lists[0][1].attrs({"lessonid", "period"}),
            (std::array<std::string_view, 2>{"L2", "4"}));
  EXPECT_EQ(lists[1][0].attr("short"), "ABC");
  // A tag that keeps no attribute still lists its elements.
  EXPECT_EQ(lists[2].size(), 2u);
}

TEST(ElementListTest, ReadingAnAttributeTheTagDoesNotNameIsAProgrammingError) {
  // The card does have a period, but its Tag doesn't name it, so the value was not kept. Returning
  // "" would make a forgotten attribute name look like missing data; the exception keeps the two
  // cases apart.
  const Tag tags[] = {{"card", {"lessonid"}}};
  std::vector<ElementList> lists =
      parse(kPath, R"(<t><card lessonid="L1" period="3"/></t>)", tags);
  ASSERT_EQ(lists[0].size(), 1u);
  EXPECT_EQ(lists[0][0].attr("lessonid"), "L1");
  EXPECT_THROW(lists[0][0].attr("period"), std::logic_error);
}

TEST(ElementListTest, DeeplyNestedDocumentDoesNotOverflowTheStack) {
  // At this depth, code that called itself once per level could exhaust the stack, in the parse,
  // in the walk that fills the lists or when the tree is freed. The card after the closing tags
  // shows that the walk finds its way back up to the root's level, and the box list that no level
  // was lost on the way.
  constexpr int kDepth = 20000;
  std::string text = "<timetable>";
  for (int i = 0; i < kDepth; ++i) text += "<box>";
  text += "<card lessonid=\"deep\"/>";
  for (int i = 0; i < kDepth; ++i) text += "</box>";
  text += "<card lessonid=\"after\"/></timetable>";
  std::vector<ElementList> lists = parse_tags(text, {"card", "box"});
  EXPECT_EQ(values(lists[0], "lessonid"),
            (std::vector<std::string>{"deep", "after"}));
  EXPECT_EQ(lists[1].size(), static_cast<std::size_t>(kDepth));
}

// A large export's tree is built in one block of memory; a tree larger than
// the block goes on in the heap. Both must keep every value.
TEST(ElementListTest, LargeDocumentsKeepEveryValue) {
  // The two cases differ in the ratio of text to elements. With a short text per element, the tree
  // outgrows a block whose size follows the length of the text.
  struct Case {
    const char* label;
    std::string name;  // every element's name attribute, when not empty
    int elements;
  };
  const Case cases[] = {
      // Some 80 bytes of text an element: the tree fits in the block.
      {"long values", std::string(56, 'n'), 100000},
      // Some 20 bytes an element: the tree takes six times the text.
      {"short elements", "", 400000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Without a name the attribute is left out altogether, not written empty. The check of card 7
    // at the end of the loop then expects the "" of an absent attribute.
    const std::string name = c.name.empty() ? "" : " name=\"" + c.name + "\"";
    std::string text = "<timetable>";
    for (int i = 0; i < c.elements; ++i)
      text += "<card id=\"" + std::to_string(i) + "\"" + name + "/>";
    text += "</timetable>";
    // Guards the setup: 6 << 20 is 6291456 bytes, and the texts come to about 8.2 and 7.5 million.
    // If the cases were made shorter, the test could pass without reaching the code it is meant
    // for.
    ASSERT_GT(text.size(), std::size_t{6} << 20);  // large enough for a block
    std::vector<ElementList> lists = parse_tags(std::move(text), {"card"});
    const ElementList& cards = lists[0];
    ASSERT_EQ(cards.size(), static_cast<std::size_t>(c.elements));
    // First, middle and last row, which also lie in different blocks of the list. With 400000
    // elements and 4096 rows a block, row 200000 is row 3392 of block 48 and row 399999 is row
    // 2687 of block 97, the last one. Because ids count up from 0, an element's id equals its
    // index.
    for (int i : {0, c.elements / 2, c.elements - 1})
      EXPECT_EQ(cards[static_cast<std::size_t>(i)].attr("id"), std::to_string(i));
    EXPECT_EQ(cards[7].attr("name"), c.name);
  }
}

TEST(ElementListTest, EntitiesAndCharacterReferencesInAttributesAreDecoded) {
  // All five predefined entities stand in one value, so decoding must shorten the text in place or
  // copy it without losing what follows. The second value mixes decimal and hexadecimal
  // references: &#337; and &#x171; are U+0151 and U+0171, each two bytes in UTF-8.
  std::vector<ElementList> lists = parse_tags(
      "<t><teacher name=\"A &amp; B &lt;&gt; &quot;x&quot; &apos;y&apos;\""
      " short=\"&#337;&#x171;&#xC1;\" id=\"a&#9;b\" email=\"a\tb\"/></t>",
      {"teacher"});
  ASSERT_EQ(lists[0].size(), 1u);
  EXPECT_EQ(lists[0][0].attr("name"), "A & B <> \"x\" 'y'");
  EXPECT_EQ(lists[0][0].attr("short"), "őűÁ");
  // A character reference keeps its tab; a literal tab is normalised to a
  // space, as in every conforming reader.
  EXPECT_EQ(lists[0][0].attr("id"), "a\tb");
  EXPECT_EQ(lists[0][0].attr("email"), "a b");
}

TEST(ElementListTest, DoctypeInternalEntityIsNotExpanded) {
  // The first entity would change an attribute's value, the second would add an element. If the
  // text is accepted, the teacher's value must not contain the replacement and the only card must
  // be the one written in the document.
  const char* text = R"(<?xml version="1.0"?>
<!DOCTYPE timetable [
  <!ENTITY big "EXPANDED">
  <!ENTITY card "<card lessonid='from-entity'/>">
]>
<timetable><teacher id="T1" short="&big;"/>&card;<card lessonid="real"/></timetable>
)";
  std::vector<ElementList> lists;
  // The list is declared outside the try block so that the checks can follow it. Both outcomes
  // pass: an Unreadable ends the test early, and only an accepted document is looked at further.
  try {
    lists = parse_tags(text, {"teacher", "card"});
  } catch (const file::Unreadable&) {
    return;  // refusing the file is as safe as leaving the reference alone
  }
  ASSERT_EQ(lists[0].size(), 1u);
  EXPECT_THAT(std::string(lists[0][0].attr("short")),
              ::testing::Not(HasSubstr("EXPANDED")));
  EXPECT_EQ(values(lists[1], "lessonid"), std::vector<std::string>{"real"});
}

// ---------------------------------------------------------------------------
// Decoding

// Bytes of a small export whose teacher's `name` attribute holds `name_bytes`
// (already in the file's encoding), with the given XML declaration.
std::string single_byte_export(const std::string& declaration,
                               const std::string& name_bytes) {
  // The byte 0xD5 in `short` is the same in every such export, and only the declaration decides
  // how it reads: Ő in windows-1250 and ISO-8859-2, Õ in windows-1252. The declaration stays on a
  // line of its own before the root.
  return declaration + "\n<timetable>\n<teacher id=\"T1\" short=\"SZ\xD5\" name=\"" +
         name_bytes + "\"/>\n</timetable>\n";
}

// One export in a single-byte encoding and the UTF-8 its two attributes must give. The label
// becomes part of the test's name, so it may hold only letters, digits and underscores and must be
// unique in its suite.
struct EncodingCase {
  std::string label;
  std::string declaration;
  std::string name_bytes;
  std::string short_utf8;  // how the short code "SZ" + byte 0xD5 reads
  std::string name_utf8;
};

// gtest finds this by the argument's type and calls it to show a parameter. Without it a failure
// would print the raw bytes of the struct, which say nothing about the case. The overloads for the
// other case types serve the same end.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.label; }

class SingleByteEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

// Two attributes are compared because they test different things: `short` is one byte with a
// meaning that varies by encoding, `name` a run of letters, some with bytes that only one encoding
// uses that way.
TEST_P(SingleByteEncodingTest, DecodesByTheDeclaredEncoding) {
  const EncodingCase& c = GetParam();
  std::vector<ElementList> lists =
      parse_tags(single_byte_export(c.declaration, c.name_bytes), {"teacher"});
  ASSERT_EQ(lists[0].size(), 1u);
  EXPECT_EQ(lists[0][0].attr("short"), c.short_utf8);
  EXPECT_EQ(lists[0][0].attr("name"), c.name_utf8);
}

// Hungarian letters: á é í ó ö ő ú ü ű and their capitals Ő Ű.
const std::string kHungarianLatin2 =
    "\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB \xD5\xDB";
// The same letters in the same order as kHungarianLatin2, one byte each there and two each here.
// The windows-1250 cases can use that constant too, since the two encodings agree on these bytes.
const std::string kHungarianUtf8 = "áéíóöőúüű ŐŰ";

// Each case adds what the others can't show. Š is 0x8A in windows-1250 but 0xA9 in ISO-8859-2, so
// the two can't be swapped unnoticed; 0xF5 is õ in windows-1252 but ő in the others. The second
// case has the encoding's name in capitals, single quotes and a standalone part after it.
INSTANTIATE_TEST_SUITE_P(
    Encodings, SingleByteEncodingTest,
    ::testing::Values(
        EncodingCase{"windows1250",
                     "<?xml version=\"1.0\" encoding=\"windows-1250\"?>",
                     kHungarianLatin2 + " \x8A", "SZŐ", kHungarianUtf8 + " Š"},
        EncodingCase{"windows1250_upper_single_quotes",
                     "<?xml version='1.0' encoding='WINDOWS-1250' standalone='yes'?>",
                     kHungarianLatin2, "SZŐ", kHungarianUtf8},
        EncodingCase{"iso8859_2", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>",
                     kHungarianLatin2 + " \xA9", "SZŐ", kHungarianUtf8 + " Š"},
        EncodingCase{"windows1252",
                     "<?xml version=\"1.0\" encoding=\"windows-1252\"?>",
                     "\xF5\xE9", "SZÕ", "õé"}),
    [](const auto& info) { return info.param.label; });

// The mark has to be dropped before the parse: left in the text it would be a character in front
// of the declaration, which must stand at the very start.
TEST(DecodingTest, Utf8WithByteOrderMark) {
  std::vector<ElementList> lists = parse_tags(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<timetable><teacher short=\"GYŐ\" name=\"Győri Ödön\"/></timetable>\n",
      {"teacher"});
  ASSERT_EQ(lists[0].size(), 1u);
  EXPECT_EQ(lists[0][0].attr("short"), "GYŐ");
  EXPECT_EQ(lists[0][0].attr("name"), "Győri Ödön");
}

// UTF-8 is what XML assumes when there is neither a mark nor a declaration, so a guess at a local
// single-byte encoding would be wrong here. Ű is the two bytes C5 B0, which such a guess would
// turn into two characters.
TEST(DecodingTest, Utf8WithoutDeclarationIsTakenAsIs) {
  std::vector<ElementList> lists =
      parse_tags("<timetable><teacher short=\"ŰRS\"/></timetable>", {"teacher"});
  ASSERT_EQ(lists[0].size(), 1u);
  EXPECT_EQ(lists[0][0].attr("short"), "ŰRS");
}

// UTF-16 bytes of ASCII-and-BMP text given as UTF-8, little or big endian.
std::string utf16(const std::u16string& text, bool little_endian) {
  // Each code unit is split by itself, so a surrogate pair in `text` comes out as two units in the
  // right order. Ő, U+0150, gives 50 01 in little endian and 01 50 in big endian. No byte order
  // mark is written; callers put one in front when they want it.
  std::string out;
  for (char16_t unit : text) {
    char low = static_cast<char>(unit & 0xFF);
    char high = static_cast<char>(unit >> 8);
    if (little_endian) {
      out += low;
      out += high;
    } else {
      out += high;
      out += low;
    }
  }
  return out;
}

// The declaration says just "UTF-16", without a byte order, so the reader must learn the order
// from the mark or from the first bytes. The same text thereby serves both orders, with and
// without a mark.
const std::u16string kUtf16Export =
    u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
    u"<timetable>\r\n<teacher id=\"T1\" short=\"SZŐ\" name=\"Szőke Űrsula\"/>\r\n"
    u"<teacher id=\"T2\" short=\"ÁGI\"/>\r\n</timetable>\r\n";

TEST(DecodingTest, Utf16LittleEndianWithByteOrderMark) {
  std::vector<ElementList> lists =
      parse_tags("\xFF\xFE" + utf16(kUtf16Export, true), {"teacher"});
  EXPECT_EQ(values(lists[0], "short"), (std::vector<std::string>{"SZŐ", "ÁGI"}));
  EXPECT_EQ(lists[0][0].attr("name"), "Szőke Űrsula");
}

TEST(DecodingTest, Utf16BigEndianWithByteOrderMark) {
  std::vector<ElementList> lists =
      parse_tags("\xFE\xFF" + utf16(kUtf16Export, false), {"teacher"});
  EXPECT_EQ(values(lists[0], "short"), (std::vector<std::string>{"SZŐ", "ÁGI"}));
  EXPECT_EQ(lists[0][0].attr("name"), "Szőke Űrsula");
}

// Only the path is required in the message, not a line, as the fault lies in the encoding's name
// and not at a place in the bytes.
TEST(DecodingTest, UnknownEncodingNameIsUnreadable) {
  std::string message = unreadable_message(
      "<?xml version=\"1.0\" encoding=\"x-no-such-charset\"?>\n<timetable/>\n");
  EXPECT_THAT(message, HasSubstr(kPath));
}

// Bytes that can't be decoded by the encoding they claim or are taken to have. The line is a
// string because it goes straight into the text looked for.
struct BadBytesCase {
  std::string label;
  std::string bytes;
  std::string line;  // the "N. sor" the message must name
};

void PrintTo(const BadBytesCase& c, std::ostream* os) { *os << c.label; }

class BadBytesTest : public ::testing::TestWithParam<BadBytesCase> {};

TEST_P(BadBytesTest, IsUnreadableNamingFileAndLine) {
  std::string message = unreadable_message(GetParam().bytes);
  EXPECT_THAT(message, HasSubstr("\"asc/asc.xml\""));
  // The opening bracket belongs to the search: "(2. sor)" is not found in "(20002. sor)", whereas
  // "2. sor)" would be.
  EXPECT_THAT(message, HasSubstr("(" + GetParam().line + ". sor)"));
}

// A long, valid run of lines, so that a fault lies beyond any buffer size.
std::string many_lines(int count) {
  // Every round adds exactly one line, so the line of a fault after the run can be worked out:
  // after "<timetable>\n" and 20000 lines it is 1 + 20000 + 1 = 20002, and one more with a
  // declaration in front.
  std::string out;
  for (int i = 0; i < count; ++i)
    out += "<teacher id=\"T" + std::to_string(i) + "\" short=\"ABC\" name=\"x\"/>\n";
  return out;
}

// The UTF-8 cases cover different ways to be invalid: 0xFF never occurs, C3 lacks its continuation
// byte, ED A0 80 encodes a surrogate and C0 AF is an overlong form. The UTF-16 case puts the lead
// surrogate D800 before a quotation mark; its two bytes are built with an explicit length because
// the first is zero and would end a plain literal.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadBytesTest,
    ::testing::Values(
        BadBytesCase{"invalid_utf8_undeclared",
                     "<timetable>\n<teacher/>\n<teacher short=\"\xFF\"/>\n</timetable>\n",
                     "3"},
        BadBytesCase{"invalid_utf8_declared",
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<timetable>\n\n"
                     "<teacher short=\"A\xC3(\"/>\n</timetable>\n",
                     "4"},
        BadBytesCase{"invalid_utf8_after_bom",
                     "\xEF\xBB\xBF<timetable>\n<teacher short=\"\xED\xA0\x80\"/>\n"
                     "</timetable>\n",
                     "2"},
        BadBytesCase{"invalid_utf8_far_down",
                     "<timetable>\n" + many_lines(20000) +
                         "<teacher short=\"\xC0\xAF\"/>\n</timetable>\n",
                     "20002"},
        BadBytesCase{"not_ascii_in_us_ascii",
                     "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<timetable>\n"
                     "<teacher short=\"\xD5\"/>\n</timetable>\n",
                     "3"},
        BadBytesCase{"not_ascii_in_us_ascii_far_down",
                     "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<timetable>\n" +
                         many_lines(20000) + "<teacher short=\"\xD5\"/>\n</timetable>\n",
                     "20003"},
        BadBytesCase{"unpaired_surrogate_in_utf16",
                     "\xFF\xFE" + utf16(u"<timetable>\n<teacher/>\n<teacher short=\"", true) +
                         std::string("\x00\xD8", 2) +
                         utf16(u"\"/>\n</timetable>\n", true),
                     "3"}),
    [](const auto& info) { return info.param.label; });

// ---------------------------------------------------------------------------
// Text that is not well-formed XML

struct MalformedCase {
  std::string label;
  std::string bytes;
  std::string line;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.label; }

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTest, IsUnreadableNamingFileAndLine) {
  std::string message = unreadable_message(GetParam().bytes);
  EXPECT_THAT(message, HasSubstr("\"asc/asc.xml\""));
  EXPECT_THAT(message, HasSubstr("(" + GetParam().line + ". sor)"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedTest,
    ::testing::Values(
        MalformedCase{"empty", "", "1"},
        MalformedCase{"only_declaration", "<?xml version=\"1.0\"?>", "1"},
        MalformedCase{"truncated_in_attribute",
                      "<?xml version=\"1.0\"?>\n<timetable>\n<teachers>\n"
                      "<teacher id=\"T1\" short=\"AB",
                      "4"},
        MalformedCase{"truncated_in_tag_name",
                      "<?xml version=\"1.0\"?>\r\n<timetable>\r\n<teachers>\r\n"
                      "<teacher id=\"T1\"/>\r\n<teach",
                      "5"},
        MalformedCase{"bad_attribute_mid_file",
                      "<timetable>\n<lessons>\n<lesson id=\"L1\" <bad/>\n</lessons>\n"
                      "</timetable>\n",
                      "3"},
        MalformedCase{"mismatched_end_tag",
                      "<timetable>\n<cards>\n<card/>\n</lessons>\n</timetable>\n", "4"},
        MalformedCase{"mismatched_end_tag_far_down",
                      "<timetable>\n" + many_lines(20000) + "</lessons>\n", "20002"},
        MalformedCase{"in_windows1250",
                      "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<timetable>\n"
                      "<teacher short=\"SZ\xD5\" name=\"\xD5\"\xFB/>\n</timetable>\n",
                      "3"},
        MalformedCase{"in_utf16",
                      "\xFE\xFF" + utf16(u"<timetable>\n<teacher/>\n<teacher short=\"ŐŰ\">"
                                         u"</lesson>\n</timetable>\n",
                                         false),
                      "3"}),
    [](const auto& info) { return info.param.label; });


// ---------------------------------------------------------------------------
// Encodings told by the first bytes alone

std::string utf32(const std::u32string& text, bool little_endian) {
  // The loop writes the four bytes in output order and picks the shift by endianness: little
  // endian goes 0, 8, 16, 24 and big endian 24, 16, 8, 0. 𝔄, U+1D504, becomes 04 D5 01 00 or 00 01
  // D5 04.
  std::string out;
  for (char32_t c : text)
    for (int i = 0; i < 4; ++i) {
      int shift = little_endian ? 8 * i : 8 * (3 - i);
      out += static_cast<char>((c >> shift) & 0xFF);
    }
  return out;
}

// With no mark, the opening "<" gives the order away: it is 3C 00 in little endian and 00 3C in
// big endian. The declaration itself can be read only after that, and its "UTF-16" must not lead
// to a demand for a mark.
TEST(DecodingTest, Utf16WithoutByteOrderMarkIsToldByItsDeclaration) {
  for (bool little_endian : {true, false}) {
    SCOPED_TRACE(little_endian ? "UTF-16LE" : "UTF-16BE");
    std::vector<ElementList> lists = parse_tags(utf16(kUtf16Export, little_endian), {"teacher"});
    EXPECT_EQ(values(lists[0], "short"), (std::vector<std::string>{"SZŐ", "ÁGI"}));
  }
}

TEST(DecodingTest, Utf32WithByteOrderMark) {
  const std::u32string text =
      U"<timetable>\n<teacher id=\"T1\" short=\"SZŐ\" name=\"𝔄 Ági\"/>\n</timetable>\n";
  for (bool little_endian : {true, false}) {
    SCOPED_TRACE(little_endian ? "UTF-32LE" : "UTF-32BE");
    // The little-endian mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one must
    // be recognised first. Both literals hold zero bytes and need their length given.
    std::string mark = little_endian ? std::string("\xFF\xFE\0\0", 4)
                                     : std::string("\0\0\xFE\xFF", 4);
    std::vector<ElementList> lists = parse_tags(mark + utf32(text, little_endian), {"teacher"});
    EXPECT_EQ(values(lists[0], "short"), (std::vector<std::string>{"SZŐ"}));
    // 𝔄 lies above U+FFFF, so it takes four bytes in UTF-8 and would be lost by a path that went
    // through single 16-bit units.
    EXPECT_EQ(lists[0][0].attr("name"), "𝔄 Ági");
  }
}

TEST(DecodingTest, UnpairedSurrogatesAreUnreadableWithTheirLine) {
  const std::string start = "\xFE\xFF" + utf16(u"<timetable>\n<teacher/>\n<teacher short=\"", false);
  const std::string end = utf16(u"\"/>\n</timetable>\n", false);
  const std::string cases[] = {
      start + std::string("\xDC\x00", 2) + end,               // a trail without its lead
      start + std::string("\xD8\x00\x00\x41", 4) + end,       // a lead before a letter
      "\xFE\xFF" + utf16(u"<timetable/>\n\n", false) + std::string("\xD8\x00", 2),  // at the end
  };
  const char* lines[] = {"3", "3", "3"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    std::string message = unreadable_message(cases[i]);
    // The message gives the encoding with the byte order taken from the mark.
    EXPECT_THAT(message, HasSubstr("a szöveg nem \"UTF-16BE\" kódolású"));
    EXPECT_THAT(message, HasSubstr(std::string("(") + lines[i] + ". sor)"));
  }
}

// ---------------------------------------------------------------------------
// What the parser takes but XML does not allow

struct NotWellFormedCase {
  std::string label;
  std::string bytes;
  std::string problem;  // what the message must say
  std::string line;
};

void PrintTo(const NotWellFormedCase& c, std::ostream* os) { *os << c.label; }

class NotWellFormedTest : public ::testing::TestWithParam<NotWellFormedCase> {};

TEST_P(NotWellFormedTest, IsUnreadableNamingTheProblemAndLine) {
  const NotWellFormedCase& c = GetParam();
  // The whole message is compared, so the frame around `problem` is fixed here too. A change of
  // wording in the reports shows up in this suite first.
  EXPECT_EQ(unreadable_message(c.bytes),
            "Az \"asc/asc.xml\" fájl nem olvasható: hibás XML: " + c.problem + " (" + c.line +
                ". sor).");
}

const std::string kTop = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<timetable>\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, NotWellFormedTest,
    ::testing::Values(
        NotWellFormedCase{"escape_byte", kTop + "<teacher short=\"A\x1B[2J\"/>\n</timetable>\n",
                          "nem megengedett karakter (U+001B)", "3"},
        NotWellFormedCase{"nul_byte", kTop + std::string("<teacher short=\"A\0\"/>", 22) +
                                          "\n</timetable>\n",
                          "nem megengedett karakter (U+0000)", "3"},
        NotWellFormedCase{"escape_in_comment", kTop + "<!-- \x1B -->\n</timetable>\n",
                          "nem megengedett karakter (U+001B)", "3"},
        NotWellFormedCase{"u_fffe_raw", kTop + "\n<teacher short=\"\xEF\xBF\xBE\"/>\n</timetable>\n",
                          "nem megengedett karakter (U+FFFE)", "4"},
        NotWellFormedCase{"escape_as_reference", kTop + "<teacher short=\"A&#27;B\"/>\n</timetable>\n",
                          "nem megengedett karakter (U+001B)", "3"},
        NotWellFormedCase{"hex_reference", kTop + "<teacher short='&#x1;'/>\n</timetable>\n",
                          "nem megengedett karakter (U+0001)", "3"},
        NotWellFormedCase{"u_fffe_reference", kTop + "<t>&#xFFFE;</t>\n</timetable>\n",
                          "nem megengedett karakter (U+FFFE)", "3"},
        NotWellFormedCase{"nul_reference", kTop + "<t a=\"x\">\n&#0;</t>\n</timetable>\n",
                          "nem megengedett karakter (U+0000)", "4"},
        NotWellFormedCase{"nul_reference_in_value", kTop + "<t a=\"x&#x000;y\"/>\n</timetable>\n",
                          "nem megengedett karakter (U+0000)", "3"},
        NotWellFormedCase{"past_unicode", kTop + "<t a=\"&#x110000;\"/>\n</timetable>\n",
                          "nem létező karakterre utal egy hivatkozás", "3"},
        NotWellFormedCase{"huge_reference",
                          kTop + "<t a=\"&#99999999999999999999;\"/>\n</timetable>\n",
                          "nem létező karakterre utal egy hivatkozás", "3"},
        NotWellFormedCase{"reference_in_second_line_of_text",
                          kTop + "<t>\nx&#x1F;</t>\n</timetable>\n",
                          "nem megengedett karakter (U+001F)", "4"},
        NotWellFormedCase{"second_root", "<timetable/>\n<timetable/>\n",
                          "a gyökérelem után még egy elem következik", "2"},
        NotWellFormedCase{"second_root_after_comment",
                          kTop + "</timetable>\n<!-- x -->\n<teacher short=\"X\"/>\n",
                          "a gyökérelem után még egy elem következik", "5"},
        NotWellFormedCase{"text_after_root", kTop + "</timetable>\nx\n",
                          "a gyökérelemen kívül szöveg áll", "4"},
        NotWellFormedCase{"text_before_root", "x<timetable/>\n",
                          "a gyökérelemen kívül szöveg áll", "1"},
        NotWellFormedCase{"reference_after_root", "<timetable/>\n&#65;\n",
                          "a gyökérelemen kívül szöveg áll", "2"},
        NotWellFormedCase{"text_after_blank_lines", "<?xml version=\"1.0\"?>\n<a/>\n\ntext\n",
                          "a gyökérelemen kívül szöveg áll", "4"},
        NotWellFormedCase{"cdata_after_root", "<timetable/>\n<![CDATA[x]]>\n",
                          "a gyökérelemen kívül szöveg áll", "2"}),
    [](const auto& info) { return info.param.label; });

// A reference is refused where the parser decodes it, whatever stands
// before it: an opener of a comment, CDATA section or processing instruction
// that is itself only text of another one changes nothing.
TEST(WellFormedTest, DecoysBeforeARefusedReferenceChangeNothing) {
  // The two strings go to different places because a DOCTYPE may stand only before the root and a
  // CDATA section only inside it.
  struct Decoy {
    const char* label;
    std::string before_root;  // between the declaration and the root
    std::string in_root;      // before the teacher, inside the root
  };
  // A search that took "<?" in a comment for a real opener would look for a "?>" that never comes,
  // skip the rest of the text and miss the reference. The last entry combines the openers so that
  // each also appears inside another construct.
  const Decoy decoys[] = {
      {"none", "", ""},
      {"processing instruction opener in a comment", "", "<!-- exported by <?php tool -->"},
      {"processing instruction opener in CDATA", "", "<note><![CDATA[<?]]></note>"},
      {"comment opener in CDATA", "", "<note><![CDATA[<!--]]></note>"},
      {"processing instruction opener in the DOCTYPE",
       "<!DOCTYPE timetable [<!ENTITY e \"<?\">]>", ""},
      {"all of them, twice",
       "<!DOCTYPE timetable [<!ENTITY e \"<?\"><!ENTITY f \"<!--\">]>",
       "<!-- <?php --><![CDATA[<?]]><![CDATA[<!--]]><!-- <![CDATA[ --><?pi <!-- ?>"},
  };
  for (const Decoy& decoy : decoys) {
    SCOPED_TRACE(decoy.label);
    const std::string text = "<?xml version=\"1.0\"?>\n" + decoy.before_root +
                             "\n<timetable>\n" + decoy.in_root +
                             "\n<teacher id=\"t1\" short=\"A&#x1B;]0;pwned&#7;\"/>\n</timetable>\n";
    EXPECT_EQ(unreadable_message(text),
              "Az \"asc/asc.xml\" fájl nem olvasható: hibás XML: nem megengedett karakter "
              "(U+001B) (5. sor).");
  }
}

// Where the parser leaves a reference as it stands, it is no character of
// the document: in a comment, a CDATA section, a processing instruction or
// the DOCTYPE, also after decoys and in a value's neighbours.
TEST(WellFormedTest, ReferencesTheParserLeavesAloneAreAccepted) {
  // The third text puts single and double quotes in values and in a comment, so that quote marks
  // can't be paired across constructs. The last has an unclosed comment opener inside a processing
  // instruction and a CDATA opener inside a comment, before and around the root. Had a reference
  // in any of these been counted, its number would be one XML refuses.
  const std::string texts[] = {
      "<!DOCTYPE t [<!ENTITY e \"&#1;\"><!ATTLIST t a CDATA '&#2;'>]>\n<t/>",
      "<t><!-- <?php --><!-- &#1; --><![CDATA[<!--]]><![CDATA[&#2;]]><?pi &#3;?></t>",
      "<t a='\"' b=\"'\"><!-- &#1; ' \" --><u c=\"x\"/><![CDATA[ &#1; ]]></t>",
      "<?pi &#27; <!-- ?>\n<!-- &#27; <![CDATA[ -->\n<t/>\n<!-- &#27; -->\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_NO_THROW(parse_tags(text, {"teacher"}));
  }
}

// A refused reference the parser decoded before it stopped at a fault is
// the first fault; one after the fault is never reached.
TEST(WellFormedTest, ARefusedReferenceBeforeAParseFaultIsTheOneReported) {
  EXPECT_EQ(unreadable_message(kTop + "<teacher short=\"&#1;\"/>\n<teacher short=\"x/>\n"),
            "Az \"asc/asc.xml\" fájl nem olvasható: hibás XML: nem megengedett karakter "
            "(U+0001) (3. sor).");
  // Here the fault is the end of the text inside an open element, directly after the reference.
  EXPECT_EQ(unreadable_message(kTop + "<teacher>\n&#2;"),
            "Az \"asc/asc.xml\" fájl nem olvasható: hibás XML: nem megengedett karakter "
            "(U+0002) (4. sor).");
  EXPECT_EQ(unreadable_message(kTop + "<teacher short=x/>\n<teacher short=\"&#1;\"/>\n"),
            "Az \"asc/asc.xml\" fájl nem olvasható: hibás XML: hibás attribútum (3. sor).");
}

// The text is scanned sixteen bytes at a time: a fault is found, on its
// line, at every place within those sixteen bytes and after any lead-in.
TEST(WellFormedTest, FaultsAreFoundAtEveryPlaceInTheText) {
  // `message` is the middle of the report only; the path and the line are the same for all cases
  // and are added at the comparison.
  struct Fault {
    std::string bytes;
    std::string message;
  };
  // Control characters, a noncharacter in raw form, a refused reference and two invalid sequences:
  // C3 without its continuation byte, and F4 90 80 80, which would be U+110000, just past the last
  // code point.
  const Fault faults[] = {
      {"\x01", "hibás XML: nem megengedett karakter (U+0001)"},
      {"\x1F", "hibás XML: nem megengedett karakter (U+001F)"},
      {"\xEF\xBF\xBF", "hibás XML: nem megengedett karakter (U+FFFF)"},
      {"&#8;", "hibás XML: nem megengedett karakter (U+0008)"},
      {"\xC3(", "érvénytelen UTF-8 bájtsorozat"},
      {"\xF4\x90\x80\x80", "érvénytelen UTF-8 bájtsorozat"},
  };
  // These are things the scan must step over without a report: a two-byte letter, control
  // characters that are allowed, a reference to a permitted character, and ASCII followed by a
  // two-byte letter.
  const std::string lead_ins[] = {"", "ő", "\t\t", "&amp;", "a\xC3\xA1"};
  for (const Fault& fault : faults)
    for (const std::string& lead_in : lead_ins)
      for (int pad = 0; pad <= 16; ++pad) {
        // Seventeen paddings move the fault through every offset modulo 16, wherever the lead-in
        // leaves it, so a sequence of several bytes also falls across the border of two steps. The
        // line is 3 throughout, as neither padding nor lead-in has a line end.
        std::string text = kTop + "\t<teacher name=\"" + lead_in + std::string(pad, 'x') +
                           fault.bytes + "\"/>\n</timetable>\n";
        SCOPED_TRACE(text);
        // In the second comparison the text stops right after the fault, where fewer than sixteen
        // bytes may be left to scan. The root is then unclosed as well, but the character comes
        // first and is the one reported.
        EXPECT_EQ(unreadable_message(text),
                  "Az \"asc/asc.xml\" fájl nem olvasható: " + fault.message + " (3. sor).");
        // At the very end of the text too.
        EXPECT_EQ(unreadable_message(kTop + lead_in + std::string(pad, 'x') + fault.bytes),
                  "Az \"asc/asc.xml\" fájl nem olvasható: " + fault.message + " (3. sor).");
      }
}

// Characters and references XML allows, and what may stand around the root.
TEST(WellFormedTest, AllowedCharactersAndWhatMayStandAroundTheRoot) {
  // The DOCTYPE has "]" and ">" in a quoted entity value and in a comment, so its end must not be
  // taken at the first "]" or ">". The references in the first teacher sit at the edges of the
  // allowed ranges: D7FF and E000 on both sides of the surrogates, FFFD just before the two
  // refused code points, 10000 and 10FFFF at the ends of the upper range.
  const std::string text =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n"
      "<!DOCTYPE timetable [ <!ENTITY e \"a > b ]\"> <!-- ] > --> ]>\n"
      "<!-- before -->\n<?note before?>\n"
      "<timetable>\n"
      "<teacher short=\"&#9;&#xA;&#xD;&#32;&#xD7FF;&#xE000;&#xFFFD;&#x10000;&#x10FFFF;\" "
      "name=\"a > b\"/>\n"
      "<!-- &#1; &#0; are no references here --><![CDATA[&#0;]]><?pi &#0;?>\n"
      "<teacher short=\"\x7F\xC2\x81\xC2\x9F\"/>\n"
      "</timetable>\n<!-- after -->\n<?note after?>\r\n \t\n";
  std::vector<ElementList> lists = parse_tags(text, {"teacher"});
  ASSERT_EQ(lists[0].size(), 2u);
  // The referenced tab and line ends stay as they are, where literal ones would become spaces. The
  // nine characters make 21 bytes: four of one byte, three of three and two of four.
  EXPECT_EQ(lists[0][0].attr("short"),
            "\t\n\r \xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
  // U+007F, U+0081 and U+009F are control characters too, but XML 1.0 allows them, so the check
  // must not refuse controls as a class.
  EXPECT_EQ(lists[0][1].attr("short"), "\x7F\xC2\x81\xC2\x9F");
}

}  // namespace
}  // namespace pelvida::xml
