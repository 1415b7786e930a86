// Minimum reinforcement of the crack control against a restraint force, per
// layer, by the rules of the norm family and the crack criterion.
//
// Guards:
// - a factor on the tensile strength below 0.001 counts as 1.0 (a zero
//   strength would divide zero by zero in the tension depth);
// - kc is not below 0 (a large compression would give a negative area);
// - a crack width of 0 gives the code -6.0 instead of dividing by it;
// - DIN 1045 (7.88) without a requirement class gives the code -6.0;
// - a set without concrete or steel records cannot give a minimum (-1.0).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "material/stbmat.h"
#include "material/stbmat_values.h"
#include "nad/ec2.h"
#include "nad/norm_names.h"
#include "verify/riss.h"
#include "verify/riss_internal.h"
#include "verify/riss_tables.h"
#include "verify/section_service.h"

namespace {

// Travels in Result::ratio: the layer loop takes a negative ratio as a status code, stops there
// and writes it to As_Min_Out[0].
constexpr double kNoValue = -6.0;

struct Result {
  double ratio = 0.0;
  double Act = 0.0;
  double kc = 0.0;
  double Aeff = 0.0;
  // False for the mean-spacing and bond-law criteria, whose Act is the gross b · h and not a
  // tension zone; Act_Out then stays 0.
  bool write_act = true;
};

struct Common {
  const Riss_Mindestbewehrung_Record* m;
  const Stbmat_Set* set;
  int family;
  bool recommended;
  bool tension;
  double mf;  // factor on the tensile strength
  double fck, fctm;
  int row;
  // Each computed layer overwrites both, so the record ends up with the values of the last one.
  double k = 0.0, fct = 0.0;  // the scalar results
};

// Depth of the tension zone of a layer under the restraint stress σN.
double Tension_Depth(const Common& c, int layer, double fct, double sigma_N) {
  const Riss_Mindestbewehrung_Record& m = *c.m;
  const bool whole_depth_rule = c.family == SVC_EN1992 || c.family == SVC_DIN1045_1;
  if (c.tension) return m.h_Total;
  // Stress runs linearly from σN at the centroid to fct at the layer's edge and is zero at arm ·
  // fct / (fct − σN) from that edge. With an arm of 25 cm and fct = 3, σN = 0 gives 25 cm, σN = −3
  // gives 12.5 cm and σN = 1 gives 37.5 cm.
  const double den = fct - sigma_N;
  if (whole_depth_rule && sigma_N >= fct) return m.h_Total;
  if (den == 0.0) return m.h_Total;
  const double arm = layer == 0 ? m.h_Total - m.zs : m.zs;
  double h_t = arm * fct / den;
  if (!(h_t >= 0.0)) h_t = 0.0;
  return std::min(h_t, m.h_Total);
}

// Zone factor of the effective height from h/d (h/d doubled in tension).
double Zone_Factor(const Common& c, double d) {
  // The caller must keep d above 0. The branches meet at x = 10 (2.5) and x = 60 (5.0): h = 60 and
  // d = 5 give 12 and so 2.6, in centric tension 24 and so 3.2.
  double x = c.m->h / d;
  if (c.tension) x *= 2.0;
  if (x > 60.0) return 5.0;
  if (x > 10.0) return 2.5 + 0.05 * (x - 10.0);
  return 0.25 * x;
}

// Linear between 30 and 80 cm. slope has to be (at_30 − at_80) / 50, or the factor jumps at 80 cm;
// 0.8, 0.5 and 0.006 give 0.65 at 55 cm.
double Depth_Factor(double h, double at_30, double at_80, double slope) {
  if (h <= 30.0) return at_30;
  if (h >= 80.0) return at_80;
  return at_30 + slope * (30.0 - h);
}

// EN 1992-1-1 and DIN 1045-1, the table and the maximum-spacing criteria.
Result En_Din(Common& c, int i, double ds, double Es, double fyk) {
  const Riss_Mindestbewehrung_Record& m = *c.m;
  const bool en = c.family == SVC_EN1992;
  const bool national = en && !c.recommended;
  Result res;
  const double d = m.d[i], wk = m.wk[i], b = m.b, h = m.h;
  const double kt = kRissKt[Riss_Index(m.Duration_Index)];
  const double k1 = kRissK1[Riss_Index(m.Bond_Index)];

  double fct = c.mf * c.fctm;
  if (m.Flag_fct && c.mf > 0.999) {
    const Stbmat_Concrete_Record& con = c.set->concrete[0];
    fct = std::max(fct, Stbmat_Get_Min_Factor(c.set->norm_code, con.lightweight));
  }
  const double hk = (national || !en) && m.Flag_Width == 0 ? std::min(h, b) : h;
  double k;
  if (!en)
    k = Depth_Factor(hk, 0.8, 0.5, 0.006);
  else if (national)
    k = 0.8 * Depth_Factor(hk, 1.0, 0.65, 0.007);
  else
    k = Depth_Factor(h, 1.0, 0.65, 0.007);
  if (m.Flag_A) k = 1.0;
  c.k = k;
  c.fct = fct;

  // kN/cm² times 10 gives MN/m²: 500 kN on 2500 cm² are 2 MN/m².
  const double sigma_N = m.A > 0.0 ? 10.0 * (m.N_Min ? m.N_Min[i] : 0.0) / m.A : 0.0;
  double kc = 1.0;
  if (!c.tension) {
    // Stress at the depth h_Half when the layer's edge reaches fct, on the same straight line as
    // in Tension_Depth; σN itself where h_Half equals zs.
    double sigma_c = sigma_N;
    if (i == 0 && m.h_Total - m.zs > 0.0)
      sigma_c = sigma_N + (fct - sigma_N) * (m.h_Half - m.zs) / (m.h_Total - m.zs);
    else if (i == 1 && m.zs > 0.0)
      sigma_c = sigma_N + (fct - sigma_N) * (m.zs - m.h_Half) / m.zs;
    // In tension σc = fct gives 0.4 · (1 + 1.5) = 1.0, the value of centric tension, and σc = 0
    // gives 0.4. In compression kc reaches 0 at σc = −1.5 · fct for depths up to 100 cm, and later
    // for deeper sections.
    const double k1c = sigma_c < 0.0 ? 1.5 * h / std::min(h, 100.0) : 2.0 / 3.0;
    kc = std::clamp(0.4 * (1.0 + sigma_c / (k1c * fct)), 0.0, 1.0);
  }
  const double h_t = Tension_Depth(c, i, fct, sigma_N);
  double Act = h_t * b;
  // Once the axial stress alone reaches fct the whole depth is in tension, and each layer answers
  // for half of it.
  if (sigma_N > fct - 0.001) Act /= 2.0;
  res.Act = Act;
  res.kc = kc;

  const bool x_factor = d > 0.001 && m.Min_Mode <= 1 && (!en || national);
  const double f = x_factor ? Zone_Factor(c, d) : 2.5;
  if (wk < 0.001) {
    res.ratio = kNoValue;
    return res;
  }
  double ratio = 0.0;
  if (m.Method == 1) {
    double zone;
    if (en) {
      zone = f * b * d;
      const double depth = c.tension ? h_t / 2.0 : h_t / 3.0;
      if (depth > 0.001 && depth < 2.5 * d) zone = b * depth;
    } else {
      zone = h_t / 2.0 > 0.001 ? b * std::min(f * d, h_t / 2.0) : b * f * d;
    }
    res.Aeff = zone;
    // Converts the diameter to the concrete strength behind the limits, 2.9 or 3.0: 16 mm at fct =
    // 1.45 counts as 32 mm under EN. The divisor below is at least 1, so it can only lower the
    // diameter and allow a higher stress.
    double ds_star = ds * (en ? 2.9 : 3.0) / fct;
    if (b * d > 0.001 && zone > 0.0)
      ds_star /= std::max(1.0, (1.0 - kt) * k * kc * Act / zone);
    double sigma_s;
    if (en && c.recommended) {
      sigma_s = Riss_En_Stress(100.0 * wk, ds_star);
      if (sigma_s < 0.0) {
        res.ratio = kNoValue;
        return res;
      }
    } else if (en) {
      sigma_s = std::sqrt(0.174 * Es * 100.0 * wk / ds_star);
    } else {
      sigma_s = std::sqrt(18.0 * Es * wk / ds_star);
    }
    ratio = kc * k * fct / sigma_s;
    // The area is capped by the larger of two: the steel that carries k · fct · Act at fyk, and
    // the steel that carries the cracking force of the zone Z. √(R · fct / ds) is the stress for
    // the diameter before the divisor above. The cap compares areas, hence the product with Act
    // and the division after it, which needs Act > 0.
    if (c.tension && (national || (!en && Nad_Get_Norm_Edition() == 0)) && Act > 0.0) {
      const double R = en ? 0.174 * Es * 100.0 * wk / 2.9 : 18.0 * Es * wk / 3.0;
      const double Z = en ? f * b * d : zone;
      const double cap = std::max(k * fct * Act / fyk, fct * Z / std::sqrt(R * fct / ds));
      ratio = std::min(ratio * Act, cap) / Act;
    }
  } else {
    double Aeff;
    if (en) {
      const double depth = c.tension ? h_t / 2.0 : h_t / 3.0;
      Aeff = depth > 0.001 && depth < 2.5 * d ? b * depth : f * b * d;
    } else {
      Aeff = h_t / 2.0 > 0.001 ? b * std::min(f * d, h_t / 2.0) : f * b * d;
    }
    if (!c.tension) Aeff = std::min(Aeff, Act / 2.0);
    res.Aeff = Aeff;
    double radicand;
    if (en) {
      // Crack spacing and strain difference both fall with 1/As, so setting the crack width equal
      // to wk gives As² directly, without iteration.
      const double K = national ? 1.0 : (c.tension ? k1 : 0.5 * k1);
      const double k4 = Svc_EC2(c.set)->k4_crack;
      radicand = K * k4 * Aeff * ds * fct * (kc * Act - kt * Aeff) / (Es * wk);
    } else {
      const double F1 = kc * k * fct * Act;
      const double F2 = std::min(F1, fct * Aeff);
      radicand = (F1 - kt * F2) * F2 * ds / (3.6 * fct * Es * wk);
    }
    const double As = radicand > 0.0 ? std::sqrt(radicand) : 0.0;
    ratio = Act > 0.0 ? As / Act : 0.0;
  }
  if (m.Flag_Reduce && (en || Nad_Get_Norm_Edition() == 0)) ratio *= 0.85;
  if (ratio < 1.1920929e-07) ratio = 0.0;
  res.ratio = ratio;
  return res;
}

// ÖNORM B 4700, the table and the maximum-spacing criteria.
Result Oenorm(Common& c, int i, double ds) {
  const Riss_Mindestbewehrung_Record& m = *c.m;
  Result res;
  const double d = m.d[i], b = m.b, h = m.h;
  const double fct = c.mf * c.fctm;
  const double k = m.Flag_A ? 1.0 : Depth_Factor(h, 0.8, 0.6, 0.004);
  c.k = k;
  c.fct = fct;
  double divisor = 1.0;
  if (c.tension) {
    res.Act = b * h / 2.0;
    if (d > 0.001) divisor = std::max(0.5, h / (10.0 * d));
  } else {
    const double sigma_N = m.A > 0.0 ? 10.0 * (m.N_Min ? m.N_Min[i] : 0.0) / m.A : 0.0;
    const double h_t = Tension_Depth(c, i, fct, sigma_N);
    res.Act = b * h_t;
    if (d > 0.001) divisor = std::max(1.0, h_t / (5.0 * d));
  }
  // For this norm family kc_Out carries the diameter divisor, not a factor on the tensile force.
  res.kc = divisor;
  double ds_mod = ds / divisor;
  if (c.fck > 30.0) ds_mod *= c.fck / 30.0;
  const double value = Riss_Oenorm_Min_Ratio(100.0 * m.wk[i], ds_mod);
  if (value < 0.0) {
    res.ratio = kNoValue;
    return res;
  }
  // The table value is in percent, hence 0.01: 0.40 with k = 0.8 and a strength factor of 1 gives
  // 0.0064 in centric tension, where Act is only half the section.
  res.ratio = value * std::sqrt(c.mf) * (c.tension ? 2.0 : 1.0) * k * 0.01;
  return res;
}

// DIN 1045 (7.88), the table criterion.
Result Din88(Common& c, int i, double ds) {
  const Riss_Mindestbewehrung_Record& m = *c.m;
  Result res;
  const double d = m.d[i], b = m.b, h = m.h;
  const double strength = std::pow(c.fck, 2.0 / 3.0);
  const double fct = 0.25 * c.mf * strength;
  // Reported only; the ratio below does not use it.
  c.k = 0.83;
  c.fct = fct;
  if (c.tension) {
    res.Act = b * h / 2.0;
  } else {
    const double sigma_N = m.A > 0.0 ? 10.0 * (m.N_Min ? m.N_Min[i] : 0.0) / m.A : 0.0;
    res.Act = b * Tension_Depth(c, i, fct, sigma_N);
  }
  double ds_mod = ds;
  // The quotient equals 2.1 / fct, so the correction sets in without a jump at fct = 2.1; at 1.75
  // a 10 mm bar is looked up as 12 mm.
  if (fct < 2.1 && strength > 0.0) ds_mod *= 8.4 / (c.mf * strength);
  if (d > 0.001) ds_mod /= std::max(1.0, h / (10.0 * d));
  const double sigma_s = Riss_Din88_Stress(c.row, ds_mod);
  res.kc = c.tension ? 1.0 : 0.4;
  res.ratio = sigma_s > 0.0 ? res.kc * fct / sigma_s : kNoValue;
  return res;
}

// The mean-spacing criterion.
Result Mean_Spacing(Common& c, int i, double ds, double Es, double fyk) {
  const Riss_Mindestbewehrung_Record& m = *c.m;
  Result res;
  res.write_act = false;
  const double d = m.d[i], wk = m.wk[i], b = m.b, h = m.h;
  const double x = std::min(b, h);
  const double k = m.Flag_A ? 1.0 : Depth_Factor(x, 0.8, 0.6, 0.004);
  const double fct = 0.3 * c.mf * std::pow(c.fck, 2.0 / 3.0) * k;
  c.k = k;
  c.fct = fct;
  const double T = c.tension ? 0.5 : 0.2;
  const double k1 = kRissK1[Riss_Index(m.Bond_Index)];
  const double beta = c.tension ? 1.0 : 0.5;
  res.Act = b * h;
  const double h_eff = std::min(h / 2.0, 2.5 * d);
  if (wk < 0.001 || !(res.Act > 0.0)) {
    res.ratio = kNoValue;
    return res;
  }
  // B is not positive, so √disc − B is the positive root of the quadratic in the ratio.
  const double B = -25.0 * T * fct;
  const double disc = B * B + ds * (k / res.Act) * beta * k1 * T * fct * wk * Es * h_eff * b / 3.4;
  if (disc >= 0.0) {
    res.ratio = (std::sqrt(disc) - B) * 0.85 / (wk * Es);
    if (c.family == SVC_DIN1045_88) res.ratio = std::max(res.ratio, fct / (0.8 * fyk / T));
    res.kc = beta;
  }
  return res;
}

// The bond-law criterion.
Result Bond_Law(Common& c, int i, double ds, double Es) {
  const Riss_Mindestbewehrung_Record& m = *c.m;
  Result res;
  res.write_act = false;
  const double wk = m.wk[i], b = m.b, h = m.h;
  const int bond = Riss_Index(m.Bond_Index);
  const double alpha = kRissAlpha[bond], gamma = kRissGamma[bond];
  const double F = std::pow(c.fck + 5.0, 2.0 / 3.0);
  double kh = 0.002 * h <= 0.19999999999999996 ? 0.85 - 0.002 * h : 0.65;
  if (m.Flag_A) kh = 1.0;
  const double shape = c.tension ? 0.6 : (2.6 + 0.24 * h) / (0.4 * h + 1.0);
  const double fct = shape * kh * F * 0.46 * c.mf;
  c.k = kh;
  c.fct = fct;
  res.Act = b * h;
  const double T = c.tension ? 0.5 : 0.22;
  res.kc = T;
  if (wk < 0.001) {
    res.ratio = kNoValue;
    return res;
  }
  // α + γ is 2 for both bond indices, so the outer power is a square root: twice the diameter
  // needs about 1.41 times the steel.
  res.ratio =
      fct * T * std::pow(ds / F * std::pow(2.046 / (wk * Es), alpha), 1.0 / (alpha + gamma));
  return res;
}

}  // namespace

