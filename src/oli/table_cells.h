// Cells of the output-list tables: numbers with factor, decimals and the
// special values, texts, single characters, running row numbers and chosen
// bars, each turned into one text that begins with a blank (two for texts),
// so that cells written one after the other stay separated.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/text_format.h"

// Room of a cell's output buffer (the terminating zero included).
inline constexpr int OLI_CELL_SIZE = 1000;

// Special values of report numbers, compared by the difference rounded to 2
// decimals: -1e100 and +1e100 unbounded, +2e100 "n.e.", +3e100 "auto",
// -2e100 "---", -3e100 blank. Returns the text printed at the right end of
// the cell, or null for an ordinary value.
const char* Oli_Special_Text(double value);
// True for +2e100, -2e100, +3e100 and -3e100 (skipped by extreme searches,
// automatic widths and sums).
bool Oli_Is_Skipped_Value(double value);
// Equal at the given decimals: the difference rounded is zero.
bool Oli_Equal_At(double a, double b, int decimals);

// The wrapper's opening and closing bytes of a number cell.
inline char* Oli_Open_Number_Cell(int underline, bool bold, char* p) {
  *p++ = ' ';
  if (underline || bold) {
    *p++ = '\xCE';
    *p++ = underline ? 'u' : 'b';
  }
  return p;
}

inline char* Oli_Close_Number_Cell(int underline, bool bold, char* p) {
  if (underline || bold) {
    *p++ = '\xCE';
    *p++ = 'r';
  }
  return p;
}

// The cells that make up nearly every row, written at `out` without a
// formatted call, byte for byte what Oli_Format_Cell_Marked gives them
// (without a footnote mark); each returns the end of the cell (no
// terminator), or null for a cell it leaves to Oli_Format_Cell_Marked. `out`
// needs room for width + 40 bytes.
// A number cell: the value raw * factor right-aligned in width (up to 900),
// underlined or bold; `dash_zero` for units in cm² (a zero shows a dash).
// Null for the special values, nan, magnitudes from 1e15 on and more than 15
// decimals. Inline: a long table writes thousands of them.
// Oli_Put_Fixed_Number_Cell is the same for a width from 0 to 900 and 0 to 15
// decimals (a table's column checks them once for all its rows).
[[gnu::always_inline]] inline char* Oli_Put_Fixed_Number_Cell(double raw, double factor,
                                                             int width, int decimals,
                                                             bool dash_zero, int underline,
                                                             int bold, char* out) {
  if (!(std::fabs(raw) < 1e99)) return nullptr;  // the marks, nan
  const double value = raw * factor;
  if (!(std::fabs(value) < 1e15)) return nullptr;
  std::uint64_t scaled;
  if (!Plat_Scaled_Integer(value, decimals, &scaled)) return nullptr;
  // The digits end 40 bytes in; the fixed-size copies below read up to 31
  // bytes and the digit writer writes up to 16 bytes behind their end.
  char text[80];
  char* const text_end = text + 40;
  char* body = Plat_Fixed_Digits_Backward(scaled, decimals, text_end);
  // A value that rounds to zero prints without a minus sign.
  if (std::signbit(value) && scaled != 0) *--body = '-';
  const int length = static_cast<int>(text_end - body);
  const int lead = width > length ? width - length : 0;
  char* p = Oli_Open_Number_Cell(underline, bold != 0, out);
  if (dash_zero && raw > -1e-8 && raw < 1e-8) {
    const int field = lead + length;
    std::memset(p, ' ', static_cast<std::size_t>(field));
    p[field / 2] = '-';
    p += field;
  } else {
    // Blanks and digits in fixed-size pieces (no library call); the pieces
    // may reach past the field into the room behind it.
    if (lead <= 16)
      std::memcpy(p, "                ", 16);
    else
      for (int i = 0; i < lead; i += 8) std::memcpy(p + i, "        ", 8);
    p += lead;
    std::memcpy(p, body, 32);  // the text is at most 18 bytes
    p += length;
  }
  return Oli_Close_Number_Cell(underline, bold != 0, p);
}

inline char* Oli_Put_Number_Cell(double raw, double factor, int width, int decimals,
                                 bool dash_zero, int underline, int bold, char* out) {
  if (decimals > 15) return nullptr;
  if (decimals < 0) decimals = 0;
  if (width < 0) width = 0;
  if (width > 900) width = 900;
  return Oli_Put_Fixed_Number_Cell(raw, factor, width, decimals, dash_zero, underline, bold, out);
}

// A running row number: row + first (first from the column's decimals).
inline char* Oli_Put_Row_Number_Cell(int row, int width, int decimals, int underline,
                                     int bold, char* out) {
  const long long number = static_cast<long long>(row) + (decimals > 0 ? decimals : 1);
  if (number < 0 || number > 999999999999LL) return nullptr;
  if (width < 0) width = 0;
  if (width > 900) width = 900;
  char digits[64];
  char* const end = digits + 24;
  char* first = Plat_Decimal_Digits_Backward(static_cast<std::uint64_t>(number), end);
  const int length = static_cast<int>(end - first);
  const int lead = width > length ? width - length : 0;
  char* p = Oli_Open_Number_Cell(underline, bold != 0, out);
  for (int i = 0; i < lead; i += 8) std::memcpy(p + i, "        ", 8);
  p += lead;
  std::memcpy(p, first, 32);  // at most 12 digits, 24 bytes into the buffer
  p += length;
  return Oli_Close_Number_Cell(underline, bold != 0, p);
}

// A text cell of a slot array (slots of text_size bytes); null for a text
// with formatting codes, a longer slot (decimals above text_size), a slot of
// more than 999 bytes or a width from 990 on.
inline char* Oli_Put_Text_Cell(const char* data, int row, int width, int text_size,
                               int decimals, char* out) {
  if (decimals > text_size || width >= 990) return nullptr;
  const char* slot =
      (data && text_size > 0) ? data + static_cast<std::size_t>(row) * text_size : "";
  const std::size_t size = text_size > 0 ? static_cast<std::size_t>(text_size) : 0;
  if (size > 999) return nullptr;  // a text that may be too long for a cell
  const std::size_t field = width > 1 ? static_cast<std::size_t>(width - 1) : 0;
  // The shown bytes in one pass (slots hold a few characters); formatting
  // codes take no room: such a text goes the general way.
  const std::size_t limit = size < field ? size : field;
  std::size_t shown = 0;
  for (; shown < limit && slot[shown]; ++shown)
    if (static_cast<unsigned char>(slot[shown]) == 0xCE) return nullptr;
  char* p = out;
  *p++ = ' ';
  *p++ = ' ';
  std::memcpy(p, slot, shown);
  p += shown;
  std::memset(p, ' ', field - shown);
  return p + (field - shown);
}

// Kind and data as in Oli_Table_Column; text_size is the slot size of texts.
char* Oli_Format_Cell(const char* kind, const void* data, int row, int width, int text_size,
                      int decimals, double factor, int underline, char* out);
// With the bold mark and the footnote mark of the row's identifier (or null).
char* Oli_Format_Cell_Marked(const char* kind, const void* data, int row, int width, int text_size,
                             int decimals, double factor, int underline, int bold, char* out,
                             const std::uint32_t* footnote_id);
