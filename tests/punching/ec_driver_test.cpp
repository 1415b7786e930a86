// The Eurocode punching driver: the check of one load case, the governing
// case, the statuses and their texts, the haunch passes, the footing whose
// perimeters all lie outside, the minimum thickness note, the remedies and
// the failure when no rows can be designed, and the interior-column example
// against a hand calculation after DIN EN 1992-1-1 with the German annex.
#include "punching/ec_driver.h"
#include "punching/rho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/filenames.h"
#include "base/messages.h"
#include "frame/calc_records.h"
#include "frame/dispatch.h"
#include "frame/input_file.h"
#include "frame/startup.h"
#include "oli/message_lists.h"
#include "oli/svg_render.h"
#include "platform/test_temp_dir.h"
#include "punching/beta.h"
#include "punching/perimeter_placement.h"
#include "punching/reinforcement_rows.h"
#include "punching/report_frame.h"
#include "punching_fixture.h"

namespace {

// A value as the report prints it: n decimals, trailing zeros stripped.
std::string Shown(double v, int n) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", n, v);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// German annex values used by the hand calculations.
constexpr double kGammaC = 1.5;
constexpr double kGammaS = 1.15;
constexpr double kAlphaCC = 0.85;

class EcDriverTest : public PunchingTest {
 protected:
  void SetUp() override {
    PunchingTest::SetUp();
    in.beta_mode = 2;  // a given beta keeps the hand calculations short
    in.beta_value = 1.1;
    in.min_reinforcement = 0;
    in.progressive_collapse = 0;
    in.perimeter_iteration = 1;
    in.annex_rule_switch = 0;
    in.iteration_switch_2 = 0;
    in.zone_factor = 1.0;
    in.shear_region_share = 0.0;
    loads.slab_weight = 25.0 * in.slab_thickness;
  }

  int Run(int* governing = nullptr, double* utilisation = nullptr) {
    return Dst_Calc_EC2_Punching(f, 1, -1, &in, &loads, governing, utilisation);
  }
  // A new empty list and a fresh writer for a second run.
  void Fresh_List() {
    std::fclose(f);
    f = std::tmpfile();
    Reset_Oli_Writer();
  }
  int Silent() { return Dst_Calc_EC2_Punching(nullptr, 0, -1, &in, &loads, nullptr, nullptr); }

