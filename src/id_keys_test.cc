#include "id_keys.h"

#include <string>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

TEST(IdKeys, GivesDenseKeysInFirstSeenOrder) {
  IdKeys keys(4);
  EXPECT_EQ(keys.insert("b"), std::make_pair(IdKeys::Key{0}, true));
  EXPECT_EQ(keys.insert("a"), std::make_pair(IdKeys::Key{1}, true));
  EXPECT_EQ(keys.insert("b"), std::make_pair(IdKeys::Key{0}, false));
  EXPECT_EQ(keys.insert(""), std::make_pair(IdKeys::Key{2}, true));  // empty is an id too
  EXPECT_EQ(keys.insert("B"), std::make_pair(IdKeys::Key{3}, true));  // case counts
  EXPECT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys.find("a"), IdKeys::Key{1});
  EXPECT_EQ(keys.find(""), IdKeys::Key{2});
  EXPECT_EQ(keys.find("c"), std::nullopt);
  EXPECT_EQ(keys.id_of(3), "B");
}

// Far more ids than it was told to expect: it grows many times over, and
// every id keeps its key and is found again.
TEST(IdKeys, GrowsPastWhatWasExpectedAndKeepsEveryKey) {
  IdKeys keys(0);
  const int kIds = 20000;
  for (int i = 0; i < kIds; ++i) {
    std::string id = "id" + std::to_string(i * 7919 % kIds);
    ASSERT_EQ(keys.insert(id), std::make_pair(static_cast<IdKeys::Key>(i), true)) << id;
  }
  ASSERT_EQ(keys.size(), static_cast<std::size_t>(kIds));
  for (int i = 0; i < kIds; ++i) {
    std::string id = "id" + std::to_string(i * 7919 % kIds);
    EXPECT_EQ(keys.find(id), static_cast<IdKeys::Key>(i)) << id;
    EXPECT_EQ(keys.id_of(static_cast<IdKeys::Key>(i)), id);
    EXPECT_EQ(keys.insert(id).second, false);
  }
  EXPECT_EQ(keys.find("id" + std::to_string(kIds)), std::nullopt);
}

}  // namespace
}  // namespace pelvida
