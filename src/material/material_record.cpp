// The material record of the punching module, its safety factors and its
// output-list blocks.
#include "material/material_record.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/datfile.h"
#include "base/messages.h"
#include "base/rounding.h"
#include "base/utl.h"
#include "nad/block_io.h"
#include "nad/param_set.h"
#include "oli/oli_format.h"
#include "oli/table_writer.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

namespace {


// Centimetre value handed to OLI_setYPositionCM after a title, concrete or steel block has been
// closed. The safety line and the short forms do not apply it.
constexpr float kBlockShift = -0.8f;

// Both bounds are inclusive: Clamp(-1, 0, 4) gives 0 and Clamp(7, 0, 4) gives 4. The readers of
// the old form use it so that an index from the file fits the old grade tables.
int Clamp(int value, int low, int high) {
  return std::max(low, std::min(value, high));
}

// Writes the current concrete (index not 20) or the free marker with its record.
int Write_Concrete(const Mat_Material_Record* r, bool current) {
  // Index 20 itself is not written. The file carries the marker 999 instead, and the current form
  // follows it with the complete grade, since no table row could restore a free concrete.
  if (r->concrete_index == MAT_FREE_CONCRETE) {
    if (Datfile_Write_Field(&MAT_FREE_MARKER, 'i')) return 1;
    if (current && Mat_Write_Concrete_Grade(&r->concrete)) return 1;
  } else {
    // A listed grade needs just its index, the lightweight flag and the density; the reader
    // rebuilds the other values from the grade table.
    if (Datfile_Write_Field(&r->concrete_index, 'i')) return 1;
    // Placeholder field. Mat_Read_Material_Record reads a double at this place and discards it, so
    // leaving it out would shift the fields that follow.
    const double zero = 0.0;
    if (current &&
        (Datfile_Write_Field(&r->concrete.lightweight, 'i') ||
         Datfile_Write_Field(&r->concrete.density, 'd') || Datfile_Write_Field(&zero, 'd')))
      return 1;
  }
  return Datfile_Write_Newline();
}

// Writes one steel the way Write_Concrete does: index 5 becomes the marker 999 plus, in the
// current form, the full grade. Another index is written as it is, followed in the current form by
// a zero that Read_Steel discards.
int Write_Steel(int index, const Mat_Steel_Grade* steel, bool current) {
  if (index == MAT_FREE_STEEL) {
    if (Datfile_Write_Field(&MAT_FREE_MARKER, 'i')) return 1;
    if (current && Mat_Write_Steel_Grade(steel)) return 1;
  } else {
    if (Datfile_Write_Field(&index, 'i')) return 1;
    const double zero = 0.0;
    if (current && Datfile_Write_Field(&zero, 'd')) return 1;
  }
  return Datfile_Write_Newline();
}

// Reads one steel of the current generation.
int Read_Steel(int* index, Mat_Steel_Grade* steel, int code) {
  const double current = Datfile_Get_Version();
  if (Datfile_Read_Field(index, 'i', current, 0.0)) return 1;
  // The marker exists in the file only. Once the full grade has been read, the index goes back to
  // 5, the value that the writer and the print functions test for.
  if (*index == MAT_FREE_MARKER) {
    if (Mat_Read_Steel_Grade(steel)) return 1;
    *index = MAT_FREE_STEEL;
    return 0;
  }
  // Takes up the zero that Write_Steel puts after a listed index; the value is not used.
  double dropped;
  if (Datfile_Read_Field(&dropped, 'd', current, 0.0)) return 1;
  // Current steels start at index 3, so 3 selects table row 0 and 4 selects row 1. Code 1 takes
  // the row from the "BSt 500" table, other codes from the "B500" table. Indices below 3 are old
  // steels and are converted into a current grade record.
  if (*index >= 3) {
    if (code == 1)
      Mat_Init_Steel_Grade(steel, *index - 3);
    else
      Mat_Init_Steel_B500(steel, *index - 3);
  } else {
    Mat_Convert_Old_Steel_Grade(steel, *index);
  }
  return 0;
}

// Reads one steel of the old generation.
int Read_Old_Steel(int* index, Mat_Steel_Old_Grade* old, Mat_Steel_Grade* steel) {
  // The old form holds the index alone, without the zero field of the current form, which matches
  // Write_Steel called with current false.
  if (Datfile_Read_Field(index, 'i', Datfile_Get_Version(), 0.0)) return 1;
  *index = Clamp(*index, 0, MAT_OLD_STEEL_COUNT - 1);
  // Both generations are filled from the one index, so the current steel record has values even in
  // a record read under code 0.
  Mat_Init_Steel_DIN1045_88(old, *index);
  Mat_Convert_Old_Steel_Grade(steel, *index);
  return 0;
}

const char* Situation_Text(int situation, bool short_form) {
  static const char* const kNames[MAT_SITUATIONS] = {
      "ständig und vorübergehend"_cp, "außergewöhnlich"_cp, "Erdbeben", "Ermüdung"_cp, "Brand"};
  static const char* const kShort[MAT_SITUATIONS] = {"ständig"_cp, "außerg."_cp, "Erdbeb.",
                                                     "Ermüd."_cp, "Brand"};
  if (situation < 0 || situation >= MAT_SITUATIONS) return "???";
  return short_form ? kShort[situation] : kNames[situation];
}

// A block of its own with a single line, used by Mat_Print_Material_Values.
// Mat_Print_Material_Short writes the same text inside its own block instead.
void Write_Safety_Line(FILE* file, double gamma_c, double gamma_s) {
  Oli_Put_Table_Head(file, 0, 1, 0, Oli_Lead::kNone);
  Utl_Fprintf(file, " Materialsicherheitsbeiwerte %s╬\\c╬r = %.2f, %s╬\\s╬r = %.2f\n"_cp,
              kOliSignGamma, gamma_c, kOliSignGamma, gamma_s);
  Oli_Put_Group_Block_End(file, Oli_Lead::kNone);
}

// Completes a line that the caller left open after the concrete name. Both branches write the
// newline, so the caller must not add one. Just a lightweight concrete gets its density, for
// example 1800 as "1800 kg/m" with a raised 3.
void Write_Density_Or_End(FILE* file, const Mat_Concrete_Grade* concrete) {
  if (concrete->lightweight)
    Utl_Fprintf(file, " mit %s╬\\c╬r = %.f kg/m╬/3╬r\n"_cp, kOliSignRho, concrete->density);
  else
    Utl_Fprintf(file, "\n");
}

// The steel lines of the short forms: one line, or one per role.
void Write_Steel_Lines(FILE* file, bool equal, const char* bending, const char* shear) {
  // With equal steels the shear name is not used. The caller opens its table head with one line
  // fewer in this case, so the number of lines here and the count there belong together.
  if (equal) {
    Utl_Fprintf(file, " Betonstahlsorte ╬b%s\n"_cp, bending);
  } else {
    Utl_Fprintf(file, " Betonstahlsorte (Biegebewehrung) ╬b%s\n"_cp, bending);
    Utl_Fprintf(file, " Betonstahlsorte (Schubbewehrung) ╬b%s\n"_cp, shear);
  }
}

}  // namespace

