// Shear design for the current codes: DIN 1045-1 (editions 2001 and 2008)
// and EN 1992-1-1 with the recommended values or a national annex, with the
// ÖNORM B 4700 variant of the material sets. Internal units N, mm, N/mm².
//
// The two shear forces of the record: V designs the shear reinforcement
// (and finds the strut angle); the larger of |V| and |V_0| is checked
// against the struts, decides the spacing zone and the additional chord
// force, and is the force of the elastic check.
//
// A section that the elastic check cuts at the compression-zone depth x
// keeps x as its depth for the lever arm (z = 2/3 x under compression), as
// the resistance of an uncracked section beside this design does; a lever
// arm that is not positive refuses the section (41).
//
// Provided shear reinforcement above the required amount steepens the strut
// (cot θ scaled by a_sw/a_sw,prov) only as far as V_Rd,max still reaches the
// larger force; a strut that already failed is not steepened.
#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "material/ctools.h"
#include "material/stbmat_values.h"
#include "rcsection/elastic_values.h"
#include "rcsection/shear_context.h"
#include "rcsection/shear_design.h"

namespace {

constexpr double Deg = 57.29577951308232;

double Strut_Term(const Stb_Shear_Context& c, double cot) {
  return std::min((cot + c.a.cot) / (1.0 + cot * cot), c.cap);
}

void Store_Angle(Stb_Shear_Context& c) {
  c.r->theta = std::atan(1.0 / c.cot) * Deg;
}

// Biaxial shear of a rectangle: resultant force, equivalent width and the
// two factors.
void Biaxial(Stb_Shear_Context& c) {
  Stb_Shear_Record* r = c.r;
  double V1 = std::fabs(r->V), V2 = std::fabs(r->V_2);
  double resultant = std::sqrt(V1 * V1 + V2 * V2) * 1000.0;
  double small = std::min(c.b, c.h), large = std::max(c.b, c.h);
  double s = V1 > 0.0 ? V2 / V1 * (c.h / c.b) : 1e100;
  double ratio = std::min(s, 1.0 / s);
  double root = std::sqrt(std::clamp(ratio, 0.0, 1.0));
  double width = small + (large - small) * root;
  c.kz = std::min(1.0 + 2.0 / 3.0 * root, 5.0 / 3.0);
  double q = large / small;
  c.kb = std::clamp(1.0 + (2.0 / std::sqrt(1.0 + q * q) - 1.0) * root, 1.0, 2.0);
  c.b = width;
  c.V_Ed = resultant;
  c.V_max = std::max(c.V_max, resultant);
}

// Step 7: elastic check of the uncracked section.
void Elastic_Check(Stb_Shear_Context& c, double* ref_depth) {
  Stb_Shear_Record* r = c.r;
  double s1, s2, tau, sum;
  double V = c.V_max / 1000.0;
  if (c.ring)
    Stb_Calc_Schubspannungsverlauf(3, c.ro / 10.0, 2.0 * c.ri / 10.0, c.ri / 10.0, 0, 0, 0, r->N,
                                   r->M, V, &s1, &s2, &tau, &sum);
  else
    Stb_Calc_Schubspannungsverlauf(0, r->h, r->b_w, 0, 0, 0, 0, r->N, r->M, V, &s1, &s2, &tau,
                                   &sum);
  double limit = c.m.ec2 ? c.m.f_ctd + 0.001 : (c.m.din ? 1.001 : 0.001);
  if (s1 >= limit) return;
  c.uncracked = true;
  double x = r->xi * c.d;
  if (x >= *ref_depth - 0.001) {
    c.bits |= STB_SHEAR_UNCRACKED;
    *ref_depth = c.h;
    return;
  }
  if (c.ring) {
    double radius = x / kPi;
    c.A = kPi * radius * radius;
    c.ro_lever = radius;
    c.ri_lever = 0.0;
  } else {
    c.A = x * c.b;
  }
  *ref_depth = x;
  c.depth = x;
  c.sigma_cd = c.A > 0.0 ? r->N * 1000.0 / c.A : 0.0;
  if (c.m.ec2) c.sigma_cd = std::max(c.sigma_cd, -0.2 * c.m.fcd);
  c.bits |= STB_SHEAR_UNCRACKED | STB_SHEAR_UNCRACKED_CUT;
}

// Step 8: lever arm. False when the cover or the edge distances leave no
// lever arm.
bool Lever_Arm(Stb_Shear_Context& c, double ref_depth) {
  Stb_Shear_Record* r = c.r;
  double x = r->xi * c.d;
  if (std::fabs(x - ref_depth) <= 0.001) x = ref_depth;
  c.has_zone = x > 0.001 && x < ref_depth - 0.001;
  auto first_rule = [&]() {
    c.z = r->z_ratio >= 0.001 ? r->z_ratio * c.d : 0.9 * c.d;
    if ((c.m.din || c.m.annex) && r->c_nom_l > 0.001 && !c.m.oe) {
      double cover = 10.0 * r->c_nom_l;
      double bound = c.d - cover - std::min(cover, 30.0);
      if (bound < 0.001) return false;
      if (bound < c.z) {
        c.z = bound;
        c.z_by_cover = true;
      }
    }
    return true;
  };
  bool ok = true;
  if (c.has_zone) {
    ok = first_rule();
  } else if (r->N > 0.001) {
    c.tension_no_zone = true;
    c.z = c.ring ? 11.780972450961723 * (c.ro / 10.0 - r->a_bottom)
                 : 10.0 * (r->h - r->a_top - r->a_bottom);
  } else if (r->N < -0.001) {
    c.compression_no_zone = true;
    double ro = c.ro_lever / 10.0, ri = c.ri_lever / 10.0;
    if (!c.ring)
      c.z = 2.0 / 3.0 * c.depth;
    else if (ri <= 0.0)
      c.z = 11.780972450961723 * ro;
    else
      c.z = ro != ri ? 11.780972450961724 * (ro * ro * ro * ro - ri * ri * ri * ri) /
                           (ro * ro * ro - ri * ri * ri)
                     : 0.0;
  } else {
    ok = first_rule();
  }
  r->z = c.z / 10.0;
  // A lever arm that is not positive (edge distances that fill the depth, a
  // ring of no wall) leaves nothing to design with.
  if (!(c.z >= 0.001)) ok = false;
  return ok;
}

// The steeper strut that more provided stirrups allow: cot theta falls
// towards `wanted`, but not below the angle at which the struts still carry
// V_max. The strut term (cot θ + cot α)/(1 + cot² θ) rises with cot θ up to
// cot α + sqrt(1 + cot² α) (45° for vertical stirrups); below that, the
// smaller root of s cot² θ − cot θ + s − cot α = 0 is the steepest angle with
// V_Rd,max = V_max.
double Provided_Angle(const Stb_Shear_Context& c, double wanted) {
  if (c.V_Rd_max_unit <= 0.0) return c.cot;
  if (c.V_Rd_max_unit * Strut_Term(c, wanted) >= c.V_max) return wanted;
  const double s = c.V_max / c.V_Rd_max_unit;
  const double disc = 1.0 - 4.0 * s * (s - c.a.cot);
  if (s <= 0.0 || disc < 0.0) return c.cot;
  const double steepest = (1.0 - std::sqrt(disc)) / (2.0 * s);
  return std::clamp(steepest, wanted, c.cot);
}

}  // namespace

