// Table writer of the output list: OliTabelle writes one "#SHOWTABLE" block
// whose lines are laid out in fixed character columns from an array of column
// descriptors that point at the cell data.
#pragma once

#include <cstdint>
#include <cstdio>

// One column of a table. Kinds: "TXT" texts (fixed-size slots), "CHAR" single
// characters, "GEW" bar positions (Bew_Position, oli/bar_position.h), "ZZ" the
// running row number; any other kind is a number column and the kind text is
// its unit. For "TXT" and "GEW" the kind from its fifth character on is the
// unit shown.
struct Oli_Table_Column {
  char upper_header[100];  // group header; "=" continues the group before
  char header[75];         // '-' first: flush left, '+' first: flush right
  char kind[45];
  std::int32_t width;     // minimum cell width; for texts also the slot size
  std::int32_t decimals;  // "ZZ": first row number when positive; "TXT": a larger slot size
  const void* data;
  std::int32_t stride;  // > 0: bytes from one value to the next inside caller records
  double factor;
  std::int32_t underline_mode;    // 0 none, 1 largest, 2 largest |v|, 3 smallest and largest |v|,
  std::int32_t bold_mode;         // -1 smallest, -2 smallest |v|; others outside -2..3 as 1
  const std::int32_t* bold_rows;  // nonzero entry: that row's cell is bold
  std::int32_t sum;               // nonzero: the column is summed in a sum row
  const std::uint32_t* footnote_ids;  // key-registry identifier of each row's cell
};

// (Re)allocates n descriptors through the allocation layer into *columns,
// presets them and records n as the column count OliTabelle accepts.
void Oli_Alloc_Columns(int n, Oli_Table_Column** columns);
// Releases descriptors of Oli_Alloc_Columns; the recorded count becomes 0.
void Oli_Free_Columns(Oli_Table_Column** columns);
int Oli_Get_Allocated_Columns();
// The preset of one descriptor.
void Oli_Preset_Column(Oli_Table_Column* column);
// Fills a descriptor's texts (cut to their fields), width, decimals, data,
// stride and factor; the other members keep their values.
void Oli_Set_Column(Oli_Table_Column* column, const char* upper_header, const char* header,
                    const char* kind, int width, int decimals, const void* data, int stride,
                    double factor);

int Oli_Column_Is_Numeric(const Oli_Table_Column* column);
bool Oli_Kind_Is_Text(const char* kind);        // "TXT..."
bool Oli_Kind_Is_Bars(const char* kind);        // "GEW..."
bool Oli_Kind_Is_Char(const char* kind);        // exactly "CHAR"
bool Oli_Kind_Is_Row_Number(const char* kind);  // exactly "ZZ"

void Oli_Set_Table_Row_Limit(int n);
int Oli_Get_Table_Row_Limit();
// The row limit and call options back to their state at the start of a process.
void Oli_Reset_Table_Settings();

// Set for the duration of one table call by Oli_Write_Table_With_Options.
void Oli_Set_Table_Call_Options(const std::int32_t* half_rule_flags, int reference_column);

// Option bits of a table (argument options), or-ed together.
inline constexpr int OLI_TABLE_NO_UNITS = 0x1;        // no unit line (column line: "1 0" for "1 1")
inline constexpr int OLI_TABLE_SKIP_ZERO_ROWS = 0x2;  // no row whose numbers all round to zero
inline constexpr int OLI_TABLE_NO_SHIFTS = 0x4;       // no +0.1 cm before, -0.4 cm after the block
inline constexpr int OLI_TABLE_LINE_TAIL = 0x8;       // " 0 0 0 0 0 0 0 2" after the column line
inline constexpr int OLI_TABLE_TYPICAL_ROWS = 0x10;   // only first, last, extreme, turning-point,
                                                      // sign-change and jump rows
inline constexpr int OLI_TABLE_FIT_VALUES = 0x20;    // number columns as wide as their widest value
inline constexpr int OLI_TABLE_LAYOUT_FLAGS = 0x40;  // layout flags 0x280 before, 0x380 after
inline constexpr int OLI_TABLE_NARROW_HEADERS = 0x80;  // header and unit texts do not widen columns
inline constexpr int OLI_TABLE_EXTREME_ROWS = 0x100;   // only each number column's largest and
                                                       // smallest row
inline constexpr int OLI_TABLE_REVERSED = 0x200;       // rows in reverse order

// Selectors of a table-wide extreme cell (argument selector), searched over
// the number columns of the printed rows. A selector within +-columns_used
// marks nothing; any other positive one underlines the largest value, any
// other negative one the smallest.
inline constexpr int OLI_SELECT_NONE = 0;
inline constexpr int OLI_SELECT_MAX_BOLD = 999;             // largest value bold
inline constexpr int OLI_SELECT_MIN_MAX_UNDERLINED = 9999;  // largest and smallest underlined
inline constexpr int OLI_SELECT_MIN_MAX_BOLD = 999999;      // largest and smallest bold
inline constexpr int OLI_SELECT_MIN_BOLD = -999;            // smallest value bold

// Writes one table (options OLI_TABLE_..., selector OLI_SELECT_...). Stops the
// program with its message when columns_used exceeds the allocated count.
void OliTabelle(FILE* file, int columns_used, int rows, const Oli_Table_Column* columns,
                const std::int32_t* row_mask, const std::int32_t* rule_flags, int selector,
                int options, const std::int32_t* group_counts, const char* const* group_texts,
                int note_count, const char* const* notes);

// The same with the capacity given by the caller instead of the recorded count
// (for writers that keep their own descriptor arrays).
void Oli_Write_Table(FILE* file, int capacity, int columns_used, int rows,
                     const Oli_Table_Column* columns, const std::int32_t* row_mask,
                     const std::int32_t* rule_flags, int selector, int options,
                     const std::int32_t* group_counts, const char* const* group_texts,
                     int note_count, const char* const* notes);
