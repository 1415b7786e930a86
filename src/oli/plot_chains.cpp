// Dimension chains from point lists.
//
// A chain along a vertical line has all its projected x equal (within the
// geometry tolerance); its points are then ordered by ascending y.
#include "oli/plot_chains.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/utl.h"
#include "geometry/points.h"
#include "oli/plot_block.h"
#include "oli/plot_dimensions.h"

namespace {

// One tolerance serves three tests: a unit factor near zero, two coordinates that count as equal,
// and a tie on x in the sort.
constexpr double kTolerance = 1e-5;

double* Point(const Ptrarr* list, int i) { return static_cast<double*>(Ptrarr_Get(list, i)); }

void Release(double* point) {
  if (point) Mem_Free(__FILE__, __LINE__, "chain point", point);
}

// The unit text picks the dimension writer. "cm" passes on both mode and unit_factor, and a factor
// near zero draws nothing and yields 0.0; "mm" uses mode alone; any other text, or null, ignores
// both.
double Segment(const char* unit, const double* a, const double* b, double text_height,
               double unit_factor, int mode) {
  if (unit && std::strcmp(unit, "cm") == 0) {
    if (std::fabs(unit_factor) < kTolerance) return 0.0;
    return Oliplot_Dimension_Units(mode, a[0], a[1], b[0], b[1], text_height, unit_factor);
  }
  if (unit && std::strcmp(unit, "mm") == 0)
    return Oliplot_Dimension_Plain(a[0], a[1], b[0], b[1], text_height, mode);
  return Oliplot_Dimension(a[0], a[1], b[0], b[1], text_height);
}

// Dimensions between successive points; every point released, the list cleared.
double Measure_And_Release(Ptrarr* list, const char* unit, double text_height,
                           double unit_factor, int mode, int skip_axis) {
  // Starting from zero, the maximum over the segments never falls below 0.0.
  double result = 0.0;
  const int n = Ptrarr_Count(list);
  for (int i = 1; i < n; ++i) {
    double* a = Point(list, i - 1);
    double* b = Point(list, i);
    // A negative skip_axis measures every pair, even coincident points. Otherwise a pair that
    // agrees on that axis is passed over: 0, 2, 2, 5 gives 0-2 and 2-5.
    if (skip_axis < 0 || std::fabs(a[skip_axis] - b[skip_axis]) >= kTolerance)
      result = std::max(result, Segment(unit, a, b, text_height, unit_factor, mode));
    // Only the left point can go here, since b is the left point of the next pass; the last one is
    // released after the loop.
    Release(a);
  }
  Release(Point(list, n - 1));
  Ptrarr_Clear(list);
  return result;
}

// Ascending x; points whose x agree within the tolerance go by ascending y.
int Compare_X_Then_Y(const void* a, const void* b) {
  const double dx = static_cast<const double*>(a)[0] - static_cast<const double*>(b)[0];
  // Rounding in the projection leaves tiny x differences on a vertical line, which must not decide
  // the order.
  if (std::fabs(dx) >= kTolerance) return dx < 0.0 ? -1 : 1;
  return Oliplot_Compare_Second_Asc(a, b);
}

}  // namespace

int Oliplot_Chain_Add_Point(Ptrarr* list, double x, double y) {
  if (!list) return 0;
  double* p = static_cast<double*>(Mem_Malloc(__FILE__, __LINE__, "chain point", 2 * sizeof(double)));
  if (!p) return 0;
  p[0] = x;
  p[1] = y;
  // Inserting at the count appends. If that fails the list does not hold the point, so it is
  // released here.
  if (!Ptrarr_Insert(list, Ptrarr_Count(list), p)) {
    Release(p);
    return 0;
  }
  return 1;
}

double Oliplot_Chain_Along(Ptrarr* list, const char* unit, double x0, double y0, double angle,
                           double text_height, double unit_factor, int mode) {
  // With fewer than two points the list is left untouched and keeps its points.
  if (!list || Ptrarr_Count(list) < 2) return 0.0;
  double fx = x0, fy = y0;
  Geo2d_To_Local_Coords(&fx, &fy, 1, 0.0, 0.0, angle, 1.0);
  for (int i = 0; i < Ptrarr_Count(list); ++i) {
    double* p = Point(list, i);
    Geo2d_To_Local_Coords(&p[0], &p[1], 1, 0.0, 0.0, angle, 1.0);
    // In the turned frame the line is level, so taking its y projects the point. For a line
    // through (4, 0) at a quarter turn, (1, 7) becomes (4, 7).
    p[1] = fy;
    Geo2d_To_Global_Coords(&p[0], &p[1], 1, 0.0, 0.0, angle, 1.0);
  }
  Ptrarr_Sort(list, Compare_X_Then_Y);
  return Measure_And_Release(list, unit, text_height, unit_factor, mode, -1);
}

double Oliplot_Chain_Axis(Ptrarr* list, const char* unit, int sort_mode, double line_coordinate,
                          double text_height, double unit_factor, int mode) {
  if (!list || Ptrarr_Count(list) < 2 || sort_mode < 0 || sort_mode > 3) return 0.0;
  // Modes 0 and 2 sort by x, 1 and 3 by y; the first two descend.
  static const Ptrarr_Compare_Func kCompare[4] = {Oliplot_Compare_Desc, Oliplot_Compare_Second_Desc,
                                                  Oliplot_Compare_Asc, Oliplot_Compare_Second_Asc};
  Ptrarr_Sort(list, kCompare[sort_mode]);
  const bool horizontal = sort_mode == 0 || sort_mode == 2;
  // The measured axis; the other coordinate goes onto the line.
  const int axis = horizontal ? 0 : 1;
  for (int i = 0; i < Ptrarr_Count(list); ++i) Point(list, i)[1 - axis] = line_coordinate;
  return Measure_And_Release(list, unit, text_height, unit_factor, mode, axis);
}
