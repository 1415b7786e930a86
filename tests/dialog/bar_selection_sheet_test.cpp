// The bar-selection sheet inside a running dialog: automatic counts and
// spacings, typed values, the master position, the multiplier choice, the
// area column and the comment dialog; and the bar-area dialog of the
// materials library drawn through the toolkit's hooks.
#include "dialog/bar_selection_sheet.h"

#include <array>
#include <cstring>
#include <string>

#include "dialog/toolkit_hooks.h"
#include "dialog_test_env.h"
#include "material/bar_positions.h"
#include "material/bars.h"
#include "platform/cp850.h"

namespace {

std::array<Bew_Position, 3> rows;
int row_count = 1;
int options = 0;
int enable = 1;

void Content(int, int) {
  Bew_Draw_Selection_Header(10, 40, options, 1);
  for (int i = 0; i < row_count; ++i) Bew_Draw_Selection_Row(10, 70 + 25 * i, &rows[i], options, &enable);
}

class BarSelection : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Bew_Clear_Selection_Registry();
    Bew_Set_Master_Position(nullptr);
    Bew_Init_Positions(static_cast<int>(rows.size()), rows.data());
    row_count = 1;
    options = 0;
    enable = 1;
    Iva_Init_Dialog_Record(&record);
    record.maximum_width = 900;
    record.maximum_height = 300;
    Iva_Init_Tab_Records(1, &tab);
    tab.content_callback = Content;
  }
  void TearDown() override {
    Bew_Clear_Selection_Registry();
    DialogTest::TearDown();
  }
  int Run(std::initializer_list<std::pair<const char*, const char*>> events) {
    for (const auto& e : events) Plat_Script_Push(e.first, e.second);
    return Iva_Run_Dialog(&record, 1, &tab);
  }
  // The colour of the last screen text that equals text; -1 when none.
  static int Colour_Of(const std::string& text) {
    int colour = -1;
    for (const Plat_Draw_Op& op : Plat_Draw_Log())
      if (op.op == "Text" && op.text == text) colour = op.colour;
    return colour;
  }
  Iva_Dialog_Record record;
  Iva_Tab_Record tab;
};

// Fields of a count-mode row: 1 the count, 2 the diameter, 3 the
// multiplier; the automatic switch is check box 1, the comment press 1.

TEST_F(BarSelection, AutomaticCountForTheRequiredArea) {
  // 12 mm: 1.131 cm² a bar. 4.52 cm² needs ceil(3.997) = 4 bars.
  rows[0].required_area = 4.52e-4;
  EXPECT_EQ(Run({{"field", "1 9"}, {"sheet", "200"}}), 1);  // read-only while automatic
  EXPECT_EQ(rows[0].bar_count, 4);
  EXPECT_EQ(rows[0].mode, 0);
  EXPECT_DOUBLE_EQ(rows[0].provided_area, 4.52e-4);
  EXPECT_TRUE(Drawn_Texts().size() > 0);
  EXPECT_EQ(Colour_Of("   4.52  =    4.52"), BLACK_CI);
  // 2.5 cm² with two legs: ceil(1.1) = 2 places, 4.52 cm² provided; even
  // counts leave it, a single leg (3 bars) is raised to 4.
  rows[0].required_area = 2.5e-4;
  rows[0].multiplier = 2;
  Run({{"sheet", "200"}});
  EXPECT_EQ(rows[0].bar_count, 2);
  EXPECT_DOUBLE_EQ(rows[0].provided_area, 4.52e-4);
  options = BEW_OPTION_EVEN_COUNT;
  rows[0].multiplier = 1;
  Run({{"sheet", "200"}});
  EXPECT_EQ(rows[0].bar_count, 4);
}

