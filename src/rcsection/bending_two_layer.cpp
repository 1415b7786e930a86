// Two-layer bending design: the areas of the layers at z_rf_upper (layer 1)
// and z_rf_lower (layer 2) for N and M with a safety factor. Three cases by
// the line of action of N: a tension force between the layers (lever rule),
// a compression force between the layers (search over limiting planes for
// the smallest total area), and every other load (layer iteration: the plane
// with the concrete at eps_cu or the steel at eps_su, then the plane at the
// compression-zone limit with pairs of compression and tension bars).
// The layer iteration reports "nothing to carry" only without moment and
// without normal force; a normal force alone goes through its passes.
//
// Choices that keep the result on the safe side:
// - "No reinforcement" (the concrete carries the load) is returned only when
//   the plain section's capacity factor reaches the required factor (less
//   0.005): a concrete force and moment that each exceed the load's, areas
//   of opposite sign at the uniform plane, or a negative area of the layer
//   iteration do not prove it.
// - The compression-case walk also takes the planes where a layer force
//   passes zero between two steps, so that a window with both areas
//   positive between a pole and a zero of an area is not stepped over.
#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "rcsection/bending_design.h"
#include "rcsection/design_work.h"
#include "rcsection/ultimate_plane.h"

namespace {

constexpr double Group_Max_Area = 7853980.0;

double Single(double x) {
  return static_cast<double>(static_cast<float>(x));
}

void Clear_Group(Stb_Reinforcement_Group* g) {
  for (int i = 0; i < g->count; ++i) g->area[i] = 0.0;
}

void Make_Group(Stb_Reinforcement_Group* g, const Stb_Steel_Law& law, double depth) {
  g->count = 1;
  g->law = law;
  g->depth[0] = depth;
  g->max_area[0] = Group_Max_Area;
  g->area[0] = 0.0;
}

// Mirror of a section turned upside down: depth z becomes h - z.
void Mirror_Section(const Stb_Section* s, Stb_Section* m) {
  *m = *s;
  const double h = s->h;
  int n = Stb_Layer_Count(s);
  m->n_layers = n;
  for (int i = 0; i < n; ++i) {
    int j = n - 1 - i;
    m->z_top[i] = h - s->z_bot[j];
    m->z_bot[i] = h - s->z_top[j];
    m->b_top[i] = s->b_bot[j];
    m->b_bot[i] = s->b_top[j];
    Stb_Set_Width_Line(m, i);
  }
  m->z_ref = h - s->z_ref;
  m->z_rf_upper = h - s->z_rf_lower;
  m->z_rf_lower = h - s->z_rf_upper;
  m->steel[0] = s->steel[1];
  m->steel[1] = s->steel[0];
  int nb = Stb_Bar_Count(s);
  for (int i = 0; i < nb; ++i) m->bar_z[i] = h - s->bar_z[i];
}

void Fill_Strains(const Stb_Section* s, double eps_top, double eps_bot,
                  Stb_Bending_Design_Result* r) {
  r->eps_top = eps_top;
  r->eps_bot = eps_bot;
  r->eps_layer1 = Stb_Strain_At(eps_top, 0.0, eps_bot, s->h, s->z_rf_upper);
  r->eps_layer2 = Stb_Strain_At(eps_top, 0.0, eps_bot, s->h, s->z_rf_lower);
}

// Compression-case search on the working copy, mirrored for M < 0.
// Whether the plain section, whose ultimate plane (eps_top, eps_bot) has the
// capacity factor q, carries the load: q reaches the required factor (gamma,
// or for a variable factor the one of the tension layer's strain) less 0.005.
bool Plain_Section_Carries(const Stb_Section& s, double M, double gamma, double q,
                           double eps_top, double eps_bot) {
  const double z_t = M >= 0.0 ? s.z_rf_lower : s.z_rf_upper;
  const double required = std::fabs(gamma) > 1e-5
                              ? gamma
                              : Stb_Gamma_By_Strain(Stb_Strain_At(eps_top, 0.0, eps_bot, s.h, z_t));
  return q >= required - 0.005;
}

int Compression_Case(double N, double M, double gamma, Stb_Bending_Design_Result* r) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  if (M >= 0.0) return Stb_Calc_Bewehrung_Druckbereich(&w.section, N, M, gamma, r);
  if (!w.mirror_valid) {
    Mirror_Section(&w.section, &w.mirror);
    w.mirror_valid = true;
  }
  Stb_Bending_Design_Result m = *r;
  int code = Stb_Calc_Bewehrung_Druckbereich(&w.mirror, N, -M, gamma, &m);
  if (code == 0) {
    const double h = w.section.h;
    r->eps_top = m.eps_bot;
    r->eps_bot = m.eps_top;
    r->eps_layer1 = m.eps_layer2;
    r->eps_layer2 = m.eps_layer1;
    r->area_layer1 = m.area_layer2;
    r->area_layer2 = m.area_layer1;
    r->z_tension = m.z_tension >= 0.0 ? h - m.z_tension : m.z_tension;
    r->safety = m.safety;
    r->area_total = m.area_total;
  }
  return code;
}

