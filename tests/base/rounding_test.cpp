/*
 * Checks the numeric helpers: decimal rounding, guarded powers, digit counts, table interpolation,
 * and sorting with a tolerance. The interpolation tests pass flat row-by-row tables together with
 * row count, column count and the columns to use; the last argument chooses between clamping (0)
 * and extrapolating (1). The sort tests rely on keys closer than a tolerance counting as equal,
 * and their direction argument is 1 for ascending and 0 for descending. The index comparator reads
 * a key array registered beforehand, so that call must come first.
 */
#include "base/rounding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(RoundToDecimals, Table) {
  struct Case {
    double x;
    int n;
    double expected;
  };
  const Case cases[] = {
      {0.125, 2, 0.13},  // half goes up
      {-0.5, 0, 0.0},    // halves go towards plus infinity
      {1.5, 0, 2.0},
      {-2.5, 0, -2.0},
      {-2.6, 0, -3.0},
      {0.004, 2, 0.0},
      {1234.5678, 3, 1234.568},
      {2.4, -1, 2.0},  // a negative count counts as 0
      // Beyond 13 decimals through the text form.
      {0.1234567890123456, 14, 0.12345678901235},
      {0.125, 14, 0.125},
      {-1.5, 15, -1.5},
      {2.5e-15, 14, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Round_To_Decimals(c.x, c.n), c.expected) << c.x << " at " << c.n;
}

// The rounding is floor(x 10^n + 0.5) / 10^n bit for bit (signed zeros
// included) over halves, their neighbours, large and special values.
TEST(RoundToDecimals, EqualsTheFloorFormulaBitForBit) {
  // The largest finite inputs overflow on purpose: 1e300 times 1e9 is infinite, so from n = 9 on
  // the formula gives infinity and the function must do the same. 4503599627370495.5 is 2^52 -
  // 0.5, the last range where a double can still hold a half.
  std::vector<double> values = {0.0,     -0.0,  0.5,   -0.5,   1.5,   -1.5,   2.5,    -2.5,
                                0.125,   -0.125, 0.005, -0.005, 1e-9,  -1e-9,  1e100,  -1e100,
                                2e100,   -2e100, 3e100, 4503599627370495.5, -4503599627370495.5,
                                4503599627370496.0, 9.2e18, -9.3e18, 1e300, HUGE_VAL, -HUGE_VAL};
  // Steps of 0.0005 from -1.5 to 1.5 put many inputs on or beside a half in the third decimal, for
  // example 0.0015.
  for (int k = -3000; k <= 3000; ++k) values.push_back(k * 0.0005);
  // The size is taken before the loop because the loop appends to the same vector; testing against
  // values.size() would never end.
  const std::size_t base = values.size();
  for (std::size_t i = 0; i < base; ++i) {
    values.push_back(std::nextafter(values[i], HUGE_VAL));
    values.push_back(std::nextafter(values[i], -HUGE_VAL));
  }
  static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,
                                   1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13};
  for (double x : values)
    for (int n = 0; n <= 13; ++n) {
      const double expected = std::floor(x * kPowers[n] + 0.5) / kPowers[n];
      const double got = Round_To_Decimals(x, n);
      // ASSERT_EQ treats 0.0 and -0.0 as equal, so the sign is compared on its own. For x = -0.0
      // the formula gives floor(0.5) = +0.0, and a kept minus sign would fail here.
      ASSERT_EQ(std::signbit(got), std::signbit(expected)) << x << " at " << n;
      if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got));
      else
        ASSERT_EQ(got, expected) << x << " at " << n;
    }
  EXPECT_TRUE(std::isnan(Round_To_Decimals(NAN, 2)));
}

TEST(CalcPower, GuardsAndSquare) {
  // A negative base gives 0 here, where std::pow would return NaN for a fractional exponent.
  EXPECT_EQ(Calc_Power(-8.0, 1.0 / 3.0), 0.0);
  EXPECT_EQ(Calc_Power(0.0, 0.5), 0.0);
  EXPECT_EQ(Calc_Power(3.0, 2.0), 9.0);
  EXPECT_DOUBLE_EQ(Calc_Power(2.0, 0.5), std::sqrt(2.0));
}

