// For the tests: a test that runs in a fresh temporary folder, made the
// working folder for the test and removed afterwards, the working folder
// before it restored.
#ifndef PELVIDA_WORKING_FOLDER_TEST_H_
#define PELVIDA_WORKING_FOLDER_TEST_H_

#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace pelvida {

class InTemporaryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
      std::filesystem::path dir =
          std::filesystem::temp_directory_path() / ("pelvida-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(dir)) root_ = dir;
    }
    ASSERT_FALSE(root_.empty());
    std::filesystem::current_path(root_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path old_;
  std::filesystem::path root_;  // the temporary folder
};

}  // namespace pelvida

#endif  // PELVIDA_WORKING_FOLDER_TEST_H_
