// Screen drawing on top of the GUI library's pixel calls: a world-to-screen
// transformation for sketches, rounded primitives in world coordinates, fill
// patterns, texts in a given font and colour, dimension lines with
// centimetre labels, two pop-up choice sheets and the colour-lightness
// conversion. Every pixel coordinate is rounded half away from zero.
#pragma once

// Transformation: origin (world units), angle (radians), scale (pixels per
// world unit) in x and y.
void Ips_Set_Transform(double x0, double y0, double angle, double sx, double sy);
double Ips_Get_Scale_X();
double Ips_Get_Scale_Y();
// In place; with only one pointer given that coordinate is just scaled.
void Ips_World_To_Screen(double* x, double* y);
void Ips_Screen_To_World(double* x, double* y);
double Ips_Screen_Distance(double x1, double y1, double x2, double y2);

// Primitives in world coordinates.
void Ips_Draw_Grow_Box(const int start[4], const int end[4]);
void Ips_Draw_Line(double x1, double y1, double x2, double y2);
void Ips_Draw_Double_Line(double x1, double y1, double x2, double y2, int gap);
void Ips_Draw_Line_Pair(double x1, double y1, double x2, double y2, int gap);
void Ips_Draw_Rect(double x1, double y1, double x2, double y2);
void Ips_Draw_Rect_2(double x1, double y1, double x2, double y2);
void Ips_Draw_Frame_Rect(double x1, double y1, double x2, double y2);
void Ips_Draw_Circle(double x, double y, double r);
void Ips_Draw_Polygon(int n, const double* x, const double* y);
void Ips_Draw_Dotted_Fill(int n, const double* x, const double* y, int spacing);
void Ips_Draw_Pattern_Fill(int n, const double* x, const double* y);
// A filled figure (n points in a local system whose x axis runs along the
// segment from (x1, y1) to (x2, y2), in pixels) and the same with a text at
// the local point (tx, ty).
void Ips_Draw_Oriented_Figure(double x1, double y1, double x2, double y2, int n,
                              const double* lx, const double* ly);
void Ips_Draw_Labelled_Figure(double x1, double y1, double x2, double y2, int n,
                              const double* lx, const double* ly, double tx, double ty,
                              const char* text);
void Ips_Draw_Thick_Segments_1(int n, const double* x, const double* y, int thickness);
void Ips_Draw_Thick_Segments_2(int n, const double* x, const double* y, int thickness);
void Ips_Set_Fill_Pattern_1();
void Ips_Set_Fill_Pattern_2();
void Ips_Set_Fill_Pattern_3();
// The current line style; it is also the thickness of Ips_Draw_Line: 0
// draws nothing, 1 one line, 2 and 3 parallel lines (with the multi-line
// flag set, else a thick line), others a thick line.
void Ips_Set_Line_Style(int style);
int Ips_Get_Line_Style();
void Ips_Set_Flag(int value);

struct Ips_Bit_Set {
  int count = 0;
  int first = 0, second = 0;
  unsigned char* bits = nullptr;
};
// n bits, all clear (the array comes from the allocation layer and is
// given back by Ips_Free_Bit_Set); value goes to the first further int.
void Ips_Init_Bit_Set(Ips_Bit_Set* set, int n, int value);
void Ips_Free_Bit_Set(Ips_Bit_Set* set);

// Width of a text in a font, plus 3; 2 more with the underline bit.
int Ips_Text_Width(const char* text, int font);

// Texts.
void Ips_Draw_Field_Frame(int x, int y, int width);
void Ips_Draw_Text_Coloured(int x, int y, const char* text, int font, int colour);
// Colour by state: -1 gives the host colour -6, 0 gives -1, others -9.
void Ips_Draw_Text_By_State(int x, int y, const char* text, int font, int state);
void Ips_Draw_Text_1(int x, int y, const char* text, int font);
void Ips_Draw_Text_2(double x, double y, const char* text, int font);
void Ips_Draw_Text_3(int x, int y, const char* text, int font, int align);
void Ips_Draw_Text_4(double x, double y, const char* text, int font, int align);
void Ips_Draw_Text_On_Background(int x, int y, const char* text, int font, int align,
                                 int background);
void Ips_Draw_Colour_Box(int x, int y, int colour);
void Ips_Draw_Rotated_Text(double x1, double y1, double x2, double y2, const char* text,
                           int font);
// A dimension line between two world points with its label in cm (below
// 1 m) or m; nothing below 0.01.
void Ips_Draw_Dimension(double x1, double y1, double x2, double y2, int font);
// The label of a dimension of length L: the text and whether a raised "5"
// (half centimetre) follows; false when nothing is drawn.
bool Ips_Dimension_Label(double length, char* text, int size, bool* half);
void Ips_Add_Control_Button(int x, int y, int event_code);

// Pop-up choice sheets at a screen point: one button per choice (texts, or
// transparent bitmaps when images are given); the chosen event code (the
// choice's index + 1), 99 when the user clicked outside.
int Ips_Popup_Choice(int x, int y, const char* title, int count, const char* const* choices,
                     int current);
int Ips_Popup_Choice_2(int x, int y, const char* title, int count, const char* const* choices,
                       const char* const* images, int current);

// Lightness (hue-saturation-lightness) times 1 + percentage / 100.
int Ips_Scale_Colour_Lightness(int colour, double percentage);
void Ips_Scale_RGB_Lightness(int* r, int* g, int* b, double percentage);
