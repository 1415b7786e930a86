// The verification core: one run over the design load cases of a task whose
// section the entry has built. In order: section set-up, the ultimate limit
// state of every design case (design, safety check or strain state) with the
// minimum reinforcement, the shear and torsion design, the plate-strip
// groups, the serviceability verifications with the reinforcement totals,
// and the fire phases. It writes its results into the task and prints
// nothing; the entry turns its status into messages.
#pragma once

#include "verify/task_record.h"

struct Stb_Section;

// Status: 0 success; 1 failure; 2 the work record could not be allocated;
// 4 a failed hot cross-section design; 10 the user broke the temperature
// field off; a positive status of a serviceability driver is passed on.
// section: the address of the entry's section pointer; cases_per_input 1,
// or 4, 2, 8 for the plate strips; layer_count 2 or 4.
int Stb_Verify_Section(Stb_Verification_Record* task, int reserved, Stb_Section** section,
                       int cases_per_input, int layer_count);
