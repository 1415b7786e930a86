// Soil pressure under footings against the closed forms of a rectangle
// (linear pressure while the joint is closed, a triangle of length 3(B/2 - e)
// once it opens), and the deductions of ground slabs and footings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/polygon_values.h"
#include "frame/input_file.h"
#include "perimeter_fixture.h"
#include "punching/perimeter_placement.h"
#include "punching/perimeter_props.h"
#include "punching/recent_results.h"
#include "punching/soil_deduction.h"
#include "punching/soil_pressure.h"
#include "punching/workspace.h"
#include "xsection/forces.h"
#include "xsection/polygon_section.h"
#include "xsection/strain_state.h"

namespace {

TEST(SoilPressure, RectangleWithAClosedJointOffTheOrigin) {
  // Footing B x b = 2.0 x 1.5 centred at (0.3, -0.2), N = 1000 kN with its
  // resultant e = 0.2 right of the centre (within B/6): p = N/A (1 +- 6e/B)
  // at the two short sides. M_x = N y_R, M_y = -N x_R.
  const double B = 2.0, b = 1.5, x0 = 0.3, y0 = -0.2, N = 1000.0, e = 0.2;
  const Rs_Polygon f = Rect(x0 - B / 2, y0 - b / 2, x0 + B / 2, y0 + b / 2);
  const double mx = N * y0, my = -N * (x0 + e);
  double p[4];
  ASSERT_EQ(Boden_Calc_Corner_Pressures(4, f.x.data(), f.y.data(), N, mx, my, p), 0);
  const double mean = N / (B * b);
  EXPECT_NEAR(p[0], mean * (1 - 6 * e / B), 1e-6 * mean);
  EXPECT_NEAR(p[1], mean * (1 + 6 * e / B), 1e-6 * mean);
  EXPECT_NEAR(p[2], mean * (1 + 6 * e / B), 1e-6 * mean);
  EXPECT_NEAR(Boden_Calc_Pressure_At(4, f.x.data(), f.y.data(), N, mx, my, x0, y0), mean,
              1e-6 * mean);
  EXPECT_NEAR(Boden_Calc_Max_Pressure(4, f.x.data(), f.y.data(), N, mx, my),
              mean * (1 + 6 * e / B), 1e-6 * mean);
  EXPECT_NEAR(Boden_Calc_Max_Pressure_Rect(B, b, x0, y0, N, mx, my), mean * (1 + 6 * e / B),
              1e-6 * mean);

  // The resultant of the solved plane over the whole footing is N at x0 + e.
  double eps0, k1, k2, modulus, R, M1, M2;
  ASSERT_EQ(Boden_Calc_Strain_Plane(4, f.x.data(), f.y.data(), N, mx, my, &eps0, &k1, &k2,
                                    &modulus),
            0);
  EXPECT_EQ(modulus, BODEN_MODULUS);
  ASSERT_EQ(Boden_Calc_Resultant(4, f.x.data(), f.y.data(), eps0, k1, k2, modulus, &R, &M1, &M2),
            0);
  EXPECT_NEAR(R, N, 1e-6 * N);
  EXPECT_NEAR(M1, mx, 1e-6 * N);
  EXPECT_NEAR(M2, my, 1e-6 * N);
}

// The general cross-section integrator as the second method: a section of
// the polygon mirrored in x (its first axis runs the other way) of the
// linear law without tension (modulus 1e9 kN/m² as the law's 1e12 per
// 1000 units of strain), its forces for a plane, and its strain plane for
// given forces.
struct Section_Integrator {
  Xmq_Model* model = nullptr;
  explicit Section_Integrator(const Rs_Polygon& p) {
    std::vector<double> mx, my;
    for (int i = p.count() - 1; i >= 0; --i) {
      mx.push_back(-p.x[i]);
      my.push_back(p.y[i]);
    }
    double twice = 0.0;  // signed: the section wants its polygon counter-clockwise
    for (std::size_t i = 0, j = mx.size() - 1; i < mx.size(); j = i++)
      twice += mx[j] * my[i] - mx[i] * my[j];
    if (twice < 0.0) {
      std::reverse(mx.begin(), mx.end());
      std::reverse(my.begin(), my.end());
    }
    const Xmq_Law_Params law_params = {1e12, 1e12, -1000.0, 0.0, -1000.0, 0.0, 1.0, 0.0, 0.0, 0.0};
    Xmq_Stress_Strain_Law* law = Xmq_Create_Spannungsdehnungslinie(1, 1, "", &law_params);
    model = Xmq_Build_Polygonquerschnitt(1, p.count(), mx.data(), my.data(), 0, nullptr, nullptr,
                                         nullptr, law, nullptr);
    Xmq_Free_Spannungsdehnungslinie(law);
  }
  ~Section_Integrator() { Xmq_Free_Querschnitt(model); }
  // R, int p y dA, -int p x dA of the plane eps0 + k1 x + k2 y.
  std::array<double, 3> Resultant(double eps0, double k1, double k2) const {
    const double kappa = std::hypot(k1, k2);
    double theta = kappa > 0.0 ? std::atan2(k2, -k1) : 0.0;
    if (theta < 0.0) theta += 2.0 * kPi;
    const Xmq_Plane plane = {theta, eps0, kappa, 0.0};
    double forces[4] = {0, 0, 0, 0};
    EXPECT_NE(Calc_BTN_Querschnitt_Schnittgroessen(model, &plane, 1.0, forces), 0);
    return {-forces[0], -forces[1], forces[2]};
  }
  // The plane eps0, k1, k2 for N, M_x, M_y; false when none is found.
  bool Plane(double N, double M_x, double M_y, double* plane) const {
    const double load[4] = {-N, -M_x, M_y, 0.0};
    const Xmq_Solver_Control control = {1e-9, 100};
    Xmq_Strain_Plane p{};
    if (!Xmq_Calc_Dehnungsebene(model, load, 1.0, &control, &p, 0)) return false;
    plane[0] = p.eps0;
    plane[1] = -std::cos(p.theta) * p.kappa;
    plane[2] = std::sin(p.theta) * p.kappa;
    return true;
  }
};

// The resultant in closed form over polygons of either orientation, convex
// and re-entrant, pressed wholly, cut by the zero line (also through a
// re-entrant corner) and wholly lifted.
TEST(SoilPressure, ResultantAgreesWithTheSectionIntegrator) {
  Rs_Polygon ell;  // an L: 2 x 2 less the upper right 1 x 1, re-entrant at (1, 1)
  ell.x = {0, 2, 2, 1, 1, 0};
  ell.y = {0, 0, 1, 1, 2, 2};
  const Rs_Polygon polygons[] = {Rect(-1.0, -0.75, 1.0, 0.75), Reversed(Rect(0.2, -0.4, 1.4, 0.9)),
                                 ell, Reversed(ell)};
  // Planes (eps0, k1, k2) in units of 1e-7: pressed everywhere, cut
  // obliquely, cut through (1, 1), all in tension.
  const double planes[][3] = {{-3, 0.5, -0.4}, {-1, 2, -1}, {-2, 1, 1}, {-1, 1.5, 0}, {5, 1, 1}};
  for (const Rs_Polygon& p : polygons) {
    const Section_Integrator section(p);
    for (const auto& q : planes) {
      SCOPED_TRACE(testing::Message() << p.x[0] << " " << p.x[1] << " plane " << q[0] << " " << q[1]
                                      << " " << q[2]);
      const double eps0 = 1e-7 * q[0], k1 = 1e-7 * q[1], k2 = 1e-7 * q[2];
      const std::array<double, 3> second = section.Resultant(eps0, k1, k2);
      double R, M1, M2;
      ASSERT_EQ(Boden_Calc_Resultant(p.count(), p.x.data(), p.y.data(), eps0, k1, k2,
                                     BODEN_MODULUS, &R, &M1, &M2),
                0);
      const double scale = 1e-9 * (std::fabs(second[0]) + 1.0);
      // The resultant alone is the same bit for bit.
      double force = -1.0;
      ASSERT_EQ(Boden_Calc_Resultant_Force(p.count(), p.x.data(), p.y.data(), eps0, k1, k2,
                                           BODEN_MODULUS, &force),
                0);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(force), std::bit_cast<std::uint64_t>(R));
      EXPECT_NEAR(R, second[0], scale);
      EXPECT_NEAR(M1, second[1], scale);
      EXPECT_NEAR(M2, second[2], scale);
    }
  }
}

