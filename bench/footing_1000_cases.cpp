// The Eurocode verification of a single footing with 1000 load cases, as an
// engineer runs it for every footing of a building: each load case searches
// its governing perimeter (20 coarse and 20 fine distances, each perimeter
// also without free edges when an edge cuts it) and deducts the soil
// pressure of the footing inside every trial perimeter.
//
// The footing is that of the example input: 2.50 x 2.50 m, h = 60 cm,
// d = 52 cm, C25/30, a 40 x 40 cm column; the load cases vary V_Ed and both
// moments. Each run of the driver keeps what it works out for perimeters and
// soil planes in a workspace of its own, and takes a footing of its own (the
// column 1 mm wider and the forces 0.01 kN larger than the last), as the
// footings of a building differ.
//
//   Driver_Silent      the whole verification without a report (time per case)
//   Driver_Report      the same writing its complete report to /dev/null
//   Driver_Open_Joint  the silent verification with moments four times as
//                      large, which open the joint under many cases (their
//                      soil planes from the solver of the section without
//                      tension, kept for the report)
//
// Where the time of a case goes: one soil plane per case (closed form while
// the joint stays closed); a few operations per trial perimeter (40 to 80
// per case: the soil resultant from the perimeter's area and first moments,
// beta, v_Ed,crit, the utilisation) on what the pass keeps of each trial;
// the record of the chosen distance, which shares the pass's perimeter; and
// once per distinct perimeter of a pass (a few dozen) its build, its W1,
// its polygon and v_Rd,c.
//
//   Check_Load_Case      the general check of one case at one distance, as the
//                        search's chosen distance and the flat slabs use it
//                        (the pass's perimeter and workspace shared)
//   Soil_Plane           the strain plane of the footing under a new case
//   Soil_Plane_Open_Joint  the same when the moment opens the joint
//   Soil_Resultant       the pressure of a known plane over a trial perimeter
//   Punching_Resistance  v_Rd,c and the verdict of one check
//   Build_Perimeter      one trial perimeter (its loaded area prepared once)
//   Perimeter_W1         centroid and W1 of a perimeter met for the first time
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/messages.h"
#include "frame/input_data.h"
#include "frame/na_params.h"
#include "material/grades.h"
#include "punching/ec_driver.h"
#include "punching/pass_state.h"
#include "punching/perimeter_placement.h"
#include "punching/perimeter_props.h"
#include "punching/resistance.h"
#include "punching/soil_pressure.h"
#include "punching/workspace.h"

namespace {

constexpr int kCases = 1000;

struct Footing {
  Dst_Input_Record input;
  Dst_Load_List loads;