// Step 9: strut angle for the force V on the width.
double Stb_Shear_Angle(Stb_Shear_Context& c, double V, double width) {
  Stb_Shear_Record* r = c.r;
  const Stb_Shear_Material& m = c.m;
  double cot;
  if (m.oe) {
    double s = r->sigma_s_limit;
    if (c.torsion || std::fabs(s) < 0.001 || s > c.fywd - 0.001) {
      c.cot_lo = 0.625;
      c.cot_hi = 1.6666666666666667;
    } else if (s < -0.001) {
      c.cot_lo = 0.4;
      c.cot_hi = 2.5;
    } else {
      Ctools_Interpolate_Segment(0.0, 0.4, c.fywd, 0.6, s, &c.cot_lo);
      Ctools_Interpolate_Segment(0.0, 2.5, c.fywd, 1.6, s, &c.cot_hi);
    }
    cot = c.free_angle ? c.cot_hi : std::clamp(c.cot_user, c.cot_lo, c.cot_hi);
  } else if (c.tension_no_zone) {
    cot = r->fixed_cot_switch && c.free_angle ? 1.0 : c.cot_lo;
    c.bits |= STB_SHEAR_TENSION_NO_ZONE;
  } else if (!c.free_angle) {
    cot = std::clamp(c.cot_user, c.cot_lo, c.cot_hi);
  } else if (r->fixed_cot_switch) {
    cot = std::clamp(1.2, c.cot_lo, c.cot_hi);
  } else if (m.din || m.annex) {
    double vrdc = 0.24 * m.eta1 * std::cbrt(m.fck) * (1.0 + 1.2 * c.sigma_cd / m.fcd) * width * c.z;
    vrdc = std::max(0.0, vrdc);
    if (m.steel_mode == 1) vrdc *= 1.5 / m.gamma_c;
    if (V > vrdc)
      cot = std::clamp((1.2 - 1.4 * c.sigma_cd / m.fcd) / (1.0 - vrdc / V), c.cot_lo, c.cot_hi);
    else
      cot = c.cot_hi;
  } else {
    cot = c.cot_hi;
  }
  c.cot = cot;
  Store_Angle(c);
  return cot;
}

