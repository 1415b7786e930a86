// Arrows, loads, marks, hatched strips and leader labels.
#include <cmath>
#include <numbers>

#include "oli/plot_arrows.h"
#include "oli/plot_view_file.h"
#include "plot_fixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The lines of a plot-view text that start with the entity name.
int Count_Entities(const std::string& text, const std::string& entity) {
  int n = 0;
  // Searching backwards from position 0 can match only at the start of a line, so a name further
  // inside does not count. The comparison adds 1 or 0.
  for (const std::string& l : Lines(text)) n += l.rfind(entity, 0) == 0;
  return n;
}

// Opens a drawing before each test, so the tests can draw at once. Take() hands out only what was
// written since the last call, which lets one test check several figures one after the other.
class ArrowTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    Open(1000, 1000, 1.0);
  }
};

TEST_F(ArrowTest, StylesDrawTheirHeads) {
  // The given point is the tip, and the body lies behind it: at angle 0 with length 10 the shaft
  // runs from (0, 0) to (-10, 0). Style 0 has an open head of two strokes, each 2 back and half
  // the width of 1 to the side.
  Oliplot_Arrow(0, 0, 0.0, 10, 2, 1, 0);
  std::string b = Take();
  ASSERT_EQ(Count_Records(b, 1), 3);
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{0, 0, -10, 0}));
  EXPECT_EQ(Records(b, 1).at(1), (std::vector<double>{0, 0, -2, -0.5}));
  // A closed head adds a third stroke, and the shaft now starts at its base, x = -2, so that it
  // does not run through the triangle.
  Oliplot_Arrow(0, 0, 0.0, 10, 2, 1, 1);
  b = Take();
  EXPECT_EQ(Count_Records(b, 1), 4);
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{-2, 0, -10, 0}));
  Oliplot_Arrow(0, 0, 0.0, 10, 2, 1, 2);
  b = Take();
  EXPECT_EQ(Count_Records(b, 1), 1);
  EXPECT_EQ(Count_Records(b, 18), 1);
  // With filling off, the polygon of style 2 disappears altogether and only the shortened shaft is
  // left.
  Oliplot_Set_Fill_Switch(0);
  Oliplot_Arrow(0, 0, 0.0, 10, 2, 1, 2);
  EXPECT_EQ(Take(), " 30\n 20  0\n 1  -2.000000 0.000000 -10.000000 0.000000\n 31\n");
  // An unknown style draws nothing but still opens and closes its group, so the records stay
  // paired.
  Oliplot_Arrow(0, 0, 0.0, 10, 2, 1, 5);
  EXPECT_EQ(Bytes(), " 30\n 31\n");
}

TEST_F(ArrowTest, ArrowBetweenPointsItsTipAtTheFirstPoint) {
  Oliplot_Arrow_Between(0, 0, 0, 10, 2, 1, 0);
  // Values 2 and 3 are the shaft's far end, which must be the second point given.
  const auto shaft = Records(Bytes(), 1).at(0);
  EXPECT_NEAR(shaft[2], 0, 1e-9);
  EXPECT_NEAR(shaft[3], 10, 1e-9);
}

TEST_F(ArrowTest, ArrowTextIsAlignedByTheDirection) {
  struct Case {
    double angle;
    int code;
  } cases[] = {
      {0.0, 212}, {kPi / 2, 226}, {kPi, 209}, {-kPi / 2, 202}, {7 * kPi / 4, 212},
  };
  // The direction picks the alignment of the text, the fifth value of record 10. The angle is
  // brought into one turn first: 7 pi / 4 is the same as -pi / 4 and shares code 212 with 0, and
  // -pi / 2 is accepted as it stands.
  for (const Case& c : cases) {
    Oliplot_Arrow_Text(0, 0, c.angle, 10, 2, 1, 0, 0.3, "F");
    EXPECT_EQ(Records(Take(), 10).at(0).at(4), c.code) << c.angle;
  }
  // An angle far below any turn still ends in an arrow and an aligned text.
  Oliplot_Arrow_Text(0, 0, -1e22, 10, 2, 1, 0, 0.3, "F");
  // At 1e22 neighbouring doubles lie about two million apart, so adding 2 pi leaves the value
  // unchanged. Bringing the angle into range by repeated adding would never end.
  EXPECT_EQ(Count_Records(Take(), 10), 1);
}

