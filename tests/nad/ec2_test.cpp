/*
 * Tests the EC2 parameter record: its built-in value sets, its text block in the versions up to
 * 18, and the functions that check, copy and compare it. The block tests run in a circle: a record
 * with distinct values is written, the text is cut down to an older version or damaged, and it is
 * read back. Fields that the text holds must return with the values of the first record, while the
 * others must show the default that belongs to the version and base code. The last tests cover the
 * German set loaded from its file, where a cached result and the message boxes count, and the
 * verbose output.
 */
#include "nad/ec2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nad_test_env.h"
#include "platform/cp850.h"
#include "test_streams.h"

namespace {

// The helpers are static and pass blocks around as plain strings, so a test can change single
// lines or words between writing and reading.
class Ec2Test : public NadTest {
 protected:
  // The stream is temporary and vanishes when closed, so the text is taken out before fclose.
  static std::string Block_Of(const Nad_EC2_Params& r) {
    FILE* f = std::tmpfile();
    Nad_Write_EC2_Block(f, &r);
    std::string text = Test_Stream_All(f);
    std::fclose(f);
    return text;
  }
  // Reads into a zeroed record. A value other than zero in the result therefore comes from the
  // text or from the defaults that the reader puts in.
  static Nad_EC2_Params Read(const std::string& text) {
    Nad_EC2_Params r{};
    FILE* f = Test_Stream_Of(text);
    Nad_Read_EC2_Block(f, &r);
    std::fclose(f);
    return r;
  }
  // A record whose every value differs from both built-in value sets, so
  // that a field read from a wrong place shows.
  static Nad_EC2_Params Distinct_Record() {
    Nad_EC2_Params r{};
    // Supplies what the assignments below leave out, such as the names, the base code and the
    // remaining switches.
    Nad_Init_EC2_Standard(&r);
    // The values rise in steps of 0.013: c_min_dur[0] becomes 0.014, c_min_dur[1] becomes 0.027,
    // and so on in the order of the loops. The step is far wider than the tolerances used in the
    // tests, so two swapped fields are noticed. The tests compare with this record and not with
    // literal numbers, so a new field may be put anywhere in the sequence; left out, it would keep
    // its recommended value and a wrong place could go unnoticed.
    double v = 0.001;
    auto next = [&v]() { return v += 0.013; };
    for (double& x : r.c_min_dur) x = next();
    for (double& x : r.delta_c_dur_gamma) x = next();
    for (double& x : r.gamma_c) x = next();
    for (double& x : r.gamma_s) x = next();
    for (double& x : r.gamma_c_bridge) x = next();
    for (double& x : r.gamma_s_bridge) x = next();
    for (double* x : {&r.gamma_c_sls,
                      &r.gamma_s_sls,
                      &r.delta_c_dev,
                      &r.delta_c_dur_st,
                      &r.delta_c_dur_add,
                      &r.alpha_cc,
                      &r.alpha_ct,
                      &r.alpha_cc_pl,
                      &r.alpha_ct_pl,
                      &r.alpha_lcc,
                      &r.alpha_lct,
                      &r.gamma_cE,
                      &r.min_beam,
                      &r.min_column,
                      &r.min_wall,
                      &r.min_beam_lower,
                      &r.min_column_lower,
                      &r.k1_redist,
                      &r.k2_redist,
                      &r.k3_redist,
                      &r.k4_redist,
                      &r.k5_redist,
                      &r.k6_redist,
                      &r.redist_limit,
                      &r.C_Rdc,
                      &r.v_min,
                      &r.k1_shear,
                      &r.nu_shear,
                      &r.nu_torsion,
                      &r.C_lRdc,
                      &r.vl_min,
                      &r.kl1,
                      &r.nul_shear,
                      &r.nul_torsion,
                      &r.cot_theta_min,
                      &r.cot_theta_max,
                      &r.nu1,
                      &r.nu1l,
                      &r.alpha_cw,
                      &r.k_flange})
      *x = next();
    for (double& x : r.joint_c) x = next();
    for (double& x : r.joint_mu) x = next();
    for (double& x : r.joint_nu) x = next();
    for (double* x : {&r.rho_w_min, &r.cot_theta_f_tension, &r.cot_theta_f_compression,
                      &r.k_p_plain, &r.k3_crack, &r.k4_crack, &r.k1_fatigue, &r.gamma_F_fat})
      *x = next();
    for (double& x : r.K_system) x = next();
    for (double* x :
         {&r.k1_bar_distance, &r.beta1, &r.beta2, &r.theta0_denominator, &r.lambda_c_fire,
          &r.k_fire_reduction, &r.k_m_fire, &r.lambda_lim, &r.bridge_alpha_cc, &r.bridge_alpha_ct,
          &r.bridge_C_Rdc, &r.bridge_v_min, &r.bridge_k1_shear, &r.bridge_cot_theta_min,
          &r.bridge_cot_theta_max, &r.bridge_alpha_cw, &r.bridge_nu1, &r.bridge_k1_fatigue})
      *x = next();
    for (double& x : r.bridge_stress_k) x = next();
    for (double* x : {&r.bridge_min_column, &r.bridge_min_column_lower, &r.r_sup_pretensioned,
                      &r.r_sup_posttensioned, &r.r_inf_pretensioned, &r.r_inf_posttensioned,
                      &r.kept_107, &r.kept_108})
      *x = next();
    // Switches inside their ranges, but not all at their defaults.
    r.mode_k2 = 1;
    r.mode_nu = 1;
    r.mode_nu1l = 1;
    r.mode_lambda_c = 2;
    r.steel_class_fire = 1;
    r.hsc_class_fire = 3;
    r.mode_bridge_nu1 = 1;
    // The switches must be valid, because a successful read is followed by a check that repairs
    // bad ones. A class of 4, for example, would come back as 1 and not as written.
    r.switch_109 = 2;
    return r;
  }
  // The block of version v as an older writer wrote it, from the lines of a
  // version-18 block (line numbers as in the block layout, from 1).
  static std::string Older_Block(const std::string& v18, int v) {
    const std::vector<std::string> lines = Lines_Of(v18);
    std::vector<std::string> out(lines.begin(), lines.begin() + 7);
    out.push_back(" " + std::to_string(v));
    auto add = [&](int line) { out.push_back(lines[static_cast<std::size_t>(line - 1)]); };
    if (v >= 1) add(9);
    for (int line = 10; line <= 14; ++line)
      if (v >= line - 8) add(line);
    if (v >= 7)
      for (int line = 15; line <= 19; ++line) add(line);
    for (int line = 20; line <= 24; ++line)
      if (v >= line - 12) add(line);
    // Versions 13 and 14 add no line. The comma keeps both calls under the condition; with a
    // semicolon the second would run for each version.
    if (v >= 15) add(25), add(26);
    if (v >= 16) add(27);
    if (v >= 17) add(28), add(29);
    if (v >= 18) add(30);
    return Join_Lines(out);
  }
  // Replaces the word at the given index, counted from 0, which must be smaller than the number of
  // words. The line is built anew with one blank before each word, so wider gaps are lost.
  static std::string Replace_Word(const std::string& line, int index, const std::string& word) {
    std::vector<std::string> words;
    std::string w;
    // The blank added at the end closes the last word, which would otherwise never reach the list.
    for (char c : line + " ") {
      if (c == ' ') {
        if (!w.empty()) words.push_back(w);
        w.clear();
      } else {
        w += c;
      }
    }
    words[static_cast<std::size_t>(index)] = word;
    std::string out;
    for (const std::string& x : words) out += " " + x;
    return out;
  }
};

// Id 21 and the direct call must give the same recommended set; a result of 0 from the comparison
// means no difference.
TEST_F(Ec2Test, RecommendedValuesForBothEurocodeIds) {
  Nad_EC2_Params a{}, b{};
  Nad_Init_EC2_Defaults(21, &a);
  Nad_Init_EC2_Standard(&b);
  EXPECT_EQ(Nad_Compare_EC2_Params(&a, &b), 0);
  EXPECT_DOUBLE_EQ(b.gamma_c[3], 1.2);
  EXPECT_DOUBLE_EQ(b.alpha_cc, 1.0);
  EXPECT_DOUBLE_EQ(b.C_Rdc, 0.18);
  EXPECT_DOUBLE_EQ(b.cot_theta_max, 2.5);
  EXPECT_DOUBLE_EQ(b.joint_nu[2], 0.6);  // each = nu for shear
  EXPECT_EQ(b.base_code, 0);
  // The comparison takes a second record of version 0 as equal to anything, so the 1 is what gives
  // the result above its meaning.
  EXPECT_EQ(b.version, 1);
  EXPECT_STREQ(b.exposure_names[1], "X0 ");
  EXPECT_STREQ(b.situation_names[0], "ständig/veränderlich"_cp);
}

// The German values against DIN EN 1992-1-1/NA and DIN EN 1992-2/NA.
TEST_F(Ec2Test, GermanDefaultsFollowTheGermanAnnex) {
  Nad_EC2_Params g{};
  Nad_Init_EC2_German_Defaults(&g);
  // Code 18 marks the German set and 0 the recommended one. When a block is too old to hold a
  // value, the reader picks the default by this code.
  EXPECT_EQ(g.base_code, 18);
  // Table 2.1DE: persistent, fatigue, seismic (as persistent), accidental.
  const double gamma_c[4] = {1.5, 1.5, 1.5, 1.3};
  const double gamma_s[4] = {1.15, 1.15, 1.15, 1.0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(g.gamma_c[i], gamma_c[i]) << i;
    EXPECT_DOUBLE_EQ(g.gamma_s[i], gamma_s[i]) << i;
    EXPECT_DOUBLE_EQ(g.gamma_c_bridge[i], gamma_c[i]) << i;
    EXPECT_DOUBLE_EQ(g.gamma_s_bridge[i], gamma_s[i]) << i;  // not a copy of gamma_c
  }
  EXPECT_DOUBLE_EQ(g.alpha_cc, 0.85);
  EXPECT_DOUBLE_EQ(g.alpha_lcc, 0.75);
  EXPECT_DOUBLE_EQ(g.C_Rdc, 0.15);
  EXPECT_DOUBLE_EQ(g.k1_shear, 0.12);
  EXPECT_DOUBLE_EQ(g.cot_theta_max, 3.0);
  // 6.2.3(3): nu1 = 0.75 nu2, a fixed value, for buildings and bridges.
  EXPECT_DOUBLE_EQ(g.nu1, 0.75);
  EXPECT_EQ(g.mode_nu1, 1);
  EXPECT_DOUBLE_EQ(g.bridge_nu1, 0.75);
  EXPECT_EQ(g.mode_bridge_nu1, 1);
  EXPECT_DOUBLE_EQ(g.rho_w_min, 0.16);
  EXPECT_DOUBLE_EQ(g.k1_fatigue, 1.0);
  EXPECT_DOUBLE_EQ(g.gamma_cE, 1.5);
  EXPECT_DOUBLE_EQ(g.beta1, 0.25);
  EXPECT_DOUBLE_EQ(g.k1_redist, 0.64);
  EXPECT_DOUBLE_EQ(g.k2_redist, 0.8);
  EXPECT_DOUBLE_EQ(g.k3_redist, 0.72);
  EXPECT_DOUBLE_EQ(g.k4_redist, 0.8);
  EXPECT_DOUBLE_EQ(g.delta_c_dev, 1.5);  // 15 mm
  // Table 4.4DE in cm: XC1 1.0, XC2/XC3 2.0, XC4 2.5, XD and XS 4.0.
  const double c_min[12] = {0, 0, 1.0, 2.0, 2.0, 2.5, 4.0, 4.0, 4.0, 4.0, 4.0, 4.0};
  // The index follows the exposure classes: 1 is X0, 2 to 5 are XC1 to XC4, 6 to 8 the XD and 9 to
  // 11 the XS classes. XC4 is thus element 5 with 2.5 cm.
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(g.c_min_dur[i], c_min[i]) << i;
  EXPECT_DOUBLE_EQ(g.delta_c_dur_gamma[6], 1.0);  // XD1 +10 mm
  EXPECT_DOUBLE_EQ(g.delta_c_dur_gamma[7], 0.5);  // XD2 +5 mm
  // 6.2.5: c, mu, nu of the joint surfaces.
  const double c[4] = {0.5, 0.4, 0.2, 0}, mu[4] = {0.9, 0.7, 0.6, 0.5}, nu[4] = {0.7, 0.5, 0.2, 0};
  // The joints run from the indented surface at index 0 to the very smooth one at index 3.
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(g.joint_c[i], c[i]);
    EXPECT_DOUBLE_EQ(g.joint_mu[i], mu[i]);
    EXPECT_DOUBLE_EQ(g.joint_nu[i], nu[i]);
  }
  // EN 1992-2/NA 5.10.9: r_sup 1.05 / 1.10, r_inf 0.95 / 0.90.
  EXPECT_DOUBLE_EQ(g.r_sup_pretensioned, 1.05);
  EXPECT_DOUBLE_EQ(g.r_sup_posttensioned, 1.1);
  EXPECT_DOUBLE_EQ(g.r_inf_pretensioned, 0.95);
  EXPECT_DOUBLE_EQ(g.r_inf_posttensioned, 0.9);
}

