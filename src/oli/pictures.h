// Pictures of the host's picture folder placed in the output list, and the
// small inline objects written inside text lines (rules and value bars).
#pragma once

#include <cstdio>

void Oli_Write_Picture(FILE* file, double width, double height, const char* name);
void Oli_Write_Framed_Picture(FILE* file, double width, double height, const char* name);

void Oli_Inline_Range(FILE* file, double x1, double x2, double f1, double f2);
void Oli_Inline_Mark(FILE* file, double f);
void Oli_Inline_Band(FILE* file, double f);
void Oli_Inline_R_Range(FILE* file, int flag, int kind, double x1, double x2, double f1, double f2);
void Oli_Inline_R_Empty(FILE* file, int flag, int kind);