// The plane of a closed joint in closed form and the solver's plane of an
// open one both give back the forces, and match the integrator's plane.
TEST(SoilPressure, PlaneAgreesWithTheSectionIntegrator) {
  Rs_Polygon cut;  // a footing with one corner cut off
  cut.x = {-1.3, 1.3, 1.3, 0.5, -1.3};
  cut.y = {-1.3, -1.3, 0.5, 1.3, 1.3};
  // N, M_x, M_y: centric, within the kern, an open joint, an open corner.
  const double forces[][3] = {
      {1000, 0, 0}, {1000, 120, -150}, {900, 0, -700}, {800, 450, -500}};
  for (const Rs_Polygon& p : {Rect(-1.25, -1.0, 1.25, 1.0), cut}) {
    const Section_Integrator section(p);
    for (const auto& f : forces) {
      SCOPED_TRACE(testing::Message() << p.count() << " corners, N " << f[0] << " M_x " << f[1]
                                      << " M_y " << f[2]);
      double eps0, k1, k2, modulus;
      ASSERT_EQ(Boden_Calc_Strain_Plane(p.count(), p.x.data(), p.y.data(), f[0], f[1], f[2],
                                        &eps0, &k1, &k2, &modulus),
                0);
      double R, M1, M2;
      ASSERT_EQ(Boden_Calc_Resultant(p.count(), p.x.data(), p.y.data(), eps0, k1, k2, modulus,
                                     &R, &M1, &M2),
                0);
      EXPECT_NEAR(R, f[0], 1e-5 * f[0]);
      EXPECT_NEAR(M1, f[1], 1e-5 * f[0]);
      EXPECT_NEAR(M2, f[2], 1e-5 * f[0]);
      double second[3];
      ASSERT_TRUE(section.Plane(f[0], f[1], f[2], second));
      // Pressures at the corners against the integrator's plane.
      for (int i = 0; i < p.count(); ++i) {
        const double mine = Boden_Pressure_Of_Plane(eps0, k1, k2, modulus, p.x[i], p.y[i]);
        const double its = Boden_Pressure_Of_Plane(second[0], second[1], second[2], modulus,
                                                   p.x[i], p.y[i]);
        EXPECT_NEAR(mine, its, 1e-4 * f[0] / 5.0);
      }
    }
  }
}

