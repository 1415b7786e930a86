// Layer areas of a strain plane (the two equilibrium equations about the two
// reinforcement layers), Brent's minimum search, and the two-layer design
// that looks for the limiting plane with the smallest total area.
#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "rcsection/bending_design.h"
#include "rcsection/design_work.h"
#include "rcsection/ultimate_plane.h"

// Equilibrium turns a given strain plane into the two layer areas, and a search over limiting
// planes uses this to find the smallest total. The search first tries cases that need no scan,
// then steps from pure tension towards compression and refines around the best plane with Brent's
// method. Areas_Of links the two parts: it moves a base plane by x, fixes the safety factor,
// scales the loads and asks for the areas. Areas may come out negative, which marks a plane that
// cannot be used, so the search checks signs after each evaluation it keeps.
double Stb_Calc_Lagenflaechen(const Stb_Section* s, double M, double N, double eps1, double eps2,
                              double* Fc, double* Mc, double* A1, double* A2) {
  const double z1 = s->z_rf_upper, z2 = s->z_rf_lower, a = s->z_ref;
  int nb = Stb_Bar_Count(s);
  // The given bars carry their share first; N and M are local copies, and what remains is left for
  // the two layers and the concrete.
  for (int i = 0; i < nb; ++i) {
    double eps = Stb_Strain_At(eps1, z1, eps2, z2, s->bar_z[i]);
    double f = Stb_Calc_Stahlspannung(&s->steel[3], &s->concrete, eps) * s->bar_area[i];
    N -= f;
    M -= f * (s->bar_z[i] - a);
  }
  double s1 = Stb_Calc_Stahlspannung(&s->steel[0], &s->concrete, eps1);
  double s2 = Stb_Calc_Stahlspannung(&s->steel[1], &s->concrete, eps2);
  // A layer at zero stress would divide by zero; the tiny stress gives a huge area instead, which
  // makes the plane unattractive.
  if (s1 == 0.0) s1 = 1e-10;
  if (s2 == 0.0) s2 = 1e-10;
  double F = 0.0, Mz = 0.0;
  if (z2 > 0.0)
    Stb_Integriere_Beton(&s->concrete, Stb_Layer_Count(s), s->z_top, s->z_bot, s->b_slope,
                         s->b_zero, eps1, eps2, z1, z2, &F, &Mz);
  double zc = F != 0.0 ? Mz / F : 0.0;
  // Moments about one layer eliminate its force and give the area of the other. With N = 0, no
  // concrete force, M = 100 and layers 0.5 m apart, layer 2 carries 200 kN, so a stress of 400000
  // kN/m² needs 0.0005 m².
  double d1 = a - z1, d2 = z2 - a;
  *A1 = (-N * d2 + M + (d2 + a - zc) * F) / (-s1 * (d1 + d2));
  *A2 = (-N * d1 - M + (d1 - (a - zc)) * F) / (-s2 * (d1 + d2));
  *Fc = F;
  *Mc = Mz - a * F;
  return *A2 != 0.0 ? *A1 / *A2 : 1e10;
}

