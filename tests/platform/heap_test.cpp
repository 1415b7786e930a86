#include "platform/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
