// Writes a school for the whole-run benchmarks of the cover record:
//   pelvida_cover_record_school DIR
// makes DIR/asc (the large school of scale 1), DIR/helyettesitesek holding a
// year's log (200 school days of 30 lines each, from 2 February 2026), and
// three console scripts: input-8.txt saves Tuesday 15 December 2026 again
// (the log holds it already) with as many of the school's teachers absent
// as its plan needs for 30 lines or more, input-9.txt asks for November
// 2026's report, and input-2.txt asks one menu 2 question.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calendar.h"
#include "cover_day.h"
#include "cover_dialogue.h"
#include "cover_index.h"
#include "cover_log.h"
#include "cover_plan.h"
#include "cover_record.h"
#include "exports.h"
#include "pelvida.h"

namespace {

void write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    pelvida::bench::write_exports(dir.string(), 1);
    std::filesystem::current_path(dir);
    const pelvida::Tables tables = pelvida::load_tables(pelvida::file::read_file);
    const pelvida::CoverIndex index(tables);

    // Tuesday's busiest teachers, one after another, until the plan has 30
    // lines.
    pelvida::CoverQuestion question;
    question.nap_idx = 1;
    std::vector<pelvida::CoverLine> lines;
    std::string absent;
    for (std::uint32_t teacher = 0; teacher < tables.timetables.size() && lines.size() < 30;
         ++teacher) {
      question.absent.push_back({teacher, {}});
      const pelvida::DayToCover day = pelvida::gather_cover_day(tables, index, question);
      lines = pelvida::record_lines(tables, day, pelvida::choose_substitutes(day));
      (absent += absent.empty() ? "" : " ") += tables.timetables.nth_key(teacher);
    }
    if (lines.size() < 30) throw std::runtime_error("no day of 30 lines in the school");
    lines.resize(30);

    pelvida::cover_log::Read<pelvida::cover_log::Log> opened =
        pelvida::cover_log::Log::open_for_writing(pelvida::kRecordFolder);
    if (auto* failure = std::get_if<pelvida::cover_log::Failure>(&opened))
      throw std::runtime_error(failure->message);
    pelvida::cover_log::Log& log = std::get<pelvida::cover_log::Log>(opened);
    pelvida::Date date{2026, 2, 2};
    for (int days = 0; days < 200; date = pelvida::add_days(date, 1)) {
      if (pelvida::weekday_of(date) >= 5) continue;
      pelvida::bench::replace_cover_day(log, {date, {}, {}, lines, {}, 0});
      ++days;
    }
    // The day is in the log already, as on a morning when the plan is made
    // again: every run replaces it.
    pelvida::bench::replace_cover_day(log, {{2026, 12, 15}, {}, {}, lines, {}, 0});
    write_text("input-8.txt", "8\n2026-12-15\nu\n" + absent + "\n\n0\n");
    write_text("input-9.txt", "9\n2026-11\n0\n");
    write_text("input-2.txt", "2\nK5\n0\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
