// Tables of the limiting bar diameters.
#include "verify/riss_tables.h"

#include <cmath>
#include <initializer_list>

#include "verify/section_service.h"

namespace {

// ÖNORM B 4700: rows by reinforcement ratio, columns by steel stress.
constexpr double kOeColumns[8] = {380, 340, 300, 260, 240, 220, 180, 0};
// The last row repeats row 5, so that row + 1 stays a valid index for ratios of 2.5 and above.
constexpr double kOeRows[7] = {0.25, 0.5, 1.0, 1.5, 2.0, 2.5, 2.5};
// For 100·wk = 15. The column for stress 0 repeats that for 180, so the diameter stays constant
// below 180.
constexpr double kOeA[7][8] = {
    {0, 0, 3, 4, 5, 6, 8, 8},       {0, 0, 3, 5, 7, 9, 14, 14},     {0, 0, 3, 5, 7, 9, 16, 16},
    {0, 0, 3, 6, 8, 11, 18, 18},    {0, 0, 4, 8, 10, 13, 22, 22},   {0, 0, 5, 10, 13, 16, 26, 26},
    {0, 0, 5, 10, 13, 16, 26, 26},
};
constexpr double kOeB[7][8] = {
    {6, 7, 8, 10, 12, 14, 16, 16},      {7, 8, 12, 16, 20, 26, 34, 34},
    {10, 12, 16, 20, 24, 28, 42, 42},   {14, 16, 22, 28, 32, 36, 50, 50},
    {18, 22, 28, 36, 40, 48, 64, 64},   {22, 28, 36, 44, 50, 56, 64, 64},
    {22, 28, 36, 44, 50, 56, 64, 64},
};
// Minimum ratios of ÖNORM B 4700 by diameter, for 100·wk = 15 and 30.
constexpr double kOeMinDs15[10] = {2, 4, 6, 8, 10, 12, 14, 16, 20, 24};
constexpr double kOeMinRatio15[10] = {0.25, 0.31, 0.36, 0.40, 0.44, 0.48, 0.51, 0.54, 0.59, 0.64};
constexpr double kOeMinDs30[10] = {3, 6, 8, 10, 12, 14, 16, 20, 24, 32};
constexpr double kOeMinRatio30[10] = {0.18, 0.24, 0.27, 0.30, 0.32, 0.34, 0.36, 0.40, 0.44, 0.50};

// DIN 1045 (7.88): diameters D and spacings DS by row and steel stress.
constexpr double kDinColumns[8] = {500, 450, 400, 350, 280, 240, 200, 160};
// A leading 0 means that the row has no diameter at that stress. The 36.01 after 36 gives the last
// step of the first row a width when the diameter is the abscissa.
constexpr double kDinD[4][8] = {
    {6, 8, 10, 16, 25, 28, 36, 36.01},
    {0, 3, 5, 8, 12, 16, 20, 28},
    {0, 0, 4, 5, 8, 12, 16, 25},
    {0, 0, 0, 3, 5, 8, 12, 16},
};
constexpr double kDinDS[4][8] = {
    {0, 0, 0, 15, 20, 25, 25, 25.01},
    {0, 0, 0, 7, 10, 15, 20, 25},
    {0, 0, 0, 0, 5, 10, 15, 20},
    {0, 0, 0, 0, 0, 5, 10, 15},
};

// EN 1992-1-1: reference diameters by 100·wk (rows) and steel stress.
constexpr double kEnColumns[12] = {450, 400, 360, 320, 280, 240, 200, 160, 120, 90, 60, 30};
constexpr double kEnRows[4] = {40, 30, 20, 10};
constexpr double kEnE[4][12] = {
    {6, 8, 10, 12, 16, 20, 32, 40, 40, 40, 40, 40},
    {5, 6, 8, 10, 12, 16, 25, 32, 40, 40, 40, 40},
    {0, 4, 5, 6, 8, 12, 16, 25, 32, 40, 40, 40},
    {0, 0, 4, 5, 6, 8, 10, 12, 16, 25, 32, 40},
};

// 100 · wk may miss 15 or 30 by rounding; after this the callers can compare with ==.
double Oe_Snap(double x) {
  if (std::fabs(x - 15.0) < 0.01) return 15.0;
  if (std::fabs(x - 30.0) < 0.01) return 30.0;
  return x;
}

double Oe_Table(const double (&t)[7][8], int upper, int lower, int ra, int rb, double sigma,
                double p) {
  const double a = Svc_Lerp(kOeColumns[lower], t[ra][lower], kOeColumns[upper], t[ra][upper], sigma);
  const double b = Svc_Lerp(kOeColumns[lower], t[rb][lower], kOeColumns[upper], t[rb][upper], sigma);
  return Svc_Lerp(kOeRows[ra], a, kOeRows[rb], b, p);
}

// The largest diameter itself already gives the code −6.0. In the table for 15, a 15 mm bar lies
// between 14 (0.51) and 16 (0.54) and gives 0.525 %.
double Oe_Min(const double* ds_table, const double* ratio, double ds) {
  if (ds < ds_table[0]) return ratio[0];
  if (ds >= ds_table[9]) return -6.0;
  int j = 0;
  while (j < 8 && ds >= ds_table[j + 1]) ++j;
  return Svc_Lerp(ds_table[j], ratio[j], ds_table[j + 1], ratio[j + 1], ds);
}

}  // namespace

