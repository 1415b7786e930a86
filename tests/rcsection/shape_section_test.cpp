// Layered sections from a standard shape and a material set, and the
// stress-strain plot block.
#include "rcsection/shape_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "material/stbmat_values.h"
#include "platform/cp850.h"
#include "test_streams.h"

namespace {

// The fixture pairs one initialised section with a material set of one concrete and two steels, so
// the tests can tell which steel record feeds which reinforcement slot. Tests may build several
// shapes in turn into the same s_, so later checks also show what a new build overwrites.
class ShapeSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stb_Init_Querschnitt(&s_);
    // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
    ASSERT_EQ(Stbmat_Create_Set(&set_, 1, 2), 0);
    set_.norm_code = 1;
    set_.gamma_c = 1.5;
    set_.gamma_s = 1.15;
    set_.concrete[0].grade = 9;  // C30/37
    set_.concrete[0].density = 2200.0;
    set_.steel[0].grade = 3;  // B500A
    set_.steel[1].grade = 7;  // B550A
    set_.fire_mark = 1;
    // This has to follow the assignments above: it derives the strengths and strains from the
    // code, factors and grades, and the tests read some of them back, such as fctk005 and eps_su.
    Stbmat_Calc_Set_Values(&set_, 0);
  }
  void TearDown() override { Stbmat_Free_Set(&set_); }
  Stb_Section s_{};
  Stbmat_Set set_{};
};

TEST_F(ShapeSectionTest, TSectionAndLaws) {
  // Lengths go in as centimetres and come out as metres. The depth of 50 with edge distances 4
  // above and 5 below puts the reinforcement at 0.04 and 0.50 - 0.05 = 0.45; the 20 becomes z_ref
  // = 0.2.
  ASSERT_EQ(Stb_Build_Querschnitt(&s_, 1, 50, 30, 15, 100, 0, 0, 4, 5, 20, &set_), 1);
  EXPECT_EQ(s_.n_layers, 2);
  EXPECT_DOUBLE_EQ(s_.h, 0.5);
  EXPECT_DOUBLE_EQ(s_.z_top[0], 0.0);
  EXPECT_DOUBLE_EQ(s_.z_bot[0], 0.15);
  EXPECT_DOUBLE_EQ(s_.b_top[0], 1.0);
  EXPECT_DOUBLE_EQ(s_.b_zero[0], 1.0);
  EXPECT_DOUBLE_EQ(s_.z_top[1], 0.15);
  EXPECT_DOUBLE_EQ(s_.z_bot[1], 0.5);
  EXPECT_DOUBLE_EQ(s_.b_bot[1], 0.3);
  EXPECT_EQ(s_.b_slope[1], 0.0);
  EXPECT_DOUBLE_EQ(s_.z_ref, 0.2);
  EXPECT_DOUBLE_EQ(s_.z_rf_upper, 0.04);
  EXPECT_DOUBLE_EQ(s_.z_rf_lower, 0.45);
  EXPECT_EQ(s_.n_bars, 2);
  // The lower bar layer comes first, the upper one second.
  EXPECT_DOUBLE_EQ(s_.bar_z[0], 0.45);
  EXPECT_DOUBLE_EQ(s_.bar_z[1], 0.04);
  EXPECT_EQ(s_.design_limit, 100.0);
  // The set's MN/m² and per mille become kN/m² and plain strains.
  const Stbmat_Concrete_Record& c = set_.concrete[0];
  // 0.85 * 30 / 1.5 = 17 MN/m², stored as 17000 kN/m².
  EXPECT_DOUBLE_EQ(s_.concrete.fcd, 1000.0 * 0.85 * 30.0 / 1.5);
  EXPECT_DOUBLE_EQ(s_.concrete.eps_cu, -0.0035);
  EXPECT_DOUBLE_EQ(s_.concrete.fct, 1000.0 * c.fctk005);
  EXPECT_EQ(s_.concrete.eps_ct_lim, 0.0);
  EXPECT_EQ(s_.concrete.kind, 0);
  // Slot 0 from the second steel (B550A), slots 1-3 from the first.
  EXPECT_DOUBLE_EQ(s_.steel[0].fy, 1000.0 * 550.0 / 1.15);
  EXPECT_DOUBLE_EQ(s_.steel[0].k, 1.05);
  EXPECT_DOUBLE_EQ(s_.steel[0].eps_u, 0.025);
  EXPECT_DOUBLE_EQ(s_.steel[3].fy, 1000.0 * 500.0 / 1.15);
  EXPECT_DOUBLE_EQ(s_.steel[2].Es_c, 2e8);
  EXPECT_DOUBLE_EQ(s_.steel[1].eps_min, 0.001 * set_.steel[0].eps_su);
  EXPECT_EQ(s_.steel[1].deduct_concrete, 1);
}

