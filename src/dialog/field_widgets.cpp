// Field widgets, hover texts, world drawing, row grid and palettes.
#include "dialog/field_widgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/math_constants.h"
#include "base/text.h"
#include "dialog/draw_helpers.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "platform/gui_setup.h"
#include "platform/input_events.h"
#include "platform/pixel.h"
#include "platform/pixel_extras.h"
#include "platform/prop_sheet.h"
#include "platform/sheet_controls.h"

namespace {

// Widget state.
int current_area = -1;
// Font, colours and area below act as implicit arguments of the widget calls; Iva_Select_Area
// resets them for each fill.
int current_font = 4096;
int text_colour = 0;
int line_colour = 15;
Iva_Field_Rect last_field;

// Enable flags handed over by address in place of the caller's state, because a state of -1
// (read-only) has to reach most elements as "off".
int always_on = 1;
int always_off = 0;

// Hover areas and texts.
struct Hover_Area {
  // A screen rectangle showing a view area. dx and dy may be null; otherwise they are read afresh
  // at each use, so a moved window is followed.
  int escape_handle = 0;
  int area = -1;
  int left = 0, top = 0, right = 0, bottom = 0;
  int* dx = nullptr;
  int* dy = nullptr;
};
constexpr int kHoverAreas = 20;
constexpr int kHoverTexts = 100;
constexpr int kHoverButtons = 100;
std::array<Hover_Area, kHoverAreas> hover_areas;
// Works as a stack pointer: entries are pushed and popped at the end of hover_areas.
int hover_area_count = 0;
std::array<Iva_Hover_Text, kHoverTexts> hover_texts;
int hover_text_count = 0;
std::array<Iva_Hover_Button, kHoverButtons> hover_buttons;
int hover_button_count = 0;
int hover_on = 1;
// The hover origin of the current fill.
int origin_escape = 0, origin_left = -1000, origin_top = -1000;
// What the hover callback shows.
int shown_text = -1;     // index of the hover text whose box is up
// An index into hover_buttons, or -1. The callback compares it with the button now under the mouse
// and redraws only on a change.
int shown_button = -1;   // index of the hover button drawn in its hover look
int shown_box[4] = {0, 0, 0, 0};
// The pixels under the open hover box, put back when it closes; valid only while shown_text is not
// negative.
std::vector<char> saved_screen;

// World transform.
struct World {
  // The origin is subtracted after scaling, so it is in pixels and not in world units.
  double origin_x = 0.0, origin_y = 0.0, angle = 0.0, scale = 1.0;
  int line_drawing = 1;
};
World world;

// Row grid.
double row_offset = 10.0, row_pitch = 20.0;

// Palettes.
struct Palette {
  // Stays false until the first access, when Made looks the default colours up.
  bool made = false;
  int colour[3] = {0, 0, 0};
};
Palette palette_a, palette_b;

int Grey() { return Nearest_Color_Index(198, 195, 198); }

bool Has_Area() { return current_area >= 0 && Sva_Get_Area(current_area) != nullptr; }

// States used throughout: 1 enabled, 0 disabled, -1 read-only. A null pointer means enabled.
int State(const int* state) { return state ? *state : 1; }

// Only state 0 greys; a read-only widget keeps the text colour.
int Colour_For(const int* state) { return State(state) == 0 ? Grey() : text_colour; }

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round_Half(double v) { return static_cast<int>(std::lround(v)); }

int Effects(int font) { return (font & IVA_FONT_EFFECTS) ? 2 : 0; }

// Measures the raw string: embedded 0xCE codes are not interpreted here, unlike in Iva_Text_Width.
// The effect bits are masked off, and callers add Effects for them.
int Measure(const char* text, int font) {
  return Get_Text_Pixel_Width_Font(text, font & ~IVA_FONT_EFFECTS);
}

// The label element in a font; returns the label width (0 or 2 for an
// empty text).
int Label(int x, int y, const char* text, int font, int colour) {
  if (!Has_Area()) return 0;
  if (!text || !*text) return Effects(font);
  // Iva_Text_Width reads the font from current_font, so it is swapped for the measurement and put
  // back.
  const int saved = current_font;
  current_font = font;
  const int w = Iva_Text_Width(text) + 3 + Effects(font);
  current_font = saved;
  Sva_Add_Text(current_area, x, y, text, font, colour, 0);
  return w;
}

// A label text formatted into 255 characters.
std::string Formatted(const char* format, va_list ap) {
  char text[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // Longer results are cut to 255 characters and the terminator; a null format yields an empty
  // text.
  std::vsnprintf(text, sizeof text, format ? format : "", ap);
#pragma GCC diagnostic pop
  return text;
}

// Pixels added to the baseline: 9 for code 0, 5 for code 4, none for any other code.
int Vertical_Shift(int vertical) { return vertical == 0 ? 9 : vertical == 4 ? 5 : 0; }

// Code 1 ends the text at x, code 4 centres it on x, any other starts it there. With x = 100 and
// width 31, code 4 gives 85, as the half is cut to 15.
int Horizontal_Start(int x, int width, int horizontal) {
  return horizontal == 1 ? x - width : horizontal == 4 ? x - width / 2 : x;
}

// Symbol and subscript at (x, y); returns the width.
int Symbol(int x, int y, const char* symbol, const char* subscript, int font, int colour,
           bool draw) {
  int symbol_font = font;
  if (font & (IVA_FONT_STRONG_SHADOW | IVA_FONT_FAINT_SHADOW))
    symbol_font = (font & IVA_FONT_UNDERLINE) ? 0x31000 : 0x21000;
  // The subscript has a font of its own and takes over just the underline bit from the symbol's.
  const int sub_font = (font & IVA_FONT_UNDERLINE) ? 0x11002 : 0x1002;
  const int sw = symbol && *symbol ? Measure(symbol, symbol_font) : 0;
  const bool has_sub = subscript && *subscript;
  const int bw = has_sub ? Measure(subscript, sub_font) : 0;
  if (draw && Has_Area()) {
    if (symbol && *symbol) Sva_Add_Text(current_area, x, y, symbol, symbol_font, colour, 0);
    if (has_sub) Sva_Add_Text(current_area, x + sw + 1, y + 1, subscript, sub_font, colour, 0);
  }
  // With a symbol 10 wide and a subscript 6 wide this gives 20, or 22 in a font with effects.
  // Measuring and drawing share this path, so alignment agrees with what is drawn.
  return has_sub ? sw + bw + 4 + Effects(font) : sw + 1 + Effects(font);
}

void Line_Element(int x1, int y1, int x2, int y2, int colour) {
  if (Has_Area()) Sva_Add_Line(current_area, x1, y1, x2, y2, colour);
}

// Splits at line breaks and also every 99 characters: a line of 250 gives 99, 99 and 52. Empty or
// null text still gives one empty line.
void Split_Lines(const char* text, std::vector<std::string>* lines) {
  std::string rest = text ? text : "";
  for (;;) {
    const std::size_t nl = rest.find('\n');
    std::string line = rest.substr(0, nl);
    while (line.size() > 99) {
      lines->push_back(line.substr(0, 99));
      line.erase(0, 99);
    }
    lines->push_back(line);
    if (nl == std::string::npos) break;
    rest.erase(0, nl + 1);
  }
}

// Ties a stored hover text or button back to its area; null once that area has been popped, and
// callers then skip the entry.
const Hover_Area* Hover_Area_Of_Escape(int escape) {
  for (int i = 0; i < hover_area_count; ++i)
    if (hover_areas[static_cast<std::size_t>(i)].escape_handle == escape) return &hover_areas[static_cast<std::size_t>(i)];
  return nullptr;
}

// Mouse in area coordinates of a hover area.
void Mouse_In_Area(const Hover_Area& h, int* x, int* y) {
  // Adding the scroll turns a screen position into content coordinates, in which the field
  // rectangles are kept.
  int sx = 0, sy = 0;
  Sva_Inquire_Scroll(h.area, &sx, &sy);
  *x = M_XPOS - (h.dx ? *h.dx : 0) - h.left + sx;
  *y = M_YPOS - (h.dy ? *h.dy : 0) - h.top + sy;
}

void Restore_Shown_Box() {
  // Without an open box there are no saved pixels to put back, so repeated calls do nothing.
  if (shown_text < 0) return;
  pxStRc(shown_box[0], shown_box[1], saved_screen.data());
  shown_text = -1;
}

void World_Point(double x, double y, int* px, int* py) {
  double a = x, b = y;
  // Iva_World_To_Pixel has already rounded, so the casts in this function lose nothing.
  Iva_World_To_Pixel(&a, &b);
  *px = static_cast<int>(a);
  *py = static_cast<int>(b);
}

}  // namespace

int Iva_Grey_Colour() { return Grey(); }

// Starts a new fill: font and colours go back to their defaults and the hover texts and buttons of
// the previous fill are dropped. Call it before adding widgets, as they go to this area and take
// their hover origin from it.
void Iva_Select_Area(int area) {
  current_area = area;
  current_font = 4096;
  text_colour = BLACK_CI;
  line_colour = WHITE_CI;
  hover_text_count = 0;
  hover_button_count = 0;
  origin_escape = 0;
  origin_left = origin_top = -1000;
  // No break: when an area was pushed more than once, the latest entry wins. Without a match the
  // handle stays 0 and the origin -1000.
  for (int i = 0; i < hover_area_count; ++i)
    if (hover_areas[static_cast<std::size_t>(i)].area == area) {
      origin_escape = hover_areas[static_cast<std::size_t>(i)].escape_handle;
      origin_left = hover_areas[static_cast<std::size_t>(i)].left;
      origin_top = hover_areas[static_cast<std::size_t>(i)].top;
    }
}

int Iva_Get_Current_Area() { return current_area; }

// Brackets a nested fill of another area. For hover texts and buttons only the counts are saved,
// not the entries; the last field rectangle and the world transform are not part of the state.
Iva_Widget_State Iva_Save_Widget_State() {
  return {current_area, current_font, text_colour, line_colour, origin_escape,
          origin_left, origin_top, hover_text_count, hover_button_count};
}

void Iva_Restore_Widget_State(const Iva_Widget_State& s) {
  current_area = s.area;
  current_font = s.font;
  text_colour = s.text_colour;
  line_colour = s.line_colour;
  origin_escape = s.escape;
  origin_left = s.left;
  origin_top = s.top;
  hover_text_count = s.hover_texts;
  hover_button_count = s.hover_buttons;
}
void Iva_Set_Font(int font) { current_font = font; }
int Iva_Get_Font() { return current_font; }
void Iva_Set_Text_Colour(int colour) { text_colour = colour; }
int Iva_Get_Text_Colour() { return text_colour; }
void Iva_Set_Line_Colour(int colour) { line_colour = colour; }
int Iva_Get_Line_Colour() { return line_colour; }
const Iva_Field_Rect& Iva_Get_Last_Field_Rect() { return last_field; }
int Iva_Current_Escape_Handle() { return origin_escape; }

// Mind the order left, right, top, bottom. The next Iva_Add_Hover_Text attaches to this rectangle.
void Iva_Set_Last_Field_Rect(int left, int right, int top, int bottom, int state) {
  last_field.left = left;
  last_field.right = right;
  last_field.top = top;
  last_field.bottom = bottom;
  last_field.state = state;
}

// Width without the markup: 0xCE and a letter open a code, a second 0xCE and a letter close it.
// Within C codes only what follows the first blank counts, within B codes only a content longer
// than one character, and other codes add nothing. So "ab", a C code holding "12 xy", then "d"
// measures "ab", "xy" and "d".
int Iva_Text_Width(const char* text) {
  if (!text) return 0;
  const int font = current_font & ~IVA_FONT_EFFECTS;
  const std::string s = text;
  const char code = static_cast<char>(0xCE);
  int width = 0;
  auto count = [&](const std::string& piece) {
    if (!piece.empty()) width += Get_Text_Pixel_Width_Font(piece.c_str(), font);
  };
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t open = s.find(code, i);
    if (open == std::string::npos) {
      count(s.substr(i));
      break;
    }
    count(s.substr(i, open - i));
    const char letter = open + 1 < s.size() ? s[open + 1] : '\0';
    // Clamped because a text may end right after the code character, and substr throws for a start
    // beyond the end.
    const std::size_t inner_start = std::min(open + 2, s.size());
    const std::size_t close = s.find(code, inner_start);
    const std::string inner =
        s.substr(inner_start, close == std::string::npos ? std::string::npos : close - inner_start);
    if (letter == 'C' || letter == 'c') {
      const std::size_t blank = inner.find(' ');
      if (blank != std::string::npos) count(inner.substr(blank + 1));
    } else if ((letter == 'B' || letter == 'b') && inner.size() > 1) {
      count(inner);
    }
    // An unclosed code takes in the rest of the text, so nothing is left to measure.
    if (close == std::string::npos) break;
    // Skips the closing 0xCE together with its letter.
    i = close + 2;
  }
  return width;
}

