// Body of the DIN 1045-1 report and its sections of the punching
// reinforcement.
//
// Choices worth knowing:
// - FALL A shows the values of its own check (the column through the
//   haunch); a short circular haunch shows its enlarged diameter as d_St,cal
//   throughout.
// - A footing whose critical perimeter leaves the footing shows the
//   perimeter and the verdict that no punching check is needed.
// - The formula texts match the values printed: l_c of the equal circle
//   carries its pi, min rho_w of bent-up bars its factor 0.6, the admissible
//   diameter of bent-up bars its 0.08 d_m; the minimum-reinforcement table
//   names the side in tension as the section is turned for ground slabs and
//   footings, and shows a failed bending design as such.
// - The remark on a second, constructive row stands only with one row.
// - A load case that lifts the slab (V_Ed < 0) is named as not verified.
#include "punching/din_report.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/polygon_values.h"
#include "base/rounding.h"
#include "frame/input_data.h"
#include "material/bar_positions.h"
#include "oli/legend.h"
#include "oli/oli_format.h"
#include "oli/pictures.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/text_format.h"
#include "punching/din_drawings.h"
#include "punching/din_resistance.h"
#include "punching/din_wall_footing.h"
#include "punching/literature.h"
#include "punching/report_lines.h"
#include "punching/resistance.h"
#include "punching/shear_regions.h"

// Prints the DIN 1045-1 punching report as text, formulas, tables and legend entries, taking the
// results from records filled beforehand. Dst_Print_DIN1045_Report writes the loaded area, then
// runs one pass, or two for a long haunch, and ends with minimum reinforcement, a constructive
// hint or a closing verdict. A pass draws the perimeters and prints beta, critical perimeter,
// resistance and outcome beside the drawing; the outcome leads on to longitudinal steel, bent-up
// bars or the table of stirrup rows with its outer perimeter. The report state carries margin and
// index suffixes through the passes, so it must be set before a pass starts.
void Dst_DIN_Legend(const char* symbol, const char* text) {
  Oli_Add_Legend(symbol, "%s", text);
}

// Builds the symbol first because the Greek letters come as separate strings: the format holds one
// %s for the sign, with the index markup around it. With the format "%s╬\\l╬r" and the sign of rho
// the entry explains rho_l. The text itself goes on unformatted, so a percent sign in it does no
// harm.
void Dst_DIN_Sign_Legend(const char* symbol_format, const char* sign, const char* text) {
  char symbol[64];
  Plat_Snprintf(symbol, sizeof symbol, symbol_format, sign);
  Dst_DIN_Legend(symbol, text);
}