// Layer iteration on the working copy, with the result placed in r.
// Returns 0 designed, 1 not designed.
int Layer_Iteration(double N, double M, double gamma, int fallback_code,
                    Stb_Bending_Design_Result* r) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  const Stb_Section& s = w.section;
  Stb_Reinforcement_Group g1, g2;
  Make_Group(&g1, s.steel[0], s.z_rf_upper);
  Make_Group(&g2, s.steel[1], s.z_rf_lower);
  double e = N == 0.0 ? (M >= 0.0 ? STB_UNBOUNDED : -STB_UNBOUNDED) : s.z_ref + M / N;
  bool far = e > s.z_rf_upper;
  Stb_Layer_Iteration_Out out{};
  int it = Stb_Iterate_Bewehrungslagen(&s, &g1, &g2, far, N, M, gamma, &out);
  if (it == 0) return 1;
  double A1 = g1.area[0], A2 = g2.area[0];
  if (A1 < 0.0 && A1 >= -1e-6) A1 = 0.0;
  if (A2 < 0.0 && A2 >= -1e-6) A2 = 0.0;
  if ((A1 < -1e-6 && std::fabs(A1) > A2) || (A2 < -1e-6 && std::fabs(A2) > A1)) {
    // The concrete carries the load: no reinforcement.
    double q, et, eb;
    int rc = Stb_Calc_Grenzdehnungsebene_Zweilagig(&s, N, M, 0, &q, &et, &eb);
    if (rc != 0) {
      double areas[2] = {std::max(A1, 1e-6), std::max(A2, 1e-6)};
      double depths[2] = {s.z_rf_upper, s.z_rf_lower};
      if (Stb_Calc_Grenzdehnungsebene(&s, areas, depths, 2, N, M, 0, &q, &et, &eb) != 0) return 1;
    }
    // A negative area does not prove that the concrete suffices (a load
    // that needs compression bars gives one too): without the required
    // factor this is no design.
    if (!Plain_Section_Carries(s, M, gamma, q, et, eb)) return 1;
    Fill_Strains(&s, et, eb, r);
    r->area_layer1 = r->area_layer2 = r->area_total = 0.0;
    r->safety = q;
    (void)fallback_code;
    return 0;
  }
  double eps_edge = out.eps_edge * 0.001, eps_t = out.eps_tension * 0.001;
  double z_edge = out.top ? 0.0 : s.h;
  double z_t = out.top ? s.z_rf_lower : s.z_rf_upper;
  double et = Stb_Strain_At(eps_edge, z_edge, eps_t, z_t, 0.0);
  double eb = Stb_Strain_At(eps_edge, z_edge, eps_t, z_t, s.h);
  Fill_Strains(&s, et, eb, r);
  r->area_layer1 = A1;
  r->area_layer2 = A2;
  r->area_total = A1 + A2;
  r->safety = out.gamma;
  return 0;
}

}  // namespace