// Where DIN EN 1992-1-1/NA departs from DIN 1045-1, the German set takes the
// annex and a DIN 1045-1 material set keeps DIN 1045-1.
TEST_F(Ec2Test, GermanSetTakesTheAnnexWhereDin10451Differs) {
  Nad_EC2_Params g{}, din{};
  Nad_Init_EC2_German_Defaults(&g);
  Nad_Init_EC2_Defaults(1, &din);
  // Each row names its field by a pointer to member, so one loop can read the same field from both
  // records. A further difference between the two norms needs just another row.
  struct {
    const char* clause;
    double Nad_EC2_Params::*field;
    double annex, din_1045;
  } rows[] = {
      {"6.2.2(6) nu of 0.5 b d nu f_cd", &Nad_EC2_Params::nu_shear, 0.675, 0.75},
      {"6.3.2(4) nu of torsion", &Nad_EC2_Params::nu_torsion, 0.525, 0.75},
      {"6.2.3(2) lower cot theta", &Nad_EC2_Params::cot_theta_min, 1.0, 0.5773503},
      {"11.3.5(2)P alpha_lct", &Nad_EC2_Params::alpha_lct, 0.85, 1.0},
      {"12.3.1(1) alpha_cc,pl", &Nad_EC2_Params::alpha_cc_pl, 0.70, 0.85},
      {"12.3.1(1) alpha_ct,pl", &Nad_EC2_Params::alpha_ct_pl, 0.70, 1.0},
  };
  // The lower limit 0.5773503 is the cotangent of 60 degrees, rounded to seven digits.
  // EXPECT_DOUBLE_EQ accepts a few units in the last place only, so the field has to hold this
  // rounded number; a computed 1/sqrt(3) would fail.
  for (const auto& row : rows) {
    EXPECT_DOUBLE_EQ(g.*row.field, row.annex) << row.clause;
    EXPECT_DOUBLE_EQ(din.*row.field, row.din_1045) << row.clause;
  }
  EXPECT_EQ(g.mode_nu, 1);  // fixed values, not x (1 - f_ck/250)
  EXPECT_EQ(din.mode_nu, 2);
  // 7.4.2(2): K of Table 7.4N; DIN 1045-1 keeps its factors of the span.
  const double K[5] = {1.0, 1.3, 1.5, 1.2, 0.4}, alpha[5] = {1.0, 0.8, 0.6, 0.7, 2.4};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(g.K_system[i], K[i]) << i;
    EXPECT_DOUBLE_EQ(din.K_system[i], alpha[i]) << i;
  }
}

