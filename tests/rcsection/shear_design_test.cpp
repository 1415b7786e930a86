#include "rcsection/shear_design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "material/stbmat_values.h"
#include "platform/host.h"
#include "shear_test_sets.h"

namespace {

using namespace shear_test;

constexpr double Deg = 57.29577951308232;

TEST(ShearRecord, InitialiserDefaults) {
  Stb_Shear_Record r;
  r.b_w = 7.0;
  r.member_kind = 3;
  r.materials = reinterpret_cast<Stbmat_Set*>(&r);
  Stb_Init_Shear_Record(&r);
  EXPECT_EQ(r.alpha, 90.0);
  EXPECT_EQ(r.sigma_s_limit, 300.0);
  EXPECT_EQ(r.joint_beta, 1.0);
  EXPECT_EQ(r.circle_factor, 1.0);
  EXPECT_EQ(r.alpha_ct, 1.0);
  EXPECT_EQ(r.rule_switch, 1);
  EXPECT_EQ(r.joint_roughness, 2);
  EXPECT_EQ(r.b_w, 0.0);
  EXPECT_EQ(r.member_kind, 0);
  EXPECT_EQ(r.materials, nullptr);
  EXPECT_EQ(r.a_sw[2], 0.0);
  EXPECT_EQ(r.joint_state, 0);
}

TEST(ShearDesign, UnusableSectionsAreRefusedByTheirForces) {
  Set s(Family::DIN2008);
  struct Case {
    double V, V_0, T;
    unsigned expected;
  } cases[] = {{0.0, 0.0, 0.0, 1},  {0.0005, 0.0, 0.0, 1}, {10.0, 0.0, 0.0, 9},
               {0.0, 10.0, 0.0, 9}, {0.0, 0.0, 5.0, 33},   {10.0, 0.0, -5.0, 105}};
  for (const Case& c : cases) {
    Stb_Shear_Record r;
    Stb_Init_Shear_Record(&r);
    r.materials = &s.set;
    r.V = c.V;
    r.V_0 = c.V_0;
    r.T = c.T;
    EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r), c.expected) << c.V << " " << c.T;
    // The results hold the cleared values.
    EXPECT_EQ(r.V_Rd_ct[0], -1.0);
    EXPECT_EQ(r.theta, -1.0);
    EXPECT_EQ(r.a_sw[0], 0.0);
  }
  // A ring needs no top axis distance; a current grade is no old-code section.
  Stb_Shear_Record r = Strip(&s.set);
  r.V = 50.0;
  r.a_top = 0.0;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r), 9);
  r.form = 3;
  r.h_f_top = 12.5;
  EXPECT_NE(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r), 9);
  Stb_Shear_Record o = Strip(&s.set);
  o.V = 50.0;
  o.T = 1.0;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(0, &o), 105);
}

struct Vrdc_Case {
  Family family;
  double N, d;      // kN, cm
  double rho;       // longitudinal ratio
  double expected;  // V_Rd,c in kN, worked out by hand
  bool vmin;
};

// V_Rd,c of a 1 m strip of C30/37 per family.
TEST(ShearDesign, ResistanceWithoutShearReinforcement) {
  const Vrdc_Case cases[] = {
      // k = 2, v = 0.1 * 2 * 15^(1/3) = 0.4932 < v_min = 0.035 * sqrt(8 * 30) = 0.5422.
      {Family::DIN2008, 0.0, 20.0, 0.005, 108.444, true},
      {Family::DIN2001, 0.0, 20.0, 0.005, 108.444, true},
      {Family::EN_German, 0.0, 20.0, 0.005, 108.444, true},
      // C_Rd,c 0.18/1.5: v = 0.5919 governs over v_min.
      {Family::EN_Recommended, 0.0, 20.0, 0.005, 118.378, false},
      // sigma_cd = -2 N/mm²: k1 0.12 adds 0.24 (0.15 adds 0.3 for the EN values).
      {Family::DIN2008, -500.0, 20.0, 0.005, 156.444, true},
      {Family::EN_Recommended, -500.0, 20.0, 0.005, 178.378, false},
      // d = 700 mm: kappa1 of 2008 falls to 0.045; 2001 keeps 0.0525.
      {Family::DIN2008, 0.0, 70.0, 0.001, 218.645, true},
      {Family::DIN2001, 0.0, 70.0, 0.001, 255.080, true},
  };
  for (const Vrdc_Case& c : cases) {
    Set s(c.family);
    Stb_Shear_Record r = Strip(&s.set);
    r.d = c.d;
    r.h = c.d + 5.0;
    r.A_c = 100.0 * r.h;
    r.A_sl = c.rho * 100.0 * c.d;
    r.N = c.N;
    r.V = 20.0;
    unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_NEAR(r.V_Rd_ct[0], c.expected, 0.01) << static_cast<int>(c.family) << " " << c.d;
    EXPECT_EQ((result & STB_SHEAR_VMIN) != 0, c.vmin) << static_cast<int>(c.family);
    EXPECT_NEAR(r.rho_l[0], 100.0 * c.rho, 1e-12);
    EXPECT_EQ(r.a_sw[0], 0.0);
    EXPECT_EQ(result & STB_SHEAR_FAILED, 0);
  }
  // Without the v_min rule the concrete term alone.
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Strip(&s.set);
  r.V = 20.0;
  r.rule_switch = 0;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r) & STB_SHEAR_VMIN, 0);
  EXPECT_NEAR(r.V_Rd_ct[0], 0.2 * std::cbrt(15.0) * 200.0, 1e-3);
}

