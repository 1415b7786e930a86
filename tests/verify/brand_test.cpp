// Evaluations of a temperature field and the fire design of a section:
// point temperatures, equivalent temperature, thermal curvature, the
// canonical frame, the zone and isotherm methods and the member temperature.
#include "verify/brand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/message_box.h"
#include "platform/script.h"
#include "verify/dru_brand.h"

namespace {

// A regular grid of nx x nz intervals with the temperature given per node.
std::vector<Heat_Node> Grid(int nx, int nz, double dx, double dz,
                            const std::function<double(double, double)>& temperature) {
  std::vector<Heat_Node> nodes((nx + 1) * (nz + 1));
  for (int j = 0; j <= nz; ++j) {
    for (int i = 0; i <= nx; ++i) {
      const int k = j * (nx + 1) + i;
      Heat_Node& n = nodes[k];
      n.number = k + 1;
      n.state = 1;
      n.x = i * dx;
      n.z = j * dz;
      n.temperature = temperature(n.x, n.z);
      n.left = i > 0 ? k - 1 : -1;
      n.right = i < nx ? k + 1 : -1;
      n.upper = j < nz ? k + nx + 1 : -1;
      n.lower = j > 0 ? k - nx - 1 : -1;
      n.boundary_flags = (i == 0 ? 1 : 0) | (i == nx ? 2 : 0) | (j == nz ? 4 : 0) | (j == 0 ? 8 : 0);
      if ((n.boundary_flags & 3) && (n.boundary_flags & 12)) n.boundary_flags |= HEAT_OUTER_CORNER;
    }
  }
  return nodes;
}

struct CleanCache {
  CleanCache() {
    Plat_Set_Message_Echo(0);
    Plat_Script_Clear();
    Drb_Clear_Profiles();
  }
  ~CleanCache() { Drb_Clear_Profiles(); }
};

// A scenario of a rectangle B x H with EN defaults.
Brand_Scenario Rect_Scenario(double B, double H, int sides, int minutes) {
  Brand_Scenario s{};
  Brand_Init_Scenario(&s);
  s.shape = 0;
  s.dim_1 = B;
  s.dim_2 = H;
  s.fire_sides = sides;
  s.duration = minutes;
  s.divisions = 4;
  s.density = 2300;
  s.alpha_c = 25;
  s.emissivity = 0.7;
  s.moisture = 1.5;
  s.field_id = -1;
  return s;
}

// Puts a synthetic grid into the cache under the scenario's keys.
void Store_Synthetic(const Brand_Scenario& keys, std::vector<Heat_Node>& nodes, double dx, double dz) {
  Brand_Scenario s = keys;
  s.field_id = 1;
  s.node_count = static_cast<int>(nodes.size());
  s.nodes = nodes.data();
  s.dx = dx;
  s.dz = dz;
  ASSERT_EQ(Drb_Store_Profile(&s), 1);
}

}  // namespace

TEST(BrandField, RotatePoint) {
  struct Case {
    int rotation, half;
    double x, z, ex, ez;
  } cases[] = {{0, 0, 3, 4, 7, 36},   {0, 1, 3, 4, 7, 16},   {90, 0, 3, 4, 36, 13},
               {90, 1, 3, 4, 16, 13}, {180, 0, 3, 4, 13, 4}, {180, 1, 3, 4, 13, 24},
               {270, 0, 3, 4, 4, 7},  {270, 1, 3, 4, 24, 7}, {45, 0, 3, 4, 3, 4}};
  for (const Case& c : cases) {
    double x = c.x, z = c.z;
    Brand_Rotate_Point(&x, &z, c.rotation, c.half, 20.0, 40.0);
    EXPECT_DOUBLE_EQ(x, c.ex) << c.rotation << " " << c.half;
    EXPECT_DOUBLE_EQ(z, c.ez) << c.rotation << " " << c.half;
  }
}

