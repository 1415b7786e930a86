// Torsion of the current-code design on the thin-walled equivalent section:
// wall thickness, core, wall force (before the strut angle is found), then
// the torsion strut resistance, the check whether torsion needs design, the
// torsion stirrups and longitudinal bars and the V-T interaction.
#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "rcsection/shear_context.h"
#include "rcsection/shear_design.h"

namespace {

// Carries torsion on a thin-walled substitute section, in two stages that share the context c.
// Stb_Torsion_Section must come first: it fixes wall thickness, core area and perimeter and leaves
// the wall force V_tw in c. Stb_Torsion_Design then relies on these and on the strut angle, strut
// term and shear resistances found in between. Results go to the record c.r in its own units,
// while failures and special cases are reported as bits in c.bits.
constexpr double Deg = 57.29577951308232;

// With vertical stirrups, cot = 1 gives 0.5 and cot = 2 gives 0.4: flatter struts resist less.
double Strut_Of(const Stb_Shear_Context& c, double cot) {
  return std::min((cot + c.a.cot) / (1.0 + cot * cot), c.cap);
}

// T_Rd,max for the strut term (N mm).
double T_Rd_Max(const Stb_Shear_Context& c, double strut) {
  const Stb_Shear_Material& m = c.m;
  if (m.ec2) {
    double nu =
        m.mode_nu == 1 ? m.nu_t * m.alpha_cw * m.hs : (1.0 - m.fck / 250.0) * m.alpha_cw * m.nu_t;
    return 2.0 * nu * m.eta1 * m.fcd * c.A_k * c.t_eff * strut;
  }
  // For oe the factor is 0.55 at fck = 30 and stays at 0.5 from fck = 40 upward.
  double nu1 = m.oe ? std::max(0.7 - m.fck / 200.0, 0.5) : m.nu1 * m.alpha_cw;
  double factor = m.oe ? 1.0 : 0.7;
  return factor * 2.0 * nu1 * m.eta1 * m.fcd * c.A_k * c.t_eff * strut;
}

void Clear_Torsion(Stb_Shear_Record* r) {
  for (int i = 0; i < 3; ++i) r->a_sw_T[i] = r->A_sl_T[i] = 0.0;
}

}  // namespace

void Stb_Torsion_Section(Stb_Shear_Context& c) {
  if (!c.torsion) return;
  Stb_Shear_Record* r = c.r;
  const Stb_Shear_Material& m = c.m;
  double t;
  // A thickness given in the record wins over the code rules. Record lengths are in cm, the
  // context works in mm.
  if (r->t_ef > 0.001) {
    t = 10.0 * r->t_ef;
  } else if (m.ec2 && !m.annex && !m.ec2_second) {
    // Area over perimeter: 30 by 60 cm gives 100 mm, and for a full circle it is ro / 2.
    t = c.ring ? c.ro / 2.0 : 10.0 * r->b_w * r->h / (2.0 * (r->b_w + r->h));
  } else if (m.oe) {
    t = c.ring ? c.ro / 3.0 : 10.0 * std::min(r->b_w, r->h) / 6.0;
  } else {
    t = c.ring ? 2.0 * 10.0 * r->a_bottom : 10.0 * (r->a_top + r->a_bottom);
  }
  double lever;
  if (c.ring) {
    if (c.ri > 0.0) t = std::min(t, c.ro - c.ri);
    double x = c.ro;
    // Wall and core diameter change places when the wall exceeds the radius: ro = 100 and t = 120
    // leave t = 80 and rk = 60.
    if (m.din && t > x) t = 2.0 * x - t;
    double rk = x - t / 2.0;
    c.A_k = kPi * rk * rk;
    c.u_k = 2.0 * kPi * rk;
    lever = kPi * rk;
    r->core_size = 2.0 * rk / 10.0;
  } else {
    double bp = c.b, hp = c.h;
    if (r->form == 4) {
      bp = 10.0 * (r->b_w + r->b_top) / 2.0;
      double walls[4] = {r->t_wall_1, r->t_wall_2, r->t_wall_3, r->t_wall_4};
      bool all = true;
      double thinnest = 1e100;
      for (double w : walls) {
        all = all && w > 0.001;
        thinnest = std::min(thinnest, w);
      }
      // The thinnest wall limits t only when all four are given; a zero among them means unknown,
      // not thin.
      if (all) t = std::min(t, 10.0 * thinnest);
    }
    double bk = bp - t;
    // The same exchange for a rectangle: a width of 300 with t = 200 ends as t = 100 and bk = 200.
    // It must precede hk, which uses the final t.
    if (m.din && t > std::min(bp, hp) / 2.0) std::swap(bk, t);
    double hk = hp - t;
    c.A_k = bk * hk;
    c.u_k = 2.0 * (bk + hk);
    lever = hk;
    r->core_size = hk / 10.0;
  }
  c.t_eff = t;
  r->t_ef = t / 10.0;
  c.lever = lever;
  // Without a usable core the divisions below would fail, so the wall force falls back to the full
  // shear force and the design stage only clears its results.
  if (c.A_k < 0.001 || c.u_k < 0.001 || t <= 0.0) {
    c.no_core = true;
    c.bits |= STB_SHEAR_TORSION;
    c.V_T = 0.0;
    c.V_tw = c.V_Ed;
    r->V_wall[0] = 0.001 * c.V_tw;
    return;
  }
  c.V_T = c.T_Ed * lever / (2.0 * c.A_k);
  // The wall takes the shear force in the proportion of its thickness to the width.
  c.V_tw = c.V_T + c.V_Ed * t / c.b;
  r->V_wall[0] = 0.001 * c.V_tw;
}

