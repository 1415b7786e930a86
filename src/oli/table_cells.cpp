// Cell formatter of the output-list tables.
#include "oli/table_cells.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/rounding.h"
#include "oli/bar_position.h"
#include "oli/oli_format.h"
#include "oli/table_keys.h"
#include "oli/table_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/text_format.h"

namespace {

// w blanks with the text placed so that it ends at the field's end.
std::string Right_Aligned(const std::string& text, int width) {
  // A text as wide as the field or wider is returned whole; nothing is cut here.
  if (width <= static_cast<int>(text.size())) return text;
  return std::string(width - text.size(), ' ') + text;
}

std::string Number_Text(double value, int width, int decimals) {
  char buffer[OLI_CELL_SIZE];
  // The width is capped at 900 so that the padded field stays below the 1000 bytes of the buffer.
  formatNumber(value, 0, width > 900 ? 900 : width, 0, decimals, buffer);
  return buffer;
}

std::string Text_Cell(const void* data, int row, int width, int text_size, int decimals) {
  int layout_width = width;
  int cut = 0;
  // Decimals above the slot size replace it: slots then lie that many bytes apart, and the text is
  // laid out at that width and cut back at the end. With width 10, slot size 10 and decimals 15,
  // the layout width is 15 and the cut 5.
  if (decimals > text_size) {
    text_size = decimals;
    layout_width = decimals;
    cut = decimals - width;
  }
  std::string cell;
  const char* slot = (data && text_size > 0) ? static_cast<const char*>(data) +
                                                   static_cast<std::size_t>(row) * text_size
                                             : "";
  // The search stops at the slot's end, so a text that fills its slot needs no terminating zero.
  const std::size_t length = strnlen(slot, text_size > 0 ? static_cast<std::size_t>(text_size) : 0);
  if (length > 999) {
    cell = "?????";
  } else {
    // One byte less than the width, because two blanks lead: the cell comes to width + 1 bytes, as
    // a number cell does with its single blank.
    const std::size_t field = layout_width > 1 ? static_cast<std::size_t>(layout_width - 1) : 0;
    std::string text(slot, length < field ? length : field);
    cell.assign(2, ' ');
    cell += text;
    cell.append(field - text.size(), ' ');
  }
  // Formatting codes take no room: one blank for each byte they hold.
  const std::size_t visible = static_cast<std::size_t>(MT_String_Length(cell.c_str()));
  if (visible < cell.size()) cell.append(cell.size() - visible, ' ');
  // Taken from the end, so a long text loses its tail. In the example above 2 + 14 bytes less 5
  // leave 11, again width + 1.
  if (cut > 0) cell.resize(cell.size() > static_cast<std::size_t>(cut) ? cell.size() - cut : 0);
  return cell;
}

std::string Bar_Cell(const void* data, int row, int width) {
  std::string text;
  // Missing data and a bar count of zero both leave the text empty, which gives a blank cell; a
  // negative count prints dashes.
  if (data) {
    const Bew_Position& bars = static_cast<const Bew_Position*>(data)[row];
    if (bars.bar_count < 0) {
      text = "---  ";
    } else if (bars.bar_count > 0) {
      const int index = bars.diameter_index;
      // An index outside the table prints a diameter of 0 instead of reading past the table.
      const double diameter =
          (index >= 0 && index < BEW_DIAMETER_COUNT) ? 1000.0 * Bew_Diameter_Table[index] : 0.0;
      char buffer[128];
      if (bars.bundle_size >= 2)
        Plat_Snprintf(buffer, sizeof buffer, " ╬b%s%d %s %.0f %der Bnd.╬r"_cp, "╬u"_cp,
                      bars.bar_count, kOliSignDiameter, diameter, bars.bundle_size);
      else
        Plat_Snprintf(buffer, sizeof buffer, " ╬b%s%d %s %.0f╬r"_cp, "╬u"_cp, bars.bar_count,
                      kOliSignDiameter, diameter);
      text = buffer;
    }
  }
  // Measured in printed characters, so that the formatting codes do not shift the cell. With width
  // 20 and 14 printed characters, 7 blanks go in front and the cell prints 21 wide. A text wider
  // than the column is kept whole.
  const int n = width - MT_String_Length(text.c_str());
  return n >= 0 ? std::string(n + 1, ' ') + text : text;
}

// The wrapper of number and row-number cells.
std::string Wrap(const std::string& field, int underline, bool bold) {
  // Underlining wins over bold when both are asked for. The separating blank stays outside the
  // codes and is not underlined.
  if (underline) return " ╬u"_cp + field + "╬r"_cp;
  if (bold) return " ╬b"_cp + field + "╬r"_cp;
  return " " + field;
}

// Drops up to n leading blanks, keeping formatting codes; never a digit.
std::string Drop_Leading_Blanks(const std::string& cell, int n) {
  std::string out;
  std::size_t i = 0;
  int dropped = 0;
  // With n = 2, " ╬u   12.5╬r" becomes "╬u  12.5╬r": the blank before the code and one behind it
  // go, and the code itself is copied. The first other byte, or a blank beyond n, ends the loop.
  while (i < cell.size()) {
    // 0xCE opens a two-byte code; the second test keeps a lone one at the end from being read as a
    // pair.
    if (static_cast<unsigned char>(cell[i]) == 0xCE && i + 1 < cell.size()) {
      out.append(cell, i, 2);
      i += 2;
      continue;
    }
    if (cell[i] == ' ' && dropped < n) {
      ++dropped;
      ++i;
      continue;
    }
    break;
  }
  out.append(cell, i, std::string::npos);
  return out;
}

char* Format(const char* kind, const void* data, int row, int width, int text_size, int decimals,
             double factor, int underline, bool marked, int bold, char* out,
             const std::uint32_t* footnote_id) {
  if (!out) return out;
  if (!kind) kind = "";
  std::string cell;
  bool number_like = false;
  if (Oli_Kind_Is_Text(kind)) {
    cell = Text_Cell(data, row, width, text_size, decimals);
  } else if (Oli_Kind_Is_Char(kind)) {
    // At least one character wide, so that the middle position exists; with width 5 the character
    // lands at index 2.
    const int w = width > 0 ? width : 1;
    std::string field(w, ' ');
    const char c = data ? static_cast<const char*>(data)[row] : ' ';
    // A zero byte is left as a blank, since it would end the finished text early.
    if (c) field[w / 2] = c;
    cell = " " + field;
  } else if (Oli_Kind_Is_Bars(kind)) {
    cell = Bar_Cell(data, row, width);
  } else if (Oli_Kind_Is_Row_Number(kind)) {
    // For this kind the decimals carry the number of the first row: 5 numbers the rows 5, 6, 7,
    // while 0 or less starts at 1.
    const int first = decimals > 0 ? decimals : 1;
    char buffer[OLI_CELL_SIZE];
    formatNumber(row + first, 0, width > 900 ? 900 : width, 0, 0, buffer);
    cell = Wrap(buffer, underline, marked && bold);
    number_like = true;
  } else {
    // Without data the value is the blank mark, which the lookup below turns into an empty cell.
    const double raw = data ? static_cast<const double*>(data)[row] : -3e100;
    number_like = true;
    // Tested before the factor is applied, because a scaled mark would no longer be recognised.
    // Special texts can be bold but are not underlined.
    if (const char* special = Oli_Special_Text(raw)) {
      const std::string field = Right_Aligned(special, width);
      cell = (marked && bold) ? " ╬b"_cp + field + "╬r"_cp : " " + field;
    } else if (!(marked && footnote_id)) {
      // The common cell, a plain number, straight into out (it cannot outgrow it).
      const bool dash_zero = std::strstr(kind, "cm╬/2"_cp) != nullptr;
      // Null means the fast writer declined, for example at a scaled magnitude of 1e15 or with
      // more than 15 decimals; the general formatting below then does the work. The fast writer
      // sets no terminator, so it is added here.
      if (char* end = Oli_Put_Number_Cell(raw, factor, width, decimals, dash_zero, underline,
                                          marked && bold, out)) {
        *end = '\0';
        return out;
      }
      char field[OLI_CELL_SIZE];
      formatNumber(raw * factor, 0, width > 900 ? 900 : width, 0, decimals,
                   field);
      std::size_t length = std::strlen(field);
      // The raw value decides, not the printed digits: a small value that merely rounds to 0.00
      // keeps its digits, and only one within 1e-8 of zero shows the dash.
      if (raw > -1e-8 && raw < 1e-8 && length > 0 && dash_zero) {
        std::memset(field, ' ', length);
        field[length / 2] = '-';
      }
      const char* open = underline ? " ╬u"_cp : (marked && bold) ? " ╬b"_cp : " ";
      const bool close = underline || (marked && bold);
      char* p = out;
      for (const char* c = open; *c; ++c) *p++ = *c;
      std::memcpy(p, field, length);
      p += length;
      if (close) {
        const char* end = "╬r"_cp;
        for (const char* c = end; *c; ++c) *p++ = *c;
      }
      *p = '\0';
      return out;
    } else {
      // A cell with a footnote is built as a string, because the mark still has to be joined to it
      // and leading blanks may be taken out.
      std::string field = Number_Text(raw * factor, width, decimals);
      if (std::strstr(kind, "cm╬/2"_cp) && raw > -1e-8 && raw < 1e-8) {
        for (char& c : field) c = ' ';
        field[field.size() / 2] = '-';
      }
      cell = Wrap(field, underline, marked && bold);
    }
  }
  if (marked && footnote_id) {
    Oli_Key_Entry* entry = Oli_Find_Key(*footnote_id);
    // Formatting has a side effect here: the table writer prints only footnotes whose count is
    // above zero, so each formatted mark keeps its footnote in the list.
    if (entry) ++entry->flags;
    // An identifier that is not registered gives an empty mark, only the codes.
    const std::string mark = "╬/"_cp + std::string(entry ? entry->key : "") + "╬r"_cp;
    if (Oli_Count_Keys() > 0) {
      const int widest = Oli_Widest_Key();
      // The mark stands to the right of the number, so its room is taken from the blanks on the
      // left. Other kinds of cell grow by the widest key instead.
      if (number_like) cell = Drop_Leading_Blanks(cell, widest);
      cell += mark;
      // Shorter marks are filled up to the widest key, so that the following columns stay in line:
      // a widest key of 3 and a mark of 1 add 2 blanks.
      const int pad = widest - MT_String_Length(mark.c_str());
      if (pad > 0) cell += std::string(pad, ' ');
    } else {
      cell += mark;
    }
  }
  // Cut to the cell's room as "%s" into OLI_CELL_SIZE bytes would.
  const std::size_t length = strnlen(cell.c_str(), OLI_CELL_SIZE - 1);
  std::memcpy(out, cell.data(), length);
  out[length] = '\0';
  return out;
}

}  // namespace

