// Load-increase factor and design shear stress at the critical perimeter,
// with the report section of the action side.
#include "punching/beta.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/rounding.h"
#include "base/utl.h"
#include "frame/na_params.h"
#include "oli/legend.h"
#include "oli/pictures.h"
#include "oli/table_writer.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "platform/text_format.h"
#include "punching/case_check.h"
#include "punching/literature.h"
#include "punching/pass_state.h"
#include "punching/perimeter_placement.h"
#include "punching/perimeter_props.h"
#include "punching/report_lines.h"
#include "punching/soil_deduction.h"

namespace {

// Marker for a value that was not worked out. Each column starts filled with it, and the tests ask
// for greater than the marker, so that a genuine zero or negative value still counts as computed.
// Cases without a perimeter keep it, and it reaches the callers in the returned vectors.
constexpr double kNotComputed = -2e100;
// Design situations 0 to 4 take part in the search for the largest stress; a case with a number
// outside that range gets its stress but no mark.
constexpr int kSituations = 5;

// A null list, a null entry and a negative distance each mean that the case has no perimeter. A
// distance of exactly 0 counts as one.
bool Has_Perimeter(const Rs_Contour* const* perimeters, int i) {
  return perimeters && perimeters[i] && perimeters[i]->distance >= 0.0;
}

// Judges a value as it would be printed: 0.0004 with three decimals counts as zero, so no line or
// column appears merely to show 0.000. The sign does not matter.
bool Nonzero(double v, int decimals) { return Round_To_Decimals(std::fabs(v), decimals) != 0; }

// Everything the report needs of the cases. The columns of n values each
// share one block.
struct Beta_Values {
  int n = 0;
  int mode = DST_BETA_CONSTANT;  // the beta mode the check takes
  // Owns the storage of all the value columns below. It must not be resized after construction, as
  // the column pointers point into it.
  std::vector<double> block;
  double *w_x, *w_y, *dx, *dy, *m_x, *m_y, *dv, *sigma, *beta, *share, *v_crit, *v_quer;
  double *a, *a_d, *u, *u_ineffective, *area;
  double* notch_beta;  // beta of a perimeter cut at a notch (Dst_Beta_Of_Notch_Cut)
  // Nonzero where the centroid's shift of the case shows in x or y when rounded to three decimals.
  std::vector<int> offset;
  std::vector<std::int32_t> marks;  // largest v_Ed,crit of each design situation
  // Set as soon as one case has a moment about its perimeter's centroid that counts. They then
  // hold for the whole list, so a single such case brings the moment and W columns into the tables
  // for all.
  bool moment_x = false, moment_y = false;
  // A perimeter cut at a notch under the constant or the user's beta: its
  // eccentricity's beta is worked out (and shown with k and W1).
  bool notch = false;
  // Stay 0 unless the exact method has a moment that counts or a notch needs its own beta.
  double k_x = 0.0, k_y = 0.0;
  int first = -1;                // first case with a perimeter
  const Rs_Contour* last = nullptr;  // last perimeter

