// Stress limitation of one section for one force pair.
//
// Guards and choices:
// - a failure keeps its code (-1.0, -2.0 or -6.0) in as_bottom and sets
//   as_top to -1.0, so that the drivers can pass the code on;
// - the concrete check after a growth step of the steel check (one-step
//   mode) solves the strain plane with the grown areas;
// - a missing material set or a gross section without area is not
//   computable (-1.0) instead of a division by zero;
// - an inner ring of bars has at least one bar.
#include "verify/spann.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/utl.h"
#include "material/stbmat.h"
#include "rcsection/elastic_values.h"
#include "rcsection/layered_section.h"
#include "rcsection/service_state.h"
#include "verify/section_service.h"

namespace {

// Works out steel and concrete stresses on a cracked section and, in the design modes, enlarges
// the bar areas held in the record. Spann_Calc_Spannungen checks the input, builds the section,
// adapts the material law for the elastic mode and only then hands a State to Iterate. Each round
// there runs the steel check and, once that lets it through, the concrete check. Both go through
// Solve, which lays the bars out again from the record, so a changed area takes effect at the next
// solve. Failures travel as negative codes in as_bottom, and Finish turns them into the return
// value.
constexpr int kMaxBars = 64;
constexpr int kMaxSteps = 1000;
constexpr double kFlat = 1.4210854715202004e-14;

// Working values of one call. A, I, zs and H are in cm units, while areas and depths hold m² and m
// for the strain solver. The section belongs to Spann_Calc_Spannungen, which frees it after
// Iterate.
struct State {
  Spann_Record* r;
  Stb_Section* sec;
  bool ring;
  bool elastic;
  double step;
  double A, I, zs, H;
  double areas[kMaxBars], depths[kMaxBars];
  int count = 0, inner = 0;
  double area_factor[2] = {1.0, 1.0};  // elastic mode: bottom, top
  bool no_bars = false;                // elastic mode without bars
};

// For a ring, the bars below index inner form the inner ring and take the top factor; the rest are
// the outer ring. Otherwise index 0 is the bottom layer and index 1 the top one. An area of 10 cm²
// becomes 0.001 m².
void Lay_Out_Bars(State& s) {
  Spann_Record& r = *s.r;
  if (s.ring) {
    s.count = Svc_Ring_Bars(s.sec, r.hf_top > 0.0, r.as_bottom, r.as_top, s.areas, s.depths,
                            &s.inner);
    for (int k = 0; k < s.count; ++k)
      s.areas[k] *= k < s.inner ? s.area_factor[1] : s.area_factor[0];
  } else {
    s.areas[0] = r.as_bottom * 1e-4 * s.area_factor[0];
    s.depths[0] = s.sec->z_rf_lower;
    s.areas[1] = r.as_top * 1e-4 * s.area_factor[1];
    s.depths[1] = s.sec->z_rf_upper;
    s.count = 2;
    s.inner = 0;
  }
}

// Strain plane for a force pair with the current bars; false when not found.
bool Solve(State& s, double N, double M, double* et, double* eb) {
  Lay_Out_Bars(s);
  // A result of 0 or below counts as found. After a failure, et and eb are still read by
  // Steel_Check to decide where steel is added.
  return GetEps1A_V5(s.sec, s.areas, s.depths, s.no_bars ? 0 : s.count, N, M, 0, et, eb) <= 0;
}

double Strain(const State& s, double et, double eb, double z) {
  return et + (eb - et) * z / s.sec->h;
}

// Steel stresses of the two layers at the strain plane, limited to the caps.
void Steel_Stresses(State& s, double et, double eb) {
  Spann_Record& r = *s.r;
  double sb = 0.0, st = 0.0;
  if (s.ring) {
    // A ring reports only its most stretched outer bar, as the bottom stress; the top stress stays
    // 0.
    if (r.as_bottom >= 0.001) {
      double e_max = -1e300;
      for (int k = s.inner; k < s.count; ++k)
        e_max = std::max(e_max, Strain(s, et, eb, s.depths[k]));
      sb = Stb_Calc_Stahlspannung(&s.sec->steel[2], &s.sec->concrete, e_max) * 0.001;
    }
  } else {
    // A layer with practically no area keeps stress 0, so it cannot ask for growth by itself.
    if (r.as_bottom >= 0.001)
      sb = Stb_Calc_Stahlspannung(&s.sec->steel[1], &s.sec->concrete,
                                  Strain(s, et, eb, s.sec->z_rf_lower)) *
           0.001;
    if (r.as_top >= 0.001)
      st = Stb_Calc_Stahlspannung(&s.sec->steel[0], &s.sec->concrete,
                                  Strain(s, et, eb, s.sec->z_rf_upper)) *
           0.001;
  }
  const double cap_b = Svc_Layer_Steel(r.material_set, 1, r.section_type)->ftd;
  const double cap_t = Svc_Layer_Steel(r.material_set, 2, r.section_type)->ftd;
  r.sigma_s_bottom = std::clamp(sb, -cap_b, cap_b);
  r.sigma_s_top = std::clamp(st, -cap_t, cap_t);
}

// A factor cannot enlarge an empty layer, so such a layer starts with one step; 5 cm² with factor
// 1.2 becomes 6 cm².
void Grow(double& area, double factor, double step) {
  area = area < 0.001 ? step : area * factor;
}

// The index is held to the last steel record, so a set with a single steel answers for both
// layers.
bool Glass_Fibre(const Stbmat_Set* set, int index) {
  if (!set->steel || set->steel_count < 1) return false;
  const int i = std::min(index, set->steel_count - 1);
  return set->steel[i].grade == 5;
}

// The -0.1 threshold separates failure codes from tiny negative rounding. The stresses are cleared
// because they would belong to an abandoned step.
int Finish(Spann_Record& r) {
  if (r.as_bottom >= -0.1) return 0;
  r.as_top = -1.0;
  r.sigma_s_bottom = r.sigma_s_top = r.sigma_c = 0.0;
  return 1;
}

// Step repeats the round from the steel check, Concrete moves on to the concrete check, and Stop
// ends the iteration, whether with a result or with a code.
enum class Next { Step, Concrete, Stop };

// Steel check of one step (7.3 to 7.5).
Next Steel_Check(State& s, int count) {
  Spann_Record& r = *s.r;
  if (r.steel_limit < 0.001) {
    r.sigma_s_bottom = r.sigma_s_top = 0.0;
    return Next::Concrete;
  }
  double et = 0.0, eb = 0.0;
  if (!Solve(s, r.n_steel, r.m_steel, &et, &eb)) {
    if (r.design_mode == 0) {
      r.as_bottom = -1.0;
      return Next::Stop;
    }
    // No equilibrium was found, so one step of steel goes to each stretched edge; in a ring it
    // goes to the single outer area. If neither edge is stretched there is no side to reinforce
    // and the section is not computable.
    const bool top = et > 0.001, bottom = eb > 0.001;
    if (s.ring && (top || bottom)) {
      r.as_bottom += s.step;
    } else if (top) {
      r.as_top += s.step;
      if (bottom) r.as_bottom += s.step;
    } else if (bottom) {
      r.as_bottom += s.step;
    } else {
      r.as_bottom = -1.0;
      return Next::Stop;
    }
    return Next::Step;
  }
  Steel_Stresses(s, et, eb);
  // Without tension in either layer the steel limit cannot be exceeded. Grade 5 bars are the
  // exception: they are refused once they carry compression beyond 0.1.
  if (r.sigma_s_bottom < 0.001 && r.sigma_s_top < 0.001) {
    if ((Glass_Fibre(r.material_set, 0) && r.sigma_s_bottom < -0.1) ||
        (Glass_Fibre(r.material_set, 1) && r.sigma_s_top < -0.1)) {
      r.as_bottom = -1.0;
      return Next::Stop;
    }
    return Next::Concrete;
  }
  if (r.design_mode == 0) return Next::Concrete;
  bool grew = false;
  double* area[2] = {&r.as_bottom, &r.as_top};
  const double sigma[2] = {r.sigma_s_bottom, r.sigma_s_top};
  for (int i = 0; i < (s.ring ? 1 : 2); ++i) {
    const double u = sigma[i] / r.steel_limit;
    // The small margin above 1 stops growth caused by rounding alone.
    if (!(u > 1.0000001)) continue;
    // The elastic mode never enlarges steel for an exceeded limit; it reports the code instead.
    if (s.elastic) {
      r.as_bottom = -6.0;
      return Next::Stop;
    }
    const double f = *area[i] < 0.001
                         ? 0.0
                         : Svc_Growth_Factor(u, *area[i], s.step, count == 0, 0.001 * s.A,
                                             0.0009999999999998899);
    Grow(*area[i], f, s.step);
    grew = true;
  }
  // Runs even if no layer grew, so unequal areas handed in are levelled to the larger one here.
  if (r.symmetric && r.as_bottom >= -0.1) r.as_bottom = r.as_top = std::max(r.as_bottom, r.as_top);
  // Growing until the limits hold returns to the steel check first, so the concrete check sees
  // only areas that satisfy the steel limit. One-step mode goes straight on.
  return grew && r.design_mode != 2 ? Next::Step : Next::Concrete;
}

// Concrete check of one step (7.6).
Next Concrete_Check(State& s) {
  Spann_Record& r = *s.r;
  if (r.concrete_limit < 0.001) {
    r.sigma_c = 0.0;
    return Next::Stop;
  }
  double et = 0.0, eb = 0.0;
  if (!Solve(s, r.n_concrete, r.m_concrete, &et, &eb)) {
    r.as_bottom = -1.0;
    return Next::Stop;
  }
  // The strain is linear over the depth, so the most compressed fibre is one of the two edges.
  r.sigma_c = Stb_Calc_Betonspannung(&s.sec->concrete, std::min(et, eb)) * 0.001;
  // Compression is negative and the limit positive: -12 against 10 gives 1.2.
  const double u = r.sigma_c / -r.concrete_limit;
  // Check mode returns the stress without a code even above the limit, so the caller has to
  // compare it.
  if (r.design_mode == 0 || u <= 1.0000001) return Next::Stop;
  if (s.elastic) {
    r.as_bottom = -6.0;
    return Next::Stop;
  }
  // The factor is kept between 1.1 and 1.5, so a utilisation of 1.02 still grows by a tenth and
  // one of 2 by no more than half.
  const double g = std::clamp(u, 1.1, 1.5);
  if (s.ring) {
    Grow(r.as_bottom, g, s.step);
  } else if (r.symmetric) {
    Grow(r.as_bottom, g, s.step);
    Grow(r.as_top, g, s.step);
    r.as_bottom = r.as_top = std::max(r.as_bottom, r.as_top);
  } else if (et * eb >= 0.0 || std::fabs(et - eb) < kFlat) {
    Grow(r.as_bottom, g, s.step);
    Grow(r.as_top, g, s.step);
  } else {
    // The edges have opposite signs here, and the strain at the bar on the compressed side
    // decides. With et 1, eb -2, h 0.5 and the lower bar at 0.45 it is -1.7, so only the bottom
    // layer grows.
    const double slope = (eb - et) / s.sec->h;
    bool top, bottom;
    if (eb <= et) {
      const double e = et + slope * s.sec->z_rf_lower;
      top = e > -0.001 || et < -kFlat;
      bottom = e < kFlat || et > -0.001;
    } else {
      // The mirrored case: et -2, eb 1 and the upper bar at 0.05 also give -1.7, and only the top
      // layer grows.
      const double e = et + slope * s.sec->z_rf_upper;
      bottom = e > -0.001 || eb < -kFlat;
      top = e < -kFlat || et > -0.001;
    }
    if (top) Grow(r.as_top, g, s.step);
    if (bottom) Grow(r.as_bottom, g, s.step);
  }
  return r.design_mode == 2 ? Next::Stop : Next::Step;
}

void Iterate(State& s) {
  Spann_Record& r = *s.r;
  for (int count = 0;;) {
    // Steel as large as the gross section ends the growth with the area limit code.
    if (s.A <= r.as_bottom + r.as_top) {
      r.as_bottom = -2.0;
      return;
    }
    // A section without steel gets one step wherever the uncracked section shows tension, so that
    // the cracked solution has bars to carry it. This applies in every design mode.
    if (r.as_bottom + r.as_top < 0.001) {
      double st, sb;
      Svc_Uncracked_Stresses(r.n_steel, r.m_steel, s.A, s.I, s.zs, s.H, &st, &sb);
      if (st > 0.0 || sb > 0.0) {
        if (s.ring) {
          r.as_bottom = s.step;
        } else {
          if (st > 0.0) r.as_top = s.step;
          if (sb > 0.0) r.as_bottom = s.step;
        }
      }
    }
    Next next = Steel_Check(s, count);
    if (next == Next::Concrete) next = Concrete_Check(s);
    if (next == Next::Stop) return;
    // Bounds the loop; one-step mode can also repeat, because a failed solve returns Step.
    if (++count >= kMaxSteps) {
      r.as_bottom = -2.0;
      return;
    }
  }
}

}  // namespace