TEST_F(Ec2Test, DinJointValuesFollowTheEdition) {
  Nad_EC2_Params r{};
  // The edition is a global setting that the defaults look at while they fill a record, so it has
  // to be set before the call.
  Nad_Set_Norm_Edition(1);
  Nad_Init_EC2_Defaults(1, &r);
  EXPECT_DOUBLE_EQ(r.joint_c[0], 2.4);
  EXPECT_DOUBLE_EQ(r.joint_mu[0], 1.0);
  EXPECT_DOUBLE_EQ(r.joint_nu[3], 0.75);
  Nad_Set_Norm_Edition(0);
  // The same record is filled again. A change of the edition does not touch a record that exists,
  // and the 2.4 from the first call must give way to 0.5.
  Nad_Init_EC2_Defaults(1, &r);
  EXPECT_DOUBLE_EQ(r.joint_c[0], 0.5);
  EXPECT_DOUBLE_EQ(r.joint_nu[0], 0.7);
  EXPECT_DOUBLE_EQ(r.gamma_s_bridge[0], 1.15);
  EXPECT_DOUBLE_EQ(r.bridge_C_Rdc, r.C_Rdc);
}

TEST_F(Ec2Test, Version18WrittenAndReadBack) {
  Nad_EC2_Params a = Distinct_Record();
  // A national base would make the reader set fields 64 and 65 to 1.0, and the two records would
  // then differ. With the recommended base they come back as written.
  a.base_code = 0;
  const std::string text = Block_Of(a);
  const std::vector<std::string> lines = Lines_Of(text);
  // An assertion that stops the test, since the lines are indexed below.
  ASSERT_EQ(lines.size(), 30u);
  // Line 1 begins with the modes of fields 91, 92, 88, 93; line 8 is the
  // version; line 17 holds field 109 and the base code.
  EXPECT_EQ(lines[0].substr(0, 9), " 1 2 2 2 ");
  EXPECT_EQ(lines[7], " 18");
  EXPECT_EQ(lines[16], " 2 0");
  EXPECT_NE(lines[26].find("  "), std::string::npos);  // two blanks between the first four

  Nad_EC2_Params b = Read(text);
  EXPECT_EQ(b.version, 18);
  EXPECT_EQ(Nad_Compare_EC2_Params(&a, &b), 0);
  // These checks are tighter than the comparison above, which still accepts a difference of
  // 0.00005.
  EXPECT_NEAR(b.kept_107, a.kept_107, 1e-6);
  EXPECT_NEAR(b.kept_108, a.kept_108, 1e-6);
  EXPECT_NEAR(b.r_inf_posttensioned, a.r_inf_posttensioned, 1e-6);
  EXPECT_EQ(b.switch_109, 2);
  EXPECT_EQ(b.hsc_class_fire, 3);
}

