// Strain state for given forces: the round trip plane -> forces -> plane, the
// soil pressure under footings against the closed forms, and the solver's
// bookkeeping.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "fixtures.h"
#include "base/polygon_values.h"
#include "xsection/capacity.h"
#include "xsection/polygon_section.h"
#include "xsection/strain_state.h"

namespace {

using namespace xsection_test;
constexpr double kPi = std::numbers::pi;
constexpr double kSoilModulus = 1e9;  // kN/m² per mm/m

TEST(StrainState, RoundTripPlaneForcesPlane) {
  auto m = New_Model();
  Xmq_Stress_Strain_Law* concrete = Add_Builtin(m.get(), "B25");
  Xmq_Stress_Strain_Law* steel = Add_Builtin(m.get(), "BSt 500 SA");
  Add_Boundary(m.get(), Add_Area(m.get(), concrete), Rectangle(-0.25, -0.15, 0.25, 0.15));
  Add_Bars(m.get(), steel,
           {0.2, -0.1, 5e-4, 0.2, 0.1, 5e-4, -0.2, -0.1, 3e-4, -0.2, 0.1, 3e-4});
  const Xmq_Solver_Control control = {1e-10, 100};
  // Planes with compressed concrete on the parabola and elastic bars.
  const Xmq_Plane planes[] = {{0.3, -0.5, 4.0, 0}, {2.2, -0.9, 2.5, 0}, {4.0, -0.2, 6.0, 0},
                              {0.0, -1.0, 0.0, 0}};
  for (const Xmq_Plane& p : planes) {
    SCOPED_TRACE(p.theta);
    const std::vector<double> f = Forces(m.get(), p);
    const double load[4] = {f[0], f[1], f[2], 0};
    Xmq_Strain_Plane solved{};
    ASSERT_EQ(Xmq_Calc_Dehnungsebene(m.get(), load, 1.0, &control, &solved, 0), 1);
    EXPECT_EQ(solved.status, 0);
    Xmq_Plane_Components a, b;
    Xmq_Plane_To_Components(&p, &a);
    Xmq_Plane_To_Components(&solved, &b);
    EXPECT_NEAR(b.eps0, a.eps0, 1e-7);
    EXPECT_NEAR(b.ky, a.ky, 1e-6);
    EXPECT_NEAR(b.kz, a.kz, 1e-6);
    EXPECT_GT(solved.iterations, 0);
  }
}

// Soil pressure (kN/m², compression positive) at a point of the footing.
double Pressure(const Xmq_Plane& p, double y, double z) {
  double e;
  Xmq_Calc_Dehnung(nullptr, &p, y, z, &e);
  return std::fmax(0.0, -kSoilModulus * e);
}

// The footing as the punching verification builds it: the polygon with the
// linear law without tension, solved with control {1e-6, 100}.
struct Footing {
  Model_Ptr model;
  Xmq_Strain_Plane plane{};
  int found = 0;
  Footing(const std::vector<double>& yz, double n, double my, double mz) {
    const Xmq_Law_Params p = Soil_Params();
    Xmq_Stress_Strain_Law* law = Xmq_Create_Spannungsdehnungslinie(1, 1, "", &p);
    std::vector<double> y, z;
    for (std::size_t i = 0; i < yz.size(); i += 2) {
      y.push_back(yz[i]);
      z.push_back(yz[i + 1]);
    }
    model.reset(Xmq_Build_Polygonquerschnitt(1, static_cast<int>(y.size()), y.data(), z.data(), 0,
                                             nullptr, nullptr, nullptr, law, nullptr));
    Xmq_Free_Spannungsdehnungslinie(law);  // the model holds a copy
    const double load[4] = {n, my, mz, 0};
    const Xmq_Solver_Control control = {0.000001, 100};
    found = Xmq_Calc_Dehnungsebene(model.get(), load, 1.0, &control, &plane, 0);
  }
};

TEST(SoilPressure, RectangleWithinTheKern) {
  const double B = 2.0, b = 1.5, P = 1000.0, e = 0.2;  // e <= B/6
  Footing f(Rectangle(-B / 2, -b / 2, B / 2, b / 2), -P, 0, P * e);
  ASSERT_EQ(f.found, 1);
  const double mean = P / (B * b);
  EXPECT_NEAR(Pressure(f.plane, B / 2, 0), mean * (1 + 6 * e / B), 1e-5 * mean);
  EXPECT_NEAR(Pressure(f.plane, -B / 2, 0), mean * (1 - 6 * e / B), 1e-5 * mean);
  EXPECT_NEAR(Pressure(f.plane, B / 2, b / 2), Pressure(f.plane, B / 2, -b / 2), 1e-6 * mean);
}

TEST(SoilPressure, RectangleWithAnOpenJoint) {
  const double B = 2.0, b = 1.5, P = 1000.0;
  for (double e : {0.4, 0.6, 0.9}) {  // beyond B/6 up to nearly the edge
    SCOPED_TRACE(e);
    Footing f(Rectangle(-B / 2, -b / 2, B / 2, b / 2), -P, 0, P * e);
    ASSERT_EQ(f.found, 1);
    const double peak = 2 * P / (3 * b * (B / 2 - e));
    const double contact = 3 * (B / 2 - e);
    EXPECT_NEAR(Pressure(f.plane, B / 2, 0), peak, 1e-5 * peak);
    EXPECT_NEAR(Pressure(f.plane, B / 2 - contact / 2, 0), peak / 2, 1e-5 * peak);
    EXPECT_NEAR(Pressure(f.plane, B / 2 - contact - 0.01, 0), 0.0, 1e-9);
  }
}

TEST(SoilPressure, RectangleLoadedNearACorner) {
  // The pressure touches only a triangle at the corner: its resultant lies
  // a quarter of each leg from the corner, the peak is 3P / (8·dy·dz).
  const double B = 2.0, b = 1.5, P = 1000.0, dy = 0.2, dz = 0.15;
  const double y = B / 2 - dy, z = b / 2 - dz;
  Footing f(Rectangle(-B / 2, -b / 2, B / 2, b / 2), -P, -P * z, P * y);
  ASSERT_EQ(f.found, 1);
  const double peak = 3 * P / (8 * dy * dz);
  EXPECT_NEAR(Pressure(f.plane, B / 2, b / 2), peak, 1e-5 * peak);
  EXPECT_NEAR(Pressure(f.plane, B / 2 - 4 * dy, b / 2), 0.0, 1e-5 * peak);
  EXPECT_NEAR(Pressure(f.plane, B / 2, b / 2 - 4 * dz), 0.0, 1e-5 * peak);
  EXPECT_EQ(Pressure(f.plane, -B / 2, b / 2), 0.0);
  EXPECT_NEAR(Pressure(f.plane, B / 2 - 2 * dy, b / 2), peak / 2, 1e-5 * peak);
}

// Resultant {∫p dA, ∫p y dA, ∫p z dA} of the pressure of a plane over a
// convex counter-clockwise polygon, exactly: the polygon is clipped to the
// part in contact (p >= 0), where p = -E·(eps0 + ky·y + kz·z) is linear and
// integrates by the polygon's area, first and second moments.
std::array<double, 3> Contact_Resultant(const Xmq_Plane& plane, const std::vector<double>& yz) {
  Xmq_Plane_Components c;
  Xmq_Plane_To_Components(&plane, &c);
  auto p = [&](double y, double z) { return -kSoilModulus * (c.eps0 + c.ky * y + c.kz * z); };
  std::vector<double> y, z;
  const std::size_t n = yz.size() / 2;
  for (std::size_t i = 0; i < n; ++i) {
    const double y0 = yz[2 * i], z0 = yz[2 * i + 1];
    const double y1 = yz[(2 * i + 2) % yz.size()], z1 = yz[(2 * i + 3) % yz.size()];
    const double p0 = p(y0, z0), p1 = p(y1, z1);
    if (p0 >= 0) {
      y.push_back(y0);
      z.push_back(z0);
    }
    if ((p0 >= 0) != (p1 >= 0)) {
      const double w = p0 / (p0 - p1);
      y.push_back(y0 + w * (y1 - y0));
      z.push_back(z0 + w * (z1 - z0));
    }
  }
  const int k = static_cast<int>(y.size());
  const double* py = y.data();
  const double* pz = z.data();
  const double a = Calc_Polygon_Area(k, py, pz);
  const double sy = Calc_Polygon_Static_Moment_Y(k, py, pz);  // ∫y dA
  const double sz = Calc_Polygon_Static_Moment_X(k, py, pz);  // ∫z dA
  const double syy = Calc_Polygon_Inertia_Y(k, py, pz), szz = Calc_Polygon_Inertia_X(k, py, pz);
  const double syz = Calc_Polygon_Inertia_XY(k, py, pz);
  const double e = -kSoilModulus;
  return {e * (c.eps0 * a + c.ky * sy + c.kz * sz), e * (c.eps0 * sy + c.ky * syy + c.kz * syz),
          e * (c.eps0 * sz + c.ky * syz + c.kz * szz)};
}

TEST(SoilPressure, RectangleCasesOfTheFallbackRoad) {
  // The footing 2.0 x 1.5 with P = 1000 kN at a fraction f of the half
  // extents, along y or along the diagonal (ey = f, ez = 0.75 f). Closed
  // forms of the peak: within the kern (6 ey / B + 6 ez / b <= 1) the plane
  // P/A (1 + 6 ey/B + 6 ez/b); uniaxial beyond it 2P / (3 b (B/2 - ey)); a
  // triangle at the corner (4 dy <= B, 4 dz <= b) 3P / (8 dy dz). In between
  // (a pentagon in contact) only the equilibrium, which every case meets.
  const double B = 2.0, b = 1.5, P = 1000.0;
  const std::vector<double> yz = Rectangle(-B / 2, -b / 2, B / 2, b / 2);
  const struct {
    double f;
    bool diagonal;
  } cases[] = {{0.1, false},  {0.25, false}, {0.33, false}, {0.6, false},  {0.9, false},
               {0.15, true},  {0.16, true},  {0.17, true},  {0.2, true},   {0.33, true},
               {0.5, true},   {0.7, true},   {0.9, true},   {0.99, true}};
  int through_capacity = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "f " << c.f << (c.diagonal ? " diagonal" : ""));
    const double ey = c.f * B / 2, ez = c.diagonal ? c.f * b / 2 : 0.0;
    Footing f(yz, -P, -P * ez, P * ey);
    ASSERT_EQ(f.found, 1);
    EXPECT_EQ(f.plane.status, 0);
    const std::array<double, 3> r = Contact_Resultant(f.plane, yz);
    EXPECT_NEAR(r[0], P, 1e-5 * P);
    EXPECT_NEAR(r[1] / r[0], ey, 1e-5);
    EXPECT_NEAR(r[2] / r[0], ez, 1e-5);

