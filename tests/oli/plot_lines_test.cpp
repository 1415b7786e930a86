// Lines, areas, circles, arcs and framed labels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/rounding.h"
#include "oli/plot_lines.h"
#include "oli/plot_view_file.h"
#include "plot_fixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST_F(PlotTest, PolylineClosesForAPositiveCountAndStaysOpenForANegativeOne) {
  Open();
  const double x[3] = {0, 1, 2}, y[3] = {0, 1, 0};
  Oliplot_Polyline(3, x, y);
  auto lines = Records(Take(), 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], (std::vector<double>{0, 0, 2, 0}));
  Oliplot_Polyline(-3, x, y);
  EXPECT_EQ(Count_Records(Take(), 1), 2);
  Oliplot_Polyline(1, x, y);
  Oliplot_Polyline(-1, x, y);
  Oliplot_Polyline(0, x, y);
  EXPECT_EQ(Bytes(), "");
}

TEST_F(PlotTest, RectangleRecordOrdersItsCornersByTheAxes) {
  Open(10, 10, 2.0);
  Oliplot_Fill_Rectangle(5, 5, 1, 1);
  EXPECT_EQ(Take(), " 24  2.000000 2.000000 10.000000 10.000000\n");
  Oliplot_Open_Drawing(f, 10, 10, 0, 0, 1.0, 0.0, nullptr);  // both axes reversed
  Take();
  Oliplot_Fill_Rectangle(1, 1, 5, 5);
  EXPECT_EQ(Take(), " 24  5.000000 5.000000 1.000000 1.000000\n");
  Oliplot_Rectangle_Centred(0, 0, 2, 4);
  EXPECT_EQ(Records(Bytes(), 1).at(0), (std::vector<double>{-1, -2, -1, 2}));
}

// Line and polygon records hold their numbers as "%lf" writes them, far
// coordinates, signed zeros and halves of the sixth decimal included.
TEST_F(PlotTest, RecordNumbersAreWhatPrintfWrites) {
  Open(10, 10, 1.0);
  const double cases[][4] = {{0.8333333, -4.1666665, 1e-7, -0.0},
                             {0.0000005, 0.0000015, -0.0000025, 123456.7890125},
                             {1e20, -3e15, 2.5, 1e300}};  // beyond the integer digits: printf's way
  for (const auto& c : cases) {
    Oliplot_Line(c[0], c[1], c[2], c[3]);
    char expected[1400];
    std::snprintf(expected, sizeof expected, " 1  %lf %lf %lf %lf\n", c[0], c[1], c[2], c[3]);
    EXPECT_EQ(Take(), expected);
  }
  const double x[2] = {0.25, 1e18}, y[2] = {-0.5, 3.0000005};
  Oliplot_Write_Polygon(2, x, y);
  char expected[200];
  std::snprintf(expected, sizeof expected, " 18 2 %lf %lf %lf %lf \n", x[0], y[0], x[1], y[1]);
  EXPECT_EQ(Take(), expected);
}

// Lines that start where others ended write what printf writes for each:
// ends equal in value but not in bits (0 and -0) keep their own texts, ends
// beyond the fast digits too.
TEST_F(PlotTest, LinesSharingEndsAreWhatPrintfWrites) {
  Open(10, 10, 1.0);
  const double pts[][2] = {{0.0, 1.5},  {-0.0, 1.5},        {0.0, 1.5},  {2.25, -0.0},
                           {2.25, 0.0}, {4503599628.0, 1}, {2.25, 0.0}, {0.0, 1.5}};
  const int n = sizeof pts / sizeof pts[0];
  std::string expected;
  for (int k = 0; k + 1 < n; ++k) {
    for (int back : {0, 1}) {  // each line, then back again
      const double* a = pts[k + back];
      const double* b = pts[k + 1 - back];
      Oliplot_Line(a[0], a[1], b[0], b[1]);
      // Turned by the view angle 0: a negative zero in x turns positive.
      auto tx = [](const double* p) { return 1.0 * p[0] + 0.0 * p[1]; };
      auto ty = [](const double* p) { return 1.0 * p[1] - 0.0 * p[0]; };
      char line[200];
      std::snprintf(line, sizeof line, " 1  %lf %lf %lf %lf\n", tx(a), ty(a), tx(b), ty(b));
      expected += line;
    }
  }
  EXPECT_EQ(Take(), expected);
}

