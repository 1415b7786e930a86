// The EC0 report: the load-factor tables for buildings and for bridges.
// Literals carry the output-list codes ("╬\" subscript, "╬/" superscript,
// "╬r" back, "╬H" heading); the report font's γ and ψ are written as
// themselves in _oli literals.
#include "nad/ec0_report.h"

#include <vector>

#include "base/utl.h"
#include "nad/param_set.h"
#include "nad/program_descriptions.h"
#include "nad/report_tables.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

// The index is the row of the building tables. The longest label, the one for liquid pressure and
// machine loads, has exactly the 33 characters of the label column, so a longer one would push the
// values out of line.
const char* const Nad_EC0_Building_Labels[7] = {"ständige Lasten"_cp,
                                                "veränderliche Lasten"_cp,
                                                "Flüssigkeitsdruck/Maschinenlasten"_cp,
                                                "Zwang",
                                                "Vorspannung",
                                                "außergewöhnliche Einwirkungen"_cp,
                                                "Erdbeben"};

// The index is the row of the bridge tables. The longest labels have 36 characters, one less than
// the column of 37. Rows 11, 13 and 14 have a label here although this report does not list them.
const char* const Nad_EC0_Bridge_Labels[15] = {"ständige Lasten"_cp,
                                               "Vorspannung linear",
                                               "Vorspannung nichtlinear",
                                               "Vorspannung lokal",
                                               "Setzung linear",
                                               "Setzung nichtlinear",
                                               "Straßenverkehr"_cp,
                                               "Fußgängerverkehr"_cp,
                                               "Schienenverkehr Lastgruppe 11 bis 31",
                                               "Schienenverkehr Lastgr. 16, 17, SW/2",
                                               "veränderliche Lasten"_cp,
                                               "Bauausführung"_cp,
                                               "Temperatur",
                                               "außergwöhnliche Einwirkungen"_cp,
                                               "Erdbeben"};

