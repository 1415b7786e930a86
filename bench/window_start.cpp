// The start of a windowed run to its drawn main menu, with the display
// probe and without it: each start is a process of its own (forked before
// Qt is touched), timed from the fork to the menu's first round in the
// event loop, on the display the environment names (DISPLAY for X; without
// one, Qt's offscreen platform). The ratio of the two is what the probe
// adds to a window start.
#include <benchmark/benchmark.h>

#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "scratch_host.h"
#include "frame/dispatch.h"
#include "frame/input_sheets.h"
#include "frame/startup.h"
#include "platform/host.h"
#include "platform/window_backend.h"
#include "punching/din_driver.h"
#include "punching/report_frame.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A component with an input file and a host environment in a scratch folder.
struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("torva_bench_start_" + std::to_string(getpid()));
  Scratch() {
    Bench_Scratch_Host(dir);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  ~Scratch() { fs::remove_all(dir); }
};

// One start in a child process: seconds to the menu, or < 0 when it failed.
double Start_To_Menu(bool probe) {
  static Scratch scratch;
  int report[2];
  if (pipe(report) != 0) return -1;
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(report[0]);
    if (chdir(scratch.dir.c_str()) != 0) _exit(2);
    Plat_Reset_Host();
    Dst_Set_Calc_Functions(Dst_Run_EC2_Verification, Dst_Run_DIN1045);
    Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());
    std::string why;
    if (probe && !Plat_Window_Probe(TORVA_WINDOW_MODULE, &why)) _exit(3);
    if (!Plat_Load_Window_Module(TORVA_WINDOW_MODULE, &why)) _exit(4);
    // The menu's first round: the start is done.
    QTimer::singleShot(0, [fd = report[1]] {
      const char done = 'm';
      (void)!write(fd, &done, 1);
      _exit(0);
    });
    char a0[] = "torva", a1[] = "comp", a2[] = "0", a3[] = "1", a4[] = "0";
    char* argv[] = {a0, a1, a2, a3, a4, nullptr};
    Dst_Main(5, argv);
    _exit(5);
  }
  close(report[1]);
  char done = 0;
  const bool menu = read(report[0], &done, 1) == 1;
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  close(report[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return menu ? seconds : -1;
}

void Start(benchmark::State& state, bool probe) {
  for (auto _ : state) {
    const double seconds = Start_To_Menu(probe);
    if (seconds < 0) return state.SkipWithError("the window did not start");
    state.SetIterationTime(seconds);
  }
}

void BM_Start_To_Menu_Without_Probe(benchmark::State& state) { Start(state, false); }
void BM_Start_To_Menu_With_Probe(benchmark::State& state) { Start(state, true); }
BENCHMARK(BM_Start_To_Menu_Without_Probe)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Start_To_Menu_With_Probe)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