int Stb_Design_Lever_Rule(const Stb_Section* sp, Stb_Bending_Design_Result* r, double N, double M,
                          double gamma) {
  const Stb_Section& s = *sp;
  const double z1 = s.z_rf_upper, z2 = s.z_rf_lower, a = s.z_ref;
  double f = std::fabs(gamma) < 1e-5 ? 1.75 : gamma;
  r->safety = f;
  double Nf = f * N, Mf = f * M;
  double eu1 = s.steel[0].eps_u, eu2 = s.steel[1].eps_u;
  r->eps_top = r->eps_layer1 = eu1;
  r->eps_bot = r->eps_layer2 = eu2;
  double s1 = Stb_Calc_Stahlspannung(&s.steel[0], &s.concrete, eu1);
  double s2 = Stb_Calc_Stahlspannung(&s.steel[1], &s.concrete, eu2);
  double F = 0.0, MF = 0.0;
  int nb = Stb_Bar_Count(&s);
  for (int i = 0; i < nb; ++i) {
    double fi = s.bar_area[i] * Stb_Calc_Stahlspannung(&s.steel[3], &s.concrete, s.steel[3].eps_u);
    F += fi;
    MF += fi * (s.bar_z[i] - a);
  }
  double R = Nf - F;
  double ep = R == 0.0 ? 99999999.0 : (Mf - MF) / R + a;
  if (R == 0.0) {
    r->area_layer1 = r->area_layer2 = 0.0;
  } else if (z2 - z1 > 0.0) {
    r->area_layer1 = (z2 - ep) * R / s1 / (z2 - z1);
    r->area_layer2 = (ep - z1) * R / s2 / (z2 - z1);
  } else {
    r->area_layer1 = R / 2.0 / s1;
    r->area_layer2 = R / 2.0 / s2;
  }
  r->area_total = r->area_layer1 + r->area_layer2;
  return 0;
}

int Stb_Calc_Bewehrung_Zweilagig(Stb_Bending_Design_Result* r, double N, double M, double gamma) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  const Stb_Section& s = w.section;
  const double z1 = s.z_rf_upper, z2 = s.z_rf_lower, a = s.z_ref;
  double e = N == 0.0 ? (M >= 0.0 ? STB_UNBOUNDED : -STB_UNBOUNDED) : a + M / N;
  if (N > 0.0 && z1 <= e && e <= z2) return Stb_Design_Lever_Rule(&s, r, N, M, gamma);
  if (N < 0.0 && z1 <= e && e <= z2) {
    int code = Compression_Case(N, M, gamma, r);
    if (code == 0) return 0;
    if (Layer_Iteration(N, M, gamma, code, r) == 0) return 0;
    return code;
  }
  if (Layer_Iteration(N, M, gamma, 0, r) == 0) return 0;
  return Compression_Case(N, M, gamma, r);
}

// ---- Layer iteration ----

double Stb_Calc_Lagenkraefte_Zweipunkt(const Stb_Section* model, double eps1, double z1,
                                       double eps2, double z2, double F,
                                       Stb_Reinforcement_Group* group, double* carried) {
  double F_b = 0.0, M_b = 0.0;
  int nb = Stb_Bar_Count(model);
  for (int i = 0; i < nb; ++i) {
    double eps = Stb_Strain_At(eps1, z1, eps2, z2, model->bar_z[i]);
    double f = Stb_Calc_Stahlspannung(&model->steel[3], &model->concrete, eps) * model->bar_area[i];
    F_b += f;
    M_b += f * model->bar_z[i];
  }
  double rest = F - F_b;
  double moment = M_b, sum = F_b;
  int n = std::clamp(group->count, 0, STB_MAX_LAYERS);
  double last_sigma = 0.0;
  for (int i = 0; i < n; ++i) {
    group->area[i] = 0.0;
    double eps = Stb_Strain_At(eps1, z1, eps2, z2, group->depth[i]);
    double sigma = Stb_Calc_Stahlspannung(&group->law, &model->concrete, eps);
    if (std::fabs(sigma) <= 1e-5) continue;
    last_sigma = sigma;
    if (rest == 0.0) continue;
    double capacity = group->max_area[i] * sigma;
    double take = std::fabs(capacity) >= std::fabs(rest) ? rest : capacity;
    group->area[i] = take / sigma;
    rest -= take;
    moment += take * group->depth[i];
    sum += take;
  }
  if (rest != 0.0 && n > 0 && last_sigma != 0.0) {
    group->area[n - 1] += rest / last_sigma;
    moment += rest * group->depth[n - 1];
    sum += rest;
  }
  *carried = sum;
  return moment;
}