  // Lays the 18 columns out one after another in the block. With 3 cases it holds 54 values; w_x
  // starts at index 0, w_y at 3 and dx at 6. A new column must be added to this list as well as to
  // the declarations, or its pointer stays unset.
  explicit Beta_Values(int count) : n(count), offset(count, 0), marks(count, 0) {
    double** columns[] = {&w_x,   &w_y,           &dx,    &dy,        &m_x,    &m_y, &dv,
                          &sigma, &beta,          &share, &v_crit,    &v_quer, &a,   &a_d,
                          &u,     &u_ineffective, &area,  &notch_beta};
    block.assign(std::size(columns) * count, kNotComputed);
    double* next = block.data();
    for (double** c : columns) {
      *c = next;
      next += count;
    }
  }
  // A copy would get a block of its own while its column pointers still led into the block of the
  // original, so copying is ruled out.
  Beta_Values(const Beta_Values&) = delete;
  Beta_Values& operator=(const Beta_Values&) = delete;
};

// Copies the wanted columns into an array from Oli_Alloc_Columns, prints the table and frees the
// array again. An empty row_mask is passed as null, which is how the callers ask for every row.
void Write_Table(FILE* out, int rows, std::vector<Oli_Table_Column>& wanted,
                 const std::vector<std::int32_t>& row_mask) {
  Oli_Table_Column* columns = nullptr;
  const int n = static_cast<int>(wanted.size());
  Oli_Alloc_Columns(n, &columns);
  for (int k = 0; k < n; ++k) columns[k] = wanted[k];
  OliTabelle(out, n, rows, columns, row_mask.empty() ? nullptr : row_mask.data(), nullptr, 0, 0,
             nullptr, nullptr, 0, nullptr);
  Oli_Free_Columns(&columns);
}

// Column of the running case number. It has no data pointer and is at least three characters wide;
// 1200 rows widen it to four.
Oli_Table_Column Counter_Column(int rows) {
  Oli_Table_Column c;
  Oli_Preset_Column(&c);
  Oli_Set_Column(&c, "", "LK", "ZZ", std::max(3, Count_Digits(rows)), 0, nullptr, 0, 1.0);
  return c;
}

// Column over one value per case. The factor turns the stored unit into the printed one, such as
// 100 for metres shown in cm. The data is read when the table is written, so it must still be
// alive then.
Oli_Table_Column Number_Column(const char* header, const char* unit, int width, int decimals,
                               const double* data, double factor) {
  Oli_Table_Column c;
  Oli_Preset_Column(&c);
  Oli_Set_Column(&c, "", header, unit, width, decimals, data, 0, factor);
  return c;
}

// The line of a notch's cut below the beta of the mode (kept), from the
// cases whose perimeter has it, with the formula and the values of the case
// whose beta is the largest.
void Write_Notch_Beta(FILE* out, const Dst_Input_Record* in, const Dst_Load_List* loads,
                      const std::string& idx, const Beta_Values& v, double kept, bool user) {
  if (!v.notch) return;
  // The limits start crossed over, so that the first computed value sets both of them.
  double from = 1e100, to = -1e100;
  int largest = -1;
  for (int i = 0; i < v.n; ++i) {
    if (!(v.notch_beta[i] > kNotComputed)) continue;
    from = std::min(from, v.notch_beta[i]);
    // The strict comparison keeps the earliest case when several share the largest beta.
    if (v.notch_beta[i] > to) to = v.notch_beta[i], largest = i;
  }
  // If no case has a notch beta the limits are still crossed and largest is still -1. Leaving here
  // keeps loads->rows from being indexed with it.
  if (!(to >= from)) return;
  // With their decimals, as the table shows beta ("1.10").
  const int strip = Oli_Get_Strip_Zeros();
  // The setting is shared by the whole text output, so the former value is kept in strip and put
  // back after the line is written. A return added in between would have to restore it too.
  Oli_Set_Strip_Zeros(0);
  Dst_Notch_Beta_Terms t;
  char u_symbol[40], w_symbol[40];
  const Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  const Dst_Load_Case& c = loads->rows[largest];
  // The case number is named, counted from 1, only where the list has more than one case.
  if (v.n > 1) t.load_case = largest + 1;
  t.k_x = v.k_x, t.k_y = v.k_y;
  t.m_x = v.m_x[largest], t.m_y = v.m_y[largest];
  // The same choice of force as in Calc_Beta_Values. The two must stay alike, or the printed terms
  // would not give the printed beta.
  t.force = in->beta_switch_2 ? c.v_ed - ps.soil_factor * v.dv[largest] : c.v_ed;
  t.u = v.u[largest], t.w_x = v.w_x[largest], t.w_y = v.w_y[largest];
  t.beta = v.notch_beta[largest];
  t.m_ed_x = c.m_ed_x, t.m_ed_y = c.m_ed_y;
  t.v_symbol = in->beta_switch_2 ? "V╬\\Ed,red╬r"_cp : "V╬\\Ed╬r"_cp;
  Plat_Snprintf(u_symbol, sizeof u_symbol, "u╬\\%s╬r"_cp, idx.c_str());
  Plat_Snprintf(w_symbol, sizeof w_symbol, "W╬\\%s"_cp, idx.c_str());
  t.u_symbol = u_symbol;
  t.w_symbol = w_symbol;
  Dst_Write_Notch_Beta(out, from, to, kept, user, &t);
  Oli_Set_Strip_Zeros(strip);
}

// The report section (steps in the order the report shows them).
void Write_Report(FILE* out, int level, int search, const Dst_Input_Record* in,
                  const Dst_Load_List* loads, int governing, const Beta_Values& v) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  // Every slab kind except the flat one has soil pressure beneath it, which brings in the reduced
  // force, the area A_crit and the ΔV_Ed column.
  const bool soil = in->slab_kind != DST_SLAB_FLAT;
  const bool moments = v.moment_x || v.moment_y;
  // The terms of the more exact method: its own, or those of a notch's cut
  // under the constant beta.
  const bool eccentric = v.mode == DST_BETA_EXACT || (Dst_Beta_Notch_Floors(v.mode) && v.notch);
  // Index of the perimeter's symbols: "crit" where the distance was searched for each case, else
  // "1", followed by the suffix of the current pass.
  const std::string idx = std::string(search ? "crit" : "1") + ps.index_suffix;
  const char* vsuf = in->beta_switch_2 ? ",red" : "";
  const int n = v.n;

  // The legend is gathered while the section is written and printed at its very end, so it has to
  // start empty here.
  Oli_Clear_Legend();
  Oli_Reserve_Lines(out, 5.0);
  Oli_Write_Heading(out, level, "Einwirkung im kritischen Rundschnitt%s", ps.heading_suffix);

  if (!soil) {
    Oli_Write_Block_Line(out, "v╬\\Ed,crit╬r = β╬/.╬rV╬\\Ed╬r/(u╬\\%s╬r╬/.╬rd)"_oli, idx.c_str());
  } else {
    Oli_Write_Block_Line(out, "v╬\\Ed,crit╬r = β╬/.╬rV╬\\Ed,red╬r / (u╬\\%s╬r╬/.╬rd)"_oli,
                         idx.c_str());
    char factor[40] = "";
    // A factor that rounds to 1.00 is left out of the formula; one of 1.1 appears as "1.10" before
    // ΔV_Ed.
    if (Nonzero(ps.soil_factor - 1.0, 2))
      Plat_Snprintf(factor, sizeof factor, "%.2f╬/.╬r"_cp, ps.soil_factor);
    Oli_Write_Block_Line(out, "V╬\\Ed,red╬r = V╬\\Ed╬r - %sΔV╬\\Ed╬r"_oli, factor);
    // The form with g_Ed,Platte goes with the slab weight that Calc_Beta_Values adds back to the
    // sigma column for footings under the same switch. Change the two together.
    if (!loads->own_weight_switch)
      Oli_Write_Block_Line(out, "%s", "ΔV╬\\Ed╬r = A╬\\crit╬r╬/.╬rσ╬\\Ed,gd,m"_oli);
    else
      Oli_Write_Block_Line(out, "%s", "ΔV╬\\Ed╬r = A╬\\crit╬r╬/.╬r(σ╬\\Ed,gd,m╬r - g╬\\Ed,Platte╬r)"_oli);
  }

