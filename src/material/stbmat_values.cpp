// Design values of the material sets.
//
// Choices in the design values:
// - Stbmat_Get_Fcm gives lightweight concrete below C20 under EN 1992-1-1
//   fck plus the increment (17 at fck 12, 28 at fck 20), as for every other
//   class: the mean strength is never below fck.
// - Stbmat_Calc_Plasticity_Number gives the factor itself for f = 0 instead
//   of dividing by zero.
// - Stbmat_Calc_Set_Values takes the code from the header as the
//   normalisation left it (a negative norm code becomes 0 there).
#include "material/stbmat_values.h"

#include <algorithm>
#include <cmath>

#include "material/fixed_text.h"
#include "nad/norm_names.h"
#include "nad/param_set.h"
#include "platform/cp850.h"

namespace {

// Turns the grades and user laws of a material set into strengths, moduli, strain limits and
// design values. The per-code functions work from code, grade, fck and density alone, drawing on
// the grade tables or on formulas, and can be called without a set. Stbmat_Calc_Set_Values ties
// them together: it picks the code, prepares the annex parameters, normalises the set, then
// computes concrete before steel, because the steel strain limit reads the ultimate strain of the
// first concrete. Last come the limiting x/d and the optional conversion to one common factor.
const Stbmat_Old_Grade_Row kOld[5] = {
    {" B15", 15, 10.5, 12, 26000}, {" B25", 25, 17.5, 20, 30000}, {" B35", 35, 23, 28, 34000},
    {" B45", 45, 27, 33, 37000},   {" B55", 55, 30, 36, 39000},
};

// The position is the grade number minus 5, and the fck lookup walks the rows from the front, so
// inserting or reordering rows changes the meaning of stored grades.
const Stbmat_Concrete_Grade_Row kConcrete[25] = {
    {" C12/15", 12, 21800, 1.6, 2, -2, -3.5, -1.35, -1.8, -3.5},      // 5
    {" C16/20", 16, 23400, 1.9, 2, -2, -3.5, -1.35, -1.9, -3.5},      // 6
    {" C20/25", 20, 24900, 2.2, 2, -2, -3.5, -1.35, -2.1, -3.5},      // 7
    {" C25/30", 25, 26700, 2.6, 2, -2, -3.5, -1.35, -2.2, -3.5},      // 8
    {" C30/37", 30, 28300, 2.9, 2, -2, -3.5, -1.35, -2.3, -3.5},      // 9
    {" C35/45", 35, 29900, 3.2, 2, -2, -3.5, -1.35, -2.4, -3.5},      // 10
    {" C40/50", 40, 31400, 3.5, 2, -2, -3.5, -1.35, -2.5, -3.5},      // 11
    {" C45/55", 45, 32800, 3.8, 2, -2, -3.5, -1.35, -2.55, -3.5},     // 12
    {" C50/60", 50, 34300, 4.1, 2, -2, -3.5, -1.35, -2.6, -3.5},      // 13
    {" C55/67", 55, 35700, 4.2, 2, -2.03, -3.1, -1.35, -2.65, -3.4},  // 14
    {" C60/75", 60, 37000, 4.4, 1.9, -2.06, -2.7, -1.4, -2.7, -3.3},  // 15
    {" C70/85", 70, 39700, 4.6, 1.8, -2.1, -2.5, -1.5, -2.8, -3.2},   // 16
    {" C80/95", 80, 42300, 4.8, 1.7, -2.14, -2.4, -1.6, -2.9, -3.1},  // 17
    {" C90/105", 90, 43800, 5, 1.6, -2.17, -2.3, -1.65, -2.95, -3},   // 18
    {" C100/115", 100, 45200, 5.2, 1.55, -2.2, -2.2, -1.7, -3, -3},   // 19
    {" Ö-B15"_cp, 11.3, 26000, 1.6, 2, -2, -3.5, -2, -2, -3.5},       // 20
    {" Ö-B20"_cp, 15, 27500, 1.9, 2, -2, -3.5, -2, -2, -3.5},         // 21
    {" Ö-B25"_cp, 18.8, 29000, 2.2, 2, -2, -3.5, -2, -2, -3.5},       // 22
    {" Ö-B30"_cp, 22.5, 30500, 2.6, 2, -2, -3.5, -2, -2, -3.5},       // 23
    {" Ö-C30/37"_cp, 27.8, 32000, 2.9, 2, -2, -3.5, -2, -2, -3.5},    // 24
    {" Ö-B40"_cp, 30, 32500, 3, 2, -2, -3.5, -2, -2, -3.5},           // 25
    {" Ö-C35/45"_cp, 33.8, 34000, 3.3, 2, -2, -3.5, -2, -2, -3.5},    // 26
    {" Ö-B50"_cp, 37.5, 35000, 3.5, 2, -2, -3.5, -2, -2, -3.5},       // 27
    {" Ö-C45/55"_cp, 41.3, 36000, 3.8, 2, -2, -3.5, -2, -2, -3.5},    // 28
    {" Ö-B60"_cp, 45, 37000, 4.1, 2, -2, -3.5, -2, -2, -3.5},         // 29
};

// Tabulated shear value τ of the grades 20-29.
const double kShearStress[10] = {0.18, 0.22, 0.24, 0.26, 0.27, 0.28, 0.30, 0.31, 0.32, 0.33};

// Indexed directly by grade. Stbmat_Get_Steel_Ftk uses the tabulated ratio and strain for all
// grades, while Calc_Steel replaces them for several: B500B gives 540 there but 525 in a set's
// record.
const Stbmat_Steel_Grade_Row kSteel[STBMAT_STEEL_GRADES] = {
    {" BSt 220/340", 220, 210000, 1, 5},      {" BSt 420", 420, 210000, 1, 5},
    {" BSt 500", 500, 210000, 1, 5},          {" B500A    ", 500, 200000, 1.05, 25},
    {" B500B    ", 500, 200000, 1.08, 50},    {" ComBAR GFK", 580, 60000, 1, 6.1},
    {" Gitterträger"_cp, 420, 200000, 1, 25}, {" B550A    ", 550, 200000, 1.05, 25},
    {" B550B    ", 550, 200000, 1.08, 50},    {" B600A    ", 600, 200000, 1.05, 25},
    {" B600B    ", 600, 200000, 1.08, 50},    {" Ö-BSt 550"_cp, 550, 200000, 1, 20},
    {" Ö-BSt 600"_cp, 600, 200000, 1, 20},
};

// A user value below this, zero and negative included, counts as not given.
constexpr double kUserLawMinimum = 0.001;

// Decides by density alone, not by the record's mark. The bound fits the normalisation, which caps
// marked concrete at 2000 and lifts unmarked concrete from 2001 up to 2200.
bool Lightweight(double density) {
  return density < 2001.0;
}

// Linear in the density: 1.0 at 2200 and about 0.836 at 1600.
double Eta1(double density) {
  return 0.00027272727272727274 * density + 0.4;
}

// Reduces the modulus with the square of the density ratio, for example to about 0.529 at 1600.
double Eta_E(double density) {
  const double r = density / 2200.0;
  return r * r;
}

// fcm of the strain, modulus and tensile-strength functions.
double Fcm(double fck) {
  // The increment starts with a jump at 12: 11.3 stays 11.3, while 12 gives 20.
  return fck < 12.0 ? fck : fck + 8.0;
}

// A negative code stands for EN 1992-1-1.
int Normal_Code(int code) {
  return code < 0 ? 4 : code;
}

double Power4(double x) {
  const double s = x * x;
  return s * s;
}

// Ultimate strain of EN 1992-1-1 above C50/60 (magnitude).
double EN_Ultimate_Strain(double fck) {
  // Gives about 2.88 ‰ at fck 60 and its minimum of 2.6 ‰ at 90; the even power lets it rise again
  // beyond that.
  return 2.6 + 35.0 * Power4((90.0 - fck) / 100.0);
}

// Ultimate strains of lightweight concrete: EN reduces by η1 down to the
// peak strain, the tables cap at -3.5·η1.
double EN_Lightweight_Ultimate(double density, double ultimate, double peak) {
  // The larger magnitude wins, so the law cannot end before its peak. At density 1600, -3.5 with a
  // peak of -2 becomes about -2.93.
  return -std::max(Eta1(density) * std::fabs(ultimate), std::fabs(peak));
}
double Table_Lightweight_Ultimate(double density, double ultimate) {
  // Strains are negative, so max picks the smaller magnitude: at density 1600 the cap is about
  // -2.93, and a tabulated -2.4 stays.
  return std::max(ultimate, -3.5 * Eta1(density));
}

// Row of a grade: tabulated grades directly, user grades (30 and above)
// through the lookup list; null for the old grades and unmatched users.
const Stbmat_Concrete_Grade_Row* Row_Of(int grade, double fck) {
  if (grade >= 5 && grade <= 29) return &kConcrete[grade - 5];
  if (grade >= 30) {
    const int p = Stbmat_Find_Grade_By_Fck(fck);
    if (p < STBMAT_LOOKUP_COUNT) return &kConcrete[p];
  }
  return nullptr;
}

// Modulus of elasticity of the EN formula, 22000·(f/10)^0.3.
double Ecm_EN(double f) {
  // The callers pass the mean strength, not fck: 38 for a C30/37 gives about 32800.
  return 22000.0 * std::pow(f / 10.0, 0.3);
}

}  // namespace