TEST_F(ArrowTest, MomentArrowDrawsArcAndHeadAtItsEnd) {
  Oliplot_Moment_Arrow(0, 0, 10, 0, kPi / 2, 2, 1, 0, 0.3, "M");
  const std::string b = Bytes();
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"M"}));
  // A quarter turn divided by pi/32 gives 16 pieces; the arrow at the end brings a shaft and two
  // strokes, as in style 0.
  EXPECT_EQ(Count_Records(b, 1), 16 + 3);  // the arc in steps of pi/32, the open head
}

TEST_F(ArrowTest, ForceArrowsPointAtTheirPoint) {
  Oliplot_Force_Arrow_Vertical(5, 5, 10, "F");
  std::string b = Take();
  // The shaft ends at the head's base, 1.5 above the tip at (5, 5), and reaches up by the length
  // of 10 to y = 15. The filled head starts with its number of points, then the tip and the two
  // base corners. The text stands 2.25 beyond the tail.
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{5, 6.5, 5, 15}));
  EXPECT_EQ(Records(b, 18).at(0), (std::vector<double>{3, 5, 5, 5.75, 6.5, 4.25, 6.5}));
  EXPECT_EQ(Records(b, 10).at(0), (std::vector<double>{5, 17.25, 5, 17.25, 210}));
  Oliplot_Force_Arrow_Horizontal(5, 5, 10, "H");
  b = Bytes();
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{6.5, 5, 15, 5}));
  EXPECT_EQ(Records(b, 10).at(0).at(4), 226);
}

TEST_F(ArrowTest, ShortLineLoadStillHasThreeArrows) {
  Oliplot_Line_Load(0, 0, 0.1, 0, 5, 0.3, "q");
  const std::string b = Bytes();
  // One group encloses the whole load and each arrow has its own inside it. Even on a length of
  // 0.1 there are three arrows.
  EXPECT_EQ(Count_Records(b, 30), 1 + 3);
  EXPECT_EQ(Count_Records(b, 18), 3);
  const auto lines = Records(b, 1);
  EXPECT_EQ(lines.at(0), (std::vector<double>{0, 0.75, 0, 5}));  // head base to tail
  EXPECT_EQ(lines.at(lines.size() - 1), (std::vector<double>{0, 5, 0.1, 5}));  // top line
  EXPECT_EQ(Record_Texts(b, 10).back(), "q");
}

TEST_F(ArrowTest, VaryingLoadInterpolatesItsArrows) {
  Oliplot_Line_Load_Varying(0, 0, 1, 0, 2, 4, 0.3, "q");  // n = 5 intervals
  const auto lines = Records(Bytes(), 1);
  // Five intervals need six arrows. Their shafts come before the other two lines, which is why
  // index 2 is the third arrow.
  ASSERT_EQ(lines.size(), 6u + 2u);
  EXPECT_NEAR(lines.at(2)[3], 2.8, 1e-12);  // third arrow: 2 + 2 * 2/5
  EXPECT_EQ(lines.back(), (std::vector<double>{0, 2, 1, 4}));
}

TEST_F(ArrowTest, LeaderAttachesToTheNearerEndOfTheTextLine) {
  // Trailing blanks are removed before the width is taken. With them the text would count four
  // characters, and the line would end at 2.5 instead of 1.5.
  Oliplot_Leader_Label(10, 0, 0, 1, 0.5, "AB  ");
  std::string b = Take();
  // The far end: 0 + (0.5 + 2 * 0.5) / 1.
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{10, 0, 1.5, 1}));
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"AB"}));
  EXPECT_EQ(Records(b, 10).at(0).at(4), 228);
  // Seen from x = -1 the start of the text is nearer, so the leader ends there at (0, 1), and the
  // alignment code changes with the side.
  Oliplot_Leader_Label(-1, 0, 0, 1, 0.5, "%s", "AB");
  b = Bytes();
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{-1, 0, 0, 1}));
  EXPECT_EQ(Records(b, 10).at(0).at(4), 225);
}

