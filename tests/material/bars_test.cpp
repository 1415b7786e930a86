/*
 * Checks the bar arithmetic against hand-worked numbers, in metres and square metres. Bar gives
 * the exact cross-section, used where a test needs a value right at a rounding limit, while the
 * area functions for counts and spacings round to 0.01 cm², the sixth decimal in m². Required
 * areas lead to counts that round up and spacings that round down, so that the bars cover the
 * need.
 */
#include "material/bars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

double Bar(double d) {
  return std::numbers::pi * d * d / 4.0;
}

TEST(Bars, DiameterTableAndNextSmaller) {
  const double mm[10] = {6, 8, 10, 12, 14, 16, 20, 25, 28, 32};
  for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(Bew_Diameter_Table[i], mm[i] / 1000.0);
  // The result is strictly smaller: 32 mm gives 28 mm, and the smallest diameter has nothing below
  // it and gives -1.
  EXPECT_DOUBLE_EQ(Bew_Next_Smaller_Diameter(0.032), 0.028);
  EXPECT_DOUBLE_EQ(Bew_Next_Smaller_Diameter(0.033), 0.032);
  EXPECT_DOUBLE_EQ(Bew_Next_Smaller_Diameter(0.0061), 0.006);
  EXPECT_DOUBLE_EQ(Bew_Next_Smaller_Diameter(0.006), -1.0);
  int valid = 1;
  EXPECT_DOUBLE_EQ(Bew_Get_Diameter(-3, &valid), 0.012);
  EXPECT_EQ(valid, 1);
  EXPECT_DOUBLE_EQ(Bew_Get_Diameter(10, &valid), 0.0);
  EXPECT_EQ(valid, 0);
  // The sign of an index is dropped, but the lowest int has no positive counterpart, so it has to
  // be refused rather than negated.
  Bew_Get_Diameter(std::numeric_limits<int>::min(), &valid);
  EXPECT_EQ(valid, 0);
}

TEST(Bars, SpacingRoundsDownToTheHalfCentimetre) {
  EXPECT_DOUBLE_EQ(Bew_Calc_Bar_Spacing(5.65e-4, 0.012), 0.20);              // 20.017 cm
  EXPECT_DOUBLE_EQ(Bew_Calc_Bar_Spacing(5.5e-4, 0.012), 0.205);              // 20.563 cm
  EXPECT_DOUBLE_EQ(Bew_Calc_Bar_Spacing(4.52e-4, 0.012), 0.25);              // 25.02 cm
  // The quotient may land a hair under 20.5 cm in floating point; it must not fall to 20.0 for
  // that.
  EXPECT_DOUBLE_EQ(Bew_Calc_Bar_Spacing(Bar(0.012) / 0.205, 0.012), 0.205);  // exactly 20.5
  EXPECT_DOUBLE_EQ(Bew_Calc_Bar_Spacing(0.0, 0.012), 0.0);
  EXPECT_DOUBLE_EQ(Bew_Calc_Bar_Spacing(5e-9, 0.012), 0.0);
  // Below half a centimetre the exact spacing stays, so the area still suffices.
  const double s = Bew_Calc_Bar_Spacing(0.1, 0.006);
  EXPECT_NEAR(s, Bar(0.006) / 0.1, 1e-15);
  EXPECT_GT(s, 0.0);
  EXPECT_GE(Bew_Calc_Area_Per_Metre(s, 0.006), 0.1);
}

TEST(Bars, CountsAndAreas) {
  EXPECT_EQ(Bew_Calc_Bar_Count(0.0, 0.012), 0);
  EXPECT_EQ(Bew_Calc_Bar_Count(4.52e-4, 0.012), 4);
  // Four bars have 4.524 cm²: enough for 4.52 but not for 4.53.
  EXPECT_EQ(Bew_Calc_Bar_Count(4.53e-4, 0.012), 5);
  EXPECT_EQ(Bew_Calc_Bar_Count_Multi(4.52e-4, 0.012, -2), 2);
  // The quotient is far beyond an int, so the count stops at the largest one.
  EXPECT_EQ(Bew_Calc_Bar_Count(1e300, 0.006), std::numeric_limits<int>::max());
  EXPECT_DOUBLE_EQ(Bew_Calc_Bars_Area(4, 0.012), 4.52e-4);
  EXPECT_DOUBLE_EQ(Bew_Calc_Area_Per_Metre(0.2, 0.012), 5.65e-4);
  EXPECT_DOUBLE_EQ(Bew_Calc_Area_Per_Metre(0.0, 0.012), 0.0);
  EXPECT_NEAR(Bew_Calc_Bundle_Area(2, 2, 0.02), 2.0 * Bar(0.02) * 2.0, 1e-15);
  EXPECT_DOUBLE_EQ(Bew_Calc_Bundle_Area(-2, 2, 0.02), 0.0);
  // 4.52/4 = 1.13 cm² for each bar, which 12 mm with 1.131 just reaches. The last case finds no
  // bar of 1 m² and gives -1.
  EXPECT_EQ(Bew_Find_Diameter_For_Count(4.52e-4, 4, 1), 3);
  EXPECT_EQ(Bew_Find_Diameter_For_Count(4.52e-4, 2, 2), 3);
  EXPECT_EQ(Bew_Find_Diameter_For_Count(1.0, 1, 1), -1);
}

