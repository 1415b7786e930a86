// The body of the DIN 1045-1 report: for each check (one, or two for a long
// column-head haunch: FALL A through the haunch, FALL B through the slab)
// the drawing of its perimeters beside the derivation of beta, the critical
// perimeter, the design load, v_Rd,ct, the outcome (no reinforcement, more
// longitudinal reinforcement, punching reinforcement with rows or bent-up
// bars and the outer perimeter, or v_Rd,max exceeded), the shear regions
// beside wall ends and corners; then the minimum longitudinal reinforcement
// and the constructive hint on edge reinforcement.
//
// Pure presentation: every number and every verdict comes from the result
// records the calculation (punching/din_driver.h) filled; verdict is the
// calculation's (0: every check holds). Texts follow the DIN 1045-1
// edition in force (Dst_Get_DIN1045_Edition). The symbol legend and the
// literature list it fills are written by the run.
#pragma once

#include <cstdio>

#include "frame/calc_records.h"
#include "punching/din_results.h"

void Dst_Print_DIN1045_Report(FILE* stream, double left_margin, const Dst_Geometry_Record* geometry,
                              const Dst_Design_Forces* forces, const Dst_Param_Record* params,
                              const Dst_DIN_Result* results, int verdict);

// What the sections of one report share, handed from section to section: the
// report's left margin (cm), the suffixes of the check being shown (",cal"
// for a column checked through its haunch; FALL A or B) and whether the
// report shows two checks. A section printed on its own takes the state of
// a report with one check at margin 0.
struct Dst_DIN_Report_State {
  double margin = 0.0;
  char case_suffix[16] = "";
  char index_suffix[8] = "";
  int case_flag = 0;
};

// The legend entries of the symbols that name the loaded area of the support
// kind (DST_COLUMN_...) in the head's lines beside the sketch
// (Dst_Describe_Loaded_Area) as in the body: c_x, c_y; d_St; a wall's b,
// a_1, b_1 and d_m.
void Dst_Add_DIN1045_Loaded_Area_Legend(int column_kind);

// A line of the symbol legend below the report; one whose symbol is a sign
// (symbol_format holds one %s for it) and its index.
void Dst_DIN_Legend(const char* symbol, const char* text);
void Dst_DIN_Sign_Legend(const char* symbol_format, const char* sign, const char* text);

// Sections of the report. The record in use for the suffixes and the loaded
// area is the one given.
void Dst_Print_DIN1045_Perimeter_Length(FILE* stream, const Dst_Geometry_Record* geometry,
                                        const Dst_DIN_Result* result,
                                        const Dst_DIN_Perimeter* perimeter, int kind,
                                        const char* label, const char* distance, int show_a1_b1,
                                        const Dst_DIN_Report_State& state = Dst_DIN_Report_State{});
void Dst_Print_DIN1045_Beta(FILE* stream, const Dst_Geometry_Record* geometry,
                            const Dst_Design_Forces* forces, const Dst_DIN_Result* result,
                            const Dst_DIN_Report_State& state = Dst_DIN_Report_State{});
void Dst_Print_DIN1045_Critical_Perimeter(FILE* stream, const Dst_Geometry_Record* geometry,
                                          const Dst_Design_Forces* forces,
                                          const Dst_Param_Record* params,
                                          const Dst_DIN_Result* result,
                                          const Dst_DIN_Report_State& state = Dst_DIN_Report_State{});
void Dst_Print_DIN1045_VRdct(FILE* stream, const Dst_Geometry_Record* geometry,
                             const Dst_Param_Record* params, const Dst_Design_Forces* forces,
                             const Dst_DIN_Result* result,
                             const Dst_DIN_Report_State& state = Dst_DIN_Report_State{});

// Sections of the punching reinforcement.
void Dst_Print_DIN1045_VRdmax(FILE* stream, double v_rd_max);
// limit: the admissible diameter factor·d_m as the calculation took it
// (factor 0.05, 0.08 for bent-up bars; d_m the mean effective depth of the
// slab, not the depth of a haunch check); chosen <= 0: none could be chosen.
void Dst_Print_DIN1045_Bar_Diameter(FILE* stream, double largest, double limit, double factor,
                                    double chosen);
void Dst_Print_DIN1045_Min_Shear_Ratio(FILE* stream, int lightweight, double rho_w_min);
int Dst_Print_DIN1045_Bent_Up_Bars(FILE* stream, const Dst_Geometry_Record* geometry,
                                   const Dst_Param_Record* params, const Dst_DIN_Result* result,
                                   const Dst_DIN_Report_State& state = Dst_DIN_Report_State{});
// d_m is the depth of the check; the hint on a constructive second row names
// 0.75 times the depth at the first row by it. Returns the height of the
// table (13.0 with footnotes, else 11.0).
double Dst_Print_DIN1045_Row_Table(FILE* stream, int row_count, const Dst_DIN_Perimeter* rows,
                                   double d_s, int legs, double d_m, int hint, int slab_kind,
                                   int dynamic,
                                   const Dst_DIN_Report_State& state = Dst_DIN_Report_State{});
// The check's own verdict line says whether it holds (check->fails).
void Dst_Print_DIN1045_Outer_Perimeter(FILE* stream, const Dst_Geometry_Record* geometry,
                                       const Dst_DIN_Perimeter* outer,
                                       const Dst_DIN_Outer_Check* check, int kind, int row,
                                       const Dst_DIN_Result* result,
                                       const Dst_DIN_Report_State& state = Dst_DIN_Report_State{});
