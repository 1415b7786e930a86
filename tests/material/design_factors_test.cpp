// Design-factor transformation of a material set and its restore.
#include "material/design_factors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "material/stbmat_values.h"

namespace {

// Fixture with one concrete and two steels, computed by Stbmat_Calc_Set_Values before the test
// body runs. The backup that apply and restore work on belongs to no particular set:
// Stbmat_Design_Backup_Active takes no argument, so its state outlives a single test.
class DesignFactorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Stbmat_Create_Set(&set_, 1, 2), 0);
    set_.norm_code = 1;
    set_.gamma_c = 1.5;
    set_.gamma_s = 1.15;
    set_.concrete[0].grade = 9;  // C30/37
    set_.concrete[0].density = 2200.0;
    set_.steel[0].grade = 4;  // B500B
    set_.steel[1].grade = 3;  // B500A
    Stbmat_Calc_Set_Values(&set_, 0);
  }
  // Restore has to come before the free, because it writes into the set's records. It also ends a
  // backup still active, which would otherwise make the first restore in
  // RestoreGivesTheComputedSet return 1 instead of 0.
  void TearDown() override {
    Stbmat_Restore_Set_Values(&set_);
    Stbmat_Free_Set(&set_);
  }
  Stbmat_Set set_{};
};

// Law kind 4 takes over the two factors but leaves the material records byte for byte as computed.
TEST_F(DesignFactorsTest, LawKindFourReplacesOnlyTheFactors) {
  set_.law_kind = 4;
  Stbmat_Concrete_Record c;
  Stbmat_Steel_Record s;
  std::memcpy(&c, &set_.concrete[0], sizeof c);  // padding included
  std::memcpy(&s, &set_.steel[0], sizeof s);
  EXPECT_EQ(Stbmat_Apply_Design_Factors(&set_, 1.3, 1.1, 0), 1);
  EXPECT_EQ(set_.gamma_c, 1.3);
  EXPECT_EQ(set_.gamma_s, 1.1);
  EXPECT_EQ(std::memcmp(&c, &set_.concrete[0], sizeof c), 0);
  EXPECT_EQ(std::memcmp(&s, &set_.steel[0], sizeof s), 0);
}

TEST_F(DesignFactorsTest, SteelAndLinearConcrete) {
  set_.law_kind = 2;
  // A reference into the set, so after the call below it shows the transformed values. The modulus
  // and alpha are set by hand to give round results.
  Stbmat_Concrete_Record& c = set_.concrete[0];
  c.ecm = 30000.0;
  c.alpha = 0.85;
  ASSERT_EQ(Stbmat_Apply_Design_Factors(&set_, 1.5, 1.15, 0), 1);
  // B500B: ftk = 1.08·fy, εuk 50, εsu = 1000·fy/(1.15·Es).
  const Stbmat_Steel_Record& s = set_.steel[0];
  // Strains are in per mille here: the εsu expected below is 1000·500/(1.15·200000), about 2.17.
  EXPECT_DOUBLE_EQ(s.fyd, 500.0 / 1.15);
  EXPECT_DOUBLE_EQ(s.ftk, 540.0);
  EXPECT_DOUBLE_EQ(s.eps_uk, 50.0);
  EXPECT_DOUBLE_EQ(s.ftd, 540.0 / 1.15);
  EXPECT_DOUBLE_EQ(s.eps_su, 1000.0 * 500.0 / (1.15 * 200000.0));
  EXPECT_DOUBLE_EQ(set_.steel[1].ftk, 525.0);  // B500A keeps its ftk
  // fcd = 0.85·30/1.5 = 17, E = 30000/1.5 = 20000, εc = −17/20000·1000.
  EXPECT_DOUBLE_EQ(c.fcd, 17.0);
  EXPECT_DOUBLE_EQ(c.ecm, 20000.0);
  EXPECT_DOUBLE_EQ(c.eps_c2, -0.85);
  EXPECT_DOUBLE_EQ(c.eps_cu, -3.5);
  EXPECT_EQ(c.n, 1.0);
  // The grade is no longer the 9 from SetUp but 30, the number the restore test gives a concrete
  // with a user law.
  EXPECT_EQ(c.grade, 30);
  EXPECT_EQ(c.transformed, 0);
}

TEST_F(DesignFactorsTest, NonlinearLawAndCreepShrinkage) {
  set_.law_kind = 1;
  Stbmat_Concrete_Record& c = set_.concrete[0];
  c.creep = 2.0;
  c.shrinkage = -0.5;
  // Both values are copied first, since c refers to the record that the transformation overwrites.
  const double fcm = c.fcm, ecm = c.ecm;
  ASSERT_EQ(Stbmat_Apply_Design_Factors(&set_, 1.0, 1.0, 0), 1);
  // εc1 of C30/37 under DIN 1045-1 is −2.3, εc1u −3.5; creep triples both,
  // then shrinkage shifts them.
  EXPECT_DOUBLE_EQ(c.fcd, fcm);
  // Creep 2.0 gives the factor 1 + 2 = 3, so εc1 becomes -6.9 and, with shrinkage, -7.4; the
  // ultimate strain becomes -11.0 in the same way. Shrinkage is added after the multiplication and
  // is not tripled itself.
  EXPECT_NEAR(c.eps_c2, -2.3 * 3.0 - 0.5, 1e-12);
  EXPECT_NEAR(c.eps_cu, -3.5 * 3.0 - 0.5, 1e-12);
  EXPECT_NEAR(c.ecm, ecm / 3.0, 1e-9);
  // k = max(−Ecm·εc1·0.001/fcd · factor, factor), factor = 1/(0.8 + fcd/440).
  const double factor = 1.0 / (0.8 + fcm / 440.0);
  // The expected value uses the modulus and εc1 from before creep. The creep factor would cancel
  // in their product anyway, but the shrinkage shift would not.
  EXPECT_NEAR(c.n, std::max(factor * ecm * 2.3 * 0.001 / fcm, factor), 1e-12);
  EXPECT_EQ(c.transformed, 1);
}

