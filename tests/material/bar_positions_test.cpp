/*
 * Follows a Bew_Position from its defaults through the choice of bars to the printed block and the
 * data file. Areas are in m² and spacings in m, and provided areas come out rounded to 0.01 cm².
 * The tests start from initialised positions and change just the fields that matter, so the
 * unmentioned diameter is index 3, a 12 mm bar of 1.131 cm². The block tests compare the text
 * written to a stream, in code page 850. The file tests call Begin_Write, the writer and Read_Back
 * before Bew_Read_Positions, or hand the reader a text through Begin_Read.
 */
#include "material/bar_positions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "material/bars.h"
#include "material_test_env.h"
#include "platform/cp850.h"

namespace {

// The 0x5A fill makes a field that Bew_Init_Position leaves out show up as garbage, where zeroed
// memory could pass for a valid default.
Bew_Position Default_Position() {
  Bew_Position p;
  std::memset(&p, 0x5A, sizeof p);
  Bew_Init_Position(&p);
  return p;
}

TEST(BarPositions, Defaults) {
  const Bew_Position p = Default_Position();
  EXPECT_EQ(p.mode, 0);
  EXPECT_STREQ(p.name, "Position");
  EXPECT_STREQ(p.label, "Position");
  EXPECT_EQ(p.active, 1);
  EXPECT_STREQ(p.remark, "");
  EXPECT_STREQ(p.comment, "");
  EXPECT_EQ(p.bar_count, -1);
  EXPECT_EQ(p.bundle_size, 1);
  EXPECT_DOUBLE_EQ(p.spacing, -1.0);
  EXPECT_EQ(p.diameter_index, 3);
  EXPECT_DOUBLE_EQ(p.factor, 1.0);
  EXPECT_EQ(p.multiplier, 1);
  EXPECT_DOUBLE_EQ(p.required_area, -1.0);
  EXPECT_DOUBLE_EQ(p.provided_area, -1.0);
  EXPECT_EQ(p.automatic, 1);
  for (int column : p.column_switches) EXPECT_EQ(column, 1);

  Bew_Position many[3];
  Bew_Init_Positions(3, many);
  EXPECT_EQ(many[2].diameter_index, 3);
}

// The target's own multiplier_choice survives the copy: b holds 0 before and after, although a
// holds 1.
TEST(BarPositions, CopyKeepsTheMultiplierChoice) {
  Bew_Position a = Default_Position(), b = Default_Position();
  std::snprintf(a.name, sizeof a.name, "%s", "Reihe 2");
  a.multiplier_choice = 1;
  a.required_area = 3e-4;
  b.multiplier_choice = 0;
  Bew_Copy_Position(&b, &a);
  EXPECT_STREQ(b.name, "Reihe 2");
  EXPECT_DOUBLE_EQ(b.required_area, 3e-4);
  EXPECT_EQ(b.multiplier_choice, 0);
}

TEST(BarPositions, RequiredAreaStates) {
  Bew_Position p = Default_Position();
  // The default of -1 stands for no required area, while 0.0 below is a real requirement of
  // nothing.
  EXPECT_EQ(Bew_Has_Required_Area(&p), 0);
  p.required_area = 0.0;
  EXPECT_EQ(Bew_Has_Required_Area(&p), 1);  // 0 + 1e-7 is positive
  // The tolerance is 1e-7 and the sum must be above zero: -1e-7 + 1e-7 gives 0, so this value
  // still counts as none.
  p.required_area = -1e-7;
  EXPECT_EQ(Bew_Has_Required_Area(&p), 0);
  EXPECT_EQ(Bew_Is_Required_Area_Cleared(&p), 0);
  Bew_Clear_Required_Area(&p);
  // Clearing writes 1e100, a state of its own beside the -1 of a position that never had a
  // required area.
  EXPECT_DOUBLE_EQ(p.required_area, 1e100);
  EXPECT_EQ(Bew_Is_Required_Area_Cleared(&p), 1);
}

TEST(BarPositions, ChooseBarsInCountAndSpacingMode) {
  Bew_Position p[4];
  Bew_Init_Positions(4, p);
  // A negative multiplier counts by its size, so -2 doubles the area of the chosen bars.
  p[2].multiplier = -2;
  p[3].bar_count = 7;  // already chosen: kept
  const double required[4] = {4.52e-4, -2e-4, 4.52e-4, 4.52e-4};
  EXPECT_EQ(Bew_Choose_Bars(4, p, required, 0), 0);
  EXPECT_EQ(p[0].mode, 0);
  EXPECT_EQ(p[0].bar_count, 4);  // ceil(4.52/1.131)
  EXPECT_DOUBLE_EQ(p[0].provided_area, 4.52e-4);
  EXPECT_DOUBLE_EQ(p[1].required_area, -2e-4);  // stored as given ...
  EXPECT_EQ(p[1].bar_count, 0);                 // ... chosen for 0
  EXPECT_DOUBLE_EQ(p[1].provided_area, 0.0);
  // Each leg needs 4.52/2 = 2.26 cm², and 2.26/1.131 = 1.998 rounds up to 2 bars.
  EXPECT_EQ(p[2].bar_count, 2);  // two legs of 2 bars
  EXPECT_DOUBLE_EQ(p[2].provided_area, 2 * 2.26e-4);
  EXPECT_EQ(p[3].bar_count, 7);
  // The area is still worked out for a kept count: 7 · 1.131 = 7.917 cm², rounded to 7.92.
  EXPECT_DOUBLE_EQ(p[3].provided_area, 7.92e-4);

  // The first run left counts in p, and a count already chosen is kept, so the positions are reset
  // before the spacing run.
  Bew_Init_Positions(4, p);
  EXPECT_EQ(Bew_Choose_Bars(2, p, required, 1), 0);
  EXPECT_EQ(p[0].mode, 1);
  // In spacing mode the count stays at -1, which marks it as not chosen.
  EXPECT_EQ(p[0].bar_count, -1);
  EXPECT_DOUBLE_EQ(p[0].spacing, 0.25);  // 25.02 cm rounded down
  // Worked out from the rounded spacing: 1.131 cm² / 0.25 m = 4.524 cm²/m, stored as 4.52.
  EXPECT_DOUBLE_EQ(p[0].provided_area, 4.52e-4);
  EXPECT_DOUBLE_EQ(p[1].spacing, 0.0);
  EXPECT_DOUBLE_EQ(p[1].provided_area, 0.0);
}

// The bad index in the first position gives the return value 1 but does not stop the loop: the
// second position still gets its bars.
TEST(BarPositions, ChooseBarsRefusesADiameterOutsideTheTable) {
  Bew_Position p[2];
  Bew_Init_Positions(2, p);
  p[0].diameter_index = 10;
  // Negative indices are taken by their size, so -9 is the last entry of the ten-entry table. One
  // such bar has 8.04 cm², more than the 4.52 required.
  p[1].diameter_index = -9;  // 32 mm
  const double required[2] = {4.52e-4, 4.52e-4};
  EXPECT_EQ(Bew_Choose_Bars(2, p, required, 0), 1);
  EXPECT_DOUBLE_EQ(p[0].provided_area, 0.0);
  EXPECT_EQ(p[0].bar_count, -1);
  EXPECT_EQ(p[1].bar_count, 1);
  EXPECT_DOUBLE_EQ(p[1].provided_area, 8.04e-4);
}

// ---- Output blocks ----

using PositionBlockTest = MaterialOutputTest;

TEST_F(PositionBlockTest, CountFormByteForByte) {
  Bew_Position p = Default_Position();
  std::snprintf(p.label, sizeof p.label, "%s", "Pos 1");
  p.bar_count = 4;
  p.required_area = 4.5e-4;
  EXPECT_DOUBLE_EQ(Bew_Write_Position_Block(file_, "Reihe 1", &p, "Gewählt:"_cp), 4.52e-4);
  // Header 24 bytes, bars 37 bytes: the header gets 13 blanks.
  const std::string_view head = "╬u ╬bReihe 1╬r╬u,  Pos 1"_cpv;
  const std::string_view chosen = " ╬bGewählt: "_cpv;
  // The padding counts bytes, control marks included, so that the header line becomes as long as
  // the bar line: 24 + 13 = 37.
  const std::string header = std::string(head) + std::string(13, ' ');
  // The count form shows areas with one decimal, so 4.52 provided and 4.50 required both print as
  // 4.5.
  const std::string_view bar_text = "╬u ╬b4 î 12╬r╬u = 4.5 = 4.5 cm╬/2╬r╬u"_cpv;
  const std::string bars(bar_text);
  // Guards the 13 blanks above: if the bar text changes length, this fails before the long
  // comparison does.
  ASSERT_EQ(bars.size(), 37u);
  // Both lines follow from the required area: each after the conclusion mark.
  EXPECT_EQ(Output(),
            "@OLI setYPositionCM 1 0.3\n"
            "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n@OLI markConclusion\n" +
                std::string(chosen) + header + "\n@OLI markConclusion\n" + std::string(10, ' ') +
                bars + "\n#END_OF_TEXT\n@OLI setYPositionCM 1 -0.5\n");
}

TEST_F(PositionBlockTest, SpacingFormWithRemarkCommentAndStirrups) {
  Bew_Position p = Default_Position();
  std::snprintf(p.label, sizeof p.label, "%s", "Bügel"_cp);
  std::snprintf(p.remark, sizeof p.remark, "%s", "innen");
  std::snprintf(p.comment, sizeof p.comment, "%s", "siehe Plan");
  p.mode = 1;
  p.spacing = 0.15;
  p.diameter_index = 1;  // 8 mm: 0.502655 cm² / 0.15 m = 3.35 cm²/m
  // The -2 prints as two-legged stirrups and doubles the area, 2 · 3.35 = 6.70 cm²/m against the
  // 6.00 required.
  p.multiplier = -2;
  p.required_area = 6e-4;
  EXPECT_DOUBLE_EQ(Bew_Write_Position_Block(file_, "A", &p, nullptr), 2 * 3.35e-4);
  const std::string header = "╬u ╬bA╬r╬u,  Bügel (innen)"_cp;
  const std::string bars =
      "╬u ╬b zweischnittige Bügel î 8 / 15.0 cm╬r╬u = 6.70 > 6.00 cm╬/2╬r╬u/m (siehe Plan)"_cp;
  EXPECT_EQ(Output(),
            "@OLI setYPositionCM 1 0.3\n#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n@OLI markConclusion\n" +
                std::string(10, ' ') + header + std::string(bars.size() - header.size(), ' ') +
                "\n@OLI markConclusion\n" + std::string(10, ' ') + bars +
                "\n#END_OF_TEXT\n@OLI setYPositionCM 1 -0.5\n");
}

TEST_F(PositionBlockTest, ComparisonSigns) {
  // Required 4.5 cm²/m; 12 mm bars at spacings that provide 4.49, 4.30, 3.90
  // and 5.65 cm²/m.
  struct Case {
    double spacing;
    const char* text;
  };
  // The sign follows the ratio of provided to required area: 4.49/4.50 = 0.998 still counts as
  // equal, 4.30/4.50 = 0.956 takes the in-between sign, 3.90/4.50 = 0.867 is less and 5.65/4.50 =
  // 1.256 is greater.
  const Case cases[] = {{0.2519, " 4.49 = 4.50 "},
                        {0.263, " 4.30 \xF7 4.50 "},
                        {0.29, " 3.90 < 4.50 "},
                        {0.2, " 5.65 > 4.50 "}};
  for (const Case& c : cases) {
    Bew_Position p = Default_Position();
    // The mode stays 0 here. With bar_count still at -1 the block takes the spacing form all the
    // same, as the two decimals show.
    p.spacing = c.spacing;
    p.required_area = 4.5e-4;
    // A stream for each case, so that a match cannot come from the text of an earlier one.
    FILE* f = std::tmpfile();
    Bew_Write_Position_Block(f, "T", &p, nullptr);
    EXPECT_NE(Test_Stream_All(f).find(c.text), std::string::npos) << c.text;
    std::fclose(f);
  }
}

TEST_F(PositionBlockTest, ConstructiveAndEmptyPositions) {
  Bew_Position p = Default_Position();
  p.bar_count = 2;
  p.diameter_index = 0;
  // A required area of 0 makes the block print the word for constructive bars in place of a
  // comparison. A comment then joins it inside the same brackets.
  p.required_area = 0.0;
  Bew_Write_Position_Block(file_, "T", &p, nullptr);
  std::snprintf(p.comment, sizeof p.comment, "%s", "oben");
  Bew_Write_Position_Block(file_, "T", &p, nullptr);
  const std::string out = Output();
  EXPECT_NE(out.find(" cm╬/2╬r╬u (konstruktiv)"_cp), std::string::npos);
  EXPECT_NE(out.find(" cm╬/2╬r╬u (konstruktiv, oben)"_cp), std::string::npos);

  // Count mode without bars and without a required area: nothing.
  Bew_Position empty = Default_Position();
  empty.bar_count = 0;
  // 1e-9 m² is small enough to count as no required area.
  empty.required_area = 1e-9;
  FILE* f = std::tmpfile();
  EXPECT_DOUBLE_EQ(Bew_Write_Position_Block(f, "T", &empty, nullptr), 0.0);
  // An index beyond the table gives no text and an area of 0, even with a count of 3.
  empty.diameter_index = 12;
  empty.bar_count = 3;
  EXPECT_DOUBLE_EQ(Bew_Write_Position_Block(f, "T", &empty, nullptr), 0.0);
  EXPECT_EQ(Test_Stream_All(f), "");
  std::fclose(f);
  // A null stream drops the text but the area is still returned: 2 bars of 6 mm give 0.565 cm²,
  // rounded to 0.57.
  EXPECT_DOUBLE_EQ(Bew_Write_Position_Block(nullptr, "T", &p, nullptr), 5.7e-5);
}

TEST_F(PositionBlockTest, PrintPositionsHeadsTheFirstAndSumsAll) {
  Bew_Position p[3];
  Bew_Init_Positions(3, p);
  const double required[3] = {4.52e-4, 2.0e-4, 1.0e-4};
  Bew_Choose_Bars(3, p, required, 0);
  // An inactive position prints no block, yet its 2.26 cm² stays in the sum below.
  p[1].active = 0;
  p[0].provided_area = 1.0;  // replaced by the block's own area
  const double sum = Bew_Print_Positions(file_, "Reihe", 3, p);
  EXPECT_DOUBLE_EQ(p[0].provided_area, 4.52e-4);
  EXPECT_DOUBLE_EQ(sum, 4.52e-4 + 2.26e-4 + 1.13e-4);
  const std::string out = Output();
  const std::size_t first = out.find(" ╬bGewählt: "_cp);
  EXPECT_NE(first, std::string::npos);
  // The heading is 12 bytes long, so the search goes on just behind it and finds no second one.
  EXPECT_EQ(out.find("Gewählt"_cp, first + 12), std::string::npos);
  const std::size_t second_block =
      out.find("@OLI setYPositionCM 1 -0.3\n@OLI setYPositionCM 1 0.3\n");
  EXPECT_NE(second_block, std::string::npos);
  // The matched text is 53 bytes long and the table mark of that block follows it. Starting at 60
  // skips this mark, so a hit would mean a third block.
  EXPECT_EQ(out.find("#SHOWTABLE", second_block + 60), std::string::npos);  // two blocks

  Bew_Position q = p[2];
  EXPECT_DOUBLE_EQ(Bew_Print_Position(nullptr, "T", &q, nullptr), 1.13e-4);
  q.active = 0;
  EXPECT_DOUBLE_EQ(Bew_Print_Position(nullptr, "T", &q, nullptr), 0.0);
  q.active = 1;
  // An area this close to zero is treated as none, although the position is active.
  q.provided_area = 4e-9;
  EXPECT_DOUBLE_EQ(Bew_Print_Position(nullptr, "T", &q, nullptr), 0.0);
}

// ---- Data file ----

class PositionFileTest : public MaterialTest {};

// An empty text is stored as the single byte 8C, since fields are split at blanks and an empty one
// would shift those behind it.
TEST_F(PositionFileTest, WriterBytesAndRoundTrip) {
  Bew_Position p[2];
  Bew_Init_Positions(2, p);
  Begin_Write();
  ASSERT_EQ(Bew_Write_Positions(1, p), 0);
  EXPECT_EQ(Written(),
            " 1.000000  # Datenversionsnummer\n"
            " 1.900000 # Strukturversionsnummer\n"
            " 0  Position  Position  \x8C  -1  -1.000000e+000  3  1  1.000000e+000  1  0  \x8C"
            "  -1.000000e+000  -1.000000e+000  0  1  1  dummy  1  1  1  1 \n");

  std::snprintf(p[1].name, sizeof p[1].name, "%s", "Lage unten");
  std::snprintf(p[1].label, sizeof p[1].label, "%s", "unten");
  std::snprintf(p[1].remark, sizeof p[1].remark, "%s", "x-Richtung");
  std::snprintf(p[1].comment, sizeof p[1].comment, "%s", "Stoß versetzt"_cp);
  // The values set here differ from the defaults, so a field the reader skips keeps what
  // Bew_Init_Positions gave it and fails its check.
  p[1].mode = 1;
  p[1].spacing = 0.125;
  p[1].diameter_index = 5;
  p[1].bundle_size = 2;
  p[1].multiplier = -2;
  p[1].required_area = 1e100;
  p[1].provided_area = 3.2e-3;
  p[1].active = 0;
  p[1].automatic = 0;
  p[1].column_switches[0] = 0;
  p[1].column_switches[2] = 0;
  p[1].multiplier_choice = 1;
  Begin_Write();
  ASSERT_EQ(Bew_Write_Positions(2, p), 0);
  ASSERT_EQ(Read_Back(), 0);
  Bew_Position r[2];
  Bew_Init_Positions(2, r);
  ASSERT_EQ(Bew_Read_Positions(2, r), 0);
  // The reader must leave the data file state back at level 0.
  EXPECT_EQ(Datfile_Get_State()->level, 0);
  p[1].multiplier_choice = 0;  // not stored
  // Compares the whole structure, so Bew_Init_Positions must give both arrays the same bytes, even
  // behind the ends of the texts.
  EXPECT_EQ(std::memcmp(&r[0], &p[0], sizeof r[0]), 0);
  EXPECT_STREQ(r[1].name, "Lage unten");
  EXPECT_STREQ(r[1].label, "unten");
  EXPECT_STREQ(r[1].remark, "x-Richtung");
  EXPECT_STREQ(r[1].comment, "Stoß versetzt"_cp);
  EXPECT_EQ(r[1].mode, 1);
  EXPECT_DOUBLE_EQ(r[1].spacing, 0.125);
  EXPECT_EQ(r[1].diameter_index, 5);
  EXPECT_EQ(r[1].bundle_size, 2);
  EXPECT_EQ(r[1].multiplier, -2);
  EXPECT_DOUBLE_EQ(r[1].required_area, 1e100);
  EXPECT_DOUBLE_EQ(r[1].provided_area, 3.2e-3);
  EXPECT_EQ(r[1].active, 0);
  EXPECT_EQ(r[1].automatic, 0);
  EXPECT_EQ(r[1].column_switches[0], 0);
  EXPECT_EQ(r[1].column_switches[1], 1);
  EXPECT_EQ(r[1].column_switches[2], 0);
  EXPECT_EQ(r[1].column_switches[3], 1);
}

TEST_F(PositionFileTest, Version18GivesTheNameAsLabel) {
  // The byte 8C stands for a blank inside a name. The literals are split behind it because a
  // following digit would be read as part of the hex escape.
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n"
                       " 1.8 # Strukturversionsnummer\n"
                       " 0 Reihe\x8C"
                       "1 \x8C 4 -1 3 1 1 1 0 \x8C 4.52e-4 4.5e-4 0 1 1 dummy 0 1 0 1\n"
                       " 1 Reihe\x8C"
                       "2 \x8C -1 0.2 2 1 1 2 0 \x8C 3.9e-4 3e-4 0 1 1 dummy 1 1 1 1\n"),
            0);
  Bew_Position r[2];
  Bew_Init_Positions(2, r);
  ASSERT_EQ(Bew_Read_Positions(2, r), 0);
  EXPECT_STREQ(r[0].label, "Reihe 1");
  EXPECT_STREQ(r[1].label, "Reihe 2");
  EXPECT_EQ(r[0].bar_count, 4);
  EXPECT_EQ(r[0].column_switches[0], 0);
  EXPECT_EQ(r[0].column_switches[3], 1);
  EXPECT_EQ(r[1].mode, 1);
  EXPECT_EQ(r[1].multiplier, 2);
  // The provided area comes first in the row, so 3.9e-4 is skipped over here and 3e-4 is the
  // required one.
  EXPECT_DOUBLE_EQ(r[1].required_area, 3e-4);
}

