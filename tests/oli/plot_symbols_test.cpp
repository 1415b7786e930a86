// Structural symbols, bar labels and value diagrams.
#include <cmath>

#include "oli/plot_symbols.h"
#include "plot_fixture.h"

namespace {

// Opens a 100 by 100 drawing at scale 1.0 before each test, so the tests only look at what their
// own calls write. Take() returns the records and empties the output, while Bytes() leaves them in
// place, so a later read after Bytes() still sees the older records.
class SymbolTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    Open(100, 100, 1.0);
  }
};

TEST_F(SymbolTest, CoordinateAxesWithAndWithoutHeads) {
  Oliplot_Coordinate_Axes(0, 0, "x", "y", 1.0, 0.0);
  std::string b = Take();
  EXPECT_EQ(Lines(b).at(0), " 30");
  EXPECT_EQ(Lines(b).at(1), " 4 4");
  EXPECT_EQ(Lines(b).at(3), " 20  55");
  EXPECT_EQ(Count_Records(b, 18), 2);
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{0, 0, 0.9, 0}));  // d - h/2
  EXPECT_EQ(Record_Texts(b, 9), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(Records(b, 9).at(0), (std::vector<double>{1, -0.3, 1, -0.3, 210}));

  // With the switch at 0 the heads lose their filled polygons (record 18), while the two axis
  // lines and both letters stay.
  Oliplot_Set_Fill_Switch(0);
  Oliplot_Coordinate_Axes(0, 0, "x", "y", 0.5, 0.0);
  b = Bytes();
  EXPECT_EQ(Count_Records(b, 18), 0);
  EXPECT_EQ(Count_Records(b, 1), 2);
  EXPECT_EQ(Count_Records(b, 9), 2);
  EXPECT_EQ(Records(b, 13).at(0), (std::vector<double>{0.1875}));
}

TEST_F(SymbolTest, DirectionArrowHasShaftHeadFootTickAndText) {
  Oliplot_Direction_Arrow(0, 0, 2.0, 0.0, "N");
  const std::string b = Bytes();
  const auto lines = Records(b, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<double>{0, 0, 1.8, 0}));
  EXPECT_NEAR(lines[1][1], -0.2, 1e-12);  // the foot tick stands across the shaft
  EXPECT_NEAR(lines[1][3], 0.2, 1e-12);
  EXPECT_EQ(Records(b, 10).at(0)[0], 2.4);
  EXPECT_EQ(Records(b, 13).at(0), (std::vector<double>{0.5}));
}

TEST_F(SymbolTest, LevelMarksStayUprightInAMirroredDrawing) {
  Oliplot_Level_Triangle(10, 10, "+1.00", 1, 1.0);
  std::string b = Take();
  EXPECT_EQ(Lines(b).at(1), " 20  64");
  EXPECT_EQ(Records(b, 3).at(0), (std::vector<double>{9.86, 10.33}));
  Oliplot_Open_Drawing(f, 0, 100, 100, 0, 1, 0, nullptr);  // y downwards
  Take();
  Oliplot_Level_Triangle(10, 10, "+1.00", 0, 1.0);
  b = Take();
  EXPECT_EQ(Lines(b).at(1), " 20  0");
  // The text must stay above the mark on paper: its offset of 0.33 is added when y runs upwards
  // (10.33) and subtracted when y runs downwards (9.67).
  EXPECT_EQ(Records(b, 3).at(0), (std::vector<double>{9.86, 9.67}));
  Oliplot_Level_Mark_Double_Bar(10, 10, "0", 1.0);
  b = Take();
  const auto lines = Records(b, 1);
  EXPECT_EQ(lines.at(lines.size() - 2), (std::vector<double>{9.84, 10.08, 10.16, 10.08}));
  Oliplot_Level_Mark(10, 10, 2.0, "a", "b", 3, 1.0);
  b = Bytes();
  EXPECT_EQ(Record_Texts(b, 3), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Records(b, 16).at(0), (std::vector<double>{0.05}));
}

TEST_F(SymbolTest, SupportTurnsClockwiseForPositiveDegrees) {
  Oliplot_Support_Symbol(0, 0, 90.0, 2, 1, 1, 1.0);
  const std::string b = Bytes();
  const auto lines = Records(b, 1);
  // Corner (0.08, -0.15) turned by -90 degrees: (-0.15, -0.08).
  EXPECT_NEAR(lines.at(0)[2], -0.15, 1e-9);
  EXPECT_NEAR(lines.at(0)[3], -0.08, 1e-9);
  EXPECT_EQ(Count_Records(b, 18), 2);  // the triangle and the hinge
  EXPECT_EQ(Count_Records(b, 1), 3 + 1 + 32);
}

