// Layer-set search (every layer of the work area's table gets one common
// area) and the minimum-reinforcement step of the bending design.
//
// The search starts from the planes of six strain regions ("families") and
// moves the plane along the boundary of the strain domain until the common
// area puts the section into equilibrium with the factored load:
//   0 pure tension, 1 tension layer at eps_su and 0 at the compression side,
//   2 the same with eps_cu/2, 3 eps_cu at the compression side and 0 at the
//   other, 4 eps_cu and the yield strain at the tension layer, 5 pure
//   compression at eps_c2.
// On convergence the plane written is the design plane itself, with the
// factor it was designed for. Without convergence (-2) a plane is returned
// only when it carries the load to within half a per cent.
#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "rcsection/bending_design.h"
#include "rcsection/design_work.h"
#include "rcsection/ultimate_plane.h"

namespace {

struct Set_Side {
  bool top;
  double z_a, z_b, z_s, z_c2, eps_su, eps_y;
};

Set_Side Make_Set_Side(const Stb_Design_Work& w, int n, bool top) {
  const Stb_Section& s = w.section;
  const double h = s.h, cu = s.concrete.eps_cu, c2 = s.concrete.eps_c2;
  double ratio = cu != 0.0 ? c2 / cu : 0.0;
  Set_Side side;
  side.top = top;
  side.z_a = top ? 0.0 : h;
  side.z_b = top ? h : 0.0;
  side.z_c2 = top ? (1.0 - ratio) * h : ratio * h;
  side.z_s = w.depth[Isort_Find_Extreme(n, w.depth, top ? 1 : 0)];
  side.eps_su = std::fabs(s.steel[2].eps_u);
  side.eps_y = s.steel[2].Es != 0.0 ? s.steel[2].fy / s.steel[2].Es : 0.0;
  return side;
}

void Family_Start(const Set_Side& side, const Stb_Concrete_Law& c, int family, double* ea,
                  double* eb) {
  switch (family) {
    case 0:
      *ea = *eb = side.eps_su;
      break;
    case 1:
    case 2: {
      *ea = family == 1 ? 0.0 : c.eps_cu / 2.0;
      *eb = Stb_Strain_At(*ea, side.z_a, side.eps_su, side.z_s, side.z_b);
      break;
    }
    case 3:
      *ea = c.eps_cu;
      *eb = 0.0;
      break;
    case 4:
      *ea = c.eps_cu;
      *eb =
          Stb_Strain_At(c.eps_cu, side.z_a, std::min(side.eps_y, side.eps_su), side.z_s, side.z_b);
      break;
    default:
      *ea = *eb = c.eps_c2;
      break;
  }
}

struct Set_Eval {
  double gamma, rN, rM, rel, factor, NR, MR;
};

Set_Eval Evaluate(const Stb_Design_Work& w, int n, const Set_Side& side, double N, double M,
                  double gamma, double ea, double eb) {
  const Stb_Section& s = w.section;
  double et = side.top ? ea : eb, ebt = side.top ? eb : ea;
  Set_Eval e;
  e.gamma = std::fabs(gamma) > 1e-5
                ? gamma
                : Stb_Gamma_By_Strain(Stb_Strain_At(ea, side.z_a, eb, side.z_b, side.z_s));
  double S, Sz, Sa, Nc, Mc;
  e.rN = Stb_Calc_Zusatzlagen_Faktor(&s, w.law, w.depth, n, e.gamma * N, et, ebt, &S, &Sz, &Sa, &Nc,
                                     &Mc, &e.MR, &e.factor);
  e.rM = e.MR - e.gamma * M;
  e.NR = e.gamma * N - e.rN;
  if (N != 0.0)
    e.rel = std::fabs(e.rN / (e.gamma * N));
  else
    e.rel = std::fabs(e.rN) < 1e-5 ? 0.0 : STB_UNBOUNDED;
  return e;
}

void Write_Set_Result(const Stb_Design_Work& w, int n, const Set_Side& side, double ea, double eb,
                      const Set_Eval& e, Stb_Bending_Design_Result* r) {
  const Stb_Section& s = w.section;
  r->eps_top = side.top ? ea : eb;
  r->eps_bot = side.top ? eb : ea;
  r->eps_layer1 = Stb_Strain_At(r->eps_top, 0.0, r->eps_bot, s.h, s.z_rf_upper);
  r->eps_layer2 = Stb_Strain_At(r->eps_top, 0.0, r->eps_bot, s.h, s.z_rf_lower);
  r->safety = e.gamma;
  r->area_layer1 = r->area_layer2 = e.factor;
  r->area_total = n * e.factor;
}

}  // namespace