TEST(CountDigits, Table) {
  // The minus sign is not counted, so -5 has one digit, and 0 has one as well. The last entry is
  // the largest 32-bit int.
  const int n[] = {0, 1, 9, 10, 99, 100, -5, 999999994, 999999995, 2147483647};
  const int digits[] = {1, 1, 1, 2, 2, 3, 1, 9, 9, 10};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Count_Digits(n[i]), digits[i]) << n[i];
}

TEST(InterpolateTableColumn, ClampAgainstExtrapolation) {
  // Rows (x, unused, y): the y column is not next to the x column.
  const double t[] = {0.0, -1.0, 0.0, 10.0, -1.0, 100.0};
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 2, 3, 5.0, 0, 2, 0), 50.0);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 2, 3, -3.0, 0, 2, 0), 0.0);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 2, 3, -3.0, 0, 2, 1), -30.0);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 2, 3, 13.0, 0, 2, 0), 100.0);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 2, 3, 13.0, 0, 2, 1), 130.0);
  // Within the tolerance of an end the line is still used.
  EXPECT_NEAR(Interpolate_Table_Column(t, 2, 3, -0.000005, 0, 2, 0), -0.00005, 1e-12);
}

TEST(InterpolateTableColumn, DescendingAndInnerRows) {
  // The keys fall from 10 to 0, so clamping has to pick the end by value: 12 takes the first row
  // and -2 the last.
  const double down[] = {10.0, 100.0, 0.0, 0.0};
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(down, 2, 2, 5.0, 0, 1, 0), 50.0);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(down, 2, 2, 12.0, 0, 1, 0), 100.0);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(down, 2, 2, -2.0, 0, 1, 0), 0.0);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(down, 2, 2, 12.0, 0, 1, 1), 120.0);
  const double three[] = {0.0, 0.0, 1.0, 10.0, 3.0, 40.0};
  // Between the rows (1, 10) and (3, 40) the slope is 15, so x = 2 gives 10 + 15 = 25.
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(three, 3, 2, 2.0, 0, 1, 0), 25.0);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(three, 3, 2, 0.5, 0, 1, 0), 5.0);
}

TEST(InterpolateTableColumn, NearlyEqualValuesAndVerticalStep) {
  const double flat[] = {0.0, 5.0, 10.0, 5.000001};
  // Values this close are not interpolated: the line would give 5.0000003 at x = 3, but the second
  // row's value is returned.
  EXPECT_EQ(Interpolate_Table_Column(flat, 2, 2, 3.0, 0, 1, 0), 5.000001);
  const double step_up[] = {1.0, 0.0, 1.0, 10.0};
  // Equal keys would mean dividing by zero; a huge finite number stands for the vertical step
  // instead. Both step tables rise by 10, and the result is positive at x = 1 and negative at x =
  // -1.
  EXPECT_EQ(Interpolate_Table_Column(step_up, 2, 2, 1.0, 0, 1, 0), 1e100);
  const double step_left[] = {-1.0, 0.0, -1.0, 10.0};
  EXPECT_EQ(Interpolate_Table_Column(step_left, 2, 2, -1.0, 0, 1, 0), -1e100);
}

TEST(InterpolateTableColumn, OneRowGivesItsValue) {
  const double one[] = {3.0, 7.0};
  // One row defines no slope, so its value is returned even when extrapolation is asked for. With
  // no rows the result is 0.
  EXPECT_EQ(Interpolate_Table_Column(one, 1, 2, 100.0, 0, 1, 0), 7.0);
  EXPECT_EQ(Interpolate_Table_Column(one, 1, 2, -100.0, 0, 1, 1), 7.0);
  EXPECT_EQ(Interpolate_Table_Column(one, 0, 2, 1.0, 0, 1, 0), 0.0);
}

