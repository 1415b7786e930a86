// The system sketch: the scale chosen for a situation (worked out by hand
// from the window of 5 cm on paper), the drawings it writes (with a slab's
// own outline where it comes into the window) and the legend list in
// columns.
#include "frame/sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "oli/text_writer.h"
#include "plan_records.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/oli_reader.h"
#include "test_streams.h"

namespace {

class Sketch : public ::testing::Test {
 protected:
  void SetUp() override {
    Dst_Set_Norm_Choice(DST_NORM_EC2);
    Dst_Init_Geometry_Record(&g);
    g.b = g.h = 0.40;
    g.depth = 0.20;
    g.thickness = 0.26;
    Plat_Set_Message_Echo(0);
    Plat_Clear_Message_Boxes();
  }
  void TearDown() override { Plat_Set_Message_Echo(1); }

  // The denominator that the search settles on.
  double Denominator(double margin = 0.0) {
    EXPECT_EQ(Dst_Find_Sketch_Scale(&g, margin), 0);
    EXPECT_NEAR(Dst_Get_Sketch_Scale(),
                100.0 / Dst_Sketch_Scale_Denominator(Dst_Get_Sketch_Scale_Index()), 1e-12);
    return Dst_Sketch_Scale_Denominator(Dst_Get_Sketch_Scale_Index());
  }

  void Add_Opening(int form, double x, double y, double d1, double d2) {
    const int i = g.opening_count++;
    g.opening_form[i] = form;
    g.opening_x[i] = x;
    g.opening_y[i] = y;
    g.opening_dim_1[i] = d1;
    g.opening_dim_2[i] = d2;
  }

