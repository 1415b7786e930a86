// Section set-up of the verification core: the elastic section values of the
// shape, the bar layers of the strain-plane solvers, the extra steel values,
// the ductility (robustness) cases and the capacity values of a confined
// ring column; and the per-case choice of the bar layers of a direction.
//
// Choices of the set-up:
// - the ring keeps the reference axis at the centre of its layered stack
//   (the stack is widened slightly for an equal area; its centre lies a
//   fraction of a per mille below the given radius), so that the bars sit
//   symmetric in the concrete;
// - ductility cases need as many design cases as layers; a centroid at an
//   edge gives a ductility moment of 0 instead of a division by zero;
// - a spiral pitch of 0 gives a spiral value of 0.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/math_constants.h"
#include "verify/core_internal.h"
#include "verify/core_state.h"

namespace {

struct Values {
  double I = 0.0, zs = 0.0;
  bool ok = false;
};

struct Part {
  double area, centroid_from_bottom, own;  // own: b·t³/12
};

Values Parallel_Axis(const Part* parts, int n) {
  Values v;
  double A = 0.0, S = 0.0;
  for (int i = 0; i < n; ++i) {
    if (!(parts[i].area > 0.0)) return v;
    A += parts[i].area;
    S += parts[i].area * parts[i].centroid_from_bottom;
  }
  const double zb = S / A;
  double I = 0.0;
  for (int i = 0; i < n; ++i) {
    const double e = zb - parts[i].centroid_from_bottom;
    I += parts[i].area * e * e + parts[i].own;
  }
  v.I = I * 0.0001;
  v.zs = zb;  // from the bottom; turned below
  v.ok = true;
  return v;
}

Values Section_Values(const Stb_Verification_Record* t) {
  const double h = t->h, b = t->b;
  constexpr double twelfth = 0.08333333333333333;
  Values v;
  switch (t->section_type) {
    case 0:
    case 5:
    case 6:
    case 7:
      if (h > 0.0 && b > 0.0) {
        v.I = h * h * b * h * 8.333333333333334e-06;
        v.zs = h / 2.0;
        v.ok = true;
      }
      return v;
    case 1: {
      const double hf = t->hf_top, bf = t->bf_top;
      const Part parts[2] = {{bf * hf, h - hf / 2.0, bf * hf * hf * hf * twelfth},
                             {b * (h - hf), (h - hf) / 2.0, b * std::pow(h - hf, 3) * twelfth}};
      v = Parallel_Axis(parts, 2);
      break;
    }
    case 2: {
      const double ht = t->hf_top, bt = t->bf_top, hb = t->hf_bottom, bb = t->bf_bottom;
      const double web = h - ht - hb;
      const Part parts[3] = {{bb * hb, hb / 2.0, bb * hb * hb * hb * twelfth},
                             {b * web, hb + web / 2.0, b * web * web * web * twelfth},
                             {bt * ht, h - ht / 2.0, bt * ht * ht * ht * twelfth}};
      v = Parallel_Axis(parts, 3);
      break;
    }
    case 3: {
      const double r = h, ri = t->hf_top;
      if (r > 0.0) {
        v.zs = r;
        if (ri >= 0.001)
          v.I = (std::pow(2.0 * r, 4) - std::pow(2.0 * ri, 4)) * 4.908738521234052e-06;
        else
          v.I = r * r * r * r * 7.853981633974483e-05;
        v.ok = true;
      }
      return v;
    }
    default:
      return v;
  }
  if (v.ok) v.zs = h - v.zs;
  return v;
}

// The ring's bar layers: the inner ring first, then 32 outer bars.
void Ring_Layers(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  Stb_Section* s = c.s;
  double* depth = Stb_Extra_Bar_Depths();
  double* area = Stb_Extra_Bar_Areas();
  const double Ao = t->as_bottom, Ai = t->as_top;
  const double ri = t->hf_top;
  int n = 0;
  if (ri > 0.0 && Ai > 0.00001 && Ao > Ai - 0.001 && Ao > 0.0) {
    const int k = std::clamp(static_cast<int>(std::lround(32.0 * Ai / Ao)), 1, 32);
    for (int j = 0; j < k; ++j, ++n) {
      depth[n] = s->z_ref + s->r_bars_inner * std::sin(j * 2.0 * kPi / k);
      area[n] = Ai / k;
    }
  }
  Stb_Outer_Ring_First() = n;
  for (int j = 0; j < 32; ++j, ++n) {
    depth[n] = s->z_ref + s->r_bars_outer * std::sin(j * kPi / 16.0);
    area[n] = Ao / 32.0;
  }
  Stb_Extra_Bar_Count() = n;
  Stb_Extra_Bar_Scale() = 0.03125;
  s->z_rf_upper = s->z_ref - s->r_bars_outer;
  s->z_rf_lower = s->z_ref + s->r_bars_outer;
}

void Ductility_Cases(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  const Stbmat_Set& m = t->materials;
  const long rule = std::lround(t->as_min_input);
  const bool wanted = c.partial && c.mode == 0 && t->design_mode != 4 && (rule == 1 || rule == 2) &&
                      !c.oenorm && !c.ec_zero;
  if (!wanted || c.n < c.layers || !m.concrete || m.concrete_count < 1) return;
  const double f = m.concrete[0].fctm;
  const double below = c.h - c.zs;
  const double m_pos = below > 0.0 ? c.I / below * f * 10.0 : 0.0;
  const double m_neg = c.zs > 0.0 ? -c.I / c.zs * f * 10.0 : 0.0;
  c.ductility_first = c.n - c.layers;
  c.ductility_count = c.layers;
  for (int j = 0; j < c.layers; ++j) {
    Stb_Design_Load_Case& d = c.cases[c.ductility_first + j];
    d.n_1 = d.n_2 = d.m_2 = d.factor_2 = d.v = d.t = 0.0;
    d.m_1 = j % 2 == 0 ? m_pos : m_neg;
  }
}

void Confinement(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  double* out = t->confined_results;
  out[0] = out[1] = out[2] = 0.0;
  const Stbmat_Set& m = t->materials;
  if (!(c.type == 3 && t->confined_column_check && c.norm == 0 && c.mode == 0)) return;
  if (!m.concrete || m.concrete_count < 1 || !(t->h > 0.0)) return;
  static constexpr double t1[4] = {1.6, 1.7, 1.8, 1.9};
  static constexpr double t2[4] = {0.42, 0.39, 0.37, 0.36};
  static constexpr double beta_s[3] = {220.0, 420.0, 500.0};
  static constexpr double beta_y[3] = {220.0, 420.0, 420.0};
  const int ci = std::clamp(m.concrete[0].grade, 1, 4) - 1;
  const int g = std::clamp(t->stirrup_steel, 0, 2);
  const double ds = t->bf_top, sw = t->bf_bottom, rk = t->b;
  const double beta_r = m.concrete[0].fcd;
  c.dk = 0.02 * rk;
  c.Ak = kPi * rk * rk * 0.0001;
  const double lambda = std::clamp(200.0 * t->hf_bottom / t->h, 10.0, 20.0);
  c.kappa = t1[ci] * 0.05 * (30.0 - lambda);
  c.spiral = sw > 0.0 ? beta_s[g] * 1000.0 * (ds * ds * c.dk * kPi * kPi / 4.0 * 1e-6) /
                            (sw * 0.01)
                      : 0.0;
  c.confined = true;
  out[0] = c.spiral;
  out[1] = beta_r * 1000.0 * (2.3 * t->area - 1.4 * c.Ak) * t2[ci];
  out[2] = beta_y[g] * 1000.0 * t2[ci];
}

}  // namespace

