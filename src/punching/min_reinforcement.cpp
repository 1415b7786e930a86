// Minimum longitudinal reinforcement for the minimum design moments of the
// German National Annex (table NA.6.1.1) through the bending design of a 1 m
// slab strip, and the reinforcement against progressive collapse.
//
// A bending design that fails is shown as such (its areas as "---" and a
// line that names the design), never with the failure values the section
// analysis leaves; a design for a zero moment is not run (it needs nothing).
#include "punching/min_reinforcement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/rounding.h"
#include "frame/na_params.h"
#include "oli/legend.h"
#include "oli/oli_format.h"
#include "oli/table_writer.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/text_format.h"
#include "punching/literature.h"
#include "punching/report_lines.h"
#include "punching/soil_deduction.h"
#include "rcsection/bending_design.h"
#include "rcsection/layered_section.h"

namespace {

// Computes, stores and prints the minimum reinforcement for the moments η · V and for progressive
// collapse. A run picks the load case with the largest reduced shear, turns it into four moments,
// designs a 1 m strip for each that is not zero, and hands the set to the table writer. Results
// stay in this static set, which the next run overwrites and the getter exposes, so it holds
// meaningful values only after a run. The collapse calculation is independent of the set: it works
// on its arguments alone and returns its area.
Dst_Min_Moment_Set min_set;

// Takes V_Ed down to V_Ed,1.0. The printed formula spells out "/1.4" as fixed text, so a change
// here must be made there too.
constexpr double kCollapseFactor = 0.7142857142857143;  // 1 / 1.4

// One row of the table as the table writer reads it.
constexpr int kSideSize = 8;
// Fits "(je m Plattenbreite)", 20 characters, with its terminating zero.
constexpr int kWidthSize = 22;
// The texts are arrays inside the row, not pointers, because a column is described by the address
// of its field in the first row and a stride of sizeof(Table_Row).
struct Table_Row {
  char side[kSideSize];
  char direction[2];
  double eta;
  double m;
  double area_upper;
  double area_lower;
  char width[kWidthSize];
};

// -3e100 shows an empty cell, -2e100 "---".
double Area_Cell(double area, int status) {
  // The failure test comes first, so whatever area a failed design left is not shown. Areas that
  // round to zero at six decimals, below 0.005 cm², would print as 0.00 and become empty cells
  // instead.
  if (status > 0) return -2e100;
  return Round_To_Decimals(area, 6) == 0.0 ? -3e100 : area;
}

void Width_Text(double width, char (&out)[kWidthSize]) {
  // DST_PER_METRE is negative, so it cannot coincide with a width taken as a share of a positive
  // span; the tolerance only avoids an exact comparison of doubles.
  if (std::fabs(width - DST_PER_METRE) < 1e-5)
    Plat_Snprintf(out, sizeof out, "%s", "(je m Plattenbreite)");
  else
    Plat_Snprintf(out, sizeof out, "     %6.2f", width);
}

// ΔV_Ed of one load case under the loaded area (none for flat slabs).
double Soil_Under_Load(FILE* stream, const Dst_Input_Record* input, const Rs_Contour* perimeter,
                       int index, const Dst_Load_List* loads, Dst_Workspace* ws) {
  return Dst_Calc_Soil_Deduction_Area(stream, input, perimeter, "Load", index, loads, nullptr,
                                      ws);
}

// The column keeps only the data pointer, so the rows must stay in place until the table is
// written. For text, size is the full length of the field's array.
void Set_Text_Column(Oli_Table_Column& c, const char* header, const char* kind, int size,
                     const void* data) {
  Plat_Snprintf(c.header, sizeof c.header, "%s", header);
  Plat_Snprintf(c.kind, sizeof c.kind, "%s", kind);
  c.width = size;
  c.decimals = 0;
  c.data = data;
  c.stride = sizeof(Table_Row);
}

void Set_Number_Column(Oli_Table_Column& c, const char* header, const char* unit, int decimals,
                       double factor, const void* data) {
  Plat_Snprintf(c.header, sizeof c.header, "%s", header);
  Plat_Snprintf(c.kind, sizeof c.kind, "%s", unit);
  c.width = 6;
  c.decimals = decimals;
  c.factor = factor;
  c.data = data;
  c.stride = sizeof(Table_Row);
}

void Write_Table(FILE* stream, const Dst_Input_Record* input, const Dst_Min_Moment_Set& s) {
  const bool flat = input->slab_kind == DST_SLAB_FLAT;
  const bool footing = input->slab_kind == DST_SLAB_FOOTING;
  // An interior column has zero bottom coefficients, so its last two designs are left out of the
  // table.
  const int rows = input->column_position == DST_POSITION_INTERIOR ? 2 : 4;
  std::vector<Table_Row> table(rows);
  for (int r = 0; r < rows; ++r) {
    Table_Row& row = table[r];
    const bool first_side = r < 2;
    // Equality of the two flags swaps the sides for slabs that are not flat: rows 0 and 1 read
    // "oben" for a flat slab and "unten" otherwise. The area symbols further down are swapped by
    // the same flag and must stay in step with this.
    Plat_Snprintf(row.side, sizeof row.side, "%s", first_side == flat ? "  oben" : "  unten");
    Plat_Snprintf(row.direction, sizeof row.direction, "%s", r % 2 == 0 ? "x" : "y");
    row.eta = s.eta[r];
    row.m = s.m_ed_min[r];
    row.area_upper = Area_Cell(s.area_upper[r], s.status[r]);
    row.area_lower = Area_Cell(s.area_lower[r], s.status[r]);
    Width_Text(r % 2 == 0 ? s.width_x : s.width_y, row.width);
  }

  const int columns_used = footing ? 6 : 7;
  Oli_Table_Column* columns = nullptr;
  Oli_Alloc_Columns(columns_used, &columns);
  const Table_Row* base = table.data();
  Set_Text_Column(columns[0], "Zugseite", "TXT", kSideSize, base->side);
  Set_Text_Column(columns[1], "Richtung", "TXT", 2, base->direction);
  Set_Number_Column(columns[2], kOliSignEta, "-", 3, 1.0, &base->eta);
  Set_Number_Column(columns[3], "m╬\\Ed,min╬r"_cp, "kNm/m", 2, 1.0, &base->m);
  const char* upper = flat ? "a╬\\so,min╬r"_cp : "a╬\\su,min╬r"_cp;
  const char* lower = flat ? "a╬\\su,min╬r"_cp : "a╬\\so,min╬r"_cp;
  Set_Number_Column(columns[4], upper, "cm╬/2╬r/m"_cp, 2, 10000.0, &base->area_upper);
  Set_Number_Column(columns[5], lower, "cm╬/2╬r/m"_cp, 2, 10000.0, &base->area_lower);
  if (!footing) Set_Text_Column(columns[6], "Verteilungsbreite", "TXT m", kWidthSize, base->width);
  OliTabelle(stream, columns_used, rows, columns, nullptr, nullptr, 0, 0, nullptr, nullptr, 0,
             nullptr);
  Oli_Free_Columns(&columns);

  // The failure lines reuse the table's texts. Skipping one of the two leading blanks in side
  // leaves a single blank after "Zugseite".
  for (int r = 0; r < rows; ++r)
    if (s.status[r] > 0)
      Oli_Write_Line(stream, "╬bBiegebemessung nicht möglich: Zugseite%s, Richtung %s!"_cp,
                     table[r].side + 1, table[r].direction);

  Oli_Add_Legend(kOliSignEta, "Momentenbeiwert");
  char symbol[64];
  Plat_Snprintf(symbol, sizeof symbol, "m╬\\Ed,min╬r = %s╬/.╬rV╬\\Ed╬r"_cp, kOliSignEta);
  Oli_Add_Legend(symbol, "Mindestbemessungsmoment");
}

}  // namespace

