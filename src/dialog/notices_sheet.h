// The remaining widgets of the toolkit: buttons drawn from bitmaps or as
// framed texts whose look changes while the mouse rests on them, the import
// buttons a load or geometry sheet can offer, and the content of a
// "Programmhinweise" tab that counts the notices the user switched off and
// switches them on again. A click on a button stores its value into its
// target (click regions, view_elements.h).
//
// Alignment: horizontal 1 means x is the right end, 4 centred on x, other
// values the left end; vertical 2 means y is the bottom, 4 centred on y,
// other values the top.
#pragma once

void Iva_Add_Bitmap_Button(int area, double x, double y, double width, double height,
                           int vertical, int horizontal, const char* bitmap,
                           const char* disabled_bitmap, int background, int* target, int value,
                           int enabled);
void Iva_Add_Hover_Bitmap_Button(int area, double x, double y, double width, double height,
                                 int vertical, int horizontal, const char* bitmap,
                                 const char* disabled_bitmap, const char* hover_bitmap,
                                 const char* disabled_hover_bitmap, int background, int* target,
                                 int value, int enabled);
// colours: text colour and frame colour of the enabled button.
void Iva_Add_Text_Button(int area, double x, double y, double width, int vertical,
                         int horizontal, const int colours[2], const char* text, int* target,
                         int value, int enabled);
void Iva_Add_Bitmap_Text_Button(int area, double x, double y, double width, int vertical,
                                int horizontal, const char* text, int* target, int value,
                                int enabled);
int Iva_Add_Delete_Loads_Button(int x, int y, int* target, int value, int value_2, int* state);
int Iva_Add_Component_Import_Button(int x, int y, const char* caption, int* target, int value,
                                    int* state);
int Iva_Add_Ascii_Import_Button(int x, int y, const char* caption, int* target, int value,
                                int* state);
int Iva_Add_Explorer_Button(int x, int y, int* target, int value, int* state);
// flags: four ints, 1 = notice shown, 0 = switched off.
void Iva_Fill_Notices_Tab(int area, int* flags, int width);
