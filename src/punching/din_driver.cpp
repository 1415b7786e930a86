// The DIN 1045-1 run and calculation.
//
// Choices worth knowing:
// - The load-case stresses are entered with compression positive; the DIN
//   formulas take sigma_cd with compression negative, so the signs turn here.
// - A wall end is loaded from its end face and a wall corner from its
//   corner: their free edges lie at the faces of the loaded part whatever
//   column position the input gives.
// - The load inside the critical perimeter is deducted as the report shows
//   it: half the soil pressure of a ground slab and for a footing kappa
//   times the mean soil pressure V_Ed / A_footing. A flat slab deducts
//   nothing: the soil pressure a load case may still hold from an earlier
//   ground slab is no load of this slab.
// - The areas of a circular loaded area cut at free edges include the part
//   between the centre and the edge.
// - A_crit leaves out its part beyond the file's slab outline, as the
//   perimeters do (punching/din_outline.h).
// - A footing whose critical perimeter leaves the footing is not verified
//   further; neither is its minimum reinforcement computed.
// - Nor is a load case that lifts the slab (V_Ed < 0).
// - A critical perimeter cut at a notch of the file's slab outline (the
//   outline leaves out the part in one notch) has its centroid off the
//   loaded area: beta is not taken below that of its eccentricity, the
//   Eurocode's 6.4.3 (3) with the parts u_crit counts (Dst_Beta_Of_Notch_Cut),
//   whatever the mode but the user's value, which stays.
#include "punching/din_driver.h"

#include <algorithm>
#include <cmath>

#include "base/filenames.h"
#include "base/math_constants.h"
#include "base/polygon_values.h"
#include "base/rounding.h"
#include "frame/input_data.h"
#include "frame/loaded_area.h"
#include "frame/position_header.h"
#include "frame/position_list.h"
#include "frame/sketch.h"
#include "frame/startup.h"
#include "material/bar_positions.h"
#include "oli/legend.h"
#include "oli/message_lists.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/oli_words.h"
#include "punching/beta.h"
#include "punching/din_header.h"
#include "punching/din_outline.h"
#include "punching/din_perimeter.h"
#include "punching/din_report.h"
#include "punching/din_resistance.h"
#include "punching/din_wall_footing.h"
#include "punching/min_reinforcement.h"
#include "punching/shear_regions.h"