TEST(ShearDesign, DesignTensileStrengthPerFamily) {
  struct {
    Family f;
    double f_ctd;
  } cases[] = {{Family::DIN2008, 0.7 * fctm / 1.8},
               {Family::DIN2001, 0.7 * fctm / 1.5},
               {Family::EN_German, 0.85 * 0.7 * fctm / 1.5},
               {Family::EN_Recommended, 0.85 * 0.7 * fctm / 1.5}};
  for (const auto& c : cases) {
    Set s(c.f);
    Stb_Shear_Record r = Strip(&s.set);
    r.V = 20.0;
    Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_NEAR(r.f_ctd, c.f_ctd, 1e-12);
  }
}

TEST(ShearDesign, LeverArmBoundByTheCover) {
  for (Family f : {Family::DIN2008, Family::EN_German}) {
    Set s(f);
    Stb_Shear_Record r = Strip(&s.set);
    r.V = 50.0;
    r.c_nom_l = 2.0;
    Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_NEAR(r.z, 16.0, 1e-12);  // min(0.9 d, d - c - min(c, 3 cm))
  }
  // The recommended values know no such bound.
  Set s(Family::EN_Recommended);
  Stb_Shear_Record r = Strip(&s.set);
  r.V = 50.0;
  r.c_nom_l = 2.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_NEAR(r.z, 18.0, 1e-12);
  // A cover that leaves no lever arm is refused.
  Set d(Family::DIN2008);
  Stb_Shear_Record bad = Strip(&d.set);
  bad.V = 50.0;
  bad.c_nom_l = 17.5;  // 200 - 175 - 30 mm
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &bad), 41);
  // Tension without compression zone: the inner lever of the layers.
  Stb_Shear_Record t = Strip(&d.set);
  t.V = 50.0;
  t.N = 100.0;
  t.xi = 1.5;
  unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &t);
  EXPECT_NEAR(t.z, 15.0, 1e-12);
  EXPECT_TRUE(result & STB_SHEAR_TENSION_NO_ZONE);
  EXPECT_NEAR(1.0 / std::tan(t.theta / Deg), 0.5773503, 1e-6);
  // Edge distances that fill the depth leave no lever arm: refused, with no
  // reinforcement of infinite size.
  t.a_top = t.a_bottom = 12.5;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &t), 41);
  EXPECT_EQ(t.a_sw[0], 0.0);
}

// The elastic check finds the strip uncracked under compression: V_Rd,c is
// b z sqrt((f - sigma) f) with z = 2/3 of the uncracked depth, the whole
// depth (0x8000) or the compression zone the section is cut at (0xA000).
TEST(ShearDesign, UncrackedStripUnderCompression) {
  Set s(Family::DIN2008);
  const double f = 0.7 * fctm / 1.8;  // below the limit 2.7/1.8
  struct {
    double xi;
    int bits;
    double depth;  // mm
  } cases[] = {{1.3, 0x8000, 250.0}, {0.5, 0xA000, 100.0}};
  for (const auto& c : cases) {
    Stb_Shear_Record r = Strip(&s.set);
    r.check_uncracked_zone = 1;
    r.N = -500.0;
    r.V = 50.0;
    r.xi = c.xi;
    unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_EQ(result & 0xA000u, static_cast<unsigned>(c.bits)) << c.xi;
    const double sigma = -500000.0 / (1000.0 * c.depth);
    const double z = 2.0 / 3.0 * c.depth;
    EXPECT_NEAR(r.z, z / 10.0, 1e-12) << c.xi;
    EXPECT_NEAR(r.V_Rd_ct[0], 1000.0 * z * std::sqrt((f - sigma) * f) / 1000.0, 1e-9) << c.xi;
    EXPECT_EQ(r.a_sw[0], 0.0);
  }
  // Torsion on the uncracked section is not designed.
  Stb_Shear_Record t = Strip(&s.set);
  t.check_uncracked_zone = 1;
  t.N = -500.0;
  t.V = 50.0;
  t.T = 20.0;  // above V b / 4.5: the torsion needs design
  t.xi = 1.3;
  unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &t);
  EXPECT_EQ(result & (0x4000u | 0x20u | 0x1u), 0x4021u);
}

