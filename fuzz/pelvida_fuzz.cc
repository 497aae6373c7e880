// libFuzzer entry: the whole program in memory, on three files and a console
// script taken from one input. Loading, every table, every menu choice and
// every report run as they do on a real console; any crash, sanitizer report,
// leak or time-out is a finding, and so is a text of the tables that XML does
// not allow (table_texts.h). The run always ends, because the console script
// is finite and the program ends at the end of its input.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "kivetelek.h"
#include "orarend.h"
#include "orarend_du.h"
#include "pelvida.h"
#include "platform/xml.h"
#include "table_texts.h"

namespace pelvida_fuzz {
namespace {

// Where the cover record would be kept: a folder that cannot be.
constexpr const char* kNoRecordFolder = "/dev/null/helyettesitesek";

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
  pelvida::console::Console console(script, out);
  // After a run whose loading succeeded, what loading keeps must be text XML
  // allows: loaded once more, to be looked at.
  // A fixed moment, Tuesday 15 December 2026 at 10:05, so that an input
  // always takes the same path, whenever it is run.
  const pelvida::clock::Now now = [] {
    return pelvida::clock::LocalTime{1, 10, 5, 2026, 12, 15};
  };
  // The cover record goes nowhere: a folder under a file can be neither read
  // nor made, so every input finds the log missing and a save refused, and
  // no run leaves a file behind for the next.
  if (pelvida::pelvida_main(console, load, load, now, kNoRecordFolder) ==
      pelvida::RunEnd::kFinished)
    check_table_texts(pelvida::load_tables(load));
}

namespace {

// Output nobody reads: counts nothing, stores nothing, never fails.
class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace
}  // namespace pelvida_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pelvida_fuzz::Discard discard;
  std::ostream out(&discard);
  pelvida_fuzz::run(std::string_view(reinterpret_cast<const char*>(data), size), out);
  return 0;
}
