// Drawings and plots of the fire design: the temperature-field drawing
// (scale line, colour steps, zone boundaries, the empty grid), the region
// model's size and records, and the x-y plots.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "oli/plot_block.h"
#include "platform/cp850.h"
#include "test_streams.h"
#include "verify/dru_brand.h"
#include "xsection/laws.h"
#include "xsection/model.h"
#include "xsection/nodes.h"

namespace {

std::vector<Heat_Node> Square(double temperature) {
  // 2 x 2 nodes 10 cm apart, all inside.
  std::vector<Heat_Node> n(4);
  for (int k = 0; k < 4; ++k) {
    n[k] = Heat_Node{k + 1, 0, 1, (k % 2) * 10.0, (k / 2) * 10.0, temperature, -1, -1, -1, -1};
    n[k].left = k % 2 ? k - 1 : -1;
    n[k].right = k % 2 ? -1 : k + 1;
    n[k].upper = k < 2 ? k + 2 : -1;
    n[k].lower = k < 2 ? -1 : k - 2;
    n[k].boundary_flags = (k % 2 ? 2 : 1) | (k < 2 ? 8 : 4) | HEAT_OUTER_CORNER;
  }
  return n;
}

std::string Draw(const std::vector<Heat_Node>& nodes, int mode, int scale, int zones = 0, double yM = 5,
                 double g = 0.0) {
  FILE* f = std::tmpfile();
  Oliplot_Reset_State();
  Drb_Draw_Temperature_Field(f, 16.0, 10.0, 0.5, static_cast<int>(nodes.size()), nodes.data(), yM, 5.0,
                             zones, 0, g, 0, nullptr, 0, mode, scale);
  std::string text = Test_Stream_All(f);
  std::fclose(f);
  return text;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(DrbDraw, TemperatureFieldScaleColoursAndFrame) {
  // Scale number 20: the scale line shows 1 : 20.
  const std::string scaled = Draw(Square(150.0), 1, 20);
  EXPECT_NE(scaled.find("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n  ╬HMaßstab 1 : 20\n#END_OF_TEXT\n"_cpv), std::string::npos);
  EXPECT_NE(scaled.find("#SHOWGRAFIC"), std::string::npos);
  EXPECT_EQ(scaled.substr(scaled.size() - 4), " -1\n");
  // One cell with a mean of 150 °C: colour entry 1 (28, 0, 222), two triangles per pass.
  EXPECT_EQ(Count(scaled, " 45 "), 4);
  EXPECT_NE(scaled.find("\n50 28 0 222\n"), std::string::npos);
  const std::string cool = Draw(Square(99.9), 0, 0);
  EXPECT_NE(cool.find("\n50 0 0 250\n"), std::string::npos);
  EXPECT_EQ(cool.find("\n50 28 0 222\n"), std::string::npos);
  // A grid without nodes still has its frame, dimension lines and "M".
  const std::string empty = Draw({}, 0, 0);
  EXPECT_NE(empty.find("#SHOWGRAFIC"), std::string::npos);
  EXPECT_NE(empty.find("\xAEM\xAF"), std::string::npos);
  EXPECT_EQ(empty.substr(empty.size() - 4), " -1\n");
  // Marks and colour table.
  EXPECT_EQ(Drb_Temperature_Colours[9][2], -2);
  Drb_Point_Mark a[2], b[2];
  Drb_Init_Marks(2, a);
  EXPECT_EQ(a[1].number, 0);
  a[0].number = 101;
  EXPECT_EQ(Drb_Copy_Marks(b, a, 2), 1);
  EXPECT_EQ(b[0].number, 101);
  EXPECT_EQ(Drb_Copy_Marks(b, a, 0), 0);
  EXPECT_EQ(Drb_Copy_Marks(nullptr, a, 2), 0);
}

TEST(DrbDraw, ZoneBoundariesAreNumbered) {
  // Four zones over yM = 20 cm from y_min: boundaries at 20, 15, 10, 5 cm, labelled 4 to 1.
  std::vector<Heat_Node> nodes = Square(300.0);
  for (Heat_Node& n : nodes) n.x *= 4.0;  // 40 cm wide
  const std::string text = Draw(nodes, 0, 0, 4, 20.0, 0.0);
  for (const char* label : {"\xAE" "1\xAF", "\xAE" "2\xAF", "\xAE" "3\xAF", "\xAE" "4\xAF"})
    EXPECT_NE(text.find(label), std::string::npos) << label;
  // With a zone range only the boundaries near yM are drawn.
  const std::string near = Draw(nodes, 0, 0, 4, 20.0, 12.0);
  EXPECT_NE(near.find("\xAE" "4\xAF"), std::string::npos);
  EXPECT_EQ(near.find("\xAE" "1\xAF"), std::string::npos);
}

TEST(DrbDraw, RegionModelOfARectangle) {
  // Outline 0.3 x 0.5 m: s = max(1.875, 10) = 10 cm, n_y = 4, n_z = 6, size number 41850.
  Xmq_Model* model = Xmq_Create_Querschnitt(1, 0);
  Xmq_Law_Params p{};
  p.betaD = 20000;
  p.epsD = -2;
  p.epsu = -3.5;
  p.exponent = 2;
  Xmq_Stress_Strain_Law* law = Xmq_Create_Spannungsdehnungslinie(1, 1, "C", &p);
  Xmq_Add_Spannungsdehnungslinie(model, law);
  const double y[4] = {0.15, -0.15, -0.15, 0.15}, z[4] = {0.25, 0.25, -0.25, -0.25};
  Xmq_Node* nodes[4];
  for (int i = 0; i < 4; ++i) {
    nodes[i] = Xmq_Create_Knoten(i + 1, y[i], z[i]);
    Xmq_Add_Knoten(model, nodes[i]);
  }
  Xmq_Group* area = Xmq_Create_Flaechengruppe(1, law);
  for (int i = 0; i < 4; ++i) {
    Xmq_Edge* e = Xmq_Create_Kante(i + 1, nodes[i], nodes[(i + 1) % 4], 0.0);
    Xmq_Add_Kante(model, e);
    Xmq_Add_Flaechenkante(area, e);
  }
  Xmq_Add_Gruppe(model, area);

  FILE* f = std::tmpfile();
  Drb_Set_Show_Point_Table(0);
  Drb_Draw_Region_Model(f, model, 0, 0, 0, 0, "Querschnitt");
  const std::string text = Test_Stream_All(f);
  std::fclose(f);
  EXPECT_EQ(text.rfind("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Querschnitt\n#END_OF_TEXT\n", 0), 0u);
  EXPECT_NE(text.find("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n 41850\n 0.0 40.0 0.0 60.0\n 6 0.02\n 20 20\n 21 1\n 18 4\n"),
            std::string::npos);
  EXPECT_NE(text.find(" 5.0 5.0\n"), std::string::npos);  // (0.15, 0.25) at (Y - 15, Z - 25)
  EXPECT_EQ(text.find(" 9 "), std::string::npos);         // no numbers without the table
  EXPECT_EQ(text.substr(text.size() - 3), "-1\n");

  f = std::tmpfile();
  Drb_Set_Show_Point_Table(1);
  Drb_Draw_Region_Model(f, model, 0, 0, 0, 0, "Querschnitt");
  const std::string table = Test_Stream_All(f);
  std::fclose(f);
  Drb_Set_Show_Point_Table(0);
  EXPECT_EQ(Count(table, " 9 "), 4);
  EXPECT_NE(table.find("   1   15.0   25.0   ---- B\n"), std::string::npos);
  EXPECT_NE(table.find("Punktkoordinaten und Gruppenzuordnung"), std::string::npos);
  Xmq_Free_Querschnitt(model);
}

TEST(DrbDraw, StressStrainAndTemperatureRowPlots) {
  Xmq_Law_Params p{};
  p.betaD = 20000;
  p.epsD = -2;
  p.epsu = 3.5;
  p.exponent = 2;
  Xmq_Stress_Strain_Law* law = Xmq_Create_Spannungsdehnungslinie(1, 1, "C", &p);
  FILE* f = std::tmpfile();
  Drb_Plot_Stress_Strain(f, 16.0, 3.0, 0.5, law, "Beton", -50.0, 50.0);
  const std::string text = Test_Stream_All(f);
  std::fclose(f);
  // Evaluated between -3.5 and 3.5 ‰ in steps of 0.07; 0 outside.
  EXPECT_EQ(text.rfind("#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie Beton\n0 2.00 16.00 3.00\n1429 -50.000000 50.000000\n-1 -50.000000 -1 -49.930000\n", 0), 0u);
  EXPECT_NE(text.find("\n0.000000 0.000000\n"), std::string::npos);
  EXPECT_NE(text.find(" min \xCC = -20.0\n"), std::string::npos);
  Xmq_Free_Spannungsdehnungslinie(law);

  // One node on the row: the legend but no intervals.
  Heat_Node one{1, 0, 1, 0.0, 5.0, 300.0, -1, -1, -1, -1};
  f = std::tmpfile();
  Drb_Plot_Temperature_Row(f, 10.0, 0, 0, 1, &one, 5.0);
  const std::string row = Test_Stream_All(f);
  std::fclose(f);
  EXPECT_EQ(row, "#SHOWXYPLOT\n0 0 0\n0 2.50 10.00 0\n0 0 0.000000\n64 1\n0 1 1\n ╬HTemperatur\n in °C\n"
                 "58 2 300.000000 300.000000\n0 0 2\n Max: 300.00°C\n Min: 300.00°C\n0\n0 0 0\n0\n"_cpv);
  // A row of the square: one interval.
  std::vector<Heat_Node> sq = Square(100.0);
  sq[3].temperature = 200.0;
  f = std::tmpfile();
  Drb_Plot_Temperature_Row(f, 10.0, 0, 0, 4, sq.data(), 10.0);
  const std::string two = Test_Stream_All(f);
  std::fclose(f);
  EXPECT_NE(two.find("1 0 10.000000\n-1 0.000000 -1 10.000000\n"), std::string::npos);
  EXPECT_NE(two.find("100.000000 200.000000\n0 0 0\n0\n0.000000 0.000000\n"), std::string::npos);
  // No node on the row: nothing.
  f = std::tmpfile();
  Drb_Plot_Temperature_Row(f, 10.0, 0, 0, 4, sq.data(), 7.0);
  EXPECT_EQ(Test_Stream_All(f), "");
  std::fclose(f);
}