TEST(ShearDesign, StrutAngleStrutResistanceAndStirrupsOfDin) {
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Strip(&s.set);
  r.V = 300.0;
  r.c_nom_l = 2.0;
  unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_EQ(result & STB_SHEAR_FAILED, 0);
  // Free angle: V_Rd,c of the crack friction 0.24 fck^(1/3) b z.
  const double z = 160.0, b = 1000.0;
  const double vrdc = 0.24 * std::cbrt(30.0) * b * z;
  const double cot = 1.2 / (1.0 - vrdc / 300000.0);
  EXPECT_NEAR(1.0 / std::tan(r.theta / Deg), cot, 1e-9);
  EXPECT_NEAR(cot, 1.992448, 1e-6);
  const double vrdmax = 0.75 * fcd * b * z * cot / (1.0 + cot * cot);
  EXPECT_NEAR(r.V_Rd_max, vrdmax / 1000.0, 1e-9);
  const double asw = 10.0 * 300000.0 / (cot * z * fywd);
  EXPECT_NEAR(r.a_sw[0], asw, 1e-9);
  EXPECT_NEAR(r.a_sw_V, asw, 1e-9);
  // Zone: 0.3 V_Rd,max < V_Ed <= 0.6 V_Rd,max.
  EXPECT_EQ(r.spacing_range, 2);
  EXPECT_NEAR(r.dF_td, 0.5 * 300.0 * cot, 1e-9);
  // A small force leaves the flattest angle and no reinforcement.
  r.V = 100.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_NEAR(1.0 / std::tan(r.theta / Deg), 3.0, 1e-9);
  EXPECT_EQ(r.a_sw[0], 0.0);
  EXPECT_EQ(r.spacing_range, 1);
}

TEST(ShearDesign, UserAngleIsClampedToTheLimits) {
  struct {
    Family f;
    double theta_user, cot;
  } cases[] = {{Family::DIN2008, 30.0, 1.7320508075688774},
               {Family::DIN2008, 10.0, 3.0},
               {Family::DIN2008, 80.0, 0.5773503},
               {Family::EN_Recommended, 30.0, 1.7320508075688774},
               {Family::EN_Recommended, 15.0, 2.5},
               {Family::EN_Recommended, 60.0, 1.0},
               {Family::EN_Recommended, 0.0, 2.5}};  // free: the upper limit
  for (const auto& c : cases) {
    Set s(c.f);
    Stb_Shear_Record r = Strip(&s.set);
    r.V = 250.0;
    r.theta_user = c.theta_user;
    Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_NEAR(1.0 / std::tan(r.theta / Deg), c.cot, 1e-7) << c.theta_user;
    const double z = 180.0;
    EXPECT_NEAR(r.a_sw[0], 10.0 * 250000.0 / (c.cot * z * fywd), 1e-6) << c.theta_user;
  }
}

// DIN 1045-1 edition 2001 on a set with the edition flag: cot theta within
// 4/7 and 1.75, the free angle clamped from the crack-friction rule.
TEST(ShearDesign, EditionFlagLimitsTheAngle) {
  Set s(Family::DIN2001);
  s.set.edition = 1;
  Stb_Shear_Record r = Strip(&s.set);
  r.V = 300.0;
  r.c_nom_l = 2.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  const double z = 160.0;
  EXPECT_GT(1.2 / (1.0 - 0.24 * std::cbrt(30.0) * 1000.0 * z / 300000.0), 1.75);
  EXPECT_NEAR(1.0 / std::tan(r.theta / Deg), 1.75, 1e-9);
  EXPECT_NEAR(r.a_sw[0], 10.0 * 300000.0 / (1.75 * z * fywd), 1e-9);
  EXPECT_NEAR(r.V_Rd_max, 0.75 * fcd * 1000.0 * z * 1.75 / (1.0 + 1.75 * 1.75) / 1000.0, 1e-9);
  r.theta_user = 80.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_NEAR(1.0 / std::tan(r.theta / Deg), 4.0 / 7.0, 1e-9);
}