namespace {


// Gauss-Legendre points and weights of the openings' share in A_crit.
constexpr double kGaussPoint[3] = {0.112702, 0.5, 0.887298};
constexpr double kGaussWeight[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
// A part of A_crit beyond the outline below this (m²) is the rounding of an
// outline that runs along the area's edge.
constexpr double kNoArea = 1e-10;

void Write_Abort(FILE* stream, int list) {
  Oli_Set_Left_Margin(stream, 0.0);
  Oli_Advance_Lines(stream, 3.0);
  Oli_Write_Line(stream, "%s",
                 "╬bAbbruch der Berechnung nach folgendem Fehler im Bemessungsprozeß:\n"_cp);
  if (Oli_Count_Messages(list) > 0) Oli_Write_Message_List(list, 3, stream);
}

// The distance the sketch must show round the column for one record.
double Record_Margin(const Dst_DIN_Result& r) {
  double m = r.crit.a;
  if (r.state == DST_DIN_PUNCHING_REINFORCEMENT) {
    m = std::max(m, r.outer.a);
    m = std::max(m, r.bent_outer.a);
  }
  return m;
}

// The loaded area of a check from the column (without the haunch).
void Column_Load_Area(const Dst_Geometry_Record* g, Dst_DIN_Load_Area* s) {
  const Dst_Loaded_Area area =
      Dst_Decide_Loaded_Area(g->column_kind, g->slab_kind, 0.0, 0.0, g->b, g->h, g->depth);
  // A wall gap keeps its kind (b x h, as a rectangle).
  const int kind = g->column_kind == DST_COLUMN_WALL_GAP ? DST_COLUMN_WALL_GAP : area.kind;
  s->kind = kind;
  s->c_x = area.c_x;
  s->c_y = area.c_y;
  s->e_x = s->e_y = DST_DIN_NONE;
  if (g->slab_kind != DST_SLAB_FOOTING) {
    if (Dst_Has_Free_Edge(g->position, Dst_Axis::X))
      s->e_x = g->edge_x;
    if (Dst_Has_Free_Edge(g->position, Dst_Axis::Y))
      s->e_y = g->edge_y;
  }
  if (kind == DST_DIN_WALL_END) s->e_x = 0.0;
  if (kind == DST_DIN_WALL_CORNER) s->e_x = s->e_y = 0.0;
  s->d_m = g->depth;
  s->h_h = s->l_hx = s->l_hy = s->s_x = s->s_y = 0.0;
}

double Beta(const Dst_Geometry_Record* g, const Dst_Design_Forces* f, const Dst_Param_Record* p,
            Dst_DIN_Result* r) {
  r->beta_floor = 0.0;
  switch (p->beta_mode) {
    case DST_PARAM_BETA_SYMMETRIC:
      return 1.0;
    case DST_PARAM_BETA_CONSTANT:
      return Dst_DIN_Bild_44_Beta(g);
    case DST_PARAM_BETA_EXACT: {
      // 1 + e/l_c takes the eccentricity of the column load alone; at a
      // free edge or a wall the shear is not spread round the perimeter
      // even without a moment: a wall takes its value of Bild 44, an edge
      // or corner column never less than that value.
      if (Dst_DIN_Is_Wall(g->column_kind)) {
        r->beta_floor = Dst_DIN_Bild_44_Beta(g);
        return r->beta_floor;
      }
      r->diameter = r->kind == DST_DIN_CIRCLE ? r->c_x : 2.0 * std::sqrt(r->c_x * r->c_y / kPi);
      const double v = std::fabs(f->v_ed);
      r->eccentricity = v > 0.0 ? std::hypot(f->m_ed_x / v, f->m_ed_y / v) : 0.0;
      const double beta = r->diameter > 0.0 ? 1.0 + r->eccentricity / r->diameter : 1.0;
      r->beta_eccentric = beta;
      // A footing has no free slab edge beside the column.
      if (g->position == DST_POSITION_INTERIOR || g->slab_kind == DST_SLAB_FOOTING) return beta;
      r->beta_floor = Dst_DIN_Bild_44_Beta(g);
      return std::max(beta, r->beta_floor);
    }
    case DST_PARAM_BETA_USER:
      return p->beta_value;
    default:
      return 0.0;
  }
}

// beta of a critical perimeter at the distance a cut at a notch of the slab's
// outline (Dst_DIN_Perimeter::notch_gap): its eccentricity's, with M about
// the centroid of the counted parts as far as the notch shifts it from the
// perimeter's without the outline (the load's offset and own moments) and k of Table 6.1 of the Eurocode for the loaded
// area's sides; beta in force not below it but for the user's. Nothing
// without such a cut.
void Notch_Beta(const Dst_Geometry_Record* g, const Dst_Design_Forces* f, const Dst_Param_Record* p,
                const Dst_DIN_Load_Area& s, double d, double a, Dst_DIN_Result* r) {
  r->beta_notch = 0.0;
  Dst_DIN_Perimeter crit{};
  Dst_Build_DIN_Perimeter(s, g, 1, d, a, &crit);
  if (!crit.notch_gap) return;
  const Dst_DIN_Counted_Moments c = Dst_Calc_DIN_Counted_Moments(s, g, crit);
  // The position's beta stands for its own perimeter: what the notch
  // changes is the shift of the centroid from that perimeter's.
  const Dst_DIN_Counted_Moments plain = Dst_Calc_DIN_Counted_Moments(s, g, crit, false);
  const double hx = s.c_x / 2.0, hy = (s.kind == DST_DIN_CIRCLE ? s.c_x : s.c_y) / 2.0;
  const double x[2] = {-hx, hx}, y[2] = {-hy, hy};
  r->notch_k_x = Dst_Calc_K_Factor(nullptr, 2, x, y, 1, 'x');
  r->notch_k_y = Dst_Calc_K_Factor(nullptr, 2, x, y, 0, 'y');
  r->notch_e_x = c.e_x - plain.e_x;
  r->notch_e_y = c.e_y - plain.e_y;
  r->notch_w_x = c.w_x;
  r->notch_w_y = c.w_y;
  const double m_x = f->m_ed_x - r->notch_e_y * f->v_ed;
  const double m_y = f->m_ed_y - r->notch_e_x * f->v_ed;
  r->beta_notch =
      Dst_Beta_Of_Notch_Cut(r->notch_k_x, r->notch_k_y, m_x, m_y, f->v_ed, crit.u, c.w_x, c.w_y);
  if (p->beta_mode != DST_PARAM_BETA_USER) r->beta = std::max(r->beta, r->beta_notch);
}

// The area A_crit counts, about the centre of the loaded area: within r of
// its core, the loaded area (a circle's centre, r = c_x/2 + a, else r = a)
// drawn out to the free edges of the position, and not beyond those edges.
struct Critical_Region {
  double x_lo, y_lo, x_hi, y_hi;  // the core
  double r;
  bool cut_x, cut_y;  // nothing counts left of x_lo, below y_lo
};

Critical_Region Region(const Dst_DIN_Load_Area& s, int position, double a) {
  const bool circle = s.kind == DST_DIN_CIRCLE;
  Critical_Region c{};
  c.x_hi = circle ? 0.0 : s.c_x / 2.0;
  c.y_hi = circle ? 0.0 : s.c_y / 2.0;
  c.x_lo = -c.x_hi;
  c.y_lo = -c.y_hi;
  c.r = circle ? s.c_x / 2.0 + a : a;
  c.cut_x = Dst_Has_Free_Edge(position, Dst_Axis::X);
  c.cut_y = Dst_Has_Free_Edge(position, Dst_Axis::Y);
  if (c.cut_x) c.x_lo = -s.c_x / 2.0 - s.e_x;
  if (c.cut_y) c.y_lo = -(circle ? s.c_x : s.c_y) / 2.0 - s.e_y;
  return c;
}

// Whether (x, y) lies in the region and inside the slab's outline.
bool In_Critical_Area(const Critical_Region& c, const Dst_Polygon& outline, double x, double y) {
  if ((c.cut_x && x < c.x_lo) || (c.cut_y && y < c.y_lo)) return false;
  const double dx = std::max({c.x_lo - x, x - c.x_hi, 0.0});
  const double dy = std::max({c.y_lo - y, y - c.y_hi, 0.0});
  return std::hypot(dx, dy) <= c.r && Dst_DIN_Inside_Slab(outline, x, y);
}

// The part of the region beyond the slab's outline: of its core, of the
// bands r wide along the core's sides and of the quarter discs at its
// corners, those not beyond the free edges.
double Region_Beyond_Slab(const Critical_Region& c, const Dst_Polygon& outline) {
  if (outline.count() < 3) return 0.0;
  const double r = c.r;
  auto Box = [&](double x_lo, double y_lo, double x_hi, double y_hi) {
    return Dst_DIN_Box_Beyond_Slab(outline, x_lo, y_lo, x_hi, y_hi);
  };
  auto Quarter = [&](double x, double y, int sx, int sy) {
    return Dst_DIN_Quarter_Disc_Beyond_Slab(outline, x, y, r, sx, sy);
  };
  double beyond = Box(c.x_lo, c.y_lo, c.x_hi, c.y_hi) + Box(c.x_hi, c.y_lo, c.x_hi + r, c.y_hi) +
                  Box(c.x_lo, c.y_hi, c.x_hi, c.y_hi + r) + Quarter(c.x_hi, c.y_hi, 1, 1);
  if (!c.cut_x) beyond += Box(c.x_lo - r, c.y_lo, c.x_lo, c.y_hi) + Quarter(c.x_lo, c.y_hi, -1, 1);
  if (!c.cut_y) beyond += Box(c.x_lo, c.y_lo - r, c.x_hi, c.y_lo) + Quarter(c.x_hi, c.y_lo, 1, -1);
  if (!c.cut_x && !c.cut_y) beyond += Quarter(c.x_lo, c.y_lo, -1, -1);
  return beyond > kNoArea ? beyond : 0.0;
}

// The share of opening i in the area of In_Critical_Area.
double Opening_Share(const Dst_Geometry_Record* g, const Dst_DIN_Load_Area& s,
                     const Critical_Region& c, const Dst_Polygon& outline, int i) {
  const double ox = g->opening_x[i] + Dst_DIN_Opening_Shift_X(s, g), oy = g->opening_y[i];
  if (g->opening_form[i] == 2) {
    const double d = g->opening_dim_1[i];
    double share = 0.0;
    for (int sx = -1; sx <= 1; sx += 2)
      for (int sy = -1; sy <= 1; sy += 2)
        if (In_Critical_Area(c, outline, ox + sx * d / 4.0, oy + sy * d / 4.0))
          share += kPi / 16.0 * d * d;
    return share;
  }
  const double w = g->opening_dim_1[i], t = g->opening_dim_2[i];
  double sum = 0.0;
  for (int ix = 0; ix < 3; ++ix)
    for (int iy = 0; iy < 3; ++iy) {
      const double x = ox - w / 2.0 + kGaussPoint[ix] * w;
      const double y = oy - t / 2.0 + kGaussPoint[iy] * t;
      if (In_Critical_Area(c, outline, x, y)) sum += kGaussWeight[ix] * kGaussWeight[iy];
    }
  return sum * w * t;
}

// The minimum moments of Tab. 14 and their reinforcement. The table is
// that of the German annex to the Eurocode, whose coefficients serve here.
void Min_Moments(const Dst_Geometry_Record* g, double v, Dst_DIN_Min_Moments* mm) {
  Dst_Input_Record position{};
  position.column_position = g->position;
  position.span_x = g->span_x;
  position.span_y = g->span_y;
  Dst_Min_Moment_Set set{};
  Dst_Calc_Min_Moments(&position, v, &set);
  for (int i = 0; i < 4; ++i) mm->eta[i] = set.eta[i];
  mm->b_x = set.width_x;
  mm->b_y = set.width_y;
  const double widths[2] = {mm->b_x, mm->b_y};
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(widths[k] - DST_PER_METRE) < 1e-5)
      std::snprintf(mm->width_text[k], sizeof mm->width_text[k], "%s", "(je m Plattenbreite)");
    else
      std::snprintf(mm->width_text[k], sizeof mm->width_text[k], "%8.2f", widths[k]);
  }
  const int order[4] = {DST_DIN_X_TOP, DST_DIN_X_BOTTOM, DST_DIN_Y_TOP, DST_DIN_Y_BOTTOM};
  for (int i : order) {
    mm->m[i] = mm->eta[i] * v;
    const bool top = i == DST_DIN_X_TOP || i == DST_DIN_Y_TOP;
    double lower = 0.0, upper = 0.0;
    mm->status[i] = 0;
    if (mm->m[i] > 1e-9)
      mm->status[i] = Dst_Calc_DIN_Min_Moment_Reinforcement(
          g->thickness, g->depth, &g->concrete, &g->steel, g->gamma_c, g->gamma_s,
          top ? -mm->m[i] : mm->m[i], &lower, &upper);
    mm->area[2 * i] = lower;
    mm->area[2 * i + 1] = upper;
  }
  mm->computed = 1;
}