// Same sum as in Label but adds no element, so callers can align or frame a text before placing
// it.
int Iva_Get_Label_Width(const char* text, int font) {
  if (!text || !*text) return Effects(font);
  const int saved = current_font;
  current_font = font;
  const int w = Iva_Text_Width(text) + 3 + Effects(font);
  current_font = saved;
  return w;
}

int Iva_Add_Label(int x, int y, const char* text, int* state) {
  return Label(x, y, text, current_font, Colour_For(state));
}

int Iva_Add_Label_Format(int x, int y, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  const std::string text = Formatted(format, ap);
  va_end(ap);
  return Label(x, y, text.c_str(), current_font, text_colour);
}

int Iva_Add_Label_Shadowed(int x, int y, const char* text, int* state) {
  if (!Has_Area()) return 0;
  const int w = Label(x, y, text, current_font | IVA_FONT_STRONG_SHADOW, Colour_For(state));
  // The 5 extra pixels leave room for the shadow; an empty text reports 2 whatever the font.
  return text && *text ? w + 5 : 2;
}

int Iva_Add_Label_Shadowed_Format(int x, int y, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  const std::string text = Formatted(format, ap);
  va_end(ap);
  // A local flag suffices to mark the label enabled, since the state is read during the call.
  int on = 1;
  return Iva_Add_Label_Shadowed(x, y, text.c_str(), &on);
}