TEST_F(PlotTest, PolygonRecordHoldsTheScaledPointsAndLeavesTheCallersArrays) {
  Oliplot_Open_Drawing(f, 0, 0, 10, 10, 2.0, kPi / 2, nullptr);
  Take();
  double x[3] = {1, 2, 1}, y[3] = {0, 0, 1};
  Oliplot_Write_Polygon(3, x, y);
  // Turned by -pi/2: (x, y) -> (y, -x); then times 2.
  const auto rec = Records(Bytes(), 18).at(0);
  ASSERT_EQ(rec.size(), 7u);
  EXPECT_EQ(rec[0], 3);
  EXPECT_NEAR(rec[1], 0, 1e-9);
  EXPECT_NEAR(rec[2], -2, 1e-9);
  EXPECT_NEAR(rec[3], 0, 1e-9);
  EXPECT_NEAR(rec[4], -4, 1e-9);
  EXPECT_NEAR(rec[5], 2, 1e-9);
  EXPECT_NEAR(rec[6], -2, 1e-9);
  EXPECT_EQ(x[1], 2.0);
  EXPECT_EQ(y[2], 1.0);
}

TEST_F(PlotTest, FilledCircleIs32PointsOfHalfTheDiameter) {
  Open(10, 10, 2.0);
  Oliplot_Fill_Circle(1, 1, 2);
  const auto rec = Records(Bytes(), 18).at(0);
  ASSERT_EQ(rec.size(), 65u);
  EXPECT_EQ(rec[0], 32);
  for (int k = 0; k < 32; ++k) {
    EXPECT_NEAR(rec[1 + 2 * k], 2 + 2 * std::cos(k * kPi / 16), 1e-6);
    EXPECT_NEAR(rec[2 + 2 * k], 2 + 2 * std::sin(k * kPi / 16), 1e-6);
  }
  EXPECT_EQ(Bytes().back(), '\n');
  EXPECT_NE(Bytes().substr(Bytes().size() - 2), " \n");
}

TEST_F(PlotTest, ArcStepsByItsSweepWithExactEnds) {
  double a[160];
  int n = Oliplot_Arc_Angles(0, 90, a, 160);
  ASSERT_EQ(n, 17);  // start, 15 inner multiples of pi/32, end
  EXPECT_EQ(a[0], 0.0);
  for (int k = 1; k < 16; ++k) EXPECT_EQ(a[k], k * kPi / 32);
  EXPECT_EQ(a[16], 90 * (kPi / 180));

  n = Oliplot_Arc_Angles(0, 270, a, 160);
  ASSERT_EQ(n, 25);  // inner multiples of pi/16 up to 23
  EXPECT_EQ(a[1], kPi / 16);
  EXPECT_EQ(a[24], 270 * (kPi / 180));

  // A start between steps: the chain begins there, inner points stay on the steps.
  n = Oliplot_Arc_Angles(10, 20, a, 160);
  EXPECT_EQ(a[0], 10 * (kPi / 180));
  EXPECT_EQ(a[1], kPi / 16);  // 11.25 degrees
  EXPECT_EQ(a[n - 1], 10 * (kPi / 180) + 20 * (kPi / 180));

  // The line records start and end exactly at the ends of the arc.
  Open();
  Oliplot_Arc(0, 0, 2, 0, 90);
  const auto lines = Records(Take(), 1);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines.front()[0], 1.0);
  EXPECT_EQ(lines.front()[1], 0.0);
  EXPECT_NEAR(lines.back()[2], 0.0, 1e-6);
  EXPECT_EQ(lines.back()[3], 1.0);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k][0], lines[k - 1][2]);
    EXPECT_EQ(lines[k][1], lines[k - 1][3]);
  }
}