// Returns a reference to the live set, not a snapshot; copy it to keep values across another run.
const Dst_Min_Moment_Set& Dst_Get_Min_Moment_Set() {
  return min_set;
}

int Dst_Calc_Min_Moment_Reinforcement(int section_id, double h, double d,
                                      const Mat_Concrete_Grade* concrete, double alpha_cc,
                                      const Mat_Steel_Grade* steel, double gamma_c, double gamma_s,
                                      double m, double* area_upper, double* area_lower) {
  // A single rectangular layer with z measured from the top edge. With h = 0.25 and d = 0.21 the
  // bars lie at z = 0.04 and 0.21, so the same d serves tension at either side.
  Stb_Section section;
  Stb_Init_Querschnitt(&section);
  section.id = section_id;
  section.n_layers = 1;
  section.h = h;
  section.z_top[0] = 0.0;
  section.z_bot[0] = h;
  section.z_ref = 0.5 * h;
  section.b_top[0] = section.b_bot[0] = 1.0;
  section.b_slope[0] = 0.0;
  section.b_zero[0] = 1.0;
  section.z_rf_upper = h - d;
  section.z_rf_lower = d;
  section.r_bars_outer = section.r_bars_inner = 0.0;

  section.concrete.fcd = alpha_cc * concrete->fck / gamma_c;
  section.concrete.eps_cu = concrete->eps_c2u;
  section.concrete.eps_c2 = concrete->eps_c2;
  section.concrete.n = concrete->n;

  // The tension steel strain at which x/d reaches 0.45 (0.35 from C55/67 on).
  const double eps_min = concrete->fck < 54999.0 ? -(11.0 / 9.0) * concrete->eps_c2u
                                                 : -(13.0 / 7.0) * concrete->eps_c2u;
  // One law serves both bar positions, with equal values for tension and compression. Its minimum
  // strain follows from x/d = εcu / (εcu + εs): 0.45 gives εs = 11/9 εcu, about 4.28 ‰ for 3.5 ‰,
  // and 0.35 gives 13/7 εcu.
  Stb_Steel_Law law;
  law.fy = law.fy_c = steel->fyk / gamma_s;
  law.k = law.k_c = steel->fyk > 0.0 ? steel->ftk / steel->fyk : 1.0;
  law.eps_u = law.eps_u_c = steel->eps_uk;
  law.eps_min = eps_min;
  law.Es = law.Es_c = steel->es;
  section.steel[0] = section.steel[1] = law;

  section.n_bars = 0;
  section.flags = 0;
  section.rho_design = 0.0;
  section.design_limit = 100.0;
  section.ring_outer_limit = -1.0;
  section.ring_inner_share = 0.0;

  Stb_Bending_Design_Result result;
  const int status = Stb_Calc_Biegebemessung(&section, 0.0, m, 1.0, 0, &result);
  // The areas are handed out even when the design failed, so the caller must check the status
  // before using them. Either pointer may be null.
  if (area_upper) *area_upper = result.area_layer1;
  if (area_lower) *area_lower = result.area_layer2;
  return status;
}

