#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/folder.h"

namespace pelvida::folder {
namespace {

namespace fs = std::filesystem;

// A path in UTF-8, as the program has it, for std::filesystem.
fs::path utf8_path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Runs in a fresh temporary folder and goes back to the old working folder.
class ChangeDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
      fs::path dir = fs::temp_directory_path() / ("pelvida-folder-" + std::to_string(random()));
      if (fs::create_directory(dir)) root_ = dir;
    }
    ASSERT_FALSE(root_.empty());
    fs::create_directory(root_ / utf8_path("iskola ősz"));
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

// (A name longer than any allowed is refused by Windows, but Wine says it
// does not exist: no case for it.)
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
      {"iskola ősz", Change::kDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("path \"" + c.path + "\"");
    fs::path before = fs::current_path();
    EXPECT_EQ(change_directory(c.path), c.expected);
    if (c.expected != Change::kDone) {
      EXPECT_EQ(fs::current_path(), before);
    }
  }
  EXPECT_EQ(fs::current_path(), fs::canonical(root_ / utf8_path("iskola ősz")));
}

TEST_F(ChangeDirectoryTest, MakeFolderMakesEachMissingFolderOnTheWay) {
  struct Case {
    std::string path;
    Making expected;
  };
  const Case cases[] = {
      {"helyettesítések", Making::kDone},
      {"helyettesítések", Making::kDone},  // there already
      {"iskola ősz/tél\\helyettesítések", Making::kDone},
      {(root_ / "a" / "b" / "c").string(), Making::kDone},
      {"d/e/", Making::kDone},
      {"fajl.txt", Making::kNotAFolder},
      {"fajl.txt/helyettesitesek", Making::kNotAFolder},
      {"", Making::kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("path \"" + c.path + "\"");
    EXPECT_EQ(make_folder(c.path), c.expected);
    if (c.expected == Making::kDone) {
      EXPECT_TRUE(fs::is_directory(utf8_path(c.path)));
    }
  }
  EXPECT_TRUE(fs::is_regular_file("fajl.txt"));
}

}  // namespace
}  // namespace pelvida::folder
