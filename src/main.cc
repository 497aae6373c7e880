// pelvida: answers a school's staff, at the console, who and which rooms are
// free when, from the timetable exports in the "asc" folder.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command_line.h"
#include "pelvida.h"
#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/folder.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  pelvida::console::prepare_standard_streams();
  using Action = pelvida::CommandLine::Action;
  const pelvida::CommandLine command =
      pelvida::parse_command_line(pelvida::arguments::utf8_arguments(argc, argv));
  switch (command.action) {
    case Action::kHelp:
      pelvida::console::write_standard_output(pelvida::usage_text());
      return 0;
    case Action::kVersion:
      pelvida::console::write_standard_output(pelvida::version_text());
      return 0;
    case Action::kWrong:
      pelvida::console::write_standard_error(command.problem + "\n\n" + pelvida::usage_text());
      return pelvida::kCommandLineExitStatus;
    case Action::kRun:
      break;
  }
  // The exports are read by paths relative to the working folder.
  if (command.folder) {
    pelvida::folder::Change change = pelvida::folder::change_directory(*command.folder);
    if (change != pelvida::folder::Change::kDone) {
      pelvida::console::write_standard_error(pelvida::folder_problem(*command.folder, change) +
                                             "\n");
      return pelvida::kCommandLineExitStatus;
    }
  }
  std::unique_ptr<pelvida::console::Console> console = pelvida::console::standard_console();
  const pelvida::RunEnd end =
      pelvida::pelvida_main(*console, pelvida::file::read_file, pelvida::file::read_file);
  // A window opened by a double click would close with the report unread.
  if (end == pelvida::RunEnd::kReported)
    pelvida::console::pause_before_exit_if_own_window(*console);
  return static_cast<int>(end);
}