TEST(InterpolateTable2D, BilinearOfAPlane) {
  // f(x, y) = x + 10 y; row 0 holds the y keys, column 0 the x keys.
  const double t[] = {
      0.0,  0.0,  10.0,   //
      0.0,  0.0,  100.0,  //
      10.0, 10.0, 110.0,  //
  };
  EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t, 3, 3, 5.0, 5.0, 0), 55.0);
  EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t, 3, 3, 2.0, 7.0, 0), 72.0);
  // Clamping moves (20, -5) to the corner (10, 0), which holds 10; extrapolating follows the plane
  // to 20 - 50 = -30.
  EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t, 3, 3, 20.0, -5.0, 0), 10.0);   // clamped
  EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t, 3, 3, 20.0, -5.0, 1), -30.0);  // extrapolated
  // A single column of values ignores y.
  const double single[] = {0.0, 4.0, 0.0, 1.0, 2.0, 3.0};
  // The x keys are 0 and 2 with the values 1 and 3, so x = 1 lies halfway at 2, however far y = 99
  // is from the key 4.
  EXPECT_DOUBLE_EQ(Interpolate_Table_2D(single, 3, 2, 1.0, 99.0, 0), 2.0);
}

TEST(InterpolateUnsorted, SortsAndExtrapolatesOnBothSides) {
  const double x[] = {3.0, 1.0, 2.0};
  const double y[] = {30.0, 10.0, 20.0};
  // Sorted, the points lie on y = 10x, so 2.5 falls between 20 and 30 and the outer values
  // continue the line.
  EXPECT_DOUBLE_EQ(Utl_Interpolate_Unsorted(3, x, y, 2.5), 25.0);
  EXPECT_DOUBLE_EQ(Utl_Interpolate_Unsorted(3, x, y, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(Utl_Interpolate_Unsorted(3, x, y, 5.0), 50.0);
  EXPECT_EQ(Utl_Interpolate_Unsorted(1, x, y, 5.0), 30.0);
  EXPECT_EQ(Utl_Interpolate_Unsorted(0, x, y, 5.0), 0.0);
  const double same_x[] = {1.0, 1.0};
  const double step[] = {0.0, 10.0};
  EXPECT_EQ(Utl_Interpolate_Unsorted(2, same_x, step, 1.0), 1e100);
}

TEST(IndexSort, ToleranceMakesNearlyEqualKeysEqual) {
  const double keys[] = {1.0, 1.000001, 0.5};
  int index[3];
  Isort_Index_Sort(keys, index, 3);
  // Only the first place is checked: the keys 1.0 and 1.000001 count as equal, so either may
  // follow.
  EXPECT_EQ(index[0], 2);
  // The comparator receives pointers to indices, not to keys, and looks the values up in this
  // registered array.
  Isort_Set_Double_Keys(keys);
  int a = 0, b = 1;
  EXPECT_EQ(Isort_Compare_Key_Ascending(&a, &b), 0);
  EXPECT_EQ(Isort_Compare_Key_Ascending(&a, &index[0]), 1);

  const double apart[] = {1.0, 1.00001};  // a difference of exactly 1e-5 is not equal
  EXPECT_EQ(Isort_Compare_Ascending(&apart[0], &apart[1]), -1);
  EXPECT_EQ(Isort_Compare_Descending(&apart[0], &apart[1]), 1);

  const double three[] = {3.0, 1.0, 2.0};
  Isort_Index_Sort_Dir(3, three, index, 0);
  EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{0, 2, 1}));
  const int ints[] = {5, -2, 7};
  Isort_Index_Sort_Int(3, ints, index, 1);
  EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{1, 0, 2}));
  Isort_Index_Sort_Int(3, ints, index, 0);
  EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{2, 0, 1}));
}