TEST_F(SymbolTest, FixedEndHatchHasSixStrokes) {
  Oliplot_Fixed_End_Hatch(0, 0, 0.0, 1.0);
  const auto lines = Records(Bytes(), 1);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], (std::vector<double>{0.15, 0, -0.15, 0}));
  // The first stroke runs from x = -0.1 back to -0.15 while y reaches 0.1; the last one starts at
  // 0.15, the end of the base line. Six starts spread evenly over that 0.25 lie 0.05 apart.
  EXPECT_NEAR(lines[1][0], -0.1, 1e-12);
  EXPECT_NEAR(lines[1][2], -0.15, 1e-12);
  EXPECT_NEAR(lines[1][3], 0.1, 1e-12);
  EXPECT_NEAR(lines[6][0], 0.15, 1e-12);
}

TEST_F(SymbolTest, DoubleArrowLeavesAGapForALoneTextBelow) {
  Oliplot_Double_Arrow_Text(0, 0, 10, 0, "", "AB");
  const auto lines = Records(Take(), 1);
  ASSERT_EQ(lines.size(), 6u);
  // The gap is 0.25 wide and centred on the arrow: 5 - 0.125 = 4.875 and 5 + 0.125 = 5.125.
  // Splitting the shaft adds a line, hence six here against five when there is a text above as
  // well.
  EXPECT_EQ(lines[0], (std::vector<double>{0, 0, 4.875, 0}));
  EXPECT_EQ(lines[1], (std::vector<double>{5.125, 0, 10, 0}));
  Oliplot_Double_Arrow_Text(0, 0, 10, 0, "up", "down");
  const std::string b = Bytes();
  EXPECT_EQ(Count_Records(b, 1), 5);
  EXPECT_EQ(Records(b, 10).at(0)[1], 0.2);
  EXPECT_EQ(Records(b, 10).at(1)[1], -0.2);
}

TEST_F(SymbolTest, BarLabelSkipsShortBarsAndWritesItsDesignation) {
  EXPECT_EQ(Oliplot_Bar_Label(0, 0, 4.9, 0, 0.1, 2, 2, 15, 3.14159, 0.03, 1, 3), 0);
  EXPECT_EQ(Bytes(), "");
  EXPECT_EQ(Oliplot_Bar_Label(0, 0, 10, 0, 0.1, 2, 2, 15, 3.14159, 0.03, 1, 3), 1);
  const std::string b = Bytes();
  // The value 3.14159 is written with two decimals and the byte FD, the raised 2 of code page 850;
  // the length 0.03 appears as 3cm.
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{" 3.14 cm\xFD", "   12/15.0",
                                                           "C=3cm V=1", "BSt 500S Nr. 3"}));
  EXPECT_NE(b.find(" 27 4.2 0.6 %FONT%\\DURCHM.OCM\n"), std::string::npos);
  EXPECT_EQ(Count_Records(b, 1), 5);
  Take();
  // The codes 7 and 10 match no table entry: the first number becomes 0 instead of 12, and the
  // label is still written.
  Oliplot_Bar_Label(0, 0, 10, 0, 0.1, 7, 10, 15, 1, 0, 0, 0);  // outside the tables
  EXPECT_EQ(Record_Texts(Bytes(), 10).at(1), "   0/15.0");
}

TEST_F(SymbolTest, SectionCutHasDashedLineArrowsAndLetters) {
  Oliplot_Section_Cut(0, 0, 10, 0, 1.0, "A", "A");
  const std::string b = Bytes();
  EXPECT_NE(b.find(" 38 4 0.2 0.07 0.008 0.07 0\n"), std::string::npos);
  EXPECT_EQ(Count_Records(b, 1), 3);
  EXPECT_EQ(Count_Records(b, 18), 2);
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"A", "A"}));
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{0, 2, 0, 0}));  // stroke of 2 size
}

// Adds a diagram with three stations on a base 10 long. Init must run before Values(), which
// writes straight into the arrays of d, and each test must leave d fit for the Free in TearDown().
// The offset line is off so that it does not shift the line indices the tests use.
class DiagramTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    Oliplot_Init_Value_Diagram(&d, 3);
    d.x2 = 10.0;
    d.offset_line = 0;
  }
  void TearDown() override {
    Oliplot_Free_Value_Diagram(&d);
    SymbolTest::TearDown();
  }
  void Values(double a, double b, double c) {
    d.station[0] = 0;
    d.station[1] = 5;
    d.station[2] = 10;
    d.value[0] = a;
    d.value[1] = b;
    d.value[2] = c;
  }
  Oliplot_Value_Diagram d{};
};

