// Legend, literature list, message lists and boxes, pictures, inline objects.
#include "base/messages.h"
#include "base/utl.h"
#include "oli/combination_table.h"
#include "oli/legend.h"
#include "oli/message_lists.h"
#include "oli/pictures.h"
#include "oli_fixture.h"

namespace {

using OliLists = OliTest;

// The legend's first row: a block line after the list's conclusion mark, so
// that the pages keep the legend with the lines it explains.
std::string First_Row(const std::string& text) {
  // Same bytes as Para("3", text), with the mark line put between the end of the attributes and
  // the text. Only a legend's first row carries it; later rows are expected as plain Para blocks.
  return "\n#SHOWPARA\n0x0\n3\n-1\n@OLI markConclusion\n " + text + "\n#END_OF_TEXT\n0x0\n-1\n";
}

// Adding "a" twice leaves one entry. The second call neither replaces the text nor raises the
// count, so "zweimal" appears nowhere. The finished line and the explanation are kept apart: the
// line holds the value put in, "x = 1", while the explanation stays the unfilled "x = %d".
TEST_F(OliLists, LegendKeepsTheFirstExplanationAndPacksRows) {
  Oli_Add_Legend("a", "x = %d", 1);
  Oli_Add_Legend("a", "zweimal");
  Oli_Add_Legend("b", "y");
  ASSERT_EQ(Oli_Count_Legend(), 2);
  EXPECT_STREQ(Oli_Get_Legend_Line(0), Cp("a╬r - x = 1╬r").c_str());
  EXPECT_STREQ(Oli_Get_Legend_Explanation(0), "x = %d");
  Oli_Write_Legend(f);
  // Entries of 9 + 4 columns fit a row of 160; each row loses three of its
  // last five blanks.
  EXPECT_EQ(Bytes(), "@OLI setYPositionCM 1 0.1\n" +
                         First_Row(Cp("a╬r - x = 1╬r     b╬r - y╬r  ")) +
                         "@OLI setYPositionCM 1 0.4\n");
}

TEST_F(OliLists, NarrowLegendRowsBreak) {
  // The margin command goes into the stream at once, which is why it stands ahead of the legend in
  // the expected bytes.
  Oli_Set_Left_Margin(f, 16.0);  // W = round(1 x 160 / 17) = 9 columns
  Oli_Add_Legend("a", "x");
  Oli_Add_Legend("b", "y");
  // Both entries show 5 columns, and two of them need 10 even without blanks between, more than
  // the 9 there are. The second therefore opens a block of its own, without the conclusion mark.
  Oli_Write_Legend(f);
  EXPECT_EQ(Bytes(), "@OLI setMarginsCM 0x1 16 0\n@OLI setYPositionCM 1 0.1\n" +
                         First_Row(Cp("a╬r - x╬r  ")) + Para("3", Cp("b╬r - y╬r  ")) +
                         "@OLI setYPositionCM 1 0.4\n");
}

// The empty legend and the one written with the switch off together leave a single vertical step
// of 0.19 and no paragraph block.
TEST_F(OliLists, LegendSwitchOffAndEmptyLegend) {
  Oli_Write_Legend(f);
  Oli_Set_Legend_Switch(0);
  Oli_Add_Legend("a", "x");
  Oli_Write_Legend(f);
  EXPECT_EQ(Bytes(), "@OLI setYPositionCM 1 0.19\n");
}

// The legend grows beyond 75 entries.
TEST_F(OliLists, LegendGrowsBeyondItsOldSize) {
  for (int i = 0; i < 80; ++i) Oli_Add_Legend_Indexed("s%d", "Zeichen", i);
  ASSERT_EQ(Oli_Count_Legend(), 80);
  EXPECT_STREQ(Oli_Get_Legend_Symbol(79), "s79");
  Oli_Write_Legend(f);
  // The two blanks before the line feed are what remains of the gap behind an entry that ends its
  // row.
  EXPECT_NE(Bytes().find(Cp("s79╬r - Zeichen╬r  \n")), std::string::npos);
  // The mark remembers the state at 80 entries; returning to it takes "neu" off again and leaves
  // the earlier entries alone.
  Oli_Mark_Legend();
  Oli_Add_Legend("neu", "x");
  Oli_Return_To_Legend_Mark();
  EXPECT_EQ(Oli_Count_Legend(), 80);
  // Dropping more entries than there are empties the legend, so the count stops at 0 instead of
  // going to -20.
  Oli_Drop_Legend(100);
  EXPECT_EQ(Oli_Count_Legend(), 0);
}

// An entry whose texts are taken from the entries of the legend itself
// keeps them while the legend grows under it.
TEST_F(OliLists, LegendEntryFromTheLegendWhileItGrows) {
  // Each pass adds "s<i>" and "t<i>" and drops the latter, so the legend gains one entry per pass
  // and "s<i>" sits at index i. That keeps index i / 2 pointing at an "s" entry, whose text is the
  // argument of the second call. The pointer leads into the legend's own storage, which that very
  // call may have to enlarge, so the text must survive the growth.
  for (int i = 0; i < 64; ++i) {
    Oli_Add_Legend_Indexed("s%d", i % 2 ? "kurz" : "eine Erklärung, länger als kurz", i);
    // Stops at a wrong count, because the indexes used below would then name other entries; the
    // check after the loop reports the failure.
    if (Oli_Count_Legend() != i + 1) break;
    // As text the explanation of an earlier entry, short and long.
    Oli_Add_Legend_Indexed("t%d", Oli_Get_Legend_Explanation(i / 2), i);
    // Entry i / 2 holds "kurz" when its index is odd. For i = 7 that is entry 3, hence "kurz"; for
    // i = 8 it is entry 4, hence the long text.
    ASSERT_STREQ(Oli_Get_Legend_Explanation(Oli_Count_Legend() - 1),
                 i / 2 % 2 ? "kurz" : "eine Erklärung, länger als kurz");
    Oli_Drop_Legend(1);
  }
  EXPECT_EQ(Oli_Count_Legend(), 64);
}

// A stored explanation is written as it stands, never used as a format.
TEST_F(OliLists, LegendTableWritesTheStoredExplanation) {
  // The value "(kN)" fills the entry's line only. The table takes the explanation, so "%s" and
  // "%%" must come out unchanged.
  Oli_Add_Legend("╬bV╬r"_cp, "Querkraft %s %%", "(kN)");
  Oli_Add_Legend_Indexed("d%d", "Wert mit %s im Text", 1);
  EXPECT_STREQ(Oli_Get_Legend_Line(1), Cp("d1╬r - Wert mit %s im Text╬r").c_str());
  // The tab depends on the visible width of the symbols: "d1" counts 2 and the bold V only 1,
  // since its sign pairs take no column. Counting them would push the tab from 3 to 6.
  Oli_Write_Legend_Table(f);
  EXPECT_EQ(Bytes(), Cp("@OLI setYPositionCM 1 0.1\n"
                        "\n#SHOWPARA\n0x40\n3\n0x0 1\n2 3\n-1\n"  // tab at max width 2 + 1
                        " ╬bV╬r╬tQuerkraft %s %%\n"
                        " d1╬tWert mit %s im Text\n"
                        "#END_OF_TEXT\n0x0\n-1\n"));
  // The block itself is written in style 3, yet the row style still has the value 7 that the
  // fixture set.
  EXPECT_EQ(Oli_Get_Row_Style(), 7);
}

TEST_F(OliLists, LiteratureNumbersAndTrailer) {
  // A source keeps the number of its first entry. The third call finds the text already listed and
  // answers 1 without adding a line.
  EXPECT_EQ(Oli_Add_Literature("DIN EN 1992-1-1"), 1);
  EXPECT_EQ(Oli_Add_Literature("DIN 1045-1"), 2);
  EXPECT_EQ(Oli_Add_Literature("DIN EN 1992-1-1"), 1);
  // The number of the cited source goes into the "[%d]" of the explanation. "DIN 1045-1" is
  // already listed as 2, so nothing is added to the literature.
  Oli_Add_Legend_Cited("\xCB", "Bewehrungsgrad [%d]", "DIN 1045-1");
  EXPECT_STREQ(Oli_Get_Legend_Explanation(0), "Bewehrungsgrad [2]");
  // Here the index 3 goes into the symbol, and the source is new: "Heft 525" is entered by the
  // citation itself and becomes number 3, which the count below confirms.
  Oli_Add_Legend_Cited_Indexed("l%d", "Länge [%d]", 3, "Heft 525");
  EXPECT_STREQ(Oli_Get_Legend_Symbol(1), "l3");
  EXPECT_EQ(Oli_Count_Literature(), 3);
  Oli_Write_Literature(f);
  EXPECT_EQ(Bytes(),
            "#SHOWTABLE\n 0 1 3\n Literatur und Normen:\n"
            "  [1] DIN EN 1992-1-1\n  [2] DIN 1045-1\n  [3] Heft 525\n"
            "0 0 -1 -1\n#END_OF_TEXT\n");  // the trailer after the entries
}

TEST_F(OliLists, LiteratureGrowsAndCanBeSwitchedOff) {
  Oli_Write_Literature(f);  // empty: nothing
  // Numbers start at 1, so "Quelle 24" gets 25, the number looked for in the last check.
  for (int i = 0; i < 25; ++i)
    EXPECT_EQ(Oli_Add_Literature(("Quelle " + std::to_string(i)).c_str()), i + 1);
  // The switch stops the writing only. The 25 entries stay in the list and appear once it is on
  // again.
  Oli_Set_Literature_Switch(0);
  Oli_Write_Literature(f);
  EXPECT_EQ(Bytes(), "");
  Oli_Set_Literature_Switch(1);
  Oli_Write_Literature(f);
  EXPECT_NE(Bytes().find("  [25] Quelle 24\n0 0 -1 -1\n"), std::string::npos);
}

TEST_F(OliLists, MessageListsHoldAHundredLines) {
  // The 101st line is dropped and the first 100 stay, so the last valid index is 99.
  for (int i = 0; i < 101; ++i) Oli_Add_Message(2, "Zeile %d", i);
  EXPECT_EQ(Oli_Count_Messages(2), 100);
  EXPECT_STREQ(Oli_Get_Message(2, 99), "Zeile 99");
  // Reading outside the lists or past the last line gives a text of question marks rather than a
  // null pointer, so the result can go straight into a comparison. Lists run from 0 to 8, as the
  // fixture clears them; 9 is the first wrong number.
  EXPECT_STREQ(Oli_Get_Message(9, 0), "?????");
  EXPECT_STREQ(Oli_Get_Message(2, 100), "?????");
  // Adding to a list that does not exist is ignored, and its count reads as 0.
  Oli_Add_Message(9, "weg");
  EXPECT_EQ(Oli_Count_Messages(9), 0);
  Oli_Add_Message(3, "%s", "╬bfett╬r und mehr"_cp);
  // Width counts visible characters: "fett und mehr" has 13, and the two sign pairs around "fett"
  // add nothing.
  EXPECT_EQ(Oli_Widest_Message(3), 13);
  const std::string long_line(400, 'x');
  Oli_Add_Message(4, "%s", long_line.c_str());
  // A line is cut to 299 characters, without an error.
  EXPECT_EQ(std::string(Oli_Get_Message(4, 0)).size(), 299u);
}

TEST_F(OliLists, ListBlockStyles) {
  Oli_Add_Message(1, "erste");
  // A leading "+" makes the line a continuation of the one before. The sign itself is removed, and
  // the text is indented to stand under the text of the item, as far as the style's mark is wide.
  Oli_Add_Message(1, "+weiter");
  Oli_Add_Message(1, "   ");
  Oli_Add_Message(1, "zweite");
  // Style 0 writes the bare lines, 1 puts a bullet in front, 2 a number, 3 encloses them in ">>>"
  // and "!". The number is the line's index in the list, not a count of items: "zweite" gets 3
  // because the continuation and the blank line also use up an index. A line of blanks gets no
  // mark in any of the four styles.
  for (int style = 0; style <= 3; ++style) Oli_Write_List_Block(1, style, f);
  const std::string head = "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n";
  EXPECT_EQ(Bytes(), head + " erste\n weiter\n \n zweite\n#END_OF_TEXT\n" + head +
                         Cp(" ╬/o╬r erste\n   weiter\n \n ╬/o╬r zweite\n#END_OF_TEXT\n") + head +
                         "  0 erste\n    weiter\n \n  3 zweite\n#END_OF_TEXT\n" + head +
                         " >>> erste !\n     weiter !\n \n >>> zweite !\n#END_OF_TEXT\n");
  EXPECT_NE(Text().find("• erste"), std::string::npos);
}

TEST_F(OliLists, ListBlockOfOneLineBlocksAndEmptyLists) {
  Oli_Write_List_Block(5, 4, f);  // empty, style 4: nothing
  // Unlike style 4, style 0 writes its head and its end even for a list without lines.
  Oli_Write_List_Block(5, 0, f);
  Oli_Add_Message(5, "eins");
  Oli_Add_Message(5, "+fort");
  Oli_Add_Message(5, "%s", "");
  // Style 4 gives a line its own paragraph in style 3. The expected bytes have none for "+fort",
  // and the empty line becomes a paragraph holding one blank. List 9 does not exist and adds
  // nothing.
  Oli_Write_List_Block(5, 4, f);
  Oli_Write_Message_List(9, 0, f);
  EXPECT_EQ(Bytes(),
            "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n#END_OF_TEXT\n" + Para("3", "eins") + Para("3", " "));
}

TEST_F(OliLists, MessageBoxFramesTheList) {
  // The position is stored before the frame is drawn and restored after it, so the list starts
  // again at the frame's top and lands inside. The step of 0.19 and the margin of 0.3 keep the
  // text off the lines; the margin must go back to 0 at the end, or whatever follows would stay
  // indented.
  Oli_Add_Message(0, "Zeile 1");
  Oli_Add_Message(0, "Zeile 22");
  Oli_Write_Message_Box(f, 0, 5.0);
  // Height (2 + 0.8) x 0.38 = 1.064 cm, room kept 1.564 cm.
  const std::string frame =
      "@OLI reserveSpaceCM 1.564\n@OLI storeYPosition 0\n"
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 5.000000 0.000000 1.064000\n"
      " 1  0.000000 0.000000 0.000000 1.064000\n 1  0.000000 1.064000 5.000000 1.064000\n"
      " 1  5.000000 1.064000 5.000000 0.000000\n 1  5.000000 0.000000 0.000000 0.000000\n -1\n"
      "@OLI restoreYPosition 0\n@OLI setYPositionCM 1 0.19\n@OLI setMarginsCM 0x1 0.3 0\n";
  EXPECT_EQ(Bytes(), frame +
                         "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zeile 1\n Zeile 22\n#END_OF_TEXT\n"
                         "@OLI setMarginsCM 0x1 0 0\n");
}

TEST_F(OliLists, SmallMessageBoxOfAutomaticWidth) {
  Oli_Add_Message(0, "12345");
  // Turned off before the call to show that the box leaves the caller's setting as it was.
  Oli_Set_Block_Line_Switch(0);
  // A negative width asks for the automatic one, taken from the widest line.
  Oli_Write_Message_Box_Small(f, 0, -1.0);
  EXPECT_EQ(Oli_Get_Block_Line_Switch(), 0);
  // Height 1.8 x 0.286 = 0.5148; width 5 characters x 0.18 = 0.9 cm.
  EXPECT_EQ(
      Bytes(),
      "@OLI reserveSpaceCM 1.0148\n@OLI storeYPosition 0\n"
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 0.900000 0.000000 0.514800\n"
      " 1  0.000000 0.000000 0.000000 0.514800\n 1  0.000000 0.514800 0.900000 0.514800\n"
      " 1  0.900000 0.514800 0.900000 0.000000\n 1  0.900000 0.000000 0.000000 0.000000\n -1\n"
      "@OLI restoreYPosition 0\n@OLI setYPositionCM 1 0.19\n@OLI setMarginsCM 0x1 0.3 0\n" +
          Para("3", "12345") + "@OLI setMarginsCM 0x1 0 0\n");
}

TEST_F(OliLists, MessageBoxWithoutFreePositionStillDrawsTheFrame) {
  // Uses up the stored positions, so that the box finds none free for itself.
  for (int k = 0; k < 10; ++k) Oli_Store_Position(f);
  testing::internal::CaptureStdout();
  Oli_Write_Message_Box(f, 12, 2.0);  // k >= 9: no list, height 0.304
  // Whatever the calls print to standard output is caught and thrown away; only the list's bytes
  // count here.
  testing::internal::GetCapturedStdout();
  const std::string bytes = Bytes();
  // The height is 0.8 x 0.38 = 0.304, the share left with no lines, and the room kept is again 0.5
  // more. The graphic follows the reservation directly, so no position was stored, and none may be
  // restored either.
  EXPECT_NE(bytes.find("@OLI reserveSpaceCM 0.804\n#SHOWGRAFIC"), std::string::npos);
  EXPECT_EQ(bytes.find("restoreYPosition"), std::string::npos);
}

TEST_F(OliLists, CollectorListGoesIntoABox) {
  const int list = Msg_Open_List();
  ASSERT_GE(list, 0);
  // The calls name no list; the texts go to the one opened above, which has to stay open until it
  // has been written.
  Msg_Add_To_List("Erste Warnung");
  Msg_Add_To_List("Zweite Warnung");
  // Message list 4 carries the collected lines into the box. Its old content is replaced, so the
  // count is 2 and not 3, and every collected line gets the sign for bold in front.
  Oli_Add_Message(4, "alt");
  Msg_Write_List_To_Output(f);
  Msg_Close_List(list);
  EXPECT_EQ(Oli_Count_Messages(4), 2);
  EXPECT_STREQ(Oli_Get_Message(4, 0), Cp("╬bErste Warnung").c_str());
  const std::string bytes = Bytes();
  EXPECT_NE(bytes.find(Cp(" ╬bErste Warnung\n ╬bZweite Warnung\n#END_OF_TEXT\n")),
            std::string::npos);
  // Automatic width: 14 characters x 0.18 cm.
  EXPECT_NE(bytes.find("-1\n0.000000 2.520000 0.000000 1.064000\n"), std::string::npos);
}

TEST_F(OliLists, PicturesAndTheirFolder) {
  Oli_Set_Picture_Folder("LOGO\\");
  Oli_Write_Picture(f, 5.0, 3.0, "torva.bmp");
  // The folder applies to the plain picture only: the framed one is expected directly under
  // %FONT%.
  Oli_Write_Framed_Picture(f, 2.0, 1.0, "mark.bmp");
  // Without a stream nothing is written and nothing fails.
  Oli_Write_Picture(nullptr, 1.0, 1.0, "x");
  EXPECT_EQ(
      Bytes(),
      "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 5.0 0 3.0\n 27 0 3.0 %FONT%\\LOGO\\torva.bmp\n-1\n"
      "@OLI setYPositionCM 1 -0.3\n"
      "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 2.0 0 1.0\n 27 0 1.0 %FONT%\\mark.bmp\n"
      " 1  0.000000 0.000000 0.000000 1.000000\n 1  0.000000 1.000000 2.000000 1.000000\n"
      " 1  2.000000 1.000000 2.000000 0.000000\n 1  2.000000 0.000000 0.000000 0.000000\n"
      "-1\n@OLI setYPositionCM 1 -0.3\n");
  const std::string long_folder(150, 'p');
  // A folder name is cut to 99 characters.
  Oli_Set_Picture_Folder(long_folder.c_str());
  EXPECT_EQ(std::string(Oli_Get_Picture_Folder()), std::string(99, 'p'));
}

TEST_F(OliLists, InlineObjects) {
  check_parse = false;  // pieces of text lines
  // The last two values are limited to 0..1, so -0.2 becomes 0 and 1.4 becomes 1, while the first
  // pair passes unchanged.
  Oli_Inline_Range(f, 1.5, 2.5, -0.2, 1.4);
  Oli_Inline_Mark(f, 0.3);
  // One call writes two marks, at -0.05 and at 0.15.
  Oli_Inline_Band(f, 0.05);
  // Here the limits are also put in rising order: 0.8 and -0.5 come out as 0 and 0.8.
  Oli_Inline_R_Range(f, 1, 70, 1.0, 2.0, 0.8, -0.5);
  Oli_Inline_R_Empty(f, 0, 12);
  EXPECT_EQ(Bytes(), Cp(" ╬{╬L 0 1.500000 2.500000 0.000000 1.000000 } "
                        " ╬{╬L 0 -1 -1 0.300000 0.300000 }"
                        " ╬{╬L 0 -1 -1 -0.050000 -0.050000 } "
                        " ╬{╬L 0 -1 -1 0.150000 0.150000 } "
                        " ╬{╬R 3840 1.000000 2.000000 0.000000 0.800000 } "
                        " ╬{╬R 12 -1 -1 -1 -1} "));
}

// Factors 1.35 on actions 1 and 2, 1.5 and 0.7 on action 3.
TEST_F(OliLists, CombinationFormulas) {
  Oli_Combination_Set set;
  // Taken before the set is built and compared after it is freed, so a block left behind by the
  // set or its formulas shows up.
  const int before = Utl_Get_Alloc_Count();
  Oli_Init_Combinations(3, 3, &set);
  // Actions are numbered from 1 at the start. The number, not the index, is what stands behind
  // "Lf" in a formula.
  EXPECT_EQ(set.numbers[2], 3);
  double* a = set.combinations[0].factors_a;
  double* b = set.combinations[0].factors_b;
  a[0] = a[1] = 1.35;
  a[2] = 1.5;
  b[2] = 0.7;
  // The other factors keep their start value 1, which a formula does not show: action 1 comes out
  // as plain "Lf1".
  set.combinations[1].factors_a[1] = 0.0;                              // left out
  set.numbers[2] = -1;                                                 // left out everywhere
  for (int i = 0; i < 3; ++i) set.combinations[2].factors_b[i] = 0.0;  // nothing at all
  Oli_Write_Combination_Table(nullptr, &set);
  EXPECT_STREQ(Oli_Get_Combination_Formula(0), Cp("1.35╬/.╬r(Lf1+Lf2)").c_str());
  EXPECT_STREQ(Oli_Get_Combination_Formula(1), "Lf1");
  EXPECT_STREQ(Oli_Get_Combination_Formula(2), "");
  EXPECT_STREQ(Oli_Get_Combination_Formula(3), "???");
  set.numbers[2] = 3;
  // Formulas are those of the last table call, so a change in the set shows only after another
  // one. The factors 1.50 and 0.70 are written side by side, not multiplied out to 1.05.
  Oli_Write_Combination_Table(nullptr, &set);
  EXPECT_STREQ(Oli_Get_Combination_Formula(0),
               Cp("1.35╬/.╬r(Lf1+Lf2)+1.50╬/.╬r0.70╬/.╬rLf3").c_str());
  Oli_Free_Combinations(&set);
  EXPECT_EQ(Utl_Get_Alloc_Count(), before);
}

TEST_F(OliLists, CombinationTableWithNamesAndSituations) {
  Oli_Combination_Set set;
  Oli_Init_Combinations(2, 2, &set);
  set.names_off = 0;
  Oli_Set_Combination_Name(&set, 0, "Eigengewicht");
  set.combinations[0].factors_a[0] = 1.35;
  set.combinations[1].situation = 2;
  set.situation_name = [](int id) -> const char* {
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // gap the "e" of "ergew." would become part of \xE1. The "n" after \x84 is no hex digit, so
    // that text needs no split.
    return id == 2 ? "au\xE1"
                     "ergew."
                   : "st\x84ndig";
  };
  Oli_Write_Combination_Table(f, &set);
  // The set may go now, since the table already stands in the stream and the checks read only from
  // there.
  Oli_Free_Combinations(&set);
  const std::string text = Text();
  EXPECT_NE(text.find("LK  Bezeichnung   Bemessungssit.  Faktorisierung"), std::string::npos)
      << text;
  EXPECT_NE(text.find("  1  Eigengewicht  ständig         1.35·Lf1+Lf2"), std::string::npos)
      << text;
  EXPECT_NE(text.find("  2  ???           außergew.       Lf1+Lf2"), std::string::npos) << text;
  EXPECT_NE(Bytes().find(" 1 0 -1 -1 3\n"), std::string::npos);  // no unit line (option 1)
}

}  // namespace