const Stbmat_Concrete_Grade_Row* Stbmat_Get_Concrete_Grade_Row(int grade) {
  return grade >= 5 && grade <= 29 ? &kConcrete[grade - 5] : nullptr;
}

const Stbmat_Old_Grade_Row* Stbmat_Get_Old_Grade_Row(int grade) {
  return grade >= 0 && grade <= 4 ? &kOld[grade] : nullptr;
}

const Stbmat_Steel_Grade_Row* Stbmat_Get_Steel_Grade_Row(int grade) {
  return grade >= 0 && grade < STBMAT_STEEL_GRADES ? &kSteel[grade] : nullptr;
}

// ---- Per-code functions ----

double Stbmat_Get_Fcm(int code, double fck, double density) {
  code = Normal_Code(code);
  if (fck < 12.0) return fck;
  if (code == 0) return fck + 5.0;
  // Bridges the increment from 5 at fck 12 to 8 at fck 20 without a jump; fck 16 gets 16 + 1 + 5 =
  // 22.
  if (code == 4 && Lightweight(density) && fck < 20.0)
    return fck + (fck - 12.0) * (0.125 + 0.03125 * (fck - 12.0)) + 5.0;
  return fck + 8.0;
}

// Ratio of the secant modulus to the tangent modulus. For code 1 it grows from 0.8 to 1.0 at f =
// 88, with 38 giving about 0.886; code 4 uses 1/1.05, the inverse of the factor in Stbmat_Get_Ecm.
double Stbmat_Get_Alpha_I(int code, double f) {
  if (code == 1) {
    const double ratio = f / 440.0;
    if (ratio < 0.0) return 0.8;
    if (ratio > 0.2) return 1.0;
    return 0.8 + ratio;
  }
  if (code == 4) return 0.9523809523809523;
  return 1.0;
}