namespace {

const char* const kArticle =
    "N. N.: Durchstanzbemessung bei ausmittiger Stützenlast, Beton- und Stahlbau 96, Aug. 2001"_cp;
const char* const kTextbook =
    "N. N., N. N.: Bemessung von Stahlbeton- und Spannbetonbauteilen im Brücken- und Hochbau, "
    "BK 2004, T.2, Ernst & Sohn"_cp;

// Selects between the two formula texts the report can show: the later edition writes 0.21/γ_c
// where the earlier one writes the fixed 0.14. With γ_c = 1.5 both are the same number, 0.21/1.5 =
// 0.14, so only the text tells them apart there.
bool Edition_2008() {
  return Dst_Get_DIN1045_Edition() != 0;
}

// Registers the standard of the edition in the literature list and hands back the number that the
// texts print in square brackets. Each sentence with a [%d] therefore takes its number at the
// moment it is written.
int Din_Ref() {
  return Oli_Add_Literature(Dst_DIN1045_Reference());
}

// Covers a wall's end and a gap between walls, but not a wall's corner. Callers that also have
// words for the corner test for it separately, as the heading of the edge distance does.
bool Wall_Like(int kind) {
  return kind == DST_COLUMN_WALL_END || kind == DST_COLUMN_WALL_GAP;
}

// The name of the support in Bild 44.
const char* Support_Name(const Dst_Geometry_Record* g) {
  // The wall kinds are tested before the position, so a wall end at a slab edge is still called a
  // wall end. What is left is a column, named by its position, and a position that is neither
  // corner nor edge counts as interior.
  if (g->column_kind == DST_COLUMN_WALL_END) return "Wandende";
  if (g->column_kind == DST_COLUMN_WALL_GAP) return "Wandlücke"_cp;
  if (g->column_kind == DST_COLUMN_WALL_CORNER) return "Wandecke";
  if (g->position == DST_POSITION_CORNER) return "Eckstütze"_cp;
  if (g->position == DST_POSITION_EDGE_Y || g->position == DST_POSITION_EDGE_X)
    return "Randstütze"_cp;
  return "Innenstütze"_cp;
}

// Whether the effective side along x is the one named a1: a wall end's
// loaded length along its wall, else the longer side.
bool A1_Along_X(const Dst_DIN_Perimeter* per, int kind, double c_x) {
  return kind == DST_DIN_WALL_END || Dst_DIN_Long_Side_Along_X(per, c_x);
}

bool Has_Openings(const Dst_Geometry_Record* g) {
  return g->opening_count > 0;
}

// References to the public functions, so that the short names and the exported ones run the same
// code.
constexpr auto& Legend = Dst_DIN_Legend;
constexpr auto& Sign_Legend = Dst_DIN_Sign_Legend;

// The legend entries of the symbols that name the loaded area and the depth,
// which the head's lines beside the sketch and the body share.
void Depth_Legend() {
  Legend("d╬\\m╬r"_cp, "mittl. Nutzhöhe"_cp);
}
void Diameter_Legend() {
  Legend("d╬\\St╬r"_cp, "Durchmesser der Lasteinleitungsfl.");
}
void Sizes_Legend() {
  Legend("c╬\\x╬r,c╬\\y╬r"_cp, "maßgeb. Abmessungen der Lasteinleitungsfläche"_cp);
}
void Wall_Thickness_Legend() {
  Legend("b", "Wanddicke");
}
void Sides_Legend() {
  Legend("a╬\\1╬r,b╬\\1╬r"_cp, "maßgeb. Abschnitte bei ausgedehnten Auflagerflächen"_cp);
}

// The legend entries of the symbols several lines of the body share.
void Fck_Legend() {
  Legend("f╬\\ck╬r"_cp, "charakt. Zylinderdruckfestigkeit des Betons");
}
void Kappa_Legend() {
  Sign_Legend("%s", kOliSignKappa, "Maßstabsfaktor der Nutzhöhe"_cp);
}
void Load_Crit_Legend() {
  Legend("V╬\\Ed,crit╬r"_cp, "aufzunehmende Querkraft im krit. Rundschnitt");
}
void Reduced_Perimeter_Legend() {
  Legend("a╬\\crit,red╬r"_cp, "Abstand des verkleinerten krit. Rundschnittes");
  Legend("u╬\\crit,red╬r"_cp, "Länge des verkleinerten krit. Rundschnittes"_cp);
}

// The depth at the outermost row of a check through a haunch, d_m,w, where
// it is not the check's own.
const char* const kRowDepth = "d╬\\m,w╬r"_cp;
void Row_Depth_Legend() {
  Legend(kRowDepth, "mittl. Nutzhöhe an der äußersten Bewehrungsreihe"_cp);
}

// A legend citing the DIN reference of the edition (text with one %d).
void Cited_Legend(const char* symbol, const char* text_format, const char* reference) {
  Oli_Add_Legend_Cited(symbol, text_format, reference);
}

// An area (m²) in cm² in a field of the width, or "----" when it is zero.
std::string Area_Text(double area, int width) {
  // Areas below 1e-5 cm² print as dashes, right-aligned to the same width, so a column keeps its
  // alignment whether or not steel is needed. The width is a minimum: a larger number is not cut,
  // it pushes the rest of the row to the right.
  char text[32];
  const double cm2 = 10000.0 * area;
  if (std::fabs(cm2) < 1e-5)
    Plat_Snprintf(text, sizeof text, "%*s", width, "----");
  else
    Plat_Snprintf(text, sizeof text, "%*.2f", width, cm2);
  return text;
}

// 'b' for the largest of three areas (the earlier of equal ones), else 'r'.
void Bold_Largest(double a, double b, double c, char style[3]) {
  // The areas are in m², so six decimals are 0.01 cm², the step the report prints. Values that
  // look equal on paper thus count as equal: 5.004 and 5.001 cm² both round to 5.00, and the
  // earlier one is set in bold even if the later were larger by that little.
  const double ra = Round_To_Decimals(a, 6), rb = Round_To_Decimals(b, 6),
               rc = Round_To_Decimals(c, 6);
  // The order of the comparisons settles ties: the first area wins against both others with >=,
  // then the second against the third. Three zeros therefore mark the first column.
  const int largest = ra >= rb && ra >= rc ? 0 : (rb >= rc ? 1 : 2);
  for (int i = 0; i < 3; ++i) style[i] = i == largest ? 'b' : 'r';
}

// Returns the factor with its leading multiplication dot, or nothing when eta_1 is 1, so that
// callers can append it to a coefficient without testing it. The resistance section also uses the
// empty text as the sign that no derivation of eta_1 is to be printed.
std::string Eta_Text(const Dst_DIN_Result* r) {
  if (std::fabs(r->eta1 - 1.0) < 1e-5) return "";
  char text[32];
  Plat_Snprintf(text, sizeof text, "╬/.╬r%s╬\\1╬r"_cp, kOliSignEta);
  return text;
}

// Works as Eta_Text does for the factor k_f, which the formulas show as alpha_s. Whatever
// tolerance is used here also decides whether the line that derives alpha_s appears, since that
// line is tied to the text being non-empty.
std::string Alpha_Text(const Dst_DIN_Result* r) {
  if (std::fabs(r->k_f - 1.0) < 1e-5) return "";
  char text[32];
  Plat_Snprintf(text, sizeof text, "╬/.╬r%s╬\\s╬r"_cp, kOliSignAlpha);
  return text;
}

// Whether the load of the punching sections, V_Ed,crit, is other than
// beta V_Ed: a soil pressure below the perimeter or the shear regions take
// a share.
bool Load_Is_Not_Beta_V_Ed(const Dst_Geometry_Record* g, const Dst_DIN_Result* r) {
  // A slab that is not flat answers true whatever its soil pressure, and a flat one only when the
  // shear regions take more than 0.001. The formula texts of bent-up bars and of the outer
  // perimeter hang on this: they write V_Ed,crit when true and beta V_Ed when false.
  return r->delta_v > 0.001 || g->slab_kind != DST_SLAB_FLAT;
}

// The "1.5·d_m" distance text with the index suffix.
std::string Crit_Distance(const Dst_DIN_Report_State& state) {
  // The index suffix brings its own comma, such as \",in\" or \",cal\", and is empty when the
  // report has a single plain case. The text then reads 1.5 d_m,in or simply 1.5 d_m, without any
  // test here.
  char text[48];
  Plat_Snprintf(text, sizeof text, "1.5╬/.╬rd╬\\m%s╬r"_cp, state.index_suffix);
  return text;
}

// The verdict is marked as a conclusion before its text is printed, because the mark has to stand
// ahead of the sentence it belongs to. It is used for a loaded area that is too wide and at the
// end of a report whose verdict is not zero.
void Closing_Block(FILE* stream, const Dst_DIN_Report_State& state) {
  Oli_Set_Left_Margin(stream, state.margin);
  Oli_Put_Text_Block_Head(stream, Oli_Lead::kBlank);
  Oli_Put_Conclusion_Mark(stream);
  std::fprintf(stream, " ╬b%s NACHWEIS NICHT MÖGLICH!\n"_cp, kOliSignArrow);
  Oli_Put_End_Of_Text(stream);
}

// The room after the block is the caller's choice: the outcome of a pass leaves a full line
// because a verdict follows, the public entry point only half a line. The value is printed as
// given; the factor 1.5 in the formula is text and is not applied here.
void Max_Resistance_Lines(FILE* stream, double v_rd_max, double advance) {
  Oli_Write_Line(stream, "%s", "╬bMaximale Querkrafttragfähigkeit"_cp);
  Dst_Write_Conclusion(stream, "v╬\\Rd,max╬r = 1.5╬/.╬rv╬\\Rd,ct╬r = %.2f kN/m\n"_cp, v_rd_max);
  Legend("v╬\\Rd,max╬r"_cp, "max. Querkrafttragf. bei Anordnung einer Durchstanzbew.");
  Oli_Advance_Lines(stream, advance);
}

// The edge distance of a single footing with a reduced perimeter: the
// critical perimeter outside the footing (a_R <= d_m) or the compact
// footing's reduced perimeter (a_R < 3 d_m), as the calculation found.
// Returns the lines it wrote (in text lines, its last room included).
double Footing_Edge_Distance(FILE* stream, const Dst_Geometry_Record* g, const Dst_Param_Record* p,
                             const Dst_DIN_Result* r) {
  // Three endings are possible, tested from the most severe: the loaded area reaches past the
  // footing, the critical perimeter lies outside it, or the footing is compact. The returned
  // height has to match the lines written in each branch, because a pass compares it with the
  // height of the drawing to place what follows.
  const Dst_DIN_Params q = Dst_Get_DIN_Params(p);
  double a_r, a_max;
  Dst_DIN_Footing_Distances(g, &a_r, &a_max);
  const double d = r->d_m;
  Oli_Write_Line(stream, "%s",
                 Wall_Like(g->column_kind)                  ? "╬bRandabstand von der Wand\n"_cp
                 : g->column_kind == DST_COLUMN_WALL_CORNER ? "╬bRandabstand von der Wandecke\n"_cp
                                                            : "╬bRandabstand von der Stütze\n"_cp);
  Legend("a╬\\R╬r"_cp, "Abstand der Lasteinleitungsfläche vom Fundamentrand"_cp);
  Depth_Legend();
  if (r->beyond_footing) {
    // The loaded area reaches past the footing's side: a_R is negative (the
    // decimals that show it).
    int k = 2;
    while (k < 4 && Round_To_Decimals(a_r, k) == 0.0) ++k;
    // The decimals grow from two to at most four until the value no longer rounds to zero. With
    // a_R = -0.003 m two decimals would show no difference from zero, so k stops at 3 and the line
    // reads -0.003 m < 0.
    Oli_Write_Line(stream, "a╬\\R╬r = %.*f m < 0\n"_cp, k, a_r);
    Dst_Write_Conclusion(
        stream, "%s die Lasteinleitungsfläche reicht über die Fundamentfläche hinaus.\n"_cp,
        kOliSignArrow);
    return 3.0;
  }
  // The heading, the comparison with d_m and the conclusion make the three lines returned. No
  // perimeter is described here; the pass adds its own two lines and the verdict that no check is
  // required.
  if (r->outside_footing) {
    const char sign = Oli_Compare_Sign(a_r, d, 3);
    const int k = Oli_Pair_Decimals(a_r, sign, d, 2);
    Oli_Write_Line(stream, "a╬\\R╬r = %.*f %c d╬\\m╬r = %.*f m\n"_cp, k, a_r, sign, k, d);
    Dst_Write_Conclusion(stream, "%s der Nachweis kann entspr. [%d] entfallen.\n", kOliSignArrow,
                         Oli_Add_Literature(kTextbook));
    return 3.0;
  }
  // The sign is found once and then used for the choice of decimals as well, and both numbers are
  // printed with the same k. For d_m = 0.40 m the limit is 1.20 m, so an edge distance of 0.90 m
  // leads to the compact footing's rules explained below.
  const char sign = Oli_Compare_Sign(a_r, 3.0 * d, 3);
  const int k = Oli_Pair_Decimals(a_r, sign, 3.0 * d, 2);
  Oli_Write_Line(stream, "a╬\\R╬r = %.*f %c 3.0╬/.╬rd╬\\m╬r = %.*f m\n"_cp, k, a_r, sign, k,
                 3.0 * d);
  Dst_Write_Conclusion(stream,
                       "%s der Nachweis wird entspr. [%d] für ein gedrungenes Fundament\n"_cp,
                       kOliSignArrow, Oli_Add_Literature(Dst_Literature_Heft_525()));
  // A sentence's further lines go on the line before: marked, so that the
  // pages keep them on its page.
  Dst_Write_Conclusion(stream, "%s", "geführt:\n"_cp);
  Oli_Write_Line(stream, "%s",
                 "   ╬/.╬r kritischer Rundschnitt für Tragfähigkeit ohne Durchstanz-\n"_cp);
  // The parameters decide between two distances for the reduced perimeter: the smaller of half the
  // edge distance and d_m, or d_m alone. With a_R = 0.60 m and d_m = 0.40 m the first rule reads
  // min{0.30, 0.40} = 0.30 m. The printed value is the distance stored with the perimeter, so text
  // and result have to follow the same rule.
  if (q.half_overhang)
    Dst_Write_Conclusion(
        stream,
        "     bewehrung nach [%d] bei a╬\\crit,red╬r = min{0.5 a╬\\R╬r, d╬\\m╬r} = %.2f m\n"_cp,
        Oli_Add_Literature(kTextbook), r->crit_red.a);
  else
    Dst_Write_Conclusion(stream, "     bewehrung im Abstand a╬\\crit,red╬r = d╬\\m╬r = %.2f m\n"_cp,
                         r->crit_red.a);
  Reduced_Perimeter_Legend();
  Oli_Write_Line(stream, "%s",
                 "   ╬/.╬r gegebenenfalls erhöhter Abzug der Bodenpressungen unter dem\n"_cp);
  Dst_Write_Conclusion(stream, "%s", "     verkleinerten Rundschnitt\n");
  Oli_Write_Line(stream, "%s",
                 "   ╬/.╬r Erhöhung von v╬\\Rd,ct╬r im Verhältnis u╬\\crit╬r/u╬\\crit,red╬r\n"_cp);
  // Mode 2 is the user's own distance for the first row, which the outcome prints later, so the
  // standard distance of 0.3 d_m is left out for it. 30 d is that distance in centimetres: d_m =
  // 0.40 m gives 12.0 cm.
  if (q.first_row_mode != 2)
    Oli_Write_Line(
        stream,
        "   ╬/.╬r Erster Nachweisschnitt für Durchstanzbew. bei 0.3╬/.╬rd╬\\m╬r = %.1f cm\n"_cp,
        30.0 * d);
  Oli_Advance_Lines(stream, 0.5);
  // Nine lines are written in any case and a tenth with the standard first row, plus the half line
  // of room just advanced. A line added to this branch has to be counted here too.
  return (q.first_row_mode != 2 ? 10.0 : 9.0) + 0.5;
}

// The widths of a wall footing's critical perimeter in the directions the
// reinforcement is raised in (that along y is the one x's bars take).
void Wall_Footing_Widths(FILE* stream, const Dst_DIN_Result* r, const Dst_DIN_Report_State& state,
                         bool width_y, bool width_x) {
  // The name of the distance has to agree with the perimeter chosen next: the reduced one stands
  // at a_crit,red, the regular one at 1.5 d_m. Taking one without the other would print a sum that
  // does not belong to w_1 and w_2.
  const std::string distance =
      r->reduced_footing ? std::string("a╬\\crit,red╬r"_cp) : Crit_Distance(state);
  const Dst_DIN_Perimeter& gov = r->reduced_footing ? r->crit_red : r->crit;
  // Which of the effective sides is called a1 depends on the direction of the longer one, so the
  // names are assigned to x and y once and then used in both sums. For a wall end a1 is the side
  // along the wall even when it is the shorter.
  const bool a1_x = A1_Along_X(&gov, r->kind, r->c_x);
  const char* side_x = a1_x ? "a╬\\1╬r"_cp : "b╬\\1╬r"_cp;
  const char* side_y = a1_x ? "b╬\\1╬r"_cp : "a╬\\1╬r"_cp;
  // The width along y holds the distance on both sides, the width along x only once. With a side
  // of 30 cm along y and a distance of 45 cm the first sum is 30 + 2 x 45 = 120 cm. Each width is
  // printed only when the steel crossing it is raised, because the formula after it names only
  // that one.
  if (width_y)
    Oli_Write_Line(stream, "b╬\\crit,y╬r = %s +2╬/.╬r%s = %.1f cm\n"_cp, side_y, distance.c_str(),
                   100.0 * r->w_2);
  if (width_x)
    Oli_Write_Line(stream, "b╬\\crit,x╬r = %s +  %s = %.1f cm\n"_cp, side_x, distance.c_str(),
                   100.0 * r->w_1);
  Legend("b╬\\crit,x╬r/b╬\\crit,y╬r"_cp,
         "Abmessung des krit. Rundschnittes in den Bew. Richtungen");
}

// Both directions of a wall footing raised to rho_l,erf (d_m a_s,u each)
// over the widths round the wall, the areas in the style given.
void Wall_Footing_Both(FILE* stream, const Dst_DIN_Report_State& state, double add_x, double add_y,
                       const char* style) {
  // Each direction is lifted to rho_l,erf d_m by itself and then multiplied by the width its bars
  // are spread over: bars along x over b_crit,y, bars along y over b_crit,x. Swapping the widths
  // would still look plausible, so keep the crossing in mind. The style is put in front of the
  // number, empty for plain and the bold mark when the areas are the final result.
  Dst_Write_Conclusion(
      stream,
      "erf dA╬\\s,crit,x╬r = (%s╬\\l,erf╬r╬/.╬rd╬\\m%s╬r - vorh a╬\\s,u,x╬r)╬/.╬rb╬\\crit,y╬r = %s%.1f cm╬/2"_cp,
      kOliSignRho, state.index_suffix, style, 10000.0 * add_x);
  Dst_Write_Conclusion(
      stream,
      "erf dA╬\\s,crit,y╬r = (%s╬\\l,erf╬r╬/.╬rd╬\\m%s╬r - vorh a╬\\s,u,y╬r)╬/.╬rb╬\\crit,x╬r = %s%.1f cm╬/2"_cp,
      kOliSignRho, state.index_suffix, style, 10000.0 * add_y);
}

// The additional bottom reinforcement of a wall on a footing against
// v_Rd,ct: the widths of the critical perimeter and the areas that raise
// (a_su,x a_su,y)^0.5 / d_m to rho_l,erf, in the form the calculation chose
// (one direction raised, or both).
void Wall_Footing_Additional(FILE* stream, const Dst_DIN_Result* r,
                             const Dst_DIN_Report_State& state) {
  // The ratio of a wall footing is the root of the product of both directions, so raising one
  // alone means a_s,x = (rho d_m)²/a_s,y. With rho d_m = 20 cm²/m, 25 cm²/m along y and 10 along
  // x, x needs 400/25 = 16 cm²/m, 6 more; over a width of 1.20 m that is 7.2 cm².
  char d_m[32];
  Plat_Snprintf(d_m, sizeof d_m, "d╬\\m%s╬r"_cp, state.index_suffix);
  // An addition that rounds to zero at eight decimals, 0.0001 cm², counts as none. When both are
  // zero the case is taken as x alone, because y is tested first and only_y excludes it; so
  // exactly one of the three forms is printed.
  const bool only_x = Round_To_Decimals(r->delta_as_y, 8) == 0.0;
  const bool only_y = !only_x && Round_To_Decimals(r->delta_as_x, 8) == 0.0;
  // The flags are crossed on purpose: bars along x need the width along y, so the y width is left
  // out only when y alone is raised, and the x width only when x alone is raised.
  Wall_Footing_Widths(stream, r, state, !only_y, !only_x);
  if (only_x) {
    Dst_Write_Conclusion(
        stream,
        "erf dA╬\\s,crit,x╬r = ((%s╬\\l,erf╬r╬/.╬r%s)╬/2╬r/vorh a╬\\s,u,y╬r-vorh a╬\\s,u,x╬r)╬/.╬rb╬\\crit,y╬r = %.1f cm╬/2"_cp,
        kOliSignRho, d_m, 10000.0 * r->delta_as_x);
  } else if (only_y) {
    Dst_Write_Conclusion(
        stream,
        "erf dA╬\\s,crit,y╬r = ((%s╬\\l,erf╬r╬/.╬r%s)╬/2╬r/vorh a╬\\s,u,x╬r-vorh a╬\\s,u,y╬r)╬/.╬rb╬\\crit,x╬r = %.1f cm╬/2"_cp,
        kOliSignRho, d_m, 10000.0 * r->delta_as_y);
  } else {
    Wall_Footing_Both(stream, state, r->delta_as_x, r->delta_as_y, "");
  }
}

// The required longitudinal reinforcement of state 1 (against v_Rd,ct) or
// of state 2 (against v_Rd,max).
void Required_Longitudinal(FILE* stream, const Dst_Geometry_Record* g, const Dst_Param_Record* p,
                           const Dst_DIN_Result* r, bool against_max,
                           const Dst_DIN_Report_State& state) {
  // Turns the resistance formula round: the load per metre is divided by every factor of v_Rd,ct
  // except the cube root, the quotient is cubed and divided by 100 f_ck. The number printed is the
  // stored ratio for the chosen state, so the formula text is put together from the same factors
  // that the result holds, and a factor added to one has to be added to the other.
  const Dst_DIN_Params q = Dst_Get_DIN_Params(p);
  const std::string eta = Eta_Text(r), alpha = Alpha_Text(r);
  const bool stress = std::fabs(r->sigma_cd) >= 1e-5;
  const bool e2008 = Edition_2008();
  const double rho = against_max ? r->rho_req_max : r->rho_req;
  // The ratio is that of the depth at the section (less inside a sloped
  // haunch, the slab's beyond a haunch), as v_Rd,ct takes it.
  const char* depth = std::fabs(r->d_crit - r->d_m) >= 1e-5 ? "d╬\\m,crit╬r"_cp : "d╬\\m╬r"_cp;
  Oli_Write_Line(
      stream, "%s",
      against_max ? "╬bErforderliche Längsbewehrung um v╬\\Rd,max╬r╬b einzuhalten\n"_cp
                  : "╬bErforderliche Längsbewehrung im krit. Rundschnitt um v╬\\Rd,ct╬r╬b einzuhalten\n"_cp);
  // rho_l,erf makes v_Rd,ct (times 1.5 against v_Rd,max, times k where the
  // compact footing raises it) reach v_Ed,crit: the factors the calculation
  // divides the load by stand in the formula.
  std::string factor = against_max ? "1.5╬/.╬r"_cp : "";
  if (r->reduced_footing) factor += "k╬/.╬r"_cp;
  const std::string base = std::string(e2008 ? "0.21/γ╬\\c╬r"_oli : "0.14") + eta + alpha;
  std::string load = "v╬\\Ed,crit╬r/"_cp;
  // With a normal stress the factors must divide the load alone, because 1.5 and k multiply the
  // whole bracket, including the part -0.12 sigma_cd. Without stress there is nothing to add, so
  // they can stand in the denominator with the coefficient, which gives the shorter formula.
  if (stress && !factor.empty())
    load += "(" + factor + depth + ")";
  else
    load += depth;
  char formula[256];
  if (stress)
    Plat_Snprintf(formula, sizeof formula, "((%s)+0.12%s╬\\cd╬r)/(%s╬/.╬r%s)"_cp, load.c_str(),
                  kOliSignSigma, base.c_str(), kOliSignKappa);
  else
    Plat_Snprintf(formula, sizeof formula, "(%s)/(%s%s╬/.╬r%s)"_cp, load.c_str(), factor.c_str(),
                  base.c_str(), kOliSignKappa);
  Dst_Write_Conclusion(stream, "%s╬\\l,erf╬r = [%s]╬/3╬r/(100╬/.╬rf╬\\ck╬r) = %.5f\n"_cp,
                       kOliSignRho, formula, rho);
  char symbol[32];
  Plat_Snprintf(symbol, sizeof symbol, "%s╬\\l,erf╬r"_cp, kOliSignRho);
  Legend(symbol, "erforderlicher Längsbewehrungsgrad"_cp);
  Legend("v╬\\Ed,crit╬r"_cp, "aufzunehmende Durchstanzlast im krit. Rundschnitt");
  Fck_Legend();
  Kappa_Legend();

  // A footing is reported with additional areas in cm² for each direction over its width, followed
  // by bar positions, and leaves here. Slabs go on to the single value per metre at the end.
  if (g->slab_kind == DST_SLAB_FOOTING) {
    const double dx = against_max ? r->delta_as_max_x : r->delta_as_x;
    const double dy = against_max ? r->delta_as_max_y : r->delta_as_y;
    // For the goal v_Rd,ct a wall footing may raise one direction alone, and
    // Wall_Footing_Additional finds out which form the calculation chose. For the goal v_Rd,max,
    // further down, both directions are always written out.
    if (!against_max && Dst_DIN_Is_Wall_Footing(g)) {
      Wall_Footing_Additional(stream, r, state);
      Legend("erf dA╬\\s,crit,x/y╬r"_cp,
             "zusätzlich zur vorh. Biegebew. im krit. Rundschnitt erf. Längsbew."_cp);
    } else if (!against_max) {
      Dst_Write_Conclusion(
          stream,
          "erf dA╬\\s,crit,x╬r = %s╬\\l,erf╬r╬/.╬rb╬\\y,crit╬r╬/.╬rd╬\\m%s╬r - vorh A╬\\s,x,crit╬r = %.1f cm╬/2"_cp,
          kOliSignRho, state.index_suffix, 10000.0 * dx);
      Dst_Write_Conclusion(
          stream,
          "erf dA╬\\s,crit,y╬r = %s╬\\l,erf╬r╬/.╬rb╬\\x,crit╬r╬/.╬rd╬\\m%s╬r - vorh A╬\\s,y,crit╬r = %.1f cm╬/2"_cp,
          kOliSignRho, state.index_suffix, 10000.0 * dy);
      Legend("erf dA╬\\s,crit,x/y╬r"_cp,
             "zusätzlich zur vorh. Biegebew. im krit. Rundschnitt erf. Längsbew."_cp);
    } else if (Dst_DIN_Is_Wall_Footing(g)) {
      // Both directions raised to rho_l,erf over the widths round the wall.
      Wall_Footing_Widths(stream, r, state, true, true);
      Wall_Footing_Both(stream, state, dx, dy, "╬b"_cp);
      Legend("erf dA╬\\s,crit,x/y╬r"_cp,
             "zusätzlich zur vorh. Biegebew. im krit. Rundschnitt erf. Längsbew."_cp);
    } else {
      // Against v_Rd,max the areas are set in bold, as they are the final result of the section.
      // The symbols put the axis before crit here, and the legend entry below uses the same order;
      // the two have to stay alike for a reader to find the symbol.
      Dst_Write_Conclusion(
          stream,
          "erf dA╬\\s,x,crit╬r = %s╬\\l,erf╬r╬/.╬rb╬\\y,crit╬r╬/.╬rd╬\\m%s╬r - vorh A╬\\s,x,crit╬r = ╬b%.1f cm╬/2"_cp,
          kOliSignRho, state.index_suffix, 10000.0 * dx);
      Dst_Write_Conclusion(
          stream,
          "erf dA╬\\s,y,crit╬r = %s╬\\l,erf╬r╬/.╬rb╬\\x,crit╬r╬/.╬rd╬\\m%s╬r - vorh A╬\\s,y,crit╬r = ╬b%.1f cm╬/2"_cp,
          kOliSignRho, state.index_suffix, 10000.0 * dy);
      Legend("erf dA╬\\s,x/y,crit╬r"_cp,
             "zusätzlich zur vorh. Biegebew. im krit. Rundschnitt erf. Längsbew."_cp);
    }
    // The x and the y position lie next to each other in the table of bar positions, so the
    // pointer to the x entry serves for both. The offset has to fit the state, or the bars listed
    // would belong to the other goal.
    Bew_Position* pair =
        Dst_Get_DIN_Bar_Positions() + (against_max ? DST_DIN_POS_LONG_MAX_X : DST_DIN_POS_LONG_X);
    Bew_Print_Positions(stream, g->steel.name, 2, pair);
    return;
  }
  // Gives the mean of both directions plus the addition, in cm²/m: 5000 is 10000 for the unit and
  // one half for the mean, which is why the addition enters twice. With 12 and 10 cm²/m present
  // and 3 more required the result is (6 + 22)/2 = 14 cm²/m. A negative addition counts as zero,
  // so the present steel is never reduced.
  const double da = against_max ? r->delta_as_max : r->delta_as;
  Dst_Write_Conclusion(stream, "a╬\\s,erf╬r = ╬b%.2f╬r cm╬/2╬r/m (je Richtung)\n"_cp,
                       (2.0 * std::max(da, 0.0) + q.a_s_x + q.a_s_y) * 5000.0);
  Legend("a╬\\s,erf╬r"_cp, "erforderliche Längsbew. inkl. vorh. Bew.(je Richtung)"_cp);
}

// The minimum longitudinal reinforcement table.
void Min_Table(FILE* stream, const Dst_Geometry_Record* g, const Dst_DIN_Min_Moments& mm,
               const Dst_DIN_Report_State& state) {
  // The left margin and text flags are set before the table and again at its end, since the legend
  // entries between them may leave others behind. Two layouts exist, with and without the strip
  // width; head, units, column lines and rows have to choose the same one.
  Oli_Reset_Position(stream);
  Oli_Set_Left_Margin(stream, state.margin);
  OLI_setFlags(stream, OLI_FLAGS_TEXT);
  const bool flat = g->slab_kind == DST_SLAB_FLAT;
  Oli_Put_Table_Head(stream, 0, 1, 1, Oli_Lead::kBlank);
  std::fprintf(stream,
               " ╬bMindestlängsbewehrung zur Sicherstellung der Querkrafttragfähigkeit\n"_cp);
  std::fprintf(stream, " (entsprechend [%d] Tabelle 14)\n", Din_Ref());
  // A footing has no spans: no strip width, and no column for it.
  const bool strip = g->slab_kind != DST_SLAB_FOOTING;
  Oli_Put_Column_Line(stream, 1, 1, strip ? 3 : 2, Oli_Lead::kBlank);
  std::fprintf(stream, strip ? " 8.5 34.5 54.5\n" : " 8.5 34.5\n");
  // The sides are exchanged for ground slabs and footings: the first area column is the top steel
  // for a flat slab and the bottom steel otherwise. The numbers below keep their order, so it is
  // the heading and the row names that turn, not the data.
  std::fprintf(
      stream,
      flat
          ? " Zugseite  Richtung   %s     m╬\\Ed,min╬r   a╬\\so,min╬r   a╬\\su,min╬r%s\n"_cp
          : " Zugseite  Richtung   %s     m╬\\Ed,min╬r   a╬\\su,min╬r   a╬\\so,min╬r%s\n"_cp,
      kOliSignEta, strip ? " anzusetzende Breite" : "");
  std::fprintf(stream, "                            kNm/m     cm╬/2╬r/m     cm╬/2╬r/m%s\n"_cp,
               strip ? "       m" : "");
  // Areas are stored in pairs for each of the four moments, the lower one at 2i and the upper one
  // at 2i + 1. For moment 2 that is entries 4 and 5. A positive status marks a failed bending
  // design, and dashes take the place of both areas so that no number is mistaken for a result.
  auto Cell = [&](int i, bool upper) {
    if (mm.status[i] > 0) return std::string("     ---");
    return Area_Text(mm.area[2 * i + (upper ? 1 : 0)], 8);
  };
  // Prints eta, the moment, the two areas and the width in that order, upper area first, and each
  // row format has to take exactly these five arguments. The width text is empty for a footing but
  // still passed, so the formats need no second version.
  auto Row = [&](const char* format, int i, int width) {
    std::fprintf(stream, format, mm.eta[i], mm.m[i], Cell(i, true).c_str(), Cell(i, false).c_str(),
                 strip ? mm.width_text[width] : "");
  };
  const char* top = flat ? "  oben        x    %6.3f  %7.2f  %s  %s  %s\n"
                         : "  unten       x    %6.3f  %7.2f  %s  %s  %s\n";
  const char* bottom = flat ? "  unten       x    %6.3f  %7.2f  %s  %s  %s\n"
                            : "  oben        x    %6.3f  %7.2f  %s  %s  %s\n";
  Row(top, DST_DIN_X_TOP, 0);
  // An interior support gets the two rows of the first tension side only. An edge or corner
  // support gets the opposite side as well, four rows in all, and the row before the change of
  // side uses a format of its own with blanks up to the end of the table.
  if (g->position == DST_POSITION_INTERIOR) {
    Row("              y    %6.3f  %7.2f  %s  %s  %s\n", DST_DIN_Y_TOP, 1);
  } else {
    Row("╬_             y    %6.3f  %7.2f  %s  %s  %s            \n"_cp, DST_DIN_Y_TOP, 1);
    Row(bottom, DST_DIN_X_BOTTOM, 0);
    Row("              y    %6.3f  %7.2f  %s  %s  %s\n", DST_DIN_Y_BOTTOM, 1);
  }
  Oli_Put_End_Of_Text(stream);
  // The table may hold several failed entries, yet the warning is wanted once, hence the break.
  // All four moments are looked at, not just those the position had printed.
  for (int i = 0; i < 4; ++i)
    if (mm.status[i] > 0) {
      Oli_Write_Line(stream, "%s", "╬bBiegebemessung der Mindestlängsbewehrung nicht möglich!"_cp);
      break;
    }
  char symbol[64];
  Plat_Snprintf(symbol, sizeof symbol, "%s", kOliSignEta);
  Cited_Legend(symbol, "Momentenbeiwert nach [%d] Tab. 14", Dst_DIN1045_Reference());
  char text[96];
  Plat_Snprintf(text, sizeof text, "Mindestbemessungsmoment, m╬\\Ed,min╬r = %s╬/.╬rV╬\\Ed╬r"_cp,
                kOliSignEta);
  Legend("m╬\\Ed,min╬r"_cp, text);
  Legend("a╬\\su,min╬r,a╬\\so,min╬r"_cp, "Mindestlängsbewehrung der Unter- und Oberseite je m"_cp);
  Oli_Set_Left_Margin(stream, state.margin);
  OLI_setFlags(stream, OLI_FLAGS_TEXT);
}

void Constructive_Hint(FILE* stream, const Dst_Geometry_Record* g,
                       const Dst_DIN_Report_State& state) {
  // Footings, wall ends and wall corners get no hint. A gap between walls and all columns go on to
  // the test of the edges.
  if (g->slab_kind == DST_SLAB_FOOTING || g->column_kind == DST_COLUMN_WALL_END ||
      g->column_kind == DST_COLUMN_WALL_CORNER)
    return;
  // The distance alone is not enough: it counts only where the position has a free edge in that
  // direction, so a value left in the record for an interior column has no effect. At d_m = 0.20 m
  // an edge distance of 0.15 m or of exactly 0.20 m brings the hint, 0.25 m does not.
  const bool near_x = Dst_Has_Free_Edge(g->position, Dst_Axis::X) &&
                      g->edge_x <= g->depth;
  const bool near_y = Dst_Has_Free_Edge(g->position, Dst_Axis::Y) &&
                      g->edge_y <= g->depth;
  if (!near_x && !near_y) return;
  Oli_Reset_Position(stream);
  Oli_Set_Left_Margin(stream, state.margin);
  Oli_Put_Text_Block_Head(stream, Oli_Lead::kBlank);
  std::fprintf(stream, " ╬bKonstruktiver Hinweis:\n"_cp);
  std::fprintf(stream,
               " Bei Lasteinleitungsflächen mit einem Randabstand kleiner als d╬\\m╬r ist eine "
               "Randbewehrung\n"_cp);
  Oli_Put_Conclusion_Mark(stream);  // the sentence goes on: on the same page
  std::fprintf(stream,
               " nach [%d] 13.3.2 (10) erforderlich, wenn es sich nicht um ein innenliegendes "
               "Bauteil handelt.\n",
               Din_Ref());
  Oli_Put_End_Of_Text(stream);
}

// A slab thinner than DIN 1045-1, 13.3.1 allows for punching reinforcement
// (20 cm, stirrups or bent-up bars alike): the note, the verdict and the
// thickness it takes.
void Thin_Slab_Verdict(FILE* stream, const Dst_Geometry_Record* g, const Dst_DIN_Result* r) {
  // Nothing is printed unless the calculation set the flag. The outcome calls this after the
  // reinforcement has been shown, for stirrups and bent-up bars alike, so the verdict stands below
  // numbers that are valid only for a thicker slab.
  if (!r->thin_slab) return;
  const double minimum = Dst_DIN_Min_Slab_Thickness();
  Oli_Advance_Lines(stream, 0.5);
  Oli_Write_Line(stream, "%s", "╬bHinweis:"_cp);
  Oli_Write_Line(stream, "Nach [%d] 13.3.1 beträgt die Mindestdicke von Platten mit Durchstanz-\n"_cp,
                 Din_Ref());
  Dst_Write_Conclusion(stream,
                       "bewehrung %.0f cm. Die vorhandene Plattendicke beträgt aber nur "
                       "%.1f cm < %.0f cm!\n"_cp,
                       100.0 * minimum, 100.0 * g->thickness, 100.0 * minimum);
  Oli_Advance_Lines(stream, 0.3);
  Dst_Write_Conclusion(stream, "╬b%s Nachweis bei h = %.1f cm nicht erbracht!\n"_cp, kOliSignArrow,
                       100.0 * g->thickness);
  Oli_Write_Line(stream, "Die Plattendicke ist auf mindestens h = %.0f cm zu erhöhen.\n"_cp,
                 100.0 * minimum);
  Oli_Advance_Lines(stream, 0.5);
}

// The outcome of one pass as the calculation decided it.
void Outcome(FILE* stream, const Dst_Geometry_Record* g, const Dst_Param_Record* p,
             const Dst_DIN_Result* r, const Dst_DIN_Report_State& state) {
  // One state leads to exactly one branch, and each branch returns by itself. A state without a
  // branch prints nothing, so a new state in the calculation needs its own case here or the pass
  // ends without a verdict.
  const Dst_DIN_Params q = Dst_Get_DIN_Params(p);
  switch (r->state) {
    case DST_DIN_NO_REINFORCEMENT:
      Oli_Advance_Lines(stream, 0.5);
      Dst_Write_Conclusion(
          stream,
          "╬bv╬\\Rd,ct╬r╬b %s v╬\\Ed,crit╬r╬b %s ╬_keine╬r╬b zusätzliche Bewehrung erforderlich\n"_cp,
          kOliSignGreaterEq, kOliSignArrow);
      Oli_Advance_Lines(stream, 1.0);
      return;
    case DST_DIN_MORE_LONGITUDINAL:
      Oli_Advance_Lines(stream, 0.5);
      Dst_Write_Conclusion(
          stream, "╬bv╬\\Rd,ct╬r╬b < v╬\\Ed,crit╬r╬b ╬b%s ╬_Erhöhung der Längsbewehrung\n"_cp,
          kOliSignArrow);
      Oli_Advance_Lines(stream, 1.0);
      Required_Longitudinal(stream, g, p, r, false, state);
      Oli_Advance_Lines(stream, 0.5);
      return;
    case DST_DIN_PUNCHING_REINFORCEMENT: {
      Max_Resistance_Lines(stream, r->v_rd_max, 1.0);
      // The upper limit may also be missed, but curable with more longitudinal steel. Then the
      // steel for v_Rd,max comes first, and v_Rd,ct is printed again for the raised ratio, because
      // the rows below are designed with that higher value and not with the one shown in the
      // resistance section.
      if (r->v_rd_max_short) {
        Dst_Write_Conclusion(
            stream, "╬bv╬\\Rd,max╬r╬b < v╬\\Ed,crit╬r╬b ╬b%s ╬_Erhöhung der Längsbewehrung"_cp,
            kOliSignArrow);
        Dst_Write_Conclusion(
            stream, "%s", "                       ╬b╬_und Durchstanzbewehrung erforderlich\n"_cp);
        Oli_Advance_Lines(stream, 1.0);
        Required_Longitudinal(stream, g, p, r, true, state);
        Dst_Write_Conclusion(stream, "v╬\\Rd,ct╬r(%s╬\\l,erf╬r) = %.2f kN/m\n"_cp, kOliSignRho,
                             r->v_rd_ct_rows);
        Oli_Advance_Lines(stream, 0.5);
      } else {
        Dst_Write_Conclusion(
            stream,
            "╬bv╬\\Rd,ct╬r╬b %s v╬\\Ed,crit╬r╬b %s v╬\\Rd,max╬r╬b %s ╬_Durchstanzbewehrung erforderlich\n"_cp,
            kOliSignLessEq, kOliSignLessEq, kOliSignArrow);
        Oli_Advance_Lines(stream, 1.0);
      }
      Oli_Set_Left_Margin(stream, state.margin);
      // Bent-up bars replace the whole table of stirrup rows. A return of zero lets the outer
      // perimeter follow, and its row number 0 makes that section write l_w without a number, as
      // there is only one section of bars.
      if (q.bent_up == 1) {
        if (Dst_Print_DIN1045_Bent_Up_Bars(stream, g, p, r, state) == 0)
          Dst_Print_DIN1045_Outer_Perimeter(stream, g, &r->bent_outer, &r->bent_check, r->kind, 0,
                                            r, state);
        Thin_Slab_Verdict(stream, g, r);
        return;
      }
      // Keeps the heading of the stirrup design together with the first lines after it by asking
      // for 4 cm before anything is written.
      OLI_reserveSpaceCM(stream, 4.0f);
      Oli_Write_Line(stream, "%s", "╬bErmittlung einer Durchstanzbewehrung aus Bügelreihen\n"_cp);
      Oli_Write_Block_Line(
          stream, "%s",
          "Hinweis: die gewählte Bew. ist jeweils gleichmäßig im Schnitt zu verteilen"_cp);
      Oli_Advance_Lines(stream, 0.3);
      if (q.first_row_mode == 2)
        Oli_Write_Line(
            stream,
            "gewählter Abstand für die erste Bewehrungsreihe:  l╬\\w1╬r = %.2f╬/.╬rd╬\\m╬r (Benutzervorgabe)\n"_cp,
            q.first_row_factor);
      Dst_Print_DIN1045_Min_Shear_Ratio(stream, g->concrete.lightweight, r->rho_w_min);
      Dst_Print_DIN1045_Bar_Diameter(stream, q.bar_diameter_max, r->d_s_max, r->d_s_factor, r->d_s);
      Oli_Advance_Lines(stream, 0.3);
      // The row table gets the number of rows, the bar chosen and the number of legs together,
      // because its heading and footnotes depend on them. The dynamic columns appear only when the
      // critical perimeter has a dynamic load; the same tolerance is used for bent-up bars.
      Dst_Print_DIN1045_Row_Table(stream, r->row_count, r->rows, r->d_s, r->multiple, r->d_m,
                                  r->footing_outer, g->slab_kind,
                                  std::fabs(r->crit.v_ed_dyn) >= 1e-5, state);
      // Without a single row there is no last row to measure the outer perimeter from, so the
      // check is left out. Otherwise the number of rows doubles as the index of that last row in
      // the symbol l_w,n.
      if (r->row_count > 0)
        Dst_Print_DIN1045_Outer_Perimeter(stream, g, &r->outer, &r->outer_check, r->kind,
                                          r->row_count, r, state);
      Thin_Slab_Verdict(stream, g, r);
      return;
    }
    case DST_DIN_VRDMAX_EXCEEDED:
      Max_Resistance_Lines(stream, r->v_rd_max, 1.0);
      Dst_Write_Conclusion(
          stream,
          "╬bv╬\\Rd,max╬r╬b < v╬\\Ed,crit╬r╬b %s ╬_maximale Querkrafttragfähigkeit überschritten!\n"_cp,
          kOliSignArrow);
      Oli_Advance_Lines(stream, 0.5);
      return;
    default:
      return;
  }
}

// DIN 1045-1, 10.5.2 (2): a circular loaded area of a diameter d_St,<index>
// up to 3.5 d_m. One the calculation found larger: the beta the head shows,
// derived for this loaded area, the reason, and false.
bool Diameter_Admissible(FILE* stream, const Dst_Geometry_Record* g, const Dst_Design_Forces* f,
                         const Dst_Param_Record* p, const Dst_DIN_Result* r, const char* index,
                         const Dst_DIN_Report_State& state) {
  // For a circle c_x holds the diameter, here already the enlarged one of the haunch. The decision
  // itself was made by the calculation, and the comparison is only shown: at a depth of 0.20 m the
  // limit is 350 x 0.20 = 70 cm. True means that nothing was printed and the pass may go on.
  const double d_st = r->c_x;
  if (!r->too_wide) return true;
  Oli_Advance_Lines(stream, 0.5);
  // The pass that would normally print beta does not take place for a diameter that is too large,
  // so its derivation is given here when beta is an exact one. Otherwise only half a line of room
  // takes its place.
  if (p->beta_mode == DST_PARAM_BETA_EXACT)
    Dst_Print_DIN1045_Beta(stream, g, f, r, state);
  else
    Oli_Advance_Lines(stream, 0.5);
  Oli_Write_Line(stream,
                 "╬bd╬\\St,%s╬r╬b = %.1f cm > 3.5╬/.╬r╬bd╬\\m╬r╬b = %.1f cm\n"_cp, index,
                 100.0 * d_st, 350.0 * g->depth);
  Diameter_Legend();
  Depth_Legend();
  Dst_Write_Conclusion(
      stream,
      "╬b%s Durchmesser der Lasteinleitungsfläche größer als nach [%d], Abschn. 10.5.2, zulässig!\n"_cp,
      kOliSignArrow, Din_Ref());
  return false;
}

// The heading of a case of a long haunch with the sizes of its check; sets
// the suffixes ("in" or "ex").
void Case_Heading(FILE* stream, const Dst_Geometry_Record* g, const Dst_DIN_Result* r,
                  const char* index, const char* suffix, const char* heading,
                  Dst_DIN_Report_State& state) {
  // Both suffixes are set before the first line, since the sizes below and all sections of the
  // following pass read them. The index gets its comma here, so that d_m becomes d_m,in with no
  // further test. For a rectangular haunch two sides are shown, for a round one the diameter,
  // which is also kept in c_x.
  Plat_Snprintf(state.index_suffix, sizeof state.index_suffix, ",%s", index);
  Plat_Snprintf(state.case_suffix, sizeof state.case_suffix, "%s", suffix);
  OLI_reserveSpaceCM(stream, 7.75f);
  Oli_Write_Line(stream, "%s", heading);
  Oli_Advance_Lines(stream, 0.25);
  if (g->haunch_kind == DST_HAUNCH_RECT)
    Oli_Write_Line(stream,
                   "c╬\\x,%s╬r = %.1f cm   c╬\\y,%s╬r = %.1f cm   d╬\\m,%s╬r = %.1f cm\n"_cp,
                   index, 100.0 * r->c_x, index, 100.0 * r->c_y, index, 100.0 * r->d_m);
  else
    Oli_Write_Line(stream, "d╬\\St,%s╬r = %.1f cm   d╬\\m,%s╬r = %.1f cm\n"_cp, index,
                   100.0 * r->c_x, index, 100.0 * r->d_m);
  Oli_Advance_Lines(stream, 0.75);
}

// One pass: the drawing beside the sections.
void Pass(FILE* stream, const Dst_Geometry_Record* g, const Dst_Design_Forces* f,
          const Dst_Param_Record* p, const Dst_DIN_Result* r, int first_region,
          const Dst_DIN_Report_State& state) {
  // A lifting load ends the pass before anything is drawn or measured, so the fields of the result
  // beyond the load are not read. The report looks at the same flag again, both to leave out the
  // second case and to choose the closing verdict.
  if (r->uplift) {
    // The column pulls the slab up: the tension face is the bottom one, and
    // nothing of this check holds for it (no perimeter is drawn).
    Oli_Write_Line(stream, "%s", "╬bAbhebende Stützenlast"_cp);
    Oli_Write_Line(stream, "V╬\\Ed╬r = %.2f kN < 0 (Zug in der Stütze)\n"_cp, f->v_ed);
    Oli_Advance_Lines(stream, 0.5);
    Dst_Write_Conclusion(stream,
                         "╬b%s Eine abhebende Last wird mit diesem Durchstanznachweis nicht"_cp,
                         kOliSignArrow);
    Dst_Write_Conclusion(stream, "%s",
                         "╬b   nachgewiesen; ihr Nachweis ist gesondert zu führen!"_cp);
    return;
  }
  // The drawing's caption stands level with the first line of the text
  // beside it, clear of the lines above (the head's legend reaches past
  // the drawing's left side): the drawing goes down by the caption's room.
  constexpr double kCaptionRoom = 0.4;  // cm
  OLI_reserveSpaceCM(stream, 7.0f);
  // The position is stored before the move down by the caption, so that the text beside the
  // drawing starts level with the caption and not with the picture. The slot has to be given back
  // with Oli_Free_Position in each branch below.
  const int before = Oli_Store_Position(stream);
  OLI_setYPositionCM(stream, 1, static_cast<float>(kCaptionRoom));
  // The drawing stands 11.7 cm to the right of the text margin. The margin has to return to its
  // old value before any text follows, otherwise the sections would be printed over the picture's
  // column.
  Oli_Set_Left_Margin(stream, state.margin + 11.7);
  // With punching reinforcement the drawing shows the further perimeters too, otherwise just the
  // critical one. Its height is returned and is needed only when the footing is left out of the
  // check.
  const double height = r->state == DST_DIN_PUNCHING_REINFORCEMENT
                            ? Dst_Draw_DIN_Perimeters(stream, g, p, r)
                            : Dst_Draw_DIN_Critical_Perimeter(stream, g, r);
  Oli_Set_Left_Margin(stream, state.margin);
  if (!r->outside_footing) {
    // The check's lines beside the drawing reach below it.
    Oli_Peek_Position(stream, before);
    Oli_Free_Position(before);
  } else {
    // The few lines of a footing the check leaves out stand beside the
    // drawing; what follows goes below the drawing where it reaches further
    // down than they do (the drawing does not move the position: the place
    // below it is stored after the move down by its height).
    Oli_Shift_Position(stream, height);
    const int after = Oli_Store_Position(stream);
    Oli_Peek_Position(stream, before);
    Oli_Free_Position(before);
    double lines = 0.0;
    // The first part counts 3.0 lines when it is printed, the lines after it 3.5: two of text,
    // half a line of room and the verdict. With both the text is 6.5 lines high, and the drawing
    // is compared with 7.5 lines to decide where the report goes on.
    if (r->reduced_footing || r->beyond_footing) lines += Footing_Edge_Distance(stream, g, p, r);
    Oli_Write_Line(stream, "╬bKritischer Rundschnitt im Abstand %.2f m %s"_cp, r->crit.a,
                   state.case_suffix);
    Oli_Write_Line(stream, "%s",
                   "╬bDer kritische Rundschnitt liegt außerhalb der Fundamentfläche."_cp);
    Oli_Advance_Lines(stream, 0.5);
    Dst_Write_Conclusion(stream,
                         r->beyond_footing ? "╬b%s kein Durchstanznachweis möglich."_cp
                                           : "╬b%s kein Durchstanznachweis erforderlich."_cp,
                         kOliSignArrow);
    lines += 3.5;
    // Returned to only with a line's room to spare, so that a line the
    // pages set on two does not bring the place back up onto the text.
    if (kCaptionRoom + height > (lines + 1.0) * kOliLineCM)
      Oli_Restore_Position(stream, after);
    else
      Oli_Free_Position(after);
    Oli_Advance_Lines(stream, 1.0);
    return;
  }

  // The order of the sections follows the values: beta enters the load at the critical perimeter,
  // that load is compared with v_Rd,ct, and the outcome rests on both. A beta given by the user
  // has no derivation, so its section is left out.
  if (p->beta_mode == DST_PARAM_BETA_EXACT) Dst_Print_DIN1045_Beta(stream, g, f, r, state);
  Dst_Print_DIN1045_Critical_Perimeter(stream, g, f, p, r, state);
  Dst_Print_DIN1045_VRdct(stream, g, p, f, r, state);
  Outcome(stream, g, p, r, state);
  // Two entries of shear regions belong to each pass. A single check and the inner case of a
  // haunch use 0 and 1, the outer case 2 and 3, which is why the caller hands in the first index.
  Dst_Print_Shear_Regions_DIN1045(stream, first_region);
  Dst_Print_Shear_Regions_DIN1045(stream, first_region + 1);
}

}  // namespace