// Leaves areas, status, v_ed and governing untouched. For an interior column and v = 800 kN the
// top moments are 0.125 · 800 = 100 kNm/m and the bottom ones 0.
void Dst_Calc_Min_Moments(const Dst_Input_Record* input, double v, Dst_Min_Moment_Set* set) {
  double x_top, x_bottom, y_top, y_bottom;
  switch (input->column_position) {
    case 0:  // interior column
      x_top = y_top = 0.125;
      x_bottom = y_bottom = 0.0;
      // The width for the x direction is measured across it, hence the share of span_y; width_y
      // uses span_x in the same way.
      set->width_x = 0.3 * input->span_y;
      set->width_y = 0.3 * input->span_x;
      break;
    case 1:  // edge column
      x_top = 0.25, x_bottom = 0.0, y_top = 0.125, y_bottom = 0.125;
      set->width_x = 0.15 * input->span_y;
      set->width_y = DST_PER_METRE;
      break;
    case 2:  // edge column, the other edge
      x_top = 0.125, x_bottom = 0.125, y_top = 0.25, y_bottom = 0.0;
      set->width_x = DST_PER_METRE;
      set->width_y = 0.15 * input->span_x;
      break;
    // Also takes any position code other than 0, 1 and 2.
    default:  // corner column
      x_top = x_bottom = y_top = y_bottom = 0.5;
      set->width_x = set->width_y = DST_PER_METRE;
      break;
  }
  // The table relies on this index order: even indices are x, odd ones y, and the first two are
  // the top designs.
  set->eta[DST_MIN_X_TOP] = x_top;
  set->eta[DST_MIN_Y_TOP] = y_top;
  set->eta[DST_MIN_X_BOTTOM] = x_bottom;
  set->eta[DST_MIN_Y_BOTTOM] = y_bottom;
  for (int i = 0; i < DST_MIN_DESIGNS; ++i) set->m_ed_min[i] = set->eta[i] * v;
}

