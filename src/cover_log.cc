#include "cover_log.h"

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "platform/file.h"
#include "platform/folder.h"
#include "util.h"

namespace pelvida::cover_log {
namespace {

// PRAGMA application_id of a log: "pelv". A database without it is another
// program's, however its tables are called.
constexpr int kApplicationId = 0x70656C76;

// The tables of version 1, made in the first save's transaction.
constexpr const char* kSchema = R"sql(
CREATE TABLE day (
  date TEXT NOT NULL PRIMARY KEY,
  saved_at TEXT NOT NULL
);
CREATE TABLE line (
  date TEXT NOT NULL REFERENCES day (date) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  period INTEGER NOT NULL CHECK (period BETWEEN 1 AND 9),
  lesson TEXT NOT NULL,
  cell TEXT NOT NULL,
  subject TEXT NOT NULL,
  classes TEXT NOT NULL,
  rooms TEXT NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('cover', 'cancelled', 'held')),
  substitute TEXT NOT NULL,
  qualified INTEGER NOT NULL CHECK (qualified IN (0, 1)),
  PRIMARY KEY (date, position)
);
CREATE TABLE absent (
  date TEXT NOT NULL,
  position INTEGER NOT NULL,
  rank INTEGER NOT NULL,
  code TEXT NOT NULL,
  PRIMARY KEY (date, position, rank),
  FOREIGN KEY (date, position) REFERENCES line (date, position) ON DELETE CASCADE
);
PRAGMA application_id = 1885695094;
PRAGMA user_version = 1;
)sql";
static_assert(kApplicationId == 1885695094 && kSchemaVersion == 1,
              "the schema text sets the application id and the version");

// The reports, each naming the log (or its folder).
// 'a "helyettesitesek/naplo.sqlite"', with "A" at the start of a sentence.
std::string named(const std::string& path, bool sentence_start = false) {
  return std::string(definite_article(path, sentence_start)) + " \"" + path + "\"";
}
Failure not_a_log(const std::string& path) {
  return {named(path, true) + " fájl nem helyettesítési napló."};
}
Failure damaged(const std::string& path) { return {named(path, true) + " napló sérült."}; }
Failure newer(const std::string& path) {
  return {named(path, true) + " naplót a program egy újabb változata írta."};
}
Failure busy(const std::string& path) {
  return {named(path, true) + " napló foglalt; próbáld újra később."};
}
Failure disk_full(const std::string& path) {
  return {"Megtelt a lemez; " + named(path) + " napló nem változott."};
}
Failure no_write_permission(const std::string& path) {
  return {"Nincs jogosultság " + named(path) + " napló írásához."};
}
Failure folder_in_place(const std::string& path) {
  return {named(path, true) + " napló helyén egy mappa áll."};
}
Failure folder_not_made(const std::string& folder, folder::Making making) {
  const std::string lead = named(folder, true) + " mappa nem hozható létre";
  switch (making) {
    case folder::Making::kNotAFolder: return {lead + ": egy fájl áll az útjában."};
    case folder::Making::kRefused: return {lead + ": nincs hozzá jogosultság."};
    default: return {lead + "."};
  }
}

