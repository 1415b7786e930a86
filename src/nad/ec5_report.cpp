// The EC5 report. Literals carry the output-list codes ("╬\" subscript,
// "╬r" back) and the report font's γ, written as itself with _oli.
//
// Deliberate choices:
// - The crack-factor lines of kcr mode 1 print the two kcr values of the
//   set (0.67 and 1.00 by default), not fixed numbers, so that the report
//   shows what the set holds; and, as every text line of a block, they
//   begin with a blank.
// - The section ends with its blank lines only: the clause table and the
//   crack-factor table are closed already, and a further "#END_OF_TEXT"
//   would stand outside any block.
#include "nad/ec5_report.h"

#include "base/utl.h"
#include "nad/ec5.h"
#include "nad/param_set.h"
#include "nad/report_tables.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

namespace {

// Nad_Get_EC5_Visibility returns nothing, so what it works out reaches this query through shared
// state. The report calls it once before its first Show, and new callers have to keep that order.
bool Show(int flag) {
  return Nad_Get_EC5_Show_Flag(flag) != 0;
}

// The head of the kmod and kdef tables.
void Service_Class_Head(FILE* f, const char* title) {
  // In this file the three numbers of a table head add up to the title lines that follow it: 0 + 1
  // + 0 = 1 here, 0 + 1 + 2 = 3 in Crack_Table, 1 + 3 + 0 = 4 in the report's heading. Adding or
  // dropping a title line means changing them too.
  Oli_Put_Table_Head(f, 0, 1, 0, Oli_Lead::kNone);
  Utl_Fprintf(f, "%s\n", title);
  // The last number equals the count of positions on the next line: one here, two ("27 45") in
  // Material_Table, none in Crack_Table. Position 10 lies in the gap of the widest row: counted
  // from 0, "sehr kurz" ends at 9 and the first value starts at 12.
  Oli_Put_Column_Line(f, 2, 0, 1, Oli_Lead::kNone);
  Utl_Fprintf(f, " 10\n");
  Utl_Fprintf(f, "            Nutzungsklasse\n");
  // The block is still open after this line; the caller adds its rows and closes it with
  // Oli_Put_End_Of_Text.
  Utl_Fprintf(f, " KLED        1     2     3\n");
}

// The first two factors are split by kind of timber, the last two hold for all kinds. Blanks in
// the literals do the aligning: each value starts at position 48, counted from 0, so a longer
// label must give up as many blanks.
void Material_Table(FILE* f, const Nad_EC5_Params& p) {
  const double* g = p.gamma_M_timber;
  Oli_Put_Table_Head(f, 0, 1, 0, Oli_Lead::kNone);
  Utl_Fprintf(f, " Materialsicherheitsbeiwerte\n");
  Oli_Put_Column_Line(f, 1, 0, 2, Oli_Lead::kNone);
  Utl_Fprintf(f, " 27 45\n");
  Utl_Fprintf(f, " Bemessungssituation         Holzart            Wert\n");
  Utl_Fprintf(f, " ständig und vorübergehend   Vollholz           %.2f\n"_cp, g[0]);
  Utl_Fprintf(f, "                             Brettschichtholz   %.2f\n", g[1]);
  Utl_Fprintf(f, " außergewöhnlich             alle Arten         %.2f\n"_cp, g[2]);
  Utl_Fprintf(f, " Brandschutz                 alle Arten         %.2f\n", g[3]);
  Oli_Put_End_Of_Text(f);
}

// The formats stand in the order of the first index of kmod, so swapping two of them would print
// factors under the wrong duration class. Each needs exactly three reals, one per service class.
void Kmod_Table(FILE* f, const Nad_EC5_Params& p) {
  static const char* const kFormats[5] = {
      " ständig    %.2f  %.2f  %.2f\n"_cp, " lange      %.2f  %.2f  %.2f\n",
      " mittel     %.2f  %.2f  %.2f\n", " kurz       %.2f  %.2f  %.2f\n",
      " sehr kurz  %.2f  %.2f  %.2f\n"};
  Service_Class_Head(f, " Modifikationsbeiwerte");
  for (int d = 0; d < 5; ++d) Utl_Fprintf(f, kFormats[d], p.kmod[d][0], p.kmod[d][1], p.kmod[d][2]);
  Oli_Put_End_Of_Text(f);
}

// The subscript codes take no room in print. Without them the label is " kdef =" plus five blanks,
// 12 characters, which puts the first value at position 12, as in the kmod rows.
void Kdef_Table(FILE* f, const Nad_EC5_Params& p) {
  Service_Class_Head(f, " Verformungsbeiwerte");
  Utl_Fprintf(f, " k╬\\def╬r =     %.2f  %.2f  %.2f\n"_cp, p.kdef[0], p.kdef[1], p.kdef[2]);
  Oli_Put_End_Of_Text(f);
}

// The set holds divisors, not lengths: 300 prints as "l/300". The width of 3 keeps shorter
// divisors aligned, while one of four digits pushes the rest of its row to the right.
void Limit_Table(FILE* f, const Nad_EC5_Params& p) {
  Oli_Put_Table_Head(f, 0, 1, 1, Oli_Lead::kNone);
  Utl_Fprintf(f, " Verformungsgrenzwerte\n");
  Utl_Fprintf(f, " gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2\n"_cp);
  Oli_Put_Column_Line(f, 1, 0, 1, Oli_Lead::kNone);
  Utl_Fprintf(f, " 10\n");
  Utl_Fprintf(f, " Nachweis     normal    Kragarm\n");
  Utl_Fprintf(f, " w╬\\inst╬r         l/%3.0f    l/%3.0f\n"_cp, p.limit_inst[0], p.limit_inst[1]);
  Utl_Fprintf(f, " w╬\\fin╬r          l/%3.0f    l/%3.0f\n"_cp, p.limit_fin[0], p.limit_fin[1]);
  Utl_Fprintf(f, " w╬\\net,fin╬r      l/%3.0f    l/%3.0f\n"_cp, p.limit_net_fin[0],
              p.limit_net_fin[1]);
  Oli_Put_End_Of_Text(f);
}

// The crack factor: the values of the set, or the rule of the German annex.
void Crack_Table(FILE* f, const Nad_EC5_Params& p, bool german) {
  Oli_Put_Table_Head(f, 0, 1, 2, Oli_Lead::kNone);
  Utl_Fprintf(f, " Rissfaktor\n");
  Utl_Fprintf(f, " Rissfaktor k╬\\cr╬r zur Festlegung der effektiven Querschnittsbreite\n"_cp);
  Utl_Fprintf(f, " bei der Ermittlung der Schubspannungen aus Querkraft\n");
  Oli_Put_Column_Line(f, 0, 0, 0, Oli_Lead::kNone);
  // The German lines are fixed text and take nothing from the set; the kcr pair appears in the
  // other branch only. The caller decides, once from kcr_mode and once from base_code.
  if (german) {
    Utl_Fprintf(f, " k╬\\cr╬r = 2.0/fv,k   für Nadelholz\n"_cp);
    Utl_Fprintf(f, " k╬\\cr╬r = 0.67       für Laubholz\n"_cp);
    Utl_Fprintf(f, " k╬\\cr╬r = 2.5/fv,k   für Brettschichtholz\n"_cp);
    Utl_Fprintf(f, " k╬\\cr╬r = 1.0        sonst\n"_cp);
  } else {
    Utl_Fprintf(f, " k╬\\cr╬r = %.2f   für Voll- und Brettschichtholz\n"_cp, p.kcr[0]);
    Utl_Fprintf(f, " k╬\\cr╬r = %.2f   sonst                         \n"_cp, p.kcr[1]);
  }
  Oli_Put_End_Of_Text(f);
}

// Prints the rule, not a result. With 0.05 and 1.3 it reads 1 + 0.05 h/b, at most 1.30, so the cap
// is reached at h/b = 6.
void Torsion_Table(FILE* f, const Nad_EC5_Params& p) {
  Oli_Put_Table_Head(f, 0, 2, 0, Oli_Lead::kNone);
  Utl_Fprintf(f, " Abminderungsfaktor zum Nachweis der Torsionsspannungen:\n");
  Utl_Fprintf(f, " k╬\\shape╬r = 1 + %.2f h/b, jedoch maximal %.2f\n"_cp, p.kshape_a, p.kshape_max);
  // Blocks made of title lines alone end with this line of zeros; they have no column line, no
  // rows and no Oli_Put_End_Of_Text.
  Utl_Fprintf(f, "0 0 0 0 0\n");
}

void Net_Deflection_Table(FILE* f, const Nad_EC5_Params& p) {
  Oli_Put_Table_Head(f, 0, 3, 1, Oli_Lead::kNone);
  Utl_Fprintf(f, " Ermittlung der Netto-Enddurchbiegung nach EC5 (7.2): \n");
  Utl_Fprintf(f, " w╬\\net,fin╬r = w╬\\inst╬r + w╬\\creep╬r - w╬\\c╬r   mit w╬\\inst╬r aus\n"_cp);
  // Any value other than 1 counts as quasi-permanent, not just 2. Both branches write two lines,
  // which keeps the four title lines announced by 3 + 1 in the table head.
  if (p.net_fin_combination == 1) {
    Utl_Fprintf(f, " charakteristischer Kombination\n");
    Utl_Fprintf(f, " gemäß EC5 (7.2) (2.2)...(2.5)\n"_cp);
  } else {
    Utl_Fprintf(f, " quasiständiger Kombination\n"_cp);
    Utl_Fprintf(f, " gemäß NAD Deutschland Änderung A1, (NA.A1)\n"_cp);
  }
  Utl_Fprintf(f, "0 0 0 0 0\n");
}

void Slenderness_Table(FILE* f, const Nad_EC5_Params& p) {
  Oli_Put_Table_Head(f, 0, 2, 0, Oli_Lead::kNone);
  Utl_Fprintf(
      f,
      " Ermittlung der bezogenen Kippschlankheit beim Biegedrillknicknachweis (nur für Brettschichtholz):\n"_cp);
  Utl_Fprintf(f, " Faktor gemäß NCI Zu 6.3.3(2) = %.2f\n"_cp, p.ltb_factor);
  Utl_Fprintf(f, "0 0 0 0 0\n");
}

// One gamma_M line of the clause table.
void Gamma_Line(FILE* f, const char* clause, double value, const char* material) {
  // The clause text has to fill 14 characters. With the 9 visible ones of the factor, such as "γM
  // = 1.30", and 21 blanks, the material starts at position 44, where the switch lines put their
  // explanation.
  Utl_Fprintf(f, "%sγ╬\\M╬r = %.2lf                     %s\n"_oli, clause, value, material);
}

// A switch line of the clause table: the text of the switch's state.
void Switch_Line(FILE* f, const char* format, int on, const char* yes, const char* no) {
  // The format must hold exactly one %s and ends its own line, so the second newline leaves a
  // blank line between clauses. The two state texts are padded to equal length, 29 characters, to
  // keep the explanation in its column.
  Utl_Fprintf(f, format, on ? yes : no);
  Utl_Fprintf(f, "\n");
}

// Writes the clauses in two stages: the load duration switch and the first ten factors for every
// set, the remaining factors and switches only on a national base. kMaterials must stay in the
// order of gamma_M_material, since one index serves both.
void Clause_Table(FILE* f, const Nad_EC5_Params& p) {
  static const char* const kMaterials[10] = {"LVL, Sperrholz, OSB",   "Spanplatten",
                                             "Harte Faserplatten",    "Mittelharte Faserplatten",
                                             "MDF-Faserplatten",      "Weiche Faserplatten",
                                             "Verbindungen",          "Nagelplatten",
                                             "Stahl in Verbindungen", "Gipskarton, etc."};
  const char* const blank = "              ";
  Nad_Write_Clause_Table_Head(f);
  Utl_Fprintf(
      f, " 2.3.1.2(2)P  %s Zuordnung von Einwirkungen zu Klassen der Lasteinwirkungsdauer\n",
      p.na1_load_duration ? "Tabelle NA.1 anwenden        " : "Tabelle NA.1 nicht anwenden  ");
  Utl_Fprintf(f, "\n");
  Utl_Fprintf(f, " 2.4.1                                      Teilsicherheitsbeiwerte\n");
  Gamma_Line(f, " Tab. 2.3     ", p.gamma_M_timber[0], "Vollholz");
  Gamma_Line(f, blank, p.gamma_M_timber[1], "Brettschichtholz");
  for (int k = 0; k < 8; ++k) Gamma_Line(f, blank, p.gamma_M_material[k], kMaterials[k]);
  // Base code 0 stops here after 2 + 8 factors. This path has to close the block itself, because
  // the closing call at the end is not reached.
  if (p.base_code == 0) {
    Utl_Fprintf(f, "\n\n");
    Oli_Put_End_Of_Text(f);
    return;
  }
  for (int k = 8; k < 10; ++k) Gamma_Line(f, blank, p.gamma_M_material[k], kMaterials[k]);
  Utl_Fprintf(f, "\n");
  Switch_Line(f, " 3.1.3        %s Modifikationsbeiwerte\n", p.na4_modification,
              "Tabelle NA.4 anwenden        ", "Tabelle NA.4 nicht anwenden  ");
  Switch_Line(f, " 8.3.2        %s f╬\\ax╬r, f╬\\head╬r für profilierte Nägel\n"_cp, p.na15_nails,
              "Tabelle NA.15 anwenden       ", "Tabelle NA.15 nicht anwenden ");
  Switch_Line(f, " 8.3.1.2      %s Einschlagtiefen > 4 d\n", p.na11_penetration,
              "NA.11 anwenden               ", "NA.11 nicht anwenden         ");
  Switch_Line(f, " 8.5.3 (2)    %s Gewindestangen zulassen\n", p.threaded_rods,
              "Gewindestangen nach NAD      ", "keine Gewindestangen         ");
  Switch_Line(f, " 6.3.3 (7)    %s Biegedrillknicknachweis\n", p.ltb_german,
              "Biegedrillknicken nach NAD   ", "Biegedrillknicken nach EC 5  ");
  Switch_Line(f, " 8.2.4 (1)    %s Verbindungsmittel\n", p.fasteners_german,
              "vereinfachtes Verf. nach NAD ", "Verfahren nach EC 5          ");
  // The last four switches bypass Switch_Line because the number of the national rule goes on a
  // second line under the clause. Their "on" texts are padded to 30 characters, so the second part
  // starts at position 44.
  Utl_Fprintf(f, " 9.2.4.2      %s\n",
              p.na20_reduction ? "Abminderung der Tragf.        bei hor. Stoß und kurzen Tafeln"_cp
                               : "Keine Abminderung der Tragf.");
  Utl_Fprintf(f, " (NA.20)  \n");
  // The "20%" is harmless because the text is an argument of %s; moved into the format, the
  // percent sign would have to be doubled.
  Utl_Fprintf(f, " 9.2.4.2      %s\n",
              p.na21_increase ? "Erhöhung der char. Tragf.     bei Schwellenpressung um 20%"_cp
                              : "Keine Erhöhung der char. Tragf."_cp);
  Utl_Fprintf(f, " (NA.21)  \n");
  Utl_Fprintf(f, " 6.1          %s\n",
              p.na816_tension
                  ? "Abm. der Zugfestigkeit        bei sym. ausgeführten Zugverbindungen."_cp
                  : "keine Abm. der Zugfestigkeit      bei sym. ausgeführten Zugverbindungen."_cp);
  Utl_Fprintf(f, " (NA.8.1.6)  \n");
  Utl_Fprintf(f, " 8.6          %s\n",
              p.na86_steel ? "Bohrlochdurchmesser bei       Stahlteilen um 1 mm erhöhen"_cp
                           : "keine Erhöhung des Bohrlochdurchmessers bei Stahlteilen"_cp);
  Utl_Fprintf(f, " (NA.7)  \n");
  Utl_Fprintf(f, "\n");
  Oli_Put_End_Of_Text(f);
}

}  // namespace