double Stbmat_Get_Eps_C2(int code, int grade, double fck, double density, double* eps_cu2) {
  code = Normal_Code(code);
  double c2 = -2.0, cu2 = -3.5;
  if (code == 4) {
    if (fck > 50.0) {
      // fck 60 gives a peak near -2.29 and an ultimate near -2.88. The max with the peak keeps the
      // ultimate from falling short of it as both approach 2.6 near fck 90.
      c2 = -std::min(2.0 + 0.085 * std::pow(fck - 50.0, 0.53), 2.6);
      cu2 = -std::max(EN_Ultimate_Strain(fck), std::fabs(c2));
    }
    if (Lightweight(density)) cu2 = EN_Lightweight_Ultimate(density, cu2, c2);
  } else if (code != 0) {
    // Without a matching row the defaults -2.0 and -3.5 stand.
    if (const Stbmat_Concrete_Grade_Row* row = Row_Of(grade, fck)) {
      c2 = row->eps_c2;
      cu2 = row->eps_cu2;
    }
    if (Lightweight(density)) cu2 = Table_Lightweight_Ultimate(density, cu2);
  }
  if (eps_cu2) *eps_cu2 = cu2;
  return c2;
}

double Stbmat_Get_Eps_C3(int code, int grade, double fck, double density, double* eps_cu3) {
  code = Normal_Code(code);
  double c3 = -1.35, cu3 = -3.5;
  if (code == 4) {
    c3 = -1.75;
    if (fck > 50.0) {
      c3 = -std::min(1.75 + 0.01375 * (fck - 50.0), 2.4);
      cu3 = -std::max(EN_Ultimate_Strain(fck), std::fabs(c3));
    }
    if (Lightweight(density)) cu3 = EN_Lightweight_Ultimate(density, cu3, c3);
  } else if (code != 0) {
    if (const Stbmat_Concrete_Grade_Row* row = Row_Of(grade, fck)) {
      c3 = row->eps_c3;
      // The tables hold one ultimate strain for both design laws, so the bilinear law shares that
      // of the parabola.
      cu3 = row->eps_cu2;
    } else if (grade >= 30) {
      // A user fck beyond the lookup list has no row and takes -2.0 as its peak instead of the
      // default.
      c3 = -2.0;
    }
    if (Lightweight(density)) cu3 = Table_Lightweight_Ultimate(density, cu3);
  }
  if (eps_cu3) *eps_cu3 = cu3;
  return c3;
}

