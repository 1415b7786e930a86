#include <gtest/gtest.h>

#include <cmath>

#include "material/stbmat.h"
#include "rcsection/shear_design.h"

namespace {

TEST(OlderCode, SaintVenantValuesOfARectangle) {
  double IT, WT;
  Stb_Calc_Torsionswerte(20.0, 10.0, &IT, &WT);  // h/b = 0.5: the first row
  EXPECT_NEAR(IT, 0.14 * 8000.0 * 10.0, 1e-9);
  EXPECT_NEAR(WT, 0.208 * 400.0 * 10.0, 1e-9);
  Stb_Calc_Torsionswerte(10.0, 120.0, &IT, &WT);  // h/b = 12
  EXPECT_NEAR(IT, 0.333 * 1000.0 * 120.0, 1e-9);
  EXPECT_NEAR(WT, 0.333 * 100.0 * 120.0, 1e-9);
  Stb_Calc_Torsionswerte(20.0, 35.0, &IT, &WT);  // h/b = 1.75: between 1.5 and 2
  EXPECT_NEAR(IT, 0.2125 * 8000.0 * 35.0, 1e-9);
  EXPECT_NEAR(WT, 0.2385 * 400.0 * 35.0, 1e-9);
  Stb_Calc_Torsionswerte(10.0, 20.0, &IT, &WT);  // exactly a row
  EXPECT_NEAR(WT, 0.246 * 100.0 * 20.0, 1e-9);
}

struct Old_Set {
  Stbmat_Set set{};
  Old_Set() {
    Stbmat_Create_Set(&set, 1, 1);
    set.norm_code = 0;
    set.gamma_c = set.gamma_s = 1.0;
    set.concrete[0].grade = 1;  // B25
    set.concrete[0].fcd = 17.5;
    set.steel[0].grade = 2;
  }
  ~Old_Set() { Stbmat_Free_Set(&set); }
};

// A B25 beam 20 cm wide; V chosen for a working shear stress tau0.
Stb_Shear_Record Beam(Stbmat_Set* set, double h, double tau0) {
  Stb_Shear_Record r;
  Stb_Init_Shear_Record(&r);
  r.materials = set;
  r.form = 0;
  r.b_w = 20.0;
  r.h = h;
  r.d = h - 3.0;
  r.A_c = 20.0 * h;
  r.I_c = 20.0 * h * h * h / 12.0;
  r.z_c = h / 2.0;
  r.a_top = r.a_bottom = 3.0;
  r.xi = 0.3;
  r.A_sl = 1.0;  // the factor on the forces
  r.stirrup_steel = 2;
  const double z = 0.875 * r.d;
  r.V = 1.75 * tau0 * 20.0 * z / 10.0;
  return r;
}

TEST(OlderCode, ShearRanges) {
  Old_Set s;
  Stb_Shear_Record r = Beam(&s.set, 25.0, 2.5);
  unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(0, &r);
  EXPECT_EQ(result, STB_SHEAR_STRUT | STB_SHEAR_FAILED);
  EXPECT_NEAR(r.V_Rd_ct[0], 2.5, 1e-12);
  r = Beam(&s.set, 30.0, 2.5);
  result = Stb_Calc_Querkraft_Torsion_Bemessung(0, &r);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(r.spacing_range, 3);
  EXPECT_NEAR(r.rho_l[0], 2.5, 1e-12);
  EXPECT_NEAR(r.V_Rd_max, 3.0, 1e-12);
  EXPECT_NEAR(r.z, 0.875 * 27.0, 1e-12);
  // Range 2: the reduced shear coverage tau0²/tau02, at least 0.4 tau0.
  r = Beam(&s.set, 30.0, 1.2);
  Stb_Calc_Querkraft_Torsion_Bemessung(0, &r);
  EXPECT_EQ(r.spacing_range, 2);
  EXPECT_NEAR(r.rho_l[0], 1.44 / 1.8, 1e-12);
  EXPECT_NEAR(r.a_sw[0], 100.0 * 1.75 * 0.8 * 20.0 / 500.0, 1e-12);
  // Range 1: 0.4 tau0.
  r = Beam(&s.set, 30.0, 0.5);
  Stb_Calc_Querkraft_Torsion_Bemessung(0, &r);
  EXPECT_EQ(r.spacing_range, 1);
  EXPECT_NEAR(r.rho_l[0], 0.2, 1e-12);
}

TEST(OlderCode, InputsStayAsTheyWereSoTwoCallsAgree) {
  Old_Set s;
  Stb_Shear_Record r = Beam(&s.set, 30.0, 1.2);
  r.A_sl = 1.1;
  r.with_joint = 1;  // reduced limits for this call
  unsigned first = Stb_Calc_Querkraft_Torsion_Bemessung(0, &r);
  Stb_Shear_Record a = r;
  unsigned second = Stb_Calc_Querkraft_Torsion_Bemessung(0, &r);
  EXPECT_EQ(first, second);
  EXPECT_EQ(r.A_sl, 1.1);
  EXPECT_EQ(r.a_sw[0], a.a_sw[0]);
  EXPECT_EQ(r.rho_l[0], a.rho_l[0]);
  EXPECT_EQ(r.V_Rd_max, a.V_Rd_max);
  EXPECT_EQ(r.spacing_range, a.spacing_range);
  // With reduced limits tau02 is 0.7 tau011 = 0.525: 1.32 is range 3 on a 30 cm beam.
  EXPECT_EQ(r.spacing_range, 3);
  EXPECT_NEAR(r.V_Rd_max, 1.8, 1e-12);
  // A call without the switch is not affected by the earlier ones.
  r.with_joint = 0;
  Stb_Calc_Querkraft_Torsion_Bemessung(0, &r);
  EXPECT_EQ(r.spacing_range, 2);
  EXPECT_NEAR(r.V_Rd_max, 1.8, 1e-12);
}

TEST(OlderCode, ShearAndTorsionTogether) {
  Old_Set s;
  // tau0 = 1.0 and tau_T = 1.5 on a 20 x 25 beam: (1.0 + 1.5)/1.8 = 1.39.
  Stb_Shear_Record r = Beam(&s.set, 25.0, 1.0);
  const double WT = 0.221 * 400.0 * 25.0;
  r.T = 1.5 * WT / 571.4285714285714;
  unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(0, &r);
  EXPECT_NEAR(r.V_wall[0], 1.5, 1e-9);
  EXPECT_NEAR(r.interaction[0], 2.5 / 1.8, 1e-9);
  EXPECT_EQ(result & 0x41, 0x41);
  // Torsion stirrups on the core (20 - 6) x (25 - 6).
  const double Ak = 14.0 * 19.0;
  EXPECT_NEAR(r.a_sw_T[0], 100.0 * 0.875 * r.T * 571.4285714285714 / (Ak * 500.0), 1e-9);
  EXPECT_NEAR(r.A_sl_T[0], r.a_sw_T[0] * 2.0 * (14.0 + 19.0) / 100.0, 1e-9);
  // A small torsion needs no reinforcement.
  r.T = 0.2 * WT / 571.4285714285714;
  result = Stb_Calc_Querkraft_Torsion_Bemessung(0, &r);
  EXPECT_TRUE(result & STB_SHEAR_TORSION_MINIMUM);
  EXPECT_EQ(r.a_sw_T[0], 0.0);
  EXPECT_NEAR(r.interaction[0], 1.2 / 1.8, 1e-9);
  EXPECT_EQ(result & STB_SHEAR_FAILED, 0);
}

TEST(OlderCode, NoLeverArmIsRefused) {
  Old_Set s;
  // Tension without compression zone and edge distances that fill the depth.
  Stb_Shear_Record r = Beam(&s.set, 30.0, 1.0);
  r.N = 100.0;
  r.xi = 1.5;
  r.a_top = r.a_bottom = 15.0;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(0, &r), 41);
  EXPECT_EQ(r.a_sw[0], 0.0);
}

TEST(OlderCode, OnlyTheOldGradesAreAdmitted) {
  Old_Set s;
  s.set.concrete[0].grade = 5;
  Stb_Shear_Record r = Beam(&s.set, 30.0, 1.0);
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(0, &r), 9);
}

}  // namespace
