// Frame parts of the parameter-set report sections.
#include "nad/report_tables.h"

#include "base/utl.h"
#include "nad/norm_names.h"
#include "nad/param_set.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

void Nad_Write_Report_Title(FILE* f, const char* title) {
  if (!f) return;
  Oli_Put_Table_Head(f, 1, 1, 0, Oli_Lead::kNone);
  Utl_Fprintf(f, "%s\n", title ? title : "");
  // The name is that of the set active at the moment of the call, so a report on another set must
  // make that set active first.
  Utl_Fprintf(f, " %s\n", Nad_Get_Active_Name());
  Oli_Put_Group_Block_End(f, Oli_Lead::kNone);
}

void Nad_Write_Parameter_Report_Title(FILE* f) {
  Nad_Write_Report_Title(f, " Ausgewählte Bemessungsparameter des nationalen Anhangs"_cp);
  OLI_setYPositionCM(f, 1, -0.5f);
}

void Nad_Write_Norm_Line(FILE* f, int norm_id, int with_set_name) {
  if (!f) return;
  Oli_Put_Table_Head(f, 0, 0, 1, Oli_Lead::kNone);
  // The line is printed in pieces, and its line end comes last so that the set name can still join
  // it.
  Utl_Fprintf(f, " %s", Nad_Get_Norm_Name(norm_id, 0, 0));
  if (with_set_name) Utl_Fprintf(f, ", NA %s", Nad_Get_Active_Name());
  Utl_Fprintf(f, "\n");
  Oli_Put_Group_Block_End(f, Oli_Lead::kNone);
  OLI_setYPositionCM(f, 1, -0.5f);
}

void Nad_Write_Clause_Table_Head(FILE* f) {
  Oli_Put_Table_Head(f, 0, 0, 0, Oli_Lead::kNone);
  Oli_Put_Column_Line(f, 1, 0, 2, Oli_Lead::kNone);
  Utl_Fprintf(f, " 12 42\n");
  Utl_Fprintf(f, " Kapitel      Wert                          Bedeutung\n");
}

void Nad_Write_Value_Line(FILE* f, const char* symbol, double value, const char* explanation) {
  // The value is padded to five places with two decimals, so 1.5 gives "1.50 ". The explanation is
  // padded to 40 bytes but not cut, so a longer one lengthens the line.
  Utl_Fprintf(f, "              %-11.11s = %-5.2lf               %-40s\n", symbol ? symbol : "",
              value, explanation ? explanation : "");
}
