// Fire resistance by tabulated data: the minimum dimension and axis distance
// per class of EN 1992-1-2 Tables 5.2a (columns, method A, with the values
// in brackets), 5.4 (load-bearing walls, one and two sides exposed), 5.8
// (two-way slabs), 5.9 (flat slabs) and the F-class tables, the class
// reached by a section, and the largest load ratio that still reaches a
// required class.
//
// Guard:
// - The class name is copied into the caller's buffer bounded to its 8
//   bytes.
#include <algorithm>
#include <cstring>

#include "material/ctools.h"
#include "verify/fire_tables.h"

namespace {

// Value in mm that Look_Up writes as both minima of a class it rules out for keys 521 and 522.
// Brtab_Get_Minimum_Values hands it to the caller unchanged.
constexpr double kUnreachable = 1000.0;

// One row of a table: the values of each class at one load ratio.
struct Row {
  // Load ratio the row stands for; the tables that do not depend on it carry 0 and are never
  // interpolated.
  double x;
  // Minimum dimension in mm by class index. A 0 in the last column marks a class the table lacks:
  // Class_Count hides it for the five-class keys, and Look_Up overwrites it for 521 and 522.
  double b[6];
  double a[6];
};

const Row kTable521[3] = {
    {0.2, {200, 200, 200, 250, 350, 350}, {25, 25, 31, 40, 45, 61}},
    {0.5, {200, 200, 300, 350, 350, 450}, {25, 36, 45, 45, 63, 75}},
    {0.7, {200, 250, 350, 350, 450, 0}, {32, 46, 53, 57, 70, 0}},
};
const Row kTable522[3] = {
    {0.2, {200, 200, 300, 350, 350, 350}, {25, 25, 25, 35, 45, 61}},
    {0.5, {200, 300, 400, 450, 350, 450}, {25, 31, 38, 40, 63, 75}},
    {0.7, {300, 350, 450, 450, 450, 0}, {27, 40, 40, 51, 70, 0}},
};
const Row kTable541[2] = {
    {0.35, {100, 110, 120, 150, 180, 230}, {10, 10, 20, 25, 40, 55}},
    {0.7, {120, 130, 140, 160, 210, 270}, {10, 10, 25, 35, 50, 60}},
};
const Row kTable542[2] = {
    {0.35, {120, 120, 140, 160, 200, 250}, {10, 10, 10, 25, 45, 55}},
    {0.7, {120, 140, 170, 220, 270, 350}, {10, 10, 25, 35, 55, 60}},
};
const Row kTable58 = {0, {60, 80, 100, 120, 150, 175}, {10, 10, 15, 20, 30, 40}};
const Row kTable59 = {0, {150, 180, 200, 200, 200, 200}, {10, 15, 25, 35, 45, 50}};
const Row kTable912 = {0, {80, 80, 100, 120, 150, 0}, {10, 15, 25, 30, 40, 0}};
// Key 31 without the F flag: each row at the lower and the upper end of the length range.
const Row kTable31Lower[3] = {
    {0.2, {120, 120, 150, 180, 240, 0}, {34, 34, 34, 37, 37, 0}},
    {0.5, {120, 160, 200, 260, 350, 0}, {34, 34, 34, 40, 40, 0}},
    {0.7, {120, 190, 250, 320, 440, 0}, {34, 34, 37, 40, 46, 0}},
};
const Row kTable31Upper[3] = {
    {0.2, {120, 120, 180, 240, 290, 0}, {34, 34, 37, 37, 40, 0}},
    {0.5, {120, 180, 270, 300, 400, 0}, {34, 37, 37, 40, 46, 0}},
    {0.7, {120, 250, 320, 360, 490, 0}, {34, 37, 40, 46, 46, 0}},
};
const Row kTable31F[3] = {
    {0.3, {150, 150, 180, 200, 240, 0}, {0, 0, 0, 40, 50, 0}},
    {0.7, {150, 180, 210, 250, 320, 0}, {0, 0, 0, 40, 50, 0}},
    {1.0, {150, 200, 240, 280, 360, 0}, {0, 0, 0, 40, 50, 0}},
};
const Row kTable35[3] = {
    {0.1, {80, 90, 100, 120, 150, 0}, {10, 10, 10, 10, 35, 0}},
    {0.5, {100, 110, 120, 150, 180, 0}, {10, 10, 20, 25, 45, 0}},
    {1.0, {120, 130, 140, 160, 210, 0}, {10, 10, 25, 35, 55, 0}},
};
const Row kTable36[3] = {
    {0.1, {120, 120, 120, 140, 170, 0}, {10, 10, 10, 10, 35, 0}},
    {0.5, {120, 120, 140, 160, 200, 0}, {10, 10, 20, 25, 45, 0}},
    {1.0, {120, 140, 170, 220, 300, 0}, {10, 10, 25, 35, 55, 0}},
};

// The names are padded to exactly seven characters, so Brtab_Find_Class fills its 8-byte buffer
// with one of them and the terminator.
const char* const kNamesREI[6] = {"REI 30 ", "REI 60 ", "REI 90 ", "REI 120", "REI 180", "REI 240"};
const char* const kNamesR[6] = {" R 30  ", " R 60  ", " R 90  ", " R 120 ", " R 180 ", " R 240 "};
const char* const kNamesF[5] = {"F 30-A ", "F 60-A ", "F 90-A ", "F 120-A", "F 180-A"};

const double kDurations[6] = {30, 60, 90, 120, 180, 240};

// Classes of a table: 6 or 5; 0 for an unknown key.
int Class_Count(int key) {
  switch (key) {
    case 521: case 522: case 541: case 542: case 58: case 59:
      return 6;
    case 31: case 35: case 36: case 912:
      return 5;
    default:
      return 0;
  }
}

// Row between rows r0 and r1 at x.
Row Between_Rows(const Row& r0, const Row& r1, double x) {
  Row r{};
  r.x = x;
  // Linear in the load ratio. For key 521 at x = 0.35, t = 0.15 / 0.3 = 0.5, so class 90 gets b =
  // 250 (between 200 and 300) and a = 38 (between 31 and 45). The rows must differ in x, or this
  // divides by zero.
  const double t = (x - r0.x) / (r1.x - r0.x);
  for (int k = 0; k < 6; ++k) {
    r.b[k] = r0.b[k] + t * (r1.b[k] - r0.b[k]);
    r.a[k] = r0.a[k] + t * (r1.a[k] - r0.a[k]);
  }
  return r;
}

// Select and interpolate rows at x by the thresholds; false above the last.
bool Pick_Row(const Row* rows, int nrows, const double* thresholds, double x, Row* out,
              bool* interpolated) {
  *interpolated = false;
  // Below the first threshold the first row holds unchanged, so a smaller load ratio never lowers
  // the minima under the table. Each threshold lies 0.001 above its row's x, which lets a ratio
  // such as 0.2005 still count as 0.2.
  if (x < thresholds[0]) {
    *out = rows[0];
    return true;
  }
  // The thresholds must ascend: the first one above x picks the pair of rows. With 0.201, 0.501
  // and 0.701, x = 0.6 ends at i = 2 and lies between the second and third row.
  for (int i = 1; i < nrows; ++i) {
    if (x < thresholds[i]) {
      *out = Between_Rows(rows[i - 1], rows[i], x);
      *interpolated = true;
      return true;
    }
  }
  return false;
}

// The whole look-up into a full row of values; 0 done, 1 refused.
int Look_Up(int f_flag, int key, int variant, double x, double l, double As, double Ac, int n,
            Row* out) {
  bool interpolated = false;
  switch (key) {
    // These three tables have one row only, so load ratio, length and reinforcement play no part
    // and the look-up cannot be refused.
    case 58: *out = kTable58; return 0;
    case 59: *out = kTable59; return 0;
    case 912: *out = kTable912; return 0;
    case 541:
    case 542: {
      const double th[2] = {0.351, 0.701};
      return Pick_Row(key == 541 ? kTable541 : kTable542, 2, th, x, out, &interpolated) ? 0 : 1;
    }
    case 521:
    case 522: {
      // The length may reach 3 m and the reinforcement 4 % of the concrete area, each with a small
      // tolerance. As and Ac must be in the same unit for the comparison to hold.
      if (l > 3.001 || As > 0.04 * Ac + 0.001) return 1;
      const Row* rows = key == 521 ? kTable521 : kTable522;
      const double th[3] = {0.201, 0.501, 0.701};
      if (!Pick_Row(rows, 3, th, x, out, &interpolated)) return 1;
      // The row 0.7 has no class 240; it takes part from 0.501 on.
      if (x >= 0.501) out->b[5] = out->a[5] = kUnreachable;
      // With fewer than eight bars, key 521 loses its upper classes: 180 and 240 in the first row,
      // and 120 as well once the values are interpolated.
      if (key == 521 && n < 8) {
        for (int k = interpolated ? 3 : 4; k < 6; ++k) out->b[k] = out->a[k] = kUnreachable;
      }
      return 0;
    }
    case 31:
      if (!f_flag) {
        double lo, hi;
        // The variant sets the length range in m that the lower and upper tables stand for; any
        // value other than 0 and 1 takes 0 to 2 m.
        if (variant == 0) lo = 2.0, hi = 6.0;
        else if (variant == 1) lo = 1.7, hi = 5.0;
        else lo = 0.0, hi = 2.0;
        if (l < lo - 0.001 || l > hi + 0.001 || As > 0.04 * Ac + 0.001) return 1;
        // Position within the length range. For variant 0 and l = 4 m, t = 0.5, so the row 0.5
        // gives class 90 b = 235 (200 to 270) and a = 35.5 (34 to 37). Pick_Row then interpolates
        // these length-adjusted rows over the load ratio.
        const double t = (l - lo) / (hi - lo);
        Row rows[3];
        for (int i = 0; i < 3; ++i) {
          rows[i].x = kTable31Lower[i].x;
          for (int k = 0; k < 6; ++k) {
            rows[i].b[k] = kTable31Lower[i].b[k] + t * (kTable31Upper[i].b[k] - kTable31Lower[i].b[k]);
            rows[i].a[k] = kTable31Lower[i].a[k] + t * (kTable31Upper[i].a[k] - kTable31Lower[i].a[k]);
          }
        }
        const double th[3] = {0.201, 0.501, 0.701};
        return Pick_Row(rows, 3, th, x, out, &interpolated) ? 0 : 1;
      } else {
        // With the F flag, key 31 uses neither the length nor the reinforcement limit, and its
        // load ratio may go up to 1.0.
        const double th[3] = {0.301, 0.701, 1.001};
        return Pick_Row(kTable31F, 3, th, x, out, &interpolated) ? 0 : 1;
      }
    case 35:
    case 36: {
      const double th[3] = {0.101, 0.501, 1.001};
      return Pick_Row(key == 35 ? kTable35 : kTable36, 3, th, x, out, &interpolated) ? 0 : 1;
    }
    default:
      return 1;
  }
}

}  // namespace

