// The DIN 1045-1 report: texts by edition, the variants of its sections and
// the tables of the punching reinforcement, read from the rendered list.
#include "punching/din_report.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/filenames.h"
#include "din_fixture.h"
#include "frame/startup.h"
#include "oli/plot_block.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "punching/din_drawings.h"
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
  // Runs the verification, which returns the verdict expected; the rendered
  // list (UTF-8), and the raw bytes.
  std::string Run(int expected = 0) { return Read_Report(Verify() == expected); }
  // The same where the verdict is not what a test is about: the report is
  // written (0 or a negative verdict).
  std::string Report() { return Read_Report(Verify() <= 0); }
  int Verify() { return verdict = Dst_Run_DIN1045_Verification(&g, &forces, &p, results); }
  // The end of a wall 0.25 m thick and 1.00 m long on a footing 3.10 x
  // 2.35 m (overhangs 1.05 m), d = 0.52 m, C25/30, V_Ed = 1000 kN, the
  // reinforcement raised instead of punching reinforcement, beta = 1.
  void Wall_End_On_Footing() {
    Mat_Init_Concrete_Grade(&g.concrete, 3, 0, 2200.0);
    g.slab_kind = 2;
    g.column_kind = 2;
    g.b = 1.0;
    g.h = 0.25;
    g.depth = 0.52;
    g.thickness = 0.6;
    g.edge_x = g.edge_y = 1.05;
    Dst_Build_Footing_Polygons(&g);
    p.avoid_punching_reinforcement = 1;
    p.half_overhang = 1;
    p.beta_mode = 0;  // beta = 1: the hand values stay short
    forces.v_ed = 1000.0;
  }
  std::string Read_Report(bool as_expected) {
    EXPECT_TRUE(as_expected) << "verdict " << verdict;
    bytes = dir.Read("POS_01.OLI");
    Oli_View_Document doc;
    EXPECT_TRUE(Oli_View_Read(bytes, &doc));
    for (const std::string& e : doc.errors) ADD_FAILURE() << e;
    return Oli_View_Render_Text(doc, nullptr);
  }
  Test_Temp_Dir dir;
  std::string bytes;
  int verdict = 0;
};

TEST_F(DinReport, EditionSwitchesFormulasAndCitations) {
  struct {
    int edition;
    const char *title, *v_rd_ct, *limit, *reference, *other;
  } cases[] = {
      {1, "Durchstanznachweis Deckenplatte DIN 1045-1:2008-08",
       "vRd,ct = 0.21/γc·κ·(100·ρl,cal·fck)^(1/3)·dm = ", "ρl,cal = min{ρl, 0.02, 0.5·fcd/fyd=",
       "Bemessung und Konstruktion, August\u00A02008", "Juli\u00A02001"},
      {0, "Durchstanznachweis Deckenplatte DIN 1045-1:2001-07",
       "vRd,ct = 0.14·κ·(100·ρl,cal·fck)^(1/3)·dm = ", "ρl,cal = min{ρl, 0.02, 0.4·fcd/(αc·fyd)=",
       "Bemessung und Konstruktion, Juli\u00A02001", "August\u00A02008"},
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
    EXPECT_TRUE(Contains(text, "Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1, Juli\u00A02001"))
        << text;
  }
}

