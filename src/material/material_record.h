// The material record of the punching module: one concrete and two
// reinforcing steels (bending and shear reinforcement), each as a grade
// choice and as full grade records of both norm generations; its defaults
// per code, copy and data-file form, the conversion of current grade
// choices into DIN 1045 (7.88) grades, the partial safety factors per design
// situation, and the blocks and tables that write materials and safety
// factors into the output list.
//
// Codes: 0 DIN 1045 (7.88); 1 DIN 1045-1 (steels "BSt 500 (A)/(B)"); any
// other value DIN EN 1992-1-1 (steels "B500A/B", safety factors of the
// national annex "Deutschland").
#pragma once

#include <cstdio>

#include "material/grades.h"

inline constexpr int MAT_FREE_CONCRETE = 20;  // concrete index of a free concrete
inline constexpr int MAT_FREE_STEEL = 5;      // steel index of a free steel
inline constexpr int MAT_FREE_MARKER = 999;   // a free grade in the data file
inline constexpr int MAT_SITUATIONS = 5;

struct Mat_Material_Record {
  // 0-4 B15..B55; 5-19 the current grades (table index = value - 5, the
  // lightweight grade when the concrete record says so); 20 a free concrete.
  int concrete_index;
  // 0-2 the old steels; 3 and 4 the current grades A and B; 5 a free steel.
  int steel_index;        // bending reinforcement
  int shear_steel_index;  // shear reinforcement
  Mat_Concrete_Old_Grade old_concrete;
  Mat_Steel_Old_Grade old_steel;
  Mat_Steel_Old_Grade old_shear_steel;
  Mat_Concrete_Grade concrete;
  Mat_Steel_Grade steel;
  Mat_Steel_Grade shear_steel;
};

// γc and γs of the design situations 0 persistent and transient,
// 1 accidental, 2 earthquake, 3 fatigue, 4 fire.
struct Mat_Safety_Factors {
  double gamma_c[MAT_SITUATIONS];
  double gamma_s[MAT_SITUATIONS];
};

// The static record of Mat_Init_Default_Safety_Factors.
struct Mat_Default_Safety_Record {
  int code;
  char name[32];
  Mat_Safety_Factors factors;
  int filled;
};

int Mat_Init_Material_Record(Mat_Material_Record* record, int code);
Mat_Material_Record* Mat_Copy_Material_Record(Mat_Material_Record* destination,
                                              const Mat_Material_Record* source);
// Data-file form: 0, or 1 at the first field that fails.
int Mat_Read_Material_Record(Mat_Material_Record* record, int code);
int Mat_Write_Material_Record(const Mat_Material_Record* record, int code);

// The DIN 1045 (7.88) index of a grade choice; with a context text a notice
// goes to the message sink.
int Mat_Convert_Concrete_Index_To_Old(int index, const char* context);
int Mat_Convert_Steel_Index_To_Old(int index, const char* context);

// Texts in a buffer of each function's own, overwritten by its next call.
const char* Mat_Get_Situation_Name(int situation);
const char* Mat_Get_Situation_Short_Name(int situation);

// The reference factors of a code; the second argument has no effect. For
// the DIN EN 1992-1-1 codes the set "Deutschland" is made active for the
// look-up, and the set active before is made active again.
void Mat_Get_Safety_Factor_Table(int code, int extra, Mat_Safety_Factors* factors);
void Mat_Copy_Safety_Factors(Mat_Safety_Factors* destination, const Mat_Safety_Factors* source);
int Mat_Read_Safety_Factors(Mat_Safety_Factors* factors);
int Mat_Write_Safety_Factors(const Mat_Safety_Factors* factors);
void Mat_Init_Default_Safety_Factors();
const Mat_Default_Safety_Record* Mat_Get_Default_Safety_Factors();

// Output-list blocks. Role of a steel: 1 bending, 2 shear, other values none.
void Mat_Print_Concrete_Grade(FILE* file, const Mat_Concrete_Grade* concrete);
void Mat_Print_Steel_Grade(FILE* file, const Mat_Steel_Grade* steel, int role);
void Mat_Print_Material_Values(FILE* file, const Mat_Concrete_Grade* concrete,
                               const Mat_Steel_Grade* steel, double gamma_c, double gamma_s);
void Mat_Print_Material_Short(FILE* file, const Mat_Concrete_Grade* concrete,
                              const Mat_Steel_Grade* steel, double gamma_c, double gamma_s);
void Mat_Print_Material_Record(FILE* file, const Mat_Material_Record* record, int code,
                               const char* title);
// shown: five flags (situations 0-4) or null for all.
void Mat_Print_Safety_Factor_Table(FILE* file, int level, const Mat_Safety_Factors* factors,
                                   int code, int extra, const int* shown);
