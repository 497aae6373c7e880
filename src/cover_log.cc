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

// The tables of version 2, made in the first save's transaction or by the
// upgrade of a log of version 1.
constexpr const char* kSchema = R"sql(
CREATE TABLE day (
  date TEXT NOT NULL PRIMARY KEY,
  saved_at TEXT NOT NULL,
  revision INTEGER NOT NULL CHECK (revision >= 1)
);
CREATE TABLE away (
  date TEXT NOT NULL REFERENCES day (date) ON DELETE CASCADE,
  rank INTEGER NOT NULL,
  code TEXT NOT NULL,
  first_period INTEGER NOT NULL CHECK (first_period BETWEEN 1 AND 9),
  last_period INTEGER NOT NULL CHECK (last_period BETWEEN first_period AND 9),
  PRIMARY KEY (date, rank)
);
CREATE TABLE class_away (
  date TEXT NOT NULL REFERENCES day (date) ON DELETE CASCADE,
  rank INTEGER NOT NULL,
  name TEXT NOT NULL,
  first_period INTEGER NOT NULL CHECK (first_period BETWEEN 1 AND 9),
  last_period INTEGER NOT NULL CHECK (last_period BETWEEN first_period AND 9),
  PRIMARY KEY (date, rank)
);
CREATE TABLE line (
  date TEXT NOT NULL REFERENCES day (date) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  period INTEGER NOT NULL CHECK (period BETWEEN 1 AND 9),
  lesson TEXT NOT NULL,
  cell TEXT NOT NULL,
  subject TEXT NOT NULL,
  subject_name TEXT NOT NULL,
  group_name TEXT NOT NULL,
  classes TEXT NOT NULL,
  rooms TEXT NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('cover', 'cancelled', 'held', 'merged', 'class_away')),
  substitute TEXT NOT NULL,
  qualified INTEGER NOT NULL CHECK (qualified IN (0, 1)),
  note TEXT NOT NULL,
  mark TEXT NOT NULL CHECK (mark IN ('', 'new', 'changed')),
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
CREATE TABLE holder (
  date TEXT NOT NULL,
  position INTEGER NOT NULL,
  rank INTEGER NOT NULL,
  code TEXT NOT NULL,
  PRIMARY KEY (date, position, rank),
  FOREIGN KEY (date, position) REFERENCES line (date, position) ON DELETE CASCADE
);
PRAGMA application_id = 1885695094;
PRAGMA user_version = 2;
)sql";
static_assert(kApplicationId == 1885695094 && kSchemaVersion == 2,
              "the schema text sets the application id and the version");

// The tables of version 1, children first, as the upgrade drops them.
constexpr const char* kDropVersion1 = "DROP TABLE absent; DROP TABLE line; DROP TABLE day;";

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
  int version = 0;  // of a log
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
  return {rc, Identity::kLog, static_cast<int>(version)};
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

// Rolls the transaction under way back when it goes, unless it was ended
// (committed) or handed on to the caller (keep()).
class RollBackUnlessKept {
 public:
  explicit RollBackUnlessKept(sqlite3* db) : db_(db) {}
  ~RollBackUnlessKept() {
    if (!kept_) roll_back(db_);
  }
  RollBackUnlessKept(const RollBackUnlessKept&) = delete;
  RollBackUnlessKept& operator=(const RollBackUnlessKept&) = delete;
  void keep() { kept_ = true; }

 private:
  sqlite3* db_;
  bool kept_ = false;
};

// Whether the whole log is sound, by SQLite's quick check of every page.
int check_pages(sqlite3* db, bool& sound) {
  Statement statement(db, "PRAGMA quick_check(1)");
  if (statement.prepared() != SQLITE_OK) return statement.prepared();
  const int rc = statement.step();
  if (rc != SQLITE_ROW) return rc;
  sound = statement.text(0) == "ok";
  return SQLITE_OK;
}