// ---- The record ----

int Mat_Init_Material_Record(Mat_Material_Record* record, int code) {
  // A null record counts as success here, whereas the read and write functions answer it with 1.
  if (!record) return 0;
  *record = Mat_Material_Record{};
  // The default choice for a code other than 0 is concrete 8, which is table row 8 - 5 = 3, and
  // steel 3, which is row 0. These are the same rows that fill the current grade records below.
  // Code 0 starts with the old concrete 1 and the old steel 2.
  if (code != 0) {
    record->concrete_index = 8;
    record->steel_index = record->shear_steel_index = 3;
  } else {
    record->concrete_index = 1;
    record->steel_index = record->shear_steel_index = 2;
  }
  Mat_Init_Concrete_DIN1045_88(&record->old_concrete, record->concrete_index);
  Mat_Init_Steel_DIN1045_88(&record->old_steel, record->steel_index);
  Mat_Init_Steel_DIN1045_88(&record->old_shear_steel, record->shear_steel_index);
  // Runs for code 0 as well. There the current records hold the default rows 3 and 0, not
  // conversions of the old indices 1 and 2.
  Mat_Init_Concrete_Grade(&record->concrete, 3, 0, MAT_NORMAL_DENSITY);
  if (code == 1) {
    Mat_Init_Steel_Grade(&record->steel, 0);
    Mat_Init_Steel_Grade(&record->shear_steel, 0);
  } else {
    Mat_Init_Steel_B500(&record->steel, 0);
    Mat_Init_Steel_B500(&record->shear_steel, 0);
  }
  return 0;
}