TEST(BrandField, PointTemperatureIsBilinearAndMirrored) {
  auto nodes = Grid(4, 2, 1.0, 2.0, [](double x, double z) { return 100 + 10 * x + 3 * z; });
  const int n = static_cast<int>(nodes.size());
  EXPECT_DOUBLE_EQ(Brand_Get_Point_Temperature(2, 2, n, nodes.data()), 126.0);  // on a node
  EXPECT_NEAR(Brand_Get_Point_Temperature(2.5, 3, n, nodes.data()), 134.0, 1e-12);  // bilinear
  EXPECT_NEAR(Brand_Get_Point_Temperature(5, 1, n, nodes.data()),
              Brand_Get_Point_Temperature(3, 1, n, nodes.data()), 1e-12);  // mirrored at x = 4
  EXPECT_EQ(Brand_Get_Point_Temperature(-0.5, 1, n, nodes.data()), 0.0);
  EXPECT_EQ(Brand_Get_Point_Temperature(1, -0.5, n, nodes.data()), 0.0);
  EXPECT_EQ(Brand_Get_Point_Temperature(1, 1, 0, nodes.data()), 0.0);
}

TEST(BrandField, EquivalentTemperatureOfTheMeanStrain) {
  auto one = [](double t) { return Grid(0, 0, 1, 1, [t](double, double) { return t; }); };
  double eps;
  auto g = one(500);
  EXPECT_NEAR(Brand_Calc_Equivalent_Temperature(1, g.data(), 0, -1, -1, 1, 1, &eps), 499.995, 1e-9);
  EXPECT_NEAR(eps, 7.1949, 1e-4);
  EXPECT_NEAR(Brand_Calc_Equivalent_Temperature(1, g.data(), 1, -1, -1, 1, 1, &eps), 499.995, 1e-9);
  EXPECT_NEAR(eps, 4.6299, 1e-4);
  g = one(100);
  EXPECT_NEAR(Brand_Calc_Equivalent_Temperature(1, g.data(), 0, -1, -1, 1, 1, &eps), 100.005, 1e-9);
  auto two = Grid(1, 0, 1, 1, [](double x, double) { return x < 0.5 ? 20.0 : 500.0; });
  EXPECT_NEAR(Brand_Calc_Equivalent_Temperature(2, two.data(), 0, -1, -1, 2, 1, &eps), 328.855, 1e-6);
  EXPECT_NEAR(eps, 3.5977, 1e-4);
  // The capped strain stops where the polynomial reaches the cap.
  g = one(900);
  EXPECT_NEAR(Brand_Calc_Equivalent_Temperature(1, g.data(), 0, -1, -1, 1, 1, &eps), 699.785, 1e-6);
  EXPECT_NEAR(Brand_Calc_Equivalent_Temperature(1, g.data(), 1, -1, -1, 1, 1, &eps), 804.605, 1e-6);
  // Cold: no positive mean strain.
  g = one(15);
  EXPECT_EQ(Brand_Calc_Equivalent_Temperature(1, g.data(), 0, -1, -1, 1, 1, &eps), -111.105);
  EXPECT_EQ(eps, 0.0);
  // Damaged nodes are left out while the switch is on.
  two[1].state = 2;
  Brand_Set_Skip_Damaged(1);
  EXPECT_NEAR(Brand_Calc_Equivalent_Temperature(2, two.data(), 0, -1, -1, 2, 1, &eps), 20.0, 0.006);
  Brand_Clear_Skip_Damaged();
  EXPECT_NEAR(Brand_Calc_Equivalent_Temperature(2, two.data(), 0, -1, -1, 2, 1, &eps), 328.855, 1e-6);
}

