// Crack control of one section: the steel stresses of the cracked section,
// the effective tension areas, the crack criteria and the design iteration.
// The minimum reinforcement is in riss_min.cpp, the tables in riss_tables.
//
// Guards and choices of the crack control:
// - a ring whose failed strain state stretches only the top grows its one
//   bar group, so that the iteration does not spin to the step limit
//   without growing anything;
// - a missing material set, concrete or steel record, or a gross section
//   without area or second moment is not computable (-1.0) instead of a
//   division by zero;
// - in check mode a table criterion that would have to raise the area at
//   once (stress above the table) reports the smallest limiting diameter
//   1.0 instead of changing the given area;
// - DIN 1045 (7.88) tables without a requirement class (negative) give the
//   table code -6.0;
// - bond and duration indices other than 0 and 1 count as 0;
// - an inner ring of bars has at least one bar.
#include "verify/riss.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "base/math_constants.h"
#include "base/utl.h"
#include "material/stbmat.h"
#include "material/stbmat_values.h"
#include "nad/ec2.h"
#include "rcsection/elastic_values.h"
#include "rcsection/layered_section.h"
#include "rcsection/service_state.h"
#include "verify/riss_internal.h"
#include "verify/riss_tables.h"
#include "verify/section_service.h"

namespace {

// Equals the single-precision epsilon and serves as the zero threshold for ratios and strains.
constexpr double kTiny = 1.1920928955078125e-07;
constexpr double kDsMax = 60.0;
// Iterate gives up with status -2.0 once this many passes have run without an end.
constexpr int kMaxPasses = 1000;
constexpr int kMaxBars = 64;

// Bar positions of the last call (m), cleared at each call.
double Riss_Bar_Positions[kMaxBars];


// State of one bar layer. Areas are in cm², stresses in N/mm², strains in per mille, wk and
// diameters in mm. The default k2 and the zeros are overwritten in every pass that reaches the
// criteria.
struct Layer {
  double As = 0.0;
  double ds_given = 0.0;
  double Es = 0.0, fyk = 0.0;
  double width = 0.0;
  double d = 0.0;
  double c = 0.0;
  double wk = 0.0;
  double eps = 0.0;
  double sigma = 0.0;
  double Ac = 0.0;
  // Strain distribution factor: 1.0 for full tension, 0.5 for bending, and 0 for a layer at a
  // compressed edge, which takes it out of Mean_Spacing.
  double k2 = 0.4;
  double eh = 0.0;
  double crack_factor = 0.0;
  // Result of the active criterion: a limiting diameter, or for method 0 the steel strain in per
  // mille. 0 means that the criterion skipped the layer, and Iterate then leaves its area alone.
  double limit = 0.0;
  double sigma_sr = 0.0, wk_calc = 0.0, eps_diff = 0.0, sr = 0.0, s_lim = 0.0;
  double Ac_out = 0.0;  // effective tension area reported for the layer
  int grade = 0;        // steel grade index
  double raise = 0.0;  // above 0: grow the area by it and start the next pass
};

// Shared state of one calculation. L[0] is the bottom layer and L[1] the top one; for a ring L[0]
// carries the criteria while L[1] still supplies a bar area. Members without an initialiser are
// set by Riss_Calc_Rissnachweis before Iterate runs.
struct Pass {
  Riss_Record* rec;
  Stbmat_Set* set;
  int family;
  bool recommended;
  int type;
  bool ring;
  bool check_only;
  double fck, Ec, fctm, fck_crit;
  double A, I, zs;
  double H;     // depth of the tension-zone rules (ring: 2R)
  double h_eq;  // ring: √π R
  double R;
  double N, M;
  double et = 0.0, eb = 0.0;
  double kc = 1.0;
  int row = -1;
  double fct_eff = 0.0;
  bool stop = false;  // a status code ends the iteration
  Layer L[2];
};

// Keeps computed diameters at 1 mm or more, so a layer that was evaluated stays distinguishable
// from a skipped one with limit 0.
double Clamp_Ds(double v) {
  return std::clamp(v, 1.0, kDsMax);
}

// Distribution factor k2 of a ring from N and M (u = d1/R).
double Ring_K2(double N, double M, double R, double u) {
  // No moment means uniform tension, hence 1.0; without axial tension the bending value 0.5 holds.
  // In between, N = 100, M = 50, R = 50 and u = 0.1 give v = -0.25 / 2.81 = -0.089 and k2 = 0.911.
  if (std::fabs(M) < 0.001) return 1.0;
  if (!(N > 0.001)) return 0.5;
  const double xr = 1.0 - u;
  const double v = 2.5 * (xr - 1.0) / (xr * xr * (0.01 * N * R / M) + 2.0);
  if (v > 0.0) return 1.0;
  if (v >= -0.999) return v + 1.0;
  return 0.5;
}

// M over N times h, where 0.01 turns h from cm into m: N = 100, M = 50, h = 50 gives 1.0. For N
// near zero the largest float stands in for infinity, and Bond_Law's quotient then tends to D / 6
// instead of dividing by zero.
double Relative_Eccentricity(double N, double M, double h) {
  const double den = 0.01 * N * h;
  if (std::fabs(den) <= kTiny) return 3.4028234663852886e+38;
  return M / den;
}

// Effective tension areas, k2, kc and the eccentricities of the bond law.
void Tension_Areas(Pass& p) {
  const Riss_Record& r = *p.rec;
  const int method = r.Method;
  const bool oe_tables = method == 1 && p.family == SVC_OENORM;
  Layer& L1 = p.L[0];
  Layer& L2 = p.L[1];
  L1.Ac = L2.Ac = 0.0;
  L1.k2 = L2.k2 = 0.4;
  L1.eh = L2.eh = 0.0;
  p.kc = 1.0;
  const double H = p.H;
  const double u = p.ring ? r.d1 / p.R : 0.0;

  // Areas of the shapes for a zone depth limit.
  auto shape_areas = [&](double zone) {
    // The effective strip is 2.5 times the edge distance, cut off at the depth of its flange or
    // web and at the zone: b = 100, d1 = 4 and a zone of 8 give 100 · min(10, 8) = 800 cm².
    if (p.type == 2) {
      L1.Ac = r.b_Bottom * std::min({2.5 * r.d1, r.h_Bottom, zone});
      L2.Ac = r.b_Top * std::min({2.5 * r.d2, r.h_Top, zone});
    } else if (p.type == 1) {
      L1.Ac = r.b * std::min({H - r.h_Top, 2.5 * r.d1, zone});
      L2.Ac = r.b_Top * std::min({2.5 * r.d2, r.h_Top, zone});
    } else {
      L1.Ac = r.b * std::min(2.5 * r.d1, zone);
      L2.Ac = r.b * std::min(2.5 * r.d2, zone);
    }
  };
  auto oe_areas = [&]() {
    if (p.ring) {
      L1.Ac = p.A / 2.0;
    } else if (p.type == 1 || p.type == 2) {
      L2.Ac = r.b * p.zs;
      L1.Ac = (H - p.zs) * r.b;
    } else {
      L1.Ac = L2.Ac = r.b * H / 2.0;
    }
  };
  // Share of the circle covered by an outer annulus 2.5 · d1 thick: 1 - (1 - 2.5u)² = 5u - 6.25u².
  // With u = 0.1 this is 0.4375, unless the limit is smaller.
  auto ring_share = [&](double limit) { return std::min(5.0 * u - 6.25 * u * u, limit); };

  // Bending needs a compressed edge and tension needs both edges stretched. An edge strain of
  // exactly 0 can meet neither test; the defaults then stay, or the full area for the ÖNORM
  // tables.
  const bool bending = (L1.eps >= 0.0 && p.et < 0.0) || (L2.eps >= 0.0 && p.eb < 0.0);
  const bool tension = p.et > 0.0 && p.eb > 0.0;
  if (bending) {
    if (method == 3) {
      const double eh = Relative_Eccentricity(p.N, p.M, H);
      const bool moment = std::fabs(p.M) >= 0.001;
      // A layer gets an eccentricity only if its own edge is stretched; with a vanishing moment it
      // stays 0, which selects the uniform-tension factor below.
      L1.eh = p.eb > 0.0 && moment ? eh : 0.0;
      L2.eh = p.et > 0.0 && moment ? eh : 0.0;
      if (p.ring) p.kc = 2.0;
    } else if (oe_tables) {
      oe_areas();
    } else if (method != 0) {
      double sigma_top, unused;
      Svc_Uncracked_Stresses(p.N, p.M, p.A, p.I, p.zs, H, &sigma_top, &unused);
      // Stress difference between bottom and top in N/mm²; the factor 1000 converts kNm, cm and
      // cm⁴. A top stress of -5 with a difference of 10 puts the zero line at half depth, so h_t =
      // 0.5 H. Without a difference the preset 0.75 H stays.
      const double delta = 1000.0 * H * p.M / p.I;
      double h_t = 0.75 * H;
      if (std::fabs(delta) > kTiny) h_t = H - std::clamp(sigma_top / (-delta) * H, 0.0, H);
      // A zone of H means no extra limit. Method 2, and method 4 with Zone_Flag set, cut the strip
      // at a half or a third of h_t, depending on the norm.
      double zone = H;
      if (method == 2 || (method == 4 && r.Zone_Flag)) {
        const bool half = p.family == SVC_DIN1045_1 ||
                          (p.family == SVC_EN1992 && !p.recommended && method == 4);
        zone = half ? h_t / 2.0 : h_t / 3.0;
      }
      if (p.ring) {
        double limit = 1.0;
        if (method == 2) {
          const double y = h_t / p.R;
          limit = (2.0 - y) * (y + 4.0) / 9.0;
        }
        L1.Ac = ring_share(limit) * p.A;
        L2.Ac = 0.0;
        p.kc = 2.0;
        L1.k2 = L2.k2 = Ring_K2(p.N, p.M, p.R, u);
      } else {
        shape_areas(zone);
        L1.k2 = L2.k2 = 0.5;
      }
    }
    // The compressed side must lose its k2 after the shared assignments above, or Mean_Spacing
    // would evaluate it like the tension side.
    if (p.et < 0.0) L2.k2 = 0.0;
    if (p.eb <= 0.0) L1.k2 = 0.0;
  } else if (tension) {
    if (method == 3) {
      const double eh =
          std::fabs(p.M) >= 0.001 ? Relative_Eccentricity(p.N, p.M, p.h_eq) : 0.0;
      L1.eh = L2.eh = eh;
      if (p.ring) p.kc = 2.2;
    } else if (oe_tables) {
      L1.Ac = L2.Ac = p.A;
    } else if (method != 0) {
      if (p.ring) {
        L1.Ac = ring_share(method == 2 ? 8.0 / 9.0 : 1.0) * p.A;
        L2.Ac = 0.0;
        p.kc = 2.2;
        L1.k2 = L2.k2 = Ring_K2(p.N, p.M, p.R, u);
      } else {
        // Under full tension both layers have a strip; half the depth as limit keeps the two from
        // overlapping.
        shape_areas(H / 2.0);
        L1.k2 = L2.k2 = 1.0;
      }
    }
  } else if (oe_tables) {
    L1.Ac = L2.Ac = p.A;
  }
  // Cracking factors of the mean-spacing and the bond-law formulas.
  for (Layer& L : p.L) L.crack_factor = method == 3 ? (L.eh < 0.01 ? 0.5 : 0.22)
                                                    : (L.k2 > 0.99 ? 0.5 : 0.2);
}

int Layers(const Pass& p) {
  return p.ring ? 1 : 2;
}

// The status travels in As1 as a negative number. The caller does not overwrite As1 once stop is
// set, and Finish recognises the code by its being below -0.1.
void Set_Status(Pass& p, double code) {
  p.rec->As1 = code;
  p.stop = true;
}

// A criterion that needs a larger area at once: in design mode the layer
// grows by the factor and the next pass begins; a check reports the
// smallest limiting diameter.
void Request_Raise(Pass& p, Layer& L, double factor) {
  if (p.check_only) {
    L.limit = 1.0;
    L.Ac_out = L.Ac;
  } else {
    // The floor of 1.001 guarantees growth; a factor of 1 or less would repeat the pass with the
    // same area.
    L.raise = std::max(factor, 1.001);
  }
}

// Here limit holds the steel strain in per mille, for example 200 / 200000 · 1000 = 1.0. Iterate
// compares it with ds_given, which for this method carries the permissible strain.
void Strain_Criterion(Pass& p) {
  for (Layer& L : p.L) L.limit = L.sigma >= 0.001 && L.Es > 0.0 ? L.sigma / L.Es * 1000.0 : 0.0;
}

// Solves crack width = 1.7 · mean strain · mean spacing for the diameter, with a spacing of 50 mm
// + 0.25 k1 k2 ds / (rho · q). Since q = A / Ac, rho · q is the steel ratio of the effective area.
void Mean_Spacing(Pass& p) {
  const Riss_Record& r = *p.rec;
  const double fct = 0.24 * r.fct_Factor * std::pow(p.fck_crit, 2.0 / 3.0);
  p.fct_eff = fct;
  const int b = Riss_Index(r.Bond_Index);
  const double k1 = kRissK1[b];
  const double beta = kRissBeta1[b] * kRissBeta2[Riss_Index(r.Duration_Index)];
  for (int i = 0; i < Layers(p); ++i) {
    Layer& L = p.L[i];
    double rho = L.As / p.A;
    if (L.sigma < 0.001 || L.k2 < 0.001 || L.Ac < 0.001 || !(rho > kTiny)) continue;
    double sigma_sr = fct * p.kc * L.crack_factor / rho;
    double q = p.A / L.Ac;
    // If the section would crack only above the present steel stress, rho is raised until both
    // stresses agree: fct = 2, kc = 1, factor 0.2 and rho = 0.001 give 400, and at sigma = 250 rho
    // becomes 0.0016.
    if (sigma_sr > L.sigma) {
      rho = fct * p.kc * L.crack_factor / L.sigma;
      sigma_sr = L.sigma;
    }
    if (sigma_sr < 0.001) {
      sigma_sr = L.sigma;
      q = 1.0;
    }
    L.sigma_sr = sigma_sr;
    const double zeta = std::min(0.6, beta * sigma_sr * sigma_sr / (L.sigma * L.sigma));
    // E_star times wk is the permitted mean spacing. Es = 200000, sigma = 200 and zeta = 0.4 give
    // 980, so wk = 0.3 permits 294 mm, of which 244 remain after the constant 50.
    const double E_star = L.Es / (1.7 * L.sigma * (1.0 - zeta));
    L.limit = Clamp_Ds((E_star * L.wk - 50.0) * rho * q / (0.25 * k1 * L.k2));
    L.wk_calc = ((0.25 * k1 * L.k2 * L.ds_given) / (rho * q) + 50.0) / E_star;
    L.Ac_out = L.Ac;
  }
}

// Power law between diameter and crack width. The concrete strength of each layer depends on its
// eccentricity, and fct_eff reports the smaller of the layer values.
void Bond_Law(Pass& p) {
  const Riss_Record& r = *p.rec;
  const int b = Riss_Index(r.Bond_Index);
  const double alpha = kRissAlpha[b], gamma = kRissGamma[b];
  const double hh = p.h_eq;
  const double D = 6.0 * (0.24 * hh + 2.6) / (0.4 * hh + 1.0);
  // Falls linearly with the depth, 0.73 at 60 cm, and stays at 0.65 from 100 cm on.
  const double kh = 0.002 * hh <= 0.19999999999999996 ? 0.85 - 0.002 * hh : 0.65;
  const double F = std::pow(p.fck_crit + 5.0, 2.0 / 3.0);
  for (int i = 0; i < Layers(p); ++i) {
    Layer& L = p.L[i];
    const double den = 1.0 + 6.0 * L.eh;
    // An eccentricity near -1/6 makes the denominator vanish, so the layer is skipped with limit
    // 0.
    if (!(std::fabs(den) > 0.001)) continue;
    const double fct = (0.6 + L.eh * D) / den * F * 0.46 * kh * r.fct_Factor;
    if (i == 0 || fct < p.fct_eff) p.fct_eff = fct;
    const double rho = L.As / p.A;
    if (L.sigma < 0.001 || !(rho > kTiny)) continue;
    double sigma_sr = L.crack_factor * p.kc * fct / rho;
    double c, s;
    // Once the cracking stress is reached, both the constant and the deducted stress carry the
    // factor 0.75 (3.4875 = 0.75 · 4.65). With sigma = 250 and sigma_sr = 200, s is 150 and delta
    // 166; with sigma_sr above 250, s is 250 and delta 110.
    if (sigma_sr <= L.sigma) {
      c = 3.4875;
      if (sigma_sr >= 0.001) {
        s = 0.75 * sigma_sr;
      } else {
        s = 0.75 * L.sigma;
        sigma_sr = L.sigma;
      }
    } else {
      c = 4.65;
      s = sigma_sr = L.sigma;
    }
    L.sigma_sr = sigma_sr;
    const double delta = L.sigma - 0.56 * s;
    if (!(delta > 0.001)) continue;
    const double E1 = L.Es / c;
    L.limit = Clamp_Ds(std::pow(L.wk * E1 / delta, alpha) * std::pow(sigma_sr, -gamma) * F);
    // Inverse of the line above, solved for the width at the given diameter. Alpha, gamma and F
    // must stay the same in both, so that a given diameter equal to the unclamped limit yields
    // exactly wk.
    L.wk_calc = delta / E1 * std::pow(std::pow(sigma_sr, gamma) / F * L.ds_given, 1.0 / alpha);
    L.Ac_out = L.Ac;
  }
}

// Crack width as maximum spacing times the difference of the mean steel and concrete strains. Each
// branch yields the limiting diameter and, with the given diameter, the spacing sr for the
// calculated width.
void Max_Spacing(Pass& p) {
  const Riss_Record& r = *p.rec;
  const double fct = r.fct_Factor * p.fctm;
  p.fct_eff = fct;
  const double kt = kRissKt[Riss_Index(r.Duration_Index)];
  const double k1 = kRissK1[Riss_Index(r.Bond_Index)];
  const bool en = p.family == SVC_EN1992;
  const Nad_EC2_Params* ec2 = Svc_EC2(p.set);
  for (int i = 0; i < Layers(p); ++i) {
    Layer& L = p.L[i];
    if (L.sigma < 0.001 || L.Ac < 0.001 || !(L.As / p.A > kTiny)) continue;
    double rho = L.As / L.Ac;
    // When the steel force cannot balance the cracking force of Ac, rho is replaced by the ratio
    // that just does: fct = 2.9 and sigma = 200 turn 0.01 into 0.0145. The recommended EN values
    // go without this step.
    if (!(en && p.recommended) && L.sigma * rho < fct) rho = fct / L.sigma;
    // Steel stress left after the share of the concrete between the cracks, never below 0.6 sigma.
    // It is therefore positive and can be divided by.
    const double delta =
        std::max(0.6 * L.sigma, L.sigma - kt * fct * (1.0 / rho + L.Es / p.Ec));
    double ds, sr;
    if (L.grade == 5) {
      const double k = L.ds_given >= 31.9 ? 2.1 : 2.8;
      ds = L.wk * L.Es / delta * rho * k;
      sr = L.ds_given / (k * rho);
    } else if (en) {
      // Mean over larger edge strain under full tension: 0.5 and 1.0 per mille give 0.75. All
      // other states use the bending value 0.5.
      const double k2 = p.et > 0.0 && p.eb > 0.0 ? (p.et + p.eb) / 2.0 / std::max(p.et, p.eb) : 0.5;
      const double k3 = ec2->k3_crack, k4 = ec2->k4_crack;
      if (p.recommended) {
        ds = (L.wk * L.Es / delta - k3 * L.c) * rho / (k4 * k1 * k2);
        sr = k4 * k1 * k2 * L.ds_given / rho + k3 * L.c;
      } else {
        ds = (L.wk * L.Es / delta - k3 * L.c) * rho / k4;
        sr = L.ds_given / (3.6 * rho);
      }
    } else {
      ds = 3.6 * L.Es * L.wk * rho / delta;
      sr = L.ds_given / (3.6 * rho);
    }
    L.limit = Clamp_Ds(ds);
    L.eps_diff = delta / L.Es * 1000.0;
    // In this method sigma_sr does not hold a steel stress at cracking: the stress taken over by
    // the concrete is converted to a strain and multiplied by Ec.
    L.sigma_sr = p.Ec * (L.sigma - delta) / L.Es;
    L.wk_calc = L.eps_diff * 0.001 * sr;
    L.sr = sr;
    L.Ac_out = L.Ac;
  }
}

// Looks up or computes a diameter for the steel stress, then modifies it for strength and
// geometry. A stress beyond a table either asks for more area through Request_Raise or ends the
// calculation with a status.
void Table_Criterion(Pass& p) {
  const Riss_Record& r = *p.rec;
  const double kt = kRissKt[Riss_Index(r.Duration_Index)];
  for (int i = 0; i < Layers(p) && !p.stop; ++i) {
    Layer& L = p.L[i];
    if (L.sigma < 0.001 || L.Ac < 0.001) continue;
    // The ÖNORM and EN lookups take the crack width in hundredths of a millimetre, so 0.3 mm
    // becomes 30.
    const double x = 100.0 * L.wk;
    double ds = 0.0;
    switch (p.family) {
      case SVC_OENORM: {
        if (L.sigma > 380.0) {
          Request_Raise(p, L, L.sigma / 380.0);
          continue;
        }
        const double ff = r.fct_Factor > 0.001 ? r.fct_Factor : 1.0;
        const double ratio = 100.0 * L.As / L.Ac / std::sqrt(ff);
        ds = Riss_Oenorm_Diameter(x, L.sigma, ratio);
        if (L.d > 0.001) {
          const double t = L.d * L.width;
          // An effective area equal to the whole section marks full tension, whose factor may
          // reduce the diameter down to one half. Otherwise the factor can only enlarge it.
          if (L.Ac >= p.A - 0.001)
            ds *= std::max(0.5, p.A / (10.0 * t));
          else
            ds *= std::max(1.0, L.Ac / (5.0 * t));
        }
        break;
      }
      case SVC_DIN1045_88: {
        if (p.row < 0) {
          Set_Status(p, -6.0);
          return;
        }
        // The capped stress is also the one reported: with fyk = 500 a stress of 450 becomes 400.
        // The request for more area below can thus occur only for fyk above 625.
        L.sigma = std::min(L.sigma, 0.8 * L.fyk);
        if (L.sigma > 500.0) {
          Request_Raise(p, L, 0.002 * L.sigma);
          continue;
        }
        const double base = Riss_Din88_Diameter(p.row, L.sigma);
        ds = base * std::sqrt(std::max(r.fct_Factor, 0.0));
        if (L.d > 0.001) {
          if (p.ring) {
            // The ring modifier with R = 50 and d1 = 5 has xr = 0.9 and gives 0.1 / 0.09 = 1.11;
            // it never falls below 1.
            const double xr = (p.R - r.d1) / p.R;
            ds *= std::max(1.0, 0.1 / ((1.0 - xr) * xr));
          } else {
            ds *= std::max(1.0, r.h / (10.0 * L.d));
          }
        }
        // At or below 160 N/mm² the area is not grown any further; a given diameter that is still
        // too large ends with -6.0.
        if (L.sigma <= 160.0 && ds < L.ds_given) {
          Set_Status(p, -6.0);
          return;
        }
        // The spacing uses the table diameter before its modification, so base must be kept apart
        // from ds.
        L.s_lim = Riss_Din88_Spacing(p.row, base);
        break;
      }
      case SVC_EN1992: {
        p.fct_eff = r.fct_Factor * p.fctm;
        double ds_star;
        if (p.recommended) {
          double raise;
          ds_star = Riss_En_Diameter(x, L.sigma, &raise);
          if (raise > 0.0) {
            Request_Raise(p, L, raise);
            continue;
          }
        } else {
          // Together with the later division by 2.9 this is 6 Es wk f / sigma². For Es = 200000,
          // wk = 0.3 and sigma = 200 the unmodified diameter is 26.1 mm; the DIN 1045-1 branch
          // reaches the same factor as 18 / 3.
          ds_star = 0.174 * L.Es * x / (L.sigma * L.sigma);
        }
        // φs* · fct,eff/2.9, modified by max(fct,eff, ρ (1 − kt) σs)/fct,eff.
        double f = p.fct_eff;
        if (L.Ac > 0.001) f = std::max(f, L.As / L.Ac * (1.0 - kt) * L.sigma);
        ds = ds_star * f / 2.9;
        break;
      }
      default: {  // DIN 1045-1
        p.fct_eff = r.fct_Factor * p.fctm;
        const double ds_star = 18.0 * L.Es * L.wk / (L.sigma * L.sigma);
        ds = ds_star * std::max(p.fct_eff, L.As / L.Ac * (1.0 - kt) * L.sigma) / 3.0;
        break;
      }
    }
    L.limit = Clamp_Ds(ds);
    L.Ac_out = L.Ac;
  }
}

// Strains and steel stresses of the cracked section; false when the strain
// state was not found (the areas may have grown, or a status was set).
bool Cracked_State(Pass& p, Stb_Section* sec, double step) {
  Layer& L1 = p.L[0];
  Layer& L2 = p.L[1];
  double areas[kMaxBars], depths[kMaxBars];
  int count = 0, inner = 0;
  if (p.ring) {
    // The helper spreads both ring areas over single bars. The first inner entries belong to the
    // inner ring, which is why the evaluation below starts at that index.
    count = Svc_Ring_Bars(sec, p.rec->h_Top > 0.0, L1.As, L2.As, areas, depths, &inner);
  } else {
    // Areas go from cm² to m², matching the depths in m. Index 0 is the lower layer here, while
    // the section's steel array has the upper layer at 0.
    areas[0] = L1.As * 1e-4;
    depths[0] = sec->z_rf_lower;
    areas[1] = L2.As * 1e-4;
    depths[1] = sec->z_rf_upper;
    count = 2;
  }
  std::copy(depths, depths + count, Riss_Bar_Positions);
  double et = 0.0, eb = 0.0;
  if (GetEps1A_V5(sec, areas, depths, count, p.N, p.M, 0, &et, &eb) > 0) {
    if (p.check_only) {
      Set_Status(p, -1.0);
      return false;
    }
    // The strains left by the failed search show which edge stretches, and steel is added there
    // for the next pass. If neither does, more steel cannot help and the calculation ends with
    // -1.0.
    const bool top = et > 0.001, bottom = eb > 0.001;
    if (!top && !bottom) {
      Set_Status(p, -1.0);
    } else if (p.ring) {
      L1.As += step;
    } else {
      if (top) L2.As += step;
      if (bottom) L1.As += step;
    }
    return false;
  }
  p.et = et;
  p.eb = eb;
  const double h = sec->h;
  // Linear over the depth from the top: -1 above, 3 below, h = 0.5 and z = 0.45 give 2.6 per
  // mille.
  auto strain = [&](double z) { return et + (eb - et) * z / h; };
  if (!p.ring) {
    L1.eps = strain(depths[0]);
    L2.eps = strain(depths[1]);
    L1.sigma = L1.As > 0.001
                   ? Stb_Calc_Stahlspannung(&sec->steel[1], &sec->concrete, L1.eps) * 0.001
                   : 0.0;
    L2.sigma = L2.As > 0.001
                   ? Stb_Calc_Stahlspannung(&sec->steel[0], &sec->concrete, L2.eps) * 0.001
                   : 0.0;
    return true;
  }
  // The deepest and the shallowest outer bar supply the two layer strains that Tension_Areas
  // tests. The stress comes from the stretched bars' mean strain weighted by depth: strains 1 and
  // 2 at depths 0.2 and 0.8 give 1.8.
  double z_deep = -1e300, z_shallow = 1e300, e_max = 0.0, sum_ez = 0.0, sum_z = 0.0;
  for (int k = inner; k < count; ++k) {
    const double z = depths[k], e = strain(z);
    if (z > z_deep) {
      z_deep = z;
      L1.eps = e;
    }
    if (z < z_shallow) {
      z_shallow = z;
      L2.eps = e;
    }
    e_max = std::max(e_max, e);
    if (e > 0.0) {
      sum_ez += e * z;
      sum_z += z;
    }
  }
  L1.sigma = L2.sigma = 0.0;
  if (e_max > 0.0) {
    const double mean = sum_z > 0.0 ? sum_ez / sum_z : e_max;
    L1.sigma =
        Stb_Calc_Stahlspannung(&sec->steel[2], &sec->concrete, std::min(mean, e_max)) * 0.001;
  }
  return true;
}

// Repeats strain state, tension areas and criterion, growing the layers until the limits hold, a
// status stops it or the pass limit is hit. A pass left by continue has changed an area, so
// everything is computed afresh.
void Iterate(Pass& p, Stb_Section* sec, double step) {
  Riss_Record& r = *p.rec;
  Layer& L1 = p.L[0];
  Layer& L2 = p.L[1];
  for (int pass = 0;; ++pass) {
    if (pass >= kMaxPasses) {
      Set_Status(p, -2.0);
      return;
    }
    for (Layer& L : p.L) {
      // Resetting is needed because the criteria skip layers without writing; otherwise values of
      // the previous pass would be reported.
      L.sigma = L.limit = L.sigma_sr = L.wk_calc = L.eps_diff = L.sr = L.s_lim = L.Ac_out = 0.0;
      L.raise = 0.0;
    }
    p.fct_eff = 0.0;
    // Steel filling the whole gross section means that growth has run away.
    if (p.A <= L1.As + L2.As) {
      Set_Status(p, -2.0);
      return;
    }
    // Compression or no action without a moment opens no crack, so the areas remain and all
    // results are zero.
    if (!(p.N > 0.001) && !(std::fabs(p.M) > 0.001)) return;
    bool uncracked = false;
    // Without any steel the cracked state cannot be solved. If the plain section is compressed
    // throughout, its edge stresses are taken and the loop ends below; otherwise the stretched
    // side starts with one step.
    if (L1.As + L2.As < 0.001) {
      double st, sb;
      Svc_Uncracked_Stresses(p.N, p.M, p.A, p.I, p.zs, p.H, &st, &sb);
      if (st <= 0.0 && sb <= 0.0) {
        uncracked = true;
        L1.sigma = sb;
        L2.sigma = st;
        p.et = st / p.Ec * 1000.0;
        p.eb = sb / p.Ec * 1000.0;
        L1.eps = L2.eps = 0.0;
      } else if (p.ring) {
        L1.As = step;
      } else {
        if (st > 0.0) L2.As = step;
        if (st <= 0.0 || sb > 0.0) L1.As = step;
      }
    }
    if (!uncracked && !Cracked_State(p, sec, step)) {
      if (p.stop) return;
      continue;
    }
    for (Layer& L : p.L) {
      // A layer without a given diameter is excluded by a zero stress, which also keeps the method
      // 0 ratio from dividing by zero.
      if (L.ds_given < 0.001) L.sigma = 0.0;
      if (std::fabs(L.eps) < kTiny) L.eps = 0.0;
    }
    if (L1.sigma < 0.001 && L2.sigma < 0.001) return;

    // Must follow Cracked_State, whose strains it reads, and precede the criteria, which read its
    // areas and factors.
    Tension_Areas(p);
    switch (r.Method) {
      case 0: Strain_Criterion(p); break;
      case 1: Table_Criterion(p); break;
      case 2: Mean_Spacing(p); break;
      case 3: Bond_Law(p); break;
      case 4: Max_Spacing(p); break;
      default: break;
    }
    if (p.stop) return;
    bool raised = false;
    for (Layer& L : p.L)
      if (L.raise > 0.0) {
        L.As *= L.raise;
        raised = true;
      }
    // A requested raise takes precedence: the stresses are outdated, so the diameters of this pass
    // are not compared.
    if (raised) continue;
    if (p.check_only) return;

    bool changed = false;
    for (int i = 0; i < Layers(p); ++i) {
      Layer& L = p.L[i];
      if (!(L.limit > 0.001)) continue;
      double ratio;
      // A ratio above 1 means too little steel in both cases. The strain method divides actual by
      // permissible, the others given by limiting diameter, for example 16 / 12.5 = 1.28.
      if (r.Method == 0) {
        ratio = L.limit / L.ds_given;
      } else {
        if (L.limit < 1.0) {
          Set_Status(p, -1.0);
          return;
        }
        ratio = L.ds_given / L.limit;
      }
      if (ratio > 1.0000001192092896) {
        // An empty layer cannot grow by multiplication and therefore starts with one step.
        if (L.As < 0.001)
          L.As = step;
        else
          L.As *= Svc_Growth_Factor(ratio, L.As, step, pass == 0, 0.001 * r.h,
                                    0.0009999999999998899);
        changed = true;
      }
    }
    if (r.Symmetric) L1.As = L2.As = std::max(L1.As, L2.As);
    // Design_Mode 2 ends after one comparison even if an area grew; the reported stresses then
    // belong to the areas before that growth.
    if (!changed || r.Design_Mode == 2) return;
  }
}

// Step of the minimum reinforcement: fills its record from the crack record
// and the gross section and copies the results back.
void Minimum_Reinforcement(Pass& p, const double* ds_given, double width) {
  Riss_Record& r = *p.rec;
  Riss_Mindestbewehrung_Record m;
  Riss_Init_Mindestbewehrung_Record(&m);
  const double n_min[2] = {r.N_Min, r.N_Min};
  // A ring is treated as a square of equal area, since h_eq² = π R²; the depth, the width and both
  // edge distances follow from that.
  m.Section_Type = p.ring ? 0 : p.type;
  m.Layer_Count = 2;
  m.Method = r.Min_Method;
  m.Requirement_Class = r.Requirement_Class;
  m.Flag_A = r.Min_Flag_A;
  m.Min_Mode = r.Min_Mode;
  m.Bond_Index = r.Bond_Index;
  m.Duration_Index = r.Duration_Index;
  m.Flag_Width = r.Zone_Flag;
  m.Flag_fct = r.Min_Flag_B;
  m.Flag_Reduce = r.Min_Flag_C;
  // The record holds pointers to this local array, to the given diameters and to the result arrays
  // of r, so they must outlive the call below.
  m.N_Min = n_min;
  m.ds = ds_given;
  m.wk[0] = r.wk1;
  m.wk[1] = r.wk2;
  m.Min_Factor = r.Min_Factor;
  m.d[0] = m.d_copy[0] = r.d1;
  m.d[1] = m.d_copy[1] = p.ring ? r.d1 : r.d2;
  m.b = width;
  m.h = p.h_eq;
  m.A = p.A;
  m.I = p.I;
  m.zs = p.zs;
  m.h_Total = p.h_eq;
  m.h_Half = p.h_eq / 2.0;
  m.Material_Set = p.set;
  m.Act_Out = r.Min_Act;
  m.As_Min_Out = r.As_min;
  m.kc_Out = r.Min_kc;
  m.Aeff_Out = r.Min_Aeff;
  Riss_Calc_Mindestbewehrung(&m);
  if (p.ring) {
    // A ring reports one total in the first entry. If either half failed, the sum would hide its
    // negative code, so -1.0 is set instead.
    r.As_min[0] = r.As_min[0] >= -0.001 && r.As_min[1] >= -0.001 ? r.As_min[0] + r.As_min[1]
                                                                   : -1.0;
    r.As_min[1] = 0.0;
  } else if (r.Symmetric && r.As_min[0] > -0.1) {
    r.As_min[0] = r.As_min[1] = std::max(r.As_min[0], r.As_min[1]);
  }
  r.Min_k = m.k_Out;
  r.Min_fct = m.fct_Out;
}

// Common exit that turns the negative codes into the return value, 0 for a result and 1 for a
// failure, and zeroes dependent results that would be meaningless.
int Finish(Riss_Record& r) {
  if (r.As_min[0] < -0.1) {
    r.Min_Act[0] = r.Min_Act[1] = r.Min_Aeff[0] = r.Min_Aeff[1] = 0.0;
    r.Min_kc[0] = r.Min_kc[1] = r.Min_k = 0.0;
  }
  if (r.As1 >= -0.1) return 0;
  r.ds1 = r.ds2 = r.s_lim1 = r.s_lim2 = r.sigma_s1 = r.sigma_s2 = 0.0;
  r.sigma_sr1 = r.sigma_sr2 = r.wk_calc1 = r.wk_calc2 = 0.0;
  return 1;
}

// The diameter fields serve both ways: they enter as given diameters and leave as the limit, or as
// the strain for method 0.
void Write_Layer(const Layer& L, double* ds, double* s_lim, double* sigma_s, double* sigma_sr,
                 double* wk_calc, double* eps_diff, double* sr, double* ac_eff) {
  *ds = L.limit;
  *s_lim = L.s_lim;
  *sigma_s = L.sigma;
  *sigma_sr = L.sigma_sr;
  *wk_calc = L.wk_calc;
  *eps_diff = L.eps_diff;
  *sr = L.sr;
  *ac_eff = L.Ac_out;
}

}  // namespace

