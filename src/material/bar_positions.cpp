// Bar-selection positions: defaults, automatic choice, output block and
// data-file form.
//
// A diameter index outside the diameter table is
// refused: Bew_Choose_Bars reports it and the position provides no area, and
// the output block writes nothing for it, so that no bar is ever taken from
// beyond the end of the table.
#include "material/bar_positions.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/datfile.h"
#include "base/rounding.h"
#include "base/utl.h"
#include "material/bars.h"
#include "material/fixed_text.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

namespace {


// Turns a multiplier into a factor of at least 1: 0 gives 1 and -2 gives 2. Callers can therefore
// divide by it.
int Abs_Multiplier(int multiplier) {
  return multiplier == 0 ? 1 : multiplier < 0 ? -multiplier : multiplier;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  // Longer results are cut to 511 characters by vsnprintf.
  char buffer[512];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buffer, sizeof buffer, format, ap);
  va_end(ap);
  return buffer;
}

// The sign comparing a provided with a required area.
char Compare_Areas(double provided, double required) {
  // Areas are in m², so five decimals mean steps of 0.1 cm²; smaller differences count as equal. A
  // shortfall of 0.3 cm² (3e-5) still gets the approximation sign, one of 1 cm² (1e-4) gets '<'.
  const double difference = Round_To_Decimals(provided - required, 5);
  if (difference == 0.0) return '=';
  if (difference > 0.0) return '>';
  if (Round_To_Decimals(required - provided, 5) < 5e-5) return kOliSignApprox[0];
  return '<';
}

// Reads a text field into a record's text of N bytes.
template <std::size_t N>
int Read_Text(char (&destination)[N], double field_version) {
  char text[DATFILE_TEXT_SIZE];
  if (Datfile_Read_Field(text, 't', field_version, 0.0)) return 1;
  Mat_Copy_Fixed(destination, text);
  return 0;
}

// Reads the fields in exactly the order in which Write_Position writes them, so a change to one
// needs the same change in the other. The reserved values are read only to keep the sequence in
// step. The multiplier choice is not in the file and keeps whatever the record held.
int Read_Position(Bew_Position* p) {
  const double current = Datfile_Get_Version();
  int reserved;
  char reserved_text[DATFILE_TEXT_SIZE];
  if (Datfile_Read_Field(&p->mode, 'i', 1.7, -2.0) || Read_Text(p->name, current) ||
      Read_Text(p->label, 1.9) || Read_Text(p->remark, current) ||
      Datfile_Read_Field(&p->bar_count, 'i', current, 0.0) ||
      Datfile_Read_Field(&p->spacing, 'd', current, 0.0) ||
      Datfile_Read_Field(&p->diameter_index, 'i', current, 0.0) ||
      Datfile_Read_Field(&p->bundle_size, 'i', 1.2, 1.0) ||
      Datfile_Read_Field(&p->factor, 'd', current, 0.0) ||
      Datfile_Read_Field(&p->multiplier, 'i', current, 0.0) ||
      Datfile_Read_Field(&reserved, 'i', current, 0.0) || Read_Text(p->comment, current) ||
      Datfile_Read_Field(&p->provided_area, 'd', current, 0.0) ||
      Datfile_Read_Field(&p->required_area, 'd', 1.3, -1.0) ||
      Datfile_Read_Field(&reserved, 'i', 1.4, 1.0) ||
      Datfile_Read_Field(&p->active, 'i', 1.6, 1.0) ||
      Datfile_Read_Field(&p->automatic, 'i', 1.5, 1.0) ||
      Datfile_Read_Field(reserved_text, 't', 1.1, 0.0))
    return 1;
  for (int& column : p->column_switches)
    if (Datfile_Read_Field(&column, 'i', 1.8, 1.0)) return 1;
  // Files older than 1.9 show the name as the label.
  if (Datfile_Get_Version() < 1.9) Mat_Copy_Fixed(p->label, p->name);
  // The mode's default of -2 means that the file gave none, so it is derived from the bars. A
  // count of 4 with spacing -1 gives count mode, a count of -1 gives spacing mode, and a record
  // with both set keeps -2.
  if (p->mode == -2) {
    if (p->bar_count >= 0 && p->spacing < 0.0)
      p->mode = 0;
    else if (p->bar_count < 0)
      p->mode = 1;
  }
  return 0;
}

