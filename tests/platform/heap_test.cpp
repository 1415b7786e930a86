#include "platform/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define TORVA_OWN_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVA_OWN_MALLOC 1
#endif
#endif

namespace {

// How many pages of [start, end) are in the process's memory.
std::size_t Resident_Pages(char* start, char* end) {
  std::vector<unsigned char> in((static_cast<std::size_t>(end - start) + 4095) / 4096);
  if (mincore(start, static_cast<std::size_t>(end - start), in.data()) != 0) return 0;
  std::size_t n = 0;
  for (unsigned char c : in) n += c & 1;
  return n;
}

TEST(MapHeapTop, MapsTheFreeTopAndLeavesMallocAsItWas) {
#if defined(TORVA_OWN_MALLOC)
  GTEST_SKIP() << "the sanitizer's allocator does not use the C library's heap";
#endif
  // A fresh top: blocks are taken until malloc grows the break, whose new
  // room beyond the last block holds pages never touched.
  char* const before = static_cast<char*>(sbrk(0));
  std::vector<void*> blocks;
  blocks.reserve(1000);
  while (static_cast<char*>(sbrk(0)) == before && blocks.size() < 1000)
    blocks.push_back(std::malloc(16 * 1024));
  char* const end = static_cast<char*>(sbrk(0));
  const std::size_t top = mallinfo2().keepcost;
  ASSERT_GE(top, 2 * 4096u);
  char* const start = reinterpret_cast<char*>(
      (reinterpret_cast<std::uintptr_t>(end - top) + 4095) & ~std::uintptr_t{4095});
  const std::size_t pages = static_cast<std::size_t>(end - start) / 4096;
  ASSERT_LT(Resident_Pages(start, end), pages);

  Plat_Map_Heap_Top();

  EXPECT_EQ(Resident_Pages(start, end), pages);
  EXPECT_EQ(static_cast<char*>(sbrk(0)), end);
  EXPECT_EQ(mallinfo2().keepcost, top);
  // The mapped pages read as zero bytes, as fresh memory does.
  for (char* p = start; p < end; p += 4096) ASSERT_EQ(*p, 0);
  for (void* b : blocks) std::free(b);
}

// A large block is mapped at once, its bytes as they were; a small one is
// left to the traps.
TEST(MapAhead, MapsALargeBlockAndKeepsItsBytes) {
  const std::size_t large = 40 * 4096, small = 8 * 4096;
  char* const block = static_cast<char*>(
      mmap(nullptr, large + small, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(block, MAP_FAILED);
  char* const other = block + large;
  block[5] = 7;  // the first page with a byte of its own
  ASSERT_EQ(Resident_Pages(block, block + large), 1u);

  // From an unaligned start: the page it lies in and all that follow.
  Plat_Map_Ahead(block + 5, large - 5);
#if defined(MADV_POPULATE_WRITE)
  EXPECT_EQ(Resident_Pages(block, block + large), large / 4096);
#endif
  EXPECT_EQ(block[5], 7);
  for (std::size_t i = 0; i < large; i += 997) {
    if (i == 5) continue;
    ASSERT_EQ(block[i], 0);
  }

  Plat_Map_Ahead(other, small);
  EXPECT_EQ(Resident_Pages(other, other + small), 0u);
  Plat_Map_Ahead(nullptr, large);
  munmap(block, large + small);
}

}  // namespace
