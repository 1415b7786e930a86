// The heap of the process.
#include "platform/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

void Plat_Map_Heap_Top() {
#if defined(MADV_POPULATE_WRITE)
  // The main arena's top block ends at the program break; keepcost is its size.
  char* const end = static_cast<char*>(sbrk(0));
  const std::size_t top = mallinfo2().keepcost;
  if (end == reinterpret_cast<char*>(-1) || top == 0) return;
  constexpr std::uintptr_t kPage = 4096;  // a larger page makes the start unaligned: no effect
  char* const start = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(end - top) & ~(kPage - 1));
  madvise(start, static_cast<std::size_t>(end - start), MADV_POPULATE_WRITE);
#endif
}

void Plat_Map_Ahead(const void* start, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  constexpr std::size_t kLarge = 64 * 1024;  // below, the call would cost more than it saves
  if (!start || bytes < kLarge) return;
  constexpr std::uintptr_t kPage = 4096;  // a larger page makes the start unaligned: no effect
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) & ~(kPage - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + bytes;
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
}
