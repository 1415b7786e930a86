// The entry of the suite: its task checks, their messages (code-page-850
// bytes) and corrections, the reinforcement input and the failure exit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/script.h"
#include "verify/dru_brand.h"
#include "verify_task.h"

using verify_test::Code;
using verify_test::Task;

namespace {

// Copies the bytes unchanged into an owning string; the conversion is done by the literal. The
// owner is needed where a text is joined with + or kept in a vector of strings.
std::string Cp(std::string_view bytes) {
  return std::string(bytes);
}

// The test itself switches no check on, so the refusal rests on the defaults of Task.
TEST(VerifyEntry, ServiceabilityOnlyWithoutAnyVerificationFails) {
  Task task;
  task.t.calc_mode = 4;
  std::string text;
  EXPECT_EQ(task.Run(&text), 1);
  EXPECT_EQ(text, " Kein Nachweis im Gebrauchszustand definiert !\n");
}

// Both switches are cleared before the test for an empty serviceability run, so the refusal
// follows as a second message. Only the stress check announces its removal; the tightness check is
// cleared without a line of its own.
TEST(VerifyEntry, OldNormSwitchesStressLimitationOffWithItsMessage) {
  Task task;
  task.t.materials.norm_code = 0;
  task.t.materials.concrete[0].grade = 2;
  task.t.calc_mode = 4;
  task.t.stress_check = 2;
  task.t.tightness_check = 2;
  std::string text;
  EXPECT_EQ(task.Run(&text), 1);
  EXPECT_EQ(text, " DIN 1045: Spannungsnachweis nicht erforderlich !\n"
                  " Kein Nachweis im Gebrauchszustand definiert !\n");
  EXPECT_EQ(task.t.stress_check, 0);
  EXPECT_EQ(task.t.tightness_check, 0);
}

TEST(VerifyEntry, CircleDesignModesAreCorrected) {
  struct Row {
    double inner;
    int mode;
    double d_top, d_bottom;
    const char* message;
    int mode_after, result;
  };
  // The two full circles are corrected to mode 0 and the run goes on. The ring keeps its two-layer
  // mode but has no axis distances, so there is nothing to correct to and the run fails.
  const Row rows[] = {
      {0.0, 1, 5.0, 5.0, " Kreis(ring)-Querschnitt: unsymmetrischer Bemessungsmodus !\n"_cp, 0, 0},
      {0.0, 3, 5.0, 5.0, " Kreis-Querschnitt: Bemessungsmodus überprüfen !\n"_cp, 0, 0},
      {10.0, 2, 0.0, 0.0,
       " Kreisring-Querschnitt: Achsabstände für zweilagigen\n Berechnungsmodus überprüfen !\n"_cp,
       2, 1},
  };
  for (const Row& row : rows) {
    Task task;
    task.t.section_type = 3;
    task.t.h = 30.0;
    task.t.hf_top = row.inner;
    task.t.d_top = row.d_top;
    task.t.d_bottom = row.d_bottom;
    // h and hf_top count here as outer and inner radius in cm, the area in m²: an inner radius of
    // 10 gives π·(0.09 - 0.01) = 0.2513.
    task.t.area = 3.141592653589793 * (0.09 - row.inner * row.inner * 1e-4);
    task.t.design_mode = row.mode;
    task.Set_Cases({{1.0, -4500.0, 300.0}});
    std::string text;
    EXPECT_EQ(task.Run(&text), row.result) << row.mode;
    // rfind from position 0 tests for a prefix, so further messages may follow the expected one.
    EXPECT_EQ(text.rfind(row.message, 0), 0u) << text;
    EXPECT_EQ(task.t.design_mode, row.mode_after);
    // A refused run gives no design results, so they are read only for the corrected rows.
    if (row.result == 0) {
      EXPECT_EQ(task.Result(0).flags_a & STB_A_FAILED, 0u);
      EXPECT_GT(task.t.as_required[0], 0.0);  // the outer ring
    }
  }
}

// The wrong method is replaced by 2 and the run continues to the transformation, which turns the
// one input case into eight design cases. The return value is left unchecked, and the message may
// stand among others.
TEST(VerifyEntry, ShellStripsTakeTheMethodAfterThuerlimann) {
  Task task;
  task.Plate_Strip(7);
  task.Set_Input_Cases({{1.0, -100.0, 0.0, 0.0, 30.0, 0.0, 0.0}});
  std::string text;
  task.Run(&text);
  EXPECT_NE(text.find(" Transformation der Schnittgrößen nur nach 'Thürlimann' möglich !\n"_cp),
            std::string::npos);
  EXPECT_EQ(task.t.transformation_method, 2);
  EXPECT_EQ(task.t.uls_cases.count, 8);
}

// The same message has two outcomes: with direction mode 0 the second angle is set from 75 to 90
// and the run succeeds, with direction mode 2 the run fails.
TEST(VerifyEntry, OrthogonalMethodNeedsAnOrthogonalNet) {
  const std::string message =
      Cp(" Transformationsverfahren gilt nur für ein orthogonales Bewehrungsnetz !\n"_cpv);
  {
    Task task;
    task.Plate_Strip(5);
    task.t.transformation_method = 1;
    task.t.direction_mode = 0;
    task.t.angle_2 = 75.0;
    task.Set_Input_Cases({{1.0, 0.0, 0.0, 0.0, 40.0, 10.0, 0.0}});
    std::string text;
    EXPECT_EQ(task.Run(&text), 0);
    EXPECT_EQ(text, message);
    EXPECT_DOUBLE_EQ(task.t.angle_2, 90.0);
  }
  {
    Task task;
    task.Plate_Strip(5);
    task.t.transformation_method = 1;
    task.t.direction_mode = 2;
    task.Set_Input_Cases({{1.0, 0.0, 0.0, 0.0, 40.0, 10.0, 0.0}});
    std::string text;
    EXPECT_EQ(task.Run(&text), 1);
    EXPECT_EQ(text, message);
  }
}

TEST(VerifyEntry, GlassFibreBarsSwitchFatigueTightnessAndFireOff) {
  Task task;
  task.t.materials.steel[1].grade = 5;  // ComBAR GFK
  task.t.fatigue_check = 2;
  task.t.tightness_check = 2;
  task.t.tightness_method = 1;
  task.t.fire_design = 2;
  task.t.fire_sides = 1;
  task.Set_Cases({{1.0, 0.0, 100.0}, {1.0, 0.0, 80.0}});
  // The list of boxes outlives a single run, so it is emptied first; boxes of an earlier test
  // would otherwise upset the count of three.
  Plat_Clear_Message_Boxes();
  std::string text;
  EXPECT_EQ(task.Run(&text), 0);
  EXPECT_EQ(text, " Ermüdungsnachweis - ComBAR GFK nicht zulässig  ê  deaktiviert !\n"
                  " Dichtigkeitsnachweis - ComBAR GFK nicht zulässig  ê  deaktiviert !\n"
                  " Brandschutzsnachweis - ComBAR GFK nicht implementiert  ê  deaktiviert !\n"_cpv);
  const auto& boxes = Plat_Message_Boxes();
  // An assertion, not an expectation, because the lines below index the list.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].lines,
            (std::vector<std::string>{Cp("Ermüdungsnachweis - ComBAR GFK nicht zulässig."_cpv),
                                      "Wird deaktiviert !"}));
  // The box says "nicht zulässig" where the text line for fire design says "nicht implementiert",
  // so neither wording can be derived from the other.
  EXPECT_EQ(boxes[2].lines[0], Cp("Brandschutzsnachweis - ComBAR GFK nicht zulässig."_cpv));
  EXPECT_EQ(task.t.fatigue_check, 0);
  EXPECT_EQ(task.t.tightness_check, 0);
  EXPECT_EQ(task.t.fire_design, 0);
}

