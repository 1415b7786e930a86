// The calculation dispatcher: runs the verification of the selected norm
// (Dst_Norm_Choice: 2 DIN EN 1992-1-1, else DIN 1045-1), which writes the
// whole output list of the component.
//
// Both verifications live in the punching library above the frame; the
// program registers them at start. A norm without a registered verification
// gets a short output list saying that this verification is not available
// in this build, and the same line on stderr.
#pragma once

#include "frame/calc_records.h"

// The Eurocode report: below 1 success (a negative result too), else failure.
typedef int (*Dst_EC2_Calc_Func)(void);
// The DIN 1045-1 run on the calculation records: below 1 success (a
// negative verdict too), else failure.
typedef int (*Dst_DIN1045_Calc_Func)(Dst_Geometry_Record* geometry, Dst_Design_Forces* forces,
                                     Dst_Param_Record* params);

// Null leaves a norm without its verification.
void Dst_Set_Calc_Functions(Dst_EC2_Calc_Func ec2, Dst_DIN1045_Calc_Func din1045);

// Runs the selected norm's verification and returns its own result.
int Dst_Calculate_By_Norm();
// The same with 0 for success (a negative verdict too); a failure is 1
// for the Eurocode, the DIN 1045-1 run's own positive status.
int Dst_Run_Calculation();

// The output list of a verification that is not available: the position
// head and the note for the norm named by norm_text (code page 850); the
// note also goes to stderr. 0 when the list was written, 1 otherwise.
int Dst_Write_Not_Available_Report(const char* norm_text);