  if (v.mode == DST_BETA_EXACT) {
    const char* i = idx.c_str();
    // Moments about both axes combine as the root of the sum of squares. The short formula serves
    // for one axis and also where no moment counts.
    if (v.moment_x && v.moment_y)
      Oli_Write_Block_Line(
          out,
          "β = 1 + sqrt( (k╬\\x╬r╬/.╬rM╬\\Ed,x╬r / V╬\\Ed%s╬r ╬/.╬r u╬\\%s╬r / W╬\\%s,x╬r)╬/2╬r + "
          "(k╬\\y╬r╬/.╬rM╬\\Ed,y╬r / V╬\\Ed%s╬r ╬/.╬r u╬\\%s╬r / W╬\\%s,y╬r)╬/2╬r ) ≥ %.2f"_oli,
          vsuf, i, i, vsuf, i, i, na.beta_min);
    else
      Oli_Write_Block_Line(
          out, "β = 1 + k╬/.╬rM╬\\Ed╬r / V╬\\Ed%s╬r ╬/.╬r u╬\\%s╬r / W╬\\%s╬r ≥ %.2f"_oli, vsuf, i,
          i, na.beta_min);
    if (Oli_Get_Block_Line_Switch())
      Oli_Write_Picture(out, 8.0, 0.5, search ? "formel_wcrit.ocm" : "formel_w1.ocm");
    Oli_Advance_Lines(out, 0.3);
  }

  if (Dst_Is_Inner_Pass() && v.last) {
    Oli_Reserve_Lines(out, 2.0);
    // At 1.5 d_H the check takes d_H; at 2 d_H the depth of its section,
    // shown below the perimeter.
    Oli_Write_Line(out, ps.long_haunch ? "╬bMaßgebende statische Nutzhöhe"_cp
                                       : "╬bStatische Nutzhöhe an der Stütze"_cp);
    Oli_Write_Line(out, "d╬\\H╬r = %.1f + %.1f = %.1f cm"_cp, in->depth * 100.0,
                   in->haunch_value * 100.0, Dst_Distance_Depth(in, v.last->depth) * 100.0);
    Oli_Advance_Lines(out, 0.3);
  }

  if (eccentric && moments && v.last) {
    Oli_Reserve_Lines(out, 3.0);
    Oli_Write_Line(out, "╬bBeiwert zur Ermittlung der Schubspannungen aus Momentenbeanspruchung"_cp);
    Oli_Write_Block_Line(out, "(nach [%d], Tabelle 6.1)", Oli_Add_Literature(Dst_Literature_EC2()));
    const Rs_Contour* p = v.last;
    if (v.moment_x) Dst_Calc_K_Factor(out, p->point_count(), p->x.data(), p->y.data(), 1, 'x');
    // The y line is left out when both factors agree to two decimals, as for equal extents, where
    // the x call already prints k_x = k_y. Without a moment about x it is written in any case.
    if (v.moment_y && (!v.moment_x || Nonzero(v.k_x - v.k_y, 2)))
      Dst_Calc_K_Factor(out, p->point_count(), p->x.data(), p->y.data(), 0, 'y');
    Oli_Advance_Lines(out, 0.3);
  }

  std::vector<std::int32_t> row_mask;
  // Only the governing case is printed when the user did not ask for all rows or the list is
  // longer than its limit. With governing at -1 the mask stays empty and every case is shown.
  if (governing >= 0 && governing < n && (loads->show_all_rows == 0 || n > loads->all_rows_limit)) {
    row_mask.assign(n, 0);
    row_mask[governing] = 1;
  }

