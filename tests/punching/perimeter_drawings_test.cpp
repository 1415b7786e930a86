// Perimeter drawings: the picture of an edge column with an opening, read
// back by the reader of the output list and rendered; the layers, the
// legend and what is never drawn.
//
// With TORVA_DRAWING_DIR set the rendered drawings are kept there as SVG
// files for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "oli/plot_block.h"
#include "oli/svg_render.h"
#include "perimeter_fixture.h"
#include "punching/pass_state.h"
#include "punching/perimeter_drawings.h"
#include "punching/perimeter_placement.h"
#include "punching/perimeter_props.h"

namespace {

class DrawingTest : public PerimeterTest {
 protected:
  void SetUp() override {
    PerimeterTest::SetUp();
    Oliplot_Reset_State();
    Column(0.4, 0.4, 0.2);
  }
  void TearDown() override {
    Oliplot_Reset_State();
    PerimeterTest::TearDown();
  }
  // The graphic blocks of what was written.
  std::vector<Oli_View_Block> Graphics() {
    Oli_View_Document doc;
    EXPECT_TRUE(Oli_View_Read(Bytes(), &doc));
    std::vector<Oli_View_Block> out;
    for (const Oli_View_Block& b : doc.blocks)
      if (b.kind == Oli_View_Kind::Graphic) out.push_back(b);
    return out;
  }
  // Renders each block; keeps the files when asked to.
  void Render(const std::vector<Oli_View_Block>& blocks, const std::string& name) {
    const char* dir = std::getenv("TORVA_DRAWING_DIR");
    for (std::size_t k = 0; k < blocks.size(); ++k) {
      const std::string svg = Oli_Svg_Render_Block(blocks[k]);
      EXPECT_NE(svg.find("<svg"), std::string::npos);
      if (dir) Oli_Svg_Write_File(blocks[k], (std::string(dir) + "/" + name + "_" +
                                              std::to_string(k + 1) + ".svg").c_str());
    }
  }
  // Line records " 1 x1 y1 x2 y2" of a block.
  static std::vector<std::vector<double>> Lines_Of(const Oli_View_Block& b) {
    std::vector<std::vector<double>> out;
    for (const std::string& l : b.lines) {
      std::istringstream in(l);
      int code;
      if (!(in >> code) || code != 1) continue;
      std::vector<double> v(4);
      if (in >> v[0] >> v[1] >> v[2] >> v[3]) out.push_back(v);
    }
    return out;
  }
};

TEST_F(DrawingTest, EdgeColumnWithAnOpening) {
  // Column 0.4 x 0.4, the free edge 0.2 below it, an opening beside it.
  Slab(-3.0, -0.4, 3.0, 3.0, 0);
  input.openings.push_back(Dst_Opening{1, 0.65, 0.3, 0.3, 0.2});
  auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  ASSERT_NE(p, nullptr);
  ASSERT_GT(p->shadow_length, 0.0);
  ASSERT_EQ(Rs_Classify_Side_Flags(p.get()), 1);
  Dst_Add_To_Perimeter_List(p.get(), RS_LAYER_CRITICAL);

  const double width = Dst_Draw_Perimeters(f, &input);
  Rs_Draw_Perimeter_Legend(f);
  const std::vector<Oli_View_Block> g = Graphics();
  ASSERT_EQ(g.size(), 2u);
  Render(g, "edge_column_opening");

  // Extents: the contour and the opening, 5 % of the larger extent around;
  // the width fits the 5 cm limits.
  double xmin = 1e100, xmax = -1e100, ymin = 1e100, ymax = -1e100;
  for (const Rs_Element& e : p->elements)
    for (double x : {e.x1, e.x2}) xmin = std::min(xmin, x), xmax = std::max(xmax, x);
  for (const Rs_Element& e : p->elements)
    for (double y : {e.y1, e.y2}) ymin = std::min(ymin, y), ymax = std::max(ymax, y);
  xmax = std::max(xmax, 0.8);
  const double margin = 0.05 * std::max(xmax - xmin, ymax - ymin);
  const double w = xmax - xmin + 2 * margin, h = ymax - ymin + 2 * margin;
  EXPECT_NEAR(width, std::min(5.0 / w, 5.0 / h) * w, 1e-9);

  // Nothing is drawn along the free edge: no line of the drawing lies on
  // y = -0.4 between the perpendiculars except the slab outline, which is
  // clamped to the drawing's extents.
  const double scale = width / w;
  int on_edge = 0;
  for (const auto& l : Lines_Of(g[0]))
    if (std::fabs(l[1] - (-0.4) * scale) < 1e-5 && std::fabs(l[3] - (-0.4) * scale) < 1e-5)
      ++on_edge;
  EXPECT_EQ(on_edge, 1);  // the slab's own side

  // The legend names the one layer drawn.
  const std::string legend = Oli_View_Render_Text(
      [&] {
        Oli_View_Document d;
        d.blocks = {g[1]};
        return d;
      }(),
      nullptr);
  ASSERT_TRUE(g[1].has_frame);
  EXPECT_DOUBLE_EQ(g[1].frame[2], 0.4);  // one row: 0.4 high
  bool sample = false;
  for (const auto& l : Lines_Of(g[1]))
    if (l[0] == 0.2 && l[2] == 1.7 && std::fabs(l[1] - 0.22) < 1e-9) sample = true;
  EXPECT_TRUE(sample);
  const std::string bytes = Bytes();
  EXPECT_NE(bytes.find(Cp("kritischer Rundschnitt")), std::string::npos);
  EXPECT_EQ(bytes.find(Cp("Querkraftbereich")), std::string::npos);
}

// The drawing shows the openings and shadow lines of the build of the
// perimeter it draws: a build of another perimeter between the check and
// the drawing (here one of a slab without the opening) changes nothing.
TEST_F(DrawingTest, DrawingShowsTheOpeningsOfItsOwnBuild) {
  Slab(-3.0, -0.4, 3.0, 3.0, 0);
  input.openings.push_back(Dst_Opening{1, 0.65, 0.3, 0.3, 0.2});
  auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Rs_Get_Opening_Count(p.get()), 1);
  Dst_Add_To_Perimeter_List(p.get(), RS_LAYER_CRITICAL);
  Dst_Draw_Perimeters(f, &input);
  const std::string alone = Bytes();
  ASSERT_FALSE(alone.empty());

