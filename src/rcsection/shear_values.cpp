// Material values and the small formulas of the current-code shear design
// that the design and its side computations share.
#include <algorithm>
#include <cmath>

#include "material/ctools.h"
#include "material/stbmat_values.h"
#include "nad/norm_names.h"
#include "rcsection/shear_context.h"

// Condenses the material set and its design-code settings into one flat record and evaluates the
// shear formulas on it. Stb_Shear_Material_Of has to run first: Stb_Shear_vRdc and
// Stb_Shear_Uncracked take their coefficients and code flags from the record and don't read the
// set again. The helpers for stirrup strength, stirrup angle, k and reinforcement ratio work
// without the record. Without a concrete in the set the record stays at its defaults and the
// result is false.
bool Stb_Shear_Material_Of(const Stbmat_Set* set, Stb_Shear_Material* m) {
  *m = Stb_Shear_Material{};
  if (!set || !set->concrete || set->concrete_count < 1) return false;
  const Stbmat_Concrete_Record& c = set->concrete[0];
  m->set = set;
  m->grade = c.grade;
  m->fck = c.fck;
  m->fctm = c.fctm;
  m->fcd = c.fcd;
  m->eta1 = c.eta1 > 0.0 ? c.eta1 : 1.0;
  // The partial factors are divisors further down, so a value that isn't positive becomes 1.0.
  m->gamma_c = set->gamma_c > 0.0 ? set->gamma_c : 1.0;
  m->gamma_s = set->gamma_s > 0.0 ? set->gamma_s : 1.0;
  m->steel_mode = set->steel_mode;
  m->old_code = set->norm_code == 0;
  m->oe = !m->old_code && set->oe_flag;
  m->ec2 = !m->old_code && (set->ec2_flag || set->ec2_flag_2);
  m->ec2_second = m->ec2 && set->ec2_flag_2;
  // Catches whatever the flags above leave over; with norm_code 0 all of them, this one included,
  // are false.
  m->din = !m->old_code && !m->oe && !m->ec2;
  m->lightweight = c.lightweight != 0;
  m->p = set->ec2;
  m->annex = m->ec2 && m->p && m->p->base_code != 0;
  m->edition_2001 = Nad_Get_Norm_Edition() == 1;
  m->glass_fibre = set->steel && set->steel_count > 0 && set->steel[0].grade == 5;
  if (const Nad_EC2_Params* p = m->p) {
    m->cot_min = p->cot_theta_min;
    m->cot_max = p->cot_theta_max;
    m->alpha_cw = p->alpha_cw;
    m->rho_w_factor = p->rho_w_min;
    m->nu = p->nu_shear;
    m->nu_t = p->nu_torsion;
    m->mode_nu = p->mode_nu;
    // Lightweight concrete is asked first, so it also wins over ec2_second and then keeps the
    // general strut angle limits set above.
    if (m->lightweight) {
      m->C_Rd_annex = p->C_lRdc;
      m->vmin_coef = p->vl_min;
      m->k1 = p->kl1;
      m->nu = p->nul_shear;
      m->nu_t = p->nul_torsion;
      m->nu1 = p->nu1l;
      m->mode_vmin = p->mode_vl_min;
      m->mode_nu = p->mode_nul;
      m->mode_nu1 = p->mode_nu1l;
    } else if (m->ec2_second) {
      m->C_Rd_annex = p->bridge_C_Rdc;
      m->vmin_coef = p->bridge_v_min;
      m->k1 = p->bridge_k1_shear;
      m->nu1 = p->bridge_nu1;
      m->cot_min = p->bridge_cot_theta_min;
      m->cot_max = p->bridge_cot_theta_max;
      m->alpha_cw = p->bridge_alpha_cw;
      m->mode_vmin = p->mode_bridge_v_min;
      m->mode_nu1 = p->mode_bridge_nu1;
    } else {
      m->C_Rd_annex = p->C_Rdc;
      m->vmin_coef = p->v_min;
      m->k1 = p->k1_shear;
      m->nu1 = p->nu1;
      m->mode_vmin = p->mode_v_min;
      m->mode_nu1 = p->mode_nu1;
    }
  }
  // Only a default: the 2001 edition replaces it with 0.1, and glass fibre reinforcement, handled
  // last, overrides every code.
  m->C_Rd = m->C_Rd_annex / m->gamma_c;
  if (m->ec2) {
    m->f_ctd = 0.85 * 0.7 * m->fctm / m->gamma_c;
    m->f_ctd_limit = m->f_ctd;
  } else if (m->din) {
    if (m->edition_2001) {
      m->f_ctd = 0.7 * m->fctm / m->gamma_c;
      m->f_ctd_limit = 2.7 / m->gamma_c;
      m->C_Rd = 0.1;
    } else {
      double pf = Stbmat_Get_Plain_Concrete_Factor(m->steel_mode, m->fck, m->gamma_c);
      // Written as a negated comparison so that a NaN factor falls back to gamma_c as well.
      if (!(pf > 0.0)) pf = m->gamma_c;
      m->f_ctd = 0.7 * m->fctm / pf;
      m->f_ctd_limit = 2.7 / pf;
    }
  } else {
    m->f_ctd = 0.7 * m->fctm / m->gamma_c;
    m->f_ctd_limit = 0.0;
  }
  if (m->oe) m->tau_Rd = Stbmat_Get_Concrete_Shear_Stress(m->grade, m->fck);
  // Meets the value 1.0 at fck = 50 without a jump; fck = 60 gives 0.98.
  if (m->ec2 && m->annex && m->fck >= 50.0) m->hs = 1.1 - m->fck / 500.0;
  if (m->glass_fibre) m->C_Rd = 0.138 / m->gamma_c;
  return true;
}