int Stb_Calc_Bemessung_Lagensatz(int n, Stb_Bending_Design_Result* result, double N, double M,
                                 double gamma) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  n = std::clamp(n, 0, STB_MAX_LAYERS);
  if (n == 0) return 1;
  const Stb_Section& s = w.section;
  for (int i = 0; i < n; ++i) w.law[i] = s.steel[2];
  const double h = s.h;
  const double a = s.z_ref;
  double e = N == 0.0 ? STB_UNBOUNDED : a + M / N;
  double top_edge = Stb_Layer_Count(&s) > 0 ? s.z_top[0] : 0.0;
  double bottom_edge = Stb_Layer_Count(&s) > 0 ? s.z_bot[Stb_Layer_Count(&s) - 1] : h;
  int order[3];
  auto set_order = [&](int f0, int f1, int f2) {
    order[0] = f0;
    order[1] = f1;
    order[2] = f2;
  };
  bool primary_top = M >= 0.0;
  if (e < top_edge || e > bottom_edge) {
    set_order(3, 2, 4);
  } else if (N <= 0.0 && std::fabs(M) < 1e-5) {
    set_order(5, 4, 3);
  } else if (N <= 0.0 && std::fabs(M / N) < 0.05) {
    set_order(3, 5, 4);
  } else if (N <= 0.0) {
    Set_Side side = Make_Set_Side(w, n, primary_top);
    Set_Eval trial = Evaluate(w, n, side, N, M, gamma, s.concrete.eps_c2, s.concrete.eps_c2);
    // Reinforcement needed even at pure compression: the plane lies near it.
    if (trial.factor > 0.0)
      set_order(3, 5, 4);
    else
      set_order(4, 3, 5);
  } else if (std::fabs(M / (N * h)) > 0.01 &&
             std::min(std::fabs(e - top_edge), std::fabs(bottom_edge - e)) < 0.3 * h) {
    set_order(2, 1, 3);
  } else if (std::fabs(M / (N * h)) > 0.01) {
    set_order(1, 0, 2);
  } else {
    set_order(0, 1, 2);
  }
  const int attempts = n == 1 ? 2 : 6;
  bool have_best = false;
  double best_score = STB_UNBOUNDED, best_a = 0.0, best_b = 0.0;
  Set_Side best_side{};
  Set_Eval best_eval{};
  for (int attempt = 0; attempt < attempts; ++attempt) {
    int family = order[attempt % 3];
    Set_Side side = Make_Set_Side(w, n, attempt < 3 ? primary_top : !primary_top);
    double ea, eb;
    Family_Start(side, s.concrete, family, &ea, &eb);
    Set_Eval ev = Evaluate(w, n, side, N, M, gamma, ea, eb);
    double step = 0.0001;
    // Start towards the smaller moment residual.
    {
      double ta = ea, tb = eb;
      Stb_Next_Grenzdehnung(&ta, &tb, side.z_a, side.z_s, side.z_b, side.z_c2, side.eps_su,
                            s.concrete.eps_c2, s.concrete.eps_cu, -step);
      Set_Eval t = Evaluate(w, n, side, N, M, gamma, ta, tb);
      step = std::fabs(t.rM) < std::fabs(ev.rM) ? -step : step;
    }
    int k = 0;
    for (; k < 1000; ++k) {
      double score = ev.rel + std::fabs(ev.rM);
      if (ev.rel < 0.0025 && std::fabs(ev.rM) < 0.0025) {
        Write_Set_Result(w, n, side, ea, eb, ev, result);
        return 0;
      }
      // A plane is kept for the -2 return only when it carries the load to
      // within half a per cent: a plane that balances N alone (a common
      // area of 0 included) would report too little reinforcement.
      if (ev.rel < 0.0025 && std::fabs(ev.rM) <= 0.005 * std::fabs(ev.gamma * M) + 0.0025 &&
          score < best_score) {
        have_best = true;
        best_score = score;
        best_a = ea;
        best_b = eb;
        best_side = side;
        best_eval = ev;
      }
      double dot = ev.NR * N + ev.MR * M;
      double cross = N * ev.MR - M * ev.NR;
      if (std::fabs(std::atan2(cross, dot)) * 57.29577951308232 > 15.0 && k > 0) break;
      if (k >= 500) {
        double cap = std::max((1000 - k) * 1e-7, 1e-12);
        if (std::fabs(step) > cap) step = step > 0.0 ? cap : -cap;
      }
      double na = ea, nb = eb;
      int rc = Stb_Next_Grenzdehnung(&na, &nb, side.z_a, side.z_s, side.z_b, side.z_c2, side.eps_su,
                                     s.concrete.eps_c2, s.concrete.eps_cu, step);
      if (rc == 1) break;
      Set_Eval next = Evaluate(w, n, side, N, M, gamma, na, nb);
      if ((next.rM > 0.0) != (ev.rM > 0.0) && next.rM != 0.0 && ev.rM != 0.0) {
        // Passed the root: back half way with the direction reversed.
        ea = na;
        eb = nb;
        ev = next;
        step *= -0.5;
        continue;
      }
      if (std::fabs(next.rM) > std::fabs(ev.rM) && (rc == -1 || rc == -2)) break;
      ea = na;
      eb = nb;
      ev = next;
      if (rc == -1 || rc == -2) step = -step;
    }
    if (n == 2 && family == 1 && k > 500) {
      Stb_Section copy = w.section;
      Stb_Bending_Design_Result two = *result;
      int code = Stb_Calc_Biegebemessung_Zweilagig(&copy, &two, N, M, gamma);
      if (code > 0) return code;
      double area = std::max(two.area_layer1, two.area_layer2);
      *result = two;
      result->area_layer1 = result->area_layer2 = area;
      result->area_total = 2.0 * area;
      return -1;
    }
  }
  if (have_best) {
    Write_Set_Result(w, n, best_side, best_a, best_b, best_eval, result);
    return -2;
  }
  return 1;
}

