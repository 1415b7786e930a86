// Fatigue stress ranges of one section over a cycle of load cases.
//
// Guards and choices:
// - an allowed range of the longitudinal reinforcement below 0.001 leaves
//   the steel unchecked (dividing by it would grow the areas to the step
//   limit);
// - a fatigue strength of the concrete below 0.001 gives the utilisation
//   -1.0 (not computable) instead of a division by zero;
// - the stirrup stress needs a positive lever and stirrup area (else 0);
// - a refused form (outside 0 to 3 and 5 to 7) fails like form 4;
// - in check mode the stresses of the last pass are those of the only pass;
// - an inner ring of bars has at least one bar.
#include "verify/swing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/math_constants.h"
#include "base/utl.h"
#include "material/stbmat.h"
#include "nad/ec2.h"
#include "rcsection/elastic_values.h"
#include "rcsection/layered_section.h"
#include "rcsection/service_state.h"
#include "rcsection/shear_design.h"
#include "rcsection/shear_record.h"
#include "verify/section_service.h"

namespace {

constexpr int kMaxBars = 64;
constexpr int kMaxSteps = 1000;
constexpr double kHuge = 1e300;

// Running largest and smallest value per bar or edge. After Reset the first Add sets both bounds,
// and a hi still at -kHuge marks an entry that got no value, which the readers skip.
struct Extremes {
  std::vector<double> hi, lo;
  void Reset(int n) {
    hi.assign(n, -kHuge);
    lo.assign(n, kHuge);
  }
  void Add(int i, double v) {
    hi[i] = std::max(hi[i], v);
    lo[i] = std::min(lo[i], v);
  }
};

struct Ctx {
  Swing_Record* r;
  Stbmat_Set* set;
  Stb_Section* sec;
  bool ring;
  double step;
  double A, I, zs;
  double fy;      // clamp of the steel stresses
  double factor;  // factor on the stress ranges
  double areas[kMaxBars], depths[kMaxBars];
  int count = 0, inner = 0;
  std::vector<double> edges;  // depths of the concrete layer edges (m)
  Extremes bars, concrete;
};

// Bars below index inner are the inner ring, the rest the outer ring. In other sections index 0 is
// the bottom and index 1 the top layer. Run_Pass and Layer_Stresses rely on this order.
void Lay_Out_Bars(Ctx& c) {
  Swing_Record& r = *c.r;
  if (c.ring) {
    c.count = Svc_Ring_Bars(c.sec, r.h_f_top > 0.0, r.A_s_bottom, r.A_s_top, c.areas, c.depths,
                            &c.inner);
  } else {
    c.areas[0] = r.A_s_bottom * 1e-4;
    c.depths[0] = c.sec->z_rf_lower;
    c.areas[1] = r.A_s_top * 1e-4;
    c.depths[1] = c.sec->z_rf_upper;
    c.count = 2;
    c.inner = 0;
  }
}

// A null array stands for a force that is zero in every case.
double Case_Value(const double* values, int i) {
  return values ? values[i] : 0.0;
}

// Extremes of the bars and the concrete edges over the cases at the current
// areas; grows the areas where the strain state is not found (design modes).
bool Run_Pass(Ctx& c) {
  Swing_Record& r = *c.r;
  for (int i = 0; i < r.case_count; ++i) {
    const double N = Case_Value(r.N_cases, i), M = Case_Value(r.M_cases, i);
    // An unloaded case enters as stress 0 instead of being skipped, because it can bound the
    // range: a bar at 150 in another case then has a range of 150. The layout is still needed here
    // to set the bar count.
    if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) {
      Lay_Out_Bars(c);
      for (int k = 0; k < c.count; ++k) c.bars.Add(k, 0.0);
      for (size_t e = 0; e < c.edges.size(); ++e) c.concrete.Add(static_cast<int>(e), 0.0);
      continue;
    }
    if (r.A_s_bottom < 0.001 && r.A_s_top < 0.001) {
      // Stress of the uncracked section in MN/m² from kN, kNm and cm. N = 100 on A = 1000 gives 1;
      // the moment part grows towards the bottom for positive M.
      auto sigma_at = [&](double z_cm) {
        return 10.0 * N / c.A + 1000.0 * M * (z_cm - c.zs) / c.I;
      };
      if (c.ring) {
        // Steel is seeded only where a bar position is in tension, so a fully compressed section
        // can remain without any.
        if (sigma_at(c.zs + c.sec->r_bars_outer * 100.0) > 0.0) r.A_s_bottom = c.step;
      } else {
        if (sigma_at(c.sec->z_rf_lower * 100.0) > 0.0) r.A_s_bottom = c.step;
        if (sigma_at(c.sec->z_rf_upper * 100.0) > 0.0) r.A_s_top = c.step;
      }
    }
    double et = 0.0, eb = 0.0;
    for (int tries = 0;; ++tries) {
      // Tested before every solve, so growth cannot take the steel past the gross area.
      if (r.A_s_bottom + r.A_s_top >= c.A) return false;
      Lay_Out_Bars(c);
      if (GetEps1A_V5(c.sec, c.areas, c.depths, c.count, N, M, 0, &et, &eb) <= 0) break;
      if (r.design_mode == 0 || tries + 1 >= kMaxSteps) return false;
      // The strains left by the failed solve show which edge is stretched. If neither is, more
      // steel has no side to go to and the pass fails.
      const bool top = et > 0.001, bottom = eb > 0.001;
      if (!top && !bottom) return false;
      if (c.ring) {
        r.A_s_bottom += c.step;
      } else {
        if (bottom) r.A_s_bottom += c.step;
        if (top) r.A_s_top += c.step;
      }
    }
    const double h = c.sec->h;
    auto strain = [&](double z) { return et + (eb - et) * z / h; };
    for (int k = 0; k < c.count; ++k) {
      // The section stores the upper steel law at 0 and the lower one at 1, the reverse of the bar
      // order; rings use law 2.
      const Stb_Steel_Law* law = c.ring ? &c.sec->steel[2] : &c.sec->steel[k == 0 ? 1 : 0];
      double s = Stb_Calc_Stahlspannung(law, &c.sec->concrete, strain(c.depths[k])) * 0.001;
      c.bars.Add(k, std::clamp(s, -c.fy, c.fy));
    }
    for (size_t e = 0; e < c.edges.size(); ++e)
      c.concrete.Add(static_cast<int>(e),
                     Stb_Calc_Betonspannung(&c.sec->concrete, strain(c.edges[e])) * 0.001);
  }
  return true;
}