  // Without a search the section describes one perimeter for the whole list, so its values are
  // given once as text. The geometry comes from the last perimeter, while W and the centroid shift
  // come from the row of the first case that has one.
  if (!search && v.last) {
    const Rs_Contour* p = v.last;
    const double d = Dst_Distance_Depth(in, p->depth);
    Oli_Write_Line(out, "╬bAbstand und Umfang des kritischen Rundschnittes"_cp);
    char a_text[128];
    Plat_Snprintf(a_text, sizeof a_text,
                  Dst_Is_Inner_Pass() ? "a╬\\r,%s╬r = %.3f╬/.╬rd╬\\H╬r = %.1f cm"_cp
                                      : "a╬\\r,%s╬r = %.3f╬/.╬rd = %.1f cm"_cp,
                  idx.c_str(), d > 0.0 ? p->distance / d : 0.0, p->distance * 100.0);
    Dst_Write_Conclusion(out, "%s → u╬\\%s╬r = %#.2f m"_oli, a_text, idx.c_str(),
                         p->effective_length);
    if (Round_To_Decimals(p->shadow_length, 3) > 0)
      Oli_Write_Line(out, "(unwirksamer Bereich infolge Lochflächen du╬\\Lf╬r = %#.2f m)"_cp,
                     p->shadow_length);
    if (Round_To_Decimals(p->ineffective_length, 3) > 0)
      Oli_Write_Line(out,
                     "(unwirksamer Bereich entspr.[%d], Bild NA.6.12.1 du╬\\Quer╬r = %#.2f m)"_cp,
                     Oli_Add_Literature(Dst_Literature_EC2_NA()), p->ineffective_length);
    // A ground slab or footing names the rule that placed its perimeter.
    if (in->slab_kind != DST_SLAB_FLAT && in->perimeter_iteration == 0)
      Oli_Write_Line(out, "(Abstand nach Vorgabe statt iterativer Ermittlung nach [%d], 6.4.4(2))",
                     Oli_Add_Literature(Dst_Literature_EC2()));
    else if (in->slab_kind != DST_SLAB_FLAT)
      Oli_Write_Line(out, "(Abstand für schlanke Fundamente nach [%d], 6.4.4(2))",
                     Oli_Add_Literature(Dst_Literature_EC2_NA()));
    Oli_Advance_Lines(out, 0.3);
    Dst_Write_Inner_Section_Depth(out, in, idx.c_str());
    if (soil) {
      Oli_Write_Line(out, "╬bFläche unter dem kritischen Rundschnitt"_cp);
      Oli_Write_Line(out, "A╬\\crit╬r = %.3f m²"_cp, p->area);
    }
    const int f = v.first;
    if (eccentric && moments && f >= 0) {
      Oli_Write_Line(out, "╬bWiderstandsmoment entlang des kritischen Rundschnittes"_cp);
      if (v.moment_x && v.moment_y) {
        Oli_Write_Line(out, "- bei Momentenbelastung um die x-Achse  W╬\\%s,x╬r = %.4f m²"_cp,
                       idx.c_str(), v.w_x[f]);
        Oli_Write_Line(out, "- bei Momentenbelastung um die y-Achse  W╬\\%s,y╬r = %.4f m²"_cp,
                       idx.c_str(), v.w_y[f]);
      } else {
        Oli_Write_Line(out, "W╬\\%s╬r = %.2f m²"_cp, idx.c_str(),
                       v.moment_y ? v.w_y[f] : v.w_x[f]);
      }
      Oli_Add_Legend("W╬\\1╬r"_cp, "%s", "Widerstandsmoment entlang des kritischen Rundschnittes");
      Oli_Advance_Lines(out, 0.3);
    }
    // A heading appears only if at least one of its two lines follows, since offset was set by the
    // same three-decimal test.
    if (f >= 0 && v.offset[f]) {
      Oli_Write_Line(out, v.notch && v.mode != DST_BETA_EXACT
                              ? "╬bVerschiebung des Rundschnittschwerpunktes durch die Ecke"_cp
                              : "╬bVersatz zwischen Rundschnitt- und Stützenschwerpunkt"_cp);
      if (Nonzero(v.dx[f], 3)) Oli_Write_Line(out, "Δx = %#.2f m"_oli, v.dx[f]);
      if (Nonzero(v.dy[f], 3)) Oli_Write_Line(out, "Δy = %#.2f m"_oli, v.dy[f]);
      Oli_Advance_Lines(out, 0.3);
    }
  } else if (search) {
    Oli_Reserve_Lines(out, 4.0);
    Oli_Write_Line(out, "╬bRechenwerte des kritischen Rundschnittes"_cp);
    Oli_Write_Line(out,
                   "Abstand a ≤ 2d je Lastkollektiv iterativ mit der größten Ausnutzung "
                   "(nach [%d], 6.4.4(2))"_oli,
                   Oli_Add_Literature(Dst_Literature_EC2()));
    std::vector<Oli_Table_Column> cols;
    cols.push_back(Counter_Column(n));
    char head[75];
    Plat_Snprintf(head, sizeof head, "a╬\\%s╬r"_cp, idx.c_str());
    cols.push_back(Number_Column(head, "cm", 6, 1, v.a, 100.0));
    cols.push_back(Number_Column("a/d", "-", 5, 2, v.a_d, 1.0));
    bool any_ineffective = false;
    // The marker is tested before rounding, so cases without a perimeter cannot bring in the
    // column.
    for (int i = 0; i < n; ++i)
      if (v.u_ineffective[i] > kNotComputed && Round_To_Decimals(v.u_ineffective[i], 3) > 0)
        any_ineffective = true;
    if (any_ineffective)
      cols.push_back(Number_Column("u╬\\unwirksam╬r"_cp, "m", 6, 2, v.u_ineffective, 1.0));
    Plat_Snprintf(head, sizeof head, "u╬\\%s╬r"_cp, idx.c_str());
    cols.push_back(Number_Column(head, "m", 6, 2, v.u, 1.0));
    if (soil) cols.push_back(Number_Column("A╬\\crit╬r"_cp, "m²"_cp, 7, 3, v.area, 1.0));
    if (eccentric) {
      char wx[75], wy[75];
      Plat_Snprintf(wx, sizeof wx, "W╬\\%s,x╬r"_cp, idx.c_str());
      Plat_Snprintf(wy, sizeof wy, "W╬\\%s,y╬r"_cp, idx.c_str());
      if (v.moment_x) cols.push_back(Number_Column(wx, "m²"_cp, 6, 4, v.w_x, 1.0));
      if (v.moment_y) cols.push_back(Number_Column(wy, "m²"_cp, 6, 4, v.w_y, 1.0));
      // A centroid shift gets its column once a single case shows one; x and y are decided
      // separately.
      bool off_x = false, off_y = false;
      for (int i = 0; i < n; ++i) {
        if (v.dx[i] > kNotComputed && Nonzero(v.dx[i], 3)) off_x = true;
        if (v.dy[i] > kNotComputed && Nonzero(v.dy[i], 3)) off_y = true;
      }
      if (off_x) cols.push_back(Number_Column("Δx╬\\Sp╬r"_oli, "cm", 6, 1, v.dx, 100.0));
      if (off_y) cols.push_back(Number_Column("Δy╬\\Sp╬r"_oli, "cm", 6, 1, v.dy, 100.0));
    }
    Write_Table(out, n, cols, row_mask);
  }

