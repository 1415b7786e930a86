// What a start costs beside the other files of its folder, in time: a
// one-case refresh run of the interior column (component "ic") in a folder
// of its own, beside 10,000 and beside 20,000 empty input files of other
// components, each started in its folder with its bare identifier. Each
// round runs the three as processes one after the other (the order turns
// from round to round) and takes each one's CPU time (user and system, from
// wait4) and wall time; the counters are the medians over the rounds of the
// ratios to the run in its own folder, so that a busy machine moves all
// three alike. TORVA_BENCH_PROGRAM names another build of the program to
// time (an older one, say); bench/full_folder.sh counts the instructions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::array<int, 3> kBeside = {0, 10000, 20000};

struct Folders {
  fs::path root =
      fs::temp_directory_path() / std::string("torva_bench_full_").append(std::to_string(getpid()));
  Folders() {
    const std::string host = std::string(TORVA_SOURCE_ROOT) + "/hostenv/";
    setenv("DATA", (host + "DATA").c_str(), 1);
    setenv("EXEC", (host + "EXEC").c_str(), 1);
    setenv("DRAM", (host + "DRAM").c_str(), 1);
    setenv("TORVA_PRIVAT_DATAPATH", (host + "EXEC/9K-TORVA").c_str(), 1);
    fs::create_directories(root / "temp");
    setenv("TEMP", (root / "temp").c_str(), 1);
    for (int n : kBeside) {
      const fs::path f = Folder(n);
      fs::create_directories(f);
      char name[32];
      for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "c%05d_01.INP", i);
        std::ofstream(f / name);
      }
      fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                    f / "ic_01.INP");
    }
  }
  ~Folders() { fs::remove_all(root); }
  fs::path Folder(int n) const { return root / std::string("f").append(std::to_string(n)); }
};

struct Times {
  double cpu = -1, wall = -1;
};

// One refresh run in folder: its CPU and wall seconds (cpu < 0: it failed).
Times Run_In(const fs::path& folder) {
  static const std::string program =
      std::getenv("TORVA_BENCH_PROGRAM") ? std::getenv("TORVA_BENCH_PROGRAM") : TORVA_PROGRAM;
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(program.c_str(), program.c_str(), "ic", "0", "1", "0", "-refresh",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  Times t;
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 1)
    return t;
  t.wall = std::chrono::duration<double>(Clock::now() - start).count();
  t.cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
          1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  return t;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void Start_Beside_Files(benchmark::State& state) {
  static Folders folders;
  for (int n : kBeside) Run_In(folders.Folder(n));  // each writes its report once
  std::array<std::vector<double>, 3> cpu_ratio, wall_ratio;
  int round = 0;
  for (auto _ : state) {
    std::array<Times, 3> t;
    for (int k = 0; k < 3; ++k) {
      const int i = (k + round) % 3;
      t[i] = Run_In(folders.Folder(kBeside[i]));
    }
    ++round;
    if (t[0].cpu <= 0 || t[1].cpu < 0 || t[2].cpu < 0) {
      state.SkipWithError("a run failed");
      return;
    }
    for (int i = 1; i < 3; ++i) {
      cpu_ratio[i].push_back(t[i].cpu / t[0].cpu);
      wall_ratio[i].push_back(t[i].wall / t[0].wall);
    }
  }
  state.counters["cpu_10000"] = Median(cpu_ratio[1]);
  state.counters["cpu_20000"] = Median(cpu_ratio[2]);
  state.counters["wall_10000"] = Median(wall_ratio[1]);
  state.counters["wall_20000"] = Median(wall_ratio[2]);
}
BENCHMARK(Start_Beside_Files)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
