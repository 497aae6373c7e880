#include "platform/folder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace pelvida::folder {
namespace {

namespace fs = std::filesystem;

// Runs in a fresh temporary folder and goes back to the old working folder.
class ChangeDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    char name[] = "/tmp/pelvida-folder-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = name;
    fs::create_directory(root_ / "iskola");
    std::ofstream(root_ / "fajl.txt") << "x";
    fs::current_path(root_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(root_);
  }

  fs::path old_;
  fs::path root_;
};

TEST_F(ChangeDirectoryTest, SaysWhatBecameOfEachKindOfPath) {
  struct Case {
    std::string path;
    Change expected;
  };
  const Case cases[] = {
      {"nincs", Change::kMissing},
      {(root_ / "nincs" / "asc").string(), Change::kMissing},
      {"", Change::kMissing},
      {"fajl.txt", Change::kNotAFolder},
      {(root_ / "fajl.txt" / "asc").string(), Change::kNotAFolder},
      {std::string(300, 'a'), Change::kRefused},  // a name longer than any allowed
      {"iskola", Change::kDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("path \"" + c.path + "\"");
    fs::path before = fs::current_path();
    EXPECT_EQ(change_directory(c.path), c.expected);
    if (c.expected != Change::kDone) {
      EXPECT_EQ(fs::current_path(), before);
    }
  }
  EXPECT_EQ(fs::current_path(), fs::canonical(root_ / "iskola"));
}

}  // namespace
}  // namespace pelvida::folder
