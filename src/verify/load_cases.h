// Load-case set-up of the plate-like sections (types 5, 6, 7): each input
// load case of a list becomes `expansion` design load cases by splitting its
// plate forces into the two reinforcement directions; and the small
// allocators and freers of the suite's work arrays, and the rotation of a
// plane stress state.
//
// The allocators take the address of the pointer they fill or clear; a count
// below 1 counts as 1. All memory goes through the allocation layer.
#pragma once

#include "verify/task_record.h"

// Mode 0 uls_cases (also allocates case_results), 1 serviceability and fire
// lists (shear ignored), 2 fatigue_cases. -1 out of memory, 0 empty list or
// no transformed force of 0.001 or more, 1 forces present.
int Stb_Setup_Load_Cases(Stb_Verification_Record* task, Stb_Load_Case_List* list, int expansion,
                         int mode);

void Stb_Free_Case_Array(Stb_Design_Load_Case** p);
// -1 done, 1 out of memory (pointer left cleared).
int Stb_Alloc_Case_Array(Stb_Design_Load_Case** p, int n);
void Stb_Free_Input_Array(Stb_Input_Load_Case** p);
int Stb_Alloc_Input_Array(Stb_Input_Load_Case** p, int n);
// -1 done, 1 out of memory (old array kept). Every field 0, interaction -1.0.
int Stb_Alloc_Case_Results(Stb_Load_Case_Result** p, int n);
void Stb_Free_Load_Case_List(Stb_Load_Case_List* list);
void Stb_Free_Work_Array(void** p);

// The preset of one result record (the allocator's preset).
void Stb_Reset_Case_Result(Stb_Load_Case_Result* result);

// Normal stress of (sx, sy, txy) in the direction angle (degrees).
void Stb_Rotate_Plane_Stress(double* out, double sx, double sy, double txy, double angle);