  if (v.mode == DST_BETA_EXACT && !moments) {
    Oli_Write_Line(out, "╬bLasterhöhungsfaktor bei zentrischer Belastung"_cp);
    // With its decimals, as the table and the formula show it ("1.10").
    const int strip = Oli_Get_Strip_Zeros();
    Oli_Set_Strip_Zeros(0);
    Oli_Write_Line(out, "β = β╬\\min╬r = %.2f"_oli, na.beta_min);
    Oli_Set_Strip_Zeros(strip);
  } else if (v.mode == DST_BETA_USER) {
    Oli_Write_Line(out, "╬bVorgegebener Lasterhöhungsfaktor für alle Lastkollektive"_cp);
    Oli_Write_Line(out, "β = β╬\\vorgabe╬r = %.2f"_oli, in->beta_value);
    Write_Notch_Beta(out, in, loads, idx, v, in->beta_value, true);
  } else if (v.mode == DST_BETA_CONSTANT) {
    // The argument is evaluated first, so the heading and the chosen constant beta are written
    // before the notch line. They also appear where Write_Notch_Beta returns at once for want of a
    // notch.
    Write_Notch_Beta(out, in, loads, idx, v,
                     Dst_Beta_Bild_6_21(out, in->column_kind, in->column_position), false);
    Oli_Advance_Lines(out, 0.3);
  }
  Oli_Advance_Lines(out, 0.3);

  Oli_Reserve_Lines(out, 4.0);
  Oli_Write_Line(out, "╬bMaßgebende Schubspannung im kritischen Rundschnitt"_cp);
  // True when some case hands part of its force to the shear regions, that is, when its share is
  // below 1 at two decimals. It brings in both the assumption line and the v_Ed,Quer column.
  bool shared = false;
  for (int i = 0; i < n; ++i)
    if (v.share[i] > kNotComputed && Round_To_Decimals(v.share[i], 2) < 1) shared = true;
  const double s = in->shear_region_share;
  if (shared) {
    if (Round_To_Decimals(s, 2) < 1)
      Oli_Write_Line(out,
                     "Annahme über den Lastabtrag in den Querkraftbereichen: v╬\\Ed,quer╬r = "
                     "%.2f╬/.╬rv╬\\Ed,crit╬r"_cp,
                     s);
    else
      Oli_Write_Line(out,
                     "Annahme über den Lastabtrag in den Querkraftbereichen: v╬\\Ed,quer╬r = "
                     "v╬\\Ed,crit╬r"_cp);
  }

  std::vector<Oli_Table_Column> cols;
  cols.push_back(Counter_Column(n));
  // V_Ed read in place from the load list.
  Oli_Table_Column v_ed = Number_Column("V╬\\Ed╬r"_cp, "kN", 8, 2,
                                        n > 0 ? &loads->rows[0].v_ed : nullptr, 1.0);
  // The force sits inside the load case records, so the column steps from record to record instead
  // of from double to double. The null pointer for an empty list avoids indexing a row that is not
  // there.
  v_ed.stride = static_cast<int>(sizeof(Dst_Load_Case));
  cols.push_back(v_ed);
  if (in->slab_kind == DST_SLAB_FOOTING)
    cols.push_back(Number_Column("σ╬\\Ed,gd,m╬r"_oli, "kN/m²"_cp, 8, 2, v.sigma, 1.0));
  if (soil) {
    cols.push_back(Number_Column("ΔV╬\\Ed╬r"_oli, "kN", 8, 2, v.dv, 1.0));
    Oli_Add_Legend("ΔV╬\\Ed╬r"_oli, "%s", "Resultierende aus Sohldruck");
  }
  if (eccentric) {
    if (v.moment_x) cols.push_back(Number_Column("M╬\\Ed,x,Sp╬r"_cp, "kNm", 8, 2, v.m_x, 1.0));
    if (v.moment_y) cols.push_back(Number_Column("M╬\\Ed,y,Sp╬r"_cp, "kNm", 8, 2, v.m_y, 1.0));
    if (moments)
      Oli_Add_Legend("M╬\\Ed,x,Sp╬r/M╬\\Ed,y,Sp╬r"_cp, "%s",
                     "Momente bezügl. Schwerpunkt des Rundschnittes"_cp);
    if (v.notch && v.mode != DST_BETA_EXACT) {
      Oli_Add_Legend("Δx╬\\Sp╬r/Δy╬\\Sp╬r"_oli, "%s",
                     "Verschiebung des Schwerpunktes durch die einspringende Ecke"_cp);
      Oli_Add_Legend("e╬\\x╬r/e╬\\y╬r"_oli, "%s",
                     "Exzentrizität der Last gegen den Schwerpunkt des Rundschnittes"_cp);
    }
  }
  cols.push_back(Number_Column("β"_oli, "-", 5, 2, v.beta, 1.0));
  Oli_Add_Legend("β"_oli, "%s", "Lasterhöhungsfaktor aus exzentrischer Belastung"_cp);
  char head[75];
  Plat_Snprintf(head, sizeof head, "v╬\\Ed,crit%s╬r"_cp, ps.index_suffix);
  // Stresses are held in kN/m²; the factor 0.001 shows 850 as 0.850 N/mm².
  Oli_Table_Column crit = Number_Column(head, "N/mm²"_cp, 8, 3, v.v_crit, 0.001);
  // The largest stress of each design situation is set in bold only without a search.
  if (!search) crit.bold_rows = v.marks.data();
  cols.push_back(crit);
  Oli_Add_Legend("v╬\\Ed,crit╬r"_cp, "%s", "Maßgebende Schubspannung im kritischen Rundschnitt"_cp);
  if (shared) {
    Plat_Snprintf(head, sizeof head, "v╬\\Ed,Quer%s╬r"_cp, ps.index_suffix);
    cols.push_back(Number_Column(head, "N/mm²"_cp, 8, 3, v.v_quer, 0.001));
    Oli_Add_Legend("v╬\\Ed,Quer╬r"_cp, "%s",
                   "Maßgebende Schubspannung in den Querkraftbereichen"_cp);
  }
  Write_Table(out, n, cols, row_mask);
  Oli_Write_Legend(out);
}

}  // namespace