    const double kern = 6 * ey / B + 6 * ez / b, dy = B / 2 - ey, dz = b / 2 - ez;
    double peak = -1.0;
    if (kern <= 1.0)
      peak = P / (B * b) * (1 + kern);
    else if (!c.diagonal)
      peak = 2 * P / (3 * b * dy);
    else if (4 * dy <= B && 4 * dz <= b)
      peak = 3 * P / (8 * dy * dz);
    if (peak > 0.0) {
      EXPECT_NEAR(Pressure(f.plane, B / 2, ez > 0 ? b / 2 : 0.0), peak, 1e-5 * peak);
    }

    // Whether the first equation solve alone finds the plane.
    const double load[4] = {-P, -P * ez, P * ey, 0};
    const Xmq_Solver_Control control = {0.000001, 100};
    Xmq_Strain_Plane alone{};
    if (!Xmq_Solve_Dehnungsebene(f.model.get(), load, &control, 1.0, &alone, 0)) ++through_capacity;
  }
  // The table reaches the restart from the ultimate plane.
  EXPECT_GT(through_capacity, 0);
}

// Regular 32-gon of circumradius r, counter-clockwise, a vertex on +y.
std::vector<double> Polygon32(double r) {
  std::vector<double> yz;
  for (int k = 0; k < 32; ++k) {
    yz.push_back(r * std::cos(2 * kPi * k / 32));
    yz.push_back(r * std::sin(2 * kPi * k / 32));
  }
  return yz;
}