// Returns 1 only on convergence; the status is 0 then, 1 without a function and 2 when the
// iterations run out. Each output may be null, and the ends may come in either order.
int Brent_Minimum(Brent_Function f, void* context, double a, double b, double tolerance,
                  int max_iterations, double* x_out, double* f_out, double* width_out,
                  int* iterations_out, int* status_out) {
  const double c = 0.3819660112501051;
  if (a > b) std::swap(a, b);
  const double t = tolerance > 0.0 ? tolerance : 1e-6;
  double m = (a + b) / 2.0;
  auto report = [&](double x, double fx, int iterations, int status) {
    if (x_out) *x_out = x;
    if (f_out) *f_out = fx;
    if (width_out) *width_out = b - a;
    if (iterations_out) *iterations_out = iterations;
    if (status_out) *status_out = status;
  };
  if (!f) {
    report(m, 0.0, 0, 1);
    return 0;
  }
  // Seed: the midpoint and a golden-section point towards the lower end value.
  double fm = f(m, context);
  double fa = f(a, context);
  double p = m, fp = fm;
  // On the interval 0 to 1 with the lower value at 0, the second point is 0.5 - 0.382 * 0.5 =
  // 0.309. If neither end is below the midpoint, both seeds coincide there.
  if (fa < fm) {
    p = m + c * (a - m);
    fp = f(p, context);
  } else {
    double fb = f(b, context);
    if (fb < fm) {
      p = m + c * (b - m);
      fp = f(p, context);
    }
  }
  double x, fx, w, fw;
  if (fp < fm) {
    x = p, fx = fp, w = m, fw = fm;
  } else {
    x = m, fx = fm, w = p, fw = fp;
  }
  // From here on x is the best point so far, w the second best and v the one before that; the
  // parabola below goes through these three.
  double v = w, fv = fw;
  if (max_iterations <= 0) {
    report(m, fm, 0, 2);
    return 0;
  }
  double d = 0.0, e = 0.0;
  for (int iter = 0;; ++iter) {
    double mid = (a + b) / 2.0;
    double tol1 = std::fabs(x) * 1.4901161193847656e-08 + t / 3.0;
    double tol2 = 2.0 * tol1;
    // Stops once the minimum is enclosed closely enough: with x in the middle, when the interval
    // is no wider than 4 * tol1.
    if (4.0 * tol1 >= 2.0 * std::fabs(x - mid) + (b - a)) {
      report(x, fx, iter, 0);
      return 1;
    }
    if (iter >= max_iterations) {
      report(x, fx, iter, 2);
      return 0;
    }
    bool golden = true;
    if (std::fabs(e) > tol1) {
      double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double pp = (x - v) * q - (x - w) * r;
      q = 2.0 * (q - r);
      if (q > 0.0) pp = -pp;
      q = std::fabs(q);
      double e_old = e;
      e = d;
      // The parabola's step is refused if it is not shorter than half the step before last or
      // leaves the interval. Coinciding points give pp = q = 0 and are refused here too, so the
      // division is never by zero.
      if (!(std::fabs(pp) >= std::fabs(0.5 * q * e_old) || pp <= q * (a - x) ||
            pp >= q * (b - x))) {
        d = pp / q;
        double u = x + d;
        if (u - a < tol2 || b - u < tol2) d = mid > x ? tol1 : -tol1;
        golden = false;
      }
    }
    if (golden) {
      // The golden step goes into the larger part of the interval.
      e = x >= mid ? a - x : b - x;
      d = c * e;
    }
    // A trial point stays at least tol1 from x, as closer values could not be told apart reliably.
    double u = x + (std::fabs(d) >= tol1 ? d : (d > 0.0 ? tol1 : -tol1));
    double fu = f(u, context);
    // A better or equal point takes over and the old x becomes a bound; a worse one becomes a
    // bound itself, so x stays enclosed.
    if (fu <= fx) {
      if (u >= x)
        a = x;
      else
        b = x;
      v = w, fv = fw;
      w = x, fw = fx;
      x = u, fx = fu;
    } else {
      if (u < x)
        a = u;
      else
        b = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw;
        w = u, fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu;
      }
    }
  }
}

namespace {

// z_a and z_b are the depths at which the context's eps_a and eps_b apply, so side 0 has its
// compression edge at the bottom.
struct Pivot_Side {
  double z_a, z_b, z_s, z_c2, eps_su;
};

Pivot_Side Side_Of(const Stb_Section* s, int side) {
  const double h = s->h, cu = s->concrete.eps_cu, c2 = s->concrete.eps_c2;
  // With eps_c2 = -0.002, eps_cu = -0.0035 and h = 0.7, z_c2 lies 0.3 m from the compression edge
  // on either side: 0.4 for side 0 and 0.3 for side 1.
  double ratio = cu != 0.0 ? c2 / cu : 0.0;
  Pivot_Side p;
  if (side == 0) {
    p.z_a = h;
    p.z_b = 0.0;
    p.z_s = s->z_rf_upper;
    p.z_c2 = ratio * h;
  } else {
    p.z_a = 0.0;
    p.z_b = h;
    p.z_s = s->z_rf_lower;
    p.z_c2 = (1.0 - ratio) * h;
  }
  p.eps_su = std::fabs(s->steel[2].eps_u);
  return p;
}

struct Plane_Result {
  double et, eb, e1, e2, gamma, A1, A2;
};

Plane_Result Areas_Of(const Stb_Gesamtflaeche_Context& c, double x) {
  const Stb_Section* s = c.section;
  Pivot_Side p = Side_Of(s, c.side);
  // The step works on copies, so the base plane in the context stays put while Brent tries
  // different x.
  double ea = c.eps_a, eb = c.eps_b;
  Stb_Next_Grenzdehnung(&ea, &eb, p.z_a, p.z_s, p.z_b, p.z_c2, p.eps_su, s->concrete.eps_c2,
                        s->concrete.eps_cu, x);
  Plane_Result r;
  r.et = c.side == 0 ? eb : ea;
  r.eb = c.side == 0 ? ea : eb;
  r.e1 = Stb_Strain_At(r.et, 0.0, r.eb, s->h, s->z_rf_upper);
  r.e2 = Stb_Strain_At(r.et, 0.0, r.eb, s->h, s->z_rf_lower);
  double layer = c.side == 0 ? r.e1 : r.e2;
  r.gamma = std::fabs(c.gamma) > 1e-5 ? c.gamma : Stb_Gamma_By_Strain(layer);
  double Fc, Mc;
  Stb_Calc_Lagenflaechen(s, r.gamma * c.M, r.gamma * c.N, r.e1, r.e2, &Fc, &Mc, &r.A1, &r.A2);
  return r;
}

}  // namespace

double Stb_Eval_Gesamtflaeche(double x, void* context) {
  const Stb_Gesamtflaeche_Context& c = *static_cast<const Stb_Gesamtflaeche_Context*>(context);
  Plane_Result r = Areas_Of(c, x);
  // Absolute values keep a negative area from lowering the total: -0.0002 and 0.0010 count as
  // 0.0012, not 0.0008.
  return std::fabs(r.A1) + std::fabs(r.A2);
}

