/*
 * Pins the wording of norm names and literature texts, the reading of a program's VERSION file and
 * the totals of the program-use queries. Names depend on an edition kept for the whole process,
 * and literature texts on the active parameter set, so those tests use a fixture that resets both
 * around each test. The version tests write a VERSION file below a scratch EXEC folder, point EXEC
 * at it and read it back by program name.
 */
#include "nad/norm_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nad_test_env.h"
#include "platform/cp850.h"

namespace {

class NormNamesTest : public NadTest {};

TEST_F(NormNamesTest, EditionStartsAt2001) {
  EXPECT_EQ(Nad_Get_Norm_Edition(), 1);
}

TEST_F(NormNamesTest, NamesLongShortAndWithEdition) {
  struct Case {
    int id, edition, with_edition, short_form;
    const char* expected;
  };
  // The long form of id 4 takes the edition into the brackets it already has, "(EC 2, Hochbau,
  // 1.11)", while its short form gets new ones, "EC 2 (1.11)". Ids without a name (14, 33, -1)
  // give an empty string; a null would fail EXPECT_STREQ.
  const Case cases[] = {
      {0, 1, 1, 0, "DIN 1045 (7.88)"},
      {1, 0, 1, 0, "DIN 1045-1 (8.08)"},
      {1, 1, 1, 0, "DIN 1045-1 (7.01) mit Ber.2 (6.05)"},
      {1, 1, 1, 1, "DIN 1045-1 (7.01)"},
      {1, 1, 0, 0, "DIN 1045-1"},
      {3, 1, 1, 0, "ÖNORM B 4700 (6.01)"_cp},
      {3, 1, 1, 1, "ÖN B 4700 (6.01)"_cp},
      {4, 1, 0, 0, "DIN EN 1992-1-1 (EC 2, Hochbau)"},
      {4, 1, 1, 0, "DIN EN 1992-1-1 (EC 2, Hochbau, 1.11)"},
      {4, 1, 1, 1, "EC 2 (1.11)"},
      {4, 1, 0, 1, "EC 2"},
      {13, 1, 1, 0, "DIN EN 1993-1-8 (EC 3, Anschlüsse, 12.10)"_cp},
      {21, 1, 0, 0, "DIN EN 1992-2 (EC 2, Betonbrücken)"_cp},
      {22, 1, 1, 0, "DIN EN 1996-1-1 (EC 6, 2.13)"},
      {24, 1, 1, 1, "EC 3-1-5 (10.19)"},
      {25, 1, 1, 0, "DIN 18800 (11.08)"},
      {32, 1, 1, 1, "EC 1-1-2 (12.10)"},
      {2, 0, 1, 0, "DIN-Fachbericht 102 (3.09)"},
      {2, 1, 1, 1, "DIN-FB 102 (3.03)"},
      {14, 1, 1, 0, ""},
      {33, 1, 1, 0, ""},
      {-1, 1, 1, 0, ""},
  };
  for (const Case& c : cases) {
    Nad_Set_Norm_Edition(c.edition);
    EXPECT_STREQ(Nad_Get_Norm_Name(c.id, c.with_edition, c.short_form), c.expected) << c.id;
  }
}

TEST_F(NormNamesTest, LiteratureTextNamesTheAnnexOfTheGermanSet) {
  Use_Host_Tree();
  const std::string ec2 =
      "DIN EN 1992-1-1:2011-01, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und "
      "Spannbetontragwerken - Teil 1-1: Allgemeine Bemessungsregeln und Regeln für den "
      "Hochbau, Beuth Verlag, Berlin"_cp;
  // No set has been chosen yet, so the German one answers and its annex is added; the recommended
  // set leaves it off.
  EXPECT_EQ(Nad_Get_Literature_Text(4), ec2 + "; Nationaler Anhang DIN EN 1992-1-1/NA");
  Nad_Set_Active_Name("EC-Standardparameter");
  EXPECT_EQ(Nad_Get_Literature_Text(4), ec2);
  EXPECT_STREQ(Nad_Get_Literature_Text(0), "DIN 1045:1988-07, Beuth Verlag, Berlin");
  EXPECT_STREQ(Nad_Get_Literature_Text(14), "");
  EXPECT_STREQ(Nad_Get_Literature_Text(40), "");
}

class VersionTextTest : public NadTest {
 protected:
  const char* Read(const std::string& content) {
    std::filesystem::create_directories(scratch_ / "EXEC/9K-TEST");
    scratch_.Write("EXEC/9K-TEST/VERSION", content);
    ::setenv("EXEC", (scratch_ / "EXEC").c_str(), 1);
    return Read_Program_Version_Text("9K-TEST");
  }
};

// The two characters after the last '<' in the later lines replace the last two of the first line:
// "Version 1.23" with "<4a" and "<5c" becomes "Version 1.5c".
TEST_F(VersionTextTest, LinesAndPatches) {
  EXPECT_STREQ(Read("Version 1.23\n"), "Version 1.23");
  EXPECT_STREQ(Read("Version 1.23\r\n"), "Version 1.23");
  EXPECT_STREQ(Read("Version 1.23"), "Version 1.23");  // only a line end is cut
  EXPECT_STREQ(Read("Version 1.23\nPatch <7b\n"), "Version 1.7b");
  EXPECT_STREQ(Read("Version 1.23\n\nA <4a B <5c\n"), "Version 1.5c");
  EXPECT_STREQ(Read("Version 1.23\n<7\n"), "Version 1.23");  // '<' without two characters
  EXPECT_STREQ(Read("V\n<7b\n"), "V");                       // nothing to replace
  EXPECT_STREQ(Read(""), "");
  // A first line longer than the text keeps its first 255 characters.
  EXPECT_EQ(std::string(Read(std::string(300, 'X') + "\nPatch <9z\n")),
            std::string(253, 'X') + "9z");
}

TEST_F(VersionTextTest, ShippedVersionAndMissingFiles) {
  ::setenv("EXEC", Host_Tree("EXEC").c_str(), 1);
  ASSERT_NE(Read_Program_Version_Text("9K-TORVA"), nullptr);
  EXPECT_STREQ(Read_Program_Version_Text("9K-TORVA"), "9K-Torva Version: 1.00");
  // A missing file gives null, an empty one an empty string.
  EXPECT_EQ(Read_Program_Version_Text("9K-NONE"), nullptr);
  ::unsetenv("EXEC");
  EXPECT_EQ(Read_Program_Version_Text("9K-TORVA"), nullptr);
}

// The queries return totals, not just 0 or 1.
TEST(ProgramUse, SumsOfTheProgramNumbers) {
  EXPECT_EQ(Program_Uses_Number(12345), 1);
  EXPECT_EQ(Nad_Uses_EC2(), 16);
  EXPECT_EQ(Nad_Uses_EC3(), 3);
  EXPECT_EQ(Nad_Uses_EC5(), 4);
  EXPECT_EQ(Nad_Uses_EC6(), 0);
  EXPECT_EQ(Nad_Uses_Group_988(), 4);
}

}  // namespace