TEST(ShearDesign, StrutResistancePerFamily) {
  // EN recommended: nu1 = 0.6 (1 - fck/250), cot theta 2.5.
  {
    Set s(Family::EN_Recommended);
    Stb_Shear_Record r = Strip(&s.set);
    r.V = 250.0;
    Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_NEAR(r.V_Rd_max, 0.528 * fcd * 1000.0 * 180.0 * 2.5 / 7.25 / 1000.0, 1e-9);
    EXPECT_EQ(r.spacing_range, 1);  // the recommended values know one zone below V_Rd,max
  }
  // EC2: the force near the support is bounded by 0.5 b d nu fcd.
  {
    Set s(Family::EN_Recommended);
    Stb_Shear_Record r = Strip(&s.set);
    r.V = 950.0;
    int result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_EQ(result & (STB_SHEAR_STRUT | STB_SHEAR_FAILED), STB_SHEAR_STRUT | STB_SHEAR_FAILED);
    EXPECT_NEAR(r.V_Rd_max, 0.5 * 1000.0 * 200.0 * 0.528 * fcd / 1000.0, 1e-9);
  }
  // German annex: nu1 = 0.75 nu2, a fixed value (nu2 = 1 up to C50/60).
  {
    Set s(Family::EN_German);
    Stb_Shear_Record r = Strip(&s.set);
    r.V = 250.0;
    r.theta_user = 45.0;
    Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_NEAR(r.V_Rd_max, 0.75 * fcd * 1000.0 * 180.0 * 0.5 / 1000.0, 1e-9);
  }
  // Beyond the strut: the angle is solved from sin 2 theta = V / V_Rd,max(45°).
  {
    Set s(Family::DIN2008);
    Stb_Shear_Record r = Strip(&s.set);
    const double v45 = 0.75 * fcd * 1000.0 * 180.0 * 0.5;
    // The angle of the crack-friction rule (cot 1.36) leaves the struts short.
    r.V = 0.976 * v45 / 1000.0;
    unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_TRUE(result & STB_SHEAR_ANGLE_SOLVED);
    EXPECT_EQ(result & STB_SHEAR_FAILED, 0);
    EXPECT_NEAR(r.theta, 0.5 * std::asin(0.976) * Deg, 1e-9);
    EXPECT_NEAR(r.V_Rd_max, r.V, 1e-6);
    // Above V_Rd,max at 45 degrees the struts fail.
    r.V = 1.1 * v45 / 1000.0;
    result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_EQ(result & (STB_SHEAR_STRUT | STB_SHEAR_FAILED), STB_SHEAR_STRUT | STB_SHEAR_FAILED);
  }
  // The struts check the larger of V and V_0; the stirrups take V.
  {
    Set s(Family::DIN2008);
    Stb_Shear_Record r = Strip(&s.set);
    r.theta_user = 45.0;
    r.V = 200.0;
    r.V_0 = 800.0;
    Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_NEAR(r.a_sw[0], 10.0 * 200000.0 / (180.0 * fywd), 1e-9);
    EXPECT_EQ(r.spacing_range, 3);  // 800 kN > 0.6 * 1147.5 kN
    EXPECT_NEAR(r.dF_td, 0.5 * 800.0, 1e-9);
  }
}

TEST(ShearDesign, MinimumShearReinforcement) {
  struct {
    Family f;
    double rho;
  } cases[] = {{Family::DIN2008, 0.16 * fctm / 500.0},
               {Family::EN_German, 0.16 * fctm / 500.0},
               {Family::EN_Recommended, 0.08 * std::sqrt(fck) / 500.0}};
  for (const auto& c : cases) {
    Set s(c.f);
    Stb_Shear_Record r = Strip(&s.set);
    // A beam 30 cm wide with a small design reinforcement.
    r.b_w = 30.0;
    r.h = 60.0;
    r.d = 55.0;
    r.A_c = 1800.0;
    r.A_sl = 0.0;
    r.with_minimum = 1;
    r.V = 60.0;
    r.theta_user = 45.0;
    unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_NEAR(r.a_sw_min, c.rho * 300.0 * 10.0, 1e-9) << static_cast<int>(c.f);
    EXPECT_EQ(r.a_sw[0], r.a_sw_min);
    EXPECT_TRUE(result & STB_SHEAR_MINIMUM);
    EXPECT_LT(r.a_sw_V, r.a_sw_min);
  }
  // A slab (b/h 5) needing reinforcement takes 0.6 of the beam minimum; without need, none.
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Strip(&s.set);
  r.h = 20.0;
  r.d = 17.0;
  r.A_c = 2000.0;
  r.member_kind = 2;
  r.with_minimum = 1;
  r.V = 400.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_NEAR(r.a_sw_min, 0.16 * fctm / 500.0 * 1000.0 * 6.0, 1e-9);
  r.V = 20.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_EQ(r.a_sw_min, 0.0);
  EXPECT_EQ(r.a_sw[0], 0.0);
}