TEST(VerifyEntry, FailureExitDropsTrailingEmptyCases) {
  Task task;
  task.t.crack_check = 2;
  task.t.crack_method = 0;  // the allowed strain is missing
  std::vector<Task::Case> cases(10, {1.0, 0.0, 0.0});
  // Moments 10 to 70 fill the first seven of ten cases and the last three stay empty. With case 3
  // emptied as well, a count of 7 shows that only the tail is cut; dropping every empty case would
  // leave 6.
  for (int i = 0; i < 7; ++i) cases[i].m = 10.0 * (i + 1);
  cases[3].m = 0.0;  // an empty case inside the list stays
  task.Set_Cases(cases);
  std::string text;
  EXPECT_EQ(task.Run(&text), 1);
  EXPECT_EQ(text, " Rissnachweis: zul. Dehnung ?\n");
  EXPECT_EQ(task.t.uls_cases.count, 7);
}

TEST(VerifyEntry, DesignWithoutAnyLayerIsRefused) {
  Task task;
  // An axis distance of zero means that the layer does not exist, so with both at zero the design
  // has nowhere to place steel.
  task.t.d_top = task.t.d_bottom = 0.0;
  task.Set_Cases({{1.0, 0.0, 100.0}});
  std::string text;
  EXPECT_EQ(task.Run(&text), 1);
  EXPECT_EQ(text, " Bemessung: Eingabeparameter überprüfen !\n"_cpv);
}

