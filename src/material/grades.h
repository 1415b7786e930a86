// Concrete and reinforcing-steel grades of the two norm generations: the
// old DIN 1045 (7.88) grades (B15..B55, BSt 220/340, BSt 420 S, BSt 500 S)
// and the grades of DIN 1045-1 / DIN EN 1992-1-1 (C12/15..C100/115,
// LC12/13..LC60/66, B500A and B500B). Records are filled from a grade index,
// old grades convert into current records, the design rules' derived values
// are computed here, and current records travel through the versioned data
// file.
//
// Units: strengths and moduli in kN/m², plain strains (negative in
// compression), densities in kg/m³.
#pragma once

inline constexpr int MAT_OLD_NAME_SIZE = 24;  // 23 characters and the end
inline constexpr int MAT_NAME_SIZE = 56;      // 55 characters and the end

inline constexpr int MAT_OLD_CONCRETE_COUNT = 5;
inline constexpr int MAT_OLD_STEEL_COUNT = 3;
inline constexpr int MAT_CONCRETE_COUNT = 15;        // normal-weight grades 0..14
inline constexpr int MAT_LIGHT_CONCRETE_COUNT = 11;  // lightweight grades 0..10
inline constexpr int MAT_STEEL_COUNT = 2;

inline constexpr double MAT_NORMAL_DENSITY = 2200.0;
inline constexpr double MAT_CONCRETE_GRADE_VERSION = 1.2;
inline constexpr double MAT_STEEL_GRADE_VERSION = 1.0;

// DIN 1045 (7.88) concrete.
struct Mat_Concrete_Old_Grade {
  char name[MAT_OLD_NAME_SIZE];
  double beta_wn;   // nominal strength
  double beta_r;    // calculation strength
  double limit[5];  // the five limit stresses of the grade
  double e;         // modulus of elasticity
};

// DIN 1045 (7.88) reinforcing steel.
struct Mat_Steel_Old_Grade {
  char name[MAT_OLD_NAME_SIZE];
  double beta_s;        // yield strength
  double strain_limit;  // 0.005
  double factor;        // grade factor
  double e;             // 2.1e8
};

// DIN 1045-1 / DIN EN 1992-1-1 concrete.
struct Mat_Concrete_Grade {
  char name[MAT_NAME_SIZE];
  double fck;
  double alpha;     // long-term factor: 0.85 normal-weight, 0.8 lightweight
  double eps_c1;    // nonlinear law: strain at peak stress
  double eps_c1u;   // nonlinear law: ultimate strain
  double eps_c2;    // parabola-rectangle law: strain at reaching the strength
  double eps_c2u;   // parabola-rectangle law: ultimate strain
  double n;         // exponent of the parabola
  int lightweight;  // 0 normal-weight
  double density;   // 2200 for normal-weight concrete
  int ecm_auto;     // 1: Ecm derived from fck; 0: given by the user
  double ecm;
};

// DIN 1045-1 / DIN EN 1992-1-1 reinforcing steel.
struct Mat_Steel_Grade {
  char name[MAT_NAME_SIZE];
  double fyk;
  double ftk;
  double eps_uk;
  double es;
};

// One row of the current concrete table.
struct Mat_Concrete_Table_Row {
  const char* name;
  const char* light_name;  // null: no lightweight grade of this strength
  double fck;
  double eps_c1, eps_c1u, eps_c2, eps_c2u, n;
};

// The constant grade tables.
struct Mat_Concrete_Grade_Tables {
  const Mat_Concrete_Old_Grade* old_concrete;  // [MAT_OLD_CONCRETE_COUNT]
  const Mat_Steel_Old_Grade* old_steel;        // [MAT_OLD_STEEL_COUNT]
  const double* old_steel_tensile;             // [MAT_OLD_STEEL_COUNT]
  const Mat_Concrete_Table_Row* concrete;      // [MAT_CONCRETE_COUNT]
};
const Mat_Concrete_Grade_Tables& Mat_Get_Grade_Tables();

// Initialisers.
int Mat_Init_Concrete_DIN1045_88(Mat_Concrete_Old_Grade* record, int index);
int Mat_Init_Concrete_DIN1045_88_Default(Mat_Concrete_Old_Grade* record);
void Mat_Init_Steel_DIN1045_88(Mat_Steel_Old_Grade* record, int index);
int Mat_Init_Steel_DIN1045_88_Default(Mat_Steel_Old_Grade* record);
void Mat_Init_Concrete_Grade(Mat_Concrete_Grade* record, int index, int lightweight,
                             double density);
void Mat_Init_Steel_Grade(Mat_Steel_Grade* record, int index);  // DIN 1045-1 names
void Mat_Init_Steel_B500(Mat_Steel_Grade* record, int index);   // DIN EN 1992-1-1 names
void Mat_Convert_Old_Concrete_Grade(Mat_Concrete_Grade* record, int old_index);
void Mat_Convert_Old_Steel_Grade(Mat_Steel_Grade* record, int old_index);

// Derived values.
double Mat_Calc_Eta1(double density);
double Mat_Calc_Fctm(double fck, double density);
double Mat_Calc_Fctk005(double fck, double density);
double Mat_Calc_Ecm(double fck);
double Mat_Calc_Ec0m(double fck);
void Mat_Interpolate_Eps_C1(double fck, double* eps_c1, double* eps_c1u);
// Situations: 0 persistent and transient, 1 accidental, 2 earthquake,
// 3 fatigue, 4 fire.
double Mat_Get_Gamma_C(double fck, int situation);
double Mat_Get_Gamma_S(int situation);
double Mat_Calc_Beta_cc(double t_days, int cement_class);

// Data-file records: 0, or 1 at the first field that fails.
int Mat_Read_Concrete_Grade(Mat_Concrete_Grade* record);
int Mat_Write_Concrete_Grade(const Mat_Concrete_Grade* record);
int Mat_Read_Steel_Grade(Mat_Steel_Grade* record);
int Mat_Write_Steel_Grade(const Mat_Steel_Grade* record);
