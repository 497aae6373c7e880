// One fuzz input as a whole run of the program: the main export, the
// afternoon export, the console script and the settings file
// (asc/kivetelek.txt), taken apart at the separator line.
#ifndef PELVIDA_FUZZ_FUZZ_INPUT_H_
#define PELVIDA_FUZZ_FUZZ_INPUT_H_

#include <iosfwd>
#include <string_view>

namespace pelvida_fuzz {

// The line between the parts: main export, afternoon export, console script,
// settings file. Input without it is a main export alone (the afternoon
// export and the settings file are missing, the console script empty); input
// with it once has an empty console script; input with it twice has no
// settings file (the built-in exclusion lists stand). Everything after the
// third separator is the settings file, further separators included.
inline constexpr std::string_view kSeparator = "\n@@@@\n";

// A file part that is exactly one of these stands for a file that does not
// exist, or one that exists but cannot be read.
inline constexpr std::string_view kMissingFile = "@@missing@@";
inline constexpr std::string_view kUnreadableFile = "@@unreadable@@";

// Runs the whole program on `input`, writing what it prints to `out`.
void run(std::string_view input, std::ostream& out);

}  // namespace pelvida_fuzz

#endif  // PELVIDA_FUZZ_FUZZ_INPUT_H_