  Dst_Geometry_Record g{};
};

// Window W = 5 cm / s: 0.25 m at 1:5, 1.25 m at 1:25, 2.5 m at 1:50, 3.75 m at 1:75.
TEST_F(Sketch, SmallInteriorColumnFitsAtOneToFive) {
  g.b = g.h = 0.04;  // W/2 = 0.125 > 0.02 + 0.1; 3b = 0.12, 3d = 0.15 < 0.25
  g.depth = 0.05;
  EXPECT_DOUBLE_EQ(Denominator(), 5.0);
  EXPECT_EQ(Dst_Get_Sketch_Scale_Index(), 0);
  EXPECT_DOUBLE_EQ(Dst_Get_Sketch_Scale(), 20.0);
  // A column of 5 cm: W/2 = 0.125 is not above b/2 + 0.1.
  g.b = 0.05;
  EXPECT_FALSE(Dst_Sketch_Scale_Fits(&g, 20.0, 0.0));
}

TEST_F(Sketch, ThreeTimesTheColumnMustFit) {
  // 3b = 1.2 < 1.25: 1:25.
  EXPECT_DOUBLE_EQ(Denominator(), 25.0);
  // The record's defaults: 45 cm, 3b = 1.35 > 1.25: 1:50.
  g.b = g.h = 0.45;
  EXPECT_DOUBLE_EQ(Denominator(), 50.0);
  // d = 0.45: 3d = 1.35 decides the same way.
  g.b = g.h = 0.30;
  g.depth = 0.45;
  EXPECT_DOUBLE_EQ(Denominator(), 50.0);
}

TEST_F(Sketch, HaunchWidensTheInteriorWindow) {
  g.haunch_kind = 1;
  g.haunch_value = 0.15;
  g.haunch_length_x = g.haunch_length_y = 0.3;  // W/2 > 0.2 + 0.1 + 0.3: W > 1.2
  EXPECT_DOUBLE_EQ(Denominator(), 25.0);
  g.haunch_length_x = 0.6;  // W/2 > 0.9: W > 1.8
  EXPECT_DOUBLE_EQ(Denominator(), 50.0);
  // A haunch the calculation does not take (no height, or under a ground
  // slab) is not drawn and widens nothing: 3b = 1.2 decides (1:25).
  g.haunch_value = 0.0;
  EXPECT_DOUBLE_EQ(Denominator(), 25.0);
  g.haunch_value = 0.15;
  g.slab_kind = DST_SLAB_GROUND;
  EXPECT_DOUBLE_EQ(Denominator(), 25.0);
}

TEST_F(Sketch, EdgeAndCornerColumns) {
  struct Case {
    int position;
    double ex, ey, denominator;
  } cases[] = {
      // Edge in x: W > b + e_x + 0.2 = 2.1 (1:50); with e_x = 0.2 only 3b decides (1:25).
      {2, 1.5, 0.0, 50.0},
      {2, 0.2, 0.0, 25.0},
      // Edge in y: H > h + e_y + 0.2 = 1.3 (1:50).
      {1, 0.0, 0.7, 50.0},
      // Corner: both; e_y = 2.0 needs H > 2.6 (1:75).
      {3, 0.2, 2.0, 75.0},
  };
  for (const Case& c : cases) {
    g.position = c.position;
    g.edge_x = c.ex;
    g.edge_y = c.ey;
    EXPECT_DOUBLE_EQ(Denominator(), c.denominator) << c.position << " " << c.ex << " " << c.ey;
  }
}

TEST_F(Sketch, OpeningsNearTheColumnMustBeSeenWhole) {
  // At 1:25 the column centre is at 0.625 in a window of 1.25; below 5 b =
  // 2.0 from it an opening must lie inside on every side.
  Add_Opening(1, 0.6, 0.0, 0.3, 0.3);  // right edge 0.625 + 0.75 = 1.375 > 1.25
  EXPECT_DOUBLE_EQ(Denominator(), 50.0);
  g.opening_x[0] = -0.6;  // left edge at -0.125
  EXPECT_DOUBLE_EQ(Denominator(), 50.0);
  g.opening_x[0] = 0.0;
  g.opening_y[0] = -0.6;  // lower edge below the window
  EXPECT_DOUBLE_EQ(Denominator(), 50.0);
  g.opening_form[0] = 2;  // a circle of 0.3 at 0.3 above: top 0.625 + 0.45 = 1.075 fits
  g.opening_y[0] = 0.3;
  EXPECT_DOUBLE_EQ(Denominator(), 25.0);
  // Beyond 5 b = 2.0 from the centre an opening need not be seen, even
  // when its upper edge (0.625 + 0.8) would be near in y.
  g.opening_form[0] = 1;
  g.opening_dim_1[0] = g.opening_dim_2[0] = 0.6;
  g.opening_x[0] = 2.4;  // nearest side 2.1 from the centre
  g.opening_y[0] = 0.5;
  EXPECT_DOUBLE_EQ(Denominator(), 25.0);
  g.opening_x[0] = 2.2;  // nearest side 1.9: near, and its top is out at 1:25
  EXPECT_DOUBLE_EQ(Denominator(), 50.0);
}

TEST_F(Sketch, MarginAroundTheColumn) {
  // cx = W/2 <= W - 0.5 - 0.2: W >= 1.4.
  EXPECT_DOUBLE_EQ(Denominator(0.5), 50.0);
}

TEST_F(Sketch, WallEndAndWallCorner) {
  // Wall 25 cm, d = 0.23: loaded length min(0.5, 1.38 - 0.25) / 2 = 0.25 = b.
  g.column_kind = 2;
  g.position = 2;
  g.b = 0.25;
  g.h = 0.25;
  g.depth = 0.23;
  g.edge_x = g.edge_y = 0.0;
  // cx = 2.5 h = 0.625 <= W - b/2 and 3b = 0.75: W > 0.75, so 1:25.
  EXPECT_DOUBLE_EQ(Denominator(), 25.0);
  g.column_kind = 3;
  g.position = 3;
  EXPECT_DOUBLE_EQ(Denominator(), 25.0);
  // A wall 45 cm thick along x: 3h = 1.35 > 1.25: 1:50.
  g.h = 0.45;
  EXPECT_DOUBLE_EQ(Denominator(), 50.0);
}

TEST_F(Sketch, FootingMustFitInsideTheWindow) {
  g.slab_kind = 2;
  g.b = g.h = 0.40;
  g.edge_x = g.edge_y = 1.05;  // footing 2.5 x 2.5
  g.depth = 0.55;
  Dst_Build_Footing_Polygons(&g);
  // 2.5 is not below W = 2.5 at 1:50.
  EXPECT_DOUBLE_EQ(Denominator(), 75.0);
}

TEST_F(Sketch, NoScaleFoundGivesTheNotice) {
  g.b = g.h = 6.0;  // 3b = 18 > 17.5 at 1:350
  EXPECT_EQ(Dst_Find_Sketch_Scale(&g, 0.0), 1);
  EXPECT_EQ(Dst_Get_Sketch_Scale_Index(), 12);
  EXPECT_DOUBLE_EQ(Dst_Get_Sketch_Scale(), 100.0 / 350.0);
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  std::string text;
  for (const std::string& l : Plat_Message_Boxes()[0].lines) text += l;
  EXPECT_NE(text.find("Benötigter Maßstab für Systemdarstellung  zu klein!"_cpv),
            std::string::npos);
  EXPECT_NE(text.find("Geometriedaten überprüfen und korrigieren."_cpv), std::string::npos);
}

// Texts of the records of a drawing block (between « and »).
std::vector<std::string> Record_Texts(const Oli_View_Block& b) {
  std::vector<std::string> texts;
  for (const std::string& l : b.lines) {
    const std::size_t open = l.find('\xAE'), close = l.rfind('\xAF');
    if (open != std::string::npos && close != std::string::npos && close > open)
      texts.push_back(l.substr(open + 1, close - open - 1));
  }
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& t) {
  for (const std::string& s : texts)
    if (s == t) return true;
  return false;
}

TEST_F(Sketch, PlanAndElevationWithTheirDimensions) {
  // Edge column 40 x 40 cm, 20 cm from the edge in x, an opening 30 x 30 cm
  // whose near side is 25 cm from the column face.
  g.position = 2;
  g.edge_x = 0.2;
  Add_Opening(1, 0.6, 0.0, 0.3, 0.3);
  ASSERT_EQ(Dst_Find_Sketch_Scale(&g, 0.0), 0);
  ASSERT_DOUBLE_EQ(Dst_Get_Sketch_Scale(), 4.0);  // 1:25: opening edge at 1.15 < 1.25

  FILE* f = std::tmpfile();
  Oli_Set_Left_Margin(f, 0.0);
  const double height = Dst_Draw_System_Sketch(f, &g);
  const double margin = Oli_Get_Left_Margin();
  Oli_View_Document doc;
  EXPECT_TRUE(Oli_View_Read(Test_Stream_All(f), &doc));
  std::fclose(f);
  EXPECT_TRUE(doc.errors.empty());

  std::vector<const Oli_View_Block*> drawings;
  for (const Oli_View_Block& b : doc.blocks)
    if (b.kind == Oli_View_Kind::Graphic) drawings.push_back(&b);
  ASSERT_EQ(drawings.size(), 2u);
  const Oli_View_Block& plan = *drawings[0];
  const Oli_View_Block& elevation = *drawings[1];
  ASSERT_TRUE(plan.has_frame && elevation.has_frame);
  // The window is 5 cm; the dimension rows lie beyond it.
  EXPECT_DOUBLE_EQ(plan.frame[0], 0.0);
  EXPECT_GT(plan.frame[1], 5.0);
  EXPECT_GT(plan.frame[3], 5.0);
  const double plan_h = plan.frame[3] - plan.frame[2];
  const double elev_h = elevation.frame[3] - elevation.frame[2];
  EXPECT_NEAR(height, plan_h + 0.3 + elev_h, 1e-4);
  // Elevation: 26 cm slab and a stub below it, at 2 cm per m.
  EXPECT_GT(elev_h, 0.26 * 2.0);
  EXPECT_NEAR(margin, Dst_Get_Sketch_Width(), 1e-6);
  EXPECT_GT(margin, plan.frame[1]);

  // Plan: edge distance 20, column 40, then 25 to the opening and its 30.
  const std::vector<std::string> plan_texts = Record_Texts(plan);
  for (const char* t : {"20", "40", "25", "30", "x", "y"}) EXPECT_TRUE(Has(plan_texts, t)) << t;
  // Elevation: d = 20 cm and h = 26 cm.
  const std::vector<std::string> elev_texts = Record_Texts(elevation);
  for (const char* t : {"20", "26"}) EXPECT_TRUE(Has(elev_texts, t)) << t;
  EXPECT_FALSE(Has(elev_texts, "25"));

  // The position after the sketch is kept for the caller.
  EXPECT_GE(Dst_Get_Sketch_After_Slot(), 0);
  Oli_Clear_Positions();
}

// A haunch the calculation takes stands in the plan's chain and the
// elevation; a haunch kind without a height, or a ground slab's haunch line,
// is not taken: neither draws its length.
TEST_F(Sketch, HaunchInPlanAndElevation) {
  struct Case {
    int slab;
    double height;
    bool taken;
  } const cases[] = {
      {DST_SLAB_FLAT, 0.15, true}, {DST_SLAB_FLAT, 0.0, false}, {DST_SLAB_GROUND, 0.15, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slab) + " " + std::to_string(c.height));
    g.slab_kind = c.slab;
    g.haunch_kind = 1;
    g.haunch_length_x = g.haunch_length_y = 0.3;
    g.haunch_value = c.height;
    g.haunch_shape = 1;
    ASSERT_EQ(Dst_Find_Sketch_Scale(&g, 0.0), 0);
    FILE* f = std::tmpfile();
    Dst_Draw_System_Sketch(f, &g);
    Oli_View_Document doc;
    EXPECT_TRUE(Oli_View_Read(Test_Stream_All(f), &doc));
    std::fclose(f);
    std::vector<std::vector<std::string>> texts;
    for (const Oli_View_Block& b : doc.blocks)
      if (b.kind == Oli_View_Kind::Graphic) texts.push_back(Record_Texts(b));
    ASSERT_EQ(texts.size(), 2u);
    // Plan: haunch 30, column 40; elevation: d 20, h 26, and where the
    // haunch is taken h_H 15 and its lengths beside the column's 40.
    EXPECT_TRUE(Has(texts[0], "40"));
    EXPECT_EQ(Has(texts[0], "30"), c.taken);
    for (const char* t : {"20", "26"}) EXPECT_TRUE(Has(texts[1], t)) << t;
    for (const char* t : {"15", "30", "40"}) EXPECT_EQ(Has(texts[1], t), c.taken) << t;
    Oli_Clear_Positions();
  }
}

