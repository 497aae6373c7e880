#include "id_keys.h"

#include <string>
#include <vector>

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

// Ids of eight to sixteen bytes are compared as two words, overlapping when
// shorter than sixteen, longer ones byte by byte, and all are hashed eight
// bytes at a time: ids that differ in any one byte, at any length from 1 to
// 40, get keys of their own and are found again, by find() and find_near().
TEST(IdKeys, TellsApartIdsThatDifferInAnyOneByteAtAnyLength) {
  for (std::size_t length = 1; length <= 40; ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    const std::string base(length, 'a');
    std::vector<std::string> ids = {base};
    for (std::size_t at = 0; at < length; ++at) {
      std::string id = base;
      id[at] = 'b';
      ids.push_back(id);
    }
    ids.push_back(base + "a");  // one byte longer: never the same
    IdKeys keys(4);
    for (std::size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(keys.insert(ids[i]), std::make_pair(static_cast<IdKeys::Key>(i), true)) << ids[i];
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const auto key = static_cast<IdKeys::Key>(i);
      EXPECT_EQ(keys.find(ids[i]), key) << ids[i];
      EXPECT_EQ(keys.id_of(key), ids[i]);
      // Looked for next to every other key first, it is still found as itself.
      for (std::size_t near = 0; near < ids.size(); ++near)
        EXPECT_EQ(keys.find_near(ids[i], static_cast<IdKeys::Key>(near)), key)
            << ids[i] << " near " << near;
    }
    std::string missing = base;
    missing[length / 2] = 'c';
    EXPECT_EQ(keys.find(missing), std::nullopt);
    EXPECT_EQ(keys.find_near(missing, 0), std::nullopt);
  }
}

// Ids of sixteen bytes and more that share all but their last bytes, as
// generated ids do, grow the table without losing one.
TEST(IdKeys, KeepsLongIdsWithACommonStart) {
  IdKeys keys(0);
  const std::string start(24, '0');
  const int kIds = 5000;
  for (int i = 0; i < kIds; ++i)
    ASSERT_TRUE(keys.insert(start + std::to_string(i)).second) << i;
  for (int i = 0; i < kIds; ++i)
    EXPECT_EQ(keys.find_near(start + std::to_string(i), static_cast<IdKeys::Key>(i / 2)),
              static_cast<IdKeys::Key>(i));
}

}  // namespace
}  // namespace pelvida
