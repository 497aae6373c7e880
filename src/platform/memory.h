// Hints to the system about how the program uses its memory.
#ifndef PELVIDA_PLATFORM_MEMORY_H_
#define PELVIDA_PLATFORM_MEMORY_H_

#include <cstddef>

namespace pelvida::memory {

// Asks the system to back the whole huge pages within [data, data + size)
// with huge pages, where it can: for a large buffer about to be written from
// start to end, so that filling a hundred megabytes takes some fifty page
// faults instead of twenty-five thousand. Only a hint, given before the
// memory is first written; smaller buffers are let be.
void advise_huge_pages(void* data, std::size_t size);

}  // namespace pelvida::memory

#endif  // PELVIDA_PLATFORM_MEMORY_H_
