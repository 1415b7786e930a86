// Table of load combinations with their factor formulas ("1.35·(Lf1+Lf2)+...").
#pragma once

#include <cstdio>

typedef const char* (*Oli_Name_Func)(int id);

struct Oli_Combination {
  char* name;         // Oli_Set_Combination_Name; null: none
  int situation;      // design-situation id
  double* factors_a;  // n factors
  double* factors_b;  // n factors
};

struct Oli_Combination_Set {
  int option;          // 0: table option 1, else 9
  int names_off;       // 0: a column "Bezeichnung"
  int situations_off;  // 0: a column "Bemessungssit."
  int n;               // actions
  int* numbers;        // action numbers (1..n); -1 leaves an action out
  int m;               // combinations
  Oli_Combination* combinations;
  Oli_Name_Func situation_name;  // situation id to text, may be null
  Oli_Name_Func action_name;     // action index to text, may be null
};

void Oli_Init_Combinations(int n, int m, Oli_Combination_Set* set);
void Oli_Free_Combinations(Oli_Combination_Set* set);
// A copy of the text becomes the name of combination j (freed with the set).
void Oli_Set_Combination_Name(Oli_Combination_Set* set, int j, const char* text);
void Oli_Write_Combination_Table(FILE* file, Oli_Combination_Set* set);
// Formula j of the last table built; "???" beyond them.
const char* Oli_Get_Combination_Formula(int j);
