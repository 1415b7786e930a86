// The elements of a view area: a singly linked list in the order in which
// they were added, drawn and hit-tested in that order (view_events.h). Each
// adder appends one element, copies the texts it keeps, points at the
// caller's variables that the element shows or edits, and grows the area's
// content extents. The area owns its elements and their copies, never the
// caller's buffers or variables.
#pragma once

#include <string>
#include <vector>

struct Px_Mask;

enum Sva_Element_Type {
  SVA_TEXT = 1,
  SVA_LINE = 2,
  SVA_BITMAP = 3,
  SVA_USER_DRAWING = 4,
  SVA_MASKED_IMAGE = 5,
  SVA_BUTTON_TEXT = 6,
  SVA_CHECK_BOX = 7,
  SVA_RADIO_BUTTON = 8,
  SVA_VALUE_TEXT = 9,
  SVA_NUMBER_FIELD = 10,
  SVA_RECTANGLE = 11,
  SVA_CLICK_REGION = 12,
  SVA_MARKER = 13,
  SVA_ICON_IMAGE = 14,
  SVA_TEXT_FIELD = 15,
  SVA_CHOICE_LIST = 16,
  SVA_PICTURE_LIST = 17,
  SVA_IMAGE_BUTTON = 18,
  SVA_TEXT_BOX = 19
};

// Text styles of texts, check boxes, radio buttons and value texts.
enum Sva_Text_Style { SVA_PLAIN = 0, SVA_BOLD = 1, SVA_STRONG_SHADOW = 2, SVA_FAINT_SHADOW = 3 };

// Font-code bits.
inline constexpr int SVA_FONT_BOLD = 0x10000;  // underline in the field widgets
inline constexpr int SVA_FONT_STRONG_SHADOW = 0x20000;
inline constexpr int SVA_FONT_FAINT_SHADOW = 0x40000;
inline constexpr int SVA_FONT_EFFECTS = 0x70000;

// Drawing callback of a user drawing: the element's screen corners and the
// user value.
typedef void (*Sva_User_Draw_Func)(int x1, int y1, int x2, int y2, const void* user);
// Change callback: gets the changed variable (int* of a check box, radio
// button, choice list or picture list; double* of a number field).
typedef void (*Sva_Change_Func)(void* value);

// One entry of a choice list.
struct Sva_Choice {
  int colour;
  const char* text;
};

struct Sva_Element;

// Editing state of a text box.
struct Sva_Text_Box_State {
  int line_capacity = 50;
  int line_count = 0;
  int cursor_x = 0, cursor_y = 0;  // screen; 0 = cursor not shown
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // box on the screen
  int font = 0x1003;  // 0: fixed pitch, 8 pixels a character less 3
  int fill_colour = 0;
  int text_colour = 0;
  int capacity = 0;  // characters the buffer may hold
  int length = 0;
  int visible_lines = 0;
  int first_visible_line = 0;
  std::vector<int> line_starts;
  int cursor = 0;
  char* text = nullptr;  // the caller's buffer
  int selection_start = 0, selection_end = 0;  // equal: no selection
  Sva_Element* element = nullptr;
};

struct Sva_Element {
  int type = 0;
  int colour = 0;     // image button: mouse cursor while hovering
  int font = 0;       // font code without the style bits
  int x1 = 0, y1 = 0;  // content coordinates (texts: left end and baseline)
  int x2 = 0, y2 = 0;
  int style = SVA_PLAIN;  // texts, check boxes, radio buttons, value texts, fields
  int angle = 0;          // button text: 0, 0x100, 0x200, 0x400
  int fixed = 0;          // bitmap drawn without the scroll offset
  int length = 0;         // number field: characters of the format; text field: buffer length
  int visible_length = 0; // text field: characters shown and edited
  int width_chars = 0;    // choice list: width in characters
  int width_pixels = 0;   // choice list: width in pixels; picture list: picture width
  int height_pixels = 0;  // picture list: picture height
  int first_row = 0;      // image button: first pixel row in the bitmap
  int cursor = 0;         // click region: mouse cursor (0 = unchanged)
  int marker = 0;         // marker id
  int caller_value = 0;   // picture list: stored only
  int frame_flag = 0;     // text box
  int aux_colour = 0;     // value text: highlight; image button: transparent; text box: fill
  int count = 0;          // choice and picture lists: entries
  int own_value = 0;      // radio button, value text, click region, image button (value)
  int image_set = 0;      // check box, radio button: image id when set (0 = built-in mark)
  int image_clear = 0;    // ... when clear; tree-view image: its image id
  int hover_mode = 0;     // click region: hover-text mode word
  int hover_font = 0, hover_colour = 0;
  int* value = nullptr;   // check box state, radio variable, selected index
  int* enable = nullptr;  // 0 in the variable: drawn grey, clicks ignored
  // Fields: Tab moves on to it. A field greyed as not in use for the chosen
  // method is edited by a click only. Click regions: the keyboard's Tab
  // passes over one that is not a place to type (a table's row buttons).
  bool tab_stop = true;
  // Click region that only the mouse uses: the keyboard never frames it, so
  // no key removes what it removes (a table's row delete).
  bool mouse_only = false;
  int* target = nullptr;  // value text, click region, image button
  double* number = nullptr;
  char* buffer = nullptr;  // text field and text box: the caller's buffer
  std::string text;        // own copy: label, text, file name or number format
  bool has_second_text = false;
  std::string second_text;  // disabled text of fields; hover text of buttons and regions
  const Px_Mask* mask = nullptr;
  const void* user = nullptr;
  std::vector<double> user_data;  // owned data a user drawing points at
  // Number and text fields: the width last measured of the text shown, in
  // its font (the keyboard's walk asks every field's outline at each key).
  mutable std::string measured_text;
  mutable int measured_font = -1;
  mutable int measured_width = 0;
  Sva_User_Draw_Func draw = nullptr;
  Sva_Change_Func change = nullptr;
  std::vector<Sva_Choice> choices;     // pointing into choice_texts
  std::vector<std::string> choice_texts;
  Sva_Text_Box_State* box = nullptr;   // owned
  Sva_Element* next = nullptr;
};

