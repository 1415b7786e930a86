// The program as a process chooses its backend: a refresh run never loads
// the window module or Qt, even when the window is forced; a windowed run
// whose window cannot start says so and runs headless where a script
// answers it. The dynamic loader's own trace (LD_DEBUG=files) shows what the
// process loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

struct Component {
  Test_Temp_Dir dir;
  Component() {
    for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir / sub);
    fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                  dir / "work/comp_01.INP");
  }
  Program_Result Run(std::vector<std::string> args,
                     std::vector<std::pair<std::string, std::string>> env,
                     std::vector<std::string> unset) {
    Program_Run run;
    run.args = std::move(args);
    run.folder = dir / "work";
    run.set_env = std::move(env);
    run.set_env.push_back({"TORVA_PRIVAT_DATAPATH", dir / "private"});
    run.set_env.push_back({"LD_DEBUG", "files"});
    run.unset_env = std::move(unset);
    return Run_Program(run, dir / "capture");
  }
};

TEST(BackendChoice, RefreshRunLoadsNeitherTheModuleNorQt) {
  Component c;
  const Program_Result r = c.Run({"comp", "0", "1", "0", "-refresh"},
                                 {{"TORVA_BACKEND", "window"}, {"DISPLAY", ":0"}}, {});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.err.find("torva_window"), std::string::npos);
  EXPECT_EQ(r.err.find("libQt6"), std::string::npos);
}

TEST(BackendChoice, ScriptedRunStaysHeadless) {
  Component c;
  c.dir.Write("script.txt", "sheet 8\nsheet 1\n");
  const Program_Result r = c.Run({"comp", "0", "1", "0"},
                                 {{"TORVA_SCRIPT", c.dir / "script.txt"}, {"DISPLAY", ":0"}},
                                 {"TORVA_BACKEND"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.err.find("torva_window"), std::string::npos);
}

TEST(BackendChoice, WindowWithoutADisplayFallsBackToHeadlessAndSaysSo) {
  Component c;
  c.dir.Write("script.txt", "sheet 8\nsheet 1\n");
  const Program_Result r = c.Run({"comp", "0", "1", "0"},
                                 {{"TORVA_BACKEND", "window"}, {"TORVA_SCRIPT", c.dir / "script.txt"}},
                                 {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
  EXPECT_NE(r.err.find("torva: no window (no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
  // Found before the module and Qt were loaded.
  EXPECT_EQ(r.err.find("torva_window.so"), std::string::npos);
  EXPECT_EQ(r.exit_code, 1) << r.err;
}

}  // namespace