TEST_F(Ec2Test, Version6ScalesVminAndCopiesTorsionFromShear) {
  const Nad_EC2_Params a = Distinct_Record();
  const Nad_EC2_Params b = Read(Older_Block(Block_Of(a), 6));
  EXPECT_EQ(b.version, 6);
  // The record keeps v_min as the number above gamma_c, whereas the old block has the quotient.
  // With gamma_c = 1.5 a stored 0.035 turns into 0.0525.
  EXPECT_NEAR(b.v_min, a.v_min * 1.5, 1e-6);
  EXPECT_NEAR(b.nu_torsion, a.nu_shear, 1e-6);
  EXPECT_NEAR(b.nul_torsion, a.nul_shear, 1e-6);
  EXPECT_NEAR(b.k_p_plain, a.k_p_plain, 1e-6);  // line 14, the last one read
  EXPECT_DOUBLE_EQ(b.gamma_c[3], 1.2);          // line 16 absent: EN value
  EXPECT_DOUBLE_EQ(b.gamma_c_sls, 1.0);
  EXPECT_EQ(b.base_code, 0);
}

TEST_F(Ec2Test, Version12SkipsItsWords) {
  Nad_EC2_Params a = Distinct_Record();
  a.base_code = 18;
  std::vector<std::string> lines = Lines_Of(Older_Block(Block_Of(a), 12));
  // Words, not numbers, where fields 108, 107, 7 and 8 stood.
  lines[3] = Replace_Word(lines[3], 3, "ab");
  lines[8] = Replace_Word(lines[8], 2, "cd");
  lines[14] = Replace_Word(Replace_Word(lines[14], 4, "ef"), 5, "gh");
  // In this version the reader passes over the words at these places without converting them. The
  // same kind of word in field 108 of a version 18 block makes the read fail.
  const Nad_EC2_Params b = Read(Join_Lines(lines));
  EXPECT_EQ(b.version, 12);
  EXPECT_DOUBLE_EQ(b.kept_108, 0.0);
  EXPECT_DOUBLE_EQ(b.kept_107, 0.0);
  EXPECT_DOUBLE_EQ(b.gamma_c_sls, 1.0);
  EXPECT_DOUBLE_EQ(b.gamma_s_sls, 1.0);
  EXPECT_NEAR(b.min_beam_lower, a.min_beam_lower, 1e-6);  // after the skipped words
  EXPECT_NEAR(b.redist_limit, a.redist_limit, 1e-6);      // line 24
  EXPECT_EQ(b.base_code, 18);
  // Version 14 or less on a national base: the German bridge values.
  EXPECT_DOUBLE_EQ(b.bridge_cot_theta_max, 1.75);
  EXPECT_DOUBLE_EQ(b.bridge_min_column_lower, 0.003);
  EXPECT_EQ(b.mode_bridge_nu1, 1);
  EXPECT_DOUBLE_EQ(b.bridge_stress_k[0], 0.6);
}