int Iva_Add_Label_Style2(int x, int y, const char* text, int* state) {
  return Label(x, y, text, current_font + 2, Colour_For(state));
}

int Iva_Add_Label_Centred(int y, const char* text, int* state) {
  if (!Has_Area()) return 0;
  int w = 0, h = 0;
  Sva_Get_Area_Size(current_area, &w, &h);
  const int width = Iva_Get_Label_Width(text, current_font);
  // Takes half of the area width less half of the label's: an area 400 wide and a label 101 wide
  // give 149.5, so x = 150.
  return Label(Round_Half(w / 2.0 - width / 2.0), y, text, current_font, Colour_For(state));
}

int Iva_Add_Label_Centred2(int y, const char* text, int* state) {
  return Iva_Add_Label_Centred(y, text, state);
}

int Iva_Add_Label_Aligned(int x, int y, const char* text, int vertical, int horizontal,
                          int* state) {
  const int width = Iva_Get_Label_Width(text, current_font);
  return Label(Horizontal_Start(x, width, horizontal), y + Vertical_Shift(vertical), text,
               current_font, Colour_For(state));
}

int Iva_Add_Label_Underlined(int x, int y, const char* text, int* state) {
  if (!Has_Area()) return 0;
  const int w = Iva_Add_Label(x, y, text, state);
  // The line passes through the world transform, which leaves these pixel coordinates unchanged
  // only while origin and angle are 0 and the scale is 1. It is also left out when line drawing is
  // off.
  Iva_Draw_World_Line(x - 2, y + 3, x + w + 2, y + 3);
  return w + 4;
}

int Iva_Add_Label_Boxed(int x, int y, const char* text, int* state) {
  if (!Has_Area()) return 0;
  const int w = Iva_Get_Label_Width(text, current_font);
  // Added ahead of the label, so that the box in the line colour lies beneath the text. It reaches
  // 3 pixels past the label on both sides, hence the w + 6 returned.
  Iva_Draw_World_Box(x - 3, y + 5, x + w + 3, y - 12);
  Iva_Add_Label(x, y, text, state);
  return w + 6;
}

int Iva_Add_Label_Boxed_Shadowed(int x, int y, const char* text, int* state) {
  if (!Has_Area()) return 0;
  const int font = current_font | IVA_FONT_STRONG_SHADOW;
  const int w = Iva_Get_Label_Width(text, font);
  // The right margin is 8 instead of 3 to take in the shadow; with the 3 on the left that makes
  // the 11 added to the returned width.
  Iva_Draw_World_Box(x - 3, y + 5, x + w + 8, y - 12);
  Label(x, y, text, font, Colour_For(state));
  return text && *text ? w + 11 : 8;
}

int Iva_Add_Label_Click_Region(int x, int y, const char* text, int* target, int value,
                               int* state) {
  if (!Has_Area()) return 0;
  const int w = Iva_Add_Label(x, y, text, state);
  // A disabled or empty label stays plain text. Otherwise the region covers the text width from 12
  // above the baseline to 4 below it.
  if (State(state) != 0 && w > 0) {
    Sva_Add_Click_Region(current_area, x, y - 12, x + w, y + 4, value, target);
    Sva_Set_Click_Cursor(current_area, IVA_CLICK_CURSOR);
  }
  return w;
}

int Iva_Add_Symbol(int x, int y, const char* symbol, const char* subscript, int* state) {
  if (!Has_Area()) return 0;
  return Symbol(x, y, symbol, subscript, current_font, Colour_For(state), true);
}

// Needs no selected area, because nothing is drawn.
int Iva_Get_Symbol_Width(const char* symbol, const char* subscript, int font) {
  return Symbol(0, 0, symbol, subscript, font, 0, false);
}

int Iva_Add_Symbol_Underlined(int x, int y, const char* symbol, const char* subscript,
                              int* state) {
  if (!Has_Area()) return 0;
  const int saved = current_font;
  // Iva_Add_Symbol takes its font from current_font, so the bit is set there for one call and then
  // undone.
  current_font |= IVA_FONT_UNDERLINE;
  const int w = Iva_Add_Symbol(x, y, symbol, subscript, state);
  current_font = saved;
  return w;
}