// The zeros and the "dummy" text fill the places of the reserved fields that Read_Position skips
// over.
int Write_Position(const Bew_Position* p) {
  const int zero = 0;
  if (Datfile_Write_Field(&p->mode, 'i') || Datfile_Write_Field(p->name, 't') ||
      Datfile_Write_Field(p->label, 't') || Datfile_Write_Field(p->remark, 't') ||
      Datfile_Write_Field(&p->bar_count, 'i') || Datfile_Write_Field(&p->spacing, 'd') ||
      Datfile_Write_Field(&p->diameter_index, 'i') || Datfile_Write_Field(&p->bundle_size, 'i') ||
      Datfile_Write_Field(&p->factor, 'd') || Datfile_Write_Field(&p->multiplier, 'i') ||
      Datfile_Write_Field(&zero, 'i') || Datfile_Write_Field(p->comment, 't') ||
      Datfile_Write_Field(&p->provided_area, 'd') || Datfile_Write_Field(&p->required_area, 'd') ||
      Datfile_Write_Field(&zero, 'i') || Datfile_Write_Field(&p->active, 'i') ||
      Datfile_Write_Field(&p->automatic, 'i') || Datfile_Write_Field("dummy", 't'))
    return 1;
  for (const int& column : p->column_switches)
    if (Datfile_Write_Field(&column, 'i')) return 1;
  return Datfile_Write_Newline();
}

}  // namespace

// ---- Record ----

Bew_Position* Bew_Init_Position(Bew_Position* record) {
  if (!record) return record;
  *record = Bew_Position{};
  record->mode = 0;
  Mat_Copy_Fixed(record->name, "Position");
  Mat_Copy_Fixed(record->label, "Position");
  record->active = 1;
  // Negative count and spacing let Bew_Choose_Bars pick them. The provided area of -1 below keeps
  // a position that has not been chosen yet out of printing and out of the sum in
  // Bew_Print_Positions.
  record->bar_count = -1;
  record->bundle_size = 1;
  record->spacing = -1.0;
  record->diameter_index = 3;
  record->factor = 1.0;
  record->multiplier = 1;
  record->required_area = -1.0;
  record->provided_area = -1.0;
  record->automatic = 1;
  for (int& column : record->column_switches) column = 1;
  return record;
}

void Bew_Init_Positions(int count, Bew_Position* positions) {
  if (!positions) return;
  for (int i = 0; i < count; ++i) Bew_Init_Position(&positions[i]);
}

void Bew_Copy_Position(Bew_Position* destination, const Bew_Position* source) {
  if (!destination || !source || destination == source) return;
  // The whole record is assigned, so a field added later is copied without a change here; only the
  // choice has to be saved and put back.
  const int choice = destination->multiplier_choice;
  *destination = *source;
  destination->multiplier_choice = choice;
}

// The small addition makes a required area of exactly 0 count as given: 0 becomes 1e-7 and passes,
// while the initial -1 does not.
int Bew_Has_Required_Area(const Bew_Position* record) {
  return record && Round_To_Decimals(record->required_area + 1e-7, 7) > 0.0 ? 1 : 0;
}

void Bew_Clear_Required_Area(Bew_Position* record) {
  if (record) record->required_area = 1e100;
}

// Compares with a limit just below the marker 1e100, so the test does not depend on exact
// equality.
int Bew_Is_Required_Area_Cleared(const Bew_Position* record) {
  return record && record->required_area >= 9e99 ? 1 : 0;
}