TEST_F(Ec2Test, Version16OfGermanBaseKeepsBridgeValuesAndTakesGermanFactors) {
  Nad_EC2_Params a = Distinct_Record();
  a.base_code = 18;
  const Nad_EC2_Params b = Read(Older_Block(Block_Of(a), 16));
  EXPECT_EQ(b.version, 16);
  EXPECT_NEAR(b.bridge_alpha_cc, a.bridge_alpha_cc, 1e-6);
  EXPECT_NEAR(b.bridge_cot_theta_max, a.bridge_cot_theta_max, 1e-6);
  EXPECT_NEAR(b.bridge_min_column_lower, a.bridge_min_column_lower, 1e-6);
  EXPECT_NEAR(b.bridge_stress_k[4], a.bridge_stress_k[4], 1e-6);
  const double gc[4] = {1.5, 1.5, 1.5, 1.3}, gs[4] = {1.15, 1.15, 1.15, 1.0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(b.gamma_c_bridge[i], gc[i]);
    EXPECT_DOUBLE_EQ(b.gamma_s_bridge[i], gs[i]);
  }
  EXPECT_DOUBLE_EQ(b.r_sup_pretensioned, 1.05);
  EXPECT_DOUBLE_EQ(b.r_sup_posttensioned, 1.1);
  EXPECT_DOUBLE_EQ(b.r_inf_pretensioned, 0.95);
  EXPECT_DOUBLE_EQ(b.r_inf_posttensioned, 0.9);
  // A national base always has 1.0 for fields 64 and 65.
  EXPECT_DOUBLE_EQ(b.k_fire_reduction, 1.0);
  EXPECT_DOUBLE_EQ(b.k_m_fire, 1.0);
}

