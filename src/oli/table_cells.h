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

// Kind and data as in Oli_Table_Column; text_size is the slot size of texts.
char* Oli_Format_Cell(const char* kind, const void* data, int row, int width, int text_size,
                      int decimals, double factor, int underline, char* out);
// With the bold mark and the footnote mark of the row's identifier (or null).
char* Oli_Format_Cell_Marked(const char* kind, const void* data, int row, int width, int text_size,
                             int decimals, double factor, int underline, int bold, char* out,
                             const std::uint32_t* footnote_id);
