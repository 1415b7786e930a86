// Plate strips (types 5, 6, 7): each input load case is a group of design
// cases, the first half for reinforcement direction 1 and the second half for
// direction 2. Per group: the sum of the largest layer areas against the
// maximum ratio, the governing shear case whose results every case of the
// group receives, the longitudinal reinforcement the shear design asks for,
// and the minimum shear reinforcement applied to the sums of the group.
//
// Choices of the grouping:
// - the groups cover the design cases built from the input cases; the
//   ductility cases that the core appends after them form no group;
// - the maxima of step 6 are written only where the minimum step ran (the
//   per-direction shear setting); without it the maxima of the shear phase
//   stand;
// - a sum of the stirrups of 0 is never divided by.
#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "rcsection/shear_design.h"
#include "verify/core_internal.h"

namespace {

constexpr uint32_t kUlsFailure = STB_A_RHO_MAX | STB_A_FAILED | STB_A_CAPACITY_LOW |
                                 STB_A_NO_CONVERGENCE;
constexpr uint32_t kShearFailure = STB_A_SHEAR_FAILED | STB_A_NO_SHEAR;

Stb_Load_Case_Result Governing_Shear_1;
Stb_Load_Case_Result Governing_Shear_2;
int Governing_Index_1 = -2;
int Governing_Index_2 = -2;

// Copies the shear results and the flag words.
void Copy_Shear(const Stb_Load_Case_Result& g, Stb_Load_Case_Result& r) {
  r.flags_a = g.flags_a;
  r.flags_b = g.flags_b;
  r.shear = g.shear;
}

bool Replaces(const Stb_Core& c, const Stb_Load_Case_Result& g, const Stb_Load_Case_Result& r) {
  if (g.flags_a & kShearFailure) return false;
  if (r.flags_a & kShearFailure) return true;
  const double dsw = r.shear.a_sw[0] - g.shear.a_sw[0];
  if (c.partial) {
    if (!(r.shear.V_Rd_ct[0] > 0.001)) return false;
    if (dsw > 0.001) return true;
    if (std::fabs(dsw) > 0.001) return false;
    if (r.shear.V_Rd_max < g.shear.V_Rd_max - 0.001) return true;
    if (std::fabs(r.shear.V_Rd_max - g.shear.V_Rd_max) > 0.001) return false;
    const double gs = std::max(g.shear.as_add_bottom, g.shear.as_add_top);
    const double rs = std::max(r.shear.as_add_bottom, r.shear.as_add_top);
    return gs < rs - 0.001 || g.shear.as_add_none < r.shear.as_add_none - 0.001;
  }
  if (dsw > 0.001) return true;
  return std::fabs(dsw) <= 0.001 && g.shear.V_Rd_ct[0] < r.shear.V_Rd_ct[0] - 0.001;
}

// Governing shear case over the cases [first, last) and the copy into them.
void Governing_Shear(Stb_Core& c, int first, int last) {
  Stb_Verification_Record* t = c.t;
  Governing_Index_1 = Governing_Index_2 = -2;
  for (int i = first; i < last; ++i) {
    const Stb_Load_Case_Result& r = c.res[i];
    const bool second = c.norm == 0 && (r.flags_a & (STB_A_SHEAR_MINIMUM | STB_A_SHEAR_4));
    Stb_Load_Case_Result& g = second ? Governing_Shear_2 : Governing_Shear_1;
    int& index = second ? Governing_Index_2 : Governing_Index_1;
    if (index == -2 || Replaces(c, g, r)) {
      g = r;
      index = i;
    }
  }
  const Stb_Load_Case_Result* g = nullptr;
  int index = -2;
  if (Governing_Index_1 != -2) {
    g = &Governing_Shear_1;
    index = Governing_Index_1;
  } else if (Governing_Index_2 != -2) {
    g = &Governing_Shear_2;
    index = Governing_Index_2;
  }
  if (!g) return;
  const Stb_Load_Case_Result governing = *g;
  for (int i = first; i < last; ++i) Copy_Shear(governing, c.res[i]);
  // Longitudinal reinforcement from shear.
  if ((governing.flags_a & STB_A_SHEAR_LONGITUDINAL) && index >= 0) {
    Stb_Load_Case_Result& r = c.res[index];
    auto raise = [&](double& area, int layer, double value) {
      if (area < value) {
        area = value;
        t->as_required[layer] = std::max(t->as_required[layer], value);
        r.flags_a |= STB_A_RAISED_BY_SHEAR;
      }
    };
    if (governing.shear.as_add_bottom >= 0.001 || governing.shear.as_add_top >= 0.001) {
      raise(r.as_bottom, 0, governing.shear.as_add_bottom);
      raise(r.as_top, 1, governing.shear.as_add_top);
    } else {
      raise(r.as_bottom, 0, governing.shear.as_add_none);
      raise(r.as_top, 1, governing.shear.as_add_none);
    }
  }
}

double Stirrup_Strength(const Stbmat_Set& m, int index) {
  static constexpr double table[15] = {220.0, 420.0, 500.0, 500.0, 500.0, 580.0, 420.0, 550.0,
                                       550.0, 600.0, 600.0, 550.0, 600.0, 0.0,   420.0};
  if (index == 13) return (m.steel && m.steel_count > 0) ? m.steel[0].fyd * m.gamma_s : 0.0;
  return index >= 0 && index < 15 ? table[index] : 0.0;
}

// Minimum shear reinforcement of the group [first, last); false: failed.
bool Minimum_Shear(Stb_Core& c, int first, int last, double* group_max) {
  Stb_Verification_Record* t = c.t;
  const Stbmat_Set& m = t->materials;
  const int half = std::max(c.expansion / 2, 1);
  double S = 0.0, A = 0.0;
  bool failed = false;
  for (int h0 = first; h0 < last; h0 += half) {
    double stirrups = 0.0, with_joint = 0.0;
    for (int i = h0; i < std::min(h0 + half, last); ++i) {
      const Stb_Load_Case_Result& r = c.res[i];
      if (r.shear.a_sw[0] <= -0.1) {
        stirrups = with_joint = -1.0;
        break;
      }
      stirrups = std::max(stirrups, r.shear.a_sw[0]);
      double v = r.shear.a_sw[0];
      if (t->shear_flange == 1) v = std::max(v, r.shear.joint_a_s);
      with_joint = std::max(with_joint, std::max(v, 0.0));
    }
    if (S > -0.1) S = stirrups <= -0.1 ? -1.0 : S + stirrups;
    if (A > -0.1) {
      if (with_joint <= -0.1) {
        A = -1.0;
        failed = true;
      } else {
        A += with_joint;
      }
    }
  }
  if (A > 0.001 && S > 0.001 && t->shear_option_min && m.concrete && m.concrete_count > 0) {
    const int code = c.oenorm ? 3 : m.ec2_flag ? 4 : m.ec2_flag_2 ? 21 : m.edition ? 2 : 1;
    const double a = t->shear_alpha;
    const double incl = (a < 0.001 || a > 89.0) ? 1.0 : a < 45.0 ? 0.7071067811865475
                                                                : std::sin(a * kPi / 180.0);
    double fy = Stirrup_Strength(m, t->stirrup_steel);
    if (code == 3 && m.gamma_s > 0.0) fy /= m.gamma_s;
    const double rho = Stb_Calc_Mindestbewehrungsgrad_Querkraft(code, m.concrete[0].fck,
                                                                m.concrete[0].fctm, fy, m.ec2);
    const double a_min = 60.0 * t->b * incl * rho;
    if (S < a_min) {
      for (int i = first; i < last; ++i) {
        Stb_Load_Case_Result& r = c.res[i];
        if (r.shear.a_sw[0] > 0.001) {
          r.shear.a_sw[0] = r.shear.a_sw[0] * a_min / S;
          r.flags_a |= STB_A_SHEAR_MINIMUM;
        }
      }
      S = a_min;
      A = std::max(A, a_min);
    }
  }
  *group_max = A;
  return !failed;
}

}  // namespace

