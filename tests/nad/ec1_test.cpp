/*
 * Checks the EC1 tables from definition file to values, user sets and comparison, mostly on small
 * files written to a scratch directory. Nad_Read_WUSL_Definitions creates the tables with their
 * sizes, and the loaders then fill them from the sections of the value file that match a set name.
 * The definitions have to come first, because values for an undefined table are dropped. File
 * table numbers start at 1 and the tables array at 0, so TAB3 is tables[2].
 */
#include "nad/ec1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nad_test_env.h"

namespace {

// TAB11 lies beyond the ten tables and has to be skipped without losing TAB3 behind it, so two
// definitions count. The empty second line of TAB3 must still be consumed as its text, or the
// number lines would shift.
const char* const kDefinitions =
    "some header\n"
    "#TAB1\nSchnee\nzweite Zeile\n 10 20 0 0\n 110 60 1 2\n 2 2 kN\n\n"
    "#TAB11\nignored\nignored\n 1 1 1 1\n 1 1 1 1\n 1 1 x\n"
    "#TAB3\nWind\n\n 0 0 0 0\n 5 5 0 0\n 3 1 m/s\n";

// The section names overlap on purpose: two begin with "Deutschland". TAB4 has values but no
// definition, and TAB99 announces 12 integers where the list holds ten.
const char* const kValues =
    "#NAD\nEC-Standardparameter\n1\n~DATA\n7 3 4\n~TAB1\nEN Werte\n 1 2\n 3 4\n"
    "#NAD\nDeutschland mit Zusatz\n2\n~TAB3\nDE Werte\n 22.5 25 27.5\n"
    "~TAB4\nnot defined\n 9 9\n"
    "~TAB99\n 0 12 1 2 3 4 5 6 7 8 9 10 11 12\n"
    "#NAD\nDeutschlandXY\n2\n~TAB1\nXY\n 5 5 5 5\n";

// Points DATA at scratch copies of both files. A test may overwrite one of them before it calls a
// reader, or set DATA anew.
class Ec1Test : public NadTest {
 protected:
  void SetUp() override {
    NadTest::SetUp();
    std::filesystem::create_directories(scratch_ / "DATA/NAD");
    scratch_.Write("DATA/NAD/WUSL-Tabs.def", kDefinitions);
    scratch_.Write("DATA/NAD/WUSL-Tabs.val", kValues);
    ::setenv("DATA", (scratch_ / "DATA").c_str(), 1);
  }
};

TEST_F(Ec1Test, DefinitionsAreReadAndBounded) {
  Nad_EC1_Params p;
  EXPECT_EQ(Nad_Read_WUSL_Definitions(&p), 2);
  ASSERT_TRUE(p.tables[0]);
  EXPECT_EQ(p.tables[0]->title, "Schnee");
  EXPECT_EQ(p.tables[0]->text, "zweite Zeile");
  EXPECT_EQ(p.tables[0]->b[0], 100);  // extent 110 - 10
  EXPECT_EQ(p.tables[0]->b[1], 40);
  EXPECT_EQ(p.tables[0]->b[2], 1);
  EXPECT_EQ(p.tables[0]->word, "kN");
  EXPECT_EQ(p.tables[0]->values.size(), 4u);
  EXPECT_EQ(p.tables[0]->has_values, 0);
  ASSERT_TRUE(p.tables[2]);
  EXPECT_EQ(p.tables[2]->text, "");
  EXPECT_FALSE(p.tables[1]);

  scratch_.Write("DATA/NAD/WUSL-Tabs.def",
                 "#TAB1\na\nb\n 0 0 0 0\n 0 0 0 0\n 2 2 x\n#TAB2\na\nb\n 0 0 0 0\n 0 0 0 0\n"
                 " 5000 5000 huge\n#TAB3\na\nb\n 0 0 0 0\n 0 0 0 0\n 1 1 y\n");
  EXPECT_EQ(Nad_Read_WUSL_Definitions(&p), 1);  // a table too large ends the definitions
  EXPECT_FALSE(p.tables[1]);
  // The first read had defined TAB3 in the same p, so this also shows that a new read discards the
  // earlier tables.
  EXPECT_FALSE(p.tables[2]);
}

TEST_F(Ec1Test, SectionsAreFoundByTheBeginningOfTheirName) {
  Nad_EC1_Params p;
  Nad_Read_WUSL_Definitions(&p);
  Nad_Load_EC1_Tables(0, "Deutschland", &p);
  EXPECT_EQ(p.table_choice, 2);
  // "Deutschland mit Zusatz" and "DeutschlandXY" are read, the standard section is not.
  ASSERT_TRUE(p.tables[2]->value_title);
  EXPECT_EQ(*p.tables[2]->value_title, "DE Werte");
  EXPECT_DOUBLE_EQ(p.tables[2]->values[2], 27.5);
  // Both matching sections add to the same p: TAB3 came from the first, TAB1 from the second.
  EXPECT_EQ(*p.tables[0]->value_title, "XY");
  EXPECT_DOUBLE_EQ(p.tables[0]->values[3], 5.0);
  // Only the standard section has ~DATA, so a zero here proves that it was passed over.
  EXPECT_EQ(p.data[0], 0);
  // A count of 12 reads ten integers; table 4 is not defined and left alone.
  EXPECT_EQ(p.list[0], 1);
  EXPECT_EQ(p.list[9], 10);
  EXPECT_FALSE(p.tables[3]);
}

TEST_F(Ec1Test, DefaultsReadTheStandardSection) {
  Nad_EC1_Params p;
  Nad_Read_WUSL_Definitions(&p);
  Nad_Init_EC1_Defaults(&p);
  EXPECT_EQ(p.table_choice, 1);
  // Of the ~DATA line "7 3 4" the second and third numbers land in data.
  EXPECT_EQ(p.data[0], 3);
  EXPECT_EQ(p.data[1], 4);
  EXPECT_DOUBLE_EQ(p.tables[0]->values[1], 2.0);
  EXPECT_EQ(p.tables[0]->has_values, 1);
}

TEST_F(Ec1Test, ShortValuesAreNotTaken) {
  // TAB1 is defined as 2 by 2 and needs four values. With three, the table keeps its zeros and
  // stays marked as having none.
  scratch_.Write("DATA/NAD/WUSL-Tabs.val", "#NAD\nX\n1\n~TAB1\nkurz\n 1 2 3\n");
  Nad_EC1_Params p;
  Nad_Read_WUSL_Definitions(&p);
  Nad_Load_EC1_Tables(0, "X", &p);
  EXPECT_EQ(p.tables[0]->has_values, 0);
  EXPECT_DOUBLE_EQ(p.tables[0]->values[0], 0.0);
}

TEST_F(Ec1Test, UserSetWrittenAndReadBack) {
  Use_Scratch_Dram();
  Nad_EC1_Params a;
  Nad_Read_WUSL_Definitions(&a);
  a.table_choice = 2;
  a.data[0] = 5;
  a.data[1] = 6;
  a.tables[0]->values = {1.25, 2.5, 3.75, 4.125};
  a.tables[0]->value_title = "meine Werte";
  a.tables[0]->has_values = 1;
  for (int k = 0; k < 10; ++k) a.list[k] = 10 + k;
  ASSERT_EQ(Nad_Write_EC1_User_Set(0, "Meins", &a), 1);
  Nad_EC1_Params other = a;
  ASSERT_EQ(Nad_Write_EC1_User_Set(1, "Anderes", &other), 1);

  Nad_EC1_Params b;
  Nad_Read_WUSL_Definitions(&b);
  Nad_Load_EC1_Tables(3, "Meins", &b);
  EXPECT_EQ(b.table_choice, 2);
  EXPECT_EQ(*b.tables[0]->value_title, "meine Werte");
  // The tolerance is half a unit of the third decimal.
  EXPECT_NEAR(b.tables[0]->values[3], 4.125, 0.0005);  // written with three decimals
  EXPECT_EQ(b.list[9], 19);
  EXPECT_EQ(Nad_Compare_EC1_Params(&a, &b), 0);
  b.list[4] = 0;
  EXPECT_EQ(Nad_Compare_EC1_Params(&a, &b), 1);
}

TEST_F(Ec1Test, BaseCodeChoosesTheTableSet) {
  Nad_EC1_Params p;
  Nad_Read_WUSL_Definitions(&p);
  p.tables[0]->has_values = 1;
  p.tables[0]->value_title.emplace("x");
  Nad_Apply_EC1_Base_Code(&p, 18);
  EXPECT_EQ(p.table_choice, 2);
  Nad_Apply_EC1_Base_Code(&p, 0);
  EXPECT_EQ(p.table_choice, 1);
  EXPECT_EQ(p.tables[0]->has_values, 1);  // tables 8 and 9 are the ones cleared
}

TEST_F(Ec1Test, CopyForEditing) {
  Nad_EC1_Params a, b;
  Nad_Read_WUSL_Definitions(&a);
  Nad_Read_WUSL_Definitions(&b);
  Nad_Load_EC1_Tables(0, "EC-Standardparameter", &a);
  // Marked beforehand so that the copy has something to clear: the standard section gives a no
  // values for TAB3.
  b.tables[2]->has_values = 1;
  Nad_Copy_EC1_For_Editing(&b, &a);
  EXPECT_EQ(*b.tables[0]->value_title, "benutzerdefiniert, editierbar");
  EXPECT_DOUBLE_EQ(b.tables[0]->values[3], 4.0);
  EXPECT_EQ(b.tables[2]->has_values, 0);
  EXPECT_EQ(b.data[0], 3);
}

TEST_F(Ec1Test, ShippedTablesOfTheGermanSet) {
  ::setenv("DATA", Host_Tree("DATA").c_str(), 1);
  Nad_EC1_Params p;
  EXPECT_EQ(Nad_Read_WUSL_Definitions(&p), 4);
  Nad_Load_EC1_Tables(0, "Deutschland", &p);
  // DIN EN 1991-1-4/NA: q_b,0 of wind zones 1 and 4.
  ASSERT_TRUE(p.tables[7]);
  EXPECT_DOUBLE_EQ(p.tables[7]->values[1], 0.32);
  EXPECT_DOUBLE_EQ(p.tables[7]->values[7], 0.56);
  EXPECT_EQ(p.tables[8]->has_values, 0);
}

}  // namespace
