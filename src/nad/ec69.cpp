// The EC6 and EC9 parts of a parameter set.
//
// The EC6 reader starts from the built-in values (as the EC9 reader does), so
// that a block that ends early keeps them instead of zero partial factors.
#include "nad/ec69.h"

#include "base/utl.h"
#include "nad/block_io.h"
#include "nad/norm_names.h"
#include "nad/param_set.h"
#include "nad/program_descriptions.h"
#include "nad/report_tables.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

namespace {

// The first eight values match the eight reals of an older EC9 block; the ninth, 1.2, stands in
// when a block below version 3 is read.
const double kEC9Factors[9] = {1.1, 1.25, 1.25, 1.25, 1.1, 1.25, 3.0, 1.0, 1.2};

}  // namespace

// Also the starting point of Nad_Read_EC6_Block, so these values remain wherever a block ends
// early.
void Nad_Init_EC6_Defaults(Nad_EC6_Params* part) {
  if (!part) return;
  part->base_code = 0;
  part->gamma_M[0] = 1.5;
  part->gamma_M[1] = 1.5;
  part->gamma_M[2] = 1.5;
  part->gamma_M[3] = 1.0;
}

// Differs from the defaults in the base code and in the accidental (1.3) and seismic (1.2)
// factors. Returns its argument, so null passes through.
Nad_EC6_Params* Nad_Init_EC6_Base_Values(Nad_EC6_Params* part) {
  if (!part) return part;
  part->base_code = 1;
  part->gamma_M[0] = 1.5;
  part->gamma_M[1] = 1.3;
  part->gamma_M[2] = 1.2;
  part->gamma_M[3] = 1.0;
  return part;
}

void Nad_Init_EC9_Defaults(Nad_EC9_Params* part) {
  if (!part) return;
  part->base_code = 0;
  part->version = 3;
  for (int k = 0; k < 9; ++k) part->factors[k] = kEC9Factors[k];
}

Nad_EC9_Params* Nad_Init_EC9_Base_Values(Nad_EC9_Params* part) {
  if (!part) return part;
  // Has to come before the base code is set, because the defaults reset it to 0.
  Nad_Init_EC9_Defaults(part);
  part->base_code = 1;
  return part;
}

// The order is version, base code, four factors, and the reader relies on it. Six decimals are
// written, so rounding stays far below the 0.0001 tolerance of the comparison.
void Nad_Write_EC6_Block(FILE* f, const Nad_EC6_Params* p) {
  if (!f || !p) return;
  Nad_Block_Printf(f, " %d\n", 1);
  Nad_Block_Printf(f, " %d\n", p->base_code);
  for (int k = 0; k < 3; ++k) Nad_Block_Printf(f, " %lf", p->gamma_M[k]);
  Nad_Block_Printf(f, " %lf\n", p->gamma_M[3]);
}

// Values are stored one by one: a block that ends after two factors keeps 1.5 and 1.0 for the
// others. The version is read only to step over it.
void Nad_Read_EC6_Block(FILE* f, Nad_EC6_Params* p) {
  if (!f || !p) return;
  Nad_Init_EC6_Defaults(p);
  int32_t version = 0;
  if (!Nad_Scan_Int(f, &version) || !Nad_Scan_Int(f, &p->base_code)) return;
  for (double& value : p->gamma_M)
    if (!Nad_Scan_Real(f, &value)) return;
}

void Nad_Write_EC9_Block(FILE* f, const Nad_EC9_Params* p) {
  if (!f || !p) return;
  // Writes 3 whatever p->version holds, since all nine factors follow. A set read from a version 2
  // block is thus written back as version 3.
  Nad_Block_Printf(f, " %d\n", 3);
  Nad_Block_Printf(f, " %d\n", p->base_code);
  for (int k = 0; k < 7; ++k) Nad_Block_Printf(f, " %lf", p->factors[k]);
  Nad_Block_Printf(f, " %lf\n", p->factors[7]);
  Nad_Block_Printf(f, " %lf\n", p->factors[8]);
}

