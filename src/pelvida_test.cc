/*
 * Runs pelvida_main from loading to its end on fake files and typed lines, and compares the
 * printed text, often to the byte. Tests that need only the two exports go through run(), which
 * sets up the files and the console and hands back the output with the paths asked for. Two tests
 * call pelvida_main themselves, one to pass an exclusion loader and one to make loading throw.
 */
#include "pelvida.h"

#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_files.h"
#include "platform/xml.h"

namespace pelvida {
namespace {

using console::Console;

// Ends after the prompt with no line end. Typed lines are not echoed to the output stream, so the
// next text printed follows "Válassz! " directly in the expected strings.
const std::string kMenu =
    "\n\n------------------------------------\n"
    "1 - Órarendet megjelenít\n\n"
    "2 - Pelvidást keres\n"
    "3 - Dupla pelvidást keres\n"
    "4 - Közös pelvidát keres\n\n"
    "5 - Szabad termet keres\n"
    "6 - Szabad termet keres dupla órában\n\n"
    "7 - Helyettesítőt keres\n"
    "8 - Helyettesítések rögzítése\n"
    "9 - Havi kimutatás\n\n"
    "0 - Kilépés\n"
    "------------------------------------\n"
    "Válassz! ";
const std::string kUnknownChoice = "HIBA!\nNem létezik ilyen menüpont.\n";

// Takes the bare file name, without the "asc/" of the loader's path, because the report names the
// folder separately.
std::string missing_report(const std::string& file) {
  return "\nHIBA!\n"
         "Hiányzik az \"" + file + "\" nevű fájl az \"asc\" nevű mappában!\n"
         "\n"
         "A \"pelvida.exe\" nevű fájl mellett két alkönyvtárnak kell lennie:\n"
         "- \"asc\" néven, aminek tartalmaznia kell az \"" + file + "\" fájlt, illetve\n"
         "- \"_internal\" néven.\n";
}

// The raw string opens right at the declaration: XML allows nothing before it, not even a line
// break.
const std::string kMain = R"(<?xml version="1.0" encoding="UTF-8"?>
<timetable>
  <teachers><teacher id="T1" short="ABC"/><teacher id="T2" short="XYZ"/></teachers>
  <lessons><lesson id="L1" teacherids="T1" subjectid="S1" groupids="G1"/></lessons>
  <cards><card lessonid="L1" period="5" days="01000" classroomids="R1"/></cards>
  <classrooms><classroom id="R1" short="101" name="Terem"/></classrooms>
</timetable>
)";
const std::string kAfternoon = R"(<?xml version="1.0" encoding="UTF-8"?>
<timetable><teachers/><lessons/><cards/></timetable>
)";

struct RunResult {
  std::string output;
  std::vector<std::string> asked;
};

// Passes no exclusion loader, so `asked` holds export paths only. It is read after pelvida_main
// returns, when the list is complete.
RunResult run(std::map<std::string, std::string> files, const std::string& input) {
  FakeFiles fake{std::move(files), {}};
  std::istringstream in(input);
  std::ostringstream out;
  Console console(in, out);
  pelvida_main(console, fake.loader());
  return RunResult{out.str(), fake.asked};
}

const std::vector<std::string> kBothPaths = {"asc/asc.xml", "asc/asc_du.xml"};

TEST(PelvidaMainTest, ReadsBothExportsOnceInOrderThenShowsMenuUntilZero) {
  RunResult r = run({{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}}, "0\n");
  EXPECT_EQ(r.output, kMenu);
  EXPECT_EQ(r.asked, kBothPaths);
}

TEST(PelvidaMainTest, UnknownChoicesShowTheMenuAgain) {
  // Choices are matched as exact text, not trimmed or parsed as numbers: otherwise "01" would
  // serve choice 1 and " 0" would end the run. The last entry is a fullwidth digit, not ASCII.
  const std::vector<std::string> unknown = {"",   " 1", "1 ", "01", "88", "00", "0 ",
                                            " 0", "\t", "x",  "10", "-1", "1.", "６"};
  std::string input;
  std::string expected = kMenu;
  for (const std::string& choice : unknown) {
    // Fourteen choices give fourteen error texts and fifteen menus; the closing "0" prints
    // nothing.
    input += choice + "\n";
    expected += kUnknownChoice + kMenu;
  }
  RunResult r = run({{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}}, input + "0\n");
  EXPECT_EQ(r.output, expected);
}

TEST(PelvidaMainTest, EndOfInputAtMenuEndsWithOneLineEnd) {
  // An unfinished last line still counts as a choice, so "88" gives the same output with and
  // without its line end.
  for (const std::string& input : {std::string(""), std::string("88"), std::string("88\n")}) {
    SCOPED_TRACE("input \"" + input + "\"");
    RunResult r = run({{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}}, input);
    std::string expected = kMenu;
    if (!input.empty()) expected += kUnknownChoice + kMenu;
    EXPECT_EQ(r.output, expected + "\n");
  }
}

TEST(PelvidaMainTest, EndOfInputAtAnOperationPromptEndsWithOneLineEnd) {
  RunResult r = run({{"asc/asc.xml", kMain}, {"asc/asc_du.xml", kAfternoon}}, "2\n");
  // The first line end belongs to the prompt's text; the last is the one printed when the input
  // ends.
  EXPECT_EQ(r.output, kMenu + "\n" +
                          "Melyik órában keressek szabad tanárt? (pl: K5, Sz4, Cs2)\t" +
                          "\n");
}

