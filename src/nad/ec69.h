// The EC6 part (material partial factors of EN 1996, masonry) and the EC9
// part (nine partial factors of EN 1999, aluminium) of a parameter set, their
// "#EC6" and "#EC9" blocks, and the EC6 section of the parameter report.
#pragma once

#include <cstdint>
#include <cstdio>

struct Nad_EC6_Params {
  int32_t base_code;
  // gamma_M: ULS persistent and transient, accidental, seismic (2.4.3), SLS (2.4.4).
  double gamma_M[4];
};

struct Nad_EC9_Params {
  int32_t base_code;
  int32_t version;
  double factors[9];
};

void Nad_Init_EC6_Defaults(Nad_EC6_Params* part);
void Nad_Init_EC9_Defaults(Nad_EC9_Params* part);
// The values of a set on a national base (base code 1).
Nad_EC6_Params* Nad_Init_EC6_Base_Values(Nad_EC6_Params* part);
Nad_EC9_Params* Nad_Init_EC9_Base_Values(Nad_EC9_Params* part);

void Nad_Write_EC6_Block(FILE* stream, const Nad_EC6_Params* part);
void Nad_Read_EC6_Block(FILE* stream, Nad_EC6_Params* part);
void Nad_Write_EC9_Block(FILE* stream, const Nad_EC9_Params* part);
void Nad_Read_EC9_Block(FILE* stream, Nad_EC9_Params* part);

// 1 when both exist, the base codes are equal and every real agrees within
// 0.0001; else 0 (these answer 1 for equal).
int Nad_Compare_EC6_Params(const Nad_EC6_Params* a, const Nad_EC6_Params* b);
int Nad_Compare_EC9_Params(const Nad_EC9_Params* a, const Nad_EC9_Params* b);
void Nad_Copy_EC6_Params(Nad_EC6_Params* destination, const Nad_EC6_Params* source);
void Nad_Copy_EC9_Params(Nad_EC9_Params* destination, const Nad_EC9_Params* source);

// What the EC6 page and report show: the clause lines, and within them the
// lines of the accidental and the seismic situation. By the rule strings of
// the running program (string 6, positions 0 and 1); without them the clause
// lines always and the two situations for the programs 100 and 94 only.
void Nad_Get_EC6_Visibility(int* clauses, int* situations);
// The EC6 section of the parameter report for the active set.
void Nad_Print_EC6_Report(FILE* stream);
