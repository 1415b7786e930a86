// Shear and torsion of the design load cases: one shear record filled per
// case from the task, the case and its bending result, the shear and torsion
// design of the section analysis on it, the results copied back, the status
// bits turned into result flags and the governing maxima kept in the task.
//
// Choices in handing over the cases:
// - the axis distances of a T whose web is wider than its flange are handed
//   over as they stand: the shear design turns such a section over itself
//   and exchanges them there (exchanging them here too would undo it);
// - a projected plate strip (types 5 and 7 without per-case shear) is
//   designed for the resultant shear force of its input case, since the
//   design cases after the first of a direction carry no shear;
// - the wall strip (type 6) takes the membrane force across the principal
//   shear direction of the upper face as its normal force;
// - the offset of the tensile-force line is 0 when V_0 is 0;
// - a failed case sets all four integer results to -1.
#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "rcsection/shear_design.h"
#include "verify/core_internal.h"
#include "verify/core_state.h"
#include "verify/load_cases.h"
#include "verify/nwcalc.h"

namespace {

// Runs the shear and torsion design over the design load cases once their bending results exist.
// For each case it collects a geometry, either the case's own or, for a plate strip, one projected
// on the direction of the resultant shear force, picks the longitudinal steel in tension, fills
// the shear record and calls the design. The record is copied into the case result, status bits
// become flags, and running maxima in the task are raised. Bending must be finished for all cases
// first, because a projected case reads the results of its whole group. A last pass marks the
// failed cases.
constexpr double kEps = kStbFloatEps;
constexpr double kDeg = kPi / 180.0;

double Wrap(double a) {
  while (a < 0.0) a += 360.0;
  return a;
}

// Geometry handed to the shear design for one case.
struct Geometry {
  double a_top = 0.0, a_bottom = 0.0;  // axis distances
  // Both ratios refer to d: the lever arm is z_ratio · d and the neutral axis depth xd · d.
  double d = 0.0, z_ratio = 0.0, xd = 0.0;
  double A_bottom = 0.0, A_top = 0.0;  // longitudinal areas, cm²
  double N = 0.0, M = 0.0;
  double V = 0.0;
  double cos1 = 1.0, cos2 = 0.0;  // squared cosines of the projection
  bool projected = false;
  bool skip = false;
};

// The projection of a plate strip (types 5 and 7) for the group of case i.
Geometry Projected(const Stb_Core& c, int i) {
  const Stb_Verification_Record* t = c.t;
  Geometry g;
  g.projected = true;
  // A group is the run of c.expansion design cases that share one input case, the first half for
  // direction 0 and the second for direction 1. With an expansion of 4, case 6 gives first = 4 and
  // input case k = 1.
  const int first = i - i % c.expansion;
  const int k = i / c.expansion;
  // Order: bottom and top of direction 0, then bottom and top of direction 1.
  double A[4] = {0.0, 0.0, 0.0, 0.0};
  // The smallest lever arm in each direction governs; its case supplies d, z and xd below.
  double best[2] = {1e300, 1e300};
  int best_case[2] = {first, first + c.expansion / 2};
  for (int j = first; j < first + c.expansion && j < c.n; ++j) {
    const Stb_Load_Case_Result& r = c.res[j];
    const int dir = Stb_Core_Direction(c, j);
    if (r.as_bottom < -0.001 || r.as_top < -0.001) g.skip = true;
    A[2 * dir] = std::max(A[2 * dir], r.as_bottom);
    A[2 * dir + 1] = std::max(A[2 * dir + 1], r.as_top);
    const double zd = r.z_ratio * r.d_eff;
    if (zd < best[dir]) {
      best[dir] = zd;
      best_case[dir] = j;
    }
  }
  const Stb_Input_Load_Case* in =
      (t->uls_cases.input_cases && k < t->uls_cases.input_count) ? &t->uls_cases.input_cases[k]
                                                                   : nullptr;
  const double theta = in ? in->value[17] : 0.0;
  // Projection by squared cosines, with angle_2 measured from angle_1: θ = 30 and bars at 0 and 90
  // give 0.75 and 0.25, so bottom areas of 8 and 4 count as 7.
  const double a1 = Wrap(theta - t->angle_1) * kDeg, a2 = Wrap(theta - (t->angle_1 + t->angle_2)) * kDeg;
  g.cos1 = std::cos(a1) * std::cos(a1);
  g.cos2 = std::cos(a2) * std::cos(a2);
  g.A_bottom = g.cos1 * A[0] + g.cos2 * A[2];
  g.A_top = g.cos2 * A[3] + g.cos1 * A[1];
  // The weights are the angles to the opposite bar direction, so the nearer one counts more: in
  // the same example w1 = 60 and w2 = 30, and direction 0 takes two thirds.
  const double w1 = Wrap(t->angle_1 + t->angle_2 - theta), w2 = Wrap(theta - t->angle_1);
  const double sum = w1 + w2;
  auto mix = [&](double v1, double v2) { return sum < kEps ? 0.0 : (w1 * v1 + w2 * v2) / sum; };
  const Stb_Load_Case_Result& r1 = c.res[best_case[0]];
  // A group cut short by c.n may have no case in its second half, so the index is held inside the
  // results.
  const Stb_Load_Case_Result& r2 = c.res[std::min(best_case[1], c.n - 1)];
  g.d = mix(r1.d_eff, r2.d_eff);
  const double z = mix(r1.z_ratio * r1.d_eff, r2.z_ratio * r2.d_eff);
  // The ratio is rebuilt from the mixed lever arm and the mixed d, not mixed itself, so that
  // z_ratio · d returns that lever arm.
  g.z_ratio = g.d > 0.001 ? z / g.d : 0.0;
  g.xd = mix(r1.xd, r2.xd);
  if (c.norm == 0) {
    g.a_top = (t->d_top + t->d_top_2) / 2.0;
    g.a_bottom = (t->d_bottom + t->d_bottom_2) / 2.0;
  } else {
    g.a_top = mix(t->d_top, t->d_top_2);
    g.a_bottom = mix(t->d_bottom, t->d_bottom_2);
  }
  if (in) {
    double upper = 0.0, lower = 0.0;
    Stb_Rotate_Plane_Stress(&upper, in->value[1], in->value[2], in->value[3], theta);
    Stb_Rotate_Plane_Stress(&lower, in->value[4], in->value[5], in->value[6], theta);
    // Type 7 uses the rotated values 1 to 3 as normal force and 4 to 6 as moment; type 5 has only
    // the moment.
    if (c.type == 7) {
      g.N = upper;
      g.M = lower;
    } else {
      g.N = 0.0;
      g.M = lower;
    }
    g.V = in->value[16];
  }
  return g;
}

// The normal force across the principal shear direction of a wall strip.
double Wall_Normal_Force(const Stb_Core& c, int i) {
  const Stb_Verification_Record* t = c.t;
  const int k = i / c.expansion;
  if (!t->uls_cases.input_cases || k >= t->uls_cases.input_count) return 0.0;
  const double* v = t->uls_cases.input_cases[k].value;
  double n = 0.0;
  Stb_Rotate_Plane_Stress(&n, v[1], v[2], v[3], v[17]);
  return n;
}

// Also covers the fields of r outside r.shear that Copy_Record fills; a result field added there
// needs its -1 here too.
void Set_Shear_Failed(Stb_Load_Case_Result& r) {
  Stb_Shear_Result& v = r.shear;
  double* fields[] = {
      &v.dF_td,      &v.V_Rd_max,    &v.b_w,       &v.theta,      &v.a_l,        &v.as_add_bottom,
      &v.as_add_top, &v.as_add_none, &v.z,         &v.v_Ed_joint, &v.v_Rd_joint, &v.joint_angle,
      &v.joint_a_s,  &v.joint_limit, &v.joint_z,   &v.a_sw_min,   &v.a_sw_V,     &v.V_Rd_s,
      &v.T_Rd_max,   &r.t_ef,        &r.core_size, &v.f_ctd};
  for (double* f : fields) *f = -1.0;
  for (int k = 0; k < 3; ++k) {
    v.rho_l[k] = v.V_Rd_ct[k] = v.a_sw[k] = v.V_wall[k] = -1.0;
    v.a_sw_T[k] = v.A_sl_T[k] = v.interaction[k] = -1.0;
  }
  v.joint_state = v.spacing_range = r.older_flag_1 = r.older_flag_2 = -1;
}

// The section's shear record holds no a_l, as_add_* and V_Rd_s: the caller works out a_l and
// V_Rd_s right after, and as_add_* only when the design asks for longitudinal reinforcement.
void Copy_Record(const Stb_Shear_Record& s, Stb_Load_Case_Result& r) {
  Stb_Shear_Result& v = r.shear;
  for (int k = 0; k < 3; ++k) {
    v.rho_l[k] = s.rho_l[k];
    v.V_Rd_ct[k] = s.V_Rd_ct[k];
    v.a_sw[k] = s.a_sw[k];
    v.V_wall[k] = s.V_wall[k];
    v.a_sw_T[k] = s.a_sw_T[k];
    v.A_sl_T[k] = s.A_sl_T[k];
    v.interaction[k] = s.interaction[k];
  }
  v.dF_td = s.dF_td;
  v.V_Rd_max = s.V_Rd_max;
  v.b_w = s.b_w;
  v.theta = s.theta;
  v.z = s.z;
  v.v_Ed_joint = s.v_Ed_joint;
  v.v_Rd_joint = s.v_Rd_joint;
  v.joint_angle = s.joint_angle;
  v.joint_a_s = s.joint_a_s;
  v.joint_limit = s.joint_limit;
  v.joint_z = s.joint_z;
  v.a_sw_min = s.a_sw_min;
  v.a_sw_V = s.a_sw_V;
  v.joint_state = s.joint_state;
  v.spacing_range = s.spacing_range;
  v.T_Rd_max = s.T_Rd_max;
  v.f_ctd = s.f_ctd;
  r.older_flag_1 = s.older_flag_1;
  r.older_flag_2 = s.older_flag_2;
  r.t_ef = s.t_ef;
  r.core_size = s.core_size;
}

struct Bit_Flag {
  int bit;
  uint32_t a, b;
};

// Holds only the bits that do nothing but set a flag. Those that also clear results, add steel,
// steer the maxima or depend on the section type are handled one by one in Stb_Core_Shear_Cases.
constexpr Bit_Flag kBitFlags[] = {
    {0x4, 0x8000, 0},     {0x2, 0x4000, 0},   {0x8000, 0, 0x20},   {0x2000, 0, 0x8},
    {0x4000, 0, 0x10},    {0x10000, 0, 0x40}, {0x200, 0, 0x80},    {0x20000, 0, 0x100},
    {0x800, 0x80000000u, 0}, {0x1000, 0, 0x4}, {0x40000, 0, 0x200}, {0x80000, 0, 0x1000},
    {0x40, 0x20000, 0},
};

}  // namespace