double Stbmat_Get_Eps_C1(int code, int grade, double fck, double density, double* eps_c1u) {
  code = Normal_Code(code);
  double c1 = -2.0, c1u = -3.5;
  const double fcm = Fcm(fck);
  if (code == 0) {
    // the defaults
  } else if (Lightweight(density)) {
    // Lightweight concrete is treated as linear up to fcm/E, so peak and ultimate strain coincide.
    // EN with fck 30 and density 1600 gives 38 / 17370, about -2.19 ‰.
    double numerator = fcm;
    double e;
    if (code == 3) {
      if (const Stbmat_Old_Grade_Row* old = Stbmat_Get_Old_Grade_Row(grade))
        e = old->modulus;
      else if (const Stbmat_Concrete_Grade_Row* row = Stbmat_Get_Concrete_Grade_Row(grade))
        e = row->ecm;
      else
        e = Ecm_EN(fcm);
    } else if (code == 4) {
      // The stress takes the mean strength with the reduced increment below C20, while the modulus
      // keeps fck + 8: for fck 16 that is 22 against 24.
      numerator = Stbmat_Get_Fcm(4, fck, density);
      e = Ecm_EN(fcm) * Eta_E(density);
    } else if (code == 1) {
      e = 9500.0 * std::cbrt(fcm) * Stbmat_Get_Alpha_I(1, fcm) * Eta_E(density);
    } else {
      e = 9500.0 * std::cbrt(fcm) * Eta_E(density);
    }
    c1 = c1u = -numerator / e * 1000.0;
  } else if (code == 4) {
    // For fck 30 the peak is about -2.16 and the ultimate -3.5; above fck 50 the ultimate shrinks
    // but is held at the peak or beyond.
    c1 = -std::min(0.7 * std::pow(fcm, 0.31), 2.8);
    c1u = fck <= 50.0 ? -std::max(3.5, std::fabs(c1))
                      : -std::max(2.8 + 27.0 * Power4((98.0 - fcm) / 100.0), std::fabs(c1));
  } else if (const Stbmat_Concrete_Grade_Row* row = Row_Of(grade, fck)) {
    c1 = row->eps_c1;
    c1u = row->eps_c1u;
  }
  if (eps_c1u) *eps_c1u = c1u;
  return c1;
}

double Stbmat_Get_Ecm(int code, int grade, double fck, double density, double* second) {
  code = Normal_Code(code);
  const double fcm = Fcm(fck);
  double ecm = 0.0, other = 0.0;
  const Stbmat_Old_Grade_Row* old = Stbmat_Get_Old_Grade_Row(grade);
  if (code == 0) {
    // Code 0 knows just the old grades; any other grade yields 0, so a caller that divides by the
    // modulus has to test it.
    ecm = other = old ? old->modulus : 0.0;
  } else if (code == 3) {
    if (old)
      ecm = old->modulus;
    else if (const Stbmat_Concrete_Grade_Row* row = Stbmat_Get_Concrete_Grade_Row(grade))
      ecm = row->ecm;
    else
      ecm = Ecm_EN(fcm);
    other = ecm;
  } else if (code == 1) {
    // The second value is the modulus before the αi reduction. For fck 30 it is about 31900, and
    // the result, about 28300, agrees with the table row.
    other = 9500.0 * std::cbrt(fcm) * Eta_E(density);
    ecm = Stbmat_Get_Alpha_I(1, fcm) * other;
  } else if (code == 4) {
    ecm = Ecm_EN(fcm) * Eta_E(density);
    other = 1.05 * ecm;
  } else {
    ecm = other = 9500.0 * std::cbrt(fcm) * Eta_E(density);
  }
  if (second) *second = other;
  return ecm;
}

double Stbmat_Get_Ec0(int code, int grade, double fck, double density) {
  code = Normal_Code(code);
  if (code == 0 || code == 3) return Stbmat_Get_Ecm(code, grade, fck, density, nullptr);
  // 23100 is 1.05 · 22000, so this equals the second value of Stbmat_Get_Ecm for code 4.
  if (code == 4) return 23100.0 * std::pow(Fcm(fck) / 10.0, 0.3) * Eta_E(density);
  return 9500.0 * std::cbrt(Fcm(fck)) * Eta_E(density);
}

double Stbmat_Get_Fctm(int code, int grade, double fck, double density, double value) {
  code = Normal_Code(code);
  const Stbmat_Old_Grade_Row* old = Stbmat_Get_Old_Grade_Row(grade);
  double f;
  // The branch order matters: old grades use their nominal strength (B25 gives about 2.14) under
  // codes 0 and 3, other grades under code 0 hand back the caller's value, and the Ö code reads
  // its table before the formula is tried.
  if ((code == 0 || code == 3) && old) {
    f = 0.25 * std::pow(old->beta_wn, 2.0 / 3.0);
  } else if (code == 0) {
    f = value;
  } else if (code == 3 && Stbmat_Get_Concrete_Grade_Row(grade)) {
    f = Stbmat_Get_Concrete_Grade_Row(grade)->fctm;
  } else {
    // The bound sits just below 55 so that C55/67 falls into the logarithmic branch, giving about
    // 4.2.
    f = fck < 54.9 ? 0.3 * std::pow(fck, 2.0 / 3.0) : 2.12 * std::log(1.0 + Fcm(fck) / 10.0);
  }
  return Lightweight(density) ? f * Eta1(density) : f;
}

double Stbmat_Get_Scaled_Fctm(int code, int grade, double fck, double density, double value) {
  return 1.575 * Stbmat_Get_Fctm(code, grade, fck, density, value);
}