TEST(SoilPressure, CircularFootingAs32Gon) {
  const double r = 1.0, P = 800.0;
  const std::vector<double> yz = Polygon32(r);
  // Area and ∫y² dA by the polygon formulas.
  double area = 0, iyy = 0;
  for (int k = 0; k < 32; ++k) {
    const double y0 = yz[2 * k], z0 = yz[2 * k + 1];
    const double y1 = yz[(2 * k + 2) % 64], z1 = yz[(2 * k + 3) % 64];
    const double cross = y0 * z1 - y1 * z0;
    area += cross / 2;
    iyy += cross * (y0 * y0 + y0 * y1 + y1 * y1) / 12;
  }
  {
    const double e = 0.1;  // within the kern (about r/4)
    Footing f(yz, -P, 0, P * e);
    ASSERT_EQ(f.found, 1);
    const double expected = P / area + P * e * r / iyy;
    EXPECT_NEAR(Pressure(f.plane, r, 0), expected, 1e-5 * expected);
    EXPECT_NEAR(Pressure(f.plane, -r, 0), P / area - P * e * r / iyy, 1e-5 * expected);
  }
  {
    // Open joint: equilibrium checked by a midpoint rule over the polygon.
    const double e = 0.5, ez = 0.2;
    Footing f(yz, -P, -P * ez, P * e);
    ASSERT_EQ(f.found, 1);
    const int cells = 600;
    const double h = 2 * r / cells;
    double n = 0, sy = 0, sz = 0;
    for (int i = 0; i < cells; ++i)
      for (int j = 0; j < cells; ++j) {
        const double y = -r + (i + 0.5) * h, z = -r + (j + 0.5) * h;
        bool inside = true;
        for (int k = 0; k < 32 && inside; ++k) {
          const double y0 = yz[2 * k], z0 = yz[2 * k + 1];
          const double y1 = yz[(2 * k + 2) % 64], z1 = yz[(2 * k + 3) % 64];
          inside = (y1 - y0) * (z - z0) - (z1 - z0) * (y - y0) >= 0;
        }
        if (!inside) continue;
        const double p = Pressure(f.plane, y, z) * h * h;
        n += p;
        sy += p * y;
        sz += p * z;
      }
    EXPECT_NEAR(n, P, 2e-3 * P);
    EXPECT_NEAR(sy / n, e, 2e-3);
    EXPECT_NEAR(sz / n, ez, 2e-3);
    EXPECT_EQ(Pressure(f.plane, -r, 0), 0.0);
  }
}

