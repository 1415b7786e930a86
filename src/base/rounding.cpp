// Decimal rounding (every printed and compared value passes through it),
// interpolation in one- and two-way tables and the tolerant sorts.
#include "base/rounding.h"

#include <cmath>
#include <cstdio>

#include "base/utl.h"
#include "platform/numio.h"

namespace {

constexpr double kInfinity = 1e100;

// The key array the index comparators read.
const double* g_double_keys = nullptr;
const int* g_int_keys = nullptr;

int Compare_Difference(double d) {
  if (d <= -ISORT_TOLERANCE) return -1;
  if (d >= ISORT_TOLERANCE) return 1;
  return 0;
}

bool Counts_As_Zero(double d) {
  return d > -ISORT_TOLERANCE && d < ISORT_TOLERANCE;
}

// Steps 5 and 6 of the interpolation between (xa, ya) and (xb, yb).
double Interpolate_Pair(double xa, double ya, double xb, double yb, double x) {
  if (xa != xb) return ya + (x - xa) * (yb - ya) / (xb - xa);
  if (ya == yb) return ya;
  return x < 0.0 ? -kInfinity : kInfinity;
}

// Steps 4 to 6: a pair whose values count as equal gives the second value.
double Interpolate_Pair_Tolerant(double xa, double ya, double xb, double yb, double x) {
  if (Counts_As_Zero(yb - ya)) return yb;
  return Interpolate_Pair(xa, ya, xb, yb, x);
}

// Steps 1 to 3: the pair of entries (key(i - 1), key(i)) around x among
// count keys; both become the end entry when x lies beyond that end by more
// than the tolerance and no extrapolation is asked for. Needs count >= 2.
template <typename Key>
void Find_Pair(int count, Key key, double x, int extrapolate, int* a, int* b) {
  bool ascending = key(count - 1) > key(0);
  int i = 1;
  for (; i < count; ++i)
    if (ascending ? x <= key(i) : key(i) <= x) break;
  if (i >= count) i = count - 1;
  *a = i - 1;
  *b = i;
  if (extrapolate) return;
  double first = key(0), last = key(count - 1);
  bool before_first = ascending ? x < first - ISORT_TOLERANCE : x > first + ISORT_TOLERANCE;
  bool after_last = ascending ? x > last + ISORT_TOLERANCE : x < last - ISORT_TOLERANCE;
  if (before_first) {
    *a = *b = 0;
  } else if (after_last) {
    *a = *b = count - 1;
  }
}

// Working array from the tracked allocator, released with the holder.
template <typename T>
struct Work_Array {
  T* data = nullptr;
  explicit Work_Array(int n) {
    if (n > 0) data = static_cast<T*>(Utl_Alloc(nullptr, sizeof(T) * static_cast<unsigned>(n)));
  }
  ~Work_Array() { Utl_Free(&data); }
  Work_Array(const Work_Array&) = delete;
  Work_Array& operator=(const Work_Array&) = delete;
};

// Fills index with 0..n-1 and sorts it with a key comparator.
void Index_Sort(int n, int* index, int (*compare)(const void*, const void*)) {
  for (int i = 0; i < n; ++i) index[i] = i;
  Isort_Stable_Sort(index, n, [compare](const int& a, const int& b) { return compare(&a, &b); });
}

}  // namespace

double Round_To_Decimals_Text(double x, int n) {
  if (n <= 13) return Round_To_Decimals(x, n);
  // Beyond 13 decimals x * p loses the last digits; go through the text.
  char format[16];
  std::snprintf(format, sizeof format, "%%.%dlf", n);
  char text[512];
  if (Plat_Format_Double(text, sizeof text, format, x + std::pow(10.0, -(n + 6))) < 0) return x;
  return Plat_Strtod(text, nullptr);
}

double Calc_Power(double x, double y) {
  if (x <= 0.0) return 0.0;
  if (y == 2.0) return x * x;
  return std::pow(x, y);
}

int Count_Digits(int n) {
  // Counted exactly: the tenth-by-tenth division of doubles rounded at 1e-8
  // gives one digit too many from 999999995 on.
  int count = 1;
  for (; n >= 10; n /= 10) ++count;
  return count;
}

double Interpolate_Table_Column(const double* table, int rows, int stride, double x, int x_column,
                                int y_column, int extrapolate) {
  if (!table || rows < 1) return 0.0;
  auto xk = [&](int i) { return table[i * stride + x_column]; };
  auto yk = [&](int i) { return table[i * stride + y_column]; };
  if (rows == 1) return yk(0);
  int a, b;
  Find_Pair(rows, xk, x, extrapolate, &a, &b);
  return Interpolate_Pair_Tolerant(xk(a), yk(a), xk(b), yk(b), x);
}

double Interpolate_Table_2D(const double* table, int rows, int columns, double x, double y,
                            int extrapolate) {
  // Row 0 holds the column keys from entry 1 on, column 0 the row keys.
  if (!table || rows < 2 || columns < 2) return 0.0;
  int keys = columns - 1;
  auto yk = [&](int j) { return table[1 + j]; };
  auto column_value = [&](int j) {
    return Interpolate_Table_Column(table + columns, rows - 1, columns, x, 0, 1 + j, extrapolate);
  };
  if (keys == 1) return column_value(0);
  int a, b;
  Find_Pair(keys, yk, y, extrapolate, &a, &b);
  return Interpolate_Pair_Tolerant(yk(a), column_value(a), yk(b), column_value(b), y);
}

