// The sheets of the parameter sets (the selection sheet, its warning box and
// the display options) run on the GUI library's property sheets. Their view
// areas belong to the dialog toolkit, a library above this one: it hands its
// functions over through Nad_Set_Sheet_Toolkit. Without a toolkit the sheets
// still open, with their texts and buttons as plain sheet elements, and
// answer what the sheet answers (headless: its preset or scripted result).
//
// Coordinates are pixels inside the current sheet; colours are colour
// indices; fonts are the toolkit's font codes.
#pragma once

struct Nad_Sheet_Toolkit {
  int (*create_area)(int x1, int y1, int x2, int y2, int vertical_slider, int horizontal_slider);
  void (*set_area_background)(int area, int colour);
  void (*clear_area)(int area);
  void (*delete_area)(int area);
  void (*update_area)(int area);
  // Nonzero when an element changed a value or a button was pressed.
  int (*handle_event)(int area);
  void (*scroll_to_rect)(int area, int x1, int y1, int x2, int y2);
  // align 0: the text starts at x; 1: it ends at x.
  void (*add_text)(int area, int x, int y, const char* text, int font, int colour, int align);
  void (*add_line)(int area, int x1, int y1, int x2, int y2, int colour);
  void (*add_rectangle)(int area, int x1, int y1, int x2, int y2, int colour);
  // The drawing callback receives the element's screen corners and the user value.
  void (*add_user_drawing)(int area, int x1, int y1, int x2, int y2, const void* user,
                           void (*draw)(int x1, int y1, int x2, int y2, const void* user));
  // A click stores value through target.
  void (*add_click_region)(int area, int x1, int y1, int x2, int y2, int* target, int value);
  // When pressed, code is stored through choice.
  void (*add_image_button)(int area, int x, int y, int width, int height, const char* bitmap,
                           int offset, int transparent_colour, const char* text, int code,
                           int* choice);
  // Selected while *variable equals own_value; a click stores own_value.
  void (*add_radio_button)(int area, int x, int y, const char* label, int font, int colour,
                           int own_value, int* variable);
  int (*label_width)(const char* text, int font);
  // Host calls: part of a bitmap scaled into a box with a transparent colour,
  // and starting a program of the host (0 when it could not be started).
  void (*draw_bitmap_part)(const char* bitmap, int source_x, int source_y, int source_width,
                           int source_height, int x1, int y1, int x2, int y2, int red, int green,
                           int blue);
  int (*spawn)(const char* directory, const char* program, const char* argument);
};

// Registers the toolkit (copied); null goes back to plain sheets.
void Nad_Set_Sheet_Toolkit(const Nad_Sheet_Toolkit* toolkit);
// The registered toolkit, or null.
const Nad_Sheet_Toolkit* Nad_Get_Sheet_Toolkit();

// Whether a window may open: false while the message sink is switched off
// (a run without windows).
bool Nad_Windows_Allowed();