  // Hand values of the fixture's slab: interior square column c, depth d,
  // reinforcement as in both directions, C25/30, B500.
  double U1(double a) const { return 4.0 * 0.3 + 2.0 * kPi * a; }
  double K() const { return std::min(1.0 + std::sqrt(0.2 / in.depth), 2.0); }
  double Rho() const { return in.as_x / in.depth; }
  // v_Rd,c in N/mm² without normal stress (u0/d >= 4: no reduction).
  double V_Rd_C() const {
    const double v = 0.18 / kGammaC * K() * std::cbrt(100.0 * Rho() * 25.0);
    const double v_min = 0.0525 / kGammaC * std::pow(K(), 1.5) * std::sqrt(25.0);
    return std::max(v, v_min);
  }
  // The load that gives v_Ed (N/mm²) at 2d with beta 1.1.
  double Load_For(double v_ed) const { return v_ed * 1000.0 * U1(2.0 * in.depth) * in.depth / 1.1; }
};

TEST_F(EcDriverTest, CheckOfOneLoadCase) {
  const int i = Add_Load(600.0);
  Dst_Case_Check c;
  const double d = in.depth, a = 2.0 * d;
  Dst_Check_Load_Case(&c, &in, &loads, i, a, d);
  ASSERT_TRUE(c.perimeter);
  EXPECT_EQ(c.case_index, i);
  EXPECT_NEAR(c.perimeter->effective_length, U1(a), 1e-3);
  EXPECT_DOUBLE_EQ(c.beta, 1.1);
  EXPECT_NEAR(c.v_ed_crit, 1.1 * 600.0 / (U1(a) * d), 0.5);
  EXPECT_NEAR(c.resistance.v_rd_c, V_Rd_C() * 1000.0, 0.5);
  EXPECT_NEAR(c.v_rd_c_force, d * c.resistance.v_rd_c * c.perimeter->effective_length, 1e-9);
  // A flat slab carries V_Rd,c itself, even with a soil pressure left in
  // the load case from a ground slab.
  loads.rows[i].soil_pressure = 100.0;
  Dst_Check_Load_Case(&c, &in, &loads, i, a, d);
  EXPECT_DOUBLE_EQ(c.soil_deduction, 0.0);
  EXPECT_NEAR(c.carrying_capacity, c.v_rd_c_force, 1e-9);

  // A ground slab at a = d: the soil under the perimeter relieves the load.
  in.slab_kind = 1;
  Dst_Check_Load_Case(&c, &in, &loads, i, d, d);
  ASSERT_TRUE(c.perimeter);
  const double area = 0.09 + 4.0 * 0.3 * d + kPi * d * d;
  EXPECT_NEAR(c.soil_deduction, 100.0 * area, 0.05);
  EXPECT_NEAR(c.carrying_capacity, 600.0 * c.v_rd_c_force / (600.0 - c.soil_deduction), 1e-6);
}

TEST_F(EcDriverTest, FirstOfEqualUtilisationsGoverns) {
  const double v = Load_For(0.9 * V_Rd_C());
  Add_Load(v);
  Add_Load(v);
  int governing = -2;
  double utilisation = 0.0;
  EXPECT_EQ(Run(&governing, &utilisation), 0);
  EXPECT_EQ(governing, 0);
  EXPECT_NEAR(utilisation, 0.9, 2e-3);
  // Equal but for the last digits (as mirror-image cases come out of the
  // perimeter search): still the first; larger by 1e-5: the second.
  for (const auto& [factor, expected] : {std::pair{1.0 + 2e-7, 0}, std::pair{1.0 + 1e-5, 1}}) {
    Fresh_List();
    loads.rows[1].v_ed = v * factor;
    EXPECT_EQ(Run(&governing, &utilisation), 0);
    EXPECT_EQ(governing, expected) << factor;
  }
  loads.rows[1].v_ed = v;

  // A second case that needs reinforcement governs and is named.
  Fresh_List();
  loads.rows[1].v_ed = Load_For(1.2 * V_Rd_C());
  EXPECT_EQ(Run(&governing, &utilisation), 0);
  EXPECT_EQ(governing, 1);
  EXPECT_NEAR(utilisation, 1.2, 2e-3);
  EXPECT_TRUE(Has("Bemessung für maßgebendes Lastkollektiv 2")) << Text();
  EXPECT_NE(Bytes().find("\n#INCLUDE\n%PROJ%_drstlkm.OLI\n"), std::string::npos);
}

// The additional bars: the input's diameter where its spacing leaves 10 cm
// beside the existing bars, else the smallest larger bar that does; a
// spacing above s_max (NA 9.3.1.1(3): s_max = h between 150 and 250 mm) is
// laid at s_max; spacings rounded down to 0.5 cm. Bar areas: Ø6 0.283,
// Ø8 0.503, Ø10 0.785, Ø12 1.131, Ø14 1.539, Ø16 2.011, Ø20 3.142,
// Ø25 4.909, Ø28 6.158, Ø32 8.042 cm².
TEST(AdditionalBars, InputDiameterFirst) {
  constexpr int kPhi6 = 0;
  constexpr int kPhi10 = 2;
  struct Case {
    const char* what;
    double area_cm2, h;
    int input, index;
    double spacing_cm;
    bool capped, fits;
  } cases[] = {
      // Ø10: 0.785 / 5 = 15.7 -> 15.5 cm, though Ø12 would give 22.5.
      {"the input bar", 5.0, 0.30, kPhi10, kPhi10, 15.5, false, true},
      // Ø10: 0.785 / 7.85 = 10.0 cm exactly: still the input bar.
      {"the input bar at 10 cm", 7.85, 0.30, kPhi10, kPhi10, 10.0, false, true},
      // Ø10 7.1 cm; Ø12 1.131 / 11 = 10.28 -> 10.0.
      {"next larger bar", 11.0, 0.28, kPhi10, 3, 10.0, false, true},
      // Ø10 3.9, Ø12 5.7, Ø14 7.7; Ø16 2.011 / 19.92 = 10.09 -> 10.0.
      {"Ø16 for 19.92 cm²/m", 19.92, 0.28, kPhi10, 5, 10.0, false, true},
      // Ø16 9.1 cm; Ø20 3.142 / 22 = 14.28 -> 14.0, not the widest Ø25 22.0.
      {"smallest larger bar, not the widest", 22.0, 0.30, kPhi10, 6, 14.0, false, true},
      // Ø10 31.4 cm > 25: the input bar at s_max, not a smaller one.
      {"too wide: input bar at s_max", 2.5, 0.30, kPhi10, kPhi10, 25.0, true, true},
      // h = 0.18 m: s_max = 18 cm; Ø10 at 0.785 / 3.5 = 22.4 cm.
      {"thin slab: s_max = h", 3.5, 0.18, kPhi10, kPhi10, 18.0, true, true},
      // h = 0.10 m: s_max = 15 cm.
      {"below 150 mm", 1.0, 0.10, kPhi10, kPhi10, 15.0, true, true},
      // Ø6 0.283 / 2.9 = 9.8 cm; Ø8 0.503 / 2.9 = 17.3 cm > s_max = 15 cm.
      {"larger bar past s_max", 2.9, 0.15, kPhi6, 1, 15.0, true, true},
      // Ø32: 8.042 / 80 = 10.05 cm still fits; / 81 = 9.93 cm does not.
      {"largest bar at 10 cm", 80.0, 0.30, kPhi10, BEW_DIAMETER_COUNT - 1, 10.0, false, true},
      {"not in one layer", 81.0, 0.30, kPhi10, BEW_DIAMETER_COUNT - 1, 0.0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Dst_Additional_Bars b = Dst_Choose_Additional_Bars(c.area_cm2 * 1e-4, c.input, c.h);
    EXPECT_EQ(b.fits, c.fits);
    EXPECT_EQ(b.index, c.index);
    if (c.fits) {
      EXPECT_NEAR(b.spacing * 100.0, c.spacing_cm, 1e-9);
      EXPECT_EQ(b.capped, c.capped);
    }
  }
}

TEST_F(EcDriverTest, NoLoadedCaseWritesOnlyItsLine) {
  Add_Load(0.004);
  Add_Load(-0.004);
  int governing = 5;
  double utilisation = 5.0;
  EXPECT_EQ(Run(&governing, &utilisation), 0);
  EXPECT_EQ(governing, -1);
  EXPECT_EQ(utilisation, -1.0);
  const std::string text = Text();
  EXPECT_TRUE(Has("Aus der Stütze werden keine Durchstanzlasten eingeleitet. Nachweis entfällt."));
  for (const char* part : {"Einwirkung", "Durchstanzwiderstand", "Bemessung", "Mindest", "abhebend"})
    EXPECT_EQ(text.find(part), std::string::npos) << part;
  EXPECT_EQ(Oli_Get_Strip_Zeros(), 0);  // the caller's setting comes back
}

// A case whose column lifts the slab is named as not verified, and never
// checked as a downward load; with no other case nothing is verified.
TEST_F(EcDriverTest, UpliftIsNamedAndNotChecked) {
  Add_Load(0.004);
  Add_Load(-50.0);
  EXPECT_EQ(Run(), 0);
  std::string text = Text();
  EXPECT_TRUE(Has("Lastkollektiv 2: VEd = -50 kN < 0 (Zug in der Stütze) → nicht nachgewiesen"))
      << text;
  EXPECT_FALSE(Has("Lastkollektiv 1:")) << text;
  EXPECT_TRUE(Has("Aus der Stütze werden keine nach unten gerichteten Durchstanzlasten "
                  "eingeleitet."))
      << text;
  EXPECT_FALSE(Has("Nachweis entfällt")) << text;
  for (const char* part : {"Einwirkung", "Durchstanzwiderstand", "Bemessung"})
    EXPECT_EQ(text.find(part), std::string::npos) << part;

  // Beside a downward case: that one is verified, the uplift named.
  Fresh_List();
  loads.rows.clear();
  Add_Load(-50.0);
  Add_Load(Load_For(0.5 * V_Rd_C()));
  EXPECT_EQ(Run(), 0);
  text = Text();
  EXPECT_TRUE(Has("Lastkollektiv 1: VEd = -50 kN < 0 (Zug in der Stütze) → nicht nachgewiesen"))
      << text;
  EXPECT_TRUE(Has("Einwirkung im kritischen Rundschnitt")) << text;
}

// Maximum resistance exceeded: status -1 with its text, and the remedies;
// the depth they name makes the design pass, half a centimetre less not.
TEST_F(EcDriverTest, MaximumResistanceExceeded) {
  Add_Load(Load_For(2.0 * V_Rd_C()));
  EXPECT_EQ(Run(), -1);
  const double f_cd = kAlphaCC * 25000.0 / kGammaC, f_yd = 500000.0 / kGammaS;
  const double rho_max = std::min(0.02, 0.5 * f_cd / f_yd);
  EXPECT_TRUE(Has("Eine Bemessung durch zusätzliche Bewehrung ist nicht möglich!"));
  EXPECT_TRUE(Has("längsbewehrung von ρl,zug,max = " + Shown(rho_max, 4) +
                  " nicht zu gewährleisten."))
      << Text();
  EXPECT_TRUE(Has("Wie z.B. durch eine der folgenden Möglichkeiten:"));
  EXPECT_EQ(Dst_Get_EC_Pass_State().suggestion_guard, 0);

  const std::string text = Text();
  const std::size_t at = text.find("Nutzhöhe auf dm = ");
  ASSERT_NE(at, std::string::npos) << text;
  const double dm = std::atof(text.c_str() + at + std::string("Nutzhöhe auf dm = ").size()) / 100;
  ASSERT_GT(dm, in.depth);
  const Dst_Input_Record original = in;
  const auto raise = [&](double by) {
    in = original;
    in.depth += by;
    in.depth_1 += by;
    in.depth_2 += by;
    in.slab_thickness += by;
  };
  raise(dm - original.depth);
  EXPECT_EQ(Silent(), 0);
  raise(dm - original.depth - 0.005);
  EXPECT_NE(Silent(), 0);
}

// Under the recommended values ρl is bounded by 0.02 alone: the text names
// the limit the check used (0.02), not a material bound of 0.
TEST_F(EcDriverTest, MaximumResistanceExceededNamesTheUsedLimitUnderEachAnnex) {
  Dst_Set_NA_Recommended();
  Add_Load(Load_For(8.0 * V_Rd_C()));
  EXPECT_EQ(Run(), -1);
  // The renderer drops trailing zeros: 0.0200 and 0.02000 read 0.02.
  EXPECT_TRUE(Has("längsbewehrung von ρl,zug,max = 0.02 nicht zu gewährleisten.")) << Text();
  EXPECT_TRUE(Has("ρl,zug,max = 0.02\n")) << Text();
}

// When no depth helps, the bounded search says so.
TEST_F(EcDriverTest, RemedySearchByDepthIsBounded) {
  Add_Load(Load_For(0.5), -5000.0);  // a tension that no depth overcomes
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(Has("Auch eine um 100 cm größere mittl. statische Nutzhöhe")) << Text();
  EXPECT_FALSE(Has("Nutzhöhe auf dm ="));
}

// Bent-up bars whose reach leaves the outer perimeter overloaded: -2.
TEST_F(EcDriverTest, OuterPerimeterFailsWithBentUpBars) {
  in.bar_angle = 45.0;
  const double v_ed = 1.3 * V_Rd_C();
  Add_Load(Load_For(v_ed));
  EXPECT_EQ(Run(), -2);
  EXPECT_TRUE(Has("Aufgebogene Bewehrung"));
  EXPECT_TRUE(Has("Nachweis nicht erbracht!")) << Text();

  // A_sw,crit with f_ywd of inclined bars and d/s_r = 0.53; 12 mm bars,
  // split over the four sides.
  const double d = in.depth, u1 = U1(2.0 * d);
  const double a_sw = (v_ed - 0.75 * V_Rd_C()) * d * u1 /
                      (1.5 * 0.53 * 500.0 / kGammaS * std::sin(kPi / 4.0)) * 1e4;  // cm²
  const double bar = kPi / 4.0 * 1.2 * 1.2;
  const int per_side = static_cast<int>(std::ceil(a_sw / 4.0 / bar));
  EXPECT_TRUE(Has("gewählt: " + std::to_string(4 * per_side) + " Ø 12")) << Text();
  EXPECT_TRUE(Has("Asw = " + Shown(4 * per_side * bar, 2) + " cm²* > " + Shown(a_sw, 2) + " cm²"));
  EXPECT_TRUE(Has("je " + std::to_string(per_side) + " Ø 12 in x- und y-Richtung an jeder Seite"));
  EXPECT_TRUE(Has("bzw. von 12.5 bis 25 cm zur Lasteinleitung"));
}

// Bent-up bars of a ground slab under the German annex: A_sw,1+2 for the
// load less the soil inside the perimeter, the zone from 0.3d to 1.0d.
TEST_F(EcDriverTest, BentUpBarsOfAGroundSlab) {
  in.slab_kind = 1;
  in.bar_angle = 45.0;
  in.perimeter_iteration = 0;  // the perimeter at a fixed 1.0 d
  in.fixed_distance = 1.0;
  in.fixed_factor = 1.0;
  loads.own_weight_switch = 0;
  Add_Case(753.0, 0.0, 0.0, 50.0);
  Dst_Get_Notice_Switches().switch_2 = 0;
  EXPECT_EQ(Run(), -2);  // 1.5 d beyond the zone the slab is overloaded
  Dst_Get_Notice_Switches().switch_2 = 1;
  const double d = in.depth;
  const double dv = 50.0 * (0.09 + 4.0 * 0.3 * d + kPi * d * d);
  const double a_sw = 1.1 * (753.0 - dv) / (1.3 * 500000.0 / kGammaS * std::sin(kPi / 4.0));
  EXPECT_TRUE(Has("ΔVEd = " + Shown(dv / 50.0, 3) + "·50 = " + Shown(dv, 2) + " kN")) << Text();
  EXPECT_TRUE(Has("Asw,1+2 = 1.1·(753-" + Shown(dv, 2) + ")/(1.3·43.48·sin(45)) = " +
                  Shown(a_sw * 1e4, 2) + " cm²"));
  EXPECT_TRUE(Has("bzw. von 7.5 bis 25 cm zur Lasteinleitung"));
  EXPECT_TRUE(Has("(Abstand nach Vorgabe statt iterativer Ermittlung nach [")) << Text();
}

// A footing just larger than the column: every perimeter the search tries
// lies outside. (A footing 2 cm round it, 0.04 d, is checked at its edge:
// the search looks below 0.1 d down to 0.005 d = 2.5 mm.)
TEST_F(EcDriverTest, FootingWithoutPerimeterInsideReturnsMinus3AndDraws) {
  in.slab_kind = 2;
  Set_Depth(0.5);
  in.slab.x = {-0.151, 0.151, 0.151, -0.151};  // 1 mm around the 30 cm column
  in.slab.y = {-0.151, -0.151, 0.151, 0.151};
  Add_Load(800.0);
  int governing = 0;
  EXPECT_EQ(Run(&governing), -3);
  EXPECT_EQ(governing, -1);
  EXPECT_TRUE(Has("Der kritische Rundschnitt liegt außerhalb der Fundamentfläche → Nachweis "
                  "entfällt."))
      << Text();
  EXPECT_NE(Bytes().find("#SHOWGRAFIC"), std::string::npos);
}

// The perimeter search of one case done with single checks, each building
// its own perimeter: 20 distances from 2d down in steps of 0.1d, then 20 in
// steps of 0.005d from the best (or from the one before it when the larger
// neighbour lies there); the largest utilisation of the fine steps.
double Searched_Utilisation(const Dst_Input_Record& in, const Dst_Load_List& loads, int i) {
  const double d = in.depth;
  double u[20];
  int m = -1;
  double best = 0.0;
  for (int j = 0; j < 20; ++j) {
    Dst_Case_Check c;
    Dst_Check_Load_Case(&c, &in, &loads, i, 2.0 * d - j * 0.1 * d, d);
    u[j] = c.resistance.utilisation;
    if (u[j] >= best) best = u[j], m = j;
  }
  const auto at = [&](int j) { return j < 0 || j >= 20 ? 0.0 : u[j]; };
  const int s = m > 0 && at(m + 1) < at(m - 1) ? m - 1 : m;
  const double start = 2.0 * d - s * 0.1 * d;
  best = 0.0;
  for (int j = 0; j < 20; ++j) {
    Dst_Case_Check c;
    Dst_Check_Load_Case(&c, &in, &loads, i, start - j * 0.005 * d, d);
    best = std::max(best, c.resistance.utilisation);
  }
  return best;
}

// The perimeter search of ground slabs and footings builds each trial
// perimeter once for all load cases of a pass, and the perimeter and soil
// results are kept between runs: the governing utilisation is still the one
// that single checks give, and a run of another input between changes
// nothing. A footing checks the perimeters inside it; the ground slab's
// free edge cuts the farther ones, which are checked also without it.
TEST_F(EcDriverTest, SearchOfAListIsThatOfSingleChecks) {
  struct Setup {
    const char* what;
    int slab_kind;
    std::vector<double> x, y;
    int position;  // the ground slab's edge 0.45 m from the 0.30 m column, named
  };
  const Setup setups[] = {
      {"footing", 2, {-1.1, 1.1, 1.1, -1.1}, {-1.1, -1.1, 1.1, 1.1}, DST_POSITION_INTERIOR},
      {"ground slab near an edge", 1, {-0.6, 5.0, 5.0, -0.6}, {-5.0, -5.0, 5.0, 5.0},
       DST_POSITION_EDGE_X},
  };
  const double forces[][3] = {
      {1500.0, 0.0, 0.0}, {1200.0, 200.0, 0.0}, {1800.0, -150.0, 120.0}, {900.0, 0.0, -250.0}};
  for (const Setup& setup : setups) {
    SCOPED_TRACE(setup.what);
    in.slab_kind = setup.slab_kind;
    in.beta_mode = 1;
    Set_Depth(0.5);
    in.slab.x = setup.x;
    in.slab.y = setup.y;
    in.column_position = setup.position;
    in.edge_distance_x = 0.45;
    loads.rows.clear();
    loads.slab_weight = 25.0 * in.slab_thickness;
    for (const auto& v : forces) {
      Add_Case(v[0], 0.0, 0.0, 100.0);
      loads.rows.back().m_ed_x = v[1];
      loads.rows.back().m_ed_y = v[2];
    }
    const auto run = [&](const Dst_Input_Record& input, int* governing) {
      double utilisation = -1.0;
      Dst_Calc_EC2_Punching(nullptr, 0, -1, &input, &loads, governing, &utilisation);
      return utilisation;
    };

    int governing = -1;
    const double found = run(in, &governing);
    Dst_Reset_EC_Pass_State();
    double largest = -1.0;
    int first_largest = -1;
    for (int i = 0; i < loads.count(); ++i) {
      const double u = Searched_Utilisation(in, loads, i);
      if (u > largest) largest = u, first_largest = i;
    }
    EXPECT_GT(largest, 0.0);
    EXPECT_EQ(found, largest);
    EXPECT_EQ(governing, first_largest);

    Dst_Input_Record other = in;
    Dst_Set_Column_Shape(0, 0.0, 0.0, 0.35, 0.35, &other);
    other.edge_distance_x = 0.425;
    int other_governing = -1;
    EXPECT_NE(run(other, &other_governing), found);
    int again = -1;
    EXPECT_EQ(run(in, &again), found);
    EXPECT_EQ(again, governing);
  }
}

// A haunch with l_H = 1.4 h_H is checked outside only; with 1.8 h_H inside
// at 1.5 (d + h_H).
TEST_F(EcDriverTest, HaunchPasses) {
  in.haunch_kind = 1;
  in.haunch_shape = 0;
  in.haunch_value = 0.20;
  in.haunch_length = 1.4 * 0.20;
  Add_Load(400.0);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Has("lH = 28 cm < 30 cm = 1.5·hH → Nachweis nicht erforderlich.")) << Text();
  std::string text = Text();
  int intern = 0;
  for (std::size_t p = text.find("(intern)"); p != std::string::npos;
       p = text.find("(intern)", p + 1))
    ++intern;
  EXPECT_EQ(intern, 1);  // the heading of the inner check only
  EXPECT_TRUE(Has("Einwirkung im kritischen Rundschnitt (extern)"));

  Fresh_List();
  in.haunch_length = 1.8 * 0.20;
  EXPECT_EQ(Run(), 0);
  const double d_h = in.depth + 0.20;
  EXPECT_TRUE(Has("nach [1], NCI zu 6.4.2 (8), Nachweis im Abstand 1.5·(d+hH) erforderlich."))
      << Text();
  EXPECT_TRUE(Has("ar,1,int = 1.5·dH = " + Shown(150.0 * d_h, 1) + " cm → u1,int = " +
                  Shown(U1(1.5 * d_h), 2) + " m"))
      << Text();
  EXPECT_TRUE(Has("Einwirkung im kritischen Rundschnitt (extern)"));
}

// With l_H >= 2 h_H the check inside the haunch lies at 2 d_H = 2 (d + h_H)
// = 90 cm (d = 25, h_H = 20 cm) and takes the depth the slab has there: d_H
// inside a stepped haunch, d + h_H (1 - a/l_H) inside a sloped one, d beyond
// either. v_Ed = 1.1 V / (u1 d) with u1 = 4 c + 2 π a, and v_Rd,c at that d:
// k = 1 + sqrt(200/d), ρl = a_s/d, C_Rd,c = 0.18/1.5, reduced by
// (0.1 u0/d + 0.6) for u0/d < 4, at least v_min; no factor 2d/a. u0/d
// compares the column with the slab at its face: u0/d_H = 1.2/0.45 = 2.67,
// C_Rd,c = 0.12 (0.267 + 0.6) = 0.104 in every case. A section beyond the
// haunch is headed so.
TEST_F(EcDriverTest, HaunchInnerCheckAtTheDepthOfItsSection) {
  const struct {
    const char* what;
    int shape;
    double l_h, d;
    std::vector<std::string> lines;
  } cases[] = {
      {"stepped, inside", 0, 1.00, 0.45,
       {"ar,1,int = 90 cm < lH = 100 cm: Rundschnitt in der Verstärkung → d = dH = 45 cm"}},
      {"stepped, beyond", 0, 0.50, 0.25,
       {"ar,1,int = 90 cm > lH = 50 cm: Rundschnitt 40 cm außerhalb der Verstärkung → d = 25 cm"}},
      {"sloped, inside", 1, 1.20, 0.30,
       {"ar,1,int = 90 cm < lH = 120 cm: Rundschnitt in der geneigten Verstärkung",
        "d = 25 + 20·(1 - 90/120) = 30 cm"}},
      {"sloped, beyond", 1, 0.80, 0.25,
       {"ar,1,int = 90 cm > lH = 80 cm: Rundschnitt 10 cm außerhalb der Verstärkung → d = 25 cm"}},
  };
  in.haunch_kind = 1;
  in.haunch_value = 0.20;
  Add_Load(600.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh_List();
    in.haunch_shape = c.shape;
    in.haunch_length = c.l_h;
    EXPECT_EQ(Run(), 0);
    const std::string text = Text();
    const bool beyond = c.d == 0.25;
    const std::size_t inner =
        text.find(beyond ? "Nachweis gegen Durchstanzen (intern, außerhalb der Verstärkung)"
                         : "Nachweis gegen Durchstanzen innerhalb der Verstärkung (intern)");
    const std::size_t outer = text.find("Verstärkung (extern)");
    ASSERT_NE(inner, std::string::npos) << text;
    ASSERT_NE(outer, std::string::npos) << text;
    const std::string pass = text.substr(inner, outer - inner);
    EXPECT_NE(pass.find("dH = 25 + 20 = 45 cm"), std::string::npos) << pass;
    EXPECT_NE(pass.find("ar,1,int = 2·dH = 90 cm → u1,int = " + Shown(U1(0.9), 2) + " m"),
              std::string::npos)
        << pass;
    for (const std::string& line : c.lines)
      EXPECT_NE(pass.find(line), std::string::npos) << line << "\n" << pass;

    const double d = c.d;
    const double v_ed = 1.1 * 600.0 / (U1(0.9) * d) / 1000.0;
    const double k = std::min(1.0 + std::sqrt(0.2 / d), 2.0);
    const double u0_d = 1.2 / 0.45;
    EXPECT_NE(pass.find("(0.1·2.67 + 0.6) = 0.104"), std::string::npos) << pass;
    const double c_rd_c = u0_d < 4.0 - 1e-9 ? std::max(0.12 * (0.1 * u0_d + 0.6), 0.1) : 0.12;
    const double v_rd_c = std::max(c_rd_c * k * std::cbrt(100.0 * 0.0015 / d * 25.0),
                                   0.0525 / kGammaC * std::pow(k, 1.5) * 5.0);
    EXPECT_NE(pass.find("k = 1 + sqrt(200/" + Shown(d * 1000.0, 0) + ")"), std::string::npos)
        << pass;
    EXPECT_NE(pass.find(Shown(v_ed, 3) + " N/mm² < " + Shown(v_rd_c, 3) +
                        " N/mm² → keine zusätzliche Bewehrung erforderlich"),
              std::string::npos)
        << Shown(v_ed, 3) << " " << Shown(v_rd_c, 3) << "\n" << pass;
  }
}

// The relation printed between l_H and the limits 1.5 h_H and 2 h_H (h_H =
// 20 cm) is the one that holds for the printed values; the rule compares at
// whole centimetres, so 39.7 cm counts as 40.
TEST_F(EcDriverTest, HaunchLengthRelationAsPrinted) {
  in.haunch_kind = 1;
  in.haunch_shape = 0;
  in.haunch_value = 0.20;
  Add_Load(400.0);
  const struct {
    double l_h;
    const char* line;
  } cases[] = {
      {0.30, "1.5·hH = 30 cm = lH = 30 cm < 2·hH = 40 cm"},
      {0.35, "1.5·hH = 30 cm < lH = 35 cm < 2·hH = 40 cm"},
      {0.40, "lH = 40 cm = 2·hH = 40 cm → Nachweis im Abstand 2·(d+hH) erforderlich."},
      {0.397, "lH = 39.7 cm ≈ 2·hH = 40 cm → Nachweis im Abstand 2·(d+hH) erforderlich."},
      {0.50, "lH = 50 cm > 2·hH = 40 cm → Nachweis im Abstand 2·(d+hH) erforderlich."},
  };
  for (const auto& c : cases) {
    Fresh_List();
    in.haunch_length = c.l_h;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Has(c.line)) << c.line << "\n" << Text();
  }
}

