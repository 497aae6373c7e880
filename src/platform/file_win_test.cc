#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/file.h"

namespace pelvida::file {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Paths in UTF-8, as the program has them; std::filesystem would take a
// narrow string in the ANSI code page.
fs::path utf8_path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string utf8_string(const fs::path& path) {
  std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

class ReadFileTest : public ::testing::Test {
 protected:
  // A new folder of the test's own, with an accented name.
  void SetUp() override {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
      fs::path dir = fs::temp_directory_path() /
                     utf8_path("pelvida órarend " + std::to_string(random()));
      if (fs::create_directory(dir)) dir_ = utf8_string(dir);
    }
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fs::remove_all(utf8_path(dir_)); }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(utf8_path(dir_ + "/" + name), std::ios::binary) << bytes;
  }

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
    return "";
  }

  std::string dir_;  // UTF-8
};

// No text mode: "\r\n" stays, and a Ctrl-Z byte does not end the file.
TEST_F(ReadFileTest, ReadsTheWholeFileByteForByte) {
  std::string bytes =
      std::string("<t a=\"\xF5\"/>\r\n\x1A\0x", 15) + std::string(200000, 'z');
  write("asc.xml", bytes);
  EXPECT_EQ(read_file(dir_ + "/asc.xml"), bytes);
  EXPECT_EQ(read_file(dir_ + "\\asc.xml"), bytes);
}

TEST_F(ReadFileTest, EmptyFileGivesEmptyText) {
  write("asc.xml", "");
  EXPECT_EQ(read_file(dir_ + "/asc.xml"), "");
}

TEST_F(ReadFileTest, FolderAndFileNamesInAnyScript) {
  fs::create_directory(utf8_path(dir_ + "/ősz ΑΩ 時間"));
  write("ősz ΑΩ 時間/órarend.xml", "<timetable/>");
  EXPECT_EQ(read_file(dir_ + "/ősz ΑΩ 時間/órarend.xml"), "<timetable/>");
}

// The timetabling program may still hold the export open for writing.
TEST_F(ReadFileTest, ReadsAFileAnotherProgramHoldsOpenForWriting) {
  write("asc.xml", "<timetable/>");
  HANDLE writer = CreateFileW(utf8_path(dir_ + "/asc.xml").c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(read_file(dir_ + "/asc.xml"), "<timetable/>");
  CloseHandle(writer);
}

TEST_F(ReadFileTest, MissingFileOrFolderIsMissing) {
  write("plain", "x");
  for (const std::string& path :
       {dir_ + "/asc.xml", dir_ + "/asc/asc.xml", dir_ + "/plain/asc.xml", std::string()}) {
    SCOPED_TRACE(path);
    try {
      read_file(path);
      ADD_FAILURE() << "no exception";
    } catch (const Missing& missing) {
      EXPECT_EQ(missing.path, path);
    } catch (const Unreadable& unreadable) {
      ADD_FAILURE() << "Unreadable: " << unreadable.message;
    }
  }
}

TEST_F(ReadFileTest, FolderInPlaceOfTheFileIsUnreadable) {
  fs::create_directory(utf8_path(dir_ + "/asc.xml"));
  EXPECT_EQ(unreadable_message(dir_ + "/asc.xml"),
            "Az \"" + dir_ + "/asc.xml\" fájl nem olvasható: a helyén egy mappa áll.");
}

// A device's name reads like a file's in any folder: NUL is no export.
TEST_F(ReadFileTest, DevicesAreUnreadable) {
  EXPECT_THAT(unreadable_message(dir_ + "/NUL"), HasSubstr("nem közönséges fájl"));
}

std::string contents(const std::string& path) {
  std::ifstream in(utf8_path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in the folder `dir`, sorted, in UTF-8.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(utf8_path(dir)))
    names.push_back(utf8_string(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

using WriteFileTest = ReadFileTest;

// No text mode: "\n" stays "\n".
TEST_F(WriteFileTest, WritesTheWholeFileAndReplacesAnOldOne) {
  const std::string bytes =
      std::string("\xEF\xBB\xBF" "a;b\r\n\n\x1A\0x", 11) + std::string(300000, 'z');
  EXPECT_EQ(write_file(dir_ + "/ősz 2026-12.csv", bytes), std::nullopt);
  EXPECT_EQ(contents(dir_ + "/ősz 2026-12.csv"), bytes);
  EXPECT_EQ(write_file(dir_ + "\\ősz 2026-12.csv", "new"), std::nullopt);
  EXPECT_EQ(contents(dir_ + "/ősz 2026-12.csv"), "new");
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"ősz 2026-12.csv"}));
}

// A spreadsheet holding the file open keeps it from being replaced.
TEST_F(WriteFileTest, AFailureNamesTheFileAndLeavesTheOldOneAndNothingElse) {
  fs::create_directory(utf8_path(dir_ + "/mappa.csv"));
  write("nyitott.csv", "old");
  HANDLE reader = CreateFileW(utf8_path(dir_ + "/nyitott.csv").c_str(), GENERIC_READ, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  struct Case {
    std::string path;
    std::string why;
  };
  const Case cases[] = {
      {dir_ + "/mappa.csv", "a helyén egy mappa áll"},
      {dir_ + "/nincs/a.csv", "nincs meg a mappája"},
      {dir_ + "/nyitott.csv", "más program tartja nyitva"},
  };
  for (const Case& c : cases) {
    const std::optional<WriteFailure> failure = write_file(c.path, "bytes");
    ASSERT_TRUE(failure.has_value()) << c.path;
    // Replacing a file another program holds open is a sharing violation
    // on some systems and a denied access on others (Wine among them).
    if (c.why == "más program tartja nyitva" &&
        failure->message == "A \"" + c.path + "\" fájl nem írható: nincs írási jogosultság.")
      continue;
    EXPECT_EQ(failure->message, "A \"" + c.path + "\" fájl nem írható: " + c.why + ".");
  }
  CloseHandle(reader);
  EXPECT_EQ(contents(dir_ + "/nyitott.csv"), "old");
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"mappa.csv", "nyitott.csv"}));
}