TEST_F(PositionFileTest, OldFilesTakeDefaultsAndSettleTheMode) {
  // Version 1.0: no mode, label, integer setting, required area, reserved,
  // active, automatic switch, reserved text or column switches.
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n"
                       " 1.0 # Strukturversionsnummer\n"
                       " A \x8C 3 -1 3 1 1 0 \x8C 3.39e-4\n"
                       " B \x8C -1 0.15 3 1 1 0 \x8C 7.54e-4\n"
                       " C \x8C 2 0.1 3 1 1 0 \x8C 2.26e-4\n"),
            0);
  Bew_Position r[3];
  Bew_Init_Positions(3, r);
  // Spoils fields that already hold their defaults, so the values checked below must come from the
  // reader and not from Bew_Init_Positions.
  for (Bew_Position& p : r) {
    p.bundle_size = 9;
    p.active = 0;
    p.column_switches[1] = 0;
  }
  ASSERT_EQ(Bew_Read_Positions(3, r), 0);
  EXPECT_EQ(r[0].mode, 0);   // a count and no spacing
  EXPECT_EQ(r[1].mode, 1);   // no count
  // With both a count and a spacing the old row does not settle the form, and the reader marks
  // this with -2.
  EXPECT_EQ(r[2].mode, -2);  // both set
  for (const Bew_Position& p : r) {
    EXPECT_STREQ(p.label, p.name);
    EXPECT_EQ(p.bundle_size, 1);
    EXPECT_DOUBLE_EQ(p.required_area, -1.0);
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.automatic, 1);
    EXPECT_EQ(p.column_switches[1], 1);
  }
  EXPECT_DOUBLE_EQ(r[1].provided_area, 7.54e-4);
}

TEST_F(PositionFileTest, EmptyListsAndFailures) {
  Begin_Write();
  ASSERT_EQ(Bew_Write_Positions(0, nullptr), 0);
  // An empty list still writes the two version lines, which the reader needs; with a count of 0
  // both sides accept a null array.
  EXPECT_EQ(Written(), " 1.000000  # Datenversionsnummer\n 1.900000 # Strukturversionsnummer\n");
  ASSERT_EQ(Read_Back(), 0);
  EXPECT_EQ(Bew_Read_Positions(0, nullptr), 0);
  EXPECT_EQ(Datfile_Get_State()->level, 0);

  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n 2.0 # Strukturversionsnummer\n"), 0);
  Bew_Position r[1];
  // Structure version 2.0 lies beyond the 1.9 the writer uses and is refused. The row below breaks
  // off after three fields and fails too.
  EXPECT_EQ(Bew_Read_Positions(1, r), 1);
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n 1.9 # Strukturversionsnummer\n 0 A B\n"), 0);
  EXPECT_EQ(Bew_Read_Positions(1, r), 1);
}

}  // namespace