void Stb_Torsion_Design(Stb_Shear_Context& c) {
  if (!c.torsion) return;
  Stb_Shear_Record* r = c.r;
  const Stb_Shear_Material& m = c.m;
  if (c.no_core) {
    Clear_Torsion(r);
    return;
  }
  double TRd = T_Rd_Max(c, c.strut);
  r->T_Rd_max = 1e-6 * TRd;
  // Torsion that needs no design beside the shear force.
  if (c.V_Ed > 0.001 && !(c.bits & STB_SHEAR_STRUT)) {
    bool none;
    if ((m.din || m.annex) && !m.oe) {
      // For b = 300 mm and V_Ed = 90 kN the first test allows 6 kNm; the second then needs V_Rd_c
      // of about 180 kN.
      none = c.T_Ed < c.V_Ed * c.b / 4.5 + 0.001 && c.V_Ed + 4.5 * c.T_Ed / c.b < c.V_Rd_c + 0.001;
    } else {
      double TRdc = 2.0 * c.A_k * c.t_eff * m.f_ctd;
      none = TRdc > 0.0 && c.V_Rd_c > 0.0 && c.T_Ed / TRdc + c.V_Ed / c.V_Rd_c < 1.001;
    }
    if (none) {
      c.bits |= STB_SHEAR_TORSION_MINIMUM;
      Clear_Torsion(r);
      return;
    }
  }
  if (c.uncracked) {
    c.bits |= STB_SHEAR_TORSION_UNCRACKED | STB_SHEAR_TORSION;
    return;
  }
  if (c.T_Ed > TRd + 0.01e6) {
    bool solved = false;
    // Steepening the strut only helps while it is flat and its term lies below the cap.
    if (c.cot > 1.2 && c.strut < c.cap && TRd > 0.0) {
      double t45 = TRd / c.strut * Strut_Of(c, 1.0);
      double ratio = c.T_Ed / t45;
      // For vertical stirrups the resistance follows sin(2 theta), with its peak t45 at 45
      // degrees. A ratio of 0.8 gives theta = 26.57 degrees, cot = 2.
      double theta = ratio > 1.0 ? 45.0 / Deg : 0.5 * std::asin(ratio);
      double cot = 1.0 / std::tan(theta);
      double strut = ratio > 1.0 ? 0.5 : Strut_Of(c, cot);
      double T_new = TRd / c.strut * strut;
      if (T_new >= c.T_Ed - 0.01e6 && cot <= c.cot_hi && strut <= c.cap) {
        c.cot = cot;
        c.bits |= STB_SHEAR_ANGLE_SOLVED;
        r->theta = std::atan(1.0 / c.cot) * Deg;
        // The shear part again with the new angle.
        Stb_Shear_Strut(c);
        Stb_Shear_Reinforcement(c);
        // The resistance has to be taken again, since the rerun works on the changed context.
        TRd = T_Rd_Max(c, c.strut);
        r->T_Rd_max = 1e-6 * TRd;
        solved = true;
      }
    }
    if (!solved) {
      c.bits |= STB_SHEAR_TORSION;
      return;
    }
  }
  // Factor 10 turns mm²/mm into cm²/m; the longitudinal steel below becomes cm² through the
  // perimeter in m.
  r->a_sw_T[0] = 10.0 * c.T_Ed / (2.0 * c.A_k * c.fywd * c.cot);
  r->A_sl_T[0] = r->a_sw_T[0] * c.cot * c.cot * c.u_k * 0.001;
  if (c.bits & (STB_SHEAR_STRUT | STB_SHEAR_TORSION)) return;
  double ratio = -1.0;
  if (c.V_Rd_max > 0.001 && TRd > 0.001) {
    double t = c.T_Ed / TRd, v = c.V_max / c.V_Rd_max;
    bool box = r->form == 4 && r->t_wall_1 > 0.001 && r->t_wall_2 > 0.001 && r->t_wall_3 > 0.001 &&
               r->t_wall_4 > 0.001;
    // Solid sections add the squares, boxes the plain ratios: 0.6 and 0.7 give 0.85 or 1.3.
    if ((m.din || m.annex) && !m.oe && !box)
      ratio = t * t + v * v;
    else
      ratio = t + v;
    // An excess below one percent counts as fulfilled and is stored as 1.0; -1 means the ratio
    // wasn't formed.
    if (ratio >= 1.01)
      c.bits |= STB_SHEAR_INTERACTION;
    else if (ratio > 1.0)
      ratio = 1.0;
  }
  for (int i = 0; i < c.nsub && i < 3; ++i) r->interaction[i] = ratio;
}
