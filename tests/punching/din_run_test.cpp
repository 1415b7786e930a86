// The DIN 1045-1 run on every example input with the norm switched to DIN
// 1045-1: the report parses, reads as its input says, and its drawings
// render; failures of the output list and of the calculation are reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/filenames.h"
#include "design_fixture.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/startup.h"
#include "oli/svg_render.h"
#include "platform/message_box.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "punching/din_driver.h"

namespace {

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class DinRun : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Set_Bauteilkennung((dir / "POS").c_str());
    Dst_Build_File_Names(1, 0);
    Dst_Set_Refresh_Mode(0);
  }
  void TearDown() override {
    Dst_Set_Norm_Choice(DST_NORM_EC2);
    Dst_Set_DIN1045_Edition(1);
    Plat_Set_Message_Echo(1);
    DesignTest::TearDown();
  }

  // Loads an example as the start-up does, under DIN 1045-1.
  void Load(const std::string& file) {
    Dst_Input_Record* in = &Dst_Get_Input();
    Dst_Load_List* lo = &Dst_Get_Loads();
    Dst_Set_Default_Data(in, lo);
    FILE* stream = std::fopen((kExamples + file).c_str(), "rb");
    ASSERT_NE(stream, nullptr) << file;
    ASSERT_EQ(Dst_Read_Input_File(stream, in, lo), 0) << file;
    std::fclose(stream);
    Dst_Set_Norm_Choice(DST_NORM_DIN1045);
    Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), in, lo);
    Dst_Set_Design_Forces(&Dst_Get_Forces(), &Dst_Get_Geometry(), lo);
  }
  int Run() { return Dst_Run_DIN1045(&Dst_Get_Geometry(), &Dst_Get_Forces(), &Dst_Get_Params()); }
  std::string Read_List(Oli_View_Document* doc) {
    EXPECT_TRUE(Oli_View_Read(dir.Read("POS_01.OLI"), doc));
    for (const std::string& e : doc->errors) ADD_FAILURE() << e;
    return Oli_View_Render_Text(*doc, nullptr);
  }

  Test_Temp_Dir dir;
};

TEST_F(DinRun, EveryExampleWritesAParseableReportWithItsDrawings) {
  const char* dump = std::getenv("TORVA_DIN_DUMP");
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".INP") continue;
    const std::string file = entry.path().filename().string();
    SCOPED_TRACE(file);
    Load(file);
    EXPECT_EQ(Run(), 0);
    Oli_View_Document doc;
    const std::string text = Read_List(&doc);
    if (dump) {
      const std::string base = std::string(dump) + "/" + file;
      FILE* out = std::fopen((base + ".txt").c_str(), "w");
      if (out) {
        std::fputs(text.c_str(), out);
        std::fclose(out);
      }
      int k = 0;
      for (const Oli_View_Block& b : doc.blocks)
        if (b.kind == Oli_View_Kind::Graphic)
          Oli_Svg_Write_File(b, (base + "_" + std::to_string(++k) + ".svg").c_str());
    }
    EXPECT_TRUE(Contains(text, "DIN 1045-1:2008-08")) << text;
    EXPECT_FALSE(Contains(text, "Abbruch der Berechnung")) << text;
    // Every text went through code page 850: no UTF-8 bytes read as cp850.
    EXPECT_FALSE(Contains(text, "├") || Contains(text, "Ã")) << text;
    int drawings = 0;
    for (const Oli_View_Block& b : doc.blocks) {
      if (b.kind != Oli_View_Kind::Graphic) continue;
      ++drawings;
      const std::string svg = dir / (file + std::to_string(drawings) + ".svg");
      EXPECT_EQ(Oli_Svg_Write_File(b, svg.c_str()), 0);
    }
    EXPECT_GE(drawings, 3);  // plan, elevation and at least one perimeter drawing
  }
}

TEST_F(DinRun, SeveralLoadCasesSayThatOnlyTheFirstIsVerified) {
  Load("load_cases_01.INP");
  ASSERT_GT(Dst_Get_Loads().rows.size(), 1u);
  EXPECT_EQ(Run(), 0);
  Oli_View_Document doc;
  const std::string text = Read_List(&doc);
  EXPECT_TRUE(Contains(text, "nur das erste Lastkollektiv nachgewiesen")) << text;

  Load("interior_column_01.INP");
  ASSERT_EQ(Dst_Get_Loads().rows.size(), 1u);
  EXPECT_EQ(Run(), 0);
  Oli_View_Document single;
  EXPECT_FALSE(Contains(Read_List(&single), "nur das erste Lastkollektiv"));
}

}  // namespace