int Riss_Din88_Row(int requirement_class) {
  if (requirement_class < 0) return -1;
  if (requirement_class == 0) return 0;
  if (requirement_class <= 3) return 1;
  if (requirement_class == 4) return 2;
  return 3;
}

// Diameter allowed at a steel stress: row 1 at 220 lies between 200 (20 mm) and 240 (16 mm) and
// gives 18 mm.
double Riss_Din88_Diameter(int row, double sigma_s) {
  if (row < 0 || row > 3) return 0.0;
  const double* d = kDinD[row];
  if (sigma_s <= 160.0) return d[7];
  int j = 6;  // bracket (col[j + 1], col[j]]
  while (j > 0 && sigma_s > kDinColumns[j]) --j;
  return Svc_Lerp(kDinColumns[j + 1], d[j + 1], kDinColumns[j], d[j], sigma_s);
}

double Riss_Din88_Spacing(int row, double ds) {
  if (row < 0 || row > 3) return 0.0;
  const double* d = kDinD[row];
  const double* s = kDinDS[row];
  if (ds < d[0]) return s[0];
  if (ds >= d[7]) return s[7];
  int j = 0;
  while (j < 6 && ds >= d[j + 1]) ++j;
  return Svc_Lerp(d[j], s[j], d[j + 1], s[j + 1], ds);
}

// Reads the diameter table backwards. The search steps over leading zeros: in row 3 a 2 mm bar
// ends between 0 and 3, that is between the stresses 400 and 350. Row 1 gives 315 for 10 mm.
double Riss_Din88_Stress(int row, double ds) {
  if (row < 0 || row > 3) return -1.0;
  const double* d = kDinD[row];
  if (ds < d[0]) return 500.0;
  if (ds >= d[7]) return -1.0;
  int j = 0;
  while (j < 6 && ds >= d[j + 1]) ++j;
  return Svc_Lerp(d[j], kDinColumns[j], d[j + 1], kDinColumns[j + 1], ds);
}

double Riss_Oenorm_Diameter(double x, double sigma_s, double p) {
  x = Oe_Snap(x);
  int upper = 0;
  while (upper < 6 && kOeColumns[upper + 1] >= sigma_s) ++upper;
  const int lower = upper + 1;
  int ra = 0;
  // Ratios below 0.5 use the rows 0.25 and 0.5; 1.2 gives floor(2.4) = 2, the rows 1.0 and 1.5.
  if (p >= 2.5)
    ra = 5;
  else if (p >= 0.5)
    ra = static_cast<int>(std::floor(p / 0.5));  // 0.5-1.0 row 1, ..., 2.0-2.5 row 4
  if (ra > 5) ra = 5;
  const int rb = ra + 1;
  if (x == 15.0) return Oe_Table(kOeA, upper, lower, ra, rb, sigma_s, p);
  if (x == 30.0) return Oe_Table(kOeB, upper, lower, ra, rb, sigma_s, p);
  const double a = Oe_Table(kOeA, upper, lower, ra, rb, sigma_s, p);
  const double b = Oe_Table(kOeB, upper, lower, ra, rb, sigma_s, p);
  return Svc_Lerp(15.0, a, 30.0, b, x);
}