// Copies the whole record by assignment. If either pointer is null or both are the same, nothing
// is changed; the return value is the destination as passed, which may be null.
Mat_Material_Record* Mat_Copy_Material_Record(Mat_Material_Record* destination,
                                              const Mat_Material_Record* source) {
  if (destination && source && destination != source) *destination = *source;
  return destination;
}

// The order is fixed by the reader: a leading number, the concrete, the bending steel, the shear
// steel. The first failing field ends the work, and what was written before it stays in the file.
int Mat_Write_Material_Record(const Mat_Material_Record* record, int code) {
  if (!record) return 1;
  const bool current = code != 0;
  // Heads the record in both forms. The reader consumes it without evaluating it.
  const double one = 1.0;
  if (Datfile_Write_Field(&one, 'd')) return 1;
  if (Write_Concrete(record, current)) return 1;
  if (Write_Steel(record->steel_index, &record->steel, current)) return 1;
  return Write_Steel(record->shear_steel_index, &record->shear_steel, current);
}

// Counterpart of Mat_Write_Material_Record. The code must select the same form as at writing,
// because code 0 has no lightweight, density or placeholder fields. Values go straight into the
// record, so after a failure it can be partly overwritten.
int Mat_Read_Material_Record(Mat_Material_Record* record, int code) {
  if (!record) return 1;
  const double current = Datfile_Get_Version();
  double dropped;
  if (Datfile_Read_Field(&dropped, 'd', current, 0.0) ||
      Datfile_Read_Field(&record->concrete_index, 'i', current, 0.0))
    return 1;
  if (code != 0) {
    // As with the steels, 999 announces a complete grade and is replaced by the internal index 20
    // after it has been read.
    if (record->concrete_index == MAT_FREE_MARKER) {
      if (Mat_Read_Concrete_Grade(&record->concrete)) return 1;
      record->concrete_index = MAT_FREE_CONCRETE;
    } else {
      int lightweight;
      double density;
      if (Datfile_Read_Field(&lightweight, 'i', current, 0.0) ||
          Datfile_Read_Field(&density, 'd', current, 0.0) ||
          Datfile_Read_Field(&dropped, 'd', current, 0.0))
        return 1;
      // Index 5 is the first current grade: 8 gives row 3, built with the flag and density just
      // read. Indices up to 4 are old grades; they are converted, and the flag and density from
      // the file are dropped.
      if (record->concrete_index > 4)
        Mat_Init_Concrete_Grade(&record->concrete, record->concrete_index - 5, lightweight,
                                density);
      else
        Mat_Convert_Old_Concrete_Grade(&record->concrete, record->concrete_index);
    }
    if (Read_Steel(&record->steel_index, &record->steel, code)) return 1;
    return Read_Steel(&record->shear_steel_index, &record->shear_steel, code);
  }
  // Limits the index before it is used for the old tables, and stores the limited value in the
  // record.
  record->concrete_index = Clamp(record->concrete_index, 0, MAT_OLD_CONCRETE_COUNT - 1);
  Mat_Init_Concrete_DIN1045_88(&record->old_concrete, record->concrete_index);
  Mat_Convert_Old_Concrete_Grade(&record->concrete, record->concrete_index);
  if (Read_Old_Steel(&record->steel_index, &record->old_steel, &record->steel)) return 1;
  return Read_Old_Steel(&record->shear_steel_index, &record->old_shear_steel, &record->shear_steel);
}