// Step 10: strut resistance, with the angle solved when it is exceeded.
void Stb_Shear_Strut(Stb_Shear_Context& c) {
  const Stb_Shear_Material& m = c.m;
  Stb_Shear_Record* r = c.r;
  c.strut_failed = false;
  if (m.ec2) {
    double nu = m.nu * (m.mode_nu == 1 ? 1.0 : 1.0 - m.fck / 250.0) * m.hs;
    double bound = 0.5 * c.b * c.d * nu * m.fcd;
    if (c.V_max > bound) {
      c.bits |= STB_SHEAR_STRUT;
      c.V_Rd_max = bound;
      c.strut_failed = true;
      c.nu1 = m.nu1 * (m.mode_nu1 == 1 ? 1.0 : 1.0 - m.fck / 250.0) * m.hs * m.alpha_cw;
      c.strut = Strut_Term(c, c.cot);
      r->V_Rd_max = bound / 1000.0;
      return;
    }
    c.nu1 = m.nu1 * (m.mode_nu1 == 1 ? 1.0 : 1.0 - m.fck / 250.0) * m.hs * m.alpha_cw;
  } else if (m.oe) {
    c.nu1 = std::max(0.7 - m.fck / 200.0, 0.5);
  } else {
    c.nu1 = m.nu1 * m.alpha_cw;
  }
  const double full = c.nu1 * m.eta1 * m.fcd * c.b * c.z / c.kz;
  double reduce = 1.0;
  if (m.oe && r->N < 0.0 && c.uncracked && c.A > 0.0) {
    // In kN and cm²: 10 N and fywd A_s2 are both in units of 100 N.
    double f = 1.67 * (1.0 - (-10.0 * r->N - c.fywd * r->A_s_compression) / (m.fcd * c.A / 100.0));
    if (f < 1.0) reduce = std::max(f, 0.0);
  }
  c.V_Rd_max_unit = full * reduce;
  c.strut = Strut_Term(c, c.cot);
  c.V_Rd_max = full * c.strut * reduce;
  if (c.V_max > c.V_Rd_max + 0.001) {
    bool solved = false;
    if (c.free_angle && c.a.cot < 0.001 && c.cot > 1.2 && c.strut < c.cap) {
      double v45 = full * 0.5 * reduce;
      double ratio = v45 > 0.0 ? c.V_max / v45 : 2.0;
      if (ratio <= 1.0) {
        double theta = 0.5 * std::asin(ratio);
        double cot = 1.0 / std::tan(theta);
        if (cot <= c.cot_hi && cot >= c.cot_lo) {
          c.cot = cot;
          c.strut = Strut_Term(c, c.cot);
          c.V_Rd_max = full * c.strut * reduce;
          c.bits |= STB_SHEAR_ANGLE_SOLVED;
          Store_Angle(c);
          solved = true;
        }
      }
    }
    if (!solved) {
      c.bits |= STB_SHEAR_STRUT;
      c.strut_failed = true;
    }
  }
  r->V_Rd_max = c.V_Rd_max / 1000.0;
}

