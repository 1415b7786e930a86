#include "oli/para_writer.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "oli_fixture.h"

namespace {

using OliPara = OliTest;

TEST_F(OliPara, EqualAttributesShareOneBlockAndAStyleChangeChainsTheNext) {
  Oli_Para_Set_Style(7);
  EXPECT_EQ(Oli_Para_Write(f, "eins\n"), 0);
  EXPECT_EQ(Oli_Para_Write(f, "zw%s", "ei"), 0);  // inside the line now
  EXPECT_EQ(Oli_Para_Write(f, " Ende\n"), 0);
  Oli_Para_Set_Style(3);
  Oli_Para_Write(f, "drei\n");
  EXPECT_EQ(Oli_Para_End(f), 0);
  EXPECT_EQ(Bytes(),
            "\n#SHOWPARA\n0x0\n7\n-1\n"
            " eins\n zwei Ende\n"
            "#END_OF_TEXT\n0x4\n"  // joined: the next block's attributes follow at once
            "0x0\n3\n-1\n"
            " drei\n"
            "#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(OliPara, ClosingWordsCarryDistanceAndFlags) {
  // A distance pending when the style changes: word 0x1004 and its line.
  Oli_Para_Set_Style(7);
  Oli_Para_Set_Flags(0x80);
  Oli_Para_Write(f, "a");
  Oli_Para_Set_Style(4);
  Oli_Para_Add_Distance(0.25);
  Oli_Para_Write(f, "b\n");
  Oli_Para_Set_Bit13();
  Oli_Para_Add_Distance(0.1);
  Oli_Para_End(f);
  EXPECT_EQ(Bytes(),
            "\n#SHOWPARA\n0x80\n7\n-1\n a\n"
            "#END_OF_TEXT\n0x1104\n2 0.25\n"  // both blocks hold 0x80
            "0x80\n4\n-1\n b\n"
            "#END_OF_TEXT\n0x3100\n2 0.1\n-1\n");
}

TEST_F(OliPara, AttributeLinesFollowTheMask) {
  Oli_Para_Begin();
  Oli_Para_Set_Style(7);
  Oli_Para_Add_Distance(0.5);
  Oli_Para_Set_First_Offset(1.5);
  Oli_Para_Set_Factor(0.8);
  Oli_Para_Set_Second_Distance(0.2);
  const std::uint32_t kinds[2] = {17, 50};
  const double positions[2] = {1.14, 4.0};
  Oli_Para_Set_Tabs(0, kinds, positions, 2);
  Oli_Para_Write(f, "x\n");
  Oli_Para_End(f);
  EXPECT_EQ(Bytes(),
            "\n#SHOWPARA\n0xc70\n7\n"
            "2 0.5\n"               // distance (0x10)
            "2 1.5 2 0\n"           // offsets (0x20)
            "0x0 2\n1 1.14\n2 4\n"  // tabs (0x40): kind 17 gives 1, kind 50 gives 2
            "0.8\n"                 // factor (0x400)
            "2 0.2\n"               // second distance (0x800)
            "-1\n x\n#END_OF_TEXT\n"
            "0x1000\n2 0.5\n-1\n");  // the distance still pending is announced again
}

TEST_F(OliPara, TabStepAndTabLimits) {
  Oli_Para_Set_Style(7);
  Oli_Para_Set_Tab_Step(17, 2.5);
  Oli_Para_Write(f, "a\n");
  Oli_Para_End(f);
  EXPECT_EQ(Bytes(), "\n#SHOWPARA\n0x40\n7\n0x2\n1 2.5\n-1\n a\n#END_OF_TEXT\n0x0\n-1\n");

  // More than 100 tabs keep the first 100.
  std::vector<double> many(150);
  for (int i = 0; i < 150; ++i) many[i] = i + 1;
  Oli_Para_Set_Tabs(2, nullptr, many.data(), 150);
  FILE* g = std::tmpfile();
  Oli_Para_Write(g, "b\n");
  Oli_Para_End(g);
  const std::string bytes = Test_Stream_All(g);
  std::fclose(g);
  EXPECT_NE(bytes.find("0x0 100\n2 1\n"), std::string::npos);
  EXPECT_NE(bytes.find("\n2 100\n-1\n"), std::string::npos);
}

TEST_F(OliPara, PiecesOfTheBlockFormat) {
  check_parse = false;  // fragments only
  EXPECT_EQ(Oli_Para_Put_Tabs(f, 2, nullptr, nullptr, -3), 1);
  const Oli_Para_Closing kept{0x1004, 0.0, 2};
  EXPECT_EQ(Oli_Para_Put_Close(f, &kept), 0);
  const Oli_Para_Closing joined{0x1000, 0.0, 2};
  EXPECT_EQ(Oli_Para_Put_Chained_Close(f, &joined, nullptr), 0);
  const Oli_Para_Closing spaced{0x0, 0.3, 1};
  EXPECT_EQ(Oli_Para_Put_Close(f, &spaced), 0);
  EXPECT_EQ(Oli_Para_Put_Tab_Step(f, 50, 1.0), 1);
  EXPECT_EQ(Oli_Para_Put_Empty(f), 0);
  EXPECT_EQ(Oli_Para_Put_Attr_End(f), 0);
  EXPECT_EQ(Oli_Para_Put_End_Of_Text(f), 0);
  EXPECT_EQ(Bytes(),
            "0x0 0\n"
            "0x0\n-1\n"
            "0x4\n0x0\n4\n"
            "0x1000\n1 0.3\n-1\n"
            "0x2\n2 1\n"
            "0\n\n"
            "-1\n"
            "#END_OF_TEXT\n");
}

TEST_F(OliPara, StyledGraphicHeader) {
  check_parse = false;
  EXPECT_EQ(Oli_Para_Write_Graphic(f, nullptr), 0);
  const Oli_Para_Graphic d{0x10000, nullptr, nullptr, 3, {0, 10, 0, 5}, 0.75, {1, 2, 3, 4}, 0};
  EXPECT_EQ(Oli_Para_Write_Graphic(f, &d), 0);
  EXPECT_EQ(Bytes(),
            "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n1\n0 17 0 1\n"
            "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n-999 65536 3\n1 2 3 4\n0 10 0 5\n0.75\n");
}

// The mask word and the style line are written without the formatter:
// the same bytes as "0x%x" and "%d" give, at every width of the numbers.
TEST_F(OliPara, MaskAndStyleLinesAsPrintfWritesThem) {
  check_parse = false;
  const std::uint32_t styles[] = {0, 7, 9, 10, 99, 100, 12345, 2147483647u, 0x80000000u,
                                  0xFFFFFFFFu, 0xFFFFFF85u};
  const std::uint32_t flags[] = {0, 0x8, 0x80, 0x188, 0x2000, 0xF, 0xABCDE000u, 0xFFFFFFFFu};
  std::string expected;
  for (std::uint32_t style : styles) {
    for (std::uint32_t flag : flags) {
      Oli_Para_Attributes a = Oli_Para_Defaults;
      a.style = style;
      a.flags = flag;
      ASSERT_EQ(Oli_Para_Write_Header(f, 1, &a), 0);
      // The lines of 0x10 .. 0x800 are announced by the mask alone: the
      // flags that claim them write nothing more.
      char line[64];
      std::snprintf(line, sizeof line, "\n#SHOWPARA\n0x%x\n%d\n",
                    flag & ~(0x1u | 0x2u | 0x10u | 0x20u | 0x40u | 0x200u | 0x400u | 0x800u),
                    static_cast<int>(style));
      expected += line;
    }
  }
  EXPECT_EQ(Bytes(), expected);
}

// A line longer than the writer's own buffers goes out whole, a text with
// several line feeds as one piece per line.
TEST_F(OliPara, LongLinesAndManyPiecesAreWrittenWhole) {
  const std::string long_line(700, 'x');
  Oli_Para_Set_Style(7);
  EXPECT_EQ(Oli_Para_Write_Text(f, (long_line + "\nab\n\ncd").c_str()), 0);
  EXPECT_EQ(Oli_Para_Write_Text(f, long_line.c_str()), 0);  // continues the open line
  EXPECT_EQ(Oli_Para_End(f), 0);
  EXPECT_EQ(Bytes(), "\n#SHOWPARA\n0x0\n7\n-1\n " + long_line + "\n ab\n \n cd" + long_line +
                         "\n#END_OF_TEXT\n0x0\n-1\n");
}

// A stream that cannot take the bytes (a full device) makes every writer
// answer -1.
TEST_F(OliPara, AFailedWriteIsReported) {
  FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full";
  std::setvbuf(full, nullptr, _IONBF, 0);
  Oli_Para_Set_Style(7);
  EXPECT_EQ(Oli_Para_Write_Text(full, "a\n"), -1);
  EXPECT_EQ(Oli_Para_Write_Header(full, 1, nullptr), -1);
  EXPECT_EQ(Oli_Para_Put_Empty(full), -1);
  std::fclose(full);
}

// A whole paragraph in one write gives the bytes of its text and its end
// written one after the other, whatever block is open before it: a fresh
// block, a chained one with tabs and a distance, an open line, long pieces.
TEST_F(OliPara, ParagraphInOneWriteEqualsTextAndEnd) {
  const std::string long_line(700, 'x');
  const double tab = 4.5;
  struct Step {
    std::uint32_t style;
    bool tabs;
    double distance;
    std::string before;  // written into the open block first
    std::string text;
  };
  const Step steps[] = {
      {7, false, 0.0, "", "Hallo\n"},
      {4, true, 0.25, "offen", "a╬tb\n"_cp},
      {7, false, 0.0, "", long_line + "\n\nzwei" + long_line},
      {5, false, 0.1, "x\n", ""},
  };
  for (const Step& step : steps) {
    FILE* parts = std::tmpfile();
    FILE* whole = std::tmpfile();
    ASSERT_TRUE(parts && whole);
    for (FILE* out : {parts, whole}) {
      Oli_Para_Reset();
      Oli_Para_Set_Style(3);
      if (!step.before.empty()) Oli_Para_Write_Text(out, step.before.c_str());
      Oli_Para_Set_Style(step.style);
      if (step.tabs) Oli_Para_Set_Tabs(17, nullptr, &tab, 1);
      Oli_Para_Add_Distance(step.distance);
      if (out == parts) {
        EXPECT_EQ(Oli_Para_Write_Text(out, step.text.c_str()), 0);
        EXPECT_EQ(Oli_Para_End(out), 0);
      } else {
        EXPECT_EQ(Oli_Para_Write_Paragraph(out, step.text.c_str()), 0);
      }
    }
    EXPECT_EQ(Test_Stream_All(whole), Test_Stream_All(parts)) << step.text.substr(0, 20);
    std::fclose(parts);
    std::fclose(whole);
  }
  FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full";
  std::setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_EQ(Oli_Para_Write_Paragraph(full, "a\n"), -1);
  std::fclose(full);
  EXPECT_EQ(Oli_Para_End(f), -1);  // the failed paragraph was ended all the same
}

TEST_F(OliPara, EndWithoutBlockWritesNothing) {
  EXPECT_EQ(Oli_Para_End(f), -1);
  EXPECT_EQ(Bytes(), "");
}

// A missing stream is accepted everywhere: nothing is written, the state stays.
TEST_F(OliPara, MissingStreamIsAccepted) {
  Oli_Para_Set_Style(7);
  EXPECT_EQ(Oli_Para_Write(nullptr, "x\n"), -1);
  EXPECT_EQ(Oli_Para_Write_Text(nullptr, "x\n"), -1);
  EXPECT_EQ(Oli_Para_End(nullptr), -1);
  EXPECT_EQ(Oli_Para_Write_Header(nullptr, 1, nullptr), -1);
  EXPECT_EQ(Oli_Para_Put_Header(nullptr, nullptr), -1);
  EXPECT_EQ(Oli_Para_Put_Empty(nullptr), -1);
  EXPECT_EQ(Oli_Para_Put_Chained_Close(nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(Oli_Para_Put_Close(nullptr, nullptr), -1);
  EXPECT_EQ(Oli_Para_Put_Attr_End(nullptr), -1);
  EXPECT_EQ(Oli_Para_Put_End_Of_Text(nullptr), -1);
  EXPECT_EQ(Oli_Para_Put_Tabs(nullptr, 2, nullptr, nullptr, 1), 0);
  EXPECT_EQ(Oli_Para_Put_Tab_Step(nullptr, 2, 1.0), 0);
  EXPECT_EQ(Oli_Para_Write_Graphic(nullptr, nullptr), -1);
  // The next write on a real stream opens its block as if nothing had happened.
  Oli_Para_Write(f, "y\n");
  Oli_Para_End(f);
  EXPECT_EQ(Bytes(), "\n#SHOWPARA\n0x0\n7\n-1\n y\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST(OliParaUnits, UnitCodeOfWordsAndTabKinds) {
  EXPECT_EQ(Oli_Para_Unit_Code(2), 2);
  EXPECT_EQ(Oli_Para_Unit_Code(50), 2);
  EXPECT_EQ(Oli_Para_Unit_Code(17), 1);
  EXPECT_EQ(Oli_Para_Unit_Code(0), 4);
}

}  // namespace
