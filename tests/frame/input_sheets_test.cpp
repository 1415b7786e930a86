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

namespace {

// The records read from a file's bytes under a norm, as the program holds
// them after reading the file.
void Read_Bytes(const std::string& bytes, int norm) {
  Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
  FILE* f = Test_Stream_Of(bytes);
  ASSERT_EQ(Dst_Read_Input_File(f, &Dst_Get_Input(), &Dst_Get_Loads()), 0);
  std::fclose(f);
  Dst_Set_Norm_Choice(norm);
  Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                            &Dst_Get_Loads());
}

// The lines of a file from "# Platte" up to the next record: the slab's
// outline, extents, thickness and depths.
std::string Slab_Lines(const std::string& bytes) {
  const std::size_t from = bytes.find("# Platte");
  const std::size_t to = bytes.find("# beta", from);
  EXPECT_NE(to, std::string::npos);
  return from == std::string::npos ? "" : bytes.substr(from, to - from);
}

// The interior example on an L-shaped slab, written as a person may write
// it: six points, the re-entrant corner at (0.5, 0.5) m, 0.275 m from the
// column's corner.
std::string L_Slab_File() {
  Dst_Input_Record in;
  Dst_Load_List loads;
  Example_Build(Example_Inputs().front(), &in, &loads);
  EXPECT_EQ(std::string(Example_Inputs().front().file), "interior_column_01.INP");
  in.slab.x = {-999.0, 999.0, 999.0, 0.5, 0.5, -999.0};
  in.slab.y = {-999.0, -999.0, 0.5, 0.5, 999.0, 999.0};
  return Example_Write_Bytes(in, loads);
}

// What the sheet says of the outline before the confirmation, and the run
// without a person at the confirmation, in the same words.
constexpr const char* kOutlineNote = "Plattenumriss der Datei.";

// A change that moves no slab edge keeps the file's own outline byte for
// byte: the kind of an interior column there and back, its sizes, a circle
// with its diameter, a haunch, an opening; and the sheet says nothing of
// the outline.
TEST_F(MenuRoad, AChangeThatMovesNoSlabEdgeKeepsTheFilesOwnOutline) {
  const std::string file = L_Slab_File();
  const std::vector<std::vector<const char*>> changes = {
      {"sheet 1", "tab 0", "radio 6", "sheet 60", "sheet 1", "tab 0", "radio 5", "sheet 60"},
      {"sheet 1", "sheet 12", "type 50", "sheet 7", "type 30", "sheet 60"},
      {"sheet 1", "tab 0", "radio 6", "sheet 12", "type 40", "sheet 60"},
      {"sheet 1", "tab 1", "radio 10", "sheet 26", "type 15", "sheet 28", "type 30", "sheet 60"},
      {"sheet 1", "tab 3", "float 3 1", "tabel 1 2 150", "tabel 1 4 20", "tabel 1 5 20",
       "sheet 60"}};
  for (const int norm : {DST_NORM_EC2, DST_NORM_DIN1045})
    for (std::size_t i = 0; i < changes.size(); ++i) {
      SCOPED_TRACE("change " + std::to_string(i) + " under norm " + std::to_string(norm));
      Read_Bytes(file, norm);
      Plat_Clear_Draw_Log();
      Plat_Clear_Message_Boxes();
      for (const char* s : changes[i]) Script({s});
      Script({"sheet 8", "switch 0", "sheet 1"});
      EXPECT_EQ(Dst_Main_Menu(), 0);
      EXPECT_EQ(Plat_Script_Pending(), 0);
      EXPECT_FALSE(Shown("FEHLER"));
      const std::string saved = Example_Write_Bytes(Dst_Get_Input(), Dst_Get_Loads());
      if (i > 0) {
        EXPECT_NE(saved, file);  // the change landed (there and back: the file)
      }
      EXPECT_EQ(Slab_Lines(saved), Slab_Lines(file));
      EXPECT_FALSE(Drawn("Mit dem Bestätigen"_cp));
      EXPECT_FALSE(Shown(kOutlineNote));
    }
}