TEST(PelvidaMainTest, MissingMainExportIsReportedBeforeTheAfternoonIsRead) {
  RunResult r = run({{"asc/asc_du.xml", kAfternoon}}, "0\n");
  EXPECT_EQ(r.output, missing_report("asc.xml"));
  EXPECT_EQ(r.asked, std::vector<std::string>{"asc/asc.xml"});
}

TEST(PelvidaMainTest, MissingAfternoonExportIsNamedInTheReport) {
  RunResult r = run({{"asc/asc.xml", kMain}}, "0\n");
  EXPECT_EQ(r.output, missing_report("asc_du.xml"));
  EXPECT_EQ(r.asked, kBothPaths);
}

TEST(PelvidaMainTest, MalformedMainExportIsReportedWithoutMenu) {
  RunResult r = run({{"asc/asc.xml", "<timetable>\n<teachers>\n<teacher id=\"T1\" sh"},
               {"asc/asc_du.xml", kAfternoon}},
              "0\n");
  const std::string start = "\nHIBA!\nAz \"asc/asc.xml\" fájl nem olvasható: ";
  ASSERT_EQ(r.output.substr(0, start.size()), start) << r.output;
  EXPECT_NE(r.output.find("(3. sor)"), std::string::npos) << r.output;
  // The first line end after the start is also the last byte, so the reason fits on one line and
  // no menu follows.
  EXPECT_EQ(r.output.find('\n', start.size()), r.output.size() - 1) << r.output;
  EXPECT_EQ(r.asked, std::vector<std::string>{"asc/asc.xml"});
}

TEST(PelvidaMainTest, MalformedMainExportIsReportedEvenWhenAfternoonIsMissing) {
  RunResult r = run({{"asc/asc.xml", ""}}, "0\n");
  EXPECT_EQ(r.output.rfind("\nHIBA!\nAz \"asc/asc.xml\" fájl", 0), 0u) << r.output;
}

TEST(PelvidaMainTest, UnreadableAfternoonExportGetsItsOwnLine) {
  RunResult r = run({{"asc/asc.xml", kMain}, {"asc/asc_du.xml", FakeFiles::kFolder}}, "0\n");
  EXPECT_EQ(r.output, "\nHIBA!\nAz \"asc/asc_du.xml\" fájl nem olvasható: mappa.\n");
}

// A report that quotes a file's bytes (the encoding its declaration names)
// shows them as a name from a file is shown: no control character, nor any
// byte of no character, reaches the terminal.
TEST(PelvidaMainTest, AReportQuotingTheFileShowsItsBytesPrintable) {
  // The escape byte is a control character, and \x9b and \xff form no UTF-8 character here; each
  // becomes one U+FFFD, three in all, while "[2J" stays as plain text.
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"x\x1b[2J\x9b\xff\"?>\n";
  RunResult r = run({{"asc/asc.xml", declaration + "<timetable/>"}, {"asc/asc_du.xml", kAfternoon}},
                    "0\n");
  EXPECT_EQ(r.output,
            "\nHIBA!\nAz \"asc/asc.xml\" fájl nem olvasható: ismeretlen karakterkódolás: "
            "\"x\xEF\xBF\xBD[2J\xEF\xBF\xBD\xEF\xBF\xBD\".\n");
}

TEST(PelvidaMainTest, EmptyAfternoonExportIsReportedByName) {
  RunResult r = run({{"asc/asc.xml", kMain}, {"asc/asc_du.xml", ""}}, "0\n");
  const std::string start = "\nHIBA!\nAz \"asc/asc_du.xml\" fájl nem olvasható: ";
  EXPECT_EQ(r.output.substr(0, start.size()), start) << r.output;
  EXPECT_EQ(r.output.find('\n', start.size()), r.output.size() - 1) << r.output;
}

// Without an exclusion file, a search leaves out the built-in teacher codes,
// free as they are, and names them under the answer.
TEST(PelvidaMainTest, WithoutAnExclusionFileASearchLeavesOutABuiltInCode) {
  // Neither teacher has a lesson, so both are free in K5 and only the exclusion can keep ANB out.
  const std::string main =
      "<timetable><teachers><teacher id=\"T1\" short=\"ABC\"/>"
      "<teacher id=\"T2\" short=\"ANB\"/></teachers></timetable>";
  FakeFiles exports{{{"asc/asc.xml", main}, {"asc/asc_du.xml", kAfternoon}}, {}};
  FakeFiles no_exclusion_file;
  std::istringstream in("2\nk5\n0\n");
  std::ostringstream out;
  Console console(in, out);
  pelvida_main(console, exports.loader(), no_exclusion_file.loader());
  EXPECT_NE(out.str().find("K 5. órában szabad tanárok:\nABC \n\n"), std::string::npos)
      << out.str();
  // Stopping after BKR leaves the rest of the built-in list unpinned.
  EXPECT_NE(out.str().find("Akiket nem vettem figyelembe:\nANB, BKR, "), std::string::npos)
      << out.str();
  EXPECT_EQ(no_exclusion_file.asked, std::vector<std::string>{"asc/kivetelek.txt"});
}

TEST(PelvidaMainTest, RunningOutOfMemoryIsReportedAndTheRunEnds) {
  std::istringstream in("0\n");
  std::ostringstream out;
  Console console(in, out);
  // The return type is written out because a lambda that only throws would deduce void.
  pelvida_main(console, [](const std::string&) -> std::string { throw std::bad_alloc(); });
  EXPECT_EQ(out.str(), "\nHIBA!\nNincs elég memória az órarend feldolgozásához.\n");
}

}  // namespace
}  // namespace pelvida
