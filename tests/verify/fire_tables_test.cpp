// Fire resistance by tabulated data (EN 1992-1-2 Tables 5.2a, 5.4, 5.8,
// 5.9) and of columns by Eq. (5.7), against the published tables and hand
// calculations.
#include "verify/fire_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/cp850.h"
#include "test_streams.h"

TEST(FireTables, SlabAndWallMinimaOfThePublishedTables) {
  double b[6], a[6];
  // Table 5.8, two-way slab ly/lx <= 1.5: REI 90 needs h 100 mm and a 15 mm.
  ASSERT_EQ(Brtab_Get_Minimum_Values(0, 58, 2, 0, 0, 0, 0, 0, b, a, 6), 0);
  EXPECT_EQ(b[2], 100.0);
  EXPECT_EQ(a[2], 15.0);
  EXPECT_EQ(b[5], 175.0);
  EXPECT_EQ(a[5], 40.0);
  // Table 5.4, wall exposed on two sides at μfi 0.7: REI 120 needs 220 / 35.
  ASSERT_EQ(Brtab_Get_Minimum_Values(0, 542, 0, 0.7, 0, 0, 0, 0, b, a, 6), 0);
  EXPECT_EQ(b[3], 220.0);
  EXPECT_EQ(a[3], 35.0);
  // Between the rows 0.35 and 0.7 linearly; from 0.701 on refused.
  ASSERT_EQ(Brtab_Get_Minimum_Values(0, 541, 0, 0.525, 0, 0, 0, 0, b, a, 6), 0);
  EXPECT_NEAR(b[5], 250.0, 1e-9);
  EXPECT_EQ(Brtab_Get_Minimum_Values(0, 541, 0, 0.8, 0, 0, 0, 0, b, a, 6), 1);
  EXPECT_EQ(Brtab_Get_Minimum_Values(0, 77, 0, 0.5, 0, 0, 0, 0, b, a, 6), 1);
  // Five-class tables fill five entries only.
  b[5] = a[5] = -7;
  ASSERT_EQ(Brtab_Get_Minimum_Values(0, 912, 2, 0, 0, 0, 0, 0, b, a, 6), 0);
  EXPECT_EQ(b[4], 150.0);
  EXPECT_EQ(b[5], -7.0);
  // The second form clears its outputs and refuses a negative ratio.
  EXPECT_EQ(Brtab_Get_Minimum_Values_2(0, 541, -0.5, 0, 0, 0, 0, 0, b, a, 6), 1);
  EXPECT_EQ(b[0], 0.0);
}

TEST(FireTables, ColumnTable5_2a) {
  double b[6], a[6];
  // μfi 0.35 halfway between the rows 0.2 and 0.5: class 90 needs b = 250.
  ASSERT_EQ(Brtab_Get_Minimum_Values(0, 521, 0, 0.35, 3.0, 10, 1000, 8, b, a, 6), 0);
  EXPECT_NEAR(b[2], 250.0, 1e-9);
  EXPECT_NEAR(a[2], 38.0, 1e-9);
  // Fewer than 8 bars: classes 120 to 240 are not reachable in the interpolated range.
  ASSERT_EQ(Brtab_Get_Minimum_Values(0, 521, 0, 0.3, 3.0, 10, 1000, 6, b, a, 6), 0);
  EXPECT_EQ(b[3], 1000.0);
  EXPECT_EQ(a[5], 1000.0);
  // Longer than 3 m, or more than 4 % reinforcement: refused.
  char name[8];
  EXPECT_EQ(Brtab_Find_Class(0, 521, 0.3, 0, 3.2, 10, 1000, 8, 400, 60, nullptr, nullptr, name), -1);
  EXPECT_STREQ(name, "---");
  EXPECT_EQ(Brtab_Find_Class(0, 521, 0.3, 0, 3.0, 50, 1000, 8, 400, 60, nullptr, nullptr, name), -1);
  // Key 522 at 0.6: the row 0.7 takes part, class 240 is out of reach.
  EXPECT_LT(Brtab_Find_Class(0, 522, 0.6, 0, 3.0, 10, 1000, 8, 2000, 200, nullptr, nullptr, name), 5);
}

