// The geometry sheet driven through scripted user actions: value buttons
// and the one-value editor, option buttons of the registers, the span
// fields, the openings table, the input checks, the haunch rules and the
// preview.
#include "frame/geometry_sheet.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/filenames.h"
#include "example_inputs.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/param_sheet.h"
#include "frame/startup.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/test_temp_dir.h"
#include "saved_env.h"
#include "sheet_test_env.h"
#include "test_streams.h"

namespace {

// Option buttons ("radio N"), in the order the sheet adds them: 1-4 the
// column positions, 5-8 the column kinds (register "Draufsicht"); 9-11 the
// haunch types and 12-13 the haunch cross-sections ("x-z-Ansicht"); 14-16
// the haunch types ("y-z-Ansicht"); 17 + 2i and 18 + 2i the forms of
// opening row i ("Aussparungen"). Number fields ("float N"): 1 L_x, 2 L_y,
// 3 the number of openings. Registers ("tab N"): 0 .. 3.
class GeometrySheet : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    g = Dst_Get_Geometry();  // 60 x 40 cm rectangle, h 25 cm, d 20 cm, spans 4 m
  }
  int Run() { return Dst_Geometry_Sheet(0, &g); }
  // An edge column with a sloped haunch, l_H = 60 cm, h_H = 20 cm, whose
  // free edge lies 90 cm from the column (a_y = 30 cm from the haunch).
  void Edge_Column_With_Haunch() {
    g.position = DST_POSITION_EDGE_Y;
    g.edge_y = 0.9;
    g.haunch_kind = DST_HAUNCH_RECT;
    g.haunch_shape = DST_HAUNCH_SLOPED;
    g.haunch_length_x = g.haunch_length_y = 0.6;
    g.haunch_value = 0.2;
  }
  // A control of the last geometry sheet, by kind and number from 1.
  const Plat_Control* Control(Plat_Control_Kind kind, int n) const {
    const Plat_Sheet* s = Last_Sheet_Titled("GEOMETRIE");
    const Plat_Sheet_Controls* c = s ? Plat_Sheet_Controls_Of(s->handle) : nullptr;
    if (!c) return nullptr;
    for (const Plat_Control& control : c->controls)
      if (control.kind == kind && --n == 0) return &control;
    return nullptr;
  }
  Dst_Geometry_Record g{};
};