void Stb_Init_Spann_Record(Spann_Record* rec) {
  if (!rec) return;
  std::memset(rec, 0, sizeof *rec);
  rec->design_mode = 1;
}

int Spann_Calc_Spannungen(int, Spann_Record* rec) {
  if (!rec) return 1;
  Spann_Record& r = *rec;
  // Cleared first, so that the early returns below leave no stresses from an earlier call.
  r.sigma_s_bottom = r.sigma_s_top = r.sigma_c = 0.0;
  // With nothing to check the areas stay as handed in. The load test reads the steel force pair
  // alone.
  if ((r.steel_limit < 0.001 && r.concrete_limit < 0.001) ||
      (std::fabs(r.n_steel) < 0.001 && std::fabs(r.m_steel) < 0.001))
    return Finish(r);
  const int type = r.section_type;
  Stbmat_Set* set = r.material_set;
  double fck, ecm;
  const bool known = (type >= 0 && type <= 3) || (type >= 5 && type <= 7);
  if (!known || !Svc_Concrete(set, &fck, &ecm, nullptr) || !Svc_Layer_Steel(set, 1, type)) {
    r.as_bottom = -1.0;
    return Finish(r);
  }
  State s;
  s.r = rec;
  s.ring = type == 3;
  s.elastic = r.elastic == 1;
  s.step = s.ring ? 1.0 : 0.1;
  double iz, iyz;
  Stb_Calc_Querschnittswerte(type >= 5 ? 0 : type, r.h, r.b, r.hf_top, r.bf_top, r.hf_bottom,
                             r.bf_bottom, &s.A, &s.I, &s.zs, &iz, &iyz);
  // For a ring h is the outer radius, so the full depth is twice that.
  s.H = s.ring ? 2.0 * r.h : r.h;
  // Written as a negated comparison so that NaN is refused as well.
  if (!(s.A > 0.0) || !(s.I > 0.0)) {
    r.as_bottom = -1.0;
    return Finish(r);
  }
  auto* sec = static_cast<Stb_Section*>(Mem_Calloc(__FILE__, __LINE__, "section", 1,
                                                   sizeof(Stb_Section)));
  s.sec = sec;
  if (!sec || !Svc_Build_Section(sec, type, r.h, r.b, r.hf_top, r.bf_top, r.hf_bottom,
                                 r.bf_bottom, r.d_top, r.d_bottom, set)) {
    Mem_Free(__FILE__, __LINE__, "section", sec);
    r.as_bottom = -1.0;
    return Finish(r);
  }
  // Replaces the concrete law by a straight line of slope Ecm, mirrored into tension. It needs
  // eps_cu of the built section, so it has to come after Svc_Build_Section and before the first
  // solve.
  if (s.elastic) {
    Stb_Concrete_Law& law = sec->concrete;
    law.eps_c2 = law.eps_cu;
    law.fcd = ecm * 1000.0 * -law.eps_cu;
    law.n = 1.0;
    law.fct = law.fcd;
    law.eps_ct = law.eps_ct_lim = -law.eps_cu;
    law.kind = 0;
    // Concrete displaced by the bars still counts in the uncracked section, and the factor
    // corrects for that. With Ec 33000 and Es 200000, bar mode 2 gives 0.835 and bar mode 1 gives
    // -0.165.
    for (int i = 0; i < 2; ++i) {
      const double es = Svc_Layer_Steel(set, i + 1, type)->es;
      const double ratio = es > 0.0 ? ecm / es : 0.0;
      if (r.bar_mode == 2)
        s.area_factor[i] = 1.0 - ratio;
      else if (r.bar_mode == 1)
        s.area_factor[i] = -ratio;
      else
        s.no_bars = true;
    }
  }
  // Moves the reference depth to the centroid, converted from cm to m.
  if (!s.ring) sec->z_ref = s.zs * 0.01;
  Iterate(s);
  Mem_Free(__FILE__, __LINE__, "section", sec);
  return Finish(r);
}
