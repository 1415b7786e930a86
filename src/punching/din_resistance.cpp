// Resistance and punching reinforcement of one DIN 1045-1 check.
//
// Choices worth knowing:
// - eta_1 is that of lightweight concrete only; a normal-weight grade with
//   another density keeps 1.0 (f_ctm likewise).
// - The existing reinforcement a_s,x and a_s,y is per metre for footings
//   too: the areas within the widths b_crit are a_s times the width.
// - A wall end on a footing counts its widths b_crit round the loaded part
//   of the wall (punching/din_wall_footing.h); against v_Rd,ct a direction
//   that already holds rho_l,erf keeps its bars and the other is raised
//   until the geometric mean reaches rho_l,erf.
// - A ratio v_Rd,ct / v_Ed that counts as satisfied (above 0.999) never asks
//   for punching reinforcement; with the switch for more longitudinal
//   reinforcement it shows the ratio needed (state 1), otherwise none.
// - Bent-up bars (switch 1) are verified on their own, with their outer
//   perimeter; stirrup rows are not added to them.
// - The bar diameter may equal 0.05 d (0.08 d for bent-up bars).
// - No punching reinforcement is designed where v_Rd,max stays exceeded:
//   the verdict is that, not a shortage of rows.
// - The shear check beside a shortened side in x takes the reinforcement
//   across it, a_s,y (a_s,x beside a side in y).
// - Rows of the check through a long haunch end where their outer perimeter
//   leaves the haunch (v_Rd,ct is that of the depth within it); the slab
//   outside is the other check. Where the critical section of that check
//   lies beyond the haunch already, all of it is a check of the slab at the
//   slab's depth, and its outer perimeters are checked.
// - A row's areas A_sw = (v_Ed - v_Rd,ct) u d_chk / (kappa_s f_yd d_k) and
//   A_sw,min = rho_w,min d_chk u take the depth d_chk at the column face for
//   a row within the haunch; a row beyond it (at its end too) lies in the
//   slab and takes the slab's depth d_k for d_chk.
// - A critical perimeter that the slab's outline leaves nothing of, or cuts
//   into runs apart (a slab narrower than the perimeter on two sides of the
//   loaded area), is no punching check: the message of both norms, no
//   figure. The rows and outer perimeters are cut at the outline as the
//   critical perimeter is.
#include "punching/din_resistance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "frame/input_data.h"
#include "frame/loaded_area.h"
#include "geometry/polygon_ops.h"
#include "material/bar_positions.h"
#include "material/bars.h"
#include "oli/message_lists.h"
#include "platform/cp850.h"
#include "punching/din_perimeter.h"
#include "punching/din_wall_footing.h"
#include "punching/opening_cut.h"
#include "punching/report_lines.h"
#include "punching/resistance.h"
#include "punching/shear_regions.h"

