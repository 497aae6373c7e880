// Replays fuzz inputs without libFuzzer: every file named, and every file in
// every folder named (in name order, files whose names begin with "." left
// out), runs through the fuzz entry once. Built with the ordinary and the
// sanitized builds, so that inputs that once failed stay fixed.
//   pelvida_fuzz_replay [--print] FILE_OR_FOLDER...
// --print writes what the program printed for each input to standard output.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> inputs_of(const fs::path& named) {
  if (!fs::is_directory(named)) return {named};
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(named))
    if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  bool print = false;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--print") {
      print = true;
      continue;
    }
    if (!fs::exists(arg)) {
      std::cerr << "pelvida_fuzz_replay: no such file or folder: " << arg << "\n";
      return 2;
    }
    for (fs::path& file : inputs_of(arg)) files.push_back(std::move(file));
  }
  // Nothing to replay is a mistake in the call, not a pass.
  if (files.empty()) {
    std::cerr << "pelvida_fuzz_replay: no inputs to replay\n";
    return 2;
  }
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      std::cerr << "pelvida_fuzz_replay: cannot read " << file << "\n";
      return 2;
    }
    std::cerr << "replaying " << file.string() << " (" << input.size() << " bytes)\n";
    std::ostringstream out;
    pelvida_fuzz::run(input, out);
    if (print) std::cout << out.str();
  }
  std::cerr << files.size() << " input(s) replayed\n";
  return 0;
}
