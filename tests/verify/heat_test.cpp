// Temperature field under the ISO 834 fire: the material laws it runs on,
// the gas curve, symmetry and grid convergence of the field, the published
// order of magnitude of a slab's 500 °C isotherm, and the break-off.
#include "verify/heat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/message_box.h"
#include "platform/script.h"

namespace {

struct Quiet {
  Quiet() {
    Plat_Set_Message_Echo(0);
    Plat_Script_Clear();
  }
};

Heat_Record Rectangle(double b, double h, int nx, int nz, int exposure, double minutes) {
  Heat_Record r{};
  Heat_Init_Record(&r);
  r.shape = 0;
  r.width = b;
  r.height = h;
  r.divisions_x = nx;
  r.divisions_z = nz;
  r.exposure = exposure;
  r.fire_duration = minutes;
  return r;
}

const Heat_Node* Node_At(const Heat_Grid& g, double x, double z) {
  for (int k = 0; k < g.node_count; ++k)
    if (std::fabs(g.nodes[k].x - x) < 1e-6 && std::fabs(g.nodes[k].z - z) < 1e-6) return &g.nodes[k];
  return nullptr;
}

// Depth below the exposed face z = 0 at which the column x crosses theta.
double Depth_Of(const Heat_Grid& g, double x, double theta) {
  const Heat_Node* prev = nullptr;
  for (int k = 0; k < g.node_count; ++k) {
    const Heat_Node& n = g.nodes[k];
    if (std::fabs(n.x - x) > 1e-6) continue;
    if (prev && prev->temperature >= theta && n.temperature < theta)
      return prev->z + (prev->temperature - theta) / (prev->temperature - n.temperature) * (n.z - prev->z);
    prev = &n;
  }
  return -1.0;
}

// A second method for the first steps of a small square exposed on all
// faces: the heat balance of each node's control volume (a quarter, half or
// whole cell of h x h) in SI units,
//   ρc·V·(T' − T)/Δt = Σ k·(face/h)·(T_n − T) − A·q(T'),
// with ρc the mean of its values at T and T', the neighbour's conductivity
// at its temperature at the start of the step, k the harmonic mean of both,
// λ of the node the mean of its values at T and T', and the surface flux
// q = α_c·(T' − θ_g) + ε·σ·((T' + 273.15)⁴ − (θ_g + 273.15)⁴) of the
// standard fire at the end of the step. Each node's T' is found by bisection
// of its own balance.
std::vector<double> Square_By_Heat_Balance(const Heat_Record& r, double h_cm, int steps) {
  const double h = h_cm / 100.0, dt = 60.0, sigma = 5.6704e-8;
  std::vector<double> T(9, r.ambient_temperature);
  auto rho_c = [&](double theta) {
    return Heat_Get_Density(r.density, r.rule_set, theta) *
           Heat_Get_Specific_Heat(r.concrete_kind, r.rule_set, theta, r.moisture);
  };
  auto lambda = [&](double a, double b) {
    return Heat_Get_Conductivity(r.concrete_kind, r.conductivity_limit, r.rule_set, a, b,
                                 r.conductivity_mode, r.conductivity_weight);
  };
  auto share = [](int k) { return k == 1 ? 1.0 : 0.5; };  // of a cell width along an index
  for (int step = 1; step <= steps; ++step) {
    const double theta_g = Heat_Gas_Temperature(r.ambient_temperature, step);
    std::vector<double> next(9);
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        const double Ti = T[3 * j + i];
        const double V = share(i) * h * share(j) * h;
        const double A = ((i != 1) ? share(j) * h : 0.0) + ((j != 1) ? share(i) * h : 0.0);
        auto balance = [&](double Tn) {
          double conducted = 0.0;
          const int di[4] = {-1, 1, 0, 0}, dj[4] = {0, 0, -1, 1};
          for (int n = 0; n < 4; ++n) {
            const int a = i + di[n], b = j + dj[n];
            if (a < 0 || a > 2 || b < 0 || b > 2) continue;
            const double Tj = T[3 * b + a];
            const double li = lambda(Ti, Tn), lj = lambda(Tj, Tj);
            const double face = di[n] != 0 ? share(j) * h : share(i) * h;
            conducted += 2.0 * li * lj / (li + lj) * face / h * (Tj - Ti);
          }
          const double a4 = std::pow(Tn + 273.15, 4), g4 = std::pow(theta_g + 273.15, 4);
          const double q = r.convection_coefficient * (Tn - theta_g) + r.emissivity * sigma * (a4 - g4);
          const double rc = 0.5 * (rho_c(Ti) + rho_c(Tn));
          return rc * V * (Tn - Ti) / dt - conducted + A * q;
        };
        double lo = Ti - 200.0, hi = theta_g + 200.0;
        for (int k = 0; k < 200; ++k) {
          const double mid = 0.5 * (lo + hi);
          (balance(mid) > 0.0 ? hi : lo) = mid;
        }
        next[3 * j + i] = 0.5 * (lo + hi);
      }
    }
    T = next;
  }
  return T;
}

}  // namespace

