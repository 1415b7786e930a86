// Creep coefficient and shrinkage strain after EN 1992-1-1 Annex B / 3.1.4
// and DIN 1045-1.
//
// Guards, each against a power or root of a negative number:
// - a cement class outside 0-5 counts as the nearest class;
// - a negative age at loading counts as 0, and φ is 0 while t ≤ t0;
// - βcc(t) is 0 for t ≤ 0; the autogenous part is 0 for t ≤ 0 and the
//   drying part is 0 for t ≤ ts.
#include "material/creep.h"

#include <algorithm>
#include <cmath>

namespace {

int creep_norm = 0;

// One row of the cement table: S, N or R.
struct Cement_Row {
  double alpha;      // t0 adjustment
  double alpha_ds1;  // drying shrinkage
  double alpha_ds2_en;
  double alpha_ds2_din;
  double alpha_as;  // autogenous shrinkage, DIN 1045-1
  double s_en;      // strength development, EN 1992-1-1
};

constexpr Cement_Row kRows[3] = {
    {-1.0, 3.0, 0.13, 0.13, 800.0, 0.38},  // S
    {0.0, 4.0, 0.12, 0.12, 700.0, 0.25},   // N
    {1.0, 6.0, 0.11, 0.12, 600.0, 0.20},   // R
};

const Cement_Row& Row_Of(int cement_class) {
  const int c = std::clamp(cement_class, 0, 5);
  return kRows[c == 0 ? 0 : c <= 2 ? 1 : 2];
}

bool EN_Formulas() {
  return creep_norm == 4 || creep_norm == 21;
}

// βas(t) = 1 − exp(−0.2·√t).
double Autogenous_Development(double t) {
  return t > 0.0 ? 1.0 - std::exp(-0.2 * std::sqrt(t)) : 0.0;
}

// kh of EN 1992-1-1 Table 3.3, interpolated.
double Kh(double h0) {
  if (h0 <= 100.0) return 1.0;
  if (h0 <= 200.0) return 1.0 - 0.0015 * (h0 - 100.0);
  if (h0 <= 300.0) return 0.85 - 0.001 * (h0 - 200.0);
  if (h0 <= 500.0) return 0.75 - 0.00025 * (h0 - 300.0);
  return 0.70;
}

double Positive_Part(double x) {
  return x > 0.001 ? x : 0.0;
}

}  // namespace

void Mat_Set_Creep_Norm(int norm_id) {
  creep_norm = norm_id;
}
int Mat_Get_Creep_Norm() {
  return creep_norm;
}

double Mat_Calc_Strength_Development(int cement_class, double t) {
  if (t <= 0.0) return 0.0;
  const double s = EN_Formulas() ? Row_Of(cement_class).s_en : 0.2;
  return std::exp(s * (1.0 - std::sqrt(28.0 / t)));
}

double Mat_Calc_Creep_Coefficient(double rh, int cement_class, double h0, double t0, double t,
                                  double fcm) {
  if (h0 <= 0.001) return 0.0;
  if (t0 < 0.0) t0 = 0.0;
  if (t <= t0) return 0.0;
  double phi0 = 0.0, beta_h = 0.0;
  if (fcm > 0.001) {
    const double a = 35.0 / fcm;
    const double alpha1 = std::pow(a, 0.7), alpha2 = std::pow(a, 0.2), alpha3 = std::pow(a, 0.5);
    const double phi_rh =
        (1.0 + (1.0 - rh / 100.0) * std::pow(h0 / 1000.0, -1.0 / 3.0) * alpha1) * alpha2;
    phi0 = phi_rh * 16.76 / std::sqrt(fcm);
    beta_h =
        std::min(1.5 * (1.0 + std::pow(0.012 * rh, 18.0)) * h0 + 250.0 * alpha3, 1500.0 * alpha3);
  }
  const double alpha = Row_Of(cement_class).alpha;
  const double t0_adj = std::max(t0 * std::pow(9.0 / (2.0 + std::pow(t0, 1.2)) + 1.0, alpha), 0.5);
  const double beta_t0 = 1.0 / (0.1 + std::pow(t0_adj, 0.2));
  const double dt = t - t0;
  return phi0 * beta_t0 * std::pow(dt / (beta_h + dt), 0.3);
}

double Mat_Calc_Shrinkage_Strain(double rh, int cement_class, double h0, double ts, double t,
                                 double fcm, double fck) {
  if (h0 <= 0.001) return 0.0;
  const Cement_Row& row = Row_Of(cement_class);
  const double beta_as = Autogenous_Development(t);
  const double dt = t - ts;
  double autogenous = 0.0, drying = 0.0;
  if (EN_Formulas()) {
    autogenous = 0.0025 * (fck - 10.0) * beta_as;
    if (dt > 0.0) {
      const double beta_ds = dt / (dt + 0.04 * std::pow(h0, 1.5));
      const double rh3 = std::pow(rh / 100.0, 3.0);
      // 0.0013175 = 0.85 × 1.55 × 0.001
      drying = (220.0 + 110.0 * row.alpha_ds1) * std::exp(-0.1 * row.alpha_ds2_en * fcm) *
               (1.0 - rh3) * 0.0013175 * beta_ds * Kh(h0);
    }
  } else {
    double beta_rh = 0.25;
    if (fcm > 0.001) {
      const double q = fcm / (fcm + 60.0);
      autogenous = 0.001 * row.alpha_as * std::pow(q, 2.5) * beta_as;
      const double beta_s1 = std::min(std::pow(35.0 / fcm, 0.1), 1.0);
      if (rh < 99.0 * beta_s1) beta_rh = 1.55 * (1.0 - std::pow(rh / 100.0, 3.0));
    }
    if (dt > 0.0) {
      const double r = h0 / 100.0;
      drying = 0.001 * (220.0 + 110.0 * row.alpha_ds1) * std::exp(-0.1 * row.alpha_ds2_din * fcm) *
               beta_rh * std::sqrt(dt / (350.0 * r * r + dt));
    }
  }
  return -Positive_Part(autogenous) - Positive_Part(drying);
}
