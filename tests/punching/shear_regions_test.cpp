// The shear regions beside wall ends and corners, against hand calculations
// after DIN EN 1992-1-1 6.2 with the German annex for the default slab:
// C25/30, B500, h = 25 cm, d = 20 cm, so c_nom = 4.5 cm, k = 2.0,
// f_cd = 0.85 · 25 / 1.5 = 14.17 N/mm², and with a_s = 20 cm²/m
// ρl = 0.01: v_Rd,c = 0.15/1.5 · 2 · (100 · 0.01 · 25)^(1/3) · 200 mm
// = 116.96 kN/m (v_min = 0.0525/1.5 · 2^1.5 · 5^1 = 0.495 N/mm² is less);
// z = d - c_nom - 30 mm = 12.5 cm (below 0.9 d).
#include "punching/shear_regions.h"

#include <cmath>
#include <numbers>

#include "design_fixture.h"
#include "material/stbmat.h"

namespace {

constexpr double kAs = 0.002;  // 20 cm²/m
constexpr double kVRdc = 116.96070952851463;

class ShearRegions : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Dst_Reset_Shear_Regions();
    input.shear_region_share = 0.5;
    Add_Case(500.0);
  }
  // v_Ed,Quer = share · v_Ed,crit · d with the share 0.5 and d = 0.2 m.
  int Check(int region, double v_ed_quer, double sigma = 0.0) {
    return Dst_Calc_Shear_Region_EC2(region, &input, &loads, v_ed_quer / 0.2, 0.2, sigma, kAs);
  }
  const Dst_Shear_Region_Results& R() { return Dst_Get_Shear_Region_Results(); }
};

TEST_F(ShearRegions, ResetPresetsEveryRegion) {
  Check(0, 100.0);
  Dst_Reset_Shear_Regions();
  for (int i = 0; i < DST_SHEAR_REGIONS; ++i) {
    EXPECT_EQ(R().computed[i], 0);
    EXPECT_EQ(R().v_rd_c[i], -1.0);
    EXPECT_EQ(R().theta_chosen[i], -1.0);
    EXPECT_EQ(R().eta1[i], 1.0);
    EXPECT_EQ(R().d[i], 0.0);
  }
  EXPECT_EQ(R().report_switch, 1);
  EXPECT_EQ(R().note_switch, 1);
}

// V_R = η1 · z · 75 · f_cd / 10000 with z = min(0.9 d, d - 2 c_nom) = 11 cm:
// 1168.75 kN/m, 0.3 V_R = 350.625 kN/m; θ is the first whole degree with
// 350.625 / (tan θ + cot θ) > V.
TEST_F(ShearRegions, StrutAngleSearch) {
  const double f_cd = 0.85 * 25000.0 / 1.5;
  struct Case {
    double v, theta;
  } cases[] = {
      {5.0, 1.0},     // 350.625 / 57.31 = 6.12
      {8.0, 2.0},     // at 1° 6.12, at 2° 12.2
      {100.0, 18.0},  // sin 2θ > 0.5704: 2θ > 34.8°
      {150.0, 30.0},  // sin 2θ > 0.8556
      {175.3, 45.0},  // 350.625 / 2 = 175.31
      {175.4, 0.0},   // not even at 45°, so none up to 60°
  };
  for (const Case& c : cases) EXPECT_EQ(Dst_Find_Strut_Angle(c.v, 1.0, f_cd, 11.0), c.theta) << c.v;
  // η1 scales V_R: lightweight concrete of 1800 kg/m³, η1 = 0.8909.
  EXPECT_EQ(Dst_Find_Strut_Angle(175.3, 0.4 + 0.6 * 1800.0 / 2200.0, f_cd, 11.0), 0.0);
}

