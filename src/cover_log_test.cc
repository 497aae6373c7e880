/*
 * Exercises the cover log through real SQLite files in a fresh temporary folder for each test.
 * Sample days are built with line() and hostile_day(), stored with the fixture's save(), and
 * compared after being read back through a newly opened or still open Log. Files that are no
 * proper log are made by altering the bytes of a saved one, and a log of the old layout is made by
 * running SQL directly, so both bypass the code under test. Error cases compare the whole
 * Hungarian message, so rewording a message in the log means changing it here too. The SQLite
 * library is called directly only where a Log could not make or show the state in question.
 */
#include "cover_log.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "working_folder_test.h"

namespace pelvida::cover_log {
namespace {

namespace fs = std::filesystem;

// A path in UTF-8, as the program has it, for std::filesystem.
fs::path utf8_path(const std::string& utf8) {
  // Going through char8_t makes std::filesystem read the bytes as UTF-8 on every platform; a plain
  // char path would be read in the local code page on Windows and miss folders with accented
  // names.
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Binary mode keeps Windows from translating line ends, so two results compare byte for byte. A
// file that cannot be opened gives an empty string, not an error.
std::string contents(const std::string& path) {
  std::ifstream in(utf8_path(path), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed by the
// end of the statement, and the file can be opened by SQLite right after. The folder must exist
// already, since a failed open passes silently.
void write(const std::string& path, const std::string& bytes) {
  std::ofstream(utf8_path(path), std::ios::binary) << bytes;
}

// Builds a line with fixed subject, classes and rooms, and a lesson text derived from the cell.
// What `substitute` means depends on `kind`: for a held line it is a list of codes parted by ", "
// that ends up in holders, and substitute stays empty; for other kinds it is stored whole, commas
// included.
CoverLine line(int period, std::vector<std::string> absent, std::string cell,
               std::string substitute, CoverLine::Kind kind = CoverLine::Kind::kCover,
               bool qualified = false) {
  CoverLine line;
  line.period = period;
  line.absent = std::move(absent);
  line.cell = cell;
  line.subject = "mat";
  line.classes = "9.A";
  line.rooms = "101";
  line.lesson = cell + ", osztály: 9.A, terem: 101";
  line.kind = kind;
  if (kind == CoverLine::Kind::kHeldByColleague) {
    // With "ABC, DEF" the first round finds the comma at 3, adds "ABC" and moves to 5; the second
    // finds none, takes the size 8 as the end, adds "DEF" and moves to 10, which ends the loop. An
    // empty text still gives one holder, an empty code.
    for (std::size_t start = 0; start <= substitute.size();) {
      const std::size_t comma = std::min(substitute.find(", ", start), substitute.size());
      line.holders.push_back(substitute.substr(start, comma - start));
      start = comma + 2;
    }
  } else {
    line.substitute = std::move(substitute);
  }
  line.qualified = qualified;
  return line;
}

// A day of every kind of line, and of texts no save should change: commas
// and spaces inside a code, quotes, semicolons, line ends, control
// characters, a NUL byte, bytes that are not UTF-8, long texts.
CoverDay hostile_day() {
  CoverDay day;
  day.date = {2026, 12, 15};
  // An empty range {} stands for the whole day. One code holds ", " itself and one is empty, so a
  // log that joined the codes into one text could not give this list back.
  day.away = {{"BAL", {}}, {"A, B", {4, 9}}, {"ŐRÜ", {1, 3}}, {"\x1B[2J", {5, 5}}, {"", {2, 7}}};
  day.classes_away = {{"11.B", {1, 4}}, {"9.A; drop table", {}}};
  // The periods of the seven lines run 1, 2, 2, 9, 4, 5, 6, out of order on purpose: a log that
  // sorted them by period instead of keeping their positions would fail the comparison.
  day.lines.push_back(line(1, {"BAL"}, "fiúk (mat)", "SZA", CoverLine::Kind::kCover, true));
  day.lines.push_back(
      line(2, {"A, B", "C"}, "<script>alert(1)</script>", "", CoverLine::Kind::kCancelled));
  day.lines.push_back(line(2, {"ŐRÜ"}, "a;b\"c\r\nd\x1B[2J", "ABC, DEF",
                           CoverLine::Kind::kHeldByColleague));
  // The length 3 is needed because a string made from the bare literal would stop at the NUL byte.
  // The cell of 5000 characters is longer than a 4096-byte page, so its row cannot fit on one.
  CoverLine odd = line(9, {std::string("N\0L", 3), "\xFF\xFE", ""}, std::string(5000, 'x'),
                       "=1+2");
  odd.classes = "";
  odd.rooms = "";
  // The literal is split because a hex escape takes in every hex digit after it: written as one,
  // "\x9B31" would be read as a single escape too large for a char.
  odd.subject = "\xC2\x9B" "31m";
  odd.subject_name = "matematika \"emelt\"";
  odd.group = "Fiú";
  odd.note = "terem: 105\r\n; '); --";
  odd.mark = CoverLine::Mark::kChanged;
  day.lines.push_back(odd);
  // Every code of a lesson held by five colleagues.
  day.lines.push_back(line(4, {"BAL"}, "tesi", "CCC, DDD, EEE, FFF, GGG",
                           CoverLine::Kind::kHeldByColleague));
  day.lines.back().mark = CoverLine::Mark::kNew;
  day.lines.push_back(line(5, {"BAL"}, "11.A (tesi)", "SZA", CoverLine::Kind::kMerged, true));
  day.lines.push_back(line(6, {"BAL"}, "11.B (mat)", "", CoverLine::Kind::kClassAway));
  return day;
}

// Gives the value inside a read, or marks the test as failed and gives a default one so that the
// test can go on. The reference points into `read`; when that is a temporary, the caller must copy
// the value or use it up within the same statement.
template <typename T>
const T& value_of(const Read<T>& read) {
  if (const Failure* failure = std::get_if<Failure>(&read)) {
    ADD_FAILURE() << failure->message;
    // Static, so that the reference returned outlives the call. For an Outcome this default equals
    // kDone, so a comparison with kDone would pass, but the failure recorded above still fails the
    // test.
    static const T none{};
    return none;
  }
  return std::get<T>(read);
}

// Runs in a fresh temporary folder and goes back to the old working folder.
class CoverLogTest : public InTemporaryFolderTest {
 protected:

  // Saves `day` into the log in `folder`, opened for writing afresh, in
  // place of the revision the log holds.
  void save(const std::string& folder, const CoverDay& day) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // with the day unsaved.
    Read<Log> opened = Log::open_for_writing(folder);
    ASSERT_TRUE(std::holds_alternative<Log>(opened)) << std::get<Failure>(opened).message;
    const std::optional<CoverDay> there = value_of(std::get<Log>(opened).read_day(day.date));
    // Passing the revision just read makes this a plain overwrite; 0 is what save_day expects for
    // a date the log does not hold. Tests about stale revisions call save_day themselves.
    const Read<Outcome> outcome = std::get<Log>(opened).save_day(day, there ? there->revision : 0);
    ASSERT_EQ(value_of(outcome), Outcome::kDone);
  }

  // The message of opening the log in `folder` for reading, or of reading
  // its month 2026-12; empty when neither fails.
  std::string reading_failure(const std::string& folder) {
    // Two steps are tried because some damage may show only once the rows are read, not on
    // opening. The first failure met is the one returned.
    Read<Log> opened = Log::open_for_reading(folder);
    if (const Failure* failure = std::get_if<Failure>(&opened)) return failure->message;
    Read<std::vector<CoverDay>> month = std::get<Log>(opened).read_days({2026, 12, 1}, {2026, 12, 31});
    if (const Failure* failure = std::get_if<Failure>(&month)) return failure->message;
    return "";
  }

  // The message of opening the log in `folder` for writing, or of saving a
  // day into it; empty when neither fails.
  std::string writing_failure(const std::string& folder) {
    // When nothing fails this really adds 2026-12-16 to the log. Only a Failure counts: a save
    // turned down as kChangedMeanwhile, because the date is there already, also gives an empty
    // message.
    Read<Log> opened = Log::open_for_writing(folder);
    if (const Failure* failure = std::get_if<Failure>(&opened)) return failure->message;
    CoverDay day;
    day.date = {2026, 12, 16};
    day.lines.push_back(line(3, {"KOV"}, "9.A (mat)", "SZA"));
    const Read<Outcome> outcome = std::get<Log>(opened).save_day(day, 0);
    if (const Failure* failure = std::get_if<Failure>(&outcome)) return failure->message;
    return "";
  }

};

TEST_F(CoverLogTest, ADaySavedIsReadBackByteForByte) {
  const CoverDay day = hostile_day();
  save("helyettesitesek", day);
  Read<Log> opened = Log::open_for_reading("helyettesitesek");
  ASSERT_TRUE(std::holds_alternative<Log>(opened));
  const Log& log = std::get<Log>(opened);
  EXPECT_TRUE(log.exists());
  const std::optional<CoverDay> read = value_of(log.read_day({2026, 12, 15}));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->date, day.date);
  EXPECT_EQ(read->away, day.away);
  EXPECT_EQ(read->classes_away, day.classes_away);
  EXPECT_EQ(read->lines, day.lines);
  EXPECT_EQ(read->revision, 1);
  // std::regex, not the matcher: GoogleTest on Windows has simple patterns
  // only.
  EXPECT_TRUE(std::regex_match(
      read->saved_at,
      std::regex("2[0-9]{3}-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
      << read->saved_at;
  // A date without a saved day must come back as no day at all, which differs from a saved day
  // that has no lines.
  EXPECT_EQ(value_of(log.read_day({2026, 12, 14})), std::nullopt);
}

TEST_F(CoverLogTest, ASaveReplacesTheLinesOfItsDateAndNoOther) {
  CoverDay first = hostile_day();
  save("helyettesitesek", first);
  CoverDay other;
  other.date = {2026, 12, 16};
  other.lines.push_back(line(4, {"X"}, "10.B (tör)", "Y"));
  save("helyettesitesek", other);
  CoverDay again;
  again.date = {2026, 12, 15};
  // One line takes the place of seven, so rows left over from positions 2 to 7 of the first save
  // would show up in the comparison below.
  again.lines.push_back(line(5, {"BAL", "SIM"}, "11.C (angol)", "", CoverLine::Kind::kCancelled));
  save("helyettesitesek", again);

  Read<Log> opened = Log::open_for_reading("helyettesitesek");
  ASSERT_TRUE(std::holds_alternative<Log>(opened));
  const std::vector<CoverDay> month = value_of(std::get<Log>(opened).read_days({2026, 12, 1}, {2026, 12, 31}));
  ASSERT_EQ(month.size(), 2u);
  EXPECT_EQ(month[0].date, again.date);
  EXPECT_EQ(month[0].lines, again.lines);
  EXPECT_EQ(month[1].date, other.date);
  EXPECT_EQ(month[1].lines, other.lines);
}

TEST_F(CoverLogTest, AMonthHoldsItsOwnDaysByDateAndADayMayHaveNoLines) {
  // Saved out of date order, with 2026-11-30 and 2027-01-01 lying just outside the month on either
  // side, while the 1st and the 31st test that both ends of the range are included.
  const Date dates[] = {{2027, 1, 1}, {2026, 12, 31}, {2026, 11, 30}, {2026, 12, 1},
                        {2026, 12, 9}, {2026, 12, 10}};
  for (const Date date : dates) {
    CoverDay day;
    day.date = date;
    // The 9th is saved with no lines. For the others day % 9 + 1 keeps the period within 1-9: the
    // 31st gives 4 + 1 = 5, the 10th gives 2.
    if (date.day != 9) day.lines.push_back(line(date.day % 9 + 1, {"A"}, date_text(date), "B"));
    // Neither the nested folders nor the log exist at the first save, so opening for writing has
    // to make the whole path, accented name included.
    save("a/b/helyettesítések", day);
  }
  Read<Log> opened = Log::open_for_reading("a/b/helyettesítések");
  ASSERT_TRUE(std::holds_alternative<Log>(opened));
  const std::vector<CoverDay> month = value_of(std::get<Log>(opened).read_days({2026, 12, 1}, {2026, 12, 31}));
  std::vector<Date> read;
  for (const CoverDay& day : month) read.push_back(day.date);
  EXPECT_EQ(read,
            (std::vector<Date>{{2026, 12, 1}, {2026, 12, 9}, {2026, 12, 10}, {2026, 12, 31}}));
  ASSERT_EQ(month.size(), 4u);
  EXPECT_TRUE(month[1].lines.empty());
  EXPECT_EQ(month[3].lines.at(0).cell, "2026-12-31");
  EXPECT_TRUE(value_of(std::get<Log>(opened).read_days({2026, 10, 1}, {2026, 10, 31})).empty());
}

TEST_F(CoverLogTest, AMissingLogReadsAsNothingSavedAndIsNotMade) {
  for (const std::string folder : {"helyettesitesek", "nincs/mappa"}) {
    Read<Log> opened = Log::open_for_reading(folder);
    ASSERT_TRUE(std::holds_alternative<Log>(opened)) << std::get<Failure>(opened).message;
    const Log& log = std::get<Log>(opened);
    EXPECT_FALSE(log.exists());
    EXPECT_EQ(log.path(), folder + "/naplo.sqlite");
    EXPECT_EQ(value_of(log.read_day({2026, 12, 15})), std::nullopt);
    EXPECT_TRUE(value_of(log.read_days({2026, 12, 1}, {2026, 12, 31})).empty());
  }
  // Looks at the whole temporary folder, so a folder, a log or a journal made by the reads above
  // would be caught.
  EXPECT_TRUE(fs::is_empty(root_));
  // A log opened for writing but never saved into is as good as none.
  ASSERT_TRUE(std::holds_alternative<Log>(Log::open_for_writing("helyettesitesek")));
  Read<Log> opened = Log::open_for_reading("helyettesitesek");
  ASSERT_TRUE(std::holds_alternative<Log>(opened));
  EXPECT_FALSE(std::get<Log>(opened).exists());
}

// The first bytes of a saved log, with the 4 bytes at `offset` (a field of
// the header, big-endian) set to `value`.
std::string with_header_field(std::string bytes, std::size_t offset, std::uint32_t value) {
  // The shifts run 24, 16, 8, 0, putting the highest byte first: the value 3 becomes 00 00 00 03.
  // The bytes are a copy, so the caller's log stays intact for the next case; they must reach at
  // least to offset + 4.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
  return bytes;
}

// Whatever stands where the log should be and is none (or is one this
// program may not touch) is reported, for reading and for writing, and
// left exactly as it was, with nothing beside it.
TEST_F(CoverLogTest, WhatIsNoLogIsReportedAndLeftAsItWas) {
  // The sample is saved in a folder of its own, since the folder under test is wiped for each
  // case.
  save("minta", hostile_day());
  const std::string log = contents("minta/naplo.sqlite");
  // The cases below garble the second 4096-byte page and cut more than a page off the end, so the
  // sample must be longer than two pages.
  ASSERT_GT(log.size(), 8192u);
  const std::string path = "helyettesitesek/naplo.sqlite";
  const std::string not_a_log =
      "A \"" + path + "\" fájl nem helyettesítési napló.";
  const std::string damaged = "A \"" + path + "\" napló sérült.";
  const std::string newer = "A \"" + path + "\" naplót a program egy újabb változata írta.";
  std::string garbled_page = log;
  // Overwrites 192 bytes of the second page but leaves its first 8 as they are. The file header
  // and the length stay right, so the damage can be found only by looking into the pages.
  for (std::size_t i = 4096 + 8; i < 4096 + 200; ++i) garbled_page[i] = '\x5A';
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  };
  // In SQLite's file header the application id stands at offset 68 and the user version at 60, so
  // these cases change one field of an otherwise sound log. "SQLite format 2" replaces exactly the
  // first 15 bytes, keeping the length. The cut takes 4196 bytes, leaving a file that ends in the
  // middle of a page.
  const Case cases[] = {
      {"a text file", "# Helyettesítések\nBAL SZA\n", not_a_log},
      {"a text file of a page", std::string(4096, 'x'), not_a_log},
      {"the header garbled", "SQLite format 2" + log.substr(15), not_a_log},
      {"another program's database", with_header_field(log, 68, 0), not_a_log},
      {"a newer log", with_header_field(log, 60, kSchemaVersion + 1), newer},
      {"a log without a version", with_header_field(log, 60, 0), damaged},
      {"cut short", log.substr(0, log.size() - 4096 - 100), damaged},
      {"a page garbled", garbled_page, damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from an empty folder, so that a file left beside the log by an earlier case
    // cannot sway the count at the end.
    fs::remove_all("helyettesitesek");
    fs::create_directory("helyettesitesek");
    write(path, c.bytes);
    // Reading and then writing are tried on the same file, and the bytes are compared only after
    // both, so a change made by either is caught.
    EXPECT_EQ(reading_failure("helyettesitesek"), c.message);
    EXPECT_EQ(writing_failure("helyettesitesek"), c.message);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full, binary bytes
    // and all, when they differ.
    EXPECT_TRUE(contents(path) == c.bytes) << "the file changed";
    // The log must be the only entry: a journal or other helper file left behind would make the
    // count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator("helyettesitesek"), fs::directory_iterator()),
              1);
  }
}

TEST_F(CoverLogTest, AFolderOrAFileInTheWayIsReported) {
  fs::create_directories("helyettesitesek/naplo.sqlite");
  const std::string folder_in_place =
      "A \"helyettesitesek/naplo.sqlite\" napló helyén egy mappa áll.";
  EXPECT_EQ(reading_failure("helyettesitesek"), folder_in_place);
  EXPECT_EQ(writing_failure("helyettesitesek"), folder_in_place);
  write("fajl", "x");
  // Here the record folder is itself a file, so no log can exist inside it. Reading takes that as
  // a missing log, while writing, which has to make the folder, must report it.
  EXPECT_EQ(reading_failure("fajl"), "");  // nothing saved there
  EXPECT_EQ(writing_failure("fajl"),
            "A \"fajl\" mappa nem hozható létre: egy fájl áll az útjában.");
  EXPECT_EQ(writing_failure("fajl/helyettesitesek"),
            "A \"fajl/helyettesitesek\" mappa nem hozható létre: egy fájl áll az útjában.");
  EXPECT_EQ(contents("fajl"), "x");
}

TEST_F(CoverLogTest, ASaveOfALogOpenedForReadingOrOfABadDayIsRefused) {
  save("helyettesitesek", hostile_day());
  Read<Log> opened = Log::open_for_reading("helyettesitesek");
  ASSERT_TRUE(std::holds_alternative<Log>(opened));
  // Revision 1 is the one the log holds, so the refusal can only come from how the log was opened.
  // A wrong revision would give an Outcome, not a Failure.
  ASSERT_TRUE(std::holds_alternative<Failure>(std::get<Log>(opened).save_day(hostile_day(), 1)));
  Read<Log> for_writing = Log::open_for_writing("helyettesitesek");
  ASSERT_TRUE(std::holds_alternative<Log>(for_writing));
  // Each bad day differs from a valid one in a single value: a date that does not exist, a period
  // past 9, and a range that ends before it starts.
  CoverDay bad_date = hostile_day();
  bad_date.date = {2026, 2, 30};
  CoverDay bad_period = hostile_day();
  bad_period.lines[1].period = 10;
  CoverDay bad_range = hostile_day();
  bad_range.away[1].periods = {5, 4};
  for (const CoverDay* bad : {&bad_date, &bad_period, &bad_range})
    EXPECT_TRUE(std::holds_alternative<Failure>(std::get<Log>(for_writing).save_day(*bad, 1)));
  // Read through the log opened before the refused saves, to show that none of them left a part of
  // its day behind.
  const std::optional<CoverDay> read = value_of(std::get<Log>(opened).read_day({2026, 12, 15}));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->lines, hostile_day().lines);
}

// A save or a deletion lands only on the revision of the day that was
// shown: one that another machine's save or deletion came before writes
// nothing, and says so.
TEST_F(CoverLogTest, AChangeLandsOnlyOnTheRevisionShown) {
  Read<Log> opened = Log::open_for_writing("helyettesitesek");
  ASSERT_TRUE(std::holds_alternative<Log>(opened));
  Log& log = std::get<Log>(opened);
  CoverDay first;
  first.date = {2026, 12, 15};
  first.lines.push_back(line(1, {"KOV"}, "9.A (mat)", "SZA"));
  CoverDay second = first;
  second.lines[0].kind = CoverLine::Kind::kCancelled;
  second.lines[0].substitute.clear();

  EXPECT_EQ(value_of(log.save_day(first, 0)), Outcome::kDone);
  // The log holds revision 1 by now, so 0, meaning the date was shown as not saved, is out of
  // date.
  EXPECT_EQ(value_of(log.save_day(second, 0)), Outcome::kChangedMeanwhile);
  // A number ahead of the log's is turned down as well: the revisions must be equal, it is not
  // enough to be as new.
  EXPECT_EQ(value_of(log.save_day(second, 2)), Outcome::kChangedMeanwhile);
  std::optional<CoverDay> read = value_of(log.read_day(first.date));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->lines, first.lines);
  EXPECT_EQ(read->revision, 1);

  EXPECT_EQ(value_of(log.save_day(second, 1)), Outcome::kDone);
  read = value_of(log.read_day(first.date));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->lines, second.lines);
  EXPECT_EQ(read->revision, 2);

  EXPECT_EQ(value_of(log.delete_day(first.date, 1)), Outcome::kChangedMeanwhile);
  EXPECT_TRUE(value_of(log.read_day(first.date)).has_value());
  EXPECT_EQ(value_of(log.delete_day(first.date, 2)), Outcome::kDone);
  EXPECT_EQ(value_of(log.read_day(first.date)), std::nullopt);
  // With the day gone the log holds no revision of the date, so deleting it a second time counts
  // as a change that came in between, not as done.
  EXPECT_EQ(value_of(log.delete_day(first.date, 2)), Outcome::kChangedMeanwhile);
  // Saved anew, the date starts again at its first revision.
  EXPECT_EQ(value_of(log.save_day(first, 0)), Outcome::kDone);
  EXPECT_EQ(value_of(log.read_day(first.date))->revision, 1);
}

TEST_F(CoverLogTest, TheLastDayBeforeADate) {
  for (const Date date : {Date{2026, 12, 10}, Date{2026, 12, 14}, Date{2026, 12, 16}}) {
    CoverDay day;
    day.date = date;
    // The days have a colleague away but no lines, so the search must go by the saved days
    // themselves and not by their lines.
    day.away = {{"KOV", {}}};
    save("helyettesitesek", day);
  }
  Read<Log> opened = Log::open_for_reading("helyettesitesek");
  ASSERT_TRUE(std::holds_alternative<Log>(opened));
  const Log& log = std::get<Log>(opened);
  struct Case {
    Date before;
    std::optional<Date> last;
  };
  // The date asked about is itself left out: asking before the 14th, which is saved, gives the
  // 10th. The third case crosses a year's end, and the last has no earlier day to find.
  const Case cases[] = {{{2026, 12, 15}, Date{2026, 12, 14}},
                        {{2026, 12, 14}, Date{2026, 12, 10}},
                        {{2027, 1, 4}, Date{2026, 12, 16}},
                        {{2026, 12, 10}, std::nullopt}};
  for (const Case& c : cases) {
    const std::optional<CoverDay> last = value_of(log.read_last_day_before(c.before));
    EXPECT_EQ(last ? std::optional<Date>(last->date) : std::nullopt, c.last) << date_text(c.before);
    if (last) {
      EXPECT_EQ(last->away, (std::vector<AwayTeacher>{{"KOV", {}}}));
    }
  }
}

// The layout of version 1, as the program's first release made it.
constexpr const char* kVersion1Log = R"sql(
CREATE TABLE day (date TEXT NOT NULL PRIMARY KEY, saved_at TEXT NOT NULL);
CREATE TABLE line (
  date TEXT NOT NULL REFERENCES day (date) ON DELETE CASCADE,
  position INTEGER NOT NULL, period INTEGER NOT NULL CHECK (period BETWEEN 1 AND 9),
  lesson TEXT NOT NULL, cell TEXT NOT NULL, subject TEXT NOT NULL, classes TEXT NOT NULL,
  rooms TEXT NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('cover', 'cancelled', 'held')),
  substitute TEXT NOT NULL, qualified INTEGER NOT NULL CHECK (qualified IN (0, 1)),
  PRIMARY KEY (date, position));
CREATE TABLE absent (
  date TEXT NOT NULL, position INTEGER NOT NULL, rank INTEGER NOT NULL, code TEXT NOT NULL,
  PRIMARY KEY (date, position, rank),
  FOREIGN KEY (date, position) REFERENCES line (date, position) ON DELETE CASCADE);
PRAGMA application_id = 1885695094;
PRAGMA user_version = 1;
INSERT INTO day VALUES ('2026-12-14', '2026-12-14 07:31:02'), ('2026-12-15', '2026-12-15 10:05:31');
INSERT INTO line VALUES
  ('2026-12-14', 1, 2, '9.A (mat), terem: 101', '9.A (mat)', 'mat', '9.A', '101', 'cover', 'SZA', 1),
  ('2026-12-14', 2, 3, 'Fiú (tesi)', 'Fiú (tesi)', 'tesi', '9.B', '', 'held', 'CCC, DDD, EEE és még 1', 0),
  ('2026-12-15', 1, 1, '10.C (fiz)', '10.C (fiz)', 'fiz', '10.C', '', 'cancelled', '', 0),
  ('2026-12-15', 2, 4, '9.B (ang)', '9.B (ang)', 'ang', '9.B', '', 'held', 'MÉS', 0);
INSERT INTO absent VALUES ('2026-12-14', 1, 1, 'KOV'), ('2026-12-14', 2, 1, 'KOV'),
  ('2026-12-14', 2, 2, 'BAL'), ('2026-12-15', 1, 1, 'BAL'), ('2026-12-15', 2, 1, 'OLA');
)sql";

