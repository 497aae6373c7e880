#include "platform/random.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

namespace pelvida::random {

std::uint64_t unpredictable_seed() {
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
  return 0x5EED5EED5EED5EEDULL;
#else
  try {
    std::random_device device;
    return std::uint64_t{device()} << 32 ^ device();
  } catch (const std::exception&) {
    // No source of randomness (a system without /dev/urandom, say): what
    // differs from run to run anyway.
    int local = 0;
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return ticks * 0x9E3779B97F4A7C15ULL ^ reinterpret_cast<std::uintptr_t>(&local);
  }
#endif
}

}  // namespace pelvida::random
