/*
 * Exercises a growing array of plain pointers that may contain null slots. The array does not own
 * its items: the tests store static and stack objects, and clearing or destroying it releases only
 * the slots. Storing beyond the count raises the count and fills the gap with null. The search
 * functions return the item and report a position through their last argument, whose meaning on a
 * miss differs between them.
 */
#include "hostx/ptrarr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Item {
  const char* name;
  int key;
};

// Names and keys rise together from A to E, so the same items serve the sort by name and the
// search by key.
Item A{"A", 10}, B{"B", 20}, C{"C", 30}, D{"D", 40}, E{"E", 50}, X{"X", 0};

std::vector<void*> Items(const Ptrarr* array) {
  return std::vector<void*>(array->items, array->items + array->count);
}

// Gets the items themselves, not the addresses of their slots, and dereferences them unchecked, so
// the sort must keep null items away from it.
int By_Name(const void* a, const void* b) {
  return std::strcmp(static_cast<const Item*>(a)->name, static_cast<const Item*>(b)->name);
}

// Search comparators get the address of the item and the key.
int Item_Key_Vs_Int(const void* item_address, const void* key) {
  int k = (*static_cast<Item* const*>(item_address))->key;
  int want = *static_cast<const int*>(key);
  return k < want ? -1 : (k > want ? 1 : 0);
}

// A predicate, not an ordering: nonzero means a match.
int Name_Is(const void* item, const void* name) {
  return std::strcmp(static_cast<const Item*>(item)->name, static_cast<const char*>(name)) == 0;
}

// Growth adds ten slots or reaches the index, whichever is more: from 0, index 25 gives 26; from
// 26, index 26 gives 36.
TEST(Ptrarr, SetGrowsByTenOrToTheIndex) {
  Ptrarr array;
  ASSERT_EQ(Ptrarr_Init(&array, 0), 1);
  EXPECT_EQ(array.items, nullptr);
  EXPECT_EQ(Ptrarr_Set(&array, 25, &A), nullptr);
  EXPECT_EQ(Ptrarr_Capacity(&array), 26);
  EXPECT_EQ(Ptrarr_Count(&array), 26);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(Ptrarr_Get(&array, i), nullptr);
  EXPECT_EQ(Ptrarr_Get(&array, 25), &A);
  EXPECT_EQ(Ptrarr_Set(&array, 26, &B), nullptr);
  EXPECT_EQ(Ptrarr_Capacity(&array), 36);
  EXPECT_EQ(Ptrarr_Count(&array), 27);
  // Slots between count and capacity are kept null as well; they are read directly because
  // Ptrarr_Get stops at the count.
  for (int i = 27; i < 36; ++i) EXPECT_EQ(array.items[i], nullptr);
  EXPECT_EQ(Ptrarr_Set(&array, 25, &C), &A);  // the replaced item
  EXPECT_EQ(Ptrarr_Set(&array, -1, &C), nullptr);
  EXPECT_EQ(Ptrarr_Get(&array, -1), nullptr);
  EXPECT_EQ(Ptrarr_Get(&array, Ptrarr_Count(&array)), nullptr);
  Ptrarr_Clear(&array);
  EXPECT_EQ(Ptrarr_Count(&array), 0);
  EXPECT_EQ(Ptrarr_Capacity(&array), 0);
  EXPECT_EQ(array.items, nullptr);
}

