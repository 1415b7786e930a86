// The program as a process driven by a script file: what the sheets write
// is the program's own whatever norm the person switches to, a value typed
// reads back as typed, and the script says and refuses what the window
// says and refuses, in its words.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frame/input_data.h"
#include "frame/input_file.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"
#include "saved_input.h"

namespace {

namespace fs = std::filesystem;

// A run of the component "comp" in the folder "work" of dir, driven by the
// script dir/script.txt.
Program_Run Scripted_Run(const Test_Temp_Dir& dir) {
  for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir / sub);
  Program_Run run;
  run.args = {"comp", "0", "1", "0"};
  run.folder = dir / "work";
  run.set_env = {{"TORVA_PRIVAT_DATAPATH", dir / "private"}, {"TORVA_SCRIPT", dir / "script.txt"}};
  return run;
}

std::string Example(const char* name) {
  return Program_Read_File(std::string(TORVA_SOURCE_ROOT) + "/examples/" + name);
}

// A character the input file cannot hold (it is code page 850), typed as a
// load case's name through the script, is refused as the window refuses
// it: the run ends unsaved, and standard error names the script's line and
// the character in the window's words.
TEST(SheetsAsTyped, ACharacterTheFileCannotHoldEndsTheScriptUnsaved) {
  const struct {
    const char* name;
    const char* said;
  } cases[] = {
      {"Fall €", "„€“ kann in der Datei nicht gespeichert werden und wird nicht übernommen."},
      {"Fall ✓", "„✓“ kann in der Datei nicht gespeichert werden und wird nicht übernommen."},
      {"€ und ✓ und €",
       "„€✓“ können in der Datei nicht gespeichert werden und werden nicht übernommen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Test_Temp_Dir dir;
    Program_Run run = Scripted_Run(dir);
    const std::string example = Example("interior_column_01.INP");
    dir.Write("work/comp_01.INP", example);
    dir.Write("script.txt",
              std::string("sheet 4\ncell 1 1 ") + c.name + "\nsheet 200\nsheet 8\nsheet 1\n");
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("line 2: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the run ends without saving"), std::string::npos) << r.err;
    EXPECT_EQ(Program_Read_File(dir / "work/comp_01.INP"), example);
    EXPECT_FALSE(fs::exists(dir / "work/comp_01.OLI"));
  }
}

}  // namespace
