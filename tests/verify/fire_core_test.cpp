// The fire phases of a verification run: given temperatures and the
// material values at temperature, the scenario of a computed field, the
// user's break-off, the fire load-level check and the compression-zone check.
#include "verify/fire_core.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/message_box.h"
#include "platform/script.h"
#include "verify/brand.h"
#include "verify/dru_brand.h"
#include "verify/fire_tables.h"
#include "verify_task.h"

using verify_test::Task;

namespace {

struct FireRun : ::testing::Test {
  void SetUp() override {
    Plat_Set_Message_Echo(0);
    Plat_Script_Clear();
    Drb_Clear_Profiles();
  }
  void TearDown() override { Drb_Clear_Profiles(); }

  // Fire design by temperature field on the fixture's rectangle 30 x 60.
  static void Fire(Task& task, int method, int sides, int minutes) {
    Stb_Verification_Record& t = task.t;
    t.fire_design = 1;
    t.fire_method = method;
    t.fire_sides = sides;
    t.fire_duration = minutes;
    t.fire_zones = 3;
    t.fire_density = 2300.0;
    t.fire_alpha_c = 25.0;
    t.fire_emissivity = 0.7;
    t.fire_moisture = 1.5;
    t.fire_axis_distance = 5.0;
  }

  // The load-level check of a fire table on one case, plain (method 0) and
  // with the raising method 1; set gives the table and its option.
  template <typename Set>
  static void Plain_And_Raised(Task& plain, Task& raised, const Task::Case& load, Set set) {
    for (Task* task : {&plain, &raised}) {
      Stb_Verification_Record& t = task->t;
      t.fire_table_check = 1;
      t.fire_table_method = task == &plain ? 0 : 1;
      t.fire_table_force_factor = 1.0;
      t.fire_table_load_factor = 1.0;
      set(t);
      task->Set_Cases({load});
    }
  }
};

}  // namespace

TEST_F(FireRun, GivenTemperaturesGiveTheMaterialValues) {
  Task task;
  Fire(task, -1, 15, 90);
  Stb_Verification_Record& t = task.t;
  t.fire_temp_1 = 450.0;   // concrete
  t.fire_temp_2a = 2.0;    // damaged depths
  t.fire_temp_2b = 3.0;
  t.fire_temp_3 = 500.0;   // bars
  t.fire_temp_4 = 300.0;
  task.Set_Cases({{1.0, -100.0, 50.0}});
  ASSERT_EQ(task.Run(), 0);
  EXPECT_DOUBLE_EQ(t.fire_theta_c, 450.0);
  EXPECT_NEAR(t.fire_kc, 0.675, 1e-12);  // siliceous, EN Table 3.1
  EXPECT_EQ(t.fire_a_max, 3.0);
  EXPECT_DOUBLE_EQ(t.fire_h_red, 60.0 - 2.0 - 3.0);
  EXPECT_DOUBLE_EQ(t.fire_b_red, 30.0 - 6.0);
  // f_c,θ = k_c f_ck; hot-rolled steel at 500 °C: k_s 0.78, k_p 0.36, k_E 0.6.
  EXPECT_NEAR(t.fire_fc, 0.675 * t.materials.concrete[0].fck, 1e-9);
  EXPECT_NEAR(t.fire_fy[0], 0.78 * t.materials.steel[0].fyk, 1e-9);
  EXPECT_NEAR(t.fire_fy2[0], 0.36 * t.materials.steel[0].fyk, 1e-9);
  EXPECT_NEAR(t.fire_es[0], 0.6 * t.materials.steel[0].es, 1e-6);
  EXPECT_NEAR(t.fire_fy[1], t.materials.steel[1].fyk, 1e-9);  // 300 °C: k_s 1
  EXPECT_NEAR(t.fire_eps_th, -1000.0 * Brand_Get_Thermal_Strain(450.0, 0), 1e-9);
}

