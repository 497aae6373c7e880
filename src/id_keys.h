// Dense keys for ids: the first id seen gets 0, the next new one 1, and so on;
// and one shared copy of each distinct text.
#ifndef PELVIDA_ID_KEYS_H_
#define PELVIDA_ID_KEYS_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "key_hash.h"
#include "records.h"

namespace pelvida {

// The table's comparing, inline (its hashing is key_hash::hash_of): a lookup
// is a few instructions where ids are read by the hundred thousand.
namespace id_keys {

// Whether two ids are the same. Ids of eight to sixteen bytes, the usual
// ones, are compared as two words each, overlapping for fewer than sixteen.
inline bool same_id(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() < 8) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  if (a.size() > 16) return a == b;
  auto word = [](std::string_view id, std::size_t at) {
    std::uint64_t value;
    std::memcpy(&value, id.data() + at, 8);
    return value;
  };
  const std::size_t last = a.size() - 8;
  return word(a, 0) == word(b, 0) && word(a, last) == word(b, last);
}

inline std::uint32_t key_in(std::uint64_t bucket) {
  return static_cast<std::uint32_t>((bucket & 0xFFFFFFFFu) - 1);
}

}  // namespace id_keys

// Ids -> dense keys 0, 1, 2, ... in the order the ids first come. The loaders
// index their per-id tables by these keys instead of by strings. Open
// addressing over one array of (hash, key) words, and a copy of each id in
// one buffer: no allocation per id, and a lookup reads two small arrays
// rather than the document. Grows as ids come, whatever `expected` said.
// The hash is seeded, by default with a seed drawn afresh for each run: how
// long a lookup takes depends on it, what the table answers never does.
class IdKeys {
 public:
  using Key = std::uint32_t;

  // Room for `expected` ids before the first growth; ids hashed under `seed`.
  explicit IdKeys(std::size_t expected, std::uint64_t seed = key_hash::run_seed());

  // How many ids have a key.
  std::size_t size() const { return starts_.size() - 1; }

  // The key of `id`, and whether it was given now.
  std::pair<Key, bool> insert(std::string_view id);

  // The key of `id`, or nullopt when it has none.
  std::optional<Key> find(std::string_view id) const {
    const std::uint64_t bucket = buckets_[locate(id, key_hash::hash_of(id, seed_))];
    if (bucket == 0) return std::nullopt;
    return id_keys::key_in(bucket);
  }

  // The same, looking first at the keys `near` and `near` + 1: ids looked
  // up in runs, or in the order they were given (a lesson's cards one after
  // another, lesson by lesson), are mostly found without the table.
  std::optional<Key> find_near(std::string_view id, Key near) const;

  // Asks the memory for the bucket `id` goes to, ahead of an insert() or
  // find() of it: in a table much bigger than the caches, that bucket is
  // then at hand when it is needed. Changes nothing.
  void prefetch(std::string_view id) const;

  // The id that has `key` (which must be below size()).
  std::string_view id_of(Key key) const {
    return std::string_view(ids_.data() + starts_[key], starts_[key + 1] - starts_[key]);
  }

 private:
  // The bucket holding `id`, or the empty bucket where it would go. The
  // table is never more than half full, so the walk ends.
  std::size_t locate(std::string_view id, std::uint64_t hash) const {
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const std::uint64_t bucket = buckets_[at];
      if (bucket == 0 ||
          ((bucket >> 32) == hash && id_keys::same_id(id_of(id_keys::key_in(bucket)), id)))
        return at;
    }
  }
  void grow();

  std::uint64_t seed_;
  std::vector<std::uint64_t> buckets_;  // hash << 32 | key + 1; 0 is empty
  std::string ids_;                     // every id, one after another
  std::vector<std::size_t> starts_;     // where each key's id starts in ids_
};

// One SharedText for each distinct text: the slots holding equal texts share
// one copy, and a text is copied once however many slots hold it.
class TextPool {
 public:
  // The shared copy of `text`, made when it is first asked for; it stays
  // where it is while the pool lives.
  const SharedText& operator()(std::string_view text) { return texts_[key(text)]; }

  // The key of the shared copy of `text`, made when it is first asked for;
  // a pool's copies keep the keys.
  IdKeys::Key key(std::string_view text) {
    auto [key, added] = keys_.insert(text);
    if (added) texts_.emplace_back(text);
    return key;
  }

  // The shared copy with `key`.
  const SharedText& operator[](IdKeys::Key key) const { return texts_[key]; }

  // The shared copies by key, taken out of the pool, which is left empty.
  std::deque<SharedText> take_texts() {
    keys_ = IdKeys(1024);
    return std::exchange(texts_, {});
  }

 private:
  IdKeys keys_{1024};
  std::deque<SharedText> texts_;  // by key
};

}  // namespace pelvida

#endif  // PELVIDA_ID_KEYS_H_
