// Material laws of concrete and reinforcing steel at high temperature:
// reduction factors, the strains of the concrete law and thermal strains
// (EN 1992-1-2 Tables 3.1, 3.2a, 3.2b and 6.1N sampled at 100 K, and the
// older rule set). Every function is pure.
#include <cmath>

#include "material/ctools.h"
#include "verify/brand.h"

// Grid for all the tables below: entry i of a table belongs to temperature i. Both lookups scan it
// upwards and need it strictly ascending. The first step is 80 K, the others are 100 K, so an
// index cannot be computed from the temperature by division.
const double Brand_Table_Temperatures[BRAND_TABLE_SIZE] = {20,  100, 200, 300, 400,  500, 600,
                                                           700, 800, 900, 1000, 1100, 1200};
// The reduction factors stay level or fall along the grid and end in 0 at 1200. The reverse lookup
// depends on that, because it stops at the first entry below the factor sought.
const double Brand_Table_kc_Siliceous[BRAND_TABLE_SIZE] = {1,    1,    0.95, 0.85, 0.75, 0.6, 0.45,
                                                           0.3,  0.15, 0.08, 0.04, 0.01, 0};
const double Brand_Table_kc_Calcareous[BRAND_TABLE_SIZE] = {1,    1,    0.97, 0.91, 0.85, 0.74, 0.6,
                                                            0.43, 0.27, 0.15, 0.06, 0.02, 0};
const double Brand_Table_kc_High_Strength_1[BRAND_TABLE_SIZE] = {
    1, 0.9, 0.9, 0.85, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0};
const double Brand_Table_kc_High_Strength_2[BRAND_TABLE_SIZE] = {
    1, 0.75, 0.75, 0.75, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0};
const double Brand_Table_kc_High_Strength_3[BRAND_TABLE_SIZE] = {
    1, 0.75, 0.7, 0.65, 0.45, 0.3, 0.25, 0.2, 0.15, 0.08, 0.04, 0.01, 0};
const double Brand_Table_kc_Siliceous_Old[BRAND_TABLE_SIZE] = {
    1, 0.95, 0.9, 0.85, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0};
const double Brand_Table_kc_Calcareous_Old[BRAND_TABLE_SIZE] = {
    1, 0.97, 0.94, 0.91, 0.85, 0.74, 0.6, 0.43, 0.27, 0.15, 0.06, 0.02, 0};
// Strains as plain numbers; Brand_Get_Concrete_Factors turns them into per mille. Unlike the
// factors they rise with temperature, so they do not suit the reverse lookup. The closing 0 makes
// the strain drop in the last interval, from 0.025 at 1100 to 0 at 1200.
const double Brand_Table_eps_c1[BRAND_TABLE_SIZE] = {0.0025, 0.004, 0.0055, 0.007, 0.01,
                                                     0.015,  0.025, 0.025,  0.025, 0.025,
                                                     0.025,  0.025, 0};
const double Brand_Table_eps_c1_Old[BRAND_TABLE_SIZE] = {0.0025, 0.0035, 0.0045, 0.006, 0.0075,
                                                         0.0095, 0.0125, 0.014,  0.0145, 0.015,
                                                         0.015,  0.015,  0};
const double Brand_Table_eps_cu1[BRAND_TABLE_SIZE] = {0.02,   0.0225, 0.025, 0.0275, 0.03,
                                                      0.0325, 0.035,  0.0375, 0.04,  0.0425,
                                                      0.045,  0.0475, 0};
const double Brand_Table_ks_Hot_Rolled[BRAND_TABLE_SIZE] = {1,    1,    1,    1,    1,    0.78, 0.47,
                                                            0.23, 0.11, 0.06, 0.04, 0.02, 0};
const double Brand_Table_ks_Cold_Worked[BRAND_TABLE_SIZE] = {1,    1,    1,    1,    0.94, 0.67, 0.4,
                                                             0.12, 0.11, 0.08, 0.05, 0.03, 0};
const double Brand_Table_ks_Class_X[BRAND_TABLE_SIZE] = {1,    1,    1,    1,    0.9,  0.7, 0.47,
                                                         0.23, 0.11, 0.06, 0.04, 0.02, 0};
const double Brand_Table_kp_Hot_Rolled[BRAND_TABLE_SIZE] = {1,    1,    0.81, 0.61, 0.42, 0.36, 0.18,
                                                            0.07, 0.05, 0.04, 0.02, 0.01, 0};
const double Brand_Table_kp_Cold_Worked[BRAND_TABLE_SIZE] = {1,    0.96, 0.92, 0.81, 0.63, 0.44, 0.26,
                                                             0.08, 0.06, 0.05, 0.03, 0.02, 0};
const double Brand_Table_kp_Class_X[BRAND_TABLE_SIZE] = {1,    1,    0.87, 0.74, 0.7,  0.51, 0.18,
                                                         0.07, 0.05, 0.04, 0.02, 0.01, 0};
