// The program's command-line arguments as UTF-8.
#ifndef PELVIDA_PLATFORM_ARGUMENTS_H_
#define PELVIDA_PLATFORM_ARGUMENTS_H_

#include <string>
#include <vector>

namespace pelvida::arguments {

// The arguments after the program's name, as UTF-8: on POSIX systems argv as
// it is; on Windows the command line as Unicode, since argv there is in the
// ANSI code page, which cannot spell every folder name.
std::vector<std::string> of_this_run(int argc, char** argv);

}  // namespace pelvida::arguments

#endif  // PELVIDA_PLATFORM_ARGUMENTS_H_
