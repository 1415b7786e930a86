// Symbol legend and literature list of the report. Writers collect symbols
// and cited references while they write and print both where they choose.
// Both lists grow as needed; each field keeps its bound (symbol 25, stored
// explanation 200, display line 235, literature text 200 characters).
#pragma once

#include <cstdio>

#include "oli/text_writer.h"

void Oli_Clear_Legend();
// Nothing when the symbol is listed already; the explanation is a format.
void Oli_Add_Legend(const char* symbol, const char* fmt, ...) OLI_PRINTF(2, 3);
// The symbol formatted from symbol_fmt and i; the text is plain text.
void Oli_Add_Legend_Indexed(const char* symbol_fmt, const char* text, int i);
// The reference enters the literature list; text_fmt takes its number.
void Oli_Add_Legend_Cited(const char* symbol, const char* text_fmt, const char* reference);
void Oli_Add_Legend_Cited_Indexed(const char* symbol_fmt, const char* text_fmt, int i,
                                  const char* reference);
int Oli_Count_Legend();
void Oli_Mark_Legend();
void Oli_Return_To_Legend_Mark();
void Oli_Drop_Legend(int k);
// Entry i: symbol, stored explanation and display line ("%s╬r - %s╬r"); null outside.
const char* Oli_Get_Legend_Symbol(int i);
const char* Oli_Get_Legend_Explanation(int i);
const char* Oli_Get_Legend_Line(int i);
// The entries in rows of the block-line style; the first row carries the
// list's conclusion mark, so that the pages keep the legend with the lines
// before it.
void Oli_Write_Legend(FILE* file);
void Oli_Write_Legend_Table(FILE* file);

void Oli_Clear_Literature();
// The 1-based number of the text in the list (appended when new).
int Oli_Add_Literature(const char* text);
int Oli_Count_Literature();
void Oli_Write_Literature(FILE* file);
