// change_directory() on Windows, through the wide-character API, so that a
// folder name in any script is entered as it is.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/folder.h"
#include "platform/wide.h"

namespace pelvida::folder {
namespace {

// Whether the nearest part of `path` that exists is a file: then a file
// stands on the way, as when "fajl.txt/asc" is asked for.
bool file_on_the_way(const std::wstring& path) {
  std::wstring part = path;
  for (;;) {
    std::size_t cut = part.find_last_of(L"/\\");
    if (cut == std::wstring::npos || cut == 0) return false;
    part.resize(cut);
    if (part.back() == L':') return false;  // a drive: "C:"
    DWORD attributes = GetFileAttributesW(part.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
}

}  // namespace

Change change_directory(const std::string& path) {
  std::optional<std::wstring> wide_path = wide::from_utf8(path);
  if (!wide_path || wide_path->empty()) return Change::kMissing;
  if (SetCurrentDirectoryW(wide_path->c_str())) return Change::kDone;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return file_on_the_way(*wide_path) ? Change::kNotAFolder : Change::kMissing;
    case ERROR_DIRECTORY:  // "the directory name is invalid": it names a file
      return Change::kNotAFolder;
    default:
      return Change::kRefused;
  }
}

namespace {

Making making_failure(DWORD error) {
  switch (error) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
    case ERROR_DIRECTORY: return Making::kNotAFolder;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return Making::kRefused;
    default: return Making::kFailed;
  }
}

}  // namespace

Making make_folder(const std::string& path) {
  std::optional<std::wstring> wide_path = wide::from_utf8(path);
  if (!wide_path || wide_path->empty()) return Making::kFailed;
  // Each folder on the way, then the folder itself. A part that cannot be
  // made (a drive "C:", a share "\\server\share") may exist all the same:
  // only the folder itself tells, and the last failure on the way says why
  // it could not be made.
  DWORD failure_on_the_way = ERROR_SUCCESS;
  for (std::size_t end = wide_path->find_first_of(L"/\\", 1); end != std::wstring::npos;
       end = wide_path->find_first_of(L"/\\", end + 1)) {
    const std::wstring part = wide_path->substr(0, end);
    if (!CreateDirectoryW(part.c_str(), nullptr)) {
      const DWORD error = GetLastError();
      if (error != ERROR_ALREADY_EXISTS) failure_on_the_way = error;
    }
  }
  if (!CreateDirectoryW(wide_path->c_str(), nullptr)) {
    DWORD error = GetLastError();
    if (error == ERROR_PATH_NOT_FOUND && failure_on_the_way != ERROR_SUCCESS)
      error = failure_on_the_way;
    if (error != ERROR_ALREADY_EXISTS) {
      if (file_on_the_way(*wide_path)) return Making::kNotAFolder;
      return making_failure(error);
    }
  }
  const DWORD attributes = GetFileAttributesW(wide_path->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Making::kFailed;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Making::kDone : Making::kNotAFolder;
}

}  // namespace pelvida::folder
