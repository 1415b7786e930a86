// The EC3 section of the parameter report: the partial factors of EN 1993
// of the active set as up to six clause tables, chosen by the ten EC3 show
// flags (nad/ec3.h). Every writer writes nothing when the active set has no
// EC3 part.
#pragma once

#include <cstdio>

// The title block and all tables; 1 when written, 0 without an EC3 part.
int Nad_Print_EC3_Report(FILE* stream);
// EN 1993-1-1 (and, with flag 9, EN 1993-1-2).
void Nad_EC3_1_Write_Report(FILE* stream);
void Nad_EC3_Write_Joints_Table(FILE* stream);          // EN 1993-1-8
void Nad_EC3_Write_Plate_Buckling_Table(FILE* stream);  // EN 1993-1-5
void Nad_EC3_Write_Fatigue_Table(FILE* stream);         // EN 1993-1-9
void Nad_EC3_Write_Crane_Table(FILE* stream);           // EN 1993-6
