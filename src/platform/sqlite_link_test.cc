// The SQLite the build links (Debian's library on Linux, a static one built
// from Debian's source on Windows): it is the library of its header, and
// text and file names in UTF-8 go in and come back unchanged.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

namespace fs = std::filesystem;

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The database `name` (UTF-8) opened with `flags`; fails the test when
// SQLite refuses it.
Database open_database(const std::string& name, int flags) {
  sqlite3* db = nullptr;
  const int result = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  Database database(db);
  EXPECT_EQ(result, SQLITE_OK) << name << ": " << sqlite3_errstr(result);
  return database;
}

// `sql` prepared on `db`; fails the test when it does not compile.
Statement prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  const int result = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  EXPECT_EQ(result, SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  return Statement(statement);
}

// Makes the table `napok` in `db` and writes one row of `name` into it.
void write_day(sqlite3* db, const std::string& name) {
  Statement create = prepare(db, "CREATE TABLE napok (nev TEXT NOT NULL)");
  ASSERT_TRUE(create);
  ASSERT_EQ(sqlite3_step(create.get()), SQLITE_DONE) << sqlite3_errmsg(db);
  Statement insert = prepare(db, "INSERT INTO napok (nev) VALUES (?1)");
  ASSERT_TRUE(insert);
  ASSERT_EQ(sqlite3_bind_text(insert.get(), 1, name.data(), static_cast<int>(name.size()),
                              SQLITE_TRANSIENT),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(insert.get()), SQLITE_DONE) << sqlite3_errmsg(db);
}

// What the one row of `napok` holds: the name's bytes and its length in
// characters, as SQLite counts them.
struct Day {
  std::string name;
  int length = 0;
};

Day read_day(sqlite3* db) {
  Day day;
  Statement select = prepare(db, "SELECT nev, length(nev) FROM napok");
  if (!select) return day;
  EXPECT_EQ(sqlite3_step(select.get()), SQLITE_ROW) << sqlite3_errmsg(db);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
  if (text != nullptr) day.name.assign(text, sqlite3_column_bytes(select.get(), 0));
  day.length = sqlite3_column_int(select.get(), 1);
  EXPECT_EQ(sqlite3_step(select.get()), SQLITE_DONE);
  return day;
}

// A name with letters beyond ASCII, nine characters in eleven bytes.
const std::string kThursday = "Csütörtök";

// A path given as UTF-8, for std::filesystem.
fs::path utf8_path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// A path as UTF-8, as SQLite takes it (path.string() would be the ANSI code
// page on Windows).
std::string utf8_of(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

TEST(SqliteLinkTest, IsTheLibraryOfItsHeader) {
  EXPECT_STREQ(sqlite3_sourceid(), SQLITE_SOURCE_ID);
  EXPECT_EQ(sqlite3_libversion_number(), SQLITE_VERSION_NUMBER);
  EXPECT_EQ(sqlite3_threadsafe(), 1);
#ifdef _WIN32
  // Built by scripts/windows/deps.sh: nothing can make it load a DLL.
  EXPECT_TRUE(sqlite3_compileoption_used("OMIT_LOAD_EXTENSION"));
#endif
}

TEST(SqliteLinkTest, KeepsUtf8TextInAMemoryDatabase) {
  Database db = open_database(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  ASSERT_TRUE(db);
  write_day(db.get(), kThursday);
  const Day day = read_day(db.get());
  EXPECT_EQ(day.name, kThursday);
  EXPECT_EQ(day.length, 9);
}

// Runs in a fresh temporary folder whose name has accented letters, as a
// school's folder may have.
class SqliteFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
      fs::path candidate = fs::temp_directory_path() /
                           utf8_path("pelvida-sqlite-Őszi szünet-" + std::to_string(random()));
      if (fs::create_directory(candidate)) folder_ = candidate;
    }
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  fs::path folder_;
};

// The database is made under its very name, with a rollback journal (what
// SQLite does unless told otherwise), and found there again.
TEST_F(SqliteFileTest, OpensADatabaseByItsUtf8PathAgain) {
  const fs::path file = folder_ / utf8_path("napló.sqlite");
  {
    Database db = open_database(utf8_of(file), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(db);
    write_day(db.get(), kThursday);
    Statement journal = prepare(db.get(), "PRAGMA journal_mode");
    ASSERT_TRUE(journal);
    ASSERT_EQ(sqlite3_step(journal.get()), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0)),
                 "delete");
  }
  EXPECT_TRUE(fs::is_regular_file(file));
  Database db = open_database(utf8_of(file), SQLITE_OPEN_READONLY);
  ASSERT_TRUE(db);
  EXPECT_EQ(read_day(db.get()).name, kThursday);
}

}  // namespace
}  // namespace pelvida