TEST_F(ShearRegions, RegionWithoutShearReinforcement) {
  ASSERT_EQ(Check(0, 100.0), 0);
  const auto& r = R();
  EXPECT_EQ(r.computed[0], 1);
  EXPECT_NEAR(r.v_ed_quer[0], 100.0, 1e-9);
  EXPECT_NEAR(r.v_rd_c[0], kVRdc, 0.01);
  EXPECT_NEAR(r.d[0], 0.20, 1e-12);
  EXPECT_NEAR(r.c_nom[0], 0.045, 1e-12);
  EXPECT_NEAR(r.rho_l[0], 0.01, 1e-12);
  EXPECT_NEAR(r.z[0], 0.125, 1e-9);
  // The search gives 18°; cot 18° = 3.08 lies above the annex limit 3.0, so
  // the design takes 18.43°, and the automatic angle keeps that.
  const double theta = std::atan(1.0 / 3.0) * 180.0 / std::numbers::pi;
  EXPECT_NEAR(r.theta_computed[0], theta, 1e-6);
  EXPECT_NEAR(r.theta_chosen[0], theta, 1e-6);
  EXPECT_GT(r.v_rd_max[0], r.v_rd_c[0]);
  EXPECT_NEAR(r.a_sw_erf[0], 0.0, 1e-12);
  EXPECT_NEAR(r.a_s_erf[0], kAs, 1e-9);
  EXPECT_EQ(Dst_Shear_Region_Failed(0), 0);
  EXPECT_EQ(R().computed[1], 0);
}

// Compression across the region (1 N/mm², positive in the load case) adds
// 0.12 σ_cp · d = 24 kN/m; the stored σ_cd has the sign of the formula.
TEST_F(ShearRegions, NormalStressRaisesTheResistance) {
  ASSERT_EQ(Check(0, 100.0, 1000.0), 0);
  EXPECT_NEAR(R().v_rd_c[0], kVRdc + 24.0, 0.01);
  EXPECT_EQ(R().sigma_cd[0], -1000.0);
}

// V = 140 kN/m: with "avoid shear reinforcement" the second design finds
// ρ = (0.7 / (2 · 0.1))³ / (100 · 25) = 0.01715, a_s,erf = 34.3 cm²/m, and no
// stirrups; v_Rd,c stays that of the reinforcement present.
TEST_F(ShearRegions, SecondPassRaisesTheLongitudinalReinforcement) {
  ASSERT_EQ(Check(0, 140.0), 0);
  EXPECT_NEAR(R().v_rd_c[0], kVRdc, 0.01);
  EXPECT_NEAR(R().a_s_erf[0], 0.00343, 1e-7);
  EXPECT_NEAR(R().a_s_additional[0], 0.00143, 1e-7);
  EXPECT_NEAR(R().a_sw_erf[0], 0.0, 1e-12);
}

// V = 150 kN/m needs more than ρ = 2 %, so stirrups: θ = 30° from the search,
// a_sw = V / (z f_ywd cot θ) = 150 / (12.5 · 43.48 · 1.732) = 15.93 cm²/m.
TEST_F(ShearRegions, StirrupsWhenTheRatioCannotHelp) {
  ASSERT_EQ(Check(1, 150.0), 0);
  EXPECT_NEAR(R().theta_computed[1], 30.0, 1e-6);
  EXPECT_NEAR(R().a_sw_erf[1], 15.934867e-4, 1e-8);
  // V_Rd,max = b z ν1 f_cd / (cot θ + tan θ): the same b z ν1 f_cd as the
  // region at 18.43° (cot θ + tan θ = 3 + 1/3).
  ASSERT_EQ(Check(0, 100.0), 0);
  EXPECT_NEAR(R().v_rd_max[1] * (std::sqrt(3.0) + 1.0 / std::sqrt(3.0)),
              R().v_rd_max[0] * (3.0 + 1.0 / 3.0), 1e-6);
  input.avoid_shear_reinforcement = 0;
  ASSERT_EQ(Check(2, 140.0), 0);
  EXPECT_GT(R().a_sw_erf[2], 0.0);
  EXPECT_NEAR(R().a_s_additional[2], 0.0, 1e-12);
}

