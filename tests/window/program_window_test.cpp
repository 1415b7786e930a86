// The real program with its window module, under Qt's offscreen platform:
// the module binds to the program's own exported symbols (the test program
// of the other window tests exports others), every one of them at load, so
// a window-side call of a function the program does not export makes the
// module fail to load and the run go headless. The run is driven through
// its widgets by a style plugin loaded into it (robot_style/): the main
// menu's "Ende", then the finish sheet's save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/main_menu.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramWindow, RunsDrivenThroughItsWindowModule) {
  Test_Temp_Dir dir;
  for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir / sub);
  const std::string input = std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP";
  fs::copy_file(input, dir / "work/comp_01.INP");
  const std::string end = "button:" + std::to_string(DST_MENU_END);
  Program_Run run;
  run.args = {"comp", "0", "1", "0"};
  run.folder = dir / "work";
  run.set_env = {{"TORVA_BACKEND", "window"},
                 {"QT_QPA_PLATFORM", "offscreen"},
                 {"QT_PLUGIN_PATH", TORVA_ROBOT_PLUGINS},
                 {"QT_STYLE_OVERRIDE", "torvarobot"},
                 {"TORVA_ROBOT_STEPS", end + " button:1"},
                 {"TORVA_PRIVAT_DATAPATH", dir / "private"}};
  run.unset_env = {"TORVA_SCRIPT", "DISPLAY", "WAYLAND_DISPLAY"};
  run.timeout_seconds = 240;  // a run that waits for ever fails
  const Program_Result r = Run_Program(run, dir / "capture");
  EXPECT_EQ(r.err.find("no window"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("robot: " + end + "\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("robot: button:1\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.exit_code, 1) << r.err;  // ended with "Ende" and saved
  EXPECT_TRUE(fs::is_regular_file(dir / "work/comp_01.INP"));
}

}  // namespace
