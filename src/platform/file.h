// Reading an export file whole, and the two ways that can fail.
#ifndef PELVIDA_PLATFORM_FILE_H_
#define PELVIDA_PLATFORM_FILE_H_

#include <functional>
#include <string>

namespace pelvida::file {

// Thrown when a file, or a folder on its path, does not exist.
struct Missing {
  std::string path;
};

// Thrown when a file exists but cannot be used. `message` is one Hungarian
// line naming the file, what is wrong and, for a fault in its text, the line.
// It may quote bytes of the file as they stand (the encoding an export's
// declaration names), which whoever shows it makes printable first.
struct Unreadable {
  std::string message;
};

// The Unreadable of `path` for the reason `what`.
inline Unreadable unreadable(const std::string& path, const std::string& what) {
  return Unreadable{"Az \"" + path + "\" fájl nem olvasható: " + what + "."};
}

// Reads the whole of the regular file at `path` (links followed), relative to
// the working folder. Throws Missing when it or a folder on its path does not
// exist, Unreadable when it is a folder, a device, a pipe or anything else
// but a regular file, or cannot be read. Never waits for a writer.
std::string read_file(const std::string& path);

// Gives a file's bytes as read_file() does; tests give files from memory.
using LoadFile = std::function<std::string(const std::string& path)>;

}  // namespace pelvida::file

#endif  // PELVIDA_PLATFORM_FILE_H_