void Dst_Add_DIN1045_Loaded_Area_Legend(int column_kind) {
  switch (column_kind) {
    case DST_COLUMN_CIRCLE:
      Diameter_Legend();
      return;
    // The wall end adds the thickness of the wall and then falls through on purpose, because the
    // effective sides and the depth belong to it as well as to the corner. Any other kind, such as
    // a rectangular column, takes the two sizes of the loaded area.
    case DST_COLUMN_WALL_END:
      Wall_Thickness_Legend();
      [[fallthrough]];
    case DST_COLUMN_WALL_CORNER:
      Sides_Legend();
      Depth_Legend();
      return;
    default:
      Sizes_Legend();
  }
}

void Dst_Print_DIN1045_Perimeter_Length(FILE* stream, const Dst_Geometry_Record* g,
                                        const Dst_DIN_Result* r, const Dst_DIN_Perimeter* per,
                                        int kind, const char* label, const char* distance,
                                        int show, const Dst_DIN_Report_State& state) {
  // Shared by all perimeters of the report: critical, reduced, full, bent-up and outer. The caller
  // gives the index of u, the text for the distance and whether the effective sides are to be
  // derived. The length is read from the perimeter, never worked out here, so the formula text has
  // to describe how that length was built.
  if (!g || !r || !per) return;
  const char* suffix = state.index_suffix;
  // The length beyond the slab's outline and the length in the shadow of
  // openings come off the formula's length. A report shows several
  // perimeters: each one's lengths carry its index (Δu_Pl,crit, Δu_Lf,a)
  // and a legend entry that names it.
  const std::string index = label && *label ? std::string(",") + label : std::string();
  // An empty label stands for the section of bent-up bars, whose length is plain u. With a label
  // the deductions carry it after a comma, which keeps the losses of several perimeters apart in
  // the legend.
  char name[32], beyond_name[48], openings_name[48], explanation[160];
  if (label && *label)
    Plat_Snprintf(name, sizeof name, "u╬\\%s╬r"_cp, label);
  else
    Plat_Snprintf(name, sizeof name, "u");
  Plat_Snprintf(beyond_name, sizeof beyond_name, "%su╬\\Pl%s╬r"_cp, kOliSignDelta, index.c_str());
  Plat_Snprintf(openings_name, sizeof openings_name, "%su╬\\Lf%s╬r"_cp, kOliSignDelta,
                index.c_str());
  std::string deduction;
  const bool beyond = per->u_beyond > 0.0;
  if (beyond) deduction = std::string("-") + beyond_name;
  // The two deductions are written by separate helpers because a circle prints them before its
  // formula at once, while a rectangle first explains its effective sides. Each helper checks for
  // itself whether there is anything to deduct.
  auto Write_Beyond = [&] {
    if (!beyond) return;
    Oli_Write_Line(stream, "%s = %.2f m\n", beyond_name, per->u_beyond);
    Plat_Snprintf(explanation, sizeof explanation,
                  "Länge des Rundschnittes %s außerhalb der Platte (Plattenumriss)"_cp, name);
    Legend(beyond_name, explanation);
  };
  const bool openings = Has_Openings(g);
  // The term for openings is added whenever the record has openings, even if none of them shadows
  // this perimeter; its line then shows 0.00 m. The value is u_0 - u, so with u_0 = 3.40 m and u =
  // 3.25 m the loss reads 0.15 m. The part beyond the slab is a deduction of its own.
  if (openings) deduction += std::string("-") + openings_name;
  auto Write_Openings = [&] {
    if (!openings) return;
    Oli_Write_Line(stream, "%s = %.2f m\n", openings_name, per->u_0 - per->u);
    Plat_Snprintf(explanation, sizeof explanation,
                  "unwirksame Länge des Rundschnittes %s infolge Aussparungen"_cp, name);
    Legend(openings_name, explanation);
  };
  const char* ded = deduction.c_str();
  if (kind == DST_DIN_CIRCLE) {
    Write_Beyond();
    Write_Openings();
    // The class stored with the perimeter decides, not the position of the column, because a
    // column near an edge may still have a closed perimeter as its governing one. At an edge the
    // length is half a circle and two straight legs: with a diameter of 0.30 m, a distance of 0.30
    // m and 0.20 m to the edge it is π x 0.45 + 0.40 + 0.30 = 2.11 m.
    switch (per->edge_class) {
      case DST_POSITION_EDGE_Y:
        Oli_Write_Line(stream,
                       "u╬\\%s╬r = %s╬/.╬r(d╬\\St%s╬r/2+%s)+2r╬\\y╬r+d╬\\St%s╬r%s = %.2f m\n"_cp,
                       label, kOliSignPi, suffix, distance, suffix, ded, per->u);
        Legend("r╬\\y╬r"_cp, "Abstand Lasteinleitungsfl./Plattenrand");
        break;
      case DST_POSITION_EDGE_X:
        Oli_Write_Line(stream,
                       "u╬\\%s╬r = %s╬/.╬r(d╬\\St%s╬r/2+%s)+2r╬\\x╬r+d╬\\St%s╬r%s = %.2f m\n"_cp,
                       label, kOliSignPi, suffix, distance, suffix, ded, per->u);
        Legend("r╬\\x╬r"_cp, "Abstand Lasteinleitungsfl./Plattenrand");
        break;
      // At a corner a quarter circle remains, with one leg towards each edge. Each leg is the edge
      // distance plus half the diameter, so both halves together give the single d_St in the
      // formula.
      case DST_POSITION_CORNER:
        Oli_Write_Line(
            stream,
            "u╬\\%s╬r = %s╬/.╬r(d╬\\St%s╬r/2+%s)/2+r╬\\x╬r+r╬\\y╬r+d╬\\St%s╬r%s = %.2f m\n"_cp,
            label, kOliSignPi, suffix, distance, suffix, ded, per->u);
        Legend("r╬\\x╬r,r╬\\y╬r"_cp, "Abstände Lasteinleitungsfl./Plattenrand"_cp);
        break;
      default:
        Oli_Write_Line(stream, "u╬\\%s╬r = 2╬/.╬r%s╬/.╬r(d╬\\St%s╬r/2+%s)%s = %.2f m\n"_cp, label,
                       kOliSignPi, suffix, distance, ded, per->u);
    }
    Diameter_Legend();
    return;
  }

  const bool walls = kind == DST_DIN_WALL_END || kind == DST_DIN_WALL_CORNER;
  // The sides count as shortened when an effective side is below the real one by more than 1e-9 m,
  // a margin against rounding noise. Wall ends and corners are always treated so, since their
  // loaded length is derived and not given. Otherwise the sides keep the names c_x and c_y with
  // the suffix of the case.
  const bool extended = per->b_2 < per->c_max - 1e-9 || per->b_1 < per->c_min - 1e-9 || walls;
  std::string side_x, side_y;
  if (extended) {
    const bool a1_x = A1_Along_X(per, kind, r->c_x);
    if (show && kind == DST_DIN_WALL_END) {
      // The loaded length at the wall's end (Dst_Calc_Wall_End_Length): half
      // of a1 of a wall without end, whatever length the wall was given.
      // The effective sides by direction: the wall runs along x.
      const bool long_x = Dst_DIN_Long_Side_Along_X(per, r->c_x);
      Oli_Write_Line(stream, "Wandende: Wanddicke b = %.2f m, Wandlänge %.2f m\n"_cp, g->h, g->b);
      // For a wall 0.24 m thick and d_m = 0.20 m the limit 2.8 d_m is 0.56 m, so b_1 stays 0.24 m.
      // Then a_1 is the smaller of 0.48 and 1.12 - 0.24 = 0.88 m, halved to 0.24 m.
      Oli_Write_Line(stream, "b╬\\1╬r = min{b, 2.8╬/.╬rd╬\\m╬r} = %.2f m\n"_cp,
                     long_x ? per->b_1 : per->b_2);
      Oli_Write_Line(stream, "a╬\\1╬r = min{2╬/.╬rb, 5.6╬/.╬rd╬\\m╬r-b╬\\1╬r}/2 = %.2f m\n"_cp,
                     long_x ? per->b_2 : per->b_1);
      Wall_Thickness_Legend();
    } else if (show && kind == DST_DIN_WALL_CORNER) {
      // Both legs of the loaded area (Dst_Calc_Wall_Corner_Length).
      Oli_Write_Line(stream, "a╬\\1╬r = b╬\\1╬r = 1.4╬/.╬rd╬\\m╬r = %.2f m\n"_cp, per->b_1);
    } else if (show) {
      // With sides of 1.00 m and 0.30 m and d_m = 0.20 m the short side stays 0.30 m, below 0.56
      // m. The long one is limited to the smallest of 1.00, 0.60 and 1.12 - 0.30 = 0.82 m, so only
      // 0.60 m of it counts. The critical perimeter alone is asked to show this; later ones just
      // use the names.
      Oli_Write_Line(stream, "b╬\\1╬r = min{b, 2.8╬/.╬rd╬\\m╬r} = %.2f m\n"_cp, per->b_1);
      Oli_Write_Line(stream, "a╬\\1╬r = min{a, 2╬/.╬rb, 5.6╬/.╬rd╬\\m╬r-b╬\\1╬r} = %.2f m\n"_cp,
                     per->b_2);
      Legend("a,b", "längere und kürzere Seite der Lasteinleitungsfläche"_cp);
    }
    Sides_Legend();
    side_x = a1_x ? "a╬\\1╬r"_cp : "b╬\\1╬r"_cp;
    side_y = a1_x ? "b╬\\1╬r"_cp : "a╬\\1╬r"_cp;
  } else {
    char side[32];
    Plat_Snprintf(side, sizeof side, "c╬\\x%s╬r"_cp, suffix);
    side_x = side;
    Plat_Snprintf(side, sizeof side, "c╬\\y%s╬r"_cp, suffix);
    side_y = side;
    Sizes_Legend();
  }
  Write_Beyond();
  Write_Openings();
  // The formula by position class: its text, whether the side along y comes
  // first, and the legend of the edge distances it names.
  struct Formula {
    // All formats take the same seven arguments in the same order: label, first side, second side,
    // pi, distance, deduction and length. A new case may change the text between them but not
    // their order, because one call below serves them all.
    const char* format;
    bool y_first;
    const char* symbol;
    const char* text;
  };
  const char* const one_edge = "Abstand Lasteinleitungsfl./Plattenrand";
  const char* const two_edges = "Abstände Lasteinleitungsfl./Plattenrand"_cp;
  // The default is the closed perimeter of a column in the slab's interior: two times both sides
  // plus the four quarter arcs, 2π times the distance. For 0.30 by 0.40 m and a distance of 0.30 m
  // that is 2 x (0.70 + 0.942) = 3.28 m.
  Formula formula{"u╬\\%s╬r = 2╬/.╬r(%s+%s+%s╬/.╬r%s)%s = %.2f m\n"_cp, false, nullptr, nullptr};
  if (per->edge_class == DST_POSITION_EDGE_Y)
    formula = {"u╬\\%s╬r = %s+2╬/.╬r(r╬\\y╬r+%s)+%s╬/.╬r%s%s = %.2f m\n"_cp, false, "r╬\\y╬r"_cp,
               one_edge};
  else if (per->edge_class == DST_POSITION_EDGE_X && kind == DST_DIN_WALL_END)
    formula = {"u╬\\%s╬r = %s+2╬/.╬r%s+%s╬/.╬r%s%s = %.2f m\n"_cp, true, nullptr, nullptr};
  else if (per->edge_class == DST_POSITION_EDGE_X)
    formula = {"u╬\\%s╬r = %s+2╬/.╬r(r╬\\x╬r+%s)+%s╬/.╬r%s%s = %.2f m\n"_cp, true, "r╬\\x╬r"_cp,
               one_edge};
  else if (per->edge_class == DST_POSITION_CORNER && kind == DST_DIN_WALL_CORNER)
    formula = {"u╬\\%s╬r = %s+%s+%s╬/.╬r%s/2%s = %.2f m\n"_cp, false, nullptr, nullptr};
  else if (per->edge_class == DST_POSITION_CORNER)
    formula = {"u╬\\%s╬r = %s+%s+r╬\\x╬r+r╬\\y╬r+%s╬/.╬r%s/2%s = %.2f m\n"_cp, false,
               "r╬\\x╬r,r╬\\y╬r"_cp, two_edges};
  // At an edge the side parallel to it counts once and the other twice together with the edge
  // distance. For an edge across x the side along y is the single one, hence the exchange. Walls
  // have no edge distance in the formula, and for them no legend entry is added.
  const std::string& first = formula.y_first ? side_y : side_x;
  const std::string& second = formula.y_first ? side_x : side_y;
  Oli_Write_Line(stream, formula.format, label, first.c_str(), second.c_str(), kOliSignPi, distance,
                 ded, per->u);
  if (formula.symbol) Legend(formula.symbol, formula.text);
}

