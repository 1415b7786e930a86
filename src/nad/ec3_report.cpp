// The EC3 report tables. Literals carry the output-list codes ("╬\"
// subscript, "╬r" back); the report font's γ and η are written as
// themselves in _oli literals, its chi as its byte ╝.
#include "nad/ec3_report.h"

#include <string>

#include "base/utl.h"
#include "nad/ec3.h"
#include "nad/param_set.h"
#include "nad/report_tables.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

namespace {

// Prints the EC3 values of the active set as fixed-width text tables. Nad_Print_EC3_Report writes
// the title and then calls the table writers in order; each of them fetches the part and
// recomputes the show flags itself, so it can also be called alone. A table is a norm line and
// head, then rows whose texts are padded by hand to the column positions, then an end of text.
// Changing the length of a literal therefore shifts its columns.
bool Show(int flag) {
  return Nad_Get_EC3_Show_Flag(flag) != 0;
}

// The symbol text of gamma_M with its subscript, e.g. "M0" or "M3,ser".
std::string Gamma(const char* subscript) {
  return std::string("γ╬\\"_oli) + subscript + "╬r"_cp;
}

// The string built by Gamma is a temporary that lives until the end of this call expression, so
// its pointer must not be kept beyond it.
void Value(FILE* f, const char* subscript, double value, const char* explanation) {
  Nad_Write_Value_Line(f, Gamma(subscript).c_str(), value, explanation);
}

// The norm line and the head of a table.
void Open_Table(FILE* f, int norm_id) {
  Nad_Write_Norm_Line(f, norm_id, 1);
  Nad_Write_Clause_Table_Head(f);
}

void Close_Table(FILE* f) {
  Oli_Put_End_Of_Text(f);
}

// gamma_M0, M1 and (flag 1) M2 of one situation.
void Steel_Factors(FILE* f, const double* gamma, bool bolt_text) {
  Value(f, "M0", gamma[0], "Querschnittsversagen");
  Value(f, "M1", gamma[1], "Stabilitätsversagen"_cp);
  // Flag 1 governs gamma_M2 together with the two bolt lines, so hiding it ends the list after M1.
  if (!Show(1)) return;
  Value(f, "M2", gamma[2], "Bruchversagen infolge Zug");
  // The two lines below continue the explanation of gamma_M2 and must directly follow its row.
  if (!bolt_text) return;
  Utl_Fprintf(
      f, "                                            bzw. Beanspruchbarkeit von Schrauben,\n");
  Utl_Fprintf(
      f, "                                            Schweißnähten, Blechen auf Lochleibung\n"_cp);
}

}  // namespace

// Flags pick the rows inside the first table, whose head is written regardless of them, while the
// fire factor gets a table of its own. Program 151 has flags 0, 1, 4 and 5: it gets the persistent
// and accidental factors and the choice on factor f, but no bolt lines and no fire table.
void Nad_EC3_1_Write_Report(FILE* f) {
  const Nad_EC3_Params* part = Nad_Get_EC3_Params();
  if (!part) return;
  Nad_Get_EC3_Visibility();
  const Nad_EC3_1_Params& p = part->ec3_1;
  Open_Table(f, 12);
  if (Show(0)) {
    // With flag 2 the heading names no design situation and the bolt lines are added to gamma_M2;
    // without it the heading names the persistent and transient situation.
    if (Show(2))
      Utl_Fprintf(
          f,
          " 6.1(1)                                     Teilsicherheitsbeiwerte für Baustahl\n"_cp);
    else
      Utl_Fprintf(
          f,
          " 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl\n"_cp);
    Steel_Factors(f, p.gamma_M, Show(2));
  }
  // Needs flag 0 as well, since this block continues the 6.1(1) entry begun above.
  if (Show(0) && Show(4)) {
    Utl_Fprintf(
        f, "              außergewöhnliche Situation    Teilsicherheitsbeiwerte für Baustahl\n"_cp);
    Steel_Factors(f, p.gamma_M_accidental, false);
  }
  if (Show(5)) {
    Utl_Fprintf(f, " 6.3.2.2(2)   Faktor f zur Modifizierung    Knicklinien Biegedrillknicken\n");
    if (p.factor_f != 0)
      Utl_Fprintf(f, "              von ╝╬\\LT╬r ansetzen              Allgemeiner Fall\n"_cp);
    else
      Utl_Fprintf(f, "              von ╝╬\\LT╬r nicht ansetzen        Allgemeiner Fall\n"_cp);
  }
  Close_Table(f);
  if (Show(9)) {
    Open_Table(f, 31);
    Utl_Fprintf(f, " 2.3(1)       Brandfall                     Teilsicherheitsbeiwert für\n"_cp);
    Value(f, "M,fi", p.gamma_M_fi, "mechanisches Versagen");
    Close_Table(f);
  }
}

