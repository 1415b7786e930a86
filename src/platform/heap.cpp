// The heap of the process, and memory mapped ahead in one call.
#include "platform/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace {

// The pages of [start, end) mapped with the given advice, from the page
// that holds start.
[[maybe_unused]] void Populate(std::uintptr_t start, std::uintptr_t end, int advice) {
  constexpr std::uintptr_t kPage = 4096;  // a larger page makes the start unaligned: no effect
  start &= ~(kPage - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, advice);
}

}  // namespace

void Plat_Map_Heap_Top() {
#if defined(MADV_POPULATE_WRITE)
  // The main arena's top block ends at the program break; keepcost is its size.
  char* const end = static_cast<char*>(sbrk(0));
  const std::size_t top = mallinfo2().keepcost;
  if (end == reinterpret_cast<char*>(-1) || top == 0) return;
  Populate(reinterpret_cast<std::uintptr_t>(end - top), reinterpret_cast<std::uintptr_t>(end),
           MADV_POPULATE_WRITE);
#endif
}

void Plat_Map_Ahead(const void* start, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  constexpr std::size_t kLarge = 64 * 1024;  // below, the call would cost more than it saves
  if (!start || bytes < kLarge) return;
  const auto first = reinterpret_cast<std::uintptr_t>(start);
  Populate(first, first + bytes, MADV_POPULATE_WRITE);
#endif
}
