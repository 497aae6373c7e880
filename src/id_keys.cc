#include "id_keys.h"

#include <cstring>

namespace pelvida {
namespace {

// A 32-bit hash of `id`, taken eight bytes at a time: ids are short, and a
// call into a general byte hash costs more than the table's own work.
std::uint64_t hash_of(std::string_view id) {
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = id.size() * kMix;
  std::size_t i = 0;
  for (; id.size() - i >= 8; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, id.data() + i, 8);
    hash = (hash ^ word) * kMix;
    hash ^= hash >> 29;
  }
  std::uint64_t rest = 0;
  for (; i < id.size(); ++i) rest = rest << 8 | static_cast<unsigned char>(id[i]);
  hash = (hash ^ rest) * kMix;
  return (hash ^ hash >> 32) & 0xFFFFFFFFu;
}

// Whether two ids are the same. Ids of eight to sixteen bytes, the usual
// ones, are compared as two words each, overlapping for fewer than sixteen.
bool same_id(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() < 8 || a.size() > 16) return a == b;
  auto word = [](std::string_view id, std::size_t at) {
    std::uint64_t value;
    std::memcpy(&value, id.data() + at, 8);
    return value;
  };
  const std::size_t last = a.size() - 8;
  return word(a, 0) == word(b, 0) && word(a, last) == word(b, last);
}

IdKeys::Key key_in(std::uint64_t bucket) {
  return static_cast<IdKeys::Key>((bucket & 0xFFFFFFFFu) - 1);
}

}  // namespace

IdKeys::IdKeys(std::size_t expected) {
  std::size_t capacity = 16;
  while (capacity < 2 * expected) capacity *= 2;
  buckets_.assign(capacity, 0);
  starts_.reserve(expected + 1);
  starts_.push_back(0);
}

std::pair<IdKeys::Key, bool> IdKeys::insert(std::string_view id) {
  if (2 * (size() + 1) > buckets_.size()) grow();
  std::uint64_t hash = hash_of(id);
  std::size_t at = locate(id, hash);
  if (buckets_[at] != 0) return {key_in(buckets_[at]), false};
  auto key = static_cast<Key>(size());
  buckets_[at] = (hash << 32) | (std::uint64_t{key} + 1);
  ids_.append(id);
  starts_.push_back(ids_.size());
  return {key, true};
}

std::optional<IdKeys::Key> IdKeys::find(std::string_view id) const {
  std::uint64_t bucket = buckets_[locate(id, hash_of(id))];
  if (bucket == 0) return std::nullopt;
  return key_in(bucket);
}

std::optional<IdKeys::Key> IdKeys::find_near(std::string_view id, Key near) const {
  for (Key key : {near, near + 1})
    if (key < size() && same_id(id_of(key), id)) return key;
  return find(id);
}

void IdKeys::prefetch(std::string_view id) const {
#if defined(__GNUC__)
  __builtin_prefetch(&buckets_[hash_of(id) & (buckets_.size() - 1)]);
#else
  (void)id;
#endif
}

// The bucket holding `id`, or the empty bucket where it would go. The table
// is never more than half full, so the walk ends.
std::size_t IdKeys::locate(std::string_view id, std::uint64_t hash) const {
  std::size_t mask = buckets_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    std::uint64_t bucket = buckets_[at];
    if (bucket == 0 || ((bucket >> 32) == hash && same_id(id_of(key_in(bucket)), id))) return at;
  }
}

void IdKeys::grow() {
  std::vector<std::uint64_t> old(2 * buckets_.size(), 0);
  old.swap(buckets_);
  for (std::uint64_t bucket : old)
    if (bucket != 0) buckets_[locate(id_of(key_in(bucket)), bucket >> 32)] = bucket;
}

}  // namespace pelvida
