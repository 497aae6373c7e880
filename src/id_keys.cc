/*
 * Gives ids their keys and keeps the hash table at most half full. An id's text goes to the end of
 * ids_, and starts_ gains its end, so starts_ holds one entry more than there are keys.
 */
#include "id_keys.h"

namespace pelvida {

using key_hash::hash_of;
using id_keys::key_in;
using id_keys::same_id;

IdKeys::IdKeys(std::size_t expected, std::uint64_t seed) : seed_(seed) {
  // A power of two, since positions are masked with the size less one.
  std::size_t capacity = 16;
  while (capacity < 2 * expected) capacity *= 2;
  buckets_.assign(capacity, 0);
  starts_.reserve(expected + 1);
  starts_.push_back(0);
}

std::pair<IdKeys::Key, bool> IdKeys::insert(std::string_view id) {
  // Growing comes before locate, whose position it would make stale.
  if (2 * (size() + 1) > buckets_.size()) grow();
  std::uint64_t hash = hash_of(id, seed_);
  std::size_t at = locate(id, hash);
  if (buckets_[at] != 0) return {key_in(buckets_[at]), false};
  auto key = static_cast<Key>(size());
  // Storing key + 1 keeps key 0 apart from an empty bucket.
  buckets_[at] = (hash << 32) | (std::uint64_t{key} + 1);
  ids_.append(id);
  starts_.push_back(ids_.size());
  return {key, true};
}

std::optional<IdKeys::Key> IdKeys::find_near(std::string_view id, Key near) const {
  for (Key key : {near, near + 1})
    if (key < size() && same_id(id_of(key), id)) return key;
  return find(id);
}

void IdKeys::prefetch(std::string_view id) const {
#if defined(__GNUC__)
  __builtin_prefetch(&buckets_[hash_of(id, seed_) & (buckets_.size() - 1)]);
#else
  (void)id;
#endif
}

void IdKeys::grow() {
  std::vector<std::uint64_t> old(2 * buckets_.size(), 0);
  old.swap(buckets_);
  // The stored hash places each bucket again without rehashing its id.
  for (std::uint64_t bucket : old)
    if (bucket != 0) buckets_[locate(id_of(key_in(bucket)), bucket >> 32)] = bucket;
}

}  // namespace pelvida