void Dst_Print_DIN1045_Beta(FILE* stream, const Dst_Geometry_Record* g, const Dst_Design_Forces* f,
                            const Dst_DIN_Result* r, const Dst_DIN_Report_State& state) {
  if (!g || !f || !r) return;
  // A wall takes the value of Bild 44 alone: its heading names that figure.
  if (Dst_DIN_Is_Wall(g->column_kind))
    Oli_Write_Line(stream, "╬bBeiwert %s für verschiebliche Systeme nach [%d] Bild 44 %s"_cp,
                   kOliSignBeta, Din_Ref(), state.case_suffix);
  else
    Oli_Write_Line(stream, "╬bBeiwert %s für verschiebliche Systeme nach [%d] %s"_cp, kOliSignBeta,
                   Oli_Add_Literature(kArticle), state.case_suffix);
  Sign_Legend("%s", kOliSignBeta, "Beiwert zur Berücks. nichtrotationssym. Querkraftverteilung"_cp);
  const bool floor = r->beta_floor > 0.0;
  // The mode's beta; a notch's cut shows its own below the perimeter.
  const double beta = Dst_DIN_Beta_Of_Mode(*r);
  // The support whose value of Bild 44 beta keeps.
  char where[96] = "";
  if (floor)
    Plat_Snprintf(where, sizeof where, " (%s nach [%d] Bild 44)", Support_Name(g), Din_Ref());
  // Three forms follow. A wall shows only its value, a column without eccentricity shows 1.00 or
  // the floor, and an eccentric column shows the derivation with e and the diameter. The order
  // matters, as a wall's eccentricity is not looked at.
  if (Dst_DIN_Is_Wall(g->column_kind)) {
    Oli_Write_Line(stream, "%s = %.2f%s\n"_cp, kOliSignBeta, beta, where);
  } else if (std::fabs(r->eccentricity) < 1e-5) {
    if (floor)
      Dst_Write_Conclusion(stream, "M╬\\Ed╬r = 0.00 kNm %s %s = max{1.00; %.2f} = %.2f%s\n"_cp,
                           kOliSignArrow, kOliSignBeta, r->beta_floor, beta, where);
    else
      Dst_Write_Conclusion(stream, "M╬\\Ed╬r = 0.00 kNm %s %s = 1.00\n"_cp, kOliSignArrow,
                           kOliSignBeta);
  } else {
    const double e = 100.0 * r->eccentricity;
    const bool mx = std::fabs(f->m_ed_x) >= 1e-5, my = std::fabs(f->m_ed_y) >= 1e-5;
    // Both moments are combined as the root of the sum of squares; with only one of them the
    // simple quotient is shown. For eccentricities of 6 and 8 cm the root gives 10 cm.
    if (mx && my)
      Oli_Write_Line(
          stream,
          "e = {(M╬\\Ed,x╬r/V╬\\Ed╬r)╬/2╬r + (M╬\\Ed,y╬r/V╬\\Ed╬r)╬/2╬r}╬/0.5╬r = %.1f cm\n"_cp, e);
    else if (mx)
      Oli_Write_Line(stream, "e = M╬\\Ed,x╬r/V╬\\Ed╬r = %.1f cm\n"_cp, e);
    else
      Oli_Write_Line(stream, "e = M╬\\Ed,y╬r/V╬\\Ed╬r = %.1f cm\n"_cp, e);
    Legend("e", "Exzentrizität der Stützenlast"_cp);
    char ratio[48];
    const bool circle = r->kind == DST_DIN_CIRCLE;
    if (circle) {
      Plat_Snprintf(ratio, sizeof ratio, "1 + e/d╬\\St%s╬r"_cp, state.index_suffix);
    } else {
      // A rectangle is replaced by a circle of the same area: 30 by 40 cm gives 2 x (1200/π)^0.5 =
      // 39.1 cm. With e = 10 cm beta becomes 1 + 10/39.1 = 1.26. For a circular loaded area the
      // diameter itself stands in the ratio, and the same field of the result holds either of
      // them.
      Oli_Write_Line(stream, "l╬\\c╬r = 2╬/.╬r(c╬\\x%s╬r╬/.╬rc╬\\y%s╬r/%s)╬/0.5╬r = %.1f cm\n"_cp,
                     state.index_suffix, state.index_suffix, kOliSignPi, 100.0 * r->diameter);
      Legend("l╬\\c╬r"_cp,
             "Durchmesser eines flächengleichen Kreisquerschnittes zur Lasteinleitung"_cp);
      Plat_Snprintf(ratio, sizeof ratio, "%s", "1 + e/l╬\\c╬r"_cp);
    }
    // The first term with its values, e and l_c (d_St) in cm.
    if (floor)
      Oli_Write_Line(stream, "%s = max{1 + %.1f/%.1f = %.2f; %.2f} = %.2f%s\n"_cp, kOliSignBeta, e,
                     100.0 * r->diameter, r->beta_eccentric, r->beta_floor, beta, where);
    else
      Oli_Write_Line(stream, "%s = %s = %.2f\n"_cp, kOliSignBeta, ratio, beta);
  }
  Oli_Advance_Lines(stream, 0.5);
}

