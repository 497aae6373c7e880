/*
 * Enters and makes folders through the POSIX calls, turning errno into the header's result codes.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/folder.h"

namespace pelvida::folder {

Change change_directory(const std::string& path) {
  if (chdir(path.c_str()) == 0) return Change::kDone;
  switch (errno) {
    case ENOENT: return Change::kMissing;
    case ENOTDIR: return Change::kNotAFolder;
    default: return Change::kRefused;
  }
}

namespace {

Making making_failure(int error) {
  switch (error) {
    case EEXIST:
    case ENOTDIR: return Making::kNotAFolder;
    case EACCES:
    case EPERM:
    case EROFS: return Making::kRefused;
    default: return Making::kFailed;
  }
}

}  // namespace

Making make_folder(const std::string& path) {
  if (path.empty()) return Making::kFailed;
  // Each folder on the way, then the folder itself: "a", "a/b", "a/b/c".
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    // On the last turn `end` is npos and the part is the whole path: "d/e/" gives "d", "d/e",
    // "d/e/". The search starts at 1, so a leading "/" makes no empty part.
    const std::string part = path.substr(0, end);
    // EEXIST may also mean a file: on the way, the next mkdir() fails with ENOTDIR; at the end,
    // stat() tells.
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return making_failure(errno);
    if (end == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return making_failure(errno);
  return S_ISDIR(info.st_mode) ? Making::kDone : Making::kNotAFolder;
}

}  // namespace pelvida::folder
