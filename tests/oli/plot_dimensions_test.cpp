// Dimension lines and their labels.
#include <cmath>
#include <cstring>

#include "oli/plot_dimensions.h"
#include "plot_fixture.h"

namespace {

TEST(PlotDimensionText, MetricLabelsInCentimetresAndMetres) {
  struct Case {
    double distance;
    bool drawn;
    const char* text;
    const char* raised;
  } cases[] = {
      {0.4, true, "40", ""},      {0.455, true, "45", "5"},  {2.0, true, "2.00", ""},
      {1.2349, true, "1.23", "5"}, {1.238, true, "1.24", ""}, {0.0096, true, "1", ""},
      {0.0094, false, "", ""},    {0.999, true, "100", ""},  {1.0, true, "1.00", ""},
      {0.255, true, "25", "5"},
  };
  for (const Case& c : cases) {
    char text[32], raised[32];
    EXPECT_EQ(Oliplot_Dimension_Text(c.distance, text, raised), c.drawn) << c.distance;
    EXPECT_STREQ(text, c.text) << c.distance;
    EXPECT_STREQ(raised, c.raised) << c.distance;
  }
}

class DimensionTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    Open(10, 10, 1.0);
  }
};

TEST_F(DimensionTest, MetricDimensionWritesTextAndRaisedFiveAtHandPositions) {
  EXPECT_EQ(Oliplot_Dimension(0, 0, 0.655, 0, 0.1), 0.0);
  const std::string b = Bytes();
  const auto lines = Lines(b);
  EXPECT_EQ(lines.front(), " 30");
  EXPECT_EQ(lines.at(1), " 4 1");
  EXPECT_EQ(lines.at(2), " 38 0   0");
  EXPECT_EQ(lines.back(), " 31");
  const auto strokes = Records(b, 1);
  ASSERT_EQ(strokes.size(), 5u);
  EXPECT_EQ(strokes[0], (std::vector<double>{-0.1, 0, 0.755, 0}));  // h past each end
  EXPECT_EQ(strokes[1], (std::vector<double>{0, 0.4, 0, -0.2}));    // 4h and 2h
  EXPECT_EQ(strokes[3], (std::vector<double>{-0.06, -0.06, 0.06, 0.06}));  // 1.5*0.4*sqrt2*h*cos45
  EXPECT_EQ(Records(b, 13).at(0), (std::vector<double>{0.21}));
  EXPECT_EQ(Records(b, 13).at(1), (std::vector<double>{0.1575}));
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"65"}));
  // The text with its raised 5 fits ((2 * 1.68 + 1.1 + 2 * 0.6) h = 0.566 <=
  // 0.655): 0.8 * 2h above the middle, back by half the raised digit (0.55 h)
  // so that the label stands centred as a whole.
  const auto text = Records(b, 10).at(0);
  ASSERT_EQ(text.size(), 5u);
  EXPECT_NEAR(text[0], 0.3275 - 0.055, 1e-12);
  EXPECT_NEAR(text[1], 0.16, 1e-12);
  // The raised 5: along by 0.4 * 2.1h * 2 characters, up by 2.1h - 0.75 * 2.1h.
  EXPECT_EQ(Record_Texts(b, 3), (std::vector<std::string>{"5"}));
  const auto raised = Records(b, 3).at(0);
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_NEAR(raised[0], 0.3275 - 0.055 + 0.168, 1e-12);
  EXPECT_NEAR(raised[1], 0.2125, 1e-12);
}

TEST_F(DimensionTest, BelowOneCentimetreWritesNoRecordAtAll) {
  EXPECT_EQ(Oliplot_Dimension(0, 0, 0.0094, 0, 0.1), 0.0);
  EXPECT_EQ(Oliplot_Dimension_Line(0, 0, 0.004, 0, 0.1, "x", "", 0, 0), 0.0);
  EXPECT_EQ(Bytes(), "");
}

