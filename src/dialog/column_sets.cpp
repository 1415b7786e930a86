// Column sets: layout, header row and legend of the input tables.
#include "dialog/column_sets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/text.h"
#include "base/utl.h"
#include "dialog/field_widgets.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "platform/oli_layout.h"
#include "platform/pixel.h"

namespace {

// Leaves columns and capacity alone, so callers must deal with the array themselves. The -1 for
// the line end means no wish for a longer header line.
void Clear_Integers(Iva_Column_Set* set) {
  set->top_value = 0;
  set->left_margin = 0;
  set->reserved = 0;
  set->first_flag = 1;
  set->second_flag = 1;
  set->unused_1 = set->unused_2 = 0;
  set->count = 0;
  set->header_line_end = -1;
}

// Returns an array of default columns, which the caller must store in place of old. A negative
// capacity counts as 0, and room for at least one column is requested so that the size is not
// zero.
Iva_Column* Allocate(Iva_Column* old, int capacity) {
  const int n = std::max(capacity, 0);
  auto* columns = static_cast<Iva_Column*>(
      Utl_Alloc(old, static_cast<std::size_t>(std::max(n, 1)) * sizeof(Iva_Column)));
  for (int i = 0; i < n; ++i) {
    columns[i] = Iva_Column{};
    // 68 is the default width plus the default gap (63 + 5), so the third column starts at 136.
    columns[i].x = 68 * i;
  }
  return columns;
}

// Rounds to the nearest integer, halves away from zero; the callers do the halving, so 31.5 gives
// 32.
int Half(double v) { return static_cast<int>(std::lround(v)); }

// Left end of a text of width w centred over the column.
int Centred(int x, const Iva_Column& c, int w, int font) {
  // Font effects widen the text by 2 pixels. For a column of 63 and a text of 20, the offset is 32
  // - 12 = 20 without effects and 32 - 13 = 19 with them.
  const int effects = (font & IVA_FONT_EFFECTS) ? 2 : 0;
  return x + c.x + Half(c.pixels / 2.0) - Half((w + 3 + effects) / 2.0);
}

// Steps 1 to 4 of the header; returns nothing, leaves font 0x1000 and grey
// or the header font as the caller restores them.
void Header(int x, int y, int count, const Iva_Column* columns, int line_end) {
  int on = 1;
  Iva_Set_Font(0x11000);
  Iva_Set_Text_Colour(BLACK_CI);
  for (int i = 0; i < count; ++i) {
    const Iva_Column& c = columns[i];
    if (c.subscript[0]) {
      const int w = Iva_Text_Width(c.symbol) +
                    Get_Text_Pixel_Width_Font(c.subscript, 0x1002);
      Iva_Add_Symbol(Centred(x, c, w, 0x11000), y - 31, c.symbol, c.subscript, &on);
    } else {
      Iva_Add_Label(Centred(x, c, Iva_Text_Width(c.symbol), 0x11000), y - 31, c.symbol, &on);
    }
  }
  // Without a unit in some column the whole unit line is skipped; the rule below keeps its place
  // at y - 9.
  bool units = false;
  for (int i = 0; i < count; ++i) units = units || columns[i].unit[0];
  if (units) {
    Iva_Set_Font(0x1000);
    Iva_Set_Text_Colour(Nearest_RGB_Color(160, 160, 164));
    for (int i = 0; i < count; ++i)
      if (columns[i].unit[0])
        Iva_Add_Label(Centred(x, columns[i], Iva_Text_Width(columns[i].unit), 0x1000), y - 15,
                      columns[i].unit, &on);
  }
  Iva_Set_Text_Colour(BLACK_CI);
  Iva_Set_Line_Drawing(1);
  Iva_Draw_World_Line(x, y - 9, line_end, y - 9);
}

}  // namespace

// The old columns pointer is passed to the allocator, so the set must be initialised before the
// first call: null or an earlier allocation.
void Iva_Init_Column_Set(Iva_Column_Set* set, int capacity) {
  if (!set) return;
  Clear_Integers(set);
  set->columns = Allocate(set->columns, capacity);
  set->capacity = std::max(capacity, 0);
}

// Resets the set's integers but fills the caller's own array; the set's columns and capacity stay
// as they were.
void Iva_Alloc_Column_Array(Iva_Column_Set* set, int capacity, Iva_Column** array) {
  if (!set || !array) return;
  Clear_Integers(set);
  *array = Allocate(*array, capacity);
}

