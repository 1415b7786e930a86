// Field widgets: labels, formula symbols with subscripts, text fields, radio
// buttons, check boxes, choice lists and drawings in world units, placed
// into the current view area by the content callbacks of the sheets. Every
// widget appends elements (view_elements.h) and returns the pixels it took,
// so that a caller lays out a line by adding the widths; with no current
// area a widget adds nothing and returns 0.
//
// State argument (int*): 1 editable in the current text colour, 0 grey and
// not editable, -1 read-only in the current colour (where a widget knows
// it). Fields record their rectangle so that a hover text can be attached;
// a periodic callback shows the hover text while the mouse rests on it.
//
// Font codes: 0x1000 the default font, 0x1002 the smaller one; 0x10000
// underline, 0x20000 strong shadow, 0x40000 faint shadow (the effect bits).
#pragma once

inline constexpr int IVA_FONT_DEFAULT = 0x1000;
inline constexpr int IVA_FONT_SMALL = 0x1002;
inline constexpr int IVA_FONT_UNDERLINE = 0x10000;
inline constexpr int IVA_FONT_STRONG_SHADOW = 0x20000;
inline constexpr int IVA_FONT_FAINT_SHADOW = 0x40000;
inline constexpr int IVA_FONT_EFFECTS = 0x70000;
// Mouse cursor of the click regions laid over labels and buttons.
inline constexpr int IVA_CLICK_CURSOR = 18;

struct Iva_Field_Rect {
  int state = 0;
  int bottom = 0, top = 0, right = 0, left = 0;
};

// Settings (Iva_Select_Area resets font 4096, text black, lines white and
// starts a new fill: no hover texts, no hover buttons).
void Iva_Select_Area(int area);
int Iva_Get_Current_Area();
void Iva_Set_Font(int font);
int Iva_Get_Font();
void Iva_Set_Text_Colour(int colour);
int Iva_Get_Text_Colour();
void Iva_Set_Line_Colour(int colour);
int Iva_Get_Line_Colour();
// Width a label of the text takes in the font (0 for an empty text, 2 with effect bits).
int Iva_Get_Label_Width(const char* text, int font);
// Width of a text that may hold formatting codes, in the current font.
int Iva_Text_Width(const char* text);
const Iva_Field_Rect& Iva_Get_Last_Field_Rect();
// Grey of the widgets whose state is 0 (198, 195, 198).
int Iva_Grey_Colour();

