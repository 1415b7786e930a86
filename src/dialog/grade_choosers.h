// Grade choosers: choice lists that mix the concrete or reinforcing-steel
// grades of two generations of standards, lightweight concretes and a free
// entry "frei". Choosing the free entry shows the free grade's parameters
// inline, or a blue link that opens a small sheet on the grade record.
#pragma once

#include "material/grades.h"

// Entry flags.
inline constexpr int IVA_GRADE_OLD_CONCRETE = 1;
inline constexpr int IVA_GRADE_LIGHTWEIGHT = 2;
inline constexpr int IVA_GRADE_FREE_CONCRETE = 4;
inline constexpr int IVA_GRADE_OLD_STEEL = 16;
inline constexpr int IVA_GRADE_FREE_STEEL = 32;
inline constexpr int IVA_GRADE_SEPARATOR = 0x1000;
// Codes of the free entries.
inline constexpr int IVA_FREE_CONCRETE_CODE = 20;
inline constexpr int IVA_FREE_STEEL_CODE = 5;

struct Iva_Grade_List {
  int kind = 0;
  int option = 0;  // 1: the concrete chooser also shows the alpha field
  int count = 0;
  int name_width = 0;     // 9 for concrete, 13 for steel
  char* names = nullptr;  // count x name_width characters
  int* colours = nullptr;
  int* flags = nullptr;
  int* codes = nullptr;   // -1 for a separator
};

// Option bits of the concrete list: 1 old grades, 2 lightweight, 4 free,
// 8 the alpha field.
Iva_Grade_List* Iva_Build_Concrete_Grade_List(int kind, int option_bits);
Iva_Grade_List* Iva_Build_Steel_Grade_List(int kind);
void Iva_Free_Grade_List(Iva_Grade_List* list);
int Iva_Find_Grade_List_Index(const Iva_Grade_List* list, int code, int flag_mask);
void Iva_Get_Grade_List_Entry(const Iva_Grade_List* list, int index, int* code, int* flags);
// The name of an entry (test interface); empty beyond the count.
const char* Iva_Get_Grade_List_Name(const Iva_Grade_List* list, int index);

int Iva_Add_Grade_Choice(int x, int y, Iva_Grade_List* list, int* index, int* state);
void Iva_Add_Concrete_Grade_Choice_Simple(int area, int x, int y, int unused,
                                          Iva_Grade_List* list, int* index);
void Iva_Add_Steel_Grade_Choice_Simple(int area, int x, int y, int unused, Iva_Grade_List* list,
                                       int* index);
// Return the extra height in pixels below the chooser's line.
int Iva_Add_Concrete_Grade_Chooser(int area, int x, int y, Mat_Concrete_Grade* grade,
                                   Iva_Grade_List* list, int* index);
int Iva_Add_Steel_Grade_Chooser(int area, int x, int y, Mat_Steel_Grade* grade,
                                Iva_Grade_List* list, int* index);
int Iva_Add_Concrete_Parameter_Fields(int area, int x, int y, Mat_Concrete_Grade* grade);
int Iva_Add_Steel_Parameter_Fields(int area, int x, int y, Mat_Steel_Grade* grade);
int Iva_Edit_Free_Concrete_Grade(Mat_Concrete_Grade* grade);
int Iva_Edit_Free_Steel_Grade(Mat_Steel_Grade* grade);
// 0: the free grade's fields inline; other: a link opening the sheet.
void Iva_Set_Grade_Parameter_Mode(int flag);