// The report for the SQLite result `rc` met while reading or writing.
Failure failure_of(int rc, const std::string& path, bool writing) {
  switch (rc & 0xFF) {
    case SQLITE_NOTADB: return not_a_log(path);
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // a table or column missing
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:  // a row that breaks the layout's rules
      return damaged(path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return busy(path);
    case SQLITE_FULL: return disk_full(path);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      if (writing) return no_write_permission(path);
      return {"Nincs jogosultság " + named(path) + " napló olvasásához."};
    case SQLITE_NOMEM: return {"Nincs elég memória " + named(path) + " naplóhoz."};
    case SQLITE_CANTOPEN: return {named(path, true) + " napló nem nyitható meg."};
    case SQLITE_IOERR:
      if (writing) return {"Írási hiba " + named(path) + " naplóban; a napló nem változott."};
      return {"Olvasási hiba " + named(path) + " naplóban."};
    default:
      return {named(path, true) + " napló nem használható: " + std::string(sqlite3_errstr(rc)) +
              "."};
  }
}

// One prepared statement, finalized when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_OK once prepared; else why not.
  int prepared() const { return rc_; }

  // Binds parameter `index` (from 1); false when it cannot.
  bool bind(int index, std::string_view text) {
    return sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
  }
  bool bind(int index, std::int64_t value) {
    return sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
  }

  // SQLITE_ROW, SQLITE_DONE or an error.
  int step() { return sqlite3_step(statement_); }
  void reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

  // Column `index` (from 0) of the row: its bytes, every one of them.
  std::string text(int index) const {
    const unsigned char* bytes = sqlite3_column_text(statement_, index);
    if (bytes == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
  }
  std::int64_t integer(int index) const { return sqlite3_column_int64(statement_, index); }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int rc_ = SQLITE_OK;
};

// What a database is, by its header and its tables.
enum class Identity {
  kEmpty,    // no tables, no marks: a log about to be made
  kLog,      // a log of this version (or, once there are any, an older one)
  kNewer,    // a log of a newer version
  kDamaged,  // a log without a version
  kForeign,  // another program's database
};

struct Identified {
  int rc = SQLITE_OK;
  Identity identity = Identity::kForeign;
};

// The first integer that `sql` gives, into `value`; its result code.
int single_integer(sqlite3* db, const char* sql, std::int64_t& value) {
  Statement statement(db, sql);
  if (statement.prepared() != SQLITE_OK) return statement.prepared();
  const int rc = statement.step();
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  value = statement.integer(0);
  return SQLITE_OK;
}

Identified identify(sqlite3* db) {
  std::int64_t application_id = 0, version = 0, objects = 0;
  int rc = single_integer(db, "PRAGMA application_id", application_id);
  if (rc == SQLITE_OK) rc = single_integer(db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = single_integer(db, "SELECT count(*) FROM sqlite_master", objects);
  if (rc != SQLITE_OK) return {rc, Identity::kForeign};
  if (application_id == 0 && version == 0 && objects == 0) return {rc, Identity::kEmpty};
  if (application_id != kApplicationId) return {rc, Identity::kForeign};
  if (version > kSchemaVersion) return {rc, Identity::kNewer};
  if (version < 1) return {rc, Identity::kDamaged};
  return {rc, Identity::kLog};
}

// The report for an identity that may not be read or written; nullopt for
// a log and an empty database.
std::optional<Failure> refusal(Identity identity, const std::string& path) {
  switch (identity) {
    case Identity::kNewer: return newer(path);
    case Identity::kDamaged: return damaged(path);
    case Identity::kForeign: return not_a_log(path);
    default: return std::nullopt;
  }
}

int execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Ends the transaction under way, if any, leaving the log as it was.
void roll_back(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) execute(db, "ROLLBACK");
}

// Whether the whole log is sound, by SQLite's quick check of every page.
int check_pages(sqlite3* db, bool& sound) {
  Statement statement(db, "PRAGMA quick_check(1)");
  if (statement.prepared() != SQLITE_OK) return statement.prepared();
  const int rc = statement.step();
  if (rc != SQLITE_ROW) return rc;
  sound = statement.text(0) == "ok";
  return SQLITE_OK;
}

// The kinds of line as the log writes them, in the order of CoverLine::Kind.
constexpr std::string_view kKindTexts[] = {"cover", "cancelled", "held"};
static_assert(static_cast<int>(CoverLine::Kind::kCover) == 0 &&
              static_cast<int>(CoverLine::Kind::kCancelled) == 1 &&
              static_cast<int>(CoverLine::Kind::kHeldByColleague) == 2);

std::optional<CoverLine::Kind> kind_of_text(std::string_view text) {
  for (std::size_t kind = 0; kind < std::size(kKindTexts); ++kind)
    if (text == kKindTexts[kind]) return static_cast<CoverLine::Kind>(kind);
  return std::nullopt;
}

// The lines of the days between `first` and `last` (dates as text), with
// their days and absent teachers, as read_day and read_month give them,
// read in one read transaction. SQLITE_CORRUPT for rows no save would make.
int read_days(sqlite3* db, const std::string& first, const std::string& last,
              std::vector<CoverDay>& days) {
  int rc = execute(db, "BEGIN");
  if (rc != SQLITE_OK) return rc;
  struct RollBack {
    sqlite3* db;
    ~RollBack() { roll_back(db); }
  } roll_back_unless_done{db};

  // Where each line went, by its date and position: its day and its place.
  std::map<std::pair<std::string, std::int64_t>, std::pair<std::size_t, std::size_t>> line_at;
  std::map<std::string, std::size_t> day_of_date;
  {
    Statement statement(
        db, "SELECT date, saved_at FROM day WHERE date BETWEEN ?1 AND ?2 ORDER BY date");
    if (statement.prepared() != SQLITE_OK) return statement.prepared();
    if (!statement.bind(1, first) || !statement.bind(2, last)) return SQLITE_NOMEM;
    while ((rc = statement.step()) == SQLITE_ROW) {
      const std::string date_text = statement.text(0);
      const std::variant<Date, DateProblem> date = read_date(date_text);
      if (!std::holds_alternative<Date>(date)) return SQLITE_CORRUPT;
      day_of_date.emplace(date_text, days.size());
      days.push_back(CoverDay{std::get<Date>(date), {}, statement.text(1)});
    }
    if (rc != SQLITE_DONE) return rc;
  }
  {
    Statement statement(db,
                        "SELECT date, position, period, lesson, cell, subject, classes, rooms, "
                        "kind, substitute, qualified FROM line WHERE date BETWEEN ?1 AND ?2 "
                        "ORDER BY date, position");
    if (statement.prepared() != SQLITE_OK) return statement.prepared();
    if (!statement.bind(1, first) || !statement.bind(2, last)) return SQLITE_NOMEM;
    while ((rc = statement.step()) == SQLITE_ROW) {
      std::string date_text = statement.text(0);
      const auto day = day_of_date.find(date_text);
      const std::optional<CoverLine::Kind> kind = kind_of_text(statement.text(8));
      const std::int64_t period = statement.integer(2);
      if (day == day_of_date.end() || !kind || period < 1 || period > 9) return SQLITE_CORRUPT;
      std::vector<CoverLine>& day_lines = days[day->second].lines;
      line_at.emplace(std::pair{std::move(date_text), statement.integer(1)},
                      std::pair{day->second, day_lines.size()});
      CoverLine& line = day_lines.emplace_back();
      line.period = static_cast<int>(period);
      line.lesson = statement.text(3);
      line.cell = statement.text(4);
      line.subject = statement.text(5);
      line.classes = statement.text(6);
      line.rooms = statement.text(7);
      line.kind = *kind;
      line.substitute = statement.text(9);
      line.qualified = statement.integer(10) != 0;
    }
    if (rc != SQLITE_DONE) return rc;
  }
  {
    Statement statement(db,
                        "SELECT date, position, code FROM absent WHERE date BETWEEN ?1 AND ?2 "
                        "ORDER BY date, position, rank");
    if (statement.prepared() != SQLITE_OK) return statement.prepared();
    if (!statement.bind(1, first) || !statement.bind(2, last)) return SQLITE_NOMEM;
    while ((rc = statement.step()) == SQLITE_ROW) {
      const auto line = line_at.find({statement.text(0), statement.integer(1)});
      if (line == line_at.end()) return SQLITE_CORRUPT;
      days[line->second.first].lines[line->second.second].absent.push_back(statement.text(2));
    }
    if (rc != SQLITE_DONE) return rc;
  }
  return execute(db, "COMMIT");
}

// Brings the connection to how every use of the log wants it: extended
// result codes, waiting for another machine's save, foreign keys, and no
// trust in what the file's own schema would run.
int configure(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return execute(db, "PRAGMA foreign_keys = ON");
}

}  // namespace