TEST_F(WriteFileTest, MakeFileMakesAnEmptyFileAndKeepsOneThatIsThere) {
  EXPECT_EQ(make_file(dir_ + "/naplo.sqlite"), std::nullopt);
  EXPECT_EQ(contents(dir_ + "/naplo.sqlite"), "");
  ASSERT_EQ(write_file(dir_ + "/naplo.sqlite", "log"), std::nullopt);
  EXPECT_EQ(make_file(dir_ + "/naplo.sqlite"), std::nullopt);
  EXPECT_EQ(contents(dir_ + "/naplo.sqlite"), "log");
  const std::optional<WriteFailure> failure = make_file(dir_ + "/nincs/naplo.sqlite");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->message,
            "A \"" + dir_ + "/nincs/naplo.sqlite\" fájl nem írható: nincs meg a mappája.");
}

// A removed file is gone; one that is not there is no failure; a folder in
// its place is reported, and stays.
TEST_F(WriteFileTest, RemoveFileRemovesAFileAndReportsAFolder) {
  write("2026-12-15.html", "sheet");
  EXPECT_EQ(remove_file(dir_ + "/2026-12-15.html"), std::nullopt);
  EXPECT_EQ(remove_file(dir_ + "/2026-12-15.html"), std::nullopt);
  EXPECT_EQ(remove_file(dir_ + "/nincs/2026-12-15.html"), std::nullopt);
  fs::create_directory(utf8_path(dir_ + "/2026-12-16.html"));
  const std::optional<WriteFailure> failure = remove_file(dir_ + "/2026-12-16.html");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->message,
            "A \"" + dir_ + "/2026-12-16.html\" fájl nem törölhető: a helyén egy mappa áll.");
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"2026-12-16.html"}));
}

TEST_F(ReadFileTest, KindOfEachPath) {
  write("plain", "x");
  fs::create_directory(utf8_path(dir_ + "/ősz"));
  struct Case {
    std::string path;
    Kind kind;
  };
  const Case cases[] = {
      {dir_ + "/plain", Kind::kFile},      {dir_ + "/ősz", Kind::kFolder},
      {dir_ + "/nincs", Kind::kMissing},   {dir_ + "/nincs/a", Kind::kMissing},
      {dir_ + "/plain/a", Kind::kMissing}, {"", Kind::kMissing},
  };
  for (const Case& c : cases) EXPECT_EQ(kind_of(c.path), c.kind) << c.path;
}

}  // namespace
}  // namespace pelvida::file