// The sketch's records (both drawings) for the record as it stands.
std::string Sketch_Records(const Dst_Geometry_Record& g) {
  EXPECT_EQ(Dst_Find_Sketch_Scale(&g, 0.0), 0);
  FILE* f = std::tmpfile();
  Oli_Set_Left_Margin(f, 0.0);
  Dst_Draw_System_Sketch(f, &g);
  const std::string all = Test_Stream_All(f);
  std::fclose(f);
  Oli_Clear_Positions();
  return all;
}

Plan_Plot Sketch_Plan(const Dst_Geometry_Record& g) {
  Oli_View_Document doc;
  EXPECT_TRUE(Oli_View_Read(Sketch_Records(g), &doc));
  for (const Oli_View_Block& b : doc.blocks)
    if (b.kind == Oli_View_Kind::Graphic) return Read_Plan(b);
  ADD_FAILURE() << "no plan";
  return {};
}

Dst_Polygon Outline(const std::vector<std::pair<double, double>>& points) {
  Dst_Polygon p;
  for (const auto& [x, y] : points) {
    p.x.push_back(x);
    p.y.push_back(y);
  }
  return p;
}

// A notch beyond the corner (0.3, 0.3) of an L about the 40 cm column: at
// 1:25 (4 cm per m) the column centre stands at 0.625 m = 2.5 cm in the
// 5 cm window, the notch's corner at 2.5 + 0.3 * 4 = 3.7 cm; its sides run
// from there to the window's right and upper sides. The window's sides
// where the slab goes on are dashed, up to the notch.
TEST_F(Sketch, NotchOfTheSlabOutlineIsDrawn) {
  g.slab = Outline({{-3, -3}, {3, -3}, {3, 0.3}, {0.3, 0.3}, {0.3, 3}, {-3, 3}});
  ASSERT_EQ(Dst_Find_Sketch_Scale(&g, 0.0), 0);
  ASSERT_DOUBLE_EQ(Dst_Get_Sketch_Scale(), 4.0);
  const Plan_Plot p = Sketch_Plan(g);
  EXPECT_TRUE(Has_Line(p, 3.7, 3.7, 5.0, 3.7, false));
  EXPECT_TRUE(Has_Line(p, 3.7, 3.7, 3.7, 5.0, false));
  EXPECT_TRUE(Has_Line(p, 0.0, 0.0, 5.0, 0.0, true));
  EXPECT_TRUE(Has_Line(p, 0.0, 0.0, 0.0, 5.0, true));
  EXPECT_TRUE(Has_Line(p, 5.0, 0.0, 5.0, 3.7, true));
  EXPECT_TRUE(Has_Line(p, 0.0, 5.0, 3.7, 5.0, true));
  // No window side runs on into the notch, nor along the notch's sides.
  for (const Plot_Line& l : p.lines)
    if (l.dashed) {
      EXPECT_FALSE(std::min(l.x1, l.x2) > 3.7 - 1e-4 && std::min(l.y1, l.y2) > 3.7 - 1e-4)
          << l.x1 << " " << l.y1 << " " << l.x2 << " " << l.y2;
    }
  // The slab filled is the window less the notch: 25 - 1.3^2 cm^2.
  EXPECT_NEAR(Fill_Area(p), 25.0 - 1.3 * 1.3, 1e-3);
}