namespace {

constexpr double kDegree = kPi / 180.0;

bool Edition_2008() {
  return Dst_Get_DIN1045_Edition() != 0;
}

double Eta1(const Mat_Concrete_Grade& c) {
  return c.lightweight ? Mat_Calc_Eta1(c.density) : 1.0;
}

double F_yd(const Dst_Geometry_Record* g) {
  return g->gamma_s > 0.0 ? g->steel.fyk / g->gamma_s : g->steel.fyk;
}

// Whole bars for the area, in multiples of m, per multiple.
int Bars_Per_Multiple(double area, double d_s, int m) {
  if (m < 1) m = 1;
  const int n = Bew_Calc_Bar_Count(std::max(area, 0.0), d_s);
  return (n + m - 1) / m;
}

bool Is_Minus_One(double v) {
  return Round_To_Decimals(std::fabs(v + 1.0), 3) == 0.0;
}

// The values of one stirrup row at its perimeter. d_w is the depth its
// areas take: d_chk within the haunch, the row's own depth d_k beyond it.
void Row_Values(Dst_DIN_Perimeter* row, double v_1, double f_1, double v_rd_ct, double d_w,
                double d_k, double f_yd, double f_y2, double d_s, int m, double rho_w_min,
                Dst_DIN_Result* r) {
  const double u = row->u;
  row->v_ed = u > 0.0 ? v_1 / u : 0.0;
  row->v_ed_dyn = u > 0.0 ? f_1 / u : 0.0;
  row->kappa_unlimited = 0.7 + 0.3 * (1000.0 * d_k - 400.0) / 400.0;
  row->kappa = std::clamp(row->kappa_unlimited, 0.7, 1.0);
  row->a_sw = std::max(0.0, (row->v_ed - v_rd_ct) * u * d_w / (row->kappa * f_yd * d_k));
  r->sum_a_sw += row->a_sw;
  row->a_sw_dyn =
      f_y2 < 1e-5 ? 0.0
                  : std::max(0.0, u * d_w * (row->v_ed_dyn - v_rd_ct) / (f_y2 * row->kappa * d_k));
  row->a_sw_min = d_w * rho_w_min * u;
  row->n_spacing = static_cast<int>(std::lround(row->u_0 / (1.5 * d_k)));
  row->bar_count = Bars_Per_Multiple(std::max({row->a_sw, row->a_sw_dyn, row->a_sw_min}), d_s, m);
  row->spacing_governs = 0;
  if (row->bar_count < row->n_spacing) {
    row->bar_count = row->n_spacing;
    row->spacing_governs = 1;
  }
  row->provided = Bew_Calc_Bars_Area(m * row->bar_count, d_s);
}

void Choose_Longitudinal_Bars(int first, double area_x, double area_y) {
  Bew_Position* p = Dst_Get_DIN_Bar_Positions() + first;
  const double required[2] = {std::max(area_x, 0.0), std::max(area_y, 0.0)};
  const char* const names[2] = {"in x-Richtung", "in y-Richtung"};
  for (int i = 0; i < 2; ++i) {
    p[i].bar_count = -1;
    std::snprintf(p[i].name, sizeof p[i].name, "%s", names[i]);
    std::snprintf(p[i].label, sizeof p[i].label, "%s", names[i]);
  }
  Bew_Choose_Bars(2, p, required, 0);
}

void Clear_Positions_After_Failure(bool bent_up) {
  Bew_Position* p = Dst_Get_DIN_Bar_Positions();
  Bew_Clear_Required_Area(&p[DST_DIN_POS_LONG_MAX_X]);
  Bew_Clear_Required_Area(&p[DST_DIN_POS_LONG_MAX_Y]);
  if (bent_up) Bew_Clear_Required_Area(&p[DST_DIN_POS_BENT]);
  Bew_Clear_Required_Area(&p[DST_DIN_POS_ROW]);
}

// The state of a check after the ratios are known.
int Check_State(double ratio, double delta_as, int v_rd_max_short, double delta_as_max,
                int more_longitudinal) {
  if (ratio >= 0.99999) return DST_DIN_NO_REINFORCEMENT;
  if (!Is_Minus_One(delta_as))
    return more_longitudinal ? DST_DIN_MORE_LONGITUDINAL : DST_DIN_NO_REINFORCEMENT;
  return !v_rd_max_short || !Is_Minus_One(delta_as_max) ? DST_DIN_PUNCHING_REINFORCEMENT
                                                        : DST_DIN_VRDMAX_EXCEEDED;
}

}  // namespace

Dst_DIN_Params Dst_Get_DIN_Params(const Dst_Param_Record* p) {
  Dst_DIN_Params q{};
  if (!p) return q;
  q.reduced_distance = p->reduced_distance;
  q.half_overhang = p->half_overhang;
  q.k_b = p->zone_factor;
  q.first_row_mode = p->first_row_mode;
  q.first_row_factor = p->first_row_factor;
  q.row_spacing = p->row_spacing_factor;
  q.a_s_x = p->as_x;
  q.a_s_y = p->as_y;
  q.more_longitudinal = p->avoid_punching_reinforcement;
  q.bent_up = p->bent_up_bars;
  q.multiple = p->bar_multiple >= 1 ? p->bar_multiple : 1;
  q.bar_diameter_max = p->bar_diameter_max;
  q.bar_angle = p->bar_angle;
  q.f_y2 = p->second_bar_strength;
  q.k_q = p->shear_region_share;
  return q;
}

