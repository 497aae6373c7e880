/*
 * Runs the file functions on real files, links, pipes and folders in a temporary folder that each
 * test gets for itself. Tests of writing check three things in turn: the value returned, the bytes
 * now in the file, and the list of names in the folder, which would betray a temporary file left
 * behind. Content is read back with standard streams, so a fault in reading cannot hide one in
 * writing. Failures that need a changed process, a size limit or a user without privileges, are
 * provoked outside the test process or through a helper for that purpose.
 */
#include "platform/file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/as_nobody_posix.h"

namespace pelvida::file {
namespace {

using ::testing::HasSubstr;

// The fixture for reading and, under a second name, for writing: it makes a fresh folder before
// each test and deletes it afterwards, whether the test passed or not.
class ReadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/pelvida_file_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  // Links are removed as links and not followed, so those that tests make to /dev/zero and
  // /dev/null leave the devices alone.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The message read_file() gives for `path`; fails the test when it gives
  // anything else.
  std::string unreadable_message(const std::string& path) {
    try {
      read_file(path);
      ADD_FAILURE() << "no exception";
    } catch (const Unreadable& unreadable) {
      return unreadable.message;
    } catch (const Missing&) {
      ADD_FAILURE() << "Missing";
    }
    // Reached after a failure has been recorded; the empty text lets the caller carry on.
    return "";
  }

  // The temporary folder's path, without a slash at the end, so tests append "/name".
  std::string dir_;
};

TEST_F(ReadFileTest, ReadsTheWholeFileByteForByte) {
  // The length 14 keeps the zero byte and the x after it. F5 cannot occur in UTF-8, and together
  // with "\r\n" it shows that reading neither decodes nor translates line ends.
  std::string bytes = std::string("<t a=\"\xF5\"/>\r\n\0x", 14) + std::string(200000, 'z');
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read.
  std::ofstream(dir_ + "/asc.xml", std::ios::binary) << bytes;
  EXPECT_EQ(read_file(dir_ + "/asc.xml"), bytes);
}

TEST_F(ReadFileTest, EmptyFileGivesEmptyText) {
  std::ofstream(dir_ + "/asc.xml", std::ios::binary).flush();
  EXPECT_EQ(read_file(dir_ + "/asc.xml"), "");
}

TEST_F(ReadFileTest, FollowsALinkToARegularFile) {
  std::ofstream(dir_ + "/real.xml", std::ios::binary) << "<timetable/>";
  std::filesystem::create_symlink(dir_ + "/real.xml", dir_ + "/asc.xml");
  EXPECT_EQ(read_file(dir_ + "/asc.xml"), "<timetable/>");
}

TEST_F(ReadFileTest, MissingFileOrFolderIsMissing) {
  std::ofstream(dir_ + "/plain", std::ios::binary) << "x";
  std::filesystem::create_symlink(dir_ + "/nowhere", dir_ + "/dangling");
  // Four ways to be missing: no such file, no such folder, a regular file where a folder should be
  // (ENOTDIR, where the others give ENOENT), and a link to nothing.
  for (const std::string& path : {dir_ + "/asc.xml", dir_ + "/asc/asc.xml",
                                  dir_ + "/plain/asc.xml", dir_ + "/dangling"}) {
    SCOPED_TRACE(path);
    try {
      read_file(path);
      ADD_FAILURE() << "no exception";
    } catch (const Missing& missing) {
      // The path reported is the one asked for, also for the dangling link, not the link's target.
      EXPECT_EQ(missing.path, path);
    } catch (const Unreadable& unreadable) {
      ADD_FAILURE() << "Unreadable: " << unreadable.message;
    }
  }
}

TEST_F(ReadFileTest, FolderInPlaceOfTheFileIsUnreadable) {
  std::filesystem::create_directory(dir_ + "/asc.xml");
  EXPECT_EQ(unreadable_message(dir_ + "/asc.xml"),
            "Az \"" + dir_ + "/asc.xml\" fájl nem olvasható: a helyén egy mappa áll.");
}

// A pipe would make a reader wait for a writer for ever, and a device such as
// /dev/zero never ends: only regular files are read, and nothing waits.
TEST_F(ReadFileTest, PipesAndDevicesAreUnreadableAtOnce) {
  // No writer ever opens this pipe, so a blocking open would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((dir_ + "/fifo.xml").c_str(), 0600), 0);
  // Links stand in for devices, because making a device node takes privileges.
  std::filesystem::create_symlink("/dev/zero", dir_ + "/zero.xml");
  std::filesystem::create_symlink("/dev/null", dir_ + "/null.xml");
  for (const char* name : {"/fifo.xml", "/zero.xml", "/null.xml"}) {
    SCOPED_TRACE(name);
    EXPECT_THAT(unreadable_message(dir_ + name), HasSubstr("nem közönséges fájl"));
  }
}

// The names in the folder `dir`, sorted.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  // A directory iterator promises no order, and the callers compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened also gives "", so an empty result does not prove that the file
// exists; names_in() shows that.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

using WriteFileTest = ReadFileTest;

TEST_F(WriteFileTest, WritesTheWholeFileAndReplacesAnOldOne) {
  // The literal is split after \xBF because the letter a is a hexadecimal digit and would be taken
  // into the escape. The length 10 keeps the zero byte and the 1B behind it.
  const std::string bytes =
      std::string("\xEF\xBB\xBF" "a;b\r\n\0\x1B", 10) + std::string(300000, 'z');
  EXPECT_EQ(write_file(dir_ + "/2026-12.csv", bytes), std::nullopt);
  EXPECT_EQ(contents(dir_ + "/2026-12.csv"), bytes);
  // Three bytes replace 300010, so any tail of the old content would show.
  EXPECT_EQ(write_file(dir_ + "/2026-12.csv", "new"), std::nullopt);
  EXPECT_EQ(contents(dir_ + "/2026-12.csv"), "new");
  // With nothing to write, the file must still be created.
  EXPECT_EQ(write_file(dir_ + "/empty.html", ""), std::nullopt);
  EXPECT_EQ(contents(dir_ + "/empty.html"), "");
  // Nothing else is left in the folder.
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"2026-12.csv", "empty.html"}));
}