TEST_F(ShapeSectionTest, RectangleISectionAndRing) {
  ASSERT_EQ(Stb_Build_Querschnitt(&s_, 0, 60, 25, 0, 0, 0, 0, 5, 5, 30, &set_), 1);
  EXPECT_EQ(s_.n_layers, 1);
  EXPECT_DOUBLE_EQ(s_.b_top[0], 0.25);
  // The web lies between the flanges: it starts below the 15 cm top flange and ends at 0.80 - 0.10
  // = 0.70, where the 40 cm wide bottom flange begins.
  ASSERT_EQ(Stb_Build_Querschnitt(&s_, 2, 80, 20, 15, 60, 10, 40, 5, 5, 40, &set_), 1);
  EXPECT_EQ(s_.n_layers, 3);
  EXPECT_DOUBLE_EQ(s_.z_top[1], 0.15);
  EXPECT_DOUBLE_EQ(s_.z_bot[1], 0.7);
  EXPECT_DOUBLE_EQ(s_.b_top[2], 0.4);
  EXPECT_DOUBLE_EQ(s_.z_bot[2], 0.8);

  ASSERT_EQ(Stb_Build_Querschnitt(&s_, 3, 40, 0, 20, 0, 0, 0, 3, 5, 0, &set_), 1);
  // The ring takes radii: the inner bars lie 3 cm outside the inner edge, 0.20 + 0.03, and the
  // outer bars 5 cm inside the outer edge, 0.40 - 0.05.
  EXPECT_DOUBLE_EQ(s_.r_bars_inner, 0.23);
  EXPECT_DOUBLE_EQ(s_.r_bars_outer, 0.35);
  EXPECT_EQ(s_.ring_outer_limit, -1.0);
  EXPECT_EQ(s_.n_layers, 64);
  // A ring has no upper and lower layer depths; zero here also shows that the values of the
  // I-section built before are gone.
  EXPECT_EQ(s_.z_rf_upper, 0.0);
  EXPECT_EQ(s_.bar_z[0], 0.0);

  // An unknown shape leaves the section as it was.
  Stb_Section before;
  // A byte copy carries the padding along, which the memcmp below compares too.
  std::memcpy(&before, &s_, sizeof s_);
  EXPECT_EQ(Stb_Build_Querschnitt(&s_, 4, 50, 30, 0, 0, 0, 0, 5, 5, 25, &set_), 0);
  EXPECT_EQ(std::memcmp(&before, &s_, sizeof s_), 0);

  // A set with one steel record: every slot takes it.
  Stbmat_Set one{};
  ASSERT_EQ(Stbmat_Create_Set(&one, 1, 1), 0);
  one.norm_code = 1;
  one.concrete[0].grade = 9;
  one.steel[0].grade = 9;  // B600A
  Stbmat_Calc_Set_Values(&one, 0);
  ASSERT_EQ(Stb_Build_Querschnitt(&s_, 0, 50, 30, 0, 0, 0, 0, 5, 5, 25, &one), 1);
  // Slot 0 is the telling one, since it takes the second record when the set has two.
  EXPECT_DOUBLE_EQ(s_.steel[0].fy, 1000.0 * 600.0);  // the set takes γs 1.0 when none is given
  // TearDown releases only set_, so the local set is freed here.
  Stbmat_Free_Set(&one);
}