TEST_F(ShearRegions, GivenStrutAngleAndItsNoteOnce) {
  const int list = Msg_Open_List();
  Msg_Set_Mode(2);
  input.strut_angle_auto = 0;
  input.strut_angle = 70.0;  // cot 70° below the annex's limit 1.0 (NA 6.2.3(2)): 45°
  Check(0, 100.0);
  EXPECT_EQ(R().theta_chosen[0], 70.0);
  EXPECT_NEAR(R().theta_computed[0], 45.0, 1e-9);
  input.strut_angle = 10.0;                        // the other way: 18.43°, but the note was given
  Check(1, 100.0);
  ASSERT_EQ(Msg_Get_List_Count(list), 1);
  EXPECT_EQ(std::string(Msg_Get_List_Line(list, 0)),
            Cp("^bHINWEIS: Gewählter Druckstrebenneigungsinkel zu groß, wird vom Programm auf "
               "Höchstwert gesetzt.\n"));
  Dst_Reset_Shear_Regions();
  Check(1, 100.0);
  ASSERT_EQ(Msg_Get_List_Count(list), 2);
  EXPECT_EQ(std::string(Msg_Get_List_Line(list, 1)),
            Cp("^bHINWEIS: Gewählter Druckstrebenneigungsinkel zu klein, wird vom Programm auf "
               "Mindestwert gesetzt.\n"));
  Msg_Close_List(list);
}

TEST_F(ShearRegions, RegionOutsideTheTableIsRefused) {
  EXPECT_EQ(Check(6, 100.0), 1);
  EXPECT_EQ(Check(-1, 100.0), 1);
  Dst_Print_Shear_Regions_EC2(f, 2, 6);
  EXPECT_TRUE(Holds("╬bNachweisnr. bzw. Nr. des Ergebnissatzes zu groß!"));
}

TEST_F(ShearRegions, UncomputedRegionPrintsNothing) {
  Dst_Print_Shear_Regions_EC2(f, 2, 3);
  EXPECT_EQ(Bytes(), "");
}

TEST_F(ShearRegions, TwoRegionsShareOneHeadingAndDerivation) {
  Check(0, 100.0);
  Check(1, 150.0);
  Dst_Print_Shear_Regions_EC2(f, 2, 0);
  Dst_Print_Shear_Regions_EC2(f, 2, 1);
  EXPECT_EQ(Count("Querkraftnachweis für die Zwischenbereiche nach [1], Bild NA.6.12.1╬r"), 1);
  EXPECT_EQ(Count("c╬\\nom╬r ¸ h-d-0.5 = 4.5 cm"), 1);
  EXPECT_EQ(Count("v╬\\Ed,Quer,lfdm╬r = 0.50╬/.╬rv╬\\Ed,crit╬r╬/.╬rd = 100.00 kN/m"), 1);
  EXPECT_TRUE(Holds("╬bparallel zur y-Achse (zugehörige Längsbewehrung in x-Richtung)"));
  EXPECT_TRUE(Holds("╬bparallel zur x-Achse (zugehörige Längsbewehrung in y-Richtung)"));
  EXPECT_TRUE(Holds("╦╬\\l╬r = a╬\\s,x╬r/d = 0.01000"));
  EXPECT_TRUE(Holds("╦╬\\l╬r = a╬\\s,y╬r/d = 0.01000"));
  EXPECT_EQ(Count("v╬\\Rd,c╬r = [0.10╬/.╬rk╬r╬/.╬r(100╬/.╬r╦╬\\l╬r╬/.╬rf╬\\ck╬r)╬/1/3╬r]╬/.╬rd = "
                  "116.96 kN/m"),
            2);
  // d = 20 cm, c_nom = 4.5 cm: 0.9 d = 18.0, d - 2 c_nom = 11.0, d - c_nom -
  // 3 cm = 12.5; z = min{18.0, max{11.0, 12.5}} = 12.5 cm, each term shown.
  EXPECT_TRUE(Holds("z = min{0.9╬/.╬rd, max{d-2╬/.╬rc╬\\nom╬r, d-c╬\\nom╬r-3.0}} = "
                    "min{18.0, max{11.0, 12.5}} = 12.5 cm"));
  EXPECT_TRUE(Holds("░╬\\gewählt╬r = 18.4° "));
  char strut[32];
  std::snprintf(strut, sizeof strut, " = %.2f kN/m", R().v_rd_max[0]);
  EXPECT_TRUE(
      Holds(std::string("v╬\\Rd,max╬r = (z╬/.╬r0.75╬/.╬rf╬\\cd╬r)/(cot ░ + tan ░)") + strut));
  EXPECT_TRUE(
      Holds("╬bv╬\\Ed╬r╬b < v╬\\Rd,c╬r╬b  ê ╬_keine╬r╬b zusätzliche Bewehrung "
            "erforderlich╬r"));
  EXPECT_TRUE(
      Holds("╬bv╬\\Rd,c╬r╬b < v╬\\Ed,Quer╬r╬b < v╬\\Rd,max╬r╬b  ê ╬_zusätzliche╬r╬b "
            "Bewehrung erforderlich╬r"));
  EXPECT_TRUE(
      Holds("a╬\\sw,erf╬r = V╬\\Ed,Quer╬r/(f╬\\yd╬r╬/.╬rz╬/.╬rcot ░) = ╬u15.93╬r "
            "cm╬/2╬r/m"));
}