// The verdicts of a check the calculation ran (its loaded area's width is
// judged where the area is built): punching reinforcement in a slab thinner
// than 13.3.1 allows, an outer perimeter that does not hold, and whether the
// check holds.
void Check_Verdicts(const Dst_Geometry_Record* g, const Dst_DIN_Params& q, Dst_DIN_Result* r) {
  const bool reinforced =
      !r->uplift && !r->outside_footing && r->state == DST_DIN_PUNCHING_REINFORCEMENT;
  r->thin_slab =
      reinforced && Round_To_Decimals(g->thickness - Dst_DIN_Min_Slab_Thickness(), 3) < 0.0;
  const bool outer =
      q.bent_up == 1 ? r->bent_check.fails != 0 : r->row_count > 0 && r->outer_check.fails != 0;
  r->outer_fails = reinforced && outer;
  r->verified = !r->too_wide && !r->uplift && !r->beyond_footing &&
                (r->outside_footing ||
                 (r->state != DST_DIN_VRDMAX_EXCEEDED && !r->thin_slab && !r->outer_fails));
}

// The reason a check does not hold, in the order the report meets them.
int Check_Reason(const Dst_DIN_Result& r) {
  if (r.verified) return 0;
  if (r.too_wide) return DST_DIN_LOADED_AREA_TOO_WIDE;
  if (r.uplift) return DST_DIN_UPLIFT;
  if (r.beyond_footing) return DST_DIN_AREA_BEYOND_FOOTING;
  if (r.state == DST_DIN_VRDMAX_EXCEEDED) return DST_DIN_VRDMAX_NOT_REACHED;
  if (r.outer_fails) return DST_DIN_OUTER_PERIMETER_FAILS;
  return DST_DIN_BELOW_MIN_THICKNESS;
}

}  // namespace