double Stb_Calc_Lagenkraefte_Rand(const Stb_Section* model, double eps0, double eps_z, double z,
                                  double F, Stb_Reinforcement_Group* group, double* carried) {
  return Stb_Calc_Lagenkraefte_Zweipunkt(model, eps0, 0.0, eps_z, z, F, group, carried);
}

namespace {

struct Iteration {
  const Stb_Section* s;
  Stb_Reinforcement_Group* ten;
  Stb_Reinforcement_Group* comp;
  bool top;
  double z_e, z_t;
  double N, M, gamma;
  // Of the last evaluation.
  double g, Fc, Mc, moment, Mt;
};

// Residual (in the direction of M) of the plane through the compression
// edge at eps_e and the tension layer at eps_t.
double Residual(Iteration& it, double eps_e, double eps_t) {
  const Stb_Section* s = it.s;
  double et = Stb_Strain_At(eps_e, it.z_e, eps_t, it.z_t, 0.0);
  double eb = Stb_Strain_At(eps_e, it.z_e, eps_t, it.z_t, s->h);
  it.g = std::fabs(it.gamma) < 1e-5 ? Stb_Gamma_By_Strain(eps_t) : it.gamma;
  double Nt = it.g * it.N;
  it.Mt = it.g * (s->z_ref * it.N + it.M);
  Stb_Calc_Betonkraefte(&s->concrete, Stb_Layer_Count(s), s->z_top, s->z_bot, s->b_slope, s->b_zero,
                        et, eb, 0.0, s->h, &it.Fc, &it.Mc);
  double carried;
  double m = Stb_Calc_Lagenkraefte_Zweipunkt(s, eps_e, it.z_e, eps_t, it.z_t, Nt - it.Fc, it.ten,
                                             &carried);
  it.moment = it.Mc + m;
  return (it.top ? 1.0 : -1.0) * (it.moment - it.Mt);
}

// Regula falsi (Illinois) on one strain of the plane; true when converged.
template <typename F>
bool Regula_Falsi(F f, double x0, double f0, double x1, double f1, double* root) {
  double tol = 0.001;
  const double initial = std::fabs(f1 - f0);
  int side = 0;
  for (int step = 0; step < 10000; ++step) {
    if (std::fabs(f1 - f0) < 1e-15) return false;
    double x = x1 - f1 * (x1 - x0) / (f1 - f0);
    if (std::fabs(x) > 5e99) return false;
    double fx = f(x);
    if (std::fabs(fx) <= tol) {
      *root = x;
      return true;
    }
    if (step == 1000) tol = std::max(tol, std::min(1e-4 * initial, 1000.0 * tol));
    if ((fx > 0.0) == (f1 > 0.0)) {
      x1 = x;
      f1 = fx;
      if (side == -1) f0 /= 2.0;
      side = -1;
    } else {
      x0 = x;
      f0 = fx;
      if (side == 1) f1 /= 2.0;
      side = 1;
    }
  }
  return false;
}

// One pass with the compression edge at the top or at the bottom.
int Pass(Iteration& it, Stb_Layer_Iteration_Out* out) {
  const Stb_Section* s = it.s;
  const double ecu = Single(s->concrete.eps_cu);
  const double esu = Single(std::fabs(it.ten->law.eps_u));
  double elim = Single(it.ten->law.eps_min);
  if (elim > esu) elim = esu;
  Clear_Group(it.ten);
  Clear_Group(it.comp);
  auto finish = [&](double eps_e, double eps_t) {
    Residual(it, eps_e, eps_t);  // sets the group areas of this plane
    out->eps_edge = eps_e * 1000.0;
    out->eps_tension = eps_t * 1000.0;
    out->lever_ratio = it.Fc != 0.0 ? std::fabs(it.Mc / it.Fc) : 0.0;
    out->gamma = it.g;
    out->top = it.top ? 1 : 0;
  };
  double rA = Residual(it, ecu, esu);
  if (rA >= 0.0) {
    double r0 = Residual(it, 0.0, esu);
    if (r0 > 0.0) return 0;
    double root;
    if (!Regula_Falsi([&](double x) { return Residual(it, x, esu); }, 0.0, r0, ecu, rA, &root))
      return 0;
    finish(root, esu);
    return 1;
  }
  double rB = Residual(it, ecu, elim);
  if (rB >= 0.0) {
    double root;
    if (!Regula_Falsi([&](double x) { return Residual(it, ecu, x); }, esu, rA, elim, rB, &root))
      return 0;
    finish(ecu, root);
    return 1;
  }
  // Plane B with pairs of compression and tension bars for the missing moment.
  finish(ecu, elim);
  double missing = (it.top ? 1.0 : -1.0) * (it.Mt - it.moment);
  double z_c = it.comp->depth[0];
  double eps_c = Stb_Strain_At(ecu, it.z_e, elim, it.z_t, z_c);
  if (!(eps_c < 0.0)) return 0;
  const Stb_Steel_Law& lc = it.comp->law;
  const Stb_Steel_Law& lt = it.ten->law;
  double sc = std::min(std::fabs(eps_c) * lc.Es_c, lc.fy_c);
  double st = std::min(elim * lt.Es, lt.fy);
  double distance = std::fabs(it.z_t - z_c);
  if (!(sc > 0.0) || !(st > 0.0) || !(distance > 0.0)) return 0;
  for (int pair = 0; pair < 10002; ++pair) {
    double spare_c = it.comp->max_area[0] - it.comp->area[0];
    double spare_t = it.ten->max_area[0] - it.ten->area[0];
    double F = std::min(spare_c * sc, spare_t * st);
    if (F * distance >= missing) {
      F = missing / distance;
      it.comp->area[0] += F / sc;
      it.ten->area[0] += F / st;
      return -1;
    }
    it.comp->area[0] += F / sc;
    it.ten->area[0] += F / st;
    missing -= F * distance;
  }
  return 0;
}

}  // namespace