void Stb_Core_Plate_Strips(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  const int limit = c.ductility_first >= 0 ? c.ductility_first : c.n;
  const int groups = limit / c.expansion;
  const int half = std::max(c.expansion / 2, 1);
  // 1. Reinforcement limit.
  if (c.mode == 0) {
    for (int k = 0; k < groups; ++k) {
      const int first = k * c.expansion, last = first + c.expansion;
      bool clean = true;
      for (int i = first; i < last; ++i) clean = clean && !(c.res[i].flags_a & kUlsFailure);
      if (!clean) continue;
      double mx[4] = {0.0, 0.0, 0.0, 0.0};
      for (int i = first; i < last; ++i) {
        const int layer = Stb_Core_Layer(Stb_Core_Direction(c, i));
        mx[layer] = std::max(mx[layer], c.res[i].as_bottom);
        mx[layer + 1] = std::max(mx[layer + 1], c.res[i].as_top);
      }
      const double s = mx[0] + mx[1] + mx[2] + mx[3];
      if (t->area > 0.0 && s / (t->area * 100.0) > t->rho_max - 0.001) {
        for (int i = first; i < last; ++i) c.res[i].flags_a |= STB_A_RHO_MAX;
      }
    }
  }
  if (!t->shear_check || c.mode != 0) return;
  // 2.-4. Governing shear case.
  const bool per_half = t->shear_detail && c.partial;
  for (int k = 0; k < groups; ++k) {
    const int first = k * c.expansion;
    if (per_half) {
      Governing_Shear(c, first, first + half);
      Governing_Shear(c, first + half, first + c.expansion);
    } else {
      Governing_Shear(c, first, first + c.expansion);
    }
  }
  // 5.-6. Minimum shear reinforcement.
  if (!t->shear_detail) return;
  double largest = 0.0;
  bool failed = false;
  for (int k = 0; k < groups; ++k) {
    double A = 0.0;
    if (!Minimum_Shear(c, k * c.expansion, (k + 1) * c.expansion, &A)) failed = true;
    largest = std::max(largest, A);
  }
  double& mx = t->shear_max_asw[0];
  mx = failed ? -1.0 : std::max(largest, t->asw_given);
  t->shear_max_asw_fatigue = mx;
}