// Steps 11 to 14: spacing zone, V_Rd,c, shear reinforcement and its minimum.
void Stb_Shear_Reinforcement(Stb_Shear_Context& c) {
  Stb_Shear_Record* r = c.r;
  const Stb_Shear_Material& m = c.m;
  // Spacing zone and chord force.
  if (c.V_Rd_max < 0.0)
    r->spacing_range = -1;
  else if (!(c.f1 * c.V_Rd_max + 0.001 <= c.V_max))
    r->spacing_range = 1;
  else if (!(c.f2 * c.V_Rd_max + 0.001 < c.V_max))
    r->spacing_range = 2;
  else
    r->spacing_range = 3;
  r->dF_td = std::max(0.0, 0.0005 * c.V_max * (c.cot - c.a.cot));
  // Resistance without shear reinforcement.
  const double k = Stb_Shear_k(c.d);
  const double rho = Stb_Shear_Rho_l(100.0 * r->A_sl, c.b, c.d);
  double sigma = m.glass_fibre ? 0.0 : c.sigma_cd;
  if (r->skip_plain_check) {
    c.V_Rd_c = 0.0;
    r->V_Rd_ct[0] = 0.0;
    r->rho_l[0] = 0.0;
    r->dF_td = 0.0;
    c.bits |= STB_SHEAR_NO_REINFORCEMENT;
  } else {
    if (c.uncracked) {
      c.V_Rd_c = Stb_Shear_Uncracked(m, c.b, c.z, c.sigma_cd);
    } else if (m.oe) {
      c.V_Rd_c = ((40.0 * rho + 1.2) * m.tau_Rd - 0.15 * c.sigma_cd) * c.b * c.d;
    } else {
      bool governs = false;
      double v = Stb_Shear_vRdc(m, rho, c.d, r->rule_switch, &governs);
      if (governs) c.bits |= STB_SHEAR_VMIN;
      c.V_Rd_c = (v * m.eta1 - m.k1 * sigma) * c.b * c.d;
    }
    if (c.V_Rd_max >= 0.0) c.V_Rd_c = std::min(c.V_Rd_c, c.V_Rd_max);
    c.V_Rd_c = std::max(0.0, c.V_Rd_c);
    r->V_Rd_ct[0] = c.V_Rd_c / 1000.0;
    r->rho_l[0] = rho * 100.0;
  }
  // Shear reinforcement.
  r->a_sw[0] = 0.0;
  bool designed = false;
  if (c.V_Ed <= c.V_Rd_c + 0.001 && !r->skip_plain_check) {
    designed = true;
  } else if (!r->skip_plain_check && r->member_kind >= 1 && r->check_mode == 1 && !c.uncracked &&
             !c.compression_no_zone) {
    // Second pass: the longitudinal ratio that makes V_Rd,c reach V_Ed.
    double bd = c.b * c.d;
    double rho2;
    if (m.oe)
      rho2 = ((c.V_Ed / bd + 0.15 * c.sigma_cd) / (k * m.tau_Rd) - 1.2) * 0.025;
    else
      rho2 = std::pow((m.k1 * sigma + c.V_Ed / bd) / (k * m.C_Rd), 3.0) / (100.0 * m.fck);
    rho2 = std::clamp(rho2, 0.0, 0.02);
    double V2;
    if (m.oe) {
      V2 = ((40.0 * rho2 + 1.2) * m.tau_Rd - 0.15 * c.sigma_cd) * bd;
    } else {
      double v = Stb_Shear_vRdc(m, rho2, c.d, r->rule_switch, nullptr);
      V2 = (v * m.eta1 - m.k1 * sigma) * bd;
    }
    if (V2 >= c.V_Ed - 0.001) {
      c.bits |= STB_SHEAR_RHO_L;
      r->rho_l[0] = rho2 * 100.0;
      r->V_Rd_ct[0] = V2 / 1000.0;
      c.V_Rd_c = V2;
      designed = true;
    }
  }
  if (!designed) {
    if (m.glass_fibre || (c.uncracked && c.V_Ed > c.V_Rd_c)) {
      c.bits |= STB_SHEAR_STRUT;
    } else {
      double cf =
          c.ring && r->circle_factor >= 0.1 && r->circle_factor <= 1.0 ? r->circle_factor : 1.0;
      double a_sw = 10.0 * c.kb * c.V_Ed / ((c.cot + c.a.cot) * c.z * (cf * c.fywd * c.a.sin));
      r->a_sw[0] = a_sw;
      if (c.free_angle && !c.strut_failed && r->a_sw_provided > a_sw && c.strut < c.cap &&
          a_sw > 0.0) {
        double cot = Provided_Angle(c, std::max(c.cot * a_sw / r->a_sw_provided, c.cot_lo));
        if (cot < c.cot) {
          c.cot = cot;
          c.strut = Strut_Term(c, c.cot);
          c.V_Rd_max = c.V_Rd_max_unit * c.strut;
          r->V_Rd_max = c.V_Rd_max / 1000.0;
          Store_Angle(c);
          c.bits |= STB_SHEAR_ANGLE_PROVIDED;
        }
      }
    }
  }
  r->a_sw_V = r->a_sw[0];
  // Minimum shear reinforcement.
  if (r->with_minimum) {
    int code = m.ec2 ? 4 : (m.oe ? 3 : (m.din ? 1 : 0));
    double rho_w = m.oe
                       ? Stb_Calc_Mindestbewehrungsgrad_Querkraft(3, m.fck, m.fctm, c.fywd, m.p)
                       : Stb_Calc_Mindestbewehrungsgrad_Querkraft(code, m.fck, m.fctm, c.fywk, m.p);
    double factor = 10.0;
    if (r->member_kind >= 2) {
      double ratio = c.h > 0.0 ? c.b / c.h : 0.0;
      if (c.V_Ed > c.V_Rd_c) {
        factor = ratio >= 5.0 ? 6.0 : (ratio <= 4.0 ? 10.0 : 10.0 - 4.0 * (ratio - 4.0));
      } else {
        factor = 0.0;
        if (ratio < 5.0) c.bits |= STB_SHEAR_SLAB_NARROW;
      }
    }
    r->a_sw_min = rho_w * c.b * c.a.sin * factor;
    if (r->a_sw_min > r->a_sw[0]) {
      r->a_sw[0] = r->a_sw_min;
      c.bits |= STB_SHEAR_MINIMUM;
    }
  }
}