namespace {

// The critical perimeter cut at a notch of the slab's outline: the offset
// of the counted parts' centroid, their W_1 and k, and beta of that
// eccentricity against the mode's (a user's value stays). A footing checked
// at a_crit,red has its beta from the perimeter there (Notch_Beta).
void Notch_Beta_Lines(FILE* stream, const Dst_Design_Forces* f, const Dst_Param_Record* p,
                      const Dst_DIN_Result* r) {
  // The section appears only when the calculation stored a beta for a notch, and any value that is
  // not above zero means there is none. It belongs after the lengths of the perimeters, since it
  // speaks of the centroid and modulus of the one just printed.
  if (!(r->beta_notch > 0.0)) return;
  const bool reduced = r->reduced_footing != 0;
  Oli_Write_Line(stream, "%s", "╬bVerschiebung des Rundschnittschwerpunktes durch die Ecke"_cp);
  Oli_Write_Line(stream, "Δx = %.1f cm, Δy = %.1f cm"_oli, Dst_Printed(100.0 * r->notch_e_x, 1),
                 Dst_Printed(100.0 * r->notch_e_y, 1));
  Legend("Δx, Δy"_oli,
         reduced
             ? "Verschiebung des Schwerpunktes von u╬\\crit,red╬r durch die einspringende Ecke"_cp
             : "Verschiebung des Schwerpunktes von u╬\\crit╬r durch die einspringende Ecke"_cp);
  // Equal factors at the two decimals printed are joined into one statement, so the line does not
  // show k_x and k_y with the same number twice.
  if (Round_To_Decimals(r->notch_k_x - r->notch_k_y, 2) == 0.0)
    Oli_Write_Line(
        stream, "W╬\\1,x╬r = %.4f m╬/2╬r, W╬\\1,y╬r = %.4f m╬/2╬r, k╬\\x╬r = k╬\\y╬r = %.2f"_cp,
        r->notch_w_x, r->notch_w_y, r->notch_k_x);
  else
    Oli_Write_Line(
        stream,
        "W╬\\1,x╬r = %.4f m╬/2╬r, W╬\\1,y╬r = %.4f m╬/2╬r, k╬\\x╬r = %.2f, k╬\\y╬r = %.2f"_cp,
        r->notch_w_x, r->notch_w_y, r->notch_k_x, r->notch_k_y);
  Legend("W╬\\1╬r"_cp, reduced ? "Widerstandsmoment entlang u╬\\crit,red╬r"_cp
                               : "Widerstandsmoment entlang u╬\\crit╬r"_cp);
  Legend("k╬\\x╬r, k╬\\y╬r"_cp, "Beiwert für das Seitenverhältnis der Lasteinleitungsfläche"_cp);
  const double kept = Dst_DIN_Beta_Of_Mode(*r);
  Dst_Notch_Beta_Terms t;
  {
    // Moves the column's moments to the centroid of the counted parts: the load acting at the
    // column's centre has the offsets e_y and e_x as lever arms there. With V_Ed = 500 kN, M_x =
    // 40 kNm and e_y = 0.03 m the moment becomes 40 - 15 = 25 kNm. The moment about x goes with
    // the offset along y, and the other way round.
    t.k_x = r->notch_k_x, t.k_y = r->notch_k_y;
    t.m_ed_x = f->m_ed_x, t.m_ed_y = f->m_ed_y;
    t.m_x = f->m_ed_x - r->notch_e_y * f->v_ed;
    t.m_y = f->m_ed_y - r->notch_e_x * f->v_ed;
    t.force = f->v_ed, t.w_x = r->notch_w_x, t.w_y = r->notch_w_y;
    t.u = reduced ? r->crit_red.u : r->crit.u;
    t.beta = r->beta_notch;
    t.v_symbol = "V╬\\Ed╬r"_cp, t.w_symbol = "W╬\\1"_cp;
    t.u_symbol = reduced ? "u╬\\crit,red╬r"_cp : "u╬\\crit╬r"_cp;
    Legend("e╬\\x╬r, e╬\\y╬r"_cp,
           reduced ? "Exzentrizität der Last gegen den Schwerpunkt von u╬\\crit,red╬r"_cp
                   : "Exzentrizität der Last gegen den Schwerpunkt von u╬\\crit╬r"_cp);
    if (std::fabs(f->m_ed_x) >= 1e-5 || std::fabs(f->m_ed_y) >= 1e-5) {
      Legend("M╬\\Ed,x╬r, M╬\\Ed,y╬r"_cp, "Bemessungsmomente der Stütze"_cp);
      Legend("V╬\\Ed╬r"_cp, "Bemessungswert der Querkraft"_cp);
    }
  }
  // The mode's beta is handed over as the value to compare with, together with the flag that it
  // came from the user. The terms must be complete by now, as the written formula is put together
  // from them.
  Dst_Write_Notch_Beta(stream, r->beta_notch, r->beta_notch, kept,
                       p->beta_mode == DST_PARAM_BETA_USER, &t);
  Oli_Advance_Lines(stream, 0.5);
}

}  // namespace

void Dst_Print_DIN1045_Critical_Perimeter(FILE* stream, const Dst_Geometry_Record* g,
                                          const Dst_Design_Forces* f, const Dst_Param_Record* p,
                                          const Dst_DIN_Result* r,
                                          const Dst_DIN_Report_State& state) {
  // Prints in the order the load is worked out: perimeter lengths, a notch's effect, the load
  // including beta less any soil pressure, the share of the shear regions, and finally the load
  // per metre. The resistance section and the outcome refer to v_Ed,crit, which is introduced
  // here.
  if (!g || !f || !p || !r) return;
  const Dst_DIN_Params q = Dst_Get_DIN_Params(p);
  const bool reduced = r->reduced_footing != 0;
  // A compact footing explains first why there is a second, smaller perimeter. The regular one is
  // still printed afterwards, because the ratio of both lengths raises the resistance later on.
  // The returned height is of no use here, as nothing has to be placed beside the drawing.
  if (reduced) Footing_Edge_Distance(stream, g, p, r);

  const std::string distance = Crit_Distance(state);
  Oli_Write_Line(stream, "╬bKritischer Rundschnitt im Abstand 1.5╬/.╬r╬bd╬\\m╬r╬b %s"_cp,
                 state.case_suffix);
  Dst_Print_DIN1045_Perimeter_Length(stream, g, r, &r->crit, r->kind, "crit", distance.c_str(), 1,
                                     state);
  Depth_Legend();
  Legend("u╬\\crit╬r"_cp, "maßgeb. Länge des krit. Rundschnittes für Durchstanzen"_cp);
  Oli_Advance_Lines(stream, 0.5);
  if (reduced) {
    Oli_Write_Line(stream, "%s", "╬bKritischer Rundschnitt im Abstand a╬\\crit,red╬r"_cp);
    Dst_Print_DIN1045_Perimeter_Length(stream, g, r, &r->crit_red, r->kind, "crit,red",
                                       "a╬\\crit,red╬r"_cp, 0, state);
    Oli_Advance_Lines(stream, 0.5);
  }
  Notch_Beta_Lines(stream, f, p, r);

  // The design load.
  Oli_Write_Line(stream, "%s", "╬bRechenwert der Querkraft"_cp);
  if (g->slab_kind == DST_SLAB_FOOTING) {
    if (Wall_Like(g->column_kind)) {
      // The wall's whole load on the footing: its load per metre over the
      // length it stands on the footing with (the wall piece b long).
      const double v_ed = std::fabs(f->v_ed);
      // The load per metre is the whole load divided by the wall's length; 300 kN on 1.50 m give
      // 200 kN/m. The lower bound of 0.01 m keeps a length of zero from causing a division by
      // zero.
      Oli_Write_Line(stream, "n╬\\w╬r = %.2f kN/m, a = %.2f m\n"_cp, v_ed / std::max(g->b, 0.01),
                     g->b);
      Oli_Write_Line(stream, "V╬\\Ed╬r = n╬\\w╬r╬/.╬ra = %.2f kN\n"_cp, v_ed);
      Legend("n╬\\w╬r"_cp, "Wandlast je m Wandlänge"_cp);
      Legend("a", "Wandlänge auf dem Fundament"_cp);
    }
    Oli_Write_Line(stream, "A╬\\crit%s╬r = %.4f m╬/2╬r\n"_cp, reduced ? ",red" : "", r->a_crit);
    if (reduced)
      Legend("A╬\\crit,red╬r"_cp, "Fläche innerhalb des verkleinerten krit. Rundschnittes"_cp);
    else
      Legend("A╬\\crit╬r"_cp, "Fläche innerhalb des krit. Rundschnittes"_cp);
    if (reduced) {
      // The ratio and the range the calculation took kappa from.
      const double ratio = r->footing_area_ratio;
      char text[96];
      // The two limits only choose the relation that is shown with the ratio. The factor itself
      // comes from the result, so a change of the ranges in the calculation has to be repeated
      // here.
      if (ratio <= 0.4)
        Plat_Snprintf(text, sizeof text, "A╬\\crit,red╬r/A╬\\Fund╬r = %.2f ≤ 0.4"_oli, ratio);
      else if (ratio < 0.8)
        Plat_Snprintf(text, sizeof text, "0.4 < A╬\\crit,red╬r/A╬\\Fund╬r = %.2f < 0.8"_cp, ratio);
      else
        Plat_Snprintf(text, sizeof text, "A╬\\crit,red╬r/A╬\\Fund╬r = %.2f ≥ 0.8"_oli, ratio);
      Dst_Write_Conclusion(stream, "%s → κ╬\\red╬r = %.2f"_oli, text, r->kappa_footing);
      Legend("A╬\\Fund╬r"_cp, "Fundamentfläche"_cp);
      Legend("κ╬\\red╬r"_oli, "Anteil der Bodenpressung unter A╬\\crit,red╬r, der abgezogen wird"_cp);
    }
    Oli_Write_Line(stream, "%s╬\\m╬r = %.2f kN/m╬/2\n"_cp, kOliSignSigma, r->sigma_m);
    Sign_Legend("%s╬\\m╬r"_cp, kOliSignSigma, "mittl. Bodenpressung im krit. Rundschnitt");
    // The soil below the perimeter carries part of the load directly, so it is taken off before
    // beta is applied. The regular perimeter deducts half of it: with V_Ed = 800 kN, 1.20 m², 150
    // kN/m² and beta = 1.1 the load is 1.1 x (800 - 90) = 781 kN. The reduced one deducts the
    // share kappa_red instead.
    if (reduced)
      Oli_Write_Line(
          stream,
          "V╬\\Ed,cal╬r = %s╬/.╬r(V╬\\Ed╬r - κ╬\\red╬r╬/.╬rA╬\\crit,red╬r╬/.╬r%s╬\\m╬r) = %.2f kN\n"_oli,
          kOliSignBeta, kOliSignSigma, r->v_ed_beta);
    else
      Oli_Write_Line(
          stream,
          "V╬\\Ed,cal╬r = %s╬/.╬r(V╬\\Ed╬r - 0.5╬/.╬rA╬\\crit╬r╬/.╬r%s╬\\m╬r) = %.2f kN\n"_cp,
          kOliSignBeta, kOliSignSigma, r->v_ed_beta);
  } else if (g->slab_kind == DST_SLAB_GROUND && std::fabs(r->sigma_m) >= 1e-5) {
    Oli_Write_Line(stream, "A╬\\crit╬r = %.4f m╬/2╬r\n"_cp, r->a_crit);
    Legend("A╬\\crit╬r"_cp, "Fläche innerhalb des krit. Rundschnittes"_cp);
    Sign_Legend("%s╬\\B,Ed╬r"_cp, kOliSignSigma, "mittl. Bodenpressung");
    Oli_Write_Line(
        stream, "V╬\\Ed,cal╬r = %s╬/.╬r(V╬\\Ed╬r - A╬\\crit╬r╬/.╬r%s╬\\B,Ed╬r/2) = %.2f kN\n"_cp,
        kOliSignBeta, kOliSignSigma, r->v_ed_beta);
  } else {
    Oli_Write_Line(stream, "V╬\\Ed,cal╬r = %s╬/.╬rV╬\\Ed╬r = %.2f kN\n"_cp, kOliSignBeta,
                   r->v_ed_beta);
  }
  Legend("V╬\\Ed,cal╬r"_cp, "Rechenwert der Querkraft");
  Oli_Advance_Lines(stream, 0.5);

  // The share of the shear regions.
  const char* load = "V╬\\Ed,cal╬r"_cp;
  // Needs both a weight k_q above zero and at least one region found, else the whole load stays
  // with punching and the text of the load is left as it was.
  if (Round_To_Decimals(q.k_q, 2) > 0.0 && (r->shear_region_x || r->shear_region_y)) {
    Oli_Write_Line(stream, "%s", "╬bLastzuweisung Querkraftbereiche"_cp);
    const Dst_DIN_Perimeter& full = reduced ? r->crit_red_full : r->crit_full;
    const Dst_DIN_Perimeter& gov = reduced ? r->crit_red : r->crit;
    Dst_Print_DIN1045_Perimeter_Length(stream, g, r, &full, r->kind, reduced ? "ges,red" : "ges",
                                       reduced ? "a╬\\crit,red╬r"_cp : distance.c_str(), 0, state);
    Legend("u╬\\ges╬r"_cp, "gesamte Länge des krit. Rundschnittes"_cp);
    // The regions' length is what the full perimeter has beyond the governing one, so both have to
    // be of the same kind, reduced or regular. With V = 600 kN, 3.0 m of u_crit, 1.0 m of u_Q and
    // k_q = 0.5 the share is 600 x 1.0/(3.0/0.5 + 1.0) = 85.7 kN, and only the remaining 514.3 kN
    // count for punching.
    Oli_Write_Line(stream, "u╬\\Q╬r = u╬\\ges╬r-u╬\\crit╬r = %.2f m\n"_cp, full.u - gov.u);
    Oli_Write_Line(
        stream, "V╬\\Ed,Q╬r = (V╬\\Ed,cal╬r╬/.╬ru╬\\Q╬r)/(u╬\\crit╬r/%.2f+u╬\\Q╬r) = %.2f kN\n"_cp,
        q.k_q, r->delta_v);
    Legend("u╬\\Q╬r"_cp, "maßgeb. Länge des krit. Rundschnittes für Querkraftnachweis"_cp);
    Legend("V╬\\Ed,Q╬r"_cp, "Anteil der Querkraftbereiche an V╬\\Ed,cal╬r"_cp);
    Oli_Advance_Lines(stream, 0.5);
    load = "(V╬\\Ed,cal╬r-V╬\\Ed,Q╬r)"_cp;
  }
  Oli_Write_Line(stream, "%s", "╬bAufzunehmende Durchstanzlast im kritischen Rundschnitt"_cp);
  // The difference is printed whether or not regions exist; without a share delta_v leaves the
  // value unchanged and the text names V_Ed,cal alone. The load per metre after it is read from
  // the perimeter that governs.
  Oli_Write_Line(stream, "V╬\\Ed,crit╬r = %s = %.2f kN\n"_cp, load, r->v_ed_beta - r->delta_v);
  Load_Crit_Legend();
  if (reduced)
    Oli_Write_Line(stream, "v╬\\Ed,crit╬r = V╬\\Ed,crit╬r/u╬\\crit,red╬r = %.2f kN/m\n"_cp,
                   r->crit_red.v_ed);
  else
    Oli_Write_Line(stream, "v╬\\Ed,crit╬r = V╬\\Ed,crit╬r/u╬\\crit╬r = %.2f kN/m\n"_cp,
                   r->crit.v_ed);
  Legend("v╬\\Ed,crit╬r"_cp, "aufzunehmende Durchstanzlast im krit. Rundschnitt");
  Oli_Advance_Lines(stream, 0.5);
}