// Needs both flags 0 and 3. The rows follow the order of the table, not of the array: indices 0,
// 5, 1 and 3 are printed, and joints[2] and joints[4] are not.
void Nad_EC3_Write_Joints_Table(FILE* f) {
  const Nad_EC3_Params* part = Nad_Get_EC3_Params();
  if (!part) return;
  Nad_Get_EC3_Visibility();
  if (!Show(0) || !Show(3)) return;
  const double* joints = part->ec3_8.joints;
  Open_Table(f, 13);
  Utl_Fprintf(
      f, " 2.2(2)                                     Teilsicherheitsbeiwerte für Anschlüsse\n"_cp);
  Value(f, "M3", joints[0], "Gleitfestigkeit (Kat.C, GZT)");
  Value(f, "M3,ser", joints[5], "Gleitfestigkeit (Kat.B, GZG)");
  Value(f, "M4", joints[1], "Injektionsschrauben");
  Value(f, "M6,ser", joints[3], "Bolzen (GZG)");
  Close_Table(f);
}

void Nad_EC3_Write_Plate_Buckling_Table(FILE* f) {
  const Nad_EC3_Params* part = Nad_Get_EC3_Params();
  if (!part) return;
  Nad_Get_EC3_Visibility();
  if (!Show(6)) return;
  Open_Table(f, 24);
  Utl_Fprintf(
      f,
      " 3.1(1)       Anmerkung %d                   zur Berücksichtigung der Schubverzerrungen\n"_cp,
      part->ec3_8.shear_lag_note);
  // The left-aligned width of 5 keeps the last column in place: 1.2 is printed as 1.20 and one
  // blank.
  Utl_Fprintf(
      f,
      " 5.1(2)       η = %-5.2lf                     Beiwert zur Berechnung des Schubbeulens\n"_oli,
      part->ec3_8.eta);
  Close_Table(f);
}

void Nad_EC3_Write_Fatigue_Table(FILE* f) {
  const Nad_EC3_Params* part = Nad_Get_EC3_Params();
  if (!part) return;
  Nad_Get_EC3_Visibility();
  if (!Show(7)) return;
  // Damage tolerant / safe life with low consequences, then with high ones.
  const double* g = part->ec3_8.gamma_Mf;
  Open_Table(f, 26);
  Utl_Fprintf(
      f, " 3(7)         Schadensfolgen                Teilsicherheitsbeiwert für Ermüdung\n"_cp);
  Utl_Fprintf(f, "              niedrig        hoch           \n");
  // The columns are the consequences and the rows the concept, so the array is read crosswise.
  // With the defaults 1.0, 1.15, 1.15, 1.35 this row shows 1.00 and 1.15, and the next one 1.15
  // and 1.35.
  Utl_Fprintf(f, "              γ╬\\Mf╬r = %-5.2lf    γ╬\\Mf╬r = %-5.2lf    Schadenstoleranz\n"_oli,
              g[0], g[2]);
  Utl_Fprintf(
      f,
      "              γ╬\\Mf╬r = %-5.2lf    γ╬\\Mf╬r = %-5.2lf    Versagen ohne Vorankündigung\n"_oli,
      g[1], g[3]);
  Close_Table(f);
}

void Nad_EC3_Write_Crane_Table(FILE* f) {
  const Nad_EC3_Params* part = Nad_Get_EC3_Params();
  if (!part) return;
  Nad_Get_EC3_Visibility();
  if (!Show(8)) return;
  Open_Table(f, 27);
  Utl_Fprintf(
      f, " 7.5(1)       γ╬\\M,ser╬r  = %-5.2lf               Teilsicherheitsbeiwert (GZG)\n"_oli,
      part->ec3_8.gamma_M_ser_crane);
  Close_Table(f);
}

int Nad_Print_EC3_Report(FILE* f) {
  // Asked before anything is written, so that a set without an EC3 part does not leave a title
  // with no tables beneath it.
  if (!Nad_Get_EC3_Params()) return 0;
  OLI_setFlags(f, OLI_FLAGS_TEXT);
  OLI_setMarginsCM(f, 1, 0, 0);
  OLI_reserveSpaceCM(f, 6.0f);
  Nad_Write_Parameter_Report_Title(f);
  Nad_EC3_1_Write_Report(f);
  Nad_EC3_Write_Joints_Table(f);
  Nad_EC3_Write_Plate_Buckling_Table(f);
  Nad_EC3_Write_Fatigue_Table(f);
  Nad_EC3_Write_Crane_Table(f);
  return 1;
}