TEST_F(EcDriverTest, MinimumThicknessNoteForStirrups) {
  Set_Depth(0.14);
  in.slab_thickness = 0.18;
  in.as_x = in.as_y = 0.0012;
  Add_Load(Load_For(1.2 * V_Rd_C()));
  // The stirrups do not verify a slab too thin for them.
  EXPECT_EQ(Run(), DST_EC2_BELOW_MIN_THICKNESS);
  EXPECT_TRUE(Has("von Bügelbewehrung 20 cm. Die vorhandene Plattendicke beträgt aber nur 18 cm < "
                  "20 cm!"))
      << Text();
  EXPECT_TRUE(Has("h = 18 cm < 20 cm (Mindestdicke für Bügelbewehrung) → Nachweis nicht erbracht!"))
      << Text();
  EXPECT_TRUE(Has("Die Plattendicke ist auf mindestens h = 20 cm zu erhöhen.")) << Text();

  Fresh_List();
  in.slab_thickness = 0.20;
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(Has("Mindestdicke"));
  EXPECT_FALSE(Has("nicht erbracht"));
  EXPECT_TRUE(Has("→ Nachweis erbracht")) << Text();
}

// A tension that leaves the outer perimeter without resistance: no number
// of rows suffices. The driver fails, the frame prints the reason under its
// abort line and the dispatcher reports the failure.
class EcDriverFailure : public EcDriverTest {
 protected:
  void SetUp() override {
    EcDriverTest::SetUp();
    Set_Bauteilkennung((dir / "POS").c_str());
    Dst_Build_File_Names(1, 0);
    Dst_Set_Refresh_Mode(0);
    Add_Load(Load_For(0.2), -4000.0);
  }
  void TearDown() override {
    Dst_Set_Calc_Functions(nullptr, nullptr);
    EcDriverTest::TearDown();
  }
  Test_Temp_Dir dir;
};