namespace {

// The relation of a distance a from the column to the haunch's end.
char Haunch_End_Sign(const Dst_DIN_Load_Area& s, double a) {
  // Compares in centimetres with one decimal, as the numbers are printed, and against the longer
  // of the two haunch lengths. An equal sign therefore means equal on paper, which Section_Depth
  // uses to say that the section lies at the end of the haunch.
  return Oli_Compare_Sign(100.0 * a, 100.0 * std::max(s.l_hx, s.l_hy), 1);
}

// The depth d (m) the check through a haunch takes at the distance a from
// the column, named d_name, with where a lies: the slab's beyond the haunch,
// d_m of the check within a stepped one, d + h_H (1 - a/l_H) within a
// sloped one. a_name names the distance. A one-line derivation is written
// as a conclusion where conclude is set.
void Depth_At(FILE* stream, const Dst_DIN_Result* r, double a, const char* a_name,
              const char* d_name, double d, bool conclude) {
  // Chooses between three texts by the place and the depth found: beyond the haunch, inside with
  // the depth of the check, or inside a slope. It is shared by the critical perimeter, the
  // outermost row and the outer perimeter, which is why the names of distance and depth come in as
  // text.
  const Dst_DIN_Load_Area& s = r->area;
  const bool one_length = std::fabs(s.l_hx - s.l_hy) < 1e-9;
  char lengths[96];
  if (one_length)
    Plat_Snprintf(lengths, sizeof lengths, "l╬\\H╬r = %.1f cm"_cp, 100.0 * s.l_hx);
  else
    Plat_Snprintf(lengths, sizeof lengths, "l╬\\H,x╬r = %.1f cm, l╬\\H,y╬r = %.1f cm"_cp,
                  100.0 * s.l_hx, 100.0 * s.l_hy);
  const char sign = Haunch_End_Sign(s, a);
  char line[256];
  const auto Write = [&](bool mark) {
    if (mark)
      Dst_Write_Conclusion(stream, "%s", line);
    else
      Oli_Write_Line(stream, "%s", line);
  };
  if (Dst_DIN_Section_Beyond_Haunch(s, a)) {
    Plat_Snprintf(line, sizeof line, "%s = %.1f cm %c %s → %s = d╬\\m╬r = %.1f cm"_oli, a_name,
                  100.0 * a, sign, lengths, d_name, 100.0 * d);
    Write(conclude);
    return;
  }
  // Inside the haunch a depth equal to that of the check means a stepped haunch, and no term with
  // the slope is needed. The test has to come after the one for a section beyond the haunch,
  // because there too the depth may equal d_m.
  if (std::fabs(d - r->d_m) < 1e-5) {
    Plat_Snprintf(line, sizeof line, "%s = %.1f cm %c %s → %s = %.1f cm"_oli, a_name, 100.0 * a,
                  sign, lengths, d_name, 100.0 * d);
    Write(conclude);
    return;
  }
  // The slope needs two lines, the place and the sum, and neither is marked as a conclusion
  // whatever the caller asked for.
  Plat_Snprintf(line, sizeof line, "%s = %.1f cm %c %s"_cp, a_name, 100.0 * a, sign, lengths);
  Write(false);
  // One term per direction: h_H (1 - a/l_H) within the haunch, 0 beyond it.
  auto Term = [&](double l) {
    char text[48];
    if (Dst_Section_Within_Haunch(a, l))
      Plat_Snprintf(text, sizeof text, "(1 - %.1f/%.1f)", 100.0 * a, 100.0 * l);
    else
      Plat_Snprintf(text, sizeof text, "0");
    return std::string(text);
  };
  // The height of the haunch fades linearly to its end. With d_m = 20 cm, h_H = 15 cm and l_H = 50
  // cm a section at 10 cm has 20 + 15 x (1 - 10/50) = 32.0 cm. With lengths of 50 and 8 cm the two
  // directions are averaged and the second adds nothing: 20 + 7.5 x 0.8 = 26.0 cm.
  const double d_m = 100.0 * s.d_m, h = 100.0 * s.h_h;
  if (one_length)
    Plat_Snprintf(line, sizeof line, "%s = %.1f + %.1f╬/.╬r%s = %.1f cm"_cp, d_name, d_m, h,
                  Term(s.l_hx).c_str(), 100.0 * d);
  else
    Plat_Snprintf(line, sizeof line, "%s = %.1f + %.1f/2╬/.╬r[%s + %s] = %.1f cm"_cp, d_name, d_m,
                  h, Term(s.l_hx).c_str(), Term(s.l_hy).c_str(), 100.0 * d);
  Write(false);
}

// Where the section of the check through a haunch lies and the depth the
// slab has there (rho_l, kappa and v_Rd,ct take it).
void Section_Depth(FILE* stream, const Dst_DIN_Result* r, const Dst_DIN_Report_State& state) {
  // FALL A, the check through the haunch: its loaded area holds the haunch.
  const Dst_DIN_Load_Area& s = r->area;
  // Holds for the inner case only. The flag is cleared before the outer case starts, so a haunch
  // alone does not bring these lines.
  if (!state.case_flag || !(s.h_h > 0.0)) return;
  const double a = r->crit.a;
  const char* const a_name = "a╬\\crit╬r"_cp;
  if (Dst_DIN_Section_Beyond_Haunch(s, a)) {
    // Beyond the haunch the section lies in the slab, nearer the column than
    // that of FALL B: it takes the slab's depth.
    Oli_Write_Line(stream, "%s",
                   Haunch_End_Sign(s, a) == '='
                       ? "Rundschnitt am Ende der Verstärkung (in der Platte):"_cp
                       : "Rundschnitt außerhalb der Verstärkung (in der Platte):"_cp);
    Depth_At(stream, r, a, a_name, "d╬\\m,crit╬r"_cp, r->d_crit, true);
    Legend("d╬\\m,crit╬r"_cp, "mittl. Nutzhöhe im krit. Rundschnitt"_cp);
    return;
  }
  // A stepped haunch has the same depth everywhere, so its d_m with the suffix of the case is used
  // and no symbol d_m,crit is introduced. The sloped one below needs that symbol, and the
  // resistance formulas use it under the same condition.
  if (std::fabs(r->d_crit - r->d_m) < 1e-5) {
    Oli_Write_Line(stream, "%s", "Rundschnitt in der Verstärkung:"_cp);
    char d_name[32];
    Plat_Snprintf(d_name, sizeof d_name, "d╬\\m%s╬r"_cp, state.index_suffix);
    Depth_At(stream, r, a, a_name, d_name, r->d_crit, true);
    return;
  }
  Oli_Write_Line(stream, "%s", "Rundschnitt in der geneigten Verstärkung:"_cp);
  Depth_At(stream, r, a, a_name, "d╬\\m,crit╬r"_cp, r->d_crit, true);
  Legend("d╬\\m,crit╬r"_cp, "mittl. Nutzhöhe im krit. Rundschnitt"_cp);
}

}  // namespace

void Dst_Print_DIN1045_VRdct(FILE* stream, const Dst_Geometry_Record* g, const Dst_Param_Record* p,
                             const Dst_Design_Forces*, const Dst_DIN_Result* r,
                             const Dst_DIN_Report_State& state) {
  // Prints the factors in the order the formula needs them: depth, eta_1, alpha_s, the
  // longitudinal ratio with its limit, kappa, and then the resistance. Factors equal to 1 are left
  // out both as a line and in the formula.
  if (!g || !p || !r) return;
  const Dst_DIN_Params q = Dst_Get_DIN_Params(p);
  // Inside a sloped haunch rho_l, kappa and v_Rd,ct take the depth at the
  // section, d_m,crit.
  const bool sloped = std::fabs(r->d_crit - r->d_m) >= 1e-5;
  const char* suffix = sloped ? ",crit" : state.index_suffix;
  Oli_Write_Line(stream, "╬bDurchstanztragfähigkeit ohne Durchstanzbewehrung %s"_cp,
                 state.case_suffix);
  Section_Depth(stream, r, state);
  const std::string eta = Eta_Text(r), alpha = Alpha_Text(r);
  if (!eta.empty()) {
    Oli_Write_Line(stream, "%s╬\\1╬r = 0.4+0.6╬/.╬r%s╬\\c╬r/2200 = %.2f\n"_cp, kOliSignEta,
                   kOliSignRho, r->eta1);
    char symbol[32];
    Plat_Snprintf(symbol, sizeof symbol, "%s╬\\1╬r"_cp, kOliSignEta);
    Cited_Legend(symbol, "Beiwert für Leichtbeton nach [%d] Tab.10"_cp,
                 Dst_DIN1045_Short_Reference());
  }
  if (!alpha.empty()) {
    Oli_Write_Line(stream, "%s╬\\s╬r = 0.5╬/.╬r(1+f╬\\y,k╬r[MN/m╬/2╬r]/500) = %.2f\n"_cp,
                   kOliSignAlpha, r->k_f);
    Sign_Legend("%s╬\\s╬r"_cp, kOliSignAlpha,
                "Red.faktor für Stahlgüten mit fyk < 500 MN/m╬/2╬r (nach Autor)"_cp);
  }
  // Three forms of the same root of the product of both directions. A wall footing and a slab have
  // steel per metre, a footing under a column has areas within the perimeter's widths that are
  // divided by these widths again. For 12 and 10 cm²/m and a depth of 0.20 m the ratio is
  // 0.001095/0.20 = 0.00548.
  if (Dst_DIN_Is_Wall_Footing(g)) {
    Oli_Write_Line(
        stream, "%s╬\\l╬r = (vorh a╬\\s,u,x╬r╬/.╬rvorh a╬\\s,u,y╬r)╬/0.5╬r/d╬\\m%s╬r = %.5f\n"_cp,
        kOliSignRho, suffix, r->rho_l);
    Legend("a╬\\s,u,x╬r,a╬\\s,u,y╬r"_cp, "vorh. untere Längsbewehrung in x- und y-Richtung"_cp);
  } else if (g->slab_kind == DST_SLAB_FOOTING) {
    // Bars along x are counted over the width along y, w_2, and bars along y over w_1, so each
    // area belongs to the width printed in front of it.
    Oli_Write_Line(stream, "b╬\\y,crit╬r = %.1f cm   vorh A╬\\s,x,crit╬r = %5.2f cm╬/2╬r\n"_cp,
                   100.0 * r->w_2, 10000.0 * q.a_s_x * r->w_2);
    Oli_Write_Line(stream, "b╬\\x,crit╬r = %.1f cm   vorh A╬\\s,y,crit╬r = %5.2f cm╬/2╬r\n"_cp,
                   100.0 * r->w_1, 10000.0 * q.a_s_y * r->w_1);
    Oli_Write_Line(
        stream,
        "%s╬\\l╬r = (A╬\\s,x,crit╬r/b╬\\y,crit╬r╬/.╬rA╬\\s,y,crit╬r/b╬\\x,crit╬r)╬/0.5╬r/d╬\\m%s╬r = %.5f\n"_cp,
        kOliSignRho, suffix, r->rho_l);
    Legend("b╬\\x,crit╬r/b╬\\y,crit╬r"_cp,
           "Abmessung des krit. Rundschnittes in den Bew. Richtungen");
    Legend("A╬\\s,x,crit╬r/A╬\\s,y,crit╬r"_cp, "vorh. Längsbewehrung innerhalb von b╬\\crit╬r"_cp);
  } else {
    Oli_Write_Line(stream, "%s╬\\l╬r = (a╬\\s,x╬r╬/.╬ra╬\\s,y╬r)╬/0.5╬r/d╬\\m%s╬r = %.5f\n"_cp,
                   kOliSignRho, suffix, r->rho_l);
  }
  // The limit from the materials is only shown as the third term of the minimum; the ratio that
  // counts comes from the result. The editions write the term differently, and only the earlier
  // one needs alpha_c and its legend entry.
  const double limit = Dst_DIN_Rho_Material_Limit(g);
  if (Edition_2008()) {
    Oli_Write_Line(stream,
                   "%s╬\\l,cal╬r = min{%s╬\\l╬r, 0.02, 0.5╬/.╬rf╬\\cd╬r/f╬\\yd╬r=%.5f} = %.5f\n"_cp,
                   kOliSignRho, kOliSignRho, limit, r->rho_l_used);
  } else {
    Oli_Write_Line(
        stream,
        "%s╬\\l,cal╬r = min{%s╬\\l╬r, 0.02, 0.4╬/.╬rf╬\\cd╬r/(%s╬\\c╬/.╬rf╬\\yd╬r)=%.5f} = %.5f\n"_cp,
        kOliSignRho, kOliSignRho, kOliSignAlpha, limit, r->rho_l_used);
    Sign_Legend("%s╬\\c╬r"_cp, kOliSignAlpha, "Dauerstandbeiwert");
  }
  Sign_Legend("%s╬\\l╬r"_cp, kOliSignRho, "Längsbewehrungsgrad"_cp);
  Sign_Legend("%s╬\\l,cal╬r"_cp, kOliSignRho, "anrechenbarer Längsbewehrungsgrad"_cp);
  Legend("f╬\\cd╬r"_cp, "Bemessungswert der Betondruckfestigkeit");
  Legend("f╬\\yd╬r"_cp, "Bemessungswert der Streckgrenze des Betonstahls");

  char kappa[160];
  Plat_Snprintf(kappa, sizeof kappa, "%s = 1+(200/d╬\\m%s╬r[mm])╬/0.5╬r = %.3f"_cp, kOliSignKappa,
                suffix, r->crit.kappa_unlimited);
  // Compares at the three decimals printed, so that a line never reads 2.000 > 2.0. At d = 250 mm
  // kappa is 1 + 0.8^0.5 = 1.894 and stays; at 180 mm it is 2.054 and 2.0 is used instead, with
  // the symbol kappa_cal explained only in that case.
  if (Round_To_Decimals(r->crit.kappa_unlimited - 2.0, 3) <= 0.0)
    Dst_Write_Conclusion(stream, "%s %s 2.0\n", kappa, kOliSignLessEq);
  else
    Dst_Write_Conclusion(stream, "%s > 2.0 %s %s╬\\cal╬r = 2.0\n"_cp, kappa, kOliSignArrow,
                         kOliSignKappa);
  Kappa_Legend();
  if (Round_To_Decimals(r->crit.kappa_unlimited - 2.0, 3) > 0.0)
    Sign_Legend("%s╬\\cal╬r"_cp, kOliSignKappa, "anrechenbarer Maßstabsfaktor (höchstens 2.0)"_cp);

  const bool stress = std::fabs(r->sigma_cd) >= 1e-5;
  // The stress is kept in kN/m² and shown in MN/m². The two edition texts take the same arguments
  // in the same order, with and without stress, so a change of one format has to be made in its
  // partner as well.
  if (stress) {
    Oli_Write_Line(stream, "%s╬\\cd╬r = (%s╬\\cd,x╬r+%s╬\\cd,y╬r)/2 = %.3f MN/m╬/2╬r\n"_cp,
                   kOliSignSigma, kOliSignSigma, kOliSignSigma, 0.001 * r->sigma_cd);
    Dst_Write_Conclusion(
        stream,
        Edition_2008()
            ? "v╬\\Rd,ct╬r = [0.21/γ╬\\c╬r%s%s╬/.╬r%s╬/.╬r(100╬/.╬r%s╬\\l,cal╬r╬/.╬rf╬\\ck╬r)╬/1/3╬r-0.12%s╬\\cd╬r]╬/.╬rd╬\\m%s╬r = %.2f kN/m\n"_oli
            : "v╬\\Rd,ct╬r = [0.14%s%s╬/.╬r%s╬/.╬r(100╬/.╬r%s╬\\l,cal╬r╬/.╬rf╬\\ck╬r)╬/1/3╬r-0.12%s╬\\cd╬r]╬/.╬rd╬\\m%s╬r = %.2f kN/m\n"_cp,
        eta.c_str(), alpha.c_str(), kOliSignKappa, kOliSignRho, kOliSignSigma, suffix, r->v_rd_ct);
  } else {
    Dst_Write_Conclusion(
        stream,
        Edition_2008()
            ? "v╬\\Rd,ct╬r = 0.21/γ╬\\c╬r%s%s╬/.╬r%s╬/.╬r(100╬/.╬r%s╬\\l,cal╬r╬/.╬rf╬\\ck╬r)╬/1/3╬r╬/.╬rd╬\\m%s╬r = %.2f kN/m\n"_oli
            : "v╬\\Rd,ct╬r = 0.14%s%s╬/.╬r%s╬/.╬r(100╬/.╬r%s╬\\l,cal╬r╬/.╬rf╬\\ck╬r)╬/1/3╬r╬/.╬rd╬\\m%s╬r = %.2f kN/m\n"_cp,
        eta.c_str(), alpha.c_str(), kOliSignKappa, kOliSignRho, suffix, r->v_rd_ct);
  }
  Legend("v╬\\Rd,ct╬r"_cp, "Querkrafttragfähigkeit längs des krit. Rundschnittes"_cp);
  Fck_Legend();
  Oli_Advance_Lines(stream, 0.5);
  // The raised resistance is a field of its own, phi_v_rd_ct, while v_rd_ct stays the value from
  // the formula above. For a compact footing the comparison with the load rests on the raised one,
  // hence the last line repeats the symbol with k.
  if (r->reduced_footing) {
    Oli_Write_Line(stream, "%s", "╬bErhöhung der Querkrafttragfähigkeit\n"_cp);
    Oli_Write_Line(stream, "k = max{u╬\\crit╬r/u╬\\crit,red╬r, 1.2} = %.2f\n"_cp, r->phi);
    Dst_Write_Conclusion(stream, "v╬\\Rd,ct╬r = k╬/.╬rv╬\\Rd,ct╬r = %.2f kN/m\n"_cp, r->phi_v_rd_ct);
    Legend("k", "Erhöhungsfaktor der Querkrafttragfähigkeit des gedrungenen Fundaments"_cp);
    Oli_Advance_Lines(stream, 0.5);
  }
}

void Dst_Print_DIN1045_VRdmax(FILE* stream, double v_rd_max) {
  Max_Resistance_Lines(stream, v_rd_max, 0.5);
}

void Dst_Print_DIN1045_Bar_Diameter(FILE* stream, double largest, double limit, double factor,
                                    double chosen) {
  char text[128];
  // The limit is the given factor times the depth: 0.05 x 0.20 m is 10.0 mm. If the largest
  // diameter allowed by the user is above it the text shows >, else <=, compared at 0.01 mm so
  // that rounding noise does not turn the sign.
  if (Round_To_Decimals(limit, 5) < Round_To_Decimals(largest, 5))
    Plat_Snprintf(text, sizeof text, "d╬\\s,max╬r > %.2f╬/.╬rd╬\\m╬r = %.1f mm"_cp, factor,
                  1000.0 * limit);
  else
    Plat_Snprintf(text, sizeof text, "d╬\\s,max╬r %s %.2f╬/.╬rd╬\\m╬r = %.1f mm"_cp, kOliSignLessEq,
                  factor, 1000.0 * limit);
  Legend("d╬\\s,max╬r"_cp, "größter zulässiger Stabdurchmesser"_cp);
  // A diameter of zero or less means that no bar fits. Instead of a choice the warning names 6 mm,
  // and the legend entry for d_s is left out because the symbol does not occur.
  if (chosen > 0.0) {
    Dst_Write_Conclusion(stream, "%s  %s  gewählt d╬\\s╬r = %.0f mm\n"_cp, text, kOliSignArrow,
                         1000.0 * chosen);
    Legend("d╬\\s╬r"_cp, "gewählter Stabdurchmesser"_cp);
  }
  else
    Dst_Write_Conclusion(
        stream, "%s  %s ╬bAchtung der zulässige Stabdurchmesser ist kleiner als %.0f mm!\n"_cp,
        text, kOliSignArrow, 6.0);
}

