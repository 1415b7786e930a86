// Shared pieces of the serviceability routines.
#include "verify/section_service.h"

#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "nad/ec2.h"
#include "rcsection/shape_section.h"

namespace {
// Answers the questions about a material set and a section that several serviceability checks have
// in common. The functions stand alone and keep no state apart from one set of default Eurocode
// values. A null set or one without records leads to a fallback, null or false instead of being
// read. The constant below fixes the outer circle of a ring at 32 bars.
constexpr int kOuterBars = 32;
}  // namespace

int Svc_Norm_Family(const Stbmat_Set* set) {
  if (!set) return SVC_DIN1045_1;
  if (set->norm_code == 0) return SVC_DIN1045_88;
  if (set->ec2_flag || set->ec2_flag_2) return SVC_EN1992;
  return set->oe_flag ? SVC_OENORM : SVC_DIN1045_1;
}

bool Svc_En_Recommended(const Stbmat_Set* set) {
  return !set || !set->ec2 || set->ec2->base_code == 0;
}

const Nad_EC2_Params* Svc_EC2(const Stbmat_Set* set) {
  if (set && set->ec2) return set->ec2;
  // Built once on the first call and shared by later ones, so callers must not free the returned
  // pointer.
  static Nad_EC2_Params builtin = [] {
    Nad_EC2_Params p{};
    Nad_Init_EC2_Defaults(4, &p);
    return p;
  }();
  return &builtin;
}

bool Svc_Has_Glass_Fibre(const Stbmat_Set* set) {
  if (!set || !set->steel) return false;
  for (int i = 0; i < set->steel_count; ++i)
    if (set->steel[i].grade == 5) return true;
  return false;
}

bool Svc_Concrete(const Stbmat_Set* set, double* fck, double* ecm, double* fctm) {
  if (!set || !set->concrete || set->concrete_count < 1) return false;
  const Stbmat_Concrete_Record& c = set->concrete[0];
  if (fck) *fck = c.fck;
  if (ecm) *ecm = c.ecm;
  if (fctm) *fctm = c.fctm;
  return true;
}

const Stbmat_Steel_Record* Svc_Layer_Steel(const Stbmat_Set* set, int layer, int section_type) {
  if (!set || !set->steel || set->steel_count < 1) return nullptr;
  if (layer == 2 && section_type >= 5 && section_type <= 7 && set->steel_count > 1)
    return &set->steel[1];
  return &set->steel[0];
}

bool Svc_Build_Section(Stb_Section* section, int type, double h, double b, double hf_top,
                       double bf_top, double hf_bottom, double bf_bottom, double d_top,
                       double d_bottom, Stbmat_Set* set) {
  if (!section || !set) return false;
  Stb_Init_Querschnitt(section);
  const int shape = type >= 5 && type <= 7 ? 0 : type;
  // The mark is changed in the caller's own set, so it must be restored before returning, and
  // nobody else may use the set during the build.
  const int saved = set->fire_mark;
  set->fire_mark = 0;
  const int built = Stb_Build_Querschnitt(section, shape, h, b, hf_top, bf_top, hf_bottom,
                                          bf_bottom, d_top, d_bottom, -1.0, set);
  set->fire_mark = saved;
  return (built & 1) != 0;
}

int Svc_Ring_Bars(const Stb_Section* s, bool is_ring, double as_outer, double as_inner,
                  double* areas, double* depths, int* inner_count) {
  const double centre = s->z_ref;
  int n = 0;
  int inner = 0;
  if (is_ring && as_inner > 1e-5 && as_outer >= as_inner - 0.001 && as_outer > 0.0) {
    // With 40 cm² outside and 10 cm² inside this gives 32 · 10 / 40 = 8 bars of 1.25 cm². The
    // clamp below keeps a very small inner area from rounding to 0 bars and dividing by zero.
    inner = static_cast<int>(std::lround(kOuterBars * as_inner / as_outer));
    inner = std::clamp(inner, 1, kOuterBars);
    const double r = s->r_bars_inner;
    for (int j = 0; j < inner; ++j) {
      areas[n] = as_inner / inner * 1e-4;
      depths[n] = centre + r * std::sin(j * 2.0 * kPi / inner);
      ++n;
    }
  }
  const double r = s->r_bars_outer;
  for (int k = 0; k < kOuterBars; ++k) {
    areas[n] = as_outer / kOuterBars * 1e-4;
    // π/16 is the full turn over 32 bars, so it must change together with kOuterBars.
    depths[n] = centre + r * std::sin(k * kPi / 16.0);
    ++n;
  }
  if (inner_count) *inner_count = inner;
  return n;
}

// Tension is positive and a positive M stretches the bottom edge. The factor 10 turns kN/cm² into
// MN/m²; 1000 also contains the 100 from kNm to kNcm.
void Svc_Uncracked_Stresses(double N, double M, double A, double I, double zs, double H,
                            double* sigma_top, double* sigma_bottom) {
  *sigma_top = 10.0 * N / A - 1000.0 * zs * M / I;
  *sigma_bottom = 10.0 * N / A + 1000.0 * (H - zs) * M / I;
}

double Svc_Growth_Factor(double u, double area, double step, bool first_pass, double big_area,
                         double tol) {
  double f = step / area < tol ? 1.001 : 1.0 + step / area;
  const double root = std::sqrt(u);
  // With area 10, step 0.5 and u = 1.44 the step gives 1.05, below √u = 1.2, so the first pass
  // returns 1.1 and later ones 1.2.
  if (f > root) return f;
  if (first_pass && u > 1.21) return 1.1;
  if (u > 2.25 && area > big_area) return 1.5;
  return root;
}

double Svc_Lerp(double x1, double y1, double x2, double y2, double x) {
  if (x1 == x2) return y1;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}