double Riss_Oenorm_Min_Ratio(double x, double ds) {
  x = Oe_Snap(x);
  const double a = Oe_Min(kOeMinDs15, kOeMinRatio15, ds);
  if (x == 15.0) return a;
  const double b = Oe_Min(kOeMinDs30, kOeMinRatio30, ds);
  if (x == 30.0) return b;
  // A diameter beyond either table has no value between them: 28 mm works at x = 30 but not at x =
  // 20, since the table for 15 ends at 24.
  if (a < 0.0 || b < 0.0) return -6.0;
  return Svc_Lerp(15.0, a, 30.0, b, x);
}

// Both rows are equal on a table value and outside 10 to 40, where the end row is used unchanged;
// 25 gives the rows 30 and 20.
void Riss_En_Rows(double x, int* row_a, int* row_b) {
  for (int r = 0; r < 4; ++r)
    if (std::fabs(x - kEnRows[r]) < 0.01) {
      *row_a = *row_b = r;
      return;
    }
  if (x > 40.0) {
    *row_a = *row_b = 0;
  } else if (x < 10.0) {
    *row_a = *row_b = 3;
  } else {
    int r = 0;
    while (x < kEnRows[r + 1]) ++r;
    *row_a = r;
    *row_b = r + 1;
  }
}

// *raise is 0 when a diameter is found. Otherwise the result is 0 and *raise, above 1, relates the
// stress to the next lower column: 420 at x = 20 finds no diameter at 450 and gives 420 / 400 =
// 1.05.
double Riss_En_Diameter(double x, double sigma_s, double* raise) {
  *raise = 0.0;
  if (sigma_s > 450.0) {
    *raise = sigma_s / 450.0;
    return 0.0;
  }
  int ra, rb;
  Riss_En_Rows(x, &ra, &rb);
  int upper = 11, lower = 11;
  if (sigma_s > 30.0) {
    upper = 0;
    while (upper < 10 && kEnColumns[upper + 1] >= sigma_s) ++upper;
    lower = upper + 1;
  }
  // A 0 in the bracket would otherwise be blended into a small but meaningless diameter.
  for (int r : {ra, rb})
    if (kEnE[r][upper] == 0.0 || kEnE[r][lower] == 0.0) {
      *raise = lower != upper ? std::fmax(sigma_s / kEnColumns[lower], 1.001) : 1.001;
      return 0.0;
    }
  auto along = [&](int r) {
    return Svc_Lerp(kEnColumns[lower], kEnE[r][lower], kEnColumns[upper], kEnE[r][upper], sigma_s);
  };
  return Svc_Lerp(kEnRows[ra], along(ra), kEnRows[rb], along(rb), x);
}

double Riss_En_Stress(double x, double ds_star) {
  int ra, rb;
  Riss_En_Rows(x, &ra, &rb);
  // Row 1 with 14 mm lies between 12 (280) and 16 (240) and gives 260. From 40 mm on the result is
  // −6.0, so the repeated 40s never form a bracket of zero width.
  auto stress = [&](int r) {
    const double* v = kEnE[r];
    if (ds_star >= v[11]) return -6.0;
    int j = 0;
    if (ds_star >= v[1]) {
      while (j < 10 && !(v[j] <= ds_star && ds_star <= v[j + 1])) ++j;
    }
    return Svc_Lerp(v[j], kEnColumns[j], v[j + 1], kEnColumns[j + 1], ds_star);
  };
  const double a = stress(ra);
  if (a < 0.0) return -6.0;
  if (ra == rb) return a;
  const double b = stress(rb);
  if (b < 0.0) return -6.0;
  return Svc_Lerp(kEnRows[ra], a, kEnRows[rb], b, x);
}
