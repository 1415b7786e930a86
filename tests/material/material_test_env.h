// Helpers of the material tests: data-file round trips through temporary
// streams, and a clean process state of messages, parameter sets and the
// output-list writer.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/datfile.h"
#include "base/messages.h"
#include "nad/norm_names.h"
#include "nad/param_set.h"
#include "oli/text_writer.h"
#include "platform/message_box.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/test_temp_dir.h"
#include "test_streams.h"

inline std::string Material_Host_Tree(const char* sub) {
  return std::string(TORVA_SOURCE_ROOT) + "/hostenv/" + sub;
}

class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"DATA", "EXEC", "DRAM"}) ::unsetenv(v);
    Plat_Set_Message_Echo(0);
    Plat_Clear_Message_Boxes();
    Plat_Clear_Sheets();
    Plat_Script_Clear();
    Msg_Switch_On();
    Msg_Set_Mode(0);
    Nad_Reset_Active_State();
    Nad_Set_Norm_Edition(1);
    Oli_Clear_Positions();
  }
  void TearDown() override {
    if (stream_) std::fclose(stream_);
    Nad_Reset_Active_State();
    Nad_Set_Norm_Edition(1);
    for (const char* v : {"DATA", "EXEC", "DRAM"}) ::unsetenv(v);
  }
  // The shipped parameter-set files; no user sets.
  void Use_Host_Tree() {
    ::setenv("DATA", Material_Host_Tree("DATA").c_str(), 1);
    ::setenv("EXEC", Material_Host_Tree("EXEC").c_str(), 1);
    std::filesystem::create_directories(scratch_ / "DRAM/NADS");
    ::setenv("DRAM", (scratch_ / "DRAM").c_str(), 1);
  }
  // A new stream for writing, opened as a data file of the given version.
  FILE* Begin_Write(double data_version = 1.0) {
    if (stream_) std::fclose(stream_);
    stream_ = std::tmpfile();
    Datfile_Write_Data_Version(stream_, data_version);
    return stream_;
  }
  // The bytes written so far.
  std::string Written() { return Test_Stream_All(stream_); }
  // Starts reading bytes as a data file (the program's version 9.0).
  int Begin_Read(const std::string& bytes) {
    if (stream_) std::fclose(stream_);
    stream_ = Test_Stream_Of(bytes);
    return Datfile_Read_Data_Version(stream_, 9.0);
  }
  // Reads back what was written.
  int Read_Back() { return Begin_Read(Written()); }
  // Messages printed through the sink since the start of the test.
  static std::string Printed() {
    std::string all;
    for (const Plat_Message_Box& box : Plat_Message_Boxes())
      for (const std::string& line : box.lines) all += line + "\n";
    return all;
  }

  FILE* stream_ = nullptr;
  Test_Temp_Dir scratch_;
};

// The same with an open output list.
class MaterialOutputTest : public MaterialTest {
 protected:
  void SetUp() override {
    MaterialTest::SetUp();
    file_ = std::tmpfile();
  }
  void TearDown() override {
    std::fclose(file_);
    MaterialTest::TearDown();
  }
  // Everything written into the output list.
  std::string Output() { return Test_Stream_All(file_); }
  FILE* file_ = nullptr;
};