TEST_F(EcDriverFailure, RowsThatCannotBeDesignedFailTheCalculation) {
  EXPECT_EQ(Run(), DST_EC2_ROWS_NOT_DESIGNED);
  EXPECT_EQ(Dst_Get_Row_Design().designed, 0);
  EXPECT_TRUE(Has("Bemessung von Durchstanzbewehrung nicht möglich.")) << Text();
  ASSERT_EQ(Oli_Count_Messages(2), 1);
  EXPECT_EQ(std::string(Oli_Get_Message(2, 0)),
            Cp("Bemessung von Durchstanzbewehrung nicht möglich."));
  // A silent run adds nothing to the list.
  Oli_Clear_Message_List(2);
  EXPECT_EQ(Silent(), DST_EC2_ROWS_NOT_DESIGNED);
  EXPECT_EQ(Oli_Count_Messages(2), 0);

  Dst_Get_Input() = in;
  Dst_Get_Loads() = loads;
  Dst_Set_Calc_Functions(Dst_Run_EC2_Verification, nullptr);
  Dst_Set_Norm_Choice(DST_NORM_EC2);
  EXPECT_EQ(Dst_Run_Calculation(), 1);
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(dir.Read("POS_01.OLI"), &doc));
  const std::string report = Oli_View_Render_Text(doc, nullptr);
  const std::size_t abort =
      report.find("Abbruch der Berechnung nach folgendem Fehler im Bemessungsprozeß:");
  ASSERT_NE(abort, std::string::npos) << report;
  EXPECT_NE(report.find("Bemessung von Durchstanzbewehrung nicht möglich.", abort),
            std::string::npos);
}