int Stb_Calc_Bewehrung_Minimierung(Stb_Bending_Design_Result* result, double N, double M,
                                   double gamma) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  const Stb_Section* s = &w.section;
  const double z1 = s->z_rf_upper, z2 = s->z_rf_lower;
  // Depth at which N acts: z_ref = 0.25, M = 20 and N = 200 give 0.35. A tension force between the
  // layers goes to the lever rule.
  double e = N == 0.0 ? (M >= 0.0 ? STB_UNBOUNDED : -STB_UNBOUNDED) : s->z_ref + M / N;
  if (N > 0.0 && z1 <= e && e <= z2) return Stb_Design_Lever_Rule(s, result, N, M, gamma);
  // The concrete (with the given bars) alone may carry the load.
  double q, ut, ub;
  if (Stb_Calc_Grenzdehnungsebene_Zweilagig(s, N, M, 0, &q, &ut, &ub) == 0 && q < 1e99) {
    double e2 = Stb_Strain_At(ut, 0.0, ub, s->h, M >= 0.0 ? z2 : z1);
    double required = std::fabs(gamma) > 1e-5 ? gamma : Stb_Gamma_By_Strain(e2);
    // Rounding to two decimals forgives a small shortfall, so 1.746 passes for 1.75.
    if (Round_To_Decimals(q - required, 2) >= 0.0) {
      result->eps_top = ut;
      result->eps_bot = ub;
      result->eps_layer1 = Stb_Strain_At(ut, 0.0, ub, s->h, z1);
      result->eps_layer2 = Stb_Strain_At(ut, 0.0, ub, s->h, z2);
      result->area_layer1 = result->area_layer2 = result->area_total = 0.0;
      result->safety = q;
      return 0;
    }
  }
  // Scan the limiting planes of the side that M selects for the smallest total.
  Stb_Gesamtflaeche_Context c{};
  c.section = s;
  c.gamma = gamma;
  c.M = M;
  c.N = N;
  c.side = M >= 0.0 ? 1 : 0;
  Pivot_Side p = Side_Of(s, c.side);
  const double cu = s->concrete.eps_cu, c2 = s->concrete.eps_c2;
  double range = 1.11 * (2.0 * (p.eps_su - cu) + std::fabs(c2));
  // With eps_su = 0.025 and the strains -0.0035 and -0.002 the range is 0.0655 and a step about
  // -0.0000437; negative steps lead away from pure tension.
  double step = -range / 1500.0;
  double ea = p.eps_su, eb = p.eps_su;
  double best = 1e100, best_a = 0.0, best_b = 0.0;
  double prev_a = ea, prev_b = eb;
  for (int k = 0; k < 1500000; ++k) {
    c.eps_a = ea;
    c.eps_b = eb;
    Plane_Result r = Areas_Of(c, 0.0);
    if (r.A1 >= -1e-6 && r.A2 >= -1e-6 && r.A1 + r.A2 < best) {
      best = r.A1 + r.A2;
      // The plane before the best one is kept, so the best lies at x = step, inside the interval
      // from 3 * step to 0 that Brent searches.
      best_a = prev_a;
      best_b = prev_b;
    }
    prev_a = ea;
    prev_b = eb;
    int rc = Stb_Next_Grenzdehnung(&ea, &eb, p.z_a, p.z_s, p.z_b, p.z_c2, p.eps_su, c2, cu, step);
    if (rc == 1 || rc == -2) break;
  }
  if (!(best < 1e99)) return 1;
  c.eps_a = best_a;
  c.eps_b = best_b;
  double x = 0.0;
  double scale = s->h > 0.0 ? s->h : 1.0;
  Brent_Minimum(Stb_Eval_Gesamtflaeche, &c, 3.0 * step, 0.0, 1e-10 / scale, 1000, &x, nullptr,
                nullptr, nullptr, nullptr);
  Plane_Result r = Areas_Of(c, x);
  // Brent minimises absolute values and can therefore settle on a plane with a negative area.
  if (!(r.A1 >= -1e-6 && r.A2 >= -1e-6)) {
    // Back to the best scanned plane.
    double xs = 0.0;
    for (double t : {0.0, step, 2.0 * step}) {
      Plane_Result rt = Areas_Of(c, t);
      if (rt.A1 >= -1e-6 && rt.A2 >= -1e-6) {
        xs = t;
        break;
      }
    }
    r = Areas_Of(c, xs);
  }
  result->eps_top = r.et;
  result->eps_bot = r.eb;
  result->eps_layer1 = r.e1;
  result->eps_layer2 = r.e2;
  // Areas down to -1e-6 were accepted as rounding, so they are cut to 0 before the total is
  // formed.
  result->area_layer1 = std::max(r.A1, 0.0);
  result->area_layer2 = std::max(r.A2, 0.0);
  result->area_total = result->area_layer1 + result->area_layer2;
  result->safety = r.gamma;
  return 0;
}
