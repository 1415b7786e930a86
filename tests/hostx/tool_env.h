// A fixture for the host-tool launchers: a fresh folder that serves as the
// host's TEMP and EXEC folders, and the headless platform put back to its
// start (no processes, windows, boxes, scripted events or drawings).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host_process.h"
#include "platform/host_programs.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/screen_tools.h"
#include "platform/script.h"
#include "saved_env.h"

class Tool_Env : public testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "torva-tools-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself, so dir takes the name only afterwards. On
    // failure the assertion leaves SetUp before TEMP and EXEC are changed.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ::setenv("TEMP", dir.c_str(), 1);
    ::setenv("EXEC", dir.c_str(), 1);
    Reset_Platform();
  }

  void TearDown() override {
    env_.Restore();
    std::filesystem::remove_all(dir);
    Reset_Platform();
    // Reset_Platform turns the message echo off, so this line must come after it for the echo to
    // be on once the test is over.
    Plat_Set_Message_Echo(1);
  }

  static void Reset_Platform() {
    Plat_Reset_Host_Processes();
    Plat_Clear_Spawned();
    Plat_Clear_Message_Boxes();
    Plat_Set_Message_Echo(0);
    Plat_Script_Clear();
    Plat_Clear_Draw_Log();
    Plat_Reset_Screen_Tools();
  }

  std::string Path(const std::string& name) const { return dir + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  // Returns the bytes unchanged. A file that cannot be opened gives "" just like an empty one;
  // Exists tells the two apart.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  int File_Count() const {
    int n = 0;
    // Adds 1 for each regular file directly in dir; subfolders and what they hold do not count.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) n += entry.is_regular_file();
    return n;
  }

 private:
  // Built together with the fixture, so before SetUp overwrites the two variables.
  Saved_Env env_{"TEMP", "EXEC"};
};
