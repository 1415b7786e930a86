// The Eurocode verification of a single footing with 1000 load cases, as an
// engineer runs it for every footing of a building: each load case searches
// its governing perimeter (20 coarse and 20 fine distances, each perimeter
// also without free edges when an edge cuts it) and solves the soil pressure
// of the footing for every trial perimeter.
//
// The footing is that of the example input: 2.50 x 2.50 m, h = 60 cm,
// d = 52 cm, C25/30, a 40 x 40 cm column; the load cases vary V_Ed and both
// moments. Benchmarks:
//   Driver_Silent      the whole verification without a report (time per case)
//   Driver_Report      the same writing its complete report to /dev/null
//   Check_Load_Case    one case at one distance, the unit the search repeats
// and the steps of one check, so that its cost can be read off:
//   Build_Perimeter, Beta_One_Case (includes a soil deduction), Soil_Deduction,
//   Punching_Resistance.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/messages.h"
#include "frame/input_data.h"
#include "frame/na_params.h"
#include "material/grades.h"
#include "punching/beta.h"
#include "punching/ec_driver.h"
#include "punching/pass_state.h"
#include "punching/perimeter_placement.h"
#include "punching/resistance.h"
#include "punching/soil_deduction.h"

namespace {

constexpr int kCases = 1000;

struct Footing {
  Dst_Input_Record input;
  Dst_Load_List loads;

  explicit Footing(int cases) {
    Msg_Set_Mode(3);  // no message windows
    Dst_Set_Default_Data(&input, &loads);
    Dst_Input_Record& in = input;
    in.concrete_choice = 8;  // C25/30
    Mat_Init_Concrete_Grade(&in.concrete, 3, 0, 2200.0);
    in.slab_kind = 2;
    in.slab_thickness = 0.60;
    in.depth = in.depth_1 = in.depth_2 = 0.52;
    Dst_Set_Column_Shape(0, 0.0, 0.0, 0.40, 0.40, &in);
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
      c.v_ed = 1000.0 + 400.0 * (i % 17) / 16.0;
      c.m_ed_x = 150.0 * ((i % 7) - 3) / 3.0;
      c.m_ed_y = 100.0 * ((i % 5) - 2) / 2.0;
      loads.rows.push_back(c);
    }
  }
};

void Driver_Silent(benchmark::State& state) {
  Footing footing(kCases);
  for (auto _ : state) {
    int status = Dst_Calc_EC2_Punching(nullptr, 1, -1, &footing.input, &footing.loads, nullptr,
                                       nullptr);
    benchmark::DoNotOptimize(status);
  }
  state.counters["per_case"] = benchmark::Counter(
      kCases, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Driver_Silent)->Unit(benchmark::kMillisecond)->UseRealTime();

void Driver_Report(benchmark::State& state) {
  Footing footing(kCases);
  for (auto _ : state) {
    FILE* out = std::fopen("/dev/null", "w");
    int status =
        Dst_Calc_EC2_Punching(out, 1, -1, &footing.input, &footing.loads, nullptr, nullptr);
    benchmark::DoNotOptimize(status);
    if (out) std::fclose(out);
  }
  state.counters["per_case"] = benchmark::Counter(
      kCases, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Driver_Report)->Unit(benchmark::kMillisecond)->UseRealTime();

// One trial perimeter of the search (a = 0.8 d) on the footing.
struct Trial : Footing {
  double d;
  std::unique_ptr<Rs_Contour> perimeter;
  explicit Trial(int cases) : Footing(cases), d(input.depth) {
    Dst_Reset_EC_Pass_State();
    perimeter = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.8 * d, d);
  }
};

// One case at one distance of the search: the unit the driver repeats 40 to
// 80 times per load case.
void Check_Load_Case(benchmark::State& state) {
  Trial t(kCases);
  Dst_Case_Check check;
  int i = 0;
  for (auto _ : state) {
    Dst_Check_Load_Case(&check, &t.input, &t.loads, i, 0.8 * t.d, t.d);
    benchmark::DoNotOptimize(check.resistance.utilisation);
    i = (i + 1) % kCases;
  }
}
BENCHMARK(Check_Load_Case)->Unit(benchmark::kMicrosecond);

void Build_Perimeter(benchmark::State& state) {
  Trial t(1);
  for (auto _ : state) {
    std::unique_ptr<Rs_Contour> p = Dst_Build_Perimeter(&t.input, DST_WITH_EDGES, 0.8 * t.d, t.d);
    benchmark::DoNotOptimize(p.get());
  }
}
BENCHMARK(Build_Perimeter)->Unit(benchmark::kMicrosecond);

// beta and v_Ed,crit of one case (with its own soil deduction).
void Beta_One_Case(benchmark::State& state) {
  Trial t(kCases);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Dst_Calc_Beta_One_Case(nullptr, 0, &t.input, t.perimeter.get(),
                                                    &t.loads.rows[i], nullptr,
                                                    t.loads.slab_weight,
                                                    t.loads.own_weight_switch, nullptr, nullptr));
    i = (i + 1) % kCases;
  }
}
BENCHMARK(Beta_One_Case)->Unit(benchmark::kMicrosecond);

// The soil pressure of the footing under one case inside the perimeter.
void Soil_Deduction(benchmark::State& state) {
  Trial t(kCases);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Dst_Calc_Soil_Deduction(nullptr, &t.input, t.perimeter.get(), i, &t.loads));
    i = (i + 1) % kCases;
  }
}
BENCHMARK(Soil_Deduction)->Unit(benchmark::kMicrosecond);

void Punching_Resistance(benchmark::State& state) {
  Trial t(1);
  for (auto _ : state) {
    Dst_Punching_Result r =
        Dst_Calc_Punching_Resistance(nullptr, &t.input, t.d, t.perimeter.get(), 600.0, 0, 0.0);
    benchmark::DoNotOptimize(r.v_rd_c);
  }
}
BENCHMARK(Punching_Resistance)->Unit(benchmark::kMicrosecond);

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