// Largest and smallest stress of the bottom (0) and top (1) layer; for a
// ring those of the bar of each group with the largest range.
void Layer_Stresses(const Ctx& c, double hi[2], double lo[2]) {
  hi[0] = hi[1] = lo[0] = lo[1] = 0.0;
  if (!c.ring) {
    for (int l = 0; l < 2; ++l)
      if (c.bars.hi[l] > -kHuge) {
        hi[l] = c.bars.hi[l];
        lo[l] = c.bars.lo[l];
      }
    return;
  }
  // The bar is chosen by its range and not by its largest stress: 200 to 150 loses against 120 to
  // 0. Starting at -1.0 lets a bar with zero range be taken too.
  auto group = [&](int from, int to, int l) {
    double best = -1.0;
    for (int k = from; k < to; ++k) {
      if (c.bars.hi[k] <= -kHuge) continue;
      const double range = c.bars.hi[k] - c.bars.lo[k];
      if (range > best) {
        best = range;
        hi[l] = c.bars.hi[k];
        lo[l] = c.bars.lo[k];
      }
    }
  };
  // The outer ring is reported as the bottom layer and the inner ring as the top; without inner
  // bars the top values stay 0.
  group(c.inner, c.count, 0);
  group(0, c.inner, 1);
}

// Concrete utilisation over the edges (step 7).
void Concrete_Check(Ctx& c) {
  Swing_Record& r = *c.r;
  const double fck = c.set->concrete[0].fck;
  double best = -kHuge;
  for (size_t e = 0; e < c.edges.size(); ++e) {
    if (c.concrete.hi[e] <= -kHuge) continue;
    // Turns compression positive and drops tension: extremes of -12 and -3 give 12 and 3, and an
    // edge that goes into tension has a minimum of 0.
    const double s_max = std::max(0.0, -c.concrete.lo[e]);
    const double s_min = std::max(0.0, -c.concrete.hi[e]);
    if (!(r.f_cd_fat >= 0.001)) {
      r.concrete_utilisation = -1.0;
      return;
    }
    double u;
    double t1, t2;
    if (!r.simplified) {
      u = Swing_Concrete_Damage_Equivalent(s_max, s_min, r.f_cd_fat);
      // The damage-equivalent value has no second term, so 1 is stored and the quotient of both
      // terms is still the utilisation.
      t1 = u;
      t2 = 1.0;
    } else {
      u = Swing_Concrete_Simplified(s_max, s_min, r.f_cd_fat, fck, &t1, &t2);
      // One edge that cannot be computed decides the whole check; its terms and stresses are kept
      // for the output.
      if (u < 0.0) {
        r.concrete_utilisation = -1.0;
        r.concrete_term_1 = t1;
        r.concrete_term_2 = t2;
        r.sigma_c_max = s_max;
        r.sigma_c_min = s_min;
        return;
      }
    }
    // The five values are replaced together, so they always describe the same governing edge.
    if (u > best) {
      best = u;
      r.concrete_utilisation = u;
      r.concrete_term_1 = t1;
      r.concrete_term_2 = t2;
      r.sigma_c_max = s_max;
      r.sigma_c_min = s_min;
    }
  }
}

