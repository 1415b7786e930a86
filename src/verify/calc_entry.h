// The entry of the section verification suite: checks and completes the task
// (switches off what the code or the reinforcement does not allow, fills
// defaults, converts the reinforcement input), prepares the materials,
// expands the load cases of the plate strips, builds the layered section and
// runs the verification core once.
#pragma once

#include <cstdio>

#include "verify/task_record.h"

// 0 success; 1 a failure reported into err (when given); -1 the user broke
// the run off. Messages are code-page-850 lines, written only when err is
// given.
int Stb_Calc_Verification(Stb_Verification_Record* task, FILE* err);

// Bar area in mm² of bar index 0-11 (6 ... 32 mm); 0 outside.
double Stb_Bar_Area_mm2(int index);
