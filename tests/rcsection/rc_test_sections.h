// Sections and the published relations of the parabola-rectangle law that
// the section-analysis tests compare with.
#pragma once

#include <cmath>

#include "rcsection/layered_section.h"

namespace rc_test {

constexpr double fcd = 17000.0;          // C30/37: 0.85 * 30 / 1.5 MN/m²
constexpr double fyd = 500000.0 / 1.15;  // B500
constexpr double Es = 2e8;
constexpr double b = 1.0, h = 0.5, d = 0.45, d1 = 0.05;
constexpr double xi_lim = 0.45;
// Steel strain at the limit of the compression zone x = 0.45 d.
constexpr double eps_lim = 0.0035 * (1.0 - xi_lim) / xi_lim;

inline Stb_Steel_Law Steel() {
  Stb_Steel_Law s{};
  s.fy = s.fy_c = fyd;
  s.Es = s.Es_c = Es;
  s.k = s.k_c = 1.0;
  s.eps_u = s.eps_u_c = 0.025;
  s.eps_min = eps_lim;
  return s;
}

// A 1 m wide rectangle 0.5 m deep, layers at 0.05 and 0.45 m.
inline Stb_Section Rectangle() {
  Stb_Section s{};
  Stb_Init_Querschnitt(&s);
  s.h = h;
  s.z_top[0] = 0.0;
  s.z_bot[0] = h;
  s.b_top[0] = s.b_bot[0] = s.b_zero[0] = b;
  s.b_slope[0] = 0.0;
  s.z_ref = h / 2.0;
  s.z_rf_upper = d1;
  s.z_rf_lower = d;
  s.concrete.fcd = fcd;
  for (Stb_Steel_Law& law : s.steel) law = Steel();
  s.ring_outer_limit = -1.0;
  return s;
}

// Published relations of the parabola-rectangle block for an edge strain
// eps_c (per mille, positive): area factor alpha_R and centroid factor k_a.
inline double Alpha_R(double ec) {
  return ec <= 2.0 ? ec / 2.0 - ec * ec / 12.0 : (3.0 * ec - 2.0) / (3.0 * ec);
}
inline double K_A(double ec) {
  return ec <= 2.0 ? (8.0 - ec) / (4.0 * (6.0 - ec))
                   : (ec * (3.0 * ec - 4.0) + 2.0) / (2.0 * ec * (3.0 * ec - 2.0));
}

}  // namespace rc_test