void Dst_Print_DIN1045_Min_Shear_Ratio(FILE* stream, int lightweight, double rho_w_min) {
  // The line is built in pieces since eta_1 belongs to lightweight concrete only. The steel ratio
  // is 60 % of the basic value: with f_ctm = 2.6 and f_yk = 500 MN/m² it is 0.6 x 0.16 x 2.6/500 =
  // 0.00050.
  std::string line;
  char text[160];
  Plat_Snprintf(text, sizeof text,
                "%s╬\\w,min╬r = 0.6╬/.╬r%s = 0.6╬/.╬r0.16╬/.╬rf╬\\ctm╬r/f╬\\yk╬r"_cp, kOliSignRho,
                kOliSignRho);
  line = text;
  if (lightweight) {
    Plat_Snprintf(text, sizeof text, "╬/.╬r%s╬\\1╬r"_cp, kOliSignEta);
    line += text;
  }
  Plat_Snprintf(text, sizeof text, " = %.5f", rho_w_min);
  line += text;
  Oli_Write_Line(stream, "%s", line.c_str());
  char symbol[32];
  Plat_Snprintf(symbol, sizeof symbol, "%s", kOliSignRho);
  Cited_Legend(symbol, "Grundwerte der Mindestbew. nach [%d], Tab.29", Dst_DIN1045_Reference());
  Plat_Snprintf(symbol, sizeof symbol, "%s╬\\w,min╬r"_cp, kOliSignRho);
  Cited_Legend(symbol, "Mindestbewehrungsgrad nach [%d] 13.3.3 (2)", Dst_DIN1045_Reference());
  Cited_Legend("f╬\\ctm╬r"_cp, "Mittelwert der zentr. Zugfestigkeit des Betons nach [%d] Tab.9",
               Dst_DIN1045_Reference());
  Legend("f╬\\yk╬r"_cp, "charakt. Streckgrenze des Betonstahls");
}

int Dst_Print_DIN1045_Bent_Up_Bars(FILE* stream, const Dst_Geometry_Record* g,
                                   const Dst_Param_Record* p, const Dst_DIN_Result* r,
                                   const Dst_DIN_Report_State& state) {
  // The section of bent-up bars stands at half a depth from the loaded area. Three areas compete
  // there, from the load, the dynamic load and the minimum ratio, and the largest is set in bold,
  // which is why the styles are found before anything is printed. The return value tells the
  // caller that the outer perimeter may follow.
  if (!g || !p || !r) return 0;
  const Dst_DIN_Params q = Dst_Get_DIN_Params(p);
  const Dst_DIN_Perimeter& b = r->bent;
  char style[3];
  Bold_Largest(b.a_sw, b.a_sw_dyn, b.a_sw_min, style);
  Oli_Write_Line(stream, "%s", "╬bBemessung für Schrägstäbe"_cp);
  char distance[48];
  Plat_Snprintf(distance, sizeof distance, "0.5╬/.╬rd╬\\m%s╬r"_cp, state.index_suffix);
  Dst_Print_DIN1045_Perimeter_Length(stream, g, r, &b, r->kind, "", distance, 0, state);
  if (Load_Is_Not_Beta_V_Ed(g, r))
    Oli_Write_Line(stream, "v╬\\Ed╬r = V╬\\Ed,crit╬r/u = %.2f kN/m\n"_cp, b.v_ed);
  else
    Oli_Write_Line(stream, "v╬\\Ed╬r = %s╬/.╬rV╬\\Ed╬r/u = %.2f kN/m\n"_cp, kOliSignBeta, b.v_ed);
  Legend("u", "Länge des Nachweisschnittes der Schrägstäbe"_cp);
  Legend("v╬\\Ed╬r"_cp, "aufzunehmende Querkraft im Nachweisschn."_cp);
  Legend("erf A╬\\sw╬r"_cp, "erf. Schrägstabbewehrung im Nachweisschn."_cp);
  // Only the load above v_Rd,ct has to be taken by the bars, over the whole length u. The
  // inclination enters through the sine, both here and in the minimum area below, so flatter bars
  // need more steel.
  Dst_Write_Conclusion(
      stream,
      "erf A╬\\sw╬r = (v╬\\Ed╬r-v╬\\Rd,ct╬r)╬/.╬ru/(1.3╬/.╬rsin(%s)╬/.╬rf╬\\yk╬r/%s╬\\s╬r) = ╬%c%.2f╬r cm╬/2╬r"_cp,
      kOliSignAlpha, kOliSignGamma, style[0], 10000.0 * b.a_sw);
  if (std::fabs(b.v_ed_dyn) >= 1e-5) {
    // A dynamic area that rounds to 0.00 cm² means that the concrete alone carries the dynamic
    // load; the line then says that it does not govern. In the other case the area is derived with
    // the admissible stress range and not with the yield strength.
    if (Round_To_Decimals(b.a_sw_dyn, 6) == 0.0) {
      Dst_Write_Conclusion(
          stream,
          "v╬\\Ed,dyn╬r = %s╬/.╬rV╬\\Ed,dyn╬r/u = %.2f kN/m %s v╬\\rd,ct╬r %s dynam. Belastung nicht maßgebend"_cp,
          kOliSignBeta, b.v_ed_dyn, kOliSignLessEq, kOliSignArrow);
    } else {
      Oli_Write_Line(stream, "v╬\\Ed,dyn╬r = %s╬/.╬rV╬\\Ed,dyn╬r/u = %.2f kN/m"_cp, kOliSignBeta,
                     b.v_ed_dyn);
      Dst_Write_Conclusion(
          stream,
          "erf A╬\\sw,dyn╬r = (v╬\\Ed,dyn╬r-v╬\\Rd,ct╬r)╬/.╬ru/(1.3╬/.╬rsin(%s)╬/.╬rΔ%s╬\\sw╬r) = ╬%c%.2f╬r cm╬/2╬r"_oli,
          kOliSignAlpha, kOliSignSigma, style[1], 10000.0 * b.a_sw_dyn);
    }
  }
  const std::string eta = g->concrete.lightweight ? Eta_Text(r) : "";
  Oli_Write_Line(stream, "min %s╬\\w╬r = 0.6╬/.╬r0.16╬/.╬rf╬\\ctm╬r/f╬\\yk╬r%s = %.5f\n"_cp,
                 kOliSignRho, eta.c_str(), r->rho_w_min);
  Dst_Write_Conclusion(
      stream, "min A╬\\sw╬r = min %s╬\\w╬r╬/.╬rd╬\\m╬r╬/.╬ru/sin(%s) = ╬%c%.2f╬r cm╬/2╬r"_cp,
      kOliSignRho, kOliSignAlpha, style[2], 10000.0 * b.a_sw_min);
  {
    char symbol[32];
    Plat_Snprintf(symbol, sizeof symbol, "min %s╬\\w╬r"_cp, kOliSignRho);
    Cited_Legend(symbol, "Mindestbewehrungsgrad nach [%d] 13.3.3 (2)", Dst_DIN1045_Reference());
  }
  Legend("min A╬\\sw╬r"_cp, "Mindestschrägstabbewehrung im Nachweisschn."_cp);
  Cited_Legend("f╬\\ctm╬r"_cp, "Mittelwert der zentr. Zugfestigkeit des Betons nach [%d] Tab.9",
               Dst_DIN1045_Reference());
  Legend("f╬\\yk╬r"_cp, "charakt. Streckgrenze des Betonstahls");
  // A negative area marks that no bars could be chosen, so neither the diameter nor the choice is
  // shown. The number of bars is multiplied by the legs per bar, while the area is printed as
  // stored.
  if (b.provided >= 0.0) {
    Dst_Print_DIN1045_Bar_Diameter(stream, q.bar_diameter_max, r->d_s_max, r->d_s_factor, r->d_s);
    Dst_Write_Conclusion(
        stream, "Gewählt: ╬bvorh A╬\\sw╬r╬b = ╬u%d %s %.0f╬r╬b╬u (%.2f cm╬/2╬r╬b╬u)╬r╬b╬u"_cp,
        b.bar_count * r->multiple, kOliSignDiameter, 1000.0 * r->d_s, 10000.0 * b.provided);
  }
  Oli_Advance_Lines(stream, 0.5);
  return 0;
}

double Dst_Print_DIN1045_Row_Table(FILE* stream, int n, const Dst_DIN_Perimeter* rows, double d_s,
                                   int legs, double d_m, int hint, int slab_kind, int dynamic,
                                   const Dst_DIN_Report_State& state) {
  if (!stream || !rows) return 11.0;
  // Guards the array: the loop below never reads more rows than it can hold, and a negative number
  // becomes an empty table. The notes and hints below use the limited number too.
  n = std::clamp(n, 0, DST_DIN_ROWS);
  if (legs > 1) {
    // The picture explains multi-leg stirrups and stands at the right beside the table. The
    // position is stored and restored round it, so that the table starts at the same height with
    // or without the picture.
    const int slot = Oli_Store_Position(stream);
    Oli_Set_Left_Margin(stream, state.margin + 14.0);
    Oli_Write_Picture(stream, 2.5, 2.5, "btn_009.ocm");
    Oli_Set_Left_Margin(stream, state.margin);
    Oli_Restore_Position(stream, slot);
  }
  Oli_Put_Table_Head(stream, 0, 0, 0, Oli_Lead::kBlank);
  Oli_Put_Column_Line(stream, 2, 1, dynamic ? 5 : 4, Oli_Lead::kBlank);
  std::fprintf(stream, dynamic ? " 2.5 16.5 33.5 51.5 62.5\n" : " 2.5 16.5 33.5 44.5\n");
  {
    // Each group head centred over its columns (the bars' column reaches 16
    // characters past the last boundary).
    const std::vector<double> bounds =
        dynamic ? std::vector<double>{2.5, 16.5, 33.5, 51.5, 62.5}
                : std::vector<double>{2.5, 16.5, 33.5, 44.5};
    const char* const chosen = "gewählt"_cp;
    std::vector<const char*> heads = {"Nr", "Rundschnitt", "aus Belastung", "Mindestbew", chosen};
    if (dynamic) heads.insert(heads.begin() + 3, "aus dynam.Belast.");
    std::string line;
    // Each head is centred between its boundaries but starts at least one blank after the one
    // before, so long heads cannot run into each other. For the second head the column runs from 3
    // to 16, and 11 characters start at 3 + (13 - 11)/2 = 4. Counting bytes is right here because
    // the texts are in a code page with one byte for each character.
    for (std::size_t k = 0; k < heads.size(); ++k) {
      const int from = k == 0 ? 0 : static_cast<int>(std::ceil(bounds[k - 1]));
      const int to = static_cast<int>(k < bounds.size() ? bounds[k] : bounds.back() + 16.0);
      const int size = static_cast<int>(std::strlen(heads[k]));
      const int at = std::max(from + (to - from - size) / 2,
                              static_cast<int>(line.size()) + (line.empty() ? 0 : 1));
      line.append(static_cast<std::size_t>(at) - line.size(), ' ');
      line += heads[k];
    }
    std::fprintf(stream, " ╬b╬\\%s\n"_cp, line.c_str());
  }
  std::fprintf(stream, "  i    l╬\\w╬r     u╬\\╬r     v╬\\Ed╬r    erf A╬\\sw╬r%s"_cp,
               dynamic ? "  v╬\\Ed,dyn╬r  erf A╬\\sw╬r"_cp : "");
  if (legs > 1)
    std::fprintf(stream, "   erf A╬\\sw╬r     ╬r(%d-schnittig)╬r\n"_cp, legs);
  else
    std::fprintf(stream, "%s", "   erf A╬\\sw╬r     ╬r(Schenkel)╬r\n"_cp);
  std::fprintf(stream,
               "       cm     m     MN/m      cm╬/2╬r  %s     cm╬/2╬r           cm╬/2╬r \n"_cp,
               dynamic ? "   MN/m      cm╬/2╬r "_cp : "");

  // The first row decides for the whole table: if it has no bars, or no diameter was found, every
  // row shows dashes. A mix of rows with and without bars is not foreseen.
  const bool no_bars = d_s <= 0.0 || (n > 0 && rows[0].provided < 0.0);
  bool note_1 = false, note_2 = false;
  // Used for the designed rows and for the constructive second one, with the format as the only
  // difference. A row whose number of bars is set by the largest spacing gets mark 1 and switches
  // on the footnote below the table.
  auto Bars = [&](const Dst_DIN_Perimeter& row, const char* format) {
    if (no_bars) {
      std::fprintf(stream, "        ----");
      return;
    }
    std::fprintf(stream, format, row.bar_count, kOliSignDiameter, 1000.0 * d_s,
                 10000.0 * row.provided);
    if (row.spacing_governs) {
      std::fprintf(stream, "╬r╬/1╬r"_cp);
      note_1 = true;
    }
  };
  // The load per metre changes to MN/m here, the areas to cm², and the three styles belong to the
  // areas from load, dynamic load and minimum in this order. The middle style is passed over when
  // the table has no dynamic columns.
  for (int i = 0; i < n; ++i) {
    const Dst_DIN_Perimeter& row = rows[i];
    char style[3];
    Bold_Largest(row.a_sw, row.a_sw_dyn, row.a_sw_min, style);
    std::fprintf(stream, " %2d  %5.1f  %5.2f  %5.4f   ╬%c%s╬r"_cp, i + 1, 100.0 * row.a, row.u,
                 0.001 * row.v_ed, style[0], Area_Text(row.a_sw, 5).c_str());
    // A row can need no steel from the load and still be required, because the outer perimeter is
    // not yet carried by the concrete alone. Mark 2 says so, and a blank takes its place in the
    // other rows to keep the columns in line.
    if (Round_To_Decimals(10000.0 * row.a_sw, 2) < 0.01) {
      std::fprintf(stream, "╬r╬/2╬r"_cp);
      note_2 = true;
    } else {
      std::fprintf(stream, " ");
    }
    if (dynamic)
      std::fprintf(stream, "   %5.4f   ╬%c%s╬r"_cp, 0.001 * row.v_ed_dyn, style[1],
                   Area_Text(row.a_sw_dyn, 5).c_str());
    std::fprintf(stream, "     ╬%c%s╬r "_cp, style[2], Area_Text(row.a_sw_min, 5).c_str());
    Bars(row, "  ╬u╬b%3d %s %.0f (%.2f)╬r"_cp);
    std::fprintf(stream, "\n");
  }
  // With one designed row the standard still asks for a second, which carries the minimum steel
  // alone and shows dashes for the load. It is read from rows[1], so the caller's array needs at
  // least two entries filled even when n is 1.
  if (n == 1) {
    const Dst_DIN_Perimeter& row = rows[1];
    std::fprintf(stream, " %2d  %5.1f  %5.2f   -----    ---- ", 2, 100.0 * row.a, row.u);
    if (dynamic) std::fprintf(stream, "    -----     ---");
    std::fprintf(stream, "     ╬b%5.2f╬r╬/3╬r"_cp, 10000.0 * row.a_sw_min);
    Bars(row, "  ╬b%3d %s %.0f (%.2f)╬r"_cp);
    std::fprintf(stream, "\n");
  }
  Oli_Put_End_Of_Text(stream);
  Oli_Advance_Lines(stream, -0.5);
  const bool note_3 = n == 1;
  // The notes are moved up against the table by a negative advance and only when there is at least
  // one. They are printed in the order of their marks, each once, no matter how many rows refer to
  // it.
  if (n > 0 && (note_1 || note_2 || note_3)) {
    Oli_Advance_Lines(stream, -0.8);
    const int ref = Din_Ref();
    if (note_1)
      Oli_Write_Block_Line(
          stream,
          " ╬/1) Wegen der Begrenzung der Stababstände nach [%d] Bild 72 ist vorh A╬\\sw╬r╬/ >> erf A╬\\sw╬r\n"_cp,
          ref);
    if (note_2)
      Oli_Write_Block_Line(
          stream,
          " ╬/2) für diesen Schnitt ist nach [%d] Gl.109 keine Bew. erf., aber v╬\\Rd,ct,a╬r╬/ nach Gl.112 noch nicht ausreichend\n"_cp,
          ref);
    if (note_3)
      Oli_Write_Block_Line(
          stream, " ╬/3) zweite Reihe mit Mindestbew. entsprechend [%d] Abschn.13.3.3 (7)\n"_cp,
          ref);
    Oli_Advance_Lines(stream, 0.5);
  }

  if (hint) {
    Oli_Reserve_Lines(stream, 3.0);
    // The reason why no further row is needed depends on the slab: the next outer perimeter leaves
    // the footing, or it leaves the haunch. The second row is placed differently too. In a footing
    // it lies halfway to the edge: with l_w,1 = 0.15 m and a_R = 0.45 m at 0.30 m.
    if (slab_kind == DST_SLAB_FOOTING) {
      Oli_Write_Line(
          stream,
          "Hinweis: Ein zugehöriger äußerer Rundschnitt zu Schnitt %d, liegt ganz oder teilweise außerhalb"_cp,
          n);
      Dst_Write_Conclusion(
          stream,
          "         der Fundamentfläche %s es brauchen keine weiteren Bewehrungsreihen bemessen zu werden."_cp,
          kOliSignArrow);
      // What qualifies the verdict (a second row all the same, a footing
      // edge the outer perimeter does not pass) stays with it.
      if (n == 1)
        Dst_Write_Conclusion(
            stream, "%s",
            "         Konstruktiv wird aber eine zweite Reihe im Abstand l╬\\w,2╬r = l╬\\w,1╬r+(a╬\\R╬r-l╬\\w,1╬r)/2 angeordnet."_cp);
      // The value 2 of the hint means that the outer perimeter stays inside at some sides of the
      // footing. The general statement above still stands, and this advice on the remaining parts
      // is added to it.
      if (hint == 2) {
        Oli_Advance_Lines(stream, 0.5);
        Dst_Write_Conclusion(
            stream, "%s",
            "╬bHinweis: Da der äußere Rundschnitt nicht an allen Fundamenträdern außerhalb liegt, wird"_cp);
        Dst_Write_Conclusion(
            stream, "%s",
            "╬b         empfohlen die Querkrafttragfähigkeit in den betroffenen Schnittbereichen gesondert"_cp);
        Dst_Write_Conclusion(stream, "%s", "╬b         nachzuweisen!"_cp);
      }
    } else {
      // In a haunch the second row follows at 0.75 times the depth of the first, 15.0 cm for 0.20
      // m. The spacing is rounded before it is printed, and the depth is named d_m,w with its
      // value where it is not the one of the check.
      Oli_Write_Line(
          stream,
          "Hinweis: Ein zugehöriger äußerer Rundschnitt zu Schnitt %d, liegt außerhalb der Verstärkung."_cp,
          n);
      Dst_Write_Conclusion(
          stream, "         %s es brauchen keine weiteren Bewehrungsreihen bemessen zu werden.",
          kOliSignArrow);
      // 0.75 times the depth at the first row: d_m of the check, or less
      // within a sloped haunch, named as the outer perimeter names it; the
      // second row stays with the verdict it qualifies.
      if (n == 1 && std::fabs(rows[0].d - d_m) < 1e-5)
        Dst_Write_Conclusion(
            stream,
            "         Konstruktiv wird aber eine zweite Reihe im Abstand s╬\\w╬r = 0.75╬/.╬rd╬\\m%s╬r = %.1f cm angeordnet."_cp,
            state.index_suffix, Round_To_Decimals(75.0 * rows[0].d, 1));
      else if (n == 1) {
        Dst_Write_Conclusion(
            stream,
            "         Konstruktiv wird aber eine zweite Reihe im Abstand s╬\\w╬r = 0.75╬/.╬r%s = 0.75╬/.╬r%.1f = %.1f cm angeordnet."_cp,
            kRowDepth, 100.0 * rows[0].d, Round_To_Decimals(75.0 * rows[0].d, 1));
        Row_Depth_Legend();
      }
    }
  }
  Legend("l╬\\w╬r"_cp, "Abstand von der Lasteinleitungsfläche"_cp);
  Legend("u", "maßgeb. Länge des Nachweisschn. der Bew. Reihe"_cp);
  Legend("v╬\\Ed╬r"_cp, "aufzunehmende Querkraft im Nachweisschn."_cp);
  Legend("erf A╬\\sw╬r"_cp, "erf. Bügelbew. im Nachweisschn."_cp);
  Legend("vorh A╬\\sw╬r"_cp, "gewählte Bügelbew. im Nachweisschn."_cp);
  Oli_Set_Left_Margin(stream, state.margin);
  OLI_setFlags(stream, OLI_FLAGS_TEXT);
  // The result is an amount of room, larger by 2 when footnotes were printed. The call in this
  // file does not use it.
  return note_1 || note_2 || note_3 ? 13.0 : 11.0;
}

