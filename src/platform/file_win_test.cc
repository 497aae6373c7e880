#include <windows.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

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

}  // namespace
}  // namespace pelvida::file
