// Refresh runs killed (SIGKILL) at random moments: the report the folder
// holds afterwards is always either the old one or the new one, byte for
// byte, never a cut-off or missing one. A few hundred runs: a test of its
// own, labelled "slow".
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "frame/program_runner.h"
#include "platform/test_temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 300;

// Starts a refresh run of "comp" in folder; its pid.
pid_t Start_Refresh(const std::string& folder, const std::string& private_path) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::unsetenv("TORVA_SCRIPT");
    // The host's folders: its data and programs from the tree, the rest scratch.
    const std::string host = std::string(TORVA_SOURCE_ROOT) + "/hostenv/";
    ::setenv("DATA", (host + "DATA").c_str(), 1);
    ::setenv("EXEC", (host + "EXEC").c_str(), 1);
    ::setenv("TEMP", private_path.c_str(), 1);
    ::setenv("DRAM", private_path.c_str(), 1);
    ::setenv("TORVA_PRIVAT_DATAPATH", private_path.c_str(), 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::string program = TORVA_PROGRAM;
    char comp[] = "comp", zero[] = "0", one[] = "1", refresh[] = "-refresh";
    char* argv[] = {program.data(), comp, zero, one, zero, refresh, nullptr};
    ::execv(program.c_str(), argv);
    ::_exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(KilledRuns, ReportIsTheOldOrTheNewOneWhole) {
  Test_Temp_Dir dir;
  const std::string work = dir / "work", private_path = dir / "private";
  fs::create_directories(work);
  fs::create_directories(private_path);
  const std::string examples = std::string(TORVA_SOURCE_ROOT) + "/examples/";
  const std::string list = work + "/comp_01.OLI";

  // The old report: a whole report of another input. The new one: this input's.
  fs::copy_file(examples + "edge_column_01.INP", work + "/comp_01.INP");
  ASSERT_EQ(Wait(Start_Refresh(work, private_path)), 1 << 8);
  const std::string old_report = Program_Read_File(list);
  fs::copy_file(examples + "interior_column_01.INP", work + "/comp_01.INP",
                fs::copy_options::overwrite_existing);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Wait(Start_Refresh(work, private_path)), 1 << 8);
  const auto run_time = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
  const std::string new_report = Program_Read_File(list);
  ASSERT_NE(old_report, new_report);
  ASSERT_EQ(new_report, Program_Read_File(list)) << "the report must not vary between runs";

  std::mt19937 random(20261212);
  std::uniform_int_distribution<long> delay(0, run_time + run_time / 5);
  int olds = 0, news = 0, leftovers = 0;
  for (int i = 0; i < kRuns; ++i) {
    {
      std::ofstream out(list, std::ios::binary | std::ios::trunc);
      out << old_report;
    }
    const pid_t pid = Start_Refresh(work, private_path);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    Wait(pid);
    const std::string found = Program_Read_File(list);
    if (found == old_report)
      ++olds;
    else if (found == new_report)
      ++news;
    else
      ADD_FAILURE() << "run " << i << ": a report of " << found.size() << " bytes is neither";
    // A killed run cannot remove its fresh file; it never stands under the
    // report's name, and is cleared for the next run.
    for (const auto& e : fs::directory_iterator(work)) {
      const std::string name = e.path().filename().string();
      if (name == "comp_01.INP" || name == "comp_01.OLI") continue;
      EXPECT_EQ(name[0], '~') << name;
      fs::remove(e.path());
      ++leftovers;
    }
  }
  std::printf("%d runs (%ld us each when whole): %d left the old report, %d the new one, "
              "%d a fresh file beside it\n",
              kRuns, static_cast<long>(run_time), olds, news, leftovers);
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

}  // namespace