// Tables are written in a fixed order, because margins and vertical position carry over from one
// block to the next. Without an EC5 part it returns before writing anything.
void Nad_Print_EC5_Report(FILE* f) {
  const Nad_EC5_Params* part = Nad_Get_EC5_Params();
  if (!part) return;
  const Nad_EC5_Params& p = *part;
  Nad_Get_EC5_Visibility();
  OLI_setFlags(f, OLI_FLAGS_TEXT);
  OLI_setMarginsCM(f, 1, 0, 0);
  OLI_reserveSpaceCM(f, 6.0f);
  bool any = false;
  for (int k = 0; k <= 7; ++k) any = any || Show(k);
  if (any) {
    Oli_Put_Table_Head(f, 1, 3, 0, Oli_Lead::kNone);
    Utl_Fprintf(f, " Ausgewählte Nachweisparameter des nationalen Anhangs\n"_cp);
    Utl_Fprintf(f, " %s\n", Nad_Get_Active_Name());
    Utl_Fprintf(f, " \n");
    Utl_Fprintf(f, " DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)\n");
    Utl_Fprintf(f, "0 0 0 0 0\n");
    OLI_setYPositionCM(f, 1, -0.5f);
    // Slot 4 keeps the height below the heading, so that the tables after the material table can
    // start level with it. The restore depends on this store, and both are tied to flag 0.
    if (Show(0)) OLI_storeYPosition(f, 4);
    if (Show(1)) {
      Material_Table(f, p);
      if (Show(0)) {
        OLI_restoreYPosition(f, 4);
        // From here on the tables stand at the 11 cm margin beside the material table, until the
        // limit table sets the margin back to 0.
        OLI_setMarginsCM(f, 1, 11.0f, 0);
      }
    }
  }
  if (Show(2)) Kmod_Table(f, p);
  if (Show(3)) Kdef_Table(f, p);
  if (Show(4)) {
    Limit_Table(f, p);
    if (Show(0)) {
      OLI_setMarginsCM(f, 1, 0, 0);
      OLI_setYPositionCM(f, 1, -6.2f);
    }
  }
  // Only mode 1 prints the set's own values; every other mode, 0 included, gives the German rule.
  if (Show(5)) Crack_Table(f, p, p.kcr_mode != 1);
  if (Show(8)) Torsion_Table(f, p);
  if (Show(6)) Net_Deflection_Table(f, p);
  // Flag 0 has two effects: it prints this table and selects the side by side placement above.
  if (Show(0)) Slenderness_Table(f, p);
  if (Show(7)) {
    Clause_Table(f, p);
    // The crack factor belongs to the clauses when it has no table of its own.
    if (!Show(5)) Crack_Table(f, p, p.base_code != 0);
    // The clause table and the crack-factor table are closed already.
    if (p.base_code != 0) Utl_Fprintf(f, "\n");
    Utl_Fprintf(f, "\n");
  }
}