double Dst_DIN_Bild_44_Beta(const Dst_Geometry_Record* g) {
  if (g->column_kind == DST_COLUMN_WALL_END || g->column_kind == DST_COLUMN_WALL_GAP) return 1.35;
  if (g->column_kind == DST_COLUMN_WALL_CORNER) return 1.2;
  if (g->position == DST_POSITION_EDGE_Y || g->position == DST_POSITION_EDGE_X) return 1.4;
  if (g->position == DST_POSITION_CORNER) return 1.5;
  return 1.05;
}

int Dst_Classify_Perimeter_Position(const Dst_DIN_Load_Area& s, int slab_kind, double t) {
  if (s.kind == DST_DIN_WALL_CORNER) return DST_POSITION_CORNER;
  if (s.kind == DST_DIN_WALL_END) return DST_POSITION_EDGE_X;
  if (slab_kind == DST_SLAB_FOOTING) return DST_POSITION_INTERIOR;
  if (s.e_x > t) return t >= s.e_y ? DST_POSITION_EDGE_Y : DST_POSITION_INTERIOR;
  return s.e_y > t ? DST_POSITION_EDGE_X : DST_POSITION_CORNER;
}

double Dst_Calc_Critical_Area(const Dst_Geometry_Record* g, const Dst_DIN_Load_Area& s, double a) {
  if (!g) return 0.0;
  const int position = Dst_Classify_Perimeter_Position(s, g->slab_kind, 2.0 * a);
  const double cx = s.c_x, cy = s.c_y, ex = s.e_x, ey = s.e_y;
  double full, cut;
  if (s.kind == DST_DIN_CIRCLE) {
    const double r = cx / 2.0 + a;
    full = kPi * r * r;
    switch (position) {
      case DST_POSITION_EDGE_Y:
        cut = (cx + 2.0 * a) * (cx / 2.0 + ey) + kPi / 2.0 * r * r;
        break;
      case DST_POSITION_EDGE_X:
        cut = (cx + 2.0 * a) * (cx / 2.0 + ex) + kPi / 2.0 * r * r;
        break;
      case DST_POSITION_CORNER:
        cut = (cx / 2.0 + ey + r) * (cx / 2.0 + ex + r) - (1.0 - kPi / 4.0) * r * r;
        break;
      default:
        cut = full;
    }
  } else {
    full = 2.0 * a * (cx + cy) + cx * cy + kPi * a * a;
    switch (position) {
      case DST_POSITION_EDGE_Y:
        cut = (cx + 2.0 * cy + 2.0 * ey) * a + kPi / 2.0 * a * a + cx * cy + ey * cx;
        break;
      case DST_POSITION_EDGE_X:
        cut = (2.0 * cx + cy + 2.0 * ex) * a + kPi / 2.0 * a * a + cx * cy + ex * cy;
        break;
      case DST_POSITION_CORNER:
        cut = ex * (cy + ey) + (ex + ey + cx + cy) * a + cx * cy + ey * cx + kPi / 4.0 * a * a;
        break;
      default:
        cut = full;
    }
  }
  double area = std::min(full, cut);
  // The area taken, cut at the edges or whole, without its part beyond the
  // slab's outline and the openings' shares inside it.
  const Critical_Region c = Region(s, cut < full ? position : DST_POSITION_INTERIOR, a);
  Dst_Polygon outline;
  Dst_DIN_Slab_Outline(s, g, &outline);
  if (Dst_DIN_Slab_Holds_Box(outline, c.x_lo - (c.cut_x ? 0.0 : c.r),
                             c.y_lo - (c.cut_y ? 0.0 : c.r), c.x_hi + c.r, c.y_hi + c.r))
    outline.clear();
  area -= Region_Beyond_Slab(c, outline);
  const int n = std::clamp(g->opening_count, 0, DST_CALC_OPENINGS);
  for (int i = 0; i < n; ++i) area -= Opening_Share(g, s, c, outline, i);
  return std::max(area, 0.0);
}

