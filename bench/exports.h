// Large, made-up timetable exports for the benchmarks: a main export and an
// afternoon export whose sizes grow with a scale factor.
#ifndef PELVIDA_BENCH_EXPORTS_H_
#define PELVIDA_BENCH_EXPORTS_H_

#include <cstddef>
#include <string>

#include "cover_log.h"
#include "cover_record.h"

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

// Which weeks the cards stand in. The cards are the same in every variant;
// only their weeks strings and the week definitions differ.
enum class WeekCycle {
  one,        // every card in every week (weeks="1")
  two,        // A/B weeks: the cards alternately in week A ("10") and B ("01")
  fifty_two,  // 52 weeks: mostly one week a card, a week further each card;
              // some cards every fourth or every other week, a few every week
};

// Scale 1 is a large school: 80 teachers, 1,200 lessons, 2,500 cards, 60
// rooms; the afternoon export is about a tenth of it. Every count grows with
// the scale.
Counts main_counts(unsigned scale);
Counts afternoon_counts(unsigned scale);

// The texts of both exports, UTF-8, the same bytes on every call.
std::string main_export(unsigned scale, WeekCycle weeks = WeekCycle::one);
std::string afternoon_export(unsigned scale, WeekCycle weeks = WeekCycle::one);

// The weeks string of the export's card with this index (0-based, in the
// order of the cards element) in the cycle `weeks`.
std::string card_weeks_string(WeekCycle weeks, std::size_t card_index);

// The short code of the main export's teacher with this index (0-based): three
// upper-case letters, a few of them accented; different for every index.
std::string teacher_code(std::size_t index);

// A console script for the whole run: one question of each menu choice 1-6,
// then "0".
std::string console_script(unsigned scale);

// A main export of about 1 MB crafted against a cover search that reads a
// lesson's group ids for every teacher and slot: one lesson naming 333,333
// group ids (ten groups, each of a class of its own, over and over), taught
// by 100 teachers (T00-T99) in all 45 slots of the week. Its afternoon
// export is "<timetable/>".
std::string many_groups_export();
// Console scripts of a whole run on it: one menu 7 question (T00 on
// Monday), or one menu 2 question (H1); each ends on "0".
inline constexpr const char* kManyGroupsCoverScript = "7\nT00\nH\n0\n";
inline constexpr const char* kManyGroupsFreeScript = "2\nH1\n0\n";

// How many lessons the exports of lesson_ids_export() hold: 8,192, for which
// the id table has 16,384 buckets.
inline constexpr std::size_t kIdLessons = 8192;

// A main export of about 1 MB crafted against an id table with a hash known
// in advance: kIdLessons lessons of teacher ABC, with a card each, the cards
// in the reverse order of their lessons, so that each card's lesson is
// looked up by its id. The ids are 16 hexadecimal digits; when `crafted`,
// ones whose hashes under the seed 0 (the table's hash as it would be
// without a seed of the run's own) all have the low bits that choose a
// bucket in a table of so many ids at 0, so that without the seed every
// lookup would start at one bucket and walk past those before it; else
// ordinary ids, of the same length. The same bytes on every call. Its
// afternoon export is "<timetable/>".
std::string lesson_ids_export(bool crafted);

// How many subjects the exports of subject_ids_export() hold: 8,192.
inline constexpr std::size_t kIdSubjects = 8192;

// A main export of about 0.6 MB crafted against the subjects table (an
// insertion-ordered map, like the tables of classes, groups and rooms) with a
// hash known in advance: kIdSubjects subjects, and teacher ABC's one lesson
// of the last of them in one card. The ids are 16 hexadecimal digits; when
// `crafted`, ones whose hashes under std::hash (the table's hash as it was
// without a seed of the run's own) all have their low 16 bits at 0, so that
// in a table of so many keys, which grows to fewer buckets than 65,536 even
// when it grows early for the long walks it finds, every key would start at
// one bucket and walk past those before it; else ordinary ids, of the same
// length. The same bytes on every call. Its afternoon export is
// "<timetable/>".
std::string subject_ids_export(bool crafted);

// Writes <dir>/asc/asc.xml, <dir>/asc/asc_du.xml and <dir>/input.txt (the
// console script). Throws std::runtime_error when a file cannot be written.
void write_exports(const std::string& dir, unsigned scale, WeekCycle weeks = WeekCycle::one);

// Saves `day` into `log` (opened for writing) in place of whatever revision
// of its date the log holds, as menu 8 does for a day it has just read;
// throws std::runtime_error with the log's report when it cannot.
void replace_cover_day(cover_log::Log& log, const CoverDay& day);

}  // namespace pelvida::bench

#endif  // PELVIDA_BENCH_EXPORTS_H_