TEST_F(FireRun, ComputedFieldGivesZoneDepthAndBarTemperatures) {
  Task task;
  Fire(task, 0, 15, 30);
  task.Set_Cases({{1.0, -500.0, 20.0}});
  ASSERT_EQ(task.Run(), 0);
  const Stb_Verification_Record& t = task.t;
  const Brand_Scenario* s = Stb_Get_Fire_Scenario();
  EXPECT_EQ(s->shape, 0);
  EXPECT_EQ(s->rotation, 0);  // 30 <= 60
  EXPECT_DOUBLE_EQ(t.fire_w, 15.0);
  EXPECT_GT(t.fire_node_count, 0);
  ASSERT_NE(t.fire_nodes, nullptr);
  EXPECT_EQ(t.fire_strip_count, 3);
  // All four faces: the top and bottom depths are a_z, and so is the side depth.
  EXPECT_DOUBLE_EQ(t.fire_a1, s->a_z);
  EXPECT_DOUBLE_EQ(t.fire_a2, s->a_z);
  EXPECT_DOUBLE_EQ(t.fire_a_max, s->a_z);
  EXPECT_GT(s->a_z, 0.0);
  EXPECT_LT(s->a_z, 3.0);
  // Bars 5 cm in from two faces after 30 minutes: a few hundred degrees.
  EXPECT_GT(t.fire_theta_s1, 150.0);
  EXPECT_LT(t.fire_theta_s1, 450.0);
  EXPECT_NEAR(t.fire_theta_s1, t.fire_theta_s2, 1.0);  // symmetric section
  EXPECT_EQ(t.fire_point_count, 20);
  // The second run with the same keys takes the stored profile.
  EXPECT_EQ(Drb_Profile_Count(), 1);
  Task again;
  Fire(again, 0, 15, 30);
  again.Set_Cases({{1.0, -500.0, 20.0}});
  ASSERT_EQ(again.Run(), 0);
  EXPECT_EQ(Drb_Profile_Count(), 1);
  EXPECT_DOUBLE_EQ(again.t.fire_theta_s1, t.fire_theta_s1);
}

TEST_F(FireRun, SidesOnlyReduceTheWidth) {
  Task task;
  Fire(task, 0, 3, 30);  // left and right
  task.Set_Cases({{1.0, -500.0, 0.0}});
  ASSERT_EQ(task.Run(), 0);
  const Stb_Verification_Record& t = task.t;
  EXPECT_EQ(t.fire_a1, 0.0);
  EXPECT_EQ(t.fire_a2, 0.0);
  EXPECT_GT(t.fire_a_max, 0.0);
  EXPECT_DOUBLE_EQ(t.fire_b_red, 30.0 - 2.0 * t.fire_a_max);
}

TEST_F(FireRun, TSectionWiderWebRunsAsRectangle) {
  Task task;
  Fire(task, 0, 4, 5);
  Stb_Verification_Record& t = task.t;
  t.section_type = 1;
  t.b = 40.0;
  t.bf_top = 30.0;
  t.hf_top = 15.0;
  task.Set_Cases({{1.0, -100.0, 0.0}});
  task.Run();
  EXPECT_EQ(Stb_Get_Fire_Scenario()->shape, 0);
  EXPECT_EQ(Stb_Get_Fire_Scenario()->fire_sides, 7);
  EXPECT_DOUBLE_EQ(Stb_Get_Fire_Scenario()->dim_1, 30.0);
}

TEST_F(FireRun, BreakOffMarksTheResults) {
  Task task;
  Fire(task, 0, 15, 30);
  task.Set_Cases({{1.0, -500.0, 20.0}, {1.0, -300.0, 10.0}});
  Plat_Script_Push("key", "27");
  Plat_Script_Push("answer", "yes");
  task.Run();
  const Stb_Verification_Record& t = task.t;
  EXPECT_EQ(t.as_add_fire[0], -10.0);
  EXPECT_EQ(task.Result(1).as_fire_1, -10.0);
  EXPECT_EQ(t.as_sum, -1.0);
}

TEST_F(FireRun, LoadLevelCheckMethodZeroReportsTheUtilisation) {
  Task task;
  Stb_Verification_Record& t = task.t;
  t.fire_table_check = 1;
  t.fire_table_method = 0;
  t.fire_table_code = 521;
  task.Set_Cases({{1.0, -800.0, 40.0}, {1.0, -400.0, 20.0}});
  ASSERT_EQ(task.Run(), 0);
  // Utilisation 1 / load factor, the larger over the cases; the areas stay.
  EXPECT_GT(t.fire_utilisation, 0.0);
  EXPECT_NEAR(t.fire_utilisation, std::max(task.Result(0).fire_case_utilisation, task.Result(1).fire_case_utilisation), 1e-12);
  EXPECT_GT(task.Result(0).fire_case_utilisation, task.Result(1).fire_case_utilisation);
}