// Old choices 0 to 4 pass through unchanged and without a notice. The others are mapped by a
// table, and the notice is sent when a context text is given.
int Mat_Convert_Concrete_Index_To_Old(int index, const char* context) {
  if (index < 5) return index;
  // Covers the indices 5 to 11: index 8 reads entry 3 and becomes 1, index 11 reads entry 6 and
  // becomes 3. From 12 upwards, the free concrete 20 included, the result is 1.
  static const int kOldOf[7] = {0, 0, 1, 1, 2, 3, 3};
  const int old = index - 5 <= 6 ? kOldOf[index - 5] : 1;
  if (context) {
    const Mat_Concrete_Grade_Tables& tables = Mat_Get_Grade_Tables();
    // The name table is read up to index 19, that is row 14. A free concrete has no row there, so
    // its notice shows an empty name.
    const char* name = index <= 19 ? tables.concrete[index - 5].name : "";
    Msg_Print("Betongüte %s (%s) wird in %s geändert"_cp, name, context,
              tables.old_concrete[old].name);
  }
  return old;
}

// Works like the concrete conversion but has a single target: each steel from 3 upwards, the free
// steel 5 included, becomes the old steel 2. Only 3 and 4 have a name for the notice.
int Mat_Convert_Steel_Index_To_Old(int index, const char* context) {
  if (index < 3) return index;
  if (context) {
    const char* name = index == 3 ? "BSt 500 (A)" : index == 4 ? "BSt 500 (B)" : "";
    Msg_Print("Stahlgüte %s (%s) wird in %s geändert"_cp, name, context,
              Mat_Get_Grade_Tables().old_steel[2].name);
  }
  return 2;
}

// The result lives in a static buffer, so copy it before asking for another situation. The longest
// text has 25 characters in the one-byte code page and fits the 32 bytes.
const char* Mat_Get_Situation_Name(int situation) {
  static char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s", Situation_Text(situation, false));
  return buffer;
}

// Has its own buffer, so a long and a short name can be used side by side in one call.
const char* Mat_Get_Situation_Short_Name(int situation) {
  static char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%s", Situation_Text(situation, true));
  return buffer;
}

// ---- Safety factors ----

void Mat_Get_Safety_Factor_Table(int code, int extra, Mat_Safety_Factors* factors) {
  (void)extra;
  if (!factors) return;
  // The starting value 1.0 is also a final result: for code 0, for fire (index 4) under each code,
  // and for situations 0 to 3 if no parameter set is found below.
  for (int i = 0; i < MAT_SITUATIONS; ++i) factors->gamma_c[i] = factors->gamma_s[i] = 1.0;
  if (code == 0) return;
  // Entries follow the situation order of Mat_Safety_Factors. The accidental situation, index 1,
  // has the reduced pair 1.3 and 1.0; the other three share 1.5 and 1.15.
  if (code == 1) {
    const double gc[4] = {1.5, 1.3, 1.5, 1.5};
    const double gs[4] = {1.15, 1.0, 1.15, 1.15};
    for (int i = 0; i < 4; ++i) {
      factors->gamma_c[i] = gc[i];
      factors->gamma_s[i] = gs[i];
    }
    return;
  }
  // Kept as a string of its own, because the name is needed again after the active set has been
  // switched.
  const std::string previous = Nad_Get_Active_Name();
  Nad_Set_Active_Name("Deutschland");
  if (const Nad_EC2_Params* ec2 = Nad_Get_EC2_Params()) {
    // The annex keeps persistent/transient, fatigue, earthquake, accidental.
    static const int kSlot[4] = {0, 3, 2, 1};
    // The slots translate between the two orders: situation 1 (accidental) reads annex entry 3,
    // and situation 3 (fatigue) reads annex entry 1. Fire has no entry and keeps 1.0.
    for (int i = 0; i < 4; ++i) {
      factors->gamma_c[i] = ec2->gamma_c[kSlot[i]];
      factors->gamma_s[i] = ec2->gamma_s[kSlot[i]];
    }
  }
  // Taking "Deutschland" once more would load the set just loaded again
  // (a verbose run says each step, so it takes it).
  if (previous != "Deutschland" || Nad_Get_Verbose()) Nad_Set_Active_Name(previous.c_str());
}

