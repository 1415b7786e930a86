// Grade tables and grade records of both norm generations, their derived
// values and their data-file form.
//
// A negative grade index is refused: the record stays as it was (the old
// concrete initialiser then returns -1).
#include "material/grades.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/datfile.h"
#include "base/rounding.h"
#include "material/fixed_text.h"
#include "platform/cp850.h"

namespace {

// Row order is part of the interface: Mat_Init_Concrete_DIN1045_88_Default picks row 1 as B25, and
// the initialiser returns the row index plus 5.
const Mat_Concrete_Old_Grade kOldConcrete[MAT_OLD_CONCRETE_COUNT] = {
    {"B15", 15000, 10500, {250, 350, 1200, 1400, 700}, 2.6e7},
    {"B25", 25000, 17500, {350, 500, 1800, 1800, 900}, 3.0e7},
    {"B35", 35000, 23000, {400, 600, 2400, 2200, 1100}, 3.4e7},
    {"B45", 45000, 27000, {500, 700, 2700, 2600, 1300}, 3.7e7},
    {"B55", 55000, 30000, {550, 800, 3000, 3000, 1500}, 3.9e7},
};

// Shares its index with kOldSteelTensile below, so a row added or moved here needs the same change
// there. Row 2 is the default steel.
const Mat_Steel_Old_Grade kOldSteel[MAT_OLD_STEEL_COUNT] = {
    {"BSt 220/340", 220000, 0.005, 1.01, 2.1e8},
    {"BSt 420 S", 420000, 0.005, 1.3, 2.1e8},
    {"BSt 500 S", 500000, 0.005, 1.4, 2.1e8},
};
// Used only when an old steel is converted into a current record.
const double kOldSteelTensile[MAT_OLD_STEEL_COUNT] = {340000, 420000, 500000};

// Two rules hold here. Strengths rise strictly from row to row, because Mat_Interpolate_Eps_C1
// searches upwards and divides by the difference of neighbours. The rows with a lightweight name
// come first, 0 to 10, because MAT_LIGHT_CONCRETE_COUNT is the bound that keeps a null name from
// being copied.
const Mat_Concrete_Table_Row kConcrete[MAT_CONCRETE_COUNT] = {
    {"C12/15", "LC12/13", 12000, -0.0018, -0.0035, -0.002, -0.0035, 2.0},
    {"C16/20", "LC16/18", 16000, -0.0019, -0.0035, -0.002, -0.0035, 2.0},
    {"C20/25", "LC20/22", 20000, -0.0021, -0.0035, -0.002, -0.0035, 2.0},
    {"C25/30", "LC25/28", 25000, -0.0022, -0.0035, -0.002, -0.0035, 2.0},
    {"C30/37", "LC30/33", 30000, -0.0023, -0.0035, -0.002, -0.0035, 2.0},
    {"C35/45", "LC35/38", 35000, -0.0024, -0.0035, -0.002, -0.0035, 2.0},
    {"C40/50", "LC40/44", 40000, -0.0025, -0.0035, -0.002, -0.0035, 2.0},
    {"C45/55", "LC45/50", 45000, -0.00255, -0.0035, -0.002, -0.0035, 2.0},
    {"C50/60", "LC50/55", 50000, -0.0026, -0.0035, -0.002, -0.0035, 2.0},
    {"C55/67", "LC55/60", 55000, -0.00265, -0.0034, -0.00203, -0.0031, 2.0},
    {"C60/75", "LC60/66", 60000, -0.0027, -0.0033, -0.00206, -0.0027, 1.9},
    {"C70/85", nullptr, 70000, -0.0028, -0.0032, -0.0021, -0.0025, 1.8},
    {"C80/95", nullptr, 80000, -0.0029, -0.0031, -0.00214, -0.0024, 1.7},
    {"C90/105", nullptr, 90000, -0.00295, -0.003, -0.00217, -0.0023, 1.6},
    {"C100/115", nullptr, 100000, -0.003, -0.003, -0.0022, -0.0022, 1.55},
};

const Mat_Concrete_Grade_Tables kTables = {kOldConcrete, kOldSteel, kOldSteelTensile, kConcrete};

constexpr double kSteelFyk = 500000.0;
constexpr double kSteelK = 1.05;  // ftk / fyk, grade B as grade A
constexpr double kSteelEpsUk = 0.025;
constexpr double kSteelEs = 2.0e8;

// Mean strength in MN/m² of a strength in kN/m².
double Fcm_MN(double fck) {
  return fck / 1000.0 + 8.0;
}

// Reduction factor on the modulus, fcm in MN/m². It rises linearly and meets 1.0 without a jump at
// fcm = 88, that is fck = 80000 kN/m². For fck = 20000, fcm is 28 and the factor 0.8 + 28/440 =
// 0.864.
double Alpha_I(double fcm) {
  return fcm / 440.0 < 0.2 ? 0.8 + fcm / 440.0 : 1.0;
}

// Both grades get the same values and differ in name alone. An index outside 0..1 leaves the
// record untouched; it is not clamped as in the old-grade initialisers.
void Fill_Steel(Mat_Steel_Grade* record, int index, const char* const names[2]) {
  if (!record || index < 0 || index >= MAT_STEEL_COUNT) return;
  Mat_Copy_Fixed(record->name, names[index]);
  record->fyk = kSteelFyk;
  record->ftk = kSteelFyk * kSteelK;
  record->eps_uk = kSteelEpsUk;
  record->es = kSteelEs;
}

// Reads the name of a grade record and opens its nested level: with the
// reader's version when the record opens with a structure version line,
// else with version 0, so that every versioned field takes its default.
int Begin_Grade_Record(char (&name)[MAT_NAME_SIZE], double reader_version) {
  char text[DATFILE_TEXT_SIZE];
  // Remembered because the first field has to be read before it is known whether it is a version
  // or already the name.
  long position = Datfile_Tell();
  if (Datfile_Read_Field(text, 't', Datfile_Get_Version(), 0.0)) return 1;
  // A leading digit marks a version line, so a grade name must not begin with one. The position is
  // set back so that Datfile_Begin_Struct meets the version itself; the name is then the next
  // field.
  if (text[0] >= '0' && text[0] <= '9') {
    if (Datfile_Seek(position)) return 1;
    if (Datfile_Begin_Struct(reader_version)) return 1;
    if (Datfile_Read_Field(text, 't', Datfile_Get_Version(), 0.0)) return 1;
  } else {
    // Without a version line the level is pushed by hand, so that the Datfile_End_Struct at the
    // end of both readers has a level to close. The bound check keeps the push inside the versions
    // array.
    Datfile_State* state = Datfile_Get_State();
    if (state->level < 0 || state->level + 1 >= DATFILE_LEVELS) return 1;
    state->versions[++state->level] = 0.0;
  }
  Mat_Copy_Fixed(name, text);
  return 0;
}

// The notice on a free grade of the old generation, on the standard output
// (a terminal: code page 850 turned into UTF-8 there).
void Print_Free_Grade_Notice(const char* format, const char* grade) {
  char text[200];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // The format must hold exactly two %s, first the norm and then the substitute grade. A longer
  // text is cut to the buffer.
  std::snprintf(text, sizeof text, format, "DIN 1045 (7.88)", grade);
#pragma GCC diagnostic pop
  std::fputs(cp850::To_Utf8(text).c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

const Mat_Concrete_Grade_Tables& Mat_Get_Grade_Tables() {
  return kTables;
}

// ---- Initialisers ----

int Mat_Init_Concrete_DIN1045_88(Mat_Concrete_Old_Grade* record, int index) {
  if (!record || index < 0) return -1;
  // An index past the table takes the last row: 9 becomes 4, which fills in B55 and returns 9.
  index = std::min(index, MAT_OLD_CONCRETE_COUNT - 1);
  *record = kOldConcrete[index];
  return index + 5;
}

// Free definitions do not exist for this generation, so the user is told and the record gets B25
// instead. The result is 1 in every case.
int Mat_Init_Concrete_DIN1045_88_Default(Mat_Concrete_Old_Grade* record) {
  Print_Free_Grade_Notice("Freie Betondef. für %s nicht möglich!\nIntialiesierung mit %s."_cp,
                          "B25");
  Mat_Init_Concrete_DIN1045_88(record, 1);
  return 1;
}

// As for the old concrete, an index past the table takes the last row, here BSt 500 S.
void Mat_Init_Steel_DIN1045_88(Mat_Steel_Old_Grade* record, int index) {
  if (!record || index < 0) return;
  *record = kOldSteel[std::min(index, MAT_OLD_STEEL_COUNT - 1)];
}

int Mat_Init_Steel_DIN1045_88_Default(Mat_Steel_Old_Grade* record) {
  Print_Free_Grade_Notice("Freie Stahldef. für %s nicht möglich!\nIntialiesierung mit %s."_cp,
                          "BSt 500 S");
  Mat_Init_Steel_DIN1045_88(record, 2);
  return 1;
}

void Mat_Init_Concrete_Grade(Mat_Concrete_Grade* record, int index, int lightweight,
                             double density) {
  if (!record) return;
  record->lightweight = lightweight;
  record->density = lightweight ? density : MAT_NORMAL_DENSITY;
  // The smaller bound for lightweight concrete keeps the index on rows that have a lightweight
  // name.
  const int count = lightweight ? MAT_LIGHT_CONCRETE_COUNT : MAT_CONCRETE_COUNT;
  if (index < 0 || index >= count) return;
  const Mat_Concrete_Table_Row& row = kConcrete[index];
  Mat_Copy_Fixed(record->name, lightweight ? row.light_name : row.name);
  record->fck = row.fck;
  record->alpha = lightweight ? 0.8 : 0.85;
  // Lightweight concrete does not use the table strains of the nonlinear law; they are computed
  // further down, once the modulus e0 is known.
  if (!lightweight) {
    record->eps_c1 = row.eps_c1;
    record->eps_c1u = row.eps_c1u;
  }
  record->eps_c2 = row.eps_c2;
  record->eps_c2u = row.eps_c2u;
  record->n = row.n;
  record->ecm_auto = 1;
  const double e0 = Mat_Calc_Ec0m(record->fck);
  record->ecm = Mat_Calc_Ecm(record->fck);
  if (lightweight) {
    // fck is in kN/m²: the 8 MN/m² of the mean strength are 8000 here.
    const double eps = std::fabs(e0) < 1e-5 ? 0.0 : -1.2 * (record->fck + 8000.0) / e0;
    // Peak and ultimate strain coincide for lightweight concrete. With fck = 20000, e0 is about
    // 2.885e7 and the strain -1.2 · 28000 / 2.885e7 = -0.00116.
    record->eps_c1 = eps;
    record->eps_c1u = eps;
    // The modulus falls with the square of the density ratio: at 1800 kg/m³ the factor is
    // (1800/2200)² = 0.669, which takes 2.49e7 down to about 1.67e7 for fck = 20000.
    // Mat_Read_Concrete_Grade repeats this rule for its default, so change both together.
    const double eta_e = record->density / MAT_NORMAL_DENSITY;
    record->ecm *= eta_e * eta_e;
  }
}

void Mat_Init_Steel_Grade(Mat_Steel_Grade* record, int index) {
  static const char* const kNames[2] = {"BSt 500 (A)", "BSt 500 (B)"};
  Fill_Steel(record, index, kNames);
}

void Mat_Init_Steel_B500(Mat_Steel_Grade* record, int index) {
  static const char* const kNames[2] = {"B500A", "B500B"};
  Fill_Steel(record, index, kNames);
}

void Mat_Convert_Old_Concrete_Grade(Mat_Concrete_Grade* record, int old_index) {
  if (!record || old_index < 0 || old_index >= MAT_OLD_CONCRETE_COUNT) return;
  const Mat_Concrete_Old_Grade& old = kOldConcrete[old_index];
  std::snprintf(record->name, sizeof record->name, "%s (nicht mehr genormt!)", old.name);
  // B25 gives 0.78125 · 25000 = 19531.25, which lies between two table rows; the strains of the
  // nonlinear law are therefore interpolated, here to eps_c1 = -0.00208. B15 gives 11718.75, below
  // the first row, and takes that row's strains.
  record->fck = 0.78125 * old.beta_wn;
  record->alpha = 0.85;
  Mat_Interpolate_Eps_C1(record->fck, &record->eps_c1, &record->eps_c1u);
  record->lightweight = 0;
  record->ecm_auto = 1;
  record->eps_c2 = -0.002;
  record->eps_c2u = -0.0035;
  record->n = 2.0;
  record->density = MAT_NORMAL_DENSITY;
  record->ecm = old.e;
}

void Mat_Convert_Old_Steel_Grade(Mat_Steel_Grade* record, int old_index) {
  if (!record || old_index < 0 || old_index >= MAT_OLD_STEEL_COUNT) return;
  const Mat_Steel_Old_Grade& old = kOldSteel[old_index];
  std::snprintf(record->name, sizeof record->name, "%s (nicht mehr genormt!)", old.name);
  record->fyk = old.beta_s;
  record->ftk = kOldSteelTensile[old_index];
  record->eps_uk = 0.005;
  record->es = 2.1e8;
}

// ---- Derived values ----

double Mat_Calc_Eta1(double density) {
  // Equals 1.0 at the normal density of 2200, so normal-weight strengths pass through unchanged;
  // 1800 gives 0.891.
  return 0.4 + 0.6 * density / MAT_NORMAL_DENSITY;
}

namespace {
// fctm or fctk;0.05 in kN/m²: factor 1000 or 700 on the value in MN/m².
double Tensile_Strength(double fck, double density, double factor) {
  // The strength is rounded before the comparison so that a tiny numerical error around 55000 does
  // not select the wrong formula. 55000 itself belongs to the logarithmic one.
  double f = Round_To_Decimals(fck, 0) < 55000.0 ? 0.30 * std::pow(fck / 1000.0, 2.0 / 3.0)
                                                 : 2.12 * std::log(1.0 + Fcm_MN(fck) / 10.0);
  // Rounding to 0.1 MN/m² comes before the density and unit factors. For fck = 20000 the formula
  // gives 2.21, rounded 2.2, hence fctm = 2200 and fctk;0.05 = 1540 kN/m²; rounding last would
  // give other values.
  f = Round_To_Decimals(f, 1);
  return f * Mat_Calc_Eta1(density) * factor;
}
}  // namespace

double Mat_Calc_Fctm(double fck, double density) {
  return Tensile_Strength(fck, density, 1000.0);
}

double Mat_Calc_Fctk005(double fck, double density) {
  return Tensile_Strength(fck, density, 700.0);
}

double Mat_Calc_Ec0m(double fck) {
  return 9.5e6 * std::cbrt(Fcm_MN(fck));
}

double Mat_Calc_Ecm(double fck) {
  return Alpha_I(Fcm_MN(fck)) * Mat_Calc_Ec0m(fck);
}

// Strengths outside the table take the strains of its nearest end instead of being extrapolated.
// Either output pointer may be null.
void Mat_Interpolate_Eps_C1(double fck, double* eps_c1, double* eps_c1u) {
  double e1, e1u;
  if (fck <= kConcrete[0].fck) {
    e1 = kConcrete[0].eps_c1;
    e1u = kConcrete[0].eps_c1u;
  } else if (fck > kConcrete[MAT_CONCRETE_COUNT - 1].fck) {
    e1 = e1u = -0.003;
  } else {
    // Finds the first row whose strength is not below fck, so the pair i - 1 and i encloses it.
    // The negated comparison lets a NaN run on to the last row, where the index bound stops the
    // loop.
    int i = 1;
    while (i < MAT_CONCRETE_COUNT - 1 && !(fck <= kConcrete[i].fck)) ++i;
    const Mat_Concrete_Table_Row& a = kConcrete[i - 1];
    const Mat_Concrete_Table_Row& b = kConcrete[i];
    const double t = (fck - a.fck) / (b.fck - a.fck);
    e1 = a.eps_c1 + t * (b.eps_c1 - a.eps_c1);
    e1u = a.eps_c1u + t * (b.eps_c1u - a.eps_c1u);
  }
  if (eps_c1) *eps_c1 = e1;
  if (eps_c1u) *eps_c1u = e1u;
}

double Mat_Get_Gamma_C(double fck, int situation) {
  const double base = situation == 1 ? 1.3 : situation == 4 ? 1.0 : 1.5;
  // The second factor exceeds 1 above fck = 50000, where 1.1 - 0.1 reaches 1.0. For 100000 it is
  // 1/0.9, which raises 1.5 to 1.667. Situations other than 1 and 4 use 1.5.
  return base * std::max(1.0, 1.0 / (1.1 - fck / 500000.0));
}

// Fire keeps 1.15 as well: on the safe side.
double Mat_Get_Gamma_S(int situation) {
  return situation == 1 ? 1.0 : 1.15;
}

double Mat_Calc_Beta_cc(double t_days, int cement_class) {
  const double s = cement_class == 1   ? 0.38
                   : cement_class == 2 ? 0.25
                   : cement_class == 3 ? 0.2
                                       : 0.21;
  // Ages up to one day, and a NaN, return 1.0; this also keeps zero and negative ages out of the
  // division and the root.
  if (!(t_days > 1.0)) return 1.0;
  // Is 1.0 at 28 days, less before and more after. Seven days with class 2 give exp(0.25 · (1 -
  // 2)) = 0.779.
  return std::exp(s * (1.0 - std::sqrt(28.0 / t_days)));
}

// ---- Data-file records ----

int Mat_Read_Concrete_Grade(Mat_Concrete_Grade* record) {
  if (!record) return 1;
  if (Begin_Grade_Record(record->name, MAT_CONCRETE_GRADE_VERSION)) return 1;
  // Passing the record's own version as the field version marks a field as present in every
  // version, so its default does not apply. It has to be fetched after Begin_Grade_Record has
  // opened the level.
  const double current = Datfile_Get_Version();
  double reserved;
  // The order must match Mat_Write_Concrete_Grade. eps_c1 and eps_c1u are not stored and keep what
  // the record held before; on a failure the fields read so far stay overwritten.
  if (Datfile_Read_Field(&record->fck, 'd', current, 0.0) ||
      Datfile_Read_Field(&record->alpha, 'd', current, 0.0) ||
      Datfile_Read_Field(&record->eps_c2, 'd', current, 0.0) ||
      Datfile_Read_Field(&record->eps_c2u, 'd', current, 0.0) ||
      Datfile_Read_Field(&record->n, 'd', current, 0.0) ||
      Datfile_Read_Field(&record->lightweight, 'i', current, 0.0) ||
      Datfile_Read_Field(&record->density, 'd', current, 0.0))
    return 1;
  if (!record->lightweight) record->density = MAT_NORMAL_DENSITY;
  // Computed here because it needs fck, the lightweight flag and the corrected density, and must
  // be ready before ecm is read: records older than 1.1 have no modulus and receive this one.
  double ecm_default = Mat_Calc_Ecm(record->fck);
  if (record->lightweight) {
    const double eta_e = record->density / MAT_NORMAL_DENSITY;
    ecm_default *= eta_e * eta_e;
  }
  // The reserved number is read to keep the position and then dropped. ecm_auto exists since
  // version 1.2 and ecm since 1.1, although ecm_auto stands first in the file.
  if (Datfile_Read_Field(&reserved, 'd', current, 0.0) ||
      Datfile_Read_Field(&record->ecm_auto, 'i', 1.2, 1.0) ||
      Datfile_Read_Field(&record->ecm, 'd', 1.1, ecm_default))
    return 1;
  Datfile_End_Struct();
  return 0;
}

int Mat_Write_Concrete_Grade(const Mat_Concrete_Grade* record) {
  if (!record) return 1;
  const double reserved = 0.0;
  // The version goes first, since its leading digit is what the reader recognises. A new field
  // needs a higher MAT_CONCRETE_GRADE_VERSION and a versioned read with a default.
  if (Datfile_Write_Struct_Version(MAT_CONCRETE_GRADE_VERSION) ||
      Datfile_Write_Field(record->name, 't') || Datfile_Write_Field(&record->fck, 'd') ||
      Datfile_Write_Field(&record->alpha, 'd') || Datfile_Write_Field(&record->eps_c2, 'd') ||
      Datfile_Write_Field(&record->eps_c2u, 'd') || Datfile_Write_Field(&record->n, 'd') ||
      Datfile_Write_Field(&record->lightweight, 'i') ||
      Datfile_Write_Field(&record->density, 'd') || Datfile_Write_Field(&reserved, 'd') ||
      Datfile_Write_Field(&record->ecm_auto, 'i') || Datfile_Write_Field(&record->ecm, 'd'))
    return 1;
  return Datfile_Write_Newline();
}

int Mat_Read_Steel_Grade(Mat_Steel_Grade* record) {
  if (!record) return 1;
  if (Begin_Grade_Record(record->name, MAT_STEEL_GRADE_VERSION)) return 1;
  const double current = Datfile_Get_Version();
  double reserved;
  // No field here is tied to a later version, so records with and without a version line are read
  // alike.
  if (Datfile_Read_Field(&record->fyk, 'd', current, 0.0) ||
      Datfile_Read_Field(&record->ftk, 'd', current, 0.0) ||
      Datfile_Read_Field(&record->eps_uk, 'd', current, 0.0) ||
      Datfile_Read_Field(&record->es, 'd', current, 0.0) ||
      Datfile_Read_Field(&reserved, 'd', current, 0.0))
    return 1;
  Datfile_End_Struct();
  return 0;
}

int Mat_Write_Steel_Grade(const Mat_Steel_Grade* record) {
  if (!record) return 1;
  const double reserved = 0.0;
  // Same field order as Mat_Read_Steel_Grade, including the reserved zero at the end; the chain
  // stops at the first write that fails.
  if (Datfile_Write_Struct_Version(MAT_STEEL_GRADE_VERSION) ||
      Datfile_Write_Field(record->name, 't') || Datfile_Write_Field(&record->fyk, 'd') ||
      Datfile_Write_Field(&record->ftk, 'd') || Datfile_Write_Field(&record->eps_uk, 'd') ||
      Datfile_Write_Field(&record->es, 'd') || Datfile_Write_Field(&reserved, 'd'))
    return 1;
  return Datfile_Write_Newline();
}