double Brtab_Class_Duration(int class_index) {
  return class_index >= 0 && class_index < 6 ? kDurations[class_index] : 0.0;
}

const char* Brtab_Class_Name(int f_flag, int key, int class_index) {
  if (class_index < 0 || class_index > 5) return nullptr;
  switch (key) {
    case 58: case 59: case 541: case 542:
      return kNamesREI[class_index];
    case 521: case 522:
      return kNamesR[class_index];
    case 31:
      if (!f_flag) return kNamesR[class_index];
      [[fallthrough]];
    case 35: case 36: case 912:
      // Only five F names exist, so index 5 yields null here although it passed the check at the
      // top.
      return class_index < 5 ? kNamesF[class_index] : nullptr;
    default:
      return nullptr;
  }
}

int Brtab_Get_Minimum_Values(int f_flag, int key, int variant, double x, double l, double As,
                             double Ac, int n, double* b_min, double* a_min, int count) {
  Row row;
  // A refusal returns before the outputs are touched, so the caller's arrays keep their old
  // contents; Brtab_Get_Minimum_Values_2 clears them beforehand for that reason.
  if (Look_Up(f_flag, key, variant, x, l, As, Ac, n, &row)) return 1;
  // When count exceeds the classes of the table, the surplus entries are not written.
  const int m = std::min(count, Class_Count(key));
  for (int k = 0; k < m; ++k) {
    if (b_min) b_min[k] = row.b[k];
    if (a_min) a_min[k] = row.a[k];
  }
  return 0;
}

