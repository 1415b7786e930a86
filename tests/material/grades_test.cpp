/*
 * Checks the concrete and steel grade tables, their formulas and their data-file records against
 * published values and numbers derived by hand. The plain tests fill a record through an init or
 * convert call and compare its fields, or call a formula directly. The code under test works in
 * kN/m² with strains as plain fractions, while the published figures are in MN/m², hence the many
 * factors of 1000. The file tests use the fixture's shared data file: Begin_Write, a write call
 * and Written for the bytes, then Read_Back, or Begin_Read with literal text, before the record is
 * read.
 */
#include "material/grades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "material_test_env.h"
#include "platform/cp850.h"

namespace {

// DIN 1045-1, table 9: fck, fctm and Ecm in MN/m² of C12/15 .. C100/115.
struct Published_Grade {
  double fck, fctm, ecm;
};
// The row number doubles as the grade index passed to Mat_Init_Concrete_Grade, so the order must
// match the grade table. MAT_CONCRETE_COUNT must not exceed 15, or the loop below reads past the
// end.
const Published_Grade kPublished[15] = {
    {12, 1.6, 21800}, {16, 1.9, 23400}, {20, 2.2, 24900}, {25, 2.6, 26700}, {30, 2.9, 28300},
    {35, 3.2, 29900}, {40, 3.5, 31400}, {45, 3.8, 32800}, {50, 4.1, 34300}, {55, 4.2, 35700},
    {60, 4.4, 37000}, {70, 4.6, 39700}, {80, 4.8, 42300}, {90, 5.0, 43800}, {100, 5.2, 45200},
};

// The published formulas, in MN/m².
double Published_Fctm(double fck) {
  // The power law holds below fck 55, the logarithm from there on. For fck 30 the first gives
  // 0.30·30^(2/3) = 2.896, rounded to 2.9.
  const double f =
      fck < 55.0 ? 0.30 * std::pow(fck, 2.0 / 3.0) : 2.12 * std::log(1.0 + (fck + 8.0) / 10.0);
  return std::round(f * 10.0) / 10.0;
}
double Published_Ec0m(double fck) {
  return 9500.0 * std::pow(fck + 8.0, 1.0 / 3.0);
}
double Published_Ecm(double fck) {
  const double fcm = fck + 8.0;
  // 0.2·fcm/88 is the same as fcm/440. The cap matters above fcm 88: for fck 100 the factor would
  // be 0.8 + 108/440 = 1.045 and is held at 1.
  return std::min(1.0, 0.8 + 0.2 * fcm / 88.0) * Published_Ec0m(fck);
}

TEST(Grades, TensileStrengthAndModulusOfEveryGrade) {
  for (int i = 0; i < MAT_CONCRETE_COUNT; ++i) {
    const Published_Grade& g = kPublished[i];
    Mat_Concrete_Grade c{};
    // The density argument 0.0 has no effect for normal-weight concrete; the record gets 2200, as
    // checked below.
    Mat_Init_Concrete_Grade(&c, i, 0, 0.0);
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(c.fck, g.fck * 1000.0);
    // fctm equals the table after rounding to 0.1 MN/m², and the formula.
    EXPECT_NEAR(Mat_Calc_Fctm(c.fck, 2200.0), g.fctm * 1000.0, 1e-6);
    EXPECT_NEAR(Mat_Calc_Fctm(c.fck, 2200.0), Published_Fctm(g.fck) * 1000.0, 1e-6);
    // The 0.7 applies to the already rounded fctm: for C30/37 it is 0.7·2.9 = 2.03 MN/m², not
    // 0.7·2.896.
    EXPECT_NEAR(Mat_Calc_Fctk005(c.fck, 2200.0), 0.7 * g.fctm * 1000.0, 1e-6);
    // Ecm: the formula exactly, the table to its 100 MN/m².
    EXPECT_NEAR(Mat_Calc_Ecm(c.fck), Published_Ecm(g.fck) * 1000.0, 1e-3);
    // The table gives Ecm in steps of 100 MN/m², so half a step is the largest difference that
    // rounding can cause.
    EXPECT_NEAR(Mat_Calc_Ecm(c.fck) / 1000.0, g.ecm, 50.0);
    EXPECT_NEAR(Mat_Calc_Ec0m(c.fck), Published_Ec0m(g.fck) * 1000.0, 1e-3);
    EXPECT_DOUBLE_EQ(c.ecm, Mat_Calc_Ecm(c.fck));
    EXPECT_EQ(c.ecm_auto, 1);
    EXPECT_DOUBLE_EQ(c.density, 2200.0);
    EXPECT_DOUBLE_EQ(c.alpha, 0.85);
  }
}

TEST(Grades, ConcreteOfC30_37AsDerived) {
  // fcm 38: Ec0m = 9500·38^(1/3) = 31938.8, αi = 0.8 + 38/440.
  EXPECT_NEAR(Mat_Calc_Ec0m(30000.0), 31938.8e3, 0.1e3);
  // αi is 0.88636 here, and 0.88636·31938.8 gives 28309.4 MN/m².
  EXPECT_NEAR(Mat_Calc_Ecm(30000.0), 28309.4e3, 0.1e3);
  EXPECT_NEAR(Mat_Calc_Fctm(30000.0, 2200.0), 2900.0, 1e-9);
  Mat_Concrete_Grade c{};
  Mat_Init_Concrete_Grade(&c, 4, 0, 1500.0);
  EXPECT_STREQ(c.name, "C30/37");
  EXPECT_DOUBLE_EQ(c.eps_c1, -0.0023);
  EXPECT_DOUBLE_EQ(c.eps_c1u, -0.0035);
  EXPECT_DOUBLE_EQ(c.eps_c2, -0.002);
  EXPECT_DOUBLE_EQ(c.eps_c2u, -0.0035);
  EXPECT_DOUBLE_EQ(c.n, 2.0);
  EXPECT_DOUBLE_EQ(c.density, 2200.0);  // normal-weight ignores the given density
}

TEST(Grades, BoundaryOfTheLogarithmicTensileStrength) {
  // Below C55/67 the power law (54.9994 MN/m²: 0.3·54.9994^(2/3) = 4.338 -> 4.3),
  // from C55/67 on the logarithm (2.12·ln(1 + 6.3) = 4.214 -> 4.2).
  EXPECT_NEAR(Mat_Calc_Fctm(54999.4, 2200.0), 4300.0, 1e-9);
  // The strength is rounded to whole kN/m² before the branch is chosen, so a value that
  // floating-point error left just below 55000 still counts as C55/67.
  EXPECT_NEAR(Mat_Calc_Fctm(54999.6, 2200.0), 4200.0, 1e-9);  // rounds to 55000
  EXPECT_NEAR(Mat_Calc_Fctm(55000.0, 2200.0), 4200.0, 1e-9);
}

TEST(Grades, AlphaIReachesOneAtFcm88) {
  // fcm 88 (C80/95): αi = 1.0, Ecm = Ec0m.
  EXPECT_DOUBLE_EQ(Mat_Calc_Ecm(80000.0), Mat_Calc_Ec0m(80000.0));
  // One step below the limit the factor is still under 1: fcm 87 gives 0.8 + 87/440 = 0.998.
  EXPECT_LT(Mat_Calc_Ecm(79000.0), Mat_Calc_Ec0m(79000.0));
}

// The same index picks a different name in the lightweight table: 2 gives LC20/22. Density enters
// the modulus squared, (1800/2200)² = 0.669, but the tensile strength through η1, which is linear
// in it.
TEST(Grades, LightweightConcreteOfDensity1800) {
  Mat_Concrete_Grade c{};
  Mat_Init_Concrete_Grade(&c, 2, 1, 1800.0);  // LC20/22
  EXPECT_STREQ(c.name, "LC20/22");
  EXPECT_EQ(c.lightweight, 1);
  EXPECT_DOUBLE_EQ(c.density, 1800.0);
  EXPECT_DOUBLE_EQ(c.alpha, 0.8);
  const double e0 = 9.5e6 * std::cbrt(28.0);
  const double alpha_i = 0.8 + 28.0 / 440.0;
  EXPECT_NEAR(c.ecm, alpha_i * e0 * (1800.0 / 2200.0) * (1800.0 / 2200.0), 1e-3);
  // εc1 = -1.2·flcm/E0 with flcm = fck + 8 MN/m² = 28000 kN/m².
  EXPECT_NEAR(c.eps_c1, -1.2 * 28000.0 / e0, 1e-12);
  EXPECT_NEAR(c.eps_c1, -0.0011647, 1e-7);
  EXPECT_DOUBLE_EQ(c.eps_c1u, c.eps_c1);
  const double eta1 = 0.4 + 0.6 * 1800.0 / 2200.0;
  EXPECT_DOUBLE_EQ(Mat_Calc_Eta1(1800.0), eta1);
  // η1 is 0.891 and multiplies the rounded 2.2, giving about 1.96 MN/m²; the product is not
  // rounded again.
  EXPECT_NEAR(Mat_Calc_Fctm(20000.0, 1800.0), 2.2 * eta1 * 1000.0, 1e-9);
}

// An index out of range is not reported, since the init calls return nothing to check. The
// lightweight flag and density still take the new values while name and strength stay, so the
// record then mixes old and new data.
TEST(Grades, IndexOutsideTheTableLeavesTheRecord) {
  Mat_Concrete_Grade c{};
  Mat_Init_Concrete_Grade(&c, 4, 0, 0.0);
  const Mat_Concrete_Grade before = c;
  Mat_Init_Concrete_Grade(&c, 11, 1, 1600.0);  // no LC grade above LC60/66
  EXPECT_EQ(c.lightweight, 1);
  EXPECT_DOUBLE_EQ(c.density, 1600.0);
  EXPECT_STREQ(c.name, before.name);
  EXPECT_DOUBLE_EQ(c.fck, before.fck);
  Mat_Init_Concrete_Grade(&c, -1, 0, 0.0);
  EXPECT_STREQ(c.name, before.name);

  Mat_Steel_Grade s{};
  Mat_Init_Steel_B500(&s, 1);
  // Neither 2 nor -1 is a valid steel index, so the record keeps the B500B from the call before.
  Mat_Init_Steel_B500(&s, 2);
  Mat_Init_Steel_Grade(&s, -1);
  EXPECT_STREQ(s.name, "B500B");
}

TEST(Grades, SteelGrades) {
  Mat_Steel_Grade a{}, b{};
  Mat_Init_Steel_Grade(&a, 0);
  Mat_Init_Steel_Grade(&b, 1);
  EXPECT_STREQ(a.name, "BSt 500 (A)");
  EXPECT_STREQ(b.name, "BSt 500 (B)");
  Mat_Init_Steel_B500(&a, 0);
  Mat_Init_Steel_B500(&b, 1);
  EXPECT_STREQ(a.name, "B500A");
  EXPECT_STREQ(b.name, "B500B");
  // Only the name tells the two ductility classes apart in these fields: ftk is 1.05·fyk and the
  // strain 0.025 for both.
  for (const Mat_Steel_Grade* s : {&a, &b}) {
    EXPECT_DOUBLE_EQ(s->fyk, 500000.0);
    EXPECT_DOUBLE_EQ(s->ftk, 525000.0);
    EXPECT_DOUBLE_EQ(s->eps_uk, 0.025);
    EXPECT_DOUBLE_EQ(s->es, 2.0e8);
  }
}

TEST(Grades, OldGradesClampAndConvert) {
  Mat_Concrete_Old_Grade oc{};
  // The return value is not the index used: 8 yields 9 and 0 yields 5, whereas a negative index
  // comes back as -1.
  EXPECT_EQ(Mat_Init_Concrete_DIN1045_88(&oc, 8), 9);  // clamped to B55
  EXPECT_STREQ(oc.name, "B55");
  EXPECT_DOUBLE_EQ(oc.beta_r, 30000.0);
  EXPECT_EQ(Mat_Init_Concrete_DIN1045_88(&oc, 0), 5);
  EXPECT_DOUBLE_EQ(oc.limit[4], 700.0);
  EXPECT_EQ(Mat_Init_Concrete_DIN1045_88(&oc, -1), -1);
  EXPECT_STREQ(oc.name, "B15");

  Mat_Steel_Old_Grade os{};
  Mat_Init_Steel_DIN1045_88(&os, 7);
  EXPECT_STREQ(os.name, "BSt 500 S");
  EXPECT_DOUBLE_EQ(os.factor, 1.4);
  EXPECT_DOUBLE_EQ(os.strain_limit, 0.005);
  EXPECT_DOUBLE_EQ(os.e, 2.1e8);

  Mat_Concrete_Grade c{};
  Mat_Convert_Old_Concrete_Grade(&c, 2);  // B35: fck = 0.78125·35000
  EXPECT_STREQ(c.name, "B35 (nicht mehr genormt!)");
  EXPECT_DOUBLE_EQ(c.fck, 27343.75);
  // εc1 between C25/30 (-0.0022) and C30/37 (-0.0023) at 2343.75/5000.
  EXPECT_NEAR(c.eps_c1, -0.0022 - 0.0001 * 2343.75 / 5000.0, 1e-15);
  EXPECT_DOUBLE_EQ(c.eps_c1u, -0.0035);
  // The modulus is a fixed value for the old grade, although ecm_auto is 1. Mat_Calc_Ecm would
  // give only about 2.74e7 for this fck.
  EXPECT_DOUBLE_EQ(c.ecm, 3.4e7);
  EXPECT_EQ(c.lightweight, 0);
  EXPECT_EQ(c.ecm_auto, 1);
  EXPECT_DOUBLE_EQ(c.n, 2.0);

  Mat_Steel_Grade s{};
  Mat_Convert_Old_Steel_Grade(&s, 0);
  EXPECT_STREQ(s.name, "BSt 220/340 (nicht mehr genormt!)");
  EXPECT_DOUBLE_EQ(s.fyk, 220000.0);
  EXPECT_DOUBLE_EQ(s.ftk, 340000.0);
  EXPECT_DOUBLE_EQ(s.eps_uk, 0.005);
  EXPECT_DOUBLE_EQ(s.es, 2.1e8);
}

// The default calls return 1 after falling back to a standard grade and print a notice. Neither
// notice ends with a line break, so the two texts run together in the captured output.
TEST(Grades, FreeOldGradesFallBackWithANotice) {
  testing::internal::CaptureStdout();
  Mat_Concrete_Old_Grade oc{};
  Mat_Steel_Old_Grade os{};
  EXPECT_EQ(Mat_Init_Concrete_DIN1045_88_Default(&oc), 1);
  EXPECT_EQ(Mat_Init_Steel_DIN1045_88_Default(&os), 1);
  // Capturing ends before the comparisons, so that their failure messages reach the console
  // instead of the captured text.
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_STREQ(oc.name, "B25");
  EXPECT_STREQ(os.name, "BSt 500 S");
  EXPECT_EQ(out,
            "Freie Betondef. für DIN 1045 (7.88) nicht möglich!\nIntialiesierung mit B25."
            "Freie Stahldef. für DIN 1045 (7.88) nicht möglich!\nIntialiesierung mit BSt 500 S.");
}

// Between table grades both strains are interpolated linearly over fck; outside the table the end
// values hold. Thus 5000 gives the strain of C12/15, and 100000.1 that of C100/115.
TEST(Grades, EpsC1OfAnyStrength) {
  double e1, e1u;
  Mat_Interpolate_Eps_C1(12000.0, &e1, &e1u);
  EXPECT_DOUBLE_EQ(e1, -0.0018);
  EXPECT_DOUBLE_EQ(e1u, -0.0035);
  Mat_Interpolate_Eps_C1(5000.0, &e1, &e1u);
  EXPECT_DOUBLE_EQ(e1, -0.0018);
  Mat_Interpolate_Eps_C1(100000.0, &e1, &e1u);
  EXPECT_NEAR(e1, -0.003, 1e-15);
  EXPECT_NEAR(e1u, -0.003, 1e-15);
  Mat_Interpolate_Eps_C1(100000.1, &e1, &e1u);
  EXPECT_DOUBLE_EQ(e1, -0.003);
  EXPECT_DOUBLE_EQ(e1u, -0.003);
  Mat_Interpolate_Eps_C1(57500.0, &e1, &e1u);  // halfway between C55/67 and C60/75
  EXPECT_NEAR(e1, -0.002675, 1e-15);
  EXPECT_NEAR(e1u, -0.00335, 1e-15);
}

// Above C50/60 γc grows by 1/(1.1 - fck/500) with fck in MN/m²: 1/0.98 for 60 and 1/0.9 for 100.
// The second argument selects the design situation, which sets the base value of 1.5, 1.3 or 1.0.
TEST(Grades, PartialSafetyFactors) {
  EXPECT_NEAR(Mat_Get_Gamma_C(60000.0, 0), 1.5 / 0.98, 1e-12);
  EXPECT_NEAR(Mat_Get_Gamma_C(60000.0, 0), 1.5306, 1e-4);
  EXPECT_DOUBLE_EQ(Mat_Get_Gamma_C(30000.0, 0), 1.5);
  EXPECT_DOUBLE_EQ(Mat_Get_Gamma_C(30000.0, 1), 1.3);
  EXPECT_DOUBLE_EQ(Mat_Get_Gamma_C(30000.0, 3), 1.5);
  EXPECT_DOUBLE_EQ(Mat_Get_Gamma_C(30000.0, 4), 1.0);
  EXPECT_NEAR(Mat_Get_Gamma_C(100000.0, 1), 1.3 / 0.9, 1e-12);
  EXPECT_DOUBLE_EQ(Mat_Get_Gamma_S(0), 1.15);
  EXPECT_DOUBLE_EQ(Mat_Get_Gamma_S(1), 1.0);
  EXPECT_DOUBLE_EQ(Mat_Get_Gamma_S(4), 1.15);  // fire kept on the safe side
}

// The formula is exp(s·(1 - √(28/t))). At 7 days the root is exactly 2, so the result is exp(-s)
// and shows s directly. Kinds 0 and 5 share the s of 0.21.
TEST(Grades, StrengthDevelopment) {
  EXPECT_DOUBLE_EQ(Mat_Calc_Beta_cc(28.0, 1), 1.0);
  // Ages up to one day return 1.0 instead of the formula, which would give about 0.20 at one day
  // for kind 1.
  EXPECT_DOUBLE_EQ(Mat_Calc_Beta_cc(1.0, 1), 1.0);
  EXPECT_DOUBLE_EQ(Mat_Calc_Beta_cc(0.5, 2), 1.0);
  EXPECT_NEAR(Mat_Calc_Beta_cc(7.0, 1), std::exp(0.38 * (1.0 - 2.0)), 1e-15);
  EXPECT_NEAR(Mat_Calc_Beta_cc(7.0, 2), std::exp(-0.25), 1e-15);
  EXPECT_NEAR(Mat_Calc_Beta_cc(7.0, 3), std::exp(-0.2), 1e-15);
  EXPECT_NEAR(Mat_Calc_Beta_cc(7.0, 0), std::exp(-0.21), 1e-15);
  EXPECT_NEAR(Mat_Calc_Beta_cc(7.0, 5), std::exp(-0.21), 1e-15);
}

// ---- Data-file records ----

class GradeFileTest : public MaterialTest {};

TEST_F(GradeFileTest, ConcreteRecordRoundTrip) {
  Mat_Concrete_Grade c{};
  Mat_Init_Concrete_Grade(&c, 5, 1, 1650.0);  // LC35/38
  // With the flag at 0 and a modulus that no formula yields, the round trip shows that the reader
  // keeps the stored value and does not compute a new one.
  c.ecm_auto = 0;
  c.ecm = 1.234e7;
  std::snprintf(c.name, sizeof c.name, "%s", "LC35/38 eigener Wert");
  Begin_Write();
  ASSERT_EQ(Mat_Write_Concrete_Grade(&c), 0);
  const std::string bytes = Written();
  const std::string head = " 1.000000  # Datenversionsnummer\n 1.200000 # Strukturversionsnummer\n";
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  // Blanks separate the fields, so those inside a name are written as byte 0x8C and turned back on
  // reading. The literal is split because the e of "eigener" would otherwise be read as another
  // hex digit of the escape.
  EXPECT_NE(bytes.find(" LC35/38\x8C"
                       "eigener\x8CWert "),
            std::string::npos);
  ASSERT_EQ(Read_Back(), 0);
  Mat_Concrete_Grade r{};
  ASSERT_EQ(Mat_Read_Concrete_Grade(&r), 0);
  EXPECT_EQ(Datfile_Get_State()->level, 0);
  EXPECT_STREQ(r.name, c.name);
  EXPECT_DOUBLE_EQ(r.fck, c.fck);
  EXPECT_DOUBLE_EQ(r.alpha, c.alpha);
  EXPECT_DOUBLE_EQ(r.eps_c2, c.eps_c2);
  EXPECT_DOUBLE_EQ(r.eps_c2u, c.eps_c2u);
  EXPECT_DOUBLE_EQ(r.n, c.n);
  EXPECT_EQ(r.lightweight, 1);
  EXPECT_DOUBLE_EQ(r.density, 1650.0);
  EXPECT_EQ(r.ecm_auto, 0);
  EXPECT_DOUBLE_EQ(r.ecm, 1.234e7);
}

// Without a structure version line the reader expects the old layout, which has no modulus; it is
// computed from fck and, for lightweight concrete, reduced by the squared density ratio.
TEST_F(GradeFileTest, ConcreteRecordWithoutStructureLine) {
  // Nine old fields: name, fck, α, εc2, εc2u, n, flag, density, reserved.
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n"
                       " C25/30 2.5e4 0.85 -0.002 -0.0035 2 0 2400 0\n"
                       " LC25/28 2.5e4 0.8 -0.002 -0.0035 2 1 1800 0\n"
                       " 7\n"),
            0);
  Mat_Concrete_Grade c{}, l{};
  ASSERT_EQ(Mat_Read_Concrete_Grade(&c), 0);
  ASSERT_EQ(Mat_Read_Concrete_Grade(&l), 0);
  EXPECT_EQ(Datfile_Get_State()->level, 0);
  EXPECT_STREQ(c.name, "C25/30");
  EXPECT_DOUBLE_EQ(c.density, 2200.0);  // normal-weight whatever the file says
  EXPECT_EQ(c.ecm_auto, 1);
  EXPECT_DOUBLE_EQ(c.ecm, Mat_Calc_Ecm(25000.0));
  EXPECT_STREQ(l.name, "LC25/28");
  EXPECT_DOUBLE_EQ(l.density, 1800.0);
  EXPECT_DOUBLE_EQ(l.ecm, Mat_Calc_Ecm(25000.0) * (1800.0 / 2200.0) * (1800.0 / 2200.0));
  // The 7 serves as a marker: reading one field too many in either record would consume it.
  EXPECT_EQ(Datfile_Read_Int(), 7);  // nothing read beyond the records
}