// A centric load: the centroid of the 32-gon (and of a footing away from
// the origin) comes out with round-off, which must not tilt the start plane.
// The equation solve alone then finds the uniform pressure P/A at once.
TEST(SoilPressure, CentricLoadNeedsNoFallback) {
  const double P = 800.0;
  std::vector<double> circle = Polygon32(1.0), shifted = Polygon32(1.0);
  for (std::size_t i = 0; i < shifted.size(); i += 2) {
    shifted[i] += 3.7;
    shifted[i + 1] -= 1.3;
  }
  const struct {
    std::vector<double> yz;
    double yc, zc;
  } cases[] = {{circle, 0.0, 0.0}, {shifted, 3.7, -1.3}, {Rectangle(0.1, 0, 2.1, 1.5), 1.1, 0.75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yc);
    Footing f(c.yz, -P, -P * c.zc, P * c.yc);
    double area = 0;
    for (std::size_t i = 0; i < c.yz.size(); i += 2) {
      const std::size_t j = (i + 2) % c.yz.size();
      area += (c.yz[i] * c.yz[j + 1] - c.yz[j] * c.yz[i + 1]) / 2;
    }
    const double load[4] = {-P, -P * c.zc, P * c.yc, 0};
    const Xmq_Solver_Control control = {0.000001, 100};
    Xmq_Strain_Plane alone{};
    ASSERT_EQ(Xmq_Solve_Dehnungsebene(f.model.get(), load, &control, 1.0, &alone, 0), 1);
    EXPECT_LE(alone.iterations, 2);
    EXPECT_NEAR(Pressure(alone, c.yc, c.zc), P / area, 1e-6 * P / area);
    EXPECT_NEAR(alone.kappa * kSoilModulus, 0.0, 1e-6 * P / area);
  }
}