TEST(BrandField, ThermalCurvatureOfALinearGradient) {
  // 3 x 3 nodes, dx 1, dz 2, rows at 500, 300, 100 °C, lightweight concrete
  // (ε = 3.84, 2.24, 0.64 ‰). Cells: rows of height 1, 2, 1 with centroids
  // at Δz = -1.5, 0, 1.5 (width 2 each); S_z = 2·1.5·(0.64 - 3.84)e-3 =
  // -9.6e-3, J_z = 2·2·(1.5² + 1/12) + 4·(2²/12) = 10.6667; κ = 100·9.6e-3 /
  // 10.6667 = 0.09 /m (the strain falls 0.8 ‰ per cm between the rows).
  auto g = Grid(2, 2, 1.0, 2.0, [](double, double z) { return 500.0 - 100.0 * z; });
  double mean, kappa, dir;
  Brand_Calc_Thermal_Curvature(9, g.data(), 0, 2, &mean, &kappa, &dir);
  EXPECT_NEAR(mean, 2.24, 1e-9);
  EXPECT_NEAR(kappa, 0.09, 1e-9);
  EXPECT_NEAR(dir, M_PI / 2, 1e-12);
  // Turned by 180°: the same curvature in the opposite direction.
  Brand_Calc_Thermal_Curvature(9, g.data(), 180, 2, &mean, &kappa, &dir);
  EXPECT_NEAR(kappa, 0.09, 1e-9);
  EXPECT_NEAR(dir, -M_PI / 2, 1e-12);
  // The same gradient across the width (3 x 3 nodes, dx 2, dz 1, columns at
  // 500, 300, 100 °C) gives the same curvature: the result does not depend
  // on the aspect of the grid.
  auto w = Grid(2, 2, 2.0, 1.0, [](double x, double) { return 500.0 - 100.0 * x; });
  Brand_Calc_Thermal_Curvature(9, w.data(), 0, 2, &mean, &kappa, &dir);
  EXPECT_NEAR(kappa, 0.09, 1e-9);
  EXPECT_NEAR(std::fabs(dir), 0.0, 1e-12);
  // A uniform field has no curvature; the mean strain along the middle row.
  auto u = Grid(2, 2, 1.0, 2.0, [](double, double) { return 300.0; });
  Brand_Calc_Thermal_Curvature(9, u.data(), 0, 2, &mean, &kappa, &dir);
  EXPECT_NEAR(mean, 2.24, 1e-9);
  EXPECT_EQ(kappa, 0.0);
  EXPECT_NEAR(Brand_Calc_Mean_Strain(9, g.data(), 0, 2, 1), 2.24, 1e-3);
  EXPECT_EQ(Brand_Calc_Mean_Strain(9, g.data(), 45, 2, 1), 0.0);
}

TEST(BrandSection, ZoneMethodOnAStoredField) {
  CleanCache clean;
  // 20 x 40 all round: rotation 0, w = 10, z_M = 20. A field whose strips
  // average k_m = 0.7344 needs θ_m = 410.4 °C; the cold M gives k_M = 1.
  Brand_Scenario s = Rect_Scenario(20, 40, 15, 60);
  s.divisions = 4;
  // Strip temperatures 0..2.5, 2.5..5, 5..7.5, 7.5..10 cm (grid 2.5 cm).
  const double strip_t[5] = {600.0, 420.0, 300.0, 100.0, 20.0};
  auto nodes = Grid(8, 16, 2.5, 2.5, [&](double x, double) {
    const double d = std::min(x, 20.0 - x);
    return strip_t[std::min(4, static_cast<int>(d / 2.5 + 0.5))];
  });
  Store_Synthetic(s, nodes, 2.5, 2.5);
  ASSERT_EQ(Brand_Calc_Fire_Section(&s), 1);
  EXPECT_EQ(s.rotation, 0);
  EXPECT_DOUBLE_EQ(s.w, 10.0);
  EXPECT_DOUBLE_EQ(s.z_M, 20.0);
  // Strip i averages the nodes at its two ends.
  double k = 0;
  for (int i = 0; i < 4; ++i) {
    const double t = (strip_t[i] + strip_t[i + 1]) / 2;
    EXPECT_NEAR(s.strip_temperatures[i], t, 1e-9);
    k += Brand_Get_kc(0, 0, 0, t) / 4;
  }
  const double theta_m = Brand_Get_Temperature_For_Factor(Brand_Table_kc_Siliceous, k);
  EXPECT_NEAR(s.theta_m, theta_m, 1e-9);
  EXPECT_NEAR(s.theta_M, 20.0, 1e-9);
  EXPECT_NEAR(s.a_z, 10.0 * (1.0 - Brand_Get_kc(0, 0, 0, theta_m)), 1e-9);
  // Nodes within a_z of a face are marked damaged.
  for (const Heat_Node& n : std::vector<Heat_Node>(s.nodes, s.nodes + s.node_count)) {
    const bool near = n.x <= s.a_z || n.x >= 20 - s.a_z || n.z <= s.a_z || n.z >= 40 - s.a_z;
    EXPECT_EQ(n.state, near ? 2 : 1);
  }
  Brand_Init_Scenario(&s);
}