int Iva_Add_Symbol_Aligned(int x, int y, const char* symbol, const char* subscript, int vertical,
                           int horizontal, int* state) {
  if (!Has_Area()) return 0;
  // Measured first without drawing, since the start for right or centred alignment depends on the
  // full width.
  const int width = Symbol(x, y, symbol, subscript, current_font, 0, false);
  return Symbol(Horizontal_Start(x, width, horizontal), y + Vertical_Shift(vertical), symbol,
                subscript, current_font, Colour_For(state), true);
}

int Iva_Add_Symbol_Sub_Sup(int x, int y, const char* symbol, const char* subscript,
                           const char* second, int* state) {
  if (!Has_Area()) return 0;
  const int w = Iva_Add_Symbol(x, y, symbol, subscript, state);
  if (!second || !*second) return w;
  const int sub_font = (current_font & IVA_FONT_UNDERLINE) ? 0x11002 : 0x1002;
  // Starts 2 pixels inside the symbol's width, to use up its trailing space, and 6 above the
  // baseline.
  Sva_Add_Text(current_area, x + w - 2, y - 6, second, sub_font, Colour_For(state), 0);
  return w + Measure(second, sub_font) + 1;
}

namespace {

// A text field showing at most `characters` of its buffer (all when
// negative). Read-only, the text stands over the greyed field in the text
// colour: its length is set before that text follows the field.
int Add_Text_Field(int x, int y, char* buffer, int characters, int* state) {
  const int s = State(state);
  const int colour = s == 0 ? Grey() : text_colour;
  // Enabled for state 1 alone: both disabled and read-only fields get always_off and differ in the
  // text added below.
  Sva_Add_Text_Field(current_area, x + 7, y, buffer, current_font & IVA_FONT_EFFECTS, colour,
                     s == 1 ? &always_on : &always_off);
  if (characters >= 0) Sva_Set_Text_Field_Length(current_area, characters);
  // Read-only, the greyed field shows nothing of its own under that text.
  if (s == -1) Sva_Set_Disabled_Text(current_area, "");
  if (s == -1 && buffer && *buffer) {
    // strnlen keeps the copy within the visible length, so a buffer filled up to that length needs
    // no terminator there.
    const std::string shown(buffer, characters >= 0
                                        ? strnlen(buffer, static_cast<std::size_t>(characters))
                                        : std::strlen(buffer));
    Sva_Add_Text(current_area, x + 7, y, shown.c_str(), current_font & ~IVA_FONT_EFFECTS,
                 text_colour, 0);
  }
  // Follows the present content: a text 40 wide gives 56, an empty field 13.
  const int w = buffer && *buffer ? Iva_Text_Width(buffer) + 16 : 13;
  Iva_Set_Last_Field_Rect(x, x + w, y - 13, y + 5, s);
  return w;
}

// Cuts or fills with blanks to exactly this length: "ab" with 5 becomes "ab" and three blanks. The
// buffer must hold characters + 1 bytes, as the terminator is written too.
void Pad(char* buffer, int characters) {
  if (!buffer || characters < 0) return;
  std::string padded(buffer, strnlen(buffer, static_cast<std::size_t>(characters)));
  padded.resize(static_cast<std::size_t>(characters), ' ');
  std::memcpy(buffer, padded.c_str(), padded.size() + 1);
}

}  // namespace

// The unnamed fourth argument is ignored; the whole buffer is shown, whatever its length.
int Iva_Add_Text_Field(int x, int y, char* buffer, int, int* state) {
  if (!Has_Area()) return 0;
  return Add_Text_Field(x, y, buffer, -1, state);
}

int Iva_Add_Text_Field_Padded(int x, int y, char* buffer, int characters, int* state) {
  if (!Has_Area()) return 0;
  Pad(buffer, characters);
  return Add_Text_Field(x, y, buffer, -1, state);
}

int Iva_Add_Text_Field_Limited(int x, int y, char* buffer, int minimum, int characters,
                               int* state) {
  if (!Has_Area()) return 0;
  // Fills to the larger of the two lengths, so the buffer needs that many bytes plus one, while
  // the field still shows only `characters`.
  Pad(buffer, std::max(minimum, characters));
  Add_Text_Field(x, y, buffer, characters, state);
  // Counts 8 pixels per character plus 19, so 10 characters give 99. This replaces the
  // content-based rectangle that Add_Text_Field has just recorded, and the hover range stays the
  // same as the text changes.
  const int w = 8 * characters + 19;
  Iva_Set_Last_Field_Rect(x, x + w, y - 13, y + 5, State(state));
  return w;
}

int Iva_Add_Radio_Button(int x, int y, const char* label, int own_value, int* variable,
                         int* state) {
  if (!Has_Area()) return 0;
  const int s = State(state);
  int font = current_font;
  // The chosen button's label is emphasised by the underline bit. That is settled when the button
  // is added, so a new choice shows in the label only after the area is filled again.
  if (s != 0 && variable && *variable == own_value) font |= IVA_FONT_UNDERLINE;
  // The label anchor is 20 to the right of x, which leaves the room for the button itself. Unlike
  // for check boxes, state -1 still leaves it enabled.
  Sva_Add_Radio_Button(current_area, x + 20, y, label, font, Colour_For(state), own_value,
                       variable, s != 0 ? &always_on : &always_off);
  const int w = label && *label ? Measure(label, current_font) + 23 + Effects(current_font) : 13;
  Iva_Set_Last_Field_Rect(x, x + w, y - 13, y + 5, s);
  return w;
}

int Iva_Add_Check_Box(int x, int y, const char* label, int* value, int* state) {
  if (!Has_Area()) return 0;
  const int s = State(state);
  int font = current_font;
  if (s != 0 && value && *value) font |= IVA_FONT_UNDERLINE;
  Sva_Add_Check_Box(current_area, x + 20, y, label, font, Colour_For(state), value,
                    s == 1 ? &always_on : &always_off);
  // A read-only box is added as disabled; its label is then written once more in the normal text
  // colour so that it stays readable.
  if (s == -1 && label && *label) Sva_Add_Text(current_area, x + 20, y, label, font, text_colour, 0);
  const int w = label && *label ? Measure(label, current_font) + 23 + Effects(current_font) : 13;
  Iva_Set_Last_Field_Rect(x, x + w, y - 13, y + 5, s);
  return w;
}

