// Refresh runs killed (SIGKILL) at random moments: the report the folder
// holds afterwards is always either the old one or the new one, byte for
// byte, never a cut-off or missing one, and no fresh file is left beside
// it. Kills go on until a time budget is spent (at least a minimum number
// of them), so that a loaded machine makes the test shorter in kills, not
// longer than its limit: a test of its own, labelled "slow".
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

// At least this many kills, then more until the budget is spent.
constexpr int kMinimumKills = 40;
constexpr auto kBudget = std::chrono::seconds(60);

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
  int olds = 0, news = 0, kills = 0, moving = 0;
  const auto end = std::chrono::steady_clock::now() + kBudget;
  for (int i = 0; i < kMinimumKills || std::chrono::steady_clock::now() < end; ++i) {
    ++kills;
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
    // The fresh file has no name until it is whole: nothing is left beside
    // the report, but in the moment its name moves (linked under a fresh
    // name, then renamed over the old report): a kill between those two
    // calls may leave the whole new report under the fresh name, never less.
    for (const auto& e : fs::directory_iterator(work)) {
      const std::string name = e.path().filename().string();
      if (name == "comp_01.INP" || name == "comp_01.OLI") continue;
      if (Program_Read_File(e.path().string()) == new_report)
        ++moving;
      else
        ADD_FAILURE() << "run " << i << " left " << name << ", not a whole report";
      fs::remove(e.path());
    }
  }
  std::printf("%d kills (%ld us a run when whole): %d left the old report, %d the new one, "
              "%d a whole new one beside it\n",
              kills, static_cast<long>(run_time), olds, news, moving);
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

}  // namespace