double Stbmat_Get_Exponent_N(int code, int grade, double fck) {
  code = Normal_Code(code);
  if (code == 0) return 2.0;
  // fck 60 gives about 1.59 here, whereas the table used by the other codes holds 1.9 for C60/75.
  if (code == 4) return fck > 50.0 ? 1.4 + 23.4 * Power4((90.0 - fck) / 100.0) : 2.0;
  const Stbmat_Concrete_Grade_Row* row = Row_Of(grade, fck);
  return row ? row->n : 2.0;
}

double Stbmat_Calc_Plasticity_Number(int code, double f, double e, double eps_c1) {
  double factor = 1.0;
  if (code == 1)
    factor = f < 0.0 ? 1.25 : 1.0 / Stbmat_Get_Alpha_I(1, f);
  else if (code == 4)
    factor = 1.05;
  if (f == 0.0) return factor;
  // The minus sign cancels the negative strain and 0.001 converts per mille. Code 4 with f 38, e
  // 32800 and -2.16 gives about 1.96; the factor is also the lower bound of the result.
  return std::max(-factor * e * eps_c1 * 0.001 / f, factor);
}

double Stbmat_Get_Steel_Fyk(int grade) {
  const Stbmat_Steel_Grade_Row* row = Stbmat_Get_Steel_Grade_Row(grade);
  return row ? row->fyk : 0.0;
}

double Stbmat_Get_Steel_Es(int grade) {
  const Stbmat_Steel_Grade_Row* row = Stbmat_Get_Steel_Grade_Row(grade);
  return row ? row->es : 0.0;
}

double Stbmat_Get_Steel_Ftk(int grade, double fyk, double* eps_uk) {
  const Stbmat_Steel_Grade_Row* row = Stbmat_Get_Steel_Grade_Row(grade);
  // An unknown grade returns the given fyk and leaves eps_uk untouched, so the caller has to
  // preset it.
  if (!row) return fyk;
  if (eps_uk) *eps_uk = row->eps_uk;
  return fyk * row->k;
}

double Stbmat_Get_Unit_Weight(int plain, int lightweight, double density) {
  // Turns kg/m³ into kN/m³ with a rounded 10 m/s²; reinforcement adds 1, so lightweight concrete
  // of 1600 weighs 16 plain and 17 reinforced.
  const double weight = lightweight ? density / 100.0 : 24.0;
  return plain ? weight : weight + 1.0;
}

// ---- Grade lookups and per-grade values ----

int Stbmat_Find_Grade_By_Fck(double fck) {
  for (int p = 0; p < STBMAT_LOOKUP_COUNT; ++p)
    if (std::fabs(kConcrete[p].fck - fck) < 0.001) return p;
  // Without an exact match the next higher class is taken: fck 33 passes C30/37 and stops at
  // C35/45. The result is a row position, not a grade number, and equals the list length when fck
  // lies above every class searched.
  for (int p = 0; p < STBMAT_LOOKUP_COUNT; ++p)
    if (kConcrete[p].fck + 0.1 > fck) return p;
  return STBMAT_LOOKUP_COUNT;
}

int Stbmat_Find_Old_Grade(double nominal_strength) {
  // The last grade needs no comparison, since it is also the fallback. Values in between go to the
  // next higher grade, so 20 becomes B25, and anything from 45.1 up becomes B55.
  for (int g = 0; g < 4; ++g)
    if (std::fabs(kOld[g].beta_wn - nominal_strength) < 0.001) return g;
  if (nominal_strength < 15.1) return 0;
  if (nominal_strength < 25.1) return 1;
  if (nominal_strength < 35.1) return 2;
  if (nominal_strength < 45.1) return 3;
  return 4;
}

double Stbmat_Get_Concrete_Shear_Stress(int grade, double fck) {
  if (grade >= 20 && grade <= 29) return kShearStress[grade - 20];
  return 0.09 * std::cbrt(fck);
}

double Stbmat_Get_Grade_Strength(int flag, int grade) {
  const Stbmat_Old_Grade_Row* old = Stbmat_Get_Old_Grade_Row(grade);
  // Flag 0 returns the nominal strength and knows just the old grades; otherwise the result is on
  // the fck scale. B25 gives 25 or 20.
  if (!flag) return old ? old->beta_wn : 0.0;
  if (old) return old->fck_equivalent;
  const Stbmat_Concrete_Grade_Row* row = Stbmat_Get_Concrete_Grade_Row(grade);
  return row ? row->fck : 0.0;
}

double Stbmat_Get_Min_Factor(int current_code, int lightweight) {
  if (current_code) return lightweight ? 2.5 : 3.0;
  return 2.6749687014126984;
}

// ---- Partial factors and limits ----

namespace {
// 1.1 − fck/500 from C50/60 up, else 1.0; 0 when fck/500 exceeds 1.099.
double High_Strength_Divisor(double fck) {
  // Continuous at fck 50, where 1.1 - 0.1 is 1.0; fck 100 gives 0.9 and so raises γc from 1.5 to
  // about 1.67. The 0 is a signal that callers must test before dividing.
  const double r = fck / 500.0;
  if (r > 1.099) return 0.0;
  return r >= 0.1 ? 1.1 - r : 1.0;
}
}  // namespace

