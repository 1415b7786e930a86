// Table options, transposed tables and the writer settings.
#include "oli/table_options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/rounding.h"
#include "base/utl.h"
#include "oli/oli_format.h"
#include "oli/table_cells.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/text_format.h"

namespace {
double line_width = 17.0;
char picture_folder[100] = "";

// Blanks up to the printed width.
std::string Padded(const std::string& text, int width) {
  // Counted in printed characters, so formatting codes inside the text do not shorten the padding.
  const int n = width - MT_String_Length(text.c_str());
  return n > 0 ? text + std::string(n, ' ') : text;
}
}  // namespace

void Oli_Init_Table_Options(Oli_Table_Options* record, int rows) {
  if (!record) return;
  // The fields are overwritten without a look at their old content, so a record that already owns
  // a mask must be freed before it is set up again.
  record->option_bits = 0;
  record->row_mask = nullptr;
  // Without rows the mask stays null, which the table writer takes as no mask at all.
  if (rows > 0) {
    record->row_mask = static_cast<std::int32_t*>(
        Utl_Alloc(nullptr, static_cast<std::size_t>(rows) * sizeof(std::int32_t)));
    for (int r = 0; r < rows; ++r) record->row_mask[r] = 1;
  }
  record->rule_flags = nullptr;
  record->half_rule_flags = nullptr;
  record->reference_column = -1;
}

void Oli_Free_Table_Options(Oli_Table_Options* record) {
  // Only the mask belongs to the record; the two rule arrays remain the caller's.
  if (record) Utl_Free(&record->row_mask);
}

void Oli_Write_Table_With_Options(FILE* file, int rows, int columns_used,
                                  const Oli_Table_Column* columns,
                                  const Oli_Table_Options* record) {
  const std::int32_t no_groups[3] = {0, 0, 0};
  if (record) {
    // These two settings are no arguments of OliTabelle but process-wide state. They must be set
    // before the call and reset after it, or the next table would take over this one's half rules
    // and reference column.
    Oli_Set_Table_Call_Options(record->half_rule_flags, record->reference_column);
    OliTabelle(file, columns_used, rows, columns, record->row_mask, record->rule_flags, 0,
               record->option_bits, no_groups, nullptr, 0, nullptr);
    Oli_Set_Table_Call_Options(nullptr, -1);
    return;
  }
  Oli_Table_Options temporary;
  Oli_Init_Table_Options(&temporary, rows);
  OliTabelle(file, columns_used, rows, columns, temporary.row_mask, temporary.rule_flags, 0,
             temporary.option_bits, no_groups, nullptr, 0, nullptr);
  Oli_Free_Table_Options(&temporary);
}

int Oli_Write_Table_Transposed(FILE* file, int column_count, int row_count,
                               const Oli_Transposed_Column* columns) {
  if (!file || column_count < 1 || row_count < 1 || !columns) return 0;
  char cell[OLI_CELL_SIZE];
  int header_width = 0, unit_width = 0, cell_width = 0;
  // First pass: the head and the column boundaries are written before any cell, so the widest
  // header, unit and cell must be known beforehand. The cells are formatted again when they are
  // printed.
  for (int k = 0; k < column_count; ++k) {
    const Oli_Transposed_Column& c = columns[k];
    header_width = std::max(header_width, MT_String_Length(c.header));
    unit_width = std::max(unit_width, MT_String_Length(c.kind));
    for (int r = 0; r < row_count; ++r) {
      Oli_Format_Cell(c.kind, c.data, r, c.width, c.width, c.decimals, c.factor, 0, cell);
      cell_width = std::max(cell_width, MT_String_Length(cell));
    }
  }
  OLI_setYPositionCM(file, 1, 0.1f);
  Oli_Put_Table_Head(file, 0, 0, 0, Oli_Lead::kBlank);
  // One boundary after the header, one after the unit and one between neighbouring rows: 3 rows
  // give 2 + 2 = 4, that is row_count + 1.
  Oli_Put_Column_Line(file, 0, 0, row_count + 1, Oli_Lead::kBlank);
  // With header width 12, unit width 4, cell width 9 and 3 rows the boundaries are 13, 19, 29 and
  // 39. The steps follow the blanks written around header and unit below and must change with
  // them.
  double boundary = header_width + 1;
  Utl_Fprintf(file, " %f", boundary);
  boundary = header_width + unit_width + 3;
  Utl_Fprintf(file, " %f", boundary);
  for (int r = 1; r < row_count; ++r) {
    // The measured width already holds a cell's leading blank; formatting at that width adds
    // another, hence the + 1.
    boundary += cell_width + 1;
    Utl_Fprintf(file, " %f", boundary);
  }
  Utl_Fprintf(file, "\n");
  for (int k = 0; k < column_count; ++k) {
    const Oli_Transposed_Column& c = columns[k];
    const bool bars = !std::string(c.kind).compare(0, 3, "GEW");
    // For bars the underline is opened again after the bold header, so that it runs on through the
    // blanks up to the unit field, where the closing code ends it. The unit itself is left empty
    // for them.
    const std::string head =
        (bars ? "╬u╬b"_cp : "╬b"_cp) + std::string(c.header) + (bars ? "╬r╬u"_cp : "╬r"_cp);
    Utl_Fprintf(file, " %s ", Padded(head, header_width).c_str());
    const std::string unit = (bars ? std::string() : std::string(c.kind)) + "╬r"_cp;
    Utl_Fprintf(file, " %s", Padded(unit, unit_width).c_str());
    for (int r = 0; r < row_count; ++r) {
      Oli_Format_Cell(c.kind, c.data, r, cell_width, cell_width, c.decimals, c.factor, 0, cell);
      Utl_Fprintf(file, "%s", cell);
    }
    // The rule separates lines, so the last one gets none.
    if (k < column_count - 1) Utl_Fprintf(file, " ╬{╬L 0 -1 -1 %f %f }"_cp, 1.0, 1.0);
    Utl_Fprintf(file, "\n");
  }
  Oli_Put_End_Of_Text(file);
  return OLI_setYPositionCM(file, 1, -0.4f);
}

std::int32_t Oli_Compare_Sign_Tolerant(double a, double b, std::int32_t decimals,
                                       double tolerance) {
  const double d = a - b;
  // Equality at the given decimals comes first; the tolerance only matters for values that differ
  // visibly.
  if (Round_To_Decimals(std::fabs(d), decimals) == 0.0) return '=';
  // The ratio is tried both ways, each only when its divisor does not round to zero at 5 decimals.
  // For 100 and 104 with tolerance 0.04 the first gives 0.04, which is not below it, but the
  // second gives about 0.038 and the values count as approximately equal.
  if ((Round_To_Decimals(std::fabs(a), 5) != 0.0 && std::fabs(1.0 - b / a) < tolerance) ||
      (Round_To_Decimals(std::fabs(b), 5) != 0.0 && std::fabs(1.0 - a / b) < tolerance))
    return static_cast<signed char>(0xF7);
  return Round_To_Decimals(d, decimals) < 0.0 ? '<' : '>';
}

double Oli_Get_Line_Width() {
  return line_width;
}
void Oli_Set_Line_Width(double cm) {
  line_width = cm;
}

void Oli_Set_Picture_Folder(const char* text) {
  // The text is copied, so the caller's string need not outlive the call; null empties the
  // setting.
  Plat_Snprintf(picture_folder, sizeof picture_folder, "%.99s", text ? text : "");
}

const char* Oli_Get_Picture_Folder() {
  // Points at the static buffer itself, so a later call of the setter changes what the caller
  // sees.
  return picture_folder;
}