int Stb_Shear_Fywk(const Stbmat_Set* set, int index, double gamma_s, double* fywk) {
  static const double table[13] = {220, 420, 500, 500, 500, 0, 420, 550, 550, 600, 600, 550, 600};
  *fywk = 0.0;
  // Index 5 is a gap in the table and 13 has no table entry, so both must be sorted out before the
  // lookup. On error 41 the strength stays 0.
  if (index < 0 || index > 13 || index == 5) return 41;
  if (index == 13) {
    if (!set || !set->steel || set->steel_count < 1 || set->steel[0].grade == 5) return 41;
    *fywk = set->steel[0].fyd * gamma_s;
    return 0;
  }
  *fywk = table[index];
  return 0;
}

// Brings the stirrup angle into one quarter turn, then sorts it: 0 and anything above 89 count as
// vertical, flatter than 45 is raised to 45. So 150 becomes 60 and is used as it is, while 120
// becomes 30 and ends at 45.
Stb_Shear_Alpha Stb_Shear_Alpha_Of(double alpha) {
  while (alpha > 90.001) alpha -= 90.0;
  while (alpha < -0.001) alpha += 90.0;
  if (alpha < 0.001 || alpha > 89.0) return Stb_Shear_Alpha{90.0, 0.0, 1.0, 0.0};
  if (alpha < 45.0)
    return Stb_Shear_Alpha{45.0, 1.0000000000000002, 0.7071067811865476, 0.7071067811865476};
  double rad = alpha / 57.29577951308232;
  return Stb_Shear_Alpha{alpha, 1.0 / std::tan(rad), std::sin(rad), std::cos(rad)};
}

double Stb_Shear_k(double d) {
  // d in mm: 200 gives the cap 2.0, 800 gives 1.5. A missing depth takes the cap too.
  if (!(d > 0.0)) return 2.0;
  return std::min(2.0, 1.0 + std::sqrt(200.0 / d));
}

double Stb_Shear_Rho_l(double a_sl, double b, double d) {
  if (!(b * d > 0.0)) return 0.0;
  return std::clamp(a_sl / (b * d), 0.0, 0.02);
}

namespace {

// kappa1 of v_min: 0.0525 up to d = 600 mm, 0.0375 from 800 mm, linear between.
double Kappa1(double d) {
  if (d <= 600.0) return 0.0525;
  if (d >= 800.0) return 0.0375;
  double y = 0.0525;
  // Halfway, at d = 700, this gives 0.045.
  Ctools_Interpolate_Segment(600.0, 0.0525, 800.0, 0.0375, d, &y);
  return y;
}

}  // namespace

// Returns a stress, not a force; the caller has to multiply by the section.
double Stb_Shear_vRdc(const Stb_Shear_Material& m, double rho_l, double d, int vmin_switch,
                      bool* vmin_governs) {
  if (vmin_governs) *vmin_governs = false;
  double k = Stb_Shear_k(d);
  double v = m.C_Rd * k * std::cbrt(100.0 * rho_l * m.fck);
  if (!vmin_switch || m.oe || m.old_code) return v;
  double vmin = 0.0;
  // With ec2 and no annex, mode_vmin 1 means the coefficient already is the minimum stress;
  // otherwise it is scaled with k and fck like the others.
  if (m.din && !m.edition_2001)
    vmin = Kappa1(d) / m.gamma_c * std::sqrt(k * k * k * m.fck);
  else if (m.din)
    vmin = 0.0525 / m.gamma_c * std::pow(k, 1.5) * std::sqrt(m.fck);
  else if (m.ec2 && !m.annex)
    vmin = m.mode_vmin == 1 ? m.vmin_coef : m.vmin_coef / m.gamma_c * k * std::sqrt(k * m.fck);
  else if (m.ec2)
    vmin = Kappa1(d) / m.gamma_c * std::sqrt(k * k * k * m.fck);
  if (v < vmin) {
    v = vmin;
    if (vmin_governs) *vmin_governs = true;
  }
  return v;
}

double Stb_Shear_Uncracked(const Stb_Shear_Material& m, double b, double z, double sigma_cd) {
  // Outside ec2, din and its limit, f_ctd_limit is 0, which makes f and hence the whole resistance
  // 0.
  double f = m.ec2 ? m.f_ctd : std::min(m.f_ctd, m.f_ctd_limit);
  // Compression is negative and raises the result: f = 1 and sigma_cd = -3 give a radicand of 4, a
  // stress of 2.
  double radicand = (f - sigma_cd) * f;
  if (m.ec2) {
    double sigma_lim = m.fcd - 2.0 * std::sqrt(m.f_ctd * (m.f_ctd + m.fcd));
    if (-sigma_cd > sigma_lim) {
      // Beyond sigma_lim half the excess is deducted squared, so the resistance falls again under
      // high compression.
      double excess = (-sigma_cd - sigma_lim) / 2.0;
      radicand -= excess * excess;
    }
  }
  if (!(radicand > 0.0)) return 0.0;
  return b * z * std::sqrt(radicand);
}