void Stb_Core_Shear_Cases(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  Stbmat_Set& m = t->materials;
  const double* given = Stb_Given_Layer_Areas();
  // Largest areas of the ductility cases per layer.
  for (double& a : c.ductility_areas) a = 0.0;
  if (c.partial && c.ductility_first >= 0) {
    for (int j = 0; j < c.ductility_count; ++j) {
      const Stb_Load_Case_Result& r = c.res[c.ductility_first + j];
      // Ductility cases come in pairs of a positive and a negative moment; in a plate the first
      // pair belongs to direction 0 and the second to direction 1.
      const int layer = Stb_Core_Layer(c.plate ? j / 2 : 0);
      c.ductility_areas[layer] = std::max(c.ductility_areas[layer], r.as_bottom);
      c.ductility_areas[layer + 1] = std::max(c.ductility_areas[layer + 1], r.as_top);
    }
  }
  // One record serves the whole loop and is initialised once, so a field keeps its value from the
  // previous case until it is written again.
  Stb_Shear_Record rec;
  Stb_Init_Shear_Record(&rec);
  const bool project = (c.type == 5 || c.type == 7) && !t->shear_detail;
  bool group_skip = false;
  for (int i = 0; i < c.n; ++i) {
    Stb_Load_Case_Result& r = c.res[i];
    const Stb_Design_Load_Case& d = c.cases[i];
    const int dir = Stb_Core_Direction(c, i);
    // The reset must come before the continue statements below. Otherwise a failed first case
    // would carry the skip of the previous group into this one.
    if (project && i % c.expansion == 0) group_skip = false;
    if (r.flags_a & STB_A_FAILED) {
      r.flags_a |= STB_A_NO_SHEAR;
      continue;
    }
    if (c.partial && Stb_Core_Is_Ductility(c, i)) continue;
    // 2. Geometry.
    Geometry g;
    if (project) {
      g = Projected(c, i);
      if (g.skip || group_skip) {
        group_skip = true;
        r.flags_a |= STB_A_NO_SHEAR;
        continue;
      }
      if (std::fabs(g.V) < 0.001) continue;
    } else {
      Stb_Core_Axis_Distances(c, dir, &g.a_top, &g.a_bottom);
      g.d = r.d_eff;
      g.z_ratio = r.z_ratio;
      g.xd = r.xd;
      g.A_bottom = r.as_bottom;
      g.A_top = r.as_top;
      g.N = d.n_1;
      g.M = d.m_1;
      g.V = d.v;
      if (c.type == 6 && !t->shear_detail) {
        const double n = Wall_Normal_Force(c, i);
        // A wall strip is designed only under compression; with tension or practically no normal
        // force it is left out.
        if (n > -0.001) continue;
        g.N = n;
        g.M = 0.0;
      }
      if (!c.plate && std::fabs(d.v) < 0.001 && std::fabs(d.t) < 0.001) continue;
      if (c.plate && std::fabs(g.V) < 0.001) continue;
    }
    const int layer = Stb_Core_Layer(dir);
    for (int k = 0; k < 2; ++k) {
      double& a = k == 0 ? g.A_bottom : g.A_top;
      const double duct = c.ductility_areas[g.projected ? k : layer + k];
      if (duct > 0.0 && duct > a) a = duct;
    }
    // 3. Ring: the share of the bars in the tension zone.
    if (c.type == 3) {
      const double x = g.xd * g.d, D = c.h;
      if (g.A_bottom >= 0.001 || g.A_top >= 0.001) {
        if (x > 0.001 && x < D - 0.001) {
          // Share of the circumference outside the compression zone of depth x: x = D/2 gives 0.5,
          // and x = D/4 gives 1 - 60/180 = 0.67.
          const double f = (kPi - std::acos(1.0 - 2.0 * x / D)) / kPi;
          g.A_bottom *= f;
          g.A_top *= f;
        } else {
          g.A_bottom = g.A_top = 0.0;
        }
      }
    }
    // 5. Longitudinal reinforcement and the side in tension (0 bottom, 1 top, -1 none).
    int side = -1;
    double A_sl = 0.0, A_sc = 0.0;
    const double gb = g.projected ? g.cos1 * given[0] + g.cos2 * given[2] : given[layer];
    const double gt = g.projected ? g.cos2 * given[3] + g.cos1 * given[1] : given[layer + 1];
    if (t->as_l_override > 0.001) {
      if (g.M > 0.001)
        side = 0;
      else if (g.M < -0.001)
        side = 1;
      else if (g.N > 0.001)
        side = 2;  // half on each side
      // Without a moment or a tension force no side takes the given area.
      A_sl = side >= 0 ? t->as_l_override : 0.0;
    } else if (c.partial) {
      const double Ab = std::max(g.A_bottom, gb), At = std::max(g.A_top, gt);
      // Even the most stretched bar is compressed, so no steel counts as tension reinforcement;
      // only ÖNORM receives the total as compression steel.
      if (r.eps_steel_max < -kEps) {
        if (c.oenorm) A_sc = Ab + At >= 0.005 ? Ab + At : 0.0;
      } else {
        // From here the first rule that fits decides: ring or positive moment, negative moment,
        // larger area, plate direction. A beam with no moment and equal areas keeps side -1 and
        // gets no A_sl.
        if (c.type == 3 || g.M > kEps) {
          side = 0;
        } else if (g.M < -0.001) {
          side = 1;
        } else if (g.A_bottom > g.A_top) {
          side = 0;
        } else if (g.A_top > g.A_bottom) {
          side = 1;
        } else if (c.plate) {
          side = dir == 0 ? 0 : 1;
        }
        if (side >= 0) {
          // With no edge in compression the whole section is in tension, and both layers count
          // together.
          if (r.eps_edge_small > -kEps) {
            A_sl = Ab + At;
          } else {
            A_sl = side == 0 ? Ab : At;
            A_sc = side == 0 ? At : Ab;
            if (A_sl < 0.005) A_sl = 0.0;
            if (A_sc < 0.005) A_sc = 0.0;
            if (A_sl > 0.0 && A_sc > 0.0) r.flags_a |= STB_A_BOTH_SIDES;
          }
        }
      }
    }
    // 6. The shear record.
    const bool plain = t->design_mode == 4;
    rec.form = c.type == 3 ? 3 : c.plate ? 0 : c.type;
    if (c.type == 3) {
      // The width already in the result must be read before Copy_Record overwrites it. The
      // fallback is both walls together: diameter 60 with inner radius 20 gives 60 - 40 = 20.
      rec.b_w = r.shear.b_w >= 0.001 ? r.shear.b_w : c.h - 2.0 * t->hf_top;
    } else {
      rec.b_w = t->b;
    }
    const bool flanged = c.type == 1 || c.type == 2;
    rec.b_top = flanged ? t->bf_top : 0.0;
    rec.b_bottom = c.type == 2 ? t->bf_bottom : 0.0;
    rec.h = c.h;
    // For a ring the two flange depths carry the outer and the inner radius instead.
    rec.h_f_top = c.type == 3 ? t->h : flanged ? t->hf_top : 0.0;
    rec.h_f_bottom = c.type == 3 ? t->hf_top : c.type == 2 ? t->hf_bottom : 0.0;
    const bool cover = t->shear_cover_switch == 1;
    rec.xi = cover && !(r.flags_a & STB_A_UNCRACKED) ? 0.0 : g.xd;
    rec.z_ratio = cover ? (g.xd >= 0.001 ? 0.0 : 1.0) : g.z_ratio;
    rec.d = g.d;
    rec.A_c = t->area * 10000.0;
    rec.I_c = t->inertia * 10000.0;
    rec.z_c = t->centroid;
    rec.a_top = g.a_top;
    rec.a_bottom = g.a_bottom;
    rec.t_wall_1 = rec.t_wall_2 = rec.t_wall_3 = rec.t_wall_4 = 0.0;
    if (t->shear_cover_switch < 1) {
      rec.c_nom_l = 0.0;
    } else if (t->shear_cover > 0.001) {
      rec.c_nom_l = t->shear_cover;
    } else if (std::fabs(g.M) < 0.001) {
      rec.c_nom_l = 3.0;
    } else {
      // Cover derived from the axis distance on the compressed side, 1 cm less and at most 3: a =
      // 3.5 gives 2.5, a = 6 gives 3.
      const double a = r.compressed_side == 1 ? g.a_bottom : g.a_top;
      rec.c_nom_l = a >= 4.0 ? 3.0 : a - 1.0;
    }
    rec.flange_share_top = t->flange_share_top;
    rec.flange_share_bottom = t->flange_share_bottom;
    rec.alpha = t->shear_alpha;
    rec.A_s_compression = A_sc;
    rec.N = g.N;
    rec.M = g.M;
    // Side 2 stands for tension without a moment, where the given area is split evenly between
    // both faces; outside partial mode the load case brings its own value.
    rec.A_sl = c.partial ? (side == 2 ? A_sl / 2.0 : A_sl) : d.vt_factor;
    const double V = g.projected ? g.V : d.v;
    rec.V = rec.V_0 = V;
    rec.T = d.t;
    rec.dx_flange = plain ? 0.0 : t->dx_flange;
    rec.dM_flange = plain ? 0.0 : t->dm_flange;
    rec.a_sw_provided = t->asw_given;
    rec.materials = &m;
    rec.member_kind = c.partial && t->member_kind >= 1 ? 2 : t->member_kind;
    rec.stirrup_steel = t->stirrup_steel;
    rec.with_minimum =
        ((c.plate && t->shear_detail && c.partial) || plain) ? 0 : t->shear_option_min;
    rec.check_uncracked_zone = plain ? 1 : 0;
    rec.check_mode = c.partial ? t->check_mode : t->check_mode_din;
    // For type 6 the task's check mode does not apply; the -1 also sets a_l to 0 further down.
    if (c.type == 6) rec.check_mode = (plain && c.partial) ? 0 : -1;
    rec.height_is_d = c.partial ? 1 : t->height_is_d;
    rec.rule_switch = plain ? 0 : t->rule_switch;
    rec.with_joint = plain ? 0 : t->with_joint;
    rec.joint_roughness = t->joint_roughness;
    rec.joint_dynamic = t->joint_dynamic;
    rec.skip_plain_check = t->skip_plain_check;
    rec.fixed_cot_switch = t->fixed_cot_switch;
    rec.theta_user = c.partial ? t->theta_user : t->theta_user_din;
    rec.joint_alpha = t->joint_alpha;
    rec.joint_beta = t->joint_beta;
    rec.joint_sigma_n = t->joint_sigma_n;
    rec.joint_b_i = t->joint_b_i;
    rec.circle_factor = t->circle_factor;
    rec.alpha_ct = t->alpha_ct;
    // 6a. ÖNORM: the steel stress of the tension side.
    if (c.oenorm) {
      double as[4] = {0.0, 0.0, 0.0, 0.0};
      as[layer] = g.A_bottom;
      as[layer + 1] = g.A_top;
      double forces[2] = {0.0, 0.0}, sigma_c[2] = {0.0, 0.0}, sigma_s[4] = {0.0, 0.0, 0.0, 0.0};
      if (Nwc_Calc_Spannungen_Kraftpaar(g.N, g.M, layer, as, t, c.expansion, c.layers, forces,
                                        sigma_c, sigma_s) == 0)
        rec.sigma_s_limit = sigma_s[layer + (g.M >= 0.0 ? 0 : 1)] * 0.001;
    }
    // 7. Design and results.
    const int status = Stb_Calc_Querkraft_Torsion_Bemessung(c.norm == 0 ? 0 : 1, &rec);
    // The copy has to come first, because the steps below overwrite some of the copied results.
    Copy_Record(rec, r);
    // Offset of the tensile-force line: dF_td = 150, z = 45 and |V_0| = 225 give 150 · 45 / 225 =
    // 30.
    r.shear.a_l = (c.norm == 0 || rec.check_mode < 0 || !(rec.dF_td > 0.0) || rec.V_0 == 0.0)
                      ? 0.0
                      : rec.dF_td * rec.z / std::fabs(rec.V_0);
    r.shear.V_Rd_s = Stb_Calc_Querkrafttragfaehigkeit_Bewehrung(&rec, rec.a_sw[0], 0);
    for (const Bit_Flag& f : kBitFlags) {
      if (status & f.bit) {
        r.flags_a |= f.a;
        r.flags_b |= f.b;
      }
    }
    // The areas are cleared for this case only; the fatigue maximum below reads the bit itself,
    // since a 0 would look like no demand.
    if (status & 0x8) {
      r.flags_a |= STB_A_SHEAR_FAILED;
      r.shear.a_sw[0] = r.shear.a_sw[1] = r.shear.a_sw[2] = 0.0;
    }
    if ((status & 0x400) && !c.plate) r.flags_a |= STB_A_SHEAR_400;
    if (status & (0x10 | 0x20)) {
      r.flags_a |= (status & 0x10) ? STB_A_TORSION_10 : 0u;
      r.flags_a |= (status & 0x20) ? STB_A_TORSION_FAILED : 0u;
      for (int k = 0; k < 3; ++k) r.shear.a_sw_T[k] = r.shear.A_sl_T[k] = 0.0;
    }
    if ((status & 0x100) && c.partial) {
      r.flags_a |= STB_A_SHEAR_LONGITUDINAL;
      const double dA = rec.b_w * 0.01 * rec.rho_l[0] * rec.d;
      double* field = side == 0   ? &r.shear.as_add_bottom
                      : side == 1 ? &r.shear.as_add_top
                                  : &r.shear.as_add_none;
      *field = dA;
      // Outside plates the extra steel is written back into the bending result and the task's
      // required area, so later readers of either see the raised value.
      if (!c.plate && (side == 0 || side == 1)) {
        double& area = side == 0 ? r.as_bottom : r.as_top;
        if (dA > area) {
          area = dA;
          t->as_required[layer + side] = std::max(t->as_required[layer + side], dA);
          r.flags_a |= 0x10800000u;
        }
      }
    }
    // 8. Governing maxima.
    if (!(c.plate && c.partial && t->shear_detail)) {
      const double joint =
          (c.partial && t->with_joint && t->shear_flange == 1) ? r.shear.joint_a_s : 0.0;
      double* mx = t->shear_max_asw;
      // The -1 is a latch: once it is set, the test against -0.1 keeps later cases from replacing
      // it. The maxima are not reset here, so they continue from the values the task holds on
      // entry.
      if (mx[0] > -0.1) {
        // Given 3, required 5, no joint and 1.5 for torsion yield 5 + 2 · 1.5 = 8.
        mx[0] = (status & 0x1) ? -1.0
                               : std::max(mx[0], std::max({t->asw_given, r.shear.a_sw[0], joint}) +
                                                     2.0 * r.shear.a_sw_T[0]);
      }
      if (status & 0x80) {
        if (mx[1] > -0.1) mx[1] = -1.0;
        if (mx[2] > -0.1) mx[2] = -1.0;
      } else {
        if (mx[1] > -0.1) mx[1] = std::max(mx[1], 2.0 * r.shear.a_sw_T[1] + r.shear.a_sw[1]);
        if (mx[2] > -0.1) mx[2] = std::max(mx[2], 2.0 * r.shear.a_sw_T[2] + r.shear.a_sw[2]);
      }
      if (t->shear_max_joint > -0.1) {
        t->shear_max_joint = std::max(t->shear_max_joint, r.shear.joint_a_s);
        // Comes after the maximum, because std::max would hide a negative joint result behind an
        // earlier larger one.
        if (r.shear.joint_a_s <= -0.1) t->shear_max_joint = -1.0;
      }
      if (t->shear_max_asw_fatigue > -0.1) {
        if ((status & 0x8) || r.shear.joint_a_s <= -0.1)
          t->shear_max_asw_fatigue = -1.0;
        else
          t->shear_max_asw_fatigue =
              std::max({t->shear_max_asw_fatigue, t->asw_given, r.shear.a_sw[0], joint});
      }
      if (t->shear_max_torsion > -0.1)
        t->shear_max_torsion =
            (status & 0x20) ? -1.0 : std::max(t->shear_max_torsion, r.shear.a_sw_T[0]);
      for (int k = 0; k < 3; ++k) {
        double& v = t->shear_max_combined[k];
        if (v > -0.1) v = (status & 0x1) ? -1.0 : std::max(v, r.shear.A_sl_T[k]);
      }
    }
  }
  // 9. Failed cases carry no shear results.
  for (int i = 0; i < c.n; ++i) {
    // Runs after the maxima, so it changes only the results of the case itself. Cases that failed
    // in bending were passed over above and get their -1 here.
    Stb_Load_Case_Result& r = c.res[i];
    if (r.flags_a & (STB_A_RHO_MAX | STB_A_FAILED | STB_A_CAPACITY_LOW | STB_A_NO_CONVERGENCE))
      Set_Shear_Failed(r);
    if (r.flags_a & STB_A_UNCRACKED) r.flags_b |= STB_B_UNCRACKED;
  }
}