// A flat slab whose loaded area is a line (0.3 m by 2 um, its corners merge
// in the perimeter's build): no perimeter, and the calculation fails with
// its own message, never with the footing's "outside the footing". The
// input's bounds refuse such a column; the driver does not rely on them.
TEST_F(EcDriverTest, FlatSlabWithoutAPerimeterFailsTheCalculation) {
  Dst_Set_Column_Shape(0, 0.0, 0.0, 0.3, 2e-6, &in);
  Add_Load(500.0);
  Oli_Clear_Message_List(2);
  EXPECT_EQ(Run(), DST_EC2_NO_PERIMETER);
  EXPECT_FALSE(Has("Fundamentfläche")) << Text();
  ASSERT_EQ(Oli_Count_Messages(2), 1);
  EXPECT_EQ(std::string(Oli_Get_Message(2, 0)),
            Cp("Um die Lasteinleitungsfläche ist kein kritischer Rundschnitt zu bilden: kein "
               "Durchstanznachweis möglich"));
  Oli_Clear_Message_List(2);
}

// Every example through the report frame with this driver: the complete
// report parses, every drawing renders as a picture, and the examples whose
// load exceeds the maximum resistance say so and name their remedies.
class EveryExample : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Set_Bauteilkennung((dir / "POS").c_str());
    Dst_Build_File_Names(1, 0);
    Dst_Set_Refresh_Mode(0);
  }
  Test_Temp_Dir dir;
};

