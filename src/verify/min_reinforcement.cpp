// Minimum reinforcement and section results of a designed load case: the
// classification by eccentricity, the minimum of the norm (compression
// member, flexural member, other compressed cases), the governing area per
// layer, the unusual-result flags, and the lever arm, the relative depth of
// the neutral axis and the ring's effective web width for the shear design.
//
// Areas cm², Ac m², strengths MN/m² as in the material set, forces kN.
//
// Guards and choices:
// - a zero design strength of the steel gives no force-dependent minimum
//   (instead of a division by zero); a zero effective depth gives x/d 0;
// - the DIN 1045 (7.88) raise to the given minimum of a section that
//   carries one takes the minimum ratio as a share of the concrete area
//   (a raise to the bare ratio would compare a percentage with an area);
//   the section carries a minimum only with as_min_mode 1, so the
//   raise does not arise in practice.
#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "material/stbmat_values.h"
#include "nad/norm_names.h"
#include "verify/core_internal.h"
#include "verify/core_state.h"

namespace {

constexpr double kEps = kStbFloatEps;

double Steel_Fyd(const Stbmat_Set& m, int index) {
  if (!m.steel || m.steel_count < 1) return 0.0;
  return m.steel[std::min(index, m.steel_count - 1)].fyd;
}

// Step 3: the total minimum of a compression member (cm²).
double Compression_Member_Minimum(const Stb_Core& c, double n1) {
  const Stb_Verification_Record* t = c.t;
  const Stbmat_Set& m = t->materials;
  const double Ac = t->area;
  if (c.ec_zero && m.ec2->mode_min_column == 1) return m.ec2->min_column;
  if (c.oenorm) return 28.0 * Ac;
  double as = 15.0 * Ac;
  const double fcd = m.concrete[0].fcd;
  if (std::fabs(n1) >= 300.0 * Ac * fcd) {
    if (Nad_Get_Norm_Edition() == 1 && !m.edition) {
      as = 30.0 * Ac;
    } else {
      const double fyd = Steel_Fyd(m, 0);
      as = std::max(15.0 * Ac, fyd > 0.0 ? 1.5 * std::fabs(n1) / fyd : 0.0);
      if (!c.eurocode) as = std::min(as, 30.0 * Ac);
    }
  }
  return as;
}

// Width of the tension zone for the flexural minimum (cm).
double Tension_Width(const Stb_Core& c, double M) {
  const Stb_Verification_Record* t = c.t;
  switch (c.type) {
    case 3:
      return t->hf_top > 0.001 ? 2.0 * (t->h - t->hf_top) : 0.7853981633974483 * c.h;
    case 2: {
      const double below = c.h - c.zs;
      if (!(below > 0.0)) return t->b;
      const double web = std::max(below - t->hf_bottom, 0.0);
      return (web * t->b + t->bf_bottom * t->hf_bottom) / below;
    }
    case 1: {
      if (M >= 0.0 || !(c.zs > 0.0)) return t->b;
      const double web = std::max(c.zs - t->hf_top, 0.0);
      return (web * t->b + t->bf_top * t->hf_top) / c.zs;
    }
    default:
      return t->b;
  }
}

// Step 4: the flexural minimum per side (cm²).
double Flexural_Minimum(const Stb_Core& c, const Stb_Load_Case_Result& r, double M) {
  const Stb_Verification_Record* t = c.t;
  const Stbmat_Set& m = t->materials;
  const double fyd = Steel_Fyd(m, 0);
  if (c.ec_zero) {
    const Nad_EC2_Params& p = *m.ec2;
    if (p.mode_min_beam == 1) return p.min_beam;
    const double rho = std::max(fyd > 0.0 ? p.min_beam * m.concrete[0].fctm / fyd : 0.0,
                                p.min_beam_lower);
    return Tension_Width(c, M) * r.d_eff * rho;
  }
  if (c.oenorm) {
    double rho = std::max(fyd > 0.0 ? 1.22 / fyd : 0.0, 0.0028);
    const double f = m.concrete[0].fck;
    if (f > 40.0) rho *= std::min(1.0 + 0.3 * (f - 40.0) / 20.0, 1.3);
    const double d = M <= 0.001 ? c.zs : c.h - c.zs;
    return Tension_Width(c, M) * d * rho;
  }
  return 0.0;
}

// Step 5: the minimum of the other compressed cases for one side (cm²).
double Compressed_Minimum(const Stb_Core& c, double n1, double fyd) {
  const Stb_Verification_Record* t = c.t;
  const Stbmat_Set& m = t->materials;
  const double Ac = t->area;
  double as;
  if (c.eurocode && m.ec2) {
    const Nad_EC2_Params& p = *m.ec2;
    const double by_force = p.mode_min_column == 1
                                ? p.min_column
                                : (fyd > 0.0 ? p.min_column * 10.0 * std::fabs(n1) / fyd : 0.0);
    as = std::max(p.min_column_lower * Ac * 10000.0, by_force);
  } else {
    as = fyd > 0.0 ? 1.5 * std::fabs(n1) / fyd : 0.0;
    if (m.edition) as = std::max(as, 30.0 * Ac);
  }
  if (c.oenorm) as = std::max(as, 28.0 * Ac);
  return as;
}

// c(y): chord width of the circle of diameter D at depth y.
double Chord(double D, double y) {
  return 2.0 * std::sqrt(std::max(y * (D - y), 0.0));
}

// Step 9: the ring's effective web width for shear.
double Ring_Web_Width(const Stb_Core& c, Stb_Load_Case_Result& r) {
  const Stb_Verification_Record* t = c.t;
  const double D = c.h, a = t->d_bottom;
  const double x = r.xd * r.d_eff, ac = r.resultant_pos, z = r.z_ratio * r.d_eff;
  double w;
  if (x > D - a) {
    w = Chord(D, ac);
  } else if (x >= a) {
    if (c.norm == 0) {
      w = Chord(D, std::clamp(x, 0.0, D));
    } else {
      auto s = [&](double y) {
        const double q = std::clamp(1.0 - 2.0 * y / D, -1.0, 1.0);
        return D * std::sin(std::acos(q));
      };
      w = std::min(s(ac), s(D - z));
    }
  } else {
    const double y = ac + z;
    if (y >= a && y <= D - a) {
      w = Chord(D, y);
    } else {
      w = Chord(D, a);
      r.flags_a |= STB_A_RING_OUTSIDE;
    }
  }
  if (t->hf_top > 0.001) w = std::min(w, D - 2.0 * t->hf_top);
  return w;
}

void Section_Results(Stb_Core& c, int i, Stb_Load_Case_Result& r) {
  const Stb_Verification_Record* t = c.t;
  const double h = c.h, d = r.d_eff;
  const bool tension = r.eps_steel_max > kEps;
  const double small = r.eps_edge_small, large = r.eps_edge_large;
  if (small == large) {
    r.xd = tension ? 0.0 : (d > 0.0 ? h / d : 0.0);
  } else if (d > 0.0) {
    const double q = small / (small - large) * h / d;
    r.xd = std::clamp(q, 0.0, 99.0);
  } else {
    r.xd = 0.0;
  }
  const Stbmat_Set& m = t->materials;
  if (c.partial && t->xd_limit_input > 0.001 && t->xd_limit_input < 1.0 &&
      std::fabs(r.xd - m.xd_limit) < 0.001)
    r.flags_a |= STB_A_XD_LIMIT;
  if (tension) {
    const double a = r.resultant_pos < 0.001 ? 0.0 : r.resultant_pos;
    r.z_ratio = d > 0.0 ? (d - a) / d : 0.0;
  } else {
    if (c.type == 3) {
      const double R = t->h, ri = t->hf_top > 0.001 ? t->hf_top : 0.0;
      const double lever = 3.0 * kPi / 8.0 * (std::pow(R, 4) - std::pow(ri, 4)) /
                           (std::pow(R, 3) - std::pow(ri, 3));
      r.z_ratio = d > 0.0 ? lever / d : 0.0;
    } else {
      r.z_ratio = d > 0.0 ? (2.0 * h / 3.0) / d : 0.0;
    }
    r.flags_a |= STB_A_UNCRACKED;
    if (c.type == 6 && r.z_ratio < 0.001) r.z_ratio = 0.0;
  }
  if (c.type == 3) r.shear.b_w = Ring_Web_Width(c, r);
  (void)i;
}

}  // namespace