void Dst_Calc_DIN_Outer_Check(Dst_DIN_Outer_Check* c, double v_ed_a, double beta, double l_w,
                              double d_beta, double d_kappa, double v_rd_ct) {
  c->beta_a = beta;
  if (beta > 1.1) {
    c->beta_a = std::max(1.1, beta / (1.0 + 0.1 * l_w / d_beta));
    v_ed_a *= c->beta_a / beta;
  }
  c->v_ed_a = v_ed_a;
  c->kappa_a_unlimited = 1.0 - 0.29 * l_w / (3.5 * d_kappa);
  c->kappa_a = std::max(0.71, c->kappa_a_unlimited);
  c->v_rd_ct_a = c->kappa_a * v_rd_ct;
  c->l_w = l_w;
  c->d_beta = d_beta;
  c->d_kappa = d_kappa;
  c->skip = 0;
  c->fails = Round_To_Decimals(c->v_rd_ct_a, 2) < Round_To_Decimals(c->v_ed_a, 2) ? 1 : 0;
}

double Dst_DIN_Min_Slab_Thickness() {
  return Dst_Min_Slab_Thickness(true);
}

double Dst_DIN_Check_Depth(const Dst_DIN_Load_Area& s) {
  const double dx = s.l_hx >= 0.0 ? s.h_h : 0.0;
  const double dy = s.l_hy >= 0.0 ? s.h_h : 0.0;
  return s.d_m + 0.5 * (dx + dy);
}

double Dst_DIN_Depth_At(const Dst_DIN_Load_Area& s, double r) {
  const double dx = Dst_Section_Within_Haunch(r, s.l_hx) ? s.h_h - s.s_x * r : 0.0;
  const double dy = Dst_Section_Within_Haunch(r, s.l_hy) ? s.h_h - s.s_y * r : 0.0;
  return s.d_m + 0.5 * (dx + dy);
}

bool Dst_DIN_Section_Beyond_Haunch(const Dst_DIN_Load_Area& s, double r) {
  return s.h_h > 0.0 && !Dst_Section_Within_Haunch(r, s.l_hx) &&
         !Dst_Section_Within_Haunch(r, s.l_hy);
}

double Dst_DIN_Rho_Material_Limit(const Dst_Geometry_Record* g) {
  const Mat_Concrete_Grade& c = g->concrete;
  const double gamma_c = g->gamma_c > 0.0 ? g->gamma_c : 1.0;
  const double f_yd = F_yd(g);
  if (!(f_yd > 0.0)) return 0.02;
  // 2008: 0.5 f_cd/f_yd; 2001: 0.4 f_cd/(alpha f_yd), in which alpha cancels.
  return Edition_2008() ? 0.5 * c.alpha * c.fck / gamma_c / f_yd : 0.4 * c.fck / gamma_c / f_yd;
}

double Dst_DIN_VRdct(const Dst_Geometry_Record* g, const Dst_DIN_Result* r, double rho, double d) {
  const double c_r = Edition_2008() ? 210.0 / g->gamma_c : 140.0;
  return (c_r * r->crit.kappa * std::cbrt(0.1 * rho * g->concrete.fck) * r->k_f * r->eta1 -
          0.12 * r->sigma_cd) *
         d;
}

double Dst_DIN_Rho_Required(const Dst_Geometry_Record* g, const Dst_DIN_Result* r, double v,
                            double d) {
  const double c_r = Edition_2008() ? 0.21 / g->gamma_c : 0.14;
  const double base =
      (v * 0.001 / d + 0.00012 * r->sigma_cd) / (c_r * r->eta1 * r->k_f * r->crit.kappa);
  if (base <= 0.0 || g->concrete.fck <= 0.0) return 0.0;
  return base * base * base / (0.1 * g->concrete.fck);
}

double Dst_Calc_Bent_Up_Area(const Dst_Geometry_Record* g, double area, double alpha, double u) {
  if (!g || u <= 0.0 || g->gamma_s <= 0.0) return 0.0;
  return 1.3 * g->steel.fyk * area * std::sin(alpha * kDegree) / (u * g->gamma_s);
}

