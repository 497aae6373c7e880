// The command line: the folder to work in, or a text to show instead of a
// run, and the texts the program shows for it.
#ifndef PELVIDA_COMMAND_LINE_H_
#define PELVIDA_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/folder.h"

namespace pelvida {

// The exit status of a run stopped by its command line.
inline constexpr int kCommandLineExitStatus = 2;

// What the arguments ask for.
struct CommandLine {
  enum class Action {
    kRun,      // the dialogue, in `folder` when one is given
    kHelp,     // -h or --help: the usage on standard output
    kVersion,  // --version: the name and the version
    kWrong,    // an unknown option or a second folder: `problem`, then the usage
  };
  Action action = Action::kRun;
  std::optional<std::string> folder;  // the folder that holds "asc"
  std::string problem;  // one Hungarian line, for kWrong; the argument in it
                        // as printable_text() shows it
};

// Reads the arguments after the program's name, left to right: the first of
// -h, --help, --version or an unknown option decides; "--" ends the options,
// so that a folder may start with "-"; "-" alone is a folder. At most one
// folder.
CommandLine parse_command_line(const std::vector<std::string>& args);

// The Hungarian usage text: what the program reads and from where, how it is
// used, how typing works at this platform's console (console::typing_help()),
// its options and exit statuses. Ends in a line end.
std::string usage_text();

// "pelvida 1.0.0" and a line end: the name and the version of the build.
std::string version_text();

// One Hungarian line saying why `folder` could not be entered (any result
// but kDone), the folder as printable_text() shows it.
std::string folder_problem(const std::string& folder, folder::Change change);

}  // namespace pelvida

#endif  // PELVIDA_COMMAND_LINE_H_
