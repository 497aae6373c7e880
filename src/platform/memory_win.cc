#include "platform/memory.h"

namespace pelvida::memory {

// Large pages on Windows need a right that ordinary accounts lack.
void advise_huge_pages(void*, std::size_t) {}

}  // namespace pelvida::memory