TEST(FireTables, ClassSearchTolerances) {
  char name[8];
  double bmin, amin;
  // Table 5.9 flat slabs: 200.1 mm and a = 50 reach REI 240.
  EXPECT_EQ(Brtab_Find_Class(0, 59, 0, 2, 0, 0, 0, 0, 200.1, 50, &bmin, &amin, name), 5);
  EXPECT_STREQ(name, "REI 240");
  EXPECT_EQ(bmin, 200.0);
  EXPECT_EQ(amin, 50.0);
  // Exactly 200 fails the width test from class 2 on.
  EXPECT_EQ(Brtab_Find_Class(0, 59, 0, 2, 0, 0, 0, 0, 200, 50, &bmin, &amin, name), 1);
  EXPECT_STREQ(name, "REI 60 ");
  // Too thin for class 0.
  EXPECT_EQ(Brtab_Find_Class(0, 59, 0, 2, 0, 0, 0, 0, 150, 50, &bmin, &amin, name), -1);
  EXPECT_STREQ(name, "---");
  EXPECT_EQ(bmin, 150.0);
  // The axis distance decides downward: a = 25 reaches REI 90 (a_min 25) only.
  EXPECT_EQ(Brtab_Find_Class(0, 59, 0, 2, 0, 0, 0, 0, 300, 25, &bmin, &amin, name), 2);
  // A five-class table reaches class 4 at most.
  EXPECT_EQ(Brtab_Find_Class(0, 912, 0, 2, 0, 0, 0, 0, 500, 100, nullptr, nullptr, name), 4);
  EXPECT_STREQ(name, "F 180-A");
  EXPECT_EQ(Brtab_Find_Class(0, 58, -0.5, 0, 0, 0, 0, 0, 500, 100, &bmin, nullptr, name), -1);
}

TEST(FireTables, LargestLoadRatio) {
  // Wall exposed on one side, b 150.2, a 25: REI 120 needs 150 / 25 at 0.35
  // and 160 / 35 at 0.7, so a = 25 holds at 0.35 only (a_min - 0.01 < a).
  EXPECT_NEAR(Brtab_Max_Load_Ratio(0, 541, 0, 0, 0, 0, 0, 150.2, 25.0, 3), 0.35, 1e-9);
  // A generous wall reaches REI 90 over the whole segment.
  EXPECT_NEAR(Brtab_Max_Load_Ratio(0, 541, 0, 0, 0, 0, 0, 300, 60, 2), 0.7, 1e-6);
  // Never reached: -1; tables without load ratio: 0.
  EXPECT_EQ(Brtab_Max_Load_Ratio(0, 541, 0, 0, 0, 0, 0, 50, 5, 0), -1.0);
  EXPECT_EQ(Brtab_Max_Load_Ratio(0, 58, 2, 0, 0, 0, 0, 500, 100, 0), 0.0);
  // Column 300 x 300 with a = 40, 8 bars: R 90 needs b 200 / a 31 at μ 0.2
  // and 300 / 45 at 0.5; a = 40 holds while 31 + 14 (x - 0.2)/0.3 < 40.01,
  // up to x = 0.3930, scanned in steps of 0.003 from 0.2.
  EXPECT_NEAR(Brtab_Max_Load_Ratio(0, 521, 0, 3.0, 10, 900, 8, 300, 40, 2), 0.392, 0.0035);
}

TEST(FireTables, ColumnEquation5_7ByHand) {
  // 300 x 300 mm, d1 40 mm, l0,fi 3 m, 4 bars, As 1200 mm², fyd 435, fcd 17, αcc 1, μfi 0.5:
  // ω = 435·1200/(90000·17) = 0.3412; R_ηfi = 83(1 - 0.5·1.3412/1.1912) = 36.27;
  // R_a = 16, R_l = 19.2, R_b = 27, R_n = 0; R = 120 (98.47/120)^1.8 = 84.07 min.
  int cls = -9;
  const double omega = 435.0 * 1200.0 / (90000.0 * 17.0);
  const double S = 83.0 * (1 - 0.5 * (1 + omega) / (0.85 + omega)) + 16 + 19.2 + 27;
  const double R = 120.0 * std::pow(S / 120.0, 1.8);
  EXPECT_NEAR(R, 84.07, 0.01);
  EXPECT_NEAR(Brtab_Calc_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 17, 1, 0.5, &cls, nullptr, nullptr), R, 1e-9);
  EXPECT_EQ(cls, 1);
  EXPECT_NEAR(Brtab_Calc_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 17, 1, 0.5, nullptr, nullptr, nullptr), R, 1e-9);
  // Nine bars add R_n = 12.
  const double R9 = 120.0 * std::pow((S + 12) / 120.0, 1.8);
  EXPECT_NEAR(Brtab_Calc_Method_A(0, 30, 30, 4, 3, 9, 12, 435, 17, 1, 0.5, nullptr, nullptr, nullptr), R9, 1e-9);
  // A rectangle 200 x 400 has b' = 2·80000/(200 + 300) = 320 mm.
  const double S2 = 83.0 * (1 - 0.5 * (1 + 435.0 * 1200 / (80000.0 * 17)) / (0.85 + 435.0 * 1200 / (80000.0 * 17))) +
                    16 + 19.2 + 0.09 * 320;
  EXPECT_NEAR(Brtab_Calc_Method_A(0, 20, 40, 4, 3, 4, 12, 435, 17, 1, 0.5, nullptr, nullptr, nullptr),
              120.0 * std::pow(S2 / 120.0, 1.8), 1e-9);
  // Outside the method.
  EXPECT_EQ(Brtab_Calc_Method_A(0, 30, 30, 2.4, 3, 4, 12, 435, 17, 1, 0.5, &cls, nullptr, nullptr), -1.0);
  EXPECT_EQ(Brtab_Calc_Method_A(0, 30, 30, 4, 6.5, 4, 12, 435, 17, 1, 0.5, &cls, nullptr, nullptr), -1.0);
  EXPECT_EQ(Brtab_Calc_Method_A(0, 15, 15, 4, 3, 4, 1, 435, 17, 1, 0.5, &cls, nullptr, nullptr), -1.0);
  EXPECT_EQ(Brtab_Calc_Method_A(0, 30, 30, 4, 3, 4, 40, 435, 17, 1, 0.5, &cls, nullptr, nullptr), -1.0);
  EXPECT_EQ(Brtab_Calc_Method_A(2, 30, 30, 4, 3, 4, 12, 435, 17, 1, 0.5, &cls, nullptr, nullptr), -1.0);
  // Without design strengths ω is undefined: outside the method, never NaN.
  EXPECT_EQ(Brtab_Calc_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 0, 1, 0.5, nullptr, nullptr, nullptr), -1.0);
  EXPECT_EQ(Brtab_Calc_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 17, 0, 0.5, nullptr, nullptr, nullptr), -1.0);
  EXPECT_EQ(Brtab_Max_Load_Ratio_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 0, 1, 1), -1.0);
  // l0,fi 1.5 m is taken as 2 m.
  EXPECT_EQ(Brtab_Calc_Method_A(0, 30, 30, 4, 1.5, 4, 12, 435, 17, 1, 0.5, nullptr, nullptr, nullptr),
            Brtab_Calc_Method_A(0, 30, 30, 4, 2.0, 4, 12, 435, 17, 1, 0.5, nullptr, nullptr, nullptr));
  // Circle of 400 mm: b' = 400.
  const double Ac = M_PI / 4 * 400 * 400, w = 435.0 * 1200 / (Ac * 17);
  const double Sc = 83.0 * (1 - 0.5 * (1 + w) / (0.85 + w)) + 16 + 19.2 + 36;
  EXPECT_NEAR(Brtab_Calc_Method_A(1, 40, 0, 4, 3, 6, 12, 435, 17, 1, 0.5, nullptr, nullptr, nullptr),
              120.0 * std::pow((Sc + 12) / 120.0, 1.8), 1e-9);
}

