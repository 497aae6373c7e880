// The working folder: the program reads "asc/..." relative to it, so a folder
// named on the command line is entered before anything is read. And the
// folders the program writes into, made when first needed.
#ifndef PELVIDA_PLATFORM_FOLDER_H_
#define PELVIDA_PLATFORM_FOLDER_H_

#include <string>

namespace pelvida::folder {

// What became of entering a folder.
enum class Change {
  kDone,        // it is the working folder now
  kMissing,     // nothing of that name (or a folder on its path is missing)
  kNotAFolder,  // it is a file, or a file stands on its path
  kRefused,     // it exists, but may not be entered (permission, too long a name)
};

// Makes `path` the process's working folder; the working folder is unchanged
// unless the result is kDone.
Change change_directory(const std::string& path);

// What became of making a folder.
enum class Making {
  kDone,        // the folder is there (it was already, or is made now)
  kNotAFolder,  // a file stands at the path or on its way
  kRefused,     // no permission to make it (or a read-only disk)
  kFailed,      // anything else: a full disk, too long a name, a missing drive
};

// Makes the folder `path`, relative to the working folder, and every folder
// on its way that is missing, as "mkdir -p" does.
Making make_folder(const std::string& path);

}  // namespace pelvida::folder

#endif  // PELVIDA_PLATFORM_FOLDER_H_