void Dst_Print_Min_Moment_Reinforcement(FILE* stream, int level, const Dst_Input_Record* input,
                                        const Rs_Contour* perimeter, const Dst_Load_List* loads,
                                        Dst_Workspace* ws) {
  // Without input the set keeps the values of the previous run.
  if (!input) return;
  Oli_Write_Heading(stream, level, "%s",
                    "Mindestlängsbewehrung zur Sicherstellung der Querkrafttragfähigkeit"_cp);
  Oli_Write_Line(stream, "entsprechend [%d] Tabelle NA.6.1.1\n",
                 Oli_Add_Literature(Dst_Literature_EC2_NA()));

  // The governing load: the largest V_Ed less the soil under the loaded area.
  int governing = -1;
  float v_red = 0.0f;
  const int n = loads ? loads->count() : 0;
  for (int i = 0; i < n; ++i) {
    // Runs without a stream while the cases are compared; the call after the loop repeats the
    // calculation for the governing case alone, so only its soil deduction is reported.
    const double soil = Soil_Under_Load(nullptr, input, perimeter, i, loads, ws);
    const float v = static_cast<float>(std::max(loads->rows[i].v_ed - soil, 0.0));
    // The first case is taken even if its reduced shear is 0, so governing is -1 only without load
    // cases; on a tie the earlier case stays. With 500 kN less 40 kN of soil against 480 kN
    // without any, the second case governs.
    if (governing < 0 || v > v_red) {
      governing = i;
      v_red = v;
    }
  }
  if (governing >= 0) Soil_Under_Load(stream, input, perimeter, governing, loads, ws);
  const int situation = governing >= 0 ? loads->rows[governing].situation : 0;
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  // A situation outside the table of partial factors falls back to entry 0, which keeps the index
  // in range.
  const int k = situation >= 0 && situation < DST_NA_SITUATIONS ? situation : 0;
  const double gamma_c = na.gamma_c[k], gamma_s = na.gamma_s[k];

  Dst_Min_Moment_Set& s = min_set;
  s.v_ed = v_red;
  s.governing = governing;
  Dst_Calc_Min_Moments(input, v_red, &s);
  // x top, x bottom, y top, y bottom; a negative moment puts the top in tension.
  static const int kOrder[DST_MIN_DESIGNS] = {DST_MIN_X_TOP, DST_MIN_X_BOTTOM, DST_MIN_Y_TOP,
                                              DST_MIN_Y_BOTTOM};
  // Results are stored by index, so this order affects only the sequence of the designs, not the
  // rows of the table.
  for (int i : kOrder) {
    const bool top = i == DST_MIN_X_TOP || i == DST_MIN_Y_TOP;
    const double m = top ? -s.m_ed_min[i] : s.m_ed_min[i];
    // Cleared before the zero test, because a skipped design would otherwise keep the areas and
    // status of an earlier run.
    s.area_upper[i] = s.area_lower[i] = 0.0;
    s.status[i] = 0;
    if (Round_To_Decimals(m, 6) == 0.0) continue;
    s.status[i] = Dst_Calc_Min_Moment_Reinforcement(
        i, input->slab_thickness, input->depth, &input->concrete, na.alpha_cc,
        &input->bending_steel, gamma_c, gamma_s, m, &s.area_upper[i], &s.area_lower[i]);
  }
  if (stream) Write_Table(stream, input, s);
}

double Dst_Print_Progressive_Collapse_Reinforcement(FILE* stream, int level, int position,
                                                    double v_ed, double f_yk) {
  const double v_10 = v_ed * kCollapseFactor;
  // With v_ed = 700 kN and f_yk = 500000 kN/m², v_10 is 500 kN and the area 0.001 m², printed as
  // 10.00 cm².
  const double area = f_yk > 0.0 ? v_10 / f_yk : 0.0;
  if (!stream) return area;
  Oli_Write_Heading(stream, level, "%s",
                    "Mindestbewehrung zur Vermeidung eines fortschreitenden Versagens");
  Oli_Write_Line(stream, "entsprechend [%d] Abschn. 9.4.1 (3),NCI\n",
                 Oli_Add_Literature(Dst_Literature_EC2_NA()));
  Oli_Write_Line(stream, "%s", "min A╬\\s╬r = V╬\\Ed,1.0╬r / f╬\\y,k╬r"_cp);
  Oli_Advance_Lines(stream, 0.5);
  if (position == DST_POSITION_INTERIOR) {
    Oli_Write_Line(stream, "%s",
                   "Anteil der unteren Feldbewehrung, der im Bereich der Lasteinleitung "
                   "durchzuführen ist:"_cp);
  } else if (position == DST_POSITION_CORNER) {
    Oli_Write_Line(stream, "%s",
                   "Anteil der unteren Feldbewehrung, der im Bereich der Lasteinleitung zu "
                   "verankern ist:"_cp);
  } else {
    Oli_Write_Line(stream, "%s",
                   "Anteil der unteren Feldbewehrung, der im Bereich der Lasteinleitung "
                   "durchzuführen"_cp);
    Oli_Write_Line(stream, "%s", "bzw. zu verankern ist:");
  }
  Oli_Advance_Lines(stream, 0.3);
  Oli_Write_Line(stream, "V╬\\Ed,1.0╬r ≈ %.2f/1.4 = %.2f kN"_oli, v_ed, v_10);
  // Shows the force in MN and the strength in MN/m², so the printed factor 10^4 yields cm²: 0.500
  // · 10^4 / 500 = 10.00. The result itself comes from area, not from the rounded figures.
  Dst_Write_Conclusion(stream, "╬bmin A╬\\s╬r = %.3f╬/.╬r10╬/4╬r/%.2f ╬b= %.2f cm²"_cp,
                       0.001 * v_10, 0.001 * f_yk, 10000.0 * area);
  return area;
}
