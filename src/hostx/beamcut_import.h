// Import of internal-force sets from the host's selection tool.
//
// The tool ("ZezAdide.exe" in the host's program directory) is started on a
// component's exchange file; the user picks cut results there while a wait
// strip is shown; the picked rows are then read from "ZezAdide.res" in the
// temporary directory. The multi-set variant reads up to ten result sets at
// once, each with its export object; the single-set variant reads one set
// with five information texts per row.
//
// Multi-set result file: a line "MULTICUT", the set count; the sets' export
// objects; a line "RESULTS"; the row count of each set; the rows (6 values
// per set, number, location, two quoted texts each).
// Single-set result file: "V:<version>", row count and values per row, the
// rows, then optionally "<count> Info" and five quoted texts per row.
//
// The imported rows and sets are process-wide and stay until the next
// import or Free_BeamCut_Results.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "hostx/export_blocks.h"
#include "hostx/host_tools.h"

struct BeamCut_Row {
  int number = 0;
  float location = 0.0f;
  std::vector<float> values;
  std::string label;   // empty: none
  std::string second;  // empty: none
  std::string info[5];
};

inline constexpr int BEAMCUT_MAX_SETS = 10;
inline constexpr int BEAMCUT_MAX_ROWS = 100000;
inline constexpr int BEAMCUT_MAX_VALUES = 1000;  // values per row of the single-set file

// Number of imported rows, 0 on failure or cancellation. Without a component
// the user is asked for the one chosen before or selects one.
int Import_BeamCutMultiResults0(const Jov_Component_Selection* component, int a, int b, int c,
                                int d, int n, const char* const* list);
int Import_BeamCutMultiResults(int a, int b, int c, int d, int n, const char* const* list);
int Import_BeamCutResults0(const Jov_Component_Selection* component, int a, int b, int c, int d);
int Import_BeamCutResults(int a, int b, int c, int d);
// 1 when the tool exists in the host's program directory and may be run.
int Jov_Check_ZezAdide();

// Readers of the result files (the import's last step); the row count, 0 on
// failure (results then invalid).
int Jov_Read_BeamCut_Multi(FILE* stream, int n);
int Jov_Read_BeamCut_Single(FILE* stream);

// The imported results; every accessor answers 0 or null while the results
// are not valid or the row is outside.
int Get_BeamCut_Row_Count();
int Get_BeamCut_Value_Count();  // values per row
// Copies at most capacity values of a row; returns the row's value count.
int Get_BeamCut_Values(int row, float* out, int capacity);
int Get_BeamCut_Number(int row);
float Get_BeamCut_Location(int row);
// Field 0 the label, 1 the second text, 2..6 the information texts.
const char* Get_BeamCut_Text(int row, int field);
const char* Get_BeamCut_Text_Label(int row);
const char* Get_BeamCut_Text_Second(int row);
const char* Get_BeamCut_Text_Info1(int row);
const char* Get_BeamCut_Text_Info2(int row);
const char* Get_BeamCut_Text_Info3(int row);
const char* Get_BeamCut_Text_Info4(int row);
const char* Get_BeamCut_Text_Info5(int row);
int Get_BeamCut_Set_Count();
const Jov_Export_Object* Get_BeamCut_Set_Object(int set);
int Get_BeamCut_Set_Rows(int set);
void Free_BeamCut_Rows();
void Free_BeamCut_Results();