TEST(HeatLaws, GasCurveIsIso834) {
  // Published ISO 834 / EN 1991-1-2 (3.4) values.
  EXPECT_NEAR(Heat_Gas_Temperature(20.0, 0.0), 20.0, 1e-12);
  EXPECT_NEAR(Heat_Gas_Temperature(20.0, 30.0), 841.8, 0.1);
  EXPECT_NEAR(Heat_Gas_Temperature(20.0, 60.0), 945.3, 0.1);
  EXPECT_NEAR(Heat_Gas_Temperature(20.0, 90.0), 1006.0, 0.1);
  EXPECT_NEAR(Heat_Gas_Temperature(20.0, 120.0), 1049.0, 0.1);
}

TEST(HeatLaws, SpecificHeatDensityAndConductivityFollowEn1992_1_2) {
  // EN 1992-1-2 3.3.2: c_p and its moisture peak between 100 and 115 °C.
  EXPECT_DOUBLE_EQ(Heat_Get_Specific_Heat(0, 0, 50.0, 1.5), 900.0);
  EXPECT_DOUBLE_EQ(Heat_Get_Specific_Heat(0, 0, 110.0, 1.5), 1470.0);
  EXPECT_NEAR(Heat_Get_Specific_Heat(0, 0, 105.0, 3.0), 2020.0, 1e-3);
  EXPECT_DOUBLE_EQ(Heat_Get_Specific_Heat(0, 0, 150.0, 0.0), 950.0);
  EXPECT_DOUBLE_EQ(Heat_Get_Specific_Heat(0, 0, 200.0, 3.0), 1000.0);
  EXPECT_DOUBLE_EQ(Heat_Get_Specific_Heat(0, 0, 300.0, 1.5), 1050.0);
  EXPECT_DOUBLE_EQ(Heat_Get_Specific_Heat(1, 0, 900.0, 1.5), 1100.0);
  EXPECT_DOUBLE_EQ(Heat_Get_Specific_Heat(2, 0, 900.0, 1.5), 840.0);
  // Older rules: the polynomial meets 1022.2 at 200 °C.
  EXPECT_NEAR(Heat_Get_Specific_Heat(0, 1, 200.0, 0.0), 1022.2222, 1e-3);
  // ρ(θ): 0.98 ρ20 at 200 °C, 0.95 at 400 °C, 0.88 from 1200 °C; constant with the older rules.
  EXPECT_DOUBLE_EQ(Heat_Get_Density(2300.0, 0, 100.0), 2300.0);
  EXPECT_NEAR(Heat_Get_Density(2300.0, 0, 200.0), 0.98 * 2300.0, 1e-9);
  EXPECT_NEAR(Heat_Get_Density(2300.0, 0, 400.0), 0.95 * 2300.0, 1e-9);
  EXPECT_NEAR(Heat_Get_Density(2300.0, 0, 1300.0), 0.88 * 2300.0, 1e-9);
  EXPECT_DOUBLE_EQ(Heat_Get_Density(2300.0, 1, 800.0), 2300.0);
  // λ (EN 1992-1-2 3.3.3): lower limit 1.3330 and upper 1.9514 at 20 °C,
  // 0.5 and 0.6 at 1200 °C; the mean of two temperatures.
  EXPECT_NEAR(Heat_Get_Conductivity(0, 0, 0, 20.0, 20.0, 0, 0.0), 1.333028, 1e-6);
  EXPECT_NEAR(Heat_Get_Conductivity(0, 1, 0, 20.0, 20.0, 1, 0.0), 1.951408, 1e-6);
  EXPECT_NEAR(Heat_Get_Conductivity(0, 0, 0, 20.0, 20.0, 0, 0.5), (1.333028 + 1.951408) / 2, 1e-6);
  EXPECT_NEAR(Heat_Get_Conductivity(0, 0, 0, 1200.0, 1200.0, 0, 0.0), 0.5488, 1e-4);
  EXPECT_NEAR(Heat_Get_Conductivity(0, 1, 0, 1500.0, 1500.0, 1, 0.0), 0.5996, 1e-4);
  const double mean = Heat_Get_Conductivity(0, 0, 0, 20.0, 600.0, 0, 0.0);
  EXPECT_NEAR(mean, 0.5 * (Heat_Get_Conductivity(0, 0, 0, 20.0, 20.0, 0, 0.0) +
                           Heat_Get_Conductivity(0, 0, 0, 600.0, 600.0, 0, 0.0)), 1e-12);
  EXPECT_DOUBLE_EQ(Heat_Get_Conductivity(2, 0, 0, 1000.0, 1000.0, 0, 0.0), 0.5);
}