TEST_F(EveryExample, WritesItsCompleteReport) {
  const struct {
    const char* file;
    int status;
  } examples[] = {
      {"interior_column_01.INP", 0}, {"edge_column_01.INP", 0},  {"corner_column_01.INP", -1},
      {"circular_column_01.INP", 0}, {"wall_end_01.INP", -1},    {"wall_corner_01.INP", -1},
      {"short_haunch_01.INP", 0},    {"long_haunch_01.INP", 0},  {"ground_slab_01.INP", 0},
      {"single_footing_01.INP", 0},  {"openings_01.INP", 0},     {"load_cases_01.INP", 0},
  };
  for (const auto& e : examples) {
    SCOPED_TRACE(e.file);
    ASSERT_NO_FATAL_FAILURE(Load_Example(e.file));
    EXPECT_EQ(Dst_Run_EC2_Verification(), e.status);

    Oli_View_Document doc;
    ASSERT_TRUE(Oli_View_Read(dir.Read("POS_01.OLI"), &doc));
    for (const std::string& error : doc.errors) ADD_FAILURE() << error;
    const std::string text = Oli_View_Render_Text(doc, nullptr);
    for (const char* part : {"Einwirkung im kritischen Rundschnitt",
                             "Durchstanzwiderstand im kritischen Rundschnitt",
                             "Literatur und Normen"})
      EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(text.find("Abbruch der Berechnung"), std::string::npos);
    // The list of all load cases is the host's: included where the report
    // names the governing case.
    const bool included =
        Dst_Get_Loads().count() > 1 && text.find("Bemessung für") != std::string::npos;
    EXPECT_EQ(dir.Read("POS_01.OLI").find("\n#INCLUDE\n%PROJ%_drstlkm.OLI\n") != std::string::npos,
              included);
    // A ground slab or footing names the rule that placed its critical
    // perimeter (searched, as the annex switch of the input is not applied).
    EXPECT_EQ(text.find("je Lastkollektiv iterativ mit der größten Ausnutzung") != std::string::npos,
              Dst_Get_Input().slab_kind != 0);
    if (e.status == -1) {
      EXPECT_NE(text.find("maximaler Durchstanzwiderstand überschritten"), std::string::npos);
      EXPECT_NE(text.find("Nutzhöhe auf dm = "), std::string::npos);
    } else {
      EXPECT_NE(text.find("Mindestlängsbewehrung zur Sicherstellung"), std::string::npos);
    }
    int pictures = 0;
    for (const Oli_View_Block& b : doc.blocks) {
      if (b.kind != Oli_View_Kind::Graphic) continue;
      const std::string svg = Oli_Svg_Render_Block(b);
      EXPECT_NE(svg.find("<svg"), std::string::npos);
      ++pictures;
    }
    EXPECT_GE(pictures, 3);  // plan, elevation and the perimeters at least
  }
}

// The added bars of the edge and the interior column examples (input Ø 10,
// h = 28 cm, s_max = 25 cm): Ø 10 where its spacing reaches 10 cm, else the
// smallest larger bar that does. Edge column 6.12 cm²/m: Ø 10 at 0.785/6.12
// = 12.8 -> 12.5 cm. Interior column 19.92 cm²/m: Ø 10 3.9, Ø 12 5.7, Ø 14
// 7.7 cm, Ø 16 2.011/19.92 = 10.1 -> 10 cm.
TEST_F(EveryExample, AddedBarsTakeTheInputDiameterFirst) {
  const struct {
    const char* file;
    std::vector<std::string> lines;
    bool input_bar;
  } examples[] = {
      // v_Ed = 1.051 N/mm² above v_Rd,max = 1.4 v_Rd,c: the ratio is raised until
      // v_Rd,c = 1.051/1.4 = 0.75 N/mm², shown before A_sw,crit takes it; the
      // bars reach the outer perimeter, l_w,out = 105 + 1.5·21 = 136.5 cm.
      {"edge_column_01.INP",
       {"vRd,c (ρl,zug = 0.0106) = 0.75 N/mm²\n", "Asw,crit = (1.051-0.75·0.75)",
        "Zugbewehrung bis zum äußeren Rundschnitt (lw,out = *136.5 cm* von der Lasteinleitung) "
        "zu erhöhen:",
        "x-Richtung: *Δasx,zug,erf = 6.12 cm²/m*", "y-Richtung: *Δasy,zug,erf = 6.12 cm²/m*",
        "*x-Richtung: Ø 10 mit s ≤ 12.5 cm*", "*y-Richtung: Ø 10 mit s ≤ 12.5 cm*"},
       true},
      {"interior_column_01.INP",
       {"x-Richtung: *Δasx,zug,erf = 19.92 cm²/m*", "y-Richtung: *Δasy,zug,erf = 19.92 cm²/m*",
        "*x-Richtung: Ø 16 mit s ≤ 10 cm*\n          (Ø 10 der Eingabe ergäbe s = 3.5 cm)",
        "*y-Richtung: Ø 16 mit s ≤ 10 cm*\n          (Ø 10 der Eingabe ergäbe s = 3.5 cm)"},
       false},
  };
  for (const auto& e : examples) {
    SCOPED_TRACE(e.file);
    ASSERT_NO_FATAL_FAILURE(Load_Example(e.file));
    EXPECT_EQ(Dst_Run_EC2_Verification(), 0);
    Oli_View_Document doc;
    ASSERT_TRUE(Oli_View_Read(dir.Read("POS_01.OLI"), &doc));
    const std::string text = Oli_View_Render_Text(doc, nullptr);
    for (const std::string& line : e.lines)
      EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("der Eingabe ergäbe") == std::string::npos, e.input_bar);
  }
}