// The counterpart with base code 0: the same missing lines are filled with recommended values, for
// instance 1.2 instead of 1.3 for the accidental gamma_c.
TEST_F(Ec2Test, Version16OfRecommendedBaseTakesRecommendedFactors) {
  Nad_EC2_Params a = Distinct_Record();
  a.base_code = 0;
  const Nad_EC2_Params b = Read(Older_Block(Block_Of(a), 16));
  EXPECT_DOUBLE_EQ(b.gamma_c_bridge[3], 1.2);
  EXPECT_DOUBLE_EQ(b.r_sup_pretensioned, 1.0);
  EXPECT_DOUBLE_EQ(b.r_inf_pretensioned, 1.0);
  EXPECT_DOUBLE_EQ(b.r_inf_posttensioned, 0.9);  // unchanged
  // Without a national base the fire factor from the text stays and is not forced to 1.0.
  EXPECT_NEAR(b.k_m_fire, a.k_m_fire, 1e-6);
}

TEST_F(Ec2Test, VersionAbove18ReadsAs18AndStopsAfterLine30) {
  const Nad_EC2_Params a = Distinct_Record();
  std::vector<std::string> lines = Lines_Of(Block_Of(a));
  lines[7] = " 25";
  // One line more than version 18 knows, to see where the reader stops.
  lines.push_back(" 99 99 99");
  FILE* f = Test_Stream_Of(Join_Lines(lines));
  Nad_EC2_Params b{};
  // Called directly and not through Read, because the position of the stream is needed afterwards.
  Nad_Read_EC2_Block(f, &b);
  EXPECT_EQ(b.version, 18);
  EXPECT_NEAR(b.theta0_denominator, a.theta0_denominator, 1e-6);
  EXPECT_EQ(Test_Stream_Rest(f), "\n 99 99 99\n");
  std::fclose(f);
}