// Strut utilisation of the simplified rule with the caps of the concrete.
double Capped_Ratio(double t1, double t2, double fck) {
  // The extra 0.001 keeps a term of exactly 0.9 or 0.8 from being refused by rounding. A larger
  // term is not cut back to the cap but gives -1.0.
  const double cap = fck < 54.9 ? 0.901 : 0.801;
  if (t2 > cap) return -1.0;
  return t1 / t2;
}

// Shear reinforcement and struts over the cases (step 8).
void Shear_Check(Ctx& c) {
  Swing_Record& r = *c.r;
  const int n = r.case_count;
  std::vector<double> lever, v_rd_ct, v_rd_max;
  // A failed allocation becomes the failure code here, because an exception leaving this function
  // would skip the freeing of the section in the caller.
  try {
    lever.assign(n, 0.0);
    v_rd_ct.assign(n, 0.0);
    v_rd_max.assign(n, 0.0);
  } catch (...) {
    r.a_sw = r.strut_utilisation = -1.0;
    return;
  }
  // The shear design works on a copy, so the caller's set stays as it is. The shear record points
  // to the copy, which therefore has to live until the loop is done.
  Stbmat_Set copy;
  Stbmat_Clear_Set(&copy);
  if (Stbmat_Create_Set(&copy, 1, 2) != 0 || Stbmat_Copy_Set(c.set, &copy) != 0) {
    Stbmat_Free_Set(&copy);
    r.a_sw = r.strut_utilisation = -1.0;
    return;
  }
  Stb_Shear_Record sh;
  Stb_Init_Shear_Record(&sh);
  // The factor is the square root of pi: a circle is replaced by a square of equal area, so radius
  // 30 gives a side of about 53.2.
  const double side = r.h * 1.7724538509055159;
  const double alpha = r.alpha < 0.001 ? 90.0 : r.alpha;
  const double alpha_rad = alpha * kPi / 180.0;
  for (int i = 0; i < n; ++i) {
    const double N = Case_Value(r.N_cases, i), M = Case_Value(r.M_cases, i);
    const double V = Case_Value(r.V_cases, i);
    if (c.ring) {
      sh.form = 0;
      sh.h = side;
      // The web of a hollow section is its two walls, at most the side of the square: radii 30 and
      // 20 give a width of 20.
      sh.b_w = r.h_f_top > 0.0 ? std::min(side, 2.0 * (r.h - r.h_f_top)) : side;
      sh.b_top = sh.b_bottom = sh.h_f_top = sh.h_f_bottom = 0.0;
    } else {
      sh.form = r.form >= 5 ? 0 : r.form;
      sh.h = r.h;
      sh.b_w = r.b;
      sh.b_top = r.b_f_top;
      sh.b_bottom = r.b_f_bottom;
      sh.h_f_top = r.h_f_top;
      sh.h_f_bottom = r.h_f_bottom;
    }
    sh.a_top = r.a_top;
    sh.a_bottom = r.a_bottom;
    sh.A_c = c.A;
    sh.I_c = c.I;
    sh.z_c = c.zs;
    sh.N = N;
    sh.M = M;
    sh.V = sh.V_0 = V;
    // The tensioned side supplies the longitudinal steel and the effective depth. Pure tension
    // counts both layers and deducts both edge distances; without moment or tension the bottom
    // layer is used.
    if (M > 0.001) {
      sh.A_sl = r.A_s_bottom;
      sh.d = sh.h - r.a_bottom;
    } else if (M < -0.001) {
      sh.A_sl = r.A_s_top;
      sh.d = sh.h - r.a_top;
    } else if (N > 0.001) {
      sh.A_sl = r.A_s_bottom + r.A_s_top;
      sh.d = sh.h - r.a_top - r.a_bottom;
    } else {
      sh.A_sl = r.A_s_bottom;
      sh.d = sh.h - r.a_bottom;
    }
    sh.alpha = r.alpha;
    sh.c_nom_l = r.c_nom_l;
    sh.member_kind = r.member_kind;
    sh.stirrup_steel = r.stirrup_steel;
    sh.theta_user = r.theta_fixed;
    sh.fixed_cot_switch = r.fixed_cot_switch;
    sh.height_is_d = 1;
    sh.rule_switch = 1;
    sh.materials = &copy;
    const int rc = Stb_Calc_Querkraft_Torsion_Bemessung(1, &sh);
    // The loop carries on after this, but the test behind it ends the check before any stress is
    // derived.
    if (rc & 1) r.a_sw = -1.0;
    const double tan_theta = std::tan(sh.theta * kPi / 180.0);
    // For fatigue the tangent of the strut angle is replaced by its root when the strut is flatter
    // than 45 degrees: 0.64 becomes 0.8. Steeper struts keep their angle.
    const double tan_fat = tan_theta < 1.0 ? std::sqrt(std::max(tan_theta, 0.0)) : tan_theta;
    // Equals z · (cot θ + cot α) · sin α. Vertical stirrups leave z · cot θ, so a tangent of 0.8
    // gives 1.25 z.
    lever[i] = tan_fat > 0.001
                   ? (std::cos(alpha_rad) / std::sin(alpha_rad) * std::sin(alpha_rad) + 1.0 / tan_fat) *
                         sh.z
                   : 0.0;
    v_rd_ct[i] = sh.V_Rd_ct[0];
    v_rd_max[i] = sh.V_Rd_max;
  }
  Stbmat_Free_Set(&copy);
  if (r.a_sw < -0.1) return;

  const double fck = c.set->concrete[0].fck;
  if (r.check_steel) {
    double hi = -kHuge, lo = kHuge;
    for (int i = 0; i < n; ++i) {
      const double V = Case_Value(r.V_cases, i);
      double s = 0.0;
      // The sign of V is kept, so a shear force that reverses gives a range across zero. V = 100,
      // lever 50 and a_sw 10 give 200.
      if (std::fabs(V) >= 0.001 && lever[i] > 0.0 && r.a_sw > 0.001)
        s = 1000.0 * V / (lever[i] * r.a_sw);
      hi = std::max(hi, s);
      lo = std::min(lo, s);
    }
    r.sigma_sw_max = hi * c.factor;
    r.sigma_sw_min = lo * c.factor;
    const double range = r.sigma_sw_max - r.sigma_sw_min;
    // The stirrup stress is inversely proportional to a_sw, so a single scaling reaches the limit
    // without another pass. Range 200 against 160 gives 1.25, and a_sw 10 becomes 12.5.
    if (r.design_mode != 0 && r.d_sigma_sw_limit >= 0.001 && range > r.d_sigma_sw_limit) {
      const double ratio = range / r.d_sigma_sw_limit;
      r.a_sw *= ratio;
      r.sigma_sw_max /= ratio;
      r.sigma_sw_min /= ratio;
    }
  }
  if (!r.check_concrete) return;
  // With stirrups the compression struts are checked, without them the shear resistance of the
  // concrete. With the simplified rule and no stirrups neither branch runs and the utilisation
  // stays 0.
  if (r.a_sw > 0.001) {
    const Nad_EC2_Params* ec2 = Svc_EC2(c.set);
    const Stbmat_Concrete_Record& con = c.set->concrete[0];
    double nu = 0.75;
    if (Svc_Norm_Family(c.set) == SVC_EN1992) {
      nu = ec2->nu1;
      // Mode 2 reduces the factor with the concrete strength: fck 30 multiplies it by 0.88.
      if (ec2->mode_nu1 == 2) nu *= 1.0 - fck / 250.0;
    }
    nu *= con.eta1 > 0.0 ? con.eta1 : 1.0;
    double hi = -kHuge, lo = kHuge;
    for (int i = 0; i < n; ++i) {
      const double V = Case_Value(r.V_cases, i);
      // The strut stress is taken as the used share of V_Rd_max times the strut strength nu · fcd;
      // a case without a positive resistance counts as 0.
      const double s = v_rd_max[i] > 0.0 ? std::fabs(V) / v_rd_max[i] * nu * con.fcd : 0.0;
      hi = std::max(hi, s);
      lo = std::min(lo, s);
    }
    const double ref = nu * r.f_cd_fat;
    r.strut_max = hi;
    r.strut_min = lo;
    r.strut_ref_max = r.strut_ref_min = ref;
    if (!(ref > 0.0)) {
      r.strut_utilisation = -1.0;
      return;
    }
    r.strut_term_1 = hi / ref;
    r.strut_term_2 = 0.5 + 0.45 * lo / ref;
    r.strut_utilisation = Capped_Ratio(r.strut_term_1, r.strut_term_2, fck);
  } else if (!r.simplified) {
    int i_max = -1, i_min = -1;
    for (int i = 0; i < n; ++i) {
      // The cases are chosen by magnitude, but their signed values are read afterwards, because a
      // change of sign leads to a different rule.
      const double V = std::fabs(Case_Value(r.V_cases, i));
      if (i_max < 0 || V > std::fabs(Case_Value(r.V_cases, i_max))) i_max = i;
      if (i_min < 0 || V < std::fabs(Case_Value(r.V_cases, i_min))) i_min = i;
    }
    if (i_max < 0) return;
    const double v_max = Case_Value(r.V_cases, i_max), v_min = Case_Value(r.V_cases, i_min);
    const double ref_max = v_rd_ct[i_max], ref_min = v_rd_ct[i_min];
    r.strut_max = std::fabs(v_max);
    r.strut_min = std::fabs(v_min);
    r.strut_ref_max = ref_max;
    r.strut_ref_min = ref_min;
    if (!(ref_max > 0.0) || !(ref_min > 0.0)) {
      r.strut_utilisation = -1.0;
      return;
    }
    const double t1 = std::fabs(v_max) / ref_max, q_min = std::fabs(v_min) / ref_min;
    r.strut_term_1 = t1;
    // When the shear changes sign, the smaller value reduces the allowance: 0.3 and 0.1 give 0.3 /
    // 0.4 = 0.75. Close to 0.5 the denominator vanishes, hence the refusal with -1.0.
    if (v_max * v_min < 0.0) {
      r.strut_term_2 = 0.5 - q_min;
      r.strut_utilisation = q_min > 0.499 ? -1.0 : t1 / r.strut_term_2;
    } else if (std::fabs(v_max) > 0.0 && std::fabs(v_min) / std::fabs(v_max) >= 0.999) {
      r.strut_utilisation = 0.0;
    } else {
      r.strut_term_2 = 0.5 + 0.45 * q_min;
      r.strut_utilisation = Capped_Ratio(t1, r.strut_term_2, fck);
    }
  }
}