TEST_F(PlotTest, NegativeStartDrawsTheSameChainAsItsPositiveTwin) {
  Open();
  Oliplot_Arc(1, 1, 3, -30, 100);
  const std::string negative = Take();
  Oliplot_Arc(1, 1, 3, 330, 100);
  EXPECT_EQ(negative, Bytes());
  EXPECT_GT(Count_Records(negative, 1), 0);
  // Starts and sweeps far beyond any turn still give a finite chain.
  double a[160];
  const int n = Oliplot_Arc_Angles(-1e22, 90, a, 160);
  ASSERT_GE(n, 2);
  EXPECT_GE(a[0], 0.0);
  EXPECT_LE(a[n - 1] - a[0], 2 * kPi);
  EXPECT_GE(Oliplot_Arc_Angles(10, -1e22, a, 160), 2);
}

TEST_F(PlotTest, FullCircleArcClosesOnItsStart) {
  Open();
  Oliplot_Arc(0, 0, 2, 0, 360);
  const auto lines = Records(Bytes(), 1);
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_NEAR(lines.back()[2], 1.0, 1e-12);
  EXPECT_NEAR(lines.back()[3], 0.0, 1e-12);
}

// The chords of an arc are gathered for one write: their records are the
// bytes " 1 %lf %lf %lf %lf" gives for the chord ends, in order, also where
// some numbers are too large for the fast digits (from 2^52 / 10^6 on) and
// the records between take the general road; what follows comes after.
TEST_F(PlotTest, ArcChordsAreTheRecordsOfTheirEndsInOrder) {
  struct Case {
    double x, y, d, start, sweep;
  };
  const Case cases[] = {{0, 0, 2, 0, 360},
                        {1.5, -2.25, 3, 330, 100},
                        {4503599627.0, 0, 2e3, 0, 360},  // x crosses 2^52 / 10^6
                        {-4503599627.0, 1e10, 1, 10, 20}};
  for (const Case& c : cases) {
    for (bool round : {false, true}) {
      Open();
      if (round)  // unturned and at scale 1 the same points
        Oliplot_Arc_Round(c.x, c.y, c.d, c.start, c.sweep);
      else
        Oliplot_Arc(c.x, c.y, c.d, c.start, c.sweep);
      Oliplot_Put_Pen(3);
      double a[160];
      const int n = Oliplot_Arc_Angles(c.start, c.sweep, a, 160);
      std::string expected;
      char line[200];
      for (int k = 1; k < n; ++k) {
        const double r = c.d / 2.0;
        std::snprintf(line, sizeof line, " 1  %lf %lf %lf %lf\n", c.x + r * std::cos(a[k - 1]),
                      c.y + r * std::sin(a[k - 1]), c.x + r * std::cos(a[k]),
                      c.y + r * std::sin(a[k]));
        expected += line;
      }
      EXPECT_EQ(Take(), expected + " 4 3\n") << c.x << " " << c.start << " " << round;
    }
  }
}

// The chain walk: every multiple from 0 on, each end test
// through the rounding.
int Plain_Arc_Angles(double start_deg, double sweep_deg, double* angles, int capacity) {
  const double step = sweep_deg > 180.0 ? kPi / 16.0 : kPi / 32.0;
  const int last_k = sweep_deg > 180.0 ? 64 : 128;
  const double two_pi = 2.0 * kPi, radians = kPi / 180.0;
  double a0 = start_deg * radians;
  double a1 = a0 + sweep_deg * radians;
  if (a0 < -1e6 * two_pi) a0 = std::fmod(a0, two_pi);
  if (a1 - a0 < -1e6 * two_pi) a1 = a0 + std::fmod(a1 - a0, two_pi);
  while (a0 < 0.0) a0 += two_pi;
  while (a1 < a0) a1 += two_pi;
  int n = 0;
  angles[n++] = a0;
  for (int k = 0; k < last_k && n < capacity - 1; ++k) {
    const double t = k * step;
    if (Round_To_Decimals(t - a1, 5) >= 0.0) break;
    if (t > a0) angles[n++] = t;
  }
  angles[n++] = a1;
  return n;
}

