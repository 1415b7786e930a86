// Single values beside the current-code shear design: column stirrups, the
// minimum shear-reinforcement ratio, the concrete shear stress v_Rd,c, the
// resistance of a section uncracked in bending and the shear force that a
// given shear reinforcement carries.
#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "rcsection/elastic_values.h"
#include "rcsection/shear_context.h"
#include "rcsection/shear_design.h"

double Stb_Calc_Stuetzenbuegel(double d_s, int bundle, double b, double h, int shape, double L) {
  double area, bound;
  if (d_s < 12.0) {
    area = 0.5654866776461629;  // two legs of 6 mm
    bound = 14.4;
  } else {
    bound = 1.2 * d_s;
    if (bundle && d_s > 28.001 && d_s / 4.0 < 12.0) {
      area = 2.2619467105846516;  // two legs of 12 mm
    } else {
      double leg = 0.1 * std::max(d_s / 4.0, 6.0);
      area = 1.5707963267948966 * leg * leg;
    }
  }
  double b1 = shape == 3 ? h : b, h1 = h;
  double s = std::min({bound, b1, h1, 30.0});
  // A side longer than L cuts the spacing to 0.6 of its value, which raises the result by two
  // thirds.
  if (std::max(b1, h1) > 100.0 * L + 0.001) s *= 0.6;
  if (!(s > 0.0)) return 0.0;
  return area / (0.01 * s);
}

// The root of fck enters only for norm 4 or 21 with base_code 0: rho_w_min = 0.08, fck = 25 and
// fyk = 500 give 0.0008. The other formulas use x instead, and a missing parameter set means the
// factor 0.16.
double Stb_Calc_Mindestbewehrungsgrad_Querkraft(int norm_code, double fck, double x, double fyk,
                                                const Nad_EC2_Params* params) {
  if (norm_code == 0 || fyk < 0.001) return 0.0;
  if (norm_code == 3) return 0.15 * x / fyk;
  double f = params ? params->rho_w_min : 0.16;
  if (norm_code == 4 || norm_code == 21) {
    if (params && params->base_code == 0) return f * std::sqrt(fck) / fyk;
    return 0.16 * x / fyk;
  }
  return f * x / fyk;
}

double Stb_Calc_VRdc_Spannung(const Stbmat_Set* set, int vmin_switch, double d, double b,
                              double a_sl, int* flag) {
  if (flag) *flag = 0;
  Stb_Shear_Material m;
  if (!Stb_Shear_Material_Of(set, &m)) return 0.0;
  double rho = Stb_Shear_Rho_l(a_sl, b, d);
  // This variant returns its fixed stress, so neither the reinforcement ratio nor the v_min rule
  // has an influence and the flag stays 0.
  if (m.oe) return m.tau_Rd;
  bool governs = false;
  double v = Stb_Shear_vRdc(m, rho, d, vmin_switch, &governs);
  if (governs && flag) *flag = STB_SHEAR_VMIN;
  return v;
}

int Stb_Calc_Querkraft_Ungerissen(Stb_Shear_Record* r) {
  // Only sections practically without longitudinal tension steel are accepted; a slightly negative
  // area still passes.
  if (100.0 * r->A_sl > 0.001 || 100.0 * r->A_sl < -0.1) return 9;
  Stb_Shear_Material m;
  if (!Stb_Shear_Material_Of(r->materials, &m)) return 9;
  const bool ring = r->form == 3;
  double V = std::max(std::fabs(r->V), std::fabs(r->V_0));
  double s1, s2, tau, sum;
  if (ring)
    Stb_Calc_Schubspannungsverlauf(3, r->h, 2.0 * r->h_f_bottom, r->h_f_bottom, 0, 0, 0, r->N, r->M,
                                   V, &s1, &s2, &tau, &sum);
  else
    Stb_Calc_Schubspannungsverlauf(0, r->h, r->b_w, 0, 0, 0, 0, r->N, r->M, V, &s1, &s2, &tau,
                                   &sum);
  double limit = m.ec2 ? 0.7 * m.fctm / m.gamma_c + 0.001 : (m.din ? 1.001 : 0.001);
  if (s1 > limit) return 9;
  int result = 0;
  double depth = r->h;  // cm
  double R = r->h, ri = r->h_f_bottom;
  double A = ring ? kPi * (R * R - ri * ri) : r->b_w * r->h;
  double x = r->xi * r->d;
  // With the neutral axis inside the section only the depth x counts, for the area as for the
  // lever arm. This raises the stress from N: -300 kN on 30 by 20 cm is -5 N/mm², on a full depth
  // of 50 cm only -2.
  if (x > 0.001 && x < r->h) {
    if (ring) {
      R = x / kPi;
      ri = 0.0;
      A = kPi * R * R;
    } else {
      A = r->b_w * x;
    }
    depth = x;
    result = STB_SHEAR_UNCRACKED_CUT;
  }
  double sigma_cd = A > 0.0 ? 10.0 * r->N / A : 0.0;
  double z;  // cm
  if (!ring)
    z = 2.0 / 3.0 * depth;
  else if (ri <= 0.0)
    z = 1.1780972450961723 * R;
  else
    z = 1.1780972450961724 * (R * R * R * R - ri * ri * ri * ri) / (R * R * R - ri * ri * ri);
  r->V_Rd_ct[0] = 0.001 * Stb_Shear_Uncracked(m, 10.0 * r->b_w, 10.0 * z, sigma_cd);
  r->z = z;
  r->f_ctd = m.f_ctd;
  return result;
}

// Returns -1 where no resistance can be given and 0 for practically no reinforcement. Without
// interface_flag it reads z and theta from the record, so a design must have filled them; a theta
// that is not positive counts as 45 degrees.
double Stb_Calc_Querkrafttragfaehigkeit_Bewehrung(const Stb_Shear_Record* r, double a,
                                                  int interface_flag) {
  const Stbmat_Set* set = r->materials;
  Stb_Shear_Material m;
  if (!Stb_Shear_Material_Of(set, &m) || m.old_code || m.oe) return -1.0;
  if (std::fabs(a) < 0.001) return 0.0;
  int index = r->stirrup_steel;
  double fywk;
  if (index == 5)
    fywk = 580.0;
  else if (Stb_Shear_Fywk(set, index, m.gamma_s, &fywk) != 0)
    return -1.0;
  const double fywd = fywk / m.gamma_s;
  Stb_Shear_Alpha al = Stb_Shear_Alpha_Of(r->alpha);
  if (!interface_flag) {
    double theta = r->theta > 0.001 ? r->theta : 45.0;
    double cot = 1.0 / std::tan(theta / 57.29577951308232);
    // a = 10 cm²/m, fywd = 435, z = 45 cm, vertical stirrups and 45 degrees give 195.75 kN.
    return 0.001 * a * fywd * r->z * (cot + al.cot) * al.sin;
  }
  int rough = std::clamp<int>(r->joint_roughness, 0, 3);
  double mu = m.p ? m.p->joint_mu[rough] : 0.0;
  // The interface results are kN per metre of joint. This edition uses the strut angle of the
  // joint, the others the friction value mu of the roughness class, which is 0 without a parameter
  // set.
  if (m.din && m.edition_2001) {
    double tj = r->joint_angle > 0.001 ? r->joint_angle : 45.0;
    return 0.1 * a * fywd * al.sin * (al.cot + 1.0 / std::tan(tj / 57.29577951308232));
  }
  if (m.ec2 && !m.annex) return 0.1 * a * fywd * (mu * al.sin + al.cos);
  return 0.1 * a * fywd * (1.2 * mu * al.sin + al.cos);
}
