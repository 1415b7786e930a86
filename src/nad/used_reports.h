// The parameter report of the Eurocode parts that the running program uses
// (the program-use sums of nad/norm_names.h).
#pragma once

#include <cstdio>

// The EC0 section when any of EC2, EC3, EC5 or EC6 is used.
void Nad_Print_EC0_Report_If_Used(FILE* stream);
// The EC2, EC3, EC5 and EC6 sections of the parts in use, in this order.
void Nad_Print_Used_Reports(FILE* stream);