bool Stb_Core_Min_Reinforcement(Stb_Core& c, int i, double N, double M, int variant) {
  Stb_Verification_Record* t = c.t;
  const Stbmat_Set& m = t->materials;
  const Stb_Design_Load_Case& dc = c.cases[i];
  Stb_Load_Case_Result& r = c.res[i];
  const double n1 = dc.n_1;
  // 1. Classification.
  const double limit = Stb_Small_Eccentricity_Limit();
  const double e_rel = std::fabs(N) <= 0.001 ? 10.0 : 100.0 * std::fabs(M / N) / c.h;
  if (N < -0.001) {
    if (e_rel < limit) {
      r.flags_a |= STB_A_SMALL_ECC;
      r.flags_b |= STB_B_COMPRESSION_MEMBER;
    } else if (e_rel < 10.0 * limit) {
      r.flags_b |= STB_B_COMPRESSION_MEMBER;
    }
  } else if (N > 0.001 && e_rel < 0.2) {
    r.flags_a |= STB_A_SMALL_ECC_TENSION;
  }
  double dt, db;
  const int dir = Stb_Core_Direction(c, i);
  Stb_Core_Axis_Distances(c, dir, &dt, &db);
  r.d_eff = std::min(r.d_eff, c.h);
  if (r.d_eff < 0.001) r.d_eff = c.type == 3 ? c.h - db : c.h - (dt + db) / 2.0;
  // 2. Areas before the minimum and the choice of the rule.
  r.as_bottom_design = r.as_bottom;
  r.as_top_design = r.as_top;
  const long rule = std::lround(t->as_min_input);
  const bool compression_flag = (r.flags_b & STB_B_COMPRESSION_MEMBER) != 0;
  const bool tension_flag = (r.flags_a & STB_A_SMALL_ECC_TENSION) != 0;
  const bool small_areas = r.as_bottom < 0.005 && r.as_top < 0.005;
  if (c.partial && rule >= 1 && m.concrete && m.concrete_count > 0) {
    const int mk = t->min_member_kind;
    int step;
    if (mk == 3 || c.type == 6) {
      step = 3;
    } else if (c.type == 7) {
      if (rule == 3)
        step = 3;
      else if (rule == 1 && (compression_flag || tension_flag || (std::fabs(n1) > 0.001 && small_areas)))
        step = 3;
      else
        step = mk == 2 ? 5 : 4;
    } else if (mk == 2 || rule == 3) {
      step = 5;
    } else if (rule == 1 && (compression_flag || (n1 < -0.001 && small_areas))) {
      step = 5;
    } else {
      step = 4;
    }
    if (step == 4 && !(mk == 1 || (!compression_flag && !tension_flag))) step = 0;
    const bool selector = t->minimum_selector == 0 || t->minimum_selector == variant;
    double* area[2] = {&r.as_bottom, &r.as_top};
    double* applied[2] = {&r.as_min_bottom, &r.as_min_top};
    if (step == 3 && selector) {
      const double side = Compression_Member_Minimum(c, n1) / 2.0;
      for (int k = 0; k < 2; ++k) {
        *applied[k] = side;
        if (*area[k] > -0.001 && *area[k] < side) {
          *area[k] = side;
          r.flags_a |= STB_A_COLUMN_MINIMUM;
        }
      }
    } else if (step == 4 && selector) {
      const double side = Flexural_Minimum(c, r, M);
      for (int k = 0; k < 2; ++k) {
        *applied[k] = side;
        if (*area[k] > 0.01 && *area[k] < side) {
          *area[k] = side;
          r.flags_a |= STB_A_MINIMUM;
        }
      }
    } else if (step == 5) {
      const bool ring_outer_only =
          c.type == 3 && (t->hf_top <= 0.001 || std::fabs(M) <= 0.001);
      for (int k = 0; k < 2; ++k) {
        double side = Compressed_Minimum(c, n1, Steel_Fyd(m, k));
        if (ring_outer_only)
          side = k == 0 ? side : 0.0;
        else
          side /= 2.0;
        *applied[k] = side;
        if (*area[k] > -0.001 && *area[k] < side) {
          *area[k] = side;
          r.flags_a |= STB_A_COLUMN_MINIMUM;
        }
      }
    }
  }
  // 6. DIN 1045 (7.88) with a given minimum in the section.
  if (c.norm == 0 && t->as_min_mode == 0 && c.s->rho_design > 0.0) {
    const double as = t->as_min_input / 100.0 * t->area * 10000.0 / 2.0;
    if (r.as_bottom < as) r.as_bottom = as;
    if (r.as_top < as) r.as_top = as;
    r.flags_a |= STB_A_MINIMUM;
  }
  // 7. Governing areas and flags.
  if (!Stb_Core_Is_Ductility(c, i)) {
    const int layer = Stb_Core_Layer(dir);
    t->as_required[layer] = std::max(t->as_required[layer], r.as_bottom);
    t->as_required[layer + 1] = std::max(t->as_required[layer + 1], r.as_top);
  }
  const double rho = t->area > 0.0 ? (r.as_bottom + r.as_top) / (t->area * 100.0) : 0.0;
  if (rho > t->rho_max - 0.001) r.flags_a |= STB_A_RHO_MAX;
  if (!c.plate && c.type != 3) {
    const double own = r.compressed_side == 1 ? r.as_top : r.as_bottom;
    const double other = r.compressed_side == 1 ? r.as_bottom : r.as_top;
    bool unbalanced = r.compressed_side >= 0 && own < other - 0.001;
    if (c.norm == 0 && other > t->b * t->h * 0.01 + 0.001 && std::fabs(N) > 0.001 &&
        std::fabs(M / N) / t->h > 0.0035)
      unbalanced = true;
    if (unbalanced) r.flags_a |= STB_A_UNBALANCED;
  }
  // 9. Section results for the shear design.
  Section_Results(c, i, r);
  // 8. Repeat without the minimum when it governs on a stretched top edge.
  const double top_strain = r.compressed_side == 1 ? r.eps_edge_large : r.eps_edge_small;
  return (r.flags_a & STB_A_MINIMUM) && top_strain >= 0.0 && c.s->rho_design > 0.0;
}
