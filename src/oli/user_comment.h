// The user comment: a sheet in which the user types free remarks, and the
// writers that put such a text into the output list (with or without the
// comment logo) or into a view area, wrapped at a width in pixels.
//
// The sheet's view area belongs to the dialog toolkit, a library above this
// one: it hands its functions over through Oli_Set_Comment_Toolkit. Without
// a toolkit the sheet is a plain sheet with the buttons "abbrechen" (event
// 1), "Hilfe" (4) and "bestätigen" (3), and the text stays as it was.
//
// The comment is an 8-bit text with line feeds, allocated with the
// runtime's allocation and owned by the caller.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct Oli_Comment_Toolkit {
  int (*create_area)(int x1, int y1, int x2, int y2, int vertical_slider, int horizontal_slider);
  void (*delete_area)(int area);
  void (*get_area_size)(int area, int* width, int* height);
  void (*set_area_background)(int area, int colour);
  // The colour is left transparent.
  void (*add_bitmap)(int area, const char* file, int x1, int y1, int x2, int y2, int colour);
  // align 0: the text starts at x.
  void (*add_text)(int area, int x, int y, const char* text, int font, int colour, int align);
  // When pressed, code is stored through choice.
  void (*add_image_button)(int area, int x, int y, int width, int height, const char* bitmap,
                           int offset, int colour, const char* text, int code, int* choice);
  // Edits buffer in place, at most limit characters.
  void (*add_text_box)(int area, int x1, int y1, int x2, int y2, char* buffer, int limit,
                       int text_colour, int background);
  void (*update_area)(int area);
  // Nonzero when a value changed or a button was pressed.
  int (*handle_event)(int area);
};
// Registers the toolkit (copied); null goes back to the plain sheet.
void Oli_Set_Comment_Toolkit(const Oli_Comment_Toolkit* toolkit);

// Runs the sheet. Confirmed: a new text (the text passed in is freed);
// cancelled: the very text passed in.
char* Edit_User_Comment(char* text, const char* title);
// Nothing for a null or empty text, a single blank or a single line feed.
void Write_User_Comment_With_Logo(FILE* stream, const char* text);
void Write_User_Comment(FILE* stream, const char* text);
// The text wrapped at the current wrap width (600 with the logo, 675
// without) as styled-paragraph lines.
void Write_Wrapped_Text(FILE* stream, const char* text);
// The text wrapped at width in the font, one text element per non-empty
// line at (x, *y); *y grows by the line height for every line.
void Add_Wrapped_Text_To_Area(int area, int x, int width, int* y, const char* text, int font,
                              int colour, int line_height);
// The lines of a text wrapped at width pixels in the current font.
std::vector<std::string> Wrap_Text_Lines(const char* text, int width);