// With a null on either side the destination keeps its values.
void Mat_Copy_Safety_Factors(Mat_Safety_Factors* destination, const Mat_Safety_Factors* source) {
  if (destination && source) *destination = *source;
}

// Reads the four concrete factors first and then the four steel factors. Fire is not part of the
// file form, so index 4 keeps what the caller had in it; fill the record beforehand if that value
// matters.
int Mat_Read_Safety_Factors(Mat_Safety_Factors* factors) {
  if (!factors) return 1;
  if (Datfile_Begin_Struct(1.0)) return 1;
  const double current = Datfile_Get_Version();
  for (int i = 0; i < 4; ++i)
    if (Datfile_Read_Field(&factors->gamma_c[i], 'd', current, 0.0)) return 1;
  for (int i = 0; i < 4; ++i)
    if (Datfile_Read_Field(&factors->gamma_s[i], 'd', current, 0.0)) return 1;
  Datfile_End_Struct();
  return 0;
}

// Writes version 1.0, then situations 0 to 3 for concrete and after that for steel, the order
// Mat_Read_Safety_Factors expects. A new field has to be added to both functions.
int Mat_Write_Safety_Factors(const Mat_Safety_Factors* factors) {
  if (!factors || Datfile_Write_Struct_Version(1.0)) return 1;
  for (int i = 0; i < 4; ++i)
    if (Datfile_Write_Field(&factors->gamma_c[i], 'd')) return 1;
  for (int i = 0; i < 4; ++i)
    if (Datfile_Write_Field(&factors->gamma_s[i], 'd')) return 1;
  return Datfile_Write_Newline();
}

namespace {
// Zeroed at program start, so filled is 0 until Mat_Init_Default_Safety_Factors has run.
Mat_Default_Safety_Record g_default_factors = {};
}  // namespace

// Code 2 stands for the branch of codes other than 0 and 1, so the look-up switches the active
// annex for a moment and sets it back. The filled flag is set last, after the factors are in
// place.
void Mat_Init_Default_Safety_Factors() {
  g_default_factors.code = 2;
  std::snprintf(g_default_factors.name, sizeof g_default_factors.name, "%s", "Deutschland");
  Mat_Get_Safety_Factor_Table(2, 0, &g_default_factors.factors);
  g_default_factors.filled = 1;
}

// Hands out the shared static record without filling it. Call Mat_Init_Default_Safety_Factors
// first, or test filled.
const Mat_Default_Safety_Record* Mat_Get_Default_Safety_Factors() {
  return &g_default_factors;
}

// ---- Output ----