TEST(SoilPressure, RectangleWithAnOpenJoint) {
  // e = 0.6 > B/6: contact over 3 (B/2 - e) = 1.2 m, peak 2N / (3 b (B/2 - e)).
  const double B = 2.0, b = 1.5, N = 1000.0, e = 0.6;
  const Rs_Polygon f = Rect(-B / 2, -b / 2, B / 2, b / 2);
  const double peak = 2 * N / (3 * b * (B / 2 - e));
  EXPECT_NEAR(Boden_Calc_Max_Pressure(4, f.x.data(), f.y.data(), N, 0.0, -N * e), peak,
              1e-6 * peak);
  EXPECT_NEAR(Boden_Calc_Pressure_At(4, f.x.data(), f.y.data(), N, 0.0, -N * e, 0.4, 0.0),
              peak / 2, 1e-6 * peak);
  EXPECT_EQ(Boden_Calc_Pressure_At(4, f.x.data(), f.y.data(), N, 0.0, -N * e, -0.5, 0.0), 0.0);
}

TEST(SoilPressure, CircleAndUplift) {
  // Centric load on the 32-gon of a circle: p = N / (pi r²).
  const double r = 1.0, N = 800.0;
  EXPECT_NEAR(Boden_Calc_Max_Pressure_Circle(r, 0.5, 0.5, N, N * 0.5, -N * 0.5), N / (kPi * r * r),
              1e-6 * N);
  // A pulling force finds no plane.
  const Rs_Polygon f = Rect(-1, -1, 1, 1);
  double p[4];
  EXPECT_EQ(Boden_Calc_Corner_Pressures(4, f.x.data(), f.y.data(), -500.0, 0.0, 0.0, p), 1);
  for (double v : p) EXPECT_EQ(v, -1.0);
  EXPECT_EQ(Boden_Calc_Max_Pressure(4, f.x.data(), f.y.data(), -500.0, 0.0, 0.0), -1.0);
  EXPECT_EQ(Boden_Calc_Pressure_At(4, f.x.data(), f.y.data(), -500.0, 0.0, 0.0, 0.0, 0.0), -1.0);
}