namespace {

// Indexed by the design situation, in the order of the first index of the building and bridge
// tables.
const char* const kSituationTitles[4] = {
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der ständigen und vorübergehenden Bemessungssituation\n"_cp,
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der außergewöhnlichen Bemessungssituation\n"_cp,
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der Erdbebenbemessungssituation\n"_cp,
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der Gebrauchstauglichkeits- und Ermüdungsnachweise\n"_cp};

// Row order of building_psi; kCategories is read with the same index, so both lists and the table
// must stay in step.
const char* const kPsiLabels[12] = {"Wohn-, Büroräume"_cp,
                                    "Versammlungs-, Verkaufsräume"_cp,
                                    "Lagerräume"_cp,
                                    "Fahrzeuge bis 30 kN",
                                    "Fahrzeuge bis 160 kN",
                                    "Dächer"_cp,
                                    "Schnee/Eis bis 1000 m ü.NN"_cp,
                                    "Schnee/Eis über 1000 m ü.NN"_cp,
                                    "Wind",
                                    "Temperatur",
                                    "Baugrundsetzungen",
                                    "sonstige Einwirkungen"};
// The blanks around the single letters centre them under the pairs such as "A, B". Rows 6 to 11
// have no category and print an empty column.
const char* const kCategories[12] = {"A, B", "C, D", "  E ", "  F ", "  G ", "  H ",
                                     "",     "",     "",     "",     "",     ""};

// Row order of road_psi, with which the labels are joined by index alone.
const char* const kRoadLabels[14] = {"gr1a Doppelachse",
                                     "gr1a Gleichmäßig verteilte Last"_cp,
                                     "gr1a Geh- und Radwegbelastung",
                                     "gr1b (Einzelachse)",
                                     "gr2 (Horizontalkräfte"_cp,
                                     "gr3 (Gehwegbelastung)",
                                     "gr4 (LM4 - Menschengedränge)"_cp,
                                     "gr5 (LM5 - Spezialfahrzeuge)",
                                     "Wind ständige Bemessungssituation"_cp,
                                     "Temperatur",
                                     "Baugrundsetzungen",
                                     "Temperaturlasten",
                                     "Schneelasten (Bauzeit)",
                                     "Lasten aus Bauausführung"_cp};

// Each label holds exactly one subscript code and one back code. "gr1" and "gr2" have nothing to
// set low, but carry the pair around a blank, so that one field width fits all seven rows.
const char* const kFootbridgeLabels[7] = {"gr1╬\\ ╬r"_cp, "Q╬\\fwk╬r"_cp, "gr2╬\\ ╬r"_cp,
                                          "F╬\\wk╬r"_cp,  "T╬\\k╬r"_cp,   "Q╬\\Sn,k╬r"_cp,
                                          "Q╬\\c╬r"_cp};

// Row order of railway_psi. Labels 8 and 25 are only the first half of a text; Bridge_Part writes
// the second half on a line of its own after the values. Rows 26 to 30 contain output codes and
// need wider fields than the others.
const char* const kRailwayLabels[31] = {"LM 71",
                                        "SW/0",
                                        "SW/2",
                                        "Unbeladener Zug",
                                        "HSLM",
                                        "Seitenstoä"_cp,
                                        "Lasten auf Dienstwege",
                                        "Betriebslastenzug",
                                        "Horizontaler Erddruck infolge",
                                        "Aerodynamische Einwirkungen",
                                        "gr11 (LM 71 + SW/0)",
                                        "gr12 (LM 71 + SW/0)",
                                        "gr13 (Bremsen/Anfahren)",
                                        "gr14 (Zentrifugalkraft/Seitenstoß)"_cp,
                                        "gr15 (unbeladener Zug)",
                                        "gr16 (SW/2)",
                                        "gr17 (SW/2)",
                                        "gr21 (LM 71 +SW/0)",
                                        "gr22 (LM 71 +SW/0)",
                                        "gr23 (Bremsen/Anfahren)",
                                        "gr24 (Zentrifugalkraft/Seitenstoß)"_cp,
                                        "gr26 (SW/2)",
                                        "gr27 (SW/2)",
                                        "gr31 (LM 71 +SW/0)",
                                        "Aerodynamische Einwirkungen",
                                        "Allgemeine Lasten aus",
                                        "F╬\\wk╬r   "_cp,
                                        "F╬\\W╬/**   ╬r"_cp,
                                        "T╬\\k╬r   "_cp,
                                        "Q╬\\Sn,k╬r (Bauausführung)   "_cp,
                                        "Q╬\\c╬r   "_cp};

// One partial-factor table of a design situation: the rows given, with a
// label column of the given width (33 for buildings, 37 for bridges).
void Factor_Table(FILE* f, int situation, const double (*rows)[2], const char* const* labels,
                  const std::vector<int>& used, bool bridge) {
  // The entries of used are row numbers that pick label and factors alike, so a skipped row does
  // not shift the rest.
  Oli_Put_Table_Head(f, 0, 1, 1, Oli_Lead::kNone);
  Utl_Fprintf(f, "%s", kSituationTitles[situation]);
  if (bridge) {
    // The count 2 must match the number of boundaries on the next line. These follow from the row
    // format: a blank and 37 label characters end at column 38, a blank and the five places of the
    // first factor at 44.
    Oli_Put_Column_Line(f, 1, 0, 2, Oli_Lead::kNone);
    Utl_Fprintf(f, " 38 44\n");
    Utl_Fprintf(f, " %-37s  γ╬\\Fsup╬r γ╬\\Finf╬r\n"_oli, "Einwirkungsart");
    for (int r : used) Utl_Fprintf(f, " %-37s %5.2lf %5.2lf\n", labels[r], rows[r][0], rows[r][1]);
  } else {
    // The same reckoning with the narrower label: 1 + 33 = 34, then 34 + 6 = 40.
    Oli_Put_Column_Line(f, 1, 0, 2, Oli_Lead::kNone);
    Utl_Fprintf(f, " 34 40\n");
    Utl_Fprintf(f, " %-33s  γ╬\\Fsup╬r γ╬\\Finf╬r\n"_oli, "Einwirkungsart");
    for (int r : used) Utl_Fprintf(f, " %-33s %5.2lf %5.2lf\n", labels[r], rows[r][0], rows[r][1]);
  }
  Oli_Put_End_Of_Text(f);
}

// The tables of the four design situations, two beside two: the second and
// the fourth at the right margin.
void Situation_Tables(FILE* f, const double (*const tables[4])[2], const char* const* labels,
                      const std::vector<int> (&used)[4], bool bridge, float right) {
  // The caller must have stored position 4 at the top of the first table, since the second one
  // goes back to it.
  Factor_Table(f, 0, tables[0], labels, used[0], bridge);
  // Going back to the stored height before the margin moves puts the second table beside the first
  // instead of below it.
  OLI_restoreYPosition(f, 4);
  OLI_setMarginsCM(f, 0x10001, right, 0);
  Factor_Table(f, 1, tables[1], labels, used[1], bridge);
  OLI_setYPositionCM(f, 4, 0);
  OLI_setMarginsCM(f, 1, 0, 0);
  // The space is reserved before position 4 is stored again, so that the stored height is the one
  // at which the third table really starts. The fourth table returns to this new height, no longer
  // to that of the first pair.
  OLI_reserveSpaceCM(f, 5.0f);
  OLI_storeYPosition(f, 4);
  Factor_Table(f, 2, tables[2], labels, used[2], bridge);
  OLI_restoreYPosition(f, 4);
  OLI_setMarginsCM(f, 0x10001, right, 0);
  // The right margin is still set on return; both callers set it back before they write on.
  Factor_Table(f, 3, tables[3], labels, used[3], bridge);
}

// The psi head of the bridge tables: a header line and three column
// boundaries (the line of them given).
void Psi_Head(FILE* f, const char* title, const char* boundaries, const char* head) {
  // Writes only the head. The caller adds the rows and closes the table with Oli_Put_End_Of_Text.
  Oli_Put_Table_Head(f, 0, 1, 0, Oli_Lead::kNone);
  Utl_Fprintf(f, "%s", title);
  Oli_Put_Column_Line(f, 1, 0, 3, Oli_Lead::kNone);
  Utl_Fprintf(f, "%s", boundaries);
  // Here head is itself the format, so it must contain exactly one %s, which takes the column
  // title. Title and boundaries are printed as plain text.
  Utl_Fprintf(f, head, "Einwirkung");
}

void Building_Part(FILE* f, const Nad_EC0_Params& p) {
  OLI_setFlags(f, OLI_FLAGS_TEXT);
  OLI_reserveSpaceCM(f, 6.0f);
  Nad_Write_Report_Title(f, " Lastfaktoren (Hochbau) des nationalen Anhangs");
  OLI_setYPositionCM(f, 1, -0.5f);
  // Situation_Tables relies on this stored height for its second table.
  OLI_storeYPosition(f, 4);
  OLI_setMarginsCM(f, 1, 0, 0);
  const double(*const tables[4])[2] = {p.building[0], p.building[1], p.building[2], p.building[3]};
  // Rows 0 to 4 appear in each situation. The accidental table adds row 5 (accidental actions) and
  // the seismic table row 6 (earthquake), in line with the rows that have default factors.
  static const std::vector<int> used[4] = {
      {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 6}, {0, 1, 2, 3, 4}};
  Situation_Tables(f, tables, Nad_EC0_Building_Labels, used, false, 9.5f);
  // Leaves the right-hand column, so that the table of combination factors starts at the left
  // margin below the four tables.
  OLI_setYPositionCM(f, 4, 0);
  OLI_setMarginsCM(f, 1, 0, 0);
  OLI_reserveSpaceCM(f, 8.0f);
  Oli_Put_Table_Head(f, 0, 1, 1, Oli_Lead::kNone);
  Utl_Fprintf(f, " ╬HKombinationsbeiwerte\n"_cp);
  Utl_Fprintf(
      f,
      " Die Werte in der ψ╬\\2E╬r-Spalte sind die ψ╬\\2╬r-Werte für die Erdbebenbemessungssituation\n"_oli);
  // Four boundaries for six columns' worth of text: 47 and 53 are the ends of the psi0 and psi1
  // values, while 41 lies in the blanks between category and psi0.
  Oli_Put_Column_Line(f, 1, 0, 4, Oli_Lead::kNone);
  Utl_Fprintf(f, " 30 41 47 53\n");
  Utl_Fprintf(f, " %-30s %-10s  ψ╬\\0╬r    ψ╬\\1╬r    ψ╬\\2╬r    ψ╬\\2E╬r \n"_oli, "Einwirkung",
              "Kategorie");
  // The bound 12 is the length of building_psi, kPsiLabels and kCategories together.
  for (int r = 0; r < 12; ++r) {
    const double* psi = p.building_psi[r];
    Utl_Fprintf(f, " %-30s   %-5s   %5.2lf %5.2lf %5.2lf %5.2lf\n", kPsiLabels[r], kCategories[r],
                psi[0], psi[1], psi[2], psi[3]);
  }
  Oli_Put_End_Of_Text(f);
  // The note refers to rows 2 and 3 of the factor tables and to rows 10 and 11 of the psi table,
  // so it has to follow any change of those rows.
  Oli_Put_Text_Block_Head(f, Oli_Lead::kNone);
  Utl_Fprintf(
      f,
      " ╬HAnmerkung:╬r Flüssigkeitsdruck/Maschinenlasten, Zwang sowie Baugrundsetzungen, sonstige Einwirkungen\n"_cp);
  Utl_Fprintf(f, "            sind nicht Teil der EN 1990 (Eurocode).\n");
  Oli_Put_End_Of_Text(f);
  OLI_resetMaxMargin(f);
}

void Bridge_Part(FILE* f, const Nad_EC0_Params& p) {
  OLI_setFlags(f, OLI_FLAGS_TEXT);
  OLI_reserveSpaceCM(f, 6.0f);
  // The general heading on the national annexes is written here only when some rules are hidden;
  // Building_Part does not write it.
  if (!Nad_All_Rules_Shown()) {
    Oli_Put_Table_Head(f, 1, 0, 0, Oli_Lead::kNone);
    Utl_Fprintf(f, " Nationale Anhänge zu den Eurocodes\n"_cp);
    Oli_Put_Group_Block_End(f, Oli_Lead::kNone);
  }
  Nad_Write_Report_Title(f, " Lastfaktoren (Brückenbau) des nationalen Anhangs"_cp);
  OLI_setYPositionCM(f, 1, -0.5f);
  OLI_storeYPosition(f, 4);
  OLI_setMarginsCM(f, 1, 0, 0);
  // Pointers to the four situations of the set, without a copy; Situation_Tables takes building
  // and bridge tables in this one form although their row counts differ (7 and 15).
  const double(*const tables[4])[2] = {p.bridge[0], p.bridge[1], p.bridge[2], p.bridge[3]};
  // Row 11 ("Bauausführung") and the rows of actions without partial factors are not listed.
  static const std::vector<int> rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
  static const std::vector<int> used[4] = {rows, rows, rows, rows};
  Situation_Tables(f, tables, Nad_EC0_Bridge_Labels, used, true, 9.0f);

  OLI_setYPositionCM(f, 4, 0);
  OLI_setMarginsCM(f, 1, 0, 0);
  // Position 4 is used once more: it now marks the height to which the railway table returns after
  // the road and footbridge tables have been written on the left.
  OLI_storeYPosition(f, 4);
  OLI_reserveSpaceCM(f, 11.0f);
  // Shared by the road and the footbridge table, which have the same column widths.
  const char* const head33 = " %-33s   ψ╬\\0╬r    ψ╬\\1╬r    ψ╬\\2╬r \n"_oli;
  Psi_Head(f, " ╬HKombinationsbeiwerte Straßenbrücken\n"_cp, " 34 40 46\n", head33);
  for (int r = 0; r < 14; ++r)
    Utl_Fprintf(f, " %-33s %5.2lf %5.2lf %5.2lf\n", kRoadLabels[r], p.road_psi[r][0],
                p.road_psi[r][1], p.road_psi[r][2]);
  Oli_Put_End_Of_Text(f);
  Psi_Head(f, " ╬HKombinationsbeiwerte Fußgängerbrücken\n"_cp, " 34 40 46\n", head33);
  // The field is four wider than the 33 of the head because the two output codes in each label
  // take two characters each but no room on paper: 37 - 4 = 33.
  for (int r = 0; r < 7; ++r)
    Utl_Fprintf(f, " %-37s %5.2lf %5.2lf %5.2lf\n", kFootbridgeLabels[r], p.footbridge_psi[r][0],
                p.footbridge_psi[r][1], p.footbridge_psi[r][2]);
  Oli_Put_End_Of_Text(f);

  // The railway table stands to the right of the two others, beginning at the height stored before
  // them.
  OLI_restoreYPosition(f, 4);
  OLI_setMarginsCM(f, 0x10001, 9.0f, 0);
  OLI_reserveSpaceCM(f, 12.0f);
  // The label column is one wider than in the road table, so each boundary moves by one: 35, 41
  // and 47.
  Psi_Head(f, " ╬HKombinationsbeiwerte Eisenbahnbrücken\n"_cp, " 35 41 47\n",
           " %-34s   ψ╬\\0╬r    ψ╬\\1╬r    ψ╬\\2╬r \n"_oli);
  for (int r = 0; r < 31; ++r) {
    const double* psi = p.railway_psi[r];
    const char* label = kRailwayLabels[r];
    // The stored psi1 of these rows is a code such as -0.1 and must not appear as a number. The
    // choice goes by the row, not by the value. The text "   a   " is seven characters, as many as
    // the blank, five places and blank it replaces, so psi2 stays in its column. Row 27 holds
    // three output codes and needs 34 + 6 = 40, the other rows from 26 on hold two and need 34 + 4
    // = 38; row 27 is therefore tested first.
    if (r == 0 || r == 1 || r == 8)  // psi1 is the factor a
      Utl_Fprintf(f, " %-34s %5.2lf   a   %5.2lf\n", label, psi[0], psi[2]);
    else if (r == 27)
      Utl_Fprintf(f, " %-40s %5.2lf %5.2lf %5.2lf\n", label, psi[0], psi[1], psi[2]);
    else if (r >= 26)
      Utl_Fprintf(f, " %-38s %5.2lf %5.2lf %5.2lf\n", label, psi[0], psi[1], psi[2]);
    else
      Utl_Fprintf(f, " %-34s %5.2lf %5.2lf %5.2lf\n", label, psi[0], psi[1], psi[2]);
    // Second line of the label of row 8, without values; it must come directly after that row.
    if (r == 8) Utl_Fprintf(f, " %-34s\n", "Überschreitung der Verkehrslasten"_cp);
    if (r == 25) Utl_Fprintf(f, " %-34s\n", "Instandhaltung für Dienstgehwege"_cp);
  }
  Oli_Put_End_Of_Text(f);
  // Explains the "a" of the table above with the three values of railway_a, for one, two and three
  // or more loaded tracks.
  Oli_Put_Text_Block_Head(f, Oli_Lead::kNone);
  Utl_Fprintf(f, " ╬Ha ╬r %4.2lf wenn nur 1 Gleis belastet wird\n"_cp, p.railway_a[0]);
  Utl_Fprintf(f, "    %4.2lf wenn 2 Gleise gleichzeitg belastet werden\n", p.railway_a[1]);
  Utl_Fprintf(f, "    %4.2lf wenn 3 oder mehrere Gleise gleichzeitig\n", p.railway_a[2]);
  Utl_Fprintf(f, "    belastet werden\n");
  Oli_Put_End_Of_Text(f);
  // Gives up the right-hand column, so that what is written next starts at the left margin again.
  OLI_setMarginsCM(f, 1, 0, 0);
  OLI_resetMaxMargin(f);
}

}  // namespace

// The two parts are tested separately, so either can appear alone, buildings first. Each sets its
// own flags, margins and stored position and does not depend on the other having run.
void Nad_EC0_Write_Report(FILE* f) {
  const Nad_EC0_Params* p = Nad_Get_EC0_Params();
  if (!p) return;
  if (Nad_Rule_Visible(0, 0)) Building_Part(f, *p);
  if (Nad_Rule_Visible(0, 1)) Bridge_Part(f, *p);
}
