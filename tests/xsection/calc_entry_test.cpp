// Calculation entry and modes against the closed forms of the
// parabola-rectangle block (area factor α_R and centroid factor k_a of an
// edge strain), the uniform ultimate states and a second method (the
// capacity of the reinforcement that mode 4 designed).
#include "xsection/calc_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fixtures.h"

namespace {

using namespace xsection_test;

constexpr double kFcd = 17500.0;  // the built-in "B25"
constexpr double kFy = 500000.0;  // the built-in "BSt 500 S", limit 5 mm/m

// Published relations of the parabola-rectangle block, edge strain ε (‰).
double Alpha_R(double e) {
  return e <= 2.0 ? e / 2.0 - e * e / 12.0 : (3.0 * e - 2.0) / (3.0 * e);
}
double K_A(double e) {
  return e <= 2.0 ? (8.0 - e) / (4.0 * (6.0 - e))
                  : (e * (3.0 * e - 4.0) + 2.0) / (2.0 * e * (3.0 * e - 2.0));
}

// A 1 m wide, 0.5 m deep rectangle (y 0..1, z 0..0.5) of "B25", with bars
// of "BSt 500 S" at the given depths (two per depth, at y 0.25 and 0.75).
// Calc selects it with moments about the centroid unless told otherwise.
struct Section {
  Model_Ptr model = New_Model();
  Xmq_Group* bars = nullptr;
  explicit Section(std::initializer_list<double> depths = {}, double area = 0.001) {
    Xmq_Stress_Strain_Law* concrete = Add_Builtin(model.get(), "B25");
    Add_Boundary(model.get(), Add_Area(model.get(), concrete), Rectangle(0.0, 0.0, 1.0, 0.5));
    if (depths.size() == 0) return;
    std::vector<double> yza;
    for (double z : depths) yza.insert(yza.end(), {0.25, z, area, 0.75, z, area});
    bars = Add_Bars(model.get(), Add_Builtin(model.get(), "BSt 500 S"), yza);
  }
  Xmq_Result Calc(int mode, std::initializer_list<double> input, int selection = 1) {
    Xmq_Set_Aktuellen_Querschnitt(nullptr, nullptr, 0.0, model.get(), selection, 1);
    std::vector<double> in(input);
    in.resize(6, 0.0);
    Xmq_Result r;
    EXPECT_EQ(Xmq_Calc_Querschnitt(mode, in.data(), &r), 1);
    return r;
  }
};

TEST(CalcEntry, SectionForcesOfAPlane) {
  Section s;
  // θ 90°: strain along z; −3.5 at the top fibre, 0 at the bottom fibre.
  const Xmq_Result r = s.Calc(1, {90.0, -3.5, 0.0, 0.0});
  const double n = -Alpha_R(3.5) * kFcd * 1.0 * 0.5;
  EXPECT_NEAR(r.n, n, 1e-6 * std::fabs(n));
  EXPECT_NEAR(r.my, n * (K_A(3.5) * 0.5 - 0.25), 1e-3);  // about the centroid
  EXPECT_NEAR(r.mz, 0.0, 1e-6);
  EXPECT_NEAR(r.theta_deg, 90.0, 1e-12);
  EXPECT_NEAR(r.eps0, -3.5, 1e-12);
  EXPECT_NEAR(r.eps_c_min, -3.5, 1e-12);
  EXPECT_NEAR(r.eps_c_max, 0.0, 1e-12);
  EXPECT_NEAR(r.eps_s_min, -3.5, 1e-12);  // no steel: the concrete values
  EXPECT_NEAR(r.axis_deg, 180.0, 1e-9);
  EXPECT_NEAR(r.axis_y, 0.0, 1e-12);
  EXPECT_NEAR(r.axis_z, 0.5, 1e-12);
  // The four corners: the start nodes of the boundary edges.
  const double eps[4] = {-3.5, -3.5, 0.0, 0.0}, sigma[4] = {-kFcd, -kFcd, 0.0, 0.0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(r.eps[i], eps[i], 1e-12) << i;
    EXPECT_NEAR(r.sigma[i], sigma[i], 1e-9) << i;
  }
  EXPECT_EQ(r.eps[4], 0.0);
}

TEST(CalcEntry, ResultantsOfAReinforcedSection) {
  Section s({0.45});
  // −3.5 at the top concrete fibre, 5.0 at the steel (kind 1.0).
  const Xmq_Result r = s.Calc(5, {90.0, -3.5, 5.0, 1.0});
  const double x = 3.5 / 8.5 * 0.45;
  const double fc = -Alpha_R(3.5) * kFcd * x;
  EXPECT_NEAR(r.n, 0.002 * kFy, 1e-6);  // F_t at (0.5, 0.45)
  EXPECT_NEAR(r.my, 0.5, 1e-12);
  EXPECT_NEAR(r.mz, 0.45, 1e-12);
  EXPECT_NEAR(r.factor, fc, 1e-6 * std::fabs(fc));  // F_c
  EXPECT_NEAR(r.aux, 0.5, 1e-9);
  EXPECT_NEAR(r.theta_deg, K_A(3.5) * x, 1e-6);
  EXPECT_NEAR(r.axis_deg, 0.45 - K_A(3.5) * x, 1e-6);  // lever arm
  EXPECT_NEAR(r.axis_y, x, 1e-12);                     // compression depth
  EXPECT_NEAR(r.axis_z, 0.45, 1e-12);                  // effective depth
  EXPECT_EQ(r.work, 0.0);
  EXPECT_EQ(r.eps_s_min, 0.0);
  EXPECT_EQ(r.eps_c_min, 0.0);
  EXPECT_EQ(r.eps_c_max, 0.0);
  // A plane without strain: both resultants 0, lever arm 0, success.
  const Xmq_Result zero = s.Calc(5, {90.0, 0.0, 0.0, 1.0});
  EXPECT_EQ(zero.axis_deg, 0.0);
}

// Planes without a change of sign: the missing point is taken at the
// origin. Strain along z (neutral axis at 180°), ε(z) = e1 + (e2 − e1)·z/0.45.
TEST(CalcEntry, ResultantsOfPlanesOfOneSign) {
  Section s({0.45});
  // All compression, −3.5 at the top and −1.0 at the steel: zero at
  // z = 0.63; the most compressed point (0, 0), the stretched one (0, 0).
  const Xmq_Result c = s.Calc(5, {90.0, -3.5, -1.0, 1.0});
  EXPECT_EQ(c.n, 0.0);  // no tension
  EXPECT_LT(c.factor, 0.0);
  EXPECT_EQ(c.axis_deg, 0.0);  // no lever arm with one resultant
  EXPECT_NEAR(c.axis_y, 0.63, 1e-9);
  EXPECT_NEAR(c.axis_z, 0.0, 1e-12);
  // All tension, 1.0 at the top and 5.0 at the steel: zero at z = −0.1125;
  // the compressed point (0, 0), the stretched one the first bar (0.25, 0.45).
  const Xmq_Result t = s.Calc(5, {90.0, 1.0, 5.0, 1.0});
  EXPECT_NEAR(t.n, 0.002 * kFy, 1e-6);
  EXPECT_EQ(t.factor, 0.0);  // no compression
  EXPECT_NEAR(t.axis_y, -0.1125, 1e-9);
  EXPECT_NEAR(t.axis_z, 0.45, 1e-12);
  EXPECT_EQ(t.work, 0.0);
  EXPECT_EQ(t.eps_c_max, 0.0);
}

TEST(CalcEntry, StrainStateRecoversThePlane) {
  Section s({0.05, 0.45});
  const Xmq_Result forces = s.Calc(1, {90.0, -1.5, 1.2, 1.0}, 1);
  ASSERT_NE(forces.n, 0.0);
  // Moments about the centroid: the model selected with mode 1.
  const Xmq_Result r = s.Calc(2, {forces.n, forces.my, forces.mz}, 1);
  EXPECT_NEAR(r.eps0, forces.eps0, 1e-5);
  EXPECT_NEAR(r.theta_deg, 90.0, 1e-4);
  EXPECT_NEAR(r.n, forces.n, 1e-3);
  EXPECT_NEAR(r.my, forces.my, 1e-3);
  EXPECT_NEAR(r.centroid_z, 0.25, 1e-12);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(r.eps[i], forces.eps[i], 1e-5) << i;
  // Moments about the origin give the same plane.
  const Xmq_Result o =
      s.Calc(2, {forces.n, forces.my + 0.25 * forces.n, forces.mz - 0.5 * forces.n}, 0);
  EXPECT_NEAR(o.eps0, forces.eps0, 1e-5);
  EXPECT_NEAR(o.input[1], forces.my, 1e-9);
}

TEST(CalcEntry, CapacityOfPureCompression) {
  Section s;
  const Xmq_Result r = s.Calc(3, {-1000.0, 0.0, 0.0});
  EXPECT_NEAR(r.factor, kFcd * 0.5 / 1000.0, 1e-4);
  EXPECT_NEAR(r.n, -1000.0, 1e-3);
  EXPECT_NEAR(r.my, 0.0, 1e-3);
}

TEST(CalcEntry, ReinforcementFactorInTension) {
  Section s({0.05, 0.45});
  const Xmq_Stabflaeche designed = {1, 1.0};
  Xmq_Set_Gruppen_Stabflaeche(s.bars, &designed);
  // A_s = 0.004 m²; at the uniform limit strain 5 the steel carries fy:
  // f · 0.004 · 500000 = γ · 1000.
  struct Case {
    double gamma, start_ratio, f;
  };
  const Case cases[] = {
      {1.0, 0.0, 0.5},    // the solve
      {1.0, 1.0, 0.5},    // the direct step from f0 = 1.25
      {0.0, 0.0, 0.875},  // γ by the steel strain 5: 1.75
      {1.5, 0.0, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gamma + 10 * c.start_ratio);
    const Xmq_Result r = s.Calc(4, {1000.0, 0.0, 0.0, c.gamma, c.start_ratio, 0.1});
    EXPECT_NEAR(r.reinforcement, c.f, 2e-3 * c.f);
    EXPECT_NEAR(r.factor, c.gamma > 0.0 ? c.gamma : 1.75, 2e-3);
    EXPECT_NEAR(r.n, 1000.0, 2.0);
  }
  // The upper bound not reached: f_max = 0.5 · 100 · 0.001 = 0.05.
  const Xmq_Result short_of = s.Calc(4, {1000.0, 0.0, 0.0, 1.0, 0.0, 0.001});
  EXPECT_NEAR(short_of.reinforcement, 0.05, 1e-12);
  EXPECT_LT(short_of.factor, 0.2);
}

TEST(CalcEntry, DesignedBendingReinforcementHasTheRequiredCapacity) {
  Section s({0.45});
  const Xmq_Stabflaeche designed = {1, 1.0};
  Xmq_Set_Gruppen_Stabflaeche(s.bars, &designed);
  const Xmq_Result r = s.Calc(4, {0.0, 300.0, 0.0, 1.0, 0.0, 1.0}, 1);
  ASSERT_GT(r.reinforcement, 0.0);
  EXPECT_NEAR(r.factor, 1.0, 2e-3);
  // Second method: the capacity of the designed bars at law factor 1.
  const Xmq_Stabflaeche scaled = {1, r.reinforcement};
  Xmq_Set_Gruppen_Stabflaeche(s.bars, &scaled);
  const Xmq_Result check = s.Calc(3, {0.0, 300.0, 0.0}, 1);
  EXPECT_NEAR(check.factor, 1.0, 2e-3);
  // By hand: steel at its limit 5 ‰, concrete edge strain ε_c from
  // α_R fcd x (d − k_a x) = 300 with x = ε_c/(ε_c + 5)·d: ε_c = 1.182516 ‰,
  // x = 0.086070 m, F_c = 715.053 kN = A_s fy, A_s = 0.0014301 m² (f =
  // A_s/0.002).
  EXPECT_NEAR(r.reinforcement, 0.0014301063 / 0.002, 1e-3);
}

TEST(CalcEntry, SafetyFactorByTheSteelStrain) {
  Section s({0.45});
  struct Case {
    double eps_s, gamma;
  };
  for (const Case& c : {Case{-1.0, 2.1}, Case{0.0, 2.1}, Case{1.5, 2.1 - 0.175}, Case{3.0, 1.75},
                        Case{4.0, 1.75}}) {
    const Xmq_Plane plane = Plane_Of(c.eps_s, 0.0, 0.0);
    double gamma = -1.0;
    EXPECT_EQ(Xmq_Calc_Sicherheitsbeiwert(s.model.get(), &plane, 0.0, &gamma, nullptr), 1);
    EXPECT_NEAR(gamma, c.gamma, 1e-12) << c.eps_s;
  }
  const Xmq_Plane plane = Plane_Of(1.0, 0.0, 0.0);
  double gamma = 0.0;
  Xmq_Strain_Range range{};
  EXPECT_EQ(Xmq_Calc_Sicherheitsbeiwert(s.model.get(), &plane, 1.3, &gamma, &range), 1);
  EXPECT_EQ(gamma, 1.3);
  EXPECT_EQ(range.s_max, 1.0);
}

TEST(CalcEntry, SectionPointsOfCirclesAndManyBars) {
  Section s;
  Model_Ptr m = New_Model();
  Add_Circle(m.get(), Add_Builtin(m.get(), "B25"), 2.0, 1.0, 0.4);
  Xmq_Set_Aktuellen_Querschnitt(nullptr, nullptr, 0.0, m.get(), 0, 1);
  const double in[4] = {0.0, -1.0, 1.0, 0.0};  // strain (y − 2)/0.4 mm/m
  Xmq_Result r;
  Xmq_Calc_Querschnitt(1, in, &r);
  const double phi = 2.0 * std::numbers::pi / 32.0;
  EXPECT_NEAR(r.eps[0], std::sqrt(phi / std::sin(phi)), 1e-9);
  EXPECT_NEAR(r.eps[8], 0.0, 1e-9);
  EXPECT_NEAR(r.eps[16], -std::sqrt(phi / std::sin(phi)), 1e-9);
  EXPECT_EQ(r.eps[32], 0.0);

  // 300 bars: the first 256 are reported.
  std::vector<double> yza;
  for (int i = 0; i < 300; ++i) yza.insert(yza.end(), {0.001 * i, 0.1, 1e-6});
  Add_Bars(s.model.get(), Add_Builtin(s.model.get(), "BSt 500 S"), yza);
  const Xmq_Result many = s.Calc(1, {0.0, -1.0, 1.0, 0.0});
  EXPECT_NE(many.n, 0.0);
  EXPECT_NE(many.eps[255], 0.0);
}

TEST(CalcEntry, FailuresClearTheResult) {
  Section s;
  Xmq_Result r = s.Calc(7, {1.0, 1.0, 1.0});
  EXPECT_EQ(r.n, 0.0);
  EXPECT_EQ(r.input[0], 0.0);
  // A strain state far beyond the capacity fails.
  r = s.Calc(2, {-1e6, 0.0, 0.0});
  EXPECT_EQ(r.n, 0.0);
  EXPECT_EQ(r.eps0, 0.0);
  Xmq_Clear_Aktuellen_Querschnitt();
  const double in[6] = {-1000.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  EXPECT_EQ(Xmq_Calc_Querschnitt(3, in, &r), 1);
  EXPECT_EQ(r.factor, 0.0);
}

}  // namespace