// Labels; x, y = left end and baseline.
int Iva_Add_Label(int x, int y, const char* text, int* state);
int Iva_Add_Label_Format(int x, int y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int Iva_Add_Label_Shadowed(int x, int y, const char* text, int* state);
int Iva_Add_Label_Shadowed_Format(int x, int y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int Iva_Add_Label_Style2(int x, int y, const char* text, int* state);
int Iva_Add_Label_Centred(int y, const char* text, int* state);
int Iva_Add_Label_Centred2(int y, const char* text, int* state);
// Horizontal mode 1 ends the text at x, 4 centres it on x; vertical mode 0
// puts it 9 px lower, 4 puts it 5 px lower.
int Iva_Add_Label_Aligned(int x, int y, const char* text, int vertical, int horizontal,
                          int* state);
int Iva_Add_Label_Underlined(int x, int y, const char* text, int* state);
int Iva_Add_Label_Boxed(int x, int y, const char* text, int* state);
int Iva_Add_Label_Boxed_Shadowed(int x, int y, const char* text, int* state);
// When enabled, a click on the label stores value into *target.
int Iva_Add_Label_Click_Region(int x, int y, const char* text, int* target, int value,
                               int* state);

// Formula symbols with subscripts.
int Iva_Add_Symbol(int x, int y, const char* symbol, const char* subscript, int* state);
int Iva_Add_Symbol_Underlined(int x, int y, const char* symbol, const char* subscript,
                              int* state);
int Iva_Add_Symbol_Aligned(int x, int y, const char* symbol, const char* subscript, int vertical,
                           int horizontal, int* state);
int Iva_Add_Symbol_Sub_Sup(int x, int y, const char* symbol, const char* subscript,
                           const char* second, int* state);
// Width a symbol with its subscript takes in the font, as Iva_Add_Symbol adds it.
int Iva_Get_Symbol_Width(const char* symbol, const char* subscript, int font);

// Fields.
int Iva_Add_Text_Field(int x, int y, char* buffer, int ignored, int* state);
// The buffer is first padded with blanks (or cut) to exactly that many
// characters: it must hold characters + 1 bytes.
int Iva_Add_Text_Field_Padded(int x, int y, char* buffer, int characters, int* state);
int Iva_Add_Text_Field_Limited(int x, int y, char* buffer, int minimum, int characters,
                               int* state);
int Iva_Add_Radio_Button(int x, int y, const char* label, int own_value, int* variable,
                         int* state);
int Iva_Add_Check_Box(int x, int y, const char* label, int* value, int* state);
// Picture forms: bitmaps for (clear, set) when enabled and (clear, set) when not.
void Iva_Add_Picture_Check_Box(int area, int x, int y, int* value, const char* clear_on,
                               const char* set_on, const char* clear_off, const char* set_off,
                               int* enable);
void Iva_Add_Picture_Radio_Button(int area, int x, int y, int own_value, int* variable,
                                  const char* clear_on, const char* set_on,
                                  const char* clear_off, const char* set_off, int* enable);
// count names of name_width characters each (fixed slots); colours may be null.
int Iva_Add_Choice_List(int x, int y, const char* names, const int* colours, int name_width,
                        int count, int* selected, int* state);
int Iva_Get_Choice_List_Width(const char* names, int name_width, int count, int font);

// Hover texts and hover areas.
void Iva_Add_Hover_Text(const char* text, int vertical, int horizontal);
void Iva_Push_Hover_Area(int escape_handle, int area, int left, int top, int right, int bottom,
                         int* displacement_x, int* displacement_y);
void Iva_Pop_Hover_Area();
void Iva_Enable_Hover(int flag);
int Iva_Hover_Enabled();
void Iva_Hover_Callback();
int Iva_Get_Hover_Area_Count();

// A hover text as stored (test interface).
struct Iva_Hover_Text {
  int escape_handle = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
  int line_count = 0;
  char lines[5][100] = {};
  int width = 0, height = 0;
  int vertical = 0, horizontal = 0;
};
int Iva_Get_Hover_Text_Count();
const Iva_Hover_Text* Iva_Get_Hover_Text(int index);

// Hover buttons (bitmap and text buttons, notices_sheet.h) of the current fill.
struct Iva_Hover_Button {
  int escape_handle = 0;
  char normal[100] = {};
  char hover[100] = {};
  int left = 0, right = 0, top = 0, bottom = 0;
  int background = 0;
  char text[100] = {};
  int font = 0, text_x = 0, text_y = 0, text_colour = 0;
};
// Stores a hover button of the current area; 0 when none was stored (no
// area, hover texts off, table full).
int Iva_Add_Hover_Button(const Iva_Hover_Button& button);
int Iva_Get_Hover_Button_Count();

// World drawing: a point in drawing units becomes x' = x scale - origin x,
// y' = y scale - origin y, turned by the angle, rounded half away from zero.
void Iva_Set_World_Transform(double origin_x, double origin_y, double angle, double scale);
double Iva_Get_World_Scale();
void Iva_World_To_Pixel(double* x, double* y);
void Iva_Pixel_To_World(double* x, double* y);
double Iva_World_Length(double x1, double y1, double x2, double y2);
void Iva_Set_Line_Drawing(int flag);
void Iva_Draw_World_Line(double x1, double y1, double x2, double y2);
void Iva_Draw_World_Rectangle(double x1, double y1, double x2, double y2);
void Iva_Draw_World_Box(double x1, double y1, double x2, double y2);
void Iva_Draw_World_Circle(double x, double y, double r);
// Angles in radians; a line every 5 degrees from start, the last one ending at end.
void Iva_Draw_World_Arc(double x, double y, double r, double start, double end);
void Iva_Draw_World_Polyline(int n, const double* x, const double* y);
void Iva_Draw_World_Disc(double x, double y, double r);
void Iva_Fill_World_Polygon(int n, const double* x, const double* y);
void Iva_Fill_Polygon_Callback(int x1, int y1, int x2, int y2, const void* polygon);
// Mode 0: both points in pixels; 1: the first in pixels; 3: the second in
// pixels; other modes: both in drawing units.
void Iva_Draw_World_Dimension(int mode, double x1, double y1, double x2, double y2,
                              double extension);

// Row layout.
void Iva_Reset_Row_Grid();
void Iva_Set_Row_Offset(double offset);
void Iva_Set_Row_Pitch(double pitch);
int Iva_Row_Y(double row);

// Palettes A (black, (132, 97, 66), (64, 128, 192)) and B (black,
// (100, 72, 49), (0, 0, 150)).
void Iva_Set_Palette_A_Colour(int index, int colour);
void Iva_Set_Palette_B_Colour(int index, int colour);
int Iva_Get_Palette_A_Colour(int index);
int Iva_Get_Palette_B_Colour(int index);

// The widget state (current area, font, colours, hover origin, counts),
// kept across a dialog that a content callback runs.
struct Iva_Widget_State {
  int area, font, text_colour, line_colour, escape, left, top, hover_texts, hover_buttons;
};
Iva_Widget_State Iva_Save_Widget_State();
void Iva_Restore_Widget_State(const Iva_Widget_State& state);

// Records the last field's rectangle (for widgets of other files).
void Iva_Set_Last_Field_Rect(int left, int right, int top, int bottom, int state);
// The escape-area handle of the current area's hover entry (0 when none).
int Iva_Current_Escape_Handle();