TEST_F(FireRun, LoadLevelCheckRaisesTheReinforcement) {
  Task plain, raised;
  // Bending: the bottom layer carries it.
  Plain_And_Raised(plain, raised, {1.0, -100.0, 150.0}, [](Stb_Verification_Record& t) {
    t.fire_table_code = 541;  // wall table: load ratio up to 0.7
    t.fire_table_option = 0;
  });
  ASSERT_EQ(plain.Run(), 0);
  ASSERT_EQ(raised.Run(), 0);
  // Wall 300 mm with a = 50 mm reaches class 0 over the whole table: r = 0.7 · 0.7.
  const double r = Brtab_Max_Load_Ratio(1, 541, 0, 0, 0, 0, 4, 300, 50, 0) * 0.7;
  EXPECT_NEAR(r, 0.49, 1e-6);
  // The design alone uses the section fully; the check raises the bottom
  // layer in steps until the utilisation is at most r (+ 0.001), and the
  // step before did not reach it.
  EXPECT_NEAR(plain.t.fire_utilisation, 1.0, 0.01);
  EXPECT_EQ(plain.Result(0).flags_b & 1u, 0u);
  EXPECT_GT(raised.t.as_total[0], 2.0 * plain.t.as_total[0]);
  EXPECT_EQ(raised.t.as_total[1], plain.t.as_total[1]);
  EXPECT_NEAR(raised.t.as_sum - plain.t.as_sum, raised.t.as_total[0] - plain.t.as_total[0], 1e-9);
  EXPECT_LE(raised.t.fire_utilisation, r + 0.001);
  EXPECT_GT(raised.t.fire_utilisation, 0.45);
  EXPECT_NE(raised.Result(0).flags_b & 1u, 0u);
}

TEST_F(FireRun, LoadLevelCheckKeepsTheTablesReinforcementLimit) {
  // Column table 5.2a: As <= 0.04 Ac = 72 cm² for the 30 x 60 section. The
  // utilisation 0.49 would need far more than that, so the table refuses the
  // raised section: the case and the utilisation read -1.0 and the areas of
  // the design stand.
  Task plain, raised;
  Plain_And_Raised(plain, raised, {1.0, -2000.0, 300.0}, [](Stb_Verification_Record& t) {
    t.as_max_input = 20.0;
    t.fire_table_code = 521;
    t.fire_table_value = 3.0;  // effective length, m
    t.fire_table_option = 0;
  });
  ASSERT_EQ(plain.Run(), 0);
  ASSERT_EQ(raised.Run(), 0);
  const double total = plain.t.as_total[0] + plain.t.as_total[1];
  ASSERT_GT(total, 0.0);
  ASSERT_LT(total, 72.0);
  ASSERT_GT(plain.t.fire_utilisation, 0.9);
  EXPECT_EQ(raised.t.fire_utilisation, -1.0);
  EXPECT_EQ(raised.Result(0).fire_case_utilisation, -1.0);
  EXPECT_EQ(raised.t.as_total[0], plain.t.as_total[0]);
  EXPECT_EQ(raised.t.as_total[1], plain.t.as_total[1]);
  EXPECT_EQ(raised.t.as_sum, plain.t.as_sum);
}

TEST_F(FireRun, LoadLevelCheckRaisesNothingForTablesWithoutLoadRatio) {
  // The slab table 5.8 has no load ratio (the search gives 0.0): more
  // reinforcement cannot meet it, so the check raises nothing.
  Task plain, raised;
  Plain_And_Raised(plain, raised, {1.0, -100.0, 150.0}, [](Stb_Verification_Record& t) {
    t.fire_table_code = 58;
    t.fire_table_option = 2;
  });
  ASSERT_EQ(plain.Run(), 0);
  ASSERT_EQ(raised.Run(), 0);
  EXPECT_EQ(raised.t.as_total[0], plain.t.as_total[0]);
  EXPECT_EQ(raised.t.as_total[1], plain.t.as_total[1]);
  EXPECT_EQ(raised.t.as_sum, plain.t.as_sum);
  EXPECT_NEAR(raised.t.fire_utilisation, plain.t.fire_utilisation, 1e-9);
  EXPECT_EQ(raised.Result(0).flags_b & 1u, 0u);
}