int Dst_Design_DIN1045_Bent_Up_Bars(const Dst_Geometry_Record* g, double v_1, double f_1,
                                    double v_rd_ct, Dst_DIN_Perimeter* p5,
                                    const Dst_Param_Record* params, Dst_DIN_Result* r) {
  const Dst_DIN_Params q = Dst_Get_DIN_Params(params);
  const double sin_a = std::sin(q.bar_angle * kDegree);
  const double u_b = p5->u, d_5 = p5->d;
  const int m = q.multiple;
  p5->v_ed = u_b > 0.0 ? v_1 / u_b : 0.0;
  p5->v_ed_dyn = u_b > 0.0 ? f_1 / u_b : 0.0;
  p5->a_sw = std::max(0.0, (p5->v_ed - v_rd_ct) * u_b * g->gamma_s / (1.3 * g->steel.fyk * sin_a));
  p5->a_sw_dyn =
      q.f_y2 < 1e-5 ? 0.0 : std::max(0.0, (p5->v_ed_dyn - v_rd_ct) * u_b / (1.3 * q.f_y2 * sin_a));
  p5->a_sw_min = std::max(0.0, u_b * r->rho_w_min * d_5 / sin_a);
  r->sum_a_sw += p5->a_sw;
  p5->bar_count = Bars_Per_Multiple(std::max({p5->a_sw, p5->a_sw_dyn, p5->a_sw_min}), r->d_s, m);
  p5->provided = Bew_Calc_Bars_Area(p5->bar_count * m, r->d_s);

  const Dst_DIN_Load_Area& s = r->area;
  const double d_m = s.d_m;
  const double l_w = q.k_b * d_m;
  const double a_b = 1.5 * d_5 + l_w;
  const double d_ab = Dst_DIN_Depth_At(s, a_b);
  const double u_6 = Dst_Build_DIN_Perimeter(s, g, 1, d_ab, a_b, &r->bent_outer);
  Dst_Calc_DIN_Outer_Check(&r->bent_check, u_6 > 0.0 ? v_1 / u_6 : 0.0, r->beta, l_w, d_ab, d_5,
                           v_rd_ct);
  r->beta_a = r->bent_check.beta_a;

  const double load_a = Round_To_Decimals(r->bent_check.v_ed_a, 2);
  const double load_b = Round_To_Decimals(p5->v_ed, 2);
  const double outer =
      load_a > 0.0 ? Round_To_Decimals(r->bent_check.v_rd_ct_a, 2) / load_a : 1e100;
  const double shared = load_b > 0.0 ? Round_To_Decimals(r->bent_share, 2) / load_b : 1e100;
  r->bent_ratio = std::min(outer, shared);
  return 0;
}