TEST_F(Ec2Test, FailureInsideBlockKeepsWhatWasRead) {
  const Nad_EC2_Params a = Distinct_Record();
  std::vector<std::string> lines = Lines_Of(Block_Of(a));
  lines.resize(16);
  lines[15] = " 1.7 1.25 x";  // line 16 breaks after two values
  const Nad_EC2_Params b = Read(Join_Lines(lines));
  // Version 0 marks a record whose read failed. Its fields are not reset: values already read
  // stay, and the others show the defaults that were set beforehand.
  EXPECT_EQ(b.version, 0);
  EXPECT_NEAR(b.beta1, a.beta1, 1e-6);  // line 15, read
  EXPECT_NEAR(b.min_beam_lower, a.min_beam_lower, 1e-6);
  EXPECT_DOUBLE_EQ(b.gamma_c[0], 1.7);  // read from line 16
  EXPECT_DOUBLE_EQ(b.gamma_s[0], 1.25);
  EXPECT_DOUBLE_EQ(b.gamma_c[1], 1.5);  // EN value
  EXPECT_DOUBLE_EQ(b.gamma_c[3], 1.2);
  EXPECT_DOUBLE_EQ(b.alpha_lcc, 0.85);
  // No check ran: an out-of-range switch read before the failure stays.
  lines[0] = Replace_Word(lines[0], 0, "7");
  EXPECT_EQ(Read(Join_Lines(lines)).mode_k2, 7);
}

TEST_F(Ec2Test, NonNumericField108FailsTheBlock) {
  std::vector<std::string> lines = Lines_Of(Block_Of(Distinct_Record()));
  lines[3] = Replace_Word(lines[3], 3, "abc");
  const Nad_EC2_Params b = Read(Join_Lines(lines));
  EXPECT_EQ(b.version, 0);
  EXPECT_DOUBLE_EQ(b.nu1l, 0.5);  // line 9 never read
}

// The check returns the number of bad switches; the second argument decides whether they are also
// repaired. The values lie just outside their ranges or far off, on both sides.
TEST_F(Ec2Test, CheckCountsAndRepairsSwitches) {
  Nad_EC2_Params r{};
  Nad_Init_EC2_Standard(&r);
  EXPECT_EQ(Nad_Check_EC2_Switches(&r, 1), 0);
  r.mode_min_beam = 0;
  r.mode_bridge_nu1 = 5;
  r.steel_class_fire = 2;
  r.switch_109 = -1;
  r.hsc_class_fire = 4;
  r.mode_lambda_c = 9;  // not tested
  // With 0 the check counts and leaves the record as it is. The sixth odd value, mode_lambda_c, is
  // not among the five.
  EXPECT_EQ(Nad_Check_EC2_Switches(&r, 0), 5);
  EXPECT_EQ(r.mode_min_beam, 0);
  // The count is that of the bad values found, so the repairing call also returns 5 and not 0.
  // Each switch gets its own default: 2 for the modes, 0 for the steel class, and 1 for switch_109
  // and the concrete class.
  EXPECT_EQ(Nad_Check_EC2_Switches(&r, 1), 5);
  EXPECT_EQ(r.mode_min_beam, 2);
  EXPECT_EQ(r.mode_bridge_nu1, 2);
  EXPECT_EQ(r.steel_class_fire, 0);
  EXPECT_EQ(r.switch_109, 1);
  EXPECT_EQ(r.hsc_class_fire, 1);
  EXPECT_EQ(r.mode_lambda_c, 9);
  EXPECT_EQ(Nad_Check_EC2_Switches(nullptr, 1), 0);
}