TEST(VerifyEntry, TaskWithoutConcreteRecordIsRefused) {
  Task task;
  task.t.materials.concrete_count = 0;
  task.Set_Cases({{1.0, 0.0, 100.0}});
  std::string text;
  EXPECT_EQ(task.Run(&text), 1);
  EXPECT_EQ(text, " Allgemeiner Fehler !\n !!! Programmabbruch !!!\n");
  task.t.materials.concrete_count = 1;
}

TEST(VerifyEntry, ReinforcementInputBecomesLayerAreas) {
  Task task;
  task.t.calc_mode = 1;
  task.t.as_input_mode = 2;  // bar counts
  task.t.bar_bottom = 7;     // 16 mm
  task.t.as_bottom_input = 4.0;
  task.t.bar_top = 4;  // 10 mm
  task.t.as_top_input = 2.0;
  task.t.asw_input_mode = 1;  // spacing of two-legged stirrups
  task.t.bar_stirrup = 2;     // 8 mm
  task.t.asw_input = 15.0;
  task.Set_Cases({{1.0, 0.0, 50.0}});
  task.Run();
  // One bar has 201.06 mm²; 0.01 turns this into cm² and 0.0001 into m², so four bars give 8.04e-4
  // m².
  EXPECT_NEAR(task.t.as_bottom, 4.0 * 0.01 * 201.0619 * 0.0001, 1e-15);
  EXPECT_NEAR(task.t.as_top, 2.0 * 0.01 * 78.5398 * 0.0001, 1e-15);
  // Two legs of 50.27 mm² at 15 cm give 6.70 cm²/m; mm² per cm equals cm² per m, so no factor is
  // needed.
  EXPECT_NEAR(task.t.asw_given, 2.0 * 50.2655 / 15.0, 1e-12);
  // A ratio in % of the concrete area, and a layer without axis distance.
  Task ratio;
  ratio.t.calc_mode = 1;
  ratio.t.as_input_mode = 1;
  ratio.t.as_bottom_input = 0.5;
  ratio.t.as_top_input = 0.2;
  ratio.t.d_top = 0.0;
  ratio.Set_Cases({{1.0, 0.0, 50.0}});
  ratio.Run();
  // 0.5 % of the 30 x 60 cm section, 0.18 m², is 9e-4 m².
  EXPECT_NEAR(ratio.t.as_bottom, 0.005 * 0.18, 1e-15);
  // The 0.2 % entered for the top is discarded, since that layer has no axis distance.
  EXPECT_DOUBLE_EQ(ratio.t.as_top, 0.0);
}