TEST_F(ArrowTest, LoadAlongASegmentHasOneArrowPer200Units) {
  Oliplot_Line_Load_Along(0, 0, 450, 0, 10, 30);
  const std::string b = Bytes();
  const auto lines = Records(b, 1);
  // The base and the top line come first, then three lines per arrow: the shaft and two strokes. A
  // length of 450 gives three arrows, as a started 200 counts, and the middle one begins at index
  // 2 + 3 = 5. Its load is halfway between 10 and 30.
  ASSERT_EQ(lines.size(), 2u + 3u * 3u);
  EXPECT_EQ(lines[0], (std::vector<double>{0, 0, 450, 0}));
  EXPECT_EQ(lines[1], (std::vector<double>{0, 10, 450, 30}));  // y written as -y
  // Middle arrow: tip (225, 0), tail (225, 20), head 0.35 * 20 up, 0.1 * 225 wide.
  const auto& shaft = lines[5];
  EXPECT_NEAR(shaft[0], 225, 1e-9);
  EXPECT_NEAR(shaft[2], 225, 1e-9);
  EXPECT_NEAR(shaft[3], 20, 1e-9);
  EXPECT_NEAR(lines[6][2], 225 - 22.5, 1e-9);
  EXPECT_NEAR(lines[6][3], 7, 1e-9);
  EXPECT_EQ(Count_Records(b, 30), 1 + 3);
  // No pen, line type or fill record is written: the figure takes the settings in force.
  EXPECT_EQ(Count_Records(b, 4) + Count_Records(b, 38) + Count_Records(b, 20), 0);
}

TEST_F(ArrowTest, NegativeLoadPutsTheHeadBeyondTheTip) {
  // The tail changes sides with the load, but the head keeps pointing the same way: 0.35 x 10 =
  // 3.5 above the base line, where the positive load of 20 above also has its head at +7.
  Oliplot_Line_Load_Along(0, 0, 250, 0, -10, -10);
  const auto lines = Records(Bytes(), 1);
  EXPECT_NEAR(lines.at(1)[1], -10, 1e-9);  // the top line on the other side
  EXPECT_NEAR(lines.at(2)[3], -10, 1e-9);  // tail
  EXPECT_NEAR(lines.at(3)[3], 3.5, 1e-9);  // head point beyond the tip at 0
}

TEST_F(ArrowTest, ShortLoadAlongGetsOneArrow) {
  Oliplot_Line_Load_Along(0, 0, 100, 0, 10, 20);
  // Less than 200 units still gets one arrow, so a short load is never shown by its two lines
  // alone.
  EXPECT_EQ(Count_Records(Bytes(), 1), 2 + 3);
}

TEST_F(ArrowTest, MarksByKind) {
  // Kinds outside the known range leave only the group and its line width, with no figure inside.
  for (int kind : {8, -1}) {
    Oliplot_Mark(0, kind, 10, 0, 0, 0);
    EXPECT_EQ(Take(), " 30\n 6 0.020000\n 31\n");
  }
  // Collects the first value of every fill record in the order written, so a test can compare the
  // fills of a mark as one sequence.
  auto fills = [](const std::string& b) {
    std::vector<double> p;
    for (const auto& r : Records(b, 20)) p.push_back(r.at(0));
    return p;
  };
  Oliplot_Mark(0, 0, 10, 0, 0, 0);
  std::string b = Take();
  EXPECT_EQ(fills(b), (std::vector<double>{1, 19, 11, 1}));
  EXPECT_EQ(Records(b, 18).at(1), (std::vector<double>{4, -9, -5, -4, -5, -4, -2.5, -9, -2.5}));
  EXPECT_NE(b.find(" 38 4 0.28 0.05 0.04 0.05 0\n 1  -19.000000 0.000000 6.000000 0.000000\n"),
            std::string::npos);
  Oliplot_Mark(0, 1, 10, 0, 0, 0);
  EXPECT_EQ(fills(Take()), (std::vector<double>{1, 19, 11, 1, 20}));
  Oliplot_Mark(0, 3, 10, 0, 0, 0);
  b = Take();
  EXPECT_EQ(fills(b), (std::vector<double>{43, 1}));
  EXPECT_EQ(Records(b, 18).at(1).at(1), 2.16);
  Oliplot_Mark(0, 4, 10, 0, 0, 20);
  EXPECT_EQ(Count_Records(Take(), 1), 5);
  Oliplot_Mark(0, 6, 10, 0, 0, 0);
  b = Take();
  EXPECT_EQ(Count_Records(b, 1), 4);
  EXPECT_EQ(Count_Records(b, 18), 1);
  // In a mirrored drawing the second and fourth fills change places: 1, 19, 11, 1 becomes 1, 1,
  // 11, 19. The Take() after it discards the bytes of opening, which would otherwise be mixed with
  // the mark's.
  Oliplot_Open_Drawing(f, 0, 100, 100, 0, 1, 0, nullptr);  // mirrored
  Take();
  Oliplot_Mark(0, 0, 10, 0, 0, 0);
  EXPECT_EQ(fills(Bytes()), (std::vector<double>{1, 1, 11, 19}));
}