int Stb_Iterate_Bewehrungslagen(const Stb_Section* model, Stb_Reinforcement_Group* group1,
                                Stb_Reinforcement_Group* group2, bool tension_far_side, double N,
                                double M, double gamma, Stb_Layer_Iteration_Out* out) {
  if (std::fabs(M) < 1e-4) M = 0.0;
  Clear_Group(group1);
  Clear_Group(group2);
  *out = Stb_Layer_Iteration_Out{};
  // No moment and no force: nothing to carry. (A normal force alone still
  // goes through the passes, so that it is never reported as carried.)
  if (M == 0.0 && std::fabs(N) < 1e-5) return 1;
  Iteration it{};
  it.s = model;
  it.N = N;
  it.M = M;
  it.gamma = gamma;
  bool first_top = M > 0.0 || (M == 0.0 && tension_far_side);
  bool sides[2] = {first_top, tension_far_side};
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1 && sides[1] == sides[0]) break;
    it.top = sides[pass];
    it.ten = it.top ? group2 : group1;
    it.comp = it.top ? group1 : group2;
    it.z_e = it.top ? 0.0 : model->h;
    it.z_t = it.ten->depth[0];
    Clear_Group(group1);
    Clear_Group(group2);
    int r = Pass(it, out);
    if (r != 0) return r;
  }
  Clear_Group(group1);
  Clear_Group(group2);
  return 0;
}

// ---- Compression between the layers ----

namespace {

struct Plane_Areas {
  double A1, A2, total, Fc, Mc, gamma;
  double F1, F2;  // layer forces A * sigma: continuous where an area has a pole
  bool ok;
};

// Stress of a layer as the layer areas take it (0 replaced by 1e-10).
double Layer_Stress(const Stb_Section* s, int slot, double eps) {
  double sigma = Stb_Calc_Stahlspannung(&s->steel[slot], &s->concrete, eps);
  return sigma == 0.0 ? 1e-10 : sigma;
}

Plane_Areas Areas_Of_Plane(const Stb_Section* s, double N, double M, double gamma, double et,
                           double eb) {
  Plane_Areas p;
  double e1 = Stb_Strain_At(et, 0.0, eb, s->h, s->z_rf_upper);
  double e2 = Stb_Strain_At(et, 0.0, eb, s->h, s->z_rf_lower);
  p.gamma = std::fabs(gamma) < 1e-5 ? Stb_Gamma_By_Strain(e2) : gamma;
  Stb_Calc_Lagenflaechen(s, p.gamma * M, p.gamma * N, e1, e2, &p.Fc, &p.Mc, &p.A1, &p.A2);
  p.F1 = p.A1 * Layer_Stress(s, 0, e1);
  p.F2 = p.A2 * Layer_Stress(s, 1, e2);
  p.ok = p.A1 > -1e-6 && p.A2 > -1e-6;
  // An area within the tolerance below 0 is a layer that needs nothing, as
  // in the layer iteration: the plane's areas and total say 0 for it.
  if (p.ok) {
    p.A1 = std::max(p.A1, 0.0);
    p.A2 = std::max(p.A2, 0.0);
  }
  p.total = p.A1 + p.A2;
  return p;
}

}  // namespace