// The chain's angles are those of the walk over every multiple from 0 on,
// for starts and ends on the steps, a hair beside them, and far away, and
// for short capacities. Its points are the cosines and sines of those
// angles in drawings turned by different view angles one after the other.
TEST_F(PlotTest, ArcChainIsThePlainWalkOverItsAngles) {
  const double steps_deg[] = {0.0, 5.625, 11.25, 180.0, 354.375, 359.99999, 360.0, 720.0};
  const double nudges[] = {0.0, 1e-9, -1e-9, 2e-4, -2e-4, 0.3};
  const double sweeps[] = {0.0, 1e-7, 5.625, 90.0, 179.99, 180.0, 180.01, 270.0, 360.0,
                           -45.0, 1e9};
  for (double base : steps_deg)
    for (double nudge : nudges)
      for (double sweep : sweeps)
        for (int sign : {1, -1}) {
          const double start = sign * (base + nudge);
          for (int capacity : {160, 5, 2}) {
            double a[160], b[160];
            const int n = Oliplot_Arc_Angles(start, sweep, a, capacity);
            ASSERT_EQ(n, Plain_Arc_Angles(start, sweep, b, capacity)) << start << " " << sweep;
            for (int k = 0; k < n; ++k) ASSERT_EQ(a[k], b[k]) << start << " " << sweep << " " << k;
          }
        }
  // Points: turned by a view angle, scaled, as Oliplot_Line writes them.
  const double views[] = {0.0, kPi / 6.0, 0.0, -1.0};
  for (double view : views) {
    Oliplot_Open_Drawing(f, -5, -5, 5, 5, 2.5, view, nullptr);
    Take();
    const double c = std::cos(view), s = std::sin(view);
    for (double start : {0.0, 3.0, 95.625, 200.0})
      for (double sweep : {90.0, 200.0, 360.0}) {
        Oliplot_Reset_Extents();
        Oliplot_Arc(0.5, -0.25, 3.0, start, sweep);
        double a[160];
        const int n = Plain_Arc_Angles(start, sweep, a, 160);
        std::string expected;
        double px = 0, py = 0;
        double lo[2] = {1e100, 1e100}, hi[2] = {-1e100, -1e100};
        for (int k = 0; k < n; ++k) {
          const double x = 0.5 + 1.5 * std::cos(a[k]), y = -0.25 + 1.5 * std::sin(a[k]);
          lo[0] = std::min(lo[0], x), hi[0] = std::max(hi[0], x);
          lo[1] = std::min(lo[1], y), hi[1] = std::max(hi[1], y);
          const double qx = (c * x + s * y) * 2.5, qy = (c * y - s * x) * 2.5;
          if (k > 0) {
            char line[200];
            std::snprintf(line, sizeof line, " 1  %lf %lf %lf %lf\n", px, py, qx, qy);
            expected += line;
          }
          px = qx;
          py = qy;
        }
        EXPECT_EQ(Take(), expected) << view << " " << start << " " << sweep;
        double e[4];  // the extents are of the unturned points
        Oliplot_Get_Extents(&e[0], &e[1], &e[2], &e[3]);
        EXPECT_EQ(e[0], lo[0]);
        EXPECT_EQ(e[1], lo[1]);
        EXPECT_EQ(e[2], hi[0]);
        EXPECT_EQ(e[3], hi[1]);
      }
  }
}