// Works out k from the extents of the point set's bounding box. With swap set, c1 is the extent in
// y and c2 that in x, which callers use for the moment about x. k is linear between 0.45 at a
// ratio of 0.5, 0.6 at 1, 0.7 at 2 and 0.8 at 3, and constant outside. A box 1.0 wide and 1.5 high
// gives ratio 1.5 and k = 0.65 with swap, and ratio 0.667 and k = 0.50 without.
double Dst_Calc_K_Factor(FILE* out, int n, const double* x, const double* y, int swap,
                         char axis) {
  // Without points the result is the value of a square, a ratio of 1. Nothing is written then,
  // even with a stream.
  if (n < 1 || !x || !y) return 0.6;
  const double cx = *std::max_element(x, x + n) - *std::min_element(x, x + n);
  const double cy = *std::max_element(y, y + n) - *std::min_element(y, y + n);
  const double c1 = swap ? cy : cx, c2 = swap ? cx : cy;
  // A point set without extent across gives the largest ratio.
  const double ratio = c2 > 0.0 ? c1 / c2 : (c1 > 0.0 ? 1e100 : 1.0);
  double k;
  if (ratio < 0.5)
    k = 0.45;
  else if (ratio < 1.0)
    k = 0.45 + (ratio - 0.5) * 0.3;
  else if (ratio < 2.0)
    k = 0.6 + (ratio - 1.0) * 0.1;
  else if (ratio < 3.0)
    k = 0.7 + (ratio - 2.0) * 0.1;
  else
    k = 0.8;
  if (!out) return k;  // the silent checks format nothing
  // Extents equal to two decimals give one line for both axes; Write_Report relies on this when it
  // skips the y call.
  if (!Nonzero(c1 - c2, 2))
    Dst_Write_Conclusion(out, "c╬\\1╬r = c╬\\2╬r = %.2f → k╬\\x╬r = k╬\\y╬r = %.2f"_oli, c1, k);
  else
    Dst_Write_Conclusion(out, "c╬\\1╬r/c╬\\2╬r = %.2f/%.2f = %.2f → k╬\\%c╬r = %.2f"_oli, c1, c2,
                         ratio, axis, k);
  return k;
}

// Picks the constant beta from the kind of column first and its position second: a wall corner or
// wall end keeps its value wherever it stands. A null stream gives the value silently, which the
// calculation uses; the report calls again with a stream to print it.
double Dst_Beta_Bild_6_21(FILE* out, int kind, int position) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  if (out) Oli_Write_Line(out, "╬bLasterhöhungsfaktor entsprechend Bild 6.21%s"_cp, na.beta_figure);
  const char* name;
  double beta;
  if (kind == DST_COLUMN_WALL_CORNER) {
    name = "Wandecke";
    beta = na.beta_wall_corner;
  } else if (kind == DST_COLUMN_WALL_END || kind == DST_COLUMN_WALL_GAP) {
    name = "Wandende";
    beta = na.beta_wall_end;
  } else if (position == DST_POSITION_EDGE_Y || position == DST_POSITION_EDGE_X) {
    name = "Randstütze"_cp;
    beta = na.beta_edge;
  } else if (position == DST_POSITION_CORNER) {
    name = "Eckstütze"_cp;
    beta = na.beta_corner;
  } else {
    // Every position not named above, an unknown one included, is taken as interior.
    name = "Innenstütze"_cp;
    beta = na.beta_interior;
  }
  if (out) {
    Dst_Write_Conclusion(out, "%s → β = %.2f"_oli, name, beta);
  }
  return beta;
}

