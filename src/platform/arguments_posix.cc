/*
 * Copies the arguments as they are, with no change of encoding.
 */
#include "platform/arguments.h"

namespace pelvida::arguments {

std::vector<std::string> utf8_arguments(int argc, char** argv) {
  // With argc 0 the range would begin past its end.
  if (argc < 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace pelvida::arguments