TEST(HeatField, SmallSquareFollowsTheExplicitScheme) {
  Quiet q;
  // 10 x 10 cm, 2 x 2 cells, all faces exposed, two steps of one minute.
  Heat_Record r = Rectangle(10.0, 10.0, 2, 2, 15, 1.0);
  ASSERT_EQ(Heat_Calc_Temperature_Field(&r), 1);
  ASSERT_EQ(r.result.node_count, 9);
  EXPECT_DOUBLE_EQ(r.result.last_step, 1.0);
  const std::vector<double> balance = Square_By_Heat_Balance(r, 5.0, 2);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(Node_At(r.result, 5.0 * i, 5.0 * j)->temperature, balance[3 * j + i], 1e-5)
          << "node " << i << ", " << j;
  // The heat has reached the centre in the second step only, and the corner,
  // heated from two faces, runs ahead of the middle of an edge.
  EXPECT_GT(balance[4], 20.0);
  EXPECT_GT(balance[0], balance[1]);
  Heat_Free_Grid(&r.result);

  // 4 x 4 cm in 1 cm cells: the first step shrinks to the stability limit.
  r = Rectangle(4.0, 4.0, 4, 4, 15, 1.1);
  ASSERT_EQ(Heat_Calc_Temperature_Field(&r), 1);
  EXPECT_NEAR(r.result.last_step, 0.3235116, 1e-6);
  EXPECT_NEAR(Node_At(r.result, 0, 0)->temperature, 122.5285, 1e-3);
  Heat_Free_Grid(&r.result);
}

TEST(HeatField, FlagsOfRectangleAndTSection) {
  Quiet q;
  Heat_Record r = Rectangle(10.0, 10.0, 2, 2, 15, 0.0);
  ASSERT_EQ(Heat_Calc_Temperature_Field(&r), 1);
  EXPECT_EQ(Node_At(r.result, 0, 0)->boundary_flags, HEAT_EDGE_LEFT | HEAT_EDGE_BOTTOM | HEAT_OUTER_CORNER);
  EXPECT_EQ(Node_At(r.result, 5, 10)->boundary_flags, HEAT_EDGE_TOP);
  EXPECT_EQ(Node_At(r.result, 5, 5)->boundary_flags, 0);
  Heat_Free_Grid(&r.result);

  // T: web 20 wide and 20 deep under a flange 60 x 10, exposed from below.
  Heat_Init_Record(&r);
  r.shape = 2;
  r.width = 20;
  r.height = 20;
  r.flange_width = 60;
  r.flange_depth = 10;
  r.divisions_x = 12;
  r.divisions_z = 6;
  r.exposure = 11;
  r.fire_duration = 0.0;
  ASSERT_EQ(Heat_Calc_Temperature_Field(&r), 1);
  EXPECT_EQ(Node_At(r.result, 0, 10)->state, 0);    // beside the web
  EXPECT_EQ(Node_At(r.result, 20, 10)->state, 1);   // web face
  EXPECT_EQ(Node_At(r.result, 20, 20)->boundary_flags & HEAT_INNER_CORNER, HEAT_INNER_CORNER);
  EXPECT_NE(Node_At(r.result, 0, 25)->boundary_flags & HEAT_NO_EXCHANGE, 0);  // cut flange end
  Heat_Free_Grid(&r.result);
}

