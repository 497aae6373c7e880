/*
 * Tests the settings parser, the name lists and the loading of the file. The parser is driven by
 * two tables, one of texts it accepts and one of texts it refuses, both run over the small lists
 * of alap(), so that a setting left alone can be told from one replaced. NameList is tested on its
 * own, for order and exact matching. The loading tests put a FakeFiles loader in place of real
 * files and follow a fault all the way to the message thrown.
 */
#include "kivetelek.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "fake_files.h"

namespace pelvida {
namespace {

using Names = std::vector<std::string>;

// Stands for the built-in lists, so that what a file keeps shows.
Kivetelek alap() { return Kivetelek{{"AAA", "BBB"}, {"díszt", "U"}}; }

// A text the parser accepts and the settings expected once it is applied over alap().
struct GoodCase {
  const char* name;
  std::string text;
  Names tanarok;
  Names termek;
  // Left out in the cases that name no first week, and then nullopt is expected, as alap() sets
  // none.
  std::optional<Date> elso_het = {};
};

// A list the text does not name must come back as alap() has it, {"AAA", "BBB"} or {"díszt", "U"},
// while a key with an empty value must give {}; the two outcomes are easy to confuse when a case
// is added.
TEST(KivetelekElemzese, PutsTheListsOfTheFileInForce) {
  // Some literals are written in two parts, as "A\xC2\xA0" "B", because a hex escape takes in all
  // the hex digits that follow it and would swallow the B. That case and the one after the comma
  // in it show that U+00A0, the first code point past the C1 controls, is allowed in a name.
  const GoodCase cases[] = {
      {"empty file", "", {"AAA", "BBB"}, {"díszt", "U"}},
      {"both keys",
       "# Akiket és amiket a keresések kihagynak\ntanárok = ANB, BKR, CSZ\ntermek = díszt, U, Eb, Kt\n",
       {"ANB", "BKR", "CSZ"}, {"díszt", "U", "Eb", "Kt"}},
      {"teachers only", "tanárok = XYZ\n", {"XYZ"}, {"díszt", "U"}},
      {"rooms only", "termek = Tor\n", {"AAA", "BBB"}, {"Tor"}},
      {"order as written", "termek = b, a\ntanárok = ZZZ, AAA\n", {"ZZZ", "AAA"}, {"b", "a"}},
      {"empty values: no one", "tanárok =\ntermek =   \n", {}, {}},
      {"spaces and tabs trimmed", "  \ttanárok\t=  ABC ,\tDEF\t,GHI  \n", {"ABC", "DEF", "GHI"},
       {"díszt", "U"}},
      {"spaces inside a name kept", "termek = Terem 5, Kis  terem\n", {"AAA", "BBB"},
       {"Terem 5", "Kis  terem"}},
      {"empty names dropped", "tanárok = ,ABC,, DEF ,\n", {"ABC", "DEF"}, {"díszt", "U"}},
      {"letter case kept", "tanárok = abc, JÓZ, józ\n", {"abc", "JÓZ", "józ"}, {"díszt", "U"}},
      {"a name twice stays twice", "tanárok = ABC, ABC\n", {"ABC", "ABC"}, {"díszt", "U"}},
      {"byte-order mark", "\xEF\xBB\xBFtanárok = ABC\n", {"ABC"}, {"díszt", "U"}},
      {"CRLF line ends", "# x\r\ntanárok = ABC, DEF\r\ntermek = Tor\r\n", {"ABC", "DEF"}, {"Tor"}},
      {"no line end at the end", "termek = Tor", {"AAA", "BBB"}, {"Tor"}},
      {"empty and comment lines", "\n\n#tanárok = X\n   # szobák\n\t\ntermek=Tor\n\n",
       {"AAA", "BBB"}, {"Tor"}},
      {"an equals sign in a name", "termek = A=B\n", {"AAA", "BBB"}, {"A=B"}},
      {"a tab inside a name", "termek = Kis\tterem\n", {"AAA", "BBB"}, {"Kis\tterem"}},
      {"no-break space and U+00A0 onwards", "termek = A\xC2\xA0" "B, \xC2\xA9\n", {"AAA", "BBB"},
       {"A\xC2\xA0" "B", "\xC2\xA9"}},
      {"a CR that ends the last line", "termek = Tor\r", {"AAA", "BBB"}, {"Tor"}},
      {"first week", "első hét = 2026-09-01\n", {"AAA", "BBB"}, {"díszt", "U"},
       Date{2026, 9, 1}},
      {"first week trimmed, CRLF", "\t első hét\t=  2027-02-28 \t\r\n", {"AAA", "BBB"},
       {"díszt", "U"}, Date{2027, 2, 28}},
      {"first week among the lists",
       "tanárok = ABC\n# A/B hetek\nelső hét = 2024-02-29\ntermek =\n", {"ABC"}, {},
       Date{2024, 2, 29}},
      {"first week before the school year", "első hét=2025-12-31", {"AAA", "BBB"},
       {"díszt", "U"}, Date{2025, 12, 31}},
  };
  for (const GoodCase& c : cases) {
    // Adds the case's name to a failure's message, as the checks below are the same lines for the
    // whole table.
    SCOPED_TRACE(c.name);
    auto result = kivetelek_elemzese(c.text, alap());
    // Must be an ASSERT: on a fault the std::get<Kivetelek> calls below would throw. The message
    // reads the other alternative, which is sound because GoogleTest evaluates it when the check
    // has failed and not otherwise.
    ASSERT_TRUE(std::holds_alternative<Kivetelek>(result))
        << std::get<KivetelekHiba>(result).ok << " (" << std::get<KivetelekHiba>(result).sor
        << ")";
    // Compares names_ with the vector, so order and repeated names count: {"ABC", "ABC"} is not
    // equal to {"ABC"}.
    EXPECT_EQ(std::get<Kivetelek>(result).tanarok, c.tanarok);
    EXPECT_EQ(std::get<Kivetelek>(result).termek, c.termek);
    EXPECT_EQ(std::get<Kivetelek>(result).elso_het, c.elso_het);
  }
}

// A text the parser refuses, with the line and the reason expected; the reason is the bare one,
// before the file's path and the line number are put around it.
struct BadCase {
  const char* name;
  std::string text;
  std::size_t sor;
  std::string ok;
};

// Several cases hold two faults to pin the order of the checks. "\x1B\xFF" is reported as bad
// UTF-8, not as a control character, and a bad first date is reported on its own line before the
// repeated key on the next is reached. Reordering the parser's checks would change these answers.
TEST(KivetelekElemzese, NamesTheFirstFaultAndItsLine) {
  // Texts with a NUL inside are built with an explicit length, since a std::string made from the
  // bare literal would end at the NUL: "termek = a\0b\n" is 13 bytes. "\x9B" "31m" is split so
  // that the escape does not take in the digits 3 and 1.
  const BadCase cases[] = {
      {"unknown key", "# x\ntanárok = ABC\nszobák = 101\n", 3, "ismeretlen kulcs: „szobák”"},
      {"key without its accent", "tanarok = ABC\n", 1, "ismeretlen kulcs: „tanarok”"},
      {"key in capitals", "Termek = U\n", 1, "ismeretlen kulcs: „Termek”"},
      {"no equals sign", "\ntanárok ABC, DEF\n", 2, "hiányzik az egyenlőségjel"},
      {"a name alone", "tanárok = ABC\nDEF\n", 2, "hiányzik az egyenlőségjel"},
      {"no key", "= ABC\n", 1, "hiányzik a kulcs az egyenlőségjel elől"},
      {"repeated key", "tanárok = A\ntermek = B\n\ntanárok = C\n", 4,
       "a „tanárok” kulcs már szerepelt"},
      {"windows-1250 byte", "termek = d\xEDszt\n", 1, "a szöveg nem UTF-8 kódolású"},
      {"bad byte in a later line", "tanárok = ABC\r\n#\r\ntermek = \xC3\n", 3,
       "a szöveg nem UTF-8 kódolású"},
      {"bad byte in a comment", "# k\xF6z\xF6s\n", 1, "a szöveg nem UTF-8 kódolású"},
      {"overlong form", "termek = \xC0\xAF\n", 1, "a szöveg nem UTF-8 kódolású"},
      {"surrogate", "termek = \xED\xA0\x80\n", 1, "a szöveg nem UTF-8 kódolású"},
      {"beyond U+10FFFF", "termek = \xF4\x90\x80\x80\n", 1, "a szöveg nem UTF-8 kódolású"},
      {"UTF-16", std::string("\xFF\xFEt\0=\0", 6), 1, "a szöveg nem UTF-8 kódolású"},
      {"ESC setting the terminal's title", "tanárok = A\x1B]0;pwned\x07\n", 1,
       "tiltott vezérlőkarakter: U+001B"},
      {"BEL", "tanárok = A\aB\n", 1, "tiltott vezérlőkarakter: U+0007"},
      {"NUL", std::string("termek = a\0b\n", 13), 1, "tiltott vezérlőkarakter: U+0000"},
      {"form feed", "termek = \f\n", 1, "tiltott vezérlőkarakter: U+000C"},
      {"unit separator", "termek = a\x1F\n", 1, "tiltott vezérlőkarakter: U+001F"},
      {"DEL", "termek = Tor\x7F\n", 1, "tiltott vezérlőkarakter: U+007F"},
      {"C1: U+0080", "termek = \xC2\x80\n", 1, "tiltott vezérlőkarakter: U+0080"},
      {"C1: CSI", "tanárok = A\xC2\x9B" "31m\n", 1, "tiltott vezérlőkarakter: U+009B"},
      {"a lone CR inside a line", "tanárok = A\rB\n", 1, "tiltott vezérlőkarakter: U+000D"},
      {"a CR before the CR of CRLF", "tanárok = A\r\r\n", 1,
       "tiltott vezérlőkarakter: U+000D"},
      {"a control character in a comment", "# \x1B[2J\n", 1,
       "tiltott vezérlőkarakter: U+001B"},
      {"a control character in a later line", "tanárok = A\r\n\r\ntermek = \x1B\r\n", 3,
       "tiltott vezérlőkarakter: U+001B"},
      {"not UTF-8 is told first", "termek = \x1B\xFF\n", 1, "a szöveg nem UTF-8 kódolású"},
      {"the first fault counts", "x\nszobák = 1\n", 1, "hiányzik az egyenlőségjel"},
      {"first week: dots", "tanárok = A\nelső hét = 2026.09.01\n", 2,
       "nem ÉÉÉÉ-HH-NN alakú: „2026.09.01”"},
      {"first week: a word", "első hét = ma\n", 1, "nem ÉÉÉÉ-HH-NN alakú: „ma”"},
      {"first week: empty", "első hét =\t\n", 1, "nem ÉÉÉÉ-HH-NN alakú: „”"},
      {"first week: two dates", "első hét = 2026-09-01, 2026-09-08\n", 1,
       "nem ÉÉÉÉ-HH-NN alakú: „2026-09-01, 2026-09-08”"},
      {"first week: short month", "első hét = 2026-9-01\n", 1,
       "nem ÉÉÉÉ-HH-NN alakú: „2026-9-01”"},
      {"first week: 30 February", "# A/B\r\n\r\nelső hét = 2026-02-30\r\n", 3,
       "nem létező dátum: „2026-02-30”"},
      {"first week: month 13", "első hét = 2026-13-01\n", 1, "nem létező dátum: „2026-13-01”"},
      {"first week: year 0", "első hét = 0000-09-01\n", 1, "nem létező dátum: „0000-09-01”"},
      {"first week repeated", "első hét = 2026-09-01\ntanárok = A\nelső hét = 2026-09-01\n", 3,
       "az „első hét” kulcs már szerepelt"},
      {"first week repeated, the first one bad", "első hét = x\nelső hét = 2026-09-01\n", 1,
       "nem ÉÉÉÉ-HH-NN alakú: „x”"},
      {"first week: two spaces", "első  hét = 2026-09-01\n", 1,
       "ismeretlen kulcs: „első  hét”"},
      {"first week: no accent", "elso het = 2026-09-01\n", 1, "ismeretlen kulcs: „elso het”"},
      {"first week: capital", "Első hét = 2026-09-01\n", 1, "ismeretlen kulcs: „Első hét”"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = kivetelek_elemzese(c.text, alap());
    // Stops the test here if a text was accepted, as the std::get calls below would throw on a
    // Kivetelek.
    ASSERT_TRUE(std::holds_alternative<KivetelekHiba>(result));
    EXPECT_EQ(std::get<KivetelekHiba>(result).sor, c.sor);
    EXPECT_EQ(std::get<KivetelekHiba>(result).ok, c.ok);
  }
}

// Calls the function with a fault made by hand, so the wording around the reason is tested apart
// from the parser.
TEST(KivetelekHibaSzovege, NamesTheFileTheFaultAndTheLine) {
  EXPECT_EQ(kivetelek_hiba_szovege("asc/kivetelek.txt", {3, "ismeretlen kulcs: „szobák”"}),
            "Az \"asc/kivetelek.txt\" fájl hibás: ismeretlen kulcs: „szobák” (3. sor).");
}

TEST(NameList, KeepsTheOrderWrittenAndFindsANameExactly) {
  // "JÓZ" is there twice on purpose: names() and size() count both, giving 5, while the hashed set
  // holds it once.
  const NameList list{"JÓZ", "abc", "ABC", "JÓZ", "Terem 5"};
  EXPECT_EQ(list.names(), (Names{"JÓZ", "abc", "ABC", "JÓZ", "Terem 5"}));
  EXPECT_EQ(list.size(), 5u);
  struct Case {
    const char* name;
    bool on_the_list;
  };
  // The names that must not match differ by little: letter case, a missing accent, a cut-off end,
  // a blank before or after, a doubled space. Trimming is the parser's work, and contains() does
  // none.
  const Case cases[] = {
      {"JÓZ", true},  {"abc", true},   {"ABC", true},   {"Terem 5", true},
      {"józ", false}, {"Abc", false},  {"Terem", false}, {"Terem 5 ", false},
      {"", false},    {" abc", false}, {"JOZ", false},  {"Terem  5", false},
  };
  // However the list came about: as written, copied, assigned or moved.
  NameList copy = list;
  // Starts out with another name, so that the assignment has a filled list and set to replace.
  NameList assigned{"XYZ"};
  assigned = list;
  NameList from = list;
  // `from` is not read again after this; its contents are unspecified once moved from.
  const NameList moved = std::move(from);
  const NameList from_vector(Names{"JÓZ", "abc", "ABC", "JÓZ", "Terem 5"});
  // Pointers, so that the very objects made above are asked and not further copies of them.
  const NameList* const lists[] = {&list, &copy, &assigned, &moved, &from_vector};
  for (const NameList* each : lists)
    for (const Case& c : cases) {
      EXPECT_EQ(each->contains(c.name), c.on_the_list) << '"' << c.name << '"';
      // is_excluded() hands the question to contains(), so the two must agree on each name.
      EXPECT_EQ(is_excluded(c.name, *each), c.on_the_list) << '"' << c.name << '"';
    }
  // A default-made list has an empty set, and the empty name is not on it either.
  EXPECT_FALSE(NameList().contains(""));
  EXPECT_TRUE(NameList().empty());
}

// The set hashes under the run's own seed, so which names share a bucket can differ from one run
// to the next; the answers must not.
TEST(NameList, AListOfThousandsOfNamesFindsEachOfThem) {
  // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict), wrongly, on
  // adding a std::string temporary to a literal.
  auto name = [](char lead, int i) {
    std::string name(1, lead);
    name += std::to_string(i);
    return name;
  };
  Names names;
  for (int i = 0; i < 20000; ++i) names.push_back(name('T', i));
  // Passed as an lvalue, so the list gets a copy and `names` is still whole for the comparison
  // below.
  const NameList list(names);
  EXPECT_EQ(list.names(), names);
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(list.contains(name('T', i))) << i;
    // "X17" differs from the listed "T17" in its first letter alone, so a match on the number
    // would show here.
    ASSERT_FALSE(list.contains(name('X', i))) << i;
  }
}

// What the built-in teachers do shows in a search (pelvida_test.cc).
TEST(BeepitettKivetelek, TheRoomsAreDisztAndU) {
  // Spelled out here and not taken from TEREM_KIVETELEK, so that a change to the built-in rooms
  // makes this test fail.
  EXPECT_EQ(beepitett_kivetelek().termek, (Names{"díszt", "U"}));
}

TEST(KivetelekBeolvasasa, ReadsTheFileBesideTheExports) {
  // The text names the rooms and not the teachers, so one call shows both a replaced list and a
  // kept one.
  FakeFiles files{{{"asc/kivetelek.txt", "termek = Tor\n"}}, {}};
  Kivetelek lists = kivetelek_beolvasasa(files.loader());
  EXPECT_EQ(lists.tanarok, beepitett_tanar_kivetelek());
  EXPECT_EQ(lists.termek, Names{"Tor"});
  // Equality with a list of one path also checks that the loader was asked once and for nothing
  // else.
  EXPECT_EQ(files.asked, Names{"asc/kivetelek.txt"});
}

// An empty file would give these same lists, since parsing starts from the built-in ones too.
TEST(KivetelekBeolvasasa, WithoutTheFileTheBuiltInListsStand) {
  FakeFiles files;
  Kivetelek lists = kivetelek_beolvasasa(files.loader());
  EXPECT_EQ(lists.tanarok, beepitett_tanar_kivetelek());
  EXPECT_EQ(lists.termek, beepitett_terem_kivetelek());
}

// The two cases reach file::Unreadable by different ways. The first text loads and fails in the
// parser, so kivetelek_beolvasasa() words the message itself; the second fails in the loader,
// whose exception must come through with its message untouched.
TEST(KivetelekBeolvasasa, ABrokenOrUnreadableFileIsReportedAsUnreadable) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"tanárok = A\nszobák = 1\n",
       "Az \"asc/kivetelek.txt\" fájl hibás: ismeretlen kulcs: „szobák” (2. sor)."},
      {FakeFiles::kFolder, "Az \"asc/kivetelek.txt\" fájl nem olvasható: mappa."},
  };
  for (const Case& c : cases) {
    FakeFiles files{{{"asc/kivetelek.txt", c.text}}, {}};
    try {
      kivetelek_beolvasasa(files.loader());
      // Reached when nothing was thrown; without it a broken file that was accepted would pass the
      // test unnoticed.
      ADD_FAILURE() << "no report for " << c.text;
    } catch (const file::Unreadable& unreadable) {
      EXPECT_EQ(unreadable.message, c.message);
    }
  }
}

}  // namespace
}  // namespace pelvida