// Version 1.1 adds the modulus as a tenth field but has no ecm_auto. The flag therefore becomes 1,
// yet the 3.1e7 from the file stays and is not replaced by the computed 2.83e7.
TEST_F(GradeFileTest, ConcreteRecordOfVersion11KeepsItsModulus) {
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n"
                       " 1.100000 # Strukturversionsnummer\n"
                       " C30/37 3e4 0.85 -0.002 -0.0035 2 0 2200 0 3.1e7\n"),
            0);
  Mat_Concrete_Grade c{};
  ASSERT_EQ(Mat_Read_Concrete_Grade(&c), 0);
  EXPECT_EQ(c.ecm_auto, 1);
  EXPECT_DOUBLE_EQ(c.ecm, 3.1e7);
  EXPECT_DOUBLE_EQ(c.fck, 30000.0);
}

// Structure versions above those the writers produce, 1.2 for concrete and 1.0 for steel, are
// refused. A field that is no number also fails, and the fields read before it remain in the
// caller's record.
TEST_F(GradeFileTest, NewerOrBrokenRecordsFail) {
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n 1.3 # Strukturversionsnummer\n C30/37\n"), 0);
  Mat_Concrete_Grade c{};
  EXPECT_EQ(Mat_Read_Concrete_Grade(&c), 1);
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n C30/37 3e4 0.85 x\n"), 0);
  EXPECT_EQ(Mat_Read_Concrete_Grade(&c), 1);
  EXPECT_DOUBLE_EQ(c.alpha, 0.85);  // read up to the failing field
  Mat_Steel_Grade s{};
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n 1.1 # Strukturversionsnummer\n B500A\n"), 0);
  EXPECT_EQ(Mat_Read_Steel_Grade(&s), 1);
}