TEST_F(WriteFileTest, AFailureNamesTheFileAndLeavesTheOldOneAndNothingElse) {
  std::filesystem::create_directory(dir_ + "/2026-12.csv");
  // The file inside lets the end of the test show that the folder's content was kept.
  std::ofstream(dir_ + "/2026-12.csv/x") << "x";
  struct Case {
    std::string path;
    std::string message;
  };
  // The two cases fail at opposite ends of write_file(). A folder in the way stops the final
  // rename, when the temporary file is already complete and has to be removed; a missing folder
  // stops the creation of the temporary file.
  const Case cases[] = {
      {dir_ + "/2026-12.csv",
       "A \"" + dir_ + "/2026-12.csv\" fájl nem írható: a helyén egy mappa áll."},
      {dir_ + "/nincs/2026-12.csv",
       "A \"" + dir_ + "/nincs/2026-12.csv\" fájl nem írható: nincs meg a mappája."},
  };
  for (const Case& c : cases) {
    const std::optional<WriteFailure> failure = write_file(c.path, "bytes");
    ASSERT_TRUE(failure.has_value()) << c.path;
    EXPECT_EQ(failure->message, c.message);
  }
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"2026-12.csv"}));
  EXPECT_EQ(names_in(dir_ + "/2026-12.csv"), (std::vector<std::string>{"x"}));
}

// A disk that fills up as the file is written, made here by a limit on the
// size of any file the process writes (in a process of its own): the old
// file stays whole, and no part of the new one is left.
TEST_F(WriteFileTest, ADiskFullMidwayLeavesTheOldFile) {
  const std::string path = dir_ + "/2026-12-15.html";
  std::ofstream(path, std::ios::binary) << "old sheet";
  // The limit is set in a child because it holds for the whole process, and a lowered hard limit
  // cannot be raised again without privileges.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit(), so it runs no TearDown() and cannot delete the folder the
  // parent is about to inspect.
  if (child == 0) {
    // Passing the limit normally kills the process with SIGXFSZ; with the signal ignored, write()
    // returns an error instead, which write_file() can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{10000, 10000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The first write() stores 10000 of the 50000 bytes and the next one fails, so the failure
    // comes with a part on disk. The error is EFBIG, not ENOSPC, which is why just the start of
    // the message is compared.
    const std::optional<WriteFailure> failure = write_file(path, std::string(50000, 'x'));
    ::_exit(failure && failure->message.starts_with("A \"" + path + "\" fájl nem írható: ")
                ? 0
                : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code means something only if the child exited by itself, so WIFEXITED is asked first.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no failure said";
  EXPECT_EQ(contents(path), "old sheet");
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"2026-12-15.html"}));
}