TEST_F(DimensionTest, TextsThatDoNotFitAlternateTheirDistance) {
  const double h = 0.1;
  EXPECT_EQ(Oliplot_Dimension_Line(0, 0, 1, 0, h, "TEXT", "", 5.0, 0), 2.0);
  EXPECT_EQ(Oliplot_Dimension_Line(0, 0, 1, 0, h, "TEXT", "", 5.0, 0), 3.2);
  EXPECT_EQ(Oliplot_Dimension_Line(0, 0, 1, 0, h, "TEXT", "", 5.0, 0), 2.0);
  const auto texts = Records(Take(), 10);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NEAR(texts[0][1], 2 * h * 2.8, 1e-12);
  EXPECT_NEAR(texts[1][1], 2 * h * 4.0, 1e-12);
  EXPECT_NEAR(texts[2][1], 2 * h * 2.8, 1e-12);
  // A text that fits resets the toggle (it stood at the far distance).
  Oliplot_Dimension_Line(0, 0, 1, 0, h, "T", "", 0.5, 0);
  EXPECT_EQ(Oliplot_Dimension_Line(0, 0, 1, 0, h, "TEXT", "", 5.0, 0), 2.0);
}

TEST_F(DimensionTest, TextBeforeTheFirstOrAfterTheSecondEnd) {
  Oliplot_Dimension_Line(0, 0, 1, 0, 0.1, "AB", "", 5.0, -1);
  Oliplot_Dimension_Line(0, 0, 1, 0, 0.1, "AB", "", 5.0, 1);
  const auto texts = Records(Bytes(), 10);
  // Half of 1.68 h a character and 0.3 h off the extension line beyond the
  // first end; after the second, where the end mark leans out towards the
  // text, its reach 0.6 h too.
  EXPECT_NEAR(texts[0][0], -(0.84 * 2 + 0.3) * 0.1, 1e-12);
  EXPECT_NEAR(texts[1][0], 1.0 + (0.84 * 2 + 0.9) * 0.1, 1e-12);
  EXPECT_NEAR(texts[0][1], 0.16, 1e-12);
}

TEST_F(DimensionTest, StyleBitsDropEndsOrDrawCircles) {
  Oliplot_Set_Dimension_Style(3);
  Oliplot_Dimension(0, 0, 2, 0, 0.1);
  const std::string plain = Take();
  EXPECT_EQ(Count_Records(plain, 1), 1);
  EXPECT_EQ(Count_Records(plain, 10), 1);
  Oliplot_Set_Dimension_Style(8);
  Oliplot_Dimension(0, 0, 2, 0, 0.1);
  const std::string circles = Bytes();
  EXPECT_EQ(Count_Records(circles, 18), 2);
  EXPECT_EQ(Count_Records(circles, 1), 3 + 2 * 32);  // dimension, extensions, two arcs
}

TEST_F(DimensionTest, MirroredDrawingFlipsTheTickAndTheTextDirection) {
  Oliplot_Open_Drawing(f, 0, 10, 10, 0, 1, 0, nullptr);
  Take();
  Oliplot_Dimension(0, 0, 2, 0, 0.1);
  const std::string b = Bytes();
  EXPECT_EQ(Records(b, 1).at(3), (std::vector<double>{-0.06, 0.06, 0.06, -0.06}));
  // Text direction a + pi, times the orientation sign -1: -pi as the angle.
  EXPECT_EQ(Records(b, 14).at(0), (std::vector<double>{-180, 0}));
}

TEST_F(DimensionTest, DrawingStateIsLeftAsItWas) {
  Oliplot_Open_Drawing(f, 0, 0, 10, 10, 1, 0.3, nullptr);
  Oliplot_Set_Rotation(0.7);
  Oliplot_Dimension(0, 0, 2, 1, 0.1);
  EXPECT_EQ(Oliplot_State().view_angle, 0.3);
  EXPECT_EQ(Oliplot_Get_Rotation(), 0.7);
}

TEST_F(DimensionTest, UnitLabelsWithRaisedHalvesOrTenths) {
  struct Case {
    double distance, unit;
    const char* text;
    const char* raised;  // null: no raised record
  } cases[] = {
      {12.3, 1.0, "12", "5"},     {12.1, 1.0, "12", nullptr}, {12.8, 1.0, "13", nullptr},
      {12.3, -1.0, "12", "3"},    {1234, 10.0, "1.23", "5"},  {24.6, -2.0, "12", "3"},
  };
  for (const Case& c : cases) {
    Oliplot_Dimension_Units(0, 0, 0, c.distance, 0, 0.1, c.unit);
    const std::string b = Take();
    EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{c.text})) << c.distance;
    if (c.raised)
      EXPECT_EQ(Record_Texts(b, 3), (std::vector<std::string>{c.raised})) << c.distance;
    else
      EXPECT_EQ(Count_Records(b, 3), 0) << c.distance;
  }
}

