// Shear at an interface between concrete cast at different times, and the
// connection of the flanges of T and I sections to the web; the last steps
// of the current-code design. Forces per length in N/mm (= kN/m).
#include <algorithm>
#include <cmath>

#include "material/stbmat_values.h"
#include "platform/host.h"
#include "rcsection/shear_context.h"
#include "rcsection/shear_design.h"

namespace {

constexpr double Deg = 57.29577951308232;

// Grades a value against its limit: 1 below the f1 share, 2 up to the f2 share, 3 beyond it, and
// -1 for a negative limit. With f1 = 0.5, f2 = 1 and a limit of 4, the values 1.9, 3 and 4.1 give
// 1, 2 and 3.
int Zone(double f1, double f2, double limit, double value) {
  if (limit < 0.0) return -1;
  if (!(f1 * limit + 0.001 <= value)) return 1;
  if (!(f2 * limit + 0.001 < value)) return 2;
  return 3;
}

// ÖNORM B 4700 interface tables by roughness class 0..2.
struct Oe_Row {
  double f_max, f_n, f_s, mu, c;
};
constexpr Oe_Row Oe_Table[3] = {
    {0.4, 1.0, 1.0, 0.5, 2.0}, {0.3, 0.7, 1.1, 0.5, 0.0}, {0.2, 0.5, 1.5, 0.0, 0.0}};

void Oe_Interface(Stb_Shear_Context& c, double b_i, double z) {
  Stb_Shear_Record* r = c.r;
  const Stb_Shear_Material& m = c.m;
  int cls = std::clamp<int>(r->joint_roughness, 0, 2);
  r->joint_roughness = cls;
  Oe_Row row = Oe_Table[cls];
  // This branch compares stresses, so b_i is divided out here; the other codes below keep forces
  // per length and multiply their resistances by b_i instead.
  double v = r->joint_beta * c.V_Ed / (z * b_i);  // a stress
  r->v_Ed_joint = v;
  double strength = m.fck;
  // The strength comes from one of two grade tables; a grade above 29 or one without a row keeps
  // fck.
  if (m.grade <= 4) {
    strength = Stbmat_Get_Grade_Strength(1, m.grade);
  } else if (m.grade <= 29) {
    if (const Stbmat_Concrete_Grade_Row* row = Stbmat_Get_Concrete_Grade_Row(m.grade))
      strength = row->fck;
  }
  if (strength < 20.0) {
    // Concrete below 20 gets no joint design, which -1 marks in both fields.
    r->joint_angle = -1.0;
    r->joint_a_s = -1.0;
    return;
  }
  double fn = cls == 0 && strength < 40.0 ? 0.8 : row.f_n;
  r->joint_angle = fn;
  // joint_sigma_n is negative in compression, so the sign is turned and tension counts as zero.
  double sigma_n = std::max(0.0, -r->joint_sigma_n / b_i);
  // In class 0 a normal force of either sign switches the cohesion term off, leaving friction
  // alone.
  double c_value = cls == 0 && std::fabs(r->joint_sigma_n) > 0.001 ? 0.0 : row.c;
  double v_ct = fn * sigma_n + c_value * m.tau_Rd;
  double nu = std::max(0.7 - m.fck / 200.0, 0.5);
  double v_max = row.f_max * nu * m.fcd;
  r->v_Rd_joint = v_ct;
  r->joint_limit = v_max;
  if (v > v_max + 0.001) {
    r->joint_a_s = -1.0;
  } else if (v <= v_ct) {
    r->joint_a_s = 0.0;
  } else {
    double resist =
        std::sqrt(c.fywd * m.fcd) * row.f_s * c.a.sin + row.mu * c.fywd * (fn * c.a.sin + c.a.cos);
    // Steel covers only what friction and cohesion leave over; -1 reports that the chosen
    // inclination gives no resistance.
    r->joint_a_s =
        resist > 0.0 ? 10.0 * b_i * (v - c_value * m.tau_Rd - fn * sigma_n) / resist : -1.0;
  }
  r->joint_state = Zone(c.f1, c.f2, v_max, v);
}

}  // namespace