// True when no case carries a relevant force or when all cases agree. Each case is compared with
// the next and the last with the first, so a single case compares with itself and has no range.
bool Nothing_To_Do(const Swing_Record& r) {
  const int n = r.case_count;
  bool any = false;
  for (int i = 0; i < n; ++i)
    if (std::fabs(Case_Value(r.N_cases, i)) > 0.001 || std::fabs(Case_Value(r.M_cases, i)) > 0.001 ||
        (r.check_shear && std::fabs(Case_Value(r.V_cases, i)) > 0.001))
      any = true;
  if (!any) return true;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    if (std::fabs(Case_Value(r.N_cases, i) - Case_Value(r.N_cases, j)) > 0.001 ||
        std::fabs(Case_Value(r.M_cases, i) - Case_Value(r.M_cases, j)) > 0.001 ||
        std::fabs(Case_Value(r.V_cases, i) - Case_Value(r.V_cases, j)) > 0.001)
      return false;
  }
  return true;
}

// Clears outputs only. A_s_bottom, A_s_top and a_sw are inputs as well and must survive.
void Reset_Results(Swing_Record& r) {
  r.sigma_s_max_bottom = r.sigma_s_max_top = r.sigma_s_min_bottom = r.sigma_s_min_top = 0.0;
  r.sigma_s_max_bottom_0 = r.sigma_s_max_top_0 = r.sigma_s_min_bottom_0 = r.sigma_s_min_top_0 = 0.0;
  r.sigma_c_min = r.sigma_c_max = r.sigma_c_low_any = r.sigma_c_high_any = 0.0;
  r.concrete_utilisation = r.concrete_term_1 = r.concrete_term_2 = 0.0;
  r.sigma_sw_max = r.sigma_sw_min = 0.0;
  r.strut_min = r.strut_max = r.strut_ref_min = r.strut_ref_max = 0.0;
  r.strut_utilisation = r.strut_term_1 = r.strut_term_2 = 0.0;
}