TEST(RecentResults, GrowsToItsSizeThenTheOldestGivesWay) {
  Recent_Results<int> kept(3);
  const std::vector<double> keys[] = {{1.0}, {2.0, 0.5}, {-0.0}, {0.0}, {3.0}};
  std::optional<int> evicted;
  for (int i = 0; i < 4; ++i) kept.Keep(keys[i], 10 + i, &evicted);
  // Four kept in three places: the first gave way; 0.0 and -0.0 are other keys.
  ASSERT_TRUE(evicted.has_value());
  EXPECT_EQ(*evicted, 10);
  EXPECT_EQ(kept.Find(keys[0]), nullptr);
  for (int i = 1; i < 4; ++i) {
    ASSERT_NE(kept.Find(keys[i]), nullptr) << i;
    EXPECT_EQ(*kept.Find(keys[i]), 10 + i);
  }
  kept.Keep(keys[4], 14);
  EXPECT_EQ(kept.Find(keys[1]), nullptr);
  EXPECT_EQ(*kept.Find(keys[4]), 14);
  EXPECT_EQ(kept.Find(std::vector<double>{2.0}), nullptr);
}

// The planes of open joints kept in a memory are found under every
// argument: right after the base was solved into the memory, a change of
// any one gives the plane solved without a memory, not the base's.
TEST(SoilPressure, KeptOpenJointPlanesAreKeptUnderEachArgument) {
  struct Args {
    Rs_Polygon f = Rect(-1.25, -1.0, 1.25, 1.0);
    double N = 900.0, M_x = 0.0, M_y = -700.0;  // e = 0.78 m > B/6: the joint opens
  };
  struct Variant {
    const char* what;
    void (*change)(Args&);
  };
  const Variant variants[] = {
      {"x", [](Args& g) { g.f.x[1] = 1.35; }},  {"y", [](Args& g) { g.f.y[2] = 1.1; }},
      {"N", [](Args& g) { g.N = 950.0; }},      {"M_x", [](Args& g) { g.M_x = 100.0; }},
      {"M_y", [](Args& g) { g.M_y = -650.0; }},
  };
  const auto solve = [](const Args& g, Boden_Plane_Memory* memory) {
    std::array<double, 4> plane{};
    EXPECT_EQ(Boden_Calc_Strain_Plane(g.f.count(), g.f.x.data(), g.f.y.data(), g.N, g.M_x, g.M_y,
                                      &plane[0], &plane[1], &plane[2], &plane[3], memory),
              0);
    return plane;
  };
  Boden_Plane_Memory memory;
  const Args base;
  const std::array<double, 4> base_plane = solve(base, nullptr);
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    Args g;
    v.change(g);
    const std::array<double, 4> alone = solve(g, nullptr);
    EXPECT_EQ(solve(base, &memory), base_plane);
    EXPECT_EQ(solve(g, &memory), alone);
    EXPECT_NE(alone, base_plane);
  }
}

TEST(SoilPressure, PlaneFollowsTheFootingAskedAbout) {
  // Footings that change in place, and one asked about again, give the
  // centric pressure N / (b B).
  const double sizes[][2] = {{2.0, 1.5}, {2.5, 1.5}, {2.0, 1.5}, {2.0, 3.0}};
  for (const auto& s : sizes) {
    const Rs_Polygon f = Rect(-s[0] / 2, -s[1] / 2, s[0] / 2, s[1] / 2);
    EXPECT_NEAR(Boden_Calc_Max_Pressure(4, f.x.data(), f.y.data(), 900.0, 0.0, 0.0),
                900.0 / (s[0] * s[1]), 1e-9)
        << s[0] << " x " << s[1];
  }
}

class FootingTest : public PerimeterTest {
 protected:
  // Footing 2.5 x 2.5 centred under a 0.4 x 0.4 column, g = 15 kN/m².
  void SetUp() override {
    PerimeterTest::SetUp();
    Column(0.4, 0.4, 0.5);
    Slab(-1.25, -1.25, 1.25, 1.25, 2);
    loads.slab_weight = 15.0;
  }
  // dV of the rectangle x1..x2 by y1..y2 for load case k, the footing's
  // geometry and planes kept in the test's workspace.
  double Deduction(double x1, double y1, double x2, double y2, int k, int* status = nullptr) {
    Rs_Polygon r = Rect(x1, y1, x2, y2);
    return Dst_Calc_Footing_Soil_Deduction(&input, 4, r.x.data(), r.y.data(),
                                           (x2 - x1) * (y2 - y1), k, &loads, status, &ws);
  }
  Dst_Workspace ws;
  static constexpr double kArea = 6.25;
  static constexpr double kWeight = 15.0 * 6.25;
};

