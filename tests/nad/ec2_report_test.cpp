// The EC2 rule flags and report tables.
#include "nad/ec2_report.h"

#include <gtest/gtest.h>

#include <string>

#include "nad/ec2.h"
#include "nad/ec2_rules.h"
#include "platform/cp850.h"
#include "report_test_env.h"

namespace {

// Each test picks a rule set, may change the active parameter record or name, and compares the
// captured text with the expected lines. The expected text is written here in UTF-8 and turned
// into CP850 before the comparison, because the report is in CP850. There each character is one
// byte, so the column positions in the literals are also byte positions.
class Ec2ReportTest : public ReportTest {
 protected:
  // Runs as program 7 whose description gives the EC2 rule string.
  void With_Rules(std::initializer_list<int> on) { Run_As(7, Rule_Strings({{2, Rules(on)}})); }
  // Rebuilds the flags for the program chosen before and returns the numbers of the rules that are
  // on. Run_As or With_Rules has to come first, since the flags are derived from the current
  // program. The numbers come out in ascending order, so the expected vectors must be sorted too.
  static std::vector<int> Set_Flags() {
    std::vector<int> on;
    Nad_EC2_Init_Rule_Flags();
    for (int r = 0; r < Nad_EC2_Rule_Count; ++r)
      if (Nad_EC2_Rule_Flags()[r]) on.push_back(r);
    return on;
  }
};

// The opening of a value table, kept in UTF-8 so that it can be joined with further rows and
// converted as one piece. Its figures 0 0 0 set it apart from the heading blocks, which carry
// other figures; the count of tables in the whole report relies on that.
const std::string kHead =
    "#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n"
    " Kapitel      Wert                          Bedeutung\n";

// Covers the sources of the flags one after the other: no description, a description without rule
// strings, a number that the table lacks, and a rule string.
TEST_F(Ec2ReportTest, RuleFlagsFromDescriptionsOrProgramNumbers) {
  Run_As(41);  // no description at all: every rule
  // With every rule on, the 33 flags are the numbers 0 to 32.
  EXPECT_EQ(Set_Flags().size(), 33u);

  // The descriptions given so far are dropped before each further case, so that the flags follow
  // from the new program alone.
  Nad_Reset_Program_Descriptions();
  Run_As(114, "5");  // described without rule strings: the table, bridges only
  // Rule 31 stands for the bridges and rule 30 for the buildings; here 31 is in the list and 30 is
  // not.
  EXPECT_EQ(Set_Flags(), (std::vector<int>{0, 1, 2, 3, 10, 11, 17, 18, 21, 24, 31}));

  Nad_Reset_Program_Descriptions();
  Run_As(999, "5");  // a number the table does not know
  // An unknown number still gets a small set with the building rows, not an empty one.
  EXPECT_EQ(Set_Flags(), (std::vector<int>{0, 2, 30}));

  Nad_Reset_Program_Descriptions();
  With_Rules({4, 9});  // neither buildings nor bridges: the buildings
  // The string names 4 and 9 only; 30 is added because neither 30 nor 31 was given.
  EXPECT_EQ(Set_Flags(), (std::vector<int>{4, 9, 30}));
}

// With the German set active, the clauses whose rule is a formula refer to the annex by "s.
// NA-DE", while the partial factors are still printed as numbers. Rule 1 brings the fatigue line
// among the factors.
TEST_F(Ec2ReportTest, GermanSetReferencesTheNationalAnnex) {
  With_Rules({0, 1, 8, 13, 21, 24, 26, 30});
  const std::string expected =
      "#SHOWTABLE\n0 0 1\n DIN EN 1992-1-1 (EC 2, Hochbau), NA Deutschland\n0 0 -1 -1\n"
      "#END_OF_TEXT\n@OLI setYPositionCM 1 -0.5\n" +
      kHead +
      " 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und "
      "Betonstahl\n"
      "              └╬\\c╬r = 1.50   └╬\\s╬r = 1.15         ständige und vorübergehende "
      "Bemessungssituation\n"
      "              └╬\\c╬r = 1.50   └╬\\s╬r = 1.15         Bemessungssituation für Ermüdung\n"
      "              └╬\\c╬r = 1.50   └╬\\s╬r = 1.15         Bemessungssituation für Erdbeben\n"
      "              └╬\\c╬r = 1.30   └╬\\s╬r = 1.00         außergewöhnliche Bemessungssituation\n"
      " 2.4.2.4(2)   └╬\\c╬r = 1.00   └╬\\s╬r = 1.00         Grenzzustand der "
      "Gebrauchstauglichkeit\n"
      " 5.8.3.1(1)   ┼╬\\lim╬r s. NA-DE                 Grenzwert der Schlankheit für "
      "Einzeldruckglieder\n"
      " 9.2.1.1(1)   A╬\\s,min╬r s. NA-DE               Mindestbewehrung für Balken und Platten "
      "[cm²]\n"
      " 9.2.2(5)     ╦╬\\w,min╬r s. NA-DE               Mindestbewehrungsgrad der "
      "Querkraftbewehrung\n"
      " 9.6.2(1)     A╬\\s,vmin╬r s. NA-DE              Vertikale Mindestbewehrung für Wände "
      "[cm²]\n"
      " 12.6.3(2)    k╬\\p╬r s. NA-DE                   unbew.Beton: Beiwert zur Ermittlung der "
      "Bemessungsspannung\n"
      "                                                         bei der Querkraftbemessung\n"
      "#END_OF_TEXT\n";
  // The whole text is compared, so an additional row, a changed order or one blank more in a
  // column fails the test.
  EXPECT_EQ(Capture(Nad_EC2_Write_Table), cp850::From_Utf8(expected));
}

TEST_F(Ec2ReportTest, RecommendedSetShowsTheFormulas) {
  With_Rules({8, 13, 21, 24, 25, 26, 30});
  Nad_Set_Active_Name("EC-Standardparameter");
  const std::string text = Capture(Nad_EC2_Write_Table);
  // The 11 is the length of the searched text: a blank, nine letters and the line end. What
  // remains starts at the first row, so the headings need not be repeated in the expected text.
  const std::string body = text.substr(text.find(" Bedeutung\n") + 11);
  const std::string expected =
      " 5.8.3.1(1)   ┼╬\\lim╬r = 10.78 / n╬/1/2╬r           Grenzwert der Schlankheit für "
      "Einzeldruckglieder\n"
      " 9.2.1.1(1)   A╬\\s,min╬r =  0.26 f╬\\ctm╬r/f╬\\yk╬r b╬\\t╬r d\n"
      "                     ‗ 0.0013 b╬\\t╬r d          Mindestbewehrung für Balken und Platten "
      "[cm²]\n"
      " 9.2.2(5)     ╦╬\\w,min╬r = 0.080 f╬\\ck╬r╬/1/2╬r / f╬\\yk╬r   Mindestbewehrungsgrad der "
      "Querkraftbewehrung\n"
      " 9.5.2(2)     A╬\\s,min╬r = 0.100 N╬\\Ed╬r/f╬\\yd╬r\n"
      "                     ‗ 0.002 A╬\\c╬r             Mindestbewehrung für Stützen [cm²]\n"
      " 9.6.2(1)     A╬\\s,vmin╬r = 0.002 A╬\\c╬r            Vertikale Mindestbewehrung für Wände "
      "[cm²]\n"
      " 12.6.3(2)    k╬\\p╬r = 1.50                     unbew.Beton: Beiwert zur Ermittlung der "
      "Bemessungsspannung\n"
      "                                                         bei der Querkraftbemessung\n"
      "#END_OF_TEXT\n";
  EXPECT_EQ(body, cp850::From_Utf8(expected));
}

// The recommended values of EN 1992-1-1 land in the lines of their clauses:
// cover per exposure class (Table 4.4N, S4, in cm), theta_0 = 1/200,
// C_Rd,c = 0.18/gamma_c, v_min = 0.035 k^3/2 fck^1/2 written as
// 0.0525/gamma_c (gamma_c = 1.5), nu_1 = 0.6 (1 - fck/250), K of 7.4.2 and
// c, mu of the joint surfaces of 6.2.5 with nu = 0.6.
TEST_F(Ec2ReportTest, RecommendedValuesStandInTheirClauseLines) {
  With_Rules({6, 7, 10, 16, 19, 30, 32});
  Nad_EC2_Params recommended{};
  // The recommended record replaces the active one as a whole, so the numbers below do not depend
  // on the set that was active before.
  Nad_Init_EC2_Standard(&recommended);
  *Nad_Get_EC2_Params() = recommended;
  const std::string text = Capture(Nad_EC2_Write_Table);
  // Pieces of the table, looked up one by one, so their order is not tested. A piece that ends in
  // a line end also fixes the rest of its row, for instance that the meaning column stays empty;
  // the others stop within the meaning text.
  const char* const lines[] = {
      "                ---      0.00      0.00     Expositionsklasse C╬\\min,dur╬r [cm]\n",
      " 4.4.1.2(6)     X0       1.00      0.00     Mindestbetondeckung: additives",
      "                XC1      1.50      0.00     \n",
      "                XC4      3.00      0.00     \n",
      "                XD3      4.50      0.00     \n",
      "                XS1      3.50      0.00     \n",
      " 4.4.1.3(1)P  úc╬\\dev╬r     = 1.00              Vorhaltemaß",
      " 5.2(6)       ░╬\\0╬r = 1/200                    Imperfektion",
      " 5.5(4)       k╬\\1╬r = 0.44                     Umlagerung",
      "              k╬\\6╬r = 0.80                                 \n",
      " 6.2.2(1)     C╬\\Rd,c╬r =  0.18 / └╬\\c╬r            Beiwerte",
      "              Ã╬\\min╬r = 0.0525/└╬\\c╬r k╬/3/2╬r f╬\\ck╬r╬/1/2╬r  \n",
      " 6.2.2(6)     Ã╬\\V╬r = 0.600(1 - f╬\\ck╬r/250)       Festigkeitsabminderungsbeiwert für "
      "Querkraft\n",
      "              max cot ░ = 2.50              obere Grenze",
      "              Ã╬\\1╬r = 0.600(1 - f╬\\ck╬r/250)       Beiwert zur Ermittlung der maximalen "
      "Querkrafttragfähigkeit\n",
      " 6.2.5(1)     c = 0.50, ã = 0.90, Ã = 0.60  Fugen: Rauhigkeitsbeiwerte für verzahnte Fugen\n",
      "              c = 0.05, ã = 0.50, Ã = 0.60         sehr glatte Fugen\n",
      " 7.4.2(2)     K╬\\Einfeld    ╬r = 1.00           Verformungen",
      "              K╬\\Endfeld    ╬r = 1.30           Beiwert",
      "              K╬\\Kragträger ╬r = 0.40 \n",
  };
  // On failure the message shows the missing piece and then the full table, which is needed to see
  // what was printed in its place.
  for (const char* line : lines)
    EXPECT_NE(text.find(cp850::From_Utf8(line)), std::string::npos) << line << "\n" << text;
  EXPECT_TRUE(Well_Formed(text));
}

// Tests when a fixed column minimum gets a second line for its lower limit, and that k2 and k4
// each follow their own mode.
TEST_F(Ec2ReportTest, FixedValuesAndTheColumnLowerLimit) {
  With_Rules({7, 25, 30});
  Nad_Set_Active_Name("EC-Standardparameter");
  Nad_EC2_Params* p = Nad_Get_EC2_Params();
  // Mode 1 prints the stored number itself. The mode of k4 is left alone, so k4 keeps its strain
  // formula in the same table.
  p->mode_k2 = 1;
  p->mode_min_column = 1;
  p->min_column = 0.25;
  struct Case {
    double lower;
    bool continued;
  };
  // The limit is shown when it is greater than 0.0001: exactly 0.0001 gives no second line,
  // 0.00011 does. The decision uses the stored value and not the printed one, as 0.00011 appears
  // as 0.000.
  for (const Case c : {Case{0.0001, false}, Case{0.00011, true}, Case{0.0, false}}) {
    p->min_column_lower = c.lower;
    const std::string text = Capture(Nad_EC2_Write_Table);
    const std::string fixed = " 9.5.2(2)     A╬\\s,min╬r = 0.25         "_cp;
    const std::string tail = "        Mindestbewehrung für Stützen [cm²]\n"_cp;
    // With a second line the meaning text follows the limit; without one it stands directly behind
    // the fixed value.
    if (c.continued)
      EXPECT_NE(text.find(fixed + "\n                     ‗ 0.000 A╬\\c╬r     "_cp + tail),
                std::string::npos)
          << c.lower;
    else
      EXPECT_NE(text.find(fixed + tail), std::string::npos) << c.lower;
  }
  // k2 as a value, k4 as a formula.
  const std::string text = Capture(Nad_EC2_Write_Table);
  EXPECT_NE(
      text.find(
          "              k╬\\2╬r = 1.25                                 Umlagerungsverhältnisses\n"_cp),
      std::string::npos);
  EXPECT_NE(text.find("              k╬\\4╬r = 1.25 (0.6+0.0014/¥╬\\cu2╬r)               \n"_cp),
            std::string::npos);
}

// Rule 31 without rule 30 gives the table of a program that designs bridges only.
TEST_F(Ec2ReportTest, WithoutBuildingRowsTheBridgeFactorsStandUnderTheClause) {
  With_Rules({0, 2, 31});
  Nad_EC2_Params* p = Nad_Get_EC2_Params();
  // These numbers differ from the German 1.50 and 1.15, so a line filled from the building factors
  // would not match.
  p->gamma_c_bridge[0] = 1.45;
  p->gamma_s_bridge[0] = 1.2;
  const std::string text = Capture(Nad_EC2_Write_Table);
  // The blanks in front matter: the factor line has no clause number of its own.
  EXPECT_NE(text.find("              └╬\\c╬r = 1.45   └╬\\s╬r = 1.20         ständige"_cp),
            std::string::npos);
  EXPECT_NE(
      text.find(
          "              P╬\\sup╬r = 1.05   P╬\\inf╬r = 0.95     Sofortiger oder ohne Verbund\n"_cp),
      std::string::npos);
  EXPECT_EQ(text.find("3.1.6(1)P"), std::string::npos);    // alpha_cc needs the building rows
  // The searched word must be converted as well. In UTF-8 its umlaut could not occur in the CP850
  // text, and the check would pass whatever the table holds.
  EXPECT_EQ(text.find("Ermüdung"_cp), std::string::npos);  // rule 1 is off
}

TEST_F(Ec2ReportTest, TorsionLinesWithoutTheirShearRules) {
  With_Rules({11, 12, 30});
  const std::string text = Capture(Nad_EC2_Write_Table);
  // The comparison runs to the end of the table, so it also shows that rule 30 adds no row by
  // itself and that the clause number goes to the first torsion line.
  EXPECT_EQ(text.substr(text.find(" Bedeutung\n") + 11),
            cp850::From_Utf8(" 6.3.2(4)     Ã╬\\T╬r = 0.525                    "
                             "Festigkeitsabminderungsbeiwert für Torsion\n"
                             "              Ã╬\\l╬r = 0.750 ┴╬\\1╬r (1 - f╬\\lck╬r/250)  "
                             "Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n"
                             "#END_OF_TEXT\n"));
}

// Without a description every rule is on, so the report contains the building, fire and bridge
// tables together.
TEST_F(Ec2ReportTest, WholeReportWithFireAndBridgeTables) {
  Run_As(41);  // every rule
  Nad_EC2_Params* p = Nad_Get_EC2_Params();
  // These settings choose the wording of the fire rows: steel class 1 prints "Klasse X", and mode
  // 2 prints the conductivity as lower limit plus 0.5 times the span between the limits.
  p->steel_class_fire = 1;
  p->mode_lambda_c = 2;
  p->lambda_c_fire = 0.5;
  const std::string text = Capture(Nad_EC2_Write_Report);
  EXPECT_TRUE(Well_Formed(text));
  // Position 0 means that nothing is written ahead of the title block.
  EXPECT_EQ(text.find("@OLI setFlags 0x380\n@OLI reserveSpaceCM 6\n#SHOWTABLE\n1 1 0\n"
                      " Ausgewählte Bemessungsparameter des nationalen Anhangs\n Deutschland\n"
                      "0 0 -1 -1\n#END_OF_TEXT\n@OLI setYPositionCM 1 -0.5\n"_cp),
            0u);
  // The norm line, the table opening and the first fire rows are checked as one connected piece,
  // which also fixes their order.
  const std::string fire =
      "@OLI reserveSpaceCM 4\n#SHOWTABLE\n0 0 1\n DIN EN 1992-1-2 (EC 2, Brandfall)\n0 0 -1 -1\n"
      "#END_OF_TEXT\n@OLI setYPositionCM 1 -0.5\n@OLI setMarginsCM 0x1 0 0\n" +
      kHead +
      " 3.2.3(5)     Klasse X (Tabelle 3.2b)       Betonstahl-Klasse zur Beschreibung der "
      "Spannungs-Dehnungs-\n"
      "                                            beziehung bei erhöhten Temperaturen\n"
      " 3.3.3(1)     ┼╬\\c╬r = ┼╬\\cu╬r + 0.500 (┼╬\\co╬r-┼╬\\cu╬r)    thermische Leitfähigkeit "
      "des Betons\n"
      "                                            ┼╬\\co╬r oberer Grenzwert, ┼╬\\cu╬r unterer "
      "Grenzwert n. 3.3.3(2)\n"
      " 6.1(5)       Klasse 1 (Tabelle 6.1N)       hochfester Beton: Beton-Klasse zur Beschreibung "
      "der\n";
  EXPECT_NE(text.find(cp850::From_Utf8(fire)), std::string::npos);
  EXPECT_NE(text.find(" DIN EN 1992-2 (EC 2, Betonbrücken)\n"_cp), std::string::npos);
  EXPECT_NE(
      text.find(
          " 7.2(3)       k╬\\5╬r = 0.65                     Beiwert zur Ermittlung der Spannstahlspannung\n"_cp),
      std::string::npos);
  // Counts the value tables only; the title and norm line blocks have other figures in their
  // second line.
  EXPECT_EQ(Count_Of(text, "#SHOWTABLE\n0 0 0\n"), 3);
  Nad_EC2_Write_Report(nullptr);  // nothing to write to
}

// With rules 0 and 30 the report ends after the building table.
TEST_F(Ec2ReportTest, FireAndBridgeTablesFollowTheirRules) {
  With_Rules({0, 30});
  const std::string text = Capture(Nad_EC2_Write_Report);
  EXPECT_TRUE(Well_Formed(text));
  EXPECT_EQ(text.find("Brandfall"), std::string::npos);
  EXPECT_EQ(text.find("5.10.9"), std::string::npos);
  EXPECT_EQ(Count_Of(text, "#SHOWTABLE"), 3);  // title, norm line, table
}

}  // namespace