TEST(VerifyEntry, LinearDistributionOfModeThree) {
  Task task;
  task.t.calc_mode = 3;
  task.t.dist_value_1 = -10.0;
  task.t.dist_ref_1 = 1;  // at the top edge
  task.t.dist_value_2 = 5.0;
  task.t.dist_ref_2 = 0;  // at the bottom layer, depth 55
  EXPECT_EQ(task.Run(), 0);
  // The line runs from -10 at depth 0 to 5 at depth 55, a slope of 0.2727 per cm. This gives -8.64
  // at the top layer (depth 5) and 6.36 at the bottom edge (depth 60).
  const double slope = 15.0 / 55.0;
  EXPECT_DOUBLE_EQ(task.t.dist_top_edge, -10.0);
  EXPECT_NEAR(task.t.dist_top_layer, -10.0 + 5.0 * slope, 1e-12);
  EXPECT_NEAR(task.t.dist_bottom_layer, 5.0, 1e-12);
  EXPECT_NEAR(task.t.dist_bottom_edge, -10.0 + 60.0 * slope, 1e-12);
  EXPECT_DOUBLE_EQ(task.t.dist_min, -10.0);
  EXPECT_DOUBLE_EQ(task.t.dist_angle, 90.0);
  // The value opposite the minimum is taken at the bottom layer, not at the bottom edge, where it
  // would be 6.36.
  EXPECT_NEAR(task.t.dist_opposite, 5.0, 1e-12);
}

TEST(VerifyEntry, RobustnessRuleAddsCrackingMomentCases) {
  Task task;
  task.t.as_min_input = 1.0;
  task.Set_Cases({{1.0, 0.0, 30.0}});
  ASSERT_EQ(task.Run(), 0);
  // The one given case is followed by two added ones, with the cracking moment in either
  // direction.
  ASSERT_EQ(task.t.uls_cases.count, 3);
  const double fctm = task.t.materials.concrete[0].fctm;
  // W = 18000 cm³; times N/mm² this needs the factor 0.001 to become kNm, so m_cr = 18 · fctm.
  const double m_cr = 30.0 * 60.0 * 60.0 / 6.0 * fctm * 0.001;  // W · fctm, kNm
  EXPECT_NEAR(task.t.uls_cases.cases[1].m_1, m_cr, 1e-9);
  EXPECT_NEAR(task.t.uls_cases.cases[2].m_1, -m_cr, 1e-9);
  EXPECT_NE(task.Result(1).flags_a & STB_A_MINIMUM, 0u);
  // The ductility areas raise the governing areas of both layers.
  EXPECT_NEAR(task.t.as_required[0], std::max(task.Result(0).as_bottom, task.Result(1).as_bottom),
              1e-12);
  EXPECT_NEAR(task.t.as_required[1], task.Result(2).as_top, 1e-12);
  EXPECT_GT(task.t.as_required[1], 0.0);
  EXPECT_DOUBLE_EQ(task.t.rho_min, 1.0);
}

TEST(VerifyEntry, ResetPresetsTheGoverningIndices) {
  Task task;
  // Stale values as an earlier run might leave them; the reset must clear them although this run
  // performs no check that would overwrite them.
  task.t.governing_case_a[2] = 5;
  task.t.stress_case[0] = 3;
  task.t.as_add_crack[1] = 7.0;
  task.Set_Cases({{1.0, 0.0, 100.0}});
  ASSERT_EQ(task.Run(), 0);
  for (int k = 0; k < 4; ++k) {
    // The preset is -1 because cases count from 0, so 0 would name the first case.
    EXPECT_EQ(task.t.governing_case_a[k], -1);
    EXPECT_EQ(task.t.stress_case[k], -1);
    EXPECT_DOUBLE_EQ(task.t.as_add_crack[k], 0.0);
  }
}

