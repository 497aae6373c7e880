// The arguments from the wide-character command line, split by the C
// runtime's own rules, as main's narrow ones were. (CommandLineToArgvW would
// bring in shell32 and with it the window system, which a console program
// does without.)
#include "platform/arguments.h"

#include "platform/wide.h"

namespace {

// The C runtime's (msvcrt.dll) own, documented entry: the wide arguments
// main() would get, were it wmain().
struct StartupInfo {
  int new_mode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env,
                              int expand_wildcards, StartupInfo* info);

}  // namespace

namespace pelvida::arguments {

std::vector<std::string> utf8_arguments(int, char**) {
  int count = 0;
  wchar_t** wide_arguments = nullptr;
  wchar_t** environment = nullptr;
  StartupInfo info{0};
  std::vector<std::string> utf8;
  if (__wgetmainargs(&count, &wide_arguments, &environment, 0, &info) != 0 ||
      wide_arguments == nullptr)
    return utf8;
  for (int i = 1; i < count; ++i) utf8.push_back(wide::to_utf8(wide_arguments[i]));
  return utf8;
}

}  // namespace pelvida::arguments
