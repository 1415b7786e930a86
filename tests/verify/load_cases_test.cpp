// The load-case set-up of the plate strips, the work arrays and the rotation
// of a plane stress state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "verify/presets.h"
#include "verify_task.h"

using verify_test::Task;

namespace {

// An input count of zero returns 0 and leaves the design cases from an earlier set-up in place.
// The pointer is compared as well as the count, so a list that was freed and rebuilt with equal
// contents would still fail.
TEST(VerifyLoadCases, EmptyInputListLeavesTheCases) {
  Task task;
  task.t.section_type = 5;
  task.Set_Cases({{1.0, 0.0, 10.0}});
  Stb_Design_Load_Case* before = task.t.uls_cases.cases;
  EXPECT_EQ(Stb_Setup_Load_Cases(&task.t, &task.t.uls_cases, 4, 0), 0);
  EXPECT_EQ(task.t.uls_cases.cases, before);
  EXPECT_EQ(task.t.uls_cases.count, 1);
}

TEST(VerifyLoadCases, ShearOnlyCaseSplitsTheResultantShear) {
  Task task;
  task.t.section_type = 5;
  task.t.angle_2 = 90.0;
  // The first number is the partial factor; the last two are vx = 3 and vy = 4, with every
  // membrane force and moment left at zero.
  task.Set_Input_Cases({{1.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 3.0, 4.0}});
  EXPECT_EQ(Stb_Setup_Load_Cases(&task.t, &task.t.uls_cases, 4, 0), 0);
  // The set-up also writes into the input case: value 16 takes the resultant sqrt(3² + 4²) = 5 and
  // value 17 its direction in degrees.
  const double* v = task.t.uls_cases.input_cases[0].value;
  EXPECT_NEAR(v[16], 5.0, 1e-12);
  EXPECT_NEAR(v[17], std::atan2(4.0, 3.0) * 180.0 / M_PI, 1e-12);
  EXPECT_NEAR(v[17], 53.13, 0.01);
  // One input case expands into four design cases, two per reinforcement direction. The shear of a
  // direction sits on the first of its pair, at index 0 or 2.
  ASSERT_EQ(task.t.uls_cases.count, 4);
  const Stb_Design_Load_Case* c = task.t.uls_cases.cases;
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(c[i].gamma, 1.5);
    EXPECT_DOUBLE_EQ(c[i].n_1, 0.0);
    EXPECT_DOUBLE_EQ(c[i].m_1, 0.0);
  }
  // An orthogonal net at 0 and 90 degrees takes vx and vy.
  EXPECT_NEAR(c[0].v, 3.0, 1e-12);
  EXPECT_NEAR(c[2].v, 4.0, 1e-12);
  EXPECT_DOUBLE_EQ(c[1].v, 0.0);
  // The results were allocated for the new cases with their preset.
  EXPECT_DOUBLE_EQ(task.t.case_results[3].shear.interaction[2], -1.0);
  // Mode 1 ignores shear.
  EXPECT_EQ(Stb_Setup_Load_Cases(&task.t, &task.t.uls_cases, 4, 1), 0);
  // Read through the list again instead of through c, so the check does not depend on the second
  // set-up keeping the same array.
  EXPECT_DOUBLE_EQ(task.t.uls_cases.cases[0].v, 0.0);
}

TEST(VerifyLoadCases, PrincipalInputGivesTheComponents) {
  Task task;
  task.t.section_type = 6;
  task.t.angle_2 = 90.0;
  task.t.transformation_method = 3;  // the x and y forces as they stand
  task.t.principal_input = 1;
  // n_I = 10 and n_II = 0 at 90 degrees. Turned back, nx = 10 cos² 90° = 0 and ny = 10 sin² 90° =
  // 10, which method 3 passes on without further transformation.
  task.Set_Input_Cases({{1.0, 10.0, 0.0, 90.0}});
  EXPECT_EQ(Stb_Setup_Load_Cases(&task.t, &task.t.uls_cases, 2, 1), 1);
  const Stb_Design_Load_Case* c = task.t.uls_cases.cases;
  EXPECT_NEAR(c[0].n_1, 0.0, 1e-9);   // nx
  EXPECT_NEAR(c[1].n_1, 10.0, 1e-9);  // ny
}

TEST(VerifyLoadCases, PrincipalValuesAreWrittenBack) {
  Task task;
  task.t.section_type = 6;
  task.t.angle_2 = 90.0;
  // nx = 0, ny = 10: n_I = 10 at 90 degrees; nx = 3, ny = -3, nxy = 4: ±5 at 26.57 degrees.
  task.Set_Input_Cases({{1.0, 0.0, 10.0, 0.0}, {1.0, 3.0, -3.0, 4.0}});
  // principal_input keeps its preset here, so the rows are read as nx, ny and nxy, and the
  // principal values are results.
  Stb_Setup_Load_Cases(&task.t, &task.t.uls_cases, 2, 1);
  const double* a = task.t.uls_cases.input_cases[0].value;
  EXPECT_NEAR(a[10], 10.0, 1e-12);
  EXPECT_NEAR(a[11], 0.0, 1e-12);
  EXPECT_NEAR(a[12], 90.0, 1e-12);
  const double* b = task.t.uls_cases.input_cases[1].value;
  EXPECT_NEAR(b[10], 5.0, 1e-12);
  EXPECT_NEAR(b[11], -5.0, 1e-12);
  // The angle is half of atan2(2 · 4, 3 − (−3)) = 53.13 degrees. The factor 90/π converts to
  // degrees and halves in one step.
  EXPECT_NEAR(b[12], std::atan2(4.0, 3.0) * 90.0 / M_PI, 1e-12);
}