  // variant k: the column k mm wider, every V_Ed k/100 kN larger; the
  // moments times moment_scale.
  Footing(int cases, int variant, double moment_scale = 1.0) {
    Msg_Set_Mode(3);  // no message windows
    Dst_Set_Default_Data(&input, &loads);
    Dst_Input_Record& in = input;
    in.concrete_choice = 8;  // C25/30
    Mat_Init_Concrete_Grade(&in.concrete, 3, 0, 2200.0);
    in.slab_kind = 2;
    in.slab_thickness = 0.60;
    in.depth = in.depth_1 = in.depth_2 = 0.52;
    const double column = 0.40 + 0.001 * (variant % 100);
    Dst_Set_Column_Shape(0, 0.0, 0.0, column, column, &in);
    in.slab.x = {-1.25, 1.25, 1.25, -1.25};
    in.slab.y = {-1.25, -1.25, 1.25, 1.25};
    in.as_x = in.as_y = 0.001232;
    in.beta_mode = 1;
    in.perimeter_iteration = 1;
    in.annex_rule_switch = 0;
    in.min_reinforcement = 1;
    loads.slab_weight = 25.0 * in.slab_thickness;
    for (int i = 0; i < cases; ++i) {
      Dst_Load_Case c;
      Dst_Init_Load_Case(&c);
      c.v_ed = 1000.0 + 400.0 * (i % 17) / 16.0 + 0.01 * variant;
      c.m_ed_x = moment_scale * 150.0 * ((i % 7) - 3) / 3.0;
      c.m_ed_y = moment_scale * 100.0 * ((i % 5) - 2) / 2.0;
      loads.rows.push_back(c);
    }
  }
};

void Run_Driver(benchmark::State& state, bool report, double moment_scale = 1.0) {
  // The benchmarks share no footing either.
  int variant = report ? 500 : moment_scale != 1.0 ? 1000 : 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto footing = std::make_unique<Footing>(kCases, variant++, moment_scale);
    FILE* out = report ? std::fopen("/dev/null", "w") : nullptr;
    state.ResumeTiming();
    const int status =
        Dst_Calc_EC2_Punching(out, 1, -1, &footing->input, &footing->loads, nullptr, nullptr);
    benchmark::DoNotOptimize(status);
    if (out) std::fclose(out);
  }
  state.counters["per_case"] = benchmark::Counter(
      kCases, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Driver_Silent(benchmark::State& state) { Run_Driver(state, false); }
BENCHMARK(Driver_Silent)->Unit(benchmark::kMillisecond)->UseRealTime();

void Driver_Report(benchmark::State& state) { Run_Driver(state, true); }
BENCHMARK(Driver_Report)->Unit(benchmark::kMillisecond)->UseRealTime();

void Driver_Open_Joint(benchmark::State& state) { Run_Driver(state, false, 4.0); }
BENCHMARK(Driver_Open_Joint)->Unit(benchmark::kMillisecond)->UseRealTime();

// One trial perimeter of the search (a = 0.8 d) on a footing of its own.
struct Trial : Footing {
  double d;
  std::unique_ptr<Rs_Contour> perimeter;
  Trial(int cases, int variant) : Footing(cases, variant), d(input.depth) {
    Dst_Reset_EC_Pass_State();
    perimeter = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.8 * d, d);
  }
};

// The footing's polygon and the forces on it under case i, as the soil
// deduction sets them up (column at the origin).
struct Footing_Forces {
  double N, M1, M2;
};
Footing_Forces Forces_Of(const Footing& f, int i) {
  const double g = f.loads.slab_weight * 2.5 * 2.5;
  const Dst_Load_Case& c = f.loads.rows[i];
  return {c.v_ed + g, -c.m_ed_x, -c.m_ed_y};
}

// The unit the search repeats 40 to 80 times per case; the first round over
// the cases solves their planes, every later one finds them.
void Check_Load_Case(benchmark::State& state) {
  Trial t(kCases, 1000);
  Dst_Workspace ws;
  const Dst_Pass_Perimeters_Owner pass = Dst_New_Pass_Perimeters(&ws);
  Dst_Case_Check check;
  int i = 0;
  for (auto _ : state) {
    Dst_Check_Load_Case(&check, &t.input, &t.loads, i, 0.8 * t.d, t.d, pass.get());
    benchmark::DoNotOptimize(check.resistance.utilisation);
    i = (i + 1) % kCases;
  }
}
BENCHMARK(Check_Load_Case)->Unit(benchmark::kMicrosecond);

void Soil_Plane(benchmark::State& state) {
  Trial t(kCases, 1001);
  const Dst_Polygon& s = t.input.slab;
  long k = 0;
  for (auto _ : state) {
    Footing_Forces f = Forces_Of(t, static_cast<int>(k % kCases));
    f.N += 1e-6 * static_cast<double>(k++);  // a case never seen before
    double eps0, k1, k2, modulus;
    benchmark::DoNotOptimize(Boden_Calc_Strain_Plane(s.count(), s.x.data(), s.y.data(), f.N, f.M1,
                                                     f.M2, &eps0, &k1, &k2, &modulus));
  }
}
BENCHMARK(Soil_Plane)->Unit(benchmark::kMicrosecond);

// The same with a moment that opens the joint (e = 0.8 m > b/6): the hybrid
// solver's strain plane of the section without tension.
void Soil_Plane_Open_Joint(benchmark::State& state) {
  Trial t(kCases, 1006);
  const Dst_Polygon& s = t.input.slab;
  long k = 0;
  for (auto _ : state) {
    Footing_Forces f = Forces_Of(t, static_cast<int>(k % kCases));
    f.M2 = -0.8 * f.N;
    f.N += 1e-6 * static_cast<double>(k++);  // a case never seen before
    double eps0, k1, k2, modulus;
    benchmark::DoNotOptimize(Boden_Calc_Strain_Plane(s.count(), s.x.data(), s.y.data(), f.N, f.M1,
                                                     f.M2, &eps0, &k1, &k2, &modulus));
  }
}
BENCHMARK(Soil_Plane_Open_Joint)->Unit(benchmark::kMicrosecond);

void Soil_Resultant(benchmark::State& state) {
  Trial t(kCases, 1002);
  const Dst_Polygon& s = t.input.slab;
  const Footing_Forces f = Forces_Of(t, 3);
  double eps0, k1, k2, modulus;
  Boden_Calc_Strain_Plane(s.count(), s.x.data(), s.y.data(), f.N, f.M1, f.M2, &eps0, &k1, &k2,
                          &modulus);
  std::vector<double> x, y;
  Rs_Contour_To_Polyline(t.perimeter.get(), &x, &y);
  long k = 0;
  for (auto _ : state) {
    // A plane never seen before over the polygon of a trial perimeter.
    const double e = eps0 * (1.0 + 1e-12 * static_cast<double>(k++ % 1000000));
    double R, M1, M2;
    benchmark::DoNotOptimize(Boden_Calc_Resultant(static_cast<int>(x.size()), x.data(), y.data(),
                                                  e, k1, k2, modulus, &R, &M1, &M2));
  }
}
BENCHMARK(Soil_Resultant)->Unit(benchmark::kMicrosecond);

void Punching_Resistance(benchmark::State& state) {
  Trial t(1, 1003);
  for (auto _ : state) {
    Dst_Punching_Result r =
        Dst_Calc_Punching_Resistance(nullptr, &t.input, t.d, t.perimeter.get(), 600.0, 0, 0.0);
    benchmark::DoNotOptimize(r.v_rd_c);
  }
}
BENCHMARK(Punching_Resistance)->Unit(benchmark::kMicrosecond);

void Build_Perimeter(benchmark::State& state) {
  Trial t(1, 1004);
  Dst_Workspace ws;
  Rs_Contour p;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Dst_Build_Perimeter_Into(&p, &t.input, DST_WITH_EDGES, 0.8 * t.d, t.d, &ws));
  }
}
BENCHMARK(Build_Perimeter)->Unit(benchmark::kMicrosecond);

void Perimeter_W1(benchmark::State& state) {
  Trial t(1, 1005);
  Rs_Contour c = *t.perimeter;
  for (auto _ : state) {
    // The same perimeter moved by 1 nm: a perimeter never seen before.
    for (Rs_Element& e : c.elements) {
      e.x1 += 1e-9;
      e.x2 += 1e-9;
      e.cx += 1e-9;
    }
    double w_y, w_x;
    Rs_Calc_W1(&c, &w_y, &w_x, nullptr, nullptr);
    benchmark::DoNotOptimize(w_x);
  }
}
BENCHMARK(Perimeter_W1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The national-annex library keeps the user's parameter sets in a folder
  // of its own; without one it complains on every start of a set list.
  if (!std::getenv("DRAM")) {
    const std::filesystem::path dram = std::filesystem::temp_directory_path() / "torva_bench_dram";
    std::error_code error;
    std::filesystem::create_directories(dram / "NADS", error);
    ::setenv("DRAM", dram.c_str(), 1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