namespace {

// The values of every case (v holds one row per case of the list), with
// the report section when a stream is given.
void Calc_Beta_Values(FILE* out, int level, int search, const Dst_Input_Record* in,
                      const Rs_Contour* const* perimeters, const Dst_Load_List* loads, int governing,
                      const Dst_Case_Check* known, Dst_Workspace* ws, Beta_Values& v) {
  // Works in three steps whose order matters. The first loop fills geometry and centroid moments
  // and sets the moment and notch flags; these decide whether the k factors are needed; the second
  // loop uses k for beta and the stresses. The report comes last, as it only reads what v then
  // holds.
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  const int n = v.n;
  v.mode = Dst_Beta_Mode_Of(in);

  // Perimeter values and the moments about each perimeter's centroid. Cases
  // that share one perimeter share its values: the first case of each
  // perimeter works them out, the others copy them.
  const double s = in->shear_region_share;
  const bool shared_regions = Round_To_Decimals(s, 2) > 0;
  // Perimeters are told apart by address, not by content: two equal contours at different
  // addresses are each worked out.
  std::vector<std::pair<const Rs_Contour*, int>> first_of;
  for (int i = 0; i < n; ++i) {
    if (!Has_Perimeter(perimeters, i)) continue;
    const Rs_Contour& p = *perimeters[i];
    const Dst_Load_Case& c = loads->rows[i];
    if (v.first < 0) v.first = i;
    v.last = &p;
    int same = -1;
    for (const auto& [contour, k] : first_of)
      if (contour == &p) same = k;
    if (same >= 0) {
      // Only what depends on the contour alone is copied. The moments below depend on the load and
      // are formed anew for each case.
      v.w_x[i] = v.w_x[same], v.w_y[i] = v.w_y[same];
      v.dx[i] = v.dx[same], v.dy[i] = v.dy[same];
      v.offset[i] = v.offset[same];
      v.a[i] = v.a[same], v.a_d[i] = v.a_d[same];
      v.u[i] = v.u[same], v.u_ineffective[i] = v.u_ineffective[same];
      v.area[i] = v.area[same], v.share[i] = v.share[same];
    } else {
      Rs_Calc_W1(&p, &v.w_x[i], &v.w_y[i], &v.dx[i], &v.dy[i]);
      // Beside a notch the constant or the user's beta stands for the
      // perimeter of the position: what the notch changes is the shift of
      // the centroid from that perimeter's.
      if (p.notch_cut && v.mode != DST_BETA_EXACT) {
        // Must happen before the offset flag and the moments are formed, as both use the shift
        // that remains here.
        v.dx[i] -= p.plain_dx;
        v.dy[i] -= p.plain_dy;
      }
      first_of.emplace_back(&p, i);
      v.offset[i] = Nonzero(v.dx[i], 3) || Nonzero(v.dy[i], 3);
      v.a[i] = p.distance;
      // The ratio uses the depth that distances are measured in, while the stress further down
      // divides by the depth of the section itself.
      v.a_d[i] = p.depth > 0.0 ? p.distance / Dst_Distance_Depth(in, p.depth) : 0.0;
      v.u[i] = p.effective_length;
      v.u_ineffective[i] = p.shadow_length + p.ineffective_length;
      v.area[i] = p.area;
      v.share[i] = 1.0;
      // Ineffective lengths of about a centimetre are ignored: 0.012 m leaves 0.002, which rounds
      // to 0, and the share stays 1.
      if (shared_regions && Round_To_Decimals(p.ineffective_length - 0.01, 2) > 0)
        v.share[i] = p.effective_length / (p.effective_length + s * p.ineffective_length);
    }
    // Moves the moment from the column's axis to the centroid of the perimeter. With 50 kNm, a
    // shift dy of 0.1 m and 400 kN, 50 - 40 = 10 kNm remain. A shift in y acts on the moment about
    // x, and one in x on that about y.
    v.m_x[i] = c.m_ed_x - v.dy[i] * c.v_ed;
    v.m_y[i] = c.m_ed_y - v.dx[i] * c.v_ed;
    if (!v.moment_x && Dst_Moment_Counts(v.m_x[i])) v.moment_x = true;
    if (!v.moment_y && Dst_Moment_Counts(v.m_y[i])) v.moment_y = true;
    if (p.notch_cut && v.mode != DST_BETA_EXACT) v.notch = true;
  }
  if (((v.mode == DST_BETA_EXACT && (v.moment_x || v.moment_y)) || v.notch) && v.last) {
    // One pair of k factors, from the last perimeter, serves all cases of the list.
    const Rs_Contour* p = v.last;
    v.k_x = Dst_Calc_K_Factor(nullptr, p->point_count(), p->x.data(), p->y.data(), 1, 'x');
    v.k_y = Dst_Calc_K_Factor(nullptr, p->point_count(), p->x.data(), p->y.data(), 0, 'y');
  }

  // Without moments, β is the same for every case.
  const double beta_fixed = v.mode == DST_BETA_USER ? in->beta_value
                            : v.mode != DST_BETA_EXACT
                                ? Dst_Beta_Bild_6_21(nullptr, in->column_kind, in->column_position)
                                : 0.0;
  double largest[kSituations];
  int largest_case[kSituations];
  std::fill(largest, largest + kSituations, 0.0);
  std::fill(largest_case, largest_case + kSituations, -1);
  for (int i = 0; i < n; ++i) {
    if (!Has_Perimeter(perimeters, i)) continue;
    const Rs_Contour& p = *perimeters[i];
    const Dst_Load_Case& c = loads->rows[i];
    // A soil deduction from an earlier check is taken over only if it belongs to this very case
    // and this very contour object; otherwise it is worked out here.
    if (known && known[i].case_index == i && known[i].perimeter.get() == &p) {
      v.dv[i] = known[i].soil_deduction;
      v.sigma[i] = Dst_Mean_Soil_Pressure(in, v.dv[i], p.area);
    } else {
      v.dv[i] = Dst_Calc_Soil_Deduction_Area(nullptr, in, &p, nullptr, i, loads, &v.sigma[i], ws);
    }
    // The footing's own weight comes off inside the deduction; where the
    // report's formula shows it (A_crit (σ - g)), the column shows the
    // soil pressure before it, so that the printed values give ΔV_Ed.
    if (in->slab_kind == DST_SLAB_FOOTING && loads->own_weight_switch && v.dv[i] > 0.0)
      v.sigma[i] += loads->slab_weight;
    // The stress takes the reduced force in every mode. beta_switch_2 decides only which force
    // goes into the eccentricity term of beta.
    const double v_red = c.v_ed - ps.soil_factor * v.dv[i];
    const double u = p.effective_length;

    if (v.mode == DST_BETA_EXACT) {
      const double force = in->beta_switch_2 ? v_red : c.v_ed;
      v.beta[i] = Dst_Beta_From_Moments(v.k_x, v.k_y, v.m_x[i], v.m_y[i], force, u, v.w_x[i],
                                        v.w_y[i], na.beta_min);
    } else {
      v.beta[i] = beta_fixed;
      if (p.notch_cut) {
        const double force = in->beta_switch_2 ? v_red : c.v_ed;
        // Kept even where the mode does not let it raise beta, since the report shows it below the
        // chosen value either way.
        v.notch_beta[i] =
            Dst_Beta_Of_Notch_Cut(v.k_x, v.k_y, v.m_x[i], v.m_y[i], force, u, v.w_x[i], v.w_y[i]);
        // The notch can only raise beta: with 1.10 fixed and 1.25 from the notch, 1.25 is taken;
        // with 1.05 from the notch, 1.10 stays.
        if (Dst_Beta_Notch_Floors(v.mode)) v.beta[i] = std::max(beta_fixed, v.notch_beta[i]);
      }
    }

    v.v_crit[i] = Dst_V_Ed_Crit(v.beta[i], v_red, v.share[i], u * p.depth);
    const int sit = c.situation;
    // The test for -1 lets the first case of a situation in even when its stress is not above 0.
    // The strict comparison then keeps the earlier of two equal cases.
    if (sit >= 0 && sit < kSituations && (largest_case[sit] < 0 || v.v_crit[i] > largest[sit])) {
      largest[sit] = v.v_crit[i];
      largest_case[sit] = i;
    }
    // Cut off at zero only after the comparison above, so that among negative stresses the least
    // negative is still the one marked. The stress in the shear regions follows from the cut
    // value.
    if (v.v_crit[i] < 0.0) v.v_crit[i] = 0.0;
    v.v_quer[i] = s * v.v_crit[i];
  }
  for (int sit = 0; sit < kSituations; ++sit)
    if (largest_case[sit] >= 0) v.marks[largest_case[sit]] = 1;

  if (out) Write_Report(out, level, search, in, loads, governing, v);
}

}  // namespace

