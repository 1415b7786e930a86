// The EC0 section of the parameter report: the partial factors of the
// actions and the combination factors psi of EN 1990 of the active set, for
// buildings (rule 0 of string 0) and bridges (rule 1 of string 0).
#pragma once

#include <cstdio>

// Row labels of the EC0 tables, shared by the report and the sheet.
extern const char* const Nad_EC0_Building_Labels[7];
extern const char* const Nad_EC0_Bridge_Labels[15];

// Nothing when the active set has no EC0 part or both parts are hidden.
void Nad_EC0_Write_Report(FILE* stream);
