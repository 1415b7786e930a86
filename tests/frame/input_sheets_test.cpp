// The main menu's road into the three input sheets through the scripted
// event queue: what each sheet confirms reaches the input record the way
// the menu converts it back.
#include "frame/input_sheets.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "example_inputs.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/main_menu.h"
#include "platform/cp850.h"
#include "sheet_test_env.h"
#include "test_streams.h"

namespace {

class MenuRoad : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());
  }
  void TearDown() override {
    Dst_Set_Sheet_Functions({nullptr, nullptr, nullptr});
    SheetTest::TearDown();
  }
  static double Width(const Dst_Polygon& p) {
    const auto [lo, hi] = std::minmax_element(p.x.begin(), p.x.end());
    return *hi - *lo;
  }
};

TEST_F(MenuRoad, EachSheetIsReachedAndItsConfirmationLandsInTheInput) {
  Script({// Geometry: c_x = 45 cm, confirmed.
          "sheet 1", "sheet 12", "type 45", "sheet 60",
          // Parameters: ground slab, confirmed.
          "sheet 3", "check 2", "sheet 200",
          // Loads: a new case with V_Ed = 300 kN and 0.1 N/mm² soil pressure.
          "sheet 4", "tab 0", "row_add", "cell 1 3 300", "cell 1 6 0.1", "sheet 200",
          // End without saving.
          "sheet 8", "switch 0", "sheet 1"});
  EXPECT_EQ(Dst_Main_Menu(), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_DOUBLE_EQ(in.column_b, 0.45);
  EXPECT_NEAR(Width(in.column), 0.45, 1e-12);
  EXPECT_EQ(in.slab_kind, 1);
  ASSERT_EQ(Dst_Get_Loads().count(), 1);
  EXPECT_DOUBLE_EQ(Dst_Get_Loads().rows[0].soil_pressure, 100.0);
  // The menu takes the design forces of the first case after the load sheet.
  EXPECT_DOUBLE_EQ(Dst_Get_Forces().v_ed, 300.0);
  EXPECT_NE(Last_Sheet_Titled("GEOMETRIE"), nullptr);
  EXPECT_NE(Last_Sheet_Titled("Nachweisparameter"), nullptr);
  EXPECT_NE(Last_Sheet_Titled("Belastung"), nullptr);
}

TEST_F(MenuRoad, CancelledSheetsChangeNothing) {
  const Dst_Input_Record before = Dst_Get_Input();
  Script({"sheet 1", "sheet 12", "type 45", "sheet 58",
          "sheet 3", "check 2", "check 5", "sheet 100",
          "sheet 4", "tab 0", "row_add", "cell 1 3 300", "sheet 100",
          "sheet 8", "switch 0", "sheet 1"});
  EXPECT_EQ(Dst_Main_Menu(), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_DOUBLE_EQ(in.column_b, before.column_b);
  EXPECT_EQ(in.slab_kind, before.slab_kind);
  EXPECT_EQ(Dst_Get_Norm_Choice(), DST_NORM_EC2);
  EXPECT_EQ(Dst_Get_Loads().count(), 0);
}

}  // namespace

namespace {

// The records read from an example's file under a norm, and the calculation
// records made of them, as the program holds them after reading the file.
void Read_Example(const Example_Input& e, int norm) {
  Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
  FILE* f = Test_Stream_Of(Example_File_Bytes(e));
  ASSERT_EQ(Dst_Read_Input_File(f, &Dst_Get_Input(), &Dst_Get_Loads()), 0) << e.file;
  std::fclose(f);
  Dst_Set_Norm_Choice(norm);
  Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                            &Dst_Get_Loads());
}

std::string Radio(int n) {
  return "radio " + std::to_string(n);
}

// Every support kind chosen and confirmed, the sheet reopened and the
// example's support chosen again (at its position, with its haunch where it
// has one) and confirmed, on every example under both norms: the file is
// the example's, byte for byte. A wall's loaded length is the calculation's
// own: the column keeps the sizes typed.
TEST_F(MenuRoad, EverySupportKindConfirmedAndBackLeavesTheFile) {
  for (const int norm : {DST_NORM_EC2, DST_NORM_DIN1045})
    for (const Example_Input& e : Example_Inputs()) {
      Read_Example(e, norm);
      const Dst_Input_Record file = Dst_Get_Input();
      // Under DIN 1045-1 the sheet refuses what that norm cannot take.
      if (!Dst_Check_Input_Values(file, Dst_Get_Loads()).empty()) continue;
      const std::string bytes = Example_Write_Bytes(file, Dst_Get_Loads());
      const Dst_Geometry_Record& g = Dst_Get_Geometry();
      std::vector<std::string> back = {"sheet 1", "tab 0", Radio(5 + g.column_kind)};
      if (g.column_kind == DST_COLUMN_RECT || g.column_kind == DST_COLUMN_CIRCLE)
        back.push_back(Radio(1 + g.position));
      if (Dst_Takes_Haunch(g.slab_kind, g.column_kind) && g.haunch_kind != DST_HAUNCH_NONE) {
        back.push_back("tab 1");
        back.push_back(Radio(g.haunch_shape == DST_HAUNCH_SLOPED ? 10 : 11));
        back.push_back(Radio(g.haunch_kind == DST_HAUNCH_CIRCLE ? 13 : 12));
      }
      back.push_back("sheet 60");
      const int kind = g.column_kind;
      for (int to = DST_COLUMN_RECT; to <= DST_COLUMN_WALL_CORNER; ++to) {
        if (to == kind) continue;
        SCOPED_TRACE(std::string(e.file) + " to kind " + std::to_string(to) + " under norm " +
                     std::to_string(norm));
        Read_Example(e, norm);
        const std::string first[] = {"sheet 1", "tab 0", Radio(5 + to), "sheet 60"};
        for (const std::string& s : first) Script({s.c_str()});
        for (const std::string& s : back) Script({s.c_str()});
        Script({"sheet 8", "switch 0", "sheet 1"});
        EXPECT_EQ(Dst_Main_Menu(), 0);
        EXPECT_EQ(Plat_Script_Pending(), 0);
        EXPECT_EQ(Example_Write_Bytes(Dst_Get_Input(), Dst_Get_Loads()), bytes);
      }
    }
}

// Replaces the one occurrence of from in text by to.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
  return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
}