TEST(ShearDesign, ReinforcementAngleIsNormalised) {
  Set s(Family::DIN2008);
  struct {
    double in, stored;
  } cases[] = {{30.0, 45.0}, {95.0, 45.0}, {0.0, 90.0}, {89.5, 90.0}, {-30.0, 60.0}, {200.0, 45.0}};
  for (const auto& c : cases) {
    Stb_Shear_Record r = Strip(&s.set);
    r.alpha = c.in;
    r.V = 250.0;
    r.theta_user = 45.0;
    Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    EXPECT_EQ(r.alpha, c.stored) << c.in;
  }
  // Stirrups at 45 degrees: (cot theta + cot alpha) sin alpha = 2 sin 45.
  Stb_Shear_Record r = Strip(&s.set);
  r.alpha = 30.0;
  r.V = 250.0;
  r.theta_user = 45.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_NEAR(r.a_sw[0], 10.0 * 250000.0 / (2.0 * 180.0 * fywd * std::sqrt(0.5)), 1e-6);
}

TEST(ShearDesign, RefusedShearReinforcementGrades) {
  Set s(Family::DIN2008);
  for (int index : {5, 14, -1}) {
    Stb_Shear_Record r = Strip(&s.set);
    r.V = 250.0;
    r.stirrup_steel = index;
    EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r), 41) << index;
    EXPECT_EQ(r.V_Rd_ct[0], -1.0);
    EXPECT_EQ(r.a_sw[0], 0.0);
  }
  // 13: the set's own steel; refused when that is glass fibre.
  Stb_Shear_Record r = Strip(&s.set);
  r.V = 250.0;
  r.theta_user = 45.0;
  r.stirrup_steel = 13;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r) & STB_SHEAR_FAILED, 0);
  EXPECT_NEAR(r.a_sw[0], 10.0 * 250000.0 / (180.0 * fywd), 1e-9);
  s.set.steel[0].grade = 5;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r), 41);
}

// Provided stirrups above the requirement steepen the strut, but only as far
// as V_Rd,max still carries V_Ed. DIN 1045-1:2008 beam 30/60, d = 55 cm,
// C30/37, V_Ed = 850 kN, z = 0.9 d = 495 mm: the crack-friction angle gives
// cot θ = 1.3798 and a_sw = 28.62 cm²/m; V_Rd,max(45°) = 946.7 kN. With
// 100 cm²/m the scaled angle (cot 0.395, limited to 60°) would leave
// V_Rd,max = 819.9 kN < V_Ed; the steepest admissible strut has
// V_Rd,max = V_Ed: cot θ = 0.623404 (θ = 58.06°, by hand from
// 0.75·17·300·495·cot/(1 + cot²) = 850000).
TEST(ShearDesign, ProvidedStirrupsSteepenTheStrutOnlyWhileItCarries) {
  Set s(Family::DIN2008);
  const double full = 0.75 * fcd * 300.0 * 495.0;  // V_Rd,max per strut term (N)
  struct {
    double V, provided, cot;
    bool lowered, failed;
  } cases[] = {
      {850.0, 100.0, 0.6234041, true, false},  // held where V_Rd,max = V_Ed
      {850.0, 30.0, 1.3164983, true, false},   // 1.3798·28.624/30: struts carry it
      {850.0, 20.0, 1.3797614, false, false},  // less than required: angle kept
      {1000.0, 100.0, 1.0, false, true},       // beyond V_Rd,max(45°): strut failure
  };
  for (const auto& c : cases) {
    Stb_Shear_Record r = Member(&s.set, 0, 55.0, 5.0);
    r.V = c.V;
    r.a_sw_provided = c.provided;
    unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
    const double cot = 1.0 / std::tan(r.theta / Deg);
    EXPECT_EQ((result & STB_SHEAR_FAILED) != 0, c.failed) << c.provided;
    if (c.failed) {
      EXPECT_TRUE(result & STB_SHEAR_STRUT);
      EXPECT_LT(r.V_Rd_max, c.V);
      continue;
    }
    EXPECT_EQ((result & STB_SHEAR_ANGLE_PROVIDED) != 0, c.lowered) << c.provided;
    EXPECT_NEAR(cot, c.cot, 1e-6) << c.provided;
    EXPECT_NEAR(r.V_Rd_max, full * cot / (1.0 + cot * cot) / 1000.0, 1e-6) << c.provided;
    EXPECT_GE(r.V_Rd_max, c.V - 1e-6) << c.provided;
    // The required area at the crack-friction angle is kept.
    EXPECT_NEAR(r.a_sw[0], 28.624477, 1e-5) << c.provided;
  }
}