TEST(IndexSort, ChainOfEqualNeighboursStaysAPermutation) {
  // Every key equals its neighbours within the tolerance but not the keys
  // further away: no strict ordering, yet the sort must stay in bounds and
  // order keys that differ clearly.
  const int n = 2000;
  std::vector<double> keys(n);
  // 7919 and 2000 share no factor, so the products modulo n hit each number from 0 to 1999 once,
  // in scattered order. Neighbouring keys are 0.6e-5 apart and count as equal; keys two steps
  // apart differ by 1.2e-5 and do not.
  for (int i = 0; i < n; ++i) keys[i] = ((i * 7919) % n) * 0.6e-5;
  std::vector<int> index(n);
  Isort_Index_Sort(keys.data(), index.data(), n);
  // Sorting a copy of the indices must give 0 to n - 1, which shows that none was lost or doubled.
  std::vector<int> sorted = index;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[i], i);
  // An entry may exceed its successor, but by less than the tolerance.
  for (int i = 0; i + 1 < n; ++i) EXPECT_LT(keys[index[i]], keys[index[i + 1]] + 1e-5);
}

TEST(SortDoubles, AscendingDescendingAndUnique) {
  double v[] = {2.0, -1.0, 3.0, 0.5};
  Isort_Sort_Doubles(4, v, 1);
  EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{-1.0, 0.5, 2.0, 3.0}));
  Isort_Sort_Doubles(4, v, 0);
  EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{3.0, 2.0, 0.5, -1.0}));

  double u[] = {2.0, 1.004, 1.0};
  // The return value is the number of entries kept at the front: 1.004 merges into 1.0 at two
  // decimals, leaving 1.0 and 2.0.
  ASSERT_EQ(Isort_Sort_Unique(3, u, 1, 2), 2);
  EXPECT_EQ(u[0], 1.0);
  EXPECT_EQ(u[1], 2.0);
  // Each value is measured against the last one kept: 1.008 is 0.008 from 1.0.
  double chain[] = {1.0, 1.004, 1.008};
  EXPECT_EQ(Isort_Sort_Unique(3, chain, 1, 2), 2);
  EXPECT_EQ(chain[1], 1.008);
  EXPECT_EQ(Isort_Sort_Unique(0, chain, 1, 2), 0);
}

TEST(SortPairs, TiesGoByB) {
  double a[] = {2.0, 1.0, 1.001, 3.0};
  double b[] = {0.0, 9.0, 5.0, 7.0};
  Isort_Sort_Pairs(4, a, 1, b, 1, 2);
  // At two decimals 1.0 and 1.001 tie, so b decides and 5 comes before 9. The a column therefore
  // need not be strictly ascending afterwards.
  EXPECT_EQ(std::vector<double>(a, a + 4), (std::vector<double>{1.001, 1.0, 2.0, 3.0}));
  EXPECT_EQ(std::vector<double>(b, b + 4), (std::vector<double>{5.0, 9.0, 0.0, 7.0}));

  double c[] = {2.0, 1.0, 3.0};
  double d[] = {20.0, 10.0, 30.0};
  Isort_Sort_Pairs(3, c, 0, d, 0, 2);
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{3.0, 2.0, 1.0}));
  EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{30.0, 20.0, 10.0}));
}

TEST(FindExtreme, FirstOfTiesAndShortArrays) {
  const double v[] = {3.0, 5.0, 5.0};
  // The last argument selects the maximum (1) or the minimum (0), and the lowest index wins a tie.
  EXPECT_EQ(Isort_Find_Extreme(3, v, 1), 1);
  const double w[] = {3.0, 1.0, 1.0, 2.0};
  EXPECT_EQ(Isort_Find_Extreme(4, w, 0), 1);
  const double same[] = {2.0, 2.0};
  EXPECT_EQ(Isort_Find_Extreme(2, same, 0), 0);
  EXPECT_EQ(Isort_Find_Extreme(1, v, 1), 0);
  double p = 1.0, q = 2.0;
  Isort_Swap_Doubles(&p, &q);
  EXPECT_EQ(p, 2.0);
  EXPECT_EQ(q, 1.0);
}

}  // namespace
