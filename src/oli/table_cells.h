// Cells of the output-list tables: numbers with factor, decimals and the
// special values, texts, single characters, running row numbers and chosen
// bars, each turned into one text that begins with a blank (two for texts),
// so that cells written one after the other stay separated.
#pragma once

#include <cstdint>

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

// The cells that make up nearly every row, written at `out` without a
// formatted call, byte for byte what Oli_Format_Cell_Marked gives them
// (without a footnote mark); each returns the end of the cell (no
// terminator), or null for a cell it leaves to Oli_Format_Cell_Marked. `out`
// needs room for width + 40 bytes.
// A number cell: the value raw * factor right-aligned in width (up to 900),
// underlined or bold; `dash_zero` for units in cm² (a zero shows a dash).
// Null for the special values, nan, magnitudes from 1e15 on and more than 15
// decimals.
char* Oli_Put_Number_Cell(double raw, double factor, int width, int decimals, bool dash_zero,
                          int underline, int bold, char* out);
// A running row number: row + first (first from the column's decimals).
char* Oli_Put_Row_Number_Cell(int row, int width, int decimals, int underline, int bold,
                              char* out);
// A text cell of a slot array (slots of text_size bytes); null for a text
// with formatting codes, a longer slot (decimals above text_size) or a width
// from 990 on.
char* Oli_Put_Text_Cell(const char* data, int row, int width, int text_size, int decimals,
                        char* out);

// Kind and data as in Oli_Table_Column; text_size is the slot size of texts.
char* Oli_Format_Cell(const char* kind, const void* data, int row, int width, int text_size,
                      int decimals, double factor, int underline, char* out);
// With the bold mark and the footnote mark of the row's identifier (or null).
char* Oli_Format_Cell_Marked(const char* kind, const void* data, int row, int width, int text_size,
                             int decimals, double factor, int underline, int bold, char* out,
                             const std::uint32_t* footnote_id);
