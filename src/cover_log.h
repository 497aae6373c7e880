// The cover log: the saved days of cover (CoverDay) in one SQLite database,
// "naplo.sqlite" in the record folder. The only unit that knows SQLite.
//
// A save is one transaction (rollback journal, synchronous writes): a
// crash, a killed process or a full disk leaves the log as it was, and two
// machines saving into one log on a shared drive take turns, the later one
// waiting some seconds at most. Every failure comes back as one Hungarian
// line naming the log, and a log that is not one (another file, a damaged
// or newer one) is never written.
//
// Layout, version 2 (PRAGMA user_version; PRAGMA application_id marks the
// file as this program's log):
//   day(date, saved_at, revision)
//                        one row a saved date: "2026-12-15", the local time
//                        of its save "2026-12-15 10:05:31", and the how-
//                        manieth save of the date it is (1, 2, ...)
//   away(date, rank, code, first_period, last_period)
//                        the colleagues away that day, and when
//   class_away(date, rank, name, first_period, last_period)
//                        the classes away that day, and when
//   line(date, position, period, lesson, cell, subject, subject_name,
//        group_name, classes, rooms, kind, substitute, qualified, note, mark)
//                        one row a line of a day, position 1, 2, ... in plan
//                        order; kind "cover", "cancelled", "held", "merged"
//                        or "class_away"; mark "", "new" or "changed"
//   absent(date, position, rank, code)
//                        the absent teachers of a line, in their order
//   holder(date, position, rank, code)
//                        the colleagues who hold a line, a code each
// A line's rows go with its day's (foreign keys, ON DELETE CASCADE).
//
// Version 1 had the day without its revision, no away, class_away and
// holder tables, and a line without its subject's name, group, note and
// mark, its holders kept as the screen showed them ("CCC, DDD, EEE és még
// 1") in its substitute. It is read as it is, its days' absent colleagues
// those its lines name, away all day; the first opening to write brings it
// up to version 2 in one transaction, keeping every day and line.
#ifndef PELVIDA_COVER_LOG_H_
#define PELVIDA_COVER_LOG_H_

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calendar.h"
#include "cover_record.h"

struct sqlite3;

namespace pelvida::cover_log {

// The log's name in the record folder.
inline constexpr const char* kFileName = "naplo.sqlite";

// The layout this program writes. It reads logs of this version and of
// older ones, and brings an older one up to it when it opens it to write;
// a newer log is neither read nor written.
inline constexpr int kSchemaVersion = 2;

// How long a save or a read waits for another machine's save, at most.
inline constexpr int kBusyTimeoutMs = 10000;

// Why the log could not be read or written: one Hungarian line naming it.
struct Failure {
  std::string message;
};

// The path of the log in the record folder `folder`: "helyettesitesek/naplo.sqlite".
std::string log_path(const std::string& folder);

// What reading the log gives: the value, or why there is none.
template <typename T>
using Read = std::variant<T, Failure>;

// What became of a save or a deletion.
enum class Outcome {
  kDone,
  // Another save or deletion of the date came in since the day was shown:
  // nothing was written.
  kChangedMeanwhile,
};

// An open cover log, for reading or for writing.
class Log {
 public:
  // The log in the record folder `folder` (relative to the working folder),
  // for reading. A log that does not exist (nor its folder) opens as an
  // empty one, which reads as nothing saved (exists() is false); reading
  // never makes it. A log that a killed save left behind is first brought
  // back to what it was, when the file may be written.
  static Read<Log> open_for_reading(const std::string& folder);

  // The log in `folder` for writing: the folder and an empty log are made
  // when missing, and a log of an older version is brought up to this one
  // in one transaction. Fails, touching nothing, when the log is another
  // file, is damaged or newer, or may not be written.
  static Read<Log> open_for_writing(const std::string& folder);

  Log(Log&& other) noexcept;
  Log& operator=(Log&& other) noexcept;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  ~Log();

  // Whether the log exists; false for a missing log opened for reading.
  bool exists() const { return db_ != nullptr; }

  // The path of the log, as reports name it.
  const std::string& path() const { return path_; }

  // The day saved for `date`, its lines in plan order; nullopt when the log
  // holds none.
  Read<std::optional<CoverDay>> read_day(Date date) const;

  // Every day from `first` to `last` the log holds, by date, each with its
  // lines in plan order.
  Read<std::vector<CoverDay>> read_days(Date first, Date last) const;

  // The last day the log holds before `date`; nullopt when it holds none.
  Read<std::optional<CoverDay>> read_last_day_before(Date date) const;

  // Saves `day` (a real date; each line's period 1-9, each range within
  // 1-9) in one transaction, in place of whatever the log held for its
  // date, as its next revision, with the local time of the save
  // (day.saved_at and day.revision are not read) -- provided the log still
  // holds the revision `shown_revision` of the date (0: none), as it was
  // shown; else nothing is written and the outcome says so. On a failure
  // the log is as it was. Only for a log opened for writing.
  Read<Outcome> save_day(const CoverDay& day, int shown_revision);

  // Deletes the day of `date` in one transaction, provided the log still
  // holds its revision `shown_revision`, as the save does.
  Read<Outcome> delete_day(Date date, int shown_revision);

 private:
  Log(sqlite3* db, std::string path, bool for_writing);
  // The log at `path`, a file that exists, opened and told apart from what
  // is not a log.
  static Read<Log> open_file(std::string path, bool for_writing);

  // Begins a write transaction in which the log is this program's, of this
  // version, with no damaged page, and its date's revision is `shown`;
  // the outcome, or the failure, with the transaction ended.
  Read<Outcome> begin_change(Date date, int shown_revision);

  sqlite3* db_ = nullptr;  // null: no log
  std::string path_;
  bool for_writing_ = false;
  // The layout of the log as opened; 0 for one made but not saved into yet,
  // which has no tables.
  int version_ = kSchemaVersion;
};

}  // namespace pelvida::cover_log

#endif  // PELVIDA_COVER_LOG_H_