int Dst_Design_DIN1045_Rows(const Dst_Geometry_Record* g, const Dst_Param_Record*, double v_1,
                            double f_1, double, double v_rd_ct, int first_row_mode,
                            double first_row_factor, double s_w, double d_s, int m, double f_y2,
                            Dst_DIN_Result* r) {
  const Dst_DIN_Load_Area& s = r->area;
  const double d_chk = Dst_DIN_Check_Depth(s);
  const double f_yd = F_yd(g);
  const bool footing = g->slab_kind == DST_SLAB_FOOTING;
  const double l_h = std::min(s.l_hx, s.l_hy);
  const bool inner_haunch = s.h_h > 0.0 && l_h > 0.0;
  // A check through the haunch whose critical section lies beyond it is a
  // check of the slab at the slab's depth: its outer perimeters are checked.
  const bool slab_section = Dst_DIN_Section_Beyond_Haunch(s, r->crit.a);
  const double s_0 =
      first_row_mode == 2 ? first_row_factor * d_chk : (r->reduced_footing ? 0.3 : 0.5) * d_chk;
  r->v_rd_ct_rows = v_rd_ct;
  r->footing_outer = 0;
  double a_min = 0.0, a_max = 0.0;
  if (footing) Dst_DIN_Footing_Distances(g, &a_min, &a_max);

  int status = 1;
  int count = DST_DIN_ROWS;
  for (int k = 0; k < DST_DIN_ROWS; ++k) {
    const double a_k = k * s_w + s_0;
    const double d_k = Dst_DIN_Depth_At(s, a_k);
    Dst_DIN_Perimeter& row = r->rows[k];
    Dst_Build_DIN_Perimeter(s, g, 1, d_k, a_k, &row);
    // A row beyond the haunch lies in the slab: its areas take the slab's
    // depth, as v_Rd,ct of a section there does.
    const double d_w = Dst_DIN_Section_Beyond_Haunch(s, a_k) ? d_k : d_chk;
    Row_Values(&row, v_1, f_1, v_rd_ct, d_w, d_k, f_yd, f_y2, d_s, m, r->rho_w_min, r);

    const double a_a = 1.5 * d_k + a_k;
    bool ended = false;
    if (footing && Round_To_Decimals(a_a - a_min, 4) > 0.0) {
      r->footing_outer = Round_To_Decimals(a_a - a_max, 4) < 0.0 ? 2 : 1;
      ended = true;
    } else if (!footing && inner_haunch && !slab_section &&
               Round_To_Decimals(a_a - l_h, 4) > 0.0) {
      r->footing_outer = 1;
      ended = true;
    }
    const double u_a = Dst_Build_DIN_Perimeter(s, g, 1, d_k, a_a, &r->outer);
    Dst_Calc_DIN_Outer_Check(&r->outer_check, u_a > 0.0 ? v_1 / u_a : 0.0, r->beta, a_k, d_k, d_k,
                             v_rd_ct);
    // An outer perimeter beyond the footing or the haunch is no check.
    if (ended) {
      r->outer_check.skip = 1;
      r->outer_check.fails = 0;
    }
    r->beta_a = r->outer_check.beta_a;
    if (Round_To_Decimals(r->outer_check.v_rd_ct_a - r->outer_check.v_ed_a, 2) > 0.0 || ended) {
      count = k + 1;
      status = 0;
      break;
    }
  }
  r->row_count = count;

  // A single row gets a second one with the minimum reinforcement.
  if (count == 1) {
    const double a_0 = s_0;
    double a_1 = a_0 + 0.75 * Dst_DIN_Depth_At(s, a_0);
    if (footing && r->footing_outer) a_1 = a_0 + (a_min - a_0) / 2.0;
    const double d_1 = Dst_DIN_Depth_At(s, a_1);
    Dst_DIN_Perimeter& row = r->rows[1];
    const double u_1 = Dst_Build_DIN_Perimeter(s, g, 1, d_1, a_1, &row);
    row.v_ed = row.v_ed_dyn = row.a_sw = row.a_sw_dyn = 0.0;
    row.kappa_unlimited = row.kappa = 0.0;
    row.a_sw_min = r->rho_w_min * u_1 * (a_1 - a_0);
    row.n_spacing = static_cast<int>(std::lround(u_1 / (1.5 * d_1)));
    row.bar_count = Bars_Per_Multiple(row.a_sw_min, d_s, m);
    row.spacing_governs = 0;
    if (row.bar_count < row.n_spacing) {
      row.bar_count = row.n_spacing;
      row.spacing_governs = 1;
    }
    row.provided = Bew_Calc_Bars_Area(m * row.bar_count, d_s);
  }
  return status;
}

