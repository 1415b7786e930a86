// Independent hand calculation of a singly reinforced rectangle for the
// tests of the verification suite.
#pragma once

#include <cmath>

#include "verify_task.h"

namespace verify_test {

// Independent hand calculation of a singly reinforced rectangle: the
// parabola-rectangle block integrated by Simpson's rule on the boundary of
// the ultimate strain domain (steel limit or concrete limit), the steel
// bilinear with hardening; units MN, m. Returns the tension area in cm² and the
// neutral-axis depth x in m.
struct Hand {
  double fcd, eps_c2, eps_cu, n;         // concrete, strains positive in compression (‰)
  double fyd, ftd, Es, eps_uk;           // steel (MN/m², ‰)
  double b, h, d;                        // m

  double Sigma_c(double eps) const {     // eps ‰, compression positive
    if (eps <= 0.0) return 0.0;
    if (eps >= eps_c2) return fcd;
    return fcd * (1.0 - std::pow(1.0 - eps / eps_c2, n));
  }
  // Concrete force (MN) and its depth from the top (m) for depth x and the
  // top strain eps_top (‰).
  void Block(double x, double eps_top, double* C, double* a) const {
    const int steps = 2000;
    double f = 0.0, fy = 0.0;
    for (int i = 0; i <= steps; ++i) {
      const double y = x * i / steps;
      const double w = (i == 0 || i == steps) ? 1.0 : (i % 2 ? 4.0 : 2.0);
      const double s = Sigma_c(eps_top * (x - y) / x);
      f += w * s;
      fy += w * s * y;
    }
    *C = f * x / steps / 3.0 * b;
    *a = f > 0.0 ? fy / f : 0.0;
  }
  double Sigma_s(double eps) const {  // ‰
    const double eps_y = fyd / Es * 1000.0;
    if (eps <= eps_y) return eps / 1000.0 * Es;
    return fyd + (ftd - fyd) * (eps - eps_y) / (eps_uk - eps_y);
  }
  // Plane on the boundary of the ultimate domain by the parameter s: below 1
  // the steel at its limit and the top strain s · eps_cu, above 1 the top
  // strain eps_cu and the steel strain falling to 0 at s = 2.
  void Plane(double s, double* eps_top, double* eps_s) const {
    if (s < 1.0) {
      *eps_top = s * eps_cu;
      *eps_s = eps_uk;
    } else {
      *eps_top = eps_cu;
      *eps_s = eps_uk * (2.0 - s);
    }
  }
  // N (MN, tension positive) and M (MNm, about h/2, bottom in tension).
  double Area(double N, double M, double* x_out) const {
    const double Ms = M - N * (d - h / 2.0);
    double lo = 1e-9, hi = 2.0 - 1e-9;
    for (int it = 0; it < 200; ++it) {
      const double s = (lo + hi) / 2.0;
      double et, es, C, a;
      Plane(s, &et, &es);
      const double x = d * et / (et + es);
      Block(x, et, &C, &a);
      if (C * (d - a) < Ms)
        lo = s;
      else
        hi = s;
    }
    double et, es, C, a;
    Plane((lo + hi) / 2.0, &et, &es);
    const double x = d * et / (et + es);
    Block(x, et, &C, &a);
    *x_out = x;
    return (C + N) / Sigma_s(es) * 1e4;
  }
};

inline Hand Hand_Of(const Task& task, double d_bottom) {
  const Stbmat_Set& m = task.t.materials;
  const Stbmat_Concrete_Record& c = m.concrete[0];
  const Stbmat_Steel_Record& s = m.steel[0];
  return Hand{c.fcd, -c.eps_c2, -c.eps_cu, c.n, s.fyd, s.ftd, s.es, s.eps_uk,
              task.t.b / 100.0, task.t.h / 100.0, (task.t.h - d_bottom) / 100.0};
}

}  // namespace verify_test