std::string log_path(const std::string& folder) { return folder + "/" + kFileName; }

Log::Log(sqlite3* db, std::string path, bool for_writing)
    : db_(db), path_(std::move(path)), for_writing_(for_writing) {}

Log::Log(Log&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      path_(std::move(other.path_)),
      for_writing_(other.for_writing_) {}

Log& Log::operator=(Log&& other) noexcept {
  if (this != &other) {
    sqlite3_close(db_);
    db_ = std::exchange(other.db_, nullptr);
    path_ = std::move(other.path_);
    for_writing_ = other.for_writing_;
  }
  return *this;
}

Log::~Log() { sqlite3_close(db_); }

Read<Log> Log::open_for_reading(const std::string& folder) {
  std::string path = log_path(folder);
  switch (file::kind_of(path)) {
    case file::Kind::kMissing: return Log(nullptr, std::move(path), false);
    case file::Kind::kFolder: return folder_in_place(path);
    case file::Kind::kOther: return not_a_log(path);
    case file::Kind::kFile: break;
  }
  return open_file(std::move(path), false);
}

Read<Log> Log::open_for_writing(const std::string& folder) {
  std::string path = log_path(folder);
  switch (file::kind_of(path)) {
    case file::Kind::kMissing:
      if (const folder::Making made = folder::make_folder(folder); made != folder::Making::kDone)
        return folder_not_made(folder, made);
      // An empty file is an empty database; made here, the failure to make
      // it says why.
      if (std::optional<file::WriteFailure> failure = file::make_file(path))
        return Failure{failure->message};
      break;
    case file::Kind::kFolder: return folder_in_place(path);
    case file::Kind::kOther: return not_a_log(path);
    case file::Kind::kFile: break;
  }
  return open_file(std::move(path), true);
}

Read<Log> Log::open_file(std::string path, bool for_writing) {
  sqlite3* db = nullptr;
  // Read and write where the file allows, even for reading: a save that was
  // cut off is rolled back by the first connection that may.
  const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  Log log(db, std::move(path), for_writing);
  if (opened != SQLITE_OK) return failure_of(opened, log.path_, for_writing);
  if (const int rc = configure(db); rc != SQLITE_OK) return failure_of(rc, log.path_, for_writing);
  // Its header and its tables read in one transaction: another machine
  // making the log at this moment is seen before or after, never halfway.
  Identified identified;
  if (const int rc = execute(db, "BEGIN"); rc != SQLITE_OK)
    return failure_of(rc, log.path_, for_writing);
  identified = identify(db);
  roll_back(db);
  if (identified.rc != SQLITE_OK) return failure_of(identified.rc, log.path_, for_writing);
  if (std::optional<Failure> refused = refusal(identified.identity, log.path_)) return *refused;
  // The file was opened for reading only: the system lets no more.
  if (for_writing && sqlite3_db_readonly(db, "main") == 1) return no_write_permission(log.path_);
  if (identified.identity == Identity::kEmpty && !for_writing) {
    // A log made but never saved into: nothing saved yet.
    return Log(nullptr, std::move(log.path_), false);
  }
  if (for_writing) {
    // A rollback journal (a shared drive cannot hold the locks of WAL),
    // and every write on the disk before a save is said to be done.
    int rc = execute(db, "PRAGMA journal_mode = DELETE");
    if (rc == SQLITE_OK) rc = execute(db, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return failure_of(rc, log.path_, for_writing);
  }
  return log;
}

Read<std::optional<CoverDay>> Log::read_day(Date date) const {
  if (db_ == nullptr) return std::optional<CoverDay>();
  std::vector<CoverDay> days;
  const std::string text = date_text(date);
  if (const int rc = read_days(db_, text, text, days); rc != SQLITE_OK)
    return failure_of(rc, path_, false);
  if (days.empty()) return std::optional<CoverDay>();
  return std::optional<CoverDay>(std::move(days.front()));
}

Read<std::vector<CoverDay>> Log::read_month(YearMonth month) const {
  std::vector<CoverDay> days;
  if (db_ == nullptr) return days;
  if (const int rc = read_days(db_, date_text(first_day_of(month)), date_text(last_day_of(month)),
                               days);
      rc != SQLITE_OK)
    return failure_of(rc, path_, false);
  return days;
}

std::optional<Failure> Log::save_day(const CoverDay& day) {
  if (db_ == nullptr || !for_writing_)
    return Failure{named(path_, true) + " napló nincs írásra megnyitva."};
  // What a save of the plan never holds; refused before the log is touched.
  if (!is_real_date(day.date)) return Failure{"A nap nem menthető: nem létező dátum."};
  for (const CoverLine& line : day.lines)
    if (line.period < 1 || line.period > 9 ||
        static_cast<std::size_t>(line.kind) >= std::size(kKindTexts))
      return Failure{"A nap nem menthető: hibás sor."};
  int rc = execute(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return failure_of(rc, path_, true);
  struct RollBack {
    sqlite3* db;
    ~RollBack() { roll_back(db); }
  } roll_back_unless_done{db_};

  // What the log is may have changed since it was opened: another machine
  // may have made it, or a newer program written it.
  const Identified identified = identify(db_);
  if (identified.rc != SQLITE_OK) return failure_of(identified.rc, path_, true);
  if (std::optional<Failure> refused = refusal(identified.identity, path_)) return refused;
  if (identified.identity == Identity::kEmpty) {
    rc = execute(db_, kSchema);
  } else {
    // Nothing is written into a log with a damaged page anywhere.
    bool sound = false;
    rc = check_pages(db_, sound);
    if (rc == SQLITE_OK && !sound) return damaged(path_);
  }
  if (rc != SQLITE_OK) return failure_of(rc, path_, true);

  const std::string date = date_text(day.date);
  {
    Statement remove(db_, "DELETE FROM day WHERE date = ?1");
    if (remove.prepared() != SQLITE_OK) return failure_of(remove.prepared(), path_, true);
    if (!remove.bind(1, date)) return failure_of(SQLITE_NOMEM, path_, true);
    if ((rc = remove.step()) != SQLITE_DONE) return failure_of(rc, path_, true);
  }
  {
    Statement insert(db_,
                     "INSERT INTO day (date, saved_at) "
                     "VALUES (?1, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))");
    if (insert.prepared() != SQLITE_OK) return failure_of(insert.prepared(), path_, true);
    if (!insert.bind(1, date)) return failure_of(SQLITE_NOMEM, path_, true);
    if ((rc = insert.step()) != SQLITE_DONE) return failure_of(rc, path_, true);
  }
  Statement insert_line(db_,
                        "INSERT INTO line (date, position, period, lesson, cell, subject, "
                        "classes, rooms, kind, substitute, qualified) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  Statement insert_absent(db_,
                          "INSERT INTO absent (date, position, rank, code) "
                          "VALUES (?1, ?2, ?3, ?4)");
  if (insert_line.prepared() != SQLITE_OK) return failure_of(insert_line.prepared(), path_, true);
  if (insert_absent.prepared() != SQLITE_OK)
    return failure_of(insert_absent.prepared(), path_, true);
  for (std::size_t i = 0; i < day.lines.size(); ++i) {
    const CoverLine& line = day.lines[i];
    const auto position = static_cast<std::int64_t>(i + 1);
    const auto kind = static_cast<std::size_t>(line.kind);
    insert_line.reset();
    if (!insert_line.bind(1, date) || !insert_line.bind(2, position) ||
        !insert_line.bind(3, static_cast<std::int64_t>(line.period)) ||
        !insert_line.bind(4, line.lesson) || !insert_line.bind(5, line.cell) ||
        !insert_line.bind(6, line.subject) || !insert_line.bind(7, line.classes) ||
        !insert_line.bind(8, line.rooms) || !insert_line.bind(9, kKindTexts[kind]) ||
        !insert_line.bind(10, line.substitute) ||
        !insert_line.bind(11, std::int64_t{line.qualified ? 1 : 0}))
      return failure_of(SQLITE_NOMEM, path_, true);
    if ((rc = insert_line.step()) != SQLITE_DONE) return failure_of(rc, path_, true);
    for (std::size_t rank = 0; rank < line.absent.size(); ++rank) {
      insert_absent.reset();
      if (!insert_absent.bind(1, date) || !insert_absent.bind(2, position) ||
          !insert_absent.bind(3, static_cast<std::int64_t>(rank + 1)) ||
          !insert_absent.bind(4, line.absent[rank]))
        return failure_of(SQLITE_NOMEM, path_, true);
      if ((rc = insert_absent.step()) != SQLITE_DONE) return failure_of(rc, path_, true);
    }
  }
  if ((rc = execute(db_, "COMMIT")) != SQLITE_OK) return failure_of(rc, path_, true);
  return std::nullopt;
}

}  // namespace pelvida::cover_log
