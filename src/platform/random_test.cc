#include "platform/random.h"

#include <cstdint>
#include <set>

#include <gtest/gtest.h>

namespace pelvida::random {
namespace {

// Sixty-four bits from the system's source: calls do not repeat one another,
// and the high half is used as well as the low.
TEST(UnpredictableSeed, DiffersFromCallToCallInBothHalves) {
  std::set<std::uint64_t> seeds;
  std::set<std::uint32_t> high_halves;
  for (int i = 0; i < 16; ++i) {
    const std::uint64_t seed = unpredictable_seed();
    seeds.insert(seed);
    high_halves.insert(static_cast<std::uint32_t>(seed >> 32));
  }
  EXPECT_EQ(seeds.size(), 16u);
  EXPECT_GT(high_halves.size(), 1u);
}

}  // namespace
}  // namespace pelvida::random