TEST(ShearDesign, SecondPassFindsTheLongitudinalRatio) {
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Strip(&s.set);
  r.member_kind = 2;
  r.check_mode = 1;
  r.V = 140.0;
  unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_TRUE(result & STB_SHEAR_RHO_L);
  EXPECT_EQ(r.a_sw[0], 0.0);
  // v = 0.7 N/mm² = 0.1 * 2 * (100 rho 30)^(1/3).
  const double rho = std::pow(0.7 / 0.2, 3.0) / 3000.0;
  EXPECT_NEAR(r.rho_l[0], 100.0 * rho, 1e-9);
  EXPECT_NEAR(r.V_Rd_ct[0], 140.0, 1e-6);
  // Never more than 2 per cent.
  r.V = 600.0;
  result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_FALSE(result & STB_SHEAR_RHO_L);
  EXPECT_GT(r.a_sw[0], 0.0);
  EXPECT_LE(r.rho_l[0], 2.0);
}

TEST(ShearDesign, MirroredTSection) {
  Set s(Family::DIN2008);
  // The wide part given as the web, the narrow part (45 cm deep) above it.
  Stb_Shear_Record r = Member(&s.set, 1, 54.0, 4.0);
  r.b_w = 100.0;
  r.b_top = 30.0;
  r.h_f_top = 45.0;
  r.z_c = 40.0;
  r.a_bottom = 6.0;
  r.t_wall_1 = 1.0, r.t_wall_2 = 2.0, r.t_wall_3 = 3.0, r.t_wall_4 = 4.0;
  r.V = 100.0;
  r.stirrup_steel = 4;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r) & STB_SHEAR_FAILED, 0);
  EXPECT_EQ(r.b_w, 30.0);
  EXPECT_EQ(r.b_top, 100.0);
  EXPECT_EQ(r.h_f_top, 15.0);
  EXPECT_EQ(r.z_c, 20.0);
  EXPECT_EQ(r.a_top, 6.0);
  EXPECT_EQ(r.a_bottom, 4.0);
  EXPECT_EQ(r.t_wall_1, 2.0);
  EXPECT_EQ(r.t_wall_3, 4.0);
  // Designed on the web: V_Rd,c of 30 cm (v_min 0.0525/1.5 k^1.5 fck^0.5).
  const double k = 1.0 + std::sqrt(200.0 / 540.0);
  const double vmin = 0.035 * std::sqrt(k * k * k * 30.0);
  EXPECT_NEAR(r.V_Rd_ct[0], vmin * 300.0 * 540.0 / 1000.0, 1e-6);
  // A second call finds the section already turned.
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_EQ(r.b_w, 30.0);
  EXPECT_EQ(r.h_f_top, 15.0);
}

TEST(ShearDesign, TorsionOfARectangle30By60) {
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Member(&s.set, 0, 56.0, 4.0);
  r.T = 30.0;
  unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_EQ(result & STB_SHEAR_FAILED, 0);
  // Wall 80 mm, core 220 x 520 mm, perimeter 1480 mm.
  EXPECT_NEAR(r.t_ef, 8.0, 1e-12);
  EXPECT_NEAR(r.core_size, 52.0, 1e-12);
  const double Ak = 220.0 * 520.0, uk = 1480.0;
  const double VT = 30e6 * 520.0 / (2.0 * Ak);
  EXPECT_NEAR(r.V_wall[0], VT / 1000.0, 1e-9);
  // The angle for the wall force on the wall width.
  const double z = 0.9 * 560.0;
  const double vrdc = 0.24 * std::cbrt(30.0) * 80.0 * z;
  const double cot = 1.2 / (1.0 - vrdc / VT);
  EXPECT_NEAR(1.0 / std::tan(r.theta / Deg), cot, 1e-9);
  const double strut = cot / (1.0 + cot * cot);
  const double TRd = 0.7 * 2.0 * 0.75 * fcd * Ak * 80.0 * strut;
  EXPECT_NEAR(r.T_Rd_max, TRd * 1e-6, 1e-9);
  const double asw_t = 10.0 * 30e6 / (2.0 * Ak * fywd * cot);
  EXPECT_NEAR(r.a_sw_T[0], asw_t, 1e-9);
  EXPECT_NEAR(r.A_sl_T[0], asw_t * cot * cot * uk * 0.001, 1e-9);
  EXPECT_NEAR(r.interaction[0], (30e6 / TRd) * (30e6 / TRd), 1e-9);
  // A given wall larger than half the width is exchanged with the core width.
  r.t_ef = 20.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_NEAR(r.t_ef, 10.0, 1e-12);
  EXPECT_NEAR(r.core_size, 50.0, 1e-12);
}