// The bound of rho_l the report prints is the one the calculation used:
// rho_l = 0.005/0.2 = 0.025; f_cd = 0.85·30/1.5 = 17 MN/m², f_yd = 434.78 MN/m².
TEST_F(DinReport, PrintedRhoLimitIsTheUsedOne) {
  p.as_x = p.as_y = 0.005;
  struct {
    int edition, concrete;
    const char* line;
  } cases[] = {
      // 0.5·17/434.78 = 0.01955.
      {1, 4, "ρl,cal = min{ρl, 0.02, 0.5·fcd/fyd=0.01955} = 0.01955"},
      // 0.4·17/(0.85·434.78) = 0.01840.
      {0, 4, "ρl,cal = min{ρl, 0.02, 0.4·fcd/(αc·fyd)=0.01840} = 0.01840"},
      // C50/60: 0.5·28.33/434.78 = 0.03258 > 0.02.
      {1, 8, "ρl,cal = min{ρl, 0.02, 0.5·fcd/fyd=0.03258} = 0.02000"},
  };
  for (const auto& c : cases) {
    Dst_Set_DIN1045_Edition(c.edition);
    Mat_Init_Concrete_Grade(&g.concrete, c.concrete, 0, 2200.0);
    const std::string text = Run();
    EXPECT_TRUE(Contains(text, c.line)) << text;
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

TEST_F(DinReport, BetaForUnbracedSystemsPrintsTheRuleItApplied) {
  // V = 300, l_c = 2 sqrt(0.16 / pi) = 45.1 cm; M_x = 30: e = 10 cm, 1 + e/l_c
  // = 1.22; M_x = 90: e = 30 cm, 1.66 (a circle of 40 cm: 1.75).
  g.edge_x = g.edge_y = 0.1;
  const struct {
    int kind, position;
    double m_x;
    const char* line;
  } cases[] = {
      {0, 0, 30.0, "β = 1 + e/lc = 1.22"},
      {0, 0, 0.0, "MEd = 0.00 kNm → β = 1.00"},
      {0, 1, 0.0, "MEd = 0.00 kNm → β = max{1.00; 1.40} = 1.40 (Randstütze nach [2] Bild 44)"},
      {0, 2, 30.0, "β = max{1 + 10.0/45.1 = 1.22; 1.40} = 1.40 (Randstütze nach [2] Bild 44)"},
      {0, 1, 90.0, "β = max{1 + 30.0/45.1 = 1.66; 1.40} = 1.66 (Randstütze nach [2] Bild 44)"},
      {0, 3, 30.0, "β = max{1 + 10.0/45.1 = 1.22; 1.50} = 1.50 (Eckstütze nach [2] Bild 44)"},
      {1, 1, 90.0, "β = max{1 + 30.0/40.0 = 1.75; 1.40} = 1.75 (Randstütze nach [2] Bild 44)"},
      {2, 2, 90.0, "β = 1.35 (Wandende nach [1] Bild 44)"},
      {3, 3, 0.0, "β = 1.20 (Wandecke nach [1] Bild 44)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    g.column_kind = c.kind;
    g.position = c.position;
    forces.m_ed_x = c.m_x;
    const std::string text = Report();
    // A wall's heading names the figure its value comes from, the norm's.
    const bool wall = c.kind >= 2;
    EXPECT_TRUE(Contains(text, "Beiwert β für verschiebliche Systeme nach [1]")) << text;
    EXPECT_EQ(Contains(text, "Beiwert β für verschiebliche Systeme nach [1] Bild 44"), wall) << text;
    EXPECT_TRUE(Contains(text, c.line)) << text;
  }
}

TEST_F(DinReport, PunchingReinforcementAndHints) {
  // An edge column 0.1 m from the edge, with stirrups in two legs; beta of
  // an edge column 1.4: V_Ed,cal = 1.4 * 300 = 420 kN.
  g.position = 1;
  g.edge_y = 0.1;
  p.bar_multiple = 2;
  forces.v_ed = 300.0;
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
  EXPECT_TRUE(Contains(text, " 1   10.0   1.71  0.2450   4.00      1.91    6 Ø 10 (9.42)¹"))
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
  EXPECT_TRUE(Contains(text, "→ Fallunterscheidung für kritischen Rundschnitt")) << text;
  EXPECT_TRUE(Contains(text, "FALL A: Durchstanzen der Stütze durch die Verstärkung")) << text;
  EXPECT_TRUE(Contains(text, "cx,in = 40.0 cm   cy,in = 40.0 cm   dm,in = 30.0 cm")) << text;
  // r_crit = 1.5 * 0.3 = 0.45 lies beyond the haunch (0.2), in the slab:
  // FALL A is checked there with the slab's depth.
  EXPECT_TRUE(Contains(text, "Rundschnitt außerhalb der Verstärkung (in der Platte):")) << text;
  EXPECT_TRUE(Contains(text, "acrit = 45.0 cm > lH = 20.0 cm → dm,crit = dm = 20.0 cm")) << text;
  EXPECT_TRUE(Contains(text, "Durchstanztragfähigkeit ohne Durchstanzbewehrung (intern)")) << text;
  EXPECT_FALSE(Contains(text, "nicht maßgebend")) << text;
  EXPECT_TRUE(Contains(text, "FALL B: Durchstanzen der Verstärkung durch die Platte")) << text;
  EXPECT_TRUE(Contains(text, "cx,ex = 80.0 cm")) << text;
  EXPECT_TRUE(Contains(text, "Durchstanztragfähigkeit ohne Durchstanzbewehrung (extern)")) << text;

  // A footing whose critical perimeter leaves it.
  g.haunch_kind = 0;
  g.slab_kind = 2;
  p.reduced_distance = 0;
  g.edge_x = g.edge_y = 0.25;
  Dst_Build_Footing_Polygons(&g);
  text = Run();
  EXPECT_TRUE(Contains(text, "Der kritische Rundschnitt liegt außerhalb der Fundamentfläche."))
      << text;
  EXPECT_TRUE(Contains(text, "→ kein Durchstanznachweis erforderlich.")) << text;
  EXPECT_FALSE(Contains(text, "vRd,ct =")) << text;
  EXPECT_FALSE(Contains(text, "Mindestlängsbewehrung")) << text;

  // With the reduced distance the perimeter lies at d_m: an overhang of
  // a_R = d_m = 0.20 m leaves it outside too, and the report says why.
  p.reduced_distance = 1;
  g.edge_x = g.edge_y = 0.2;
  Dst_Build_Footing_Polygons(&g);
  text = Run();
  EXPECT_EQ(results[0].outside_footing, 1);
  EXPECT_TRUE(Contains(text, "aR = 0.20 = dm = 0.20 m")) << text;
  EXPECT_TRUE(Contains(text, "→ der Nachweis kann entspr. [")) << text;
  EXPECT_FALSE(Contains(text, "gedrungenes Fundament")) << text;
}

// FALL A of a long haunch takes the depth at its section for rho_l, kappa
// and v_Rd,ct. Column 40 cm, d = 19 cm, h_H = 25 cm, a_s = 20.11 cm²/m,
// C30/37: the section at 1.5 (19 + 25) = 66 cm. By hand, v_Rd,ct =
// 0.21/1.5 kappa (100 rho 30)^(1/3) d:
// - sloped, l_H = 80 cm: d = 19 + 25 (1 - 66/80) = 23.375 cm, rho = 0.008603,
//   kappa = 1.925, v_Rd,ct = 186.17 kN/m;
// - stepped: d = 44 cm, rho = 0.004570, kappa = 1.674, 246.84 kN/m;
// - sloped, the section at the haunch's end (l_H = 66 cm): d = 19 cm,
//   rho = 0.010584, kappa = 2.0, 168.46 kN/m.
// A circular haunch gives the same FALL A; its FALL B, d_St,ex = 40 + 2 l_H
// = 200 cm > 3.5 d = 66.5 cm, is not verified.
TEST_F(DinReport, FallATakesTheDepthAtItsSection) {
  g.depth = 0.19;
  g.thickness = 0.24;
  p.as_x = p.as_y = 0.002011;
  p.beta_mode = 0;
  p.avoid_punching_reinforcement = 1;
  forces.v_ed = 1200.0;
  g.haunch_value = 0.25;
  const struct {
    int circle, shape;
    double l_h, d_crit, v;
    const char *depth, *v_rd_ct;
  } cases[] = {
      {0, DST_HAUNCH_SLOPED, 0.8, 0.23375, 186.17, "dm,crit = 19.0 + 25.0·(1 - 66.0/80.0) = 23.4 cm",
       "·dm,crit = 186.17 kN/m"},
      {1, DST_HAUNCH_SLOPED, 0.8, 0.23375, 186.17, "dm,crit = 19.0 + 25.0·(1 - 66.0/80.0) = 23.4 cm",
       "·dm,crit = 186.17 kN/m"},
      {0, DST_HAUNCH_STEPPED, 0.8, 0.44, 246.84,
       "acrit = 66.0 cm < lH = 80.0 cm → dm,in = 44.0 cm",
       "·dm,in = 246.84 kN/m"},
      {1, DST_HAUNCH_STEPPED, 0.8, 0.44, 246.84,
       "acrit = 66.0 cm < lH = 80.0 cm → dm,in = 44.0 cm",
       "·dm,in = 246.84 kN/m"},
      {0, DST_HAUNCH_SLOPED, 0.66, 0.19, 168.46, "acrit = 66.0 cm = lH = 66.0 cm → dm,crit = dm = 19.0 cm",
       "·dm,crit = 168.46 kN/m"},
      // stepped, the section at the haunch's end: the slab's depth as well
      {0, DST_HAUNCH_STEPPED, 0.66, 0.19, 168.46, "Rundschnitt am Ende der Verstärkung (in der Platte):",
       "·dm,crit = 168.46 kN/m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    g.column_kind = c.circle ? DST_COLUMN_CIRCLE : 0;
    g.haunch_kind = c.circle ? DST_HAUNCH_CIRCLE : DST_HAUNCH_RECT;
    g.haunch_shape = c.shape;
    g.haunch_length_x = g.haunch_length_y = c.l_h;
    const std::string text = Run(c.circle ? DST_DIN_LOADED_AREA_TOO_WIDE : 0);
    const int further = results[0].further;
    ASSERT_GT(further, 0);
    EXPECT_NEAR(results[further].d_crit, c.d_crit, 1e-9);
    EXPECT_NEAR(results[further].v_rd_ct, c.v, 0.005);
    EXPECT_TRUE(Contains(text, c.depth)) << text;
    EXPECT_TRUE(Contains(text, c.v_rd_ct)) << text;
    // The refusal shows its relation with numbers: 40 + 2 * 80 cm > 3.5 * 19 cm.
    EXPECT_EQ(Contains(text, "dSt,ex = 200.0 cm > 3.5·dm = 66.5 cm"), c.circle == 1) << text;
    EXPECT_EQ(Contains(text, "→ NACHWEIS NICHT MÖGLICH!"), c.circle == 1) << text;
    if (c.circle) {
      EXPECT_TRUE(Contains(text, "Durchmesser der Lasteinleitungsfläche größer als nach")) << text;
      EXPECT_FALSE(Contains(text, "Kritischer Rundschnitt im Abstand 1.5·dm (extern)")) << text;
    }
  }
}

// FALL A's outer perimeter takes the depth at the last row (or, for the
// reduced beta of bent-up bars, at the outer perimeter); where it is not
// d_m,in of the head, its lines name it with its value, and so does the
// hint on a constructive second row. d = 19 cm, a_s =
// 20.11 cm²/m, C30/37, beta = 1:
// - circular column 30 cm, circular sloped haunch h_H = 8 cm, l_H = 18 cm,
//   V = 640 kN: rows at 0.5 d_m,in = 13.5 cm and 13.5 + 0.75 * 19 = 27.75 cm
//   (in the slab); u_a = pi (0.30 + 2 (0.2775 + 1.5 * 0.19)) = 4.48 m,
//   kappa_a = 1 - 0.29 * 27.75 / (3.5 * 19) = 0.879; with d_m,in = 27 cm
//   these would be 5.23 m and 0.915.
// - column 40 cm, sloped haunch h_H = 25 cm, l_H = 120 cm, V = 1250 kN: one
//   row at 0.5 * 44 = 22 cm within the haunch, d = 19 + 25 (1 - 22/120) =
//   39.42 cm; u_a = 1.6 + 2 pi (0.22 + 1.5 * 0.3942) = 6.70 m, kappa_a =
//   1 - 0.29 * 22 / (3.5 * 39.42) = 0.954.
// - the circular haunch at an edge (r_y = 30 cm) with bent-up bars at 45°,
//   d = 21 cm, beta = 1.4 (Bild 44), V = 480 kN: the outer perimeter at
//   l_w + 1.5 d_m,in = 21 + 43.5 = 64.5 cm lies in the slab, beta_red =
//   max{1.4/(1 + 0.1 * 21/21), 1.1} = 1.27 with d = 21 cm there.
TEST_F(DinReport, FallAOuterPerimeterNamesTheDepthItTakes) {
  // A sloped haunch round a square or circular column of the size c.
  auto Haunch = [&](bool circle, double c, double h_h, double l_h) {
    g.column_kind = circle ? DST_COLUMN_CIRCLE : DST_COLUMN_RECT;
    g.b = g.h = c;
    g.haunch_kind = circle ? DST_HAUNCH_CIRCLE : DST_HAUNCH_RECT;
    g.haunch_shape = DST_HAUNCH_SLOPED;
    g.haunch_value = h_h;
    g.haunch_length_x = g.haunch_length_y = l_h;
  };
  g.depth = 0.19;
  g.thickness = 0.24;
  p.as_x = p.as_y = 0.002011;
  p.beta_mode = 0;
  Haunch(true, 0.30, 0.08, 0.18);
  forces.v_ed = 640.0;
  std::string text = Run();
  EXPECT_TRUE(Contains(text, "dSt,in = 30.0 cm   dm,in = 27.0 cm")) << text;
  EXPECT_TRUE(Contains(text, "lw,2 = 27.8 cm > lH = 18.0 cm → dm,w = dm = 19.0 cm")) << text;
  EXPECT_TRUE(Contains(text, "ua = 2·π·(dSt,in/2+(lw,2+1.5·dm,w)) = 4.48 m")) << text;
  EXPECT_TRUE(Contains(text, "κa = 1-0.29·lw,2/(3.5·dm,w) = 0.879 ≥ 0.71")) << text;
  EXPECT_TRUE(Contains(text, "dm,w - mittl. Nutzhöhe an der äußersten Bewehrungsreihe")) << text;
  EXPECT_FALSE(Contains(text, "1.5·dm,in))")) << text;

  Haunch(false, 0.40, 0.25, 1.2);
  forces.v_ed = 1250.0;
  text = Report();  // FALL B round the 2.80 m haunch does not hold
  const Dst_DIN_Result& a = results[results[0].further];
  ASSERT_EQ(a.row_count, 1) << text;
  EXPECT_NEAR(a.outer_check.d_kappa, 0.19 + 0.25 * (1.0 - 0.22 / 1.2), 1e-12);
  EXPECT_TRUE(Contains(
      text, "lw,1 = 22.0 cm < lH = 120.0 cm\ndm,w = 19.0 + 25.0·(1 - 22.0/120.0) = 39.4 cm"))
      << text;
  EXPECT_TRUE(Contains(text, "ua = 2·(cx,in+cy,in+π·(lw,1+1.5·dm,w)) = 6.70 m")) << text;
  EXPECT_TRUE(Contains(text, "κa = 1-0.29·lw,1/(3.5·dm,w) = 0.954 ≥ 0.71")) << text;

  Haunch(true, 0.30, 0.08, 0.18);
  g.depth = 0.21;
  g.thickness = 0.26;
  g.position = DST_POSITION_EDGE_Y;
  g.edge_y = 0.30;
  p.beta_mode = DST_PARAM_BETA_CONSTANT;
  p.bent_up_bars = 1;
  p.bar_angle = 45.0;
  p.zone_factor = 1.0;
  forces.v_ed = 480.0;
  text = Report();
  EXPECT_TRUE(Contains(text, "(lw+1.5·dm,in) = 64.5 cm > lH = 18.0 cm → dm,a = dm = 21.0 cm"))
      << text;
  EXPECT_TRUE(Contains(text, "βred = max{β/(1+0.1·lw/dm,a), 1.1} = 1.27")) << text;
  EXPECT_TRUE(Contains(text, "κa = 1-0.29·lw/(3.5·dm,in) = 0.940 ≥ 0.71")) << text;
  EXPECT_FALSE(Contains(text, "lw,0")) << text;

  // A single row whose outer perimeter leaves the haunch: the constructive
  // second row 0.75 times the depth at the first (0.5 d_m,in = 13.5 cm)
  // behind it, h_H = 8 cm, d = 19 cm. A square column of 25 cm with a
  // stepped haunch of 45 cm, V = 900 kN: 0.75 * 27 = 20.25 cm; a circular one
  // of 30 cm with a sloped haunch of 41.5 cm, V = 640 kN: 0.75 * (19 + 8 (1 -
  // 13.5/41.5)) = 0.75 * 24.40 = 18.30 cm.
  g.depth = 0.19;
  g.thickness = 0.24;
  g.position = DST_POSITION_INTERIOR;
  p.beta_mode = 0;
  p.bent_up_bars = 0;
  p.bar_angle = 90.0;
  const struct {
    bool circle;
    double c, l_h, v;
    int shape;
    const char* line;
  } single[] = {
      {false, 0.25, 0.45, 900.0, DST_HAUNCH_STEPPED,
       "im Abstand sw = 0.75·dm,in = 20.3 cm angeordnet."},
      {true, 0.30, 0.415, 640.0, DST_HAUNCH_SLOPED,
       "im Abstand sw = 0.75·dm,w = 0.75·24.4 = 18.3 cm angeordnet."},
  };
  for (const auto& c : single) {
    Haunch(c.circle, c.c, 0.08, c.l_h);
    g.haunch_shape = c.shape;
    forces.v_ed = c.v;
    text = Report();
    ASSERT_EQ(results[results[0].further].row_count, 1) << text;
    EXPECT_TRUE(Contains(text, c.line)) << text;
  }
}

// A circular loaded area wider than 3.5 d_m is refused; the beta the head
// shows is derived for it first. Column 40 cm, d = 20 cm (3.5 d = 70 cm),
// V = 300 kN, M_x = 60 kNm: e = 20 cm. A short haunch (l_H = 20 cm <= 1.5 *
// 15 cm) at a corner gives d_St,cal = 80 cm, beta = max{1 + 20/80 = 1.25;
// 1.50}; a long one (l_H = 20 cm > 1.5 * 10 cm) at an edge FALL B with
// d_St,ex = 80 cm, beta = max{1.25; 1.40}.
TEST_F(DinReport, RefusedCircleShowsItsBetaRelationAndLegend) {
  p.beta_mode = DST_PARAM_BETA_EXACT;
  forces.m_ed_x = 60.0;
  g.column_kind = DST_COLUMN_CIRCLE;
  g.haunch_kind = DST_HAUNCH_CIRCLE;
  g.haunch_shape = DST_HAUNCH_STEPPED;
  g.haunch_length_x = g.haunch_length_y = 0.2;
  g.edge_x = g.edge_y = 0.5;
  const struct {
    int position;
    double h_h;
    const char *beta, *relation;
  } cases[] = {
      {DST_POSITION_CORNER, 0.15, "β = max{1 + 20.0/80.0 = 1.25; 1.50} = 1.50 (Eckstütze nach [",
       "dSt,cal = 80.0 cm > 3.5·dm = 70.0 cm"},
      {DST_POSITION_EDGE_Y, 0.10, "β = max{1 + 20.0/80.0 = 1.25; 1.40} = 1.40 (Randstütze nach [",
       "dSt,ex = 80.0 cm > 3.5·dm = 70.0 cm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relation);
    g.position = c.position;
    g.haunch_value = c.h_h;
    const std::string text = Run(DST_DIN_LOADED_AREA_TOO_WIDE);
    EXPECT_NEAR(results[0].beta, c.position == DST_POSITION_CORNER ? 1.5 : 1.4, 1e-12);
    const size_t beta = text.rfind("β = max{");
    ASSERT_NE(beta, std::string::npos) << text;
    EXPECT_TRUE(Contains(text.substr(beta), c.beta)) << text;
    // The derivation stands before the relation it precedes, the legend below.
    const size_t relation = text.find(c.relation, beta);
    ASSERT_NE(relation, std::string::npos) << text;
    EXPECT_TRUE(Contains(text.substr(relation), "→ NACHWEIS NICHT MÖGLICH!")) << text;
    EXPECT_TRUE(Contains(text.substr(relation), "e - Exzentrizität der Stützenlast")) << text;
    EXPECT_TRUE(Contains(text.substr(relation), "dSt - Durchmesser der Lasteinleitungsfl.")) << text;
  }
}

TEST_F(DinReport, FailedFallAIsNotHiddenByAPassingFallB) {
  // Column 0.2 x 0.2, haunch 5 cm high reaching 0.5 m: FALL A at d = 0.25
  // (r_crit 0.375 inside the haunch), u = 2 (0.4 + pi 0.375) = 3.16 m;
  // rho_l,max = 0.0196 gives at most v_Rd,max = 1.5 * 0.14 * 1.894 *
  // (58.6)^(1/3) * 0.25 = 386 kN/m < 1250 / 3.16 = 396 kN/m. FALL B around
  // the 1.2 m haunch at d = 0.2 (a_1 = b_1 = 0.56, u = 4.12 m) can be
  // reinforced.
  Mat_Init_Concrete_Grade(&g.concrete, 4, 0, 2200.0);
  g.b = g.h = 0.2;
  g.haunch_kind = 1;
  g.haunch_value = 0.05;
  g.haunch_length_x = g.haunch_length_y = 0.5;
  p.beta_mode = 0;
  forces.v_ed = 1250.0;
  const std::string text = Run(DST_DIN_VRDMAX_NOT_REACHED);
  const int further = results[0].further;
  ASSERT_GT(further, 0);
  ASSERT_EQ(results[further].state, DST_DIN_VRDMAX_EXCEEDED) << text;
  ASSERT_EQ(results[0].state, DST_DIN_PUNCHING_REINFORCEMENT) << text;
  EXPECT_TRUE(Contains(text, "maximale Querkrafttragfähigkeit überschritten!")) << text;
  EXPECT_TRUE(Contains(text, "FALL B: Durchstanzen der Verstärkung durch die Platte")) << text;
  // The verification as a whole is not possible: no minimum reinforcement
  // for a design that failed, and the closing verdict.
  EXPECT_TRUE(Contains(text, "→ NACHWEIS NICHT MÖGLICH!")) << text;
  EXPECT_FALSE(Contains(text, "Mindestlängsbewehrung zur Sicherstellung")) << text;
}

// At v_Rd,max / v_Ed = 499.5 / 500.0 = 0.999 exactly the calculation raises
// the longitudinal reinforcement against v_Rd,max and designs the rows with
// v_Rd,ct(rho_l,erf) = v_Ed/1.5 = 333.33 kN/m: the report says so, as it
// reads the calculation's decision. d = 0.2, rho_l = 0.01, C30/37,
// compression sets v_Rd,ct = 333.0 kN/m (see DinResistance).
TEST_F(DinReport, VRdmaxAtTheLimitShowsTheRaiseTheRowsTake) {
  const double plain = 0.14 * 2.0 * std::cbrt(30.0) * 0.2 * 1000.0;
  forces.sigma_x = forces.sigma_y = (333.0 - plain) / (0.12 * 0.2);
  forces.v_ed = 500.0 * (1.6 + 3.0 * kDinPi * 0.2);
  const std::string text = Run();
  ASSERT_EQ(results[0].ratio_max, 0.999);
  ASSERT_EQ(results[0].state, DST_DIN_PUNCHING_REINFORCEMENT);
  EXPECT_TRUE(Contains(text, "vRd,max = 1.5·vRd,ct = 499.50 kN/m")) << text;
  EXPECT_TRUE(Contains(text, "vRd,max < vEd,crit → Erhöhung der Längsbewehrung")) << text;
  EXPECT_TRUE(Contains(text, "und Durchstanzbewehrung erforderlich")) << text;
  EXPECT_TRUE(Contains(text, "vRd,ct(ρl,erf) = 333.33 kN/m")) << text;
  EXPECT_FALSE(Contains(text, "≤ vRd,max → Durchstanzbewehrung erforderlich")) << text;
}

TEST_F(DinReport, BentUpBarsWithTheirOuterPerimeter) {
  // v_Rd,ct = 0.14 * 2 * 30^(1/3) * 0.2 = 174.01 kN/m < 800 / 3.485 = 229.55
  // <= 1.5 v_Rd,ct: punching reinforcement, here bent-up bars at 45°.
  p.bent_up_bars = 1;
  p.bar_angle = 45.0;
  p.zone_factor = 1.5;
  p.beta_mode = 0;
  forces.v_ed = 800.0;
  const std::string text = Run();
  ASSERT_EQ(results[0].state, DST_DIN_PUNCHING_REINFORCEMENT) << text;
  // At 0.5 d: u = 2 (0.8 + pi 0.1) = 2.228 m, v_Ed = 359.015 kN/m,
  // A = (359.015 - 174.005) u gamma_s / (1.3 f_yk sin 45°) = 10.315 cm²,
  // min A = 0.6 * 0.16 * 2.9 / 500 * 0.2 * u / sin 45° = 3.51 cm².
  EXPECT_TRUE(Contains(text, "Bemessung für Schrägstäbe")) << text;
  EXPECT_TRUE(Contains(text, "u = 2·(cx+cy+π·0.5·dm) = 2.23 m")) << text;
  EXPECT_TRUE(Contains(text, "vEd = β·VEd/u = 359.02 kN/m")) << text;
  EXPECT_TRUE(Contains(text, "erf Asw = (vEd-vRd,ct)·u/(1.3·sin(α)·fyk/γs) = 10.32 cm²")) << text;
  EXPECT_TRUE(Contains(text, "min Asw = min ρw·dm·u/sin(α) = 3.51 cm²")) << text;
  // Bent-up bars may be 0.08 d = 16 mm thick; 10 bars of 12 mm = 11.31 cm².
  EXPECT_TRUE(Contains(text, "ds,max ≤ 0.08·dm = 16.0 mm  →  gewählt ds = 12 mm")) << text;
  EXPECT_TRUE(Contains(text, "Gewählt: vorh Asw = 10 Ø 12 (11.31 cm²)")) << text;
  // Outer perimeter at 1.5 d + 1.5 d: u = 2 (0.8 + pi 0.6) = 5.37 m,
  // kappa_a = 1 - 0.29 * 0.3 / 0.7 = 0.876, 0.876 * 174.01 = 152.38 >= 148.98.
  EXPECT_TRUE(Contains(text, "ua = 2·(cx+cy+π·(lw+1.5·dm)) = 5.37 m")) << text;
  EXPECT_TRUE(Contains(text, "vEd,a = β·VEd/ua = 148.98 kN/m")) << text;
  EXPECT_TRUE(Contains(text, "κa = 1-0.29·lw/(3.5·dm) = 0.876 ≥ 0.71")) << text;
  EXPECT_TRUE(Contains(text, "vRd,ct,a = κa·vRd,ct = 152.38 kN/m ≥ vEd,a")) << text;
  EXPECT_FALSE(Contains(text, "NACHWEIS NICHT MÖGLICH")) << text;
  EXPECT_FALSE(Contains(text, "Bügelreihen")) << text;

  // The outer perimeter at 1.5 d + 0.5 d: u = 2 (0.8 + pi 0.4) = 4.113 m,
  // v_Ed,a = 194.49 kN/m; kappa_a = 1 - 0.29 * 0.1 / 0.7 = 0.9586, v_Rd,ct,a
  // = 166.80 kN/m: it fails, and its verdict line says so with the relation.
  p.zone_factor = 0.5;
  const std::string fails = Run(DST_DIN_OUTER_PERIMETER_FAILS);
  EXPECT_TRUE(Contains(fails, "vRd,ct,a = κa·vRd,ct = 166.80 kN/m")) << fails;
  EXPECT_TRUE(Contains(fails, "166.80 kN/m < v")) << fails;
  EXPECT_TRUE(Contains(fails, "194.49 kN/m → äußerer Rundschnitt nicht nachgewiesen!")) << fails;
  EXPECT_TRUE(Contains(fails, "NACHWEIS NICHT MÖGLICH")) << fails;
  p.zone_factor = 1.5;

  // FALL A of a long haunch (d = 0.2 + 0.1) also limits the bars by 0.08
  // times the d_m of the slab: 16 mm, and says so.
  g.haunch_kind = 1;
  g.haunch_value = 0.1;
  g.haunch_length_x = g.haunch_length_y = 0.5;
  forces.v_ed = 1100.0;
  // Its outer perimeter fails: the report and the verdict say so alike.
  const std::string haunch = Run(DST_DIN_OUTER_PERIMETER_FAILS);
  EXPECT_TRUE(Contains(haunch, "→ äußerer Rundschnitt nicht nachgewiesen!")) << haunch;
  ASSERT_EQ(results[results[0].further].state, DST_DIN_PUNCHING_REINFORCEMENT) << haunch;
  EXPECT_TRUE(Contains(haunch, "ds,max ≤ 0.08·dm = 16.0 mm")) << haunch;
  EXPECT_FALSE(Contains(haunch, "0.05·dm")) << haunch;
}

TEST_F(DinReport, CompactFootingWithTheReducedPerimeter) {
  // Footing 2.5 x 2.5 m under a 0.4 m column, d = 0.52 m, C25/30: a_R =
  // 1.05 m < 3 d, a_crit,red = min(0.525, 0.52) = 0.52 m.
  Mat_Init_Concrete_Grade(&g.concrete, 3, 0, 2200.0);
  g.slab_kind = 2;
  g.depth = 0.52;
  g.thickness = 0.6;
  g.edge_x = g.edge_y = 1.05;
  Dst_Build_Footing_Polygons(&g);
  p.as_x = p.as_y = 0.001232;
  forces.v_ed = 1350.0;
  const std::string text = Run();
  EXPECT_TRUE(Contains(text, "aR = 1.05 < 3.0·dm = 1.56 m")) << text;
  EXPECT_TRUE(Contains(text, "bei acrit,red = min{0.5 aR, dm} = 0.52 m")) << text;
  // u_crit = 2 (0.8 + pi 0.78) = 6.50 m, u_crit,red = 2 (0.8 + pi 0.52) = 4.87 m.
  EXPECT_TRUE(Contains(text, "ucrit = 2·(cx+cy+π·1.5·dm) = 6.50 m")) << text;
  EXPECT_TRUE(Contains(text, "ucrit,red = 2·(cx+cy+π·acrit,red) = 4.87 m")) << text;
  // A = 2 * 0.52 * 0.8 + 0.16 + pi 0.52² = 1.8415 m², 1.8415 / 6.25 = 0.29;
  // sigma = 1350 / 6.25 = 216 kN/m², V = 1350 - 1.8415 * 216 = 952.24 kN.
  EXPECT_TRUE(Contains(text, "Acrit,red = 1.8415 m²")) << text;
  EXPECT_TRUE(Contains(text, "Acrit,red/AFund = 0.29 ≤ 0.4 → κred = 1.00")) << text;
  EXPECT_TRUE(Contains(text, "σm = 216.00 kN/m²")) << text;
  EXPECT_TRUE(Contains(text, "VEd,cal = β·(VEd - κred·Acrit,red·σm) = 952.24 kN")) << text;
  EXPECT_TRUE(Contains(text, "vEd,crit = VEd,crit/ucrit,red = 195.64 kN/m")) << text;
  // b = 0.4 + 2 * 0.52 = 1.44 m; rho = 0.001232 / 0.52; v_Rd,ct = 0.14 *
  // 1.620 * (0.237 * 25)^(1/3) * 0.52 = 213.41 kN/m, k = 6.50 / 4.87 = 1.34.
  EXPECT_TRUE(Contains(text, "by,crit = 144.0 cm   vorh As,x,crit = 17.74 cm²")) << text;
  EXPECT_TRUE(Contains(text, "= 0.00237")) << text;
  EXPECT_TRUE(Contains(text, "vRd,ct = 0.21/γc·κ·(100·ρl,cal·fck)^(1/3)·dm = 213.41 kN/m")) << text;
  EXPECT_TRUE(Contains(text, "k = max{ucrit/ucrit,red, 1.2} = 1.34")) << text;
  EXPECT_TRUE(Contains(text, "vRd,ct = k·vRd,ct = 285.03 kN/m")) << text;
  EXPECT_TRUE(Contains(text, "keine zusätzliche Bewehrung erforderlich")) << text;
  // A footing gets no constructive hint on edge reinforcement.
  EXPECT_FALSE(Contains(text, "Konstruktiver Hinweis")) << text;
}

TEST_F(DinReport, WallEndOnAFootingRaisesTheBottomReinforcementPerMetre) {
  // The end of a wall 0.25 m thick on a footing 3.10 x 2.35 m (overhangs
  // 1.05 m), d = 0.52 m, C25/30, V_Ed = 1000 kN, the reinforcement raised
  // instead of punching reinforcement. Loaded area 0.25 x 0.25 m (c_x =
  // 0.5 min(2 * 0.25, 5.6 d - 0.25)). Hand calculation, DIN 1045-1:2008:
  //   reduced: a = min(0.525, 0.52) = 0.52 m; A = 0.75 a + pi/2 a² +
  //     0.0625 = 0.8772 m², A/A_F = 0.12 -> kappa_red = 1; V_Ed,cal =
  //     1000 (1 - 0.8772 / 7.285) = 879.58 kN; u_red = 0.75 + pi 0.52,
  //     v = 369.01 kN/m; k = (0.75 + pi 0.78) / u_red = 1.3427; kappa =
  //     1.6202; rho_l,erf = [(369.01 / 1.3427 / 520) / (0.14 kappa)]³ / 2500
  //     = 0.00506, rho_l,erf d = 26.31 cm²/m; b_crit,y = 0.25 + 2 a,
  //     b_crit,x = 0.25 + a.
  //   full: a = 0.78 m; A = 1.6032 m², V_Ed,cal = 1000 - 0.5 A 137.27 =
  //     889.97 kN, v = 278.08 kN/m, rho_l,erf = 0.00524 -> 27.26 cm²/m.
  Wall_End_On_Footing();
  const struct {
    double a_s_x, a_s_y;  // cm²/m
    int reduced;
    std::vector<const char*> shown, absent;
  } cases[] = {
      // a_s,y = 30 > 26.31 stays; x: (26.31² / 30 - 10) 1.29 = 16.9 cm².
      {10.0, 30.0, 1,
       {"ρl = (vorh as,u,x·vorh as,u,y)^(0.5)/dm = 0.00333",
        "ρl,erf = [(vEd,crit/dm)/(k·0.21/γc·κ)]³/(100·fck) = 0.00506",
        "bcrit,y = b1 +2·acrit,red = 129.0 cm",
        "erf dAs,crit,x = ((ρl,erf·dm)²/vorh as,u,y-vorh as,u,x)·bcrit,y = 16.9 cm²"},
       {"bcrit,x =", "erf dAs,crit,y ="}},
      // a_s,x = 30 stays; y: (26.31² / 30 - 10) 0.77 = 10.1 cm².
      {30.0, 10.0, 1,
       {"bcrit,x = a1 +  acrit,red = 77.0 cm",
        "erf dAs,crit,y = ((ρl,erf·dm)²/vorh as,u,x-vorh as,u,y)·bcrit,x = 10.1 cm²"},
       {"bcrit,y =", "erf dAs,crit,x ="}},
      // Both below: (26.31 - 10) 1.29 = 21.0 cm², (26.31 - 10) 0.77 = 12.6 cm².
      {10.0, 10.0, 1,
       {"ρl = (vorh as,u,x·vorh as,u,y)^(0.5)/dm = 0.00192", "bcrit,y = b1 +2·acrit,red = 129.0 cm",
        "bcrit,x = a1 +  acrit,red = 77.0 cm",
        "erf dAs,crit,x = (ρl,erf·dm - vorh as,u,x)·bcrit,y = 21.0 cm²",
        "erf dAs,crit,y = (ρl,erf·dm - vorh as,u,y)·bcrit,x = 12.6 cm²"},
       {}},
      // At 1.5 d: (27.26 - 10) 1.81 = 31.2 cm², (27.26 - 10) 1.03 = 17.8 cm².
      {10.0, 10.0, 0,
       {"ρl,erf = [(vEd,crit/dm)/(0.21/γc·κ)]³/(100·fck) = 0.00524",
        "bcrit,y = b1 +2·1.5·dm = 181.0 cm", "bcrit,x = a1 +  1.5·dm = 103.0 cm",
        "erf dAs,crit,x = (ρl,erf·dm - vorh as,u,x)·bcrit,y = 31.2 cm²",
        "erf dAs,crit,y = (ρl,erf·dm - vorh as,u,y)·bcrit,x = 17.8 cm²"},
       {"acrit,red ="}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a_s_x << " / " << c.a_s_y << " reduced " << c.reduced);
    p.as_x = c.a_s_x * 1e-4;
    p.as_y = c.a_s_y * 1e-4;
    p.reduced_distance = c.reduced;
    const std::string text = Run();
    EXPECT_EQ(results[0].state, DST_DIN_MORE_LONGITUDINAL) << text;
    for (const char* line : c.shown) EXPECT_TRUE(Contains(text, line)) << line << "\n" << text;
    for (const char* line : c.absent) EXPECT_FALSE(Contains(text, line)) << line << "\n" << text;
    // The forms of a column on a footing do not appear.
    EXPECT_FALSE(Contains(text, "vorh As,x,crit")) << text;
    EXPECT_TRUE(Contains(text, "bcrit,x/bcrit,y - Abmessung des krit. Rundschnittes")) << text;
  }
}

TEST_F(DinReport, WallOnAFootingNamesItsLoadPerMetreAndItsLength) {
  // V_Ed is the wall's load per metre times its length on the footing, both
  // with their values: a wall 1.25 m long, 1000 / 1.25 = 800 kN/m (its
  // loaded length 0.25 m at the end and the reduced perimeter as before).
  // The lines start where the lines round them start, and the legend names
  // both.
  Wall_End_On_Footing();
  g.b = 1.25;
  Dst_Build_Footing_Polygons(&g);
  p.as_x = p.as_y = 10e-4;
  const std::string text = Report();
  EXPECT_TRUE(Contains(
      text, "\nnw = 800.00 kN/m, a = 1.25 m\nVEd = nw·a = 1000.00 kN\nAcrit,red = 0.8772 m²\n"))
      << text;
  EXPECT_TRUE(Contains(text, "nw - Wandlast je m Wandlänge")) << text;
  EXPECT_TRUE(Contains(text, "a - Wandlänge auf dem Fundament")) << text;
  EXPECT_TRUE(Contains(text, "Wandende: Wanddicke b = 0.25 m, Wandlänge 1.25 m")) << text;
}

// The head's lines beside the sketch name the loaded area with the body's
// symbols, each named in the legend: d_St of a circle, c_x and c_y of a
// rectangle, a wall's thickness b, a_1 (and b_1) and d_m. Loaded lengths by
// hand, d = 0.52 m: a wall end's 0.5 min(2 0.25, 5.6 0.52 - min(0.25, 2.8
// 0.52)) = 0.25 m, a wall corner's leg 1.4 0.52 = 0.728 m. Under the
// Eurocode's t, l and d they stood in no legend.
TEST_F(DinReport, HeadAndBodyNameTheLoadedAreaWithTheSymbolsOfTheLegend) {
  const struct {
    const char* what;
    int kind;
    std::vector<const char*> shown;  // head, body and legend
  } cases[] = {
      {"wall end",
       2,
       {"Wanddicke b = 25.0 cm, Wandlänge 100.0 cm\n",
        "a1 = min{2·b, 5.6·dm-min{b, 2.8·dm}}/2 = 25.0 cm\n",
        "Wandende: Wanddicke b = 0.25 m, Wandlänge 1.00 m\n", "b1 = min{b, 2.8·dm} = 0.25 m\n",
        "a1 = min{2·b, 5.6·dm-b1}/2 = 0.25 m\n", "b - Wanddicke",
        "a1,b1 - maßgeb. Abschnitte bei ausgedehnten Auflagerflächen", "dm - mittl. Nutzhöhe"}},
      {"wall corner",
       3,
       {"a1 = b1 = 1.4·dm = 72.8 cm (Schenkellänge)\n", "a1 = b1 = 1.4·dm = 0.73 m\n",
        "a1,b1 - maßgeb. Abschnitte bei ausgedehnten Auflagerflächen", "dm - mittl. Nutzhöhe"}},
      {"rectangle",
       0,
       {"cx = 100.0 cm, cy = 25.0 cm\n", "cx,cy - maßgeb. Abmessungen der Lasteinleitungsfläche"}},
      {"circle", 1, {"dSt = 100.0 cm\n", "dSt - Durchmesser der Lasteinleitungsfl."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Wall_End_On_Footing();
    g.column_kind = c.kind;
    Dst_Build_Footing_Polygons(&g);
    const std::string text = Report();
    for (const char* line : c.shown) EXPECT_TRUE(Contains(text, line)) << line << "\n" << text;
    for (const char* line : {"Wanddicke t", " l = min{", " l = 1.4·d", "·d-", " D = "})
      EXPECT_FALSE(Contains(text, line)) << line << "\n" << text;
  }
}

// The edge distance of a footing's loaded area, named as the support is and
// in the legend with d_m, also where the check ends with it (no perimeter
// is shown). The footing 1.05 m beyond the support, d = 0.52 m: a wall
// end's loaded length ends 1.05 m from the side in front of it; a wall
// corner's square 0.728 m lies 1.175 - 0.364 = 0.811 m from the side in y;
// a column 0.40 m square 0.15 m from its sides in x lies within d.
TEST_F(DinReport, FootingEdgeDistanceNamesTheSupportAndItsSymbols) {
  const struct {
    const char* what;
    int kind;
    double b, h, edge_x;
    const char *heading, *distance;
  } cases[] = {
      {"wall end", 2, 1.0, 0.25, 1.05, "Randabstand von der Wand\n", "aR = 1.05 < 3.0·dm = 1.56 m"},
      {"wall corner", 3, 1.0, 0.25, 1.05, "Randabstand von der Wandecke\n",
       "aR = 0.81 < 3.0·dm = 1.56 m"},
      {"column", 0, 0.4, 0.4, 0.15, "Randabstand von der Stütze\n", "aR = 0.15 < dm = 0.52 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Wall_End_On_Footing();
    g.column_kind = c.kind;
    g.b = c.b;
    g.h = c.h;
    g.edge_x = c.edge_x;
    Dst_Build_Footing_Polygons(&g);
    const std::string text = Report();
    for (const char* line :
         {c.heading, c.distance, "aR - Abstand der Lasteinleitungsfläche vom Fundamentrand",
          "dm - mittl. Nutzhöhe"})
      EXPECT_TRUE(Contains(text, line)) << line << "\n" << text;
  }
}

TEST_F(DinReport, OpeningsShortenThePerimeterAndNoteBild40) {
  // A circular opening D = 0.2 m, 0.65 m below the centre: the tangents
  // from the centre cut 2 * 0.5 * 0.1 / sqrt(0.65² - 0.1²) = 0.156 m out of
  // the side 0.5 m below it, 0.1557 m: u = 2 (0.8 + pi 0.3) - 0.1557 =
  // 3.3293 m.
  g.opening_count = 2;
  g.opening_form[0] = 2;
  g.opening_x[0] = 0.0;
  g.opening_y[0] = -0.65;
  g.opening_dim_1[0] = 0.2;
  // A second one beyond 6 d casts no shadow.
  g.opening_form[1] = 2;
  g.opening_x[1] = 2.0;
  g.opening_y[1] = 0.0;
  g.opening_dim_1[1] = 0.2;
  std::string text = Run();
  EXPECT_TRUE(Contains(text, "ΔuLf,crit = 0.16 m")) << text;
  EXPECT_TRUE(Contains(text, "ucrit = 2·(cx+cy+π·1.5·dm)-ΔuLf,crit = 3.33 m")) << text;
  EXPECT_TRUE(
      Contains(text, "ΔuLf,crit - unwirksame Länge des Rundschnittes ucrit infolge Aussparungen"))
      << text;
  EXPECT_FALSE(Contains(text, "Lochfläche mit l1 > l2")) << text;

  // A slot 0.4 long in x and 0.25 wide beside the column is taken with its
  // length replaced by sqrt(0.4 * 0.25); the drawing notes it.
  g.opening_form[1] = 1;
  g.opening_x[1] = 0.75;
  g.opening_dim_1[1] = 0.4;
  g.opening_dim_2[1] = 0.25;
  text = Run();
  EXPECT_EQ(results[0].crit.replaced[1], 1);
  EXPECT_TRUE(Contains(text, "Lochfläche mit l1 > l2 entsprechend [1] Bild 40")) << text;
  EXPECT_TRUE(Contains(text, "[1] DIN 1045-1: Tragwerke aus Beton")) << text;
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
  EXPECT_TRUE(Contains(text, " 1   10.0   2.20  0.3000    ----²     2.00   8 Ø 10 (6.28)\n"))
      << text;
  EXPECT_TRUE(Contains(text, " 2   25.0   3.20   -----    ----      1.00³   9 Ø 10 (7.07)¹"))
      << text;
  EXPECT_TRUE(Contains(text, "1) Wegen der Begrenzung der Stababstände")) << text;
  EXPECT_TRUE(Contains(text, "2) für diesen Schnitt ist nach [")) << text;
  EXPECT_TRUE(Contains(text, "3) zweite Reihe mit Mindestbew.")) << text;
  EXPECT_EQ(Bytes().find("btn_009.ocm"), std::string::npos);
}

TEST_F(DinSections, RowTableHintsOnTheOuterPerimeter) {
  Dst_DIN_Perimeter rows[DST_DIN_ROWS] = {};
  rows[0] = Row(0.156, 2.6, 900.0, 5.0e-3, 6.0e-4, 47);
  rows[1] = Row(0.6, 5.0, 0.0, 0.0, 1.0e-3, 23);
  // A footing whose outer perimeter leaves it on one side only (code 2).
  Dst_Print_DIN1045_Row_Table(f, 1, rows, 0.012, 1, 0.52, 2, 2, 0);
  std::string text = Text();
  EXPECT_TRUE(Contains(text,
                       "Hinweis: Ein zugehöriger äußerer Rundschnitt zu Schnitt 1, liegt "
                       "ganz oder teilweise außerhalb"))
      << text;
  EXPECT_TRUE(Contains(text, "der Fundamentfläche → es brauchen keine weiteren")) << text;
  EXPECT_TRUE(Contains(text, "im Abstand lw,2 = lw,1+(aR-lw,1)/2 angeordnet.")) << text;
  EXPECT_TRUE(Contains(text, "Hinweis: Da der äußere Rundschnitt nicht an allen Fundamenträdern"))
      << text;
  EXPECT_TRUE(Contains(text, "nachzuweisen!")) << text;

  // The haunch of a slab, two rows: no second, constructive row.
  const std::size_t start = Bytes().size();
  Dst_Print_DIN1045_Row_Table(f, 2, rows, 0.012, 1, 0.2, 1, 0, 0);
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(Bytes().substr(start), &doc));
  text = Oli_View_Render_Text(doc, nullptr);
  EXPECT_TRUE(Contains(text, "zu Schnitt 2, liegt außerhalb der Verstärkung.")) << text;
  EXPECT_FALSE(Contains(text, "Konstruktiv wird aber")) << text;
  EXPECT_FALSE(Contains(text, "Fundament")) << text;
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

  Dst_Print_DIN1045_Bar_Diameter(f, 0.012, 0.005, 0.05, 0.0);
  EXPECT_TRUE(Contains(Text(),
                       "ds,max > 0.05·dm = 5.0 mm  → Achtung der zulässige Stabdurchmesser "
                       "ist kleiner als 6 mm!"))
      << Text();
}

// Line records " 1 x1 y1 x2 y2" of what was drawn at scale 1 (metres).
std::vector<std::array<double, 4>> Drawn_Lines(const std::string& bytes) {
  std::vector<std::array<double, 4>> out;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    int code;
    std::array<double, 4> v;
    if (l >> code && code == 1 && l >> v[0] >> v[1] >> v[2] >> v[3] && l.eof()) out.push_back(v);
  }
  return out;
}

TEST_F(DinSections, PerimeterPiecesLeaveOutShadowsTheLeftOutPiecesAndTheSlabBeyond) {
  // A side at x = 1 from y = -1 to 1, a left-out piece, and a quarter arc
  // of radius 1 from 90° to 180°; an opening's shadow covers the directions
  // within atan(0.5) of the x axis, i.e. y in (-0.5, 0.5) on the side. A
  // slab's outline that ends at y = 0.5 leaves of the side y in (-1, -0.5)
  // and of the arc the 30° from 150° to 180°.
  Dst_DIN_Perimeter p{};
  p.n = 3;
  p.type[0] = DST_DIN_STRAIGHT;
  p.x0[0] = 1.0, p.y0[0] = -1.0, p.x1[0] = 1.0, p.y1[0] = 1.0;
  p.type[1] = DST_DIN_LEFT_OUT;
  p.x0[1] = 1.0, p.y0[1] = 1.0, p.x1[1] = 0.0, p.y1[1] = 1.0;
  p.type[2] = DST_DIN_ARC;
  p.x0[2] = 0.0, p.y0[2] = 1.0, p.x1[2] = -1.0, p.y1[2] = 0.0;
  p.xc[2] = p.yc[2] = 0.0;
  p.opening_count = 1;
  p.shadow_start[0] = 2.0 * kDinPi - std::atan(0.5);
  p.shadow_end[0] = std::atan(0.5);
  Dst_Polygon slab;
  slab.x = {-9.0, 9.0, 9.0, -9.0};
  slab.y = {-9.0, -9.0, 0.5, 0.5};
  const struct {
    const Dst_Polygon* outline;
    double y_max, side, arc;
  } cases[] = {{nullptr, 1.0, 1.0, kDinPi / 2.0}, {&slab, 0.5, 0.5, kDinPi / 6.0}};
  for (const auto& c : cases)
    for (int mirror : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.y_max << " " << mirror);
      const long start = std::ftell(f);
      Oliplot_Open_Drawing(f, -2.0, -2.0, 2.0, 2.0, 1.0, 0.0, nullptr);
      Dst_Draw_DIN_Perimeter_Pieces(&p, 0.5, 0.25, mirror, c.outline);
      std::fprintf(f, " -1\n");
      const std::string bytes = Bytes().substr(start);
      const double sign = mirror ? -1.0 : 1.0;
      double side = 0.0, arc = 0.0;
      for (const auto& l : Drawn_Lines(bytes)) {
        const double len = std::hypot(l[2] - l[0], l[3] - l[1]);
        for (int k : {1, 3}) EXPECT_LE(sign * (l[k] - 0.25), c.y_max + 1e-3);
        if (std::fabs(l[0] - 1.5) < 1e-9 && std::fabs(l[2] - 1.5) < 1e-9) {
          // On the side: only outside the shadow, |y| >= 0.5 before the shift.
          for (double y : {l[1], l[3]}) EXPECT_GE(std::fabs(y - 0.25), 0.5 - 1e-3) << y;
          side += len;
        } else {
          // On the arc (turned over with the mirror), never on the left-out piece.
          for (int k : {0, 2}) {
            EXPECT_NEAR(std::hypot(l[k] - 0.5, l[k + 1] - 0.25), 1.0, 1e-6);
            EXPECT_LE(l[k], 0.5 + 1e-9);
            EXPECT_GE(sign * (l[k + 1] - 0.25), -1e-9);
          }
          arc += len;
        }
      }
      EXPECT_NEAR(side, c.side, 2e-3);
      EXPECT_NEAR(arc, c.arc, 2e-3);
    }
}

TEST_F(DinSections, ShadowRaysEndOnTheFrame) {
  // Rays from the origin in a frame x -1..2, y -1..1.5: along x (parallel
  // to two sides) to x = 2; at 45° to the top side at (1.5, 1.5); along -x
  // to x = -1; straight down to y = -1. The middle opening casts none.
  const double starts[3] = {0.0, 0.0, kDinPi};
  const double ends[3] = {kDinPi / 4.0, 0.0, 1.5 * kDinPi};
  Oliplot_Open_Drawing(f, -1.0, -1.0, 2.0, 1.5, 1.0, 0.0, nullptr);
  Dst_Draw_Shadow_Rays(3, starts, ends, 0.0, 0.0, 10.0, -1.0, -1.0, 2.0, 1.5);
  std::fprintf(f, " -1\n");
  const auto lines = Drawn_Lines(Bytes());
  ASSERT_EQ(lines.size(), 4u);
  const double expected[4][2] = {{2.0, 0.0}, {1.5, 1.5}, {-1.0, 0.0}, {0.0, -1.0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(lines[i][0], 0.0, 1e-9);
    EXPECT_NEAR(lines[i][1], 0.0, 1e-9);
    EXPECT_NEAR(lines[i][2], expected[i][0], 1e-6) << i;
    EXPECT_NEAR(lines[i][3], expected[i][1], 1e-6) << i;
  }
}

TEST_F(DinSections, ResetLeavesNothingOfTheLastCheck) {
  // A record full of the values of an earlier check.
  Dst_DIN_Result& r = results[0];
  std::memset(&r, 0x5A, sizeof r);
  Dst_Reset_DIN_Result(&r);
  EXPECT_EQ(r.further, 0);
  EXPECT_EQ(r.outside_footing, 0);
  EXPECT_EQ(r.reduced_footing, 0);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.row_count, 0);
  EXPECT_EQ(r.footing_outer, 0);
  EXPECT_EQ(r.shear_region_x + r.shear_region_y, 0);
  EXPECT_EQ(r.min.computed, 0);
  EXPECT_EQ(r.beta, 0.0);
  EXPECT_EQ(r.v_ed_beta, 0.0);
  EXPECT_EQ(r.crit.u, 0.0);
  EXPECT_EQ(r.crit.haunch_inside, 0);
  EXPECT_EQ(r.outer_check.skip, 0);
  EXPECT_EQ(r.rows[DST_DIN_ROWS - 1].provided, 0.0);
  // The sides of every perimeter unbounded, the footing factor 1.
  for (const Dst_DIN_Perimeter* per : {&r.crit, &r.crit_red, &r.bent, &r.outer, &r.rows[0]}) {
    EXPECT_EQ(per->c_max, DST_DIN_NONE);
    EXPECT_EQ(per->b_1, DST_DIN_NONE);
  }
  EXPECT_EQ(r.phi, 1.0);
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
  // The report prints the verdict the calculation found.
  c.v_rd_ct_a = 100.004;
  c.v_ed_a = 99.996;
  c.fails = 0;
  Dst_Print_DIN1045_Outer_Perimeter(f, &g, &outer, &c, DST_DIN_RECTANGLE, 3, &r);
  std::string text = Text();
  EXPECT_TRUE(Contains(text, "κa = 1-0.29·lw,3/(3.5·dm) = 0.650 < 0.71")) << text;
  EXPECT_TRUE(Contains(text, "→ κa,cal = 0.71")) << text;
  EXPECT_TRUE(Contains(text, "vRd,ct,a = κa,cal·vRd,ct = 100.00 kN/m ≥ vEd,a")) << text;
  EXPECT_FALSE(Contains(text, "nicht nachgewiesen")) << text;
  c.v_ed_a = 100.02;
  c.fails = 1;
  Dst_Print_DIN1045_Outer_Perimeter(f, &g, &outer, &c, DST_DIN_RECTANGLE, 3, &r);
  text = Text();
  EXPECT_TRUE(Contains(text,
                       "vRd,ct,a = 100.00 kN/m < vEd,a = 100.02 kN/m → äußerer Rundschnitt "
                       "nicht nachgewiesen!"))
      << text;
}

}  // namespace