int Bew_Choose_Bars(int count, Bew_Position* positions, const double* required, int spacing_mode) {
  // Checked before the pointers, so null arrays are accepted when there is nothing to choose.
  if (count <= 0) return 0;
  if (!positions || !required) return 1;
  int result = 0;
  for (int i = 0; i < count; ++i) {
    Bew_Position& p = positions[i];
    const double area = required[i];
    // A negative requirement is calculated as 0, but the record keeps the value as given.
    const double positive = std::max(area, 0.0);
    const int m = Abs_Multiplier(p.multiplier);
    int valid = 0;
    const double d = Bew_Get_Diameter(p.diameter_index, &valid);
    p.required_area = area;
    p.mode = spacing_mode ? 1 : 0;
    // A bad diameter index does not stop the loop: the remaining positions are still chosen, and
    // the result stays 1.
    if (!valid) {
      p.provided_area = 0.0;
      result = 1;
      continue;
    }
    if (spacing_mode) {
      // The count is reset because Bew_Write_Position_Block takes any count of 1 or more as the
      // count form, whatever the mode says.
      p.bar_count = -1;
      // The requirement is divided by the multiplier before the choice, and the provided area is
      // multiplied by it afterwards: 12 cm² with multiplier 2 looks for bars giving 6 cm². A
      // spacing from an earlier call is not negative and is kept, so a new choice for a changed
      // requirement needs it set negative first. The same holds for the count below.
      if (p.spacing < 0.0) p.spacing = Bew_Calc_Bar_Spacing(positive / m, d);
      p.provided_area = Bew_Calc_Area_Per_Metre(p.spacing, d) * m;
    } else {
      if (p.bar_count < 0) p.bar_count = Bew_Calc_Bar_Count(positive / m, d);
      p.provided_area = Bew_Calc_Bars_Area(p.bar_count, d) * m;
    }
  }
  return result;
}

// ---- Output ----

double Bew_Write_Position_Block(FILE* file, const char* title, const Bew_Position* p,
                                const char* heading) {
  if (!p) return 0.0;
  // A count position with neither bars nor a requirement has nothing to show. This and the
  // diameter check come before the first output, so a refused position leaves no partial block.
  if (p->mode == 0 && p->bar_count < 1 && Round_To_Decimals(p->required_area, 8) <= 0.0) return 0.0;
  int valid = 0;
  const double d = Bew_Get_Diameter(p->diameter_index, &valid);
  if (!valid) return 0.0;

  OLI_setYPositionCM(file, 1, 0.3f);
  Oli_Put_Text_Block_Head(file, Oli_Lead::kBlank);

  std::string header = Format("╬u ╬b%s╬r╬u,  %s%s"_cp, title ? title : "", p->label,
                              p->remark[0] ? Format(" (%s)", p->remark).c_str() : "");

  // The form follows from the values, not from the mode. No bars and no positive spacing also
  // gives the count form, so a position with an unmet requirement is printed with its count and an
  // area of 0.
  const bool count_form = p->bar_count >= 1 || !(p->spacing > 0.0);
  double area = 0.0;
  if (p->bar_count >= 1)
    area = Bew_Calc_Bars_Area(p->bar_count, d);
  else if (p->spacing > 0.0)
    area = Bew_Calc_Area_Per_Metre(p->spacing, d);
  // The single space separates the count from the diameter sign. Multipliers 2 to 4 put their
  // wording there; larger ones only scale the area.
  const char* multiplier_text = " ";
  if (p->multiplier != 0) {
    const int m = Abs_Multiplier(p->multiplier);
    area *= m;
    if (m == 2) multiplier_text = " zweischnittige Bügel "_cp;
    if (m == 3) multiplier_text = " dreischnittige Bügel "_cp;
    if (m == 4) multiplier_text = " vierschnittige Bügel "_cp;
  }
  // Rounds rather than truncates, since a diameter in metres times 1000 can fall just below the
  // whole millimetre.
  const int diameter_mm = static_cast<int>(std::lround(d * 1000.0));
  std::string bars = count_form
                         ? Format("╬u ╬b%d%s%s %d╬r╬u = %.1f"_cp, p->bar_count, multiplier_text,
                                  kOliSignDiameter, diameter_mm, area * 1e4)
                         : Format("╬u ╬b%s%s %d / %.1f cm╬r╬u = %.2f"_cp, multiplier_text,
                                  kOliSignDiameter, diameter_mm, p->spacing * 100.0, area * 1e4);
  const char* per_metre = count_form ? "" : "/m";
  // With a requirement the line shows the comparison sign and the required area in cm²; without
  // one it is marked "konstruktiv" instead.
  if (Round_To_Decimals(p->required_area, 5) > 0.0) {
    bars += Format(count_form ? " %c %.1f" : " %c %.2f", Compare_Areas(area, p->required_area),
                   p->required_area * 1e4);
    bars += p->comment[0] ? Format(" cm╬/2╬r╬u%s (%s)"_cp, per_metre, p->comment)
                          : Format(" cm╬/2╬r╬u%s"_cp, per_metre);
  } else {
    bars += p->comment[0] ? Format(" cm╬/2╬r╬u%s (konstruktiv, %s)"_cp, per_metre, p->comment)
                          : Format(" cm╬/2╬r╬u%s (konstruktiv)"_cp, per_metre);
  }

  // Both lines are padded with blanks to the longer one's length.
  const std::size_t length = std::max(header.size(), bars.size());
  header.resize(length, ' ');
  bars.resize(length, ' ');
  // The choice and the bars chosen follow from the required area before
  // them: both lines carry the conclusion mark, so that the pages keep them
  // with it and with one another.
  Oli_Put_Conclusion_Mark(file);
  // The heading is padded or cut to 8 characters, which with the leading space matches the nine
  // blanks used otherwise.
  if (heading)
    Utl_Fprintf(file, " ╬b%-8.8s"_cp, heading);
  else
    Utl_Fprintf(file, "         ");
  Utl_Fprintf(file, " %s\n", header.c_str());
  Oli_Put_Conclusion_Mark(file);
  Utl_Fprintf(file, "         ");
  Utl_Fprintf(file, " %s\n", bars.c_str());
  Oli_Put_End_Of_Text(file);
  OLI_setYPositionCM(file, 1, -0.5f);
  // The area is calculated afresh from the bars; the record is not changed, and its stored
  // provided area is not consulted.
  return area;
}

