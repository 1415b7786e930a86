// Helpers shared by the geometry sources only (not part of the library's
// interface): scratch arrays, the caller-owned result lists, a bounded point
// list and the rounded comparisons.
#pragma once

#include <cmath>
#include <cstddef>

#include "base/rounding.h"
#include "base/utl.h"
#include "geometry/points.h"

// A scratch array of doubles from the tracked allocator, released when it
// goes out of scope: the live-block count is the same before and after every
// call. Exhausted memory is the allocator's stop.
class Geo2d_Work_Array {
 public:
  explicit Geo2d_Work_Array(int n) {
    if (n > 0) data_ = static_cast<double*>(Utl_Alloc(nullptr, std::size_t(n) * sizeof(double)));
  }
  ~Geo2d_Work_Array() { Utl_Free(&data_); }
  Geo2d_Work_Array(const Geo2d_Work_Array&) = delete;
  Geo2d_Work_Array& operator=(const Geo2d_Work_Array&) = delete;

  double& operator[](int i) { return data_[i]; }
  double* data() { return data_; }

 private:
  double* data_ = nullptr;
};

// Resizes a caller-owned result list (two arrays through the allocation
// layer) to count points; a count of 0 releases both and leaves null
// pointers. The caller releases the arrays with Mem_Free.
inline void Geo2d_Resize_Result(double** xs, double** ys, int count, const char* label) {
  if (count <= 0) {
    if (*xs) Mem_Free(__FILE__, __LINE__, label, *xs);
    if (*ys) Mem_Free(__FILE__, __LINE__, label, *ys);
    *xs = nullptr;
    *ys = nullptr;
    return;
  }
  const std::size_t bytes = std::size_t(count) * sizeof(double);
  *xs = static_cast<double*>(Utl_Check_Alloc(Mem_Realloc(__FILE__, __LINE__, label, *xs, bytes)));
  *ys = static_cast<double*>(Utl_Check_Alloc(Mem_Realloc(__FILE__, __LINE__, label, *ys, bytes)));
}

// Points written into two arrays of a fixed capacity; a point beyond the
// capacity is dropped and the list reports itself full.
struct Geo2d_Point_Sink {
  double* xs;
  double* ys;
  int capacity;
  int count = 0;

  bool full() const { return count >= capacity; }
  void push(double x, double y) {
    if (count >= capacity) return;
    xs[count] = x;
    ys[count] = y;
    count++;
  }
  bool last_equals(double x, double y) const {
    return count > 0 && xs[count - 1] == x && ys[count - 1] == y;
  }
};

// Number of edges of a polygon or polyline: n - 1, plus the closing edge from
// vertex n-1 to vertex 0 when closed.
inline int Geo2d_Edge_Count(int n, int closed) {
  if (n < 1) return 0;
  return closed ? n : n - 1;
}

// c lies within the range [a, b] given in either order, ends included: the
// differences to the ends are rounded to the given decimals and compared
// with 0.
inline bool Geo2d_In_Range(double c, double a, double b, int decimals) {
  return (Round_To_Decimals(a - c, decimals) <= 0 && Round_To_Decimals(c - b, decimals) <= 0) ||
         (Round_To_Decimals(b - c, decimals) <= 0 && Round_To_Decimals(c - a, decimals) <= 0);
}

// Two points coincide when both absolute coordinate differences round to 0
// at 5 decimals.
inline bool Geo2d_Same_Point(double x1, double y1, double x2, double y2) {
  return Round_To_Decimals(std::fabs(x1 - x2), Geo2d_Range_Decimals) == 0 &&
         Round_To_Decimals(std::fabs(y1 - y2), Geo2d_Range_Decimals) == 0;
}
