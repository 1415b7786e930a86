// Table writer of the output list.
//
// OliTabelle copies the caller's descriptors, chooses the rows to print,
// finds the marked cells and the sums, widens the columns for headers, units
// and values, builds the header lines and writes the block row by row through
// the cell formatter (oli/table_cells.h). The header lines grow with the
// table; nothing is cut however many wide columns a table has.
#include "oli/table_writer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/rounding.h"
#include "base/utl.h"
#include "oli/oli_format.h"
#include "oli/table_cells.h"
#include "oli/table_keys.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/text_format.h"

namespace {

int allocated_columns = 0;
constexpr int kDefaultRowLimit = 100;
int Oli_Table_Row_Limit = kDefaultRowLimit;
const std::int32_t* Oli_Table_Half_Rule_Flags = nullptr;
int Oli_Table_Reference_Column = -1;

// The values of a number column: in place, one every step doubles (a
// column of packed values, or a field of an array of records).
struct Column_Values {
  const double* first = nullptr;
  std::ptrdiff_t step = 1;
  double operator[](std::ptrdiff_t r) const { return first[r * step]; }
};

struct Work_Column {
  Oli_Table_Column c;
  bool numeric = false;
  std::vector<double> copy;    // number columns the formatter reads, or without data, packed
  Column_Values values;        // number columns: rows of values
  std::vector<char> texts;     // text columns with a stride, packed
  const void* data = nullptr;  // what the cells read
  int text_size = 0;
  int width = 0;
  int auto_width = 0;
  std::vector<int> underline_rows;
  std::vector<int> bold_mark_rows;
  double sum = -2e100;
};

bool Contains(const std::vector<int>& rows, int row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

const char* Unit_Of(const Oli_Table_Column& c) {
  if (Oli_Kind_Is_Text(c.kind) || Oli_Kind_Is_Bars(c.kind))
    return std::strlen(c.kind) > 3 ? c.kind + 4 : "";
  if (Oli_Kind_Is_Char(c.kind) || Oli_Kind_Is_Row_Number(c.kind)) return "";
  return c.kind;
}

std::string Blanks(long n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : "";
}

long Half_Away(double x) {
  return std::lround(x);
}

// Rows marked by a marking mode, searched over the selected rows.
std::vector<int> Mark_Rows(const Column_Values& v, int count, const std::vector<char>& selected,
                           int mode) {
  if (mode == 0) return {};
  if (mode < -2 || mode > 3) mode = 1;
  auto search = [&](bool largest, bool absolute) {
    double best = largest ? (absolute ? -1.0 : -1e100) : 1e100;
    int row = -1;
    for (int r = 0; r < count; ++r) {
      if (!selected[r] || Oli_Is_Skipped_Value(v[r])) continue;
      const double x = absolute ? std::fabs(v[r]) : v[r];
      if (largest ? x > best : x < best) {
        best = x;
        row = r;
      }
    }
    return row;
  };
  std::vector<int> rows;
  switch (mode) {
    case 1:
      rows = {search(true, false)};
      break;
    case 2:
      rows = {search(true, true)};
      break;
    case 3:
      rows = {search(false, true), search(true, true)};
      break;
    case -1:
      rows = {search(false, false)};
      break;
    case -2:
      rows = {search(false, true)};
      break;
  }
  rows.erase(std::remove(rows.begin(), rows.end(), -1), rows.end());
  return rows;
}

void Append_Blanks(std::string* out, long n) {
  if (n > 0) out->append(static_cast<std::size_t>(n), ' ');
}

// Blanks, "╬r" and the text, placed in a cell of the given width, appended.
void Append_Placed(std::string* out, const char* text, long blanks, int width) {
  const int printed = Oli_Text_Width(text);
  const long trail = width + 1 - (blanks + printed) - (MT_String_Length(text) - printed);
  Append_Blanks(out, blanks);
  out->append("╬r"_cp);
  out->append(text);
  Append_Blanks(out, trail);
}

// A centred text, shifted right to end `decimals` characters before the cell's
// right edge when that lies further right, appended.
void Append_Centred(std::string* out, const char* text, int width, int decimals) {
  const int printed = Oli_Text_Width(text);
  long blanks = Half_Away((width - printed) / 2.0);
  if (decimals > 0) blanks = std::max<long>(blanks, width + 1 - decimals - printed);
  Append_Placed(out, text, std::max<long>(blanks, 0), width);
}

// Copies the descriptors and the values they point at, so that the writer
// reads packed rows whatever the caller's stride.
std::vector<Work_Column> Copy_Columns(const Oli_Table_Column* columns, int columns_used,
                                      int rows) {
  std::vector<Work_Column> cols(columns_used);
  for (int k = 0; k < columns_used; ++k) {
    Work_Column& w = cols[k];
    w.c = columns[k];
    w.numeric = Oli_Column_Is_Numeric(&w.c);
    w.data = w.c.data;
    w.text_size = w.c.width;
    if (w.numeric) {
      // A column with a stride of whole doubles (a field of an array of
      // records) is read in place as well.
      const std::size_t stride = static_cast<std::size_t>(std::max(w.c.stride, 0));
      if (w.c.data && w.c.stride <= 0) {
        w.values = {static_cast<const double*>(w.c.data), 1};  // packed already: read in place
      } else if (w.c.data && stride % sizeof(double) == 0 &&
                 reinterpret_cast<std::uintptr_t>(w.c.data) % alignof(double) == 0) {
        w.values = {static_cast<const double*>(w.c.data),
                    static_cast<std::ptrdiff_t>(stride / sizeof(double))};
      } else {
        w.copy.assign(rows, -3e100);
        if (w.c.data)
          for (int r = 0; r < rows; ++r)
            std::memcpy(
                &w.copy[r],
                static_cast<const char*>(w.c.data) + static_cast<std::size_t>(r) * w.c.stride,
                sizeof(double));
        w.values = {w.copy.data(), 1};
      }
      w.data = nullptr;  // the formatter takes a number cell's value (Write_Rows)
    } else if (Oli_Kind_Is_Text(w.c.kind) && w.c.stride > 0 && w.c.data) {
      w.text_size = std::max(w.c.width, w.c.decimals);
      if (w.text_size < 1) w.text_size = 1;
      w.texts.assign(static_cast<std::size_t>(rows) * w.text_size, '\0');
      for (int r = 0; r < rows; ++r) {
        const char* from =
            static_cast<const char*>(w.c.data) + static_cast<std::size_t>(r) * w.c.stride;
        std::memcpy(&w.texts[static_cast<std::size_t>(r) * w.text_size], from,
                    strnlen(from, w.text_size - 1));
      }
      w.data = w.texts.data();
    }
  }
  return cols;
}

// The rows to print: all, or (typical or extreme rows) the extremes of each
// number column and (typical rows) the first and last row, turning points,
// sign changes and steps of the reference column; the caller's mask takes
// rows out.
std::vector<char> Select_Rows(const std::vector<Work_Column>& cols, int rows, int options,
                              const std::int32_t* row_mask) {
  const int columns_used = static_cast<int>(cols.size());
  std::vector<char> selected(rows, 0);
  if (options & (OLI_TABLE_TYPICAL_ROWS | OLI_TABLE_EXTREME_ROWS)) {
    for (const Work_Column& w : cols) {
      if (!w.numeric) continue;
      int hi = -1, lo = -1;
      for (int r = 0; r < rows; ++r) {
        const double v = w.values[r];
        if (v > -1e100 && (hi < 0 || v > w.values[hi])) hi = r;
        if (v < 1e100 && (lo < 0 || v < w.values[lo])) lo = r;
      }
      if (hi >= 0) selected[hi] = 1;
      if (lo >= 0) selected[lo] = 1;
    }
  }
  if (options & OLI_TABLE_TYPICAL_ROWS) {
    selected[0] = selected[rows - 1] = 1;
    const int rc = Oli_Table_Reference_Column;
    const Work_Column* ref =
        (rc >= 0 && rc < columns_used && cols[rc].numeric) ? &cols[rc] : nullptr;
    for (const Work_Column& w : cols) {
      if (!w.numeric) continue;
      const int dec = std::max(0, w.c.decimals);
      const Column_Values v = w.values;
      for (int i = 1; i <= rows - 2; ++i) {
        const double d = v[i] - v[i - 1];
        const double e = v[i + 1] - v[i];
        const bool d_nonzero = Round_To_Decimals(std::fabs(d), dec) != 0.0;
        const bool e_nonzero = Round_To_Decimals(std::fabs(e), dec) != 0.0;
        if (d_nonzero && e_nonzero && ((d < 0 && e >= 0) || (e < 0 && d >= 0))) selected[i] = 1;
        if (Round_To_Decimals(std::fabs(v[i]), dec) != 0.0 &&
            Round_To_Decimals(std::fabs(v[i - 1]), dec) != 0.0 && ((v[i] < 0) != (v[i - 1] < 0)))
          selected[i - 1] = selected[i] = 1;
        if (ref && d_nonzero &&
            Oli_Equal_At(ref->values[i], ref->values[i - 1], std::max(0, ref->c.decimals)))
          selected[i - 1] = selected[i] = 1;
      }
    }
  }
  if (!(options & (OLI_TABLE_TYPICAL_ROWS | OLI_TABLE_EXTREME_ROWS)))
    std::fill(selected.begin(), selected.end(), 1);
  if (row_mask)
    for (int r = 0; r < rows; ++r)
      if (row_mask[r] == 0) selected[r] = 0;
  return selected;
}

// Marks, sums and (fitted to the values) the automatic widths of the number
// columns.
void Mark_And_Sum(std::vector<Work_Column>* columns, const std::vector<char>& selected, int rows,
                  int options) {
  for (Work_Column& w : *columns) {
    if (Oli_Kind_Is_Row_Number(w.c.kind) && rows > 0) {
      // A counter column is as wide as its largest number (1000 load cases:
      // four digits), so that its numbers and the columns after stay in line.
      const long last = static_cast<long>(rows) - 1 + (w.c.decimals > 0 ? w.c.decimals : 1);
      w.auto_width = static_cast<int>(std::to_string(last).size());
    }
    if (!w.numeric) continue;
    w.underline_rows = Mark_Rows(w.values, rows, selected, w.c.underline_mode);
    w.bold_mark_rows = Mark_Rows(w.values, rows, selected, w.c.bold_mode);
    if (w.c.sum) {
      w.sum = 0.0;
      for (int r = 0; r < rows; ++r) {
        const double p = w.values[r] * w.c.factor;
        if (Oli_Equal_At(p, -2e100, 3) || Oli_Equal_At(p, -3e100, 3) || Oli_Equal_At(p, 3e100, 3))
          continue;
        if (Oli_Equal_At(p, 2e100, 3)) {
          w.sum = 2e100;
          break;
        }
        w.sum += p;
      }
    }
    if (options & OLI_TABLE_FIT_VALUES) {
      int best = -1;
      for (int r = 0; r < rows; ++r) {
        if (!selected[r] || Oli_Is_Skipped_Value(w.values[r])) continue;
        if (best < 0 || std::fabs(w.values[r]) > std::fabs(w.values[best])) best = r;
      }
      if (best >= 0) {
        char text[OLI_CELL_SIZE];
        formatNumber(w.values[best] * w.c.factor, 0, std::min(w.c.width, 900), 0, w.c.decimals,
                     text);
        w.auto_width = MT_String_Length(text) + 1;
      }
    }
  }
}

// Widths of the columns (widened for header and unit unless narrow headers
// are asked for) and the column boundaries of the block head.
std::vector<double> Set_Widths(std::vector<Work_Column>* columns, int options) {
  std::vector<double> boundaries;
  const int columns_used = static_cast<int>(columns->size());
  int pos = 0;
  for (int k = 0; k < columns_used; ++k) {
    Work_Column& w = (*columns)[k];
    const char* head = w.c.header;
    if (head[0] == '-' || head[0] == '+') ++head;
    int width = w.c.width;
    if (!(options & OLI_TABLE_NARROW_HEADERS)) {
      const int hw = Oli_Text_Width(head) + (k > 0 ? 1 : 0);
      width = std::max({width, hw, Oli_Text_Width(Unit_Of(w.c)) + 1});
    }
    width = std::max(width, w.auto_width);
    if (w.c.footnote_ids) width += Oli_Widest_Key();
    w.width = width;
  }
  // A group head wider than its columns widens the last of them, so that
  // it stands over its own columns.
  if (!(options & OLI_TABLE_NARROW_HEADERS))
    for (int k = 0; k < columns_used; ++k) {
      const char* u = (*columns)[k].c.upper_header;
      if (!u[0] || !std::strcmp(u, "=")) continue;
      int last = k, span = (*columns)[k].width;
      while (last + 1 < columns_used && !std::strcmp((*columns)[last + 1].c.upper_header, "="))
        span += 1 + (*columns)[++last].width;
      (*columns)[last].width += std::max(MT_String_Length(u) - span, 0);
    }
  for (int k = 0; k < columns_used; ++k) {
    pos = std::min(pos + (*columns)[k].width + 1, 256);
    if (k < columns_used - 1) boundaries.push_back(pos);
  }
  return boundaries;
}

// The cells the extreme selector marks: beyond the column count it picks the
// largest (positive selectors) and smallest (the min-max selectors, negative
// ones) value of all number columns, bold or underlined as the selector says.
struct Selector_Cells {
  int max_col = -1, max_row = -1, min_col = -1, min_row = -1;
  bool bold = false;
  bool Hits(int k, int r) const {
    return (k == max_col && r == max_row) || (k == min_col && r == min_row);
  }
};

Selector_Cells Find_Selector_Cells(const std::vector<Work_Column>& cols,
                                   const std::vector<char>& selected, int rows, int selector) {
  Selector_Cells s;
  const int columns_used = static_cast<int>(cols.size());
  if (selector > columns_used || selector < -columns_used) {
    const bool want_max = selector > columns_used;
    const bool want_min = selector == OLI_SELECT_MIN_MAX_UNDERLINED ||
                          selector == OLI_SELECT_MIN_MAX_BOLD || selector < -columns_used;
    s.bold = selector == OLI_SELECT_MAX_BOLD || selector == OLI_SELECT_MIN_MAX_BOLD ||
             selector == OLI_SELECT_MIN_BOLD;
    for (int k = 0; k < columns_used; ++k) {
      if (!cols[k].numeric) continue;
      for (int r = 0; r < rows; ++r) {
        if (!selected[r]) continue;
        const double v = cols[k].values[r];
        if (Oli_Is_Skipped_Value(v)) continue;
        if (want_max && (s.max_col < 0 || v > cols[s.max_col].values[s.max_row])) {
          s.max_col = k;
          s.max_row = r;
        }
        if (want_min && (s.min_col < 0 || v < cols[s.min_col].values[s.min_row])) {
          s.min_col = k;
          s.min_row = r;
        }
      }
    }
  }
  return s;
}

// The upper header line (spanning columns marked "="), the header line and
// the unit line.
struct Header_Lines {
  std::string upper, header, units;
  bool any_upper = false;
};

Header_Lines Build_Header_Lines(const std::vector<Work_Column>& cols) {
  Header_Lines h;
  const int columns_used = static_cast<int>(cols.size());
  std::size_t room = 0;
  for (const Work_Column& w : cols) room += static_cast<std::size_t>(std::max(w.width, 0)) + 48;
  int lead = 0;  // characters of the columns before the first group head
  for (int k = 0; k < columns_used; ++k) {
    const Work_Column& w = cols[k];
    const char* u = w.c.upper_header;
    if (!h.any_upper) {
      if (!u[0]) {
        lead += w.width + 1;
        continue;
      }
      h.any_upper = true;
      h.upper.reserve(room + static_cast<std::size_t>(lead));
      Append_Blanks(&h.upper, lead);
    }
    if (!std::strcmp(u, "=")) continue;
    int span = w.width;
    for (int d = k + 1; d < columns_used && !std::strcmp(cols[d].c.upper_header, "="); ++d)
      span += 1 + cols[d].width;
    const int length = MT_String_Length(u);
    const long pad = std::max<long>(Half_Away((span - length) / 2.0), 0);
    Append_Blanks(&h.upper, pad);
    h.upper.append("╬r"_cp);
    h.upper.append(u);
    Append_Blanks(&h.upper, span + 1 - pad - length);
  }
  h.header.reserve(room);
  h.units.reserve(room);
  for (const Work_Column& w : cols) {
    const char* hd = w.c.header;
    if (hd[0] == '-')
      Append_Placed(&h.header, hd + 1, 1, w.width);
    else if (hd[0] == '+')
      Append_Placed(&h.header, hd + 1,
                    std::max<long>(w.width - (Oli_Text_Width(hd + 1) - 1), 0), w.width);
    else
      Append_Centred(&h.header, hd, w.width, w.c.decimals);
    const char* unit = Unit_Of(w.c);
    if (Oli_Text_Width(unit) == 0)
      Append_Blanks(&h.units, w.width + 1);
    else
      Append_Centred(&h.units, unit, w.width, w.c.decimals);
  }
  return h;
}

// The block head: keyword, group lines, column line, boundaries and the
// header lines (the unit line unless the caller leaves units out).
void Write_Block_Head(FILE* file, int columns_used, int options, const std::int32_t* group_counts,
                      const char* const* group_texts, const std::vector<double>& boundaries,
                      const Header_Lines& h) {
  if (group_counts && group_texts) {
    const int g[3] = {std::max(group_counts[0], 0), std::max(group_counts[1], 0),
                      std::max(group_counts[2], 0)};
    Oli_Put_Table_Head(file, g[0], g[1], g[2], Oli_Lead::kBlank);
    for (int t = 0; t < g[0] + g[1] + g[2]; ++t)
      Utl_Fprintf(file, " %s\n", group_texts[t] ? group_texts[t] : "");
  } else {
    Oli_Put_Table_Head(file, 0, 0, 0, Oli_Lead::kBlank);
  }
  // The rest of the head in one write.
  std::string text;
  text.reserve(64 + boundaries.size() * 12 + h.upper.size() + h.header.size() + h.units.size());
  constexpr std::size_t kRoom = 64;
  char number[kRoom];
  // What a short formatted number took of `number`.
  auto taken = [](int n) {
    return n > 0 ? std::min(static_cast<std::size_t>(n), kRoom - 1) : std::size_t{0};
  };
  text.append(number, taken(Plat_Snprintf(number, sizeof number, " %d %d -1 -1 %d",
                                          h.any_upper ? 2 : 1,
                                          (options & OLI_TABLE_NO_UNITS) ? 0 : 1,
                                          columns_used - 1)));
  if (options & OLI_TABLE_LINE_TAIL) text += " 0 0 0 0 0 0 0 2";
  text += '\n';
  if (columns_used > 1) {
    for (double b : boundaries) {
      // " %f" of a boundary: a whole number of characters, its digits and six zeros.
      if (b >= 0.0 && b < 1e9 && !std::signbit(b) && b == static_cast<double>(static_cast<int>(b))) {
        char* const end = number + sizeof number;
        char* first = Plat_Int_Digits_Backward(static_cast<int>(b), end);
        *--first = ' ';
        text.append(first, static_cast<std::size_t>(end - first));
        text.append(".000000");
      } else {
        text.append(number, taken(Plat_Snprintf(number, sizeof number, " %f", b)));
      }
    }
    text += '\n';
  }
  auto add_line = [&](const std::string& line) {
    text += ' ';
    text += line;
    text += '\n';
  };
  if (h.any_upper) add_line(h.upper);
  add_line(h.header);
  if (!(options & OLI_TABLE_NO_UNITS)) add_line(h.units);
  Plat_Fwrite(text.data(), text.size(), file);
}

// The selected rows (reversed or with rows of zeros left out as the options
// say), each with its half rule and the caller's rule after it.
void Write_Rows(FILE* file, const std::vector<Work_Column>& cols,
                const std::vector<char>& selected, int rows, int options,
                const Selector_Cells& sel, const std::int32_t* rule_flags) {
  const int columns_used = static_cast<int>(cols.size());
  std::vector<int> printed;
  printed.reserve(static_cast<std::size_t>(rows));
  for (int n = 0; n < rows; ++n) {
    const int r = (options & OLI_TABLE_REVERSED) ? rows - 1 - n : n;
    if (!selected[r]) continue;
    if (options & OLI_TABLE_SKIP_ZERO_ROWS) {
      bool all_zero = true;
      for (const Work_Column& w : cols)
        if (w.numeric && Round_To_Decimals(std::fabs(w.values[r] * w.c.factor),
                                           std::max(0, w.c.decimals)) != 0.0)
          all_zero = false;
      if (all_zero) continue;
    }
    printed.push_back(r);
  }
  // How each column's cells are made: the plain cells of a column without
  // footnote marks are written in place, any other through the formatter.
  // What is the same for all rows of a column is settled here once.
  enum class Cell_Way { kFormatter, kNumber, kNumber2, kRowNumber, kText };
  struct Plan {
    Cell_Way way = Cell_Way::kFormatter;
    bool dash_zero = false;  // a zero in cm² shows a dash
    bool marks = false;      // some cell of the column may be bold or underlined
    bool text = false;
    int width = 0;           // in-place number cells: 0 to 900
    int decimals = 0;        // in-place number cells: 0 to 15
    double factor = 1.0;
    Column_Values values;
  };
  std::vector<Plan> plans(cols.size());
  std::size_t room = 2 * 64 + 2;  // the rules and the line end
  for (int k = 0; k < columns_used; ++k) {
    const Work_Column& w = cols[k];
    Plan& plan = plans[k];
    plan.text = Oli_Kind_Is_Text(w.c.kind);
    if (!w.c.footnote_ids) {
      if (w.numeric) {
        if (w.c.decimals == 2) plan.way = Cell_Way::kNumber2;
        else if (w.c.decimals <= 15) plan.way = Cell_Way::kNumber;
      } else if (Oli_Kind_Is_Row_Number(w.c.kind)) {
        plan.way = Cell_Way::kRowNumber;
      } else if (plan.text) {
        plan.way = Cell_Way::kText;
      }
    }
    plan.dash_zero = std::strstr(w.c.kind, "cm╬/2"_cp) != nullptr;
    plan.marks = w.c.bold_rows != nullptr ||
                 (!plan.text && (!w.underline_rows.empty() || !w.bold_mark_rows.empty() ||
                                 k == sel.max_col || k == sel.min_col));
    plan.width = std::min(std::max(w.width, 0), 900);
    plan.decimals = std::max(w.c.decimals, 0);
    plan.factor = w.c.factor;
    plan.values = w.values;
    room += static_cast<std::size_t>(std::min(std::max(w.width, 0), 1000)) + 48;
  }
  // The rules as "%f" writes their widths.
  const std::string half_rule = "\n ╬{╬L 0 -1 -1 0.500000 0.500000 }"_cp;
  const std::string full_rule = " ╬{╬L 0 -1 -1 1.000000 1.000000 }"_cp;
  // The rows are built one after the other in one buffer that goes out in
  // pieces of some kilobytes (a long table has thousands of rows). It keeps
  // room for a row of in-place cells; a cell of the formatter may widen it.
  const std::size_t kPiece = printed.size() > 16 ? 16384 : 0;
  std::vector<char> line(room + kPiece);
  std::size_t pending = 0;  // bytes of whole rows waiting in the buffer
  auto write_pending = [&] {
    if (file && pending) Plat_Fwrite(line.data(), pending, file);
    pending = 0;
  };
  char cell[OLI_CELL_SIZE];
  const Work_Column* const col_data = cols.data();
  const Plan* const plan_data = plans.data();
  for (std::size_t p = 0; p < printed.size(); ++p) {
    const int r = printed[p];
    if (pending + room > line.size()) write_pending();
    char* end = line.data() + pending;
    for (int k = 0; k < columns_used; ++k) {
      const Work_Column& w = col_data[k];
      const Plan& plan = plan_data[k];
      int underline = 0, bold = 0;
      if (plan.marks) {
        const bool flagged = w.c.bold_rows && w.c.bold_rows[r];
        bold = flagged ? 1 : 0;
        if (!plan.text) {
          const bool selector_hit = sel.Hits(k, r);
          underline = Contains(w.underline_rows, r) || (selector_hit && !sel.bold);
          bold = Contains(w.bold_mark_rows, r) || (selector_hit && sel.bold) || flagged;
        }
      }
      char* cell_end = nullptr;
      switch (plan.way) {
        case Cell_Way::kNumber2:
          // Two decimals, the most usual: the digits' road known beforehand.
          cell_end = plan.marks
                         ? Oli_Put_Fixed_Number_Cell(plan.values[r], plan.factor, plan.width, 2,
                                                     plan.dash_zero, underline, bold, end)
                         : Oli_Put_Fixed_Number_Cell(plan.values[r], plan.factor, plan.width, 2,
                                                     plan.dash_zero, 0, 0, end);
          break;
        case Cell_Way::kNumber:
          // Without marks the wrapper is known: a cell of its own kind.
          cell_end = plan.marks
                         ? Oli_Put_Fixed_Number_Cell(plan.values[r], plan.factor, plan.width,
                                                     plan.decimals, plan.dash_zero, underline,
                                                     bold, end)
                         : Oli_Put_Fixed_Number_Cell(plan.values[r], plan.factor, plan.width,
                                                     plan.decimals, plan.dash_zero, 0, 0, end);
          break;
        case Cell_Way::kRowNumber:
          cell_end = Oli_Put_Row_Number_Cell(r, w.width, w.c.decimals, underline, bold, end);
          break;
        case Cell_Way::kText:
          cell_end = Oli_Put_Text_Cell(static_cast<const char*>(w.data), r, w.width,
                                       w.text_size, w.c.decimals, end);
          break;
        case Cell_Way::kFormatter:
          break;
      }
      if (!cell_end) {
        // A number cell is given its value alone (the column may be read
        // with a stride): the formatter reads no more of it.
        const double value = w.numeric ? w.values[r] : 0.0;
        Oli_Format_Cell_Marked(w.c.kind, w.numeric ? &value : w.data, w.numeric ? 0 : r, w.width,
                               w.text_size, w.c.decimals, w.c.factor, underline, bold, cell,
                               w.c.footnote_ids ? &w.c.footnote_ids[r] : nullptr);
        const std::size_t length = std::strlen(cell);
        const std::size_t used = static_cast<std::size_t>(end - line.data());
        if (used + length + room > line.size()) {
          line.resize(used + length + room);
          end = line.data() + used;
        }
        std::memcpy(end, cell, length);
        cell_end = end + length;
      }
      end = cell_end;
    }
    if (Oli_Table_Half_Rule_Flags && Oli_Table_Half_Rule_Flags[p]) {
      std::memcpy(end, half_rule.data(), half_rule.size());
      end += half_rule.size();
    }
    if (rule_flags && rule_flags[r] && p + 1 < printed.size()) {
      std::memcpy(end, full_rule.data(), full_rule.size());
      end += full_rule.size();
    }
    *end++ = '\n';
    pending = static_cast<std::size_t>(end - line.data());
    if (pending >= kPiece) write_pending();
  }
  write_pending();
}

// The sum row under a rule, when a column sums: the sum sign in the first
// column without a sum, "n.e." for a sum that cannot be formed.
void Write_Sum_Row(FILE* file, const std::vector<Work_Column>& cols) {
  bool any_sum = false;
  for (const Work_Column& w : cols) any_sum = any_sum || w.c.sum;
  if (!any_sum) return;
  char cell[OLI_CELL_SIZE];
  std::string line;
  bool marked = false;
  for (const Work_Column& w : cols) {
    std::string field;
    if (w.sum == -2e100) {
      field = Blanks(w.width);
      if (!marked) {
        const int at = Oli_Kind_Is_Row_Number(w.c.kind) ? w.width - 1 : 1;
        if (at >= 0 && at < static_cast<int>(field.size())) field[at] = kOliSignSum[0];
        marked = true;
      }
    } else if (w.sum == 2e100) {
      field = std::string(Oli_Special_Text(2e100));
      if (static_cast<int>(field.size()) < w.width)
        field = Blanks(w.width - field.size()) + field;
    } else {
      formatNumber(w.sum, 0, std::min(w.width, 900), 0, w.c.decimals, cell);
      field = cell;
    }
    line += " " + field;
  }
  char rule[64];
  Plat_Snprintf(rule, sizeof rule, " ╬{╬L 0 -1 -1 %f %f }"_cp, 0.0, 0.0);
  Utl_Fprintf(file, "%s%s\n", line.c_str(), rule);
}

// Footnotes of the key registry, then the caller's notes, under the block.
void Write_Footnotes(FILE* file, int note_count, const char* const* notes) {
  const int keys = Oli_Count_Keys();
  if (keys > 0) {
    OLI_reserveSpaceCM(file, static_cast<float>(keys * 0.286));
    OLI_setYPositionCM(file, 1, -0.114f);
    for (int i = 0; i < keys; ++i) {
      const Oli_Key_Entry* e = Oli_Get_Key(i);
      if (e->flags > 0) Oli_Write_Block_Line(file, "╬/%s╬r %s"_cp, e->key, e->text);
    }
    OLI_setYPositionCM(file, 1, 0.228f);
    OLI_setMarginsCM(file, 1, static_cast<float>(Oli_Get_Left_Margin()),
                     static_cast<float>(Oli_Get_Right_Margin()));
  }
  if (note_count > 0 && notes) {
    OLI_reserveSpaceCM(file, static_cast<float>(note_count * 0.286));
    OLI_setYPositionCM(file, 1, -0.19f);
    for (int i = 0; i < note_count; ++i) Oli_Write_Block_Line(file, "%s", notes[i] ? notes[i] : "");
    OLI_setYPositionCM(file, 1, 0.19f);
  }
}

void Write_Table(FILE* file, int capacity, int columns_used, int rows,
                 const Oli_Table_Column* columns, const std::int32_t* row_mask,
                 const std::int32_t* rule_flags, int selector, int options,
                 const std::int32_t* group_counts, const char* const* group_texts, int note_count,
                 const char* const* notes) {
  if (!file || columns_used < 1 || rows < 1 || !columns) {
    if (options & OLI_TABLE_LAYOUT_FLAGS) OLI_setFlags(file, OLI_FLAGS_TEXT);
    return;
  }
  if (columns_used > capacity) {
    Msg_Set_Mode(0);
    Msg_Print("%s",
              "Fehler in Funktion 'OliTabelle': zu wenig Spalten allociert! -> Programmabbruch");
    std::exit(0);
  }
  if (options & OLI_TABLE_LAYOUT_FLAGS) OLI_setFlags(file, OLI_FLAGS_TABLE);
  if (rows >= Oli_Table_Row_Limit) OLI_setFlags(file, OLI_FLAGS_TABLE);

  std::vector<Work_Column> cols = Copy_Columns(columns, columns_used, rows);
  const std::vector<char> selected = Select_Rows(cols, rows, options, row_mask);
  Mark_And_Sum(&cols, selected, rows, options);
  const std::vector<double> boundaries = Set_Widths(&cols, options);
  const Selector_Cells sel = Find_Selector_Cells(cols, selected, rows, selector);
  const Header_Lines header = Build_Header_Lines(cols);

  if (!(options & OLI_TABLE_NO_SHIFTS)) OLI_setYPositionCM(file, 1, 0.1f);
  Write_Block_Head(file, columns_used, options, group_counts, group_texts, boundaries, header);
  Write_Rows(file, cols, selected, rows, options, sel, rule_flags);
  Write_Sum_Row(file, cols);
  Oli_Put_End_Of_Text(file);
  if (!(options & OLI_TABLE_NO_SHIFTS)) OLI_setYPositionCM(file, 1, -0.4f);

  Write_Footnotes(file, note_count, notes);
  if (options & OLI_TABLE_LAYOUT_FLAGS) OLI_setFlags(file, OLI_FLAGS_TEXT);
}

}  // namespace

namespace {

// A text into a field of `size` bytes, cut to fit, as "%s" would put it.
void Copy_Cut(char* field, std::size_t size, const char* text) {
  const std::size_t n = text ? strnlen(text, size - 1) : 0;
  if (n) std::memcpy(field, text, n);
  field[n] = '\0';
}

}  // namespace

void Oli_Preset_Column(Oli_Table_Column* column) {
  if (!column) return;
  std::memset(column, 0, sizeof *column);
  std::strcpy(column->header, "Nr");
  std::strcpy(column->kind, "ZZ");
  column->width = 4;
  column->stride = -1;
  column->factor = 1.0;
}

void Oli_Set_Column(Oli_Table_Column* column, const char* upper_header, const char* header,
                    const char* kind, int width, int decimals, const void* data, int stride,
                    double factor) {
  if (!column) return;
  Copy_Cut(column->upper_header, sizeof column->upper_header, upper_header);
  Copy_Cut(column->header, sizeof column->header, header);
  Copy_Cut(column->kind, sizeof column->kind, kind);
  column->width = width;
  column->decimals = decimals;
  column->data = data;
  column->stride = stride;
  column->factor = factor;
}

void Oli_Alloc_Columns(int n, Oli_Table_Column** columns) {
  if (!columns) return;
  if (n < 1) n = 1;
  void* block = Mem_Realloc(__FILE__, __LINE__, "Oli_Alloc_Columns", *columns,
                            static_cast<std::size_t>(n) * sizeof(Oli_Table_Column));
  *columns = static_cast<Oli_Table_Column*>(Utl_Check_Alloc(block));
  for (int k = 0; k < n; ++k) Oli_Preset_Column(&(*columns)[k]);
  allocated_columns = n;
}

void Oli_Free_Columns(Oli_Table_Column** columns) {
  if (!columns || !*columns) return;
  Mem_Free(__FILE__, __LINE__, "Oli_Free_Columns", *columns);
  *columns = nullptr;
  allocated_columns = 0;
}

int Oli_Get_Allocated_Columns() {
  return allocated_columns;
}

bool Oli_Kind_Is_Text(const char* kind) {
  return kind && !std::strncmp(kind, "TXT", 3);
}
bool Oli_Kind_Is_Bars(const char* kind) {
  return kind && !std::strncmp(kind, "GEW", 3);
}
bool Oli_Kind_Is_Char(const char* kind) {
  return kind && !std::strncmp(kind, "CHAR", 5);
}
bool Oli_Kind_Is_Row_Number(const char* kind) {
  return kind && !std::strncmp(kind, "ZZ", 3);
}

int Oli_Column_Is_Numeric(const Oli_Table_Column* column) {
  if (!column) return 0;
  const char* kind = column->kind;
  return (Oli_Kind_Is_Text(kind) || Oli_Kind_Is_Bars(kind) || Oli_Kind_Is_Char(kind) ||
          Oli_Kind_Is_Row_Number(kind))
             ? 0
             : 1;
}

void Oli_Set_Table_Row_Limit(int n) {
  Oli_Table_Row_Limit = n;
}
int Oli_Get_Table_Row_Limit() {
  return Oli_Table_Row_Limit;
}

void Oli_Reset_Table_Settings() {
  Oli_Table_Row_Limit = kDefaultRowLimit;
  Oli_Set_Table_Call_Options(nullptr, -1);
}

void Oli_Set_Table_Call_Options(const std::int32_t* half_rules, int reference) {
  Oli_Table_Half_Rule_Flags = half_rules;
  Oli_Table_Reference_Column = reference;
}

void Oli_Write_Table(FILE* file, int capacity, int columns_used, int rows,
                     const Oli_Table_Column* columns, const std::int32_t* row_mask,
                     const std::int32_t* rule_flags, int selector, int options,
                     const std::int32_t* group_counts, const char* const* group_texts,
                     int note_count, const char* const* notes) {
  try {
    Write_Table(file, capacity, columns_used, rows, columns, row_mask, rule_flags, selector,
                options, group_counts, group_texts, note_count, notes);
  } catch (const std::bad_alloc&) {
    Utl_Out_Of_Memory();
  }
}

void OliTabelle(FILE* file, int columns_used, int rows, const Oli_Table_Column* columns,
                const std::int32_t* row_mask, const std::int32_t* rule_flags, int selector,
                int options, const std::int32_t* group_counts, const char* const* group_texts,
                int note_count, const char* const* notes) {
  Oli_Write_Table(file, allocated_columns, columns_used, rows, columns, row_mask, rule_flags,
                  selector, options, group_counts, group_texts, note_count, notes);
}