// Every sheet opened and confirmed untouched, under both norms, keeps the
// file byte for byte: every example, and what a file may hold beyond them,
// depths in x and y of their own (they set the reinforcement ratios), a
// ground slab's haunch line (not taken, kept), a haunch kind without a
// height (not taken, the report says so; kept).
TEST_F(MenuRoad, EverySheetConfirmedUntouchedKeepsTheFile) {
  struct File {
    std::string name, bytes;
  };
  std::vector<File> files;
  for (const Example_Input& e : Example_Inputs()) files.push_back({e.file, Example_File_Bytes(e)});
  const std::string interior = files.front().bytes;
  ASSERT_EQ(files.front().name, "interior_column_01.INP");
  const std::string no_haunch = "# Verstaerkung\n 0  0  0.000000e+000  0.000000e+000 \n";
  files.push_back({"d_x 24 cm, d_y 22 cm",
                   Replaced(interior, "  2.300000e-001  2.300000e-001  2.300000e-001 \n",
                            "  2.400000e-001  2.200000e-001  2.300000e-001 \n")});
  files.push_back(
      {"haunch kind with h_H = 0",
       Replaced(interior, no_haunch, "# Verstaerkung\n 1  0  0.000000e+000  2.000000e-001 \n")});
  for (const File& f : std::vector<File>(files))
    if (f.name == "ground_slab_01.INP")
      files.push_back(
          {"ground slab with a haunch line",
           Replaced(f.bytes, no_haunch, "# Verstaerkung\n 1  1  2.000000e-001  6.000000e-001 \n")});
  const char* sheets[][2] = {
      {"sheet 1", "sheet 60"}, {"sheet 3", "sheet 200"}, {"sheet 4", "sheet 200"}};
  for (const int norm : {DST_NORM_EC2, DST_NORM_DIN1045})
    for (const File& f : files) {
      Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
      FILE* stream = Test_Stream_Of(f.bytes);
      ASSERT_EQ(Dst_Read_Input_File(stream, &Dst_Get_Input(), &Dst_Get_Loads()), 0) << f.name;
      std::fclose(stream);
      Dst_Set_Norm_Choice(norm);
      const Dst_Input_Record file = Dst_Get_Input();
      const Dst_Load_List loads = Dst_Get_Loads();
      // Under DIN 1045-1 the sheets refuse what that norm cannot take.
      if (!Dst_Check_Input_Values(file, loads).empty()) continue;
      const std::string bytes = Example_Write_Bytes(file, loads);
      for (const auto& sheet : sheets) {
        SCOPED_TRACE(f.name + ", " + sheet[0] + " under norm " + std::to_string(norm));
        Dst_Get_Input() = file;
        Dst_Get_Loads() = loads;
        Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                                  &Dst_Get_Loads());
        Script({sheet[0], sheet[1], "sheet 8", "switch 0", "sheet 1"});
        EXPECT_EQ(Dst_Main_Menu(), 0);
        EXPECT_EQ(Plat_Script_Pending(), 0);
        EXPECT_EQ(Dst_Get_Norm_Choice(), norm);
        EXPECT_EQ(Example_Write_Bytes(Dst_Get_Input(), Dst_Get_Loads()), bytes);
      }
    }
}

}  // namespace
