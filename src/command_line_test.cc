/*
 * Checks the parse result and the texts of the command line by calling the functions directly,
 * without starting the program or touching a folder. The parse is covered by a table of argument
 * lists, each with the complete value expected. The messages are compared in full, while the long
 * usage text is checked for key phrases and for the shape of its lines. Bytes that are control
 * characters or broken UTF-8 appear in several cases, to hold the messages to printable output.
 */
#include "command_line.h"

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/unicode.h"

namespace pelvida {
namespace {

using Action = CommandLine::Action;

// One row of the table: the arguments, then each field expected of the result. The folder is
// optional so that a row can tell "no folder" (nullopt) from an empty one ("").
struct ParseCase {
  std::vector<std::string> args;
  Action action;
  std::optional<std::string> folder;
  std::string problem;
};

TEST(ParseCommandLine, ReadsOptionsAndOneFolder) {
  // The rows go from plain folders through "-" and "--" to options and errors. Rows with two or
  // more arguments pin down the order: which one decides, and that a folder read before it is
  // dropped.
  const ParseCase cases[] = {
      {{}, Action::kRun, std::nullopt, ""},
      {{"iskola"}, Action::kRun, "iskola", ""},
      {{"/mnt/közös/órarend"}, Action::kRun, "/mnt/közös/órarend", ""},
      {{"Iskola mappa"}, Action::kRun, "Iskola mappa", ""},
      {{"-"}, Action::kRun, "-", ""},
      {{""}, Action::kRun, "", ""},
      {{"--"}, Action::kRun, std::nullopt, ""},
      {{"--", "-h"}, Action::kRun, "-h", ""},
      {{"--", "--"}, Action::kRun, "--", ""},
      {{"iskola", "--"}, Action::kRun, "iskola", ""},
      {{"-h"}, Action::kHelp, std::nullopt, ""},
      {{"--help"}, Action::kHelp, std::nullopt, ""},
      {{"iskola", "--help"}, Action::kHelp, std::nullopt, ""},
      {{"--help", "--version"}, Action::kHelp, std::nullopt, ""},
      {{"--version"}, Action::kVersion, std::nullopt, ""},
      {{"--version", "-x"}, Action::kVersion, std::nullopt, ""},
      {{"-x"}, Action::kWrong, std::nullopt, "Ismeretlen kapcsoló: „-x”."},
      {{"--Help"}, Action::kWrong, std::nullopt, "Ismeretlen kapcsoló: „--Help”."},
      {{"--help=1"}, Action::kWrong, std::nullopt, "Ismeretlen kapcsoló: „--help=1”."},
      {{"-hx"}, Action::kWrong, std::nullopt, "Ismeretlen kapcsoló: „-hx”."},
      {{"-v"}, Action::kWrong, std::nullopt, "Ismeretlen kapcsoló: „-v”."},
      {{"---"}, Action::kWrong, std::nullopt, "Ismeretlen kapcsoló: „---”."},
      {{"-x", "--help"}, Action::kWrong, std::nullopt, "Ismeretlen kapcsoló: „-x”."},
      {{"a", "b"}, Action::kWrong, std::nullopt,
       "Csak egy mappát lehet megadni, ez már a második: „b”."},
      {{"a", "--", "b", "c"}, Action::kWrong, std::nullopt,
       "Csak egy mappát lehet megadni, ez már a második: „b”."},
      // An argument reaches the terminal with no control character, and as
      // UTF-8, whatever bytes it holds.
      {{"-\x1b[2J\x1b[31m"}, Action::kWrong, std::nullopt,
       "Ismeretlen kapcsoló: „-�[2J�[31m”."},
      {{"a", "b\x1b]0;x\x07\xFF"}, Action::kWrong, std::nullopt,
       "Csak egy mappát lehet megadni, ez már a második: „b�]0;x��”."},
      {{"a\tb"}, Action::kRun, "a\tb", ""},  // a folder is taken as it is
  };
  // All three fields are compared in every row, so a kHelp result that kept a folder, or a kRun
  // result with a problem text, fails too.
  for (const ParseCase& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += " [" + arg + "]";
    // Names the row in any failure below. The brackets keep an empty argument visible: {""} shows
    // as "arguments: []", and {} as "arguments:".
    SCOPED_TRACE("arguments:" + shown);
    CommandLine command = parse_command_line(c.args);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.folder, c.folder);
    EXPECT_EQ(command.problem, c.problem);
  }
}

TEST(UsageText, NamesTheFilesOptionsAndExitStatusesInLinesThatFitATerminal) {
  const std::string usage = usage_text();
  // The spaces around "--" matter: they find the row of the bare "--", which "--help" and
  // "--version" would otherwise satisfy.
  for (const char* part : {"pelvida [MAPPA]", "asc/asc.xml", "1–7. óra", "asc/asc_du.xml",
                           "8–9. óra", "asc/kivetelek.txt", "tanárok = ", "termek = ",
                           "a 0 kilép", "7-es menüpont", "zárójeles szám", "„most”",
                           "tartja", "8-as menüpont", "helyettesitesek", "9-es menüpont",
                           "első hét",
                           "-h, --help", "--version",
                           "  --  ", "Kilépési kód: 0", "1, ha", "2, ha"})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  // How typing works, as this platform's console has it, in a paragraph of
  // its own.
  EXPECT_NE(usage.find("\n\n" + std::string(console::typing_help()) + "\n"), std::string::npos);
  // An assertion that ends the test, because back() may not be called on an empty string.
  ASSERT_FALSE(usage.empty());
  EXPECT_EQ(usage.back(), '\n');
  std::size_t start = 0;
  // Takes the text line by line: `end` is the line's "\n", and the next line starts just after it.
  // The walk is over when `start` reaches the size, right behind the final line end.
  while (start < usage.size()) {
    std::size_t end = usage.find('\n', start);
    std::string line = usage.substr(start, end - start);
    // Measured in display columns, not bytes: the accented letters and the quotation marks take
    // more than one byte each in UTF-8. The line itself is printed on failure.
    EXPECT_LE(unicode::display_width(line), 79u) << line;
    EXPECT_EQ(line.find('\t'), std::string::npos) << line;
    start = end + 1;
  }
}

TEST(VersionText, IsTheNameAndAThreePartVersion) {
  // regex_match must cover the whole string, so a missing line end, a two-part version or a suffix
  // after the third number fails.
  EXPECT_TRUE(std::regex_match(version_text(), std::regex("pelvida [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version_text();
}

TEST(FolderProblem, SaysInHungarianWhyTheFolderCannotBeEntered) {
  EXPECT_EQ(folder_problem("iskola", folder::Change::kMissing),
            "A megadott „iskola” mappa nem létezik.");
  EXPECT_EQ(folder_problem("asc.xml", folder::Change::kNotAFolder),
            "A megadott „asc.xml” nem mappa.");
  // A refused folder gets the general sentence, the one used when no more exact reason is named.
  EXPECT_EQ(folder_problem("zárt", folder::Change::kRefused),
            "A megadott „zárt” mappát nem lehet megnyitni.");
  // With no control character, and as UTF-8, whatever bytes it holds.
  EXPECT_EQ(folder_problem("is\x1b[2Jkola\n\xC3", folder::Change::kMissing),
            "A megadott „is�[2Jkola��” mappa nem létezik.");
}

}  // namespace
}  // namespace pelvida