TEST(Ptrarr, InsertAndRemove) {
  Ptrarr* array = Ptrarr_Create(2);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(Ptrarr_Capacity(array), 2);
  Ptrarr_Set(array, 0, &A);
  Ptrarr_Set(array, 1, &B);
  // Both slots are taken, so the insert grows the array from 2 to 12 and shifts A and B up.
  EXPECT_EQ(Ptrarr_Insert(array, 0, &X), &X);
  EXPECT_EQ(Items(array), (std::vector<void*>{&X, &A, &B}));
  EXPECT_EQ(Ptrarr_Capacity(array), 12);
  EXPECT_EQ(Ptrarr_Insert(array, 5, &C), &C);  // beyond the end: stored at 5
  EXPECT_EQ(Items(array), (std::vector<void*>{&X, &A, &B, nullptr, nullptr, &C}));
  EXPECT_EQ(Ptrarr_Insert(array, -1, &C), nullptr);
  EXPECT_EQ(Ptrarr_Remove(array, 1), &A);
  EXPECT_EQ(Items(array), (std::vector<void*>{&X, &B, nullptr, nullptr, &C}));
  // The slot vacated at the end is set back to null.
  EXPECT_EQ(array->items[5], nullptr);
  EXPECT_EQ(Ptrarr_Remove(array, 5), nullptr);
  EXPECT_EQ(Ptrarr_Remove(array, -1), nullptr);
  // Resizing below the count cuts it; below 1 releases the slots.
  EXPECT_EQ(Ptrarr_Resize(array, 2), 1);
  EXPECT_EQ(Items(array), (std::vector<void*>{&X, &B}));
  EXPECT_EQ(Ptrarr_Resize(array, 0), 1);
  EXPECT_EQ(Ptrarr_Count(array), 0);
  EXPECT_EQ(array->items, nullptr);
  Ptrarr_Destroy(array);
}

TEST(Ptrarr, ManyInsertsKeepTheirOrder) {
  Ptrarr array;
  Ptrarr_Init(&array, 1);
  static int values[500];
  for (int i = 0; i < 500; ++i) Ptrarr_Insert(&array, 0, &values[i]);  // each at the front
  ASSERT_EQ(Ptrarr_Count(&array), 500);
  // Each insert pushes the earlier ones up by one, so the first value ends at index 499 and the
  // last at 0.
  for (int i = 0; i < 500; ++i) ASSERT_EQ(Ptrarr_Get(&array, i), &values[499 - i]);
  Ptrarr_Clear(&array);
}

TEST(Ptrarr, SortPutsNullItemsLast) {
  Ptrarr array;
  Ptrarr_Init(&array, 0);
  // Slot 0 is left unset and therefore null.
  Ptrarr_Set(&array, 1, &B);
  Ptrarr_Set(&array, 2, &A);
  Ptrarr_Sort(&array, By_Name);
  EXPECT_EQ(Items(&array), (std::vector<void*>{&A, &B, nullptr}));
  Ptrarr_Clear(&array);
}

TEST(Ptrarr, SearchFindAndBsearch) {
  Ptrarr array;
  Ptrarr_Init(&array, 5);
  int index = -7;
  int key = 25;
  EXPECT_EQ(Ptrarr_Bsearch(&array, &key, Item_Key_Vs_Int, &index), nullptr);
  EXPECT_EQ(index, 0);
  // Inserted in rising key order, which the binary search relies on.
  for (Item* item : {&A, &B, &C, &D, &E}) Ptrarr_Insert(&array, Ptrarr_Count(&array), item);

  EXPECT_EQ(Ptrarr_Bsearch(&array, &key, Item_Key_Vs_Int, &index), nullptr);
  // On a miss the index is where the key would belong: 25 lies between 20 at index 1 and 30 at
  // index 2.
  EXPECT_EQ(index, 2);
  struct Case {
    int key;
    void* found;
    int index;
  };
  const Case cases[] = {{5, nullptr, 0}, {10, &A, 0},      {30, &C, 2},      {40, &D, 3},
                        {50, &E, 4},     {60, nullptr, 5}, {45, nullptr, 4}, {15, nullptr, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Ptrarr_Bsearch(&array, &c.key, Item_Key_Vs_Int, &index), c.found) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
  }

  key = 40;
  EXPECT_EQ(Ptrarr_Search(&array, &key, Item_Key_Vs_Int, &index), &D);
  EXPECT_EQ(index, 3);
  key = 41;
  EXPECT_EQ(Ptrarr_Search(&array, &key, Item_Key_Vs_Int, &index), nullptr);
  // On a miss the linear search reports the count. Ptrarr_Bsearch would give 4 for a key between
  // 40 and 50.
  EXPECT_EQ(index, 5);
  EXPECT_EQ(Ptrarr_Find(&array, "B", Name_Is, &index), &B);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Ptrarr_Find(&array, "Q", Name_Is, &index), nullptr);
  EXPECT_EQ(index, 5);
  Ptrarr_Clear(&array);
}

}  // namespace
