// The pointer array of the host-exchange library. Memory comes from the
// allocation layer, so that running out of it is an answer (null or 0) and
// leaves the array as it was, not the program's stop.
#include "hostx/ptrarr.h"

#include <cstring>

#include "base/rounding.h"
#include "base/utl.h"

namespace {

// Makes room for slot index; new slots are null. False when memory runs out.
bool Grow_For(Ptrarr* array, int index) {
  // Indexes below the capacity need no memory, even when they lie past the count. Otherwise the
  // array grows by at least ten slots, so that appending one item at a time does not reallocate on
  // each call. With capacity 10, index 10 leads to 20 slots, while index 35 leads to 36.
  if (index < array->capacity) return true;
  int capacity = array->capacity + 10;
  if (capacity < index + 1) capacity = index + 1;
  return Ptrarr_Resize(array, capacity) == 1;
}

void Set_Index(int* index, int value) {
  if (index) *index = value;
}

}  // namespace

Ptrarr* Ptrarr_Create(int capacity) {
  Ptrarr* array = static_cast<Ptrarr*>(Mem_Calloc(__FILE__, __LINE__, "Ptrarr", 1, sizeof(Ptrarr)));
  if (!array) return nullptr;
  // Mem_Calloc gave only the struct. If the slots cannot be had, the struct is released here, so
  // the caller gets either a complete array or null with nothing left to free.
  if (!Ptrarr_Init(array, capacity)) {
    Mem_Free(__FILE__, __LINE__, "Ptrarr", array);
    return nullptr;
  }
  return array;
}

// Overwrites the fields without freeing, so it is meant for a struct that owns no slots yet; one
// in use goes through Ptrarr_Clear first. The fields must be set before Ptrarr_Resize, which reads
// items and capacity. A capacity below 1 succeeds with no slots.
int Ptrarr_Init(Ptrarr* array, int capacity) {
  if (!array) return 0;
  array->items = nullptr;
  array->count = 0;
  array->capacity = 0;
  if (capacity < 1) return 1;
  return Ptrarr_Resize(array, capacity);
}

void Ptrarr_Clear(Ptrarr* array) {
  if (!array) return;
  if (array->items) Mem_Free(__FILE__, __LINE__, "Ptrarr items", array->items);
  array->items = nullptr;
  array->count = 0;
  array->capacity = 0;
}

// Frees the struct itself as well, so it fits arrays from Ptrarr_Create. A struct embedded
// elsewhere and set up by Ptrarr_Init takes Ptrarr_Clear instead.
void Ptrarr_Destroy(Ptrarr* array) {
  if (!array) return;
  Ptrarr_Clear(array);
  Mem_Free(__FILE__, __LINE__, "Ptrarr", array);
}

int Ptrarr_Resize(Ptrarr* array, int capacity) {
  if (!array) return 0;
  if (capacity < 1) {
    Ptrarr_Clear(array);
    return 1;
  }
  void** items = static_cast<void**>(Mem_Realloc(__FILE__, __LINE__, "Ptrarr items", array->items,
                                                 sizeof(void*) * static_cast<unsigned>(capacity)));
  // The new address stays in a local until it is known to be good; assigning it to array->items
  // directly would lose the old slots on failure.
  if (!items) return 0;
  for (int i = array->capacity; i < capacity; ++i) items[i] = nullptr;
  array->items = items;
  array->capacity = capacity;
  // Shrinking cuts off the items past the new capacity. Their pointers are dropped, not freed.
  if (array->count > capacity) array->count = capacity;
  return 1;
}

int Ptrarr_Count(const Ptrarr* array) {
  return array ? array->count : 0;
}

int Ptrarr_Capacity(const Ptrarr* array) {
  return array ? array->capacity : 0;
}

void* Ptrarr_Get(const Ptrarr* array, int index) {
  if (!array || index < 0 || index >= array->count) return nullptr;
  return array->items[index];
}

// Returns the item replaced. Null may also mean a failure, an empty slot or an index past the
// count.
void* Ptrarr_Set(Ptrarr* array, int index, void* item) {
  if (!array || index < 0 || !Grow_For(array, index)) return nullptr;
  void* old = index < array->count ? array->items[index] : nullptr;
  array->items[index] = item;
  // Setting index 7 in an array of 3 items makes the count 8; slots 3 to 6 become items that read
  // as null.
  if (index >= array->count) array->count = index + 1;
  return old;
}

