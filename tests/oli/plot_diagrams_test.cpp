// Diagram frames, quick curves and value profiles.
#include <algorithm>
#include <cmath>

#include "oli/plot_diagrams.h"
#include "plot_fixture.h"

namespace {

// Diagram frames, quick curves and value profiles are drawn into the test stream, and their
// records are compared with coordinates worked out by hand. A frame call also sets a validity flag
// that Oliplot_End_Diagram depends on: after a refused frame the end writes nothing. Profiles
// report 1 when drawn and 0 when refused, and a refused one leaves the stream untouched. Non_Empty
// drops the blank texts that frames without axis labels still write, so that the tick texts can be
// compared alone.
std::vector<std::string> Non_Empty(std::vector<std::string> texts) {
  texts.erase(std::remove(texts.begin(), texts.end(), std::string()), texts.end());
  return texts;
}

class FrameTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    Oliplot_Init_Diagram_Frame(&frame);
  }
  Oliplot_Diagram_Frame frame;
};

TEST_F(FrameTest, InitGivesTheDefaults) {
  EXPECT_EQ(frame.width, 5.0);
  EXPECT_EQ(frame.margin_left, 0.5);
  EXPECT_EQ(frame.x_max, 100.0);
  EXPECT_EQ(frame.x_direction, 1);
  EXPECT_EQ(frame.y_direction, 0);
  // A step of -1 leaves the axis without ticks: the grid test sets only y_step and gets no x
  // values.
  EXPECT_EQ(frame.x_step, -1.0);
  EXPECT_EQ(frame.grid, 0u);
  EXPECT_EQ(frame.x_label[0], '\0');
}

TEST_F(FrameTest, FrameOpensWithItsMarginsAsExtents) {
  // The width of 5 less 0.5 at either side leaves 4 for the range, so 0 to 2 is scaled by 2 and a
  // margin is 0.5 / 2 = 0.25 in drawing units.
  frame.x_max = 2.0;
  EXPECT_EQ(Oliplot_Draw_Diagram_Frame(f, &frame), 0);
  const auto lines = Lines(Bytes());
  EXPECT_EQ(lines.at(0), "#SHOWGRAFIC");
  // x: scale 2, extents -0.25 .. 2.25; y: scale 0.04, extents -12.5 .. 112.5.
  EXPECT_EQ(lines.at(4), "-0.500000 4.500000 -0.500000 4.500000");
  Oliplot_End_Diagram();
  EXPECT_EQ(Lines(Bytes()).back(), " -1");
}

// Ticks are left out at both ends of the range and at zero: -4 to 6 by 2 gives only -2, 2 and 4. A
// step of 0.05 needs two decimals, 0.5 one and 2.0 none.
TEST_F(FrameTest, TickValuesTakeTheirDecimalsFromTheStep) {
  struct Case {
    double lo, hi, step;
    std::vector<std::string> texts;
  } cases[] = {
      {0, 2, 0.5, {"0.5", "1.0", "1.5"}},
      {0, 0.2, 0.05, {"0.05", "0.10", "0.15"}},
      {-4, 6, 2.0, {"-2", "2", "4"}},
  };
  for (const Case& c : cases) {
    Oliplot_Init_Diagram_Frame(&frame);
    frame.x_min = c.lo;
    frame.x_max = c.hi;
    frame.x_step = c.step;
    Oliplot_Draw_Diagram_Frame(f, &frame);
    // Take empties the stream, so the record counts below belong to this case alone.
    const std::string b = Take();
    EXPECT_EQ(Non_Empty(Record_Texts(b, 10)), c.texts) << c.step;
    EXPECT_EQ(Count_Records(b, 1), 2 + static_cast<int>(c.texts.size()));  // axes and ticks
  }
  // A step far too small for its range (1e11 multiples) ends after 10000 ticks.
  Oliplot_Init_Diagram_Frame(&frame);
  frame.x_step = 1e-9;
  EXPECT_EQ(Oliplot_Draw_Diagram_Frame(f, &frame), 0);
  EXPECT_EQ(Count_Records(Take(), 1), 2 + 10000);
}

