// Serviceability drivers on a task record: which forces reach the routines,
// how the results come back per slot, and the refusals of the drivers.
#include "verify/nwcalc.h"

#include <gtest/gtest.h>

#include <memory>

#include "verify/service_fixture.h"
#include "verify/task_record.h"

namespace {

using svc_test::Cracked_Rectangle;
using svc_test::Materials;

// Lengths are in cm and the steel area in cm². The steel lies kD from the edge, which gives an
// effective depth of 50 − 5 = 45 cm.
constexpr double kB = 30.0, kH = 50.0, kD = 5.0, kAs = 10.0;
// Ratio of the steel modulus, 200000 N/mm², to the modulus of the concrete law. The hand
// calculation of the cracked section needs it to match the material set.
constexpr double kN = 200000.0 / Materials::kLawModulus;

// A rectangular section with its own copy of the material set, released in the destructor. The
// load cases live in the fixture's array and are only lent to the record, so the tests empty the
// record's lists before they end.
struct Task {
  Materials m;
  std::unique_ptr<Stb_Verification_Record> t = std::make_unique<Stb_Verification_Record>();
  Stb_Design_Load_Case cases[4] = {};
  Task() {
    Stb_Init_Verification_Record(t.get());
    Stbmat_Clear_Set(&t->materials);
    Stbmat_Copy_Set(&m.set, &t->materials);
    t->section_type = 0;
    t->b = kB;
    t->h = kH;
    t->d_top = t->d_bottom = kD;
    // From cm² to m²: 30 · 50 · 1e-4 = 0.15.
    t->area = kB * kH * 1e-4;
    t->design_mode = 1;
  }
  ~Task() { Stbmat_Free_Set(&t->materials); }
  // A list of moments (N = 0).
  Stb_Load_Case_List List(std::initializer_list<double> moments) {
    // Filling starts at the first element each time, so a second call overwrites the cases of an
    // earlier list. The array has room for four moments.
    int i = 0;
    for (double M : moments) cases[i++] = Stb_Design_Load_Case{1.0, 0.0, M, 0, 0, 0, 0, 0, 0};
    return Stb_Load_Case_List{i, cases, 0, nullptr};
  }
};

void Crack_Settings(Stb_Verification_Record* t) {
  t->crack_method = 4;
  t->crack_scope = 2;
  t->crack_limit_width = 1;
  t->crack_design_mode = 0;
  // Bar diameter in mm. With it the cover is d − φ/2 = 5 − 1 = 4 cm, so the cap of 3.0 cm applies.
  t->crack_values[0] = 20.0;
  t->crack_wk_input = 0.3;
  t->crack_fct_factor = 1.0;
}

// Design load cases enter the crack check at 0.7 of their values, handed
// combinations as they stand; the cover is min(d − φ/2, 3.0) = 3.0 cm.
TEST(NwcalcTest, CrackControlForcesAndCover) {
  Task a;
  Crack_Settings(a.t.get());
  a.t->crack_check = 1;
  // 100/0.7 = 142.86 kNm, which the factor 0.7 brings back to 100, the moment of the hand
  // calculation.
  Stb_Load_Case_List uls = a.List({100.0 / 0.7});
  a.t->uls_cases = uls;
  double as[2] = {kAs, 0.0}, ds[2], as_min[2], as_crack[2], forces[2];
  EXPECT_EQ(Nwc_Calc_Rissnachweis(a.t.get(), &a.t->crack_cases, 1, 2, as, ds, as_min, as_crack,
                                  forces),
            0);
  EXPECT_NEAR(forces[1], 100.0, 1e-9);
  // The hand calculation gives N/mm² while the record holds kN/m², hence the factor 1000 here and
  // in the tests below.
  const double sigma = Cracked_Rectangle(kB, kH - kD, kAs, 100.0, kN).sigma_s * 1000.0;
  EXPECT_NEAR(a.t->crack_sigma_s[0], sigma, 0.002 * sigma);
  // The effective tension zone is 2.5 · 5 = 12.5 cm high: ρ = 10/375 = 0.02667, and the crack
  // spacing becomes 102 + 127.5 = 229.5 mm.
  const double rho = kAs / (kB * 2.5 * kD);
  EXPECT_NEAR(a.t->crack_sr[0], 3.4 * 30.0 + 0.8 * 0.5 * 0.425 * 20.0 / rho, 1e-6);
  EXPECT_EQ(a.t->governing_case_a[0], -1);  // the given area suffices in a check
  EXPECT_EQ(as[0], kAs);
  EXPECT_EQ(as_crack[0], kAs);

  Task b;
  Crack_Settings(b.t.get());
  b.t->crack_check = 2;
  // The same 100 kNm, handed over directly as a crack combination, must lead to the same steel
  // stress as the reduced design case above.
  Stb_Load_Case_List own = b.List({100.0});
  b.t->crack_cases = own;
  double bs[2] = {kAs, 0.0};
  EXPECT_EQ(Nwc_Calc_Rissnachweis(b.t.get(), &b.t->crack_cases, 1, 2, bs, ds, as_min, as_crack,
                                  forces),
            0);
  EXPECT_NEAR(b.t->crack_sigma_s[0], a.t->crack_sigma_s[0], 1e-6);
  b.t->crack_cases = Stb_Load_Case_List{};
  a.t->uls_cases = Stb_Load_Case_List{};
}

TEST(NwcalcTest, CrackDesignNamesTheGoverningCombination) {
  Task a;
  Crack_Settings(a.t.get());
  a.t->crack_check = 2;
  a.t->crack_design_mode = 1;
  a.t->crack_wk_input = 0.2;
  // The largest moment stands in the middle, so neither the first nor the last index could pass
  // for the governing one.
  Stb_Load_Case_List own = a.List({50.0, 120.0, 80.0});
  a.t->crack_cases = own;
  double as[2] = {kAs, 0.0}, ds[2], as_min[2], as_crack[2], forces[2];
  EXPECT_EQ(Nwc_Calc_Rissnachweis(a.t.get(), &a.t->crack_cases, 1, 2, as, ds, as_min, as_crack,
                                  forces),
            0);
  EXPECT_GT(as[0], kAs);
  EXPECT_EQ(a.t->governing_case_a[0], 1);
  EXPECT_LE(a.t->crack_wk_calc[0], 0.2 * 1.0001);
  a.t->crack_cases = Stb_Load_Case_List{};
}

TEST(NwcalcTest, StressLimitationAtTheGivenReinforcement) {
  Task a;
  a.t->stress_check = 2;
  a.t->stress_steel = 1;
  a.t->stress_limit_s = 400.0;
  a.t->stress_iteration = 1;
  Stb_Load_Case_List own = a.List({60.0, 100.0});
  a.t->stress_cases = own;
  double as[2] = {kAs, 0.0}, forces[2] = {};
  // At 400 N/mm² the given steel is enough: the area stays as it was and the governing case is −1.
  // The largest and smallest stress come from different combinations.
  EXPECT_EQ(Nwc_Calc_Spannungsnachweis(a.t.get(), &a.t->stress_cases, 1, 2, as, forces), 0);
  const double s100 = Cracked_Rectangle(kB, kH - kD, kAs, 100.0, kN).sigma_s * 1000.0;
  const double s60 = Cracked_Rectangle(kB, kH - kD, kAs, 60.0, kN).sigma_s * 1000.0;
  EXPECT_NEAR(a.t->stress_steel_max[0], s100, 0.002 * s100);
  EXPECT_NEAR(a.t->stress_steel_min[0], s60, 0.002 * s60);
  EXPECT_EQ(a.t->stress_case[0], -1);
  EXPECT_EQ(as[0], kAs);
  // The borrowed settings are back.
  EXPECT_EQ(a.t->stress_check, 2);
  EXPECT_EQ(a.t->stress_limit_s, 400.0);

  // The lever arm is shorter than d = 0.45 m, so 100 kNm stresses 10 cm² beyond 0.1/(0.001 · 0.45)
  // = 222 N/mm², and the area has to grow.
  a.t->stress_limit_s = 200.0;  // the second combination governs the design
  EXPECT_EQ(Nwc_Calc_Spannungsnachweis(a.t.get(), &a.t->stress_cases, 1, 2, as, forces), 0);
  EXPECT_GT(as[0], kAs);
  EXPECT_EQ(a.t->stress_case[0], 1);
  EXPECT_LE(a.t->stress_steel_max[0], 200000.0 * 1.0001);
  // This field keeps the stress at the area handed in, whereas stress_steel_max belongs to the
  // enlarged area.
  EXPECT_NEAR(a.t->stress_steel_max_given[0], s100, 0.002 * s100);
  a.t->stress_cases = Stb_Load_Case_List{};
}

TEST(NwcalcTest, FatigueRefusesASingleLoadCase) {
  Task a;
  a.t->fatigue_check = 2;
  a.t->stress_range_required = 1;
  Stb_Load_Case_List own = a.List({100.0});
  a.t->fatigue_cases = own;
  double as[2] = {kAs, 0.0};
  EXPECT_EQ(Nwc_Calc_Ermuedung(a.t.get(), &a.t->fatigue_cases, 1, 2, as), 0);
  // A stress range needs two load cases. The refusal shows only as −3 in the area array, since the
  // return value is 0 as in a successful run.
  EXPECT_EQ(as[0], -3.0);
  EXPECT_EQ(a.t->materials.gamma_c, 1.0);  // restored
  a.t->fatigue_cases = Stb_Load_Case_List{};
}

TEST(NwcalcTest, FatigueRangesIntoTheTask) {
  Task a;
  a.t->fatigue_check = 2;
  a.t->stress_range_required = 1;
  a.t->stress_range = 175.0;
  a.t->fatigue_design_mode = 0;
  a.t->fatigue_gamma_s = 1.15;
  // Enters the fatigue strength below: 0.85 · 0.88 · 30/1.5 = 14.96 N/mm².
  a.t->fatigue_gamma_c = 1.5;
  Stb_Load_Case_List own = a.List({100.0, 50.0});
  a.t->fatigue_cases = own;
  double as[2] = {kAs, 0.0};
  EXPECT_EQ(Nwc_Calc_Ermuedung(a.t.get(), &a.t->fatigue_cases, 1, 2, as), 0);
  const double s100 = Cracked_Rectangle(kB, kH - kD, kAs, 100.0, kN).sigma_s * 1000.0;
  EXPECT_NEAR(a.t->fatigue_steel_max_given[0], s100, 0.002 * s100);
  EXPECT_EQ(as[0], kAs);
  // fcd,fat = βcc(28) k1 (1 − fck/250) α fck/γc,fat = 1 · 0.85 · 0.88 · 30/1.5 with α = 1.
  EXPECT_NEAR(a.t->fatigue_fcd, 0.85 * 0.88 * 30.0 / 1.5, 1e-9);
  // The factor 1.5 serves the fatigue check alone; the material set has its own value back
  // afterwards.
  EXPECT_EQ(a.t->materials.gamma_c, 1.0);
  a.t->fatigue_cases = Stb_Load_Case_List{};
}

TEST(NwcalcTest, TightnessDoesNotApplyToFlangedSections) {
  Task a;
  // For this section type the driver returns 0 and leaves the area untouched.
  a.t->section_type = 1;
  a.t->tightness_check = 2;
  double as[2] = {kAs, 0.0};
  EXPECT_EQ(Nwc_Calc_Dichtigkeit(a.t.get(), &a.t->tightness_cases, 1, 2, as), 0);
  EXPECT_EQ(as[0], kAs);
}

TEST(NwcalcTest, TightnessSmallestDepthOverTheCombinations) {
  Task a;
  a.t->b = 100.0;
  a.t->h = 30.0;
  a.t->tightness_check = 2;
  a.t->tightness_method = 1;
  a.t->tightness_iterate = 1;
  a.t->tightness_x_min = 30.0;
  Stb_Load_Case_List own = a.List({30.0, 50.0});
  a.t->tightness_cases = own;
  double as[2] = {kAs, 0.0};
  EXPECT_EQ(Nwc_Calc_Dichtigkeit(a.t.get(), &a.t->tightness_cases, 1, 2, as), 0);
  // From cm to mm. In a linear cracked section without axial force the compression depth does not
  // depend on the moment, so either combination would give this value.
  const double x = Cracked_Rectangle(100.0, 25.0, kAs, 50.0, kN).x * 10.0;
  EXPECT_NEAR(a.t->tightness_x[0], x, 0.003 * x);
  EXPECT_EQ(a.t->tightness_x[1], -1.0);  // no combination stretches the top
  EXPECT_NEAR(a.t->x_min, x, 0.003 * x);
  // The depth found already exceeds the required 30 mm, so no combination called for more steel.
  EXPECT_EQ(a.t->tightness_case[0], -1);
  a.t->tightness_cases = Stb_Load_Case_List{};
}

}  // namespace