int Dst_Calc_DIN1045_Resistance(const Dst_Geometry_Record* g, double v, double f, double sigma_x,
                                double sigma_y, const Dst_Param_Record* params, Dst_DIN_Result* r) {
  if (!g || !params || !r) return 1;
  const Dst_DIN_Load_Area& s = r->area;
  const Dst_DIN_Params q = Dst_Get_DIN_Params(params);
  const bool footing = g->slab_kind == DST_SLAB_FOOTING;
  const bool reduced = r->reduced_footing != 0;
  const int list = Dst_Get_DIN_Message_List();

  // 1-2: stresses and perimeters.
  r->sigma_cd = (sigma_x + sigma_y) / 2.0;
  const double d_chk = Dst_DIN_Check_Depth(s);
  r->d_m = d_chk;
  const double r_crit = 1.5 * d_chk;
  const double u_1 = Dst_Build_DIN_Perimeter(s, g, 1, d_chk, r_crit, &r->crit);
  Dst_Build_DIN_Perimeter(s, g, 0, d_chk, r_crit, &r->crit_full);
  double u_3 = u_1;
  if (reduced) {
    const double a_red = r->crit_red.a;
    u_3 = Dst_Build_DIN_Perimeter(s, g, 1, d_chk, a_red, &r->crit_red);
    Dst_Build_DIN_Perimeter(s, g, 0, d_chk, a_red, &r->crit_red_full);
  }
  const Dst_DIN_Perimeter& gov = reduced ? r->crit_red : r->crit;
  const Dst_DIN_Perimeter& gov_full = reduced ? r->crit_red_full : r->crit_full;
  // A slab that does not hold the critical perimeter round the loaded area:
  // no check.
  if (r->crit.leaves_slab || gov.leaves_slab) {
    Oli_Add_Message(list, "%s",
                    Dst_Perimeter_Off_Slab_Message(std::max(r->crit.notches, gov.notches)));
    return 1;
  }
  // Openings that leave almost nothing of the perimeter: no check.
  if (Dst_DIN_Perimeter_Cut_Away(&gov, list)) return 1;
  // rho_l, kappa and v_Rd,ct take the depth at the section: inside a
  // sloped haunch less than d_m + h_H at the column face.
  const double r_g = gov.a;
  const double d_v = Dst_DIN_Depth_At(s, r_g);
  r->d_crit = d_v;
  const bool shortened = gov.x_shortened || gov.y_shortened;

  // 3: the share of a shortened perimeter.
  double v_1 = v, f_1 = f;
  r->delta_v = 0.0;
  if (q.k_q > 0.001 && shortened) {
    const double u_s = gov_full.u, u_g = gov.u;
    const double rho = u_g / ((u_s - u_g) * q.k_q + u_g);
    v_1 = rho * v;
    f_1 = rho * f;
    r->delta_v = v - v_1;
  }
  r->crit.v_ed = u_1 > 0.0 ? v_1 / u_1 : 0.0;
  r->crit.v_ed_dyn = u_1 > 0.0 ? f_1 / u_1 : 0.0;
  if (reduced) r->crit_red.v_ed = u_3 > 0.0 ? v_1 / u_3 : 0.0;

  // 4: material values.
  const Mat_Concrete_Grade& c = g->concrete;
  r->eta1 = Eta1(c);
  r->k_f = std::min(1.0, 0.5 * (1.0 + g->steel.fyk / 500000.0));
  r->crit.kappa_unlimited = 1.0 + std::sqrt(0.2 / d_v);
  r->crit.kappa = std::min(r->crit.kappa_unlimited, 2.0);
  r->rho_l_max = std::min(0.02, Dst_DIN_Rho_Material_Limit(g));

  // 5: the longitudinal reinforcement ratio.
  const bool wall_footing = Dst_DIN_Is_Wall_Footing(g);
  if (wall_footing) {
    Dst_DIN_Wall_Footing_Widths(&gov, s.c_x, &r->w_1, &r->w_2);
  } else if (footing) {
    double fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0, cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    Geo2d_Calc_Bounding_Box(g->footing.count(), g->footing.x.data(), g->footing.y.data(), &fx0,
                            &fy0, &fx1, &fy1);
    const Dst_Loaded_Area area =
        Dst_Decide_Loaded_Area(g->column_kind, g->slab_kind, 0.0, 0.0, g->b, g->h, g->depth);
    const Dst_Polygon& c = area.outline;
    Geo2d_Calc_Bounding_Box(c.count(), c.x.data(), c.y.data(), &cx0, &cy0, &cx1, &cy1);
    r->w_1 = std::min(cx0 - fx0, r_g) + std::min(fx1 - cx1, r_g) + area.c_x;
    r->w_2 = std::min(cy0 - fy0, r_g) + std::min(fy1 - cy1, r_g) + area.c_y;
  } else {
    r->w_1 = s.c_x + 2.0 * r_g;
    r->w_2 = s.c_y + 2.0 * r_g;
  }
  r->rho_x = q.a_s_x / d_v;
  r->rho_y = q.a_s_y / d_v;
  r->rho_l = std::sqrt(std::max(q.a_s_x * q.a_s_y, 0.0)) / d_v;
  r->rho_l_used = std::min(r->rho_l, r->rho_l_max);

  // 6: v_Rd,ct and v_Rd,max.
  r->v_rd_ct = Dst_DIN_VRdct(g, r, r->rho_l_used, d_v);
  r->phi = reduced ? std::max(1.2, u_3 > 0.0 ? u_1 / u_3 : 1.2) : 1.0;
  r->phi_v_rd_ct = r->phi * r->v_rd_ct;
  r->v_rd_max = 1.5 * r->phi_v_rd_ct;
  double v_rd_ct_use = r->phi_v_rd_ct;
  r->v_rd_ct_rows = v_rd_ct_use;

  // 7-8: nothing to carry, or the resistance suffices.
  const double load = reduced ? r->crit_red.v_ed : r->crit.v_ed;
  const double load_1 = Round_To_Decimals(load, 1);
  r->delta_as = r->delta_as_max = 0.0;
  r->ratio_max = 1e100;
  bool design = true;
  if (load_1 <= 1e-5) {
    r->ratio = 1e100;
    r->state = DST_DIN_NO_REINFORCEMENT;
    design = false;
  } else {
    r->ratio = Round_To_Decimals(r->phi_v_rd_ct, 1) / load_1;
    r->ratio_max = Round_To_Decimals(r->v_rd_max, 1) / load_1;
    if (r->ratio > 0.999) {
      design = false;
      r->state = DST_DIN_NO_REINFORCEMENT;
      if (r->ratio < 0.99999 && q.more_longitudinal) {
        r->rho_req = Dst_DIN_Rho_Required(g, r, reduced ? load / r->phi : load, d_v);
        r->state = DST_DIN_MORE_LONGITUDINAL;
      }
    }
  }

  if (design) {
    // 9: more longitudinal reinforcement instead of punching reinforcement.
    r->delta_as = -1.0;
    if (q.more_longitudinal) {
      r->rho_req = Dst_DIN_Rho_Required(g, r, reduced ? load / r->phi : load, d_v);
      if (Round_To_Decimals(r->rho_req - r->rho_l_max, 4) <= 0.0 &&
          (Round_To_Decimals(r->rho_req - r->rho_l_used, 4) > 0.0 ||
           Round_To_Decimals(r->rho_l_used, 4) == 0.0)) {
        r->delta_as = (r->rho_req - r->rho_l) * d_v;
        if (wall_footing) {
          Dst_DIN_Wall_Footing_Additional(r->rho_req, q.a_s_x, q.a_s_y, d_v, r->w_1, r->w_2,
                                          &r->delta_as_x, &r->delta_as_y);
        } else {
          r->delta_as_x = std::max(0.0, r->rho_req - r->rho_x) * r->w_2 * d_v;
          r->delta_as_y = std::max(0.0, r->rho_req - r->rho_y) * r->w_1 * d_v;
        }
        if (footing) Choose_Longitudinal_Bars(DST_DIN_POS_LONG_X, r->delta_as_x, r->delta_as_y);
      }
    }

    // 10: minimum ratio and bar diameter.
    const double f_ctm = Mat_Calc_Fctm(c.fck, c.lightweight ? c.density : MAT_NORMAL_DENSITY);
    r->rho_w_min = g->steel.fyk > 0.0 ? 0.6 * r->eta1 * 0.16 * f_ctm / g->steel.fyk : 0.0;
    const double d_m = s.d_m;
    r->d_s_factor = q.bent_up == 1 ? 0.08 : 0.05;
    r->d_s_max = r->d_s_factor * d_m;
    const double d_s = Bew_Next_Smaller_Diameter(r->d_s_max * (1.0 + 1e-9));
    if (d_s <= 0.0) {
      r->d_s = 0.0;
      Oli_Add_Message(list, "%s",
                      "zul. Stabdurchmesser nicht ermittelbar, da statische Nutzhöhe zu klein"_cp);
      Clear_Positions_After_Failure(true);
      return 1;
    }
    r->d_s = q.bar_diameter_max > 0.0 ? std::min(d_s, q.bar_diameter_max) : d_s;

    // 11: more longitudinal reinforcement against v_Rd,max, decided once
    // for the state and the report.
    r->v_rd_max_short = r->ratio_max <= 0.999 ? 1 : 0;
    if (r->v_rd_max_short) {
      // v_Rd,max = 1.5 k v_Rd,ct(rho) reaches the load: rho of v_Ed,crit / (1.5 k),
      // with the k of the raised resistance (1 but for a compact footing).
      r->rho_req_max = Dst_DIN_Rho_Required(g, r, load / (1.5 * r->phi), d_v);
      if (Round_To_Decimals(r->rho_req_max - r->rho_l_max, 4) <= 0.0 &&
          Round_To_Decimals(r->rho_req_max - r->rho_l_used, 4) > 0.0) {
        r->delta_as_max = (r->rho_req_max - r->rho_l) * d_v;
        r->delta_as_max_x = std::max(0.0, r->rho_req_max - r->rho_x) * r->w_2 * d_v;
        r->delta_as_max_y = std::max(0.0, r->rho_req_max - r->rho_y) * r->w_1 * d_v;
        r->v_rd_ct_rho_max = Dst_DIN_VRdct(g, r, r->rho_req_max, d_v);
        v_rd_ct_use = r->phi * r->v_rd_ct_rho_max;
        if (footing)
          Choose_Longitudinal_Bars(DST_DIN_POS_LONG_MAX_X, r->delta_as_max_x, r->delta_as_max_y);
      } else {
        r->delta_as_max = -1.0;
      }
    }
    r->v_rd_ct_rows = v_rd_ct_use;

    // 12-13: bent-up bars or stirrup rows, unless v_Rd,max stays exceeded.
    r->multiple = q.multiple;
    r->row_count = 0;
    r->state =
        Check_State(r->ratio, r->delta_as, r->v_rd_max_short, r->delta_as_max, q.more_longitudinal);
    bool rows = r->state != DST_DIN_VRDMAX_EXCEEDED;
    if (q.bent_up && rows) {
      Dst_Build_DIN_Perimeter(s, g, 1, d_chk, 0.5 * d_chk, &r->bent);
      r->bent_share = 0.0;
      Dst_Design_DIN1045_Bent_Up_Bars(g, v_1, f_1, v_rd_ct_use, &r->bent, params, r);
      rows = q.bent_up == 2 && r->bent_ratio <= 0.999;
      if (rows) r->bent.a_sw = 0.0;
    }
    if (rows) {
      const int status = Dst_Design_DIN1045_Rows(
          g, params, v_1, f_1, r->bent_share, v_rd_ct_use, q.first_row_mode, q.first_row_factor,
          d_v * q.row_spacing, r->d_s, q.multiple, q.f_y2, r);
      if (status != 0 && Is_Minus_One(r->delta_as)) {
        Oli_Add_Message(list, "Max. Anz. von Bewehrungsreihen (%d) reicht nicht aus", DST_DIN_ROWS);
        Clear_Positions_After_Failure(false);
        return status;
      }
    }
  }

  // 15: the slab beside the cut-out parts of a long loaded area.
  r->shear_region_x = r->shear_region_y = 0;
  if (r->delta_v > 0.001 && shortened) {
    const double u_s = gov_full.u, u_g = gov.u;
    const double per_m = u_s - u_g > 0.0 ? r->delta_v / (u_s - u_g) : 0.0;
    const int shift = s.outer_check ? 2 : 0;
    if (gov.y_shortened) {
      Dst_Calc_Shear_Region_DIN1045(0 + shift, g, params, per_m, r->sigma_cd, q.a_s_x);
      r->shear_region_y = 1;
    }
    if (gov.x_shortened) {
      Dst_Calc_Shear_Region_DIN1045(1 + shift, g, params, per_m, r->sigma_cd, q.a_s_y);
      r->shear_region_x = 1;
    }
  }
  return 0;
}