const double Brand_Table_kE_Hot_Rolled[BRAND_TABLE_SIZE] = {1,    1,    0.9,  0.8,  0.7,  0.6, 0.31,
                                                            0.13, 0.09, 0.07, 0.04, 0.02, 0};
const double Brand_Table_kE_Cold_Worked[BRAND_TABLE_SIZE] = {1,    1,    0.87, 0.72, 0.56, 0.4, 0.24,
                                                             0.08, 0.06, 0.05, 0.03, 0.02, 0};
const double Brand_Table_kE_Class_X[BRAND_TABLE_SIZE] = {1,    1,    0.95, 0.9,  0.75, 0.6, 0.31,
                                                         0.13, 0.09, 0.07, 0.04, 0.02, 0};

// Values outside the grid are held at the end entries, so the search below meets temperatures from
// 20 up to just under 1200. For 450 the scan stops at i = 4 and the value comes from the segment
// 400 to 500.
double Brand_Interpolate_Table(const double* table, double theta) {
  const double* T = Brand_Table_Temperatures;
  if (theta < T[0]) return table[0];
  if (theta >= T[BRAND_TABLE_SIZE - 1]) return table[BRAND_TABLE_SIZE - 1];
  int i = 0;  // interval [T[i], T[i+1]); a grid point starts its interval
  while (i + 1 < BRAND_TABLE_SIZE - 1 && theta >= T[i + 1]) ++i;
  double y = 0.0;
  // A segment the helper rejects counts as factor 0, that is no remaining strength.
  if (!Ctools_Interpolate_Segment(T[i], table[i], T[i + 1], table[i + 1], theta, &y)) return 0.0;
  return y;
}

// Reverse lookup: the temperature at which a falling table has dropped to k. The axes are swapped
// in the call, with the table values as abscissa. On a level stretch the upper end counts: k = 1
// in the hot-rolled ks table first meets a smaller entry at 500, so the segment starts at 400 and
// not at 20.
double Brand_Get_Temperature_For_Factor(const double* table, double k) {
  const double* T = Brand_Table_Temperatures;
  if (k > table[0]) return T[0];
  for (int i = 1; i < BRAND_TABLE_SIZE; ++i) {
    // The strict comparison ensures that the entry before is at least k and this one is below it,
    // so the segment has a height and k lies within it.
    if (table[i] < k) {
      double theta = 0.0;
      if (!Ctools_Interpolate_Segment(table[i - 1], T[i - 1], table[i], T[i], k, &theta)) return 0.0;
      return theta;
    }
  }
  // No entry lies below k, as with k = 0 in a table that ends in 0: the last temperature is
  // returned.
  return T[BRAND_TABLE_SIZE - 1];
}

// Rule sets up to 0 choose the table by strength class, and the kind of concrete matters just for
// class 0. Positive rule sets ignore the class: 2 uses formulas, the others the older tables. An
// unknown class gives 0.
double Brand_Get_kc(int concrete_kind, int high_strength_class, int rule_set, double theta) {
  if (rule_set <= 0) {
    switch (high_strength_class) {
      case 0:
        return Brand_Interpolate_Table(
            concrete_kind == 1 ? Brand_Table_kc_Calcareous : Brand_Table_kc_Siliceous, theta);
      case 1:
        return Brand_Interpolate_Table(Brand_Table_kc_High_Strength_1, theta);
      case 2:
        return Brand_Interpolate_Table(Brand_Table_kc_High_Strength_2, theta);
      case 3:
        return Brand_Interpolate_Table(Brand_Table_kc_High_Strength_3, theta);
      default:
        return 0.0;
    }
  }
  if (rule_set == 2) {
    // The pieces join without a jump: 1500 / 1500 = 1 at 100, 0.8 from both formulas at 400, and 0
    // at 900.
    if (theta <= 100.0) return 1.0;
    if (theta <= 400.0) return (1600.0 - theta) / 1500.0;
    if (theta <= 900.0) return (900.0 - theta) / 625.0;
    return 0.0;
  }
  return Brand_Interpolate_Table(
      concrete_kind == 1 ? Brand_Table_kc_Calcareous_Old : Brand_Table_kc_Siliceous_Old, theta);
}

// Each output may be null and is then skipped. The factors are plain numbers, the strains per
// mille: at 20 degrees eps_c1 becomes 2.5.
void Brand_Get_Concrete_Factors(double theta, int concrete_kind, int high_strength_class,
                                int rule_set, double* kc, double* kct, double* eps_c1,
                                double* eps_cu1, double* eps_th) {
  if (kc) *kc = Brand_Get_kc(concrete_kind, high_strength_class, rule_set, theta);
  // Tensile strength falls by 0.2 per 100 K above 100, so 300 gives 0.6 and 600 gives 0. The lower
  // bound stops it from turning negative beyond that.
  if (kct) *kct = theta <= 100.0 ? 1.0 : std::fmax(0.0, 1.0 - 0.002 * (theta - 100.0));
  if (eps_c1) {
    *eps_c1 = 1000.0 * Brand_Interpolate_Table(
                           rule_set <= 0 ? Brand_Table_eps_c1 : Brand_Table_eps_c1_Old, theta);
  }
  if (eps_cu1) *eps_cu1 = 1000.0 * Brand_Interpolate_Table(Brand_Table_eps_cu1, theta);
  if (eps_th) *eps_th = 1000.0 * Brand_Get_Thermal_Strain(theta, concrete_kind);
}

