// A fixture for the tests of the parameter sets: a clean process state, the
// host variables pointed at the repository's host tree or at scratch
// folders, and the message boxes and sheets recorded, not printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/messages.h"
#include "nad/block_io.h"
#include "nad/norm_names.h"
#include "nad/param_set.h"
#include "nad/program_descriptions.h"
#include "nad/set_file.h"
#include "nad/sheet_toolkit.h"
#include "platform/host.h"
#include "platform/message_box.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/test_temp_dir.h"

inline std::string Host_Tree(const char* sub) {
  return std::string(TORVA_SOURCE_ROOT) + "/hostenv/" + sub;
}

// Splits a text into its lines (without the line feeds).
inline std::vector<std::string> Lines_Of(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

inline std::string Join_Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class NadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"DATA", "EXEC", "DRAM"}) ::unsetenv(v);
    ::setenv("TEMP", scratch_.path().c_str(), 1);
    Plat_Set_Message_Echo(0);
    Plat_Clear_Message_Boxes();
    Plat_Clear_Sheets();
    Plat_Script_Clear();
    Plat_Reset_Host();
    Msg_Switch_On();
    Msg_Set_Mode(0);
    Reset_Nad();
  }
  void TearDown() override {
    Reset_Nad();
    for (const char* v : {"DATA", "EXEC", "DRAM", "TEMP"}) ::unsetenv(v);
    Plat_Set_Message_Echo(1);
    Msg_Switch_On();
  }
  static void Reset_Nad() {
    Nad_Reset_Active_State();
    Nad_Reset_Program_Descriptions();
    Nad_Set_Sheet_Toolkit(nullptr);
    Nad_Set_Norm_Edition(1);
    Nad_Set_Verbose(0);
  }
  // DATA and EXEC of the shipped host tree; DRAM a scratch folder (or none).
  void Use_Host_Tree(bool with_dram = true) {
    ::setenv("DATA", Host_Tree("DATA").c_str(), 1);
    ::setenv("EXEC", Host_Tree("EXEC").c_str(), 1);
    if (with_dram) Use_Scratch_Dram();
  }
  // DRAM is a scratch folder that already holds NADS, so no migration runs.
  void Use_Scratch_Dram(bool with_nads = true) {
    if (with_nads)
      std::filesystem::create_directories(scratch_ / "DRAM/NADS");
    else
      std::filesystem::create_directories(scratch_ / "DRAM");
    ::setenv("DRAM", (scratch_ / "DRAM").c_str(), 1);
  }
  // Number of message boxes shown so far.
  static int Boxes() { return static_cast<int>(Plat_Message_Boxes().size()); }
  static int Sheets_Titled(const char* title) {
    int n = 0;
    for (const Plat_Sheet& s : Plat_Sheets())
      if (s.title == title) ++n;
    return n;
  }

  Test_Temp_Dir scratch_;
};