bool Oli_Equal_At(double a, double b, int decimals) {
  // The difference is rounded, not each value: 1.004 and 1.006 are equal at 2 decimals, although
  // they would print as 1.00 and 1.01. Negative decimals count as 0.
  return Round_To_Decimals(std::fabs(a - b), decimals < 0 ? 0 : decimals) == 0.0;
}

const char* Oli_Special_Text(double value) {
  static const struct {
    double value;
    const char* text;
  } kSpecial[] = {{-1e100, "-\xEC  "}, {1e100, " \xEC  "}, {2e100, "n.e. "},
                  {3e100, "auto"},     {-2e100, "---"},    {-3e100, "    "}};
  // The marks lie at 1e100 and beyond: an ordinary value is none of them.
  if (std::fabs(value) < 1e99) return nullptr;
  // Doubles near 1e100 lie about 1e84 apart, so only the mark itself matches, not a value close to
  // it.
  for (const auto& s : kSpecial)
    if (Oli_Equal_At(value, s.value, 2)) return s.text;
  return nullptr;
}

bool Oli_Is_Skipped_Value(double value) {
  // The unbounded marks 1e100 and -1e100 are not among these, so callers go on treating them as
  // values.
  return Oli_Equal_At(value, 2e100, 2) || Oli_Equal_At(value, -2e100, 2) ||
         Oli_Equal_At(value, 3e100, 2) || Oli_Equal_At(value, -3e100, 2);
}

char* Oli_Format_Cell(const char* kind, const void* data, int row, int width, int text_size,
                      int decimals, double factor, int underline, char* out) {
  // Unmarked cells can be underlined, but get neither bold nor a footnote mark.
  return Format(kind, data, row, width, text_size, decimals, factor, underline, false, 0, out,
                nullptr);
}

char* Oli_Format_Cell_Marked(const char* kind, const void* data, int row, int width, int text_size,
                             int decimals, double factor, int underline, int bold, char* out,
                             const std::uint32_t* footnote_id) {
  return Format(kind, data, row, width, text_size, decimals, factor, underline, true, bold, out,
                footnote_id);
}