TEST_F(FrameTest, GridAndYTicksAndLabels) {
  frame.y_step = 50;
  frame.grid = 1;
  std::snprintf(frame.x_label, sizeof frame.x_label, "x");
  std::snprintf(frame.y_label, sizeof frame.y_label, "y");
  Oliplot_Draw_Diagram_Frame(f, &frame);
  const std::string b = Bytes();
  EXPECT_EQ(Non_Empty(Record_Texts(b, 10)), (std::vector<std::string>{"x", "y", "50"}));
  // Pen, dash and line must follow each other directly, since the search is for one unbroken
  // string. The line spans the whole x range, 100 * 0.04 = 4.
  EXPECT_NE(b.find(" 4 1\n 38 2 0.03 0.05 0\n 1  0.000000 2.000000 4.000000 2.000000\n"),
            std::string::npos);  // the grid line at y = 50, scaled by 0.04
}

TEST_F(FrameTest, EmptyRangeWritesNothingAndTheEndNeither) {
  frame.y_max = frame.y_min;
  EXPECT_EQ(Oliplot_Draw_Diagram_Frame(f, &frame), 1);
  EXPECT_EQ(Oliplot_Diagram_Valid(), 0);
  // The stream is set by hand so that the silence of Oliplot_End_Diagram comes from the invalid
  // frame and not from a missing stream.
  Oliplot_State().stream = f;
  Oliplot_End_Diagram();
  const double x[2] = {0, 1}, y[2] = {0, 1};
  Oliplot_Quick_Curve(f, 2, x, y, 1, 0, 4, 2);
  EXPECT_EQ(Bytes(), "");
  Oliplot_Init_Diagram_Frame(&frame);
  // Validity depends on the ranges and not on the stream: a null stream still gives a valid frame.
  Oliplot_Draw_Diagram_Frame(nullptr, &frame);
  EXPECT_EQ(Oliplot_Diagram_Valid(), 1);
}

// The x range of 2 over a width of 4 gives scale 2, so -2 to 2 becomes -3 to 3 with the extra
// centimetre. In y the scale is 1, and 0 to 2 becomes -1 to 3.
TEST_F(FrameTest, QuickCurveIsACompleteBlockWidenedByOneCentimetre) {
  const double x[3] = {-1, 0, 1}, y[3] = {0, 1, 2};
  Oliplot_Quick_Curve(f, 3, x, y, 1, 0, 4, 2);
  const std::string b = Bytes();
  EXPECT_EQ(b.rfind("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n-3.000000 3.000000 -1.000000 3.000000\n", 0), 0u);
  EXPECT_EQ(Count_Records(b, 1), 4);
  EXPECT_EQ(Lines(b).back(), " -1");
  Take();
  // Directions 3 and 2 reverse the axes, which swaps the ends of both ranges in the frame line.
  Oliplot_Quick_Curve(f, 3, x, y, 3, 2, 4, 2);
  EXPECT_EQ(Lines(Bytes()).at(4), "3.000000 -3.000000 3.000000 -1.000000");
}

// Scale 1 and an origin at 0 let the expected record coordinates be read directly as drawing
// units.
class ProfileTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    Open(10, 10, 1.0);
  }
};

TEST_F(ProfileTest, RefusedProfilesWriteNothing) {
  std::vector<double> pos(101), val(101, 1.0);
  for (int i = 0; i < 101; ++i) pos[i] = i;
  EXPECT_EQ(Oliplot_Value_Profile(0, 0, 5, 5, pos.data(), val.data(), 101, "", "", 0.5), 0);
  EXPECT_EQ(Oliplot_Value_Profile(0, 0, 0.5, 5, pos.data(), val.data(), 3, "", "", 0.5), 0);
  EXPECT_EQ(Oliplot_Value_Profile(0, 0, 5, 5, pos.data(), val.data(), 1, "", "", 0.5), 0);
  // With a title the bottom is raised by 0.65, more than the whole height of 0.6.
  EXPECT_EQ(Oliplot_Value_Profile(0, 0, 5, 0.6, pos.data(), val.data(), 3, "", "T", 0.5), 0);
  const double close[2] = {1.0, 1.05};
  EXPECT_EQ(Oliplot_Value_Profile(0, 0, 5, 5, close, val.data(), 2, "", "", 0.5), 0);
  EXPECT_EQ(Oliplot_Value_Profile_Even(0, 0, 5, 5, 1.0, 1.05, val.data(), 2, "", "", 0.5), 0);
  EXPECT_EQ(Bytes(), "");
}

