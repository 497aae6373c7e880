// Writes a large made-up pair of timetable exports for the benchmarks:
//   pelvida_generate_exports [--weeks=1|2|52] DIR [SCALE]
// makes DIR/asc/asc.xml, DIR/asc/asc_du.xml and DIR/input.txt, a console
// script that asks one question of each menu choice and ends on "0". Scale 1
// (the default) is a large school; every count grows with the scale.
// --weeks=2 puts the same cards alternately into an A and a B week,
// --weeks=52 gives every card a weeks string of 52 weeks; 1, the default,
// is a timetable that is the same every week.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "exports.h"

namespace {

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--weeks=1|2|52] DIR [SCALE]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using pelvida::bench::WeekCycle;
  WeekCycle weeks = WeekCycle::one;
  std::vector<const char*> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--weeks=1") {
      weeks = WeekCycle::one;
    } else if (arg == "--weeks=2") {
      weeks = WeekCycle::two;
    } else if (arg == "--weeks=52") {
      weeks = WeekCycle::fifty_two;
    } else if (arg.starts_with("--")) {
      return usage(argv[0]);
    } else {
      operands.push_back(argv[i]);
    }
  }
  if (operands.empty() || operands.size() > 2) return usage(argv[0]);
  unsigned long scale = 1;
  if (operands.size() == 2) {
    char* end = nullptr;
    scale = std::strtoul(operands[1], &end, 10);
    if (*end != '\0' || scale < 1 || scale > 300) {
      std::fprintf(stderr, "SCALE must be a whole number from 1 to 300\n");
      return 2;
    }
  }
  try {
    pelvida::bench::write_exports(operands[0], static_cast<unsigned>(scale), weeks);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
