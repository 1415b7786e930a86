/*
 * Tests sets of concrete and steel records: creating, copying and freeing them, correcting their
 * inputs, calculating design values, and the single formulas behind those values. A set owns its
 * record arrays and its EC2 parameters. Tests create one, fill in grades, density and safety
 * factors, then let the check or the full calculation replace invalid inputs and derive the rest.
 * Results are compared with closed formulas, worked numbers or the table of EN 1992-1-1. Strengths
 * are in MN/m², strains in per mille, and concrete compression strains are negative.
 */
#include "material/stbmat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "material/stbmat_values.h"
#include "material_test_env.h"
#include "platform/cp850.h"

#if defined(__SANITIZE_ADDRESS__)
// Huge allocations come back as null instead of ending the test program.
extern "C" const char* __asan_default_options() {
  // The limit of 4096 MB lies far below the roughly 300 GB that the allocation failure test asks
  // for, so under the sanitizer that request fails whatever the system's memory settings are.
  return "allocator_may_return_null=1:max_allocation_size_mb=4096";
}
#endif

namespace {

// Frees the set after each test, before the base class resets the global state. Tests that create
// further sets of their own have to free those themselves.
class StbmatTest : public MaterialTest {
 protected:
  void TearDown() override {
    Stbmat_Free_Set(&set_);
    MaterialTest::TearDown();
  }
  // A set of one concrete and one steel of current codes.
  void Make(int concrete_grade, int steel_grade, double gamma_c = 1.5, double gamma_s = 1.15) {
    // Make may be called several times in one test, because creating a set releases the arrays it
    // held before. Flags and limits are therefore set after Make, not before it.
    ASSERT_EQ(Stbmat_Create_Set(&set_, 1, 1), 0);
    set_.norm_code = 1;
    set_.gamma_c = gamma_c;
    set_.gamma_s = gamma_s;
    set_.concrete[0].grade = concrete_grade;
    set_.concrete[0].density = 2200.0;
    set_.steel[0].grade = steel_grade;
  }
  // Fetched anew at each use, since a reference kept across another Make would point into freed
  // records.
  Stbmat_Concrete_Record& C() { return set_.concrete[0]; }
  Stbmat_Steel_Record& S() { return set_.steel[0]; }
  Stbmat_Set set_{};
};

// ---- Life cycle ----

TEST_F(StbmatTest, CreateResetClearFree) {
  EXPECT_EQ(Stbmat_Create_Set(nullptr, 1, 1), 1);
  ASSERT_EQ(Stbmat_Create_Set(&set_, 0, 0), 0);
  ASSERT_NE(set_.ec2, nullptr);                // even without records
  EXPECT_DOUBLE_EQ(set_.ec2->alpha_cc, 0.85);  // the DIN 1045-1 defaults
  EXPECT_EQ(set_.concrete, nullptr);
  Stbmat_Free_Set(&set_);
  Stbmat_Free_Set(&set_);  // harmless: the pointers are null
  EXPECT_EQ(set_.ec2, nullptr);

  ASSERT_EQ(Stbmat_Create_Set(&set_, 2, 3), 0);
  EXPECT_EQ(set_.concrete_count, 2);
  EXPECT_EQ(set_.steel_count, 3);
  set_.gamma_c = 1.5;
  set_.ec2_flag = 1;
  set_.xd_limit = 0.45;
  std::snprintf(set_.concrete[1].name, STBMAT_NAME_SIZE, "%s", " C30/37");
  set_.steel[2].fyk = 500.0;
  // Remembers the address to show that a reset clears the contents in place and keeps both the
  // arrays and their counts.
  Stbmat_Concrete_Record* concrete = set_.concrete;
  Stbmat_Reset_Set(&set_);
  EXPECT_EQ(set_.concrete, concrete);
  EXPECT_EQ(set_.concrete_count, 2);
  EXPECT_DOUBLE_EQ(set_.gamma_c, 0.0);
  EXPECT_EQ(set_.ec2_flag, 0);
  EXPECT_DOUBLE_EQ(set_.xd_limit, 0.0);
  EXPECT_STREQ(set_.concrete[1].name, "");
  EXPECT_DOUBLE_EQ(set_.steel[2].fyk, 0.0);

  // Re-creating frees the old arrays first (the sanitizer sees any leak).
  ASSERT_EQ(Stbmat_Create_Set(&set_, 1, 1), 0);
  EXPECT_EQ(set_.concrete_count, 1);

  Stbmat_Set other{};
  ASSERT_EQ(Stbmat_Create_Set(&other, 1, 1), 0);
  // A shallow copy that takes over the pointers. Clearing other sets its pointers to null without
  // freeing the memory, so forgotten can still release it, and without that last call it would
  // leak.
  Stbmat_Set forgotten = other;
  Stbmat_Clear_Set(&other);
  EXPECT_EQ(other.concrete, nullptr);
  EXPECT_EQ(other.ec2, nullptr);
  EXPECT_EQ(other.concrete_count, 0);
  Stbmat_Free_Set(&forgotten);
}

TEST_F(StbmatTest, CopyMakesAFullCopy) {
  Make(9, 4);
  set_.ec2_flag = 1;
  set_.situation = 3;
  set_.xd_limit = 0.45;
  // A value that differs from the defaults, so the comparison of the EC2 parameters below shows
  // that they were copied and not created afresh.
  set_.ec2->gamma_c[3] = 1.25;
  Stbmat_Calc_Set_Values(&set_, 0);
  Stbmat_Set copy{};
  // The target starts with three records of each kind, so the copy has to replace its arrays and
  // shrink the counts to 1.
  ASSERT_EQ(Stbmat_Create_Set(&copy, 3, 3), 0);
  ASSERT_EQ(Stbmat_Copy_Set(&set_, &copy), 0);
  EXPECT_EQ(copy.concrete_count, 1);
  EXPECT_EQ(copy.steel_count, 1);
  // Different addresses with equal contents: both sets can be freed independently.
  EXPECT_NE(copy.concrete, set_.concrete);
  EXPECT_NE(copy.ec2, set_.ec2);
  EXPECT_EQ(copy.ec2_flag, 1);
  EXPECT_EQ(copy.situation, 3);
  EXPECT_DOUBLE_EQ(copy.gamma_c, set_.gamma_c);
  EXPECT_DOUBLE_EQ(copy.xd_limit, set_.xd_limit);
  EXPECT_EQ(std::memcmp(copy.concrete, set_.concrete, sizeof *copy.concrete), 0);
  EXPECT_EQ(std::memcmp(copy.steel, set_.steel, sizeof *copy.steel), 0);
  EXPECT_EQ(std::memcmp(copy.ec2, set_.ec2, sizeof *copy.ec2), 0);
  // Copying a set onto itself must not release the arrays it is about to read.
  EXPECT_EQ(Stbmat_Copy_Set(&copy, &copy), 0);
  EXPECT_EQ(copy.concrete_count, 1);
  EXPECT_EQ(Stbmat_Copy_Set(nullptr, &copy), 1);

  Stbmat_Steel_Record s{};
  Stbmat_Copy_Steel_Record(&set_.steel[0], &s);
  EXPECT_STREQ(s.name, " B500B    ");
  // A null source has to be tolerated; the check is simply that the call returns.
  Stbmat_Copy_Steel_Record(nullptr, &s);
  Stbmat_Free_Set(&copy);
}

TEST_F(StbmatTest, CopyReportsAnAllocationFailure) {
#if !defined(__SANITIZE_ADDRESS__)
  // Under mode 1 Linux grants memory requests without checking them, so the huge allocation might
  // succeed. The test is skipped then, and also when the setting cannot be read.
  std::ifstream mode_file("/proc/sys/vm/overcommit_memory");
  int mode = -1;
  if (!(mode_file >> mode) || mode == 1) GTEST_SKIP() << "huge allocations may succeed here";
#endif
  // A source that claims 2^30 concrete records (about 300 GB).
  Stbmat_Set huge{};
  // The record pointer stays null, so the copy has to give up at the allocation, before it reads a
  // source record.
  huge.concrete_count = 1 << 30;
  Stbmat_Set copy{};
  EXPECT_EQ(Stbmat_Copy_Set(&huge, &copy), 1);
  EXPECT_EQ(copy.concrete, nullptr);
  // Even a failed copy leaves the target with its EC2 parameters, so it still has to be freed.
  EXPECT_NE(copy.ec2, nullptr);
  Stbmat_Free_Set(&copy);
}

TEST_F(StbmatTest, UserLaws) {
  ASSERT_EQ(Stbmat_Create_Set(&set_, 1, 2), 0);
  // For concrete the second strength does not go in directly but sets alpha: 25.5 / 30.0 = 0.85.
  Stbmat_Set_User_Law(&set_, 0, 0, 30.0, 25.5, -2.1, -3.4, 1.8, 31000.0, 2.8);
  EXPECT_DOUBLE_EQ(C().fck, 30.0);
  EXPECT_DOUBLE_EQ(C().alpha, 0.85);
  EXPECT_DOUBLE_EQ(C().eps_c2, -2.1);
  EXPECT_DOUBLE_EQ(C().eps_cu, -3.4);
  EXPECT_DOUBLE_EQ(C().n, 1.8);
  EXPECT_DOUBLE_EQ(C().ecm, 31000.0);
  EXPECT_DOUBLE_EQ(C().fctm, 2.8);
  // Preset to a wrong value to show that a new law discards the old design strength.
  set_.steel[1].fyd = 9.0;
  Stbmat_Set_User_Law(&set_, 1, 1, 550.0, 600.0, 30.0, 205000.0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(set_.steel[1].fyk, 550.0);
  EXPECT_DOUBLE_EQ(set_.steel[1].fy, 550.0);
  EXPECT_DOUBLE_EQ(set_.steel[1].ftk, 600.0);
  EXPECT_DOUBLE_EQ(set_.steel[1].eps_uk, 30.0);
  EXPECT_DOUBLE_EQ(set_.steel[1].es, 205000.0);
  EXPECT_DOUBLE_EQ(set_.steel[1].fyd, 0.0);
  // The valid indices are 0 and 1, so this call must write nothing behind the array.
  Stbmat_Set_User_Law(&set_, 1, 2, 1.0, 1.0, 1.0, 1.0, 0, 0, 0);  // no such steel
  // With fck = 0 the quotient for alpha is not formed and alpha becomes 0.
  Stbmat_Set_User_Law(&set_, 0, 0, 0.0, 25.5, 0, 0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(C().alpha, 0.0);
}

// ---- Normalisation ----

TEST_F(StbmatTest, CheckNormCodesAndFactors) {
  // Factors of 0 count as missing and become 1.0. The code 5 lies above the valid range and turns
  // into 1.
  Make(9, 3, 0.0, 0.0);
  set_.norm_code = 5;
  Stbmat_Check_Set(&set_);
  EXPECT_EQ(set_.norm_code, 1);
  EXPECT_DOUBLE_EQ(set_.gamma_c, 1.0);
  EXPECT_DOUBLE_EQ(set_.gamma_s, 1.0);

  // A negative code becomes the old code 0, which clears the flags of the current codes and resets
  // gamma_c to 1.0 although 1.5 was given. Grades outside the old tables fall back to 1 for
  // concrete and 2 for steel.
  set_.norm_code = -3;
  set_.edition = set_.oe_flag = set_.ec2_flag = set_.ec2_flag_2 = 1;
  set_.gamma_c = 1.5;
  C().grade = 12;
  S().grade = 7;
  Stbmat_Check_Set(&set_);
  EXPECT_EQ(set_.norm_code, 0);
  EXPECT_EQ(set_.edition + set_.oe_flag + set_.ec2_flag + set_.ec2_flag_2, 0);
  EXPECT_DOUBLE_EQ(set_.gamma_c, 1.0);
  EXPECT_DOUBLE_EQ(set_.gamma_s, 1.0);
  EXPECT_EQ(C().grade, 1);
  EXPECT_DOUBLE_EQ(C().alpha, 1.0);
  EXPECT_EQ(S().grade, 2);
  EXPECT_EQ(Nad_Get_Norm_Edition(), 0);  // the edition flag switched to 8.08

  // Under EN the missing factors are those of the serviceability states.
  Make(9, 3, 0.0, 0.0);
  set_.ec2_flag = 1;
  // Values other than 1.0, so the result cannot be confused with the fallback of the other codes.
  set_.ec2->gamma_c_sls = 1.1;
  set_.ec2->gamma_s_sls = 1.05;
  Stbmat_Check_Set(&set_);
  EXPECT_DOUBLE_EQ(set_.gamma_c, 1.1);
  EXPECT_DOUBLE_EQ(set_.gamma_s, 1.05);
}

TEST_F(StbmatTest, CheckDensityAndLightweight) {
  struct Case {
    double density;
    int flag;
    double density_after;
    int flag_after;
  };
  // Density and flag before, then after. 1500 turns the flag on by itself and 600 is raised to
  // 800. Between 2000 and 2200 the flag decides: 2100 becomes 2000 with it and 2200 without it.
  // 2400 loses the flag.
  const Case cases[] = {{1500, 0, 1500, 1}, {2100, 1, 2000, 1}, {2100, 0, 2200, 0},
                        {2400, 1, 2200, 0}, {600, 0, 800, 1},   {2001, 0, 2200, 0}};
  for (const Case& c : cases) {
    Make(9, 3);
    C().density = c.density;
    C().lightweight = c.flag;
    Stbmat_Check_Set(&set_);
    EXPECT_DOUBLE_EQ(C().density, c.density_after) << c.density << " " << c.flag;
    EXPECT_EQ(C().lightweight, c.flag_after) << c.density << " " << c.flag;
  }
  Make(9, 3);
  // With the edition flag set, lightweight concrete is ruled out: 1500 with the flag becomes
  // normal concrete of 2200.
  set_.edition = 1;
  C().density = 1500;
  C().lightweight = 1;
  Stbmat_Check_Set(&set_);
  EXPECT_DOUBLE_EQ(C().density, 2200.0);
  EXPECT_EQ(C().lightweight, 0);
}

TEST_F(StbmatTest, CheckGradesAlphaAndSteelMode) {
  Make(35, 20);
  // By itself 1500 would make the concrete lightweight. Because the grade 35 is invalid and
  // replaced by 7, the density goes back to 2200 as well.
  C().density = 1500;
  C().n = 0.5;
  Stbmat_Check_Set(&set_);
  EXPECT_EQ(C().grade, 7);
  EXPECT_DOUBLE_EQ(C().density, 2200.0);
  EXPECT_EQ(C().lightweight, 0);
  EXPECT_DOUBLE_EQ(C().alpha, 0.85);
  EXPECT_DOUBLE_EQ(C().n, 1.0);
  EXPECT_EQ(S().grade, 3);

  Make(35, 20);
  // The Ö flag has its own fallbacks, 22 for concrete and 12 for steel. Grades 16 and 6 in the
  // next case are moved to 29 and 11.
  set_.oe_flag = 1;
  Stbmat_Check_Set(&set_);
  EXPECT_EQ(C().grade, 22);
  EXPECT_EQ(S().grade, 12);
  Make(16, 6);
  set_.oe_flag = 1;
  Stbmat_Check_Set(&set_);
  EXPECT_EQ(C().grade, 29);
  EXPECT_EQ(S().grade, 11);
  Make(-4, -1);
  Stbmat_Check_Set(&set_);
  EXPECT_EQ(C().grade, 0);
  EXPECT_EQ(S().grade, 0);

  // α under EN: of the annex, for lightweight or normal concrete.
  Make(9, 3);
  set_.ec2_flag = 1;
  // Three different values, so the result tells which parameter was taken.
  set_.ec2->alpha_cc = 1.0;
  set_.ec2->alpha_lcc = 0.8;
  set_.ec2->bridge_alpha_cc = 0.9;
  Stbmat_Check_Set(&set_);
  EXPECT_DOUBLE_EQ(C().alpha, 1.0);
  // Set back to 0 so that the next check picks alpha again; a value already there would hide which
  // parameter applies.
  C().alpha = 0.0;
  C().density = 1700.0;
  Stbmat_Check_Set(&set_);
  EXPECT_DOUBLE_EQ(C().alpha, 0.8);
  set_.ec2_flag = 0;
  // The second flag selects the bridge value 0.9. The density is still 1700, yet the lightweight
  // value 0.8 is not used.
  set_.ec2_flag_2 = 1;
  C().alpha = 0.0;
  Stbmat_Check_Set(&set_);
  EXPECT_DOUBLE_EQ(C().alpha, 0.9);

  // Glass-fibre bars force γs 2.0 once.
  Make(9, 5);
  Stbmat_Check_Set(&set_);
  EXPECT_EQ(set_.steel_mode, 2);
  EXPECT_DOUBLE_EQ(set_.gamma_s, 2.0);
  set_.gamma_s = 1.3;
  Stbmat_Check_Set(&set_);
  EXPECT_DOUBLE_EQ(set_.gamma_s, 1.3);
}

// ---- Design values of a set ----

TEST_F(StbmatTest, C30_37UnderDin1045_1AndTheOeGrades) {
  Make(9, 3);
  EXPECT_EQ(Stbmat_Calc_Set_Values(&set_, 0), 0);
  EXPECT_STREQ(C().name, " C30/37");
  EXPECT_DOUBLE_EQ(C().fck, 30.0);
  // 0.85·30/1.5 = 17.0.
  EXPECT_NEAR(C().fcd, 17.0, 1e-12);
  EXPECT_DOUBLE_EQ(C().fcm, 38.0);
  EXPECT_DOUBLE_EQ(C().eps_c2, -2.0);
  EXPECT_DOUBLE_EQ(C().eps_cu, -3.5);
  EXPECT_DOUBLE_EQ(C().n, 2.0);
  EXPECT_NEAR(C().fctm, 0.3 * std::pow(30.0, 2.0 / 3.0), 1e-12);
  EXPECT_NEAR(C().fctm, 2.89647, 1e-5);
  // The lower fractile is 0.7·fctm: 0.7·2.89647 = 2.02753.
  EXPECT_NEAR(C().fctk005, 2.02753, 1e-5);
  EXPECT_NEAR(C().ecm, (0.8 + 38.0 / 440.0) * 9500.0 * std::cbrt(38.0), 1e-9);
  EXPECT_NEAR(C().ecm, 28309.4, 0.05);
  EXPECT_DOUBLE_EQ(C().eta1, 1.0);
  EXPECT_STREQ(S().name, " B500A    ");
  EXPECT_DOUBLE_EQ(S().fyd, 500.0 / 1.15);
  EXPECT_DOUBLE_EQ(S().ftk, 525.0);
  EXPECT_DOUBLE_EQ(S().eps_uk, 25.0);
  EXPECT_DOUBLE_EQ(S().es, 200000.0);
  // ξ from the yield strain: εsu = fyd/Es, then x/d = 3.5/(3.5 + εsu).
  EXPECT_NEAR(S().eps_su, 1000.0 * 500.0 / 1.15 / 200000.0, 1e-12);
  // With εsu = 434.78/200000 = 2.174 ‰ the ratio is 3.5/5.674 = 0.617. No limit was given, so the
  // calculation fills in this one.
  EXPECT_NEAR(set_.xd_limit, 3.5 / (3.5 + S().eps_su), 1e-12);
  // The initial modulus lacks the reduction 0.8 + 38/440: 9500·∛38 = 31938.8 against 28309.4.
  EXPECT_NEAR(Stbmat_Get_Ec0(1, 9, 30.0, 2200.0), 31938.8, 0.05);

  Make(9, 3);
  set_.oe_flag = 1;
  Stbmat_Calc_Set_Values(&set_, 0);
  // The Ö grades use table values, 2.9 and 28300, where the formulas give 2.896 and 28309.4.
  EXPECT_DOUBLE_EQ(C().fctm, 2.9);
  EXPECT_DOUBLE_EQ(C().ecm, 28300.0);
  EXPECT_DOUBLE_EQ(C().fcd, 20.0);  // α 1.0 for the Ö grades
}

TEST_F(StbmatTest, EurocodeValuesAtFck60) {
  // Grade 15 is C60/75, above C50/60, where strains and exponent begin to depend on fck.
  Make(15, 3);
  set_.ec2_flag = 1;
  Stbmat_Calc_Set_Values(&set_, 0);
  EXPECT_NEAR(C().eps_c2, -2.28802, 1e-5);
  // 2.6 + 35·((90 - 60)/100)⁴ = 2.6 + 0.2835 = 2.8835, with a minus sign for compression.
  EXPECT_NEAR(C().eps_cu, -2.8835, 1e-12);
  EXPECT_NEAR(C().n, 1.58954, 1e-5);
  // Independently: EN 1992-1-1 table 3.1.
  EXPECT_NEAR(C().eps_c2, -(2.0 + 0.085 * std::pow(10.0, 0.53)), 1e-12);
  EXPECT_NEAR(C().n, 1.4 + 23.4 * std::pow(0.3, 4.0), 1e-12);
  EXPECT_NEAR(C().ecm, 22000.0 * std::pow(6.8, 0.3), 1e-9);
  EXPECT_NEAR(C().fctm, 2.12 * std::log(1.0 + 6.8), 1e-12);
  double cu3 = 0.0;
  // 1.75 + 0.55·(60 - 50)/40 = 1.8875. The ultimate strain comes back through the pointer and
  // equals that of the parabola.
  EXPECT_NEAR(Stbmat_Get_Eps_C3(4, 15, 60.0, 2200.0, &cu3), -1.8875, 1e-12);
  EXPECT_DOUBLE_EQ(cu3, C().eps_cu);
  double c1u = 0.0;
  EXPECT_NEAR(Stbmat_Get_Eps_C1(4, 15, 60.0, 2200.0, &c1u), -0.7 * std::pow(68.0, 0.31), 1e-12);
  // The 0.3 is (98 - fcm)/100 with fcm = 68.
  EXPECT_NEAR(c1u, -(2.8 + 27.0 * std::pow(0.3, 4.0)), 1e-12);
  EXPECT_NEAR(Stbmat_Get_Eps_C1(4, 9, 30.0, 2200.0, &c1u), -0.7 * std::pow(38.0, 0.31), 1e-12);
  EXPECT_DOUBLE_EQ(c1u, -3.5);
}

TEST_F(StbmatTest, LightweightFcmBelowC20IsFckPlusTheIncrement) {
  // The increment is 5 at fck = 12 and 8 from 20 on, and for lightweight concrete it grows by 0.25
  // per MN/m² in between. Below 12 nothing is added, so 10 stays 10. Code 1 and normal density add
  // the full 8 at fck = 16, and the old code adds 5.
  EXPECT_DOUBLE_EQ(Stbmat_Get_Fcm(4, 12.0, 1800.0), 17.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Fcm(4, 16.0, 1800.0), 22.0);  // 16 + 4·0.25 + 5
  EXPECT_DOUBLE_EQ(Stbmat_Get_Fcm(-1, 16.0, 1800.0), 22.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Fcm(4, 20.0, 1800.0), 28.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Fcm(4, 16.0, 2200.0), 24.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Fcm(1, 16.0, 1800.0), 24.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Fcm(0, 25.0, 2200.0), 30.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Fcm(4, 10.0, 1800.0), 10.0);
  // The lightweight εc1 under EN divides that fcm by the modulus of fck + 8.
  const double e = 22000.0 * std::pow(2.4, 0.3) * std::pow(1800.0 / 2200.0, 2.0);
  // The fourth argument may be null when the ultimate strain is not wanted.
  EXPECT_NEAR(Stbmat_Get_Eps_C1(4, 6, 16.0, 1800.0, nullptr), -22.0 / e * 1000.0, 1e-12);
}

TEST_F(StbmatTest, LightweightUnderDin1045_1) {
  Make(8, 3);
  C().density = 1800.0;
  C().lightweight = 1;
  Stbmat_Calc_Set_Values(&set_, 0);
  // For density 1800, η1 = 0.4 + 0.6·0.818 = 0.891 scales the tensile strength and the ultimate
  // strain. The modulus is scaled by the squared density ratio, 0.669.
  const double eta1 = 0.4 + 0.6 * 1800.0 / 2200.0;
  const double eta_e = (1800.0 / 2200.0) * (1800.0 / 2200.0);
  EXPECT_EQ(C().lightweight, 1);
  EXPECT_NEAR(C().eta1, eta1, 1e-15);
  EXPECT_NEAR(C().eps_cu, -3.5 * eta1, 1e-12);
  EXPECT_NEAR(C().fctm, 0.3 * std::pow(25.0, 2.0 / 3.0) * eta1, 1e-12);
  EXPECT_NEAR(C().ecm, (0.8 + 33.0 / 440.0) * 9500.0 * std::cbrt(33.0) * eta_e, 1e-9);
}

TEST_F(StbmatTest, OldGrades) {
  Make(1, 2);
  set_.norm_code = 0;
  EXPECT_EQ(Stbmat_Calc_Set_Values(&set_, 0), 0);
  EXPECT_STREQ(C().name, " B25");
  EXPECT_DOUBLE_EQ(C().fck, 25.0);
  // 0.7·25 = 17.5: the old code has the safety in its reduced strength, and the factors 1.5 and
  // 1.15 from Make play no part.
  EXPECT_DOUBLE_EQ(C().fcd, 17.5);
  EXPECT_DOUBLE_EQ(C().fcm, 30.0);
  EXPECT_NEAR(C().fctm, 0.25 * std::pow(25.0, 2.0 / 3.0), 1e-12);
  // The old code makes no difference between the mean value and the lower fractile.
  EXPECT_DOUBLE_EQ(C().fctk005, C().fctm);
  EXPECT_DOUBLE_EQ(C().ecm, 30000.0);
  EXPECT_STREQ(S().name, " BSt 500");
  EXPECT_DOUBLE_EQ(S().fyd, 500.0);
  // The steel strain is a fixed 3.0 ‰ here and no x/d limit is derived from it, so xd_limit stays
  // 0.
  EXPECT_DOUBLE_EQ(S().eps_su, 3.0);
  EXPECT_DOUBLE_EQ(S().es, 210000.0);
  EXPECT_DOUBLE_EQ(set_.xd_limit, 0.0);

  // An old grade under current codes takes its fck equivalent.
  Make(2, 3);
  Stbmat_Calc_Set_Values(&set_, 0);
  EXPECT_DOUBLE_EQ(C().fck, 28.0);
  EXPECT_NEAR(C().fcd, 0.85 * 28.0 / 1.5, 1e-12);
  // The modulus is still the one of the old B35, while the tensile strength follows the current
  // formula with fck = 28.
  EXPECT_DOUBLE_EQ(C().ecm, 34000.0);
  EXPECT_NEAR(C().fctm, 0.3 * std::pow(28.0, 2.0 / 3.0), 1e-12);
}

TEST_F(StbmatTest, SteelStrainLimitAndXdLimit) {
  // ξ = 0.45 and εcu = -3.5 give εsu = (1 - 1/0.45)·(-3.5) = 4.2778.
  Make(9, 4);
  // A limit given by the caller is an input: the steel strain is derived from it, and the limit
  // itself comes back unchanged.
  set_.xd_limit = 0.45;
  EXPECT_EQ(Stbmat_Calc_Set_Values(&set_, 0), 0);
  EXPECT_NEAR(S().eps_su, 4.27778, 1e-5);
  EXPECT_DOUBLE_EQ(S().eps_uk, 25.0);  // B500B as 25, not the table's 50
  EXPECT_DOUBLE_EQ(S().ftk, 525.0);
  EXPECT_DOUBLE_EQ(set_.xd_limit, 0.45);

  Make(9, 5);  // glass fibre: εuk = 1000·580/60000 = 9.667 keeps it
  set_.xd_limit = 0.45;
  EXPECT_EQ(Stbmat_Calc_Set_Values(&set_, 0), 0);
  EXPECT_NEAR(S().eps_uk, 9.66667, 1e-5);
  EXPECT_NEAR(S().eps_su, 4.27778, 1e-5);
  EXPECT_DOUBLE_EQ(set_.gamma_s, 2.0);
  // 580/2.0, as the glass-fibre bar has forced gamma_s to 2.0.
  EXPECT_DOUBLE_EQ(S().fyd, 290.0);

  Make(9, 13);  // a user steel with εuk 3.0 is cut
  set_.xd_limit = 0.45;
  // Must follow Make, which replaces the steel record. The limit 0.45 asks for 4.28 ‰, but this
  // steel breaks at 3.0 ‰.
  Stbmat_Set_User_Law(&set_, 1, 0, 500.0, 540.0, 3.0, 200000.0, 0, 0, 0);
  // The return value 1 reports that the strain was cut. The limit is then recalculated from the
  // strain reached: 3.5/(3.5 + 3.0) = 0.538.
  EXPECT_EQ(Stbmat_Calc_Set_Values(&set_, 0), 1);
  EXPECT_STREQ(S().name, " frei");
  EXPECT_DOUBLE_EQ(S().eps_su, 3.0);
  EXPECT_NEAR(set_.xd_limit, 3.5 / 6.5, 1e-12);
  EXPECT_DOUBLE_EQ(S().ftd, 540.0 / 1.15);

  Make(9, 3);
  // A ratio above 1 is lowered to 1.0, which puts the neutral axis at the steel and leaves it a
  // strain of 0.
  set_.xd_limit = 1.2;
  Stbmat_Calc_Set_Values(&set_, 0);
  EXPECT_DOUBLE_EQ(S().eps_su, 0.0);
  EXPECT_DOUBLE_EQ(set_.xd_limit, 1.0);
}

TEST_F(StbmatTest, UserConcreteKeepsItsValues) {
  Make(30, 3);
  // Exponent and modulus are passed as 0 and count as missing, while the given strains and the
  // tensile strength are kept.
  Stbmat_Set_User_Law(&set_, 0, 0, 30.0, 25.5, -2.1, -3.4, 0.0, 0.0, 2.5);
  Stbmat_Calc_Set_Values(&set_, 0);
  EXPECT_STREQ(C().name, " frei");
  EXPECT_DOUBLE_EQ(C().fctm, 2.5);
  // 0.7·2.5 = 1.75.
  EXPECT_DOUBLE_EQ(C().fctk005, 1.75);
  EXPECT_DOUBLE_EQ(C().eps_c2, -2.1);
  EXPECT_NEAR(C().ecm, 28309.4, 0.05);  // computed: C30/37 by the lookup list
  EXPECT_DOUBLE_EQ(C().fcm, 38.0);
  EXPECT_DOUBLE_EQ(C().n, 1.0);  // raised to 1 by the normalisation
  EXPECT_NEAR(C().fcd, 0.85 * 30.0 / 1.5, 1e-12);
}

TEST_F(StbmatTest, UnifiedFactor) {
  Make(9, 3);
  // Both materials get the factor 1.3, and the strengths are scaled to make up for it. fck becomes
  // 30·1.3/1.5 = 26, so fcd stays 0.85·26/1.3 = 17.
  set_.unified_factor = 1;
  Stbmat_Calc_Set_Values(&set_, 0);
  EXPECT_DOUBLE_EQ(set_.gamma_c, 1.3);
  EXPECT_DOUBLE_EQ(set_.gamma_s, 1.3);
  EXPECT_NEAR(C().fck, 26.0, 1e-12);
  EXPECT_DOUBLE_EQ(C().eps_c2, -2.3);  // the nonlinear law of the grade
  EXPECT_DOUBLE_EQ(C().eps_cu, -3.5);
  EXPECT_NEAR(C().fcm, 38.0 * 1.3 / 1.5, 1e-12);
  EXPECT_NEAR(C().fcd, 0.85 * 26.0 / 1.3, 1e-12);
  // fy takes the scaling, 565.2, and divided by 1.3 gives the usual fyd of 434.8. fyk keeps its
  // nominal 500.
  EXPECT_NEAR(S().fy, 500.0 * 1.3 / 1.15, 1e-12);
  EXPECT_NEAR(S().fyd, 500.0 / 1.15, 1e-12);
  EXPECT_DOUBLE_EQ(S().fyk, 500.0);
}

TEST_F(StbmatTest, ActiveAnnexUnderEurocode) {
  Use_Host_Tree();
  Nad_Set_Active_Name("EC-Standardparameter");
  Make(9, 3);
  set_.ec2_flag = 1;
  // The 1 asks the calculation to load the active annex into the set first.
  Stbmat_Calc_Set_Values(&set_, 1);
  EXPECT_DOUBLE_EQ(set_.ec2->gamma_c[3], 1.2);
  EXPECT_DOUBLE_EQ(C().alpha, 1.0);  // α_cc of the recommended values
  EXPECT_NEAR(C().fcd, 30.0 / 1.5, 1e-12);
  EXPECT_DOUBLE_EQ(Stbmat_Limit_Xd_Ratio(&set_, 0.0005), 0.0);  // no national base

  Nad_Set_Active_Name("Deutschland");
  // The set has not been calculated again, so the changed result shows that the limit goes by the
  // active annex.
  EXPECT_DOUBLE_EQ(Stbmat_Limit_Xd_Ratio(&set_, 0.0005), 0.45);
  // Without the flag argument the set keeps its own parameters.
  set_.ec2->gamma_c[3] = 1.4;
  Stbmat_Calc_Set_Values(&set_, 0);
  EXPECT_DOUBLE_EQ(set_.ec2->gamma_c[3], 1.4);
}

// ---- Per-grade and per-code functions ----

TEST(StbmatValues, XdLimit) {
  Stbmat_Set set{};
  // This test has no fixture, so the set must be freed at its end.
  ASSERT_EQ(Stbmat_Create_Set(&set, 1, 0), 0);
  set.norm_code = 1;
  set.concrete[0].fck = 30.0;
  // A ratio as small as 0.0005 counts as not given and yields the full limit. 0.3 is below the
  // limit and kept, 0.6 is cut to 0.45.
  EXPECT_DOUBLE_EQ(Stbmat_Limit_Xd_Ratio(&set, 0.0005), 0.45);
  EXPECT_DOUBLE_EQ(Stbmat_Limit_Xd_Ratio(&set, 0.3), 0.3);
  EXPECT_DOUBLE_EQ(Stbmat_Limit_Xd_Ratio(&set, 0.6), 0.45);
  set.concrete[0].fck = 54.9;
  // From fck = 54.9 on the limit is lower, 0.35; lightweight concrete gets the same value at fck =
  // 30.
  EXPECT_DOUBLE_EQ(Stbmat_Limit_Xd_Ratio(&set, 0.6), 0.35);
  set.concrete[0].fck = 30.0;
  set.concrete[0].lightweight = 1;
  EXPECT_DOUBLE_EQ(Stbmat_Limit_Xd_Ratio(&set, 0.0), 0.35);
  set.norm_code = 0;
  EXPECT_DOUBLE_EQ(Stbmat_Limit_Xd_Ratio(&set, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(Stbmat_Limit_Xd_Ratio(nullptr, 0.0), 0.0);
  Stbmat_Free_Set(&set);
}

TEST(StbmatValues, SafetyFactors) {
  // The two variables are input and output at once and run through the whole test, so the order of
  // the calls matters.
  double gc = 7.0, gs = 7.0;
  Stbmat_Get_Safety_Factors(1, 60.0, 0, &gc, &gs, nullptr);
  // High-strength concrete raises gamma_c by 1/(1.1 - fck/500). For fck = 60 the divisor is 1.1 -
  // 0.12 = 0.98; at 40 there is no increase.
  EXPECT_DOUBLE_EQ(gc, 1.5 / 0.98);
  EXPECT_DOUBLE_EQ(gs, 1.15);
  Stbmat_Get_Safety_Factors(1, 40.0, 0, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc, 1.5);
  EXPECT_DOUBLE_EQ(gs, 1.15);
  Stbmat_Get_Safety_Factors(1, 40.0, 1, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc, 1.3);
  EXPECT_DOUBLE_EQ(gs, 1.0);
  // Situation 2 keeps the caller's factors and applies just the increase for high strength.
  // gamma_s is still 1.0 from the accidental call before.
  gc = 1.2;
  Stbmat_Get_Safety_Factors(1, 60.0, 2, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc, 1.2 / 0.98);
  EXPECT_DOUBLE_EQ(gs, 1.0);
  Stbmat_Get_Safety_Factors(1, 40.0, 4, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc + gs, 2.0);
  // The divisor 1.1 - 600/500 would be negative, so the factors add up to 2.0 instead.
  Stbmat_Get_Safety_Factors(1, 600.0, 0, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc + gs, 2.0);
  Stbmat_Get_Safety_Factors(0, 30.0, 0, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc + gs, 2.0);

  Stbmat_Get_Safety_Factors(4, 30.0, 0, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc, 1.5);
  EXPECT_DOUBLE_EQ(gs, 1.15);
  Stbmat_Get_Safety_Factors(21, 30.0, 1, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc, 1.2);
  EXPECT_DOUBLE_EQ(gs, 1.0);
  // Under EN, situation 2 leaves the caller's factors untouched, so gamma_c is still 1.2 from the
  // call before.
  Stbmat_Get_Safety_Factors(4, 30.0, 2, &gc, &gs, nullptr);  // unchanged
  EXPECT_DOUBLE_EQ(gc, 1.2);
  Nad_EC2_Params p{};
  p.gamma_c[0] = 1.45;
  p.gamma_s[0] = 1.1;
  // The accidental factors have index 3 in the parameters, although the function asks for them as
  // situation 1. Situation 3 takes the serviceability factors.
  p.gamma_c[3] = 1.25;
  p.gamma_s[3] = 1.05;
  p.gamma_c_sls = 1.02;
  p.gamma_s_sls = 1.01;
  Stbmat_Get_Safety_Factors(4, 30.0, 0, &gc, &gs, &p);
  EXPECT_DOUBLE_EQ(gc, 1.45);
  EXPECT_DOUBLE_EQ(gs, 1.1);
  Stbmat_Get_Safety_Factors(4, 30.0, 1, &gc, &gs, &p);
  EXPECT_DOUBLE_EQ(gc, 1.25);
  EXPECT_DOUBLE_EQ(gs, 1.05);
  Stbmat_Get_Safety_Factors(4, 30.0, 3, &gc, &gs, &p);
  EXPECT_DOUBLE_EQ(gc, 1.02);
  EXPECT_DOUBLE_EQ(gs, 1.01);

  EXPECT_DOUBLE_EQ(Stbmat_Get_Plain_Concrete_Factor(0, 30.0, 9.0), 1.8);
  // The increase for high strength applies to plain concrete as well, and the third argument, 9.0,
  // has no effect in situations 0 and 1.
  EXPECT_DOUBLE_EQ(Stbmat_Get_Plain_Concrete_Factor(1, 60.0, 9.0), 1.55 / 0.98);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Plain_Concrete_Factor(2, 30.0, 1.5), 1.8);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Plain_Concrete_Factor(3, 30.0, 1.5), 1.0);
  // Where the divisor would be negative, the factor passed in comes back.
  EXPECT_DOUBLE_EQ(Stbmat_Get_Plain_Concrete_Factor(0, 600.0, 1.5), 1.5);
}

TEST(StbmatValues, LookupsAndGradeValues) {
  EXPECT_EQ(Stbmat_Find_Grade_By_Fck(30.0), 4);    // C30/37 before Ö-B40
  EXPECT_EQ(Stbmat_Find_Grade_By_Fck(27.8), 19);   // Ö-C30/37
  EXPECT_EQ(Stbmat_Find_Grade_By_Fck(31.0), 5);    // the first value above: 35
  EXPECT_EQ(Stbmat_Find_Grade_By_Fck(200.0), 24);  // none
  // Finds the old grade at or above the strength with a small tolerance: 25.05 still counts as
  // B25, 26.0 already needs the next grade. Strengths below and at the top of the list give 0 and
  // 4.
  EXPECT_EQ(Stbmat_Find_Old_Grade(25.0), 1);
  EXPECT_EQ(Stbmat_Find_Old_Grade(25.05), 1);
  EXPECT_EQ(Stbmat_Find_Old_Grade(26.0), 2);
  EXPECT_EQ(Stbmat_Find_Old_Grade(10.0), 0);
  EXPECT_EQ(Stbmat_Find_Old_Grade(55.0), 4);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Concrete_Shear_Stress(22, 18.8), 0.24);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Concrete_Shear_Stress(9, 27.0), 0.27);
  // Old grade 2 counts as 28 under a current code and as its nominal 35 under the old one. A user
  // grade, 30, or a current grade under the old code has no table strength and gives 0.
  EXPECT_DOUBLE_EQ(Stbmat_Get_Grade_Strength(1, 2), 28.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Grade_Strength(4, 9), 30.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Grade_Strength(1, 29), 45.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Grade_Strength(1, 30), 0.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Grade_Strength(0, 2), 35.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Grade_Strength(0, 9), 0.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Min_Factor(1, 0), 3.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Min_Factor(1, 1), 2.5);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Min_Factor(0, 1), 0.25 * std::pow(35.0, 2.0 / 3.0));
  // With the first argument at 0 the weight is 1.0 higher: 25 against 24, and 19 against 18 for
  // density 1800.
  EXPECT_DOUBLE_EQ(Stbmat_Get_Unit_Weight(0, 0, 2200.0), 25.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Unit_Weight(1, 0, 2200.0), 24.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Unit_Weight(0, 1, 1800.0), 19.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Unit_Weight(1, 1, 1800.0), 18.0);
}

