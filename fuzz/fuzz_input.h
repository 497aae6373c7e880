// One fuzz input as a whole run of the program: the main export, the
// afternoon export and the console script, taken apart at the separator line.
#ifndef PELVIDA_FUZZ_FUZZ_INPUT_H_
#define PELVIDA_FUZZ_FUZZ_INPUT_H_

#include <iosfwd>
#include <string_view>

namespace pelvida_fuzz {

// The line between the parts: main export, afternoon export, console script.
// Input without it is a main export alone (the afternoon export is missing,
// the console script empty); input with it once has an empty console script.
// Everything after the second separator is the console script, further
// separators included.
inline constexpr std::string_view kSeparator = "\n@@@@\n";

// An export part that is exactly one of these stands for a file that does not
// exist, or one that exists but cannot be read.
inline constexpr std::string_view kMissingFile = "@@missing@@";
inline constexpr std::string_view kUnreadableFile = "@@unreadable@@";

// Runs the whole program on `input`, writing what it prints to `out`.
void run(std::string_view input, std::ostream& out);

}  // namespace pelvida_fuzz

#endif  // PELVIDA_FUZZ_FUZZ_INPUT_H_