void Mat_Print_Concrete_Grade(FILE* file, const Mat_Concrete_Grade* c) {
  if (!c) return;
  // The counts 1 and 7 match the title line and the seven value lines printed below. A line added
  // or removed needs the count changed as well.
  Oli_Put_Table_Head(file, 0, 1, 7, Oli_Lead::kNone);
  Utl_Fprintf(file, " Betonfestigkeitsklasse ╬b%s\n"_cp, c->name);
  // Stresses are held in kN/m² and divided by 1000 for the output: 20000 prints as 20.0 MN/m².
  // Strains are plain ratios and multiplied by 1000, so 0.002 prints as 2.00 per mille.
  Utl_Fprintf(file, "  charakteristische Zylinderdruckfestigkeit f╬\\ck╬r = %.1f MN/m╬/2╬r\n"_cp,
              c->fck / 1000.0);
  Utl_Fprintf(file, "  Abminderungswert zur Berücksichtigung der Langzeitwirkung %s = %.3f\n"_cp,
              kOliSignAlpha, c->alpha);
  Utl_Fprintf(file, "  Dehnung bei Erreichen der Festigkeitsgrenze %s╬\\c2╬r = %.2f %s\n"_cp,
              kOliSignEpsilon, c->eps_c2 * 1000.0, kOliSignPerMille);
  Utl_Fprintf(file, "  maximale Dehnung %s╬\\c2u╬r = %.2f %s\n"_cp, kOliSignEpsilon,
              c->eps_c2u * 1000.0, kOliSignPerMille);
  Utl_Fprintf(file, "  Exponent in Gl.65 (Parabelabschn. des Parabel-Rechteck Diagr.) n = %.2f\n",
              c->n);
  Utl_Fprintf(file, "  Dichte %s╬\\c╬r = %.f kg/m╬/3╬r\n"_cp, kOliSignRho, c->density);
  Utl_Fprintf(file, "  mittlerer Elastizitätsmodul E╬\\cm╬r = %.1f MN/m╬/2╬r\n"_cp,
              c->ecm / 1000.0);
  Oli_Put_Group_Block_End(file, Oli_Lead::kNone);
  OLI_setYPositionCM(file, 1, kBlockShift);
}

// Same layout and unit factors as the concrete block, with four value lines under the title. A
// role other than 1 or 2 leaves the name without an addition, as wanted when one steel serves both
// purposes.
void Mat_Print_Steel_Grade(FILE* file, const Mat_Steel_Grade* s, int role) {
  if (!s) return;
  const char* role_text = role == 1 ? "(Biegebewehrung) " : role == 2 ? "(Schubbewehrung) " : "";
  Oli_Put_Table_Head(file, 0, 1, 4, Oli_Lead::kNone);
  Utl_Fprintf(file, " Betonstahlsorte %s╬b%s\n"_cp, role_text, s->name);
  Utl_Fprintf(file, "  charakteristischer Wert der Streckgrenze f╬\\yk╬r = %.1f MN/m╬/2╬r\n"_cp,
              s->fyk / 1000.0);
  Utl_Fprintf(file, "  charakteristischer Wert der Zugfestigkeit f╬\\tk╬r = %.1f MN/m╬/2╬r\n"_cp,
              s->ftk / 1000.0);
  Utl_Fprintf(file, "  rechnerische Bruchdehnung %s╬\\su╬r = %.2f %s\n"_cp, kOliSignEpsilon,
              s->eps_uk * 1000.0, kOliSignPerMille);
  Utl_Fprintf(file, "  Elastizitätsmodul E╬\\s╬r = %.1f MN/m╬/2╬r\n"_cp, s->es / 1000.0);
  Oli_Put_Group_Block_End(file, Oli_Lead::kNone);
  OLI_setYPositionCM(file, 1, kBlockShift);
}

void Mat_Print_Material_Values(FILE* file, const Mat_Concrete_Grade* concrete,
                               const Mat_Steel_Grade* steel, double gamma_c, double gamma_s) {
  // Remembers the height before the concrete block, so that the steel block can start at the same
  // height.
  const int slot = Oli_Store_Position(file);
  OLI_setMarginsCM(file, 1, 0.0f, 0.0f);
  Mat_Print_Concrete_Grade(file, concrete);
  Oli_Restore_Position(file, slot);
  // The 9 cm margin places the steel beside the concrete. It is not set back here, so the safety
  // line is written with it too.
  OLI_setMarginsCM(file, 1, 9.0f, 0.0f);
  Mat_Print_Steel_Grade(file, steel, 0);
  Write_Safety_Line(file, gamma_c, gamma_s);
}

