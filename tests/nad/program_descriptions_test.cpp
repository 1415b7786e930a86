/*
 * Checks how "#NADS" entries in APP<number>.DEF files decide which rules, page flags and report
 * lines a program shows. A test writes description files below a scratch EXEC folder, sets the
 * running program's number and scans; the getters then answer from the state that scan left. This
 * state is global and the scan does not repeat by itself, so files must be written before the
 * scan, and a second scan needs Nad_Reset_Program_Descriptions first. The EC3 and EC5 flags are
 * worked out by a separate visibility call after the scan.
 */
#include "nad/program_descriptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nad/ec3.h"
#include "nad/ec5.h"
#include "nad/ec69.h"
#include "nad_test_env.h"
#include "platform/cp850.h"
#include "test_streams.h"

namespace {

// Points EXEC at an empty scratch folder, so a test sees just the descriptions it writes itself.
class DescriptionsTest : public NadTest {
 protected:
  void SetUp() override {
    NadTest::SetUp();
    std::filesystem::create_directories(scratch_ / "EXEC");
    ::setenv("EXEC", (scratch_ / "EXEC").c_str(), 1);
  }
  // Only writes the file; nothing is read until the next scan. The directory matters too, since
  // its name becomes the program's name when the file has no "#NAME".
  void Describe(const std::string& directory, const std::string& file, const std::string& text) {
    std::filesystem::create_directories(scratch_ / ("EXEC/" + directory));
    scratch_.Write("EXEC/" + directory + "/" + file, text);
  }
  // The number must be set before the scan, which uses it to pick out the program's own
  // description.
  static void Run_As(int program_number) {
    Plat_Host().application_number = program_number;
    Nad_Scan_Program_Descriptions();
  }
};

TEST_F(DescriptionsTest, WithoutDescriptionsEveryRuleIsShown) {
  Run_As(41);
  EXPECT_EQ(Nad_Get_Description_Count(), 0);
  // 623 is 1 + 2 + 4 + 8 + 32 + 64 + 512, the group mask used when no description narrows it.
  EXPECT_EQ(Nad_Get_Group_Mask(), 623);
  EXPECT_EQ(Nad_All_Rules_Shown(), 1);
  EXPECT_EQ(Nad_Own_Rules_Flag(), 1);
  EXPECT_EQ(Nad_Rule_Visible(6, 1), 1);
  EXPECT_EQ(Nad_Get_Own_Program_Number(), 0);
}

// Without a program number the folders are read only when the list is
// asked for; the list is the same.
TEST_F(DescriptionsTest, WithoutProgramNumberTheListIsReadWhenShown) {
  Describe("ALPHA", "APP0041.DEF", "#NADS 5\n");
  Run_As(0);
  EXPECT_EQ(Nad_All_Rules_Shown(), 1);
  EXPECT_EQ(Nad_Get_Own_Program_Number(), 0);
  ASSERT_EQ(Nad_Get_Description_Count(), 1);
  EXPECT_EQ(Nad_Get_Description(0)->program_number, 41);
  EXPECT_EQ(Nad_Rule_Visible(3, 7), 1);
}

// Mask 5 sets bits 0 and 2. A positive mask comes without rule strings, so no single rule is
// hidden: rule 7 of group 3 counts as visible although bit 3 is off.
TEST_F(DescriptionsTest, PositiveMaskHasNoRuleStrings) {
  Describe("ALPHA", "APP0041.DEF", "#NADS 5\n");
  Run_As(41);
  ASSERT_EQ(Nad_Get_Description_Count(), 1);
  EXPECT_EQ(Nad_Get_Group_Mask(), 5);
  EXPECT_EQ(Nad_All_Rules_Shown(), 0);
  EXPECT_EQ(Nad_Own_Rules_Flag(), 0);
  EXPECT_EQ(Nad_Rule_Visible(3, 7), 1);
  const Nad_Program_Description* d = Nad_Get_Description(0);
  EXPECT_EQ(d->name, "ALPHA");  // the directory's name
  EXPECT_EQ(d->group, "Bauteil");
  EXPECT_EQ(d->program_number, 41);
  EXPECT_EQ(Nad_Get_Own_Program_Number(), 41);
}

// Word g after "#NADS -1" belongs to group g, and its character k decides rule k: "01" as word 6
// hides rule 0 and shows rule 1. A position past the end of a word is hidden, while group 10,
// which has no word, is shown.
TEST_F(DescriptionsTest, RuleStringsDecideEachRule) {
  Describe("beta", "APP0094.DEF",
           "#NAME\n«Mauer»\n#SERVICE\n«Wand»\n#NADS -1\n 10 0 1 111 0 0 01 0 0 0\n"_cp);
  Describe("gamma", "app0050.def", "#NADS 0\n");  // describes nothing
  Describe("delta", "APP0000.DEF", "#NADS 3\n");  // number not above 0
  Describe("eps", "APP0060.DEF", "#NADS 9\n#GROUP ignored\n«Gruppe»\n"_cp);
  Run_As(94);
  ASSERT_EQ(Nad_Get_Description_Count(), 2);
  EXPECT_EQ(Nad_Own_Rules_Flag(), 1);
  // Bits of the words longer than one character or "1": words 0, 2, 3, 6.
  EXPECT_EQ(Nad_Get_Group_Mask(), 1 + 4 + 8 + 64);
  EXPECT_EQ(Nad_Rule_Visible(0, 0), 1);
  EXPECT_EQ(Nad_Rule_Visible(0, 1), 0);
  EXPECT_EQ(Nad_Rule_Visible(0, 2), 0);  // beyond the end
  EXPECT_EQ(Nad_Rule_Visible(6, 0), 0);
  EXPECT_EQ(Nad_Rule_Visible(6, 1), 1);
  EXPECT_EQ(Nad_Rule_Visible(10, 0), 1);
  // Looks the entries up by program number, so the test does not depend on the order in which the
  // folders were scanned. Names come out in capitals, groups as written.
  for (int i = 0; i < 2; ++i) {
    const Nad_Program_Description* d = Nad_Get_Description(i);
    if (d->program_number == 94) {
      EXPECT_EQ(d->name, "MAUER");
      EXPECT_EQ(d->group, "Wand");
    } else {
      EXPECT_EQ(d->name, "EPS");
      EXPECT_EQ(d->group, "Gruppe");
    }
  }
}

// Rule strings are read bounded; a long one keeps its late positions.
TEST_F(DescriptionsTest, LongRuleStringsAreReadBounded) {
  // 120 characters with the single "1" at position 119, so a buffer that is too short would lose
  // it.
  const std::string long_rule = std::string(119, '0') + "1";
  Describe("A", "APP0007.DEF",
           "#NADS -1\n1 " + long_rule + " " + std::string(5000, '1') + " 0 0 0 0 0 0 0\n");
  Run_As(7);
  EXPECT_EQ(Nad_Rule_Visible(1, 118), 0);
  EXPECT_EQ(Nad_Rule_Visible(1, 119), 1);
  EXPECT_EQ(Nad_Rule_Visible(2, 200), 1);
  EXPECT_EQ(Nad_Rule_Visible(2, 4999), 0);  // cut to its buffer
  EXPECT_EQ(Nad_Rule_Visible(3, 0), 0);     // the words behind it are still read
  EXPECT_EQ(Nad_Get_Group_Mask(), 1 + 2 + 4);
}

// The second scan does nothing, so a file added after the first one stays unknown and the count
// remains 0.
TEST_F(DescriptionsTest, ScanRunsOncePerProcess) {
  Run_As(41);
  Describe("ALPHA", "APP0041.DEF", "#NADS 5\n");
  Run_As(41);
  EXPECT_EQ(Nad_Get_Description_Count(), 0);
}

// With a positive mask there are no rule strings to consult, and the program number picks the
// flags: 0, 1, 4 and 5 for program 151.
TEST_F(DescriptionsTest, EC3FlagsByProgramNumber) {
  Describe("A", "APP0151.DEF", "#NADS 5\n");
  Run_As(151);
  Nad_Get_EC3_Visibility();
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(Nad_Get_EC3_Show_Flag(k), k == 0 || k == 1 || k == 4 || k == 5) << k;
}

// The EC3 flags follow word 3: "1010" turns on flags 0 and 2. Index 10 lies past the ten flags and
// gives 0.
TEST_F(DescriptionsTest, EC3FlagsByRuleStrings) {
  Describe("A", "APP0007.DEF", "#NADS -1\n0 0 0 1010 0 0 0 0 0 0\n");
  Run_As(7);
  Nad_Get_EC3_Visibility();
  for (int k = 0; k < 10; ++k) EXPECT_EQ(Nad_Get_EC3_Show_Flag(k), k == 0 || k == 2) << k;
  EXPECT_EQ(Nad_Get_EC3_Show_Flag(10), 0);
}

// Program 151 again, but without a description: all flags are on, so its number does not narrow
// them as it does above.
TEST_F(DescriptionsTest, EC3AndEC5FlagsWhenEverythingIsShown) {
  Run_As(151);
  Nad_Get_EC3_Visibility();
  Nad_Get_EC5_Visibility();
  for (int k = 0; k < 10; ++k) EXPECT_EQ(Nad_Get_EC3_Show_Flag(k), 1);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Nad_Get_EC5_Show_Flag(k), 1);
}