// A change that builds the outline anew (the position with its edge
// distance, a wall end, a wall corner, a column typed wider than the
// file's outline holds: 300 x 300 cm reaches 1 m into the L's notch, and
// 120 x 40 cm, which stays out of it, would have a side of the notch run
// 10 cm past it as a free edge 30 cm from it that no position names) says
// before the confirmation that the file's own outline goes, and the file
// then holds the sheet's four points; an outline the sheet would build
// anyway is replaced without a word.
TEST_F(MenuRoad, AChangeThatBuildsTheOutlineAnewSaysTheFilesOwnGoes) {
  struct Change {
    std::vector<const char*> script;
    double y_low;  // the new outline's lower edge
  };
  const Change changes[] = {
      {{"sheet 1", "tab 0", "radio 2", "sheet 9", "type 50", "sheet 60"}, -0.725},
      {{"sheet 1", "tab 0", "radio 7", "sheet 60"}, -999.0},
      {{"sheet 1", "tab 0", "radio 8", "sheet 60"}, -999.0},
      {{"sheet 1", "sheet 12", "type 300", "sheet 7", "type 300", "sheet 60"}, -999.0},
      {{"sheet 1", "sheet 12", "type 120", "sheet 7", "type 40", "sheet 60"}, -999.0}};
  const std::string own = L_Slab_File();
  const std::string interior = Example_File_Bytes(Example_Inputs().front());
  for (const int norm : {DST_NORM_EC2, DST_NORM_DIN1045})
    for (const std::string* file : {&own, &interior})
      for (const Change& c : changes) {
        SCOPED_TRACE(std::string(c.script[2]) + (file == &own ? " on the L" : " on the square") +
                     " under norm " + std::to_string(norm));
        Read_Bytes(*file, norm);
        Plat_Clear_Draw_Log();
        Plat_Clear_Message_Boxes();
        for (const char* s : c.script) Script({s});
        Script({"sheet 8", "switch 0", "sheet 1"});
        EXPECT_EQ(Dst_Main_Menu(), 0);
        EXPECT_EQ(Plat_Script_Pending(), 0);
        EXPECT_FALSE(Shown("FEHLER"));
        EXPECT_EQ(Shown(kOutlineNote), file == &own);
        const Dst_Polygon& slab = Dst_Get_Input().slab;
        ASSERT_EQ(slab.count(), 4);
        EXPECT_NEAR(*std::min_element(slab.y.begin(), slab.y.end()), c.y_low, 1e-9);
        EXPECT_DOUBLE_EQ(*std::max_element(slab.y.begin(), slab.y.end()), 999.0);
      }
}

// An opening typed on the example footing under either norm (the openings
// register: one row, x 80 cm, y 0, 20 x 20 cm) is kept through the
// confirmation, and the sheet reopened shows it and confirmed untouched
// keeps it: the input holds it, the records the sheet opens on show it.
TEST_F(MenuRoad, AnOpeningTypedOnAFootingIsKept) {
  const Example_Input* footing = nullptr;
  for (const Example_Input& e : Example_Inputs())
    if (std::string(e.file) == "single_footing_01.INP") footing = &e;
  ASSERT_NE(footing, nullptr);
  for (const int norm : {DST_NORM_EC2, DST_NORM_DIN1045}) {
    SCOPED_TRACE("norm " + std::to_string(norm));
    Read_Example(*footing, norm);
    ASSERT_TRUE(Dst_Get_Input().openings.empty());
    Script({"sheet 1", "tab 3", "float 3 1", "tabel 1 2 80", "tabel 1 4 20", "tabel 1 5 20",
            "sheet 60", "sheet 1", "sheet 60", "sheet 8", "switch 0", "sheet 1"});
    EXPECT_EQ(Dst_Main_Menu(), 0);
    EXPECT_EQ(Plat_Script_Pending(), 0);
    EXPECT_FALSE(Shown("FEHLER"));
    const std::vector<Dst_Opening>& o = Dst_Get_Input().openings;
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].form, 1);
    EXPECT_NEAR(o[0].x, 0.8, 1e-12);
    EXPECT_NEAR(o[0].y, 0.0, 1e-12);
    EXPECT_NEAR(o[0].dim_1, 0.2, 1e-12);
    EXPECT_NEAR(o[0].dim_2, 0.2, 1e-12);
    EXPECT_EQ(Dst_Get_Geometry().opening_count, 1);
  }
}