TEST_F(FootingTest, ClosedJointAgainstTheLinearPressure) {
  // V = 1000, M_Ed,y = 100: N = V + G, the pressure p(x) = N/A_f + 12 M x /
  // (b B³) with M = 100 about the centre. Over 0..1 x -0.5..0.5 the resultant
  // is the pressure at x = 0.5 times 1 m².
  Add_Case(1000.0, 0.0, 100.0);
  const double N = 1000.0 + kWeight;
  const double p_mid = N / kArea + 12.0 * 100.0 * 0.5 / (2.5 * std::pow(2.5, 3));
  int status = -1;
  EXPECT_NEAR(Deduction(0.0, -0.5, 1.0, 0.5, 0, &status), p_mid - 15.0, 1e-4);
  EXPECT_EQ(status, DST_SOIL_SOLVED);
  // A region symmetric about the column: the linear part cancels.
  EXPECT_NEAR(Deduction(-0.5, -0.5, 0.5, 0.5, 0), 1000.0 / kArea, 1e-4);
}

TEST_F(FootingTest, OpenJointAgainstTheTriangle) {
  // V = 1000, M_Ed,y = 600: e = 600 / 1093.75 = 0.5486 > B/6; contact
  // c = 3 (B/2 - e) from the +x edge, peak 2N / (3 b (B/2 - e)).
  Add_Case(1000.0, 0.0, 600.0);
  const double N = 1000.0 + kWeight, e = 600.0 / N, c = 3 * (1.25 - e);
  const double peak = 2 * N / (3 * 2.5 * (1.25 - e)), start = 1.25 - c;
  auto p_integral = [&](double x1, double x2) {  // integral of p over x1..x2, 1 m wide
    const double a = std::max(x1, start), b = std::max(x2, start);
    return peak / c * ((b - start) * (b - start) - (a - start) * (a - start)) / 2;
  };
  EXPECT_NEAR(Deduction(0.0, -0.5, 1.0, 0.5, 0), p_integral(0.0, 1.0) - 15.0, 1e-3);
  // Partly over the gaping joint: less than the own weight, so nothing.
  EXPECT_LT(p_integral(-1.2, -0.6), 15.0 * 0.6);
  EXPECT_EQ(Deduction(-1.2, -0.5, -0.6, 0.5, 0), 0.0);
  EXPECT_NEAR(Deduction(-0.9, -0.5, 0.1, 0.5, 0), p_integral(-0.9, 0.1) - 15.0, 1e-3);
}

TEST_F(FootingTest, FootingAndColumnChangedInPlaceAreTakenAnew) {
  // Centric load: the deduction over a region of A m² is V A / A_f whatever
  // the footing; a column moved by e off the footing's centre adds the
  // moment of the own weight, G e, which the region symmetric about the
  // column feels as a linear pressure that cancels.
  Add_Case(1000.0);
  const double halves[] = {1.25, 1.5, 1.25};
  for (double h : halves) {
    input.slab.x = {-h, h, h, -h};
    input.slab.y = {-h, -h, h, h};
    EXPECT_NEAR(Deduction(-0.5, -0.5, 0.5, 0.5, 0), 1000.0 / (4 * h * h), 1e-6) << h;
  }
  // The column moved to x = c on the 2.5 m footing: N = V + G with the
  // moment V c about the footing's centre, p(x) = N/A_f + 12 V c x / B^4;
  // over 1 m² centred on the column less g: V/A_f + 12 V c² / B^4. Back
  // at the centre, V/A_f again.
  const double columns[] = {0.3, 0.0, 0.3};
  for (double c : columns) {
    Dst_Set_Column_Shape(0, c, 0.0, 0.4, 0.4, &input);
    EXPECT_NEAR(Deduction(c - 0.5, -0.5, c + 0.5, 0.5, 0),
                1000.0 / kArea + 12.0 * 1000.0 * c * c / std::pow(2.5, 4), 1e-6)
        << c;
  }
}