TEST_F(DescriptionsTest, EC5FlagsByProgramNumber) {
  Describe("A", "APP0220.DEF", "#NADS 1\n");
  Describe("B", "APP0075.DEF", "#NADS 1\n");
  Run_As(220);
  Nad_Get_EC5_Visibility();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Nad_Get_EC5_Show_Flag(k), k <= 6) << k;
  // Without this reset the second Run_As would not scan again. The visibility call is repeated as
  // well, since the flags were worked out for program 220.
  Nad_Reset_Program_Descriptions();
  Run_As(75);
  Nad_Get_EC5_Visibility();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Nad_Get_EC5_Show_Flag(k), k == 7) << k;
}

TEST_F(DescriptionsTest, DisplayOptionsOkTakesAllRulesCancelKeepsTheLookup) {
  Describe("A", "APP0041.DEF", "#NADS 5\n");
  Run_As(41);
  Nad_Edit_Display_Options();  // headless, no answer: cancel
  EXPECT_EQ(Nad_Get_Group_Mask(), 5);
  EXPECT_EQ(Nad_All_Rules_Shown(), 0);
  EXPECT_EQ(Nad_Own_Rules_Flag(), 0);
  EXPECT_EQ(Sheets_Titled("Darstellungsoptionen"), 1);
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
  // Queues the answer for the next sheet, so it has to be pushed before the dialog opens.
  Plat_Script_Push("sheet", "2");  // ok, with the own description still chosen
  Nad_Edit_Display_Options();
  EXPECT_EQ(Nad_Get_Group_Mask(), 5);
  EXPECT_EQ(Nad_Get_Own_Program_Number(), 41);
}

