// The punching verification after DIN EN 1992-1-1 with the German National
// Annex: checks every load case with a positive V_Ed at its critical
// perimeter, writes the action side and one table of the resistances of all
// load cases, chooses the governing case and designs for it the longitudinal
// reinforcement, the stirrup rows or bent-up bars, the outer perimeter, the
// shear regions beside wall ends and corners and the minimum reinforcement.
// A slab with a haunch is verified inside and outside the haunch.
//
// The report frame (punching/report_frame.h) calls it once per calculation,
// after the head, the input echo and the load table are written; the search
// for a remedy runs it again without a stream.
#pragma once

#include <cstdio>
#include <vector>

#include "frame/input_data.h"
#include "punching/case_check.h"
#include "punching/footing_search.h"

// The result when the punching reinforcement cannot be designed (20 rows
// do not suffice, or a perimeter through a row or the outer perimeter runs
// beyond a flat or ground slab's outline): the report says so in its text
// and in the writer's message list 2, which the report frame prints under
// its abort line.
inline constexpr int DST_EC2_ROWS_NOT_DESIGNED = 1;
// The result when openings leave almost nothing of a critical perimeter
// (punching/opening_cut.h): refused with the message in list 2.
inline constexpr int DST_EC2_PERIMETER_CUT_AWAY = 2;
// The result when no critical perimeter can be built round the loaded area
// of a slab that is no footing: refused with the message in list 2.
inline constexpr int DST_EC2_NO_PERIMETER = 3;

// The result when the design needs punching reinforcement in a slab thinner
// than the least thickness for it (NCI zu 9.3.2 (1)): the report says so.
inline constexpr int DST_EC2_BELOW_MIN_THICKNESS = -4;

// Steps of the remedy search by depth (0.5 cm each, so at most 1 m more).
inline constexpr int DST_REMEDY_DEPTH_STEPS = 200;
inline constexpr double DST_REMEDY_DEPTH_STEP = 0.005;

// stream: the open output list, or null for a silent run. level: heading
// level of its sections. progress: progress-bar index (-1 none). governing
// and utilisation, when given, receive the index of the governing load case
// and its utilisation (-1 and -1.0 when none was chosen).
//
// Returns 0 when done; -1 when the maximum resistance cannot be reached by
// any design; -2 when the outer perimeter check failed; -3 when no load case
// has a perimeter (all perimeters outside the footing); -4 when the slab is
// too thin for its punching reinforcement (DST_EC2_BELOW_MIN_THICKNESS); 1
// or more for a failure that the report names (DST_EC2_ROWS_NOT_DESIGNED,
// DST_EC2_PERIMETER_CUT_AWAY, DST_EC2_NO_PERIMETER).
int Dst_Calc_EC2_Punching(FILE* stream, int level, int progress, const Dst_Input_Record* input,
                          const Dst_Load_List* loads, int* governing, double* utilisation);

// The check of load case case_index at distance a with effective depth d,
// silently: its perimeter (with free edges; for ground slabs and footings
// cut by an edge also without, the one of larger utilisation stays), beta,
// v_Ed,crit, the resistance, the soil deduction, V_Rd,c and the carrying
// capacity. A footing's perimeter that is not wholly inside leaves the
// record at its presets. Reads the pass state (soil deduction factor).
// pass: the trial perimeters of the pass the check belongs to, which it
// takes its perimeter and the run's workspace from (null: built anew).
void Dst_Check_Load_Case(Dst_Case_Check* check, const Dst_Input_Record* input,
                         const Dst_Load_List* loads, int case_index, double a, double d,
                         Dst_Pass_Perimeters* pass = nullptr);

// The two switchable notices (message windows whose check box clears the
// notice's switch): the German annex's limit e/c < 1.2 of Bild 6.21 for
// edge and corner columns (b and h the column's extents), and, for ground
// slabs with punching reinforcement (flag set), that the soil pressures must
// hold up to the outer perimeter.
void Dst_Notice_Edge_Eccentricity(double b, double h, const Dst_Input_Record* input,
                                  const Dst_Load_List* loads);
void Dst_Notice_Soil_Validity(int flag, const Dst_Input_Record* input, const Dst_Load_List* loads);