// Three lines in one block. If either grade is missing nothing is printed, while
// Mat_Print_Material_Values still prints the one that is there.
void Mat_Print_Material_Short(FILE* file, const Mat_Concrete_Grade* concrete,
                              const Mat_Steel_Grade* steel, double gamma_c, double gamma_s) {
  if (!concrete || !steel) return;
  Oli_Put_Table_Head(file, 0, 3, 0, Oli_Lead::kNone);
  Utl_Fprintf(file, " Betonfestigkeitsklasse ╬b%s╬r"_cp, concrete->name);
  Write_Density_Or_End(file, concrete);
  Utl_Fprintf(file, " Betonstahlsorte ╬b%s\n"_cp, steel->name);
  Utl_Fprintf(file, " Materialsicherheitsbeiwerte %s╬\\c╬r = %.2f, %s╬\\s╬r = %.2f\n"_cp,
              kOliSignGamma, gamma_c, kOliSignGamma, gamma_s);
  Oli_Put_Group_Block_End(file, Oli_Lead::kNone);
}

void Mat_Print_Material_Record(FILE* file, const Mat_Material_Record* r, int code,
                               const char* title) {
  if (!r) return;
  // A null or empty title leaves out the heading block together with its shift.
  if (title && *title) {
    Oli_Put_Table_Head(file, 0, 1, 0, Oli_Lead::kNone);
    Utl_Fprintf(file, " ╬_%s:\n"_cp, title);
    Oli_Put_Group_Block_End(file, Oli_Lead::kNone);
    OLI_setYPositionCM(file, 1, kBlockShift);
  }
  // Code 0 prints from the old grade records. Comparing the indices is enough here, since each old
  // steel is fully determined by its index.
  if (code == 0) {
    const bool equal = r->steel_index == r->shear_steel_index;
    Oli_Put_Table_Head(file, 0, equal ? 2 : 3, 0, Oli_Lead::kNone);
    Utl_Fprintf(file, " Betonfestigkeitsklasse ╬b%s╬r\n"_cp, r->old_concrete.name);
    Write_Steel_Lines(file, equal, r->old_steel.name, r->old_shear_steel.name);
    Oli_Put_Group_Block_End(file, Oli_Lead::kNone);
    return;
  }
  // Equal indices do not suffice: two free steels both have index 5 but may differ in strength.
  // With 500000 and 420000 kN/m² the difference is not zero and both steels are listed.
  const bool equal = r->steel_index == r->shear_steel_index &&
                     Round_To_Decimals(r->steel.fyk - r->shear_steel.fyk, 5) == 0.0;
  // The long form is chosen as soon as one material is an old or a free grade, since its name
  // alone does not tell the values used. Concrete 8 with steels 3 and 5 prints in full; with
  // steels 3 and 4 the short form is enough.
  const bool full = r->concrete_index < 5 || r->concrete_index == MAT_FREE_CONCRETE ||
                    r->steel_index < 3 || r->steel_index == MAT_FREE_STEEL ||
                    r->shear_steel_index < 3 || r->shear_steel_index == MAT_FREE_STEEL;
  if (full) {
    Mat_Print_Concrete_Grade(file, &r->concrete);
    if (equal) {
      Mat_Print_Steel_Grade(file, &r->steel, 0);
    } else {
      Mat_Print_Steel_Grade(file, &r->steel, 1);
      Mat_Print_Steel_Grade(file, &r->shear_steel, 2);
    }
    return;
  }
  Oli_Put_Table_Head(file, 0, equal ? 2 : 3, 0, Oli_Lead::kNone);
  Utl_Fprintf(file, " Betonfestigkeitsklasse ╬b%s╬r"_cp, r->concrete.name);
  Write_Density_Or_End(file, &r->concrete);
  Write_Steel_Lines(file, equal, r->steel.name, r->shear_steel.name);
  Oli_Put_Group_Block_End(file, Oli_Lead::kNone);
}

