// libFuzzer entry: the whole program in memory, on three files and a console
// script taken from one input. Loading, every table, every menu choice and
// every report run as they do on a real console, and the cover record (menus
// 8 and 9) on disk, in a folder of the input's own; any crash, sanitizer
// report, leak or time-out is a finding, and so is a text of the tables that
// XML does not allow (table_texts.h) and a control character in the output
// that no text of the program's put there (output_check.h). The run always
// ends, because the console script is finite and the program ends at the end
// of its input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz_input.h"
#include "kivetelek.h"
#include "orarend.h"
#include "orarend_du.h"
#include "output_check.h"
#include "pelvida.h"
#include "platform/xml.h"
#include "table_texts.h"

namespace pelvida_fuzz {
namespace {

namespace fs = std::filesystem;

// A new empty folder in the system's temporary folder for one input's cover
// record, removed with all it holds when this goes, however the run ended:
// every input starts from no record, and none leaves files behind. The
// record folder the program is given is "helyettesitesek" inside it, which
// the program makes when it first saves, as it makes the one beside "asc".
class RecordFolder {
 public:
  RecordFolder() {
    // Fuzzing jobs in parallel share the temporary folder: a name each
    // process draws, and a count of its inputs.
    static const std::uint64_t process = std::uint64_t{std::random_device{}()} << 32 |
                                         std::random_device{}();
    static std::uint64_t count = 0;
    const fs::path temporary = fs::temp_directory_path();
    do {
      folder_ = temporary / ("pelvida-fuzz-" + std::to_string(process) + "-" +
                             std::to_string(count++));
    } while (!fs::create_directory(folder_));
  }
  ~RecordFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  RecordFolder(const RecordFolder&) = delete;
  RecordFolder& operator=(const RecordFolder&) = delete;

  // The record folder for the program, in UTF-8.
  std::string record_folder() const {
    const std::u8string path = (folder_ / pelvida::kRecordFolder).u8string();
    return std::string(path.begin(), path.end());
  }

 private:
  fs::path folder_;
};

struct Parts {
  std::string_view main_export;
  std::optional<std::string_view> afternoon_export;
  std::string_view console_script;
  std::optional<std::string_view> settings_file;  // asc/kivetelek.txt
};

Parts split(std::string_view input) {
  Parts parts;
  std::size_t first = input.find(kSeparator);
  if (first == std::string_view::npos) {
    parts.main_export = input;
    return parts;
  }
  parts.main_export = input.substr(0, first);
  std::string_view rest = input.substr(first + kSeparator.size());
  std::size_t second = rest.find(kSeparator);
  if (second == std::string_view::npos) {
    parts.afternoon_export = rest;
    return parts;
  }
  parts.afternoon_export = rest.substr(0, second);
  rest = rest.substr(second + kSeparator.size());
  std::size_t third = rest.find(kSeparator);
  if (third == std::string_view::npos) {
    parts.console_script = rest;
    return parts;
  }
  parts.console_script = rest.substr(0, third);
  parts.settings_file = rest.substr(third + kSeparator.size());
  return parts;
}

// The bytes of one file as the program's file reader would give them.
std::string file_bytes(const std::string& path, std::optional<std::string_view> part) {
  if (!part || *part == kMissingFile) throw pelvida::file::Missing{path};
  if (*part == kUnreadableFile)
    throw pelvida::file::Unreadable{"Az \"" + path +
                                       "\" fájl nem olvasható: olvasási hiba."};
  return std::string(*part);
}

}  // namespace

void run(std::string_view input, std::ostream& out) {
  Parts parts = split(input);
  pelvida::file::LoadFile load = [&parts](const std::string& path) -> std::string {
    if (path == pelvida::kMainExportPath) return file_bytes(path, parts.main_export);
    if (path == pelvida::kAfternoonExportPath)
      return file_bytes(path, parts.afternoon_export);
    if (path == pelvida::kKivetelekPath) return file_bytes(path, parts.settings_file);
    // The program opens no other file.
    throw pelvida::file::Missing{path};
  };
  std::istringstream script{std::string(parts.console_script)};
  OutputCheck checked(out.rdbuf());
  std::ostream checked_out(&checked);
  pelvida::console::Console console(script, checked_out);
  // A fixed moment, Tuesday 15 December 2026 at 10:05, so that an input
  // always takes the same path, whenever it is run.
  const pelvida::clock::Now now = [] {
    return pelvida::clock::LocalTime{1, 10, 5, 2026, 12, 15};
  };
  const RecordFolder record;
  const pelvida::RunEnd end =
      pelvida::pelvida_main(console, load, load, now, record.record_folder());
  console.flush();
  // After a run whose loading succeeded, what loading keeps must be text XML
  // allows: loaded once more, to be looked at.
  if (end == pelvida::RunEnd::kFinished) check_table_texts(pelvida::load_tables(load));
}

}  // namespace pelvida_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Output nobody reads: run() looks at it as it comes, and it goes no
  // further.
  std::ostream out(nullptr);
  pelvida_fuzz::run(std::string_view(reinterpret_cast<const char*>(data), size), out);
  return 0;
}