// In mode 1 the factors passed in, here 9.0, are ignored. With ec2_flag set they come from the
// annex data, without it both are 1.0.
TEST_F(DesignFactorsTest, ModeOneTakesTheAnnexFactors) {
  set_.ec2_flag = 1;
  set_.ec2->gamma_c_sls = 1.2;
  set_.ec2->gamma_s_sls = 1.05;
  ASSERT_EQ(Stbmat_Apply_Design_Factors(&set_, 9.0, 9.0, 1), 1);
  EXPECT_EQ(set_.gamma_c, 1.2);
  EXPECT_EQ(set_.gamma_s, 1.05);
  EXPECT_EQ(set_.concrete[0].alpha, 1.0);
  EXPECT_DOUBLE_EQ(set_.concrete[0].fcd, 30.0 / 1.2);
  // Restoring in between ends the first transformation, so the second starts from the computed
  // values and not from the reduced fcd of 25.
  EXPECT_EQ(Stbmat_Restore_Set_Values(&set_), 1);
  set_.ec2_flag = 0;
  ASSERT_EQ(Stbmat_Apply_Design_Factors(&set_, 9.0, 9.0, 1), 1);
  EXPECT_EQ(set_.gamma_c, 1.0);
  EXPECT_EQ(set_.gamma_s, 1.0);
}

TEST_F(DesignFactorsTest, RestoreGivesTheComputedSet) {
  // A user concrete law keeps its fcd through the recomputation: the
  // backup must hold it too.
  Stbmat_Set_User_Law(&set_, 0, 0, 25.0, 0.85 * 25.0, -2.0, -3.5, 2.0, 0.0, 0.0);
  set_.concrete[0].grade = 30;
  Stbmat_Calc_Set_Values(&set_, 0);
  Stbmat_Set expected{};
  // A separate copy taken before any transformation; it is the reference for the comparisons below
  // and has to be freed on its own.
  ASSERT_EQ(Stbmat_Copy_Set(&set_, &expected), 0);

  EXPECT_EQ(Stbmat_Restore_Set_Values(&set_), 0);  // nothing saved yet
  set_.law_kind = 3;
  ASSERT_EQ(Stbmat_Apply_Design_Factors(&set_, 1.0, 0.0, 0), 1);  // fs 0 counts as 1.0
  EXPECT_EQ(Stbmat_Design_Backup_Active(), 1);
  EXPECT_EQ(set_.gamma_s, 1.0);
  EXPECT_NE(set_.concrete[0].fcd, expected.concrete[0].fcd);
  ASSERT_EQ(Stbmat_Restore_Set_Values(&set_), 1);
  EXPECT_EQ(Stbmat_Design_Backup_Active(), 0);
  // memcmp covers whole records, padding included, so a field missed by the backup shows up even
  // if no check names it.
  EXPECT_EQ(std::memcmp(set_.concrete, expected.concrete, sizeof(Stbmat_Concrete_Record)), 0);
  EXPECT_EQ(std::memcmp(set_.steel, expected.steel, 2 * sizeof(Stbmat_Steel_Record)), 0);
  EXPECT_EQ(set_.gamma_c, expected.gamma_c);
  EXPECT_EQ(set_.gamma_s, expected.gamma_s);
  Stbmat_Free_Set(&expected);
}

// The second apply happens while the backup of the two-steel set is still active.
TEST_F(DesignFactorsTest, ApplyingAgainWithMoreSteels) {
  ASSERT_EQ(Stbmat_Apply_Design_Factors(&set_, 1.0, 1.0, 0), 1);
  // A second set with three steels: the backup grows instead of overflowing.
  Stbmat_Set bigger{};
  ASSERT_EQ(Stbmat_Create_Set(&bigger, 1, 3), 0);
  bigger.norm_code = 1;
  bigger.concrete[0].grade = 9;
  for (int i = 0; i < 3; ++i) bigger.steel[i].grade = 3;
  Stbmat_Calc_Set_Values(&bigger, 0);
  const double fy2 = bigger.steel[2].fy;
  ASSERT_EQ(Stbmat_Apply_Design_Factors(&bigger, 1.0, 2.0, 0), 1);
  // Spoils the third steel, the one beyond the size of the first backup, so that only a real
  // write-back can bring fy2 back.
  bigger.steel[2].fy = 1.0;
  ASSERT_EQ(Stbmat_Restore_Set_Values(&bigger), 1);
  EXPECT_EQ(bigger.steel[2].fy, fy2);
  Stbmat_Free_Set(&bigger);
  EXPECT_EQ(Stbmat_Apply_Design_Factors(nullptr, 1.0, 1.0, 0), 0);
}

}  // namespace
