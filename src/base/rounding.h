// Rounding, guarded powers, table interpolation, digit counts and sorting of
// doubles and index arrays.
//
// Keys compare equal when their difference lies strictly between -1e-5 and
// 1e-5. The index comparators read one process-wide key pointer that each
// index sort sets before it sorts, so index sorts are not reentrant.
#pragma once

#include <cmath>
#include <new>

inline constexpr double ISORT_TOLERANCE = 1e-5;

// Rounding and small numeric helpers.
// x rounded half up at n decimals: floor(x 10^n + 0.5) / 10^n; beyond 13
// decimals through the text form (Round_To_Decimals_Text). Inline: every
// threshold of the checks passes through it. Below 2^52 the floor comes from
// the integer conversion (the same value, and no call); nan, inf and larger
// magnitudes take std::floor.
double Round_To_Decimals_Text(double x, int n);
inline double Round_To_Decimals(double x, int n) {
  static constexpr double kPowers[14] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,
                                         1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13};
  if (n < 0) n = 0;
  if (n > 13) return Round_To_Decimals_Text(x, n);
  const double p = kPowers[n];
  const double t = x * p + 0.5;
  if (t > -0x1p52 && t < 0x1p52) {
    long long whole = static_cast<long long>(t);  // towards zero
    if (static_cast<double>(whole) > t) --whole;  // down for negative fractions
    return static_cast<double>(whole) / p;
  }
  return std::floor(t) / p;
}
double Calc_Power(double x, double y);
int Count_Digits(int n);

// Linear interpolation in tables of doubles laid out row by row.
double Interpolate_Table_Column(const double* table, int rows, int stride, double x, int x_column,
                                int y_column, int extrapolate);
double Interpolate_Table_2D(const double* table, int rows, int columns, double x, double y,
                            int extrapolate);
double Utl_Interpolate_Unsorted(int n, const double* x, const double* y, double x0);

// Index sorts: index receives 0..n-1 ordered by the keys.
void Isort_Index_Sort(const double* keys, int* index, int n);
void Isort_Index_Sort_Dir(int n, const double* keys, int* index, int ascending);
void Isort_Index_Sort_Int(int n, const int* keys, int* index, int ascending);

// Sorts of double arrays in place.
void Isort_Sort_Doubles(int n, double* array, int ascending);
int Isort_Sort_Unique(int n, double* array, int ascending, int decimals);
void Isort_Sort_Pairs(int n, double* a, int ascending, double* b, int tie, int decimals);
int Isort_Find_Extreme(int n, const double* array, int maximum);
void Isort_Swap_Doubles(double* a, double* b);

// qsort-style comparators (-1, 0, 1) with the 1e-5 tolerance. The key
// comparators take pointers to int indices into the key array last set by
// Isort_Set_Double_Keys / Isort_Set_Int_Keys (or by an index sort).
void Isort_Set_Double_Keys(const double* keys);
void Isort_Set_Int_Keys(const int* keys);
int Isort_Compare_Key_Ascending(const void* a, const void* b);
int Isort_Compare_Key_Descending(const void* a, const void* b);
int Isort_Compare_Int_Key_Ascending(const void* a, const void* b);
int Isort_Compare_Int_Key_Descending(const void* a, const void* b);
int Isort_Compare_Ascending(const void* a, const void* b);
int Isort_Compare_Descending(const void* a, const void* b);

// Stable merge sort that stays inside the array whatever the comparator
// answers (a tolerant comparator is not a strict ordering, which the
// standard sorts may not survive). compare(a, b) < 0 puts a before b.
// Falls back to an insertion sort when no working memory is left.
template <typename T, typename Compare>
void Isort_Stable_Sort(T* items, int n, Compare compare) {
  if (!items || n < 2) return;
  T* work = new (std::nothrow) T[n];
  if (!work) {
    for (int i = 1; i < n; ++i) {
      T item = items[i];
      int j = i;
      for (; j > 0 && compare(item, items[j - 1]) < 0; --j) items[j] = items[j - 1];
      items[j] = item;
    }
    return;
  }
  T* from = items;
  T* to = work;
  for (int width = 1; width < n; width *= 2) {
    for (int low = 0; low < n; low += 2 * width) {
      int mid = low + width < n ? low + width : n;
      int high = low + 2 * width < n ? low + 2 * width : n;
      int i = low, j = mid, k = low;
      while (i < mid && j < high) to[k++] = compare(from[j], from[i]) < 0 ? from[j++] : from[i++];
      while (i < mid) to[k++] = from[i++];
      while (j < high) to[k++] = from[j++];
    }
    T* swap = from;
    from = to;
    to = swap;
  }
  if (from != items)
    for (int i = 0; i < n; ++i) items[i] = from[i];
  delete[] work;
}