int Brtab_Get_Minimum_Values_2(int f_flag, int key, double x, int variant, double l, double As,
                               double Ac, int n, double* b_min, double* a_min, int count) {
  for (int k = 0; k < count; ++k) {
    if (b_min) b_min[k] = 0.0;
    if (a_min) a_min[k] = 0.0;
  }
  // Brtab_Get_Minimum_Values has no such check and would answer a negative ratio with the first
  // row.
  if (x < -0.001) return 1;
  return Brtab_Get_Minimum_Values(f_flag, key, variant, x, l, As, Ac, n, b_min, a_min, count);
}

int Brtab_Find_Class(int f_flag, int key, double x, int variant, double l, double As, double Ac,
                     int n, double b, double a, double* b_min, double* a_min, char* name) {
  // Each return passes through here, so the minima and the name are set on refusals too. Any of
  // the three output pointers may be null.
  auto finish = [&](int cls, double bv, double av) {
    if (b_min) *b_min = bv;
    if (a_min) *a_min = av;
    if (name) {
      const char* text = cls >= 0 ? Brtab_Class_Name(f_flag, key, cls) : nullptr;
      // strncpy fills the rest with zeros when "---" is copied; a seven-character name leaves no
      // terminator, which the next line adds.
      std::strncpy(name, text ? text : "---", 7);
      name[7] = '\0';
    }
    return cls;
  };
  if (x < -0.001) return finish(-1, 0.0, 0.0);
  // Variant 2 ignores the caller's load ratio and length: the first row at the lower end of the
  // range applies.
  if (variant == 2) x = l = 0.0;
  Row row;
  const int classes = Class_Count(key);
  if (classes == 0 || Look_Up(f_flag, key, variant, x, l, As, Ac, n, &row)) return finish(-1, 0.0, 0.0);
  int candidate = classes - 1;
  // The first class the dimension misses ends the search, even if a later class asks for less. For
  // key 522 at x = 0.5, b = 420 stops at class 120 (450) and never tries class 180 (350).
  for (int k = 0; k < classes; ++k) {
    if (row.b[k] + 0.1 > b) {
      candidate = k - 1;
      break;
    }
  }
  int result = -1;
  // The axis distance can only lower the class found by the dimension. For key 521 at x = 0.2, b =
  // 300 and a = 35 give candidate 120, which needs a = 40, and the search falls back to class 90
  // with 31.
  for (int k = candidate; k >= 0; --k) {
    if (row.a[k] - 0.01 < a) {
      result = k;
      break;
    }
  }
  const int shown = result >= 0 ? result : 0;
  return finish(result, Ctools_Round_To_Step(row.b[shown], 1.0), Ctools_Round_To_Step(row.a[shown], 1.0));
}