// A ground slab or footing whose file names a haunch made a wall end or a
// wall corner under either norm: the sheet says the haunch goes with the
// position, the confirmation passes, and the file holds the wall with no
// haunch kind (its shape and sizes stay, for a column chosen again).
TEST_F(MenuRoad, AWallChosenWhereTheFileNamesAHaunchDropsIt) {
  const std::string no_haunch = "# Verstaerkung\n 0  ";
  for (const Example_Input& e : Example_Inputs()) {
    const std::string name = e.file;
    if (name != "ground_slab_01.INP" && name != "single_footing_01.INP") continue;
    const std::string bytes = Example_File_Bytes(e);
    const std::size_t at = bytes.find(no_haunch);
    ASSERT_NE(at, std::string::npos) << name;
    const std::size_t end = bytes.find('\n', at + no_haunch.size());
    const std::string file = bytes.substr(0, at) +
                             "# Verstaerkung\n 1  1  2.000000e-001  6.000000e-001 " +
                             bytes.substr(end);
    for (const int norm : {DST_NORM_EC2, DST_NORM_DIN1045})
      for (const int radio : {7, 8}) {
        SCOPED_TRACE(name + " radio " + std::to_string(radio) + " under norm " +
                     std::to_string(norm));
        Read_Bytes(file, norm);
        ASSERT_EQ(Dst_Get_Input().haunch_kind, DST_HAUNCH_RECT);
        Plat_Clear_Draw_Log();
        Script({"sheet 1", "tab 0", Radio(radio).c_str(), "sheet 60", "sheet 8", "switch 0",
                "sheet 1"});
        EXPECT_EQ(Dst_Main_Menu(), 0);
        EXPECT_EQ(Plat_Script_Pending(), 0);
        EXPECT_FALSE(Shown("FEHLER"));
        EXPECT_TRUE(Drawn("Mit dem Bestätigen entfallen"_cp));
        EXPECT_TRUE(Drawn("Verstärkung und Stellung."_cp));
        const Dst_Input_Record& in = Dst_Get_Input();
        EXPECT_EQ(in.column_kind, radio - 5);
        EXPECT_EQ(in.haunch_kind, DST_HAUNCH_NONE);
        const std::string saved = Example_Write_Bytes(in, Dst_Get_Loads());
        EXPECT_NE(saved.find("# Verstaerkung\n 0  1  2.000000e-001  6.000000e-001 \n"),
                  std::string::npos);
        EXPECT_TRUE(Dst_Check_Input_Values(in, Dst_Get_Loads()).empty());
      }
  }
}

// A wall end or wall corner chosen on the example footing with a wall
// 1.00 m long (b typed) and 0.40 m thick, d = 0.52 m, under either norm:
// the file holds the loaded area the verification takes, never the
// footing's 32-gon. A wall end's loaded length min(0.80, 3.12 - 0.40)/2
// (5.6 and 2.8 d under DIN 1045-1: min(0.80, 2.912 - 0.40)/2) = 0.40 m at
// the end (+x) of its piece centred at the origin: x 0.10 ... 0.50 m; a
// wall corner its b x h about the origin.
TEST_F(MenuRoad, AWallOnAFootingSavesTheLoadedAreaItIsVerifiedRound) {
  const Example_Input* footing = nullptr;
  for (const Example_Input& e : Example_Inputs())
    if (std::string(e.file) == "single_footing_01.INP") footing = &e;
  ASSERT_NE(footing, nullptr);
  for (const int norm : {DST_NORM_EC2, DST_NORM_DIN1045})
    for (const int radio : {7, 8}) {
      SCOPED_TRACE("radio " + std::to_string(radio) + " under norm " + std::to_string(norm));
      Read_Example(*footing, norm);
      Script({"sheet 1", "tab 0", Radio(radio).c_str(), "sheet 12", "type 100", "sheet 60",
              "sheet 8", "switch 0", "sheet 1"});
      EXPECT_EQ(Dst_Main_Menu(), 0);
      EXPECT_EQ(Plat_Script_Pending(), 0);
      const Dst_Input_Record& in = Dst_Get_Input();
      EXPECT_EQ(in.column_kind, radio - 5);
      EXPECT_DOUBLE_EQ(in.column_b, 1.0);
      const Dst_Polygon& c = in.column;
      ASSERT_EQ(c.count(), 4);
      const auto [x0, x1] = std::minmax_element(c.x.begin(), c.x.end());
      const auto [y0, y1] = std::minmax_element(c.y.begin(), c.y.end());
      EXPECT_NEAR(*x0, radio == 7 ? 0.10 : -0.50, 1e-12);
      EXPECT_NEAR(*x1, 0.50, 1e-12);
      EXPECT_NEAR(*y0, -0.20, 1e-12);
      EXPECT_NEAR(*y1, 0.20, 1e-12);
      EXPECT_DOUBLE_EQ(in.column_cx, 0.0);
      EXPECT_DOUBLE_EQ(in.column_cy, 0.0);
    }
}

}  // namespace