TEST_F(Ec2Test, CopyAndCompare) {
  const Nad_EC2_Params a = Distinct_Record();
  Nad_EC2_Params b{};
  Nad_Init_EC2_Standard(&b);
  // A number that the source does not have, so that a copied version would be seen. The target is
  // the first argument of the copy.
  b.version = 7;
  Nad_Copy_EC2_Params(&b, &a);
  EXPECT_EQ(b.version, 7);  // not copied
  EXPECT_DOUBLE_EQ(b.kept_107, 0.0);
  EXPECT_DOUBLE_EQ(b.kept_108, 0.0);
  EXPECT_DOUBLE_EQ(b.alpha_cc, a.alpha_cc);
  EXPECT_EQ(b.switch_109, a.switch_109);
  // Copied by hand, so that the records agree in these two fields too and the steps below test one
  // difference at a time.
  b.kept_107 = a.kept_107;
  b.kept_108 = a.kept_108;
  EXPECT_EQ(Nad_Compare_EC2_Params(&a, &b), 0);
  b.nu1 += 0.00005;  // within the tolerance
  EXPECT_EQ(Nad_Compare_EC2_Params(&a, &b), 0);
  // The difference is now 0.00105, so the tolerance lies between 0.00005 and this value.
  b.nu1 += 0.001;
  EXPECT_EQ(Nad_Compare_EC2_Params(&a, &b), 1);
  b.nu1 = a.nu1;
  // The value is equal again and the mode alone differs, which must be enough.
  b.mode_nu1 = 1;
  EXPECT_EQ(Nad_Compare_EC2_Params(&a, &b), 1);
  // The mode still differs at this point; version 0 overrides that.
  b.version = 0;  // a record never filled compares equal
  EXPECT_EQ(Nad_Compare_EC2_Params(&a, &b), 0);
  EXPECT_EQ(Nad_Compare_EC2_Params(&a, nullptr), 1);
}

// The host tree has to be selected before the first call, because the loaded set is kept
// afterwards.
TEST_F(Ec2Test, DeutschlandFromTheShippedFile) {
  Use_Host_Tree();
  Nad_EC2_Params r{}, g{};
  Nad_Init_EC2_Deutschland(&r);
  Nad_Init_EC2_German_Defaults(&g);
  EXPECT_EQ(r.base_code, 18);
  EXPECT_EQ(Nad_Compare_EC2_Params(&r, &g), 0);
  // If the file were not found, the German defaults would step in with the same values. The
  // absence of a message is what shows that the file was read.
  EXPECT_EQ(Boxes(), 0);
}

// The host tree is not selected, so the file is not found and the built-in German values take its
// place.
TEST_F(Ec2Test, DeutschlandWithoutItsFileGivesGermanDefaultsAndSaysSo) {
  Nad_EC2_Params r{}, g{};
  Nad_Init_EC2_Deutschland(&r);
  Nad_Init_EC2_German_Defaults(&g);
  EXPECT_EQ(Nad_Compare_EC2_Params(&r, &g), 0);
  EXPECT_DOUBLE_EQ(r.gamma_c[3], 1.3);
  // An assertion, because the first message box is accessed next.
  ASSERT_EQ(Boxes(), 1);
  EXPECT_NE(Plat_Message_Boxes()[0].lines.at(0).find("Deutschland.NAD"), std::string::npos);
  Nad_Init_EC2_Deutschland(&r);  // cached: no second message
  EXPECT_EQ(Boxes(), 1);
}


TEST_F(Ec2Test, VerboseReaderSaysWhatItRead) {
  const std::string text = Block_Of(Distinct_Record());
  // Switched on after the block has been written, so that the captured text comes from the two
  // reads.
  Nad_Set_Verbose(1);
  testing::internal::CaptureStdout();
  Read(text);
  // The first 40 characters are not a complete block, so this read fails, and its message leaves
  // the place of the version blank.
  Read(text.substr(0, 40));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, " EC2: version=18  (ok)\n EC2:              (failed)");
}

}  // namespace
