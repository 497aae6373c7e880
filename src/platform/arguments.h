// The program's command-line arguments.
#ifndef PELVIDA_PLATFORM_ARGUMENTS_H_
#define PELVIDA_PLATFORM_ARGUMENTS_H_

#include <string>
#include <vector>

namespace pelvida::arguments {

// The arguments after the program's name, as UTF-8, from main's `argc` and
// `argv`. On Windows they are taken from the wide-character command line
// instead, so that a folder name in any script comes through whatever the
// ANSI code page.
std::vector<std::string> utf8_arguments(int argc, char** argv);

}  // namespace pelvida::arguments

#endif  // PELVIDA_PLATFORM_ARGUMENTS_H_
