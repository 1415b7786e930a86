// Section from a shape and the stress-strain plot.
//
// Guards against material sets and ranges that would break the section:
// - a set with one steel record gives steel slot 0 that record too, so that
//   no second record is read that is not there; a missing concrete or steel
//   array leaves the section's laws as they are;
// - the hardening ratio k = ftd/fyd of a steel slot is 1.0 when fyd is not
//   positive;
// - the plot's strain step comes from the asked range when the law's range
//   lies outside it (a step from the law's range would then not be positive
//   and the sampling would not end), the plot holds at most kMaxSamples
//   samples, and a
//   strain range that is not finite writes the block of an inverted range.
#include "rcsection/shape_section.h"

#include <algorithm>
#include <cmath>

#include "oli/oli_format.h"
#include "platform/cp850.h"

namespace {

constexpr double kCm = 0.01;
constexpr int kMaxSamples = 10000;

void Set_Layer(Stb_Section* s, int i, double top, double bottom, double width) {
  s->z_top[i] = top;
  s->z_bot[i] = bottom;
  s->b_top[i] = s->b_bot[i] = width;
  s->b_slope[i] = 0.0;
  s->b_zero[i] = width;
}

void Set_Steel_Slot(Stb_Steel_Law* law, const Stbmat_Steel_Record& r, int deduct) {
  law->fy = law->fy_c = r.fyd * 1000.0;
  law->k = law->k_c = r.fyd > 0.0 ? r.ftd / r.fyd : 1.0;
  law->eps_u = law->eps_u_c = r.eps_uk * 0.001;
  law->eps_min = r.eps_su * 0.001;
  law->Es = law->Es_c = r.es * 1000.0;
  law->deduct_concrete = deduct;
}

void Set_Laws(Stb_Section* s, const Stbmat_Set* set) {
  if (!set) return;
  if (set->concrete && set->concrete_count > 0) {
    const Stbmat_Concrete_Record& c = set->concrete[0];
    Stb_Concrete_Law& law = s->concrete;
    law.fcd = c.fcd * 1000.0;
    law.eps_cu = c.eps_cu * 0.001;
    law.eps_c2 = c.eps_c2 * 0.001;
    law.n = c.n;
    law.fct = c.fctk005 * 1000.0;
    law.eps_ct_lim = c.reserved_3[0] * 0.001;
    law.eps_ct = c.reserved_3[1] * 0.001;
    law.kind = c.transformed == 1 ? 1 : 0;
  }
  if (set->steel && set->steel_count > 0) {
    const Stbmat_Steel_Record& first = set->steel[0];
    const Stbmat_Steel_Record& second = set->steel_count > 1 ? set->steel[1] : first;
    Set_Steel_Slot(&s->steel[0], second, set->fire_mark);
    for (int k = 1; k < 4; ++k) Set_Steel_Slot(&s->steel[k], first, set->fire_mark);
  }
}

}  // namespace

int Stb_Build_Querschnitt(Stb_Section* s, int shape, double h, double b, double a3, double a4,
                          double a5, double a6, double c_top, double c_bot, double z_ref,
                          const Stbmat_Set* set) {
  if (!s || shape < 0 || shape > 3) return 0;
  h *= kCm;
  b *= kCm;
  a3 *= kCm;
  a4 *= kCm;
  a5 *= kCm;
  a6 *= kCm;
  c_top *= kCm;
  c_bot *= kCm;
  if (shape == 3) {
    Stb_Init_Kreisring(s, h, a3);
    s->z_rf_upper = s->z_rf_lower = 0.0;
    s->r_bars_outer = h - c_bot;
    s->r_bars_inner = a3 + c_top;
    s->ring_outer_limit = -1.0;
  } else {
    if (shape == 0) {
      Set_Layer(s, 0, 0.0, h, b);
    } else if (shape == 1) {
      Set_Layer(s, 0, 0.0, a3, a4);
      Set_Layer(s, 1, a3, h, b);
    } else {
      Set_Layer(s, 0, 0.0, a3, a4);
      Set_Layer(s, 1, a3, h - a5, b);
      Set_Layer(s, 2, h - a5, h, a6);
    }
    s->n_layers = shape + 1;
    s->h = h;
    s->z_ref = z_ref * kCm;
    s->z_rf_upper = c_top;
    s->z_rf_lower = h - c_bot;
    s->r_bars_outer = s->r_bars_inner = 0.0;
    s->ring_outer_limit = 0.0;
  }
  Set_Laws(s, set);
  s->n_bars = 2;
  s->bar_area[0] = s->bar_area[1] = 0.0;
  s->bar_z[0] = s->z_rf_lower;
  s->bar_z[1] = s->z_rf_upper;
  s->flags = 0;
  s->rho_design = 0.0;
  s->design_limit = 100.0;
  s->ring_inner_share = 0.0;
  return 1;
}