TEST(BrandSection, IsothermMethod) {
  CleanCache clean;
  // 20 x 40, grid 5 cm; temperature 20 + 800 e^(-d/12) of the distance d
  // from the nearer side face: the 500 °C isotherm lies at 6.3186 cm.
  Brand_Scenario s = Rect_Scenario(20, 40, 15, 90);
  s.evaluation_mode = 1;
  s.limit_temperature = 500;
  s.temperature_choice = 1;
  auto nodes = Grid(4, 8, 5.0, 5.0, [](double x, double) {
    return 20.0 + 800.0 * std::exp(-std::min(x, 20.0 - x) / 12.0);
  });
  Store_Synthetic(s, nodes, 5, 5);
  ASSERT_EQ(Brand_Calc_Fire_Section(&s), 1);
  EXPECT_NEAR(s.a_z, 6.3186, 1e-4);
  EXPECT_NEAR(s.member_temperature, s.theta_M, 1e-12);
  // High-strength class 1 scales the depth.
  s.evaluation_mode = 1;
  s.high_strength_class = 1;
  s.scale = 1.5;
  Drb_Clear_Profiles();
  Brand_Scenario keys = s;
  keys.nodes = nullptr;
  keys.strip_temperatures = keys.strip_factors = nullptr;
  Store_Synthetic(keys, nodes, 5, 5);
  ASSERT_EQ(Brand_Calc_Fire_Section(&s), 1);
  EXPECT_NEAR(s.a_z, 9.4778, 1e-4);
  Brand_Init_Scenario(&s);

  // An isotherm between the face and the first inner node: a_z stays 0.
  Drb_Clear_Profiles();
  s = Rect_Scenario(20, 40, 15, 90);
  s.evaluation_mode = 1;
  s.limit_temperature = 700;
  Store_Synthetic(s, nodes, 5, 5);
  ASSERT_EQ(Brand_Calc_Fire_Section(&s), 1);
  EXPECT_EQ(s.a_z, 0.0);
  Brand_Init_Scenario(&s);
}

TEST(BrandSection, MemberTemperatureOfModesTwoAndThree) {
  CleanCache clean;
  auto nodes = Grid(4, 8, 5.0, 5.0, [](double, double) { return 22.5; });
  struct Case {
    int mode, rule_set;
    double theta, k;
  } cases[] = {{2, 0, 75, 1.0}, {2, 1, 100, 0.95}, {3, 0, 100, 1.0}};
  for (const Case& c : cases) {
    Drb_Clear_Profiles();
    Brand_Scenario s = Rect_Scenario(20, 40, 15, 30);
    s.evaluation_mode = c.mode;
    s.rule_set = c.rule_set;
    Store_Synthetic(s, nodes, 5, 5);
    ASSERT_EQ(Brand_Calc_Fire_Section(&s), 1);
    EXPECT_DOUBLE_EQ(s.member_temperature, c.theta);
    EXPECT_NEAR(s.member_factor, c.k, 1e-12);
    // A cold section: θ_m = 20, k_m = k_c(20).
    EXPECT_EQ(s.theta_m, 20.0);
    EXPECT_EQ(s.k_m, 1.0);
    Brand_Init_Scenario(&s);
  }
}

TEST(BrandSection, FrameOfTheExposure) {
  CleanCache clean;
  // The frame is set before the field is computed; a refused evaluation
  // mode returns before anything is computed.
  struct Case {
    double B, H;
    int sides, rotation;
    double w, z_M;
  } cases[] = {
      {20, 40, 15, 0, 10, 20},  {40, 20, 15, 90, 10, 20}, {20, 40, 3, 0, 10, 20},
      {20, 40, 11, 0, 10, 40},  {20, 40, 7, 180, 10, 40}, {40, 10, 11, 90, 10, 20},
      {20, 40, 4, 270, 40, 10}, {20, 40, 8, 90, 40, 10},  {20, 40, 2, 180, 20, 20},
      {20, 40, 9, 90, 40, 0},   {40, 20, 9, 0, 40, 20},   {20, 40, 12, 90, 20, 10},
  };
  for (const Case& c : cases) {
    Drb_Clear_Profiles();
    Brand_Scenario s = Rect_Scenario(c.B, c.H, c.sides, 30);
    // A stored grid of the turned size with cold nodes.
    const bool turned = c.rotation == 90 || c.rotation == 270;
    const double gw = turned ? c.H : c.B, gh = turned ? c.B : c.H;
    auto nodes = Grid(4, 4, gw / 4, gh / 4, [](double, double) { return 20.0; });
    Store_Synthetic(s, nodes, gw / 4, gh / 4);
    ASSERT_EQ(Brand_Calc_Fire_Section(&s), 1) << c.sides;
    EXPECT_EQ(s.rotation, c.rotation) << c.B << "x" << c.H << " sides " << c.sides;
    EXPECT_DOUBLE_EQ(s.w, c.w) << c.sides;
    EXPECT_NEAR(s.z_M, c.z_M, 1e-9) << c.sides;
    Brand_Init_Scenario(&s);
  }
  Brand_Scenario s = Rect_Scenario(20, 40, 15, 30);
  s.evaluation_mode = 4;
  EXPECT_EQ(Brand_Calc_Fire_Section(&s), 0);
  // T-sections: flange narrower than the web, or no top or bottom exposure.
  s = Rect_Scenario(20, 40, 15, 30);
  s.shape = 2;
  s.dim_3 = 10;
  s.dim_4 = 10;
  EXPECT_EQ(Brand_Calc_Fire_Section(&s), 0);
  s.dim_3 = 60;
  s.fire_sides = 3;
  EXPECT_EQ(Brand_Calc_Fire_Section(&s), 0);
}

