// Refresh runs killed (SIGKILL) at random moments: the report the folder
// holds afterwards is always either the old one or the new one, byte for
// byte, never a cut-off or missing one, and no fresh file is left beside
// it. Kills go on until a time budget is spent (a handful of them at
// least), and the verdict is over the kills done, so that a loaded machine
// makes the test shorter in kills, not longer than its limit: a test of its
// own, labelled "slow". The delays spread over twice the median whole run,
// half of them before it, half after; whole runs are timed again as the
// kills go on, so that the spread follows the load of the moment.
//
// The migration of the user's old parameter-set file (DRAM/NADs-EC2.DEF)
// into the folder NADS is killed on its way the same way: afterwards the
// folder is missing or whole, and the next start makes it whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "frame/program_runner.h"
#include "platform/test_temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Kills until the budget is spent, at least this many.
constexpr int kMinimumKills = 8;
constexpr auto kBudget = std::chrono::seconds(45);
// A whole run is timed again after this many kills.
constexpr int kKillsBetweenTimings = 5;

using Clock = std::chrono::steady_clock;

long Micros_Since(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
}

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

// The median of the times (microseconds) seen.
long Median(std::vector<long> times) {
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

// A delay (microseconds) for kill number i, about a typical time: the even
// kills before it, the odd ones after it, up to twice the time.
long Delay(int i, long typical, std::mt19937& random) {
  std::uniform_int_distribution<long> part(0, std::max(typical - 1, 0L));
  return (i % 2 == 0 ? 0 : typical) + part(random);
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
  const auto start = Clock::now();
  ASSERT_EQ(Wait(Start_Refresh(work, private_path)), 1 << 8);
  std::vector<long> runs = {Micros_Since(start)};
  const std::string new_report = Program_Read_File(list);
  ASSERT_NE(old_report, new_report);
  ASSERT_EQ(new_report, Program_Read_File(list)) << "the report must not vary between runs";

  std::mt19937 random(20261212);
  int olds = 0, news = 0, kills = 0, moving = 0;
  const auto end = Clock::now() + kBudget;
  for (int i = 0; i < kMinimumKills || Clock::now() < end; ++i) {
    if (i > 0 && i % kKillsBetweenTimings == 0) {
      // A whole run under the load of this moment.
      const auto timed = Clock::now();
      ASSERT_EQ(Wait(Start_Refresh(work, private_path)), 1 << 8);
      runs.push_back(Micros_Since(timed));
      ASSERT_EQ(Program_Read_File(list), new_report);
    }
    const long delay = Delay(i, Median(runs), random);
    ++kills;
    {
      std::ofstream out(list, std::ios::binary | std::ios::trunc);
      out << old_report;
    }
    const pid_t pid = Start_Refresh(work, private_path);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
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
  std::printf("%d kills (%ld us the median of %zu whole runs): %d left the old report, "
              "%d the new one, %d a whole new one beside it\n",
              kills, Median(runs), runs.size(), olds, news, moving);
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

// The files of a folder by name; empty when there is no such folder.
std::map<std::string, std::string> Folder_Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& e : fs::directory_iterator(folder, error))
    files[e.path().filename().string()] = Program_Read_File(e.path().string());
  return files;
}

// An old set file of many sections, as an earlier version kept the user's sets.
std::string Old_Set_File(int sections) {
  std::string text;
  for (int n = 1; n <= sections; ++n)
    // The name between the code page's guillemets.
    text += "#NAD " + std::to_string(100 + n) + " \xAESatz " + std::to_string(n) + "\xAF\n" +
            "#EC2\n 1\n 1.5 1.15 1.0 0.85 1.3 1.2\n";
  return text;
}

TEST(KilledRuns, MigrationIsWholeOrBuiltAnew) {
  constexpr int kSections = 120;
  constexpr int kMinimumMigrationKills = 6;
  constexpr int kTimedMigrations = 3;
  constexpr auto kMigrationBudget = std::chrono::seconds(30);
  constexpr auto kWaitLimit = std::chrono::seconds(60);
  Test_Temp_Dir dir;
  const std::string work = dir / "work", dram = dir / "dram";
  const std::string nads = dram + "/NADS", building = dram + "/NADS.neu";
  fs::create_directories(work);
  fs::create_directories(dram);
  fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                work + "/comp_01.INP");
  {
    std::ofstream out(dram + "/NADs-EC2.DEF", std::ios::binary);
    out << Old_Set_File(kSections);
  }

  // Whole migrations, and how long the folder stood under its building name
  // in each (watched from outside); the kills spread about the median.
  std::vector<long> buildings;
  std::map<std::string, std::string> whole;
  for (int run = 0; run < kTimedMigrations; ++run) {
    fs::remove_all(nads);
    const pid_t pid = Start_Refresh(work, dram);
    const auto watch_end = Clock::now() + kWaitLimit;
    while (!fs::exists(building) && !fs::exists(nads) && Clock::now() < watch_end)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    const auto seen = Clock::now();
    while (!fs::exists(nads) && Clock::now() < watch_end)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    buildings.push_back(std::max(Micros_Since(seen), 1000L));
    ASSERT_EQ(Wait(pid), 1 << 8);
    const std::map<std::string, std::string> files = Folder_Files(nads);
    ASSERT_EQ(files.size(), static_cast<std::size_t>(kSections));
    ASSERT_FALSE(fs::exists(building));
    if (run == 0) whole = files;
    ASSERT_EQ(files, whole) << "the migration must not vary between runs";
  }
  const long building_time = Median(buildings);

  std::mt19937 random(20261213);
  int kills = 0, midway = 0, before = 0, after = 0;
  const auto end = Clock::now() + kMigrationBudget;
  for (int i = 0; i < kMinimumMigrationKills || Clock::now() < end; ++i) {
    ++kills;
    fs::remove_all(nads);
    fs::remove_all(building);
    // Killed while the folder is built: from the moment its building name
    // appears, within twice the median time it stood there in the whole
    // runs (half of the kills within that time, half after it).
    const pid_t pid = Start_Refresh(work, dram);
    const auto limit = Clock::now() + kWaitLimit;
    while (!fs::exists(building) && !fs::exists(nads) && Clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    std::this_thread::sleep_for(std::chrono::microseconds(Delay(i, building_time, random)));
    ::kill(pid, SIGKILL);
    Wait(pid);
    if (fs::exists(nads)) {
      ++after;
      EXPECT_EQ(Folder_Files(nads), whole) << "kill " << i << " left NADS incomplete";
    } else if (fs::exists(building)) {
      ++midway;
    } else {
      ++before;
    }
    // The next start finishes it.
    ASSERT_EQ(Wait(Start_Refresh(work, dram)), 1 << 8);
    EXPECT_EQ(Folder_Files(nads), whole) << "the start after kill " << i;
    EXPECT_FALSE(fs::exists(building)) << "the start after kill " << i;
  }
  std::printf("%d kills of the migration (%ld us it was building, the median of %zu whole "
              "runs): %d midway, %d before it began, %d after it ended\n",
              kills, building_time, buildings.size(), midway, before, after);
  EXPECT_GT(midway, 0);
}

}  // namespace