TEST_F(ShearRegions, ReportOfRaisedRatioAndGivenAngle) {
  input.strut_angle_auto = 0;
  input.strut_angle = 70.0;
  Check(0, 140.0, 1000.0);
  Dst_Print_Shear_Regions_EC2(f, 1, 0);
  EXPECT_TRUE(Holds("-0.12╬/.╬r╠╬\\cd╬r]╬/.╬rd = 140.96 kN/m"));
  EXPECT_TRUE(
      Holds("░╬\\gewählt╬r = 70.0°  wird begrenzt auf den Höchstwert ░╬\\cal╬r = "
            "░╬\\Max╬r = 45.0°"));
  // 140 kN/m against v_Rd,c = 140.96 with the compression: no extra reinforcement.
  EXPECT_TRUE(Holds("╬bv╬\\Ed╬r╬b < v╬\\Rd,c╬r╬b"));
  Dst_Reset_Shear_Regions();
  Check(0, 140.0);
  Dst_Print_Shear_Regions_EC2(f, 1, 0);
  EXPECT_TRUE(Holds("╦╬\\l,x,erf╬r = 0.01715"));
  // 0.01715 · 100 cm · 20 cm = 34.30 cm²/m: the effective depth, not h.
  EXPECT_TRUE(Holds("a╬\\s,x,erf╬r = ╦╬\\l,x,erf╬r╬/.╬rb╬/.╬rd = ╬u34.30╬r cm╬/2╬r/m"));
}

TEST_F(ShearRegions, StrutsExceeded) {
  Check(0, 700.0);
  Dst_Print_Shear_Regions_EC2(f, 1, 0);
  EXPECT_EQ(Dst_Shear_Region_Failed(0), 0);
  EXPECT_TRUE(
      Holds("╬bv╬\\Rd,max╬r╬b < v╬\\Ed,Quer╬r╬b  ê ╬_Querkrafttragfähigkeit "
            "überschritten╬r"));
}

