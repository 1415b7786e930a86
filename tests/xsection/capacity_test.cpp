// Ultimate capacity against hand calculations: pure compression of concrete,
// tension of bars, bending of a reinforced rectangle; the load scaling, the
// strain-state fallback through it, and the status of a result that the
// bracketing search takes from its lower bracket after the pass limit.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.h"
#include "xsection/capacity.h"
#include "xsection/strain_limits.h"

namespace {

using namespace xsection_test;

// Rectangle 0.5 deep (y) by 0.3 wide (z) of "B25"; optional bars of 5 cm² each
// at y = 0.2 (d = 0.45 from the edge y = -0.25).
Model_Ptr Beam(bool bars) {
  auto m = New_Model();
  Add_Boundary(m.get(), Add_Area(m.get(), Add_Builtin(m.get(), "B25")),
               Rectangle(-0.25, -0.15, 0.25, 0.15));
  if (bars)
    Add_Bars(m.get(), Add_Builtin(m.get(), "BSt 500 SA"), {0.2, -0.1, 5e-4, 0.2, 0.1, 5e-4});
  return m;
}

const Xmq_Solver_Control kTight = {1e-8, 100};

TEST(Capacity, PureCompressionOfConcrete) {
  auto m = Beam(false);
  const double load[4] = {-1000, 0, 0, 0};
  Xmq_Capacity_Result r{};
  ASSERT_EQ(Xmq_Calc_Traglast(m.get(), load, 1.0, &kTight, &r, 0), 1);
  EXPECT_NEAR(r.factor, 17500 * 0.15 / 1000, 1e-6);
  EXPECT_NEAR(r.forces[0], -17500 * 0.15, 1e-3);
  EXPECT_EQ(r.status, 0);
  // The ultimate plane keeps the rectangle near the plateau (-3.5 .. -2);
  // its utilisation is 1.
  for (double y : {-0.25, 0.25})
    for (double z : {-0.15, 0.15}) {
      const double e = r.eps0 + r.kappa * (std::cos(r.theta) * y + std::sin(r.theta) * z);
      EXPECT_GE(e, -3.5 - 1e-9);
      EXPECT_LE(e, -2.0 + 1e-3);
    }
  double u[3];
  Xmq_Calc_Dehnungsausnutzung(m.get(), &r, u);
  EXPECT_NEAR(u[1], 1.0, 1e-6);
}

TEST(Capacity, TensionOfBars) {
  auto m = New_Model();
  Add_Bars(m.get(), Add_Builtin(m.get(), "BSt 500 SA"), {0.1, 0, 5e-4, -0.1, 0, 5e-4});
  const double load[4] = {100, 0, 0, 0};
  Xmq_Capacity_Result r{};
  ASSERT_EQ(Xmq_Calc_Traglast(m.get(), load, 1.0, &kTight, &r, 0), 1);
  EXPECT_NEAR(r.factor, 500000 * 1e-3 / 100, 1e-6);
  EXPECT_NEAR(r.eps0, 25.0, 1e-5);  // the limit strain of the steel
}

TEST(Capacity, BendingOfAReinforcedRectangle) {
  // Parabola-rectangle block: α = 17/21, centroid 99/238·x from the edge;
  // steel yields (its strain stays below 25), concrete at -3.5.
  auto m = Beam(true);
  const double as_fy = 500000 * 1e-3, b = 0.3, fc = 17500, d = 0.45;
  const double x = as_fy / (17.0 / 21.0 * b * fc);
  const double mu = as_fy * (d - 99.0 / 238.0 * x);
  ASSERT_LT(3.5 * (d - x) / x, 25.0);
  const double load[4] = {0, 0, -100, 0};  // tension at +y
  Xmq_Capacity_Result r{};
  ASSERT_EQ(Xmq_Calc_Traglast(m.get(), load, 1.0, &kTight, &r, 0), 1);
  EXPECT_NEAR(r.factor, mu / 100, 1e-5 * mu / 100);
  EXPECT_NEAR(r.forces[0], 0.0, 1e-3);
  EXPECT_NEAR(r.eps0 + r.kappa * std::cos(r.theta) * -0.25, -3.5, 1e-5);
  double u[3];
  Xmq_Calc_Dehnungsausnutzung(m.get(), &r, u);
  EXPECT_NEAR(u[1], 1.0, 1e-6);
}

TEST(Capacity, TinyLoadIsScaledAndTheFactorCorrected) {
  auto m = Beam(false);
  const double load[4] = {-1e-6, 0, 0, 0};
  Xmq_Capacity_Result r{};
  ASSERT_EQ(Xmq_Calc_Traglast(m.get(), load, 1.0, &kTight, &r, 0), 1);
  EXPECT_NEAR(r.factor, 17500 * 0.15 / 1e-6, 1e-6 * 17500 * 0.15 / 1e-6);
  // Far below: the scale stops at 1e6 and the direct solve's factor at 1e10.
  const double speck[4] = {-1e-20, 0, 0, 0};
  Xmq_Capacity_Result s{};
  ASSERT_EQ(Xmq_Calc_Traglast(m.get(), speck, 1.0, &kTight, &s, 0), 1);
  EXPECT_EQ(s.factor, 1e10 * 1e6);
  EXPECT_NEAR(s.forces[0], -17500 * 0.15, 1e-3);
}

// A pure normal force at the origin of a section that lies wholly at y >= 0:
// the pole (the resultant point of the uniform limit state) is off the
// origin, yet the resistance found acts on the load's line of action, in
// compression and in tension.
TEST(Capacity, PureNormalForceActsAtTheOrigin) {
  auto m = New_Model();
  Add_Boundary(m.get(), Add_Area(m.get(), Add_Builtin(m.get(), "B25")),
               Rectangle(0.0, -0.15, 0.5, 0.15));
  Add_Bars(m.get(), Add_Builtin(m.get(), "BSt 500 SA"),
           {0.45, -0.1, 1e-3, 0.45, 0.1, 1e-3, 0.05, 0.0, 1e-3});
  for (double n : {-1000.0, 1000.0}) {
    SCOPED_TRACE(n);
    const double load[4] = {n, 0, 0, 0};
    Xmq_Capacity_Result r{};
    ASSERT_EQ(Xmq_Calc_Traglast(m.get(), load, 1.0, &kTight, &r, 0), 1);
    EXPECT_GT(r.factor, 0.0);
    EXPECT_NEAR(r.forces[0], r.factor * n, 1e-6 * std::fabs(r.forces[0]));
    EXPECT_NEAR(r.forces[1], 0.0, 1e-6 * std::fabs(r.forces[0]));
    EXPECT_NEAR(r.forces[2], 0.0, 1e-6 * std::fabs(r.forces[0]));
  }
}

TEST(Capacity, TwoParameterSolve) {
  auto m = Beam(true);
  const double load[4] = {-300, 0, -10, 0};
  Xmq_Limit_State s{};
  ASSERT_EQ(Xmq_Calc_Grenzparameter_Traglast(m.get(), load, 1.0, &kTight, &s, 0), 1);
  // The resistance found is parallel to the load.
  const double scale = s.forces[0] / load[0];
  EXPECT_NEAR(s.forces[2], scale * load[2], 1e-6 * std::fabs(s.forces[2]));
  EXPECT_NEAR(s.factor, scale, 1e-6 * scale);
  // It agrees with the direct capacity.
  Xmq_Capacity_Result r{};
  ASSERT_EQ(Xmq_Calc_Traglast(m.get(), load, 1.0, &kTight, &r, 0), 1);
  EXPECT_NEAR(r.factor, s.factor, 1e-4 * s.factor);
}

// A bar of elastic-perfectly plastic material that is neither concrete nor
// steel: the strain limits ignore it, its utilisation is 0 whatever the
// strain, so the direct solve cannot reach the target; above the yield force
// no strain state exists. With the two-parameter solve off, the bracketing
// search gathers lower brackets only and runs out of passes.
TEST(Capacity, LowerBracketAfterThePassLimitSaysSo) {
  auto m = New_Model();
  Add_Bars(m.get(), Add_Law(m.get(), 3, {500000, 500000, -2.5, 2.5, 25, 0, 1, 0, 0, 0}),
           {0, 0, 1.0});
  const Xmq_Solver_Control control = {1e-4, 20};
  const double load[4] = {100, 0, 0, 0};
  Xmq_Capacity_Result r{};
  ASSERT_EQ(Xmq_Calc_Grenztragfaehigkeit(m.get(), load, 1.0, &control, &r, 0x4, 1.0), 1);
  EXPECT_EQ(r.status, Xmq_Status_Pass_Limit);
  EXPECT_EQ(r.utilisation, 0.0);
  EXPECT_GT(r.factor, 0.5 * 5000);
  EXPECT_LE(r.factor, 5000 + 1e-6);  // the yield force over the load
}

}  // namespace