TEST(HeatField, SquareFieldIsSymmetric) {
  Quiet q;
  Heat_Record r = Rectangle(20.0, 20.0, 8, 8, 15, 10.0);
  ASSERT_EQ(Heat_Calc_Temperature_Field(&r), 1);
  const Heat_Grid& g = r.result;
  for (int k = 0; k < g.node_count; ++k) {
    const Heat_Node& n = g.nodes[k];
    EXPECT_NEAR(Node_At(g, 20 - n.x, n.z)->temperature, n.temperature, 1e-9);
    EXPECT_NEAR(Node_At(g, n.x, 20 - n.z)->temperature, n.temperature, 1e-9);
    EXPECT_NEAR(Node_At(g, n.z, n.x)->temperature, n.temperature, 1e-9);
  }
  EXPECT_GT(Node_At(g, 0, 0)->temperature, Node_At(g, 0, 10)->temperature);
  EXPECT_GT(Node_At(g, 0, 10)->temperature, Node_At(g, 10, 10)->temperature);
  Heat_Free_Grid(&r.result);
}

TEST(HeatField, OneSidedExposureGivesOneProfileInEveryRow) {
  Quiet q;
  // Exposed on the left only: three rows are computed and carried upward.
  Heat_Record r = Rectangle(16.0, 30.0, 8, 4, 1, 15.0);
  ASSERT_EQ(Heat_Calc_Temperature_Field(&r), 1);
  const Heat_Grid& g = r.result;
  for (int k = 0; k < g.node_count; ++k) {
    const Heat_Node& n = g.nodes[k];
    EXPECT_EQ(n.state, 1);
    EXPECT_NEAR(n.temperature, Node_At(g, n.x, 0)->temperature, 1e-9);
  }
  EXPECT_GT(Node_At(g, 0, 0)->temperature, Node_At(g, 16, 0)->temperature + 100.0);
  Heat_Free_Grid(&r.result);
}

TEST(HeatField, PrescribedSurfaceFollowsTheGasCurve) {
  Quiet q;
  Heat_Record r = Rectangle(10.0, 10.0, 4, 4, 8, 5.0);
  r.convection_coefficient = 0.0;
  r.emissivity = 0.0;
  ASSERT_EQ(Heat_Calc_Temperature_Field(&r), 1);
  // Steps of one minute; the run ends with the step that passes the duration (t = 6).
  EXPECT_DOUBLE_EQ(r.result.last_step, 1.0);
  EXPECT_NEAR(Node_At(r.result, 5, 0)->temperature, Heat_Gas_Temperature(20.0, 6.0), 1e-9);
  EXPECT_LT(Node_At(r.result, 5, 10)->temperature, 25.0);
  Heat_Free_Grid(&r.result);
}

TEST(HeatField, SlabIsothermConvergesAndMatchesPublishedDepth) {
  Quiet q;
  // Slab 20 cm exposed from below, 60 min: the 500 °C isotherm lies about
  // 2 to 3 cm deep (EN 1992-1-2 Annex A, slab profiles).
  auto depth = [](int nz) {
    Heat_Record r = Rectangle(4.0, 20.0, 2, nz, 8, 60.0);
    EXPECT_EQ(Heat_Calc_Temperature_Field(&r), 1);
    const double d = Depth_Of(r.result, 2.0, 500.0);
    Heat_Free_Grid(&r.result);
    return d;
  };
  const double coarse = depth(20), fine = depth(40);
  EXPECT_GT(fine, 1.5);
  EXPECT_LT(fine, 3.5);
  EXPECT_NEAR(coarse, fine, 0.1 * fine);
  // Slab profiles of Annex A (Fig. A.2) read at 10, 20 and 30 mm, within the
  // accuracy of reading the figure.
  struct Case {
    double minutes, t10, t20, t30;
  } cases[] = {{30, 500, 350, 240}, {60, 680, 510, 400}, {90, 770, 620, 500}, {120, 840, 690, 570}};
  for (const Case& c : cases) {
    Heat_Record r = Rectangle(4.0, 20.0, 2, 40, 8, c.minutes);
    ASSERT_EQ(Heat_Calc_Temperature_Field(&r), 1);
    EXPECT_NEAR(Node_At(r.result, 2, 1)->temperature, c.t10, 50.0) << c.minutes;
    EXPECT_NEAR(Node_At(r.result, 2, 2)->temperature, c.t20, 50.0) << c.minutes;
    EXPECT_NEAR(Node_At(r.result, 2, 3)->temperature, c.t30, 50.0) << c.minutes;
    Heat_Free_Grid(&r.result);
  }
}

