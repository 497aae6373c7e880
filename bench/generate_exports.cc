// Writes a large made-up pair of timetable exports for the benchmarks:
//   pelvida_generate_exports [--weeks=1|2|52] DIR [SCALE]
//   pelvida_generate_exports --many-groups DIR
//   pelvida_generate_exports --lesson-ids=crafted|ordinary DIR
//   pelvida_generate_exports --subject-ids=crafted|ordinary DIR
// makes DIR/asc/asc.xml, DIR/asc/asc_du.xml and DIR/input.txt, a console
// script that asks one question of each menu choice and ends on "0". Scale 1
// (the default) is a large school; every count grows with the scale.
// --weeks=2 puts the same cards alternately into an A and a B week,
// --weeks=52 gives every card a weeks string of 52 weeks; 1, the default,
// is a timetable that is the same every week. --many-groups writes the
// crafted export of many_groups_export() instead, with two console scripts:
// input-7.txt (one menu 7 question) and input-2.txt (one menu 2 question).
// --lesson-ids writes the export of lesson_ids_export(), of crafted or of
// ordinary ids, and as input.txt one menu 1 question (ABC's week);
// --subject-ids the same with subject_ids_export().
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "exports.h"

namespace {

// Writes `text` to `path`, replacing it; throws when it cannot.
void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--weeks=1|2|52] DIR [SCALE]\n       %s --many-groups DIR\n"
               "       %s --lesson-ids=crafted|ordinary DIR\n"
               "       %s --subject-ids=crafted|ordinary DIR\n",
               program, program, program, program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using pelvida::bench::WeekCycle;
  WeekCycle weeks = WeekCycle::one;
  bool many_groups = false;
  enum class Ids { none, crafted, ordinary };
  Ids lesson_ids = Ids::none;
  Ids subject_ids = Ids::none;
  std::vector<const char*> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--weeks=1") {
      weeks = WeekCycle::one;
    } else if (arg == "--weeks=2") {
      weeks = WeekCycle::two;
    } else if (arg == "--weeks=52") {
      weeks = WeekCycle::fifty_two;
    } else if (arg == "--many-groups") {
      many_groups = true;
    } else if (arg == "--lesson-ids=crafted") {
      lesson_ids = Ids::crafted;
    } else if (arg == "--lesson-ids=ordinary") {
      lesson_ids = Ids::ordinary;
    } else if (arg == "--subject-ids=crafted") {
      subject_ids = Ids::crafted;
    } else if (arg == "--subject-ids=ordinary") {
      subject_ids = Ids::ordinary;
    } else if (arg.starts_with("--")) {
      return usage(argv[0]);
    } else {
      operands.push_back(argv[i]);
    }
  }
  if (operands.empty() || operands.size() > 2) return usage(argv[0]);
  if (lesson_ids != Ids::none || subject_ids != Ids::none) {
    if (operands.size() != 1 || many_groups || (lesson_ids != Ids::none) == (subject_ids != Ids::none))
      return usage(argv[0]);
    try {
      const std::filesystem::path dir = operands[0];
      std::filesystem::create_directories(dir / "asc");
      write_file(dir / "asc" / "asc.xml",
                 lesson_ids != Ids::none
                     ? pelvida::bench::lesson_ids_export(lesson_ids == Ids::crafted)
                     : pelvida::bench::subject_ids_export(subject_ids == Ids::crafted));
      write_file(dir / "asc" / "asc_du.xml", "<timetable/>");
      write_file(dir / "input.txt", "1\nABC\n0\n");
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
    return 0;
  }
  if (many_groups) {
    if (operands.size() != 1) return usage(argv[0]);
    try {
      const std::filesystem::path dir = operands[0];
      std::filesystem::create_directories(dir / "asc");
      write_file(dir / "asc" / "asc.xml", pelvida::bench::many_groups_export());
      write_file(dir / "asc" / "asc_du.xml", "<timetable/>");
      write_file(dir / "input-7.txt", pelvida::bench::kManyGroupsCoverScript);
      write_file(dir / "input-2.txt", pelvida::bench::kManyGroupsFreeScript);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
    return 0;
  }
  unsigned long scale = 1;
  if (operands.size() == 2) {
    char* end = nullptr;
    scale = std::strtoul(operands[1], &end, 10);
    if (*end != '\0' || scale < 1 || scale > 300) {
      std::fprintf(stderr, "SCALE must be a whole number from 1 to 300\n");
      return 2;
    }
  }
  try {
    pelvida::bench::write_exports(operands[0], static_cast<unsigned>(scale), weeks);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