  Dst_Input_Record other = input;
  other.openings.clear();
  auto q = Dst_Build_Perimeter(&other, DST_WITH_EDGES, 0.5, 0.2);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Rs_Get_Opening_Count(q.get()), 0);
  Dst_Draw_Perimeters(f, &input);
  EXPECT_EQ(Bytes().substr(alone.size()), alone);
  // The listed copy carries the build's openings with it.
  EXPECT_EQ(Rs_Get_Opening_Count(&Dst_Get_Perimeter_List().contours[0]), 1);
}

TEST_F(DrawingTest, ElongatedColumnMiddlesOnlyInTheCriticalLayer) {
  Dst_Set_Column_Shape(0, 0.0, 0.0, 0.3, 2.0, &input);
  auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  ASSERT_NEAR(p->ineffective_length, 2.8, 1e-12);
  Rs_Picture pic;
  Rs_Init_Picture(&pic, 0, 0, 0, 0, 1);
  pic.contours[0] = *p;
  pic.layers[0] = RS_LAYER_CRITICAL;
  Rs_Draw_Perimeter_Picture(f, &pic);
  EXPECT_EQ(Rs_Layer_Table()[RS_LAYER_SHEAR_REGION].used, 1u);
  EXPECT_EQ(Rs_Layer_Table()[RS_LAYER_CRITICAL].used, 1u);
  Rs_Draw_Perimeter_Legend(f);
  const std::vector<Oli_View_Block> g = Graphics();
  ASSERT_EQ(g.size(), 2u);
  Render(g, "elongated_critical");
  EXPECT_DOUBLE_EQ(g[1].frame[2], 0.8);  // two rows

  // In the outer perimeter's layer the middles are not drawn.
  pic.layers[0] = RS_LAYER_OUTER;
  Rs_Draw_Perimeter_Picture(f, &pic);
  EXPECT_EQ(Rs_Layer_Table()[RS_LAYER_SHEAR_REGION].used, 0u);
  EXPECT_EQ(Rs_Layer_Table()[RS_LAYER_OUTER].used, 1u);
  EXPECT_EQ(Rs_Layer_Table()[RS_LAYER_CRITICAL].used, 0u);
  Rs_Free_Picture(&pic);
  EXPECT_TRUE(pic.contours.empty());
}