TEST_F(EcDriverTest, EdgeNoticeKeepsTheCallersMessageList) {
  in.beta_mode = 0;
  in.column_position = 1;
  Add_Load(100.0);
  loads.rows[0].m_ed_x = 0.3 * 100.0 * 1.2;  // e/c = 1.2 about x for b = 0.3
  Msg_Set_Mode(2);
  const int list = Msg_Open_List();
  ASSERT_GE(list, 0);
  Dst_Get_Notice_Switches().switch_1 = 1;
  ::testing::internal::CaptureStderr();
  Dst_Notice_Edge_Eccentricity(0.3, 0.3, &in, &loads);
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("NA-DEUTSCHLAND, NDP zu 6.4.3 (6)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("e/c = 1.20"), std::string::npos);
  EXPECT_EQ(Msg_Get_Mode(), 2);
  EXPECT_EQ(Msg_Get_Current_List(), list);
  EXPECT_EQ(Msg_Get_List_Count(list), 0);

  loads.rows[0].m_ed_x = 0.3 * 100.0 * 1.19;
  ::testing::internal::CaptureStderr();
  Dst_Notice_Edge_Eccentricity(0.3, 0.3, &in, &loads);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  Msg_Close_List(list);
}

// The example of an interior column against the hand calculation: 45 x 45
// cm, h = 28 cm, d = 23 cm, C30/37, B500B, 20.11 cm²/m both ways, V_Ed =
// 850 kN, beta = 1.10 of Bild 6.21 for an interior column.
class InteriorColumnExample : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Dst_Set_Default_Data(&input, &loads);
    const std::string file = std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP";
    FILE* stream = std::fopen(file.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(Dst_Read_Input_File(stream, &input, &loads), 0);
    std::fclose(stream);
    loads.slab_weight = 25.0 * input.slab_thickness;
    input.annex_rule_switch = 0;
    Dst_Reset_EC_Pass_State();
  }
  bool Has(const std::string& utf8) { return Text().find(utf8) != std::string::npos; }

  // The hand calculation.
  const double d = 0.23, c = 0.45, v = 850.0, beta = 1.10;
  const double u1 = 4.0 * c + 2.0 * kPi * 2.0 * d;
  const double v_ed = beta * v / (u1 * d) / 1000.0;  // N/mm²
  const double k = std::min(1.0 + std::sqrt(200.0 / 230.0), 2.0);
  const double rho = 0.002011 / d;  // below 0.5 f_cd/f_yd = 0.0196
  const double c_rd_c = 0.18 / 1.5;  // u0/d = 7.8 >= 4: no reduction
  const double v_rd_c_raw = c_rd_c * k * std::cbrt(100.0 * rho * 30.0);
  const double v_min = 0.0525 / 1.5 * std::pow(k, 1.5) * std::sqrt(30.0);
  const double v_rd_c = std::max(v_rd_c_raw, v_min);
};

TEST_F(InteriorColumnExample, ReportMatchesTheHandCalculation) {
  ASSERT_NEAR(input.depth, d, 1e-12);
  int governing = -1;
  double utilisation = 0.0;
  EXPECT_EQ(Dst_Calc_EC2_Punching(f, 1, -1, &input, &loads, &governing, &utilisation), 0);
  EXPECT_EQ(governing, 0);
  EXPECT_NEAR(utilisation, v_ed / v_rd_c, 1e-6);

  EXPECT_TRUE(Has("ar,1 = 2·d = 46 cm → u1 = " + Shown(u1, 2) + " m")) << Text();
  EXPECT_TRUE(Has("Innenstütze → β = 1.1"));
  EXPECT_TRUE(Has("*" + Shown(v_ed, 3) + "*"));  // v_Ed,crit, marked in its table
  EXPECT_TRUE(Has("k = 1 + sqrt(200/230) = " + Shown(k, 2) + " < 2"));
  EXPECT_TRUE(Has("vmin = 0.0525/1.5·" + Shown(k, 2) + "^(3/2)·30^(0.5) = " + Shown(v_min, 3) +
                  " N/mm²"));
  EXPECT_TRUE(Has("vRd,c = 0.12·" + Shown(k, 2) + "·(100·" + Shown(rho, 5) +
                  "·30)^(1/3) = " + Shown(v_rd_c, 3) + " N/mm² > " + Shown(v_min, 3) + " N/mm²"))
      << Text();

  // "Durchstanzbewehrung möglichst vermeiden": v_Rd,c at the largest ratio
  // min(0.02, 0.5 f_cd/f_yd) = 0.01955 carries v_Ed; the ratio that makes
  // v_Rd,c reach v_Ed, why no reinforcement follows, and the bars that add
  // the ratio within 3d = 69 cm, the band said once.
  const double rho_max = 0.5 * 17.0 / (500.0 / 1.15);
  EXPECT_TRUE(Has("vRd,c (ρl,zug,max = 0.01955) = " +
                  Shown(c_rd_c * k * std::cbrt(100.0 * rho_max * 30.0), 3) + " N/mm²"))
      << Text();
  const double rho_req = std::pow(v_ed / (c_rd_c * k), 3.0) / (100.0 * 30.0);
  EXPECT_TRUE(Says("Erhöhung der Zuglängsbewehrung auf ρl,zug = " + Shown(rho_req, 4)));
  EXPECT_TRUE(Has("→ keine Durchstanzbewehrung, da vRd,c = vEd,crit "
                  "(\"Durchstanzbewehrung möglichst vermeiden\")"));
  EXPECT_TRUE(Says("x-Richtung: Δasx,zug,erf = " + Shown(d * (rho_req - rho) * 1e4, 2)));
  EXPECT_TRUE(Has("Zugbewehrung bis zum Abstand 3d = 3·23 = *69 cm* von der Lasteinleitung zu "
                  "erhöhen:"));
  EXPECT_FALSE(Has("Diese ist bis zum Abstand"));

  // Minimum moments 0.125 V_Ed over 0.3 l, progressive collapse V_Ed/1.4/f_yk.
  EXPECT_TRUE(Has("oben   x         0.125  " + Shown(0.125 * v, 2)));
  // The 1 m strip at d = 23 cm, h = 28 cm: parabola-rectangle with f_cd =
  // 17 N/mm², B500 rising to 1.05 f_yd at 25 ‰; m = 106.25 kNm/m gives
  // ε_s = 18.9 ‰, σ_s = 450.7 N/mm², x/d = 0.156 and A_s = 10.96 cm²/m
  // (11.36 with a flat steel branch).
  EXPECT_TRUE(Has("oben   x         0.125  106.25   10.96")) << Text();
  EXPECT_TRUE(Has("oben   y         0.125  106.25   10.96"));
  EXPECT_TRUE(Has("*= " + Shown(v / 1.4 / 500000.0 * 1e4, 2) + " cm²*"));
}