int Dst_Calc_DIN_Min_Moment_Reinforcement(double h, double d, const Mat_Concrete_Grade* concrete,
                                          const Mat_Steel_Grade* steel, double gamma_c,
                                          double gamma_s, double m, double* lower, double* upper) {
  double area_upper = 0.0, area_lower = 0.0;
  const int status = Dst_Calc_Min_Moment_Reinforcement(
      1, h, d, concrete, concrete->alpha, steel, gamma_c, gamma_s, m, &area_upper, &area_lower);
  if (lower) *lower = area_lower;
  if (upper) *upper = area_upper;
  return status;
}

int Dst_DIN_Verdict(const Dst_DIN_Result* results) {
  if (!results) return 0;
  const int further = results[0].further;
  if (further > 0 && further < DST_DIN_RESULTS) {
    if (const int reason = Check_Reason(results[further])) return reason;
  }
  return Check_Reason(results[0]);
}

int Dst_Calc_DIN1045_Punching(Dst_Geometry_Record* g, Dst_Design_Forces* f, Dst_Param_Record* p,
                              Dst_DIN_Result* results, int list) {
  Dst_Set_Norm_Choice(DST_NORM_DIN1045);
  Dst_Set_DIN_Message_List(list);
  if (!g || !f || !p || !results) return 1;
  // No record of an earlier run survives a run that checks nothing.
  Dst_Reset_DIN_Result(&results[0]);
  if (g->case_count > 1) {
    Dst_Notice_Line("Noch nicht implementiert!");
    return 100;
  }
  if (g->case_count < 1) return 0;

  Bew_Init_Positions(DST_DIN_POSITIONS, Dst_Get_DIN_Bar_Positions());
  Dst_Reset_Shear_Regions();
  const Dst_DIN_Params q = Dst_Get_DIN_Params(p);
  const bool footing = g->slab_kind == DST_SLAB_FOOTING;

  int index = 0;
  bool second = false;
  for (;;) {
    // 3-5: the loaded area of this check.
    Dst_DIN_Load_Area s{};
    Column_Load_Area(g, &s);
    const double h_h = g->haunch_value;
    const double l_x = g->haunch_length_x;
    const double l_y = g->haunch_kind == DST_HAUNCH_RECT ? g->haunch_length_y : g->haunch_length_x;
    bool pending = false;
    bool haunch_area = false;  // the haunch is the loaded area
    if (Dst_Haunch_Taken(*g)) {
      const bool is_long = Dst_DIN_Haunch_Is_Long(l_x, h_h) ||
                           (g->haunch_kind == DST_HAUNCH_RECT && Dst_DIN_Haunch_Is_Long(l_y, h_h));
      if (!is_long || !second) {
        haunch_area = true;
        s.kind = g->haunch_kind == DST_HAUNCH_RECT ? DST_DIN_RECTANGLE : DST_DIN_CIRCLE;
        s.c_x += 2.0 * l_x;
        s.c_y = (s.kind == DST_DIN_CIRCLE ? s.c_x : s.c_y + 2.0 * l_y);
        if (s.e_x < DST_DIN_NONE) s.e_x -= l_x;
        if (s.e_y < DST_DIN_NONE) s.e_y -= l_y;
        if (is_long) {
          s.outer_check = 1;
          pending = true;
        }
      } else {
        index = 1;
        Dst_Reset_DIN_Result(&results[1]);
        results[0].further = 1;
        s.h_h = h_h;
        s.l_hx = l_x;
        s.l_hy = l_y;
        if (g->haunch_shape != DST_HAUNCH_STEPPED) {
          s.s_x = l_x > 1e-5 ? h_h / l_x : 0.0;
          s.s_y = l_y > 1e-5 ? h_h / l_y : 0.0;
        }
      }
    }
    Dst_DIN_Result& r = results[index];
    r.area = s;
    r.kind = s.kind;
    r.c_x = s.c_x;
    r.c_y = s.c_y;
    r.e_x = s.e_x;
    r.e_y = s.e_y;

    // 6-7: beta and the depth of the check.
    r.beta = Beta(g, f, p, &r);
    r.beta_of_mode = r.beta;
    const double d_chk = Dst_DIN_Check_Depth(s);
    r.d_m = d_chk;
    const double v_ed = std::fabs(f->v_ed);

    // A column load that lifts the slab (V_Ed < 0) is no downward load: its
    // absolute value against the top reinforcement would check the wrong
    // tension face. It is not verified; the report says so.
    bool verified = true;
    if (Round_To_Decimals(f->v_ed, 2) < 0.0) {
      r.uplift = 1;
      Dst_Build_DIN_Perimeter(s, g, 1, d_chk, 1.5 * d_chk, &r.crit);
      verified = false;
    }

    // 8: a footing whose critical perimeter leaves it, or its reduced distance.
    if (footing && verified) {
      const double r_f = (q.reduced_distance ? 1.0 : 1.5) * d_chk;
      double a_min, a_max;
      Dst_DIN_Footing_Distances(g, &a_min, &a_max);
      if (Round_To_Decimals(a_min - r_f, 4) <= 0.0) {
        r.outside_footing = 1;
        r.beyond_footing = Round_To_Decimals(a_min, 4) < 0.0;
        r.reduced_footing = q.reduced_distance;
        r.crit_red.a = 0.0;
        Dst_Build_DIN_Perimeter(s, g, 1, r_f, r_f, &r.crit);
        r.crit.haunch_inside = Round_To_Decimals(r_f - a_max, 4) < 0.0 ? 2 : 1;
        verified = false;
      } else if (Round_To_Decimals(a_min - 3.0 * d_chk, 4) < 0.0 && q.reduced_distance) {
        r.reduced_footing = 1;
        r.crit_red.a = q.half_overhang ? std::min(d_chk, 0.5 * a_min) : d_chk;
      }
    }

    if (verified) {
      // 9-10: the area inside the critical perimeter and the deduction.
      const double r_crit = 1.5 * d_chk;
      double deduction = 0.0;
      if (g->slab_kind == DST_SLAB_FLAT) {
        r.a_crit = Dst_Calc_Critical_Area(g, s, r_crit);
        r.sigma_m = 0.0;
      } else if (g->slab_kind == DST_SLAB_GROUND) {
        r.a_crit = Dst_Calc_Critical_Area(g, s, r_crit);
        r.sigma_m = f->soil_pressure;
        deduction = r.a_crit * 0.5 * r.sigma_m;
      } else {
        const double a_f =
            Calc_Polygon_Area(g->footing.count(), g->footing.x.data(), g->footing.y.data());
        if (r.reduced_footing) {
          r.a_crit = Dst_Calc_Critical_Area(g, s, r.crit_red.a);
          r.footing_area_ratio = a_f > 0.0 ? r.a_crit / a_f : 1.0;
          const double ratio = r.footing_area_ratio;
          r.kappa_footing = ratio <= 0.4 ? 1.0 : (ratio < 0.8 ? 1.0 - 1.25 * (ratio - 0.4) : 0.5);
        } else {
          r.a_crit = Dst_Calc_Critical_Area(g, s, r_crit);
          r.kappa_footing = 0.5;
        }
        r.sigma_m = a_f > 0.0 ? v_ed / a_f : 0.0;
        deduction = r.kappa_footing * r.a_crit * r.sigma_m;
      }

      // The critical perimeter cut at a notch.
      Notch_Beta(g, f, p, s, d_chk, r.reduced_footing ? r.crit_red.a : r_crit, &r);

      // 11: the reduced and increased load.
      r.v_ed_beta = (v_ed - deduction) * r.beta;
      if (Round_To_Decimals(r.v_ed_beta, 3) < 0.0) {
        Oli_Add_Message(list, "%s",
                        "nach Abzug der mittl. Bodenpressung wird Bemessungslast kleiner Null");
        return 1;
      }

      // 12: resistance and punching reinforcement.
      const int status =
          Dst_Calc_DIN1045_Resistance(g, r.v_ed_beta, f->force_4, -f->sigma_x, -f->sigma_y, p, &r);
      if (status > 0) return status;

      // 13-14: minimum moments.
      Min_Moments(g, v_ed, &r.min);
    }

    // The verdicts of this check.
    r.too_wide = haunch_area && s.kind == DST_DIN_CIRCLE &&
                 Dst_Circle_Too_Wide_For_DIN(DST_COLUMN_CIRCLE, s.c_x, g->depth);
    Check_Verdicts(g, q, &r);

    // 15: the check through a long haunch.
    if (!pending) break;
    second = true;
  }
  return Dst_DIN_Verdict(results);
}