// A strip the shear design refuses (no effective depth) gets no verdict from
// the -1 values it leaves, and no note on the strut angle.
TEST_F(ShearRegions, RefusedDesignIsReportedAsSuch) {
  const int list = Msg_Open_List();
  Msg_Set_Mode(2);
  input.depth = 0.0;
  input.strut_angle_auto = 0;
  ASSERT_EQ(Check(0, 100.0), 0);
  EXPECT_EQ(Dst_Shear_Region_Failed(0), 1);
  EXPECT_EQ(R().v_rd_c[0], -1.0);
  EXPECT_EQ(Msg_Get_List_Count(list), 0);
  Msg_Close_List(list);
  Dst_Print_Shear_Regions_EC2(f, 1, 0);
  EXPECT_TRUE(Holds("╬bDie Querkraftbemessung des Plattenstreifens ist nicht möglich!"));
  EXPECT_FALSE(Holds("überschritten"));
  EXPECT_FALSE(Holds("erforderlich"));
}

// The DIN 1045-1 path runs the same check with its own material values: for
// this slab v_Rd,ct = [0.15/1.5 κ (100 ρl f_ck)^(1/3)] d is the same 116.96.
TEST_F(ShearRegions, Din1045PathAndItsHeading) {
  Dst_Geometry_Record geometry;
  Dst_Param_Record params;
  Dst_Init_Geometry_Record(&geometry);
  Dst_Init_Param_Record(&params);
  Dst_Convert_Input_To_Calc(&geometry, &params, &input, &loads);
  params.shear_region_share = 1.0;
  ASSERT_EQ(Dst_Calc_Shear_Region_DIN1045(3, &geometry, &params, 100.0, 0.0, kAs), 0);
  EXPECT_NEAR(R().v_rd_c[3], kVRdc, 0.01);
  Dst_Set_DIN1045_Edition(1);
  Dst_Print_Shear_Regions_DIN1045(f, 3);
  EXPECT_TRUE(Holds("Querkraftnachweis für die Zwischenbereiche nach [1], Bild 38"));
  EXPECT_TRUE(Holds("v╬\\Ed,Quer╬r = v╬\\Ed,crit╬r = 100.00 kN/m"));
  EXPECT_TRUE(Holds("v╬\\Rd,ct╬r = [0.10╬/.╬rı╬r"));
  EXPECT_TRUE(Holds("╬bv╬\\Ed╬r╬b < v╬\\Rd,ct╬r╬b"));
  EXPECT_EQ(Oli_Count_Literature(), 1);
}

TEST_F(ShearRegions, MaterialSetOfTheEurocodePath) {
  Stbmat_Set set{};
  ASSERT_EQ(Dst_Setup_Shear_Materials(2, input.concrete_choice, input.punching_steel_choice,
                                      nullptr, nullptr, &input.concrete, &input.punching_steel, 1.5,
                                      1.15, 0, &set),
            0);
  ASSERT_EQ(set.concrete_count, 1);
  ASSERT_EQ(set.steel_count, 2);
  EXPECT_EQ(set.norm_code, 1);
  EXPECT_EQ(set.ec2_flag, 1);
  EXPECT_NEAR(set.concrete[0].fck, 25.0, 1e-12);
  EXPECT_NEAR(set.concrete[0].fcd, 0.85 * 25.0 / 1.5, 1e-12);
  EXPECT_NEAR(set.concrete[0].eps_cu, -3.5, 1e-12);
  EXPECT_NEAR(set.concrete[0].fctm, 0.3 * std::pow(25.0, 2.0 / 3.0), 1e-9);
  EXPECT_EQ(set.concrete[0].eta1, 1.0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(set.steel[i].grade, 3);
    EXPECT_NEAR(set.steel[i].fyk, 500.0, 1e-12);
    EXPECT_NEAR(set.steel[i].fyd, 500.0 / 1.15, 1e-12);
    EXPECT_NEAR(set.steel[i].es, 200000.0, 1e-9);
    EXPECT_NEAR(set.steel[i].eps_uk, 25.0, 1e-12);
  }
  Stbmat_Free_Set(&set);
}

}  // namespace