int Stb_Core_Direction(const Stb_Core& c, int i) {
  if (!c.plate) return 0;
  if (c.ductility_first >= 0 && i >= c.ductility_first) return (i - c.ductility_first) / 2 ? 1 : 0;
  return (i % c.expansion) >= c.expansion / 2 ? 1 : 0;
}

bool Stb_Core_Is_Ductility(const Stb_Core& c, int i) {
  return c.ductility_first >= 0 && i >= c.ductility_first;
}

void Stb_Core_Axis_Distances(const Stb_Core& c, int direction, double* d_top, double* d_bottom) {
  const Stb_Verification_Record* t = c.t;
  if (direction == 1) {
    *d_top = t->d_top_2;
    *d_bottom = t->d_bottom_2;
  } else {
    *d_top = t->d_top;
    *d_bottom = t->d_bottom;
  }
}

void Stb_Core_Select_Layers(Stb_Core& c, int i) {
  if (c.type == 3) return;  // the ring keeps its layers
  Stb_Verification_Record* t = c.t;
  Stb_Section* s = c.s;
  const int d = Stb_Core_Direction(c, i);
  if (c.plate) {
    double dt, db;
    Stb_Core_Axis_Distances(c, d, &dt, &db);
    s->z_rf_upper = dt * 0.01;
    s->z_rf_lower = (t->h - db) * 0.01;
    if (s->n_bars >= 2) {
      s->bar_z[0] = s->z_rf_lower;
      s->bar_z[1] = s->z_rf_upper;
    }
  }
  double* depth = Stb_Extra_Bar_Depths();
  double* area = Stb_Extra_Bar_Areas();
  depth[0] = s->z_rf_lower;
  depth[1] = s->z_rf_upper;
  area[0] = d == 1 ? t->as_bottom_2 : t->as_bottom;
  area[1] = d == 1 ? t->as_top_2 : t->as_top;
  Stb_Extra_Bar_Count() = 2;
  Stb_Outer_Ring_First() = 0;
  Stb_Extra_Bar_Scale() = 1.0;
}

void Stb_Core_Section_Setup(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  Stb_Section* s = c.s;
  const Values v = Section_Values(t);
  t->inertia = v.ok ? v.I : 0.0;
  t->centroid = v.ok ? v.zs : 0.0;
  c.I = t->inertia;
  c.zs = t->centroid;
  if (c.type != 3) s->z_ref = v.ok ? v.zs * 0.01 : 0.0;
  if (c.type == 3)
    Ring_Layers(c);
  else
    Stb_Core_Select_Layers(c, 0);
  double* steel = Stb_Core_Steel_Params();
  std::memset(steel, 0, 10 * sizeof(double));
  steel[0] = t->extra_steel[0];
  steel[1] = t->extra_steel[1];
  steel[2] = t->extra_steel[2];
  steel[3] = 2.0;
  double* forces = Stb_Core_Design_Forces();
  std::memset(forces, 0, 10 * sizeof(double));
  // The given minimum ratio of DIN 1045 (7.88) goes into the bending design.
  s->rho_design = (c.norm == 0 && c.mode == 0 && t->as_min_mode == 1) ? t->rho_min : 0.0;
  Ductility_Cases(c);
  Confinement(c);
}

double Stb_Core_Concrete_Resultant(const Stb_Core& c, double eps_top, double eps_bot) {
  const Stb_Section* s = c.s;
  double F = 0.0, M = 0.0;
  Stb_Calc_Betonkraefte(&s->concrete, Stb_Layer_Count(s), s->z_top, s->z_bot, s->b_slope,
                        s->b_zero, eps_top, eps_bot, 0.0, s->h, &F, &M);
  if (F == 0.0) return 0.0;
  return M / F * 100.0;
}