TEST(VerifyEntry, InitialiserPresetsSwitchesOff) {
  Stb_Verification_Record r;
  // The fill pattern makes an untouched field recognisable, so the zeros below must come from the
  // initialiser and not from fresh memory.
  std::memset(static_cast<void*>(&r), 0x5a, sizeof r);
  Stb_Init_Verification_Record(&r);
  EXPECT_EQ(r.stress_iteration, 1);
  EXPECT_EQ(r.tightness_iterate, 1);
  EXPECT_EQ(r.crack_design_mode, 1);
  EXPECT_EQ(r.fatigue_design_mode, 1);
  EXPECT_EQ(r.stress_check, 0);
  EXPECT_EQ(r.crack_check, 0);
  EXPECT_EQ(r.fire_design, 0);
  EXPECT_EQ(r.names_count, 0);
  EXPECT_EQ(r.names_4[14][0], 0);
  // The initialiser sets only part of the record; a caller has to fill in the section itself.
  EXPECT_EQ(r.section_type, 0x5a5a5a5a);  // left alone
}


// A run that the user breaks off during the temperature field returns -1
// with the abort line alone.
TEST(VerifyEntry, UserBreakOffReturnsMinusOne) {
  Plat_Set_Message_Echo(0);
  Plat_Script_Clear();
  // A stored field with equal keys would be reused without any computing, and the scripted
  // break-off could then not happen during it.
  Drb_Clear_Profiles();
  Task task;
  Stb_Verification_Record& t = task.t;
  t.fire_design = 1;
  t.fire_method = 0;
  t.fire_sides = 15;
  t.fire_duration = 30;
  t.fire_zones = 3;
  t.fire_density = 2300.0;
  t.fire_alpha_c = 25.0;
  t.fire_emissivity = 0.7;
  t.fire_moisture = 1.5;
  t.fire_axis_distance = 5.0;
  task.Set_Cases({{1.0, -500.0, 20.0}});
  Plat_Script_Push("key", "27");
  Plat_Script_Push("answer", "yes");
  std::string text;
  EXPECT_EQ(task.Run(&text), -1);
  EXPECT_EQ(text, " Programmabbruch durch den Anwender !\n");
  // Unused script entries would otherwise answer the prompts of a later test.
  Plat_Script_Clear();
  Drb_Clear_Profiles();
}


// DIN 1045 (7.88): the crack width of methods 1 and 4 follows the class;
// a negative class keeps the given width and fails the run, with the message
// only when that width is missing. A fatigue check without a stress range
// fails every row, so that the run ends after the checks.
TEST(VerifyEntry, OldNormCrackWidthByClass) {
  struct Row {
    int crack_class;
    double wk_input, wk;
    const char* text;
  };
  const Row rows[] = {
      {0, 0.0, 0.4, ""},
      {3, 0.0, 0.25, ""},
      {4, 0.0, 0.2, ""},
      {7, 0.0, 0.15, ""},
      {-1, 0.3, 0.3, ""},
      {-1, 0.0, 0.0, " Rissnachweis: Rissbreite ?\n"},
  };
  for (const Row& row : rows) {
    Task task;
    task.t.materials.norm_code = 0;
    task.t.crack_check = 2;
    task.t.crack_method = 1;
    task.t.crack_class = row.crack_class;
    task.t.crack_wk_input = row.wk_input;
    task.t.fatigue_check = 2;
    task.Set_Cases({{1.75, 0.0, 100.0}, {1.75, 0.0, 50.0}});
    std::string text;
    EXPECT_EQ(task.Run(&text), 1) << row.crack_class;
    // The last row expects both messages, which shows that the checks go on after the first
    // failure and collect their lines.
    EXPECT_EQ(text, std::string(row.text) + " Schwingnachweis: Schwingbreite ?\n") << row.crack_class;
    EXPECT_DOUBLE_EQ(task.t.crack_wk, row.wk) << row.crack_class;
    if (row.crack_class >= 0) {
      // The width found from the class is also written back over the input value.
      EXPECT_DOUBLE_EQ(task.t.crack_wk_input, row.wk);
    }
  }
}