TEST_F(BarSelection, TypedCountWithTheSwitchOff) {
  rows[0].required_area = 4.52e-4;
  EXPECT_EQ(Run({{"check", "1"}, {"field", "1 3"}, {"field", "2 5"}, {"sheet", "200"}}), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_EQ(rows[0].automatic, 0);
  EXPECT_EQ(rows[0].bar_count, 3);
  EXPECT_EQ(rows[0].diameter_index, 5);  // 16 mm: 2.01 cm² a bar
  EXPECT_DOUBLE_EQ(rows[0].provided_area, 3 * 2.01e-4);
  // Provided below required: the comparison in red.
  Run({{"check", "1"}, {"field", "2 3"}, {"sheet", "200"}});
  EXPECT_EQ(rows[0].automatic, 1);
  EXPECT_EQ(rows[0].diameter_index, 3);
  EXPECT_EQ(rows[0].bar_count, 4);
  rows[0].automatic = 0;
  rows[0].bar_count = 2;
  Run({{"sheet", "200"}});
  EXPECT_EQ(Colour_Of("   2.26  <    4.52"), RED_CI);
}

TEST_F(BarSelection, SpacingModeShowsCentimetresAndKeepsMetres) {
  // 4.52 cm²/m with 12 mm: 25.02 cm, rounded down to 25.0 cm.
  options = BEW_OPTION_SPACING;
  rows[0].mode = 1;
  rows[0].required_area = 4.52e-4;
  EXPECT_EQ(Run({{"sheet", "200"}}), 1);
  EXPECT_DOUBLE_EQ(rows[0].spacing, 0.25);
  EXPECT_EQ(rows[0].mode, 1);
  EXPECT_DOUBLE_EQ(rows[0].provided_area, 4.52e-4);
  bool shown = false;
  for (const std::string& t : Drawn_Texts()) shown = shown || t == " 25.0";
  EXPECT_TRUE(shown);
  // Typed 20 cm with the switch off: 1.131 / 0.20 = 5.65 cm²/m.
  Run({{"check", "1"}, {"field", "1 20"}, {"sheet", "200"}});
  EXPECT_DOUBLE_EQ(rows[0].spacing, 0.20);
  EXPECT_DOUBLE_EQ(rows[0].provided_area, 5.65e-4);
}

TEST_F(BarSelection, MasterPositionGivesDiameterAndMultiplier) {
  row_count = 2;
  options = BEW_OPTION_MASTER;
  rows[0].diameter_index = 5;
  rows[0].multiplier = 2;
  Bew_Set_Master_Position(&rows[0]);
  rows[1].required_area = 8.0e-4;
  // The second row's diameter (field 5) is read-only: the typed choice is ignored.
  EXPECT_EQ(Run({{"field", "5 0"}, {"sheet", "200"}}), 1);
  EXPECT_EQ(rows[1].diameter_index, 5);
  EXPECT_EQ(rows[1].multiplier, 2);
  EXPECT_EQ(rows[1].bar_count, 2);  // ceil(8.0 / (2 x 2.01)) = 2
  EXPECT_DOUBLE_EQ(rows[1].provided_area, 2 * 2 * 2.01e-4);
}

TEST_F(BarSelection, MultiplierChoiceSetsTheMultiplierWithItsSign) {
  row_count = 2;
  rows[1].multiplier = -1;  // its choice is read-only
  EXPECT_EQ(Run({{"field", "3 1"}, {"field", "6 1"}, {"sheet", "200"}}), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_EQ(rows[0].multiplier, 2);
  EXPECT_EQ(rows[0].multiplier_choice, 1);
  EXPECT_EQ(rows[1].multiplier, -1);
  // On request every registered row takes its choice, keeping its sign.
  rows[1].multiplier_choice = 1;
  Bew_Apply_Multiplier_Choice();
  EXPECT_EQ(rows[1].multiplier, -2);
  EXPECT_EQ(rows[0].multiplier, 2);
  EXPECT_EQ(Bew_Get_Selection_Registry_Count(), 2);
}

TEST_F(BarSelection, AreaColumnForEachKindOfRequiredArea) {
  row_count = 3;
  rows[0].required_area = -1.0;  // none: "---"
  rows[1].required_area = 1e100;  // cleared
  rows[2].required_area = 1e-8;   // rounds to 0: "(konstruktiv)"
  for (Bew_Position& p : rows) {
    p.automatic = 0;
    p.bar_count = 2;
  }
  EXPECT_EQ(Run({{"sheet", "200"}}), 1);
  EXPECT_EQ(Colour_Of("   2.26       ---"), BLACK_CI);
  EXPECT_EQ(Colour_Of("   2.26  < \xEC"), RED_CI);
  EXPECT_NE(Colour_Of("(konstruktiv)"), -1);
  EXPECT_DOUBLE_EQ(rows[1].provided_area, 2.26e-4);
  // Without the comparison switch only the provided area.
  rows[0].column_switches[3] = 0;
  Run({{"sheet", "200"}});
  EXPECT_NE(Colour_Of("   2.26"), -1);
}

TEST_F(BarSelection, CommentDialogOpensOnTheNextDrawAndStoresTrimmedText) {
  std::snprintf(rows[0].name, sizeof rows[0].name, "%s", "Bügel Reihe 1"_cp);
  EXPECT_EQ(Run({{"press", "1"},
                 {"sheet", "3"},
                 {"type", "  oben und unten  "},
                 {"sheet", "2"},
                 {"sheet", "200"}}),
            1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_STREQ(rows[0].comment, "oben und unten");
  bool titled = false;
  for (const Plat_Sheet& s : Plat_Sheets())
    titled = titled || s.title == "Kommentar für: 'Bügel Reihe 1'"_cpv;
  EXPECT_TRUE(titled);
  EXPECT_EQ(Colour_Of("oben und unten"), Nearest_RGB_Color(0, 0, 255));
  // Broken off, the comment stays.
  Run({{"press", "1"}, {"sheet", "3"}, {"type", "weg"}, {"sheet", "1"}, {"sheet", "200"}});
  EXPECT_STREQ(rows[0].comment, "oben und unten");
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
}

TEST_F(BarSelection, HeaderByMode) {
  Run({{"sheet", "200"}});
  bool count = false;
  for (const std::string& t : Drawn_Texts()) count = count || t == "Anzahl";
  EXPECT_TRUE(count);
  options = BEW_OPTION_SPACING;
  Plat_Clear_Draw_Log();
  Run({{"sheet", "200"}});
  bool spacing = false;
  for (const std::string& t : Drawn_Texts()) spacing = spacing || t == "Abstand [cm]";
  EXPECT_TRUE(spacing);
}

TEST_F(BarSelection, RegistryWrapsAfterAHundredPositions) {
  static std::array<Bew_Position, 101> many;
  Bew_Init_Positions(static_cast<int>(many.size()), many.data());
  const int area = Open_Area();
  for (Bew_Position& p : many) Bew_Draw_Selection_Row(10, 30, &p, 0, &enable);
  EXPECT_EQ(Bew_Get_Selection_Registry_Count(), 100);
  Close_Sheet();
  (void)area;
}

// The bar-area dialog of the materials library with the toolkit's frames
// and state colours.
class BarAreaWithToolkit : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Iva_Register_Toolkit_Hooks();
    for (int i = 0; i < 9; ++i) Bew_Get_Bar_Area_Counts()[i] = 0.0;
  }
  void TearDown() override {
    Iva_Unregister_Toolkit_Hooks();
    DialogTest::TearDown();
  }
};

TEST_F(BarAreaWithToolkit, FramesAndStateColours) {
  Plat_Script_Push("float", "2 3");  // 3 bars of 8 mm: 1.51 cm²
  Plat_Script_Push("sheet", "2");
  EXPECT_DOUBLE_EQ(Bew_Edit_Bar_Area(), 1.51e-4);
  int lines = 0, normal = -1, empty = -1;
  for (const Plat_Draw_Op& op : Plat_Draw_Log()) {
    lines += op.op == "Line";
    if (op.op == "Text" && op.text == "  1.51 cm²"_cpv) normal = op.colour;
    if (op.op == "Text" && op.text == "  0.00 cm²"_cpv) empty = op.colour;
  }
  EXPECT_GE(lines, 4 * 9);  // a frame of four lines round each field, each round
  EXPECT_EQ(normal, GetJOVColor(-9));
  EXPECT_EQ(empty, GetJOVColor(-1));
}

}  // namespace