TEST_F(DimensionTest, UnitOfZeroDrawsNothing) {
  EXPECT_EQ(Oliplot_Dimension_Units_Checked(0, 0, 5, 0, 0.1, 0.0, 0), 0.0);
  EXPECT_EQ(Oliplot_Dimension_Units(0, 0, 0, 5, 0, 0.1, 0.0), 0.0);
  EXPECT_EQ(Bytes(), "");
}

TEST_F(DimensionTest, PlacementModesMoveATextThatDoesNotFit) {
  // Text "3" of height 10: needs 1 * 2 * 10 = 20 units, more than 3.
  Oliplot_Dimension_Units(-2, 0, 0, 3, 0, 10.0, 1.0);
  const auto before = Records(Take(), 10).at(0);
  EXPECT_NEAR(before[0], -11.4, 1e-9);  // (0.84 + 0.3) h before the first end
  EXPECT_NEAR(before[1], 16.0, 1e-9);   // 0.8 * 2h across
  Oliplot_Dimension_Units(2, 0, 0, 3, 0, 10.0, 1.0);
  EXPECT_NEAR(Records(Take(), 10).at(0)[0], 20.4, 1e-9);
  // Mode 0: room 20 > 3, the text goes off the line centred.
  EXPECT_EQ(Oliplot_Dimension_Units(0, 0, 0, 3, 0, 10.0, 1.0), 2.0);
  Take();
  // A text that fits stays centred in every mode.
  Oliplot_Dimension_Units(-2, 0, 0, 300, 0, 0.1, 1.0);
  EXPECT_NEAR(Records(Bytes(), 10).at(0)[0], 150.0, 1e-9);
}

TEST_F(DimensionTest, PlainLabelRaisesTheTenthOrABlank) {
  Oliplot_Dimension_Plain(0, 0, 12.34, 0, 0.1, 0);
  std::string b = Take();
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"12"}));
  EXPECT_EQ(Record_Texts(b, 3), (std::vector<std::string>{"3"}));
  Oliplot_Dimension_Plain(0, 0, 12.02, 0, 0.1, 0);
  b = Take();
  EXPECT_EQ(Record_Texts(b, 3), (std::vector<std::string>{" "}));
  Oliplot_Dimension_Offset(0, 0, 10, 0, 2.0, 0.1, 0);
  b = Bytes();
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{-0.1, 2, 10.1, 2}));
}

TEST_F(DimensionTest, ChainMeasuresTheGapsAlongItsLineInOrder) {
  const double x[4] = {3.004, 0, 1, 1.004}, y[4] = {5, 7, -2, 0};
  EXPECT_EQ(Oliplot_Dimension_Chain(4, x, y, 0, 0, 10, 0, 0.1), 0.0);
  std::string b = Take();
  // Gaps 1, 0.004 (skipped), 1.996.
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"1.00", "2.00"}));
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{-0.1, 0, 1.1, 0}));
  // Along a vertical line running down: ordered by descending y.
  const double vx[3] = {5, 1, 2}, vy[3] = {0, 3, 1};
  Oliplot_Dimension_Chain(3, vx, vy, 0, 10, 0, 0, 0.1);
  b = Bytes();
  const auto lines = Records(b, 1);
  ASSERT_EQ(Count_Records(b, 10), 2);
  EXPECT_NEAR(lines.at(0)[1], 3.0 + 0.1, 1e-9);
  // A long chain (40 points given out of order): 39 gaps of 1 m, in order.
  Take();
  double lx[40], ly[40];
  for (int k = 0; k < 40; ++k) {
    lx[k] = (k * 7) % 40;  // 7 and 40 coprime: every point once
    ly[k] = 2.0;
  }
  Oliplot_Dimension_Chain(40, lx, ly, 0, 0, 10, 0, 0.1);
  b = Bytes();
  EXPECT_EQ(Record_Texts(b, 10), std::vector<std::string>(39, "1.00"));
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{-0.1, 0, 1.1, 0}));
}

