// The parameter sheet driven through scripted user actions: values that
// land in the input record on confirmation, the restoration on cancel, the
// limits of the number fields, the switches that show and hide groups and
// the grade choosers.
#include "frame/param_sheet.h"

#include <cmath>
#include <string>

#include "frame/input_data.h"
#include "platform/cp850.h"
#include "sheet_test_env.h"

namespace {

// With the defaults (flat slab, DIN EN 1992-1-1, C25/30, B500A, the more
// exact β method, stirrups, no load share to the shear regions) the input
// fields of the sheet are, in order: 1 concrete grade, 2 its α_c, 3 steel
// grade, 4 a_s,zug,x, 5 a_s,zug,y, 6 bar diameter, 7 row-spacing factor,
// 8 share to the shear regions. The check boxes and radio buttons: 1
// "Deckenplatte", 2 "Bodenplatte", 3 perimeter iteration, 4 DIN EN
// 1992-1-1, 5 DIN 1045-1, 6-8 the β modes, 9 avoid punching reinforcement,
// 10 stirrups, 11 bent-up bars, 12-13 the load assignment, then (with the
// share on) 14 avoid shear reinforcement, 15-16 the strut angle, and last
// the two minimum-reinforcement boxes.
class ParamSheet : public SheetTest {
 protected:
  int Run() {
    Dst_Geometry_Record& g = Dst_Get_Geometry();
    return Dst_Edit_Parameters(g.position, g.slab_kind, &g, &Dst_Get_Params(), g.depth);
  }
};

TEST_F(ParamSheet, ConfirmedValuesReachTheInputRecord) {
  // 12.5 cm²/m typed: 0.00125 m²/m stored.
  Script({"field 4 12.5", "field 6 5", "check 9", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_NEAR(in.as_x, 0.00125, 1e-15);
  EXPECT_NEAR(in.as_strip_x, 0.00125, 1e-15);
  EXPECT_DOUBLE_EQ(in.as_y, 0.001);
  EXPECT_EQ(in.bar_index, 5);
  EXPECT_DOUBLE_EQ(in.bar_diameter_max, 0.016);
  EXPECT_EQ(in.avoid_punching_reinforcement, 0);
  EXPECT_DOUBLE_EQ(Dst_Get_Params().as_x, 0.00125);
  ASSERT_NE(Last_Sheet_Titled("Nachweisparameter"), nullptr);
}

TEST_F(ParamSheet, CancelRestoresRecordsAndNorm) {
  const Dst_Param_Record params = Dst_Get_Params();
  const Dst_Geometry_Record geometry = Dst_Get_Geometry();
  // Grades chosen (C30/37, B500B), the code changed (renaming the steel),
  // a_s typed, ground slab: all taken back.
  Script({"field 1 10", "field 3 5", "check 5", "field 4 30", "check 2", "sheet 100"});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_EQ(Dst_Get_Norm_Choice(), DST_NORM_EC2);
  EXPECT_EQ(Dst_Get_Geometry().slab_kind, 0);
  EXPECT_EQ(Dst_Get_Geometry().concrete_choice, geometry.concrete_choice);
  EXPECT_STREQ(Dst_Get_Geometry().concrete.name, "C25/30");
  EXPECT_EQ(Dst_Get_Geometry().steel_choice, geometry.steel_choice);
  EXPECT_STREQ(Dst_Get_Geometry().steel.name, "B500A");
  EXPECT_EQ(Dst_Get_Params().as_x, params.as_x);
  EXPECT_EQ(Dst_Get_Input().slab_kind, 0);
  EXPECT_STREQ(Dst_Get_Input().concrete.name, "C25/30");
}

TEST_F(ParamSheet, NormChosenAndConfirmedStaysAndNamesTheListedSteel) {
  // The listed steel takes the name the input file gives it under that
  // norm (the DIN 1045-1 report prints it).
  ASSERT_STREQ(Dst_Get_Input().punching_steel.name, "B500A");
  Script({"check 5", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Dst_Get_Norm_Choice(), DST_NORM_DIN1045);
  EXPECT_STREQ(Dst_Get_Geometry().steel.name, "BSt 500 (A)");
  EXPECT_STREQ(Dst_Get_Input().punching_steel.name, "BSt 500 (A)");
  EXPECT_STREQ(Dst_Get_Input().bending_steel.name, "BSt 500 (A)");
  // Under DIN 1045-1 the perimeter-iteration box is gone: EC2 is box 3.
  Script({"check 3", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Dst_Get_Norm_Choice(), DST_NORM_EC2);
  EXPECT_STREQ(Dst_Get_Input().punching_steel.name, "B500A");
}

// DIN 1045-1 chosen with two load cases: the sheet says at once that the
// program verifies the first only, as the report's last verdict does; back
// to the Eurocode, and with one case, it says nothing.
TEST_F(ParamSheet, DinChosenWithSeveralCasesSaysTheSecondIsNotVerified) {
  const char* const kSaid = "Dieses Programm weist nach DIN 1045-1 nur das erste Lastkollektiv nach";
  auto add_case = [](double v) {
    Dst_Load_Case c;
    Dst_Init_Load_Case(&c);
    c.id = Dst_Get_Loads().count();
    c.v_ed = v;
    Dst_Get_Loads().rows.push_back(c);
  };
  add_case(630.0);
  Script({"check 5", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_FALSE(Shown(kSaid));
  Script({"check 3", "sheet 200"});
  EXPECT_EQ(Run(), 1);

  add_case(950.0);
  Plat_Clear_Message_Boxes();
  Script({"check 5", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Dst_Get_Norm_Choice(), DST_NORM_DIN1045);
  EXPECT_TRUE(Shown(kSaid));
  EXPECT_TRUE(Shown("LK 2 nicht nachgewiesen!"));
  Plat_Clear_Message_Boxes();
  Script({"check 3", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_FALSE(Shown(kSaid));
}

// DIN 1045-1 takes a circular column up to 3.5 d (d = 22 cm: 77 cm): a
// wider one keeps the sheet open with the geometry sheet's refusal, so no
// input file of such a column is written under that norm.
TEST_F(ParamSheet, DinRefusedForACircularColumnWiderThanItsRule) {
  Dst_Geometry_Record& g = Dst_Get_Geometry();
  g.column_kind = DST_COLUMN_CIRCLE;
  g.depth = 0.22;
  g.b = g.h = 0.78;
  Script({"check 5", "sheet 200", "sheet 100"});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_TRUE(Shown(
      "FEHLER: Kreisstütze nach DIN 1045-1 nur bis zum Durchmesser 3.5*mittl. Nutzhöhe !"_cp));
  EXPECT_EQ(Dst_Get_Norm_Choice(), DST_NORM_EC2);

  // 77 cm is taken.
  Plat_Clear_Message_Boxes();
  g.b = g.h = 0.77;
  Script({"check 5", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Dst_Get_Norm_Choice(), DST_NORM_DIN1045);
  EXPECT_FALSE(Shown("FEHLER"));
}

// A ground slab is verified without a haunch: chosen, the sheet says that
// confirming drops the haunch's kind, and the confirmation drops it alone:
// the free edge keeps its distance from the column, the haunch its sizes.
TEST_F(ParamSheet, GroundSlabConfirmedLosesItsHaunchSaidAndNothingElse) {
  Dst_Input_Record& in = Dst_Get_Input();
  in.column_position = DST_POSITION_EDGE_Y;
  in.edge_distance_y = 0.9;
  in.haunch_kind = DST_HAUNCH_RECT;
  in.haunch_shape = DST_HAUNCH_SLOPED;
  in.haunch_length = 0.6;
  in.haunch_value = 0.2;
  Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &in, &Dst_Get_Loads());
  const Dst_Input_Record before = in;
  Script({"check 2", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Drawn("Eine Bodenplatte wird ohne Verstärkung nachgewiesen: mit dem Bestätigen"_cp));
  EXPECT_TRUE(
      Drawn("entfällt die Verstärkung (Länge 60.0 cm, Höhe 20.0 cm); die Randabstände "
            "bleiben."_cp));
  EXPECT_EQ(Dst_Get_Geometry().haunch_kind, 0);
  EXPECT_EQ(in.slab_kind, 1);
  EXPECT_EQ(in.haunch_kind, 0);
  EXPECT_EQ(in.edge_distance_y, 0.9);
  EXPECT_EQ(in.haunch_shape, DST_HAUNCH_SLOPED);
  EXPECT_EQ(in.haunch_length, 0.6);
  EXPECT_EQ(in.haunch_value, 0.2);
  EXPECT_EQ(in.slab.y, before.slab.y);
  // A flat slab says nothing of the kind.
  Plat_Clear_Draw_Log();
  Script({"check 1", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_FALSE(Drawn("Bodenplatte wird ohne"));
}

// A wall end under a flat slab whose file (written by hand) names a haunch:
// the sheet gives the wall as the reason the haunch goes, not a ground slab.
TEST_F(ParamSheet, FlatSlabWallWithAHaunchSaysTheWallDropsIt) {
  Dst_Input_Record& in = Dst_Get_Input();
  Dst_Set_Column_Shape(DST_COLUMN_WALL_END, 0.0, 0.0, 2.0, 0.25, &in);
  in.haunch_kind = DST_HAUNCH_RECT;
  in.haunch_length = 0.6;
  in.haunch_value = 0.2;
  Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &in, &Dst_Get_Loads());
  Script({"sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Drawn("Wandende und Wandecke haben keine Verstärkung: mit dem Bestätigen"_cp));
  EXPECT_TRUE(Drawn("entfällt die Verstärkung (Länge 60.0 cm, Höhe 20.0 cm)."_cp));
  EXPECT_FALSE(Drawn("Bodenplatte wird ohne"));
  EXPECT_EQ(in.haunch_kind, 0);
}

TEST_F(ParamSheet, RatioOfTheTensionReinforcement) {
  // a_s = 10 cm²/m each way and d = 0.20 m: rho = 0.001 / 0.20 = 0.5 %.
  Dst_Get_Params().as_x = Dst_Get_Params().as_y = 0.001;
  Dst_Get_Geometry().depth = 0.20;
  Script({"sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Drawn("mittlerer Zuglängsbew.grad ╦ = 0.500 %"_cp));
  // The fields show cm²/m and hand m²/m back.
  EXPECT_TRUE(Drawn(" 10.00"));
  EXPECT_DOUBLE_EQ(Dst_Get_Params().as_x, 0.001);
}

TEST_F(ParamSheet, RowSpacingAboveItsLimitIsBroughtBackWithANote) {
  Script({"field 7 0.9", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Shown("Faktor für Abstand der Bügelreihen darf den Wert 0.75 nicht überschreiten"_cp));
  EXPECT_DOUBLE_EQ(Dst_Get_Input().row_spacing_factor, 0.75);
  // The length it gives: 0.75 × d × 100 cm.
  EXPECT_TRUE(Drawn("= 15.00 cm"));
}

TEST_F(ParamSheet, BentUpBarsShowAngleAndZoneWithTheirLimits) {
  // Bent-up bars chosen with nothing typed: the angle starts at its
  // smallest value, 45 degrees, without a note (the stirrups' 90 is no
  // angle of bent-up bars).
  Script({"check 11", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_FALSE(Shown("Neigungswinkel"));
  EXPECT_DOUBLE_EQ(Dst_Get_Input().bar_angle, 45.0);
  EXPECT_EQ(Dst_Get_Params().bent_up_bars, 1);
  // Field 7 is the angle (45 .. 60), field 8 the zone factor (0.5 .. 1.5).
  Plat_Clear_Message_Boxes();
  Script({"field 7 70", "field 7 40", "field 8 2", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_TRUE(Shown("Neigungswinkel darf den Wert 60.0 nicht überschreiten"_cp));
  EXPECT_TRUE(Shown("Neigungswinkel darf den Wert 45.0 nicht unterschreiten"_cp));
  EXPECT_TRUE(Shown("Bewehrungsbereich darf den Wert 1.50 nicht überschreiten"_cp));
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_DOUBLE_EQ(in.bar_angle, 45.0);
  EXPECT_DOUBLE_EQ(in.zone_factor, 1.5);
  EXPECT_EQ(Dst_Get_Params().bent_up_bars, 1);
  // Back to stirrups: 90 degrees again.
  Script({"check 10", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(Dst_Get_Input().bar_angle, 90.0);
}

TEST_F(ParamSheet, LoadShareToTheShearRegions) {
  // On, typed 1.7: held at 1.0.
  Script({"check 13", "field 8 1.7", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(Dst_Get_Input().shear_region_share, 1.0);
  // Switched off the share becomes 0.0, and switched on again it starts from 0.0.
  Script({"field 8 0.4", "check 12", "check 13", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_DOUBLE_EQ(Dst_Get_Input().shear_region_share, 0.0);
}

TEST_F(ParamSheet, GivenStrutAngleAppearsWithItsSwitch) {
  Dst_Get_Params().shear_region_share = 0.5;  // the switch comes on with a share
  Script({"check 16", "field 9 35", "check 14", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_DOUBLE_EQ(in.shear_region_share, 0.5);
  EXPECT_EQ(in.strut_angle_auto, 0);
  EXPECT_DOUBLE_EQ(in.strut_angle, 35.0);
  EXPECT_EQ(in.avoid_shear_reinforcement, 0);
}

TEST_F(ParamSheet, UserBetaValueAndPerimeterSwitches) {
  // β user-defined (radio 8) shows its field after the α_c and steel
  // fields: field 4. The perimeter iteration and the progressive-collapse
  // box are sheet copies of input fields.
  Script({"check 8", "field 4 1.35", "check 3", "check 15", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_EQ(in.beta_mode, 2);  // user-defined in the input's coding
  EXPECT_DOUBLE_EQ(in.beta_value, 1.35);
  EXPECT_EQ(in.perimeter_iteration, 0);
  EXPECT_EQ(in.progressive_collapse, 0);
}

// A user-defined β below 1 would verify less than the load (β = 0 gave "no
// reinforcement needed"): 0 and 0.5 typed are held at 1 with a note.
TEST_F(ParamSheet, UserBetaBelowOneIsHeldAtOne) {
  for (const char* typed : {"field 4 0", "field 4 0.5", "field 4 -2"}) {
    Script({"check 8", typed, "sheet 200"});
    EXPECT_EQ(Run(), 1) << typed;
    EXPECT_TRUE(Shown("Lasterhöhungsfaktor darf den Wert 1.00 nicht unterschreiten"_cp)) << typed;
    EXPECT_DOUBLE_EQ(Dst_Get_Input().beta_value, 1.0) << typed;
  }
}

TEST_F(ParamSheet, GradesChosenRebuildTheirRecords) {
  // Concrete list: B15..B55 (0-4), separator, C12/15 .. C100/115 (6-20),
  // separator, LC12/13 .. (22-32), separator, "frei". Steel list: three old
  // grades, separator, B500A (4), B500B (5), separator, "frei".
  Script({"field 1 10", "field 3 5", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_EQ(in.concrete_choice, 9);
  EXPECT_STREQ(in.concrete.name, "C30/37");
  EXPECT_EQ(in.bending_steel_choice, 4);
  EXPECT_EQ(in.punching_steel_choice, 4);
  EXPECT_STREQ(in.punching_steel.name, "B500B");
  // A lightweight concrete keeps the density of the record: LC20/22. The
  // normal-weight 2200 kg/m³ is none of a lightweight concrete (at most
  // 2000): refused until one is typed into the density field (field 2).
  Script({"field 1 24", "sheet 200"});
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Shown("FEHLER: Rohdichte des Leichtbetons über max. 2000 kg/m³ !"_cp));
  EXPECT_EQ(Dst_Get_Input().concrete.lightweight, 0);
  Script({"field 1 24", "field 2 1800", "sheet 200"});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Dst_Get_Input().concrete_choice, 7);
  EXPECT_EQ(Dst_Get_Input().concrete.lightweight, 1);
  EXPECT_DOUBLE_EQ(Dst_Get_Input().concrete.density, 1800.0);
  EXPECT_STREQ(Dst_Get_Input().concrete.name, "LC20/22");
}

}  // namespace