TEST_F(DrawingTest, ScaleFromTheSketchTableAndThePaleSlab) {
  // Column 0.4 x 0.4, a at 0.4: the contour spans 0.4 + 2 · 0.4 = 1.2 m each
  // way, with the 5 % margins 1.32 m.
  Slab(-3.0, -3.0, 3.0, 3.0, 0);
  auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  ASSERT_NE(p, nullptr);
  Rs_Picture pic;
  Rs_Init_Picture(&pic, 0, 4, 0, 0, 1);
  pic.contours[0] = *p;
  pic.layers[0] = RS_LAYER_CRITICAL;
  const double corners[4][2] = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
  for (int k = 0; k < 4; ++k) pic.slab_x[k] = corners[k][0], pic.slab_y[k] = corners[k][1];
  struct Case {
    int index;
    double width;  // cm on paper
  };
  // Index 5 is 1:100 (1 cm per m), index 17 1:1500; outside the table the
  // drawing is fitted into its 5 cm.
  for (const Case c : {Case{5, 1.32}, Case{17, 1.32 / 15.0}, Case{-1, 5.0}, Case{18, 5.0}}) {
    pic.scale_index = c.index;
    EXPECT_NEAR(Rs_Draw_Perimeter_Picture(f, &pic), c.width, 1e-9) << c.index;
  }
  // The slab is filled in the green (30, 255, 30) darkened by 30 %, the
  // nearest palette colour (0, 215, 0), before its pattern 58; the drawing
  // takes that colour as it stands.
  EXPECT_EQ(Oliplot_Shade_Color(Oliplot_Pack_RGB(30, 255, 30), 30.0), Oliplot_Pack_RGB(0, 215, 0));
  const std::string bytes = Bytes();
  const std::size_t slab = bytes.find("50 0 215 0\n");
  ASSERT_NE(slab, std::string::npos);
  EXPECT_EQ(bytes.find(" 20  58\n", slab), bytes.find(" 20  ", slab));
  Rs_Free_Picture(&pic);
}

TEST_F(DrawingTest, PictureWithoutContourWritesNothing) {
  Rs_Picture pic;
  Rs_Init_Picture(&pic, 4, 0, 0, 0, 0);
  EXPECT_EQ(Rs_Draw_Perimeter_Picture(f, &pic), 2e100);
  EXPECT_EQ(Rs_Draw_Perimeter_Picture(nullptr, &pic), 2e100);
  EXPECT_EQ(Bytes(), "");
}

TEST_F(DrawingTest, WallCornerFootingAndHaunch) {
  // A wall corner: the load square and the four wall faces.
  Dst_Set_Column_Shape(3, 0.0, 0.0, 0.25, 0.25, &input);
  auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  Dst_Add_To_Perimeter_List(p.get(), RS_LAYER_CRITICAL);
  Dst_Draw_Perimeters(f, &input);
  Dst_Clear_Perimeter_List();

  // A footing with a haunch, outside the haunch.
  Dst_Set_Column_Shape(0, 0.0, 0.0, 0.4, 0.4, &input);
  Slab(-1.5, -1.5, 1.5, 1.5, 2);
  input.haunch_kind = 1;
  input.haunch_value = 0.1;
  input.haunch_length = 0.2;
  Dst_Get_EC_Pass_State().haunch_mode = 1;
  Dst_Get_EC_Pass_State().outer_pass = 1;
  auto q = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  Dst_Add_To_Perimeter_List(q.get(), RS_LAYER_CRITICAL);
  Dst_Add_To_Perimeter_List(q.get(), RS_LAYER_OUTER);
  Dst_Draw_Perimeters(f, &input);
  Rs_Draw_Perimeter_Legend(f);
  const std::vector<Oli_View_Block> g = Graphics();
  ASSERT_EQ(g.size(), 3u);
  Render(g, "wall_corner_footing");
  // The faces of the two walls start at the square's outer corner (X, Y) =
  // (0.15, 0.15) and run 2b = 0.5 back along x and along y.
  bool along_x = false, along_y = false;
  for (const auto& l : Lines_Of(g[0])) {
    if (std::fabs(l[0] - l[1]) > 1e-5 || l[0] <= 0) continue;
    const double k = -0.35 / 0.15;
    if (std::fabs(l[3] - l[1]) < 1e-5 && std::fabs(l[2] - k * l[0]) < 1e-4) along_x = true;
    if (std::fabs(l[2] - l[0]) < 1e-5 && std::fabs(l[3] - k * l[1]) < 1e-4) along_y = true;
  }
  EXPECT_TRUE(along_x);
  EXPECT_TRUE(along_y);
  // Legend: critical and outer perimeter, and the shear-region pen of the
  // side middles (the haunch 0.8 x 0.8 is large against d: u0 > 12 d).
  EXPECT_DOUBLE_EQ(g[2].frame[2], 1.2);
}

}  // namespace
