// Companions of the table writer: an options record and the table call that
// takes it, transposed tables (one line per data column), a comparison sign
// with relative tolerance, and two writer settings (line width and picture
// folder) that other writers of the output list read.
#pragma once

#include <cstdint>
#include <cstdio>

#include "oli/table_writer.h"

struct Oli_Table_Options {
  std::int32_t option_bits;       // OLI_TABLE_... (oli/table_writer.h)
  std::int32_t* row_mask;         // allocated by Oli_Init_Table_Options, every entry 1
  std::int32_t* rule_flags;       // null
  std::int32_t* half_rule_flags;  // null; per output position
  std::int32_t reference_column;  // -1
};

void Oli_Init_Table_Options(Oli_Table_Options* record, int rows);
void Oli_Free_Table_Options(Oli_Table_Options* record);
void Oli_Write_Table_With_Options(FILE* file, int rows, int columns_used,
                                  const Oli_Table_Column* columns, const Oli_Table_Options* record);

struct Oli_Transposed_Column {
  char header[45];
  char kind[15];
  std::int32_t width;
  std::int32_t decimals;
  const void* data;
  double factor;
};

// Returns the result of the last layout call (of no use to callers).
int Oli_Write_Table_Transposed(FILE* file, int column_count, int row_count,
                               const Oli_Transposed_Column* columns);

// '=', '<', '>' or the approximately-equal sign 0xF7 (returned as -9).
std::int32_t Oli_Compare_Sign_Tolerant(double a, double b, std::int32_t decimals, double tolerance);

// Line width in cm (17.0 at start), read by the marked-line and legend writers.
double Oli_Get_Line_Width();
void Oli_Set_Line_Width(double cm);

// Folder of the picture files, written before a picture's name (99 characters).
void Oli_Set_Picture_Folder(const char* text);
const char* Oli_Get_Picture_Folder();