double Utl_Interpolate_Unsorted(int n, const double* x, const double* y, double x0) {
  if (n < 1 || !x || !y) return 0.0;
  if (n == 1) return y[0];
  Work_Array<int> order(n);
  for (int i = 0; i < n; ++i) order.data[i] = i;
  // Points whose x agree at 4 decimals keep their input order.
  Isort_Stable_Sort(order.data, n, [&](int a, int b) {
    double d = Round_To_Decimals(x[a] - x[b], 4);
    return d < 0.0 ? -1 : (d > 0.0 ? 1 : 0);
  });
  int k = n - 2;
  if (x0 < x[order.data[0]]) {
    k = 0;
  } else {
    for (int i = 0; i + 1 < n; ++i) {
      if (x[order.data[i]] <= x0 && x0 <= x[order.data[i + 1]]) {
        k = i;
        break;
      }
    }
  }
  int a = order.data[k], b = order.data[k + 1];
  return Interpolate_Pair(x[a], y[a], x[b], y[b], x0);
}

void Isort_Set_Double_Keys(const double* keys) {
  g_double_keys = keys;
}
void Isort_Set_Int_Keys(const int* keys) {
  g_int_keys = keys;
}

int Isort_Compare_Key_Ascending(const void* a, const void* b) {
  return Compare_Difference(g_double_keys[*static_cast<const int*>(a)] -
                            g_double_keys[*static_cast<const int*>(b)]);
}

int Isort_Compare_Key_Descending(const void* a, const void* b) {
  return Isort_Compare_Key_Ascending(b, a);
}

int Isort_Compare_Int_Key_Ascending(const void* a, const void* b) {
  return Compare_Difference(static_cast<double>(g_int_keys[*static_cast<const int*>(a)]) -
                            static_cast<double>(g_int_keys[*static_cast<const int*>(b)]));
}

int Isort_Compare_Int_Key_Descending(const void* a, const void* b) {
  return Isort_Compare_Int_Key_Ascending(b, a);
}

int Isort_Compare_Ascending(const void* a, const void* b) {
  return Compare_Difference(*static_cast<const double*>(a) - *static_cast<const double*>(b));
}

int Isort_Compare_Descending(const void* a, const void* b) {
  return Isort_Compare_Ascending(b, a);
}

void Isort_Index_Sort(const double* keys, int* index, int n) {
  Isort_Index_Sort_Dir(n, keys, index, 1);
}

void Isort_Index_Sort_Dir(int n, const double* keys, int* index, int ascending) {
  if (!keys || !index || n < 1) return;
  Isort_Set_Double_Keys(keys);
  Index_Sort(n, index, ascending ? Isort_Compare_Key_Ascending : Isort_Compare_Key_Descending);
}

void Isort_Index_Sort_Int(int n, const int* keys, int* index, int ascending) {
  if (!keys || !index || n < 1) return;
  Isort_Set_Int_Keys(keys);
  Index_Sort(n, index,
             ascending ? Isort_Compare_Int_Key_Ascending : Isort_Compare_Int_Key_Descending);
}

void Isort_Sort_Doubles(int n, double* array, int ascending) {
  if (!array || n < 2) return;
  auto compare = ascending ? Isort_Compare_Ascending : Isort_Compare_Descending;
  Isort_Stable_Sort(array, n, [&](const double& a, const double& b) { return compare(&a, &b); });
}

int Isort_Sort_Unique(int n, double* array, int ascending, int decimals) {
  if (!array || n < 1) return 0;
  Isort_Sort_Doubles(n, array, ascending);
  // Each value is measured against the last value kept.
  int kept = 1;
  for (int i = 1; i < n; ++i) {
    if (Round_To_Decimals(array[i] - array[kept - 1], decimals) == 0.0) continue;
    array[kept++] = array[i];
  }
  return kept;
}

void Isort_Sort_Pairs(int n, double* a, int ascending, double* b, int tie, int decimals) {
  if (!a || !b || n < 2) return;
  Work_Array<double> a_copy(n), b_copy(n);
  Work_Array<int> order(n);
  for (int i = 0; i < n; ++i) {
    a_copy.data[i] = a[i];
    b_copy.data[i] = b[i];
  }
  Isort_Index_Sort_Dir(n, a_copy.data, order.data, ascending);
  if (tie > 0) {
    // Runs of neighbours whose a-values agree at the decimals go by b.
    int start = 0;
    for (int i = 1; i <= n; ++i) {
      bool same =
          i < n && Round_To_Decimals(a_copy.data[order.data[i]] - a_copy.data[order.data[i - 1]],
                                     decimals) == 0.0;
      if (same) continue;
      if (i - start > 1)
        Isort_Stable_Sort(order.data + start, i - start, [&](int p, int q) {
          return Compare_Difference(b_copy.data[p] - b_copy.data[q]);
        });
      start = i;
    }
  }
  for (int i = 0; i < n; ++i) {
    a[i] = a_copy.data[order.data[i]];
    b[i] = b_copy.data[order.data[i]];
  }
}

int Isort_Find_Extreme(int n, const double* array, int maximum) {
  if (!array || n < 2) return 0;
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (maximum ? array[i] > array[best] : array[i] < array[best]) best = i;
  return best;
}

void Isort_Swap_Doubles(double* a, double* b) {
  double t = *a;
  *a = *b;
  *b = t;
}