std::vector<double> Dst_Calc_Beta_All_Cases(FILE* out, int level, int search,
                                            const Dst_Input_Record* in,
                                            const Rs_Contour* perimeters,
                                            const Dst_Load_List* loads, int governing,
                                            std::vector<double>* beta_out,
                                            std::vector<double>* share_out) {
  // Turns an array of contours, one per case, into the pointer list of the other overload. Each
  // element has its own address, so no values are shared between cases here. A null array is
  // handed on as null, and every case then counts as having no perimeter.
  std::vector<const Rs_Contour*> each(perimeters && loads ? loads->count() : 0);
  for (std::size_t i = 0; i < each.size(); ++i) each[i] = &perimeters[i];
  return Dst_Calc_Beta_All_Cases(out, level, search, in, perimeters ? each.data() : nullptr, loads,
                                 governing, beta_out, share_out);
}

std::vector<double> Dst_Calc_Beta_All_Cases(FILE* out, int level, int search,
                                            const Dst_Input_Record* in,
                                            const Rs_Contour* const* perimeters,
                                            const Dst_Load_List* loads, int governing,
                                            std::vector<double>* beta_out,
                                            std::vector<double>* share_out,
                                            const Dst_Case_Check* known, Dst_Workspace* ws) {
  // A null load list gives no rows and empty results. Otherwise all returned vectors have one
  // entry per case in list order, with the marker where a case has no perimeter.
  Beta_Values v(loads ? loads->count() : 0);
  Calc_Beta_Values(out, level, search, in, perimeters, loads, governing, known, ws, v);
  if (beta_out) beta_out->assign(v.beta, v.beta + v.n);
  if (share_out) share_out->assign(v.share, v.share + v.n);
  return std::vector<double>(v.v_crit, v.v_crit + v.n);
}

void Dst_Write_Beta_All_Cases(FILE* out, int level, int search, const Dst_Input_Record* in,
                              const Rs_Contour* const* perimeters, const Dst_Load_List* loads,
                              int governing, const Dst_Case_Check* known, Dst_Workspace* ws) {
  // Runs the whole calculation as above, but for its report alone; the values are dropped with v.
  Beta_Values v(loads ? loads->count() : 0);
  Calc_Beta_Values(out, level, search, in, perimeters, loads, governing, known, ws, v);
}

double Dst_Calc_Beta_One_Case(FILE* out, int level, const Dst_Input_Record* in,
                              const Rs_Contour* perimeter, const Dst_Load_Case* load_case,
                              const Dst_Load_Case* second_row, double list_value,
                              int list_flag_1, double* beta, double* share, Dst_Workspace* ws) {
  // Set before the checks, so that a caller who gets the marker back also finds it in beta and
  // share.
  if (beta) *beta = kNotComputed;
  if (share) *share = kNotComputed;
  if (!perimeter || !load_case) return kNotComputed;
  Dst_Load_List one;
  Dst_Init_Load_List(&one);
  // The case is copied into a list of its own as row 0, so the shared calculation runs unchanged.
  // The slab weight and its switch have to come along, as they belong to the list and not to the
  // case.
  one.rows.assign(1, *load_case);
  if (second_row) one.second_rows.assign(1, *second_row);
  one.slab_weight = list_value;
  one.own_weight_switch = list_flag_1;
  Beta_Values v(1);
  // The address of the single pointer serves as a perimeter list of length one. No case is named
  // as governing and no earlier check is handed in, so the soil deduction is worked out anew.
  Calc_Beta_Values(out, level, 0, in, &perimeter, &one, -1, nullptr, ws, v);
  if (beta) *beta = v.beta[0];
  if (share) *share = v.share[0];
  return v.v_crit[0];
}
