/*
 * Checks the lookup of typed codes against small timetables built in memory, and the report for a
 * code that names nobody. The parameterized cases share one set of keys, some of which collide in
 * their upper-case forms; each case builds the index afresh and looks up one code. Separate tests
 * cover keys in capitals only, copied tables and control characters in the report.
 */
#include "teacher_lookup.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

struct LookupCase {
  std::string upper_code;  // the typed code, already upper-cased
  const char* key;         // the teacher found, or nullptr
};

// gtest prints a case through this overload; the quotes make the outer space of a code such as
// "ALADZSITS " visible.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << '"' << c.upper_code << '"'; }

class TeacherLookupTest : public ::testing::TestWithParam<LookupCase> {
 protected:
  static Timetables school() {
    Timetables timetables;
    for (const char* key : {"Aladzsits", "SzabóEné", "KöblösI", "P'Ae",
                            "Tesi", "tesi",          // two keys, one upper-case form
                            "Kis", "kis", "kIs",     // three keys, one form
                            "ABC", "Abc",            // a key in capitals wins
                            "Straße", "\xff" "x"})
      timetables[key] = Timetable{};
    return timetables;
  }
};

TEST_P(TeacherLookupTest, FindsTheOneKeyOfTheUpperCaseForm) {
  const LookupCase& c = GetParam();
  Timetables timetables = school();
  TeacherLookup codes = build_teacher_lookup(timetables);
  const std::string* found = find_teacher(timetables, codes, c.upper_code);
  if (c.key == nullptr) {
    // *found is evaluated only when the expectation fails, and then found is not null.
    EXPECT_EQ(found, nullptr) << *found;
  } else {
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, c.key);
    EXPECT_EQ(found, &timetables.find(c.key)->first);  // the map's own key
  }
}

// STRASSE finds Straße because ß becomes SS in capitals. KOBLOSI finds nothing, as accents count,
// and so does a code with a space at either end. The last code equals its key byte for byte, so
// the direct find answers it.
INSTANTIATE_TEST_SUITE_P(
    Codes, TeacherLookupTest,
    ::testing::Values(
        LookupCase{"ALADZSITS", "Aladzsits"}, LookupCase{"SZABÓENÉ", "SzabóEné"},
        LookupCase{"KÖBLÖSI", "KöblösI"}, LookupCase{"P'AE", "P'Ae"},
        LookupCase{"STRASSE", "Straße"}, LookupCase{"ABC", "ABC"},
        LookupCase{"TESI", nullptr}, LookupCase{"KIS", nullptr},
        LookupCase{"ALADZSIT", nullptr}, LookupCase{"ALADZSITS ", nullptr},
        LookupCase{" ALADZSITS", nullptr}, LookupCase{"", nullptr},
        LookupCase{"KOBLOSI", nullptr}, LookupCase{"\xff" "x", "\xff" "x"}));

// Keys in capitals equal their upper-case forms, so the index stays empty and each hit comes from
// the direct find.
TEST(TeacherLookup, AllCapitalsSchoolFindsExactlyItsKeys) {
  Timetables timetables;
  for (const char* key : {"ABC", "JÓZ", "XYZ"}) timetables[key] = Timetable{};
  TeacherLookup codes = build_teacher_lookup(timetables);
  for (const char* key : {"ABC", "JÓZ", "XYZ"}) {
    const std::string* found = find_teacher(timetables, codes, key);
    ASSERT_NE(found, nullptr) << key;
    EXPECT_EQ(*found, key);
  }
  EXPECT_EQ(find_teacher(timetables, codes, "JOZ"), nullptr);
  EXPECT_EQ(find_teacher(timetables, codes, "ABCD"), nullptr);
}

TEST(TeacherLookup, StaysRightInACopyOfTheTables) {
  Timetables timetables;
  timetables["Kis"] = Timetable{};
  const TeacherLookup codes = build_teacher_lookup(timetables);
  const Timetables copy = timetables;
  const TeacherLookup codes_copy = codes;
  // Emptying the source shows that the copied index does not depend on the tables it was built
  // from.
  timetables = Timetables{};
  const std::string* found = find_teacher(copy, codes_copy, "KIS");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, &copy.find("Kis")->first);
}

// The two bytes C2 9B are one C1 character and so give one U+FFFD. The literal is split after them
// because a hex escape would otherwise take in the digit 1.
TEST(UnknownTeacherReport, ShowsTheTypedCodeAsPrintableText) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  EXPECT_EQ(unknown_teacher_report("QQQ"),
            "HIBA!\nQQQ kóddal nem találtam tanárt az órarendben.\n");
  // A window title and a clear screen typed (ESC, BEL, ESC), a C1 control,
  // a byte of no character: each a U+FFFD.
  EXPECT_EQ(unknown_teacher_report("\x1b]0;X\x07\x1b[2J\xC2\x9B" "1\xFF"),
            "HIBA!\n" + r + "]0;X" + r + r + "[2J" + r + "1" + r +
                " kóddal nem találtam tanárt az órarendben.\n");
}

}  // namespace
}  // namespace pelvida
