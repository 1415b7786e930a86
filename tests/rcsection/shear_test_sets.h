// Material sets and shear records of the shear-design tests: C30/37 and
// B500 for the four families of the current codes, B25 for DIN 1045 (7.88).
#pragma once

#include "material/stbmat.h"
#include "nad/ec2.h"
#include "nad/norm_names.h"
#include "rcsection/shear_record.h"

namespace shear_test {

enum class Family { DIN2001, DIN2008, EN_German, EN_Recommended };

constexpr double fck = 30.0, fctm = 2.9, fcd = 0.85 * 30.0 / 1.5;
constexpr double fywd = 500.0 / 1.15;

// Owns one material set for the duration of a test.
struct Set {
  Stbmat_Set set{};
  explicit Set(Family f) {
    Stbmat_Create_Set(&set, 1, 2);
    set.norm_code = 1;
    set.gamma_c = 1.5;
    set.gamma_s = 1.15;
    Nad_Set_Norm_Edition(f == Family::DIN2001 ? 1 : 0);
    switch (f) {
      case Family::DIN2001:
      case Family::DIN2008:
        Nad_Init_EC2_Defaults(1, set.ec2);
        break;
      case Family::EN_German:
        set.ec2_flag = 1;
        Nad_Init_EC2_German_Defaults(set.ec2);
        break;
      case Family::EN_Recommended:
        set.ec2_flag = 1;
        Nad_Init_EC2_Defaults(4, set.ec2);
        break;
    }
    Stbmat_Concrete_Record& c = set.concrete[0];
    c.grade = 9;
    c.fck = fck;
    c.fctm = fctm;
    c.fcd = fcd;
    c.eta1 = 1.0;
    c.density = 2200.0;
    c.alpha = 0.85;
    for (int i = 0; i < 2; ++i) {
      Stbmat_Steel_Record& s = set.steel[i];
      s.grade = 4;
      s.fyk = s.fy = 500.0;
      s.fyd = fywd;
      s.es = 200000.0;
    }
  }
  ~Set() {
    Stbmat_Free_Set(&set);
    Nad_Set_Norm_Edition(0);
  }
  Set(const Set&) = delete;
  Set& operator=(const Set&) = delete;
};

// A slab strip 100 cm wide, h 25 cm, d 20 cm, rho_l 0.5 %.
inline Stb_Shear_Record Strip(Stbmat_Set* set) {
  Stb_Shear_Record r;
  Stb_Init_Shear_Record(&r);
  r.form = 0;
  r.b_w = 100.0;
  r.h = 25.0;
  r.d = 20.0;
  r.A_c = 2500.0;
  r.I_c = 100.0 * 25.0 * 25.0 * 25.0 / 12.0;
  r.z_c = 12.5;
  r.a_top = r.a_bottom = 5.0;
  r.xi = 0.3;
  r.A_sl = 0.005 * 100.0 * 20.0;
  r.materials = set;
  r.stirrup_steel = 4;
  return r;
}

// A member 60 cm deep: form 0 (30 cm wide) or a T with a flange 100 x 15 cm.
inline Stb_Shear_Record Member(Stbmat_Set* set, int form, double d, double a) {
  Stb_Shear_Record r;
  Stb_Init_Shear_Record(&r);
  r.materials = set;
  r.form = form;
  r.b_w = 30.0;
  r.h = 60.0;
  if (form == 1) {
    r.b_top = 100.0;
    r.h_f_top = 15.0;
  }
  r.d = d;
  r.A_c = form == 1 ? 30.0 * 45.0 + 100.0 * 15.0 : 1800.0;
  r.I_c = 30.0 * 60.0 * 60.0 * 60.0 / 12.0;
  r.z_c = 30.0;
  r.a_top = r.a_bottom = a;
  r.xi = 0.3;
  r.stirrup_steel = 4;
  return r;
}

}  // namespace shear_test
