// Shared checks of the geometry tests: point lists against hand values, and
// the release of result arrays that a function allocated.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "base/utl.h"

// Result arrays of an allocating function, released with the test.
struct Result_Arrays {
  double* x = nullptr;
  double* y = nullptr;
  int count = 0;
  Result_Arrays() = default;
  Result_Arrays(const Result_Arrays&) = delete;
  Result_Arrays& operator=(const Result_Arrays&) = delete;
  ~Result_Arrays() {
    if (x) Mem_Free(__FILE__, __LINE__, "test", x);
    if (y) Mem_Free(__FILE__, __LINE__, "test", y);
  }
};

inline void Expect_Points(const double* xs, const double* ys, const std::vector<double>& ex,
                          const std::vector<double>& ey, double tolerance = 1e-12) {
  for (size_t i = 0; i < ex.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(xs[i], ex[i], tolerance);
    EXPECT_NEAR(ys[i], ey[i], tolerance);
  }
}