void Stb_Interface_Shear(Stb_Shear_Context& c) {
  Stb_Shear_Record* r = c.r;
  if (!r->with_joint) return;
  const Stb_Shear_Material& m = c.m;
  r->joint_beta = std::clamp(r->joint_beta, 0.0, 1.0);
  // The joint width arrives in cm and is limited to the web width in mm; no entry means the full
  // web. For a 300 mm web, 20 cm gives 200 and 40 cm gives 300.
  double b_i = r->joint_b_i >= 0.001 ? std::min(10.0 * r->joint_b_i, c.b) : c.b;
  double z = c.z_by_cover ? 0.9 * c.d : c.z;
  r->joint_z = z / 10.0;
  if (m.oe) {
    Oe_Interface(c, b_i, z);
    return;
  }
  double v = r->joint_beta * c.V_Ed / z;
  r->v_Ed_joint = v;
  if (v < 0.001) {
    r->joint_state = 1;
    r->joint_a_s = r->joint_limit = r->v_Rd_joint = r->joint_angle = 0.0;
    return;
  }
  const Nad_EC2_Params* p = m.p;
  int rough = std::clamp<int>(r->joint_roughness, 0, 3);
  // Tension across the joint moves classes 1 to 3 to the last cohesion entry, while friction and
  // nu_r stay with the entered class.
  int ci = rough >= 1 && r->joint_sigma_n > 0.001 ? 3 : rough;
  double coh = p ? p->joint_c[ci] : 0.0;
  double mu = p ? p->joint_mu[rough] : 0.0;
  double nu_r = p ? p->joint_nu[rough] : 0.0;
  double sigma_n = -r->joint_sigma_n / b_i;
  // After the sign change above, compression is positive. Tension is set to zero and flagged,
  // except under application number 50, where it stays negative and lowers the friction term.
  // Compression is capped at 0.6 fcd.
  if (sigma_n < 0.0) {
    if (CurOb_Application_Number() != 50) {
      sigma_n = 0.0;
      c.bits |= STB_SHEAR_JOINT_TENSION;
    }
  } else if (sigma_n > 0.0) {
    sigma_n = std::min(sigma_n, 0.6 * m.fcd);
  }
  const double friction = mu * b_i * sigma_n;
  double cohesion = 0.0;
  // Dynamic loading removes the cohesion under DIN except in the 2001 edition, which ignores the
  // flag and uses the cube root of fck. Outside DIN, tension across the joint removes it
  // altogether, and dynamic loading halves it without an annex and removes it with one.
  if (m.din && !m.edition_2001) {
    if (!r->joint_dynamic) cohesion = coh * m.f_ctd * m.eta1 * b_i;
  } else if (m.din) {
    cohesion = coh * std::cbrt(m.fck) * 0.042 * m.eta1 * b_i;
  } else if (r->joint_sigma_n <= 0.001) {
    if (!r->joint_dynamic)
      cohesion = coh * m.f_ctd * m.eta1 * b_i;
    else if (!m.annex)
      cohesion = 0.5 * coh * m.f_ctd * m.eta1 * b_i;
  }
  const double v_ct = friction + cohesion;
  r->v_Rd_joint = v_ct;
  double cot = r->joint_alpha > 0.001 ? 1.0 / std::tan(r->joint_alpha / Deg) : c.cot;
  // Steel index 6 keeps the angle as entered; the others are held to the bounds below.
  if (c.steel_index != 6) {
    cot = std::min(cot, c.cot_hi);
    if (m.din && m.edition_2001) {
      // The more of v the cohesion carries, the flatter the strut may be: mu = 0.7, cohesion 40
      // and v = 100 give 0.84 / 0.6 = 1.4. The bound applies only once v exceeds v_ct, although a
      // value under 0.995 sets the flag either way.
      double bound = v > cohesion ? 1.2 * mu / (1.0 - cohesion / v) : c.cot_hi;
      if (bound < 0.995) c.bits |= STB_SHEAR_JOINT_REDUCED;
      if (v > v_ct + 0.001) cot = std::min(cot, bound);
    } else {
      cot = std::min(cot, 1.0);
    }
  }
  r->joint_angle = std::atan(1.0 / cot) * Deg;
  double v_max;
  if (m.din && m.edition_2001) {
    // With stirrups at right angles and cot = 1 the angle terms reduce to 1 / 2, the fixed factor
    // of the other branch.
    v_max = (c.a.cot + cot) * b_i * m.nu1 * m.eta1 * m.fcd / (1.0 + cot * cot);
  } else {
    // EN 1992-1-1 (6.25) takes ν of 6.2.2(6): under the recommended values
    // ν = 0.6 (1 − f_ck/250) (6.6N), so the table's factor is reduced by the
    // strength term unless the set fixes ν; the German annex (NA 6.2.5(1))
    // fixes ν per roughness class.
    if (m.ec2 && !m.annex && m.mode_nu != 1) nu_r *= 1.0 - m.fck / 250.0;
    v_max = 0.5 * nu_r * m.hs * m.eta1 * m.fcd * b_i;
    // Under DIN the joint may not carry more per length than the web struts, so V_Rd_max / z caps
    // the limit.
    if (m.din && c.z > 0.0 && c.V_Rd_max / c.z < v_max) {
      v_max = c.V_Rd_max / c.z;
      c.bits |= STB_SHEAR_JOINT_LIMITED;
    }
  }
  r->joint_limit = v_max;
  if (v > v_max + 0.001) {
    r->joint_a_s = -1.0;
  } else if (v <= v_ct + 0.001) {
    r->joint_a_s = 0.0;
  } else {
    double a_s;
    // The 2001 edition deducts friction only, because its cohesion already acts through cot. The
    // other branches deduct all of v_ct and differ by the factor 1.2 on mu. The 10 turns mm²/mm
    // into cm²/m: an excess of 100 N/mm with mu = 0.7, upright stirrups and fywd = 435 needs 1000
    // / 304.5 = 3.28 cm²/m.
    if (m.din && m.edition_2001)
      a_s = 10.0 * (v - friction) / ((cot + c.a.cot) * c.fywd * c.a.sin);
    else if (m.ec2 && !m.annex)
      a_s = 10.0 * (v - v_ct) / ((mu * c.a.sin + c.a.cos) * c.fywd);
    else
      a_s = 10.0 * (v - v_ct) / ((1.2 * mu * c.a.sin + c.a.cos) * c.fywd);
    r->joint_a_s = std::max(0.0, a_s);
  }
  r->joint_state = Zone(c.f1, c.f2, v_max, v);
  if (r->a_sw[0] < 0.001) c.bits |= STB_SHEAR_NO_REINFORCEMENT;
}

