// The EC0, EC3, EC5, EC6 and EC9 parts: defaults and blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nad/ec0.h"
#include "nad/ec3.h"
#include "nad/ec5.h"
#include "nad/ec69.h"
#include "nad_test_env.h"
#include "test_streams.h"

namespace {

// The writer runs on its own temporary file for each call, so the returned text holds one block
// and nothing from an earlier write. Part is deduced from both arguments, so a writer for another
// part type does not compile.
template <typename Part>
std::string Block_Of(const Part& part, void (*write)(FILE*, const Part*)) {
  FILE* f = std::tmpfile();
  write(f, &part);
  std::string text = Test_Stream_All(f);
  std::fclose(f);
  return text;
}

// Reads a block of a part with a format flag into a fresh part.
template <typename Part>
Part Read_Block(const std::string& text, void (*read)(FILE*, Part*, int), int new_format) {
  // No Nad_Init function runs on p here. Default values a test finds after the read, such as
  // joints[0] 1.25 when the EC3-8 lines are absent, were therefore put there by the read function
  // itself.
  Part p{};
  FILE* f = Test_Stream_Of(text);
  read(f, &p, new_format);
  std::fclose(f);
  return p;
}

// ---- EC0 ----

std::string EC0_Block(const Nad_EC0_Params& p) {
  return Block_Of(p, Nad_Write_EC0_Block);
}

// Fills the caller's part instead of a fresh one, because several EC0 tests check what a read
// leaves alone. Callers set the defaults, and often a telltale value, before calling it.
void Read_EC0(const std::string& text, Nad_EC0_Params* p, int new_format = 1) {
  FILE* f = Test_Stream_Of(text);
  Nad_Read_EC0_Block(f, p, new_format);
  std::fclose(f);
}

// Line numbers (from 0) of the version-5 block.
constexpr int kVersionLine = 40;
constexpr int kBridgeLines = 41;  // tables 6 to 9, 15 lines each

// The defaults carry version 0, not 5. Later tests rely on this: a version still 0 after a read
// means that the version line was never reached.
TEST(Ec0, DefaultsAsPublishedInEN1990) {
  Nad_EC0_Params p;
  Nad_Init_EC0_Defaults(&p);
  EXPECT_EQ(p.version, 0);
  EXPECT_DOUBLE_EQ(p.building[0][0][0], 1.35);  // gamma_G,sup
  EXPECT_DOUBLE_EQ(p.building[0][1][0], 1.5);   // gamma_Q
  EXPECT_DOUBLE_EQ(p.building_psi[0][0], 0.7);  // category A: psi0, psi1, psi2
  EXPECT_DOUBLE_EQ(p.building_psi[0][1], 0.5);
  EXPECT_DOUBLE_EQ(p.building_psi[0][2], 0.3);
  EXPECT_DOUBLE_EQ(p.building_psi[8][0], 0.6);  // wind
  EXPECT_DOUBLE_EQ(p.bridge[0][8][0], 1.45);    // rail traffic
  EXPECT_DOUBLE_EQ(p.railway_psi[8][1], -0.2);  // the code for the factor a
  EXPECT_DOUBLE_EQ(p.railway_a[2], 0.6);
}

// Two decimals where they hold the value, more where they do not: a value
// read from a set file is written back as it was.
TEST(Ec0, WrittenValuesKeepEveryDecimal) {
  Nad_EC0_Params a, b;
  Nad_Init_EC0_Defaults(&a);
  Nad_Init_EC0_Defaults(&b);
  a.building[1][3][0] = 1.234;
  a.railway_a[1] = 0.756;
  a.building_psi[11][3] = 0.444;
  const std::string text = EC0_Block(a);
  EXPECT_EQ(Lines_Of(text).size(), 155u);
  EXPECT_EQ(text.substr(0, 11), " 1.35 1.00\n");
  EXPECT_NE(text.find(" 1.234 0.00\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 6), " 0.444");  // no newline after the psi2E line
  Read_EC0(text, &b);
  // a.version is still 0 from the defaults, so the 5 in the block comes from the writer, not from
  // the part.
  EXPECT_EQ(b.version, 5);
  // EXPECT_EQ instead of EXPECT_DOUBLE_EQ: the value must survive the text exactly, without the
  // few units of rounding the other macro lets pass.
  EXPECT_EQ(b.building[1][3][0], 1.234);
  EXPECT_EQ(b.railway_a[1], 0.756);
  EXPECT_EQ(b.building_psi[11][3], 0.444);
  EXPECT_EQ(EC0_Block(b), text);
}

// Turns a version-5 block into a version-3 one: the version line is changed, the psi2E line
// dropped and row 7 taken out of the four bridge tables. The reader has to fill row 7 from row 6
// and still put the remaining rows in their places.
TEST(Ec0, Version3CopiesRoadRowIntoFootbridgeRow) {
  Nad_EC0_Params a, b;
  Nad_Init_EC0_Defaults(&a);
  for (int s = 0; s < 4; ++s) {
    // Adding s gives each table its own numbers (1.11, 2.11, 3.11, 4.11), so a row copied from the
    // wrong table would be noticed.
    a.bridge[s][6][0] = 1.11 + s;  // "Straßenverkehr"
    a.bridge[s][6][1] = 0.22 + s;
    a.bridge[s][14][0] = 0.77;  // the last row must land in its place
  }
  std::vector<std::string> lines = Lines_Of(EC0_Block(a));
  lines[kVersionLine] = " 3";
  lines.pop_back();  // no psi2E
  for (int s = 3; s >= 0; --s) lines.erase(lines.begin() + kBridgeLines + 15 * s + 7);
  Nad_Init_EC0_Defaults(&b);
  Read_EC0(Join_Lines(lines), &b);
  EXPECT_EQ(b.version, 3);
  for (int s = 0; s < 4; ++s) {
    EXPECT_DOUBLE_EQ(b.bridge[s][7][0], 1.11 + s);
    EXPECT_DOUBLE_EQ(b.bridge[s][7][1], 0.22 + s);
    EXPECT_DOUBLE_EQ(b.bridge[s][14][0], 0.77);
  }
  EXPECT_DOUBLE_EQ(b.railway_a[0], 0.8);
}

// The psi2E line stays in the text here, unlike in the version-3 test. The 9.0 set beforehand
// shows that the version number alone decides whether column 3 is taken.
TEST(Ec0, Version4LeavesPsi2EAsItWas) {
  Nad_EC0_Params a, b;
  Nad_Init_EC0_Defaults(&a);
  std::vector<std::string> lines = Lines_Of(EC0_Block(a));
  lines[kVersionLine] = " 4";
  Nad_Init_EC0_Defaults(&b);
  for (auto& row : b.building_psi) row[3] = 9.0;
  Read_EC0(Join_Lines(lines), &b);
  EXPECT_EQ(b.version, 4);
  EXPECT_DOUBLE_EQ(b.building_psi[0][3], 9.0);
  EXPECT_DOUBLE_EQ(b.building_psi[0][0], 0.7);
}

// With format flag 0 the reader first searches for the " Lastfaktoren" marker. "#NAD" begins the
// next section, so the marker behind it does not count and nothing is read, not even the leading
// "1.0 2.0".
TEST(Ec0, OldSectionWithoutMarkerLeavesPartUntouched) {
  Nad_EC0_Params b;
  Nad_Init_EC0_Defaults(&b);
  b.building[0][0][0] = 7.0;
  Read_EC0(" 1.0 2.0\n#NAD\n Lastfaktoren 5\n", &b, 0);
  EXPECT_DOUBLE_EQ(b.building[0][0][0], 7.0);
  EXPECT_EQ(b.version, 0);
}

// The line before the marker is skipped, and the block is read from the line after it.
TEST(Ec0, OldSectionTakesVersionBehindMarker) {
  Nad_EC0_Params a, b;
  Nad_Init_EC0_Defaults(&a);
  a.building[0][0][0] = 1.4;
  Nad_Init_EC0_Defaults(&b);
  Read_EC0(" EC5 stuff\n Lastfaktoren 5\n" + EC0_Block(a), &b, 0);
  EXPECT_DOUBLE_EQ(b.building[0][0][0], 1.4);
  EXPECT_EQ(b.version, 5);
}

TEST(Ec0, ReadingStopsAtTheFirstMissingValue) {
  Nad_EC0_Params a, b;
  Nad_Init_EC0_Defaults(&a);
  a.building[0][0][0] = 1.4;
  a.building[0][1][0] = 1.6;
  std::vector<std::string> lines = Lines_Of(EC0_Block(a));
  lines[1] = " x 0.00";
  Nad_Init_EC0_Defaults(&b);
  Read_EC0(Join_Lines(lines), &b);
  EXPECT_DOUBLE_EQ(b.building[0][0][0], 1.4);
  EXPECT_DOUBLE_EQ(b.building[0][1][0], 1.5);  // not read
  EXPECT_EQ(b.version, 0);
}

// ---- EC3 ----

Nad_EC3_Params Read_EC3(const std::string& text, int new_format = 1) {
  return Read_Block(text, Nad_Read_EC3_Block, new_format);
}

// The changed values differ from what a read supplies by itself (shear_lag_note 3, gamma_Mf[3]
// 1.35), so equal parts mean that the block really carried them.
TEST(Ec3, BlockWrittenAndReadBack) {
  Nad_EC3_Params a{};
  Nad_Init_EC3_Base_Values(&a);
  a.ec3_8.shear_lag_note = 2;
  a.ec3_8.gamma_Mf[3] = 1.4;
  const Nad_EC3_Params b = Read_EC3(Block_Of(a, Nad_Write_EC3_Block));
  EXPECT_EQ(b.base_code, 0);  // not written
  EXPECT_EQ(b.ec3_1.version, 3);
  EXPECT_EQ(b.ec3_8.version, 4);
  // The block has no base code, so a's copy is cleared to match b before the comparison. Here 0
  // means equal, the opposite of the EC6 and EC9 comparisons.
  a.base_code = 0;
  EXPECT_EQ(Nad_Compare_EC3_Params(&a, &b), 0);
  EXPECT_DOUBLE_EQ(b.ec3_1.gamma_M[1], 1.1);
  EXPECT_EQ(b.ec3_1.factor_f, 1);
}

// A version-1 EC3-1 line has six numbers behind the version: three for gamma_M, then three for
// gamma_M_accidental, the last being 1.6. A version-3 line has eight, so factor_f and gamma_M_fi
// get no value from this line.
TEST(Ec3, Version1LineKeepsSwitchAndFireFactor) {
  const Nad_EC3_Params p =
      Read_EC3(" EC3-1 Parameter\n 1 1.1 1.2 1.3 1.4 1.5 1.6\n EC3-8 Parameter\n 1 2 2 2 2 2 2\n");
  EXPECT_EQ(p.ec3_1.version, 1);
  EXPECT_DOUBLE_EQ(p.ec3_1.gamma_M_accidental[2], 1.6);
  EXPECT_EQ(p.ec3_1.factor_f, 0);
  EXPECT_DOUBLE_EQ(p.ec3_1.gamma_M_fi, 1.0);
  EXPECT_EQ(p.ec3_8.version, 1);
  EXPECT_DOUBLE_EQ(p.ec3_8.joints[5], 2.0);
  EXPECT_DOUBLE_EQ(p.ec3_8.eta, 1.2);  // version 1: second group not read
}

// The text ends before any EC3-8 heading, so the values checked in ec3_8 are the ones the reader
// fills in on its own.
TEST(Ec3, BlockWithoutEC38KeepsItsDefaults) {
  const Nad_EC3_Params p = Read_EC3(" EC3-1 Parameter\n 3 1 1.1 1.25 1 1 1.15 1 1.0\n");
  EXPECT_DOUBLE_EQ(p.ec3_1.gamma_M[1], 1.1);
  EXPECT_DOUBLE_EQ(p.ec3_8.joints[0], 1.25);
  EXPECT_EQ(p.ec3_8.shear_lag_note, 3);
  EXPECT_DOUBLE_EQ(p.ec3_8.gamma_Mf[3], 1.35);
}

// Two old layouts. The first opens with " EC3 Parameter" and a base code, followed by a heading
// for each half. The second opens with " EC3-8 Parameter", followed by the base code, the EC3-1
// line and the joint values without a version or further heading.
TEST(Ec3, OldSectionsWithEitherMarker) {
  Nad_EC3_Params p = Read_EC3(
      " EC3 Parameter\n 5\n EC3-1 Parameter\n 0 1.05 1.1 1.3\n EC3-8 Parameter\n 1 9 9 9 9 9 9\n",
      0);
  EXPECT_EQ(p.base_code, 5);
  EXPECT_DOUBLE_EQ(p.ec3_1.gamma_M[2], 1.3);
  EXPECT_DOUBLE_EQ(p.ec3_8.joints[0], 9.0);
  p = Read_EC3(" EC3-8 Parameter\n 7\n 0 1.05 1.1 1.3\n 1.4 1.5\n#NAD\n", 0);
  EXPECT_EQ(p.base_code, 7);
  EXPECT_DOUBLE_EQ(p.ec3_1.gamma_M[0], 1.05);
  EXPECT_DOUBLE_EQ(p.ec3_8.joints[0], 1.4);
  EXPECT_DOUBLE_EQ(p.ec3_8.joints[1], 1.5);
  EXPECT_DOUBLE_EQ(p.ec3_8.joints[2], 1.0);  // stopped at "#NAD"
}

// ---- EC5 ----

Nad_EC5_Params Read_EC5(const std::string& text, int new_format = 1) {
  return Read_Block(text, Nad_Read_EC5_Block, new_format);
}

// Values such as 0.789, 2.005 and 1.302 need three decimals, so a writer fixed at two would fail
// both the exact comparisons and the final comparison of the two texts.
TEST(Ec5, BlockWrittenAndReadBackUnchanged) {
  Nad_EC5_Params a{};
  Nad_Init_EC5_Defaults(&a);
  a.kmod[2][1] = 0.789;
  a.kdef[2] = 2.005;
  a.gamma_M_timber[0] = 1.302;
  a.na86_steel = 1;
  a.limit_fin[1] = 125.5;
  a.kcr_mode = 2;
  const std::string text = Block_Of(a, Nad_Write_EC5_Block);
  const Nad_EC5_Params b = Read_EC5(text);
  EXPECT_EQ(b.version, 16);
  EXPECT_EQ(b.kmod[2][1], 0.789);
  EXPECT_EQ(b.kdef[2], 2.005);
  EXPECT_EQ(b.gamma_M_timber[0], 1.302);
  EXPECT_EQ(b.na86_steel, 1);
  EXPECT_EQ(b.limit_fin[1], 125.5);
  EXPECT_EQ(b.kcr_mode, 2);
  EXPECT_DOUBLE_EQ(b.gamma_M_material[7], 1.25);
  EXPECT_DOUBLE_EQ(b.gamma_M_timber[3], 1.0);
  EXPECT_EQ(Block_Of(b, Nad_Write_EC5_Block), text);
}

TEST(Ec5, Version10OfGermanBaseSwitchesGermanRulesOn) {
  Nad_EC5_Params a{};
  Nad_Init_EC5_Defaults(&a);
  a.base_code = 18;
  // Differs from the default 1.0 and also serves as the mark by which the loop below finds the
  // last line to keep.
  a.gamma_M_timber[3] = 1.05;
  std::vector<std::string> lines = Lines_Of(Block_Of(a, Nad_Write_EC5_Block));
  lines[0] = " 10";
  // Up to group 6 and the fire factor; group 13 and 14 are not in a version-10 block.
  while (lines.back().find("1.05") == std::string::npos) lines.pop_back();
  const Nad_EC5_Params b = Read_EC5(Join_Lines(lines));
  EXPECT_EQ(b.version, 10);
  EXPECT_EQ(b.base_code, 18);
  EXPECT_DOUBLE_EQ(b.gamma_M_timber[3], 1.05);
  // These switches have no line in the shortened block; the reader derives them from base code 18.
  // The same goes for the kshape values, 0.05 and 1.3 here against 0.15 and 2.0 for base code 0.
  EXPECT_EQ(b.na20_reduction, 1);
  EXPECT_EQ(b.na21_increase, 1);
  EXPECT_EQ(b.na816_tension, 1);
  EXPECT_EQ(b.na86_steel, 1);
  EXPECT_DOUBLE_EQ(b.kshape_a, 0.05);
  EXPECT_DOUBLE_EQ(b.kshape_max, 1.3);
  EXPECT_DOUBLE_EQ(b.ltb_factor, 1.0);
}

// Base code 0 in the second line selects the recommended rules, so an old version number alone
// does not switch the German ones on.
TEST(Ec5, OldVersionOfRecommendedBaseKeepsRecommendedRules) {
  const Nad_EC5_Params b = Read_EC5(" 1\n 0\n 1\n 1 0.5 0.5 1.0\n");
  EXPECT_EQ(b.version, 1);
  EXPECT_EQ(b.na1_load_duration, 1);
  EXPECT_DOUBLE_EQ(b.kcr[0], 0.67);  // the values of line 2 are dropped
  EXPECT_EQ(b.na20_reduction, 0);
  EXPECT_DOUBLE_EQ(b.kshape_a, 0.15);
  EXPECT_DOUBLE_EQ(b.kshape_max, 2.0);
}

TEST(Ec5, CompareOnlyFromVersion10) {
  Nad_EC5_Params a{}, b{};
  Nad_Init_EC5_Defaults(&a);
  Nad_Init_EC5_Defaults(&b);
  EXPECT_EQ(Nad_Compare_EC5_Params(&a, &b), 0);
  b.kdef[0] = 0.60001;  // reals compare exactly
  EXPECT_EQ(Nad_Compare_EC5_Params(&a, &b), 1);
  // The parts still differ in kdef[0], but one side below version 10 is enough for the comparison
  // to report 0.
  b.version = 9;
  EXPECT_EQ(Nad_Compare_EC5_Params(&a, &b), 0);
}

// The callback has no part argument and works on the registered pointer. Without one it returns 0;
// otherwise it returns 2 for on and 1 for off, and on also stores 2 in kcr_mode.
TEST(Ec5, CrackSwitchCallbackChangesEditedPart) {
  Nad_EC5_Params p{};
  Nad_Init_EC5_Defaults(&p);
  Nad_Set_EC5_Edited_Part(nullptr);
  EXPECT_EQ(Nad_Set_EC5_Crack_Switch(1), 0);
  Nad_Set_EC5_Edited_Part(&p);
  EXPECT_EQ(Nad_Set_EC5_Crack_Switch(1), 2);
  EXPECT_EQ(p.kcr_mode, 2);
  EXPECT_EQ(Nad_Set_EC5_Crack_Switch(0), 1);
  // p is a local variable, so the registered pointer must be cleared before the test returns and p
  // goes out of scope.
  Nad_Set_EC5_Edited_Part(nullptr);
}

// ---- EC6 and EC9 ----

TEST(Ec6, BlockWrittenAndReadBack) {
  Nad_EC6_Params a{}, b{};
  Nad_Init_EC6_Base_Values(&a);
  const std::string text = Block_Of(a, Nad_Write_EC6_Block);
  // The second line is the base code, and the four gamma_M values follow with six decimals.
  EXPECT_EQ(text, " 1\n 1\n 1.500000 1.300000 1.200000 1.000000\n");
  FILE* f = Test_Stream_Of(text);
  Nad_Read_EC6_Block(f, &b);
  std::fclose(f);
  EXPECT_EQ(Nad_Compare_EC6_Params(&a, &b), 1);  // 1 means equal here
  b.gamma_M[1] = 1.4;
  EXPECT_EQ(Nad_Compare_EC6_Params(&a, &b), 0);
}

TEST(Ec6, BlockEndingEarlyKeepsTheDefaults) {
  Nad_EC6_Params p{};
  FILE* f = Test_Stream_Of(" 1\n 18\n");
  Nad_Read_EC6_Block(f, &p);
  std::fclose(f);
  EXPECT_EQ(p.base_code, 18);
  const double expected[4] = {1.5, 1.5, 1.5, 1.0};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(p.gamma_M[i], expected[i]);
  // Reads into the same part again: 1.7 is taken, the "x" ends the read, and gamma_M[1] is the
  // default 1.5.
  f = Test_Stream_Of(" 1\n 0\n 1.7 x");
  Nad_Read_EC6_Block(f, &p);
  std::fclose(f);
  EXPECT_DOUBLE_EQ(p.gamma_M[0], 1.7);
  EXPECT_DOUBLE_EQ(p.gamma_M[1], 1.5);
}

// Version 2 ends after eight factors. The 9 in the next line is ignored, and factors[8] gets the
// reader's own 1.2.
TEST(Ec9, Version2KeepsTheNinthFactor) {
  Nad_EC9_Params p{};
  FILE* f = Test_Stream_Of(" 2\n 0\n 1 2 3 4 5 6 7 8\n 9\n");
  Nad_Read_EC9_Block(f, &p);
  std::fclose(f);
  EXPECT_EQ(p.version, 2);
  EXPECT_DOUBLE_EQ(p.factors[7], 8.0);
  EXPECT_DOUBLE_EQ(p.factors[8], 1.2);
}

TEST(Ec9, BlockWrittenAndReadBack) {
  Nad_EC9_Params a{}, b{};
  Nad_Init_EC9_Base_Values(&a);
  a.factors[8] = 1.7;
  FILE* f = std::tmpfile();
  Nad_Write_EC9_Block(f, &a);
  // Writing and reading share one stream, and C requires a repositioning call between output and
  // input. It also takes the reader back to the start of the block.
  std::rewind(f);
  Nad_Read_EC9_Block(f, &b);
  std::fclose(f);
  EXPECT_EQ(b.version, 3);
  EXPECT_EQ(Nad_Compare_EC9_Params(&a, &b), 1);
  Nad_EC9_Params c{};
  // The copy takes the factors but leaves the target's version alone, so a caller that needs the
  // version has to set it separately.
  Nad_Copy_EC9_Params(&c, &a);
  EXPECT_EQ(c.version, 0);  // not copied
  EXPECT_DOUBLE_EQ(c.factors[8], 1.7);
}

}  // namespace