void Dst_Print_DIN1045_Outer_Perimeter(FILE* stream, const Dst_Geometry_Record* g,
                                       const Dst_DIN_Perimeter* outer, const Dst_DIN_Outer_Check* c,
                                       int kind, int row, const Dst_DIN_Result* r,
                                       const Dst_DIN_Report_State& state) {
  // A check that the calculation marked as skipped prints nothing at all, not even the heading.
  // Otherwise the length, the load, the transition factor and the resistance follow, and the last
  // line states whether the concrete beyond the last row is enough.
  if (!g || !outer || !c || !r || c->skip) return;
  Oli_Write_Line(stream, "%s", "╬bNachweis des äußeren Rundschnittes"_cp);
  // The depths the check takes, each named as it is used: d_m of the check,
  // or where it differs (the last row beyond or within a sloped haunch) the
  // depth at the last row d_m,w, and the depth at the outer perimeter d_m,a
  // that the reduced beta of bent-up bars takes; each with its value.
  char l_w[32], d_kappa[32], d_beta[32], distance[96];
  if (row == 0)
    Plat_Snprintf(l_w, sizeof l_w, "%s", "l╬\\w╬r"_cp);
  else
    Plat_Snprintf(l_w, sizeof l_w, "l╬\\w,%d╬r"_cp, row);
  Plat_Snprintf(d_kappa, sizeof d_kappa, "d╬\\m%s╬r"_cp, state.index_suffix);
  // The depth at the last row is derived only if it is not that of the check. The name chosen here
  // is used again in the distance, in beta and in kappa_a, so it has to be settled before these
  // texts are built.
  if (std::fabs(c->d_kappa - r->d_m) >= 1e-5) {
    Plat_Snprintf(d_kappa, sizeof d_kappa, "%s", kRowDepth);
    Depth_At(stream, r, c->l_w, l_w, d_kappa, c->d_kappa, false);
    Row_Depth_Legend();
  }
  Plat_Snprintf(distance, sizeof distance, "(%s+1.5╬/.╬r%s)"_cp, l_w, d_kappa);
  Dst_Print_DIN1045_Perimeter_Length(stream, g, r, outer, kind, "a", distance, 0, state);
  Legend("u╬\\a╬r"_cp, "maßgeb. Länge des äußeren Rundschnittes"_cp);

  Legend("v╬\\Ed,a╬r"_cp, "aufzunehmende Querkraft im äußeren Rundschnitt"_cp);
  // The load is V_Ed,crit: beta V_Ed only where no soil pressure and no
  // shear region takes a share of it.
  const bool share = Load_Is_Not_Beta_V_Ed(g, r);
  // Equal values at two decimals mean that beta was not reduced, and the load is written in its
  // simple form. The reduction grows with the distance: for beta = 1.40, l_w = 0.30 m and a depth
  // of 0.20 m it is 1.40/1.15 = 1.22, and never less than 1.10.
  if (Round_To_Decimals(r->beta - c->beta_a, 2) == 0.0) {
    if (share)
      Oli_Write_Line(stream, "v╬\\Ed,a╬r = V╬\\Ed,crit╬r/u╬\\a╬r = %.2f kN/m\n"_cp, c->v_ed_a);
    else
      Oli_Write_Line(stream, "v╬\\Ed,a╬r = %s╬/.╬rV╬\\Ed╬r/u╬\\a╬r = %.2f kN/m\n"_cp, kOliSignBeta,
                     c->v_ed_a);
  } else {
    Plat_Snprintf(d_beta, sizeof d_beta, "%s", d_kappa);
    if (std::fabs(c->d_beta - c->d_kappa) >= 1e-5) {
      Plat_Snprintf(d_beta, sizeof d_beta, "%s", "d╬\\m,a╬r"_cp);
      Depth_At(stream, r, outer->a, distance, d_beta, c->d_beta, false);
      Legend(d_beta, "mittl. Nutzhöhe im äußeren Rundschnitt"_cp);
    }
    Oli_Write_Line(stream, "β╬\\red╬r = max{β/(1+0.1╬/.╬r%s/%s), 1.1} = %.2f\n"_oli, l_w, d_beta,
                   c->beta_a);
    Legend("β╬\\red╬r"_oli, "abgeminderter Beiwert β im äußeren Rundschnitt"_oli);
    // V_Ed,crit already holds the full beta, so the reduced one has to be written as a ratio to
    // it. Where the load is simply beta V_Ed the reduced value can replace beta directly.
    if (!share)
      Oli_Write_Line(stream, "v╬\\Ed,a╬r = %s╬\\red╬r╬/.╬rV╬\\Ed╬r/u╬\\a╬r = %.2f kN/m\n"_cp,
                     kOliSignBeta, c->v_ed_a);
    else
      Oli_Write_Line(stream, "v╬\\Ed,a╬r = β╬\\red╬r/β╬/.╬rV╬\\Ed,crit╬r/u╬\\a╬r = %.2f kN/m\n"_oli,
                     c->v_ed_a);
  }

  char kappa[160];
  Plat_Snprintf(kappa, sizeof kappa, "%s╬\\a╬r = 1-0.29╬/.╬r%s/(3.5╬/.╬r%s) = %.3f"_cp,
                kOliSignKappa, l_w, d_kappa, c->kappa_a_unlimited);
  // The factor falls in a line from 1 at the loaded area to 0.71 at 3.5 d and stays there. At l_w
  // = 0.30 m and d = 0.20 m it is 1 - 0.29 x 0.30/0.70 = 0.876. A difference between the limited
  // and the free value shows that the bound applied, and the resistance then names the limited
  // symbol.
  const bool raised = std::fabs(c->kappa_a - c->kappa_a_unlimited) >= 1e-5;
  char factor[32];
  if (raised) {
    // The second line concludes: the mark stands before it.
    Dst_Write_Conclusion(stream, "%s < 0.71\n %s %s╬\\a,cal╬r = 0.71╬r\n"_cp, kappa, kOliSignArrow,
                         kOliSignKappa);
    Plat_Snprintf(factor, sizeof factor, "%s╬\\a,cal╬r"_cp, kOliSignKappa);
  } else {
    Oli_Write_Line(stream, "%s %s 0.71\n", kappa, kOliSignGreaterEq);
    Plat_Snprintf(factor, sizeof factor, "%s╬\\a╬r"_cp, kOliSignKappa);
  }
  Sign_Legend("%s╬\\a╬r"_cp, kOliSignKappa,
              "Beiwert zur Berücksichtigung des Übergangs zum Plattenbereich"_cp);

  // Only the flag decides which sentence is printed, so the relation sign shown always agrees with
  // the calculation even when both numbers look equal after rounding.
  if (c->fails) {
    // The failed check gets a verdict of its own with its relation.
    Dst_Write_Conclusion(stream, "v╬\\Rd,ct,a╬r = %s╬/.╬rv╬\\Rd,ct╬r = %.2f kN/m\n"_cp, factor,
                         c->v_rd_ct_a);
    Dst_Write_Conclusion(stream,
                         "╬bv╬\\Rd,ct,a╬r╬b = %.2f kN/m < v╬\\Ed,a╬r╬b = %.2f kN/m %s äußerer "
                         "Rundschnitt nicht nachgewiesen!\n"_cp,
                         c->v_rd_ct_a, c->v_ed_a, kOliSignArrow);
  } else {
    Dst_Write_Conclusion(stream,
                         "v╬\\Rd,ct,a╬r = %s╬/.╬rv╬\\Rd,ct╬r = %.2f kN/m %s v╬\\Ed,a╬r\n"_cp,
                         factor, c->v_rd_ct_a, kOliSignGreaterEq);
  }
  Legend("v╬\\Rd,ct,a╬r"_cp, "Querkrafttragfähigkeit längs des äußeren Rundschnittes"_cp);
  Oli_Advance_Lines(stream, 0.5);
}

void Dst_Print_DIN1045_Report(FILE* stream, double left_margin, const Dst_Geometry_Record* g,
                              const Dst_Design_Forces* f, const Dst_Param_Record* p,
                              const Dst_DIN_Result* results, int verdict) {
  if (!stream || !g || !f || !p || !results) return;
  Dst_DIN_Report_State state;
  state.margin = left_margin;
  std::fflush(stream);
  OLI_setLayout(stream, OLI_LAYOUT_REPORT);
  OLI_setFlags(stream, OLI_FLAGS_TEXT);
  Oli_Set_Left_Margin(stream, left_margin);
  OLI_setYPositionCM(stream, 1, -0.4f);
  // The first result is the check of the whole loaded area, with the haunch included where there
  // is one. The check through a long haunch is kept at the index that this result names in its
  // field further.
  const Dst_DIN_Result* r = &results[0];

  // The loaded area of a haunch; one the input names but the calculation
  // does not take is named as the Eurocode's report names it, from the input
  // (a footing's records hold no haunch).
  if (!Dst_Haunch_Taken(*g)) {
    Dst_Write_Haunch_Not_Taken(stream, Dst_Get_Input());
  } else {
    Oli_Write_Line(stream, "%s", "╬bLasteinleitungsfläche\n"_cp);
    const double h_h = g->haunch_value;
    if (g->haunch_kind == DST_HAUNCH_CIRCLE) {
      // Long means more than 1.5 times the height: for h_H = 15 cm the limit is 22.5 cm. A long
      // haunch only sets the flag, and its sizes follow in the headings of the two cases.
      if (Dst_DIN_Haunch_Is_Long(g->haunch_length_x, h_h)) {
        Oli_Write_Line(stream, "l╬\\H╬r > 1.5╬/.╬rh╬\\H╬r = %.1f cm\n"_cp, 150.0 * h_h);
        state.case_flag = 1;
      } else {
        Oli_Write_Line(stream, "l╬\\H╬r %s 1.5╬/.╬rh╬\\H╬r = %.1f cm\n"_cp, kOliSignLessEq,
                       150.0 * h_h);
        // The enlarged diameter is already stored in c_x, so the formula is only text: a column of
        // 30 cm and a haunch of 20 cm give 70 cm. If this is too wide the report ends here with
        // the closing verdict, before any pass.
        Oli_Write_Line(stream, "d╬\\St,cal╬r = d╬\\St╬r + 2╬/.╬rl╬\\H╬r = %.1f cm\n"_cp,
                       100.0 * r->c_x);
        Plat_Snprintf(state.index_suffix, sizeof state.index_suffix, ",cal");
        if (!Diameter_Admissible(stream, g, f, p, r, "cal", state)) {
          Closing_Block(stream, state);
          return;
        }
      }
    } else if (g->haunch_kind == DST_HAUNCH_RECT) {
      // Both directions are listed with their own relation, and one long direction is enough for
      // the two cases. Only when both are short are the enlarged sides shown and the suffix cal
      // set.
      const double lengths[2] = {g->haunch_length_x, g->haunch_length_y};
      const char* names[2] = {"x", "y"};
      bool is_long = false;
      for (int k = 0; k < 2; ++k) {
        char label[64];
        if (Dst_DIN_Haunch_Is_Long(lengths[k], h_h)) {
          Plat_Snprintf(label, sizeof label, "l╬\\H,%s╬r > 1.5╬/.╬rh╬\\H╬r"_cp, names[k]);
          is_long = true;
        } else {
          Plat_Snprintf(label, sizeof label, "l╬\\H,%s╬r %s 1.5╬/.╬rh╬\\H╬r"_cp, names[k],
                        kOliSignLessEq);
        }
        Oli_Write_Line(stream, "%s = %.1f cm\n", label, 150.0 * h_h);
      }
      Legend("l╬\\H,x╬r,l╬\\H,y╬r"_cp, "Abstand Stützenrand/Verstärkungsrand"_cp);
      Legend("h╬\\H╬r"_cp, "Verstärkungshöhe"_cp);
      if (is_long) {
        Dst_Write_Conclusion(stream, "%s Fallunterscheidung für kritischen Rundschnitt\n"_cp,
                             kOliSignArrow);
        state.case_flag = 1;
      } else {
        Oli_Write_Line(stream, "c╬\\x,cal╬r = c╬\\x╬r + 2╬/.╬rl╬\\H,x╬r = %.1f cm\n"_cp,
                       100.0 * r->c_x);
        Oli_Write_Line(stream, "c╬\\y,cal╬r = c╬\\y╬r + 2╬/.╬rl╬\\H,y╬r = %.1f cm\n"_cp,
                       100.0 * r->c_y);
        Plat_Snprintf(state.index_suffix, sizeof state.index_suffix, ",cal");
        Sizes_Legend();
      }
    }
    Oli_Advance_Lines(stream, 0.5);
  }

  // The two cases of a long haunch.
  const int further = results[0].further;
  // The index of the inner check has to lie within the array and must not be 0, which is the outer
  // check. If it does not, the flag is dropped and the report shows the first result alone,
  // without case headings.
  if (state.case_flag && (further <= 0 || further >= DST_DIN_RESULTS)) state.case_flag = 0;
  int first_region = 0;
  if (state.case_flag) {
    r = &results[further];
    Oli_Advance_Lines(stream, 0.5);
    Case_Heading(stream, g, r, "in", "(intern)",
                 "╬bFALL A: ╬_Durchstanzen der Stütze durch die Verstärkung"_cp, state);
  }

  // A failed FALL A is not made good by FALL B: both must hold.
  for (;;) {
    // Runs once or twice. A plain check leaves after the first pass because the flag is 0; a long
    // haunch clears the flag, changes over to the first result and runs again. A lifting load ends
    // the loop at once, as it would be the same for the second case.
    Pass(stream, g, f, p, r, first_region, state);
    if (!state.case_flag || r->uplift) break;
    // FALL B: the haunch through the slab.
    state.case_flag = 0;
    r = &results[0];
    first_region = 2;
    Oli_Advance_Lines(stream, 0.75);
    Case_Heading(stream, g, r, "ex", "(extern)",
                 "╬bFALL B: ╬_Durchstanzen der Verstärkung durch die Platte"_cp, state);
    // The whole haunch as the loaded area: a circle within 3.5 d_m, as for
    // a short haunch.
    if (!Diameter_Admissible(stream, g, f, p, r, "ex", state)) break;
  }

  // Minimum longitudinal reinforcement.
  const bool verified = verdict == 0;
  if (p->min_reinforcement && verified) {
    const Dst_DIN_Min_Moments* mm = nullptr;
    // The moments belong to one of the two checks only. The first result is asked first and the
    // inner one next, with the same test of the index as above, since the flag has been cleared by
    // now and tells nothing any more.
    if (results[0].min.computed)
      mm = &results[0].min;
    else if (further > 0 && further < DST_DIN_RESULTS && results[further].min.computed)
      mm = &results[further].min;
    if (mm) Min_Table(stream, g, *mm, state);
    // A verified footing ends here when the minimum steel was asked for; neither the hint nor a
    // closing verdict applies to it.
    if (g->slab_kind == DST_SLAB_FOOTING) return;
  }
  Constructive_Hint(stream, g, state);
  if (verified) return;
  // The verdict for a lifting load differs from the general one: nothing was checked, so the text
  // asks for a downward load case in the first place instead of saying that the check is
  // impossible.
  if (results[0].uplift) {
    // Only the first load case is verified, and it lifts the slab.
    Oli_Set_Left_Margin(stream, state.margin);
    Oli_Put_Text_Block_Head(stream, Oli_Lead::kBlank);
    Oli_Put_Conclusion_Mark(stream);
    std::fprintf(stream, " ╬b%s Kein Lastkollektiv nachgewiesen!\n"_cp, kOliSignArrow);
    // The head's note (more than one case) says that only the first case
    // is verified.
    std::fprintf(stream,
                 " Ein nach unten gerichtetes Lastkollektiv ist an die erste Stelle zu setzen.\n"_cp);
    Oli_Put_End_Of_Text(stream);
    return;
  }
  Closing_Block(stream, state);
}
