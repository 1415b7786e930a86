// Column sets of the input tables: each column carries a title, a formula
// symbol with subscript, a unit, the width of its number field in
// characters and its place in pixels. A set gives the table width, the x
// positions of the fields of each row, and draws the header row and the
// legend into the current view area.
#pragma once

struct Iva_Column {
  char title[101] = "Welcher Faktor ?";
  char symbol[51] = "???";
  char subscript[11] = "";
  char unit[21] = "???";
  int x = 0;  // from the table's left edge, with the set's left margin
  int characters = 6;
  int pixels = 63;
  int gap = 5;
};

struct Iva_Column_Set {
  int top_value = 0;    // kept for the caller
  int left_margin = 0;
  int reserved = 0;
  int first_flag = 1;   // kept for the caller
  int second_flag = 1;  // kept for the caller
  int unused_1 = 0, unused_2 = 0;
  int count = 0;
  Iva_Column* columns = nullptr;  // owned, from the tracked allocator
  int header_line_end = -1;
  int capacity = 0;  // columns allocated; Iva_Add_Column adds no more
};

void Iva_Init_Column_Set(Iva_Column_Set* set, int capacity);
void Iva_Alloc_Column_Array(Iva_Column_Set* set, int capacity, Iva_Column** array);
// Appends a column (nothing when the set is full); texts are cut to 100,
// 50, 10 and 20 characters.
void Iva_Add_Column(Iva_Column_Set* set, const char* title, const char* symbol,
                    const char* subscript, const char* unit, int characters, int minimum_pixels,
                    int gap);
int Iva_Get_Column_Set_Width(const Iva_Column_Set* set);
void Iva_Free_Column_Set(Iva_Column_Set* set);
void Iva_Draw_Column_Headers(int x, int y, const Iva_Column_Set* set);
void Iva_Draw_Column_Header_Row(int x, int y, int unused, int count, const Iva_Column* columns);
void Iva_Draw_Column_Legend(int x, int y, int count, const Iva_Column* columns);
