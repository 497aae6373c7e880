#include "id_keys.h"

#include <cstdint>
#include <set>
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

// Ids crafted to share the low bits of their hashes under one seed (as an
// export could be, were the seed known) and ordinary ids: tables of other
// seeds, and of that one, give every id the same key, in the order the ids
// came, and find each again.
TEST(IdKeys, GivesTheSameKeysWhateverTheSeed) {
  std::vector<std::string> ids;
  for (std::uint64_t n = 0; ids.size() < 200; ++n) {
    std::string id = "L";
    id += std::to_string(n);
    if ((key_hash::hash_of(id, 0) & 0xFF) == 0) ids.push_back(id);
  }
  for (int i = 0; i < 200; ++i) ids.push_back("id" + std::to_string(i));
  const std::uint64_t seeds[] = {0, 1, 0x0123456789ABCDEF, 0xFEDCBA9876543210};
  for (const std::uint64_t seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    IdKeys keys(0, seed);
    for (std::size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(keys.insert(ids[i]), std::make_pair(static_cast<IdKeys::Key>(i), true)) << ids[i];
    for (std::size_t i = 0; i < ids.size(); ++i) {
      EXPECT_EQ(keys.find(ids[i]), static_cast<IdKeys::Key>(i)) << ids[i];
      EXPECT_EQ(keys.find_near(ids[i], 0), static_cast<IdKeys::Key>(i)) << ids[i];
      EXPECT_EQ(keys.id_of(static_cast<IdKeys::Key>(i)), ids[i]);
    }
    EXPECT_EQ(keys.find("L"), std::nullopt);
  }
}

// Which ids share the low bits of their hashes, the bits a table's buckets
// are chosen by, is the seed's doing: ids that share them under one seed
// are spread under another, and so are ids that differ in any one byte (the
// first byte of a short tail too, which reaches only the high bits of the
// state before the last round).
TEST(IdKeysHash, TheSeedDecidesWhichIdsShareTheLowBits) {
  const std::uint64_t seeds[] = {0, 1, 0xFEDCBA9876543210};
  // How many different values the bits `low` of the ids' hashes under
  // `seed` take.
  auto spread = [](const std::vector<std::string>& ids, std::uint64_t low, std::uint64_t seed) {
    std::set<std::uint64_t> values;
    for (const std::string& id : ids) values.insert(key_hash::hash_of(id, seed) & low);
    return values.size();
  };
  // 64 ids whose low ten bits are 0 under the seed 0; among 1,024 values,
  // 64 ids spread at random take some 62.
  std::vector<std::string> crafted;
  for (std::uint64_t n = 0; crafted.size() < 64; ++n) {
    std::string id = std::to_string(n);
    if ((key_hash::hash_of(id, 0) & 0x3FF) == 0) crafted.push_back(id);
  }
  const std::uint64_t other_seeds[] = {1, 0x0123456789ABCDEF, 0xFEDCBA9876543210};
  for (const std::uint64_t seed : other_seeds)
    EXPECT_GE(spread(crafted, 0x3FF, seed), 56u) << "seed " << seed;

  for (const std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{14}}) {
    std::vector<std::string> ids;
    for (char c = 'A'; c <= 'Z'; ++c) {
      std::string id = "0123456789ABCDE";  // fifteen bytes: a word and a tail of seven
      id[at] = c;
      ids.push_back(id);
    }
    for (const std::uint64_t seed : seeds)
      EXPECT_GE(spread(ids, 0xFFFF, seed), 24u) << "byte " << at << ", seed " << seed;
  }
}

}  // namespace
}  // namespace pelvida