TEST_F(FireRun, CompressionZoneDepth) {
  Task task;
  Stb_Verification_Record& t = task.t;
  t.tightness_check = 1;
  t.tightness_method = 0;
  task.Set_Cases({{1.0, 0.0, 150.0}});
  ASSERT_EQ(task.Run(), 0);
  // Pure bending of a 60 cm section: the compression zone is part of the depth.
  EXPECT_GT(t.x_min, 0.0);
  EXPECT_LT(t.x_max, 300.0);
  EXPECT_DOUBLE_EQ(t.x_min, t.x_max);

  Task none;
  none.t.tightness_check = 1;
  none.Set_Cases({{1.0, 0.0, 0.0}});
  ASSERT_EQ(none.Run(), 0);
  EXPECT_EQ(none.t.x_min, 3.4028234663852886e38);
  EXPECT_EQ(none.t.x_max, 0.0);
}

TEST_F(FireRun, HotDesignOfTheReducedSection) {
  // Given temperatures near ambient: the hot design of the (unreduced)
  // section needs about what the cold characteristic design needs; the
  // bottom layer alone carries the sagging moment.
  auto run = [](bool hot, double theta, Task& task) {
    Fire(task, -1, 15, 30);
    Stb_Verification_Record& t = task.t;
    t.fire_temp_1 = t.fire_temp_3 = t.fire_temp_4 = theta;
    t.hot_design = hot ? 1 : 0;
    task.Set_Cases({{1.0, -100.0, 150.0}});
    return task.Run();
  };
  Task off;
  ASSERT_EQ(run(false, 20.0, off), 0);
  EXPECT_EQ(off.t.as_add_fire[0], 0.0);
  EXPECT_EQ(off.t.as_total[0], 0.0);  // without the hot design the totals stay untouched

  Task cold;
  ASSERT_EQ(run(true, 20.0, cold), 0);
  // M/(z fyk) with z about 0.9 d = 49.5 cm: 150/(0.495 · 50) = 6.1 cm², less
  // the help of the compression force: a few cm² in the bottom layer, none on top.
  EXPECT_GT(cold.t.as_add_fire[0], 3.0);
  EXPECT_LT(cold.t.as_add_fire[0], 7.0);
  EXPECT_EQ(cold.t.as_add_fire[1], 0.0);
  EXPECT_DOUBLE_EQ(cold.t.as_total[0], cold.t.as_add_fire[0]);
  EXPECT_DOUBLE_EQ(cold.Result(0).as_fire_1, cold.t.as_add_fire[0]);
  EXPECT_DOUBLE_EQ(cold.t.as_sum, cold.t.as_total[0] + cold.t.as_total[1]);

  // Hotter steel (200 °C: k_s still 1, the stiffness lower) needs about as much.
  Task warm;
  ASSERT_EQ(run(true, 200.0, warm), 0);
  EXPECT_NEAR(warm.t.as_add_fire[0], cold.t.as_add_fire[0], 0.5);
}

TEST_F(FireRun, HotDesignOfHotRolledSteelKeepsToTheTensionLayer) {
  // Given temperatures (no reduced edges): the hot design of the full section
  // at 20, 200 and 400 °C. Hot-rolled steel keeps k_s = 1 up to 400 °C, only
  // its proportional limit and modulus fall (400 °C: 210 N/mm², 140000 N/mm²),
  // so each layer of the design needs about the same steel at all three
  // temperatures, and the bottom layer alone carries the sagging moment.
  // By hand for N = +100 kN, M = 300 kNm: about the concrete force 0.05 m
  // below the top, T = (300 + 100 · 0.25) / 0.495 = 657 kN, 13.1 cm² at
  // 500 N/mm²; for N = −100 kN, (300 − 25) / 0.495 = 556 kN, 11.1 cm².
  struct Case {
    double n, hand;
  };
  for (const Case c : {Case{100.0, 13.1}, Case{-100.0, 11.1}}) {
    double at_20 = 0.0;
    for (double theta : {20.0, 200.0, 400.0}) {
      SCOPED_TRACE(testing::Message() << "N " << c.n << ", " << theta << " °C");
      Task task;
      Fire(task, -1, 15, 30);
      Stb_Verification_Record& t = task.t;
      t.fire_temp_1 = t.fire_temp_3 = t.fire_temp_4 = theta;
      t.hot_design = 1;
      task.Set_Cases({{1.0, c.n, 300.0}});
      ASSERT_EQ(task.Run(), 0);
      EXPECT_EQ(t.as_add_fire[1], 0.0);
      EXPECT_NEAR(t.as_add_fire[0], c.hand, 0.15 * c.hand);
      if (theta == 20.0) at_20 = t.as_add_fire[0];
      EXPECT_NEAR(t.as_add_fire[0], at_20, 0.5);
    }
  }
}