// Works on the given area, not the selected one. The check box has no label, and a 12 by 12
// picture is placed over its box; which of the four is settled on adding, from the value and the
// enable flag.
void Iva_Add_Picture_Check_Box(int area, int x, int y, int* value, const char* clear_on,
                               const char* set_on, const char* clear_off, const char* set_off,
                               int* enable) {
  if (!Sva_Get_Area(area)) return;
  Sva_Add_Check_Box(area, x + 20, y, nullptr, current_font, text_colour, value, enable);
  const bool set = value && *value;
  // A null enable pointer counts as enabled. A null bitmap for the state found leaves the plain
  // box.
  const bool on = !enable || *enable;
  const char* bitmap = on ? (set ? set_on : clear_on) : (set ? set_off : clear_off);
  if (bitmap) Sva_Add_Bitmap(area, bitmap, x, y - 10, x + 12, y + 2, WHITE_CI);
}

// Counterpart of Iva_Add_Picture_Check_Box: set means that the shared variable holds this button's
// own value.
void Iva_Add_Picture_Radio_Button(int area, int x, int y, int own_value, int* variable,
                                  const char* clear_on, const char* set_on,
                                  const char* clear_off, const char* set_off, int* enable) {
  if (!Sva_Get_Area(area)) return;
  Sva_Add_Radio_Button(area, x + 20, y, nullptr, current_font, text_colour, own_value, variable,
                       enable);
  const bool set = variable && *variable == own_value;
  const bool on = !enable || *enable;
  const char* bitmap = on ? (set ? set_on : clear_on) : (set ? set_off : clear_off);
  if (bitmap) Sva_Add_Bitmap(area, bitmap, x, y - 10, x + 12, y + 2, WHITE_CI);
}

// names is one block of count slots, each name_width bytes long. A name may fill its slot without
// a terminator, hence strnlen.
int Iva_Get_Choice_List_Width(const char* names, int name_width, int count, int font) {
  if (!names || name_width < 1 || count < 1) return 33;
  int widest = 0;
  for (int i = 0; i < count; ++i) {
    const char* slot = names + static_cast<std::ptrdiff_t>(i) * name_width;
    const std::string name(slot, strnlen(slot, static_cast<std::size_t>(name_width)));
    widest = std::max(widest, Measure(name.c_str(), font));
  }
  // The widest name is rounded to whole steps of 8, up or down, and 33 is added: 50 gives 48 + 33
  // = 81, 52 gives 56 + 33 = 89.
  return Round_Half(widest / 8.0) * 8 + 33;
}

int Iva_Add_Choice_List(int x, int y, const char* names, const int* colours, int name_width,
                        int count, int* selected, int* state) {
  if (!Has_Area() || count < 1 || name_width < 2 || !names) return 0;
  const int s = State(state);
  const int width = Iva_Get_Choice_List_Width(names, name_width, count, current_font);
  std::vector<std::string> texts;
  std::vector<Sva_Choice> choices;
  for (int i = 0; i < count; ++i) {
    const char* slot = names + static_cast<std::ptrdiff_t>(i) * name_width;
    texts.emplace_back(slot, strnlen(slot, static_cast<std::size_t>(name_width)));
  }
  // A separate loop on purpose: the choices point into the strings, and a growing vector would
  // move short strings and leave those pointers dangling.
  for (int i = 0; i < count; ++i)
    choices.push_back({colours ? colours[i] : Colour_For(state), texts[static_cast<std::size_t>(i)].c_str()});
  // A read-only list gets a light ground, added before the list itself.
  if (s == -1) {
    const int light = Nearest_Color_Index(220, 220, 220);
    Sva_Add_Rectangle(current_area, x, y - 15, x + width + 1, y + 7, light);
  }
  // The width passed is in steps of 8; the division is exact because Iva_Get_Choice_List_Width
  // added 33 to a multiple of 8.
  Sva_Add_Choice_List(current_area, x + 7, y, choices.data(), current_font & ~IVA_FONT_EFFECTS,
                      (width - 33) / 8, count, selected, s == 1 ? &always_on : &always_off);
  Iva_Set_Last_Field_Rect(x, x + width, y - 13, y + 5, s);
  return width;
}

// Hover texts.

void Iva_Add_Hover_Text(const char* text, int vertical, int horizontal) {
  // Attaches to the last recorded field rectangle, so call it straight after adding the widget.
  // Disabled widgets get no text, and beyond 100 texts further ones are dropped.
  if (!hover_on || last_field.state == 0 || !text || hover_text_count >= kHoverTexts) return;
  std::vector<std::string> lines;
  Split_Lines(text, &lines);
  // Lines after the fifth are lost, including those that come from splitting long ones.
  if (lines.size() > 5) lines.resize(5);
  Iva_Hover_Text& h = hover_texts[static_cast<std::size_t>(hover_text_count++)];
  h = Iva_Hover_Text{};
  h.escape_handle = origin_escape;
  h.left = last_field.left;
  h.right = last_field.right;
  h.top = last_field.top;
  h.bottom = last_field.bottom;
  h.line_count = static_cast<int>(lines.size());
  int widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::snprintf(h.lines[i], sizeof h.lines[i], "%s", lines[i].c_str());
    // Measured in font 4096, the same as the 0x1000 that the callback draws with, so the box fits
    // its text.
    widest = std::max(widest, Measure(h.lines[i], 4096) + 3);
  }
  // Each line takes 12 pixels and the margins 6: three lines give 42.
  h.height = 12 * h.line_count + 6;
  h.width = widest + 6;
  h.vertical = vertical;
  h.horizontal = horizontal;
}

int Iva_Get_Hover_Text_Count() { return hover_text_count; }

const Iva_Hover_Text* Iva_Get_Hover_Text(int index) {
  return index >= 0 && index < hover_text_count ? &hover_texts[static_cast<std::size_t>(index)] : nullptr;
}

int Iva_Add_Hover_Button(const Iva_Hover_Button& button) {
  if (!Has_Area() || !hover_on || hover_button_count >= kHoverButtons) return 0;
  Iva_Hover_Button& b = hover_buttons[static_cast<std::size_t>(hover_button_count++)];
  b = button;
  // The copy is bound to the area being filled; whatever handle the caller put in is overwritten.
  b.escape_handle = origin_escape;
  return 1;
}