// A wall end with a notch beyond the corner (0.5, 0.5) about its reference
// point (wall 25 cm, d = 0.23: loaded length 25 cm = b, so the point the
// records measure from is the loaded length's centre, at 2.5 h = 0.625 m =
// 2.5 cm at 1:25), the outline cut behind the wall: the wall runs on out of
// the window, and the slab beside it; the window's left side is dashed
// whole.
TEST_F(Sketch, SlabBesideAWallRunsOnBehindTheOutline) {
  g.column_kind = DST_COLUMN_WALL_END;
  g.position = DST_POSITION_EDGE_X;
  g.b = g.h = 0.25;
  g.depth = 0.23;
  g.slab = Outline({{-0.125, -3}, {3, -3}, {3, 0.5}, {0.5, 0.5}, {0.5, 3}, {-0.125, 3}});
  ASSERT_EQ(Dst_Find_Sketch_Scale(&g, 0.0), 0);
  ASSERT_DOUBLE_EQ(Dst_Get_Sketch_Scale(), 4.0);
  const Plan_Plot p = Sketch_Plan(g);
  EXPECT_TRUE(Has_Line(p, 4.5, 4.5, 5.0, 4.5, false));
  EXPECT_TRUE(Has_Line(p, 4.5, 4.5, 4.5, 5.0, false));
  EXPECT_TRUE(Has_Line(p, 0.0, 0.0, 0.0, 5.0, true));
  // The back cut at x = 2.5 - 0.5 = 2.0 cm is no slab edge.
  for (const Plot_Line& l : p.lines)
    EXPECT_FALSE(l.pen == 2 && std::fabs(l.x1 - 2.0) < 1e-4 && std::fabs(l.x2 - 2.0) < 1e-4);
  EXPECT_NEAR(Fill_Area(p), 25.0 - 0.5 * 0.5, 1e-3);
}

