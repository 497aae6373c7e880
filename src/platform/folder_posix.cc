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

}  // namespace pelvida::folder
