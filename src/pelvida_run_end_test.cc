// How pelvida_main says a run ended: the program's exit status.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_files.h"
#include "pelvida.h"
#include "platform/xml.h"

namespace pelvida {
namespace {

using console::Console;

// One teacher and no lessons are enough for the main export to load and the menu to appear.
const std::string kMain =
    "<timetable><teachers><teacher id=\"T1\" short=\"ABC\"/></teachers></timetable>";
// An empty root element counts as a readable export, unlike the zero-byte file in the unreadable
// case below.
const std::string kAfternoon = "<timetable/>";

struct RunEndCase {
  const char* name;
  std::map<std::string, std::string> files;  // path -> bytes; absent: missing
  std::string input;
  RunEnd expected;
};

TEST(PelvidaMainTest, SaysWhetherTheRunEndedNormallyOrWithAReport) {
  // The text stops with both elements still open, so it is not well-formed XML.
  const std::string unreadable = "<timetable><teachers>";
  const RunEndCase cases[] = {
      {"zero", {{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}}, "0\n",
       RunEnd::kFinished},
      {"end of input at the menu", {{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}},
       "", RunEnd::kFinished},
      {"end of input at a prompt", {{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}},
       "2\n", RunEnd::kFinished},
      {"an error line, then zero",
       {{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}}, "9\n2\nX9\n0\n",
       RunEnd::kFinished},
      {"main export missing", {{"asc/asc_du.xml", kAfternoon}}, "0\n", RunEnd::kReported},
      {"afternoon export missing", {{"asc/asc.xml", kMain}}, "0\n", RunEnd::kReported},
      {"main export unreadable",
       {{"asc/asc.xml", unreadable}, {"asc/asc_du.xml", kAfternoon}}, "0\n",
       RunEnd::kReported},
      {"afternoon export unreadable", {{"asc/asc.xml", kMain}, {"asc/asc_du.xml", ""}},
       "0\n", RunEnd::kReported},
      {"no memory", {{"asc/asc.xml", FakeFiles::kNoMemory}}, "0\n", RunEnd::kReported},
  };
  for (const RunEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFiles files{c.files, {}};
    std::istringstream in(c.input);
    std::ostringstream out;
    Console console(in, out);
    // No exclusion loader is passed, so the built-in lists stand and no exclusion fault can lead
    // to kReported.
    RunEnd end = pelvida_main(console, files.loader());
    EXPECT_EQ(end, c.expected) << out.str();
    // The number is pinned apart from the name because it becomes the exit status: renumbering the
    // enum would still pass the check above.
    EXPECT_EQ(static_cast<int>(end), c.expected == RunEnd::kFinished ? 0 : 1);
  }
}

// The exclusion file is read after both exports, through its own loader.
TEST(PelvidaMainTest, ReadsTheExclusionFileOnlyAfterTheExportsAndReportsAFault) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> exports;
    std::map<std::string, std::string> kivetelek;  // the exclusion file, if any
    std::string output_start;
    // Whether the exclusion loader is called at all; it is not once an export has failed.
    bool asked;
    RunEnd expected;
  };
  const std::map<std::string, std::string> both = {{"asc/asc.xml", kMain},
                                                   {"asc/asc_du.xml", kAfternoon}};
  // An absent exclusion file is asked for and tolerated, unlike an absent export. In the last case
  // the afternoon export is missing and the exclusion file is broken as well; the report is about
  // the missing export and the exclusion file is not asked for, which shows the order.
  const Case cases[] = {
      {"no file", both, {}, "\n\n---", true, RunEnd::kFinished},
      {"good file", both, {{"asc/kivetelek.txt", "termek = Tor\n"}}, "\n\n---", true,
       RunEnd::kFinished},
      {"broken file", both, {{"asc/kivetelek.txt", "x\n"}},
       "\nHIBA!\nAz \"asc/kivetelek.txt\" fájl hibás: hiányzik az egyenlőségjel (1. sor).\n",
       true, RunEnd::kReported},
      {"export missing", {{"asc/asc.xml", kMain}}, {{"asc/kivetelek.txt", "x\n"}},
       "\nHIBA!\nHiányzik az", false, RunEnd::kReported},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two separate fakes, each with its own list of asked paths, let the test tell which loader a
    // request went through.
    FakeFiles exports{c.exports, {}};
    FakeFiles kivetelek{c.kivetelek, {}};
    std::istringstream in("0\n");
    std::ostringstream out;
    Console console(in, out);
    RunEnd end = pelvida_main(console, exports.loader(), kivetelek.loader());
    EXPECT_EQ(end, c.expected);
    EXPECT_EQ(kivetelek.asked,
              c.asked ? std::vector<std::string>{"asc/kivetelek.txt"} : std::vector<std::string>{});
    EXPECT_EQ(out.str().substr(0, c.output_start.size()), c.output_start) << out.str();
    // The prefix check cannot see a menu printed after the report, so the whole output is searched
    // for the menu's prompt.
    if (c.expected == RunEnd::kReported) {
      EXPECT_EQ(out.str().find("Válassz!"), std::string::npos) << out.str();
    }
  }
}

}  // namespace
}  // namespace pelvida