// A polyline writes what its lines one by one write, closed or open, with
// numbers on both sides of the fast digits' limit, and the same extents.
TEST_F(PlotTest, PolylineIsItsLinesOneByOne) {
  const double x[] = {0, 2.5, 4503599627.0, 4503599628.0, -1e-7, 1e300};
  const double y[] = {0, -1.25, 3, 1e10, 0.0000005, -2};
  for (int n : {2, 3, 5, 6, -2, -4, -6, 1, 0, -1}) {
    Oliplot_Reset_State();
    Open();
    Oliplot_Polyline(n, x, y);
    double extents[4];
    Oliplot_Get_Extents(&extents[0], &extents[1], &extents[2], &extents[3]);
    const std::string whole = Take();
    Oliplot_Reset_State();
    Open();
    const int m = n >= 2 ? n : n <= -2 ? -n : 0;
    for (int i = 1; i < m; ++i) Oliplot_Line(x[i - 1], y[i - 1], x[i], y[i]);
    if (n >= 2) Oliplot_Line(x[0], y[0], x[m - 1], y[m - 1]);
    EXPECT_EQ(whole, Take()) << n;
    double again[4];
    Oliplot_Get_Extents(&again[0], &again[1], &again[2], &again[3]);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(extents[k], again[k]) << n;
    EXPECT_EQ(Count_Records(whole, 1), n >= 2 ? n : m > 0 ? m - 1 : 0);
  }
}

TEST_F(PlotTest, RectangleWithHoleWritesTheHoleOnlyStrictlyInside) {
  Open();
  Oliplot_Fill_Rectangle_With_Hole(0, 0, 10, 10, 8, 8, 2, 2);
  EXPECT_EQ(Take(), " 24  0.000000 0.000000 10.000000 10.000000\n 20  0\n"
                    " 24  2.000000 2.000000 8.000000 8.000000\n");
  Oliplot_Fill_Rectangle_With_Hole(0, 0, 10, 10, 0, 2, 8, 8);  // touches the edge
  EXPECT_EQ(Count_Records(Bytes(), 24), 1);
}

TEST_F(PlotTest, AreaWithHolesWritesOutlineBlankHolesAndCircles) {
  Open();
  const double x[4] = {0, 10, 10, 0}, y[4] = {0, 0, 10, 10};
  const int counts[1] = {3};
  const double hx[3] = {1, 2, 1}, hy[3] = {1, 1, 2};
  const double cx[1] = {5}, cy[1] = {5}, area[1] = {kPi};  // radius 1
  Oliplot_Fill_Area_With_Holes(4, x, y, 1, counts, hx, hy, 1, cx, cy, area);
  const auto polys = Records(Bytes(), 18);
  ASSERT_EQ(polys.size(), 3u);
  EXPECT_EQ(polys[0][0], 4);
  EXPECT_EQ(polys[1][0], 3);
  EXPECT_EQ(polys[2][0], 32);
  EXPECT_NEAR(polys[2][1], 6.0, 1e-6);
  EXPECT_EQ(Count_Records(Bytes(), 20), 1);
}

TEST_F(PlotTest, RingSectorSlotAndBandHaveTheirPointCounts) {
  Open();
  Oliplot_Fill_Ring(0, 0, 4, 2);
  Oliplot_Fill_Sector(0, 0, 2, 0, 90);
  Oliplot_Fill_Slot(0, 0, 4, 2);
  Oliplot_Band(0, 0, 4, 0, 2, 1);
  const auto polys = Records(Take(), 18);
  ASSERT_EQ(polys.size(), 4u);
  EXPECT_EQ(polys[0][0], 66);
  EXPECT_EQ(polys[0][1], polys[0][1 + 2 * 32]);  // the outer circle closes
  EXPECT_EQ(polys[1][0], 1 + 9);  // centre, start, 7 inner points at pi/16, end
  EXPECT_EQ(polys[2][0], 32);
  // The band: the segment widened by 1 to each side.
  EXPECT_EQ(polys[3], (std::vector<double>{4, 0, -1, 4, -1, 4, 1, 0, 1}));
  Oliplot_Slot(0, 0, 4, 2);
  EXPECT_EQ(Count_Records(Bytes(), 1), 34);
}