// Creep of the first concrete record with the notional size from the section:
// h0 = 2 Ac / u = 2 · 1800 / 180 = 20 cm. By the formulas of DIN 1045-1
// (RH 50 %, fcm 38, t0 28 days, cement class N, t = 70 years): φRH = 1.7777,
// β(fcm) = 5.3 / √(fcm/10) = 2.7188, β(t0) = 0.48844, βH = 539.9,
// βc = 0.99374, φ = 2.3460 (EN 1992-1-1 with β(fcm) = 16.8/√fcm: 2.3516).
TEST(VerifyEntry, CreepCoefficientFromTheSectionsNotionalSize) {
  Task task;
  Stbmat_Concrete_Record& c = task.t.materials.concrete[0];
  c.creep_switch = 1;
  c.humidity = 50.0;
  c.cement_class = 2;  // 42.5 N
  c.t0 = 28.0;
  c.creep_factor = 1.0;
  // Zero asks for the notional size to be derived from the section.
  c.h0 = 0.0;
  task.Set_Cases({{1.0, 0.0, 100.0}});
  ASSERT_EQ(task.Run(), 0);
  const Stbmat_Concrete_Record& r = task.t.materials.concrete[0];
  EXPECT_NEAR(r.area, 1800.0, 1e-9);
  EXPECT_NEAR(r.fcm, 38.0, 1e-9);
  // The tolerance is far smaller than the gap of 0.0056 to the EN value, so the test tells the two
  // rule sets apart.
  EXPECT_NEAR(r.creep, 2.3460, 0.0005);
}


// Checks of the newer codes that switch a verification off (and go on) or
// fail the run, with their messages.
TEST(VerifyEntry, SwitchOffAndFailureMessages) {
  struct Row {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*set)(Stb_Verification_Record&);
    int result;
    std::string text;
  };
  const Row rows[] = {
      {"crack without combinations",
       [](Stb_Verification_Record& t) {
         t.crack_check = 1;
         t.crack_method = 1;
         t.crack_scope = 2;
         t.crack_wk_input = 0.3;
       },
       0, " Rissnachweis - Lastkombination ?\n Wird deaktiviert !\n"},
      {"fatigue and stress without combinations",
       [](Stb_Verification_Record& t) {
         t.fatigue_check = 1;
         t.stress_check = 1;
       },
       0,
       Cp(" Ermüdungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n"_cpv) +
           " Spannungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n"},
      {"fire design of an I section",
       [](Stb_Verification_Record& t) {
         t.section_type = 2;
         t.hf_top = t.hf_bottom = 10.0;
         t.bf_top = t.bf_bottom = 60.0;
         t.fire_design = 2;
         // A side is exposed here, so the section type alone stops the fire design.
         t.fire_sides = 1;
       },
       0, Cp(" Brandschutzbemessung - Querschnittstyp ?\n Bemessung wird nicht durchgeführt !\n"_cpv)},
      {"fire design without an exposed side",
       [](Stb_Verification_Record& t) {
         t.fire_design = 2;
         t.fire_sides = 0;
       },
       1, " Brandschutzbemessung - Brandseite ?\n Temperaturprofil kann nicht ermittelt werden !\n"},
      {"confined column under a newer code",
       [](Stb_Verification_Record& t) {
         t.section_type = 3;
         // Mode 0 suits a circle and so brings no correction message into the exact text
         // comparison.
         t.design_mode = 0;
         t.h = 30.0;
         t.area = 0.2827;
         t.confined_column_check = 1;
       },
       0, Cp(" Umschnürte Druckglieder: z.Z. nur nach DIN 1045 (7.88) !\n"_cpv)},
  };
  for (const Row& row : rows) {
    Task task;
    row.set(task.t);
    task.Set_Cases({{1.0, -100.0, 100.0}, {1.0, -100.0, 80.0}});
    std::string text;
    EXPECT_EQ(task.Run(&text), row.result) << row.name;
    EXPECT_EQ(text, row.text) << row.name;
    // All five switches are tested in each row, so those that a row leaves alone must be off by
    // default in Task.
    EXPECT_EQ(task.t.crack_check, 0) << row.name;
    EXPECT_EQ(task.t.fatigue_check, 0) << row.name;
    EXPECT_EQ(task.t.stress_check, 0) << row.name;
    EXPECT_EQ(task.t.fire_design, 0) << row.name;
    EXPECT_EQ(task.t.confined_column_check, 0) << row.name;
  }
}

}  // namespace
