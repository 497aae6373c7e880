// Numbers no file can be made to expect: the seeds of the hash tables, so
// that an export cannot be crafted to make their lookups slow.
#ifndef PELVIDA_PLATFORM_RANDOM_H_
#define PELVIDA_PLATFORM_RANDOM_H_

#include <cstdint>

namespace pelvida::random {

// 64 bits from the system's source of randomness, new on every call. Should
// that source fail, bits of the clock and of this run's addresses instead,
// which still differ from run to run. A fuzzing build (one that defines
// FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION) gets a fixed number, so that a
// fuzzing run can be repeated exactly.
std::uint64_t unpredictable_seed();

}  // namespace pelvida::random

#endif  // PELVIDA_PLATFORM_RANDOM_H_