TEST_F(GeometrySheet, ValueEditedAndConfirmedLandsInMetres) {
  ASSERT_DOUBLE_EQ(g.b, 0.6);
  Script({"sheet 12", "type 45", "sheet 7", "type 32.5", "sheet 24", "type 30", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_DOUBLE_EQ(g.b, 0.45);
  EXPECT_DOUBLE_EQ(g.h, 0.325);
  EXPECT_DOUBLE_EQ(g.thickness, 0.30);
  EXPECT_EQ(g.case_count, 1);
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
}

TEST_F(GeometrySheet, CancelLeavesTheRecordAndTheNextOpeningStartsFromIt) {
  Script({"sheet 12", "type 45", "sheet 58"});
  EXPECT_EQ(Run(), 0);
  EXPECT_DOUBLE_EQ(g.b, 0.6);
  // Headless without a script the sheet cancels; it reloaded the record.
  EXPECT_EQ(Run(), 0);
  Script({"sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(g.b, 0.6);
}

TEST_F(GeometrySheet, OneValueEditorHoldsItsLimits) {
  Script({"sheet 12", "type 1500", "sheet 7", "type 0.4", "sheet 10", "type -3", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(g.b, 9.99);
  EXPECT_DOUBLE_EQ(g.h, 0.01);
  EXPECT_DOUBLE_EQ(g.edge_x, 0.0);
  // The editor is a small sheet at the mouse with one field and "cm".
  const Plat_Sheet& editor = Plat_Sheets()[1];
  EXPECT_EQ(editor.title, "");
  const Plat_Sheet_Controls* c = Plat_Sheet_Controls_Of(editor.handle);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->controls.size(), 2u);
  EXPECT_EQ(c->controls[0].format, "%5.1f");
  EXPECT_EQ(c->controls[1].text, "cm");
}

TEST_F(GeometrySheet, SlabThicknessEqualToTheDepthPassesAThinnerOneIsRefused) {
  Script({"sheet 24", "type 20", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(g.thickness, 0.20);
  Script({"sheet 24", "type 19", "sheet 60", "sheet 58"});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_TRUE(Shown("FEHLER: mittlere Nutzhöhe größer als die Plattendicke !"_cp));
  EXPECT_DOUBLE_EQ(g.thickness, 0.20);
}

TEST_F(GeometrySheet, RefusedInputKeepsTheSheetOpenWithTheValuesAsEntered) {
  Script({"sheet 25", "type 30", "sheet 60", "sheet 24", "type 35", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_DOUBLE_EQ(g.depth, 0.30);
  EXPECT_DOUBLE_EQ(g.thickness, 0.35);
}

// A wall end stands at its wall's position, a wall corner at its corner.
// Their end or corner is the edge: the column's edge distances, which no
// calculation of a wall reads, stay for a column chosen again.
TEST_F(GeometrySheet, WallEndAndWallCornerSetPositionAndKeepTheEdges) {
  g.position = 1;
  g.edge_x = g.edge_y = 0.5;
  Script({"tab 0", "radio 7", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_EQ(g.column_kind, 2);
  EXPECT_EQ(g.position, 2);  // "Y-Randstütze"
  EXPECT_DOUBLE_EQ(g.edge_x, 0.5);
  EXPECT_DOUBLE_EQ(g.edge_y, 0.5);
  // The position buttons and span fields are shown inactive and cannot be pressed.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Control(Plat_Control_Kind::Option, i)->active, -1);
  EXPECT_EQ(Control(Plat_Control_Kind::Float, 1)->active, -1);
  Script({"radio 8", "radio 1", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(g.column_kind, 3);
  EXPECT_EQ(g.position, 3);  // "Eckstütze"
}

TEST_F(GeometrySheet, CircularColumnDiameterUnderDIN1045) {
  // d = 20 cm: at most 3.5 d = 70 cm under DIN 1045-1.
  Dst_Set_Norm_Choice(DST_NORM_DIN1045);
  Script({"tab 0", "radio 6", "sheet 12", "type 70", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(g.column_kind, 1);
  EXPECT_DOUBLE_EQ(g.b, 0.70);
  EXPECT_DOUBLE_EQ(g.h, 0.70);  // c_y follows c_x for a circle
  Script({"sheet 12", "type 71", "sheet 60", "sheet 58"});
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Shown(
      "FEHLER: Kreisstütze nach DIN 1045-1 nur bis zum Durchmesser 3.5*mittl. Nutzhöhe !"_cp));
  // Under DIN EN 1992-1-1 it is not checked.
  Dst_Set_Norm_Choice(DST_NORM_EC2);
  Plat_Clear_Message_Boxes();
  Script({"sheet 12", "type 71", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(g.b, 0.71);
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

TEST_F(GeometrySheet, HaunchRules) {
  // A sloped haunch (x-z register, radio 10) with a length but no height
  // is stored as chosen (the calculation does not take it), the edge
  // distance without the length.
  Script({"tab 1", "radio 10", "sheet 28", "type 10", "sheet 27", "type 30", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_EQ(g.haunch_kind, 1);
  EXPECT_DOUBLE_EQ(g.edge_x, 0.30);
  EXPECT_DOUBLE_EQ(g.haunch_length_x, 0.10);
  EXPECT_DOUBLE_EQ(g.haunch_length_y, 0.10);  // one length in x and y
  // With a height: rectangular sloped haunch, edge distance from the column.
  Script({"radio 10", "sheet 26", "type 15", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(g.haunch_kind, 1);
  EXPECT_EQ(g.haunch_shape, 1);
  EXPECT_DOUBLE_EQ(g.haunch_value, 0.15);
  EXPECT_DOUBLE_EQ(g.edge_x, 0.40);  // 30 cm + l_H,x 10 cm
  EXPECT_DOUBLE_EQ(g.haunch_length_y, 0.10);  // the input file keeps one length
  // Reopened, the sheet shows 30 cm again: confirmed unchanged, nothing moves.
  Script({"sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(g.edge_x, 0.40);
  EXPECT_EQ(g.haunch_kind, 1);
  // The stepped type chosen in the y-z view is taken over by the x-z view;
  // a circular haunch measures the y distance from l_H,x as well.
  Script({"tab 2", "radio 16", "tab 1", "radio 13", "sheet 45", "type 5", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_EQ(g.haunch_kind, 2);
  EXPECT_EQ(g.haunch_shape, 0);
  EXPECT_DOUBLE_EQ(g.haunch_length_x, 0.05);  // l_H,y edited, l_H,x follows
  EXPECT_DOUBLE_EQ(g.edge_x, 0.35);
}

TEST_F(GeometrySheet, HaunchWithoutHeightKeepsItsKindAndTheEdgeDistances) {
  // A record with a haunch kind but h_H = 0 (possible in an input file):
  // confirming the sheet unchanged keeps the kind and its shape, and does
  // not shorten the distances by l_H (0.40 - 0.10, 0.50 - 0.10).
  g.haunch_kind = 1;
  g.haunch_shape = 1;
  g.haunch_length_x = g.haunch_length_y = 0.1;
  g.haunch_value = 0.0;
  g.edge_x = 0.4;
  g.edge_y = 0.5;
  Script({"sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(g.haunch_kind, 1);
  EXPECT_EQ(g.haunch_shape, 1);
  EXPECT_DOUBLE_EQ(g.edge_x, 0.4);
  EXPECT_DOUBLE_EQ(g.edge_y, 0.5);
}

// The input file keeps one haunch length, which the calculation takes in x
// and y. A record with two (none comes from a file) is shown with the one
// the file would keep, the smaller, in both directions; editing either
// length sets both. The edge distances stay those from the column.
TEST_F(GeometrySheet, OneHaunchLengthForBothDirections) {
  g.haunch_kind = 1;
  g.haunch_shape = 1;
  g.haunch_length_x = 0.3;
  g.haunch_length_y = 0.2;
  g.haunch_value = 0.1;
  g.edge_x = g.edge_y = 0.5;
  Script({"sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(g.haunch_length_x, 0.2);
  EXPECT_DOUBLE_EQ(g.haunch_length_y, 0.2);
  EXPECT_DOUBLE_EQ(g.edge_x, 0.5);
  EXPECT_DOUBLE_EQ(g.edge_y, 0.5);
  // l_H,x set to 7 cm: shown from the haunch edge the distances were 30 cm,
  // stored + 7 cm both ways.
  Script({"sheet 11", "type 7", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(g.haunch_length_x, 0.07);
  EXPECT_DOUBLE_EQ(g.haunch_length_y, 0.07);
  EXPECT_DOUBLE_EQ(g.edge_x, 0.37);
  EXPECT_DOUBLE_EQ(g.edge_y, 0.37);
  // l_H,y in the y-z view: the same.
  Script({"tab 2", "sheet 45", "type 12", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_DOUBLE_EQ(g.haunch_length_x, 0.12);
  EXPECT_DOUBLE_EQ(g.haunch_length_y, 0.12);
  EXPECT_DOUBLE_EQ(g.edge_x, 0.42);
  EXPECT_DOUBLE_EQ(g.edge_y, 0.42);
  // The sheet says so beside the pictures.
  EXPECT_TRUE(Drawn("Eine Länge der Verstärkung"_cp));
}

// The edge distance shown is measured from the haunch's end; the record
// keeps it from the column. Taking the haunch away shows the same edge from
// the column (90 cm), choosing it again 30 cm: no choice of kind moves the
// free edge, only a distance typed does.
TEST_F(GeometrySheet, EdgeDistanceShownFromTheHaunchNeverMovesWithItsType) {
  Edge_Column_With_Haunch();
  const auto a_y_shown = [](const char* value) {
    // The y-z view's a_y at (60, kTop + 292) of the sheet.
    for (const Plat_Draw_Op& op : Plat_Draw_Log())
      if (op.op == "Text" && op.text == value) return true;
    return false;
  };
  Script({"tab 2", "sheet 58"});
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(a_y_shown(" 30.0"));
  Plat_Clear_Draw_Log();
  Script({"tab 2", "radio 14", "tab 2", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(a_y_shown(" 90.0"));
  EXPECT_EQ(g.haunch_kind, DST_HAUNCH_NONE);
  EXPECT_EQ(g.edge_y, 0.9);
  EXPECT_EQ(g.haunch_length_x, 0.6);  // kept for the haunch chosen again
  Plat_Clear_Draw_Log();
  Script({"tab 2", "radio 15", "tab 2", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(a_y_shown(" 30.0"));
  EXPECT_EQ(g.haunch_kind, DST_HAUNCH_RECT);
  EXPECT_EQ(g.edge_y, 0.9);
  // a_y typed: from the haunch's end.
  Script({"sheet 44", "type 40", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(g.edge_y, 1.0);
}

// The plan's and the elevations' chains (a_y, l_H,y, c_y) follow the one
// rule of a haunch taken: an edge column whose record holds a haunch kind
// with a length of 35 cm and no height shows no length and its edge
// distance from the column (90 cm), so that the chain adds up; with a
// height of 20 cm the haunch is taken: 35 cm and 55 cm from its end, and
// the plan draws it.
TEST_F(GeometrySheet, ChainsShowAHaunchLengthOnlyWhereTheHaunchIsTaken) {
  const auto drawn = [](const char* value) {
    int n = 0;
    for (const Plat_Draw_Op& op : Plat_Draw_Log())
      if (op.op == "Text" && op.text == value) ++n;
    return n;
  };
  for (const double height : {0.0, 0.2}) {
    SCOPED_TRACE(height);
    Edge_Column_With_Haunch();
    g.haunch_length_x = g.haunch_length_y = 0.35;
    g.haunch_value = height;
    // The plan shows l_H in x and in y, the y-z elevation in y.
    for (const auto& [tab, lengths] : {std::pair{"tab 0", 2}, std::pair{"tab 2", 1}}) {
      Script({tab, "sheet 58"});
      EXPECT_EQ(Run(), 0);
      Plat_Clear_Draw_Log();
      Script({"sheet 58"});
      EXPECT_EQ(Run(), 0);
      EXPECT_EQ(drawn(" 35.0"), height > 0.0 ? lengths : 0) << tab;
      EXPECT_EQ(drawn(" 90.0"), height > 0.0 ? 0 : 1) << tab;
      EXPECT_EQ(drawn(" 55.0"), height > 0.0 ? 1 : 0) << tab;
    }
    // The plan draws the haunch where it is taken.
    bool plan_haunch = false;
    for (const Plat_Draw_Op& op : Plat_Draw_Log()) plan_haunch |= op.text == "b009dvr.bmp";
    EXPECT_FALSE(plan_haunch);  // the y-z view was drawn last
    Script({"tab 0", "sheet 58"});
    EXPECT_EQ(Run(), 0);
    for (const Plat_Draw_Op& op : Plat_Draw_Log()) plan_haunch |= op.text == "b009dvr.bmp";
    EXPECT_EQ(plan_haunch, height > 0.0);
  }
}

// A ground slab or footing is verified without a haunch, a wall end or
// wall corner has none: the haunch's options and sizes are greyed, no
// haunch is drawn, and the place of the haunch note says why and what
// confirming drops of the column's values.
TEST_F(GeometrySheet, NoHaunchIsOfferedWhereNoneIsTakenAndTheSheetSaysWhatGoes) {
  Edge_Column_With_Haunch();
  Dst_Geometry_Record ground = g;
  ground.slab_kind = DST_SLAB_GROUND;
  ground.haunch_kind = DST_HAUNCH_NONE;
  Script({"tab 1", "radio 10", "sheet 60"});  // the greyed option takes no click
  EXPECT_EQ(Dst_Geometry_Sheet(0, &ground), 1);
  EXPECT_EQ(ground.haunch_kind, DST_HAUNCH_NONE);
  for (int i = 9; i <= 13; ++i) EXPECT_EQ(Control(Plat_Control_Kind::Option, i)->active, -1) << i;
  EXPECT_TRUE(Drawn("Eine Bodenplatte wird ohne"));
  EXPECT_FALSE(Drawn("Mit dem Bestätigen"_cp));
  for (const Plat_Draw_Op& op : Plat_Draw_Log())
    EXPECT_NE(op.text, "b009xz2.bmp");  // no sloped haunch drawn

  // A wall end chosen for the column: its haunch, position and edge
  // distance go with the confirmation, and the sheet says so.
  Plat_Clear_Draw_Log();
  Script({"tab 0", "radio 7", "sheet 58"});
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Drawn("Wandende und Wandecke haben"));
  EXPECT_TRUE(Drawn("Mit dem Bestätigen entfallen"_cp));
  EXPECT_TRUE(Drawn("Verstärkung und Stellung."_cp));
}

TEST_F(GeometrySheet, SpansRefuseZeroAndTakeTheirMagnitude) {
  Script({"float 1 0", "float 2 -5.5", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_DOUBLE_EQ(g.span_x, 4.0);  // the last accepted one
  EXPECT_DOUBLE_EQ(g.span_y, 5.5);
}

TEST_F(GeometrySheet, OpeningsCountTableAndForms) {
  // "Aussparungen" (tab 3): 12 openings give 9, -3 give 0.
  Script({"tab 3", "float 3 12", "sheet 60"});
  EXPECT_EQ(Run(), 0);  // nine openings of size 0 are refused
  EXPECT_TRUE(Shown("FEHLER: Lochfläche 1 ohne positive Abmessungen !"_cp));
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_EQ(Dst_Get_Geometry_Register(), 4);  // kept for the next opening
  const Plat_Control* table = Control(Plat_Control_Kind::Tabel, 1);
  ASSERT_NE(table, nullptr);
  Script({"float 3 -3", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(g.opening_count, 0);
  // Two openings: a rectangle 20 x 30 cm at (50, 0) and a circle of 25 cm at (0, -60).
  Script({"float 3 2", "tabel 1 2 50", "tabel 1 4 20", "tabel 1 5 30", "tabel 2 3 -60",
          "tabel 2 4 25", "radio 20", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  ASSERT_EQ(g.opening_count, 2);
  EXPECT_EQ(g.opening_form[0], 1);
  EXPECT_DOUBLE_EQ(g.opening_x[0], 0.5);
  EXPECT_DOUBLE_EQ(g.opening_dim_1[0], 0.2);
  EXPECT_DOUBLE_EQ(g.opening_dim_2[0], 0.3);
  EXPECT_EQ(g.opening_form[1], 2);
  EXPECT_DOUBLE_EQ(g.opening_y[1], -0.6);
  EXPECT_DOUBLE_EQ(g.opening_dim_1[1], 0.25);
  // Form buttons of rows beyond the count are inactive.
  EXPECT_EQ(Control(Plat_Control_Kind::Option, 21)->active, 0);
  // Reopened: the table holds the openings; one fewer keeps the first row.
  Script({"float 3 1", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(g.opening_count, 1);
  EXPECT_DOUBLE_EQ(g.opening_x[0], 0.5);
  EXPECT_DOUBLE_EQ(g.opening_dim_2[0], 0.3);
}

TEST_F(GeometrySheet, OpeningOnTheColumnCentreIsRefusedByItsNumber) {
  g.opening_count = 2;
  for (int i = 0; i < 2; ++i) {
    g.opening_form[i] = 2;
    g.opening_dim_1[i] = 0.2;
    g.opening_x[i] = 0.0;
    g.opening_y[i] = 0.0;
  }
  g.opening_x[0] = 0.8;
  Script({"sheet 60", "sheet 58"});
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Shown("FEHLER: Lochfläche 2 über dem Stützenmittelpunkt !"_cp));
  EXPECT_FALSE(Shown("Lochfläche 1"_cp));
}

TEST_F(GeometrySheet, RegistersSwitchTheActivityOfTheirControls) {
  Script({"tab 0", "radio 10", "tab 1", "radio 10", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  // The haunch option of the x-z view could not be pressed in the top view.
  EXPECT_EQ(Control(Plat_Control_Kind::Option, 10)->active, 1);
  EXPECT_EQ(Control(Plat_Control_Kind::Option, 5)->active, 0);
  EXPECT_EQ(Control(Plat_Control_Kind::Float, 3)->active, 0);
  const Plat_Control* reg = Control(Plat_Control_Kind::Register, 1);
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->selected, 2);
}

TEST_F(GeometrySheet, FootingPolygonsAreBuiltWhenStored) {
  g.slab_kind = 2;
  g.depth = 0.5;
  g.thickness = 0.6;
  Script({"sheet 12", "type 40", "sheet 7", "type 40", "sheet 10", "type 30", "sheet 9",
          "type 100", "sheet 60"});
  EXPECT_EQ(Run(), 1);
  // a_x = 0.3 as typed (below d = 0.5, not raised), a_y = 1.0: footing
  // 1.0 x 2.4 m.
  ASSERT_EQ(g.footing.count(), 4);
  EXPECT_NEAR(g.footing.x[2] - g.footing.x[0], 1.0, 1e-12);
  EXPECT_NEAR(g.footing.y[2] - g.footing.y[0], 2.4, 1e-12);
  EXPECT_DOUBLE_EQ(g.footing_small, 0.3);
}

// The kind switches of the sheets, each made and taken back before the
// confirmation, on every example: the support's position and kind and the
// haunch's type and cross-section in the geometry sheet, the slab kind in
// the parameter sheet. What the sheets then store is the example, byte for
// byte: a kind chosen and left again changes no stored value (a wall's
// rules do not clear a column's edge distances, no haunch type moves a
// free edge).
TEST_F(GeometrySheet, AKindSwitchedAndBackChangesNoStoredValue) {
  struct Group {
    const char* tab;
    int first, count;  // option buttons ("radio N") of the group
    int (*current)(const Dst_Geometry_Record&);
    bool (*offered)(const Dst_Geometry_Record&);
  };
  const auto column = [](const Dst_Geometry_Record& r) {
    return r.column_kind != DST_COLUMN_WALL_END && r.column_kind != DST_COLUMN_WALL_CORNER;
  };
  // The sheet offers a haunch to a column under a flat slab.
  const auto haunch = [](const Dst_Geometry_Record& r) {
    return r.slab_kind == DST_SLAB_FLAT && r.column_kind != DST_COLUMN_WALL_END &&
           r.column_kind != DST_COLUMN_WALL_CORNER;
  };
  const Group groups[] = {
      {"tab 0", 1, 4, [](const Dst_Geometry_Record& r) { return r.position; }, column},
      {"tab 0", 5, 4, [](const Dst_Geometry_Record& r) { return r.column_kind; },
       [](const Dst_Geometry_Record&) { return true; }},
      {"tab 1", 9, 3,
       [](const Dst_Geometry_Record& r) {
         return r.haunch_kind == DST_HAUNCH_NONE ? 0 : r.haunch_shape == DST_HAUNCH_SLOPED ? 1 : 2;
       },
       haunch},
      {"tab 1", 12, 2,
       [](const Dst_Geometry_Record& r) { return r.haunch_kind == DST_HAUNCH_CIRCLE ? 1 : 0; },
       haunch},
  };
  for (const Example_Input& e : Example_Inputs()) {
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    const std::string bytes = Example_File_Bytes(e);
    FILE* f = Test_Stream_Of(bytes);
    ASSERT_EQ(Dst_Read_Input_File(f, &Dst_Get_Input(), &Dst_Get_Loads()), 0) << e.file;
    std::fclose(f);
    Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                              &Dst_Get_Loads());
    const Dst_Input_Record file = Dst_Get_Input();
    const Dst_Geometry_Record record = Dst_Get_Geometry();
    const auto stored = [&](const Dst_Geometry_Record& g, const Dst_Param_Record& p) {
      Dst_Input_Record in = file;
      Dst_Convert_Geometry_To_Input(&in, &g, &p);
      return Example_Write_Bytes(in, Dst_Get_Loads());
    };
    for (const Group& group : groups) {
      if (!group.offered(record)) continue;
      const std::string back = "radio " + std::to_string(group.first + group.current(record));
      for (int k = 0; k < group.count; ++k) {
        const std::string to = "radio " + std::to_string(group.first + k);
        if (to == back) continue;
        Script({group.tab, to.c_str(), back.c_str(), "sheet 60"});
        Dst_Geometry_Record g = record;
        EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 1) << e.file << " " << to;
        EXPECT_EQ(Plat_Script_Pending(), 0) << e.file << " " << to;
        EXPECT_EQ(stored(g, Dst_Get_Params()), bytes) << e.file << " " << to;
      }
    }
    // The slab kind: a ground slab chosen and a flat slab again (check 1
    // and 2 are the two options), confirmed.
    if (record.slab_kind == DST_SLAB_FOOTING) continue;
    const char* other = record.slab_kind == DST_SLAB_FLAT ? "check 2" : "check 1";
    const char* back = record.slab_kind == DST_SLAB_FLAT ? "check 1" : "check 2";
    Script({other, back, "sheet 200"});
    Dst_Geometry_Record g = record;
    Dst_Param_Record p = Dst_Get_Params();
    EXPECT_EQ(Dst_Edit_Parameters(g.position, g.slab_kind, &g, &p, g.depth), 1) << e.file;
    EXPECT_EQ(Example_Write_Bytes(Dst_Get_Input(), Dst_Get_Loads()), bytes) << e.file;
    Dst_Get_Input() = file;
  }
}

// The preview shows the sketch from a scratch list in TEMP, removed after
// the view; the component's report keeps its bytes, also when the sheet is
// then cancelled.
class GeometrySheetPreview : public GeometrySheet {
 protected:
  // The viewer's stream, the component name and TEMP hold for the whole
  // process: put back.
  void TearDown() override {
    Oli_Set_Quick_View_Stream(stdout);
    Set_Bauteilkennung(nullptr);
    env_.Restore();
    GeometrySheet::TearDown();
  }
  Saved_Env env_{"TEMP"};
};

TEST_F(GeometrySheetPreview, PreviewShowsTheSketchFromAScratchListAndLeavesTheReport) {
  Test_Temp_Dir dir, temp;
  setenv("TEMP", temp.path().c_str(), 1);
  Set_Bauteilkennung((dir / "comp").c_str());
  Dst_Build_File_Names(1, 0);
  const std::string report = "report of the last calculation\n";
  dir.Write("comp_01.OLI", report);
  FILE* shown = std::tmpfile();
  ASSERT_NE(shown, nullptr);
  Oli_Set_Quick_View_Stream(shown);
  const int views = Oli_Count_Quick_Views();
  Script({"sheet 12", "type 45", "sheet 100", "sheet 58"});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Oli_Count_Quick_Views(), views + 1);
  std::string text(4096, '\0');
  std::rewind(shown);
  text.resize(std::fread(text.data(), 1, text.size(), shown));
  std::fclose(shown);
  // The viewer was handed a list in TEMP holding the sketch.
  EXPECT_NE(text.find(temp.path()), std::string::npos) << text;
  EXPECT_EQ(text.find(dir / "comp_01.OLI"), std::string::npos) << text;
  EXPECT_GT(text.size(), 100u) << text;
  EXPECT_EQ(dir.Read("comp_01.OLI"), report);
  EXPECT_EQ(dir.Count(), 1);
  EXPECT_EQ(temp.Count(), 0);  // the scratch list is gone
  EXPECT_DOUBLE_EQ(g.b, 0.6);  // the preview stores nothing into the record
}

}  // namespace

namespace {

// Width and height of a BMP file (0 x 0 when it cannot be read).
std::pair<int, int> Bmp_Size(const std::string& path) {
  unsigned char header[26] = {};
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {0, 0};
  const std::size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (n != sizeof header || header[0] != 'B' || header[1] != 'M') return {0, 0};
  const auto i32 = [&](int at) {
    return static_cast<std::int32_t>(header[at] | header[at + 1] << 8 | header[at + 2] << 16 |
                                     static_cast<std::uint32_t>(header[at + 3]) << 24);
  };
  return {i32(18), std::abs(i32(22))};
}

// The pixels of a 24-bit BMP file, top row first, as 0xRRGGBB (empty when
// it cannot be read).
struct Bmp {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};
Bmp Read_Bmp(const std::string& path) {
  Bmp b;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return b;
  std::vector<unsigned char> d;
  unsigned char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) d.insert(d.end(), buf, buf + n);
  std::fclose(f);
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M' || (d[28] | d[29] << 8) != 24) return b;
  const auto i32 = [&](std::size_t at) {
    return static_cast<std::int32_t>(d[at] | d[at + 1] << 8 | d[at + 2] << 16 |
                                     static_cast<std::uint32_t>(d[at + 3]) << 24);
  };
  const int w = i32(18), h = std::abs(i32(22));
  const std::size_t offset = static_cast<std::size_t>(i32(10)), stride = (w * 3 + 3) / 4 * 4;
  if (w <= 0 || offset + stride * h > d.size()) return b;
  b.w = w;
  b.h = h;
  b.px.resize(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    const std::size_t row = offset + stride * (i32(22) > 0 ? h - 1 - y : y);
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &d[row + 3 * x];
      b.px[static_cast<std::size_t>(y * w + x)] = p[2] << 16 | p[1] << 8 | p[0];
    }
  }
  return b;
}

// The rows (or columns) of a rectangle in which a dark line runs over at
// least half of it: where a picture draws a free edge.
std::vector<int> Dark_Lines(const Bmp& b, int x0, int y0, int x1, int y1, bool rows) {
  std::vector<int> lines;
  const auto dark = [&](int x, int y) {
    const std::uint32_t c = b.At(x, y);
    return (c >> 16 & 255) < 90 && (c >> 8 & 255) < 90 && (c & 255) < 90;
  };
  for (int a = rows ? y0 : x0; a < (rows ? y1 : x1); ++a) {
    int n = 0, all = 0;
    for (int t = rows ? x0 : y0; t < (rows ? x1 : y1); ++t, ++all)
      n += rows ? dark(t, a) : dark(a, t);
    if (2 * n >= all) lines.push_back(a);
  }
  return lines;
}

// The free edges stand where the report's sketch draws them: an X-Randstütze
// (edge distance in y) at the bottom of the plan, a Y-Randstütze (in x) at
// the left, a corner column at both; the position icons say the same. A wall
// end or corner shows its walls, not free edges.
TEST_F(GeometrySheet, FreeEdgesAndWallsStandWhereTheReportDrawsThem) {
  const std::string folder = std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC/9K-TORVA/";
  const Bmp bottom = Read_Bmp(folder + "b009drx.bmp"), left = Read_Bmp(folder + "b009dry.bmp");
  ASSERT_GT(bottom.w, 0);
  ASSERT_GT(left.w, 0);
  // The slab fills the picture's upper left 300 x 192 pixels.
  const std::vector<int> rows = Dark_Lines(bottom, 0, 0, 300, 192, true);
  ASSERT_FALSE(rows.empty());
  EXPECT_GT(rows.front(), 192 * 3 / 4);
  EXPECT_TRUE(Dark_Lines(left, 0, 0, 300, 192, true).empty());
  const std::vector<int> columns = Dark_Lines(left, 0, 0, 300, 192, false);
  ASSERT_FALSE(columns.empty());
  EXPECT_LT(columns.back(), 300 / 4);
  // The icons: 40 pixels apart, each 30 x 26 from (2 + 40 k, 21).
  const Bmp icons = Read_Bmp(folder + "stellung.bmp");
  ASSERT_GT(icons.w, 0);
  for (int k = 0; k < 4; ++k) {
    const int x0 = 2 + 40 * k, y0 = 21;
    const std::vector<int> r = Dark_Lines(icons, x0, y0, x0 + 30, y0 + 26, true);
    const std::vector<int> c = Dark_Lines(icons, x0, y0, x0 + 30, y0 + 26, false);
    const bool at_bottom = !r.empty() && r.front() > y0 + 13;
    const bool at_left = !c.empty() && c.back() < x0 + 15;
    EXPECT_EQ(at_bottom, k == DST_POSITION_EDGE_Y || k == DST_POSITION_CORNER) << k;
    EXPECT_EQ(at_left, k == DST_POSITION_EDGE_X || k == DST_POSITION_CORNER) << k;
    EXPECT_TRUE(r.empty() || at_bottom) << k;
  }
  // Walls: the plan draws them, no edge is drawn in any view.
  for (int kind : {DST_COLUMN_WALL_END, DST_COLUMN_WALL_CORNER}) {
    Dst_Geometry_Record r = g;
    r.column_kind = kind;
    Plat_Clear_Draw_Log();
    Script({"tab 0", "tab 1", "tab 2", "sheet 58"});
    EXPECT_EQ(Dst_Geometry_Sheet(0, &r), 0);
    std::set<std::string> drawn;
    for (const Plat_Draw_Op& op : Plat_Draw_Log())
      if (op.op == "DrawTransparentDIB") drawn.insert(op.text);
    const bool corner = kind == DST_COLUMN_WALL_CORNER;
    EXPECT_EQ(drawn.count(corner ? "b009dwk.bmp" : "b009dwe.bmp"), 1u) << kind;
    EXPECT_EQ(drawn.count("wanddxz.bmp"), 1u) << kind;
    EXPECT_EQ(drawn.count("wanddyz.bmp"), corner ? 1u : 0u) << kind;
    for (const char* edge : {"b009drx.bmp", "b009drxk.bmp", "b009dry.bmp", "b009xzr.bmp",
                             "b009yzr.bmp"})
      EXPECT_EQ(drawn.count(edge), 0u) << kind << " " << edge;
  }
}

// Each refusal of the input's bounds on a value of the sheet frames that
// value's labels in red when the sheet opens, on every register, and no
// other label: the frames come from the bounds the confirmation uses.
TEST_F(GeometrySheet, EachValueTheBoundsRefuseIsFramedAloneWhenTheSheetOpens) {
  // The labels of the three registers that show values (sheet coordinates).
  struct Label {
    const char* view;
    int x, y;
    const char* name;
  };
  const Label labels[] = {
      {"top", 350, 160, "c_y"},   {"top", 350, 208, "l_H"}, {"top", 350, 246, "a_y"},
      {"top", 60, 382, "a_x"},    {"top", 130, 382, "l_H"}, {"top", 200, 382, "c_x"},
      {"xz", 350, 122, "h"},      {"xz", 350, 142, "d"},    {"xz", 350, 222, "h_H"},
      {"xz", 60, 362, "a_x"},     {"xz", 130, 362, "l_H"},  {"xz", 200, 362, "c_x"},
      {"yz", 350, 142, "d"},      {"yz", 350, 222, "h_H"},  {"yz", 60, 362, "a_y"},
      {"yz", 130, 362, "l_H"},    {"yz", 200, 362, "c_y"}};
  using Set = std::set<std::string>;
  const Set width{"top c_x", "top c_y", "xz c_x", "yz c_y"},
      haunch{"top l_H", "xz h_H", "xz l_H", "yz h_H", "yz l_H"},
      depth{"xz h", "xz d", "yz d"}, edge_x{"top a_x", "xz a_x"}, edge_y{"top a_y", "yz a_y"};
  struct Case {
    const char* what;
    void (*make)(Dst_Geometry_Record&);
    int norm;
    Set framed;
  };
  const Case cases[] = {
      {"nothing refused", [](Dst_Geometry_Record&) {}, DST_NORM_EC2, {}},
      {"c_x 0", [](Dst_Geometry_Record& r) { r.b = 0.0; }, DST_NORM_EC2, width},
      {"c_y above 1e9", [](Dst_Geometry_Record& r) { r.h = 2e9; }, DST_NORM_EC2, width},
      {"circle wider than 3.5 d",
       [](Dst_Geometry_Record& r) {
         r.column_kind = DST_COLUMN_CIRCLE;
         r.b = r.h = 0.9;
       },
       DST_NORM_DIN1045, width},
      {"negative haunch height",
       [](Dst_Geometry_Record& r) { r.haunch_value = -0.05; }, DST_NORM_EC2, haunch},
      {"negative haunch length",
       [](Dst_Geometry_Record& r) { r.haunch_length_x = r.haunch_length_y = -0.1; },
       DST_NORM_EC2, haunch},
      {"haunch height above 1e9", [](Dst_Geometry_Record& r) { r.haunch_value = 2e9; },
       DST_NORM_EC2, haunch},
      {"h below 1 cm",
       [](Dst_Geometry_Record& r) { r.thickness = r.depth = 0.005; }, DST_NORM_EC2, depth},
      {"d above h", [](Dst_Geometry_Record& r) { r.depth = 0.3; }, DST_NORM_EC2, depth},
      {"h above 1e9", [](Dst_Geometry_Record& r) { r.thickness = 2e9; }, DST_NORM_EC2, depth},
      {"edge in x missing",
       [](Dst_Geometry_Record& r) {
         r.position = DST_POSITION_EDGE_X;
         r.edge_x = -1.0;
       },
       DST_NORM_EC2, edge_x},
      {"edge in y missing",
       [](Dst_Geometry_Record& r) {
         r.position = DST_POSITION_EDGE_Y;
         r.edge_y = -1.0;
       },
       DST_NORM_EC2, edge_y},
      {"edge in x above 1e9",
       [](Dst_Geometry_Record& r) {
         r.position = DST_POSITION_EDGE_X;
         r.edge_x = 2e9;
       },
       DST_NORM_EC2, edge_x},
      {"edge in y above 1e9",
       [](Dst_Geometry_Record& r) {
         r.position = DST_POSITION_EDGE_Y;
         r.edge_y = 2e9;
       },
       DST_NORM_EC2, edge_y},
  };
  for (const Case& c : cases) {
    Dst_Set_Norm_Choice(c.norm);
    Dst_Geometry_Record r = g;
    r.haunch_kind = DST_HAUNCH_NONE;
    r.position = DST_POSITION_INTERIOR;
    r.edge_x = r.edge_y = -1.0;
    c.make(r);
    Plat_Clear_Draw_Log();
    Script({"tab 0", "tab 1", "tab 2", "sheet 58"});
    EXPECT_EQ(Dst_Geometry_Sheet(0, &r), 0) << c.what;
    // The register a drawing belongs to follows from its slab's picture,
    // which stands at (20, 90) of the sheet in the plan, at (20, 110) in
    // the elevations.
    std::string view;
    int x0 = 0, y0 = 0, red_lines = 0, frames = 0;
    Set framed;
    for (const Plat_Draw_Op& op : Plat_Draw_Log()) {
      if (op.op == "DrawTransparentDIB") {
        const bool top = op.text.rfind("b009d", 0) == 0 || op.text.rfind("b010d", 0) == 0;
        const bool xz = op.text.find("xz") != std::string::npos,
                   yz = op.text.find("yz") != std::string::npos;
        if (top || xz || yz) {
          view = top ? "top" : xz ? "xz" : "yz";
          x0 = op.a - 20;
          y0 = op.b - (top ? 90 : 110);
        }
      }
      if (op.op != "Line" || op.colour != RED_CI) continue;
      ++red_lines;
      // A frame's first line runs along its top from (x - 2, y - 12).
      for (const Label& l : labels)
        if (view == l.view && op.a == x0 + l.x - 2 && op.b == y0 + l.y - 12 && op.d == op.b) {
          framed.insert(view + " " + l.name);
          ++frames;
        }
    }
    EXPECT_EQ(framed, c.framed) << c.what;
    // Two lines along each side of a frame, and no red line besides.
    EXPECT_EQ(red_lines, 8 * frames) << c.what;
  }
}

// Every picture the sheet draws, on each register, for each slab kind,
// column position and kind, haunch type and cross-section, is shipped in
// the host tree's private data folder and is as large as its place, so
// that the symbols drawn on it stand at the value buttons.
TEST_F(GeometrySheet, EveryPictureItDrawsIsShippedAtTheSizeOfItsPlace) {
  const std::string folder = std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC/9K-TORVA/";
  std::set<std::string> seen;
  for (int slab : {DST_SLAB_FLAT, DST_SLAB_FOOTING})
    for (int kind : {DST_COLUMN_RECT, DST_COLUMN_CIRCLE, DST_COLUMN_WALL_END,
                     DST_COLUMN_WALL_CORNER})
      for (int position = 0; position < 4; ++position)
        for (int haunch = 0; haunch < 5; ++haunch) {
          Dst_Geometry_Record r = g;
          r.slab_kind = slab;
          r.column_kind = kind;
          r.position = position;
          r.haunch_kind = haunch == 0 ? 0 : haunch <= 2 ? 1 : 2;
          r.haunch_shape = haunch % 2;
          r.haunch_value = 0.2;
          r.haunch_length_x = r.haunch_length_y = 0.3;
          r.edge_x = r.edge_y = 1.0;
          Plat_Clear_Draw_Log();
          Script({"tab 0", "tab 1", "tab 2", "tab 3", "sheet 58"});
          EXPECT_EQ(Dst_Geometry_Sheet(0, &r), 0);
          for (const Plat_Draw_Op& op : Plat_Draw_Log()) {
            if (op.op != "DrawTransparentDIB" || !seen.insert(op.text).second) continue;
            const auto [w, h] = Bmp_Size(folder + op.text);
            EXPECT_EQ(w, op.c - op.a + 1) << op.text;
            EXPECT_EQ(h, op.d - op.b + 1) << op.text;
          }
        }
  // The pictures of the slab, its edges, haunches, walls and the radio groups.
  EXPECT_EQ(seen.size(), 32u);
}

}  // namespace
