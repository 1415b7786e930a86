// Soil pressure under a single footing: the strain plane of a polygon of the
// linear law without tension for the column forces, as the punching
// verification solves it for every load case and every trial distance of
// its perimeter search.
//
// Cases: a rectangle 2.0 m x 1.5 m and a circle of radius 1.0 m as a 32-gon;
// eccentricities from full contact to a nearly open joint, along one axis and
// along both. The baseline is one force integration of the footing, so that
// the solve reads as a number of integrations. Counters per solve: solver
// iterations, residual and Jacobian evaluations of the strain-state solve,
// failures, and whether the case needs the fallback through the capacity.
// Nothing on this road allocates: laws compile into their fixed tables, the
// solver's work arrays are on the stack.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "xsection/forces.h"
#include "xsection/polygon_section.h"
#include "xsection/strain_state.h"

namespace {

struct Footing_Model {
  Xmq_Model* model = nullptr;
  double size_y = 0, size_z = 0;  // half extents used to place the load

  explicit Footing_Model(bool circle) {
    const Xmq_Law_Params p = {1e12, 1e12, -1000, 0, -1000, 0, 1, 0, 0, 0};
    Xmq_Stress_Strain_Law* law = Xmq_Create_Spannungsdehnungslinie(1, 1, "", &p);
    std::vector<double> y, z;
    if (circle) {
      for (int k = 0; k < 32; ++k) {
        y.push_back(std::cos(2 * std::numbers::pi * k / 32));
        z.push_back(std::sin(2 * std::numbers::pi * k / 32));
      }
      size_y = size_z = 1.0;
    } else {
      y = {-1.0, 1.0, 1.0, -1.0};
      z = {-0.75, -0.75, 0.75, 0.75};
      size_y = 1.0;
      size_z = 0.75;
    }
    model = Xmq_Build_Polygonquerschnitt(1, static_cast<int>(y.size()), y.data(), z.data(), 0,
                                         nullptr, nullptr, nullptr, law, nullptr);
    Xmq_Free_Spannungsdehnungslinie(law);
  }
  ~Footing_Model() { Xmq_Free_Querschnitt(model); }
};

// Load of 1000 kN at the eccentricity fraction f: along y only, or along
// both axes, towards the corner of the rectangle and along the diagonal of
// the circle (its distance from the centre then f times the radius).
void Load_Of(const Footing_Model& m, double f, bool biaxial, bool circle, double* load) {
  const double n = 1000.0;
  const double along = biaxial && circle ? f / std::sqrt(2.0) : f;
  const double ey = along * m.size_y, ez = biaxial ? along * m.size_z : 0.0;
  load[0] = -n;
  load[1] = -n * ez;
  load[2] = n * ey;
  load[3] = 0.0;
}

void BM_Solve(benchmark::State& state, bool circle, bool biaxial) {
  Footing_Model m(circle);
  const double fraction = state.range(0) / 100.0;
  double load[4];
  Load_Of(m, fraction, biaxial, circle, load);
  const Xmq_Solver_Control control = {0.000001, 100};
  Xmq_Set_Solver_Statistik(1);
  Xmq_Reset_Solver_Statistik();
  long iterations = 0, failures = 0;
  for (auto _ : state) {
    Xmq_Strain_Plane plane{};
    const int found = Xmq_Calc_Dehnungsebene(m.model, load, 1.0, &control, &plane, 0);
    benchmark::DoNotOptimize(plane);
    iterations += plane.iterations;
    if (!found) ++failures;
  }
  int residuals = 0, jacobians = 0;
  Xmq_Get_Solver_Statistik(&residuals, &jacobians);
  Xmq_Set_Solver_Statistik(0);
  // Whether the direct equation solve alone converges; when it does not, the
  // strain state goes through the ultimate capacity (whose evaluations the
  // statistics do not count).
  Xmq_Strain_Plane direct{};
  const int alone = Xmq_Solve_Dehnungsebene(m.model, load, &control, 1.0, &direct, 0);
  using C = benchmark::Counter;
  state.counters["iterations"] = C(static_cast<double>(iterations), C::kAvgIterations);
  state.counters["residual_evals"] = C(residuals, C::kAvgIterations);
  state.counters["jacobian_evals"] = C(jacobians, C::kAvgIterations);
  state.counters["failures"] = C(static_cast<double>(failures), C::kAvgIterations);
  state.counters["fallback"] = alone ? 0 : 1;
}

// Baseline: one force integration of the footing for a plane with an open joint.
void BM_Integration(benchmark::State& state, bool circle) {
  Footing_Model m(circle);
  const Xmq_Plane plane = {0.3, -1e-6, 2e-6, 0};
  double forces[4];
  for (auto _ : state) {
    Calc_BTN_Querschnitt_Schnittgroessen(m.model, &plane, 1.0, forces);
    benchmark::DoNotOptimize(forces);
  }
}

// Eccentricity fractions in per cent of the half extent: full contact (0, 20,
// 33 = kern of the rectangle), open joint (50, 70) and nearly open (90).
void Fractions(benchmark::internal::Benchmark* b) {
  for (int f : {0, 20, 33, 50, 70, 90}) b->Arg(f);
}

BENCHMARK_CAPTURE(BM_Integration, rectangle, false);
BENCHMARK_CAPTURE(BM_Integration, polygon32, true);
BENCHMARK_CAPTURE(BM_Solve, rectangle_uniaxial, false, false)->Apply(Fractions);
BENCHMARK_CAPTURE(BM_Solve, rectangle_biaxial, false, true)->Apply(Fractions);
BENCHMARK_CAPTURE(BM_Solve, polygon32_uniaxial, true, false)->Apply(Fractions);
BENCHMARK_CAPTURE(BM_Solve, polygon32_biaxial, true, true)->Apply(Fractions);

}  // namespace

BENCHMARK_MAIN();
