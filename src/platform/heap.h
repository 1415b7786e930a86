// The heap of the process, and memory mapped ahead in one call.
#pragma once

#include <cstddef>

// Maps the free top of the heap (the room between malloc's last block and
// the program break) into the process at once. A refresh run fills it with
// its first records and buffers; touched one page at a time, each fresh page
// would cost a trap of its own, which on a virtual machine weighs as much as
// some thousand instructions. The memory's contents and malloc's state stay
// as they are; where the system cannot map ahead, nothing happens.
void Plat_Map_Heap_Top();

// Maps the pages of [start, start + bytes) into the process at once: a large
// block about to be filled (a record or a column per load case) costs one
// call instead of a trap a page. The contents stay as they are; a block of
// less than 64 KB is left to the traps.
void Plat_Map_Ahead(const void* start, std::size_t bytes);