TEST(StbmatValues, SteelTable) {
  EXPECT_DOUBLE_EQ(Stbmat_Get_Steel_Fyk(4), 500.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Steel_Fyk(12), 600.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Steel_Fyk(13), 0.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Steel_Es(1), 210000.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Steel_Es(5), 60000.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Steel_Es(13), 0.0);
  double e = -1.0;
  // The table itself holds 540 and 50 ‰ for B500B; the set calculation works with 525 and 25
  // instead.
  EXPECT_DOUBLE_EQ(Stbmat_Get_Steel_Ftk(4, 500.0, &e), 540.0);
  EXPECT_DOUBLE_EQ(e, 50.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Steel_Ftk(1, 420.0, &e), 420.0);
  EXPECT_DOUBLE_EQ(e, 5.0);
  // Grade 13, the user steel, has no row. The function returns the strength passed in and leaves
  // the strain variable alone, which the preset -1 makes visible.
  e = -1.0;
  EXPECT_DOUBLE_EQ(Stbmat_Get_Steel_Ftk(13, 500.0, &e), 500.0);
  EXPECT_DOUBLE_EQ(e, -1.0);
  EXPECT_STREQ(Stbmat_Get_Steel_Grade_Row(6)->name, " Gitterträger"_cp);
  EXPECT_STREQ(Stbmat_Get_Concrete_Grade_Row(24)->name, " Ö-C30/37"_cp);
}