void Iva_Add_Column(Iva_Column_Set* set, const char* title, const char* symbol,
                    const char* subscript, const char* unit, int characters, int minimum_pixels,
                    int gap) {
  if (!set || !set->columns || set->count >= set->capacity) return;
  Iva_Column& c = set->columns[set->count];
  c = Iva_Column{};
  std::snprintf(c.title, sizeof c.title, "%.100s", title ? title : "");
  std::snprintf(c.symbol, sizeof c.symbol, "%.50s", symbol ? symbol : "");
  std::snprintf(c.subscript, sizeof c.subscript, "%.10s", subscript ? subscript : "");
  std::snprintf(c.unit, sizeof c.unit, "%.20s", unit ? unit : "");
  // Taken before count is raised, so it covers the earlier columns only: margin 10 and one column
  // of 63 + 5 put the next at 78. A margin changed later does not move columns already added.
  c.x = Iva_Get_Column_Set_Width(set);
  c.characters = characters;
  // Estimates 8 pixels per symbol character and 6 per subscript character: 2 and 3 characters give
  // 34, so a minimum of 63 wins.
  c.pixels = std::max(8 * MT_String_Length(c.symbol) + 6 * MT_String_Length(c.subscript),
                      minimum_pixels);
  c.gap = gap;
  ++set->count;
}

int Iva_Get_Column_Set_Width(const Iva_Column_Set* set) {
  if (!set) return 0;
  int width = set->left_margin;
  for (int i = 0; i < set->count && set->columns; ++i)
    width += set->columns[i].pixels + set->columns[i].gap;
  return width;
}

void Iva_Free_Column_Set(Iva_Column_Set* set) {
  if (!set) return;
  // Zeroed so that later calls see an empty set: nothing is added, and the width is the left
  // margin.
  set->count = 0;
  set->capacity = 0;
  Utl_Free(&set->columns);
}

void Iva_Draw_Column_Headers(int x, int y, const Iva_Column_Set* set) {
  if (!set) return;
  const int font = Iva_Get_Font(), colour = Iva_Get_Text_Colour();
  // header_line_end is a position in the area, like x plus the width, and can lengthen the line
  // but not shorten it.
  const int end = std::max(x + Iva_Get_Column_Set_Width(set), set->header_line_end);
  Header(x, y, set->columns ? set->count : 0, set->columns, end);
  Iva_Set_Font(font);
  Iva_Set_Text_Colour(colour);
}

// Works on a bare array, whose last entry must be the rightmost column as it sets the line's end.
// Unlike Iva_Draw_Column_Headers it does not restore the caller's font and colour.
void Iva_Draw_Column_Header_Row(int x, int y, int, int count, const Iva_Column* columns) {
  if (!columns || count < 1) return;
  const Iva_Column& last = columns[count - 1];
  Header(x, y, count, columns, x + last.x + last.pixels + last.gap);
  Iva_Set_Font(4096);
  Iva_Set_Text_Colour(BLACK_CI);
}

void Iva_Draw_Column_Legend(int x, int y, int count, const Iva_Column* columns) {
  Iva_Set_Text_Colour(Nearest_RGB_Color(128, 128, 128));
  Iva_Set_Font(0x1000);
  if (!columns) return;
  // The titles start at one common indent, at least 50: a symbol of 5 and a subscript of 3
  // characters need 40 + 18 + 5 = 63.
  int indent = 50;
  for (int i = 0; i < count; ++i)
    if (columns[i].title[0])
      indent = std::max(indent, 8 * static_cast<int>(std::strlen(columns[i].symbol)) +
                                    6 * static_cast<int>(std::strlen(columns[i].subscript)) + 5);
  int on = 1;
  for (int i = 0; i < count; ++i) {
    // A column without a title takes no line, so the legend has no gaps.
    if (!columns[i].title[0]) continue;
    if (columns[i].subscript[0])
      Iva_Add_Symbol(x, y, columns[i].symbol, columns[i].subscript, &on);
    else
      Iva_Add_Label(x, y, columns[i].symbol, &on);
    Iva_Add_Label(x + indent, y, columns[i].title, &on);
    y += 18;
  }
}