int Iva_Get_Hover_Button_Count() { return hover_button_count; }

void Iva_Push_Hover_Area(int escape_handle, int area, int left, int top, int right, int bottom,
                         int* displacement_x, int* displacement_y) {
  if (hover_area_count >= kHoverAreas) return;
  hover_areas[static_cast<std::size_t>(hover_area_count++)] = {escape_handle, area, left, top, right, bottom,
                                                               displacement_x, displacement_y};
  // The first area installs the callback; further ones share it, since it looks through the whole
  // stack.
  if (hover_area_count == 1) {
    Define_Call_Allways_Function(Iva_Hover_Callback);
    Activate_Call_Allways_Function(hover_on);
  }
}

void Iva_Pop_Hover_Area() {
  if (hover_area_count <= 0) return;
  --hover_area_count;
  // With the last area gone, the screen under an open box is put back before the callback stops,
  // as no later call would do it.
  if (hover_area_count == 0) {
    Restore_Shown_Box();
    Activate_Call_Allways_Function(0);
  }
}

int Iva_Get_Hover_Area_Count() { return hover_area_count; }

void Iva_Enable_Hover(int flag) {
  hover_on = flag ? 1 : 0;
  // The callback runs only while hovering is on and at least one area is pushed.
  Activate_Call_Allways_Function(hover_on && hover_area_count > 0 ? 1 : 0);
}

int Iva_Hover_Enabled() { return hover_on; }

// Called repeatedly by the GUI library. The first half opens or closes the text box, the second
// switches the look of the buttons; both turn the mouse position into content coordinates of the
// area concerned.
void Iva_Hover_Callback() {
  bool over_any = false;
  for (int i = 0; i < hover_text_count; ++i) {
    const Iva_Hover_Text& t = hover_texts[static_cast<std::size_t>(i)];
    // Skips texts whose escape button is not in active state 1, so areas that are pushed but not
    // active do not react.
    if (ActivState_of_Button_PS(t.escape_handle) != 1) continue;
    const Hover_Area* h = Hover_Area_Of_Escape(t.escape_handle);
    if (!h) continue;
    int x = 0, y = 0;
    Mouse_In_Area(*h, &x, &y);
    if (x <= t.left || x >= t.right || y <= t.top || y >= t.bottom) continue;
    over_any = true;
    // An open box stays as it is while the mouse is over any hover text, even another one; it
    // closes once the mouse is over none.
    if (shown_text >= 0) break;
    int sx = 0, sy = 0;
    Sva_Inquire_Scroll(h->area, &sx, &sy);
    const int dx = h->dx ? *h->dx : 0, dy = h->dy ? *h->dy : 0;
    // From content to screen: area corner plus displacement plus field middle less scroll. With
    // 100, 20, a field from 30 to 70 and scroll 10 this is 160.
    const int centre = h->left + dx + (t.left + t.right) / 2 - sx;
    // Code 3 puts the box to the left of the field's middle, any other to the right; vertical code
    // 0 puts it above the field, any other below, with a gap of 5.
    const int bx = t.horizontal == 3 ? centre - t.width : centre;
    const int by = t.vertical == 0 ? h->top + dy + t.top - sy - 5 - t.height
                                   : h->top + dy + t.bottom - sy + 5;
    shown_box[0] = bx;
    shown_box[1] = by;
    shown_box[2] = bx + t.width;
    shown_box[3] = by + t.height;
    // The buffer is sized and the screen saved before the first drawing call, or the box itself
    // would be saved. At least one byte is kept even if the size query gives 0.
    saved_screen.assign(static_cast<std::size_t>(std::max(pxQSvR(bx, by, bx + t.width, by + t.height), 1)), 0);
    pxSvRc(bx, by, bx + t.width, by + t.height, saved_screen.data());
    const int colour = pxQFgc();
    pxFgc(WHITE_CI);
    pxRect(bx, by, bx + t.width, by + t.height);
    pxFgc(Nearest_RGB_Color(64, 64, 64));
    pxLine(bx, by, bx + t.width, by);
    pxLine(bx + t.width, by, bx + t.width, by + t.height);
    pxLine(bx + t.width, by + t.height, bx, by + t.height);
    pxLine(bx, by + t.height, bx, by);
    pxFgc(BLACK_CI);
    // Despite the names, Pop_RFont comes before the text, with the font number, and Push_RFont
    // after it.
    Pop_RFont(0x1000);
    for (int k = 0; k < t.line_count; ++k) pxText(bx + 3, by + 12 * (k + 1), t.lines[k]);
    Push_RFont();
    pxFgc(colour);
    shown_text = i;
    break;
  }
  if (!over_any) Restore_Shown_Box();
  // Hover buttons.
  int now = -1;
  // Stops at the first button hit, so with overlapping buttons the one added earlier wins. Here
  // the border counts as inside, unlike for the texts.
  for (int i = 0; i < hover_button_count && now < 0; ++i) {
    const Iva_Hover_Button& b = hover_buttons[static_cast<std::size_t>(i)];
    if (ActivState_of_Button_PS(b.escape_handle) != 1) continue;
    const Hover_Area* h = Hover_Area_Of_Escape(b.escape_handle);
    if (!h) continue;
    int x = 0, y = 0;
    Mouse_In_Area(*h, &x, &y);
    if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) now = i;
  }
  // Nothing is redrawn while the mouse stays on the same button or on none, which avoids flicker.
  if (now == shown_button) return;
  // Paints one button in either look at its present screen place; a button whose area has been
  // popped is left alone.
  auto draw = [](int index, bool hover) {
    const Iva_Hover_Button& b = hover_buttons[static_cast<std::size_t>(index)];
    const Hover_Area* h = Hover_Area_Of_Escape(b.escape_handle);
    if (!h) return;
    int sx = 0, sy = 0;
    Sva_Inquire_Scroll(h->area, &sx, &sy);
    const int ox = h->left + (h->dx ? *h->dx : 0) - sx, oy = h->top + (h->dy ? *h->dy : 0) - sy;
    int r = 0, g = 0, bl = 0;
    pxQCR(b.background, &r, &g, &bl);
    const char* bitmap = hover ? b.hover : b.normal;
    pxDrawPartialTransparentDIB(bitmap, 0, 0, b.right - b.left, b.bottom - b.top, ox + b.left,
                                oy + b.top, ox + b.right, oy + b.bottom, 0, 0, r, g, bl);
    if (b.text[0]) {
      const int font = hover ? (b.font | IVA_FONT_UNDERLINE) : b.font;
      pxFgc(b.text_colour);
      Pop_RFont(font & ~IVA_FONT_EFFECTS);
      pxText(ox + b.text_x, oy + b.text_y, b.text);
      // The underline bit shows as a second print one pixel to the right, which thickens the
      // letters.
      if (font & IVA_FONT_UNDERLINE) pxText(ox + b.text_x + 1, oy + b.text_y, b.text);
      Push_RFont();
    }
  };
  // The old index may lie beyond the count after a new fill has reset the buttons, hence the range
  // check. The old button gets its normal look before the new one is highlighted.
  if (shown_button >= 0 && shown_button < hover_button_count) draw(shown_button, false);
  shown_button = now;
  if (now >= 0) draw(now, true);
}