// One unit for a whole chain: a footing 2.50 m wide under a 40 cm column
// reads 1.05 | 0.40 | 1.05, never 1.05 | 40 | 1.05; a chain below 1 m
// stays in cm.
TEST_F(DimensionTest, ChainTakesOneUnitForAllItsGaps) {
  const double x[4] = {0, 1.05, 1.45, 2.5}, y[4] = {0, 0, 0, 0};
  Oliplot_Dimension_Chain(4, x, y, 0, 0, 10, 0, 0.1);
  EXPECT_EQ(Record_Texts(Take(), 10), (std::vector<std::string>{"1.05", "0.40", "1.05"}));
  const double cx[3] = {0, 0.4, 0.855}, cy[3] = {0, 0, 0};
  Oliplot_Dimension_Chain(3, cx, cy, 0, 0, 10, 0, 0.1);
  const std::string b = Bytes();
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"40", "45"}));
  EXPECT_EQ(Record_Texts(b, 3), (std::vector<std::string>{"5"}));
}

// A text too long for the first or the last gap of a chain stands beyond
// the chain's end on its line, not beside it among the neighbouring chains.
// h = 0.1: it goes 0.8 * 2h above the line, its near edge (half of 1.68 h a
// digit from its middle, the raised digit before the first end) 0.3 h off
// the extension line, after the second end clear of the end mark's reach
// 0.6 h too.
TEST_F(DimensionTest, ChainSetsATextThatDoesNotFitBeyondItsEnd) {
  const double x[3] = {0, 0.075, 0.325}, y[3] = {0, 0, 0};
  Oliplot_Dimension_Chain(3, x, y, 0, 0, 10, 0, 0.1);
  const std::string b = Bytes();
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"7", "25"}));
  const auto texts = Records(b, 10);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NEAR(texts[0][0], 0.0 - (0.84 + 1.1 + 0.3) * 0.1, 1e-12);  // "7" and its raised 5
  EXPECT_NEAR(texts[0][1], 0.16, 1e-12);
  EXPECT_NEAR(texts[1][0], 0.325 + (2 * 0.84 + 0.9) * 0.1, 1e-12);  // "25": 0.456 > 0.25
  EXPECT_NEAR(texts[1][1], 0.16, 1e-12);
}

// The fit test counts the raised half-centimetre digit and the end marks'
// reach into the gap: h = 0.1, "46" needs (2 * 1.68 + 2 * 0.6) h = 0.456 <=
// 0.46 and stays on its line (0.8 * 2h = 0.16 above it); "52⁵" needs
// (2 * 1.68 + 1.1 + 2 * 0.6) h = 0.566 > 0.525 (its digits alone, 0.456,
// would fit) and, a middle gap, goes beside the chain at 2.8 * 2h = 0.56, at
// the normal size. The chain's reach, worked out without drawing, is that
// label's far edge across the line: 0.56 + 2.1h / 2; along it, the far edge
// of the last label, set beyond the chain's end.
TEST_F(DimensionTest, ChainCountsTheRaisedDigitAndTheEndMarks) {
  const double x[4] = {0, 0.46, 0.985, 1.23}, y[4] = {0, 0, 0, 0};
  const Oliplot_Chain_Reach reach = Oliplot_Dimension_Chain_Reach(4, x, y, 0, 0, 10, 0, 0.1, 1.0);
  EXPECT_NEAR(reach.across, 0.665, 1e-12);
  // "24⁵" beyond the last point: its middle (2.58 h) and the far half of its
  // text (1.68 h) with the raised digit (1.1 h); nothing before the first.
  EXPECT_NEAR(reach.after, (2.58 + 1.68 + 1.1) * 0.1, 1e-12);
  EXPECT_EQ(reach.before, 0.0);
  EXPECT_EQ(Oliplot_Dimension_Chain(4, x, y, 0, 0, 10, 0, 0.1), 2.0);
  const std::string b = Bytes();
  ASSERT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"46", "52", "24"}));
  const auto texts = Records(b, 10);
  EXPECT_NEAR(texts[0][0], 0.23, 1e-12);
  EXPECT_NEAR(texts[0][1], 0.16, 1e-12);
  EXPECT_NEAR(texts[1][0], (0.46 + 0.985) / 2 - 0.055, 1e-12);
  EXPECT_NEAR(texts[1][1], 0.56, 1e-12);
  EXPECT_EQ(Records(b, 13).at(1), (std::vector<double>{0.21}));  // the second label: 2.1 h
  // Labels that all fit reach 0.8 * 2h + 2.1h / 2 off the line.
  const double fit_x[2] = {0, 0.46}, fit_y[2] = {0, 0};
  EXPECT_NEAR(Oliplot_Dimension_Chain_Reach(2, fit_x, fit_y, 0, 0, 10, 0, 0.1, 1.0).across, 0.265,
              1e-12);
}

}  // namespace