TEST(SoilPressure, UpliftFindsNoPlane) {
  Footing f(Rectangle(-1, -1, 1, 1), 500.0, 0, 0);
  EXPECT_EQ(f.found, 0);
  EXPECT_NE(f.plane.status, 0);
}

// With a tolerance that every point meets, the solve stops at its start
// plane: the start estimate as the solve builds it.
Xmq_Strain_Plane Start_Of(Xmq_Model* m, double n, double my, double mz) {
  const double load[4] = {n, my, mz, 0};
  const Xmq_Solver_Control any = {1e10, 100};
  Xmq_Strain_Plane p{};
  EXPECT_EQ(Xmq_Solve_Dehnungsebene(m, load, &any, 1.0, &p, 0), 1);
  EXPECT_EQ(p.iterations, 0);
  return p;
}

TEST(StrainState, StartPlaneFollowsTheLoadMoment) {
  auto m = New_Model();
  Xmq_Stress_Strain_Law* law = Add_Elastic(m.get(), 1000.0);
  Add_Boundary(m.get(), Add_Area(m.get(), law), Rectangle(-0.25, -0.15, 0.25, 0.15));
  // An elastic section curves by (ky, kz) = (-Mz/Iz, My/Iy).
  const double iy = 0.5 * 0.3 * 0.3 * 0.3 / 12, iz = 0.3 * 0.5 * 0.5 * 0.5 / 12;
  for (auto [my, mz] : {std::pair{10.0, 0.0}, {0.0, 10.0}, {-3.0, 7.0}, {5.0, -5.0}}) {
    const Xmq_Strain_Plane p = Start_Of(m.get(), 0, my, mz);
    const double expected = std::atan2(my / iy, -mz / iz);
    EXPECT_NEAR(std::remainder(p.theta - expected, 2 * kPi), 0.0, 1e-12) << my << " " << mz;
    EXPECT_GT(p.kappa, 0.0);
  }
  // The solution has that direction too.
  const double load[4] = {0, -3.0, 7.0, 0};
  Xmq_Strain_Plane solved{};
  ASSERT_EQ(Xmq_Calc_Dehnungsebene(m.get(), load, 1.0, nullptr, &solved, 0), 1);
  EXPECT_NEAR(solved.theta, Start_Of(m.get(), 0, -3.0, 7.0).theta, 1e-4);

  // A zero load: no curvature, strain -0.0001 less the mean prestrain.
  law->params.epsV = -0.2;
  Xmq_Clear_Flags(m.get(), Xmq_Flag_Compiled);
  const Xmq_Strain_Plane zero = Start_Of(m.get(), 0, 0, 0);
  EXPECT_EQ(zero.theta, 0.0);
  EXPECT_EQ(zero.kappa, 0.0);
  EXPECT_NEAR(zero.eps0, -0.0001 + 0.2, 1e-15);
}

