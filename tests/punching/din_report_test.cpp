// The DIN 1045-1 report: texts by edition, the variants of its sections and
// the tables of the punching reinforcement, read from the rendered list.
#include "punching/din_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/filenames.h"
#include "din_fixture.h"
#include "frame/startup.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "punching/din_driver.h"

namespace {

// Whether the text, read without its bold and underline marks, holds part.
bool Contains(const std::string& text, const std::string& part) {
  std::string plain;
  for (char c : text)
    if (c != '*' && c != '_') plain += c;
  return plain.find(part) != std::string::npos;
}

class DinReport : public DinTest {
 protected:
  void SetUp() override {
    DinTest::SetUp();
    Set_Bauteilkennung((dir / "POS").c_str());
    Dst_Build_File_Names(1, 0);
    Dst_Set_Refresh_Mode(0);
    Use_C30();
    g.b = g.h = 0.4;
    g.depth = 0.2;
    g.thickness = 0.25;
    p.as_x = p.as_y = 0.002;
    p.beta_mode = 2;
    p.avoid_punching_reinforcement = 0;
    p.min_reinforcement = 1;
    forces.v_ed = 300.0;
  }
  // Runs the verification; the rendered list (UTF-8), and the raw bytes.
  std::string Run(int expected = 0) {
    EXPECT_EQ(Dst_Run_DIN1045_Verification(&g, &forces, &p, results), expected);
    bytes = dir.Read("POS_01.OLI");
    Oli_View_Document doc;
    EXPECT_TRUE(Oli_View_Read(bytes, &doc));
    for (const std::string& e : doc.errors) ADD_FAILURE() << e;
    return Oli_View_Render_Text(doc, nullptr);
  }
  Test_Temp_Dir dir;
  std::string bytes;
};

TEST_F(DinReport, EditionSwitchesFormulasAndCitations) {
  struct {
    int edition;
    const char *title, *v_rd_ct, *limit, *reference, *other;
  } cases[] = {
      {1, "Durchstanznachweis Deckenplatte DIN 1045-1:2008-08",
       "vRd,ct = 0.21/γc·κ·(100·ρl,cal·fck)^(1/3)·dm = ", "ρl,cal = min{ρl, 0.02, 0.5·fcd/fyd=",
       "Bemessung und Konstruktion, August 2008", "Juli 2001"},
      {0, "Durchstanznachweis Deckenplatte DIN 1045-1:2001-07",
       "vRd,ct = 0.14·κ·(100·ρl,cal·fck)^(1/3)·dm = ", "ρl,cal = min{ρl, 0.02, 0.4·fcd/(αc·fyd)=",
       "Bemessung und Konstruktion, Juli 2001", "August 2008"},
  };
  for (const auto& c : cases) {
    Dst_Set_DIN1045_Edition(c.edition);
    const std::string text = Run();
    EXPECT_TRUE(Contains(text, c.title)) << text;
    EXPECT_TRUE(Contains(text, c.v_rd_ct)) << text;
    EXPECT_TRUE(Contains(text, c.limit)) << text;
    EXPECT_TRUE(Contains(text, c.reference)) << text;
    EXPECT_FALSE(Contains(text, c.other)) << text;
    EXPECT_TRUE(Contains(text, "(entsprechend [")) << text;
  }
  // The eta_1 legend of lightweight concrete cites the short 2001 title in both.
  Mat_Init_Concrete_Grade(&g.concrete, 4, 1, 1800.0);
  for (int edition : {1, 0}) {
    Dst_Set_DIN1045_Edition(edition);
    const std::string text = Run();
    EXPECT_TRUE(Contains(text, "η1 = 0.4+0.6·ρc/2200 = 0.89")) << text;
    EXPECT_TRUE(Contains(text, "Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1, Juli 2001"))
        << text;
  }
}

TEST_F(DinReport, KappaBetaAndOutcomeLines) {
  // d = 0.2: kappa exactly 2.0; zero eccentricity.
  std::string text = Run();
  EXPECT_TRUE(Contains(text, "κ = 1+(200/dm[mm])^(0.5) = 2.000 ≤ 2.0")) << text;
  EXPECT_TRUE(Contains(text, "MEd = 0.00 kNm → β = 1.00")) << text;
  EXPECT_TRUE(Contains(text, "ucrit = 2·(cx+cy+π·1.5·dm) = 3.48 m")) << text;
  EXPECT_TRUE(Contains(text, "vRd,ct ≥ vEd,crit → keine zusätzliche Bewehrung erforderlich"))
      << text;
  // Interior column: the two rows of the minimum-moment table, 0.3 l as width.
  EXPECT_TRUE(Contains(text, " oben        x     0.125    37.50")) << text;
  EXPECT_TRUE(Contains(text, "    1.50\n")) << text;  // 0.3 * 5.0 m
  EXPECT_FALSE(Contains(text, " unten ")) << text;
  EXPECT_FALSE(Contains(text, "Konstruktiver Hinweis")) << text;

  // d = 0.16: above 2, limited; an eccentric load with both moments.
  g.depth = 0.16;
  forces.m_ed_x = 15.0;
  forces.m_ed_y = 20.0;
  text = Run();
  EXPECT_TRUE(Contains(text, "κ = 1+(200/dm[mm])^(0.5) = 2.118 > 2.0 → κcal = 2.0")) << text;
  EXPECT_TRUE(Contains(text, "e = {(MEd,x/VEd)² + (MEd,y/VEd)²}^(0.5) = 8.3 cm")) << text;
  EXPECT_TRUE(Contains(text, "β = 1 + e/lc = ")) << text;
}

TEST_F(DinReport, PunchingReinforcementAndHints) {
  // An edge column 0.1 m from the edge, with stirrups in two legs.
  g.position = 1;
  g.edge_y = 0.1;
  p.fixed_6 = 2;
  forces.v_ed = 420.0;
  const std::string text = Run();
  ASSERT_EQ(results[0].state, DST_DIN_PUNCHING_REINFORCEMENT) << text;
  EXPECT_TRUE(Contains(text, "vRd,ct ≤ vEd,crit ≤ vRd,max → Durchstanzbewehrung erforderlich"))
      << text;
  EXPECT_TRUE(Contains(text, "Ermittlung einer Durchstanzbewehrung aus Bügelreihen")) << text;
  EXPECT_TRUE(Contains(text, "(2-schnittig)")) << text;
  EXPECT_NE(bytes.find("btn_009.ocm"), std::string::npos);
  EXPECT_NE(bytes.find(" 2 1 -1 -1 4\n 2.5 16.5 33.5 44.5\n"), std::string::npos);
  EXPECT_TRUE(Contains(text, "ucrit = cx+2·(ry+cy)+π·1.5·dm")) << text;
  EXPECT_TRUE(Contains(text, "Nachweis des äußeren Rundschnittes")) << text;
  EXPECT_TRUE(Contains(text, "Konstruktiver Hinweis:")) << text;
  // The first row at 0.5 d = 10 cm: u = 0.4 + 2 (0.4 + 0.1) + pi 0.1,
  // A_sw = (420 - v_Rd,ct u) / (0.7 f_yd) = 4.00 cm²; 6 two-leg stirrups by
  // the tangential spacing u / 1.5 d.
  EXPECT_TRUE(Contains(text, " 1   10.0   1.71  0.2450   4.00      1.91    6 Ø 10 ( 9.42)¹"))
      << text;
  // Edge column: four rows of minimum moments, per metre in y.
  EXPECT_TRUE(Contains(text, " unten       x ")) << text;
  EXPECT_TRUE(Contains(text, "(je m Plattenbreite)")) << text;

  // A wall end gets no constructive hint.
  g.column_kind = 2;
  g.position = 2;
  g.edge_x = 0.0;
  EXPECT_FALSE(Contains(Run(), "Konstruktiver Hinweis"));
}

TEST_F(DinReport, LongHaunchCasesAndFootingOutside) {
  g.haunch_kind = 1;
  g.haunch_value = 0.1;
  g.haunch_length_x = g.haunch_length_y = 0.2;  // 0.2 > 1.5 * 0.1
  std::string text = Run();
  EXPECT_TRUE(Contains(text, "lH,x > 1.5·hH = 15.0 cm")) << text;
  EXPECT_TRUE(Contains(text, "→ Fallunterscheidung für kritischen Runschnitt")) << text;
  EXPECT_TRUE(Contains(text, "FALL A: Durchstanzen der Stütze durch die Verstärkung")) << text;
  EXPECT_TRUE(Contains(text, "cx,in =  40.0 cm   cy,in =  40.0 cm   dm,in = 30.0 cm")) << text;
  // r_crit = 1.5 * 0.3 = 0.45 lies beyond the haunch (0.2): FALL A does not govern.
  EXPECT_TRUE(Contains(text, "Der kritische Rundschnitt liegt außerhalb der Verstärkung.")) << text;
  EXPECT_TRUE(Contains(text, "→ FALL A nicht maßgebend.")) << text;
  EXPECT_TRUE(Contains(text, "FALL B: Durchstanzen der Verstärkung durch die Platte")) << text;
  EXPECT_TRUE(Contains(text, "cx,ex =  80.0 cm")) << text;
  EXPECT_TRUE(Contains(text, "Durchstanztragfähigkeit ohne Durchstanzbewehrung (extern)")) << text;

  // A footing whose critical perimeter leaves it.
  g.haunch_kind = 0;
  g.slab_kind = 2;
  p.fixed_1 = 0;
  g.edge_x = g.edge_y = 0.25;
  Dst_Build_Footing_Polygons(&g);
  text = Run();
  EXPECT_TRUE(Contains(text, "Der kritische Rundschnitt liegt außerhalb der Fundamentfläche."))
      << text;
  EXPECT_TRUE(Contains(text, "→ kein Durchstanznachweis erforderlich.")) << text;
  EXPECT_FALSE(Contains(text, "vRd,ct =")) << text;
  EXPECT_FALSE(Contains(text, "Mindestlängsbewehrung")) << text;
}

TEST_F(DinReport, HeadNamesTheSupportAndItsLegendTheValuesUsed) {
  g.position = 1;
  g.edge_y = 0.3;
  g.haunch_kind = 1;
  g.haunch_value = 0.2;
  g.haunch_length_x = g.haunch_length_y = 0.2;
  g.opening_count = 2;
  for (int i = 0; i < 2; ++i) {
    g.opening_form[i] = 2;
    g.opening_x[i] = 1.5 + i;
    g.opening_y[i] = 1.0;
    g.opening_dim_1[i] = 0.2;
  }
  forces.m_ed_x = 12.0;
  forces.sigma_x = 1500.0;  // compression, entered positive
  forces.sigma_y = 500.0;
  std::string text = Run();
  EXPECT_TRUE(Contains(text,
                       "Rechteckstütze im Randbereich mit Stützenkopfverstärkung und 2 "
                       "Aussparungen"))
      << text;
  EXPECT_TRUE(Contains(text, "(9K-Torva Version: 1.00)")) << text;
  EXPECT_TRUE(Contains(text, "Maßstab 1:")) << text;
  EXPECT_TRUE(Contains(text, "Stützweite\n")) << text;
  EXPECT_TRUE(Contains(text, "Ly = 5.00 m")) << text;
  EXPECT_TRUE(Contains(text, "MEd,x = 12.00 kNm")) << text;
  EXPECT_FALSE(Contains(text, "MEd,y =")) << text;
  // The stresses as the DIN formulas take them: compression negative.
  EXPECT_TRUE(Contains(text, "σcd,x = -1.5000 MN/m²")) << text;
  EXPECT_TRUE(Contains(text, "σcd = (σcd,x+σcd,y)/2 = -1.000 MN/m²")) << text;
  EXPECT_TRUE(Contains(text, "Betonfestigkeitsklasse C30/37")) << text;

  // A ground slab shows its soil pressure; a corner column no spans.
  g = Dst_Geometry_Record{};
  Dst_Init_Geometry_Record(&g);
  Use_C30();
  g.slab_kind = 1;
  g.position = 3;
  g.edge_x = g.edge_y = 0.5;
  forces = Dst_Design_Forces{};
  forces.v_ed = 300.0;
  forces.soil_pressure = 40.0;
  text = Run();
  EXPECT_TRUE(Contains(text, "Durchstanznachweis Bodenplatte DIN 1045-1:2008-08")) << text;
  EXPECT_TRUE(Contains(text, "Rechteckstütze im Eckbereich\n")) << text;
  EXPECT_TRUE(Contains(text, "σB,Ed = 40.00 kN/m²")) << text;
  EXPECT_FALSE(Contains(text, "Stützweite")) << text;
}

// The sections of the punching reinforcement, written directly.
class DinSections : public DinTest {
 protected:
  Dst_DIN_Perimeter Row(double a, double u, double v_ed, double a_sw, double a_sw_min, int bars) {
    Dst_DIN_Perimeter row{};
    row.a = a;
    row.u = u;
    row.u_0 = u;
    row.v_ed = v_ed;
    row.a_sw = a_sw;
    row.a_sw_min = a_sw_min;
    row.bar_count = bars;
    row.provided = 1e-4 * bars * 0.785;
    return row;
  }
};

TEST_F(DinSections, RowTableVariants) {
  Dst_DIN_Perimeter rows[DST_DIN_ROWS] = {};
  rows[0] = Row(0.1, 2.2, 300.0, 0.0, 2.0e-4, 8);
  rows[1] = Row(0.25, 3.2, 0.0, 0.0, 1.0e-4, 9);
  rows[1].spacing_governs = 1;
  const double height = Dst_Print_DIN1045_Row_Table(f, 1, rows, 0.01, 1, 0.2, 0, 0, 0);
  EXPECT_EQ(height, 13.0);
  const std::string text = Text();
  EXPECT_TRUE(Contains(text, "(Schenkel)")) << text;
  // A zero area prints "----" with footnote 2; the constructive second row
  // carries footnote 3 and the chosen bars footnote 1.
  EXPECT_TRUE(Contains(text, " 1   10.0   2.20  0.3000    ----²     2.00   8 Ø 10 ( 6.28)\n"))
      << text;
  EXPECT_TRUE(Contains(text, " 2   25.0   3.20   -----    ----      1.00³   9 Ø 10 ( 7.07)¹"))
      << text;
  EXPECT_TRUE(Contains(text, "1) Wegen der Begrenzung der Stababstände")) << text;
  EXPECT_TRUE(Contains(text, "2) für diesen Schnitt ist nach [")) << text;
  EXPECT_TRUE(Contains(text, "3) zweite Reihe mit Mindestbew.")) << text;
  EXPECT_EQ(Bytes().find("btn_009.ocm"), std::string::npos);
}

TEST_F(DinSections, RowTableWithoutBarsAndDynamicColumns) {
  Dst_DIN_Perimeter rows[DST_DIN_ROWS] = {};
  rows[0] = Row(0.1, 2.2, 300.0, 3.0e-4, 2.0e-4, 8);
  rows[1] = Row(0.25, 3.0, 200.0, 1.0e-4, 2.5e-4, 9);
  Dst_Print_DIN1045_Row_Table(f, 2, rows, 0.0, 3, 0.2, 0, 0, 1);
  const std::string text = Text();
  EXPECT_NE(Bytes().find(" 2 1 -1 -1 5\n 2.5 16.5 33.5 51.5 62.5\n"), std::string::npos);
  EXPECT_TRUE(Contains(text, "(3-schnittig)")) << text;
  EXPECT_TRUE(Contains(text, "aus dynam.Belast.")) << text;
  EXPECT_TRUE(Contains(text, "        ----\n")) << text;
  EXPECT_NE(Bytes().find("btn_009.ocm"), std::string::npos);

  Dst_Print_DIN1045_Bar_Diameter(f, 0.012, 0.005, 0.1, 0.0);
  EXPECT_TRUE(Contains(Text(),
                       "ds,max > 0.05·dm = 5.0 mm  → Achtung der zulässige Stabdurchmesser "
                       "ist kleiner als 6 mm !"))
      << Text();
}

TEST_F(DinSections, OuterPerimeterVerdict) {
  Dst_DIN_Result& r = results[0];
  r.beta = 1.0;
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2);
  Dst_DIN_Perimeter outer{};
  outer.c_max = outer.b_2 = 0.4;
  outer.c_min = outer.b_1 = 0.4;
  outer.u = 5.0;
  Dst_DIN_Outer_Check c{};
  c.beta_a = 1.0;
  c.kappa_a_unlimited = 0.65;
  c.kappa_a = 0.71;
  // Equal after rounding to 2 decimals: holds.
  c.v_rd_ct_a = 100.004;
  c.v_ed_a = 99.996;
  EXPECT_FALSE(Dst_Print_DIN1045_Outer_Perimeter(f, &g, &outer, &c, DST_DIN_RECTANGLE, 3, &r));
  std::string text = Text();
  EXPECT_TRUE(Contains(text, "κa = 1-0.29·lw,3/(3.5·dm) = 0.650 < 0.71")) << text;
  EXPECT_TRUE(Contains(text, "→ κa,cal = 0.71")) << text;
  EXPECT_TRUE(Contains(text, "vRd,ct,a = κa,cal·vRd,ct = 100.00 kN/m ≥ vEd,a")) << text;
  c.v_ed_a = 100.02;
  EXPECT_TRUE(Dst_Print_DIN1045_Outer_Perimeter(f, &g, &outer, &c, DST_DIN_RECTANGLE, 3, &r));
  c.skip = 1;
  EXPECT_FALSE(Dst_Print_DIN1045_Outer_Perimeter(f, &g, &outer, &c, DST_DIN_RECTANGLE, 3, &r));
}

}  // namespace