namespace {

// One flange connection into slot (1 upper, 2 lower).
void Flange(Stb_Shear_Context& c, int slot, double width, double thickness, double* share,
            double moment, bool annex_angle) {
  Stb_Shear_Record* r = c.r;
  const Stb_Shear_Material& m = c.m;
  double o = std::max(0.0, (width - r->b_w) / 2.0) * 10.0;  // overhang (mm)
  double A_f = 10.0 * thickness * 1000.0 * r->dx_flange;
  double dF = 1e6 * std::fabs(r->dM_flange) / c.z;
  // A positive moment means this flange is compressed; the caller turns the sign for the lower
  // one. Tension wins if both flags hold, and if neither does the slot is left unchanged.
  bool tension = c.tension_no_zone || (c.has_zone && moment < -0.001);
  bool compression = (c.has_zone && moment > 0.001) || c.compression_no_zone;
  double F;
  if (tension) {
    // A negative share means not entered; the default is written back into the record.
    if (*share < 0.0) *share = o > 0.0 ? 0.3 : 0.0;
    F = dF * *share;
  } else if (compression) {
    // A compressed flange passes on force in proportion to one overhang: 600 mm beside a 300 mm
    // web takes 600 / 1500 = 0.4 of dF.
    F = dF * o / (2.0 * o + c.b);
  } else {
    return;
  }
  // With an EC2 flag the flange values are stresses over the connection area.
  auto as_value = [&](double force) {
    return m.ec2 ? (A_f > 0.0 ? force / A_f : 0.0) : 0.001 * force;
  };
  r->V_wall[slot] = as_value(F);
  double k = m.p ? m.p->k_flange : 0.0;
  r->a_sw[slot] = 0.0;
  // Concrete tension alone carries this force, so the slot keeps zero steel and gets no strut
  // limit or angle.
  if (F <= k * A_f * m.f_ctd) return;
  double cot;
  if (!c.free_angle && !annex_angle)
    cot = c.cot;
  else if (m.p)
    cot = tension ? m.p->cot_theta_f_tension : m.p->cot_theta_f_compression;
  else
    cot = 1.0;
  double v_max = A_f * c.nu1 * m.eta1 * m.fcd / (1.0 / cot + cot);
  if (F > v_max + 0.001) {
    c.bits |= STB_SHEAR_FLANGE;
    r->a_sw[slot] = -1.0;
  } else {
    r->a_sw[slot] = 10.0 * F / (c.fywd * 1000.0 * r->dx_flange * cot);
  }
  r->V_Rd_ct[slot] = as_value(v_max);
  // In the flange slots rho_l holds the cotangent of the strut angle and V_Rd_ct the strut limit.
  r->rho_l[slot] = cot;
}

}  // namespace

void Stb_Flange_Connections(Stb_Shear_Context& c) {
  Stb_Shear_Record* r = c.r;
  if (!(r->dx_flange > 0.001) || !(std::fabs(r->dM_flange) > 0.001) || !(c.z > 0.0)) return;
  // The strut factor is filled in only if the preceding shear design left none.
  if (c.nu1 <= 0.0) {
    const Stb_Shear_Material& m = c.m;
    c.nu1 = m.oe ? std::max(0.7 - m.fck / 200.0, 0.5) : m.nu1 * m.alpha_cw;
  }
  Flange(c, 1, r->b_top, r->h_f_top, &r->flange_share_top, r->M, false);
  if (r->form == 2) Flange(c, 2, r->b_bottom, r->h_f_bottom, &r->flange_share_bottom, -r->M, true);
}