// Relies on the stored provided area to decide whether to print, so the bars must have been chosen
// or read before.
double Bew_Print_Position(FILE* file, const char* title, const Bew_Position* record,
                          const char* heading) {
  if (!record || !record->active || Round_To_Decimals(record->provided_area, 8) <= 0.0) return 0.0;
  return Bew_Write_Position_Block(file, title, record, heading);
}

double Bew_Print_Positions(FILE* file, const char* title, int count, Bew_Position* positions) {
  if (!positions) return 0.0;
  bool first = true;
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    Bew_Position& p = positions[i];
    if (p.active && Round_To_Decimals(p.provided_area, 8) > 0.0) {
      if (!first) OLI_setYPositionCM(file, 1, -0.3f);
      // The freshly calculated area replaces the stored one, so the sum agrees with what was
      // printed. Only the first printed block carries the heading, even if positions before it
      // were skipped.
      p.provided_area = Bew_Write_Position_Block(file, title, &p, first ? "Gewählt:"_cp : nullptr);
      first = false;
    }
    // Stands outside the printing condition: an inactive position with an area still counts
    // towards the sum, while -1 is left out.
    if (p.provided_area >= 0.0) sum += p.provided_area;
  }
  return sum;
}

// ---- Data file ----

int Bew_Read_Positions(int count, Bew_Position* positions) {
  if (Datfile_Begin_Struct(BEW_POSITION_VERSION)) return 1;
  // Records are filled in place, so those before a failing one already hold the file's values when
  // 1 is returned.
  for (int i = 0; i < count; ++i)
    if (!positions || Read_Position(&positions[i])) return 1;
  Datfile_End_Struct();
  return 0;
}

int Bew_Write_Positions(int count, const Bew_Position* positions) {
  // The version goes first, because Bew_Read_Positions opens the structure with it before reading
  // any record.
  if (Datfile_Write_Struct_Version(BEW_POSITION_VERSION)) return 1;
  for (int i = 0; i < count; ++i)
    if (!positions || Write_Position(&positions[i])) return 1;
  return 0;
}