// The solver statistics are counted for the whole process: put back.
class StrainStateStatistics : public ::testing::Test {
 protected:
  void SetUp() override { statistics_ = Xmq_Set_Solver_Statistik(0); }
  void TearDown() override {
    Xmq_Set_Solver_Statistik(statistics_);
    Xmq_Reset_Solver_Statistik();
  }
  int statistics_ = 0;
};

TEST_F(StrainStateStatistics, ControlStatisticsAndPlaneForm) {
  auto m = New_Model();
  Add_Boundary(m.get(), Add_Area(m.get(), Add_Builtin(m.get(), "B25")),
               Rectangle(-0.25, -0.15, 0.25, 0.15));
  const double load[4] = {-500, 10, -20, 0};
  // A limit of 0 runs with 200; the statistics count the evaluations.
  const Xmq_Solver_Control no_limit = {1e-8, 0};
  Xmq_Set_Solver_Statistik(1);
  Xmq_Reset_Solver_Statistik();
  Xmq_Strain_Plane p{};
  EXPECT_EQ(Xmq_Calc_Dehnungsebene(m.get(), load, 1.0, &no_limit, &p, 0), 1);
  int residuals = 0, jacobians = 0;
  Xmq_Get_Solver_Statistik(&residuals, &jacobians);
  EXPECT_GE(residuals, p.iterations);
  EXPECT_GE(jacobians, 1);
  Xmq_Set_Solver_Statistik(0);
  Xmq_Reset_Solver_Statistik();
  Xmq_Get_Solver_Statistik(&residuals, nullptr);
  EXPECT_EQ(residuals, 0);
  double out[4];
  EXPECT_EQ(Xmq_Calc_Dehnungsebene_Default(m.get(), load, out), 1);
  EXPECT_NEAR(out[1], p.eps0, 1e-5);
  // A plane with curvature 0 reports theta 0.
  Xmq_Plane flat;
  const double x[3] = {0.5, 0.0, 0.0};
  Xmq_Unknowns_To_Plane(3, x, &flat);
  EXPECT_EQ(flat.theta, 0.0);
  EXPECT_EQ(flat.eps0, -0.5);
}

// A law that carries no stress at all: the capacity search finds a factor
// of exactly 0, which gives no plane to restart from.
TEST(StrainState, CapacityFactorZeroIsAFailure) {
  auto m = New_Model();
  Xmq_Stress_Strain_Law* dead = Add_Law(m.get(), 1, {0, 0, -2, 0, -3.5, 0, 2, 0, 0, 0});
  Add_Boundary(m.get(), Add_Area(m.get(), dead), Rectangle(-0.25, -0.15, 0.25, 0.15));
  const double load[4] = {-100, 0, 0, 0};
  Xmq_Capacity_Result capacity{};
  ASSERT_EQ(Xmq_Calc_Traglast(m.get(), load, 1.0, nullptr, &capacity, 0), 1);
  EXPECT_EQ(capacity.factor, 0.0);
  Xmq_Strain_Plane p{};
  EXPECT_EQ(Xmq_Calc_Dehnungsebene(m.get(), load, 1.0, nullptr, &p, 0), 0);
  EXPECT_NE(p.status, 0);
  // Without the fallback the capacity search is not run; with it, its
  // iterations count in the total.
  Xmq_Strain_Plane q{};
  EXPECT_EQ(Xmq_Calc_Dehnungsebene(m.get(), load, 1.0, nullptr, &q, Xmq_Solve_No_Fallback), 0);
  EXPECT_EQ(p.iterations, q.iterations + capacity.iterations);
}

}  // namespace
