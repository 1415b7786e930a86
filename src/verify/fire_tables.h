// Fire resistance by tabulated data (minimum dimension and axis distance per
// fire-resistance class, EN 1992-1-2 Tables 5.2a, 5.4, 5.8, 5.9 and the
// F-class tables) and of columns by EN 1992-1-2 Eq. (5.7).
//
// Class index 0 to 5 stands for 30, 60, 90, 120, 180 and 240 minutes.
// Table look-ups work in mm; the column formula takes cm, m and cm² and
// converts.
#pragma once

#include <cstdio>

inline constexpr int BRTAB_CLASS_COUNT = 6;

// Duration in minutes of a class index (0 outside 0..5).
double Brtab_Class_Duration(int class_index);
// Seven-character class name of a table (key 31 reads the F flag); null
// for an index the table has no name for.
const char* Brtab_Class_Name(int f_flag, int key, int class_index);

// Minimum dimension and axis distance (mm) of up to count classes at the
// load ratio x (and effective length l in m for key 31); 0 done, 1 refused.
int Brtab_Get_Minimum_Values(int f_flag, int key, int variant, double x, double l, double As,
                             double Ac, int n, double* b_min, double* a_min, int count);
// The same with the arguments x and variant swapped; clears the outputs
// first and refuses a negative load ratio.
int Brtab_Get_Minimum_Values_2(int f_flag, int key, double x, int variant, double l, double As,
                               double Ac, int n, double* b_min, double* a_min, int count);
// Highest class (0..5) that the section b, a (mm) reaches, or -1; writes the
// minimum values of that class (class 0 for -1) and its name ("---" for -1)
// into name (8 bytes) when given.
int Brtab_Find_Class(int f_flag, int key, double x, int variant, double l, double As, double Ac,
                     int n, double b, double a, double* b_min, double* a_min, char* name);
// Largest load ratio at which the section still reaches the class; -1.0
// when none does; 0.0 for the tables without load ratio and unknown keys.
double Brtab_Max_Load_Ratio(int f_flag, int key, int variant, double l, double As, double Ac,
                            int n, double b, double a, int class_index);

// Column fire resistance R (min) by Eq. (5.7): kind 0 rectangle b × h, 1
// circle of diameter b (cm), d1 cm, l0,fi m, n bars, As cm², fyd and fcd
// N/mm². -1 outside the method or for R below 30 min. With class_index the
// class reached (or -1) is written and the result is at least its duration.
// The derivation goes into the stream when one is given, each line opened
// by the prefix.
double Brtab_Calc_Method_A(int kind, double b, double h, double d1, double l0fi, int n,
                           double As, double fyd, double fcd, double alpha_cc, double mu_fi,
                           int* class_index, FILE* stream, const char* prefix);
// Largest load level μfi at which the column reaches the class (0.001
// steps); -1 when none; 0.7 for an index outside 0..5.
double Brtab_Max_Load_Ratio_Method_A(int kind, double b, double h, double d1, double l0fi, int n,
                                     double As, double fyd, double fcd, double alpha_cc,
                                     int class_index);