// World drawing.

void Iva_Set_World_Transform(double origin_x, double origin_y, double angle, double scale) {
  world.origin_x = origin_x;
  world.origin_y = origin_y;
  world.angle = angle;
  world.scale = scale;
}

double Iva_Get_World_Scale() { return world.scale; }

void Iva_World_To_Pixel(double* x, double* y) {
  if (!x || !y) return;
  // Scaled first, then shifted: with scale 2 and origin 10, world 30 becomes 50. The rotation that
  // follows turns by minus the angle, and the result is rounded to whole pixels.
  const double px = *x * world.scale - world.origin_x, py = *y * world.scale - world.origin_y;
  const double c = std::cos(world.angle), s = std::sin(world.angle);
  *x = Round_Half(c * px + s * py);
  *y = Round_Half(c * py - s * px);
}

// Undoes Iva_World_To_Pixel in reverse order: rotate back, add the origin, divide by the scale, so
// 50 gives 30 again with scale 2 and origin 10. The rounding cannot be undone, and with scale 0
// the values stay as they are.
void Iva_Pixel_To_World(double* x, double* y) {
  if (!x || !y || world.scale == 0.0) return;
  const double c = std::cos(world.angle), s = std::sin(world.angle);
  const double px = c * *x - s * *y, py = s * *x + c * *y;
  *x = (px + world.origin_x) / world.scale;
  *y = (py + world.origin_y) / world.scale;
}

double Iva_World_Length(double x1, double y1, double x2, double y2) {
  // Works on the by-value copies, so the result is the distance in pixels between the rounded end
  // points.
  Iva_World_To_Pixel(&x1, &y1);
  Iva_World_To_Pixel(&x2, &y2);
  return std::hypot(x2 - x1, y2 - y1);
}

void Iva_Set_Line_Drawing(int flag) { world.line_drawing = flag; }

void Iva_Draw_World_Line(double x1, double y1, double x2, double y2) {
  // Lines use the text colour, while boxes and filled polygons use the line colour; the
  // line-drawing flag silences lines only.
  if (!world.line_drawing || !Has_Area()) return;
  int a = 0, b = 0, c = 0, d = 0;
  World_Point(x1, y1, &a, &b);
  World_Point(x2, y2, &c, &d);
  Line_Element(a, b, c, d, text_colour);
}

// Built from four transformed lines, so it turns with the world angle, unlike Iva_Draw_World_Box,
// which stays parallel to the screen axes.
void Iva_Draw_World_Rectangle(double x1, double y1, double x2, double y2) {
  Iva_Draw_World_Line(x1, y1, x2, y1);
  Iva_Draw_World_Line(x2, y1, x2, y2);
  Iva_Draw_World_Line(x2, y2, x1, y2);
  Iva_Draw_World_Line(x1, y2, x1, y1);
}

void Iva_Draw_World_Box(double x1, double y1, double x2, double y2) {
  if (!Has_Area()) return;
  int a = 0, b = 0, c = 0, d = 0;
  World_Point(x1, y1, &a, &b);
  World_Point(x2, y2, &c, &d);
  // Sorted because rotation or a negative scale can swap the corners.
  Sva_Add_Rectangle(current_area, std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d),
                    line_colour);
}

void Iva_Draw_World_Circle(double x, double y, double r) {
  // 72 chords of 5 degrees each; every end point is transformed separately, so the circle follows
  // scale and origin.
  for (int k = 0; k < 72; ++k) {
    const double a1 = k * kPi / 36.0, a2 = (k + 1) * kPi / 36.0;
    Iva_Draw_World_Line(x + r * std::cos(a1), y + r * std::sin(a1), x + r * std::cos(a2),
                        y + r * std::sin(a2));
  }
}

void Iva_Draw_World_Arc(double x, double y, double r, double start, double end) {
  const double step = kPi / 36.0;
  double a = start;
  while (a < end) {
    // The last step is shortened to end exactly at `end`. An `end` not above `start` draws
    // nothing, as angles are not wrapped around.
    const double next = std::min(a + step, end);
    Iva_Draw_World_Line(x + r * std::cos(a), y + r * std::sin(a), x + r * std::cos(next),
                        y + r * std::sin(next));
    a = next;
  }
}

void Iva_Draw_World_Polyline(int n, const double* x, const double* y) {
  if (n < 1 || !x || !y) return;
  // Left open: the last point is not joined to the first, and a single point draws nothing.
  for (int i = 0; i + 1 < n; ++i) Iva_Draw_World_Line(x[i], y[i], x[i + 1], y[i + 1]);
}

void Iva_Draw_World_Disc(double x, double y, double r) {
  if (!Has_Area()) return;
  // The disc is stacked from boxes whose corners run over a quarter circle. The radius in world
  // units sets the fineness: 17 boxes below 10, 33 below 100, else 65.
  const double step = r < 10 ? kPi / 32 : r < 100 ? kPi / 64 : kPi / 128;
  // The small tolerance keeps the last box at 90 degrees, which summed-up rounding errors could
  // otherwise drop.
  for (double a = 0.0; a <= kPi / 2 + 1e-12; a += step) {
    const double dx = r * std::cos(a), dy = r * std::sin(a);
    Iva_Draw_World_Box(x - dx, y - dy, x + dx, y + dy);
  }
}