// The kinds of line as the log writes them, in the order of CoverLine::Kind,
// and the marks, in the order of CoverLine::Mark.
constexpr std::string_view kKindTexts[] = {"cover", "cancelled", "held", "merged", "class_away"};
static_assert(static_cast<int>(CoverLine::Kind::kCover) == 0 &&
              static_cast<int>(CoverLine::Kind::kCancelled) == 1 &&
              static_cast<int>(CoverLine::Kind::kHeldByColleague) == 2 &&
              static_cast<int>(CoverLine::Kind::kMerged) == 3 &&
              static_cast<int>(CoverLine::Kind::kClassAway) == 4);
constexpr std::string_view kMarkTexts[] = {"", "new", "changed"};
static_assert(static_cast<int>(CoverLine::Mark::kSame) == 0 &&
              static_cast<int>(CoverLine::Mark::kNew) == 1 &&
              static_cast<int>(CoverLine::Mark::kChanged) == 2);

// The value of `text` among `texts`, as an enum of their order.
template <typename Enum, std::size_t N>
std::optional<Enum> enum_of_text(const std::string_view (&texts)[N], std::string_view text) {
  for (std::size_t value = 0; value < N; ++value)
    if (text == texts[value]) return static_cast<Enum>(value);
  return std::nullopt;
}

