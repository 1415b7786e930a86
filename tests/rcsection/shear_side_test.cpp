/*
 * Checks the elastic section values, the stresses derived from them and the smaller helpers around
 * the shear design against hand formulas. The elastic functions take bare dimensions and write
 * through pointers, while the design functions read a Stb_Shear_Record that points to the material
 * set of a Set, so the Set has to outlive the record. Lengths are in cm, forces in kN, moments in
 * kNm and stresses in N/mm², which is where the factors 10 and 1000 come from; the concrete shear
 * stress takes its lengths in mm.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rcsection/elastic_values.h"
#include "rcsection/shear_design.h"
#include "shear_test_sets.h"

namespace {

using namespace shear_test;

TEST(ElasticValues, SectionValuesOfTheShapes) {
  double A, Iy, zs, Iz, Iyz;
  EXPECT_EQ(Stb_Calc_Querschnittswerte(0, 60, 30, 0, 0, 0, 0, &A, &Iy, &zs, &Iz, &Iyz), 1);
  EXPECT_DOUBLE_EQ(A, 1800.0);
  EXPECT_DOUBLE_EQ(Iy, 30.0 * 60 * 60 * 60 / 12.0);
  EXPECT_DOUBLE_EQ(zs, 30.0);
  EXPECT_DOUBLE_EQ(Iz, 60.0 * 30 * 30 * 30 / 12.0);
  EXPECT_EQ(Iyz, 0.0);
  // A T without flange width is the web below the flange depth.
  Stb_Calc_Querschnittswerte(1, 60, 30, 15, 0, 0, 0, &A, &Iy, &zs, &Iz, &Iyz);
  // Without the flange the area is 30 x 45 = 1350, but zs still counts from the top of the full 60
  // cm depth: 15 + 22.5 = 37.5.
  EXPECT_DOUBLE_EQ(A, 30.0 * 45.0);
  EXPECT_DOUBLE_EQ(zs, 15.0 + 22.5);
  EXPECT_DOUBLE_EQ(Iy, 30.0 * 45 * 45 * 45 / 12.0);
  // T section by the parallel-axis rule.
  Stb_Calc_Querschnittswerte(1, 60, 30, 15, 100, 0, 0, &A, &Iy, &zs, &Iz, &Iyz);
  // The flange is 100 x 15 and the web 30 x 45, with centroids 7.5 and 37.5 below the top edge; z
  // = 61875 / 2850 = 21.7.
  const double a1 = 1500.0, a2 = 1350.0, z1 = 7.5, z2 = 37.5;
  const double z = (a1 * z1 + a2 * z2) / (a1 + a2);
  EXPECT_DOUBLE_EQ(zs, z);
  EXPECT_NEAR(
      Iy,
      a1 * 15 * 15 / 12 + a2 * 45 * 45 / 12 + a1 * (z - z1) * (z - z1) + a2 * (z - z2) * (z - z2),
      1e-6);
  // I section: both flanges.
  Stb_Calc_Querschnittswerte(2, 60, 30, 10, 80, 10, 80, &A, &Iy, &zs, &Iz, &Iyz);
  EXPECT_DOUBLE_EQ(A, 800.0 + 1200.0 + 800.0);
  EXPECT_DOUBLE_EQ(zs, 30.0);
  // Ring.
  Stb_Calc_Querschnittswerte(3, 40, 0, 30, 0, 0, 0, &A, &Iy, &zs, &Iz, &Iyz);
  // For the ring the first two dimensions used are the outer and inner radius, not diameters, so
  // zs equals the outer radius.
  EXPECT_DOUBLE_EQ(A, M_PI * (1600.0 - 900.0));
  EXPECT_DOUBLE_EQ(Iy, M_PI / 4.0 * (40.0 * 40 * 40 * 40 - 30.0 * 30 * 30 * 30));
  EXPECT_DOUBLE_EQ(zs, 40.0);
  // No shape and an unknown shape.
  EXPECT_EQ(Stb_Calc_Querschnittswerte(4, 60, 30, 0, 0, 0, 0, &A, &Iy, &zs, &Iz, &Iyz), 0);
  EXPECT_EQ(A, 0.0);
  // An unknown shape returns 1 just as a valid one does; only the zero values tell them apart.
  EXPECT_EQ(Stb_Calc_Querschnittswerte(7, 60, 30, 0, 0, 0, 0, &A, &Iy, &zs, &Iz, &Iyz), 1);
  EXPECT_EQ(A, 0.0);
  EXPECT_EQ(Iy, 0.0);
}

TEST(ElasticValues, NormalStressAndShearRun) {
  double sigma;
  // 100 kN and 10 kNm on 30 x 60: the top edge is free of stress.
  Stb_Calc_Normalspannung(0, 60, 30, 0, 0, 0, 0, 100.0, 10.0, 0.0, 0.0, 0.0, &sigma);
  // N gives 10 * 100 / 1800 = 0.556 and M gives 1000 * 10 * 30 / 540000 = 0.556; they cancel at
  // depth 0 and add up to 1.11 at depth 60.
  EXPECT_NEAR(sigma, 0.0, 1e-12);
  Stb_Calc_Normalspannung(0, 60, 30, 0, 0, 0, 0, 100.0, 10.0, 0.0, 0.0, 60.0, &sigma);
  EXPECT_NEAR(sigma, 2.0 * 10.0 * 100.0 / 1800.0, 1e-12);
  EXPECT_EQ(Stb_Calc_Normalspannung(4, 60, 30, 0, 0, 0, 0, 1, 1, 0, 0, 0, &sigma), 0);
  double s1, s2, tau, sum;
  // Rectangle: the largest shear stress 1.5 V/A at the centroid.
  Stb_Calc_Schubspannungsverlauf(0, 60, 30, 0, 0, 0, 0, 0.0, 0.0, 180.0, &s1, &s2, &tau, &sum);
  // The factor 15 is 1.5 times 10 for kN/cm² to N/mm²: 15 * 180 / 1800 = 1.5. In pure shear the
  // principal stresses are +tau and -tau, and the last output is the distance between them.
  EXPECT_NEAR(tau, 15.0 * 180.0 / 1800.0, 1e-12);
  EXPECT_NEAR(s1, tau, 1e-12);
  EXPECT_NEAR(s2, -tau, 1e-12);
  EXPECT_NEAR(sum, 2.0 * tau, 1e-12);
  // Solid circle 1.5 V/A, ring 2 V/A.
  const double A = M_PI * 400.0;
  Stb_Calc_Schubspannungsverlauf(3, 20, 0, 0, 0, 0, 0, 0.0, 0.0, 100.0, &s1, &s2, &tau, &sum);
  EXPECT_NEAR(tau, 15.0 * 100.0 / A, 1e-12);
  const double Ar = M_PI * (400.0 - 100.0);
  Stb_Calc_Schubspannungsverlauf(3, 20, 20, 10, 0, 0, 0, 0.0, 0.0, 100.0, &s1, &s2, &tau, &sum);
  EXPECT_NEAR(tau, 20.0 * 100.0 / Ar, 1e-12);
  // Compression with bending: principal stresses of the extreme fibres.
  Stb_Calc_Schubspannungsverlauf(0, 60, 30, 0, 0, 0, 0, -900.0, 54.0, 0.0, &s1, &s2, &tau, &sum);
  // -5 from the force and -3 from the moment make -8 at the compressed edge.
  EXPECT_NEAR(s2, -10.0 * 900.0 / 1800.0 - 1000.0 * 54.0 * 30.0 / 540000.0, 1e-12);
  double out[4];
  // The return value runs opposite to Stb_Calc_Normalspannung: 0 for a rectangle, 1 for shape 4.
  // The negative shear force still gives a positive stress.
  EXPECT_EQ(Stb_Calc_Schubspannung_Max(0, 60, 30, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 0.0, 0.0, -180.0,
                                       &out[0], &out[1], &out[2], &out[3]),
            0);
  EXPECT_NEAR(out[2], 1.5, 1e-12);
  EXPECT_EQ(Stb_Calc_Schubspannung_Max(4, 60, 30, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 0.0, 0.0, 1.0,
                                       &out[0], &out[1], &out[2], &out[3]),
            1);
}

TEST(ElasticValues, UncrackedCheckAgainstTheLimit) {
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Strip(&s.set);
  r.b_w = 30.0;
  r.h = 60.0;
  r.A_c = 1800.0;
  r.check_mode = -1;
  // Uniform compression: |sigma_2| = 10 |N| / A against fcd eta1 alpha_ct = 17.
  r.N = -(17.0 + 0.005) * 1800.0 / 10.0;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r), 0);
  EXPECT_NEAR(r.V_Rd_max, 17.0, 1e-12);
  EXPECT_NEAR(r.dF_td, 17.0, 1e-12);  // within 0.01 the limit is reported
  // 17.02 is beyond the tolerance of 0.01, so the call returns 9 and reports the actual stress
  // instead of the limit.
  r.N = -(17.0 + 0.02) * 1800.0 / 10.0;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r), 9);
  EXPECT_NEAR(r.dF_td, 17.02, 1e-9);
  r.N = -10.0 * 180.0;
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r), 0);
  EXPECT_NEAR(r.dF_td, 10.0, 1e-12);
  // The limit drops to 0.5 * 17 = 8.5, below the unchanged stress of 10.
  r.alpha_ct = 0.5;  // the factor on the limit
  EXPECT_EQ(Stb_Calc_Querkraft_Torsion_Bemessung(1, &r), 9);
}

TEST(ShearSide, ColumnStirrups) {
  // 14 mm bars: two legs of 6 mm and the 12 d_s bound.
  EXPECT_NEAR(Stb_Calc_Stuetzenbuegel(14.0, 0, 30.0, 30.0, 0, 10.0), 0.5654866776461629 / 0.168,
              1e-12);
  // The spacing is 14.4 cm, not 12 * 1.0 = 12 cm: a 10 mm bar is treated like one of 12 mm.
  EXPECT_NEAR(Stb_Calc_Stuetzenbuegel(10.0, 0, 30.0, 30.0, 0, 10.0), 0.5654866776461629 / 0.144,
              1e-12);
  // 25 mm: legs of d_s/4, spacing by the column and 30 cm.
  const double leg = 0.625;
  // The smaller side, 25 cm, governs because 12 d_s would allow 30 cm.
  EXPECT_NEAR(Stb_Calc_Stuetzenbuegel(25.0, 0, 25.0, 40.0, 0, 10.0), M_PI / 2.0 * leg * leg / 0.25,
              1e-12);
  // Bundles of large bars: two legs of 12 mm.
  EXPECT_NEAR(Stb_Calc_Stuetzenbuegel(32.0, 1, 50.0, 50.0, 0, 10.0), 2.2619467105846516 / 0.3,
              1e-12);
  // A column wider than 100 L: the spacing times 0.6.
  EXPECT_NEAR(Stb_Calc_Stuetzenbuegel(25.0, 0, 120.0, 120.0, 3, 1.0),
              M_PI / 2.0 * leg * leg / (0.01 * 30.0 * 0.6), 1e-12);
}

TEST(ShearSide, MinimumShearReinforcementRatio) {
  Nad_EC2_Params en{}, de{};
  Nad_Init_EC2_Defaults(4, &en);
  Nad_Init_EC2_German_Defaults(&de);
  EXPECT_EQ(Stb_Calc_Mindestbewehrungsgrad_Querkraft(0, 30.0, 2.9, 500.0, &en), 0.0);
  // A zero steel strength gives a ratio of 0 rather than a division by zero.
  EXPECT_EQ(Stb_Calc_Mindestbewehrungsgrad_Querkraft(1, 30.0, 2.9, 0.0, &en), 0.0);
  EXPECT_NEAR(Stb_Calc_Mindestbewehrungsgrad_Querkraft(3, 30.0, 2.9, 500.0, &en),
              0.15 * 2.9 / 500.0, 1e-15);
  // This mode works from fck, the others here from fctm.
  EXPECT_NEAR(Stb_Calc_Mindestbewehrungsgrad_Querkraft(4, 30.0, 2.9, 500.0, &en),
              0.08 * std::sqrt(30.0) / 500.0, 1e-15);
  EXPECT_NEAR(Stb_Calc_Mindestbewehrungsgrad_Querkraft(21, 30.0, 2.9, 500.0, &de),
              0.16 * 2.9 / 500.0, 1e-15);
  EXPECT_NEAR(Stb_Calc_Mindestbewehrungsgrad_Querkraft(1, 30.0, 2.9, 500.0, &de),
              de.rho_w_min * 2.9 / 500.0, 1e-15);
}

TEST(ShearSide, ConcreteShearStress) {
  Set s(Family::DIN2008);
  int flag = -1;
  // d = 100 mm takes k = 2; rho 0.5 %.
  double v = Stb_Calc_VRdc_Spannung(&s.set, 1, 200.0, 1000.0, 1000.0, &flag);
  // The second argument 1 admits the minimum value: 0.035 * sqrt(k³ fck) = 0.542 exceeds the 0.493
  // from the reinforcement ratio, and the flag reports that it governs.
  EXPECT_NEAR(v, 0.035 * std::sqrt(8.0 * 30.0), 1e-12);
  EXPECT_EQ(flag, 0x10000);
  v = Stb_Calc_VRdc_Spannung(&s.set, 0, 100.0, 1000.0, 500.0, &flag);
  // Without the minimum the ratio formula stands, with 100 * 0.005 * 30 = 15 under the root, and
  // the flag is cleared again.
  EXPECT_NEAR(v, 0.1 * 2.0 * std::cbrt(15.0), 1e-12);
  EXPECT_EQ(flag, 0);
  // The ratio stops at 2 per cent.
  EXPECT_NEAR(Stb_Calc_VRdc_Spannung(&s.set, 0, 200.0, 1000.0, 1e6, &flag),
              0.1 * 2.0 * std::cbrt(60.0), 1e-12);
}

TEST(ShearSide, ResistanceOfAnUncrackedSection) {
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Strip(&s.set);
  EXPECT_EQ(Stb_Calc_Querkraft_Ungerissen(&r), 9);  // reinforced: not applicable
  r.A_sl = 0.0;
  r.xi = 0.0;
  r.N = -100.0;
  r.V = 1.0;
  EXPECT_EQ(Stb_Calc_Querkraft_Ungerissen(&r), 0);
  const double f = 0.7 * fctm / 1.8;  // below 2.7/1.8
  const double sigma = -0.4;
  // The lever arm is 2/3 of the full depth since xi = 0. The root of 1.528 * 1.128 is 1.313, which
  // gives about 218.8 kN.
  EXPECT_NEAR(r.V_Rd_ct[0], 1000.0 * (2.0 / 3.0 * 250.0) * std::sqrt((f - sigma) * f) / 1000.0,
              1e-9);
  EXPECT_NEAR(r.z, 2.0 / 3.0 * 25.0, 1e-12);
  EXPECT_NEAR(r.f_ctd, f, 1e-12);
  // EC2: a compression beyond sigma_lim reduces the radicand.
  Set e(Family::EN_Recommended);
  Stb_Shear_Record q = Strip(&e.set);
  q.A_sl = 0.0;
  q.xi = 0.0;
  q.N = -2500.0;  // sigma_cd = -10 N/mm²
  q.V = 1.0;
  EXPECT_EQ(Stb_Calc_Querkraft_Ungerissen(&q), 0);
  const double fe = 0.85 * 0.7 * fctm / 1.5;
  const double lim = fcd - 2.0 * std::sqrt(fe * (fe + fcd));
  // lim is about 7.86, so the excess term is 1.07 and the radicand falls from 12.83 to 11.68.
  const double ex = (10.0 - lim) / 2.0;
  EXPECT_NEAR(q.V_Rd_ct[0],
              1000.0 * (2.0 / 3.0 * 250.0) * std::sqrt((fe + 10.0) * fe - ex * ex) / 1000.0, 1e-9);
  // A compression zone cuts the section.
  q.xi = 0.5;
  EXPECT_EQ(Stb_Calc_Querkraft_Ungerissen(&q), 0x2000);
  // With d = 20 and xi = 0.5 the compression zone and the rest of d are both 10 cm, so this case
  // does not show which of them z uses.
  EXPECT_NEAR(q.z, 2.0 / 3.0 * 10.0, 1e-12);
}

TEST(ShearSide, ShearForceOfAGivenReinforcement) {
  Set s(Family::DIN2008);
  Stb_Shear_Record r = Strip(&s.set);
  r.theta = 45.0;
  r.z = 18.0;
  EXPECT_NEAR(Stb_Calc_Querkrafttragfaehigkeit_Bewehrung(&r, 10.0, 0), 0.001 * 10.0 * fywd * 18.0,
              1e-9);
  // The formula would give about 0.004 kN; so small a reinforcement counts as none.
  EXPECT_EQ(Stb_Calc_Querkrafttragfaehigkeit_Bewehrung(&r, 0.0005, 0), 0.0);
  r.stirrup_steel = 5;
  EXPECT_NEAR(Stb_Calc_Querkrafttragfaehigkeit_Bewehrung(&r, 10.0, 0),
              0.001 * 10.0 * 580.0 / 1.15 * 18.0, 1e-9);
  r.stirrup_steel = 14;
  // -1 marks a steel that is not accepted, as distinct from a capacity of 0.
  EXPECT_EQ(Stb_Calc_Querkrafttragfaehigkeit_Bewehrung(&r, 10.0, 0), -1.0);
  r.stirrup_steel = 4;
  // At an interface: 1.2 mu sin alpha + cos alpha.
  const double mu = s.set.ec2->joint_mu[2];
  // The interface value contains no lever arm z, hence the factor 0.1 instead of 0.001.
  EXPECT_NEAR(Stb_Calc_Querkrafttragfaehigkeit_Bewehrung(&r, 10.0, 1), 0.1 * 10.0 * fywd * 1.2 * mu,
              1e-9);
  // Both sets live at once and share the norm edition; this works because both select edition 0.
  Set e(Family::EN_Recommended);
  Stb_Shear_Record q = Strip(&e.set);
  EXPECT_NEAR(Stb_Calc_Querkrafttragfaehigkeit_Bewehrung(&q, 10.0, 1),
              0.1 * 10.0 * fywd * e.set.ec2->joint_mu[2], 1e-9);
  // The old code has no such capacity.
  e.set.norm_code = 0;
  // The record holds a pointer to the set, so the changed norm_code takes effect without
  // rebuilding q.
  EXPECT_EQ(Stb_Calc_Querkrafttragfaehigkeit_Bewehrung(&q, 10.0, 0), -1.0);
}

}  // namespace