// Code 4 against the published EN 1992-1-1 table 3.1 (strains in per mille
// as magnitudes, Ecm in GPa, fctm in MN/m²). The table rounds, and its εc1
// lies up to 0.04 ‰ off 0.7·fcm^0.31, so the values are checked to 0.05.
TEST(StbmatValues, EurocodeStrainsAndModuliOfTable3_1) {
  struct Row {
    double fck, ecm, fctm, c1, cu1, c2, cu2, n, c3, cu3;
  };
  const Row rows[] = {
      {12, 27, 1.6, 1.8, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
      {16, 29, 1.9, 1.9, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
      {20, 30, 2.2, 2.0, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
      {25, 31, 2.6, 2.1, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
      {30, 33, 2.9, 2.2, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
      {35, 34, 3.2, 2.25, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
      {40, 35, 3.5, 2.3, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
      {45, 36, 3.8, 2.4, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
      {50, 37, 4.1, 2.45, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
      {55, 38, 4.2, 2.5, 3.2, 2.2, 3.1, 1.75, 1.8, 3.1},
      {60, 39, 4.4, 2.6, 3.0, 2.3, 2.9, 1.6, 1.9, 2.9},
      {70, 41, 4.6, 2.7, 2.8, 2.4, 2.7, 1.45, 2.0, 2.7},
      {80, 42, 4.8, 2.8, 2.8, 2.5, 2.6, 1.4, 2.2, 2.6},
      {90, 44, 5.0, 2.8, 2.8, 2.6, 2.6, 1.4, 2.3, 2.6},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fck);
    // The lookup counts from the first current grade, while grade numbers begin with the five old
    // ones, hence + 5. For fck = 30 it finds 4, which is grade 9.
    const int grade = Stbmat_Find_Grade_By_Fck(r.fck) + 5;
    // Rewritten by each of the three strain calls below, so each check of it has to follow its own
    // call directly.
    double ultimate = 0.0;
    // The table prints Ecm cut to whole GPa for C25/30 (31.5) and rounded elsewhere.
    EXPECT_NEAR(Stbmat_Get_Ecm(4, grade, r.fck, 2200.0, nullptr) / 1000.0, r.ecm, 0.5);
    EXPECT_NEAR(Stbmat_Get_Fctm(4, grade, r.fck, 2200.0, 0.0), r.fctm, 0.05);
    EXPECT_NEAR(-Stbmat_Get_Eps_C1(4, grade, r.fck, 2200.0, &ultimate), r.c1, 0.05);
    EXPECT_NEAR(-ultimate, r.cu1, 0.05);
    EXPECT_NEAR(-Stbmat_Get_Eps_C2(4, grade, r.fck, 2200.0, &ultimate), r.c2, 0.05);
    EXPECT_NEAR(-ultimate, r.cu2, 0.05);
    // The largest gap is at fck = 70: 1.4 + 23.4·0.2⁴ = 1.437 against the printed 1.45.
    EXPECT_NEAR(Stbmat_Get_Exponent_N(4, grade, r.fck), r.n, 0.025);
    EXPECT_NEAR(-Stbmat_Get_Eps_C3(4, grade, r.fck, 2200.0, &ultimate), r.c3, 0.05);
    EXPECT_NEAR(-ultimate, r.cu3, 0.05);
  }
}

TEST(StbmatValues, PerCodeFormulas) {
  EXPECT_DOUBLE_EQ(Stbmat_Get_Alpha_I(1, 38.0), 0.8 + 38.0 / 440.0);
  // The factor is kept between 0.8 and 1.0. For fcm = 100 the formula would give 1.027.
  EXPECT_DOUBLE_EQ(Stbmat_Get_Alpha_I(1, -5.0), 0.8);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Alpha_I(1, 100.0), 1.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Alpha_I(4, 38.0), 1.0 / 1.05);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Alpha_I(-1, 38.0), 1.0);
  // k = -factor·E·εc1/f, at least the factor.
  EXPECT_NEAR(Stbmat_Calc_Plasticity_Number(4, 38.0, 32837.0, -2.16),
              1.05 * 32837.0 * 2.16e-3 / 38.0, 1e-12);
  // 1.05·100·0.002/38 is about 0.006, so the lower bound 1.05 applies. A strength of zero or below
  // gives that bound too, 1.25 for code 1 and 1.0 for the old code.
  EXPECT_DOUBLE_EQ(Stbmat_Calc_Plasticity_Number(4, 38.0, 100.0, -2.0), 1.05);
  EXPECT_DOUBLE_EQ(Stbmat_Calc_Plasticity_Number(1, -1.0, 100.0, -2.0), 1.25);
  EXPECT_DOUBLE_EQ(Stbmat_Calc_Plasticity_Number(0, 0.0, 100.0, -2.0), 1.0);
  // Moduli of the codes.
  double second = 0.0;
  EXPECT_NEAR(Stbmat_Get_Ecm(4, 9, 30.0, 2200.0, &second), 22000.0 * std::pow(3.8, 0.3), 1e-9);
  // The second modulus is 1.05 times the first and equals what Stbmat_Get_Ec0 returns for code 4:
  // 1.05·22000 = 23100.
  EXPECT_NEAR(second, 1.05 * 22000.0 * std::pow(3.8, 0.3), 1e-9);
  EXPECT_NEAR(Stbmat_Get_Ec0(4, 9, 30.0, 2200.0), 23100.0 * std::pow(3.8, 0.3), 1e-9);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Ecm(0, 2, 28.0, 2200.0, &second), 34000.0);
  // A current grade has no modulus under the old code. Under code 3 a listed grade takes its table
  // value, and the user grade 30 is calculated from fcm = 31 + 8.
  EXPECT_DOUBLE_EQ(Stbmat_Get_Ecm(0, 9, 30.0, 2200.0, &second), 0.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Ecm(3, 20, 11.3, 2200.0, &second), 26000.0);
  EXPECT_NEAR(Stbmat_Get_Ecm(3, 30, 31.0, 2200.0, &second), 22000.0 * std::pow(3.9, 0.3), 1e-9);
  EXPECT_NEAR(Stbmat_Get_Ecm(2, 9, 30.0, 2200.0, &second), 9500.0 * std::cbrt(38.0), 1e-9);
  // Tensile strengths.
  EXPECT_DOUBLE_EQ(Stbmat_Get_Fctm(0, 9, 30.0, 2200.0, 1.7), 1.7);
  // An old grade goes by its nominal strength, 25 for grade 1, and not by the 20 passed in.
  EXPECT_NEAR(Stbmat_Get_Fctm(3, 1, 20.0, 2200.0, 0.0), 0.25 * std::pow(25.0, 2.0 / 3.0), 1e-12);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Fctm(3, 25, 30.0, 2200.0, 0.0), 3.0);
  // The logarithmic formula starts at fck = 54.9; one tenth below, the power formula still
  // applies. 6.29 is (54.9 + 8)/10.
  EXPECT_NEAR(Stbmat_Get_Fctm(1, 14, 54.9, 2200.0, 0.0), 2.12 * std::log(1.0 + 6.29), 1e-12);
  EXPECT_NEAR(Stbmat_Get_Fctm(1, 13, 54.8, 2200.0, 0.0), 0.3 * std::pow(54.8, 2.0 / 3.0), 1e-12);
  EXPECT_NEAR(Stbmat_Get_Scaled_Fctm(1, 9, 30.0, 2200.0, 0.0), 1.575 * 2.89647, 1e-5);
  // Strains and exponents of the tables.
  double cu = 0.0;
  // Code 1 reads its strains from a table, so C60/75 has -2.06 here where the EN formula gives
  // -2.288.
  EXPECT_DOUBLE_EQ(Stbmat_Get_Eps_C2(1, 15, 60.0, 2200.0, &cu), -2.06);
  EXPECT_DOUBLE_EQ(cu, -2.7);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Eps_C2(1, 30, 1000.0, 2200.0, &cu), -2.0);  // no match
  EXPECT_DOUBLE_EQ(cu, -3.5);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Eps_C3(1, 16, 70.0, 2200.0, &cu), -1.5);
  EXPECT_DOUBLE_EQ(cu, -2.5);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Eps_C3(0, 9, 30.0, 2200.0, &cu), -1.35);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Eps_C3(1, 30, 1000.0, 2200.0, &cu), -2.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Eps_C1(1, 14, 55.0, 2200.0, &cu), -2.65);
  EXPECT_DOUBLE_EQ(cu, -3.4);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Eps_C1(0, 14, 55.0, 2200.0, &cu), -2.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Exponent_N(1, 18, 90.0), 1.6);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Exponent_N(1, 30, 80.0), 1.7);  // user grade by lookup
  EXPECT_DOUBLE_EQ(Stbmat_Get_Exponent_N(4, 9, 50.0), 2.0);
  EXPECT_DOUBLE_EQ(Stbmat_Get_Exponent_N(0, 18, 90.0), 2.0);
}

}  // namespace
