/*
 * Checks change_directory() and make_folder() against a real folder tree and the process's own
 * working folder. Each test starts inside a fresh root holding the folder "iskola" and the file
 * "fajl.txt", so the relative paths in the case tables resolve there. The cases of a table run in
 * order on the same tree, and earlier ones can affect later ones.
 */
#include "platform/folder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/as_nobody_posix.h"

namespace pelvida::folder {
namespace {

namespace fs = std::filesystem;

// Runs in a fresh temporary folder and goes back to the old working folder.
class ChangeDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    // mkdtemp() writes the chosen name over the X's, so this must be a writable array.
    char name[] = "/tmp/pelvida-folder-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = name;
    fs::create_directory(root_ / "iskola");
    std::ofstream(root_ / "fajl.txt") << "x";
    fs::current_path(root_);
  }
  void TearDown() override {
    // Going back comes first, so that the process is not left in a removed folder, where the next
    // current_path() would fail.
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
  // "iskola" stands last: once it is entered, the relative "fajl.txt" would no longer be found.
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
  // The system reports the working folder with symbolic links resolved, so the expected path is
  // resolved too.
  EXPECT_EQ(fs::current_path(), fs::canonical(root_ / "iskola"));
}

TEST_F(ChangeDirectoryTest, MakeFolderMakesEachMissingFolderOnTheWay) {
  struct Case {
    std::string path;
    Making expected;
  };
  // For "fajl.txt" mkdir() says EEXIST and stat() finds a file; for "fajl.txt/helyettesitesek" the
  // second mkdir() fails with ENOTDIR.
  const Case cases[] = {
      {"helyettesitesek", Making::kDone},
      {"helyettesitesek", Making::kDone},  // there already
      {"iskola/ősz/helyettesítések", Making::kDone},
      {(root_ / "a" / "b" / "c").string(), Making::kDone},
      {"d/e/", Making::kDone},
      {"fajl.txt", Making::kNotAFolder},
      {"fajl.txt/helyettesitesek", Making::kNotAFolder},
      {"", Making::kFailed},
      {std::string(300, 'a'), Making::kFailed},  // a name longer than any allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("path \"" + c.path + "\"");
    EXPECT_EQ(make_folder(c.path), c.expected);
    if (c.expected == Making::kDone) {
      EXPECT_TRUE(fs::is_directory(c.path));
    }
  }
  EXPECT_TRUE(fs::is_regular_file("fajl.txt"));
}

TEST_F(ChangeDirectoryTest, MakeFolderWithoutPermissionIsRefused) {
  fs::create_directory("zart");
  // mkdtemp() makes the root for its owner alone; others need search permission on it to reach
  // "zart" at all. "zart" itself then loses its write permission, which is what refuses the new
  // folder.
  fs::permissions(root_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions("zart", fs::perms::owner_read | fs::perms::owner_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const int status = unprivileged::status_of(
      [] { return make_folder("zart/helyettesitesek") == Making::kRefused ? 0 : 1; });
  // Write permission comes back before the skip can end the test, so that TearDown() can clear
  // whatever was made inside.
  fs::permissions("zart", fs::perms::owner_all);
  if (status == unprivileged::kCannotDropPrivileges)
    GTEST_SKIP() << "cannot run as the user nobody";
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(fs::exists("zart/helyettesitesek"));
}

}  // namespace
}  // namespace pelvida::folder