void Stbmat_Get_Safety_Factors(int norm_id, double fck, int situation, double* gamma_c,
                               double* gamma_s, const Nad_EC2_Params* params) {
  // The incoming factors are the starting values, because situation 2 works from what the caller
  // supplies; a null pointer starts from 1.0 and receives nothing back.
  double gc = gamma_c ? *gamma_c : 1.0;
  double gs = gamma_s ? *gamma_s : 1.0;
  if (norm_id == 0) {
    gc = gs = 1.0;
  } else if (norm_id == 4 || norm_id == 21) {
    if (situation == 0) {
      gc = params ? params->gamma_c[0] : 1.5;
      gs = params ? params->gamma_s[0] : 1.15;
    } else if (situation == 1) {
      gc = params ? params->gamma_c[3] : 1.2;
      gs = params ? params->gamma_s[3] : 1.0;
    } else if (situation != 2) {
      gc = params ? params->gamma_c_sls : 1.0;
      gs = params ? params->gamma_s_sls : 1.0;
    }
  } else {
    const double d = High_Strength_Divisor(fck);
    if (d == 0.0) {
      gc = gs = 1.0;
    } else if (situation == 0) {
      gc = 1.5 / d;
      gs = 1.15;
    } else if (situation == 1) {
      gc = 1.3 / d;
      gs = 1.0;
    } else if (situation == 2) {
      // Builds on the incoming factor, so feeding the result back in applies the divisor again: at
      // fck 100, 1.0 becomes 1.11 and then 1.23.
      gc = gc / d;
    } else {
      gc = gs = 1.0;
    }
  }
  if (gamma_c) *gamma_c = gc;
  if (gamma_s) *gamma_s = gs;
}

double Stbmat_Get_Plain_Concrete_Factor(int situation, double fck, double value) {
  const double d = High_Strength_Divisor(fck);
  // When no divisor exists the caller's value comes back unchanged. Situation 2 scales that value
  // by 1.2 and leaves the divisor out.
  if (d == 0.0) return value;
  if (situation == 0) return 1.8 / d;
  if (situation == 1) return 1.55 / d;
  if (situation == 2) return value * 1.2;
  return 1.0;
}

double Stbmat_Limit_Xd_Ratio(const Stbmat_Set* set, double xd) {
  // Stays 0 for a null set, the old norm, a set without concrete, or an EC2 set while the base
  // code is 0; the function then returns 0 whatever xd is. Otherwise the first concrete decides,
  // and an xd below 0.001 asks for the limit itself.
  double limit = 0.0;
  if (set && set->norm_code != 0 && set->concrete && set->concrete_count > 0 &&
      !((set->ec2_flag || set->ec2_flag_2) && Nad_Get_Base_Code() == 0)) {
    const Stbmat_Concrete_Record& c = set->concrete[0];
    limit = c.fck >= 54.9 || c.lightweight ? 0.35 : 0.45;
  }
  return xd < 0.001 ? limit : std::min(xd, limit);
}

// ---- The set's design values ----

