// The EC0, EC3 and EC5 report sections and the report of the parts in use.
#include <gtest/gtest.h>

#include <string>

#include "nad/ec0_report.h"
#include "nad/ec3_report.h"
#include "nad/ec5_report.h"
#include "nad/used_reports.h"
#include "platform/cp850.h"
#include "report_test_env.h"

namespace {

// Spells out column padding as a number, so that the widths in the expected tables can be checked
// by adding them up.
std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

void Print_EC3(FILE* f) {
  Nad_Print_EC3_Report(f);
}

// ---- EC3 ----

using Ec3ReportTest = ReportTest;

// Program 41 stands for the programs without a description: no rule string narrows the report, so
// each table is written.
TEST_F(Ec3ReportTest, WithoutDescriptionsAllSixTables) {
  Run_As(41);
  const std::string text = Capture(Print_EC3);
  EXPECT_TRUE(Well_Formed(text));
  // Only the heading of a table opens with "0 0 1"; its body opens with "0 0 0". Counting the
  // heading line therefore counts each table once.
  EXPECT_EQ(Count_Of(text, "#SHOWTABLE\n0 0 1\n"), 6);
  // The German set: 1.0, 1.1, 1.25 and accidental 1.0, 1.0, 1.15; factor f applied.
  const std::string lead = Blanks(14) + "└╬\\";
  // Values start at column 14 and meanings at column 44. The marks that switch the lettering take
  // no column, so the M0 line adds up as 14 + 3 for the symbol + 4 + 7 for " = 1.00" + 16 = 44.
  // Meanings are padded to 40 characters ("Querschnittsversagen" is 20 + 20), but the two
  // continuation lines about bolts and welds are not. A change to one text must keep these sums.
  const std::string first_table =
      "#SHOWTABLE\n0 0 1\n DIN EN 1993-1-1 (EC 3, Hochbau), NA Deutschland\n0 0 -1 -1\n"
      "#END_OF_TEXT\n@OLI setYPositionCM 1 -0.5\n"
      "#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n"
      " Kapitel      Wert                          Bedeutung\n"
      " 6.1(1)                                     Teilsicherheitsbeiwerte für Baustahl\n" +
      lead + "M0╬r" + Blanks(4) + " = 1.00" + Blanks(16) + "Querschnittsversagen" + Blanks(20) +
      "\n" + lead + "M1╬r" + Blanks(4) + " = 1.10" + Blanks(16) + "Stabilitätsversagen" +
      Blanks(21) + "\n" + lead + "M2╬r" + Blanks(4) + " = 1.25" + Blanks(16) +
      "Bruchversagen infolge Zug" + Blanks(15) + "\n" + Blanks(44) +
      "bzw. Beanspruchbarkeit von Schrauben,\n" + Blanks(44) +
      "Schweißnähten, Blechen auf Lochleibung\n" +
      "              außergewöhnliche Situation    Teilsicherheitsbeiwerte für Baustahl\n" + lead +
      "M0╬r" + Blanks(4) + " = 1.00" + Blanks(16) + "Querschnittsversagen" + Blanks(20) + "\n" +
      lead + "M1╬r" + Blanks(4) + " = 1.00" + Blanks(16) + "Stabilitätsversagen" + Blanks(21) +
      "\n" + lead + "M2╬r" + Blanks(4) + " = 1.15" + Blanks(16) + "Bruchversagen infolge Zug" +
      Blanks(15) + "\n" +
      " 6.3.2.2(2)   Faktor f zur Modifizierung    Knicklinien Biegedrillknicken\n"
      "              von ╝╬\\LT╬r ansetzen              Allgemeiner Fall\n"
      "#END_OF_TEXT\n";
  // The report is written in code page 850, so the UTF-8 text is converted before the search. The
  // _cp suffix serves literals only; a string joined at run time needs the call.
  EXPECT_NE(text.find(cp850::From_Utf8(first_table)), std::string::npos) << text;
  // A two by two choice: the columns are low and high consequences of damage, the rows damage
  // tolerance and failure without warning. The factor grows from 1.00 to 1.35 across both.
  const std::string fatigue =
      " 3(7)         Schadensfolgen                Teilsicherheitsbeiwert für Ermüdung\n"
      "              niedrig        hoch           \n"
      "              └╬\\Mf╬r = 1.00     └╬\\Mf╬r = 1.15     Schadenstoleranz\n"
      "              └╬\\Mf╬r = 1.15     └╬\\Mf╬r = 1.35     Versagen ohne Vorankündigung\n";
  EXPECT_NE(text.find(cp850::From_Utf8(fatigue)), std::string::npos);
  EXPECT_NE(
      text.find(
          " 7.5(1)       └╬\\M,ser╬r  = 1.00                Teilsicherheitsbeiwert (GZG)\n"_cp),
      std::string::npos);
}

// A described program gets the basic table alone, and its first clause line names the permanent
// and transient situation, which the report of program 41 leaves blank.
TEST_F(Ec3ReportTest, Program151ShowsOnlyTheBasicTable) {
  Run_As(151, "5");  // flags 0, 1, 4, 5
  std::string text = Capture(Print_EC3);
  EXPECT_EQ(Count_Of(text, "#SHOWTABLE\n0 0 1\n"), 1);
  EXPECT_NE(
      text.find(
          " 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl\n"_cp),
      std::string::npos);
  // The rupture line stays, but without its continuation about bolts, welds and plates.
  EXPECT_EQ(text.find("Beanspruchbarkeit"), std::string::npos);
  EXPECT_EQ(Count_Of(text, "Bruchversagen infolge Zug"), 2);  // both situations
  EXPECT_NE(text.find("von ╝╬\\LT╬r ansetzen "_cp), std::string::npos);
  // The accessor hands out the active set itself, so the next report shows the change without a
  // reload. The fixture's reset drops it after the test.
  Nad_Get_EC3_Params()->ec3_1.factor_f = 0;
  text = Capture(Print_EC3);
  EXPECT_NE(text.find("              von ╝╬\\LT╬r nicht ansetzen        Allgemeiner Fall\n"_cp),
            std::string::npos);
}

// Flags 1 and 5, which program 151 has, are absent here, and the rupture lines and the factor f go
// with them.
TEST_F(Ec3ReportTest, Program34WithoutRuptureAndFactorF) {
  Run_As(34, "5");  // flags 0 and 4
  const std::string text = Capture(Print_EC3);
  EXPECT_EQ(text.find("M2"), std::string::npos);
  EXPECT_EQ(text.find("6.3.2.2"), std::string::npos);
  // Once for the ordinary and once for the accidental situation: leaving out lines does not drop a
  // situation.
  EXPECT_EQ(Count_Of(text, "Querschnittsversagen"), 2);
  EXPECT_TRUE(Well_Formed(text));
}

TEST_F(Ec3ReportTest, JointsTableWithoutTheBoltText) {
  // Each character of a rule string is the flag of its position, counted from 0, so "1001" asks
  // for the basic table and the joints table.
  Run_As(7, Rule_Strings({{3, "1001"}}));  // flags 0 and 3
  const std::string text = Capture(Print_EC3);
  EXPECT_EQ(Count_Of(text, "#SHOWTABLE\n0 0 1\n"), 2);
  // The symbol column is padded by what is visible: "M3" is followed by five blanks and "M3,ser"
  // by one, which puts both equals signs in the same column. Both lines then reach column 44, as
  // in the basic table.
  const std::string joints = " 2.2(2)" + Blanks(37) + "Teilsicherheitsbeiwerte für Anschlüsse\n" +
                             Blanks(14) + "└╬\\M3╬r     = 1.25" + Blanks(16) +
                             "Gleitfestigkeit (Kat.C, GZT)" + Blanks(12) + "\n" + Blanks(14) +
                             "└╬\\M3,ser╬r = 1.10" + Blanks(16) + "Gleitfestigkeit (Kat.B, GZG)" +
                             Blanks(12) + "\n";
  EXPECT_NE(text.find(cp850::From_Utf8(joints)), std::string::npos) << text;
  EXPECT_NE(text.find(" 6.1(1)       ständige/vorüberg."_cp), std::string::npos);
}

// ---- EC5 ----

class Ec5ReportTest : public ReportTest {
 protected:
  static std::string Report() { return Capture(Nad_Print_EC5_Report); }
};

// Layout commands that open the EC5 section, with or without a title. They are plain ASCII and so
// read the same in both encodings; the tests may join them before or after the conversion.
const char* const kEc5Layout =
    "@OLI setFlags 0x380\n@OLI setMarginsCM 0x1 0 0\n@OLI reserveSpaceCM 6\n";

TEST_F(Ec5ReportTest, Programs73To76HaveTitleAndClauseTableOnly) {
  Run_As(74, "5");
  const std::string text = Report();
  EXPECT_TRUE(Well_Formed(text));
  const std::string title =
      std::string(kEc5Layout) +
      "#SHOWTABLE\n1 3 0\n Ausgewählte Nachweisparameter des nationalen Anhangs\n"
      " Deutschland\n \n DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)\n0 0 0 0 0\n"
      "@OLI setYPositionCM 1 -0.5\n#SHOWTABLE\n0 0 0\n";
  // Position 0 means that nothing is written ahead of the layout commands and the title.
  EXPECT_EQ(text.find(cp850::From_Utf8(title)), 0u);
  // The German set: the switches of the national rules, then the crack factor.
  EXPECT_NE(
      text.find(
          " 9.2.4.2      Abminderung der Tragf.        bei hor. Stoß und kurzen Tafeln\n (NA.20)  \n"_cp),
      std::string::npos);
  EXPECT_NE(text.find(" 2.3.1.2(2)P  Tabelle NA.1 nicht anwenden   Zuordnung"), std::string::npos);
  EXPECT_EQ(Count_Of(text, " Rissfaktor\n"), 1);
  EXPECT_NE(text.find(" k╬\\cr╬r = 2.0/fv,k   für Nadelholz\n"_cp), std::string::npos);
  EXPECT_EQ(text.find("Materialsicherheitsbeiwerte"), std::string::npos);
}

TEST_F(Ec5ReportTest, TorsionAloneHasNoTitle) {
  // The ninth character is flag 8, the torsion text. The whole output is compared, so a title or
  // an extra table would fail. The printed limit of 1.30 is reached at h/b = 6, since 1 + 0.05 * 6
  // = 1.30.
  Run_As(7, Rule_Strings({{5, "000000001"}}));
  EXPECT_EQ(Report(),
            std::string(kEc5Layout) +
                "#SHOWTABLE\n0 2 0\n Abminderungsfaktor zum Nachweis der Torsionsspannungen:\n"
                " k╬\\shape╬r = 1 + 0.05 h/b, jedoch maximal 1.30\n0 0 0 0 0\n"_cp);
}

TEST_F(Ec5ReportTest, Program220HasNoClauseTable) {
  Run_As(220, "5");
  const std::string text = Report();
  EXPECT_TRUE(Well_Formed(text));
  // The column heading of a clause table serves as its sign; the crack factor below must still
  // appear, and once only.
  EXPECT_EQ(text.find(" Kapitel "), std::string::npos);
  EXPECT_EQ(text.find("Torsionsspannungen"), std::string::npos);
  EXPECT_EQ(Count_Of(text, " Rissfaktor\n"), 1);
  // Beside the partial factors: the margins of the second column.
  EXPECT_NE(text.find("#END_OF_TEXT\n@OLI restoreYPosition 4\n@OLI setMarginsCM 0x1 11 0\n"),
            std::string::npos);
}

TEST_F(Ec5ReportTest, CrackFactorByModeAndTheSetsValues) {
  Run_As(41);
  Nad_EC5_Params* p = Nad_Get_EC5_Params();
  // Changed in the active set, so that the printed 0.80 can only come from the set and not from a
  // fixed text.
  p->kcr[0] = 0.8;
  std::string text = Report();
  EXPECT_TRUE(Well_Formed(text));
  EXPECT_NE(text.find("0 0 -1 -1 0\n k╬\\cr╬r = 0.80   für Voll- und Brettschichtholz\n"
                      " k╬\\cr╬r = 1.00   sonst                         \n#END_OF_TEXT\n"_cp),
            std::string::npos);
  // In mode 2 the lines are given by kind of timber, some as terms in fv,k, and the 0.8 stored
  // above no longer shows in them.
  p->kcr_mode = 2;
  text = Report();
  EXPECT_NE(text.find("0 0 -1 -1 0\n k╬\\cr╬r = 2.0/fv,k   für Nadelholz\n"
                      " k╬\\cr╬r = 0.67       für Laubholz\n"
                      " k╬\\cr╬r = 2.5/fv,k   für Brettschichtholz\n"
                      " k╬\\cr╬r = 1.0        sonst\n#END_OF_TEXT\n"_cp),
            std::string::npos);
  EXPECT_EQ(Count_Of(text, " Rissfaktor\n"), 1);
}

TEST_F(Ec5ReportTest, RecommendedSetClosesTheClauseTableAfterNailPlates) {
  // Eight characters, so the 1 is flag 7; one more zero in front would ask for the torsion text
  // instead.
  Run_As(7, Rule_Strings({{5, "00000001"}}));  // the clause table only
  Nad_Set_Active_Name("EC-Standardparameter");
  const std::string text = Report();
  EXPECT_TRUE(Well_Formed(text));
  // Nail plates are the last line of the clause table under the recommended set. The table must be
  // closed there, before the crack factor opens its own, or the two would run together.
  const std::string tail = Blanks(14) + "└╬\\M╬r = 1.25" + Blanks(21) +
                           "Nagelplatten\n\n\n#END_OF_TEXT\n" + "#SHOWTABLE\n0 1 2\n Rissfaktor\n";
  EXPECT_NE(text.find(cp850::From_Utf8(tail)), std::string::npos) << text;
  EXPECT_EQ(text.find("Gipskarton"), std::string::npos);
  EXPECT_EQ(Count_Of(text, " Rissfaktor\n"), 1);
  // The 14 characters are the 12 of the end mark and two line feeds, so the section ends with one
  // blank line.
  EXPECT_EQ(text.substr(text.size() - 14), "#END_OF_TEXT\n\n");
}

// ---- EC0 ----

using Ec0ReportTest = ReportTest;

TEST_F(Ec0ReportTest, BothPartsHiddenWritesNothing) {
  // Flag 0 stands for the building tables and flag 1 for the bridge tables. With both off not even
  // the layout commands are written.
  Run_As(7, Rule_Strings({{0, "00"}}));
  EXPECT_EQ(Capture(Nad_EC0_Write_Report), "");
}

TEST_F(Ec0ReportTest, BuildingAndBridgeTables) {
  Run_As(41);
  const std::string text = Capture(Nad_EC0_Write_Report);
  EXPECT_TRUE(Well_Formed(text));
  EXPECT_EQ(text.find("Nationale Anhänge"_cp), std::string::npos);  // no description
  // The seismic table: "Erdbeben" as sixth line, no accidental actions.
  const std::string seismic =
      "  der Erdbebenbemessungssituation\n1 0 -1 -1 2\n 34 40\n"
      " Einwirkungsart" +
      Blanks(21) +
      "└╬\\Fsup╬r └╬\\Finf╬r\n"
      " ständige Lasten" +
      Blanks(18) +
      "  1.00  1.00\n"
      " veränderliche Lasten" +
      Blanks(13) +
      "  1.00  0.00\n"
      " Flüssigkeitsdruck/Maschinenlasten" +
      "  1.00  0.00\n"
      " Zwang" +
      Blanks(28) +
      "  1.00  0.00\n"
      " Vorspannung" +
      Blanks(22) +
      "  1.00  1.00\n"
      " Erdbeben" +
      Blanks(25) + "  1.00  1.00\n#END_OF_TEXT\n";
  EXPECT_NE(text.find(cp850::From_Utf8(seismic)), std::string::npos) << text;
  EXPECT_NE(text.find(" LM 71" + Blanks(29) + "  0.80   a    0.00\n"), std::string::npos);
  // A label of two lines carries its values on the first; the rest of the text follows alone.
  EXPECT_NE(text.find(" Horizontaler Erddruck infolge" + Blanks(5) + "  0.80   a    0.00\n" +
                      cp850::From_Utf8(" Überschreitung der Verkehrslasten \n")),
            std::string::npos);
  EXPECT_NE(text.find(" Wohn-, Büroräume"_cp + Blanks(14) + "   A, B     0.70  0.50  0.30  0.30\n"),
            std::string::npos);
  EXPECT_NE(text.find(" ╬Ha ╬r 0.80 wenn nur 1 Gleis belastet wird\n"_cp), std::string::npos);
}

TEST_F(Ec0ReportTest, DescribedProgramsGetTheHeadingOfTheBridgeTables) {
  // Only the bridge part is on. The general heading must still come first, although the building
  // tables it would otherwise precede are left out.
  Run_As(7, Rule_Strings({{0, "01"}}));
  const std::string text = Capture(Nad_EC0_Write_Report);
  EXPECT_TRUE(Well_Formed(text));
  EXPECT_EQ(text.find("Hochbau"), std::string::npos);
  EXPECT_EQ(text.find("@OLI setFlags 0x380\n@OLI reserveSpaceCM 6\n#SHOWTABLE\n1 0 0\n"
                      " Nationale Anhänge zu den Eurocodes\n0 0 -1 -1\n#END_OF_TEXT\n"
                      "#SHOWTABLE\n1 1 0\n Lastfaktoren (Brückenbau) des nationalen Anhangs\n"_cp),
            0u);
}

// ---- the parts in use ----

TEST_F(ReportTest, UsedReportsAreEc2Ec3AndEc5) {
  Run_As(41);
  const std::string text = Capture(Nad_Print_Used_Reports);
  EXPECT_TRUE(Well_Formed(text));
  // The titles of EC2 and EC3 share this wording. EC5 has "Nachweisparameter" in its title and is
  // not counted, which is also why the order check below looks for that word.
  EXPECT_EQ(Count_Of(text, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n"_cp), 2);
  EXPECT_LT(text.find("DIN EN 1992-1-1"), text.find("DIN EN 1993-1-1"));
  EXPECT_LT(text.find("DIN EN 1993-1-1"), text.find("Nachweisparameter"));
  EXPECT_EQ(text.find("1996"), std::string::npos);  // EC6 is used by no program
  // EC0 has an entry of its own and must pass on the same text as the direct call.
  EXPECT_EQ(Capture(Nad_Print_EC0_Report_If_Used), Capture(Nad_EC0_Write_Report));
}

}  // namespace
