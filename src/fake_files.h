// For tests: files in memory, handed to the code under test as its LoadFile.
#ifndef PELVIDA_FAKE_FILES_H_
#define PELVIDA_FAKE_FILES_H_

#include <map>
#include <new>
#include <string>
#include <vector>

#include "platform/file.h"

namespace pelvida {

// A path that is not in `files` is missing, one that maps to `kFolder` is a
// folder, one that maps to `kNoMemory` takes more memory than there is;
// every other path reads as its text. Notes every path asked for.
struct FakeFiles {
  static constexpr const char* kFolder = "<folder>";
  static constexpr const char* kNoMemory = "<no memory>";
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;

  file::LoadFile loader() {
    return [this](const std::string& path) -> std::string {
      asked.push_back(path);
      auto found = files.find(path);
      if (found == files.end()) throw file::Missing{path};
      if (found->second == kFolder)
        throw file::Unreadable{"Az \"" + path + "\" fájl nem olvasható: mappa."};
      if (found->second == kNoMemory) throw std::bad_alloc();
      return found->second;
    };
  }
};

}  // namespace pelvida

#endif  // PELVIDA_FAKE_FILES_H_
