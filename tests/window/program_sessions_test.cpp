// Two sessions on one component, as two processes: the real program with
// its window module (Qt's offscreen platform, driven by the robot style of
// program_window_test.cpp) holds the component open, and the test, or a
// second run, acts while it waits at its main menu. A second start says the
// component is open and changes nothing; a window does not save over an
// input that changed since it was read unless the person says so; a kept
// copy never replaces a file that took its name meanwhile.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "frame/main_menu.h"
#include "platform/test_temp_dir.h"
#include "robot_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";
const std::string kEnd = "button:" + std::to_string(DST_MENU_END);

class ProgramSessions : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"work", "capture", "capture_b", "private"})
      fs::create_directories(dir_ / sub);
  }
  void TearDown() override {
    Go();  // a window still waiting ends (its robot's wait is over)
    if (window_.joinable()) window_.join();
  }
  // Starts the windowed run; it works through the robot's steps.
  void Start_Window(const std::string& steps) {
    const Program_Run run = Robot_Program_Run(dir_.path(), steps);
    window_ = std::thread([this, run] { window_result_ = Run_Program(run, dir_ / "capture"); });
  }
  // The window's go-ahead for the steps after "wait:go".
  void Go() { dir_.Write("work/go", ""); }
  Program_Result Window_Ended() {
    window_.join();
    return window_result_;
  }
  // Whether a process holds a lock (flock) on the file, as the kernel lists
  // them: asked without taking one.
  static bool Locked(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    for (std::string line; std::getline(locks, line);)
      if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos)
        return true;
    return false;
  }
  // Waits until the window holds the input (it has read it), or the bound.
  bool Wait_Until_Open(const std::string& what_else = "", int times = 0) {
    const auto end = Clock::now() + std::chrono::seconds(180);
    while (Clock::now() < end) {
      const std::string err = Program_Read_File(dir_ / "capture/stderr");
      int seen = 0;
      for (std::size_t at = 0; !what_else.empty() && (at = err.find(what_else, at)) != std::string::npos;
           at += what_else.size())
        ++seen;
      if (Locked(dir_ / "work/comp_01.INP") && seen >= times) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  std::string Work(const std::string& name) const { return dir_.Read("work/" + name); }

  Test_Temp_Dir dir_;
  std::thread window_;
  Program_Result window_result_;
};

TEST_F(ProgramSessions, SecondStartOnAnOpenComponentSaysSoAndChangesNothing) {
  fs::copy_file(kExamples + "interior_column_01.INP", dir_ / "work/comp_01.INP");
  const std::string original = Work("comp_01.INP");
  struct stat before {};
  ASSERT_EQ(::stat((dir_ / "work/comp_01.INP").c_str(), &before), 0);
  Start_Window("wait:go " + kEnd + " button:1");
  ASSERT_TRUE(Wait_Until_Open());
  // The second run would save.
  dir_.Write("b.script", "sheet 8\nsheet 1\n");
  Program_Run b;
  b.args = {"comp", "0", "1", "0"};
  b.folder = dir_ / "work";
  b.set_env = {{"TORVA_SCRIPT", dir_ / "b.script"}, {"TORVA_PRIVAT_DATAPATH", dir_ / "private"}};
  b.unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "TORVA_BACKEND"};
  b.timeout_seconds = 60;
  const Program_Result second = Run_Program(b, dir_ / "capture_b");
  EXPECT_EQ(second.exit_code, 0) << second.err;
  EXPECT_NE(second.err.find("bereits in einer anderen Sitzung geöffnet"), std::string::npos)
      << second.err;
  EXPECT_EQ(Work("comp_01.INP"), original);
  struct stat after {};
  ASSERT_EQ(::stat((dir_ / "work/comp_01.INP").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // not even rewritten
  EXPECT_FALSE(fs::exists(dir_ / "work/comp_01.BAK.ungeladen"));
  Go();
  const Program_Result first = Window_Ended();
  EXPECT_EQ(first.exit_code, 1) << first.err;  // the window saves as ever
  // Its lock ended with it: the next start runs.
  const Program_Result again = Run_Program(b, dir_ / "capture_b");
  EXPECT_EQ(again.err.find("bereits in einer anderen Sitzung"), std::string::npos) << again.err;
}

TEST_F(ProgramSessions, InputChangedSinceItWasReadIsNotReplacedUnasked) {
  fs::copy_file(kExamples + "interior_column_01.INP", dir_ / "work/comp_01.INP");
  Start_Window("wait:go " + kEnd + " button:1 no");
  ASSERT_TRUE(Wait_Until_Open());
  // Another program saves the component meanwhile (a new file renamed over).
  const std::string theirs = Program_Read_File(kExamples + "edge_column_01.INP");
  dir_.Write("work/other.tmp", theirs);
  fs::rename(dir_ / "work/other.tmp", dir_ / "work/comp_01.INP");
  Go();
  const Program_Result r = Window_Ended();
  EXPECT_NE(r.err.find("robot: no"), std::string::npos) << r.err;  // the person was asked
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Work("comp_01.INP"), theirs);
}

TEST_F(ProgramSessions, KeptCopyNeverReplacesAFileThatTookItsName) {
  const std::string broken = " 2.53  # Datenversionsnummer\n# Norm\n 7\n";
  dir_.Write("work/comp_01.INP", broken);
  // Three boxes at the start: the file is broken, the defaults, where it is
  // kept; one at the save: where it is kept now.
  Start_Window("box box box wait:go " + kEnd + " button:1 box");
  ASSERT_TRUE(Wait_Until_Open("robot: box\n", 3));
  // The name announced for the kept copy is taken before the save.
  dir_.Write("work/comp_01.INP.defekt", "a file of the user\n");
  Go();
  const Program_Result r = Window_Ended();
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(Work("comp_01.INP.defekt"), "a file of the user\n");
  EXPECT_EQ(Work("comp_01.INP.defekt.2"), broken);
  EXPECT_NE(Work("comp_01.INP"), broken);
}

}  // namespace