namespace {

// The calculation records carry the first load case only, a limit of this
// program, not of the norm: a list of more cases must not read as if all
// were verified.
void Write_First_Case_Note(FILE* stream, int count) {
  if (count < 2) return;
  // Its lines run under the head's legend, whose last line may end level
  // with the sketch: a line's room above them.
  Oli_Advance_Lines(stream, 1.0);
  Oli_Write_Line(stream, "╬bHinweis:╬r Dieses Programm weist nach DIN 1045-1 nur das erste Lastkollektiv nach;"_cp);
  // The sentence's second line goes with its first: marked as following
  // from it, so that no page break falls between them.
  if (count == 2)
    Oli_Write_Conclusion(stream, "%s",
                         "das zweite Lastkollektiv der Eingabe bleibt unberücksichtigt."_cp);
  else
    Oli_Write_Conclusion(stream,
                         "die übrigen %d Lastkollektive der Eingabe bleiben unberücksichtigt."_cp,
                         count - 1);
  // The report that follows starts 0.4 cm higher up: its first line must
  // not fall on the note.
  Oli_Advance_Lines(stream, 0.3 + 0.4 / 0.38);
}

// The report's last verdict names the cases it leaves unverified. A first
// case that lifts the slab has its own verdict: no case is verified.
void Write_Unverified_Cases(FILE* stream, int count, const Dst_DIN_Result& first) {
  if (count < 2 || first.uplift) return;
  Oli_Set_Left_Margin(stream, 0.0);
  Oli_Advance_Lines(stream, 0.5);
  Oli_Write_Conclusion(stream, "╬b%s %s nicht nachgewiesen!"_cp, kOliSignArrow,
                       Dst_DIN_Unverified_Cases(count).c_str());
}

}  // namespace

