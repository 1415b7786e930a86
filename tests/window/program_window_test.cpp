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
#include "robot_run.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramWindow, RunsDrivenThroughItsWindowModule) {
  Test_Temp_Dir dir;
  for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir / sub);
  const std::string input = std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP";
  fs::copy_file(input, dir / "work/comp_01.INP");
  const std::string end = "button:" + std::to_string(DST_MENU_END);
  const Program_Run run = Robot_Program_Run(dir.path(), end + " button:1");
  const Program_Result r = Run_Program(run, dir / "capture");
  EXPECT_EQ(r.err.find("no window"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("robot: " + end + "\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("robot: button:1\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.exit_code, 1) << r.err;  // ended with "Ende" and saved
  EXPECT_TRUE(fs::is_regular_file(dir / "work/comp_01.INP"));
}

}  // namespace