// A utilisation just above 1, such as 1.0005, is rounding and becomes 1.0. A longitudinal failure
// clears the bar stresses, a stirrup failure only the stirrup stresses.
int Finish(Swing_Record& r) {
  if (r.concrete_utilisation > 1.0 && r.concrete_utilisation < 1.001) r.concrete_utilisation = 1.0;
  if (r.strut_utilisation > 1.0 && r.strut_utilisation < 1.001) r.strut_utilisation = 1.0;
  bool failed = false;
  if (r.A_s_bottom < -0.1) {
    r.A_s_bottom = r.A_s_top = -1.0;
    r.sigma_s_max_bottom = r.sigma_s_max_top = r.sigma_s_min_bottom = r.sigma_s_min_top = 0.0;
    failed = true;
  }
  if (r.a_sw < -0.1) {
    r.sigma_sw_max = r.sigma_sw_min = 0.0;
    failed = true;
  }
  return failed ? 1 : 0;
}

// The passes of the longitudinal reinforcement (steps 5 and 6).
bool Steel_Passes(Ctx& c, int mode) {
  Swing_Record& r = *c.r;
  // Mode 0 designs the longitudinal steel whatever check_steel says. In other modes without that
  // check, one pass still runs to supply the concrete extremes.
  const bool steel = mode == 0 || r.check_steel;
  for (int pass = 0;; ++pass) {
    if (pass >= kMaxSteps || r.A_s_bottom + r.A_s_top >= c.A) return false;
    // The extremes of the previous pass belong to smaller areas and would widen the range.
    c.bars.Reset(kMaxBars);
    c.concrete.Reset(static_cast<int>(c.edges.size()));
    if (!Run_Pass(c)) return false;
    double hi[2], lo[2];
    Layer_Stresses(c, hi, lo);
    double* areas[2] = {&r.A_s_bottom, &r.A_s_top};
    // Keeps the stresses from before any growth for the allowed range; later passes overwrite only
    // the other set.
    if (pass == 0) {
      r.sigma_s_max_bottom_0 = r.A_s_bottom >= 0.001 ? hi[0] * c.factor : 0.0;
      r.sigma_s_min_bottom_0 = r.A_s_bottom >= 0.001 ? lo[0] * c.factor : 0.0;
      r.sigma_s_max_top_0 = r.A_s_top >= 0.001 ? hi[1] * c.factor : 0.0;
      r.sigma_s_min_top_0 = r.A_s_top >= 0.001 ? lo[1] * c.factor : 0.0;
      double low_any = 0.0, high_any = 0.0;
      for (size_t e = 0; e < c.edges.size(); ++e) {
        if (c.concrete.hi[e] <= -kHuge) continue;
        // Both maxima run over the edges independently, so they may come from different edges,
        // unlike sigma_c_max and sigma_c_min of the governing edge.
        high_any = std::max(high_any, std::max(0.0, -c.concrete.lo[e]));
        low_any = std::max(low_any, std::max(0.0, -c.concrete.hi[e]));
      }
      r.sigma_c_low_any = low_any;
      r.sigma_c_high_any = high_any;
    }
    double* out_hi[2] = {&r.sigma_s_max_bottom, &r.sigma_s_max_top};
    double* out_lo[2] = {&r.sigma_s_min_bottom, &r.sigma_s_min_top};
    for (int l = 0; l < 2; ++l) {
      // A layer under constant stress has no fatigue range and is reported as 0, not with its
      // steady stress.
      const bool ranged = hi[l] - lo[l] > 0.001;
      *out_hi[l] = ranged ? hi[l] * c.factor : 0.0;
      *out_lo[l] = ranged ? lo[l] * c.factor : 0.0;
    }
    if (!steel || r.design_mode == 0) return true;
    bool grew = false;
    for (int l = 0; l < (c.ring ? 1 : 2); ++l) {
      if (r.d_sigma_s_limit < 0.001) break;
      // With extremes of 180 and -20, factor 1 and a limit of 160 this is 1.25, and the layer
      // grows.
      const double u = (hi[l] - lo[l]) * c.factor / r.d_sigma_s_limit;
      if (!(u > 1.0000001)) continue;
      double& a = *areas[l];
      // An empty layer cannot be scaled, so it starts with one step.
      if (a < 0.001)
        a = c.step;
      else
        a *= Svc_Growth_Factor(u, a, c.step, pass == 0, 0.001 * c.A, 0.001);
      grew = true;
    }
    if (r.symmetric && !c.ring) r.A_s_bottom = r.A_s_top = std::max(r.A_s_bottom, r.A_s_top);
    // One-step mode ends after a single growth, so the reported stresses and the gathered extremes
    // are those of the areas before it.
    if (!grew || r.design_mode == 2) return true;
  }
}

}  // namespace