// An outline with no side in the window but the position's free edge along
// the window side that draws it (the far box, the outline the sheets build
// for an edge or corner column or a wall end): the sketch is the one
// without any outline, to the byte.
TEST_F(Sketch, OutlineOutsideTheWindowLeavesTheSketchAsItWas) {
  struct Case {
    const char* what;
    int kind, position;
    double ex, ey;
    Dst_Polygon slab;
  };
  // Column 40 cm about the origin: its faces at -0.2.
  const Case cases[] = {
      {"far box", DST_COLUMN_RECT, DST_POSITION_INTERIOR, -1, -1,
       Outline({{-999, -999}, {999, -999}, {999, 999}, {-999, 999}})},
      {"box beyond the window at 1:25", DST_COLUMN_RECT, DST_POSITION_INTERIOR, -1, -1,
       Outline({{-0.7, -0.7}, {0.7, -0.7}, {0.7, 0.7}, {-0.7, 0.7}})},
      {"edge in y 0.3 beyond the column", DST_COLUMN_RECT, DST_POSITION_EDGE_Y, -1, 0.3,
       Outline({{-999, -0.5}, {999, -0.5}, {999, 999}, {-999, 999}})},
      {"corner 0.15 beyond the column", DST_COLUMN_RECT, DST_POSITION_CORNER, 0.15, 0.15,
       Outline({{-0.35, -0.35}, {999, -0.35}, {999, 999}, {-0.35, 999}})},
      {"wall end cut at its loaded length's back face", DST_COLUMN_WALL_END,
       DST_POSITION_EDGE_X, -1, -1,
       Outline({{-0.125, -999}, {999, -999}, {999, 999}, {-0.125, 999}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dst_Init_Geometry_Record(&g);
    g.column_kind = c.kind;
    g.position = c.position;
    g.b = g.h = c.kind == DST_COLUMN_WALL_END ? 0.25 : 0.40;
    g.depth = 0.23;
    g.edge_x = c.ex;
    g.edge_y = c.ey;
    const std::string bare = Sketch_Records(g);
    g.slab = c.slab;
    EXPECT_EQ(Sketch_Records(g), bare);
  }
}

TEST(SketchLegend, FullListDropsFurtherLines) {
  Dst_Legend_Clear();
  for (int i = 0; i < 101; ++i) Dst_Legend_Add_Format_Int("  line %d %.1f\n", i, 0.5);
  EXPECT_EQ(Dst_Legend_Count(), 100);
  EXPECT_STREQ(Dst_Legend_Line(99), "  line 99 0.5\n");
  EXPECT_EQ(Dst_Legend_Line(100), nullptr);
}

TEST(SketchLegend, ColumnsKeepAnEntryTogether) {
  // Seven lines in two columns: three per column would split the entry B,
  // so a column holds four.
  Dst_Legend_Clear();
  for (const char* l : {"  A\n", "~  a1\n", "~  a2\n", " \n", "  B\n", "~  b1\n", "~  b2\n"})
    Dst_Legend_Add(l);
  FILE* f = std::tmpfile();
  const double reserved = Dst_Write_Legend_Columns(f, 2, 6.0, 5.0);
  EXPECT_NEAR(reserved, 4 * 0.38, 1e-12);
  Oli_View_Document doc;
  EXPECT_TRUE(Oli_View_Read(Test_Stream_All(f), &doc));
  Oli_Set_Left_Margin(f, 0.0);
  std::fclose(f);
  std::vector<std::vector<std::string>> columns;
  std::vector<double> margins;
  for (const Oli_View_Block& b : doc.blocks) {
    if (b.kind == Oli_View_Kind::Table) columns.push_back(b.lines);
    if (b.kind == Oli_View_Kind::Layout && b.layout.call == "setMarginsCM")
      margins.push_back(b.layout.numbers[1]);
  }
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0], (std::vector<std::string>{"  A", "  a1", "  a2", " "}));
  EXPECT_EQ(columns[1], (std::vector<std::string>{"  B", "  b1", "  b2"}));
  ASSERT_EQ(margins.size(), 2u);
  EXPECT_DOUBLE_EQ(margins[0], 6.0);
  EXPECT_DOUBLE_EQ(margins[1], 11.0);
}

TEST(SketchLegend, BlankLineAtTheTopOfAColumnIsSkipped) {
  Dst_Legend_Clear();
  for (const char* l : {"  A\n", "~  a1\n", "~  a2\n", " \n", "  B\n", "~  b1\n"})
    Dst_Legend_Add(l);
  FILE* f = std::tmpfile();
  EXPECT_NEAR(Dst_Write_Legend_Columns(f, 2, 0.0, 5.0), 3 * 0.38, 1e-12);
  Oli_View_Document doc;
  Oli_View_Read(Test_Stream_All(f), &doc);
  Oli_Set_Left_Margin(f, 0.0);
  std::fclose(f);
  std::vector<std::vector<std::string>> columns;
  for (const Oli_View_Block& b : doc.blocks)
    if (b.kind == Oli_View_Kind::Table) columns.push_back(b.lines);
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[1], (std::vector<std::string>{"  B", "  b1"}));
}

}  // namespace