TEST(HeatField, CircleAndRing) {
  Quiet q;
  Heat_Record r{};
  Heat_Init_Record(&r);
  r.shape = 1;
  r.width = 30.0;
  r.height = 0.0;
  r.divisions_x = 10;
  r.divisions_z = 10;
  r.exposure = 15;
  r.fire_duration = 20.0;
  ASSERT_EQ(Heat_Calc_Temperature_Field(&r), 1);
  int ring_inside = 0;
  for (int k = 0; k < r.result.node_count; ++k) ring_inside += (r.result.nodes[k].boundary_flags & HEAT_RING_INSIDE) != 0;
  EXPECT_EQ(ring_inside, 0);
  const Heat_Node* centre = Node_At(r.result, 15, 15);
  EXPECT_NEAR(Node_At(r.result, 3, 15)->temperature, Node_At(r.result, 15, 27)->temperature, 1e-9);
  EXPECT_LT(centre->temperature, Node_At(r.result, 3, 15)->temperature);
  Heat_Free_Grid(&r.result);

  r.height = 12.0;  // ring: the inner face sees air at the ambient temperature
  ASSERT_EQ(Heat_Calc_Temperature_Field(&r), 1);
  ring_inside = 0;
  for (int k = 0; k < r.result.node_count; ++k) ring_inside += (r.result.nodes[k].boundary_flags & HEAT_RING_INSIDE) != 0;
  EXPECT_GT(ring_inside, 0);
  EXPECT_EQ(Node_At(r.result, 15, 15)->state, 0);
  Heat_Free_Grid(&r.result);
}

TEST(HeatField, RefusedInputsAndBreakOff) {
  Quiet q;
  Heat_Record r = Rectangle(10.0, 10.0, 0, 2, 15, 1.0);
  EXPECT_EQ(Heat_Calc_Temperature_Field(&r), 0);
  r = Rectangle(10.0, 10.0, 2, 2, 15, 1.0);
  r.shape = 7;
  EXPECT_EQ(Heat_Calc_Temperature_Field(&r), 0);
  r = Rectangle(0.01, 10.0, 2, 2, 15, 1.0);  // cells below 0.01 cm
  EXPECT_EQ(Heat_Calc_Temperature_Field(&r), 0);
  EXPECT_EQ(r.result.nodes, nullptr);
  // Negative extents are refused (they used to keep the spacing balance busy for good).
  for (int exposure : {15, 3}) {
    r = Rectangle(-10.0, 10.0, 2, 2, exposure, 1.0);
    EXPECT_EQ(Heat_Calc_Temperature_Field(&r), 0);
    r = Rectangle(10.0, -10.0, 2, 2, exposure, 1.0);
    EXPECT_EQ(Heat_Calc_Temperature_Field(&r), 0);
  }

  // Escape after the first minute, answered yes.
  r = Rectangle(10.0, 10.0, 2, 2, 15, 5.0);
  Plat_Script_Push("key", "27");
  Plat_Script_Push("answer", "yes");
  EXPECT_EQ(Heat_Calc_Temperature_Field(&r), -1);
  EXPECT_EQ(r.result.nodes, nullptr);
  // Answered no, the run goes on.
  Plat_Script_Push("key", "27");
  Plat_Script_Push("answer", "no");
  EXPECT_EQ(Heat_Calc_Temperature_Field(&r), 1);
  Heat_Free_Grid(&r.result);
  EXPECT_FALSE(Plat_Message_Is_Shown());
}
