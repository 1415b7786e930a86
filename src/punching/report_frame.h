// The report of a verification after DIN EN 1992-1-1: opens the output list,
// writes the head (version line, title, norm and annex line), the scale line
// and the system sketch with the input echo beside it, the load table and the
// table of partial safety factors, hands the list to the punching driver
// (punching/ec_driver.h), closes the list and shows the messages collected
// during the run.
#pragma once

#include <cstdio>

#include "frame/input_data.h"

// The whole Eurocode run on the program's records. The driver's result when
// it is below 1 (success, a negative result too); otherwise that result, or
// 1 when the output list could not be opened.
int Dst_Run_EC2_Verification();

// The parts of the report head, each on the open list.
// Version line, title block and norm line.
void Dst_Print_Report_Title(FILE* stream, const Dst_Input_Record* input, const char* version);
// Spans, a given load-increase factor and the anchored tension reinforcement.
void Dst_Print_Input_Parameters(FILE* stream, const Dst_Input_Record* input);
// The material block, shifted up beside the lower part of the sketch.
void Dst_Print_Materials(FILE* stream, const Dst_Input_Record* input);
// "Belastung": one row per load case.
void Dst_Print_Load_Table(FILE* stream, int level, const Dst_Input_Record* input,
                          const Dst_Load_List* loads);

// The driver the run calls; null restores Dst_Calc_EC2_Punching. Tests put
// a driver of their own here.
typedef int (*Dst_EC2_Driver)(FILE* stream, int level, int progress, const Dst_Input_Record* input,
                              const Dst_Load_List* loads, int* governing, double* utilisation);
void Dst_Set_EC2_Driver(Dst_EC2_Driver driver);
