// The hash of the texts that exports key the program's tables by (ids,
// codes, short names), under a seed of the run's own, so that an export
// cannot be crafted to crowd a table's buckets: what a table answers never
// depends on the seed, only how long a lookup takes.
#ifndef PELVIDA_KEY_HASH_H_
#define PELVIDA_KEY_HASH_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pelvida {
namespace key_hash {

// A 32-bit hash of `id` under `seed`, taken eight bytes at a time: ids are
// short, and a call into a general byte hash costs more than the table's own
// work. The seed starts the state that every byte is mixed into, and the last
// round brings every bit of it down to the low bits a table's buckets are
// chosen by: which ids share those bits depends on the seed, so that ids
// cannot be made to crowd one run of buckets without it.
inline std::uint64_t hash_of(std::string_view id, std::uint64_t seed) {
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = seed ^ id.size() * kMix;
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
  hash ^= hash >> 29;
  hash *= kMix;
  return (hash ^ hash >> 32) & 0xFFFFFFFFu;
}

// The seed of this run's tables: drawn once, when it is first asked for
// (platform/random.h; fixed in a fuzzing build).
std::uint64_t run_seed();

}  // namespace key_hash

// Hashing for the hash tables keyed by such texts: hash_of() under the seed
// it was made with, by default the run's. Takes a std::string_view as it
// takes a key (transparent), so that a lookup copies nothing.
struct KeyHash {
  using is_transparent = void;
  std::uint64_t seed = key_hash::run_seed();
  std::size_t operator()(std::string_view key) const noexcept {
    return static_cast<std::size_t>(key_hash::hash_of(key, seed));
  }
};

}  // namespace pelvida

#endif  // PELVIDA_KEY_HASH_H_