TEST_F(PlotTest, BoxedAndCircledLabelsWrapThemselves) {
  Open();
  Oliplot_Boxed_Text(5, 5, 0.5, "AB");
  const std::string boxed = Take();
  const auto lines = Lines(boxed);
  EXPECT_EQ(lines.at(0), " 13 0.500000");
  EXPECT_EQ(lines.at(1), " 30");
  EXPECT_EQ(lines.back(), " 31");
  // Half height 0.4, half width 0.4 * 2 * 0.8.
  EXPECT_EQ(Records(boxed, 24).at(0), (std::vector<double>{4.36, 4.6, 5.64, 5.4}));
  EXPECT_EQ(Count_Records(boxed, 1), 4);
  Oliplot_Circled_Number(0, 0, 1, 1, 7);
  const std::string circled = Bytes();
  EXPECT_EQ(Lines(circled).at(0), " 30");
  EXPECT_EQ(Count_Records(circled, 18), 1);
  EXPECT_EQ(Record_Texts(circled, 10).at(0), "7");
}

TEST_F(PlotTest, PlotViewGetsLinesButNoAreasWhileTheFillingIsOff) {
  Open();
  FILE* plot = std::tmpfile();
  Duvirudo_Open_Colour(plot, 0, 0, 10, 10, 1.0, 0.0, "T");
  const long header = std::ftell(plot);
  Duvirudo_Set_Filling(-1);
  Oliplot_Fill_Rectangle(0, 0, 1, 1);
  Oliplot_Fill_Circle(0, 0, 1);
  const double x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
  Oliplot_Fill_Polygon(3, x, y);
  Oliplot_Line(0, 0, 1, 1);
  const std::string all = Test_Stream_All(plot);
  const std::string entities = all.substr(header);
  EXPECT_EQ(entities.find("-area"), std::string::npos);
  EXPECT_NE(entities.find("-line @1 ( @1 0.000000 0.000000 ) #2 0 0 1 0.0\n-point @2 1.000000 1.000000\n"),
            std::string::npos);
  // Polylines and arcs give the plot view a line per chord.
  auto count_lines = [&](const std::string& text) {
    int lines = 0;
    for (std::size_t at = text.find("-line @"); at != std::string::npos;
         at = text.find("-line @", at + 1))
      ++lines;
    return lines;
  };
  const int before = count_lines(Test_Stream_All(plot));
  Oliplot_Polyline(3, x, y);
  Oliplot_Polyline(-3, x, y);
  Oliplot_Arc(0, 0, 2, 0, 90);
  EXPECT_EQ(count_lines(Test_Stream_All(plot)) - before, 3 + 2 + 16);
  Oliplot_State().plot_stream = nullptr;
  std::fclose(plot);
}


TEST_F(PlotTest, FillPatternSheetShowsEveryCodeInItsCell) {
  Oliplot_Write_Fill_Pattern_Sheet(f);
  const std::string b = Bytes();
  EXPECT_NE(b.find("Auswahl an F\x81llmustern zur Schichtdarstelllung im Ausdruck:"), std::string::npos);
  EXPECT_NE(b.find("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 15.000000 26.000000 0.000000\n"),
            std::string::npos);
  EXPECT_EQ(Count_Records(b, 24), 2 * 65);
  const auto labels = Record_Texts(b, 9);
  ASSERT_EQ(labels.size(), 65u);
  EXPECT_EQ(labels.back(), "64");
  // Six cells a row: pattern 6 starts the second row.
  EXPECT_EQ(Records(b, 9).at(6), (std::vector<double>{1.25, 3, 1.25, 3, 210}));
  EXPECT_EQ(Lines(b).back(), " -1");
  EXPECT_EQ(Records(b, 20).at(2), (std::vector<double>{1}));
}

}  // namespace
