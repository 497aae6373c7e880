#include "platform/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelvida::file {
namespace {

using ::testing::HasSubstr;

class ReadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pelvida_file_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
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
    return "";
  }

  std::string dir_;
};

TEST_F(ReadFileTest, ReadsTheWholeFileByteForByte) {
  std::string bytes = std::string("<t a=\"\xF5\"/>\r\n\0x", 14) + std::string(200000, 'z');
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
  for (const std::string& path : {dir_ + "/asc.xml", dir_ + "/asc/asc.xml",
                                  dir_ + "/plain/asc.xml", dir_ + "/dangling"}) {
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
  std::filesystem::create_directory(dir_ + "/asc.xml");
  EXPECT_EQ(unreadable_message(dir_ + "/asc.xml"),
            "Az \"" + dir_ + "/asc.xml\" fájl nem olvasható: a helyén egy mappa áll.");
}

// A pipe would make a reader wait for a writer for ever, and a device such as
// /dev/zero never ends: only regular files are read, and nothing waits.
TEST_F(ReadFileTest, PipesAndDevicesAreUnreadableAtOnce) {
  ASSERT_EQ(::mkfifo((dir_ + "/fifo.xml").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir_ + "/zero.xml");
  std::filesystem::create_symlink("/dev/null", dir_ + "/null.xml");
  for (const char* name : {"/fifo.xml", "/zero.xml", "/null.xml"}) {
    SCOPED_TRACE(name);
    EXPECT_THAT(unreadable_message(dir_ + name), HasSubstr("nem közönséges fájl"));
  }
}

}  // namespace
}  // namespace pelvida::file