void Nad_Read_EC9_Block(FILE* f, Nad_EC9_Params* p) {
  if (!f || !p) return;
  Nad_Init_EC9_Defaults(p);
  int32_t version = 0;
  if (!Nad_Scan_Int(f, &version) || !Nad_Scan_Int(f, &p->base_code)) return;
  p->version = version;
  // A version of 0 or less leaves the default factors in place, although version and base code are
  // already taken from the block.
  if (version <= 0 || !Nad_Scan_Reals(f, p->factors, 8)) return;
  if (version >= 3) Nad_Scan_Real(f, &p->factors[8]);
}

int Nad_Compare_EC6_Params(const Nad_EC6_Params* a, const Nad_EC6_Params* b) {
  return a && b && a->base_code == b->base_code && !Nad_Reals_Differ(a->gamma_M, b->gamma_M);
}

// The version is not compared: sets from blocks of different versions are equal when base code and
// factors agree. Two null pointers give 0.
int Nad_Compare_EC9_Params(const Nad_EC9_Params* a, const Nad_EC9_Params* b) {
  return a && b && a->base_code == b->base_code && !Nad_Reals_Differ(a->factors, b->factors);
}

void Nad_Copy_EC6_Params(Nad_EC6_Params* destination, const Nad_EC6_Params* source) {
  if (destination && source) *destination = *source;
}

// Leaves the destination's version untouched, so a new destination needs its defaults set first.
void Nad_Copy_EC9_Params(Nad_EC9_Params* destination, const Nad_EC9_Params* source) {
  if (!destination || !source) return;
  destination->base_code = source->base_code;
  for (int k = 0; k < 9; ++k) destination->factors[k] = source->factors[k];
}

namespace {

// A clause line: the clause under "Kapitel", the text under "Bedeutung".
void Clause_Line(FILE* f, const char* clause, const char* text) {
  // One blank plus 43 padded characters start the text at position 44. An empty clause gives a
  // continuation line.
  Utl_Fprintf(f, " %-43s%s\n", clause, text);
}

// A value line of gamma_M with its explanation.
void Value_Line(FILE* f, double value, const char* text) {
  Nad_Write_Value_Line(f, "γ╬\\M╬r"_oli, value, text);
}

}  // namespace

// Either pointer may be null. Without own rules, program 94 gives 1 and 1, program 41 gives 1 and
// 0.
void Nad_Get_EC6_Visibility(int* clauses, int* situations) {
  int c = 1, s = 0;
  if (Nad_Own_Rules_Flag() == 1) {
    c = Nad_Rule_Visible(6, 0);
    s = Nad_Rule_Visible(6, 1);
  } else {
    const int program = Nad_Get_Own_Program_Number();
    s = program == 100 || program == 94 ? 1 : 0;
  }
  if (clauses) *clauses = c;
  if (situations) *situations = s;
}

void Nad_Print_EC6_Report(FILE* f) {
  const Nad_EC6_Params* p = Nad_Get_EC6_Params();
  int clauses = 1, situations = 0;
  Nad_Get_EC6_Visibility(&clauses, &situations);
  OLI_setFlags(f, OLI_FLAGS_TEXT);
  OLI_setMarginsCM(f, 1, 0, 0);
  OLI_reserveSpaceCM(f, 4.0f);
  Nad_Write_Parameter_Report_Title(f);
  Nad_Write_Norm_Line(f, 22, 1);
  Nad_Write_Clause_Table_Head(f);
  // The table head and its end lie outside this test, so the block is closed even when no clause
  // is shown. The situation lines depend on both flags.
  if (clauses) {
    Clause_Line(f, "2.4.3", "Teilsicherheitsbeiwerte für Mauerwerk"_cp);
    Clause_Line(f, "", "im Grenzzustand der Tragfähigkeit für die"_cp);
    Value_Line(f, p->gamma_M[0], "ständige und vorübergehende Situation"_cp);
    if (situations) {
      Value_Line(f, p->gamma_M[1], "außergewöhnliche Situation"_cp);
      Value_Line(f, p->gamma_M[2], "Erdbebensituation");
    }
    Clause_Line(f, "2.4.4", "Teilsicherheitsbeiwert für Mauerwerk"_cp);
    Value_Line(f, p->gamma_M[3], "im Grenzzustand der Gebrauchstauglichkeit"_cp);
  }
  Oli_Put_End_Of_Text(f);
}