int Stb_Calc_Querkraft_Bemessung_Aktuell(Stb_Shear_Record* r) {
  Stb_Shear_Context c;
  c.r = r;
  if (!Stb_Shear_Material_Of(r->materials, &c.m)) return STB_SHEAR_REFUSED;
  const Stb_Shear_Material& m = c.m;
  const Stbmat_Set* set = r->materials;
  c.steel_index = r->stirrup_steel;
  if (Stb_Shear_Fywk(set, c.steel_index, m.gamma_s, &c.fywk) != 0) return STB_SHEAR_REFUSED;
  c.fywd = c.fywk / m.gamma_s;
  if (m.oe) {
    c.f1 = 0.2, c.f2 = 2.0 / 3.0, c.cap = 0.7;
  } else if (m.ec2 && !m.annex) {
    c.f1 = c.f2 = 1.0;
  }
  switch (r->form) {
    case 0:
    case 3:
    case 4:
      c.nsub = 1;
      break;
    case 1:
      c.nsub = 2;
      break;
    case 2:
      c.nsub = 3;
      break;
    default:
      c.nsub = 0;
      break;
  }
  // Material, angles.
  r->f_ctd = m.f_ctd;
  c.free_angle = r->theta_user <= 0.001;
  c.cot_user = c.free_angle ? 57.28996163075943 : 1.0 / std::tan(r->theta_user / Deg);
  c.a = Stb_Shear_Alpha_Of(r->alpha);
  r->alpha = c.a.deg;
  if (c.steel_index == 6) {
    c.f1 = c.a.deg < 55.0 ? 0.25 : 0.3 * (1.0 + std::sin((c.a.deg - 55.0) / Deg));
    r->joint_dynamic = 0;
    r->joint_beta = 1.0;
    r->joint_sigma_n = 0.0;
  }
  c.cot_lo = m.cot_min;
  c.cot_hi = m.cot_max;
  if (set->edition) {
    c.cot_lo = 0.5714285714285714;
    c.cot_hi = 1.75;
  }
  if (m.ec2 && m.annex && c.a.deg < 89.0) c.cot_lo = 0.5773503;
  // Section.
  c.b = 10.0 * r->b_w;
  c.h = 10.0 * r->h;
  c.d = 10.0 * r->d;
  c.ring = r->form == 3;
  c.depth = c.h;
  if (c.ring) {
    c.ro = c.ro_lever = 10.0 * r->h_f_top;
    c.ri = c.ri_lever = 10.0 * r->h_f_bottom;
    c.A = kPi * (c.ro * c.ro - c.ri * c.ri);
  } else if (r->form == 4) {
    double* walls[4] = {&r->t_wall_1, &r->t_wall_2, &r->t_wall_3, &r->t_wall_4};
    bool all = true;
    for (double* w : walls) all = all && *w > 0.001;
    if (!all) {
      for (double* w : walls) *w = 0.0;
      double lo = std::min(r->b_w, r->b_top), hi = std::max(r->b_w, r->b_top);
      double width = r->b_w + (r->b_top - r->b_w) * (1.0 - r->xi);
      r->b_w = std::clamp(width, lo, hi);
    } else {
      r->b_w = r->t_wall_1 + r->t_wall_2;
    }
    if (r->b_w < 0.001) return STB_SHEAR_REFUSED;
    c.b = 10.0 * r->b_w;
    c.A = c.b * c.h;
  } else {
    c.A = c.b * c.h;
  }
  if (r->xi < 0.001 && r->z_ratio < 0.001) r->xi = Stbmat_Limit_Xd_Ratio(set, r->xi);
  c.V_Ed = std::fabs(r->V) * 1000.0;
  c.V_max = std::max(c.V_Ed, std::fabs(r->V_0) * 1000.0);
  if (r->form == 0 && std::fabs(r->V_2) > 0.001) Biaxial(c);
  c.T_Ed = std::fabs(r->T) * 1e6;
  c.torsion = std::fabs(r->T) > 0.001;
  // Axial stress.
  c.sigma_cd = 10.0 * r->N / r->A_c;
  if (m.ec2) c.sigma_cd = std::max(c.sigma_cd, -0.2 * m.fcd);
  // Elastic check and lever arm.
  double ref_depth = r->height_is_d ? c.d : c.h;
  if (r->check_uncracked_zone) Elastic_Check(c, &ref_depth);
  if (!Lever_Arm(c, ref_depth)) return STB_SHEAR_REFUSED;
  // Torsion section, strut angle, strut, shear reinforcement, torsion.
  Stb_Torsion_Section(c);
  if (c.torsion && !c.no_core)
    Stb_Shear_Angle(c, c.V_tw, c.t_eff);
  else
    Stb_Shear_Angle(c, c.V_Ed, c.b);
  Stb_Shear_Strut(c);
  Stb_Shear_Reinforcement(c);
  Stb_Torsion_Design(c);
  Stb_Interface_Shear(c);
  if (r->form == 1 || r->form == 2) Stb_Flange_Connections(c);
  if (c.bits & (STB_SHEAR_STRUT | STB_SHEAR_TORSION | STB_SHEAR_INTERACTION))
    c.bits |= STB_SHEAR_FAILED;
  return c.bits;
}