void Stb_Write_Spannungsdehnungslinie_Plot(FILE* file, double a, double b,
                                           const Stb_Concrete_Law* concrete,
                                           const Stb_Steel_Law* steel, const char* title,
                                           double eps_min, double eps_max) {
  if (!file) return;
  Oli_Put_XY_Plot_Head(file, 0, 1, 0);
  std::fprintf(file, " Spannungsdehnungslinie %s\n", title ? title : "");
  const char* legend = "0 2 2\n σ in MN/m╬/2╬r\n ε in ‰\n min σ = %.1lf\n max σ = %.1lf\n"_oli;
  if (eps_max < eps_min || !std::isfinite(eps_min) || !std::isfinite(eps_max)) {
    std::fprintf(file, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, a, b, -1, 1000.0 * eps_min,
                 1000.0 * eps_max);
    std::fprintf(file, "%d %d\n", 64, 1);
    std::fprintf(file, legend, 0.0, 0.0);
    std::fprintf(file, "%d %d %lf %lf\n", 61, 1, 0.0, 0.0);
    std::fprintf(file, "0 0 0\n0\n");
    return;
  }

  double lo, hi;
  if (concrete) {
    lo = std::max(eps_min, concrete->eps_cu);
    hi = std::min(eps_max, concrete->eps_ct_lim);
  } else if (steel) {
    lo = std::max(eps_min, -steel->eps_u);
    hi = std::min(eps_max, steel->eps_u);
  } else {
    lo = std::max(eps_min, -0.02);
    hi = std::min(eps_max, 0.02);
  }
  double step = std::min(0.01 * (hi - lo), 0.005);
  if (!(step > 0.0)) step = std::min(0.01 * (eps_max - eps_min), 0.005);
  int n = 1;
  if (step > 0.0)
    n = static_cast<int>(std::min(std::floor((eps_max - eps_min) / step + 1e-9) + 1.0,
                                  static_cast<double>(kMaxSamples)));

  auto stress = [&](double eps) {
    if (eps < lo || eps > hi) return 0.0;
    const double sigma = concrete ? Stb_Calc_Betonspannung(concrete, eps)
                         : steel  ? Stb_Calc_Stahlspannung(steel, nullptr, eps)
                                  : 0.0;
    return sigma * 0.001;
  };
  double smin = 0.0, smax = 0.0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const double eps = eps_min + i * step;
    if (eps < lo || eps > hi) continue;
    const double s = stress(eps);
    smin = any ? std::min(smin, s) : s;
    smax = any ? std::max(smax, s) : s;
    any = true;
  }

  std::fprintf(file, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, a, b, n, 1000.0 * eps_min,
               1000.0 * eps_max);
  for (int i = 0; i < n; ++i) {
    const double eps = eps_min + i * step;
    std::fprintf(file, "-1 %lf", 1000.0 * eps);
    std::fprintf(file, " -1 %lf\n", 1000.0 * (eps + step));
  }
  std::fprintf(file, "%d %d\n", 64, 1);
  std::fprintf(file, legend, smin, smax);
  std::fprintf(file, "%d %d %lf %lf\n", 61, 1, smin, smax);
  std::fprintf(file, "0 0 0\n0\n");
  for (int i = 0; i < n; ++i) {
    const double eps = eps_min + i * step;
    std::fprintf(file, "%lf", stress(eps));
    std::fprintf(file, " %lf\n", stress(eps + step));
  }
}
