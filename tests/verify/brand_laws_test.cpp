// Material behaviour at high temperature: the reduction factors of
// EN 1992-1-2 Tables 3.1, 3.2a and 3.2b, the formula branches and the
// thermal strains (EN 1992-1-2 3.3.1 and 3.4).
#include <gtest/gtest.h>

#include <cmath>

#include "verify/brand.h"

TEST(BrandLaws, ConcreteFactorsOfTable3_1) {
  // k_c of EN 1992-1-2 Table 3.1 at its grid points and between them.
  struct Case {
    int kind;
    double theta, kc;
  } cases[] = {{0, 20, 1.0},   {0, 100, 1.0},  {0, 200, 0.95}, {0, 500, 0.6},  {0, 700, 0.3},
               {0, 1100, 0.01}, {0, 450, 0.675}, {1, 200, 0.97}, {1, 500, 0.74}, {1, 800, 0.27},
               {1, 650, 0.515}, {0, 10, 1.0},   {0, 1200, 0.0}, {1, 1500, 0.0}};
  for (const Case& c : cases) {
    double kc = -1;
    Brand_Get_Concrete_Factors(c.theta, c.kind, 0, 0, &kc, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NEAR(kc, c.kc, 1e-12) << c.kind << " " << c.theta;
  }
  // ε_c1 and ε_cu1 in ‰, ending with 0 at 1200 °C.
  double e1, ecu, kct;
  Brand_Get_Concrete_Factors(500, 0, 0, 0, nullptr, &kct, &e1, &ecu, nullptr);
  EXPECT_NEAR(e1, 15.0, 1e-9);
  EXPECT_NEAR(ecu, 32.5, 1e-9);
  EXPECT_NEAR(kct, 0.2, 1e-12);  // 1 - 0.002·(500 - 100)
  Brand_Get_Concrete_Factors(1250, 0, 0, 0, nullptr, &kct, &e1, &ecu, nullptr);
  EXPECT_EQ(e1, 0.0);
  EXPECT_EQ(ecu, 0.0);
  EXPECT_EQ(kct, 0.0);
  // High-strength classes (Table 6.1N) and the older rules.
  EXPECT_NEAR(Brand_Get_kc(0, 1, 0, 100), 0.9, 1e-12);
  EXPECT_NEAR(Brand_Get_kc(0, 3, 0, 400), 0.45, 1e-12);
  EXPECT_EQ(Brand_Get_kc(0, 4, 0, 400), 0.0);
  EXPECT_NEAR(Brand_Get_kc(0, 0, 1, 100), 0.95, 1e-12);
  // Formula rule set: both branches meet at 0.8 at 400 °C.
  EXPECT_NEAR(Brand_Get_kc(0, 0, 2, 400), 0.8, 1e-12);
  EXPECT_NEAR(Brand_Get_kc(0, 0, 2, 400.0001), 0.8, 1e-6);
  EXPECT_EQ(Brand_Get_kc(0, 0, 2, 950), 0.0);
}

TEST(BrandLaws, SteelFactorsOfTables3_2) {
  // k_s, k_p and k_E of EN 1992-1-2 Table 3.2a (class N, hot-rolled and
  // cold-worked) and 3.2b (class X).
  double ks, kp, kE;
  Brand_Get_Steel_Factors(500, 0, 0, 0, 0, &ks, &kp, &kE, nullptr);
  EXPECT_NEAR(ks, 0.78, 1e-12);
  EXPECT_NEAR(kp, 0.36, 1e-12);
  EXPECT_NEAR(kE, 0.60, 1e-12);
  Brand_Get_Steel_Factors(600, 1, 0, 0, 0, &ks, &kp, &kE, nullptr);
  EXPECT_NEAR(ks, 0.40, 1e-12);
  EXPECT_NEAR(kp, 0.26, 1e-12);
  EXPECT_NEAR(kE, 0.24, 1e-12);
  Brand_Get_Steel_Factors(450, 0, 0, 0, 1, &ks, &kp, &kE, nullptr);
  EXPECT_NEAR(ks, 0.80, 1e-12);
  EXPECT_NEAR(kp, 0.605, 1e-12);
  EXPECT_NEAR(kE, 0.675, 1e-12);
  // Class X of the older rules: k_s from the hot-rolled table.
  Brand_Get_Steel_Factors(450, 0, 1, 0, 1, &ks, nullptr, nullptr, nullptr);
  EXPECT_NEAR(ks, 0.89, 1e-12);
  // Formula mode: k_s = k_p; EN 1992-1-2 4.2.4.3 gives 0.7 at 400, 0.57 at 500, 0.1 at 700 °C.
  for (auto [theta, k] : {std::pair{100.0, 1.0}, {400.0, 0.7}, {500.0, 0.57}, {700.0, 0.1}, {1300.0, 0.0}}) {
    Brand_Get_Steel_Factors(theta, 0, 0, 1, 0, &ks, &kp, nullptr, nullptr);
    EXPECT_NEAR(ks, k, 1e-12);
    EXPECT_EQ(ks, kp);
  }
  Brand_Get_Steel_Factors(650, 0, 1, 1, 0, &ks, &kp, nullptr, nullptr);
  EXPECT_NEAR(ks, 0.1, 1e-12);
  // Steel thermal strain (EN 1992-1-2 3.4(2)) in ‰.
  double eth;
  Brand_Get_Steel_Factors(500, 0, 0, 0, 0, nullptr, nullptr, nullptr, &eth);
  EXPECT_NEAR(eth, (-2.416e-4 + 1.2e-5 * 500 + 0.4e-8 * 500 * 500) * 1000, 1e-9);
  Brand_Get_Steel_Factors(800, 0, 0, 0, 0, nullptr, nullptr, nullptr, &eth);
  EXPECT_NEAR(eth, 11.0, 1e-12);
  Brand_Get_Steel_Factors(1000, 0, 0, 0, 0, nullptr, nullptr, nullptr, &eth);
  EXPECT_NEAR(eth, 13.8, 1e-9);
}

TEST(BrandLaws, TablesAndInverse) {
  EXPECT_EQ(Brand_Interpolate_Table(Brand_Table_kc_Siliceous, -50), 1.0);
  EXPECT_EQ(Brand_Interpolate_Table(Brand_Table_kE_Class_X, 1200), 0.0);
  EXPECT_EQ(Brand_Interpolate_Table(Brand_Table_eps_c1, 1300), 0.0);
  EXPECT_NEAR(Brand_Get_Temperature_For_Factor(Brand_Table_kc_Siliceous, 1.0), 100.0, 1e-12);
  EXPECT_NEAR(Brand_Get_Temperature_For_Factor(Brand_Table_kc_Siliceous, 0.0), 1200.0, 1e-12);
  EXPECT_NEAR(Brand_Get_Temperature_For_Factor(Brand_Table_kc_Siliceous, 0.7344), 410.4, 1e-9);
  EXPECT_NEAR(Brand_Get_Temperature_For_Factor(Brand_Table_kc_Siliceous, 1.5), 20.0, 1e-12);
  // The inverse of the forward look-up.
  for (double theta : {150.0, 333.0, 777.0}) {
    const double k = Brand_Interpolate_Table(Brand_Table_kc_Calcareous, theta);
    EXPECT_NEAR(Brand_Get_Temperature_For_Factor(Brand_Table_kc_Calcareous, k), theta, 1e-9);
  }
}

TEST(BrandLaws, ConcreteThermalStrain) {
  // EN 1992-1-2 3.3.1: siliceous -1.8e-4 + 9e-6 θ + 2.3e-11 θ³ up to 700 °C, then 14e-3.
  EXPECT_NEAR(Brand_Get_Thermal_Strain(500, 0), 7.195e-3, 1e-9);
  EXPECT_EQ(Brand_Get_Thermal_Strain(700, 0), 14e-3);
  EXPECT_NEAR(Brand_Get_Thermal_Strain(500, 1), -1.2e-4 + 3e-3 + 1.4e-11 * 1.25e8, 1e-12);
  EXPECT_EQ(Brand_Get_Thermal_Strain(900, 1), 12e-3);
  EXPECT_NEAR(Brand_Get_Thermal_Strain(520, 2), 4e-3, 1e-12);
  EXPECT_EQ(Brand_Get_Thermal_Strain(10, 0), 0.0);
  EXPECT_EQ(Brand_Get_Thermal_Strain(500, 3), 0.0);
  EXPECT_EQ(Brand_Scale_Compression_Strain(2.0), -0.004);
  EXPECT_EQ(Brand_Scale_Compression_Strain(-2.0), 0.0);
}
