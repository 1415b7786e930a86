// The frame parts shared by the report sections of the parameter sets:
// the title block with the active set's name, the norm line above a clause
// table, and the head of the three-column clause table (Kapitel, Wert,
// Bedeutung). Each writes nothing for a null stream.
#pragma once

#include <cstdio>

// "#SHOWTABLE\n1 1 0\n", the title line, the active set's name, "0 0 -1 -1\n"
// and "#END_OF_TEXT\n". The title is written as given (with its leading blank).
void Nad_Write_Report_Title(FILE* stream, const char* title);
// The title block " Ausgewählte Bemessungsparameter des nationalen Anhangs"
// followed by the shift of half a line up.
void Nad_Write_Parameter_Report_Title(FILE* stream);

// The norm line of a clause table: "#SHOWTABLE\n0 0 1\n", " <norm name>",
// with_set_name: ", NA <active set>", then the line end, "0 0 -1 -1\n",
// "#END_OF_TEXT\n" and the shift of half a line up.
void Nad_Write_Norm_Line(FILE* stream, int norm_id, int with_set_name);
// The head of a clause table: "#SHOWTABLE\n0 0 0\n", "1 0 -1 -1 2\n 12 42\n"
// and " Kapitel      Wert                          Bedeutung\n".
void Nad_Write_Clause_Table_Head(FILE* stream);

// A value line of a clause table: the symbol text (cut to 11 bytes), the
// value and the explanation,
// "              %-11.11s = %-5.2lf               %-40s\n".
void Nad_Write_Value_Line(FILE* stream, const char* symbol, double value, const char* explanation);
