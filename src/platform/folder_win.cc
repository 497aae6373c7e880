// Entering a folder on Windows: the wide-character API, so that a folder
// name in any script is entered as it is, whatever the ANSI code page.
#include <windows.h>

#include <string>

#include "platform/folder.h"

namespace pelvida::folder {

Change change_directory(const std::string& path) {
  int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                   static_cast<int>(path.size()), nullptr, 0);
  if (path.empty() || length <= 0) return Change::kMissing;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                      static_cast<int>(path.size()), wide.data(), length);
  if (SetCurrentDirectoryW(wide.c_str())) return Change::kDone;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return Change::kMissing;
    case ERROR_DIRECTORY:
      return Change::kNotAFolder;
    default:
      return Change::kRefused;
  }
}

}  // namespace pelvida::folder
