#include <windows.h>
#include <shellapi.h>

#include "platform/arguments.h"
#include "platform/wide.h"

namespace pelvida::arguments {

std::vector<std::string> utf8_arguments(int, char**) {
  int count = 0;
  wchar_t** wide_arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  if (wide_arguments == nullptr) return utf8;
  for (int i = 1; i < count; ++i) utf8.push_back(wide::to_utf8(wide_arguments[i]));
  LocalFree(wide_arguments);
  return utf8;
}

}  // namespace pelvida::arguments