// The footing's geometry and the planes of the rows are kept under every
// input they come from: right after the base was asked about, a change of
// any one input gives what that input gives when asked about first (after
// other footings have taken the kept places).
TEST_F(FootingTest, KeptPlanesAreKeptUnderEachInput) {
  Add_Case(1000.0, 80.0, 600.0);  // the joint open: g does not cancel
  const Dst_Input_Record base_input = input;
  const Dst_Load_List base_loads = loads;
  struct Variant {
    const char* what;
    void (*change)(Dst_Input_Record&, Dst_Load_List&);
  };
  const Variant variants[] = {
      {"footing x", [](Dst_Input_Record& in, Dst_Load_List&) { in.slab.x[1] = 1.35; }},
      {"footing y", [](Dst_Input_Record& in, Dst_Load_List&) { in.slab.y[2] = 1.4; }},
      {"column x", [](Dst_Input_Record& in, Dst_Load_List&) { in.column_cx -= 0.05; }},
      {"column y", [](Dst_Input_Record& in, Dst_Load_List&) { in.column_cy -= 0.05; }},
      {"V_Ed", [](Dst_Input_Record&, Dst_Load_List& l) { l.rows[0].v_ed = 1100.0; }},
      {"M_Ed,x", [](Dst_Input_Record&, Dst_Load_List& l) { l.rows[0].m_ed_x = 90.0; }},
      {"M_Ed,y", [](Dst_Input_Record&, Dst_Load_List& l) { l.rows[0].m_ed_y = 130.0; }},
      {"g", [](Dst_Input_Record&, Dst_Load_List& l) { l.slab_weight = 16.0; }},
  };
  const auto deduction = [&](const Variant* v) {
    input = base_input;
    loads = base_loads;
    if (v) v->change(input, loads);
    return Deduction(0.1, 0.2, 1.0, 0.9, 0);
  };
  // Other footings and rows in all the kept places.
  const auto others = [&] {
    for (int k = 0; k < 6; ++k) {
      input = base_input;
      loads = base_loads;
      for (double& x : input.slab.x) x *= 1.2 + 0.1 * k;
      loads.rows[0].v_ed = 700.0 + 50.0 * k;
      Deduction(0.1, 0.2, 1.0, 0.9, 0);
    }
  };
  std::vector<double> first;
  for (const Variant& v : variants) {
    others();
    first.push_back(deduction(&v));
  }
  for (std::size_t k = 0; k < std::size(variants); ++k) {
    SCOPED_TRACE(variants[k].what);
    const double base = deduction(nullptr);  // the last one kept
    const double again = deduction(&variants[k]);
    EXPECT_EQ(again, first[k]);
    EXPECT_NE(again, base);
  }
}

// The loaded area under the load is kept with the footing's geometry: a
// support changed in place between asks of one workspace, one size or its
// kind at a time, is taken anew. A centric load presses the footing evenly,
// (V + G) / A_f, so the deduction under a loaded area A_c is V A_c / A_f (a
// circle's 32-gon has the circle's area).
TEST_F(FootingTest, LoadedAreaChangedInPlaceIsTakenAnew) {
  Add_Case(1000.0);
  const struct {
    int kind;
    double b, h, area;
  } supports[] = {{DST_COLUMN_RECT, 0.4, 0.4, 0.16},
                  {DST_COLUMN_RECT, 0.5, 0.4, 0.20},
                  {DST_COLUMN_RECT, 0.5, 0.5, 0.25},
                  {DST_COLUMN_CIRCLE, 0.5, 0.5, kPi * 0.0625},
                  {DST_COLUMN_RECT, 0.5, 0.5, 0.25}};
  for (const auto& s : supports) {
    Dst_Set_Column_Shape(s.kind, 0.0, 0.0, s.b, s.h, &input);
    EXPECT_NEAR(
        Dst_Calc_Soil_Deduction_Area(nullptr, &input, nullptr, "Load", 0, &loads, nullptr, &ws),
        1000.0 * s.area / kArea, 1e-6)
        << s.kind << " " << s.b << " x " << s.h;
  }
}

TEST_F(FootingTest, OwnRowLoadsTheFootingWithoutSecondRows) {
  // The list has no second rows: the case's own forces load the footing,
  // so the deduction is V A / A_f. With second rows, those rows count.
  Add_Case(1350.0);
  EXPECT_NEAR(Deduction(-0.5, -0.5, 0.5, 0.5, 0), 1350.0 / kArea, 1e-4);
  Dst_Load_Case second;
  Dst_Init_Load_Case(&second);
  second.v_ed = 625.0;
  loads.second_rows.push_back(second);
  EXPECT_NEAR(Deduction(-0.5, -0.5, 0.5, 0.5, 0), 100.0, 1e-4);
  // Zero forces in the second row: the own weight alone, nothing deducted.
  loads.second_rows[0].v_ed = 0.0;
  EXPECT_NEAR(Deduction(-0.5, -0.5, 0.5, 0.5, 0), 0.0, 1e-6);
}

