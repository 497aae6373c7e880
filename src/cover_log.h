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
// Layout, version 1 (PRAGMA user_version; PRAGMA application_id marks the
// file as this program's log):
//   day(date, saved_at)  one row a saved date: "2026-12-15", the local time
//                        of its save "2026-12-15 10:05:31"
//   line(date, position, period, lesson, cell, subject, classes, rooms,
//        kind, substitute, qualified)
//                        one row a line of a day, position 1, 2, ... in plan
//                        order; kind "cover", "cancelled" or "held"
//   absent(date, position, rank, code)
//                        the absent teachers of a line, in their order
// A line's rows go with its day's (foreign keys, ON DELETE CASCADE).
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

// The layout this program writes. It reads and writes logs of this version
// and (once there are any) of older ones, which a save brings up to it; a
// newer log is neither read nor written.
inline constexpr int kSchemaVersion = 1;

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
  // when missing. Fails, touching nothing, when the log is another file, is
  // damaged or newer, or may not be written.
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

  // Every day of `month` the log holds, by date, each with its lines in
  // plan order.
  Read<std::vector<CoverDay>> read_month(YearMonth month) const;

  // Saves `day` (a real date; each line's period 1-9) in one transaction,
  // in place of whatever the log held for its date, with the local time of
  // the save (day.saved_at is not read). On a failure the log is as it was.
  // Only for a log opened for writing.
  std::optional<Failure> save_day(const CoverDay& day);

 private:
  Log(sqlite3* db, std::string path, bool for_writing);
  // The log at `path`, a file that exists, opened and told apart from what
  // is not a log.
  static Read<Log> open_file(std::string path, bool for_writing);

  sqlite3* db_ = nullptr;  // null: no log
  std::string path_;
  bool for_writing_ = false;
};

}  // namespace pelvida::cover_log

#endif  // PELVIDA_COVER_LOG_H_