void Sva_Add_Text(int area, int x, int y, const char* text, int font, int colour, int align);
void Sva_Add_Button_Text(int area, int x, int y, const char* text, int font, int colour,
                         int angle);
void Sva_Add_Line(int area, int x1, int y1, int x2, int y2, int colour);
void Sva_Add_Bitmap(int area, const char* file, int x1, int y1, int x2, int y2, int colour);
void Sva_Set_Bitmap_Fixed(int area);
void Sva_Add_User_Drawing(int area, int x1, int y1, int x2, int y2, const void* user,
                          Sva_User_Draw_Func callback);
// The same with a copy of count doubles owned by the element; the callback
// gets a pointer to the copy.
void Sva_Add_User_Drawing_Data(int area, int x1, int y1, int x2, int y2, const double* data,
                               int count, Sva_User_Draw_Func callback);
void Sva_Add_Masked_Image(int area, int x, int y, const Px_Mask* mask, int colour);
void Sva_Add_Icon_Image(int area, int image, int x1, int y1, int x2, int y2, int colour);
void Sva_Add_Check_Box(int area, int x, int y, const char* label, int font, int colour, int* state,
                       int* enable);
void Sva_Add_Radio_Button(int area, int x, int y, const char* label, int font, int colour,
                          int own_value, int* variable, int* enable);
void Sva_Set_Check_Images(int area, int image_set, int image_clear);
void Sva_Add_Value_Text(int area, int x, int y, const char* text, int font, int colour, int align,
                        int highlight, int own_value, int* target);
void Sva_Add_Number_Field(int area, int x, int y, double* value, const char* format, int font,
                          int colour, int* enable);
void Sva_Add_Text_Field(int area, int x, int y, char* buffer, int font, int colour, int* enable);
void Sva_Set_Text_Field_Length(int area, int n);
void Sva_Set_Disabled_Text(int area, const char* text);
void Sva_Add_Choice_List(int area, int x, int y, const Sva_Choice* choices, int font,
                         int width_chars, int count, int* selected, int* enable);
void Sva_Add_List(int area, int x, int y, const char* bitmap, int width, int height, int count,
                  int caller_value, int* selected, int* enable);
void Sva_Add_Rectangle(int area, int x1, int y1, int x2, int y2, int colour);
void Sva_Add_Click_Region(int area, int x1, int y1, int x2, int y2, int own_value, int* target);
void Sva_Set_Click_Cursor(int area, int cursor);
void Sva_Set_Click_Hover_Text(int area, const char* text, int font, int colour, int mode);
void Sva_Add_Image_Button(int area, int x, int y, int width, int height, const char* bitmap,
                          int first_row, int transparent_colour, int cursor,
                          const char* hover_text, int value, int* target, int* enable);
void Sva_Add_Marker(int area, int id);
void Sva_Truncate_At_Marker(int area, int id);
void Sva_Add_Text_Box(int area, int x1, int y1, int x2, int y2, char* buffer, int capacity,
                      int text_colour, int fill_colour, int frame_flag, int* enable);
void Sva_Set_Text_Box_Font(int area, int font);
void Sva_Set_Change_Callback(int area, Sva_Change_Func callback);

// Frees the elements of an area's list (owned copies and states with them).
void Sva_Free_Elements(Sva_Element* first);
// Width of a text in a font code (style bits left out).
int Sva_Element_Text_Width(const char* text, int font);
// Grows the area's content extents to (x + 10, y + 10) where they are smaller.
void Sva_Grow_Content(int area, int x, int y);