TEST(VerifyLoadCases, WallTakesTheMembraneForcesPerDirection) {
  Task task;
  task.t.section_type = 6;
  task.t.angle_2 = 90.0;
  task.t.transformation_method = 0;
  // Without nxy the net at 0 and 90 degrees lies along the principal directions, so each direction
  // takes its own force undiminished: 200 and 50.
  task.Set_Input_Cases({{1.0, 200.0, 50.0, 0.0}});
  EXPECT_EQ(Stb_Setup_Load_Cases(&task.t, &task.t.uls_cases, 2, 1), 1);
  const Stb_Design_Load_Case* c = task.t.uls_cases.cases;
  EXPECT_NEAR(c[0].n_1, 200.0, 1e-9);
  EXPECT_NEAR(c[1].n_1, 50.0, 1e-9);
  EXPECT_DOUBLE_EQ(c[0].m_1, 0.0);
}

TEST(VerifyLoadCases, RotationOfAPlaneStressState) {
  double out = 0.0;
  Stb_Rotate_Plane_Stress(&out, 1.0, 0.0, 0.0, 0.0);
  EXPECT_NEAR(out, 1.0, 1e-15);
  Stb_Rotate_Plane_Stress(&out, 1.0, 0.0, 0.0, 90.0);
  EXPECT_NEAR(out, 0.0, 1e-15);
  double a = 0.0, b = 0.0;
  // The two angles are a full turn apart, so a negative angle has to give the same stress as its
  // positive counterpart.
  Stb_Rotate_Plane_Stress(&a, 2.0, -1.0, 0.7, -30.0);
  Stb_Rotate_Plane_Stress(&b, 2.0, -1.0, 0.7, 330.0);
  EXPECT_NEAR(a, b, 1e-12);
  // sx cos² + sy sin² + txy sin 2a.
  const double t = 20.0 * M_PI / 180.0;
  // In numbers: 1.7660 − 0.1170 + 0.4500 = 2.0990.
  Stb_Rotate_Plane_Stress(&a, 2.0, -1.0, 0.7, 20.0);
  EXPECT_NEAR(a, 2.0 * std::cos(t) * std::cos(t) - std::sin(t) * std::sin(t) + 0.7 * std::sin(2 * t),
              1e-12);
}

TEST(VerifyLoadCases, WorkArrays) {
  Stb_Load_Case_Result* r = nullptr;
  // The −1 comes together with a usable array, so callers must not take it for a failure.
  EXPECT_EQ(Stb_Alloc_Case_Results(&r, 0), -1);  // at least one element
  ASSERT_NE(r, nullptr);
  EXPECT_DOUBLE_EQ(r[0].shear.interaction[0], -1.0);
  EXPECT_DOUBLE_EQ(r[0].shear.a_sw[0], 0.0);
  // The release takes the address of the pointer so that it can null it, which leaves no dangling
  // pointer behind.
  Stb_Free_Work_Array(reinterpret_cast<void**>(&r));
  EXPECT_EQ(r, nullptr);
  Stb_Load_Case_List list{};
  EXPECT_EQ(Stb_Alloc_Case_Array(&list.cases, 3), -1);
  EXPECT_EQ(Stb_Alloc_Input_Array(&list.input_cases, 2), -1);
  // The allocators receive only the address of the array pointer, so the counts have to be set by
  // the caller.
  list.count = 3;
  list.input_count = 2;
  Stb_Free_Load_Case_List(&list);
  EXPECT_EQ(list.cases, nullptr);
  EXPECT_EQ(list.input_cases, nullptr);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.input_count, 0);
}


// The presets of the auxiliary work records clear every field; the third
// keeps its two further fields.
TEST(VerifyPresets, AuxiliaryRecordsAreCleared) {
  Stb_Aux_Record_1 r1;
  Stb_Aux_Record_2 r2;
  Stb_Aux_Record_3 r3;
  Stb_Aux_Record_4 r4;
  Stb_Aux_Record_5 r5;
  // Filling with a nonzero pattern first means that a zero found later was written by the preset
  // and was not there by chance.
  std::memset(static_cast<void*>(&r1), 0x5a, sizeof r1);
  std::memset(static_cast<void*>(&r2), 0x5a, sizeof r2);
  std::memset(static_cast<void*>(&r3), 0x5a, sizeof r3);
  std::memset(static_cast<void*>(&r4), 0x5a, sizeof r4);
  std::memset(static_cast<void*>(&r5), 0x5a, sizeof r5);
  EXPECT_EQ(Stb_Init_Aux_Record_1(&r1), &r1);
  EXPECT_EQ(Stb_Init_Aux_Record_2(&r2), &r2);
  EXPECT_EQ(Stb_Init_Aux_Record_3(&r3), &r3);
  EXPECT_EQ(Stb_Init_Aux_Record_4(&r4), &r4);
  EXPECT_EQ(Stb_Init_Aux_Record_5(&r5), &r5);
  EXPECT_EQ(r1.i1[2], 0);
  EXPECT_EQ(r1.d2[25], 0.0);
  EXPECT_EQ(r2.d3[11], 0.0);
  EXPECT_EQ(r2.i3[4], 0);
  EXPECT_EQ(r3.d1[11], 0.0);
  EXPECT_EQ(r3.d2[29], 0.0);
  EXPECT_EQ(r3.i2, 0);
  EXPECT_EQ(r4.i3[1], 0);
  EXPECT_EQ(r5.d2[4], 0.0);
  uint64_t kept = 0;
  // Copying the raw bytes compares the bit pattern itself, whatever type the kept field has.
  std::memcpy(&kept, &r3.kept[1], sizeof kept);
  EXPECT_EQ(kept, 0x5a5a5a5a5a5a5a5aull);
  EXPECT_EQ(Stb_Init_Aux_Record_1(nullptr), nullptr);
}

}  // namespace