int Stb_Calc_Bewehrung_Druckbereich(const Stb_Section* s, double N, double M, double gamma,
                                    Stb_Bending_Design_Result* r) {
  const double f = std::fabs(gamma) < 1e-5 ? 2.1 : gamma;
  const double cu = s->concrete.eps_cu, c2 = s->concrete.eps_c2;
  const double h = s->h;
  if (std::fabs(M) < 1e-5) {
    r->eps_top = r->eps_bot = r->eps_layer1 = r->eps_layer2 = c2;
    r->safety = f;
    double Fc, Mc, A1, A2;
    Stb_Calc_Lagenflaechen(s, f * M, f * N, c2, c2, &Fc, &Mc, &A1, &A2);
    if (A1 >= 0.0 && A2 >= 0.0) {
      r->area_layer1 = A1;
      r->area_layer2 = A2;
      r->area_total = A1 + A2;
      return 0;
    }
    // Areas of opposite sign (given bars off the axis) do not show that the
    // section carries the load: no reinforcement only when its capacity
    // factor reaches the required one, and that factor is reported.
    // Otherwise the limiting planes are walked as for a moment.
    double q, ut, ub;
    if (Stb_Calc_Grenzdehnungsebene_Zweilagig(s, N, M, 0, &q, &ut, &ub) == 0 && q >= f - 0.005) {
      r->area_layer1 = r->area_layer2 = r->area_total = 0.0;
      r->safety = q;
      return 0;
    }
  }
  const double z2 = s->z_rf_lower;
  const double zc2 = (1.0 - (cu != 0.0 ? c2 / cu : 0.0)) * h;
  // A plane of a family by its varied strain.
  auto plane = [&](int family, double v, double* et, double* eb) {
    if (family == 1) {
      *et = cu;
      *eb = Stb_Strain_At(cu, 0.0, v, z2, h);
    } else {
      *eb = v;
      *et = Stb_Strain_At(c2, zc2, v, h, 0.0);
    }
  };
  // The varied strain between lo and hi (the layer force f_lo at lo, of the
  // other sign at hi) where the force of the layer passes zero, by bisection.
  auto zero_of_force = [&](int family, int layer, double lo, double f_lo, double hi) {
    for (int k = 0; k < 60 && std::fabs(hi - lo) > 1e-13; ++k) {
      const double mid = (lo + hi) / 2.0;
      double mt, mb;
      plane(family, mid, &mt, &mb);
      const Plane_Areas q = Areas_Of_Plane(s, N, M, gamma, mt, mb);
      const double f_mid = layer == 0 ? q.F1 : q.F2;
      if ((f_mid < 0.0) == (f_lo < 0.0)) {
        lo = mid;
        f_lo = f_mid;
      } else {
        hi = mid;
      }
    }
    return (lo + hi) / 2.0;
  };
  double best = 1e10, best_v = 0.0;
  int best_family = 0;
  Plane_Areas best_p{};
  // The ultimate plane of the plain concrete depends on the load only: it is
  // taken once, the first time a plane suggests that the concrete suffices.
  // A concrete force and moment that each exceed the load's do not prove
  // that the load lies inside the interaction diagram, so the plain section
  // is taken only when its capacity factor reaches the required factor.
  int plain = -1;  // -1 not yet evaluated, 0 not enough, 1 carries the load
  double plain_q = 0.0, plain_top = 0.0, plain_bot = 0.0;
  for (int family = 1; family <= 2; ++family) {
    double v = family == 1 ? std::fabs(s->steel[1].eps_u) : 0.0;
    Plane_Areas prev{};
    double v_prev = v;
    for (int step = 0; step < 1000000; ++step, v -= 0.0001) {
      double et, eb;
      plane(family, v, &et, &eb);
      if (family == 1 && !(eb > 0.0)) break;
      // The first plane of the eps_c2 family has eps_cu at the top up to rounding.
      if (family == 2 && (!(eb > c2 - 5e-5) || et < cu - 1e-12)) break;
      Plane_Areas p = Areas_Of_Plane(s, N, M, gamma, et, eb);
      // The concrete alone carries the load: no reinforcement.
      double e = N != 0.0 ? s->z_ref + M / N : STB_UNBOUNDED;
      double Mc_ref = p.Mc;  // about z_ref
      if (plain != 0 && e >= 0.0 && e <= h && p.Fc <= p.gamma * N && Mc_ref >= p.gamma * M) {
        if (plain < 0) {
          plain = 0;
          if (Stb_Calc_Grenzdehnungsebene_Zweilagig(s, N, M, 0, &plain_q, &plain_top, &plain_bot) ==
                  0 &&
              Plain_Section_Carries(*s, M, gamma, plain_q, plain_top, plain_bot))
            plain = 1;
        }
        if (plain == 1) {
          Fill_Strains(s, plain_top, plain_bot, r);
          r->area_layer1 = r->area_layer2 = r->area_total = 0.0;
          r->safety = plain_q;
          return 0;
        }
      }
      if (p.ok && p.total < best) {
        best = p.total;
        best_v = v;
        best_family = family;
        best_p = p;
      }
      // A layer force that changes sign between two planes passes an area
      // of zero. Where the stress of the other layer changes sign between
      // the same planes, that area runs through a pole, so a window with
      // both areas positive may lie between two planes that both have a
      // negative area: the plane of the zero is solved and taken as well.
      for (int layer = 0; step > 0 && layer < 2; ++layer) {
        const double f_prev = layer == 0 ? prev.F1 : prev.F2;
        const double f_now = layer == 0 ? p.F1 : p.F2;
        if ((f_prev < 0.0 && f_now > 0.0) || (f_prev > 0.0 && f_now < 0.0)) {
          const double root = zero_of_force(family, layer, v_prev, f_prev, v);
          double rt, rb;
          plane(family, root, &rt, &rb);
          const Plane_Areas q = Areas_Of_Plane(s, N, M, gamma, rt, rb);
          if (q.ok && q.total < best) {
            best = q.total;
            best_v = root;
            best_family = family;
            best_p = q;
          }
        }
      }
      prev = p;
      v_prev = v;
    }
  }
  if (best_family == 0) return 1;
  // Refine in steps of 1e-5 of the varied strain, on the limiting planes of
  // the family only: a step past its end (a compressed bottom edge on the
  // concrete-edge family, an edge beyond eps_cu on the eps_c2 family) would
  // leave the strain domain and overstate what the concrete carries.
  const double su = std::fabs(s->steel[1].eps_u);
  auto on_family = [&](double v, double et, double eb) {
    if (best_family == 1) return eb >= 0.0 && v <= su;
    return eb <= 0.0 && eb >= c2 && et >= cu - 1e-12;
  };
  auto total_at = [&](double v, Plane_Areas* p) {
    double et, eb;
    plane(best_family, v, &et, &eb);
    *p = Areas_Of_Plane(s, N, M, gamma, et, eb);
    return p->ok && on_family(v, et, eb) ? p->total : best + 999.0;
  };
  Plane_Areas lo, hi;
  double t_lo = total_at(best_v - 1e-5, &lo), t_hi = total_at(best_v + 1e-5, &hi);
  double dir = t_lo < t_hi ? -1e-5 : 1e-5;
  for (int k = 0; k < 100; ++k) {
    Plane_Areas p;
    double t = total_at(best_v + dir, &p);
    if (!(t < best)) break;
    best = t;
    best_v += dir;
    best_p = p;
  }
  double et, eb;
  plane(best_family, best_v, &et, &eb);
  Fill_Strains(s, et, eb, r);
  r->area_layer1 = best_p.A1;
  r->area_layer2 = best_p.A2;
  r->area_total = best_p.A1 + best_p.A2;
  r->safety = best_p.gamma;
  return 0;
}
