#include "key_hash.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "records.h"

namespace pelvida {
namespace {

TEST(KeyHash, HashesUnderTheRunsSeedUnlessGivenOne) {
  EXPECT_EQ(key_hash::run_seed(), key_hash::run_seed());
  EXPECT_EQ(KeyHash{}("T1"), key_hash::hash_of("T1", key_hash::run_seed()));
  EXPECT_EQ((KeyHash{7})("T1"), key_hash::hash_of("T1", 7));
}

// Keys whose std::hash shares its low twelve bits, as ids crafted against
// the tables' former hash would: a table of them answers as one of ordinary
// keys does, in the order the keys came, a repeated key keeping its place.
TEST(KeyHash, AnOrderedMapOfKeysCraftedAgainstStdHashAnswersAsEver) {
  std::vector<std::string> keys;
  for (std::size_t n = 0; keys.size() < 64; ++n) {
    std::string key = "S";
    key += std::to_string(n);
    if ((std::hash<std::string_view>{}(key) & 0xFFF) == 0) keys.push_back(key);
  }
  OrderedMap<Subject> subjects;
  for (const std::string& key : keys) subjects.insert_or_assign(key, Subject{key, ""});
  subjects.insert_or_assign(keys[3], Subject{"again", ""});
  ASSERT_EQ(subjects.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(subjects.nth_key(i), keys[i]);
    EXPECT_EQ(subjects.place_of(keys[i]), i);
    EXPECT_EQ(subjects.at(keys[i]).name, i == 3 ? "again" : keys[i]);
  }
  EXPECT_FALSE(subjects.contains("S"));
}

}  // namespace
}  // namespace pelvida