namespace {

// k_s = k_p by formula (EN 1992-1-2 4.2.4.3 for rule set <= 0).
double Steel_Formula_Factor(double theta, int rule_set) {
  if (rule_set <= 0) {
    // Neighbouring pieces agree at their limits: 0.7 at 400, 0.57 at 500, 0.1 at 700 and 0 at
    // 1200. A changed coefficient must keep these joints.
    if (theta <= 100.0) return 1.0;
    if (theta <= 400.0) return 0.7 + 0.001 * (400.0 - theta);
    if (theta <= 500.0) return 0.57 + 0.0013 * (500.0 - theta);
    if (theta <= 700.0) return 0.1 + 0.00235 * (700.0 - theta);
    if (theta <= 1200.0) return 0.0002 * (1200.0 - theta);
    return 0.0;
  }
  // The older line has its joints at 400 (0.7) and 650 (0.1) and also ends in 0 at 1200.
  if (theta <= 100.0) return 1.0;
  if (theta <= 400.0) return (1100.0 - theta) / 1000.0;
  if (theta <= 650.0) return (8300.0 - 12.0 * theta) / 5000.0;
  if (theta <= 1200.0) return (1200.0 - theta) / 5500.0;
  return 0.0;
}

// Thermal strain of reinforcing steel (plain number).
double Steel_Thermal_Strain(double theta) {
  if (theta <= 20.0) return 0.0;
  // The parabola starts at 0 for 20 degrees and reaches about 0.011 at 750. The strain then rests
  // until 860, where 2e-5 * 860 - 6.2e-3 again gives 0.011.
  if (theta <= 750.0) return -2.416e-4 + 1.2e-5 * theta + 4e-9 * theta * theta;
  if (theta <= 860.0) return 11e-3;
  return 2e-5 * theta - 6.2e-3;
}

}  // namespace

// Class X goes before cold_worked. For ks this holds just with rule sets up to 0, while kp and kE
// use their class X tables under any rule set.
void Brand_Get_Steel_Factors(double theta, int cold_worked, int rule_set, int formula_mode,
                             int class_x, double* ks, double* kp, double* kE, double* eps_th) {
  // The formula gives one value for both factors and needs both pointers; with one of them null
  // the tables are used. kE and the thermal strain do not depend on this mode.
  if (formula_mode && ks && kp) {
    *ks = *kp = Steel_Formula_Factor(theta, rule_set);
  } else {
    if (ks) {
      const double* t = class_x && rule_set <= 0 ? Brand_Table_ks_Class_X
                        : cold_worked            ? Brand_Table_ks_Cold_Worked
                                                 : Brand_Table_ks_Hot_Rolled;
      *ks = Brand_Interpolate_Table(t, theta);
    }
    if (kp) {
      const double* t = class_x       ? Brand_Table_kp_Class_X
                        : cold_worked ? Brand_Table_kp_Cold_Worked
                                      : Brand_Table_kp_Hot_Rolled;
      *kp = Brand_Interpolate_Table(t, theta);
    }
  }
  if (kE) {
    const double* t = class_x       ? Brand_Table_kE_Class_X
                      : cold_worked ? Brand_Table_kE_Cold_Worked
                                    : Brand_Table_kE_Hot_Rolled;
    *kE = Brand_Interpolate_Table(t, theta);
  }
  if (eps_th) *eps_th = 1000.0 * Steel_Thermal_Strain(theta);
}

// Returns a plain number. Kinds 0 and 1 follow a cubic curve up to a plateau, which it meets
// almost exactly: at 700 kind 0 gives about 0.01401 against 0.014. Kind 2 grows linearly without a
// plateau, for example 0.004 at 520.
double Brand_Get_Thermal_Strain(double theta, int concrete_kind) {
  if (theta < 20.0) return 0.0;
  switch (concrete_kind) {
    case 0:
      return theta < 700.0 ? -1.8e-4 + 9e-6 * theta + 2.3e-11 * theta * theta * theta : 14e-3;
    case 1:
      return theta < 805.0 ? -1.2e-4 + 6e-6 * theta + 1.4e-11 * theta * theta * theta : 12e-3;
    case 2:
      return 8e-6 * (theta - 20.0);
    default:
      return 0.0;
  }
}

// Compression is negative here: x = 1 gives -0.002, while zero and negative x give no strain.
double Brand_Scale_Compression_Strain(double x) { return x > 0.0 ? -0.002 * x : 0.0; }