// Low grade indices are resolved by norm family and those up to 29 by the grade table; a missing
// row or a higher index falls back to the strength in the record. Without a concrete record the
// result is 0.
double Riss_Criteria_Fck(const Stbmat_Set* set, int family) {
  if (!set || !set->concrete || set->concrete_count < 1) return 0.0;
  const Stbmat_Concrete_Record& c = set->concrete[0];
  if (c.grade < 5) return Stbmat_Get_Grade_Strength(family, c.grade);
  if (c.grade <= 29) {
    const Stbmat_Concrete_Grade_Row* row = Stbmat_Get_Concrete_Grade_Row(c.grade);
    return row ? row->fck : c.fck;
  }
  return c.fck;
}

void Stb_Init_Riss_Record(Riss_Record* rec) {
  if (!rec) return;
  std::memset(rec, 0, sizeof *rec);
  // Mode 1 iterates the areas; the zero left by the clear would mean a mere check.
  rec->Design_Mode = 1;
}

// Prepares material, section and layer data, runs Iterate, and adds the minimum reinforcement if
// Min_Mode is below 2. The record is input and output at once, so a repeated call needs its
// diameters set again.
int Riss_Calc_Rissnachweis(int, Riss_Record* rec) {
  if (!rec) return 1;
  Riss_Record& r = *rec;
  std::fill(std::begin(Riss_Bar_Positions), std::end(Riss_Bar_Positions), 0.0);
  Pass p;
  p.rec = rec;
  p.set = r.Material_Set;
  p.family = Svc_Norm_Family(p.set);
  p.recommended = Svc_En_Recommended(p.set);
  // These two norms have no method above 3; the replacement by the tables is written back to the
  // caller's record.
  if ((p.family == SVC_DIN1045_88 || p.family == SVC_OENORM) && r.Method > 3) r.Method = 1;
  p.type = r.Section_Type;
  p.ring = p.type == 3;
  p.check_only = r.Design_Mode == 0;
  const double step = p.ring ? 1.0 : 0.1;

  // Must be saved before the next lines clear the same fields for output.
  const double ds_given[2] = {r.ds1, r.ds2};
  r.ds1 = r.ds2 = r.s_lim1 = r.s_lim2 = 0.0;
  r.As_min[0] = r.As_min[1] = 0.0;
  r.sigma_s1 = r.sigma_s2 = r.sigma_sr1 = r.sigma_sr2 = 0.0;
  r.wk_calc1 = r.wk_calc2 = r.eps_diff1 = r.eps_diff2 = r.sr1 = r.sr2 = 0.0;
  r.Ac_eff1 = r.Ac_eff2 = r.fct_eff = 0.0;

  const bool materials = Svc_Concrete(p.set, &p.fck, &p.Ec, &p.fctm) &&
                         Svc_Layer_Steel(p.set, 1, p.type) != nullptr && p.Ec > 0.0;
  const bool known_type = (p.type >= 0 && p.type <= 3) || (p.type >= 5 && p.type <= 7);
  if (!known_type || !materials) {
    r.As1 = -1.0;
    return Finish(r);
  }
  // Plate strips have the cross-section values of a rectangle.
  const int shape = p.type >= 5 ? 0 : p.type;
  double iz, iyz;
  Stb_Calc_Querschnittswerte(shape, r.h, r.b, r.h_Top, r.b_Top, r.h_Bottom, r.b_Bottom, &p.A, &p.I,
                             &p.zs, &iz, &iyz);
  if (!(p.A > 0.0) || !(p.I > 0.0)) {
    r.As1 = -1.0;
    return Finish(r);
  }
  p.R = r.h;
  // For a ring, h is the radius: H is then the diameter and h_eq the side of the square of equal
  // area.
  p.H = p.ring ? 2.0 * p.R : r.h;
  p.h_eq = p.ring ? std::sqrt(kPi) * p.R : r.h;
  const double width = p.type == 1 ? std::min(r.b, r.b_Top) : p.ring ? p.h_eq : r.b;
  p.N = r.N;
  p.M = r.M;

  // Pure compression also ends here, with the given areas unchanged.
  if (r.N < 0.001 && std::fabs(r.M) < 0.001) {
    if (r.Min_Mode < 2) Minimum_Reinforcement(p, ds_given, width);
    return Finish(r);
  }
  if (Svc_Has_Glass_Fibre(p.set) && r.Method == 1) {
    r.As1 = -1.0;
    return Finish(r);
  }
  p.fck_crit = Riss_Criteria_Fck(p.set, p.family);
  if (p.family == SVC_DIN1045_88 && r.Method == 1) p.row = Riss_Din88_Row(r.Requirement_Class);

  const double widths_ib[2] = {r.b_Bottom, r.b_Top};
  for (int i = 0; i < 2; ++i) {
    Layer& L = p.L[i];
    const Stbmat_Steel_Record* s = Svc_Layer_Steel(p.set, i + 1, p.type);
    L.Es = s->es;
    L.fyk = s->fyk;
    L.grade = s->grade;
    L.width = p.type == 2 ? widths_ib[i] : p.ring ? p.h_eq : (p.type == 1 && i == 1 ? r.b_Top : r.b);
    L.d = i == 0 ? r.d1 : r.d2;
    const double cover = i == 0 ? r.c1 : r.c2;
    // The cover changes from cm to mm to match the spacing formulas; a negligible one counts as 0.
    L.c = cover > 0.001 ? 10.0 * cover : 0.0;
    L.wk = i == 0 ? r.wk1 : r.wk2;
    L.ds_given = ds_given[i];
  }
  p.L[0].As = r.As1;
  p.L[1].As = r.As2;

  // Limits the wider part to the narrower plus three edge distances: b = 30 and d2 = 5 cut a top
  // flange of 100 to 45. It follows the gross values and layer widths, which keep the full widths,
  // and it changes the caller's record.
  if (p.type == 1 || p.type == 2) {
    if (r.b_Top > r.b + 3.0 * r.d2)
      r.b_Top = r.b + 3.0 * r.d2;
    else if (r.b > r.b_Top + 3.0 * r.d1)
      r.b = r.b_Top + 3.0 * r.d1;
    if (p.type == 2 && r.b_Bottom > r.b + 3.0 * r.d1) r.b_Bottom = r.b + 3.0 * r.d1;
  }
  auto* sec = static_cast<Stb_Section*>(Mem_Calloc(__FILE__, __LINE__, "section", 1,
                                                   sizeof(Stb_Section)));
  if (!sec || !Svc_Build_Section(sec, p.type, r.h, r.b, r.h_Top, r.b_Top, r.h_Bottom, r.b_Bottom,
                                 r.d2, r.d1, p.set)) {
    Mem_Free(__FILE__, __LINE__, "section", sec);
    r.As1 = -1.0;
    return Finish(r);
  }
  // A ring measures its outermost bars from the centre; the other shapes take the centroid,
  // converted from cm to m, as reference for N and M.
  if (p.ring) {
    sec->z_rf_upper = sec->z_ref - sec->r_bars_outer;
    sec->z_rf_lower = sec->z_ref + sec->r_bars_outer;
  } else {
    sec->z_ref = p.zs * 0.01;
  }

  Iterate(p, sec, step);
  Mem_Free(__FILE__, __LINE__, "section", sec);

  // After a stop As1 holds the status code, which the area must not overwrite.
  if (!p.stop) {
    r.As1 = p.L[0].As;
  }
  r.As2 = p.L[1].As;
  Write_Layer(p.L[0], &r.ds1, &r.s_lim1, &r.sigma_s1, &r.sigma_sr1, &r.wk_calc1, &r.eps_diff1,
              &r.sr1, &r.Ac_eff1);
  Write_Layer(p.L[1], &r.ds2, &r.s_lim2, &r.sigma_s2, &r.sigma_sr2, &r.wk_calc2, &r.eps_diff2,
              &r.sr2, &r.Ac_eff2);
  r.fct_eff = p.fct_eff;
  // Runs even after a failed iteration, since it depends on the gross section and not on the areas
  // found.
  if (r.Min_Mode < 2) Minimum_Reinforcement(p, ds_given, width);
  return Finish(r);
}