// A log of version 1 is read as it is, and the first opening to write
// brings it up to this version in place, every day and line kept: its
// held lines' colleagues a code each (those the old screen text had
// already cut off stay lost), who was away from its lines, its time of
// save, a first revision.
TEST_F(CoverLogTest, ALogOfVersion1IsReadAndUpgradedInPlace) {
  // The old log is made through SQLite directly, since the program itself writes only the current
  // layout. SQLite creates a missing file but not its folder, hence the folder first.
  fs::create_directory("helyettesitesek");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open("helyettesitesek/naplo.sqlite", &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, kVersion1Log, nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);

  // The lambda returns the days by value, copying them before the temporary that read_days gives
  // is destroyed.
  auto all_days = [](const Log& log) {
    return value_of(log.read_days({2026, 1, 1}, {2026, 12, 31}));
  };
  std::vector<CoverDay> expected(2);
  expected[0].date = {2026, 12, 14};
  expected[0].saved_at = "2026-12-14 07:31:02";
  expected[0].revision = 1;
  // Worked out from the lines' absent teachers, in the order they are first named and each once:
  // KOV stands in both lines of the 14th but appears here a single time, before BAL.
  expected[0].away = {{"KOV", {}}, {"BAL", {}}};
  expected[0].lines = {line(2, {"KOV"}, "9.A (mat)", "SZA", CoverLine::Kind::kCover, true),
                       line(3, {"KOV", "BAL"}, "Fiú (tesi)", "CCC, DDD, EEE",
                            CoverLine::Kind::kHeldByColleague)};
  // line() would build "9.A (mat), osztály: 9.A, terem: 101", but the old row holds a shorter
  // text.
  expected[0].lines[0].lesson = "9.A (mat), terem: 101";
  // Written out in the order of CoverLine's fields, because line() would fill in "mat", "9.A" and
  // "101" where the old row has "tesi", "9.B" and no room. The old text "CCC, DDD, EEE és még 1"
  // yields three holders; its tail counts a colleague whose code was not kept, and must not turn
  // into a code.
  expected[0].lines[1] = {3, {"KOV", "BAL"}, "Fiú (tesi)", "Fiú (tesi)", "tesi", "", "", "9.B",
                          "", CoverLine::Kind::kHeldByColleague, "", {"CCC", "DDD", "EEE"},
                          false, "", CoverLine::Mark::kSame};
  expected[1].date = {2026, 12, 15};
  expected[1].saved_at = "2026-12-15 10:05:31";
  expected[1].revision = 1;
  expected[1].away = {{"BAL", {}}, {"OLA", {}}};
  expected[1].lines = {{1, {"BAL"}, "10.C (fiz)", "10.C (fiz)", "fiz", "", "", "10.C", "",
                        CoverLine::Kind::kCancelled, "", {}, false, "", CoverLine::Mark::kSame},
                       {4, {"OLA"}, "9.B (ang)", "9.B (ang)", "ang", "", "", "9.B", "",
                        CoverLine::Kind::kHeldByColleague, "", {"MÉS"}, false, "",
                        CoverLine::Mark::kSame}};
  {
    Read<Log> opened = Log::open_for_reading("helyettesitesek");
    ASSERT_TRUE(std::holds_alternative<Log>(opened)) << std::get<Failure>(opened).message;
    EXPECT_EQ(all_days(std::get<Log>(opened)), expected);
  }
  // Taken after the reading log has gone out of scope and before the one for writing is opened, so
  // the difference found later is the upgrade's doing.
  const std::string old_bytes = contents("helyettesitesek/naplo.sqlite");
  {
    // Nothing is saved in this block: opening for writing must do the upgrade by itself, and the
    // same open log must then read the days in the new layout.
    Read<Log> opened = Log::open_for_writing("helyettesitesek");
    ASSERT_TRUE(std::holds_alternative<Log>(opened)) << std::get<Failure>(opened).message;
    EXPECT_EQ(all_days(std::get<Log>(opened)), expected);
  }
  EXPECT_NE(contents("helyettesitesek/naplo.sqlite"), old_bytes);
  ASSERT_EQ(sqlite3_open("helyettesitesek/naplo.sqlite", &db), SQLITE_OK);
  sqlite3_stmt* version = nullptr;
  // The version is asked of SQLite directly, because a Log reads both layouts to the same days and
  // would not show which one the file has.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(version, 0), kSchemaVersion);
  // The statement has to be finalized first: sqlite3_close refuses to close a connection that
  // still has one, and the file would stay open.
  sqlite3_finalize(version);
  sqlite3_close(db);
  // Read again as a log of this version, and saved into as one.
  Read<Log> opened = Log::open_for_reading("helyettesitesek");
  ASSERT_TRUE(std::holds_alternative<Log>(opened));
  EXPECT_EQ(all_days(std::get<Log>(opened)), expected);
  CoverDay third;
  third.date = {2026, 12, 16};
  save("helyettesitesek", third);
  // `opened` was opened before the third day was saved through another connection, so finding
  // three days shows that an open log sees later saves and did not block this one.
  EXPECT_EQ(all_days(std::get<Log>(opened)).size(), 3u);
}

}  // namespace
}  // namespace pelvida::cover_log
