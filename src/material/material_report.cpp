// Material report of a material set: the concrete table, the steel table
// placed beside it, their legends and the notes on the special steels.
#include "material/material_report.h"

#include "base/utl.h"
#include "material/stbmat_values.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

namespace {


// Slot in which Stbmat_Print_Set keeps the height of the concrete table until the steel table is
// placed beside it.
constexpr int kPositionSlot = 8;
// Centimetre shifts applied before a concrete legend and before a note.
constexpr float kLegendShift = -0.5f;
constexpr float kNoteShift = -0.6f;

// Indexed by grade - 5 for the grades 5 to 15. The leading blank is part of each name, as the
// table row prints it at the very start of the line.
const char* const kLightweightNames[11] = {" LC12/13", " LC16/18", " LC20/22", " LC25/28",
                                           " LC30/33", " LC35/38", " LC40/44", " LC45/50",
                                           " LC50/55", " LC55/60", " LC60/66"};

// The text goes in as an argument, not as the format, so a percent sign in it would be printed as
// it stands.
void Print(FILE* f, const char* text) {
  Utl_Fprintf(f, "%s", text);
}

// A table of one header and one unit line and two columns split at boundary.
void Column_Head(FILE* f, const char* boundary) {
  Oli_Put_Table_Head(f, 0, 0, 0, Oli_Lead::kNone);
  Oli_Put_Column_Line(f, 1, 1, 1, Oli_Lead::kNone);
  Utl_Fprintf(f, "%s\n", boundary);
}

// Ends the table above, shifts the position and opens a block for the given number of legend
// lines. The caller has to print exactly that many lines and close the legend itself.
void Legend_Start(FILE* f, int lines) {
  Oli_Put_End_Of_Text(f);
  OLI_setYPositionCM(f, 1, kLegendShift);
  Oli_Put_Table_Head(f, 0, 0, lines, Oli_Lead::kNone);
}

// Prints the old concrete from the common record: fck appears as the cube strength, fcd as the
// calculation strength and eps_c2 as the strain at the strength limit. The values are printed
// unscaled, so they must already be in MN/m² and per mille.
void Concrete_Old(FILE* f, const Stbmat_Concrete_Record& c, int legend) {
  Column_Head(f, "5.5");
  Utl_Fprintf(f, " Beton   %s╬\\WN╬r    %s╬\\R╬r    %s╬\\b1╬r     n       E╬\\b╬r\n"_cp,
              kOliSignBeta, kOliSignBeta, kOliSignEpsilon);
  Utl_Fprintf(f, "        MN/m╬/2╬r  MN/m╬/2╬r   %s      -      MN/m╬/2╬r\n"_cp, kOliSignPerMille);
  Utl_Fprintf(f, " %s %6.1lf %6.1lf%6.2lf%8.2lf%9.1lf\n", c.name, c.fck, c.fcd, c.eps_c2, c.n,
              c.ecm);
  if (!legend) return;
  Legend_Start(f, 3);
  Utl_Fprintf(
      f, "  Würfeldruckfestigkeit %s╬\\WN╬r,  Rechenwert der Betondruckfestigkeit %s╬\\R╬r\n"_cp,
      kOliSignBeta, kOliSignBeta);
  Utl_Fprintf(
      f,
      "  Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\b1╬r,  Elastizitätsmodul E╬\\b╬r\n"_cp,
      kOliSignEpsilon);
  Utl_Fprintf(
      f,
      "  Betonspannungen %s╬\\b╬r = %s╬\\R╬r (1-(1-%s╬\\b╬r/%s╬\\b1╬r)╬/n╬r) für 0%s%s╬\\b╬r>%s╬\\b1╬r  und  %s╬\\b╬r = %s╬\\R╬r für %s╬\\b1╬r%s%s╬\\b╬r>%s╬\\b1u╬r\n"_cp,
      kOliSignSigma, kOliSignBeta, kOliSignEpsilon, kOliSignEpsilon, kOliSignGreaterEq,
      kOliSignEpsilon, kOliSignEpsilon, kOliSignSigma, kOliSignBeta, kOliSignEpsilon,
      kOliSignGreaterEq, kOliSignEpsilon, kOliSignEpsilon);
  Oli_Put_Free_Lines(f, Oli_Lead::kNone);
}

// Builds heading, unit line and value row piece by piece. The same conditions are tested for each
// of the three, and they must stay in step or the columns no longer line up. With characteristic
// set, the mean strength fcm takes the place of the third column.
void Concrete_Current(FILE* f, const Stbmat_Set* set, const Stbmat_Concrete_Record& c,
                      int characteristic, int legend) {
  // Swaps the alpha column for the shear stress in heading, units and row of the design form, and
  // adds one line to the legend.
  const bool oe = set->oe_flag != 0;
  // A lightweight concrete of grade 5 to 15 takes its name from the LC table: grade 8 reads entry
  // 3, " LC25/28". Outside that range the name in the record is used, which also keeps the table
  // index valid.
  const char* name =
      c.lightweight && c.grade >= 5 && c.grade <= 15 ? kLightweightNames[c.grade - 5] : c.name;
  const bool density = c.lightweight || c.grade == 30;
  Column_Head(f, "8.5");
  // Heading, units and row, each with the density column inserted.
  if (!characteristic)
    Utl_Fprintf(f, " Beton     f╬\\ck╬r   %s   %s╬\\c2╬r   %s╬\\c2u╬r   n╬\\c╬r "_cp,
                oe ? "τ╬\\d╬r"_oli : "α "_oli, kOliSignEpsilon, kOliSignEpsilon);
  else
    Utl_Fprintf(f, " Beton     f╬\\ck╬r   f╬\\cm╬r  %s╬\\c1╬r   %s╬\\c1u╬r   n╬\\c╬r "_cp,
                kOliSignEpsilon, kOliSignEpsilon);
  if (density) Utl_Fprintf(f, "  %s╬\\c╬r "_cp, kOliSignRho);
  Print(f, "    E╬\\cm╬r   f╬\\ctm╬r \n"_cp);
  if (!characteristic)
    Utl_Fprintf(f, "          MN/m╬/2╬r %s  %s     %s     -   "_cp, oe ? "MN/m╬/2╬r"_cp : " -   ",
                kOliSignPerMille, kOliSignPerMille);
  else
    Utl_Fprintf(f, "          MN/m╬/2╬r MN/m╬/2╬r  %s     %s     -   "_cp, kOliSignPerMille,
                kOliSignPerMille);
  if (density) Print(f, "kg/m╬/3╬r"_cp);
  Print(f, "  MN/m╬/2╬r  MN/m╬/2╬r\n"_cp);
  // Stbmat_Format_Xd returns a static buffer, so it can supply just one value per print call.
  if (!characteristic)
    Utl_Fprintf(f, "%-8s%6.1lf%6.3lf%6.2lf%6.2lf%s", name, c.fck,
                oe ? Stbmat_Get_Concrete_Shear_Stress(c.grade, c.fck) : c.alpha, c.eps_c2, c.eps_cu,
                Stbmat_Format_Xd(c.n));
  else
    Utl_Fprintf(f, "%-8s%6.1lf%6.1lf%6.2lf%6.2lf%s", name, c.fck, c.fcm, c.eps_c2, c.eps_cu,
                Stbmat_Format_Xd(c.n));
  if (density) Utl_Fprintf(f, "%5.0lf", c.density);
  Utl_Fprintf(f, "%9.1lf%6.3lf\n", c.ecm, c.fctm);
  if (!legend) return;

  // Four lines, or five when the shear stress line is added further down.
  Legend_Start(f, oe ? 5 : 4);
  if (!characteristic)
    Utl_Fprintf(f,
                " Bemessungswert der Zylinderdruckfestigkeit f╬\\cd╬r = %sf╬\\ck╬r / %s╬\\c╬r\n"_cp,
                oe ? "" : "α╬\\c╬r "_oli, kOliSignGamma);
  else
    Print(
        f,
        " Charakteristische Druckfestigkeit f╬\\ck╬r, Mittelwert der Zylinderdruckfestigkeit f╬\\cm╬r\n"_cp);
  if (oe) Print(f, "  Rechenwert der Schubspannungen τ╬\\d╬r\n"_oli);
  Utl_Fprintf(
      f, " Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\c2╬r,  Bruchdehnung %s╬\\c2u╬r\n"_cp,
      kOliSignEpsilon, kOliSignEpsilon);
  Utl_Fprintf(
      f,
      " Betonspannungen %s╬\\c╬r = f╬\\cd╬r (1-(1-%s╬\\c╬r/%s╬\\c2╬r)╬/n╬r) für 0%s%s╬\\c╬r>%s╬\\c2╬r  und  %s╬\\c╬r = f╬\\cd╬r für %s╬\\c2╬r%s%s╬\\c╬r>%s╬\\c2u╬r\n"_cp,
      kOliSignSigma, kOliSignEpsilon, kOliSignEpsilon, kOliSignGreaterEq, kOliSignEpsilon,
      kOliSignEpsilon, kOliSignSigma, kOliSignEpsilon, kOliSignGreaterEq, kOliSignEpsilon,
      kOliSignEpsilon);
  // The line stays open here, so the density can be appended when its column was printed; the
  // newline follows separately.
  Print(f, " Elastizitätsmodul E╬\\cm╬r, Mittelwert der zentrischen Zugfestigkeit f╬\\ctm╬r"_cp);
  if (density) Utl_Fprintf(f, ", Rohdichte %s╬\\c╬r"_cp, kOliSignRho);
  Print(f, "\n");
  Oli_Put_Free_Lines(f, Oli_Lead::kNone);
}

// Returns -1 if there is no steel at position i. No extra grade that gets a row is negative, so
// the comparisons below need no separate test for a missing second steel.
int Grade_Of(const Stbmat_Set* set, int i) {
  return set->steel && i < set->steel_count ? set->steel[i].grade : -1;
}

void Steel_Old(FILE* f, const Stbmat_Set* set, int extra, int legend) {
  Utl_Fprintf(f, " Bewehrung      %s╬\\S╬r      E╬\\s╬r\n"_cp, kOliSignBeta);
  Print(f, "               MN/m╬/2╬r   MN/m╬/2╬r\n"_cp);
  const Stbmat_Steel_Record& first = set->steel[0];
  Utl_Fprintf(f, "%-13s %6.1lf%9.1lf\n", first.name, first.fyd, first.es);
  const int g0 = first.grade, g1 = Grade_Of(set, 1);
  // A second steel of the same grade would repeat the first row and is left out.
  if (set->steel_count > 1 && g1 != g0)
    Utl_Fprintf(f, "%-13s %6.1lf%9.1lf\n", set->steel[1].name, set->steel[1].fyd, set->steel[1].es);
  // Adds a row for an old grade 0 to 2 that the set does not list yet. Its strength comes from the
  // grade table and its modulus is the fixed 210000 MN/m².
  if (extra >= 0 && extra < 3 && extra != g0 && extra != g1) {
    const Stbmat_Steel_Grade_Row* row = Stbmat_Get_Steel_Grade_Row(extra);
    Utl_Fprintf(f, "%-13s %6.1lf%9.1lf\n", row->name, row->fyk, 210000.0);
  }
  if (!legend) return;
  Oli_Put_Table_Head(f, 0, 0, 2, Oli_Lead::kNone);
  Utl_Fprintf(f, " Streckgrenze der Bewehrung %s╬\\S╬r\n"_cp, kOliSignBeta);
  Print(f, " Elastizitätsmodul E╬\\s╬r\n"_cp);
}

void Steel_Current(FILE* f, const Stbmat_Set* set, int extra, int characteristic, int legend) {
  Utl_Fprintf(f, " Bewehrung     f╬\\yk╬r    f╬\\tk╬r   %s╬\\su╬r     E╬\\s╬r\n"_cp,
              kOliSignEpsilon);
  Utl_Fprintf(f, "              MN/m╬/2╬r  MN/m╬/2╬r   %s     MN/m╬/2╬r\n"_cp, kOliSignPerMille);
  const int g0 = set->steel[0].grade, g1 = Grade_Of(set, 1);
  // The second steel gets a row only in the characteristic form. Different grades qualify, and so
  // do two steels of grade 13 or higher even if the grades are equal: 13 and 13 give two rows, 1
  // and 1 give one.
  const bool second =
      characteristic && set->steel_count > 1 && (g1 != g0 || (g0 >= 13 && g1 >= 13));
  // The suffix for bottom or top is added from grade 13 upwards only; for lower grades the name
  // alone tells the rows apart.
  auto row = [&](const Stbmat_Steel_Record& r, const char* suffix) {
    char name[STBMAT_NAME_SIZE + 16];
    std::snprintf(name, sizeof name, "%s%s", r.name, r.grade >= 13 ? suffix : "");
    Utl_Fprintf(f, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", name, r.fy, r.ftk, r.eps_uk, r.es);
  };
  row(set->steel[0], second ? " ╬T(unten)╬r"_cp : "");
  if (second) row(set->steel[1], " ╬T(oben)╬r "_cp);
  if (extra >= 0 && extra < 13 && extra != g0 && extra != g1) {
    const Stbmat_Steel_Grade_Row* t = Stbmat_Get_Steel_Grade_Row(extra);
    // Grades 0 to 2 print the yield strength in both stress columns, with fixed values for strain
    // and modulus. For the others the tensile strength is k times the yield strength: 1.05 and 500
    // give 525.0.
    if (extra <= 2)
      Utl_Fprintf(f, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", t->name, t->fyk, t->fyk, 5.0, 210000.0);
    else
      Utl_Fprintf(f, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", t->name, t->fyk, t->k * t->fyk, t->eps_uk,
                  t->es);
  }
  if (!legend) return;
  Oli_Put_Table_Head(f, 0, 0, 3, Oli_Lead::kNone);
  Utl_Fprintf(f, " Bemessungswert der Streckgrenze f╬\\yd╬r = f╬\\yk╬r / %s╬\\s╬r\n"_cp,
              kOliSignGamma);
  Utl_Fprintf(f, " Bemessungswert der Zugfestigkeit f╬\\td╬r = f╬\\tk╬r / %s╬\\s╬r\n"_cp,
              kOliSignGamma);
  Utl_Fprintf(f, " Stahlbruchdehnung %s╬\\su╬r, Elastizitätsmodul E╬\\s╬r\n"_cp, kOliSignEpsilon);
}

// Each note is a closed block of one line, so several notes can follow one another in any
// combination.
void Note(FILE* f, const char* text) {
  OLI_setYPositionCM(f, 1, kNoteShift);
  Oli_Put_Table_Head(f, 0, 0, 1, Oli_Lead::kNone);
  Print(f, text);
  Oli_Put_Group_Block_End(f, Oli_Lead::kNone);
}

}  // namespace

// Gives a text for a table column six characters wide; both fixed texts have exactly that length.
// A negative value prints as dashes, and one from 100 upwards as "Block". Other values are
// formatted into a static buffer that the next such call overwrites.
const char* Stbmat_Format_Xd(double value) {
  static char text[64];
  if (value < 0.0) return "  --- ";
  if (value >= 100.0) return " Block";
  return formatNumber(value, 0, 6, 2, 2, text);
}

void Stbmat_Print_Set(FILE* file, const Stbmat_Set* set, int extra_grade, int steel_mode,
                      int concrete_mode, int legend, double left_margin, int right_margin) {
  if (!file || !set) return;
  // A material counts as present if its first record has a grade of 0 or more. Of the concretes
  // only this first one is printed.
  const bool concrete = set->concrete && set->concrete_count > 0 && set->concrete[0].grade >= 0;
  const bool steel = set->steel && set->steel_count > 0 && set->steel[0].grade >= 0;
  if (!concrete && !steel) return;
  const float left = static_cast<float>(left_margin);
  const float right = static_cast<float>(right_margin);
  OLI_setMarginsChar(file, 1, left, 0, right, 0);
  OLI_resetMaxMargin(file);
  OLI_reserveSpaceCM(file, 3.5f);

  if (concrete) {
    // The height must be stored before the concrete table is written, because the steel table
    // returns to it.
    OLI_storeYPosition(file, kPositionSlot);
    if (set->norm_code == 0)
      Concrete_Old(file, set->concrete[0], legend);
    else
      Concrete_Current(file, set, set->concrete[0], concrete_mode, legend);
    Oli_Put_End_Of_Text(file);
    // Without steel the report ends here. Past this point set->steel is known to hold at least one
    // record, which the steel tables and the notes rely on.
    if (!steel) return;
    OLI_restoreYPosition(file, kPositionSlot);
    // New margins move the steel table beside the concrete. If there is no concrete, this is
    // skipped and the steel table starts at the caller's left margin.
    OLI_setMarginsChar(file, 0x80001, 1.5f, 7, 0.0f, 7);
  }

  Column_Head(file, "12.5");
  if (set->norm_code == 0)
    Steel_Old(file, set, extra_grade, legend);
  else
    Steel_Current(file, set, extra_grade, steel_mode, legend);
  Oli_Put_Group_Block_End(file, Oli_Lead::kNone);
  // Brings back the caller's margins, so the notes are not confined to the area of the steel
  // table.
  OLI_setMarginsChar(file, 1, left, 0, right, 0);
  OLI_setYPositionCM(file, 4, 0.0f);

  const int g0 = set->steel[0].grade, g1 = Grade_Of(set, 1);
  // Printed once, even if both steels have this grade.
  if (g0 == 5 || g1 == 5)
    Note(
        file,
        " ComBAR GFK: Bewehrung aus glasfaserverstärktem Kunststoff von Schöck Bauteile GmbH (Zulassung Z-1.6-238 vom 8.7.2019)\n"_cp);
  // The extra grade counts here too, since Steel_Current can list it in a row of its own.
  if (g0 == 6 || g1 == 6 || extra_grade == 6)
    Note(
        file,
        " Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 N/mm╬/2╬r (weitere Informationen s. Handbuch)\n"_cp);
}