void Riss_Init_Mindestbewehrung_Record(Riss_Mindestbewehrung_Record* rec) {
  if (rec) std::memset(rec, 0, sizeof *rec);
}

// Collects the values common to both layers, then runs one criterion per layer. A return of 1 can
// still come with a negative code in As_Min_Out[0], so callers have to test both. Output arrays
// need two entries even with Layer_Count 1, since both are cleared.
int Riss_Calc_Mindestbewehrung(Riss_Mindestbewehrung_Record* m) {
  if (!m) return 0;
  double dummy[4][2] = {};
  double* act = m->Act_Out ? m->Act_Out : dummy[0];
  double* as = m->As_Min_Out ? m->As_Min_Out : dummy[1];
  double* kc = m->kc_Out ? m->kc_Out : dummy[2];
  double* aeff = m->Aeff_Out ? m->Aeff_Out : dummy[3];
  const int layers = std::clamp(m->Layer_Count, 0, 2);
  for (int i = 0; i < 2; ++i) act[i] = as[i] = kc[i] = aeff[i] = 0.0;
  m->fct_Out = m->k_Out = 0.0;

  const Stbmat_Set* set = m->Material_Set;
  if (Svc_Has_Glass_Fibre(set) && m->Method == 1) {
    as[0] = -1.0;
    return 0;
  }
  // The outputs are already 0 here, and the concrete and steel records are not required.
  if (m->Min_Mode > 1 || m->Method == 0) return 1;
  if (!Svc_Concrete(set, nullptr, nullptr, nullptr) || !Svc_Layer_Steel(set, 1, 0)) {
    as[0] = -1.0;
    return 0;
  }
  Common c;
  c.m = m;
  c.set = set;
  c.family = Svc_Norm_Family(set);
  c.recommended = Svc_En_Recommended(set);
  c.tension = m->Min_Mode == 1;
  c.mf = m->Min_Factor < 0.001 ? 1.0 : m->Min_Factor;
  c.fck = Riss_Criteria_Fck(set, c.family);
  if (c.family != SVC_OENORM && m->Flag_fct && c.mf > 0.999) c.fck = std::max(c.fck, 35.0);
  c.fctm = set->concrete[0].fctm;
  c.row = c.family == SVC_DIN1045_88 ? Riss_Din88_Row(m->Requirement_Class) : -1;

  for (int i = 0; i < layers; ++i) {
    const double ds = m->ds ? m->ds[i] : 0.0;
    if (ds < 0.001) continue;
    const Stbmat_Steel_Record* s = Svc_Layer_Steel(set, i + 1, m->Section_Type);
    Result r;
    // Mean spacing and bond law take precedence over the norm family. For any other method number
    // the family decides, and ÖNORM and DIN 1045 (7.88) then use their tables whatever the number.
    if (m->Method == 2) {
      r = Mean_Spacing(c, i, ds, s->es, s->fyk);
    } else if (m->Method == 3) {
      r = Bond_Law(c, i, ds, s->es);
    } else if (c.family == SVC_OENORM) {
      r = Oenorm(c, i, ds);
    } else if (c.family == SVC_DIN1045_88) {
      r = Din88(c, i, ds);
    } else {
      r = En_Din(c, i, ds, s->es, s->fyk);
    }
    // The first failure ends the loop. If layer 2 fails, its code replaces the area already found
    // for layer 1 in as[0].
    if (r.ratio < 0.0) {
      as[0] = r.ratio;
      m->k_Out = c.k;
      m->fct_Out = c.fct;
      return 1;
    }
    as[i] = r.Act > 0.001 ? r.Act * r.ratio : 0.0;
    if (r.write_act) act[i] = r.Act;
    kc[i] = r.kc;
    aeff[i] = r.Aeff;
  }
  m->k_Out = c.k;
  m->fct_Out = c.fct;
  return 1;
}
