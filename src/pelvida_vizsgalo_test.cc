#include "pelvida_vizsgalo.h"

#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orarend.h"

namespace pelvida {
namespace {

using console::Console;
using console::EndOfInput;

constexpr const char* kPrompt = "Kiknek keressek közös pelvidát? (pl: XYZ ABC DEF)\t";

// A grid taken in every slot except the given morning slots ({nap, ora}).
Timetable busy_except(std::initializer_list<std::pair<int, int>> free) {
  Timetable grid;
  for (auto& day : grid)
    for (Slot& slot : day) slot = SlotContent{"G1", "S1", Export::main};
  for (auto [nap, ora] : free) grid[nap][ora] = Slot{};
  return grid;
}

// Runs the common search on one typed line and gives everything printed.
std::string common_search(const Timetables& timetables, const std::string& line) {
  std::istringstream in(line + "\n");
  std::ostringstream out;
  Console console(in, out);
  kozos_pelvidat_kereso(timetables, build_teacher_lookup(timetables), console);
  console.flush();
  return out.str();
}

// ---------------------------------------------------------------- free teachers

TEST(FreeTeachers, LeaveOutAndNameTheListTheyAreGiven) {
  // The list in force, not the built-in one: ANB (built in) is offered.
  Timetables timetables;
  timetables["ANB"] = busy_except({{1, 4}});
  timetables["DEF"] = busy_except({{1, 4}});
  timetables["GHI"] = busy_except({});
  timetables["JÓZ"] = busy_except({{1, 4}});
  std::istringstream in("k5\n");
  std::ostringstream out;
  Console console(in, out);
  pelvidas_kereso(timetables, console, {"JÓZ", "XYZ"});
  console.flush();
  EXPECT_EQ(out.str(),
            "Melyik órában keressek szabad tanárt? (pl: K5, Sz4, Cs2)\t\n"
            "K 5. órában szabad tanárok:\nANB DEF \n\n" +
                std::string(29, '-') + "\nAkiket nem vettem figyelembe:\nJÓZ, XYZ\n");
}

// ---------------------------------------------------------------- common search

TEST(CommonSearch, EmptyShortCodeIsATeacherLikeAnyOther) {
  // A double space yields an empty code; a teacher without a short code has
  // exactly that key, so the line names three teachers.
  Timetables timetables;
  timetables["ABC"] = busy_except({{0, 0}, {1, 2}});
  timetables[""] = busy_except({{0, 0}, {1, 2}, {4, 6}});
  timetables["DEF"] = busy_except({{0, 0}, {1, 2}, {2, 2}});
  EXPECT_EQ(common_search(timetables, "abc  def"),
            std::string(kPrompt) + "Összesen 2 alkalmat találtam:\n" +
                std::string(32, '-') + "\nH1 \nK3 \n");
}

TEST(CommonSearch, RepeatedCodeCountsOnceInTheOptions) {
  // Entered three times over two teachers: n is 2, and each option names its
  // one busy teacher once.
  Timetables timetables;
  timetables["ABC"] = busy_except({{0, 0}});
  timetables["DEF"] = busy_except({{1, 1}});
  EXPECT_EQ(common_search(timetables, "DEF abc ABC"),
            std::string(kPrompt) +
                "\nNem találtam olyan időpontot, amikor mindegyikük szabad.\n"
                "Ezek a legjobb lehetőségek, amikor 1 közülük szabad.\n"
                "H1, K2\n\n"
                "H1 ütközik:  DEF\n"
                "K2 ütközik:  ABC\n\n");
}

TEST(CommonSearch, CodesResolvingToOneTeacherAreRepeats) {
  // Two teachers, never free: n - 1 is 1, however often either is named.
  Timetables timetables;
  timetables["Aladzsits"] = busy_except({});
  timetables["KöblösI"] = busy_except({});
  EXPECT_EQ(common_search(timetables, "aladzsits Aladzsits köblösi ALADZSITS KÖBLÖSI"),
            std::string(kPrompt) +
                "Még olyan opció sincs, hogy legalább 1 tanár szabad legyen egyszerre.\n\n");
}

TEST(CommonSearch, AfternoonSlotsNeitherCountNorBlock) {
  // Free afternoons are not offered; a taken afternoon leaves the morning free.
  Timetables timetables;
  Timetable grid = busy_except({{2, 6}});
  grid[2][7] = SlotContent{"C1", "S1", Export::afternoon};
  grid[0][8] = Slot{};
  timetables["ABC"] = grid;
  EXPECT_EQ(common_search(timetables, "abc"),
            std::string(kPrompt) + "Összesen 1 alkalmat találtam:\n" +
                std::string(32, '-') + "\nSz7 \n");
}

TEST(CommonSearch, BytesThatAreNotUtf8GetTheOrdinaryReport) {
  Timetables timetables;
  timetables["ABC"] = busy_except({});
  const std::string tail = " kóddal nem találtam tanárt az órarendben.\n";
  // The code quoted, each byte of no character as U+FFFD.
  const std::string r = "\xEF\xBF\xBD";
  EXPECT_EQ(common_search(timetables, "abc \xff\xfe"),
            std::string(kPrompt) + "HIBA!\n" + r + r + tail);
  EXPECT_EQ(common_search(timetables, "ab\xc3"),
            std::string(kPrompt) + "HIBA!\nAB" + r + tail);
}

TEST(CommonSearch, EndOfInputAtThePromptEndsTheRun) {
  Timetables timetables;
  timetables["ABC"] = busy_except({});
  std::istringstream in("");
  std::ostringstream out;
  Console console(in, out);
  EXPECT_THROW(kozos_pelvidat_kereso(timetables, build_teacher_lookup(timetables), console),
               EndOfInput);
  console.flush();
  EXPECT_EQ(out.str(), kPrompt);
}

}  // namespace
}  // namespace pelvida