// Returns the inserted item, not a replaced one. At or past the count nothing is shifted, and any
// gap is left as null items.
void* Ptrarr_Insert(Ptrarr* array, int index, void* item) {
  if (!array || index < 0) return nullptr;
  if (index >= array->count) {
    if (!Grow_For(array, index)) return nullptr;
    array->items[index] = item;
    array->count = index + 1;
    return item;
  }
  if (!Grow_For(array, array->count)) return nullptr;
  // The ranges overlap, hence memmove. With 5 items and index 2, three pointers move from slots
  // 2-4 to 3-5.
  std::memmove(array->items + index + 1, array->items + index,
               sizeof(void*) * static_cast<unsigned>(array->count - index));
  array->items[index] = item;
  ++array->count;
  return item;
}

void* Ptrarr_Remove(Ptrarr* array, int index) {
  if (!array || index < 0 || index >= array->count) return nullptr;
  void* item = array->items[index];
  std::memmove(array->items + index, array->items + index + 1,
               sizeof(void*) * static_cast<unsigned>(array->count - index - 1));
  // Nulling the vacated slot keeps the slots past the count null, which Ptrarr_Set and
  // Ptrarr_Insert rely on when they leave a gap.
  array->items[--array->count] = nullptr;
  return item;
}

void Ptrarr_Sort(Ptrarr* array, Ptrarr_Compare_Func compare) {
  if (!array || !compare || array->count < 2) return;
  // Null items sort behind all others; the rest go to the caller's comparator.
  Isort_Stable_Sort(array->items, array->count, [compare](void* a, void* b) {
    // Two nulls compare equal, so the caller's comparator never receives a null item.
    if (!a) return b ? 1 : 0;
    if (!b) return -1;
    return compare(a, b);
  });
}

void* Ptrarr_Search(const Ptrarr* array, const void* key, Ptrarr_Compare_Func compare, int* index) {
  int count = Ptrarr_Count(array);
  if (compare) {
    for (int i = 0; i < count; ++i) {
      if (compare(&array->items[i], key) == 0) {
        Set_Index(index, i);
        return array->items[i];
      }
    }
  }
  Set_Index(index, count);
  return nullptr;
}

// Needs items in ascending order under the same comparator. On a miss, index receives the place
// where inserting the key keeps that order.
void* Ptrarr_Bsearch(const Ptrarr* array, const void* key, Ptrarr_Compare_Func compare,
                     int* index) {
  int count = Ptrarr_Count(array);
  if (count == 0 || !compare) {
    Set_Index(index, 0);
    return nullptr;
  }
  void** items = array->items;
  int c = compare(&items[count - 1], key);
  if (c < 0) {
    Set_Index(index, count);
    return nullptr;
  }
  if (c == 0) {
    Set_Index(index, count - 1);
    return items[count - 1];
  }
  c = compare(&items[0], key);
  if (c >= 0) {
    Set_Index(index, 0);
    return c == 0 ? items[0] : nullptr;
  }
  // Here the key lies strictly between the first and last items. For 10, 20, 30, 40 and key 25,
  // middle 1 moves low to 2, then middle 2 moves high to 2, and the answer is insertion index 2.
  int low = 0, high = count - 1;
  while (low < high) {
    int middle = (low + high) / 2;
    c = compare(&items[middle], key);
    if (c == 0) {
      Set_Index(index, middle);
      return items[middle];
    }
    if (c > 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  Set_Index(index, low);
  return nullptr;
}

// The predicate gets the item itself, null items included, and any nonzero answer is a match.
void* Ptrarr_Find(const Ptrarr* array, const void* key, Ptrarr_Match_Func match, int* index) {
  int count = Ptrarr_Count(array);
  if (match) {
    for (int i = 0; i < count; ++i) {
      if (match(array->items[i], key)) {
        Set_Index(index, i);
        return array->items[i];
      }
    }
  }
  Set_Index(index, count);
  return nullptr;
}
