// Design values of the material sets: strengths, strains, moduli and
// partial factors for the four codes (0 DIN 1045 (7.88), 1 DIN 1045-1,
// 3 the Ö grades, 4 EN 1992-1-1), the grade tables, and the small per-grade
// and per-code functions that the shear and bending designs call directly.
//
// Units: MN/m², per mille, kg/m³. A density below 2001 counts as
// lightweight concrete in the per-code functions. A negative code counts as
// code 4 in the strain, modulus, tensile-strength, exponent and fcm
// functions.
#pragma once

#include "material/stbmat.h"

inline constexpr int STBMAT_CONCRETE_GRADES = 30;  // 0-29; 30 is the user law
inline constexpr int STBMAT_STEEL_GRADES = 13;     // 0-12; 13 and above user laws
inline constexpr int STBMAT_LOOKUP_COUNT = 24;     // fck of grades 5-28

// One row of the concrete grade table (grades 5-29).
struct Stbmat_Concrete_Grade_Row {
  const char* name;
  double fck, ecm, fctm, n, eps_c2, eps_cu2, eps_c3, eps_c1, eps_c1u;
};
struct Stbmat_Old_Grade_Row {
  const char* name;
  double beta_wn, beta_r, fck_equivalent, modulus;
};
struct Stbmat_Steel_Grade_Row {
  const char* name;
  double fyk, es, k, eps_uk;
};
// Row of grade g (5-29), null outside.
const Stbmat_Concrete_Grade_Row* Stbmat_Get_Concrete_Grade_Row(int grade);
// Row of grade g (0-4), null outside.
const Stbmat_Old_Grade_Row* Stbmat_Get_Old_Grade_Row(int grade);
// Row of grade g (0-12), null outside.
const Stbmat_Steel_Grade_Row* Stbmat_Get_Steel_Grade_Row(int grade);

// Computes the design values of every record; 1 when a steel strain limit
// had to be cut down to εuk by more than 0.001, else 0.
int Stbmat_Calc_Set_Values(Stbmat_Set* set, int use_active_annex);

void Stbmat_Get_Safety_Factors(int norm_id, double fck, int situation, double* gamma_c,
                               double* gamma_s, const Nad_EC2_Params* params);
double Stbmat_Get_Plain_Concrete_Factor(int situation, double fck, double value);
double Stbmat_Limit_Xd_Ratio(const Stbmat_Set* set, double xd);
double Stbmat_Get_Concrete_Shear_Stress(int grade, double fck);
double Stbmat_Get_Grade_Strength(int flag, int grade);
double Stbmat_Get_Min_Factor(int current_code, int lightweight);
int Stbmat_Find_Grade_By_Fck(double fck);
int Stbmat_Find_Old_Grade(double nominal_strength);
double Stbmat_Get_Alpha_I(int code, double f);
double Stbmat_Get_Fcm(int code, double fck, double density);
double Stbmat_Calc_Plasticity_Number(int code, double f, double e, double eps_c1);
double Stbmat_Get_Eps_C1(int code, int grade, double fck, double density, double* eps_c1u);
double Stbmat_Get_Eps_C2(int code, int grade, double fck, double density, double* eps_cu2);
double Stbmat_Get_Eps_C3(int code, int grade, double fck, double density, double* eps_cu3);
double Stbmat_Get_Ec0(int code, int grade, double fck, double density);
double Stbmat_Get_Ecm(int code, int grade, double fck, double density, double* second);
double Stbmat_Get_Fctm(int code, int grade, double fck, double density, double value);
double Stbmat_Get_Scaled_Fctm(int code, int grade, double fck, double density, double value);
double Stbmat_Get_Exponent_N(int code, int grade, double fck);
double Stbmat_Get_Steel_Fyk(int grade);
double Stbmat_Get_Steel_Es(int grade);
double Stbmat_Get_Steel_Ftk(int grade, double fyk, double* eps_uk);
double Stbmat_Get_Unit_Weight(int plain, int lightweight, double density);
