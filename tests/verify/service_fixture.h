// Material sets and the textbook cracked rectangle that the serviceability
// tests compare with.
#pragma once

#include <cmath>

#include "material/stbmat.h"
#include "material/stbmat_values.h"
#include "nad/ec2.h"

namespace svc_test {

// C30/37 and B500B at the characteristic level (γc = γs = 1) after
// EN 1992-1-1 with the recommended values (base code 0), or with a
// national base, or after DIN 1045-1.
enum class Code { EnRecommended, EnNational, Din1045_1 };

struct Materials {
  Stbmat_Set set{};
  explicit Materials(Code code = Code::EnRecommended, bool linear_concrete = true) {
    Stbmat_Create_Set(&set, 1, 1);
    set.norm_code = 1;
    set.ec2_flag = code == Code::Din1045_1 ? 0 : 1;
    set.concrete[0].grade = 9;  // C30/37, normal-weight
    set.concrete[0].density = 2200.0;
    set.steel[0].grade = 4;     // B500B
    Nad_Init_EC2_Defaults(code == Code::Din1045_1 ? 1 : 4, set.ec2);
    set.ec2->base_code = code == Code::EnNational ? 18 : 0;
    Stbmat_Calc_Set_Values(&set, 0);
    set.gamma_c = set.gamma_s = 1.0;
    Stbmat_Steel_Record& s = set.steel[0];
    s.fyd = s.fy = s.fyk;
    s.ftd = s.ftk;
    if (linear_concrete) Make_Linear();
  }
  ~Materials() { Stbmat_Free_Set(&set); }
  Materials(const Materials&) = delete;
  Materials& operator=(const Materials&) = delete;

  // The concrete of the section acts linear-elastic in compression with
  // E = kLawModulus up to fcd = 30 MN/m², and takes no tension.
  void Make_Linear() {
    Stbmat_Concrete_Record& c = set.concrete[0];
    c.fcd = 30.0;
    c.n = 1.0;
    c.eps_c2 = -1000.0 * 30.0 / kLawModulus;
    c.eps_cu = -3.5;
  }
  static constexpr double kLawModulus = 30000.0;  // MN/m²
  double fctm() const { return set.concrete[0].fctm; }
  double ecm() const { return set.concrete[0].ecm; }
};

// Cracked rectangle with linear-elastic concrete without tension and one
// tension layer (textbook state II): neutral-axis depth x (cm), steel and
// extreme-fibre concrete stress (MN/m²) for a moment M (kNm).
struct State_II {
  double x, sigma_s, sigma_c;
};
inline State_II Cracked_Rectangle(double b, double d, double As, double M, double n) {
  const double a = n * As / b;
  const double x = -a + std::sqrt(a * a + 2.0 * a * d);
  const double z = d - x / 3.0;
  const double Fs = M * 100.0 / z;  // kN
  return {x, Fs / As * 10.0, -2.0 * Fs / (b * x) * 10.0};
}

}  // namespace svc_test