// A final newline adds no empty entry, so the line counts are exact and back() is the last line
// written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(StressStrainPlot, SteelLawSamples) {
  Stb_Steel_Law steel{};
  steel.fy = steel.fy_c = 500000.0;
  steel.Es = steel.Es_c = 2e8;
  steel.k = steel.k_c = 1.0;
  steel.eps_u = steel.eps_u_c = 0.025;
  FILE* f = std::tmpfile();
  Stb_Write_Spannungsdehnungslinie_Plot(f, 16.0, 3.0, nullptr, &steel, "B500", -0.05, 0.05);
  const std::vector<std::string> lines = Lines(Test_Stream_All(f));
  std::fclose(f);
  // Samples every 0.0005 from −0.05 to 0.05: 201 of them.
  ASSERT_GE(lines.size(), 5u + 201 + 9 + 201);
  // The plot has 5 header lines, 201 strain lines (5 to 205), 9 lines of axis and legend data (206
  // to 214) and 201 stress lines (215 to 415). The fatal size check above protects these fixed
  // indices.
  EXPECT_EQ(lines[0], "#SHOWXYPLOT");
  EXPECT_EQ(lines[1], "0 1 0");
  EXPECT_EQ(lines[2], " Spannungsdehnungslinie B500");
  EXPECT_EQ(lines[3], "0 2.00 16.00 3.00");
  EXPECT_EQ(lines[4], "201 -50.000000 50.000000");
  // Each line pairs a sample with the next one, in per mille: a step of 0.0005 is 0.5. The last
  // pair therefore reaches one step beyond the range, to 50.5.
  EXPECT_EQ(lines[5], "-1 -50.000000 -1 -49.500000");
  EXPECT_EQ(lines[205], "-1 50.000000 -1 50.500000");
  EXPECT_EQ(lines[206], "64 1");
  const char* const sigma_unit = " ╠ in MN/m╬/2╬r"_cp;
  const char* const epsilon_unit = " ¥ in ë"_cp;
  const char* const sigma_min = " min ╠ = -500.0"_cp;
  const char* const sigma_max = " max ╠ = 500.0"_cp;
  const std::vector<std::string> legend = {"0 2 2",
                                           sigma_unit,
                                           epsilon_unit,
                                           sigma_min,
                                           sigma_max,
                                           "61 1 -500.000000 500.000000",
                                           "0 0 0",
                                           "0"};
  for (std::size_t i = 0; i < legend.size(); ++i) EXPECT_EQ(lines[207 + i], legend[i]) << i;
  // Stress 0 outside ±0.025, yield within, elastic near 0.
  EXPECT_EQ(lines[215], "0.000000 0.000000");             // ε = −0.05
  EXPECT_EQ(lines[215 + 60], "-500.000000 -500.000000");  // ε = −0.02
  // Sample 100 is -0.05 + 100 * 0.0005 = 0. Its partner at 0.0005 has 0.0005 * 2e8 = 100000 kN/m²,
  // written as 100 MN/m².
  EXPECT_EQ(lines[215 + 100], "0.000000 100.000000");     // ε = 0
  EXPECT_EQ(lines[215 + 200], "0.000000 0.000000");       // ε = 0.05
  EXPECT_EQ(lines.size(), 416u);
}

TEST(StressStrainPlot, ConcreteLawAndInvertedRange) {
  Stb_Concrete_Law concrete{};
  FILE* f = std::tmpfile();
  // Concrete without tension between 0.001 and 0.002: its range lies outside
  // the asked one; the sampling still ends (step from the asked range).
  Stb_Write_Spannungsdehnungslinie_Plot(f, 16.0, 3.0, &concrete, nullptr, "C", 0.001, 0.002);
  std::vector<std::string> lines = Lines(Test_Stream_All(f));
  std::fclose(f);
  // The 101 samples span 0.001, a step of 0.00001.
  EXPECT_EQ(lines[4], "101 1.000000 2.000000");
  EXPECT_EQ(lines.back(), "0.000000 0.000000");

  f = std::tmpfile();
  // With the start above the end the count becomes -1 and both sample blocks stay empty, but
  // header and legend are still written, with extremes of 0.
  Stb_Write_Spannungsdehnungslinie_Plot(f, 16.0, 3.0, &concrete, nullptr, "C", 0.01, -0.01);
  const std::string text = Test_Stream_All(f);
  std::fclose(f);
  EXPECT_EQ(text,
            "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie C\n0 2.00 16.00 3.00\n"
            "-1 10.000000 -10.000000\n64 1\n0 2 2\n ╠ in MN/m╬/2╬r\n ¥ in ë\n"
            " min ╠ = 0.0\n max ╠ = 0.0\n61 1 0.000000 0.000000\n0 0 0\n0\n"_cpv);
  // A null stream has no output to compare; the test only requires that the call returns.
  Stb_Write_Spannungsdehnungslinie_Plot(nullptr, 1, 1, &concrete, nullptr, "C", -0.01, 0.01);
}

}  // namespace
