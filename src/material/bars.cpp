// Bar arithmetic.
//
// Guards of the bar arithmetic:
// - Bew_Find_Count_And_Diameter fails (-1) on an area that is zero, negative
//   or not finite, and on arguments with which its search could not end, so
//   that a bad required area never hangs the bar choice; it starts the
//   search at the first count that could reach the area.
// - Bew_Calc_Bar_Spacing keeps the exact spacing when rounding down to the
//   half centimetre would give a spacing of 0 (and so a provided area of 0).
// - Bew_Calc_Circle_Bar_Count takes a spacing above the diameter as the
//   diameter (2 bars) and gives 0 for a spacing or radius that is not positive.
// - Counts that do not fit an int saturate instead of overflowing.
#include "material/bars.h"

#include <climits>
#include <cmath>

#include "base/math_constants.h"
#include "base/rounding.h"

namespace {

double Bar_Area(double d) {
  return BEW_PI_4 * d * d;
}

// Whole part (truncation) or ceiling of a value, saturated to the int range;
// NaN gives 0.
int Saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

double Bew_Get_Diameter(int index, int* valid) {
  const bool ok = index > -BEW_DIAMETER_COUNT && index < BEW_DIAMETER_COUNT;
  if (valid) *valid = ok ? 1 : 0;
  return ok ? Bew_Diameter_Table[index < 0 ? -index : index] : 0.0;
}

double Bew_Next_Smaller_Diameter(double d) {
  for (int i = BEW_DIAMETER_COUNT - 1; i >= 0; --i)
    if (Bew_Diameter_Table[i] < d) return Bew_Diameter_Table[i];
  return -1.0;
}

double Bew_Calc_Centroid_Distance(double a, double b, int layers, double d) {
  return layers < 2 ? a + b + d / 2.0 : a + b + d;
}

int Bew_Calc_Bar_Count(double area, double d) {
  return Saturate(std::ceil(area / Bar_Area(d)));
}

int Bew_Calc_Bar_Count_Multi(double area, double d, int multiplier) {
  const double m = std::fabs(static_cast<double>(multiplier));
  return Saturate(std::ceil(area / (m * Bar_Area(d))));
}

double Bew_Calc_Bar_Spacing(double area_per_m, double d) {
  if (std::fabs(area_per_m) <= 1e-8) return 0.0;
  const double s = Bar_Area(d) / area_per_m * 100.0;  // cm
  const double whole = std::floor(s);
  const double rounded = s - whole > 0.4999 ? whole + 0.5 : whole;
  // Below half a centimetre the rounding would leave no spacing at all.
  if (rounded <= 0.0 && s > 0.0) return s * 0.01;
  return rounded * 0.01;
}

int Bew_Find_Diameter_For_Count(double area, int count, int multiplier) {
  for (int i = 0; i < BEW_DIAMETER_COUNT; ++i)
    if (Bew_Calc_Bars_Area(count, Bew_Diameter_Table[i]) * multiplier >= area) return i;
  return -1;
}

int Bew_Find_Count_And_Diameter(double area, int first_count, int first_index, int last_index,
                                int multiplier, int* count, int* index) {
  if (count) *count = -1;
  if (index) *index = -1;
  if (!std::isfinite(area) || area <= 0.0 || multiplier < 1 || first_index < 0 ||
      last_index >= BEW_DIAMETER_COUNT || first_index > last_index)
    return -1;
  // No count below this one reaches the area with the largest bar of the range.
  const double largest = Bar_Area(Bew_Diameter_Table[last_index]);
  const double skip = std::floor((area / multiplier - 1e-6) / largest) - 1.0;
  if (skip >= static_cast<double>(INT_MAX) - 1.0) return -1;
  int n = first_count;
  if (skip > n) n = static_cast<int>(skip);
  for (;; ++n) {
    for (int i = first_index; i <= last_index; ++i) {
      const double d = Bew_Diameter_Table[i];
      if (Round_To_Decimals(d * d * n * BEW_PI_4, 6) * multiplier >= area) {
        if (count) *count = n;
        if (index) *index = i;
        return n;
      }
    }
    if (n == INT_MAX) return -1;
  }
}

double Bew_Calc_Bars_Area(int count, double d) {
  return Round_To_Decimals(count * Bar_Area(d), 6);
}

double Bew_Calc_Bundle_Area(int count, int bars_per_bundle, double d) {
  const double dv = std::sqrt(static_cast<double>(bars_per_bundle)) * d;
  const double a = count * BEW_PI_4 * dv * dv;
  return a > 0.0 ? a : 0.0;
}

double Bew_Calc_Area_Per_Metre(double spacing, double d) {
  if (std::fabs(spacing) <= 1e-8) return 0.0;
  return Round_To_Decimals(Bar_Area(d) / spacing, 6);
}

int Bew_Calc_Bars_Over_Length(double length, double spacing) {
  const int n = Saturate(length / spacing + 1.0);
  return n < 2 ? 2 : n;
}

int Bew_Calc_Bar_Spaces_In_Width(double b, double c, double e, double d) {
  const double free_width = b - 2.0 * c - d;
  if (d + e > free_width) return 0;
  return Saturate(free_width / (d + e));
}

double Bew_Calc_Circle_Spacing(int count, double r) {
  if (count < 1) return 1e100;
  return 2.0 * r * std::sin(kPi / count);
}

double Bew_Calc_Row_Spacing(int count, double length) {
  if (count < 2) return 1e100;
  return length / (count - 1);
}

int Bew_Calc_Circle_Bar_Count(double spacing, double r) {
  if (!(spacing > 0.0) || !(r > 0.0)) return 0;
  double q = spacing / (2.0 * r);
  if (q > 1.0) q = 1.0;  // a chord is at most the diameter
  return Saturate(kPi / std::atan2(q, std::sqrt(1.0 - q * q)));
}