// Equal values have no range to scale by, so the copy gets zeros at its ends and the range becomes
// 0 to 2. The area record holds its point count and then x, y pairs: the three values plus a
// closing point on the zero line at either end.
TEST_F(ProfileTest, EqualValuesAreDrawnFromAZeroedCopy) {
  const double pos[3] = {0, 1, 2};
  const double val[3] = {2, 2, 2};
  EXPECT_EQ(Oliplot_Value_Profile(0, 0, 5, 4, pos, val, 3, "kN", "", 0.5), 1);
  EXPECT_EQ(val[0], 2.0);  // the caller's values are left alone
  EXPECT_EQ(val[2], 2.0);
  const std::string b = Bytes();
  // x0 = 0 + 0.5 - 0.04; the ends on the zero line, the middle at the full width.
  const auto area = Records(b, 18).at(0);
  EXPECT_EQ(area, (std::vector<double>{5, 0.46, 0, 0.46, 0, 5, 2, 0.46, 4, 0.46, 4}));
  EXPECT_EQ(Lines(b).front(), " 30");
  EXPECT_EQ(Lines(b).back(), " 31");
  EXPECT_EQ(Record_Texts(b, 10).back(), "kN");
}

TEST_F(ProfileTest, MixedSignsPutTheZeroLineInside) {
  const double pos[2] = {0, 1};
  const double val[2] = {-1, 2};
  EXPECT_EQ(Oliplot_Value_Profile(0, 0, 3.46, 2, pos, val, 2, "", "Titel", 0.5), 1);
  const std::string b = Bytes();
  // kx = (3.46 - 0.46) / 3 = 1: zero line at x0 + 1; bottom raised by 0.65.
  const auto area = Records(b, 18).at(0);
  EXPECT_NEAR(area[1], 1.46, 1e-9);
  EXPECT_NEAR(area[2], 0.65, 1e-9);
  const auto texts = Record_Texts(b, 10);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "0"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Titel"), texts.end());
  // Value step 1 (h = 1.5): ticks at -1, 1 and 2.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "-1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end());
}

// Three values from 0 to 9 stand at 0, 4.5 and 9, which a height of 4 maps to 0, 2 and 4. Indices
// 4, 6 and 8 are the y of the value points, after the count and the first zero line point.
TEST_F(ProfileTest, EvenProfileSpacesItsStations) {
  const double val[3] = {1, 2, 3};
  EXPECT_EQ(Oliplot_Value_Profile_Even(0, 0, 5, 4, 0.0, 9.0, val, 3, "", "", 0.5), 1);
  const auto area = Records(Bytes(), 18).at(0);
  EXPECT_EQ(area[4], 0.0);
  EXPECT_EQ(area[6], 2.0);
  EXPECT_EQ(area[8], 4.0);
}

TEST_F(ProfileTest, SmallValuesGetDecimalTicks) {
  const double pos[2] = {0, 1};
  const double val[2] = {0.0, 0.4};
  Oliplot_Value_Profile(0, 0, 5, 4, pos, val, 2, "", "", 0.5);
  const auto texts = Record_Texts(Bytes(), 10);
  // h = 0.2 -> 2 after one step of ten: step 0.2, one decimal.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "0.2"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "0.4"), texts.end());
}

// The shift of 0.01 is in output units: the point (1, 1) lands on 2 at scale 2, and its copy on
// 2.01 rather than 2.02.
TEST_F(PlotTest, BoldLabelIsFourCopiesAHundredthApart) {
  Open(10, 10, 2.0);
  Oliplot_Label_Bold(1, 1, "N");
  const auto labels = Records(Bytes(), 2);
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0], (std::vector<double>{2, 2}));
  EXPECT_EQ(labels[1], (std::vector<double>{2.01, 2}));
  EXPECT_EQ(labels[3], (std::vector<double>{2.01, 2.01}));
}

}  // namespace