TEST_F(DiagramTest, InitSetsTheDefaults) {
  EXPECT_EQ(d.fill, 11);
  EXPECT_EQ(d.count, 3);
  EXPECT_EQ(d.value[2], 0.0);
  EXPECT_EQ(d.value_scale, 1.0);
  EXPECT_EQ(d.label_offset, 0.3);
  EXPECT_EQ(d.decimals, 2u);
  EXPECT_EQ(d.flip, 1u);
  EXPECT_EQ(d.reserved, 2u);
  Oliplot_Value_Diagram empty{};
  Oliplot_Init_Value_Diagram(&empty, 0);
  EXPECT_EQ(empty.station, nullptr);
  Oliplot_Free_Value_Diagram(&empty);
}

TEST_F(DiagramTest, LocalExtremeGetsALabelAndASignCircle) {
  Values(1, 3, 2);
  Oliplot_Draw_Value_Diagram(&d);
  std::string b = Take();
  // Both ends get a label in either run. The middle value 3 exceeds its neighbours 1 and 2, so it
  // is labelled too and marked with a + circle; in the rising series 1, 2, 3 the middle gets
  // neither.
  EXPECT_EQ(Record_Texts(b, 9), (std::vector<std::string>{"1.00", "3.00", "+", "2.00"}));
  EXPECT_EQ(Count_Records(b, 18), 2);  // the area and the circle
  Values(1, 2, 3);
  Oliplot_Draw_Value_Diagram(&d);
  b = Bytes();
  EXPECT_EQ(Record_Texts(b, 9), (std::vector<std::string>{"1.00", "3.00"}));
  EXPECT_EQ(Count_Records(b, 18), 1);
}

TEST_F(DiagramTest, FlipPutsTheValuesOnTheOtherSide) {
  Values(0, 2, 0);
  d.value_scale = 1.5;
  Oliplot_Draw_Value_Diagram(&d);
  // Index 5 is the ordinate at station 0 and index 6 the one at station 5. Its length is 2 * 1.5 =
  // 3, towards negative y with flip at 1 and towards positive y with flip at 0.
  auto ordinates = Records(Take(), 1);
  // The closed outline (5 lines), then the ordinates.
  EXPECT_EQ(ordinates.at(6), (std::vector<double>{5, 0, 5, -3}));
  d.flip = 0;
  Oliplot_Draw_Value_Diagram(&d);
  ordinates = Records(Bytes(), 1);
  EXPECT_EQ(ordinates.at(6), (std::vector<double>{5, 0, 5, 3}));
}

TEST_F(DiagramTest, OffsetLineIsDashedBesideTheBase) {
  Values(1, 1, 1);
  d.offset_line = 1;
  Oliplot_Draw_Value_Diagram(&d);
  const std::string b = Bytes();
  EXPECT_NE(b.find(" 4 3\n 1  0.000000 0.000000 10.000000 0.000000\n 4 1\n 38 2 0.1 0.1 0\n"
                   " 1  0.000000 -0.100000 10.000000 -0.100000\n"),
            std::string::npos);
}

TEST_F(DiagramTest, TooShortOrEmptyDiagramsDrawNothing) {
  Values(1, 2, 3);
  d.x2 = 0.05;
  Oliplot_Draw_Value_Diagram(&d);
  d.x2 = 10;
  d.count = 0;
  Oliplot_Draw_Value_Diagram(&d);
  // Puts back the count that fits the arrays before TearDown() frees them. The check comes last,
  // so it covers both calls above.
  d.count = 3;
  EXPECT_EQ(Bytes(), "");
}

TEST_F(DiagramTest, CopyIsDeepAndFollowsTheSourceCount) {
  Values(1, 2, 3);
  std::snprintf(d.title, sizeof d.title, "My");
  Oliplot_Value_Diagram c{};
  Oliplot_Init_Value_Diagram(&c, 1);
  Oliplot_Copy_Value_Diagram(&c, &d);
  EXPECT_EQ(c.count, 3);
  // Shared arrays would be freed twice, once through c below and once through d in TearDown().
  EXPECT_NE(c.value, d.value);
  EXPECT_EQ(c.value[2], 3.0);
  EXPECT_STREQ(c.title, "My");
  Oliplot_Value_Diagram none{};
  Oliplot_Init_Value_Diagram(&none, 0);
  Oliplot_Copy_Value_Diagram(&c, &none);
  EXPECT_EQ(c.value, nullptr);
  EXPECT_EQ(c.count, 0);
  Oliplot_Free_Value_Diagram(&c);
}

}  // namespace