namespace {

// η1 of lightweight concrete; otherwise 1.0 and the record normal-weight.
void Set_Eta1(Stbmat_Concrete_Record& r, bool lightweight) {
  if (lightweight) {
    r.eta1 = Eta1(r.density);
  } else {
    r.eta1 = 1.0;
    r.lightweight = 0;
  }
}

// Old and tabulated grades overwrite the record from their row, while a user law keeps what it was
// given and fills the gaps. The record must have passed Stbmat_Check_Set, since density, α and γc
// are used as they stand.
void Calc_Concrete(Stbmat_Set* set, int code, Stbmat_Concrete_Record& r) {
  const int g = r.grade;
  const double gamma_c = set->gamma_c;
  const bool eta_applies = r.lightweight && !set->oe_flag && !set->edition;
  if (const Stbmat_Old_Grade_Row* old = Stbmat_Get_Old_Grade_Row(g)) {
    Mat_Copy_Fixed(r.name, old->name);
    // Under the old norm fcd is the tabulated value, free of α and γc. The same B25 under a newer
    // code counts as fck 20, giving 0.85 · 20 / 1.5 = 11.3.
    if (set->norm_code == 0) {
      r.fck = old->beta_wn;
      r.fcd = old->beta_r;
    } else {
      r.fck = old->fck_equivalent;
      r.fcd = r.alpha * r.fck / gamma_c;
    }
    r.lightweight = 0;
    r.eps_c2 = -2.0;
    r.eps_cu = -3.5;
    r.n = 2.0;
    r.density = 2200.0;
    r.eta1 = 1.0;
    r.ecm = old->modulus;
    r.fcm = Stbmat_Get_Fcm(code, r.fck, 2200.0);
    if (set->norm_code != 0) {
      r.fctm = Stbmat_Get_Fctm(code, g, r.fck, 2200.0, 0.0);
      r.fctk005 = 0.7 * r.fctm;
    } else {
      r.fctm = r.fctk005 = 0.25 * std::pow(r.fck, 2.0 / 3.0);
    }
  } else if (const Stbmat_Concrete_Grade_Row* row = Stbmat_Get_Concrete_Grade_Row(g)) {
    Mat_Copy_Fixed(r.name, row->name);
    r.fck = row->fck;
    r.fcd = r.alpha * r.fck / gamma_c;
    // Also writes the ultimate strain, which Calc_Steel later reads from the first concrete
    // record.
    r.eps_c2 = Stbmat_Get_Eps_C2(code, g, r.fck, r.density, &r.eps_cu);
    r.n = Stbmat_Get_Exponent_N(code, g, r.fck);
    Set_Eta1(r, eta_applies);
    r.ecm = Stbmat_Get_Ecm(code, g, r.fck, r.density, nullptr);
    r.fcm = Stbmat_Get_Fcm(code, r.fck, r.density);
    r.fctm = Stbmat_Get_Fctm(code, g, r.fck, r.density, r.fctm);
    r.fctk005 = 0.7 * r.fctm;
  } else {
    Mat_Copy_Fixed(r.name, " frei");
    Set_Eta1(r, eta_applies);
    if (r.ecm < kUserLawMinimum) r.ecm = Stbmat_Get_Ecm(code, g, r.fck, r.density, nullptr);
    if (r.fctm < kUserLawMinimum) r.fctm = Stbmat_Get_Fctm(code, g, r.fck, r.density, r.fctm);
    if (r.fcm < kUserLawMinimum) r.fcm = Stbmat_Get_Fcm(code, r.fck, r.density);
    if (r.n < kUserLawMinimum) r.n = Stbmat_Get_Exponent_N(code, g, r.fck);
    // A value filled in once counts as given on the next run, so a changed γc or α does not reach
    // fcd until it is zeroed, as Stbmat_Set_User_Law does.
    if (r.fcd < kUserLawMinimum) r.fcd = r.alpha * r.fck / gamma_c;
    r.fctk005 = 0.7 * r.fctm;
  }
  r.reserved_3[0] = r.reserved_3[1] = 0.0;
  r.transformed = 0;
}

// Returns 1 when the strain limit was cut down to εuk by more than 0.001.
int Calc_Steel(Stbmat_Set* set, Stbmat_Steel_Record& r) {
  const int g = r.grade;
  const double gamma_s = set->gamma_s;
  const Stbmat_Steel_Grade_Row* row = Stbmat_Get_Steel_Grade_Row(g);
  if (row && g <= 2) {
    Mat_Copy_Fixed(r.name, row->name);
    r.fyk = r.fy = r.ftk = row->fyk;
    r.fyd = r.ftd = r.fyk / gamma_s;
    r.es = 210000.0;
    r.eps_uk = 5.0;
  } else if (row) {
    Mat_Copy_Fixed(r.name, row->name);
    r.fyk = r.fy = row->fyk;
    r.es = row->es;
    r.fyd = r.fy / gamma_s;
    if (g == 5) {
      r.ftk = r.fyk;
      // Linear elastic up to failure: 1000 · 580 / 60000 gives 9.67 ‰, which takes the place of
      // the tabulated strain.
      r.eps_uk = 1000.0 * r.fyk / r.es;
    } else if (g == 6) {
      r.ftk = r.fyk;
      r.eps_uk = 25.0;
    } else if (g >= 11) {
      r.ftk = row->k * r.fyk;
      r.eps_uk = row->eps_uk;
    } else {
      // The remaining ribbed steels share one ratio and one strain regardless of their class, so A
      // and B types get the same record values apart from the name.
      r.ftk = 1.05 * r.fyk;
      r.eps_uk = 25.0;
    }
    r.ftd = r.ftk / gamma_s;
  } else {
    Mat_Copy_Fixed(r.name, " frei");
    if (r.es < kUserLawMinimum) r.es = 200000.0;
    // fy leads for a user steel: it stands in for a missing fyk or ftk, and a larger fyk is cut
    // down to it.
    r.fyk = r.fyk < kUserLawMinimum ? r.fy : std::min(r.fyk, r.fy);
    if (r.ftk < kUserLawMinimum) r.ftk = r.fy;
    if (r.eps_su > r.eps_uk) r.eps_uk = r.eps_su;
    r.fyd = r.fy / gamma_s;
    r.ftd = r.ftk / gamma_s;
  }

  int cut = 0;
  if (set->norm_code == 0) {
    r.eps_su = 3.0;
  } else {
    const double xi = set->xd_limit;
    const double eps_cu = set->concrete && set->concrete_count > 0 ? set->concrete[0].eps_cu : 0.0;
    // No limit given: the design stops at the yield strain, about 2.17 ‰ for B500. A limit near 1
    // leaves no steel strain. In between, the strain follows from a plane section: 0.45 with -3.5
    // gives (1 - 1/0.45) · -3.5 = 4.28 ‰.
    if (xi < 0.001)
      r.eps_su = 1000.0 * r.fyd / r.es;
    else if (xi > 0.999)
      r.eps_su = 0.0;
    else
      r.eps_su = (1.0 - 1.0 / xi) * eps_cu;
    if (r.eps_su > r.eps_uk) {
      if (r.eps_su - r.eps_uk > 0.001) cut = 1;
      r.eps_su = r.eps_uk;
    }
  }
  r.reserved_1 = 0.0;
  return cut;
}

}  // namespace

