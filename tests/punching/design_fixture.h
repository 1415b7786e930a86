// A fixture for the design steps after the punching check (minimum
// reinforcement, shear regions): a fresh output list that must parse, the
// German annex values, the shipped host tree for the German parameter set,
// and the default input of a flat slab (C25/30, B500, h 25 cm, d 20 cm).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/messages.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/na_params.h"
#include "oli/oli_fixture.h"
#include "platform/message_box.h"
#include "platform/test_temp_dir.h"

class DesignTest : public OliTest {
 protected:
  // The report says the text, whatever bold marks the rendering puts around
  // or between its runs.
  bool Says(const std::string& utf8) {
    std::string text = Text();
    text.erase(std::remove(text.begin(), text.end(), '*'), text.end());
    return text.find(utf8) != std::string::npos;
  }

  static void SetUpTestSuite() {
    scratch_ = new Test_Temp_Dir();
    const std::string root = std::string(TORVA_SOURCE_ROOT) + "/hostenv/";
    std::filesystem::create_directories(*scratch_ / "DRAM/NADS");
    ::setenv("DATA", (root + "DATA").c_str(), 1);
    ::setenv("EXEC", (root + "EXEC").c_str(), 1);
    ::setenv("DRAM", (*scratch_ / "DRAM").c_str(), 1);
    ::setenv("TEMP", scratch_->path().c_str(), 1);
  }
  static void TearDownTestSuite() {
    for (const char* v : {"DATA", "EXEC", "DRAM", "TEMP"}) ::unsetenv(v);
    delete scratch_;
    scratch_ = nullptr;
  }
  void SetUp() override {
    OliTest::SetUp();
    Plat_Set_Message_Echo(0);
    Plat_Clear_Message_Boxes();
    Msg_Switch_On();
    Msg_Set_Mode(3);
    Dst_Set_NA_Germany();
    Dst_Init_Input_Record(&input);
    Dst_Init_Load_List(&loads);
  }
  void TearDown() override {
    Msg_Set_Mode(0);
    // An example loaded into the program's records is not left to the next test.
    if (example_loaded_) Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    example_loaded_ = false;
    OliTest::TearDown();
  }
  // Appends a load case with V_Ed (kN) and the two normal stresses (kN/m²).
  void Add_Case(double v_ed, double sigma_x = 0.0, double sigma_y = 0.0, double soil = 0.0,
                int situation = 0) {
    Dst_Load_Case c;
    Dst_Init_Load_Case(&c);
    c.v_ed = v_ed;
    c.sigma_x = sigma_x;
    c.sigma_y = sigma_y;
    c.soil_pressure = soil;
    c.situation = situation;
    loads.rows.push_back(c);
  }
  // Loads an example of examples/ into the program's records as the
  // start-up does: the defaults, the file, the calculation records.
  static void Load_Example(const std::string& file) {
    Dst_Input_Record* in = &Dst_Get_Input();
    Dst_Load_List* lo = &Dst_Get_Loads();
    Dst_Set_Default_Data(in, lo);
    FILE* stream = std::fopen((std::string(TORVA_SOURCE_ROOT) + "/examples/" + file).c_str(), "rb");
    ASSERT_NE(stream, nullptr) << file;
    const int read = Dst_Read_Input_File(stream, in, lo);
    std::fclose(stream);
    ASSERT_EQ(read, 0) << file;
    Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), in, lo);
    example_loaded_ = true;
  }
  // Whether the list holds the code-page-850 form of the UTF-8 text.
  bool Holds(const std::string& utf8) { return Bytes().find(Cp(utf8)) != std::string::npos; }
  int Count(const std::string& utf8) {
    const std::string all = Bytes(), what = Cp(utf8);
    int n = 0;
    for (auto p = all.find(what); p != std::string::npos; p = all.find(what, p + 1)) ++n;
    return n;
  }

  Dst_Input_Record input;
  Dst_Load_List loads;

 private:
  static inline Test_Temp_Dir* scratch_ = nullptr;
  static inline bool example_loaded_ = false;
};