double Brtab_Max_Load_Ratio(int f_flag, int key, int variant, double l, double As, double Ac,
                            int n, double b, double a, int class_index) {
  // Load-ratio intervals between neighbouring table rows. Ratios below the first start are not
  // tried, since they use the same first row as the start itself.
  double segments[2][2];
  int count;
  switch (key) {
    case 521: case 522:
      segments[0][0] = 0.2, segments[0][1] = 0.5, segments[1][0] = 0.5, segments[1][1] = 0.7;
      count = 2;
      break;
    case 31:
      if (f_flag) segments[0][0] = 0.3, segments[0][1] = 0.7, segments[1][0] = 0.7, segments[1][1] = 1.0;
      else segments[0][0] = 0.2, segments[0][1] = 0.5, segments[1][0] = 0.5, segments[1][1] = 0.7;
      count = 2;
      break;
    case 35: case 36:
      segments[0][0] = 0.1, segments[0][1] = 0.5, segments[1][0] = 0.5, segments[1][1] = 1.0;
      count = 2;
      break;
    case 541: case 542:
      segments[0][0] = 0.35, segments[0][1] = 0.7;
      count = 1;
      break;
    default:
      return 0.0;
  }
  double best = -1.0;
  for (int s = 0; s < count; ++s) {
    const double start = segments[s][0], end = segments[s][1];
    // A hundredth of the interval: 0.003 from 0.2 to 0.5, and 0.002 from 0.5 to 0.7.
    const double step = std::min((end - start) * 0.01, 0.01);
    if (step < 1e-6) return 0.0;
    // The small addition keeps the end of the interval in the loop although x collects rounding
    // errors from the repeated additions.
    for (double x = start; x < end + 1e-8; x += step) {
      // For variant 2 the check does not depend on x, so the result is either the top of the last
      // interval or -1.0.
      const double xq = variant == 2 ? 0.0 : x;
      const double lq = variant == 2 ? 0.0 : l;
      const int cls = Brtab_Find_Class(f_flag, key, xq, variant, lq, As, Ac, n, b, a, nullptr,
                                       nullptr, nullptr);
      // The scan goes on after a miss and keeps the largest ratio that passed. The 1e-8 stops the
      // point shared by two intervals from replacing itself through rounding.
      if (cls >= class_index && x - 1e-8 > best) best = x;
    }
  }
  return best;
}