TEST_F(GradeFileTest, SteelRecordRoundTripAndOldForm) {
  Mat_Steel_Grade b{};
  Mat_Init_Steel_B500(&b, 1);
  Begin_Write();
  ASSERT_EQ(Mat_Write_Steel_Grade(&b), 0);
  // The whole output is compared, including the three-digit exponents, where plain printf on many
  // platforms writes two.
  EXPECT_EQ(Written(),
            " 1.000000  # Datenversionsnummer\n"
            " 1.000000 # Strukturversionsnummer\n"
            " B500B  5.000000e+005  5.250000e+005  2.500000e-002  2.000000e+008  "
            "0.000000e+000 \n");
  ASSERT_EQ(Read_Back(), 0);
  Mat_Steel_Grade r{};
  ASSERT_EQ(Mat_Read_Steel_Grade(&r), 0);
  EXPECT_STREQ(r.name, "B500B");
  EXPECT_DOUBLE_EQ(r.ftk, 525000.0);
  EXPECT_DOUBLE_EQ(r.eps_uk, 0.025);
  EXPECT_DOUBLE_EQ(r.es, 2.0e8);

  // The old steel form lacks the structure line but has the same fields in the same order. The
  // string is split after \x8C since the digits of 500 would extend the escape.
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n BSt\x8C"
                       "500\x8C(A) 5e5 5.25e5 0.025 2e8 0\n"),
            0);
  ASSERT_EQ(Mat_Read_Steel_Grade(&r), 0);
  EXPECT_STREQ(r.name, "BSt 500 (A)");
  EXPECT_EQ(Datfile_Get_State()->level, 0);
}

}  // namespace
