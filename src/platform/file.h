// Reading an export file whole, and the two ways that can fail; writing a
// file whole, so that a reader never finds half of it; what stands at a
// path.
#ifndef PELVIDA_PLATFORM_FILE_H_
#define PELVIDA_PLATFORM_FILE_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "util.h"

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

// Why a file could not be written: one Hungarian line naming the file and
// what is wrong.
struct WriteFailure {
  std::string message;
};

// The WriteFailure of `path` for the reason `what`: 'A "path" fájl nem
// írható: what.', or with another `verb` ("törölhető").
inline WriteFailure unwritable(const std::string& path, const std::string& what,
                               std::string_view verb = "írható") {
  return WriteFailure{std::string(definite_article(path, true)) + " \"" + path + "\" fájl nem " +
                      std::string(verb) + ": " + what + "."};
}

// Makes `bytes` the whole content of the file at `path`, relative to the
// working folder, whose folder must exist. A reader finds the old file or
// the new one whole, never a part, and a crash or a full disk leaves the
// old file as it was: the bytes go to a new file beside it, reach the disk,
// and the new file then takes the old one's name. nullopt once written;
// else why not (no permission, a full disk, a folder in its place, no such
// folder), with the old file untouched and no new file left behind.
[[nodiscard]] std::optional<WriteFailure> write_file(const std::string& path,
                                                     std::string_view bytes);

// Makes an empty file at `path`, relative to the working folder, unless
// something stands there already, which is left as it is: a file that two
// writers may make at once, and that only one of them makes. nullopt when
// the file is there (made now or before); else why it could not be made.
[[nodiscard]] std::optional<WriteFailure> make_file(const std::string& path);

// Removes the file at `path`, relative to the working folder: nullopt once
// it is gone, or when there was none; else why it stays (no permission,
// another program holding it open, a folder in its place).
[[nodiscard]] std::optional<WriteFailure> remove_file(const std::string& path);

// What stands at a path (links followed).
enum class Kind {
  kMissing,  // nothing, or a folder on its path is missing
  kFile,     // a regular file
  kFolder,
  kOther,  // a device, a pipe, a file on its path, or a path that cannot be looked at
};

// What stands at `path`, relative to the working folder.
Kind kind_of(const std::string& path);

}  // namespace pelvida::file

#endif  // PELVIDA_PLATFORM_FILE_H_