void Mat_Print_Safety_Factor_Table(FILE* file, int level, const Mat_Safety_Factors* factors,
                                   int code, int extra, const int* shown) {
  if (!factors) return;
  Oli_Write_Heading(file, level, "%s", "Materialsicherheitsbeiwerte");
  Mat_Safety_Factors reference;
  // The reference factors of the same code serve only for comparison; a value that deviates from
  // them is printed bold.
  Mat_Get_Safety_Factor_Table(code, extra, &reference);

  constexpr int kTextSize = 30;
  // Names are stored back to back in fields of 30 characters, one field per printed row, next to
  // parallel vectors for values and marks.
  std::vector<char> names;
  std::vector<double> gamma_c, gamma_s;
  std::vector<std::int32_t> mark_c, mark_s;
  int longest = 0;
  for (int s = 0; s < MAT_SITUATIONS; ++s) {
    // Skipped situations take no row, so row numbers and situation numbers can differ: with only 0
    // and 4 shown, fire is row 1.
    if (shown && !shown[s]) continue;
    char name[kTextSize] = {};
    // At most 29 characters are taken, leaving room for the terminator. The copy is needed because
    // the next call overwrites the name buffer.
    std::snprintf(name, sizeof name, "%.29s", Mat_Get_Situation_Name(s));
    longest = std::max(longest, static_cast<int>(std::strlen(name)));
    names.insert(names.end(), name, name + kTextSize);
    gamma_c.push_back(factors->gamma_c[s]);
    gamma_s.push_back(factors->gamma_s[s]);
    // Differences are rounded to the two decimals shown: 1.504 against 1.5 stays unmarked, 1.35
    // against 1.5 is marked.
    mark_c.push_back(Round_To_Decimals(factors->gamma_c[s] - reference.gamma_c[s], 2) != 0.0);
    mark_s.push_back(Round_To_Decimals(factors->gamma_s[s] - reference.gamma_s[s], 2) != 0.0);
  }
  const int rows = static_cast<int>(gamma_c.size());

  Oli_Table_Column* columns = nullptr;
  Oli_Alloc_Columns(3, &columns);
  std::snprintf(columns[0].header, sizeof columns[0].header, "%s", "Bemessungssit.");
  std::snprintf(columns[0].kind, sizeof columns[0].kind, "%s", "TXT");
  columns[0].width = longest + 1;
  // For this text column the field carries the length of one name, 30, and must agree with the
  // spacing in the names vector.
  columns[0].decimals = kTextSize;
  columns[0].data = names.data();
  const char* const subscripts[2] = {"╬\\c╬r"_cp, "╬\\s╬r"_cp};
  const std::vector<double>* values[2] = {&gamma_c, &gamma_s};
  const std::vector<std::int32_t>* marks[2] = {&mark_c, &mark_s};
  // Column 0 holds the names, so k = 0 fills column 1 with the concrete factors and k = 1 fills
  // column 2 with the steel factors.
  for (int k = 0; k < 2; ++k) {
    Oli_Table_Column& c = columns[k + 1];
    std::snprintf(c.header, sizeof c.header, "%s%s", kOliSignGamma, subscripts[k]);
    std::snprintf(c.kind, sizeof c.kind, "%s", "-");
    c.width = 6;
    c.decimals = 2;
    // The column only points into the vectors, so they must stay alive and unchanged until
    // OliTabelle has returned.
    c.data = values[k]->data();
    c.bold_rows = marks[k]->data();
  }
  OliTabelle(file, 3, rows, columns, nullptr, nullptr, OLI_SELECT_NONE, OLI_TABLE_NO_UNITS, nullptr,
             nullptr, 0, nullptr);
  Oli_Free_Columns(&columns);
}