// A raise smaller than the fourth decimal of ρ still gets its bars: the load
// is set so that ρ_req = ρ + 3·10⁻⁵ (v_Ed 0.1 % above v_Rd,c), which adds
// d·3·10⁻⁵ = 0.069 cm²/m in each direction.
// A length in m keeps its two decimals where it rounds to a whole number,
// as the other reports print it: a column of 52.675 cm gives u1 = 4 c +
// 4 pi d = 2.107 + 2.890 = 4.997 m, printed 5.00 m (not 5 m); the other
// numbers of the line are stripped as ever.
TEST_F(InteriorColumnExample, PerimeterLengthKeepsItsDecimalsWhereItRoundsToAWholeNumber) {
  const double b = 0.52675;
  Dst_Set_Column_Shape(DST_COLUMN_RECT, 0.0, 0.0, b, b, &input);
  ASSERT_NEAR(4.0 * b + 4.0 * kPi * d, 4.997, 5e-4);
  Dst_Calc_EC2_Punching(f, 1, -1, &input, &loads, nullptr, nullptr);
  EXPECT_TRUE(Has("ar,1 = 2·d = 46 cm → u1 = 5.00 m")) << Text();
}

TEST_F(InteriorColumnExample, SmallRaiseOfTheRatioIsDesigned) {
  const double rho_req = rho + 3e-5;
  const double v_ed_req = c_rd_c * k * std::cbrt(100.0 * rho_req * 30.0);
  loads.rows[0].v_ed = v_ed_req * 1000.0 * u1 * d / beta;
  EXPECT_EQ(Dst_Calc_EC2_Punching(f, 1, -1, &input, &loads, nullptr, nullptr), 0);
  EXPECT_TRUE(Says("Erhöhung der Zuglängsbewehrung auf ρl,zug = " + Shown(rho_req, 4))) << Text();
  EXPECT_TRUE(Has("Zusätzliche Zuglängsbewehrung"));
  EXPECT_TRUE(Says("mittleren Bewehrungsgrad ρl,zug = " + Shown(rho_req, 4)));
  EXPECT_TRUE(Says("x-Richtung: Δasx,zug,erf = 0.07 cm²/m"));
  EXPECT_TRUE(Says("y-Richtung: Δasy,zug,erf = 0.07 cm²/m"));
}

// The bars that raise the ratio are asked for where the required ratio lies
// above the given one by what shows at 5 decimals. A ground slab checked at
// the fixed distance a = 0.5 d (v_Rd,c times 2d/a = 4) with 12 cm²/m and
// C20/25, where the least load that v_Rd,c no longer carries (by 0.0005
// N/mm² at 3 decimals) asks for less than 0.5·10⁻⁵ more: v_Ed 0.00052 N/mm²
// above v_Rd,c asks for ρ + 0.48·10⁻⁵ (0.00000 more at 5 decimals, no bars),
// 0.0006 N/mm² above for ρ + 0.56·10⁻⁵ (0.00001 more: bars).
TEST_F(InteriorColumnExample, RatioRaisedOnlyWhereItShowsAtFiveDecimals) {
  input.slab_kind = DST_SLAB_GROUND;
  input.perimeter_iteration = 0;
  input.fixed_distance = 0.5;
  input.fixed_factor = 0.0;
  input.concrete.fck = 20000.0;
  input.as_x = input.as_y = 0.0012;
  input.min_reinforcement = 0;
  loads.rows.resize(1);
  loads.rows[0].m_ed_x = loads.rows[0].m_ed_y = 0.0;
  loads.rows[0].soil_pressure = 0.0;
  loads.own_weight_switch = 0;
  const double a = 0.5 * d;
  const std::unique_ptr<Rs_Contour> p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, a, d);
  ASSERT_NE(p, nullptr);
  const Dst_Punching_Result rest =
      Dst_Calc_Punching_Resistance(nullptr, &input, d, p.get(), 0.0, 0, 0.0);
  const double rho_given = 0.0012 / d;
  const double beta_fixed = Dst_Beta_Bild_6_21(nullptr, input.column_kind, input.column_position);
  for (const double above : {0.52, 0.6}) {  // kN/m²
    SCOPED_TRACE(above);
    const double v_ed = rest.v_rd_c + above;
    const Dst_Punching_Result r =
        Dst_Calc_Punching_Resistance(nullptr, &input, d, p.get(), v_ed, 0, 0.0);
    ASSERT_EQ(r.ratio_raised, 1);
    // What the rounding decides: the raise against 0.5·10⁻⁵.
    ASSERT_EQ(r.required_rho - rho_given > 0.5e-5, above > 0.55);
    ASSERT_LT(std::fabs(r.required_rho - rho_given - 0.5e-5), 0.1e-5);
    loads.rows[0].v_ed = v_ed * p->effective_length * d / beta_fixed;
    const std::size_t from = Bytes().size();
    EXPECT_EQ(Dst_Calc_EC2_Punching(f, 1, -1, &input, &loads, nullptr, nullptr), 0);
    const std::string report = Bytes().substr(from);
    EXPECT_NE(report.find(Cp("Erhöhung der Zuglängsbewehrung")), std::string::npos);
    EXPECT_EQ(report.find(Cp("Zusätzliche Zuglängsbewehrung")) != std::string::npos,
              above > 0.55);
  }
}

TEST_F(InteriorColumnExample, StirrupRowsMatchTheHandCalculation) {
  input.avoid_punching_reinforcement = 0;
  EXPECT_EQ(Dst_Calc_EC2_Punching(f, 1, -1, &input, &loads, nullptr, nullptr), 0);
  // A_sw,crit = (v_Ed - 0.75 v_Rd,c) s_r u1 / (1.5 f_ywd,ef), s_r = 0.75 d.
  const double f_ywd_ef = std::min(500.0 / 1.15, 250.0 + 0.25 * 230.0);
  const double a_sw_crit = (v_ed - 0.75 * v_rd_c) * 0.75 * d * u1 / (1.5 * f_ywd_ef) * 1e4;
  EXPECT_TRUE(Has("= " + Shown(a_sw_crit, 2) + " cm²")) << Text();

  // Rows at 0.5d, then 0.75d apart, at least two, until v_Ed,out at 1.5d
  // outside the last row stays below v_Rd,c,out = 0.10 k (100 rho f_ck)^1/3.
  const double v_rd_c_out = std::max(0.15 / 1.5 * k * std::cbrt(100.0 * rho * 30.0), v_min);
  int rows = 0;
  for (int n = 2; n <= 20 && rows == 0; ++n) {
    const double a_out = 0.5 * d + (n - 1) * 0.75 * d + 1.5 * d;
    const double v_out = beta * v / ((4.0 * c + 2.0 * kPi * a_out) * d) / 1000.0;
    if (v_out <= v_rd_c_out) rows = n;
  }
  const Dst_Row_Design& design = Dst_Get_Row_Design();
  EXPECT_EQ(design.count, rows);
  EXPECT_EQ(design.designed, 1);
  EXPECT_NEAR(design.rows[0].distance, 0.5 * d, 1e-9);
  EXPECT_NEAR(design.rows[0].a_sw_erf * 1e4, 2.5 * a_sw_crit, 0.01);
  EXPECT_NEAR(design.rows[1].a_sw_erf * 1e4, 1.4 * a_sw_crit, 0.01);
  EXPECT_TRUE(Has("Nachweis erbracht"));
}

}  // namespace