TEST(Bars, LengthsWidthsAndCircles) {
  EXPECT_DOUBLE_EQ(Bew_Calc_Centroid_Distance(0.03, 0.01, 1, 0.02), 0.05);
  // Two bars in the bundle move the centroid out by a full diameter instead of half: 0.03 + 0.01 +
  // 0.02.
  EXPECT_DOUBLE_EQ(Bew_Calc_Centroid_Distance(0.03, 0.01, 2, 0.02), 0.06);
  EXPECT_EQ(Bew_Calc_Bars_Over_Length(0.1, 0.2), 2);
  EXPECT_EQ(Bew_Calc_Bars_Over_Length(1.0, 0.2), 6);
  EXPECT_EQ(Bew_Calc_Bar_Spaces_In_Width(1.0, 0.05, 0.05, 0.02), 12);  // 0.88/0.07
  EXPECT_EQ(Bew_Calc_Bar_Spaces_In_Width(0.2, 0.05, 0.1, 0.02), 0);
  // Without a second bar there is no spacing to measure, so 1e100 stands for unlimited, in a row
  // as well.
  EXPECT_DOUBLE_EQ(Bew_Calc_Circle_Spacing(0, 1.0), 1e100);
  EXPECT_NEAR(Bew_Calc_Circle_Spacing(4, 1.0), std::sqrt(2.0), 1e-15);
  EXPECT_DOUBLE_EQ(Bew_Calc_Row_Spacing(1, 2.0), 1e100);
  EXPECT_DOUBLE_EQ(Bew_Calc_Row_Spacing(3, 1.0), 0.5);
  // Around a circle: the most bars whose chord is not below the spacing.
  EXPECT_EQ(Bew_Calc_Circle_Bar_Count(std::sqrt(2.0) - 1e-9, 1.0), 4);
  // Three bars have a chord of 2 · sin 60° = 1.732, four have 1.414; just above the latter only
  // three fit.
  EXPECT_EQ(Bew_Calc_Circle_Bar_Count(std::sqrt(2.0) + 1e-9, 1.0), 3);
  EXPECT_EQ(Bew_Calc_Circle_Bar_Count(1.0 - 1e-9, 1.0), 6);
  EXPECT_EQ(Bew_Calc_Circle_Bar_Count(2.0, 1.0), 2);
  EXPECT_EQ(Bew_Calc_Circle_Bar_Count(3.0, 1.0), 2);  // beyond the diameter
  EXPECT_EQ(Bew_Calc_Circle_Bar_Count(0.0, 1.0), 0);
  EXPECT_EQ(Bew_Calc_Circle_Bar_Count(0.1, 0.0), 0);
}

// The search tries every allowed diameter, thinnest first, before it adds a bar. That is why 6
// bars of 10 mm win over thicker ones that would also do.
TEST(Bars, CountAndDiameterSearch) {
  int n = 0, i = 0;
  // One bar: the first diameter of the table that reaches 4.52 cm² is 25 mm.
  EXPECT_EQ(Bew_Find_Count_And_Diameter(4.52e-4, 1, 0, 9, 1, &n, &i), 1);
  EXPECT_EQ(i, 7);
  // Up to 12 mm: 4 bars of 12 mm (3 bars of any of them fall short).
  EXPECT_EQ(Bew_Find_Count_And_Diameter(4.52e-4, 1, 0, 3, 1, &n, &i), 4);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(Bew_Find_Count_And_Diameter(4.52e-4, 1, 0, 3, 2, &n, &i), 2);
  // From 6 bars on: 6 of 10 mm (4.71 cm²); 6 of 8 mm give 3.02 cm².
  EXPECT_EQ(Bew_Find_Count_And_Diameter(4.52e-4, 6, 0, 3, 1, &n, &i), 6);
  EXPECT_EQ(i, 2);
  // A large area is found without walking every count: 35368 bars of 6 mm
  // give 0.9999994 m², which rounds to 1.0 at 6 decimals; 35367 give 0.999993.
  EXPECT_EQ(Bew_Find_Count_And_Diameter(1.0, 1, 0, 0, 1, &n, &i), 35368);
  // 1 - 5e-7 is the lower limit of what rounds to 1.000000, so these two lines confirm the count
  // without the search.
  EXPECT_GE(35368 * Bar(0.006), 1.0 - 5e-7);
  EXPECT_LT(35367 * Bar(0.006), 1.0 - 5e-7);
}

TEST(Bars, CountAndDiameterSearchRefusesWhatCannotEnd) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double area;
    int first, last, multiplier;
  };
  // In order: no area, a negative, infinite or undefined one, a multiplier of 0, an empty index
  // range, indices outside the table, and an area whose bar count exceeds an int.
  const Case cases[] = {{0.0, 0, 9, 1},   {-1e-4, 0, 9, 1}, {inf, 0, 9, 1},
                        {nan, 0, 9, 1},   {1e-4, 0, 9, 0},  {1e-4, 5, 4, 1},
                        {1e-4, -1, 9, 1}, {1e-4, 0, 10, 1}, {1e30, 0, 9, 1}};
  for (const Case& c : cases) {
    // Starting at 7 shows that a refusal writes -1 to both outputs.
    int n = 7, i = 7;
    EXPECT_EQ(Bew_Find_Count_And_Diameter(c.area, 1, c.first, c.last, c.multiplier, &n, &i), -1)
        << c.area << " " << c.first << " " << c.last << " " << c.multiplier;
    EXPECT_EQ(n, -1);
    EXPECT_EQ(i, -1);
  }
}

}  // namespace