TEST_F(FootingTest, FailedSolveGivesNoDeduction) {
  Add_Case(-500.0);  // uplift beyond the own weight
  int status = -1;
  EXPECT_EQ(Deduction(-0.5, -0.5, 0.5, 0.5, 0, &status), 0.0);
  EXPECT_EQ(status, DST_SOIL_NO_PLANE);
}

TEST_F(FootingTest, ColumnFlushWithTheFootingSide) {
  // The footing's -x side runs along the column's face: the cut perimeter
  // has perpendiculars of no length, and its polygon repeated points.
  input.slab.x = {-0.2, 2.3, 2.3, -0.2};
  Add_Case(1000.0);
  auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.5, 0.5);
  ASSERT_EQ(Rs_Classify_Side_Flags(p.get()), 2);
  std::vector<double> x, y;
  const int n = Rs_Contour_To_Polyline(p.get(), &x, &y);
  int status = -1;
  const double dv = Dst_Calc_Footing_Soil_Deduction(&input, n, x.data(), y.data(), p->area, 0,
                                                    &loads, &status);
  EXPECT_EQ(status, DST_SOIL_SOLVED);
  EXPECT_GT(dv, 0.0);
  EXPECT_LT(dv, 1000.0);
}

TEST_F(FootingTest, PolygonIsShiftedToTheColumn) {
  // A column off the footing's centre: the polygon given in global
  // coordinates comes back relative to the column's centroid.
  Dst_Set_Column_Shape(0, 0.3, 0.1, 0.4, 0.4, &input);
  Add_Case(1000.0);
  Rs_Polygon r = Rect(0.0, 0.0, 0.6, 0.2);
  Dst_Calc_Footing_Soil_Deduction(&input, 4, r.x.data(), r.y.data(), 0.12, 0, &loads, nullptr);
  EXPECT_NEAR(r.x[0], -0.3, 1e-12);
  EXPECT_NEAR(r.y[2], 0.1, 1e-12);
}

class SoilReportTest : public PerimeterTest {
 protected:
  void SetUp() override {
    PerimeterTest::SetUp();
    Column(0.4, 0.4, 0.3);
  }
};

TEST_F(SoilReportTest, GroundSlabWithAndWithoutOwnWeight) {
  input.slab_kind = 1;
  loads.slab_weight = 8.75;
  Add_Case(800.0, 0.0, 0.0, 100.0);
  Add_Case(800.0, 0.0, 0.0, 0.0);
  Add_Case(800.0, 0.0, 0.0, 10.0);  // 1.35 g = 11.81 > 10
  auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.6, 0.3);
  const double A = 0.16 + 4 * 0.4 * 0.6 + kPi * 0.36;
  ASSERT_NEAR(p->area, A, 1e-12);

  loads.own_weight_switch = 1;
  double mean;
  EXPECT_NEAR(Dst_Calc_Soil_Deduction_Area(f, &input, p.get(), nullptr, 0, &loads, &mean),
              A * (100.0 - 1.35 * 8.75), 1e-9);
  EXPECT_NEAR(mean, 100.0 - 1.35 * 8.75, 1e-9);
  EXPECT_EQ(Dst_Calc_Soil_Deduction(f, &input, p.get(), 1, &loads), 0.0);
  EXPECT_EQ(Dst_Calc_Soil_Deduction(f, &input, p.get(), 2, &loads), 0.0);  // not negative
  loads.own_weight_switch = 0;
  EXPECT_NEAR(Dst_Calc_Soil_Deduction(f, &input, p.get(), 0, &loads), A * 100.0, 1e-9);
  EXPECT_NEAR(Dst_Calc_Soil_Deduction(f, &input, p.get(), 2, &loads), A * 10.0, 1e-9);

  char line[200];
  const std::string b = Bytes();
  EXPECT_NE(b.find(Cp("╬bAbzugswert aus Sohldruck im Rundschnitt")), std::string::npos);
  std::snprintf(line, sizeof line, "A╬\\╬r = %.3f m", A);
  EXPECT_NE(b.find(Cp(line)), std::string::npos);
  std::snprintf(line, sizeof line, "úV╬\\Ed╬r = %.3f╬/.╬r(100.00 - 1.35╬/.╬r8.75) = %.2f kN", A,
                A * (100.0 - 1.35 * 8.75));
  EXPECT_NE(b.find(Cp(line)), std::string::npos) << line;
  std::snprintf(line, sizeof line, "úV╬\\Ed╬r = %.3f╬/.╬r0.00 = 0.00 kN", A);
  EXPECT_EQ(b.find(Cp(line)), std::string::npos);  // with the switch the other form
  std::snprintf(line, sizeof line, "úV╬\\Ed╬r = %.3f╬/.╬r100.00 = %.2f kN", A, A * 100.0);
  EXPECT_NE(b.find(Cp(line)), std::string::npos) << line;
}

