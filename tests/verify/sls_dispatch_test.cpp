// The serviceability dispatch of the core: the stress limitation alone,
// its addition booked over the required area, the totals per layer.
#include <gtest/gtest.h>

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

}  // namespace