// Adds three sevenths of the root of 1 - sigma_min / sigma_max to the stress level. Stresses 10
// and 1.9 with strength 20 give 0.5 + 0.386 = 0.886. The test on sigma_max avoids dividing by
// zero; f_cd_fat must not be zero.
double Swing_Concrete_Damage_Equivalent(double sigma_max, double sigma_min, double f_cd_fat) {
  double u = sigma_max / f_cd_fat;
  if (sigma_max > 0.001) u += 0.42857142857142855 * std::sqrt(std::max(0.0, 1.0 - sigma_min / sigma_max));
  return u;
}

double Swing_Concrete_Simplified(double sigma_max, double sigma_min, double f_cd_fat, double fck,
                                 double* term_1, double* term_2) {
  *term_1 = sigma_max / f_cd_fat;
  *term_2 = 0.5 + 0.45 * sigma_min / f_cd_fat;
  return Capped_Ratio(*term_1, *term_2, fck);
}

void Stb_Init_Swing_Record(Swing_Record* rec) {
  if (!rec) return;
  std::memset(rec, 0, sizeof *rec);
  rec->alpha = 90.0;
  rec->design_mode = 1;
}

int Swing_Calc_Schwingbreiten(int mode, Swing_Record* rec) {
  if (!rec) return 1;
  Swing_Record& r = *rec;
  Reset_Results(r);
  // Mode 0 passes this test without any check switched on, because it always runs the longitudinal
  // passes.
  if (mode != 0 && !r.check_steel && !r.check_concrete) return Finish(r);
  if (r.case_count < 1 || Nothing_To_Do(r)) return Finish(r);
  Stbmat_Set* set = r.materials;
  const int form = r.form;
  const bool known = (form >= 0 && form <= 3) || (form >= 5 && form <= 7);
  if (!known || Svc_Has_Glass_Fibre(set) || !Svc_Concrete(set, nullptr, nullptr, nullptr) ||
      !Svc_Layer_Steel(set, 1, form)) {
    r.A_s_bottom = -1.0;
    return Finish(r);
  }
  Ctx c;
  c.r = rec;
  c.set = set;
  c.ring = form == 3;
  c.step = c.ring ? 1.0 : 0.1;
  // One design strength, read for layer 2, clamps the bars of both layers.
  c.fy = Svc_Layer_Steel(set, 2, form)->fyd;
  c.factor = 1.0;
  // The partial factor scales the stresses only under the detailed rule; a value that is not
  // positive leaves it at 1.
  if (!r.simplified) {
    const double f = Svc_EC2(set)->gamma_F_fat;
    if (f > 0.0) c.factor = f;
  }
  double iz, iyz;
  Stb_Calc_Querschnittswerte(form >= 5 ? 0 : form, r.h, r.b, r.h_f_top, r.b_f_top, r.h_f_bottom,
                             r.b_f_bottom, &c.A, &c.I, &c.zs, &iz, &iyz);
  auto* sec = static_cast<Stb_Section*>(Mem_Calloc(__FILE__, __LINE__, "section", 1,
                                                   sizeof(Stb_Section)));
  c.sec = sec;
  if (!sec || !(c.A > 0.0) || !(c.I > 0.0) ||
      !Svc_Build_Section(sec, form, r.h, r.b, r.h_f_top, r.b_f_top, r.h_f_bottom, r.b_f_bottom,
                         r.a_top, r.a_bottom, set)) {
    Mem_Free(__FILE__, __LINE__, "section", sec);
    r.A_s_bottom = -1.0;
    return Finish(r);
  }
  if (!c.ring) sec->z_ref = c.zs * 0.01;
  // Both edges of every concrete layer are watched. An edge shared by two layers appears twice,
  // which does not change the extremes.
  for (int i = 0; i < Stb_Layer_Count(sec); ++i) {
    c.edges.push_back(sec->z_top[i]);
    c.edges.push_back(sec->z_bot[i]);
  }
  if (!Steel_Passes(c, mode)) {
    r.A_s_bottom = -1.0;
  } else if (mode != 0) {
    if (r.check_concrete) Concrete_Check(c);
    bool shear_given = false;
    for (int i = 0; i < r.case_count; ++i)
      if (std::fabs(Case_Value(r.V_cases, i)) > 0.001) shear_given = true;
    // Runs last because the longitudinal areas enter the shear resistance, and only if some case
    // has shear and no failure is booked in the areas.
    if (r.check_shear && shear_given && r.A_s_bottom >= 0.0 && r.a_sw >= 0.0) Shear_Check(c);
  }
  Mem_Free(__FILE__, __LINE__, "section", sec);
  return Finish(r);
}