// The holders of a held line of version 1, which kept them as the screen
// showed them: "CCC, DDD", or "CCC, DDD, EEE és még 2" with the codes past
// the third lost.
std::vector<std::string> holders_of_version_1(std::string_view shown) {
  std::vector<std::string> holders;
  if (const std::size_t more = shown.find(" és még "); more != std::string_view::npos)
    shown = shown.substr(0, more);
  if (shown.empty()) return holders;
  for (std::size_t start = 0;;) {
    const std::size_t comma = shown.find(", ", start);
    holders.emplace_back(shown.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 2;
  }
  return holders;
}

// A log's statements that read days between ?1 and ?2 (dates as text), by
// its version: version 1 lacks some tables and columns, read as empty.
struct ReadStatements {
  const char* days;
  const char* lines;
  const char* absent;
  const char* holders;  // nullptr: the holders are in the line's substitute
  const char* away;     // nullptr: the colleagues its lines name
  const char* classes_away;
};
ReadStatements read_statements(int version) {
  if (version == 1)
    return {"SELECT date, saved_at, 1 FROM day WHERE date BETWEEN ?1 AND ?2 ORDER BY date",
            "SELECT date, position, period, lesson, cell, subject, '', '', classes, rooms, kind, "
            "substitute, qualified, '', '' FROM line WHERE date BETWEEN ?1 AND ?2 "
            "ORDER BY date, position",
            "SELECT date, position, code FROM absent WHERE date BETWEEN ?1 AND ?2 "
            "ORDER BY date, position, rank",
            nullptr, nullptr, nullptr};
  return {"SELECT date, saved_at, revision FROM day WHERE date BETWEEN ?1 AND ?2 ORDER BY date",
          "SELECT date, position, period, lesson, cell, subject, subject_name, group_name, "
          "classes, rooms, kind, substitute, qualified, note, mark FROM line "
          "WHERE date BETWEEN ?1 AND ?2 ORDER BY date, position",
          "SELECT date, position, code FROM absent WHERE date BETWEEN ?1 AND ?2 "
          "ORDER BY date, position, rank",
          "SELECT date, position, code FROM holder WHERE date BETWEEN ?1 AND ?2 "
          "ORDER BY date, position, rank",
          "SELECT date, code, first_period, last_period FROM away "
          "WHERE date BETWEEN ?1 AND ?2 ORDER BY date, rank",
          "SELECT date, name, first_period, last_period FROM class_away "
          "WHERE date BETWEEN ?1 AND ?2 ORDER BY date, rank"};
}

// A range read from the log; nullopt for one no save would write.
std::optional<PeriodRange> range_of(std::int64_t first, std::int64_t last) {
  if (first < 1 || last > kPeriods || first > last) return std::nullopt;
  return PeriodRange{static_cast<int>(first), static_cast<int>(last)};
}

// The days between `first` and `last` (dates as text) of a log of
// `version`, with their lines, absent teachers, holders and who was away,
// within the transaction under way. SQLITE_CORRUPT for rows no save would
// make.
int read_days_in_transaction(sqlite3* db, int version, const std::string& first,
                             const std::string& last, std::vector<CoverDay>& days) {
  const ReadStatements sql = read_statements(version);
  int rc = SQLITE_OK;
  // Where each line went, by its date and position: its day and its place.
  std::map<std::pair<std::string, std::int64_t>, std::pair<std::size_t, std::size_t>> line_at;
  std::map<std::string, std::size_t> day_of_date;
  // Runs `statement_text` over the dates asked, calling `row` for each row;
  // `row` returns false for a row no save would make.
  auto each_row = [&](const char* statement_text, auto row) {
    Statement statement(db, statement_text);
    if (statement.prepared() != SQLITE_OK) return statement.prepared();
    if (!statement.bind(1, first) || !statement.bind(2, last)) return SQLITE_NOMEM;
    int step = SQLITE_OK;
    while ((step = statement.step()) == SQLITE_ROW)
      if (!row(statement)) return SQLITE_CORRUPT;
    return step == SQLITE_DONE ? SQLITE_OK : step;
  };
  auto day_of = [&](const std::string& date) -> CoverDay* {
    const auto day = day_of_date.find(date);
    return day == day_of_date.end() ? nullptr : &days[day->second];
  };
  rc = each_row(sql.days, [&](const Statement& row) {
    const std::string date_text = row.text(0);
    const std::variant<Date, DateProblem> date = read_date(date_text);
    const std::int64_t revision = row.integer(2);
    if (!std::holds_alternative<Date>(date) || revision < 1 || revision > INT32_MAX) return false;
    day_of_date.emplace(date_text, days.size());
    days.push_back(CoverDay{std::get<Date>(date), {}, {}, {}, row.text(1),
                            static_cast<int>(revision)});
    return true;
  });
  if (rc != SQLITE_OK) return rc;
  rc = each_row(sql.lines, [&](const Statement& row) {
    std::string date_text = row.text(0);
    CoverDay* day = day_of(date_text);
    const auto kind = enum_of_text<CoverLine::Kind>(kKindTexts, row.text(10));
    const auto mark = enum_of_text<CoverLine::Mark>(kMarkTexts, row.text(14));
    const std::int64_t period = row.integer(2);
    if (day == nullptr || !kind || !mark || period < 1 || period > kPeriods) return false;
    line_at.emplace(std::pair{std::move(date_text), row.integer(1)},
                    std::pair{static_cast<std::size_t>(day - days.data()), day->lines.size()});
    CoverLine& line = day->lines.emplace_back();
    line.period = static_cast<int>(period);
    line.lesson = row.text(3);
    line.cell = row.text(4);
    line.subject = row.text(5);
    line.subject_name = row.text(6);
    line.group = row.text(7);
    line.classes = row.text(8);
    line.rooms = row.text(9);
    line.kind = *kind;
    line.substitute = row.text(11);
    line.qualified = row.integer(12) != 0;
    line.note = row.text(13);
    line.mark = *mark;
    if (version == 1 && line.kind == CoverLine::Kind::kHeldByColleague) {
      line.holders = holders_of_version_1(line.substitute);
      line.substitute.clear();
    }
    return true;
  });
  if (rc != SQLITE_OK) return rc;
  // The codes of each line's rows of `table`, in rank order.
  auto codes_of_lines = [&](const char* statement_text, std::vector<std::string> CoverLine::*codes) {
    return each_row(statement_text, [&](const Statement& row) {
      const auto line = line_at.find({row.text(0), row.integer(1)});
      if (line == line_at.end()) return false;
      (days[line->second.first].lines[line->second.second].*codes).push_back(row.text(2));
      return true;
    });
  };
  if ((rc = codes_of_lines(sql.absent, &CoverLine::absent)) != SQLITE_OK) return rc;
  if (sql.holders && (rc = codes_of_lines(sql.holders, &CoverLine::holders)) != SQLITE_OK)
    return rc;
  if (sql.away == nullptr) {
    // Version 1 kept who was away only as its lines name them.
    for (CoverDay& day : days)
      for (const CoverLine& line : day.lines)
        for (const std::string& code : line.absent)
          if (std::none_of(day.away.begin(), day.away.end(),
                           [&](const AwayTeacher& away) { return away.code == code; }))
            day.away.push_back({code, PeriodRange{}});
    return SQLITE_OK;
  }
  rc = each_row(sql.away, [&](const Statement& row) {
    CoverDay* day = day_of(row.text(0));
    const std::optional<PeriodRange> periods = range_of(row.integer(2), row.integer(3));
    if (day == nullptr || !periods) return false;
    day->away.push_back({row.text(1), *periods});
    return true;
  });
  if (rc != SQLITE_OK) return rc;
  return each_row(sql.classes_away, [&](const Statement& row) {
    CoverDay* day = day_of(row.text(0));
    const std::optional<PeriodRange> periods = range_of(row.integer(2), row.integer(3));
    if (day == nullptr || !periods) return false;
    day->classes_away.push_back({row.text(1), *periods});
    return true;
  });
}

// As read_days_in_transaction, in a read transaction of its own.
int read_days(sqlite3* db, int version, const std::string& first, const std::string& last,
              std::vector<CoverDay>& days) {
  int rc = execute(db, "BEGIN");
  if (rc != SQLITE_OK) return rc;
  RollBackUnlessKept roll_back_unless_done(db);
  if ((rc = read_days_in_transaction(db, version, first, last, days)) != SQLITE_OK) return rc;
  return execute(db, "COMMIT");
}

// Writes `day` (its rows not in the log) within the transaction under way,
// as revision `revision`, saved at `saved_at` (nullopt: now, local time).
int write_day(sqlite3* db, const CoverDay& day, int revision,
              std::optional<std::string_view> saved_at) {
  int rc = SQLITE_OK;
  const std::string date = date_text(day.date);
  // Runs `statement` once with the values `bind` binds.
  auto run = [&](Statement& statement, auto bind) {
    statement.reset();
    if (!bind(statement)) return SQLITE_NOMEM;
    const int step = statement.step();
    return step == SQLITE_DONE ? SQLITE_OK : step;
  };
  {
    Statement insert(db, !saved_at
                             ? "INSERT INTO day (date, saved_at, revision) VALUES (?1, "
                               "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), ?2)"
                             : "INSERT INTO day (date, saved_at, revision) VALUES (?1, ?3, ?2)");
    if (insert.prepared() != SQLITE_OK) return insert.prepared();
    rc = run(insert, [&](Statement& st) {
      return st.bind(1, date) && st.bind(2, std::int64_t{revision}) &&
             (!saved_at || st.bind(3, *saved_at));
    });
    if (rc != SQLITE_OK) return rc;
  }
  // The away and class_away rows of `ranges`, each `name_of` its row.
  auto write_ranges = [&](const char* sql, const auto& ranges, auto name_of) {
    Statement insert(db, sql);
    if (insert.prepared() != SQLITE_OK) return insert.prepared();
    for (std::size_t rank = 0; rank < ranges.size(); ++rank) {
      const int step = run(insert, [&](Statement& st) {
        return st.bind(1, date) && st.bind(2, static_cast<std::int64_t>(rank + 1)) &&
               st.bind(3, name_of(ranges[rank])) &&
               st.bind(4, std::int64_t{ranges[rank].periods.first}) &&
               st.bind(5, std::int64_t{ranges[rank].periods.last});
      });
      if (step != SQLITE_OK) return step;
    }
    return SQLITE_OK;
  };
  rc = write_ranges(
      "INSERT INTO away (date, rank, code, first_period, last_period) VALUES (?1, ?2, ?3, ?4, ?5)",
      day.away, [](const AwayTeacher& away) -> const std::string& { return away.code; });
  if (rc != SQLITE_OK) return rc;
  rc = write_ranges(
      "INSERT INTO class_away (date, rank, name, first_period, last_period) "
      "VALUES (?1, ?2, ?3, ?4, ?5)",
      day.classes_away, [](const AwayClass& away) -> const std::string& { return away.name; });
  if (rc != SQLITE_OK) return rc;

  Statement insert_line(db,
                        "INSERT INTO line (date, position, period, lesson, cell, subject, "
                        "subject_name, group_name, classes, rooms, kind, substitute, qualified, "
                        "note, mark) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
  Statement insert_absent(db, "INSERT INTO absent (date, position, rank, code) VALUES (?1, ?2, ?3, ?4)");
  Statement insert_holder(db, "INSERT INTO holder (date, position, rank, code) VALUES (?1, ?2, ?3, ?4)");
  for (const Statement* statement : {&insert_line, &insert_absent, &insert_holder})
    if (statement->prepared() != SQLITE_OK) return statement->prepared();
  // The rows of one line's codes.
  auto write_codes = [&](Statement& insert, std::int64_t position,
                         const std::vector<std::string>& codes) {
    for (std::size_t rank = 0; rank < codes.size(); ++rank) {
      const int step = run(insert, [&](Statement& st) {
        return st.bind(1, date) && st.bind(2, position) &&
               st.bind(3, static_cast<std::int64_t>(rank + 1)) && st.bind(4, codes[rank]);
      });
      if (step != SQLITE_OK) return step;
    }
    return SQLITE_OK;
  };
  for (std::size_t i = 0; i < day.lines.size(); ++i) {
    const CoverLine& line = day.lines[i];
    const auto position = static_cast<std::int64_t>(i + 1);
    rc = run(insert_line, [&](Statement& st) {
      return st.bind(1, date) && st.bind(2, position) &&
             st.bind(3, static_cast<std::int64_t>(line.period)) && st.bind(4, line.lesson) &&
             st.bind(5, line.cell) && st.bind(6, line.subject) && st.bind(7, line.subject_name) &&
             st.bind(8, line.group) && st.bind(9, line.classes) && st.bind(10, line.rooms) &&
             st.bind(11, kKindTexts[static_cast<std::size_t>(line.kind)]) &&
             st.bind(12, line.substitute) && st.bind(13, std::int64_t{line.qualified ? 1 : 0}) &&
             st.bind(14, line.note) && st.bind(15, kMarkTexts[static_cast<std::size_t>(line.mark)]);
    });
    if (rc != SQLITE_OK) return rc;
    if ((rc = write_codes(insert_absent, position, line.absent)) != SQLITE_OK) return rc;
    if ((rc = write_codes(insert_holder, position, line.holders)) != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

// Brings a log of version 1 up to this version within the transaction
// under way: every day read as version 1 keeps it, then written anew with
// its time of save, as its first revision.
int upgrade_in_transaction(sqlite3* db) {
  std::vector<CoverDay> days;
  int rc = read_days_in_transaction(db, 1, "0000-00-00", "9999-99-99", days);
  if (rc == SQLITE_OK) rc = execute(db, kDropVersion1);
  if (rc == SQLITE_OK) rc = execute(db, kSchema);
  for (std::size_t d = 0; rc == SQLITE_OK && d < days.size(); ++d)
    rc = write_day(db, days[d], 1, days[d].saved_at);
  return rc;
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
      for_writing_(other.for_writing_),
      version_(other.version_) {}

Log& Log::operator=(Log&& other) noexcept {
  if (this != &other) {
    sqlite3_close(db_);
    db_ = std::exchange(other.db_, nullptr);
    path_ = std::move(other.path_);
    for_writing_ = other.for_writing_;
    version_ = other.version_;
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
  log.version_ = identified.identity == Identity::kLog ? identified.version : 0;
  if (for_writing) {
    // A rollback journal (a shared drive cannot hold the locks of WAL),
    // and every write on the disk before a save is said to be done.
    int rc = execute(db, "PRAGMA journal_mode = DELETE");
    if (rc == SQLITE_OK) rc = execute(db, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return failure_of(rc, log.path_, for_writing);
    if (log.version_ != 0 && log.version_ < kSchemaVersion) {
      // An older log, brought up to this version in one transaction, which
      // another machine's upgrade may have done first.
      if ((rc = execute(db, "BEGIN IMMEDIATE")) != SQLITE_OK)
        return failure_of(rc, log.path_, true);
      RollBackUnlessKept roll_back_unless_done(db);
      identified = identify(db);
      if (identified.rc != SQLITE_OK) return failure_of(identified.rc, log.path_, true);
      if (std::optional<Failure> refused = refusal(identified.identity, log.path_)) return *refused;
      if (identified.identity == Identity::kLog && identified.version < kSchemaVersion) {
        bool sound = false;
        rc = check_pages(db, sound);
        if (rc == SQLITE_OK && !sound) return damaged(log.path_);
        if (rc == SQLITE_OK) rc = upgrade_in_transaction(db);
      }
      if (rc == SQLITE_OK) rc = execute(db, "COMMIT");
      if (rc != SQLITE_OK) return failure_of(rc, log.path_, true);
      log.version_ = kSchemaVersion;
    }
  }
  return log;
}

Read<std::optional<CoverDay>> Log::read_day(Date date) const {
  Read<std::vector<CoverDay>> days = read_days(date, date);
  if (Failure* failure = std::get_if<Failure>(&days)) return std::move(*failure);
  std::vector<CoverDay>& found = std::get<std::vector<CoverDay>>(days);
  if (found.empty()) return std::optional<CoverDay>();
  return std::optional<CoverDay>(std::move(found.front()));
}

Read<std::vector<CoverDay>> Log::read_days(Date first, Date last) const {
  std::vector<CoverDay> days;
  if (db_ == nullptr || version_ == 0) return days;
  if (const int rc =
          pelvida::cover_log::read_days(db_, version_, date_text(first), date_text(last), days);
      rc != SQLITE_OK)
    return failure_of(rc, path_, false);
  return days;
}

Read<std::optional<CoverDay>> Log::read_last_day_before(Date date) const {
  if (db_ == nullptr || version_ == 0) return std::optional<CoverDay>();
  // The date and its day read in one transaction: a save on another
  // machine between the two cannot part them.
  int rc = execute(db_, "BEGIN");
  if (rc != SQLITE_OK) return failure_of(rc, path_, false);
  RollBackUnlessKept roll_back_unless_done(db_);
  std::string last;
  {
    Statement statement(db_, "SELECT max(date) FROM day WHERE date < ?1");
    if (statement.prepared() != SQLITE_OK) return failure_of(statement.prepared(), path_, false);
    if (!statement.bind(1, date_text(date))) return failure_of(SQLITE_NOMEM, path_, false);
    rc = statement.step();
    if (rc != SQLITE_ROW) return failure_of(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, path_, false);
    last = statement.text(0);
  }
  if (last.empty()) return std::optional<CoverDay>();
  const std::variant<Date, DateProblem> found = read_date(last);
  if (!std::holds_alternative<Date>(found)) return damaged(path_);
  const std::string day_text = date_text(std::get<Date>(found));
  std::vector<CoverDay> days;
  if ((rc = read_days_in_transaction(db_, version_, day_text, day_text, days)) != SQLITE_OK ||
      (rc = execute(db_, "COMMIT")) != SQLITE_OK)
    return failure_of(rc, path_, false);
  if (days.empty()) return std::optional<CoverDay>();
  return std::optional<CoverDay>(std::move(days.front()));
}

Read<Outcome> Log::begin_change(Date date, int shown_revision) {
  if (db_ == nullptr || !for_writing_)
    return Failure{named(path_, true) + " napló nincs írásra megnyitva."};
  int rc = execute(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return failure_of(rc, path_, true);
  RollBackUnlessKept roll_back_unless_done(db_);
  // What the log is may have changed since it was opened: another machine
  // may have made it, or a newer program written it.
  const Identified identified = identify(db_);
  if (identified.rc != SQLITE_OK) return failure_of(identified.rc, path_, true);
  if (std::optional<Failure> refused = refusal(identified.identity, path_))
    return *refused;
  if (identified.identity == Identity::kEmpty) {
    rc = execute(db_, kSchema);
  } else {
    // Nothing is written into a log with a damaged page anywhere.
    bool sound = false;
    rc = check_pages(db_, sound);
    if (rc == SQLITE_OK && !sound) return damaged(path_);
    if (rc == SQLITE_OK && identified.version < kSchemaVersion) rc = upgrade_in_transaction(db_);
  }
  if (rc != SQLITE_OK) return failure_of(rc, path_, true);
  version_ = kSchemaVersion;
  // The day as it stands: another save or deletion may have come since it
  // was shown.
  std::int64_t revision = 0;
  {
    Statement statement(db_, "SELECT revision FROM day WHERE date = ?1");
    if (statement.prepared() != SQLITE_OK)
      return failure_of(statement.prepared(), path_, true);
    if (!statement.bind(1, date_text(date))) return failure_of(SQLITE_NOMEM, path_, true);
    rc = statement.step();
    if (rc == SQLITE_ROW) revision = statement.integer(0);
    else if (rc != SQLITE_DONE) return failure_of(rc, path_, true);
  }
  if (revision != shown_revision) return Outcome::kChangedMeanwhile;
  roll_back_unless_done.keep();
  return Outcome::kDone;
}

Read<Outcome> Log::save_day(const CoverDay& day, int shown_revision) {
  // What a save of the plan never holds; refused before the log is touched.
  if (!is_real_date(day.date)) return Failure{"A nap nem menthető: nem létező dátum."};
  for (const CoverLine& line : day.lines)
    if (line.period < 1 || line.period > 9 ||
        static_cast<std::size_t>(line.kind) >= std::size(kKindTexts) ||
        static_cast<std::size_t>(line.mark) >= std::size(kMarkTexts))
      return Failure{"A nap nem menthető: hibás sor."};
  auto bad_range = [](const auto& away) { return !range_of(away.periods.first, away.periods.last); };
  if (std::any_of(day.away.begin(), day.away.end(), bad_range) ||
      std::any_of(day.classes_away.begin(), day.classes_away.end(), bad_range))
    return Failure{"A nap nem menthető: hibás óratartomány."};

  Read<Outcome> begun = begin_change(day.date, shown_revision);
  if (!std::holds_alternative<Outcome>(begun) || std::get<Outcome>(begun) != Outcome::kDone)
    return begun;
  RollBackUnlessKept roll_back_unless_done(db_);
  int rc = SQLITE_OK;
  {
    Statement remove(db_, "DELETE FROM day WHERE date = ?1");
    if (remove.prepared() != SQLITE_OK) return failure_of(remove.prepared(), path_, true);
    if (!remove.bind(1, date_text(day.date))) return failure_of(SQLITE_NOMEM, path_, true);
    if ((rc = remove.step()) != SQLITE_DONE) return failure_of(rc, path_, true);
  }
  if ((rc = write_day(db_, day, shown_revision + 1, std::nullopt)) != SQLITE_OK)
    return failure_of(rc, path_, true);
  if ((rc = execute(db_, "COMMIT")) != SQLITE_OK) return failure_of(rc, path_, true);
  return Outcome::kDone;
}

Read<Outcome> Log::delete_day(Date date, int shown_revision) {
  if (!is_real_date(date)) return Failure{"A nap nem törölhető: nem létező dátum."};
  Read<Outcome> begun = begin_change(date, shown_revision);
  if (!std::holds_alternative<Outcome>(begun) || std::get<Outcome>(begun) != Outcome::kDone)
    return begun;
  RollBackUnlessKept roll_back_unless_done(db_);
  Statement remove(db_, "DELETE FROM day WHERE date = ?1");
  if (remove.prepared() != SQLITE_OK) return failure_of(remove.prepared(), path_, true);
  if (!remove.bind(1, date_text(date))) return failure_of(SQLITE_NOMEM, path_, true);
  if (const int rc = remove.step(); rc != SQLITE_DONE) return failure_of(rc, path_, true);
  if (const int rc = execute(db_, "COMMIT"); rc != SQLITE_OK) return failure_of(rc, path_, true);
  return Outcome::kDone;
}

}  // namespace pelvida::cover_log
