// Large, made-up timetable exports for the benchmarks: a main export and an
// afternoon export whose sizes grow with a scale factor.
#ifndef PELVIDA_BENCH_EXPORTS_H_
#define PELVIDA_BENCH_EXPORTS_H_

#include <cstddef>
#include <string>

namespace pelvida::bench {

// How many elements of each kind one export holds.
struct Counts {
  std::size_t teachers = 0;
  std::size_t subjects = 0;
  std::size_t classrooms = 0;
  std::size_t classes = 0;
  std::size_t groups = 0;  // five per class: the whole class and four parts
  std::size_t students = 0;
  std::size_t lessons = 0;
  std::size_t cards = 0;
};

// Scale 1 is a large school: 80 teachers, 1,200 lessons, 2,500 cards, 60
// rooms; the afternoon export is about a tenth of it. Every count grows with
// the scale.
Counts main_counts(unsigned scale);
Counts afternoon_counts(unsigned scale);

// The texts of both exports, UTF-8, the same bytes on every call.
std::string main_export(unsigned scale);
std::string afternoon_export(unsigned scale);

// The short code of the main export's teacher with this index (0-based): three
// upper-case letters, a few of them accented; different for every index.
std::string teacher_code(std::size_t index);

// A console script for the whole run: one question of each menu choice 1-6,
// then "0".
std::string console_script(unsigned scale);

// Writes <dir>/asc/asc.xml, <dir>/asc/asc_du.xml and <dir>/input.txt (the
// console script). Throws std::runtime_error when a file cannot be written.
void write_exports(const std::string& dir, unsigned scale);

}  // namespace pelvida::bench

#endif  // PELVIDA_BENCH_EXPORTS_H_