int Stb_Apply_Mindestbewehrung(const Stb_Section* s, double* areas, const double* depths,
                               int index1, int index2, int n, double N, double M, int mode,
                               double gamma, Stb_Bending_Design_Result* result) {
  n = std::clamp(n, 0, STB_MAX_LAYERS);
  if (n == 0) return 0;
  const double rho = s->rho_design * 0.01;
  double Ac = 0.0;
  int nl = Stb_Layer_Count(s);
  for (int i = 0; i < nl; ++i)
    Ac += (s->z_bot[i] - s->z_top[i]) * (s->b_top[i] + s->b_bot[i]) / 2.0;
  double Ad = 0.0;
  for (int i = 0; i < n; ++i) Ad += areas[i];
  double Ag = 0.0;
  int nb = Stb_Bar_Count(s);
  for (int i = 0; i < nb; ++i) Ag += s->bar_area[i];
  if (!(Ac > 0.0) || rho <= (Ad + Ag) / Ac) return 0;
  double weight[STB_MAX_LAYERS];
  for (int i = 0; i < n; ++i) {
    if (std::fabs(Ad) >= 1e-5)
      weight[i] = areas[i] / Ad;
    else if (mode == 1 || mode == 2 || mode == 3 || M == 0.0)
      weight[i] = 1.0 / n;
    else
      weight[i] = (M > 0.0 ? i == index2 : i == index1) ? 1.0 : 0.0;
  }
  double trial[STB_MAX_LAYERS];
  for (int i = 0; i < n; ++i) trial[i] = weight[i] * (rho * Ac - Ag);
  double c = 0.0, et = 0.0, eb = 0.0;
  int rc = Stb_Calc_Grenzdehnungsebene(s, trial, depths, n, N, M, mode, &c, &et, &eb);
  double required;
  if (std::fabs(gamma) > 1e-5) {
    required = gamma;
  } else {
    int idx = M < 0.0 ? index1 : index2;
    required = Stb_Gamma_By_Strain(Stb_Strain_At(et, 0.0, eb, s->h, depths[idx]));
  }
  double rho_r = (rc != 0 || std::fabs(c) <= 1e-5) ? 0.0 : rho * required / c;
  double Ar = rho_r * Ac - Ag;
  if (Ar > Ad) {
    for (int i = 0; i < n; ++i) areas[i] = weight[i] * Ar;
    if (rc == 0) {
      double q, t, b;
      rc = Stb_Calc_Grenzdehnungsebene(s, areas, depths, n, N, M, mode, &q, &t, &b);
      if (rc == 0) {
        result->safety = q;
        result->eps_top = t;
        result->eps_bot = b;
        result->eps_layer1 = Stb_Strain_At(t, 0.0, b, s->h, depths[index1]);
        result->eps_layer2 = Stb_Strain_At(t, 0.0, b, s->h, depths[index2]);
        result->flags |= STB_RESULT_MINIMUM;
      }
    }
  }
  return rc;
}