TEST(FireTables, ColumnReportAndClass) {
  FILE* f = std::tmpfile();
  int cls;
  Brtab_Calc_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 17, 1, 0.5, &cls, f, "  ");
  const std::string text = Test_Stream_All(f);
  std::fclose(f);
  EXPECT_EQ(text.rfind("  ╬HFeuerwiderstandsdauer (EC 2-1-2, 5.3.2(4), Gl. (5.7)):\n"_cpv, 0), 0u);
  EXPECT_NE(text.find("  Rechteck: b = 300 mm, h = 300 mm, d╬\\1╬r = 40 mm, l╬\\0,fi╬r = 3.00 m"_cpv), std::string::npos);
  EXPECT_NE(text.find("b' = 2╬/.╬rAc/(b+h) = 300 mm"_cpv), std::string::npos);
  EXPECT_NE(text.find("R╬\\n╬r = 0 für n ¾ 4 Stäbe\n"_cpv), std::string::npos);
  EXPECT_NE(text.find(")/120)╬/1.8╬r = 84 min\n"_cpv), std::string::npos);
  EXPECT_NE(text.find("  ê  Feuerwiderstandsklasse  R 60  \n"_cpv), std::string::npos);

  f = std::tmpfile();
  EXPECT_EQ(Brtab_Calc_Method_A(0, 30, 30, 2.4, 3, 4, 12, 435, 17, 1, 0.5, &cls, f, nullptr), -1.0);
  const std::string error = Test_Stream_All(f);
  std::fclose(f);
  EXPECT_NE(error.find("╬HFehler:╬r d╬\\1╬r < 25 mm !!\n"_cpv), std::string::npos);
  EXPECT_LT(error.find("Rechteck: b"), error.find("Fehler"));
}

TEST(FireTables, ColumnLargestLoadLevel) {
  // The largest μ (to 0.001) whose R still reaches 60 min; one step more falls short.
  const double mu = Brtab_Max_Load_Ratio_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 17, 1, 1);
  ASSERT_GT(mu, 0.0);
  EXPECT_GE(Brtab_Calc_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 17, 1, mu, nullptr, nullptr, nullptr), 59.999);
  EXPECT_LT(Brtab_Calc_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 17, 1, mu + 0.001, nullptr, nullptr, nullptr), 60.0);
  EXPECT_EQ(Brtab_Max_Load_Ratio_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 17, 1, 6), 0.7);
  EXPECT_EQ(Brtab_Max_Load_Ratio_Method_A(0, 30, 30, 4, 3, 4, 12, 435, 17, 1, -1), 0.7);
  // Outside the method at every level.
  EXPECT_EQ(Brtab_Max_Load_Ratio_Method_A(0, 30, 30, 2.0, 3, 4, 12, 435, 17, 1, 1), -1.0);
}
