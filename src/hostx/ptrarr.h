// Growable array of untyped pointers. It owns its slot array, never the
// items. Slots from count to capacity - 1 are null after every growth.
#pragma once

struct Ptrarr {
  void** items;  // null while the capacity is 0
  int count;
  int capacity;
};

// Comparator of two items (Ptrarr_Sort), of the addresses of an item and of
// the key (Ptrarr_Search, Ptrarr_Bsearch), and a predicate (Ptrarr_Find).
typedef int (*Ptrarr_Compare_Func)(const void* a, const void* b);
typedef int (*Ptrarr_Match_Func)(const void* item, const void* key);

Ptrarr* Ptrarr_Create(int capacity);
int Ptrarr_Init(Ptrarr* array, int capacity);
void Ptrarr_Clear(Ptrarr* array);
void Ptrarr_Destroy(Ptrarr* array);
int Ptrarr_Resize(Ptrarr* array, int capacity);
int Ptrarr_Count(const Ptrarr* array);
int Ptrarr_Capacity(const Ptrarr* array);
void* Ptrarr_Get(const Ptrarr* array, int index);
void* Ptrarr_Set(Ptrarr* array, int index, void* item);
void* Ptrarr_Insert(Ptrarr* array, int index, void* item);
void* Ptrarr_Remove(Ptrarr* array, int index);
void Ptrarr_Sort(Ptrarr* array, Ptrarr_Compare_Func compare);
void* Ptrarr_Search(const Ptrarr* array, const void* key, Ptrarr_Compare_Func compare, int* index);
void* Ptrarr_Bsearch(const Ptrarr* array, const void* key, Ptrarr_Compare_Func compare, int* index);
void* Ptrarr_Find(const Ptrarr* array, const void* key, Ptrarr_Match_Func match, int* index);