TEST(BrandSection, ComputedTSectionReferencePoint) {
  CleanCache clean;
  // b_w 20, h 40, b_f 60, h_f 10: w = 30; z_M = 40 from below, 35 top and bottom, 30 top only.
  for (auto [sides, zM] : {std::pair{8, 40.0}, {12, 35.0}, {4, 30.0}}) {
    Brand_Scenario s = Rect_Scenario(20, 40, sides, 5);
    s.shape = 2;
    s.dim_3 = 60;
    s.dim_4 = 10;
    s.divisions = 3;
    ASSERT_EQ(Brand_Calc_Fire_Section(&s), 1);
    EXPECT_DOUBLE_EQ(s.w, 30.0);
    // M on the grid row nearest to the point.
    EXPECT_NEAR(s.z_M, std::floor(zM / s.dz + 0.5556) * s.dz, 1e-9) << sides;
    EXPECT_LT(std::fabs(s.z_M - zM), 0.5 * s.dz + 1e-9);
    EXPECT_EQ(s.field_id, 1);
    Brand_Init_Scenario(&s);
  }
  // The second request with equal keys takes the stored field.
  EXPECT_EQ(Drb_Profile_Count(), 3);
  Brand_Scenario s = Rect_Scenario(20, 40, 8, 5);
  s.shape = 2;
  s.dim_3 = 60;
  s.dim_4 = 10;
  s.divisions = 3;
  ASSERT_EQ(Brand_Calc_Fire_Section(&s), 1);
  EXPECT_EQ(Drb_Profile_Count(), 3);
  Brand_Init_Scenario(&s);
}

TEST(BrandSection, ZoneDepthIsNeverNegative) {
  CleanCache clean;
  // T-section b_w 20, h 40, b_f 60, h_f 10 exposed at the top only: M at
  // z = 30 (249 °C, k_M = 0.925) is hotter than the strip row at z = 25
  // (143 °C), so k_m / k_M > 1 and the formula would give a negative depth.
  Brand_Scenario s = Rect_Scenario(20, 40, 4, 60);
  s.shape = 2;
  s.dim_3 = 60;
  s.dim_4 = 10;
  auto nodes = Grid(12, 8, 5.0, 5.0, [](double, double z) { return 20.0 + 800.0 * std::exp(-(40.0 - z) / 8.0); });
  Store_Synthetic(s, nodes, 5, 5);
  ASSERT_EQ(Brand_Calc_Fire_Section(&s), 1);
  EXPECT_DOUBLE_EQ(s.z_M, 30.0);
  EXPECT_GT(s.k_m, s.k_M);
  EXPECT_EQ(s.a_z, 0.0);
  Brand_Init_Scenario(&s);
}

TEST(BrandSection, ComputedSlabZoneDepthIsPlausible) {
  CleanCache clean;
  // A 20 cm slab (strip 100 cm wide) exposed from below for 90 minutes: the
  // damaged zone is a few centimetres and the strips cool with depth.
  Brand_Scenario s = Rect_Scenario(100, 20, 8, 90);
  s.divisions = 5;
  ASSERT_EQ(Brand_Calc_Fire_Section(&s), 1);
  EXPECT_EQ(s.rotation, 90);
  EXPECT_DOUBLE_EQ(s.w, 20.0);
  for (int i = 1; i < s.divisions; ++i) EXPECT_LT(s.strip_temperatures[i], s.strip_temperatures[i - 1]);
  EXPECT_GT(s.a_z, 0.5);
  EXPECT_LT(s.a_z, 5.0);
  Brand_Init_Scenario(&s);
}
