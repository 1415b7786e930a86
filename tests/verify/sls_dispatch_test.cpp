// The serviceability dispatch of the core: the stress limitation alone,
// its addition booked over the required area, the totals per layer.
#include <gtest/gtest.h>

#include <span>

#include "verify/core_internal.h"
#include "verify/core_state.h"
#include "verify_task.h"

using verify_test::Task;

namespace {

// A design case of 200 kNm and a service combination of 150 kNm.
void Stress_Task(Task& task, double steel_limit) {
  task.t.stress_check = 2;  // with its own combinations
  task.t.stress_steel = 1;
  task.t.stress_limit_s_mode = 1;
  task.t.stress_limit_s = steel_limit;
  task.Set_Cases({{1.0, 0.0, 200.0}});
  Stb_Alloc_Case_Array(&task.t.stress_cases.cases, 1);
  task.t.stress_cases.count = 1;
  task.t.stress_cases.cases[0].gamma = 1.0;
  task.t.stress_cases.cases[0].m_1 = 150.0;
}

TEST(VerifyServiceability, StressLimitationAloneBooksItsAddition) {
  for (double limit : {450.0, 200.0}) {
    Task task;
    Stress_Task(task, limit);
    ASSERT_EQ(task.Run(), 0) << limit;
    const Stb_Verification_Record& t = task.t;
    // The verifications that are off add nothing.
    for (int k = 0; k < 2; ++k) {
      EXPECT_DOUBLE_EQ(t.as_add_crack[k], 0.0);
      EXPECT_DOUBLE_EQ(t.as_add_fatigue[k], 0.0);
      EXPECT_DOUBLE_EQ(t.as_add_tightness[k], 0.0);
      EXPECT_NEAR(t.as_total[k], t.as_required[k] + t.as_add_stress[k], 1e-12);
    }
    EXPECT_NEAR(t.as_sum, t.as_total[0] + t.as_total[1], 1e-9);
    if (limit == 450.0) {
      // The design area keeps the service stress below the loose limit.
      EXPECT_DOUBLE_EQ(t.as_add_stress[0], 0.0);
    } else {
      EXPECT_GT(t.as_add_stress[0], 0.001);
      EXPECT_LE(t.stress_steel_max[0], 200.0 * 1000.0 * 1.001);
    }
    // The material values are back at their design values.
    EXPECT_NEAR(t.materials.steel[0].fyd, 500.0 / 1.15, 1e-9);
  }
}


// The dispatch on prepared case results of a member section (two layers).
struct Dispatch {
  Task task;
  Stb_Design_Load_Case cases[2]{};
  Stb_Load_Case_Result res[2]{};
  Stb_Core c;
  Dispatch() {
    c.t = &task.t;
    c.n = 2;
    c.cases = cases;
    c.res = res;
    c.layers = 2;
    c.expansion = 1;
    c.partial = true;
    task.t.as_required[0] = 12.0;
    task.t.as_required[1] = 3.0;
    for (double& g : std::span<double>(Stb_Given_Layer_Areas(), 4)) g = 0.0;
  }
};

// A failed design case stops the phase: required, design and totals -1, the
// additions of the switched-on verifications -1, status 1.
TEST(VerifyServiceability, FailedDesignCaseStopsThePhase) {
  Dispatch d;
  Stb_Verification_Record& t = d.task.t;
  t.stress_check = 2;
  d.res[1].flags_a = STB_A_FAILED;
  EXPECT_EQ(Stb_Core_Sls_Dispatch(d.c), 1);
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(t.as_required[k], -1.0);
    EXPECT_DOUBLE_EQ(t.as_design[k], -1.0);
    EXPECT_DOUBLE_EQ(t.as_add_stress[k], -1.0);
    EXPECT_DOUBLE_EQ(t.as_add_crack[k], 0.0);  // crack control is off
    EXPECT_DOUBLE_EQ(t.as_total[k], -1.0);
  }
  EXPECT_DOUBLE_EQ(t.as_sum, -1.0);
}

// A case over the reinforcement limit alone keeps the areas but still fails.
TEST(VerifyServiceability, CaseOverTheLimitKeepsTheAreas) {
  Dispatch d;
  d.res[0].flags_a = STB_A_RHO_MAX;
  EXPECT_EQ(Stb_Core_Sls_Dispatch(d.c), 1);
  EXPECT_DOUBLE_EQ(d.task.t.as_required[0], 12.0);
  EXPECT_DOUBLE_EQ(d.task.t.as_total[0], -1.0);
}

// Nothing switched on: the base area is raised to the given areas, summed,
// and is the total; serviceability only returns 0, the design goes on (-1).
TEST(VerifyServiceability, NothingSwitchedOnGivesTheBaseTotals) {
  for (int mode : {4, 0}) {
    Dispatch d;
    d.c.mode = mode;
    Stb_Given_Layer_Areas()[1] = 5.0;
    EXPECT_EQ(Stb_Core_Sls_Dispatch(d.c), mode == 4 ? 0 : -1);
    const Stb_Verification_Record& t = d.task.t;
    EXPECT_DOUBLE_EQ(t.as_design[1], 3.0);
    EXPECT_DOUBLE_EQ(t.as_total[0], 12.0);
    EXPECT_DOUBLE_EQ(t.as_total[1], 5.0);
    EXPECT_DOUBLE_EQ(t.as_sum, 17.0);
    Stb_Given_Layer_Areas()[1] = 0.0;
  }
}

}  // namespace
