// Writes a large made-up pair of timetable exports for the benchmarks:
//   pelvida_generate_exports DIR [SCALE]
// makes DIR/asc/asc.xml, DIR/asc/asc_du.xml and DIR/input.txt, a console
// script that asks one question of each menu choice and ends on "0". Scale 1
// (the default) is a large school; every count grows with the scale.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "exports.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s DIR [SCALE]\n", argv[0]);
    return 2;
  }
  unsigned long scale = 1;
  if (argc == 3) {
    char* end = nullptr;
    scale = std::strtoul(argv[2], &end, 10);
    if (*end != '\0' || scale < 1 || scale > 300) {
      std::fprintf(stderr, "SCALE must be a whole number from 1 to 300\n");
      return 2;
    }
  }
  try {
    pelvida::bench::write_exports(argv[1], static_cast<unsigned>(scale));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
