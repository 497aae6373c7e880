#include "platform/arguments.h"

namespace pelvida::arguments {

std::vector<std::string> of_this_run(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace pelvida::arguments