TEST_F(SoilReportTest, UnderTheLoadedArea) {
  input.slab_kind = 1;
  Add_Case(800.0, 0.0, 0.0, 100.0);
  Add_Case(800.0, 0.0, 0.0, 50.0);
  loads.own_weight_switch = 0;
  double mean;
  EXPECT_NEAR(Dst_Calc_Soil_Deduction_Area(f, &input, nullptr, "Load", 1, &loads, &mean), 8.0,
              1e-9);
  EXPECT_NEAR(mean, 50.0, 1e-9);
  const std::string b = Bytes();
  EXPECT_NE(b.find(Cp("╬bAbzugswert aus Sohldruck unter Lasteinleitung für Lastkollektiv 2 ")),
            std::string::npos);
  EXPECT_NE(b.find(Cp("A╬\\Last╬r = 0.160 m")), std::string::npos);
}

TEST_F(SoilReportTest, FlatSlabDeductsNothingAndWritesNothing) {
  Add_Case(800.0, 0.0, 0.0, 100.0);
  auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.6, 0.3);
  EXPECT_EQ(Dst_Calc_Soil_Deduction(f, &input, p.get(), 0, &loads), 0.0);
  EXPECT_EQ(Bytes(), "");
}

TEST_F(SoilReportTest, FootingWhoseSolveFailsReportsNoDeduction) {
  Slab(-1.25, -1.25, 1.25, 1.25, 2);
  loads.slab_weight = 15.0;
  Add_Case(-500.0);
  auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.6, 0.3);
  EXPECT_EQ(Dst_Calc_Soil_Deduction(f, &input, p.get(), 0, &loads), 0.0);
  const std::string b = Bytes();
  EXPECT_NE(b.find(Cp("Keine Sohldruckverteilung ohne Zug in der Sohlfuge gefunden ê kein Abzug")),
            std::string::npos);
  EXPECT_NE(b.find(Cp("úV╬\\Ed╬r = 0.00 kN")), std::string::npos);
}

// The example footing of the distribution: its own rows load the footing,
// so the perimeter at a = 1.0 d (slender footing under the German annex)
// gets V A_crit / A_f.
class ExampleFooting : public ::testing::Test {
 protected:
  void TearDown() override { Msg_Set_Mode(0); }
};

TEST_F(ExampleFooting, DeductionIsMade) {
  Use_Host_Tree();
  Msg_Set_Mode(3);
  Dst_Input_Record input;
  Dst_Load_List loads;
  Dst_Set_Default_Data(&input, &loads);
  const std::string path = std::string(TORVA_SOURCE_ROOT) + "/examples/single_footing_01.INP";
  FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(Dst_Read_Input_File(f, &input, &loads), 0);
  std::fclose(f);
  Dst_Reset_EC_Pass_State();
  ASSERT_EQ(input.slab_kind, 2);
  ASSERT_EQ(loads.count(), 2);
  const double d = input.depth;
  ASSERT_EQ(Dst_Is_Slender_Footing(&input), 1);
  auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 1.0 * d, d);
  ASSERT_EQ(Dst_Perimeter_In_Footing(&input, p.get()), 0);
  const double footing = Calc_Polygon_Area(input.slab.count(), input.slab.x.data(),
                                           input.slab.y.data());
  const double area = 0.4 * 0.4 + 4 * 0.4 * d + kPi * d * d;
  EXPECT_NEAR(p->area, area, 1e-12);
  for (int k = 0; k < 2; ++k) {
    const double dv = Dst_Calc_Soil_Deduction(nullptr, &input, p.get(), k, &loads);
    std::printf("example footing, case %d: V_Ed = %.2f kN, A_crit = %.4f m2, dV_Ed = %.2f kN\n",
                k + 1, loads.rows[k].v_ed, p->area, dv);
    // A uniform pressure (the moment's linear part cancels over the
    // symmetric perimeter) deducts pressure times the contour's own area,
    // not that of the slightly larger polygon of its arcs.
    EXPECT_NEAR(dv, loads.rows[k].v_ed * area / footing, 1e-5 * dv);
  }
}

}  // namespace
