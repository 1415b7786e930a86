// Capacity of a rectangle loaded near and at a corner.
//
// A section without tensile strength carries N only where the resultant of
// its compressive stresses can lie: strictly inside the section. Near a
// corner the compressed zone is a triangle at the corner; with the strain
// running linearly from 0 at its base to -3.5 at the corner, the resultant
// lies on the median from the corner, so the triangle and the capacity follow
// in closed form. At the corner itself the triangle shrinks to the point and
// the capacity is 0. A reinforced rectangle loaded at a concrete corner is
// checked against a search over the limit strain planes that uses only the
// force integration of a plane. A search that finds no capacity must not say
// status 0.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "fixtures.h"
#include "xsection/capacity.h"
#include "xsection/strain_limits.h"

namespace {

using namespace xsection_test;
constexpr double kPi = std::numbers::pi;
const Xmq_Solver_Control kTight = {1e-8, 100};

// Parabola-rectangle law of "B25" (fc = 17500 kN/m², parabola to -2, block
// to -3.5) over a triangle whose strain runs from 0 at its base (u = 0) to
// -3.5 at the corner (u = 1): with g(u) = |σ|/fc and the slice width 1 - u,
// I0 = ∫ g (1 - u) du = 33/98 and I1 = ∫ g (1 - u) u du = 1499/10290.
// The resultant lies at the level u = I1/I0 = 1499/3465 on the median, that
// is at (1 - u)/2 of each leg from the corner; the force is legs·fc·I0.
double Corner_Triangle_Force(double dy, double dz) {
  const double fc = 17500.0, i0 = 33.0 / 98.0, rest = 1.0 - 1499.0 / 3465.0;
  const double leg_y = 2.0 * dy / rest, leg_z = 2.0 * dz / rest;
  return leg_y * leg_z * fc * i0;
}

TEST(CapacityCorner, PlainRectangleNearAndAtACorner) {
  // Rectangle 0.5 x 0.3 with a corner at the origin; N = -1000 kN at
  // (dy, dz) from that corner, moments about the origin. The triangles fit
  // the rectangle (legs at most 0.35 and 0.21).
  auto m = New_Model();
  Add_Boundary(m.get(), Add_Area(m.get(), Add_Builtin(m.get(), "B25")),
               Rectangle(0.0, 0.0, 0.5, 0.3));
  const double n = -1000.0, squash = 17500.0 * 0.15;
  const struct {
    double dy, dz;
  } cases[] = {{0.1, 0.06}, {0.02, 0.05}, {0.001, 0.0006}, {0.0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dy " << c.dy << " dz " << c.dz);
    const double load[4] = {n, n * c.dz, -n * c.dy, 0.0};
    Xmq_Capacity_Result r{};
    ASSERT_EQ(Xmq_Calc_Traglast(m.get(), load, 1.0, &kTight, &r, 0), 1);
    EXPECT_EQ(r.status, 0);
    const double hand = Corner_Triangle_Force(c.dy, c.dz) / -n;
    if (hand > 0.0) {
      EXPECT_NEAR(r.factor, hand, 1e-6 * hand);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.forces[i], r.factor * load[i], 1e-6 * -n * hand);
    } else {
      // N at the corner: nothing can be carried. The search approaches 0
      // along planes whose compressed zone shrinks into the corner.
      EXPECT_GE(r.factor, 0.0);
      EXPECT_LE(r.factor * -n, 1e-9 * squash);
      for (double f : r.forces) EXPECT_LE(std::fabs(f), 1e-9 * squash);
    }
    double u[3];
    ASSERT_EQ(Xmq_Calc_Dehnungsausnutzung(m.get(), &r, u), 1);
    EXPECT_NEAR(u[1], 1.0, 1e-6);
  }
}

// Resisting forces of the limit plane (theta, t) with the moments about (py, pz).
void Limit_About(Xmq_Model* m, double theta, double t, double py, double pz, double* f) {
  const Xmq_Limit_Input in = {theta, t};
  Xmq_Calc_Grenzschnittgroessen(m, &in, 1.0, f);
  f[1] -= pz * f[0];
  f[2] += py * f[0];
}

// Capacity of N (< 0) acting at (py, pz): the limit plane whose compressive
// resultant passes through that point, found by a grid over (theta, t) and
// Newton steps with difference quotients; the factor is its N over the load.
double Capacity_By_Limit_Planes(Xmq_Model* m, double n, double py, double pz) {
  auto miss = [&](double theta, double t, double* out) {
    double f[4];
    Limit_About(m, theta, t, py, pz, f);
    out[0] = f[1] / f[0];  // lever of the resultant about the point
    out[1] = f[2] / f[0];
    return f[0];
  };
  double best = 1e300, theta = 0.0, t = 0.0;
  for (int i = 0; i < 180; ++i)
    for (int j = 0; j <= 132; ++j) {
      double e[2];
      const double th = 2.0 * kPi * i / 180, tt = 0.25 * j;
      if (miss(th, tt, e) >= 0.0) continue;
      const double d = e[0] * e[0] + e[1] * e[1];
      if (d < best) {
        best = d;
        theta = th;
        t = tt;
      }
    }
  for (int step = 0; step < 30; ++step) {
    double e[2], a[2], b[2];
    miss(theta, t, e);
    const double h = 1e-7;
    miss(theta + h, t, a);
    miss(theta, t + h, b);
    const double j00 = (a[0] - e[0]) / h, j10 = (a[1] - e[1]) / h;
    const double j01 = (b[0] - e[0]) / h, j11 = (b[1] - e[1]) / h;
    const double det = j00 * j11 - j01 * j10;
    if (det == 0.0) break;
    theta -= (j11 * e[0] - j01 * e[1]) / det;
    t -= (j00 * e[1] - j10 * e[0]) / det;
  }
  double e[2];
  const double resisting = miss(theta, t, e);
  EXPECT_LT(std::hypot(e[0], e[1]), 1e-9);  // the resultant is at the point
  return resisting / n;
}

TEST(CapacityCorner, ReinforcedRectangleWithTheLoadAtAConcreteCorner) {
  // Rectangle 0.5 x 0.3 of "B25" with a bar of 5 cm² of "BSt 500 SA" near
  // each corner; N at the concrete corner (0.25, 0.15) and at a point a little
  // inside it. The bars carry what the concrete cannot.
  auto m = New_Model();
  Add_Boundary(m.get(), Add_Area(m.get(), Add_Builtin(m.get(), "B25")),
               Rectangle(-0.25, -0.15, 0.25, 0.15));
  Add_Bars(m.get(), Add_Builtin(m.get(), "BSt 500 SA"),
           {0.2, 0.1, 5e-4, -0.2, 0.1, 5e-4, 0.2, -0.1, 5e-4, -0.2, -0.1, 5e-4});
  const double n = -1000.0;
  for (auto [py, pz] : {std::pair{0.25, 0.15}, {0.2, 0.12}}) {
    SCOPED_TRACE(testing::Message() << "at " << py << " " << pz);
    const double expected = Capacity_By_Limit_Planes(m.get(), n, py, pz);
    ASSERT_GT(expected, 0.1);
    const double load[4] = {n, n * pz, -n * py, 0.0};
    Xmq_Capacity_Result r{};
    ASSERT_EQ(Xmq_Calc_Traglast(m.get(), load, 1.0, &kTight, &r, 0), 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.factor, expected, 1e-6 * expected);
  }
}

// Loads that a section without tensile strength cannot carry in any amount:
// the search fails. For tension its direct solve converges on the opposite
// resistance (compression at the limit, a negative factor); the record of the
// failed search must not keep that solve's status 0.
TEST(CapacityCorner, NoCapacityIsNotStatusZero) {
  auto m = New_Model();
  Add_Boundary(m.get(), Add_Area(m.get(), Add_Builtin(m.get(), "B25")),
               Rectangle(-0.25, -0.15, 0.25, 0.15));
  const Xmq_Solver_Control control = {1e-6, 30};
  const double loads[][4] = {
      {1000.0, 0.0, 0.0, 0.0},      // centric tension
      {1000.0, 0.0, -100.0, 0.0},   // eccentric tension
      {-1000.0, 0.0, 300.0, 0.0},   // compression at y = 0.3, beyond the edge y = 0.25
  };
  for (const auto& load : loads) {
    SCOPED_TRACE(testing::Message() << "N " << load[0] << " Mz " << load[2]);
    for (std::uint32_t options : {0u, 0x2u}) {
      Xmq_Capacity_Result r{};
      EXPECT_EQ(Xmq_Calc_Grenztragfaehigkeit(m.get(), load, 1.0, &control, &r, options, 1.0), 0);
      EXPECT_NE(r.status, 0) << "options " << options;
    }
  }
  // The limit state that resists tension is uniform compression: converged,
  // but with a negative factor.
  Xmq_Limit_State s{};
  EXPECT_EQ(Xmq_Calc_Grenzparameter_Traglast(m.get(), loads[0], 1.0, &control, &s, 0), 0);
  EXPECT_LT(s.factor, 0.0);
  EXPECT_NE(s.status, 0);
  Xmq_Capacity_Result r{};
  EXPECT_EQ(Xmq_Calc_Traglast(nullptr, loads[0], 1.0, &control, &r, 0), 0);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.factor, -1.0);
}

}  // namespace