int Dst_Run_DIN1045_Verification(Dst_Geometry_Record* g, Dst_Design_Forces* f, Dst_Param_Record* p,
                                 Dst_DIN_Result* results) {
  FILE* stream = Open_Position_Output_List(Dst_Get_Position_Number(), Dst_Get_Position_Name(), 1);
  if (!stream) {
    Dst_Notice_Output_List_Failure(true);
    return 1;
  }
  Oli_Set_Literature_Switch(1);
  Oli_Set_Legend_Switch(1);
  Oli_Set_Block_Line_Switch(1);
  Oli_Clear_Positions();
  Oli_Clear_Message_List(DST_DIN_MESSAGES);

  int status = Dst_Calc_DIN1045_Punching(g, f, p, results, DST_DIN_MESSAGES);
  const int further = results[0].further;
  const bool two = further > 0 && further < DST_DIN_RESULTS;
  // A check the slab refuses (its critical perimeter leaves the outline)
  // still shows what was checked: the head, the sketch and its legend.
  const bool refused_by_slab =
      results[0].crit.leaves_slab || (two && results[further].crit.leaves_slab) ||
      results[0].crit_red.leaves_slab || (two && results[further].crit_red.leaves_slab);
  if (status <= 0 || refused_by_slab) {
    double margin = Record_Margin(results[0]);
    if (two) margin = std::max(margin, Record_Margin(results[further]));
    Dst_Set_Sketch_Margin(margin);
    Oli_Clear_Legend();
    Oli_Clear_Literature();
    Dst_Print_DIN1045_Header(stream, -1, g, f, p, results);
  }
  if (status > 0) {
    Write_Abort(stream, DST_DIN_MESSAGES);
  } else if (Oli_Count_Messages(DST_DIN_MESSAGES) > 0) {
    status = 2;
    Write_Abort(stream, DST_DIN_MESSAGES);
  } else {
    const int cases = static_cast<int>(Dst_Get_Loads().rows.size());
    Write_First_Case_Note(stream, cases);
    Dst_Print_DIN1045_Report(stream, 0.0, g, f, p, results, status);
    Write_Unverified_Cases(stream, cases, results[0]);
    if (status == 0 && cases > 1) status = DST_DIN_CASES_NOT_VERIFIED;
    Oli_Set_Left_Margin(stream, 0.0);
    Oli_Set_Right_Margin(stream, 0.0);
    OLI_setFlags(stream, OLI_FLAGS_TEXT);
    Oli_Write_Legend(stream);
    Oli_Write_Literature(stream);
    OLI_setFlags(stream, OLI_FLAGS_TEXT);
  }
  Oli_Close_Bookmarks(stream);
  // A list cut short (a full disk) is no report; the old list stays.
  if (Close_Position_Output_List(stream, 1) != 0) {
    Dst_Notice_Output_List_Failure(false);
    if (status <= 0) status = 1;
  }
  return status;
}

int Dst_Run_DIN1045(Dst_Geometry_Record* geometry, Dst_Design_Forces* forces,
                    Dst_Param_Record* params) {
  return Dst_Run_DIN1045_Verification(geometry, forces, params, Dst_Get_DIN_Results());
}