TEST(ShearDesign, TorsionNeedsNoDesignBesideASmallShearForce) {
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Strip(&s.set);
  r.b_w = 30.0;
  r.h = 60.0;
  r.d = 56.0;
  r.A_c = 1800.0;
  r.a_top = r.a_bottom = 4.0;
  r.A_sl = 0.01 * 30.0 * 56.0;
  r.V = 40.0;
  r.T = 0.5;  // T < V b / 4.5 and V + 4.5 T / b < V_Rd,c
  unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_TRUE(result & STB_SHEAR_TORSION_MINIMUM);
  EXPECT_EQ(r.a_sw_T[0], 0.0);
}

TEST(ShearDesign, InterfaceShearUnderTheGermanAnnex) {
  Set s(Family::EN_German);
  Stb_Shear_Record r = Strip(&s.set);
  r.V = 300.0;
  r.c_nom_l = 2.0;
  r.with_joint = 1;
  r.joint_beta = 1.5;  // kept within 0..1
  unsigned result = Stb_Calc_Querkraft_Torsion_Bemessung(4, &r);
  EXPECT_EQ(r.joint_beta, 1.0);
  // The lever arm was bounded by the cover: the joint takes 0.9 d.
  EXPECT_NEAR(r.joint_z, 18.0, 1e-12);
  const double v = 300000.0 / 180.0;
  EXPECT_NEAR(r.v_Ed_joint, v, 1e-9);
  const double f_ctd = 0.85 * 0.7 * fctm / 1.5;
  const double c = s.set.ec2->joint_c[2], mu = s.set.ec2->joint_mu[2], nu = s.set.ec2->joint_nu[2];
  EXPECT_NEAR(r.v_Rd_joint, c * f_ctd * 1000.0, 1e-9);
  EXPECT_NEAR(r.joint_limit, 0.5 * nu * fcd * 1000.0, 1e-9);
  if (v <= 0.5 * nu * fcd * 1000.0) {
    EXPECT_NEAR(r.joint_a_s, 10.0 * (v - c * f_ctd * 1000.0) / (1.2 * mu * fywd), 1e-9);
  } else {
    EXPECT_EQ(r.joint_a_s, -1.0);
  }
  EXPECT_EQ(result & STB_SHEAR_JOINT_TENSION, 0);
  // Tension across the joint counts for nothing, except for application 50.
  r.joint_sigma_n = 10.0;
  Plat_Host().application_number = 0;
  result = Stb_Calc_Querkraft_Torsion_Bemessung(4, &r);
  EXPECT_TRUE(result & STB_SHEAR_JOINT_TENSION);
  Plat_Host().application_number = 50;
  result = Stb_Calc_Querkraft_Torsion_Bemessung(4, &r);
  EXPECT_FALSE(result & STB_SHEAR_JOINT_TENSION);
  Plat_Reset_Host();
}

// The interface strut limit 0.5·ν·f_cd·b_i: EN 1992-1-1 (6.25) with ν of
// (6.6N), 0.6·(1 − 30/250) = 0.528 at C30/37, under the recommended values;
// the German annex fixes ν per roughness class (NA 6.2.5(1): 0.2 for a
// smooth joint), and a set that fixes ν (mode 1) is taken as it stands.
TEST(ShearDesign, InterfaceStrutLimitTakesTheStrengthReduction) {
  struct {
    Family f;
    int fixed_mode;
    double nu;
  } cases[] = {{Family::EN_Recommended, 0, 0.528},
               {Family::EN_Recommended, 1, 0.6},
               {Family::EN_German, 0, 0.2}};
  for (const auto& c : cases) {
    Set s(c.f);
    if (c.fixed_mode) s.set.ec2->mode_nu = 1;
    Stb_Shear_Record r = Strip(&s.set);
    r.V = 300.0;
    r.with_joint = 1;
    r.joint_roughness = 2;
    Stb_Calc_Querkraft_Torsion_Bemessung(4, &r);
    EXPECT_NEAR(r.joint_limit, 0.5 * c.nu * fcd * 1000.0, 1e-9) << c.nu;
  }
}