// Returns 1 when the strain limit of at least one steel was cut to εuk. The code is chosen before
// the normalisation because the EC2 parameters must already be loaded when Stbmat_Check_Set takes
// missing γ and α from them.
int Stbmat_Calc_Set_Values(Stbmat_Set* set, int use_active_annex) {
  if (!set) return 0;
  int code;
  if (set->norm_code == 0) {
    code = 0;
    if (set->ec2) Nad_Init_EC2_Defaults(1, set->ec2);
  } else if (set->ec2_flag || set->ec2_flag_2) {
    code = 4;
    // Without this request an EC2 set keeps its own parameters; with it they are overwritten by
    // the active annex, or by the German values when none is active.
    if (use_active_annex && set->ec2) {
      if (const Nad_EC2_Params* active = Nad_Get_EC2_Params())
        Nad_Copy_EC2_Params(set->ec2, active);
      else
        Nad_Init_EC2_Deutschland(set->ec2);
    }
  } else {
    code = set->oe_flag ? 3 : 1;
    if (set->ec2) Nad_Init_EC2_Defaults(1, set->ec2);
  }
  Stbmat_Check_Set(set);
  // The normalisation may have turned the set into an old-norm one, so the parameters loaded for
  // the former code are replaced.
  if (set->norm_code == 0 && code != 0) {
    code = 0;
    if (set->ec2) Nad_Init_EC2_Defaults(1, set->ec2);
  }

  for (int i = 0; set->concrete && i < set->concrete_count; ++i)
    Calc_Concrete(set, code, set->concrete[i]);
  int result = 0;
  for (int i = 0; set->steel && i < set->steel_count; ++i)
    if (Calc_Steel(set, set->steel[i])) result = 1;

  if (set->norm_code == 0) {
    set->xd_limit = 0.0;
    return result;
  }
  if (set->steel && set->steel_count > 0) {
    const Stbmat_Steel_Record& s = set->steel[0];
    const double eps_cu = set->concrete && set->concrete_count > 0 ? set->concrete[0].eps_cu : 0.0;
    // The first steel governs. A limit that was missing, or unreachable because the strain was
    // cut, is derived back from the strains: -3.5 and 2.17 give 0.617. It is stored in the set, so
    // the next run takes it as given unless it is reset to 0.
    if (set->xd_limit < 0.001 || s.eps_su == s.eps_uk)
      set->xd_limit = eps_cu / (eps_cu - s.eps_su);
    else if (set->xd_limit > 0.999)
      set->xd_limit = 1.0;
  }

  if (set->unified_factor && set->gamma_c > 1.01) {
    const double c = set->steel_mode ? 1.1 : 1.3;
    // Both ratios must be formed before the set's factors are overwritten. Scaling strengths by
    // them leaves the design values unchanged: fck 30 with γc 1.5 becomes 26 with 1.3, and 0.85 ·
    // 26 / 1.3 is again 17.0. Since the set now holds the common factor, γc and γs have to be
    // entered anew before another run.
    const double fc = c / set->gamma_c;
    const double fs = c / set->gamma_s;
    set->gamma_c = set->gamma_s = c;
    for (int i = 0; set->concrete && i < set->concrete_count; ++i) {
      Stbmat_Concrete_Record& r = set->concrete[i];
      r.fck *= fc;
      // The strains switch to those of the nonlinear law, taken for the already scaled fck, so the
      // strength has to be scaled first.
      r.eps_c2 = Stbmat_Get_Eps_C1(code, r.grade, r.fck, r.density, &r.eps_cu);
      r.fctm *= fc;
      r.fcm *= fc;
      r.ecm *= fc;
      r.fcd = r.alpha * r.fck / set->gamma_c;
    }
    for (int i = 0; set->steel && i < set->steel_count; ++i) {
      Stbmat_Steel_Record& r = set->steel[i];
      // fyk keeps the characteristic value while fy carries the scaling: 500 with γs 1.15 becomes
      // about 565 with 1.3, leaving fyd near 434.8.
      r.fy *= fs;
      r.ftk *= fs;
      r.fyd = r.fy / set->gamma_s;
      r.ftd = r.ftk / set->gamma_s;
    }
  }
  return result;
}