// Reads the block laid out by Iva_Fill_World_Polygon: count, colour, then all x and all y offsets.
// For three points the x values sit at 2 to 4 and the y values at 5 to 7.
void Iva_Fill_Polygon_Callback(int x1, int y1, int, int, const void* polygon) {
  const double* data = static_cast<const double*>(polygon);
  if (!data) return;
  const int n = static_cast<int>(data[0]);
  const int colour = static_cast<int>(data[1]);
  if (n < 1) return;
  std::vector<int> xy;
  for (int i = 0; i < n; ++i) {
    xy.push_back(x1 + static_cast<int>(data[2 + i]));
    xy.push_back(y1 + static_cast<int>(data[2 + n + i]));
  }
  const int saved = pxQFgc();
  pxFgc(colour);
  pxFill(n, xy.data());
  for (int i = 0; i < n; ++i) {
    // The index wraps to 0, so the outline drawn over the fill closes back to the first point.
    const int j = (i + 1) % n;
    pxLine(xy[static_cast<std::size_t>(2 * i)], xy[static_cast<std::size_t>(2 * i + 1)],
           xy[static_cast<std::size_t>(2 * j)], xy[static_cast<std::size_t>(2 * j + 1)]);
  }
  pxFgc(saved);
}

void Iva_Fill_World_Polygon(int n, const double* x, const double* y) {
  if (!Has_Area() || n < 1 || !x || !y) return;
  std::vector<int> px(static_cast<std::size_t>(n)), py(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) World_Point(x[i], y[i], &px[static_cast<std::size_t>(i)], &py[static_cast<std::size_t>(i)]);
  // The smallest x and y become the corner the offsets refer to: x values 40, 70 and 55 are stored
  // as 0, 30 and 15. The callback can then draw from whatever corner it is given.
  const int x1 = *std::min_element(px.begin(), px.end()), y1 = *std::min_element(py.begin(), py.end());
  const int x2 = *std::max_element(px.begin(), px.end()), y2 = *std::max_element(py.begin(), py.end());
  // n, colour, then the points relative to the top-left corner.
  std::vector<double> data{static_cast<double>(n), static_cast<double>(line_colour)};
  for (int v : px) data.push_back(v - x1);
  for (int v : py) data.push_back(v - y1);
  Sva_Add_User_Drawing_Data(current_area, x1, y1, x2, y2, data.data(), static_cast<int>(data.size()),
                            Iva_Fill_Polygon_Callback);
}

void Iva_Draw_World_Dimension(int mode, double x1, double y1, double x2, double y2,
                              double extension) {
  if (!Has_Area()) return;
  // The mode tells which points arrive in pixels: 0 both, 1 the first, 3 the second, any other
  // none. Those are first brought to world units, so that one path serves every mode below.
  if (mode == 0 || mode == 1) Iva_Pixel_To_World(&x1, &y1);
  if (mode == 0 || mode == 3) Iva_Pixel_To_World(&x2, &y2);
  double a = x1, b = y1, c = x2, d = y2;
  Iva_World_To_Pixel(&a, &b);
  Iva_World_To_Pixel(&c, &d);
  const double length = std::hypot(c - a, d - b);
  // Also guards the division: points that round to the same pixel have no direction, and nothing
  // is drawn.
  if (length <= 0.0) return;
  const double ux = (c - a) / length, uy = (d - b) / length;
  // The direction turned by a quarter: for a line running right, (1, 0), it is (0, 1), so a
  // positive extension points towards larger y.
  const double nx = -uy, ny = ux;
  const int colour = text_colour;
  // The points are pixels by now, so the elements are added directly; Iva_Draw_World_Line would
  // transform them a second time.
  auto line = [&](double p, double q, double r, double s) {
    if (world.line_drawing) Line_Element(Round_Half(p), Round_Half(q), Round_Half(r), Round_Half(s), colour);
  };
  line(a, b, c, d);
  for (double px : {0.0, 1.0}) {
    const double ex = a + px * (c - a), ey = b + px * (d - b);
    line(ex, ey, ex + nx * extension, ey + ny * extension);
    // End tick of 5 px across the line at 45 degrees.
    line(ex - 2.5 * (ux + nx), ey - 2.5 * (uy + ny), ex + 2.5 * (ux + nx), ey + 2.5 * (uy + ny));
  }
}

// Row grid and palettes.

void Iva_Reset_Row_Grid() {
  row_offset = 10.0;
  row_pitch = 20.0;
}

void Iva_Set_Row_Offset(double offset) { row_offset = offset; }
void Iva_Set_Row_Pitch(double pitch) { row_pitch = pitch; }
// Rows may be fractional: with the defaults row 3 is at 70 and row 2.5 at 60.
int Iva_Row_Y(double row) { return Round_Half(row * row_pitch + row_offset); }

namespace {
Palette& Made(Palette& p, bool a) {
  // The setters also come through here, so the defaults are in place before a colour is changed
  // and cannot overwrite it later.
  if (!p.made) {
    p.made = true;
    p.colour[0] = BLACK_CI;
    p.colour[1] = a ? Nearest_RGB_Color(132, 97, 66) : Nearest_RGB_Color(100, 72, 49);
    p.colour[2] = a ? Nearest_RGB_Color(64, 128, 192) : Nearest_RGB_Color(0, 0, 150);
  }
  return p;
}
// Out-of-range indices are pulled to the nearest slot: -1 gives 0 and 5 gives 2.
int Index(int i) { return i < 0 ? 0 : (i > 2 ? 2 : i); }
}  // namespace

void Iva_Set_Palette_A_Colour(int index, int colour) { Made(palette_a, true).colour[Index(index)] = colour; }
void Iva_Set_Palette_B_Colour(int index, int colour) { Made(palette_b, false).colour[Index(index)] = colour; }
int Iva_Get_Palette_A_Colour(int index) { return Made(palette_a, true).colour[Index(index)]; }
int Iva_Get_Palette_B_Colour(int index) { return Made(palette_b, false).colour[Index(index)]; }