// With no description to choose, OK leaves the full mask 623 and own program number 0.
TEST_F(DescriptionsTest, DisplayOptionsWithoutDescriptionsShowAll) {
  Run_As(41);
  Plat_Script_Push("sheet", "2");
  Nad_Edit_Display_Options();
  EXPECT_EQ(Nad_Get_Group_Mask(), 623);
  EXPECT_EQ(Nad_All_Rules_Shown(), 1);
  EXPECT_EQ(Nad_Get_Own_Program_Number(), 0);
}

class Ec6ReportTest : public DescriptionsTest {
 protected:
  // Prints for whichever program was scanned last, so Run_As has to come first.
  std::string Report() {
    FILE* f = std::tmpfile();
    Nad_Print_EC6_Report(f);
    std::string text = Test_Stream_All(f);
    std::fclose(f);
    return text;
  }
};

TEST_F(Ec6ReportTest, SituationLinesOnlyForThePrograms100And94) {
  ::setenv("DATA", Host_Tree("DATA").c_str(), 1);
  // Program 94 gets the accidental, seismic and serviceability values besides 1.50; program 95,
  // with the same mask, gets 1.50 but no 1.30 line.
  Describe("M", "APP0094.DEF", "#NADS 2\n");
  Run_As(94);
  std::string text = Report();
  EXPECT_NE(text.find(" Ausgewählte Bemessungsparameter des nationalen Anhangs\n Deutschland\n"_cp),
            std::string::npos);
  EXPECT_NE(text.find(" DIN EN 1996-1-1 (EC 6), NA Deutschland\n"), std::string::npos);
  EXPECT_NE(text.find(" Kapitel      Wert                          Bedeutung\n"),
            std::string::npos);
  // The German gamma_M: 1.5, 1.3 accidental, 1.2 seismic, 1.0 serviceability.
  const std::string accidental = "              └╬\\M╬r      = 1.30                "_cp;
  EXPECT_NE(text.find(accidental + "außergewöhnliche Situation"_cp), std::string::npos) << text;
  EXPECT_NE(text.find("= 1.20 "), std::string::npos);
  EXPECT_NE(text.find("= 1.00 "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 13), "#END_OF_TEXT\n");

  // Lets the second scan run. The file for program 94 is still in the folder, so the new program
  // number alone makes the difference.
  Nad_Reset_Program_Descriptions();
  Describe("N", "APP0095.DEF", "#NADS 2\n");
  Run_As(95);
  text = Report();
  EXPECT_NE(text.find("= 1.50 "), std::string::npos);
  EXPECT_EQ(text.find("= 1.30 "), std::string::npos);
}

// Ten "0" words hide all clauses, leaving the table heading directly followed by the end mark.
TEST_F(Ec6ReportTest, RuleStringsHideTheClauses) {
  Describe("M", "APP0094.DEF", "#NADS -1\n0 0 0 0 0 0 0 0 0 0\n");
  Run_As(94);
  const std::string text = Report();
  EXPECT_EQ(text.find("2.4.3"), std::string::npos);
  EXPECT_NE(text.find("Bedeutung\n#END_OF_TEXT\n"), std::string::npos);
}

}  // namespace
