/*
 * Draws the seed on the first call and keeps it in a static, so that later calls return the same
 * number.
 */
#include "key_hash.h"

#include "platform/random.h"

namespace pelvida::key_hash {

std::uint64_t run_seed() {
  static const std::uint64_t seed = random::unpredictable_seed();
  return seed;
}

}  // namespace pelvida::key_hash