TEST(ShearDesign, FlangeConnectionOfACompressedFlange) {
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Member(&s.set, 1, 55.0, 5.0);
  r.xi = 0.2;
  r.M = 200.0;
  r.V = 100.0;
  r.dx_flange = 1.0;
  r.dM_flange = 100.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  const double z = 0.9 * 550.0;
  const double o = 350.0;
  const double F = 1e8 / z * o / (2.0 * o + 300.0);
  EXPECT_NEAR(r.V_wall[1], F / 1000.0, 1e-9);
  EXPECT_NEAR(r.rho_l[1], 1.2, 1e-12);
  EXPECT_NEAR(r.a_sw[1], 10.0 * F / (fywd * 1000.0 * 1.2), 1e-9);
  EXPECT_NEAR(r.V_Rd_ct[1], 150000.0 * 0.75 * fcd / (1.0 / 1.2 + 1.2) / 1000.0, 1e-9);
  // No length: no flange connection.
  r.dx_flange = 0.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  EXPECT_EQ(r.a_sw[1], 0.0);
  EXPECT_EQ(r.V_wall[1], -1.0);
  // With an EC2 flag the flange values are stresses over the connection
  // area A_f = 150 mm x 1000 mm, in N/mm² as every stress of the record.
  Set e(Family::EN_German);  // nu1 = 0.75
  Stb_Shear_Record q = Member(&e.set, 1, 55.0, 5.0);
  q.xi = 0.2;
  q.M = 200.0;
  q.V = 100.0;
  q.dx_flange = 1.0;
  q.dM_flange = 300.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(4, &q);
  const double A_f = 150000.0, Fq = 3e8 / z * o / (2.0 * o + 300.0);
  const double cot_f = e.set.ec2->cot_theta_f_compression;
  EXPECT_NEAR(q.V_wall[1], Fq / A_f, 1e-12);
  EXPECT_NEAR(q.V_Rd_ct[1], 0.75 * fcd / (1.0 / cot_f + cot_f), 1e-12);
  EXPECT_NEAR(q.a_sw[1], 10.0 * Fq / (fywd * 1000.0 * cot_f), 1e-9);
}

TEST(ShearDesign, BiaxialShearOfASquare) {
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Strip(&s.set);
  r.b_w = 40.0;
  r.h = 40.0;
  r.d = 35.0;
  r.A_c = 1600.0;
  r.theta_user = 45.0;
  r.V = 100.0;
  r.V_2 = 100.0;
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  // The resultant on the full width; k_b = 2/sqrt(2) and the lever factor 5/3.
  const double V = std::sqrt(2.0) * 100000.0, z = 0.9 * 350.0;
  EXPECT_NEAR(r.a_sw[0], 10.0 * std::sqrt(2.0) * V / (z * fywd), 1e-9);
  EXPECT_NEAR(r.V_Rd_max, 0.75 * fcd * 400.0 * z * 0.5 / (5.0 / 3.0) / 1000.0, 1e-9);
}

TEST(ShearDesign, OenormVariant) {
  Set s(Family::DIN2008);
  s.set.oe_flag = 1;
  s.set.concrete[0].grade = 22;
  Stb_Shear_Record r = Strip(&s.set);
  r.V = 300.0;
  r.sigma_s_limit = 0.0;  // the limits 0.625 .. 1/0.6
  Stb_Calc_Querkraft_Torsion_Bemessung(1, &r);
  const double cot = 1.0 / 0.6, z = 180.0;
  EXPECT_NEAR(1.0 / std::tan(r.theta / Deg), cot, 1e-9);
  EXPECT_NEAR(r.V_Rd_max, 0.55 * fcd * 1000.0 * z * cot / (1.0 + cot * cot) / 1000.0, 1e-9);
  const double tau = Stbmat_Get_Concrete_Shear_Stress(22, fck);
  EXPECT_NEAR(r.V_Rd_ct[0], (40.0 * 0.005 + 1.2) * tau * 1000.0 * 200.0 / 1000.0, 1e-9);
  // Zones by 0.2 and 2/3 of V_Rd,max.
  EXPECT_EQ(r.spacing_range, 300.0 > 2.0 / 3.0 * r.V_Rd_max ? 3 : 2);
}

TEST(ShearDesign, SlabStripWithoutNeedReturnsZero) {
  for (Family f : {Family::DIN2008, Family::EN_German}) {
    Set s(f);
    Stb_Shear_Record r = Strip(&s.set);
    r.member_kind = 2;
    r.A_sl = 0.01 * 100.0 * 20.0;  // v above v_min
    r.V = 80.0;
    EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(4, &r), 0);
    EXPECT_EQ(r.a_sw[0], 0.0);
  }
}

}  // namespace
