#include "id_keys.h"

#include <functional>

namespace pelvida {
namespace {

std::uint64_t hash_of(std::string_view id) {
  return std::hash<std::string_view>{}(id) & 0xFFFFFFFFu;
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

// The bucket holding `id`, or the empty bucket where it would go. The table
// is never more than half full, so the walk ends.
std::size_t IdKeys::locate(std::string_view id, std::uint64_t hash) const {
  std::size_t mask = buckets_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    std::uint64_t bucket = buckets_[at];
    if (bucket == 0 || ((bucket >> 32) == hash && id_of(key_in(bucket)) == id)) return at;
  }
}

void IdKeys::grow() {
  std::vector<std::uint64_t> old(2 * buckets_.size(), 0);
  old.swap(buckets_);
  for (std::uint64_t bucket : old)
    if (bucket != 0) buckets_[locate(id_of(key_in(bucket)), bucket >> 32)] = bucket;
}

}  // namespace pelvida