TEST_F(ArrowTest, HatchedStripRunsAlongTheRisingDiagonal) {
  Oliplot_Hatched_Strip(0, 1, 1, 0, 0.5, 4);
  std::string b = Take();
  EXPECT_EQ(Records(b, 18).at(0), (std::vector<double>{4, 0, 0, 1, 1, 1, 1, 0, 0}));
  EXPECT_NE(b.find(" 6 0.000000\n 38 2 0.01 0.55 0\n 20  45\n"), std::string::npos);
  Oliplot_Hatched_Strip(0, 0, 1, 0, 0.5, 1);
  const auto strip = Records(Bytes(), 18).at(0);
  // Value 6 is the y of the third corner, as the record starts with the number of corners.
  EXPECT_NEAR(strip[6], 0.5, 1e-12);  // far edge at w cos 0
}

TEST_F(ArrowTest, PlotViewHatchEndsForAStripOfNoWidth) {
  FILE* plot = std::tmpfile();
  Duvirudo_Open_Colour(plot, 0, 0, 10, 10, 1.0, 0.0, "T");
  // Opening writes a head of its own; the size behind it is the base for telling whether a strip
  // added anything.
  const std::size_t start = Test_Stream_All(plot).size();
  // Neither a strip of no width nor the unknown kind 9 may write a single byte. A width of 0 gives
  // a step of 0, with which the hatch would never reach the end.
  Oliplot_Hatched_Strip(0, 0, 4, 0, 0.0, 1);
  Oliplot_Hatched_Strip(0, 0, 4, 0, 1.0, 9);
  EXPECT_EQ(Test_Stream_All(plot).size(), start);
  Oliplot_Hatched_Strip(0, 0, 4, 0, 1.0, 1);  // steps of (1, 0): hatch lines
  const std::string hatch = Test_Stream_All(plot).substr(start);
  EXPECT_NE(hatch.find("-line @1"), std::string::npos);
  EXPECT_EQ(hatch.find("-area"), std::string::npos);
  // A width of 1e-20 far from the origin: the step no longer moves the
  // start point at 1000; the hatch ends without a line.
  const std::size_t before = Test_Stream_All(plot).size();
  Oliplot_Hatched_Strip(1000, 1000, 1004, 1000, 1e-20, 1);
  EXPECT_EQ(Count_Entities(Test_Stream_All(plot).substr(before), "-line"), 0);
  // A step of 1e-6 along a strip of 4 would give 4 million lines: they
  // stop at 10000.
  const std::size_t capped = Test_Stream_All(plot).size();
  Oliplot_Hatched_Strip(0, 0, 4, 0, 1e-6, 3);
  EXPECT_EQ(Count_Entities(Test_Stream_All(plot).substr(capped), "-line"), 10000);
  // Detached before the file is closed, so that later drawing does not write to a closed stream.
  Oliplot_State().plot_stream = nullptr;
  std::fclose(plot);
}

TEST_F(ArrowTest, TaggedLeaderDrawsTheTriangleOnlyForTagZero) {
  Oliplot_Leader_Label_Tagged(0, 0, 1, 1, 1, 0.5, "%s", "Pos 1");
  std::string b = Take();
  EXPECT_EQ(Count_Records(b, 18), 0);
  EXPECT_EQ(b.find(" 4 2\n"), std::string::npos);
  // The label alone takes two lines. Tag 0 adds a filled triangle and its three sides, which makes
  // the five counted at the end.
  EXPECT_EQ(Count_Records(b, 1), 2);
  EXPECT_EQ(Records(b, 10).at(0).at(4), 225);
  Oliplot_Leader_Label_Tagged(0, 0, 1, 1, 0, 0.5, "%s", "Pos 1");
  b = Bytes();
  EXPECT_EQ(Count_Records(b, 18), 1);
  EXPECT_NE(b.find(" 4 2\n"), std::string::npos);
  EXPECT_EQ(Count_Records(b, 1), 5);
}

}  // namespace