// A removed file is gone; one that is not there is no failure; a folder in
// its place is reported, and stays.
TEST_F(WriteFileTest, RemoveFileRemovesAFileAndReportsAFolder) {
  std::ofstream(dir_ + "/2026-12-15.html") << "sheet";
  // The first call deletes the file; the second finds none, and the third not even the folder.
  // Both of these end in ENOENT, which counts as done.
  EXPECT_EQ(remove_file(dir_ + "/2026-12-15.html"), std::nullopt);
  EXPECT_EQ(remove_file(dir_ + "/2026-12-15.html"), std::nullopt);
  EXPECT_EQ(remove_file(dir_ + "/nincs/2026-12-15.html"), std::nullopt);
  std::filesystem::create_directory(dir_ + "/2026-12-16.html");
  const std::optional<WriteFailure> failure = remove_file(dir_ + "/2026-12-16.html");
  ASSERT_TRUE(failure.has_value());
  // The same writing of messages serves removal, with "törölhető" as the verb.
  EXPECT_EQ(failure->message,
            "A \"" + dir_ + "/2026-12-16.html\" fájl nem törölhető: a helyén egy mappa áll.");
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"2026-12-16.html"}));
}

TEST_F(WriteFileTest, AFolderWithoutWritePermissionIsRefused) {
  const std::string folder = dir_ + "/csak olvasható";
  std::filesystem::create_directory(folder);
  // The old file is written before the folder loses its write permission. The outer folder is
  // opened to others too, as mkdtemp() makes it for its owner alone and another user could not get
  // through it.
  std::ofstream(folder + "/a.csv") << "old";
  ::chmod(dir_.c_str(), 0755);
  ::chmod(folder.c_str(), 0555);
  const std::string expected =
      "A \"" + folder + "/a.csv\" fájl nem írható: nincs írási jogosultság.";
  // Root passes over permission bits, so the call has to run as an unprivileged user. What the
  // lambda finds comes back as a number: 0 for the exact message, 1 for anything else.
  const int status = unprivileged::status_of([&] {
    const std::optional<WriteFailure> failure = write_file(folder + "/a.csv", "new");
    return failure && failure->message == expected ? 0 : 1;
  });
  ::chmod(folder.c_str(), 0755);
  // The skip comes after the folder is writable again, as TearDown() may otherwise be unable to
  // delete a.csv.
  if (status == unprivileged::kCannotDropPrivileges)
    GTEST_SKIP() << "cannot run as the user nobody";
  EXPECT_EQ(status, 0) << "not said: " << expected;
  EXPECT_EQ(contents(folder + "/a.csv"), "old");
  EXPECT_EQ(names_in(folder), (std::vector<std::string>{"a.csv"}));
}

TEST_F(WriteFileTest, MakeFileMakesAnEmptyFileAndKeepsOneThatIsThere) {
  EXPECT_EQ(make_file(dir_ + "/naplo.sqlite"), std::nullopt);
  EXPECT_EQ(contents(dir_ + "/naplo.sqlite"), "");
  // Content is put in so that a second make_file() that emptied the file would be noticed.
  ASSERT_EQ(write_file(dir_ + "/naplo.sqlite", "log"), std::nullopt);
  EXPECT_EQ(make_file(dir_ + "/naplo.sqlite"), std::nullopt);
  EXPECT_EQ(contents(dir_ + "/naplo.sqlite"), "log");
  // An existing file is no failure, but a missing folder is: make_file() does not create folders.
  const std::optional<WriteFailure> failure = make_file(dir_ + "/nincs/naplo.sqlite");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->message,
            "A \"" + dir_ + "/nincs/naplo.sqlite\" fájl nem írható: nincs meg a mappája.");
}

TEST_F(ReadFileTest, KindOfEachPath) {
  std::ofstream(dir_ + "/plain") << "x";
  std::filesystem::create_directory(dir_ + "/folder");
  ASSERT_EQ(::mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir_ + "/plain", dir_ + "/link");
  std::filesystem::create_symlink(dir_ + "/nowhere", dir_ + "/dangling");
  struct Case {
    std::string path;
    Kind kind;
  };
  // A link counts as what it leads to, so "/link" is a file and "/dangling" is missing. "/plain/a"
  // fails with ENOTDIR and the empty path with ENOENT, and both count as missing.
  const Case cases[] = {
      {dir_ + "/plain", Kind::kFile},       {dir_ + "/link", Kind::kFile},
      {dir_ + "/folder", Kind::kFolder},    {dir_ + "/fifo", Kind::kOther},
      {dir_ + "/nincs", Kind::kMissing},    {dir_ + "/nincs/a", Kind::kMissing},
      {dir_ + "/plain/a", Kind::kMissing},  {dir_ + "/dangling", Kind::kMissing},
      {"/dev/null", Kind::kOther},          {"", Kind::kMissing},
  };
  for (const Case& c : cases) EXPECT_EQ(kind_of(c.path), c.kind) << c.path;
}

}  // namespace
}  // namespace pelvida::file
