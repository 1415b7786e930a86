// Points and polygons in the plane: angles, the segment frame with its fixed
// cosines for vertical directions, points along and beside segments,
// orientation and the frame transforms.
#include "geometry/points.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "base/utl.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Geo2dAngles, LineAndDirectionAngles) {
  struct Case {
    double x1, y1, x2, y2, line, direction;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1.5 * kPi, 1.5 * kPi},          // equal points: downwards
      {0, 0, 1, 0, 0, 0},                          //
      {0, 0, -1, 0.000001, kPi - 0.000001, kPi},    // dy counts as zero
      {0, 0, 1, -1, -kPi / 4, 1.75 * kPi},         //
      {0, 0, -1, 1, 0.75 * kPi, 0.75 * kPi},       //
      {0, 0, 0.000004, 1, kPi / 2, kPi / 2},       // dx counts as zero
      {0, 0, -0.000004, -1, 1.5 * kPi, 1.5 * kPi}, //
      {2, 1, 1, 0, 1.25 * kPi, 1.25 * kPi},        // x1 > x2 adds pi
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x2 << ", " << c.y2);
    EXPECT_NEAR(Geo2d_Calc_Line_Angle(c.x1, c.y1, c.x2, c.y2), c.line, 1e-12);
    EXPECT_NEAR(Geo2d_Calc_Direction_Angle(c.x1, c.y1, c.x2, c.y2), c.direction, 1e-12);
  }
}

TEST(Geo2dAngles, VerticalFrameUsesTheFixedCosines) {
  const Geo2d_Frame up = Geo2d_Segment_Frame(3, 0, 3, 5);
  EXPECT_EQ(up.c, 6.123233995736766e-17);
  EXPECT_EQ(up.s, 1.0);
  const Geo2d_Frame down = Geo2d_Segment_Frame(3, 5, 3.000009, 0);
  EXPECT_EQ(down.c, -1.8369701987210297e-16);
  EXPECT_EQ(down.s, -1.0);
  const Geo2d_Frame same = Geo2d_Segment_Frame(1, 1, 1, 1);
  EXPECT_EQ(same.c, Geo2d_Cos_Down);

  // The fixed cosine reaches the results instead of an exact zero.
  double x, y;
  Geo2d_Calc_Point_On_Line(0, 0, 0, 1, 2, 0, &x, &y);
  EXPECT_EQ(x, 2 * 6.123233995736766e-17);
  EXPECT_EQ(y, 2.0);
  // A point on a vertical line: distance 7 * cos(pi/2), zero within rounding.
  EXPECT_EQ(Geo2d_Calc_Point_Line_Distance(5, 3, 5, 0, 5, 10), 7 * 6.123233995736766e-17);
}

TEST(Geo2dAngles, VectorAngleClampsTheCosine) {
  EXPECT_NEAR(Geo2d_Calc_Vector_Angle(0, 0, 1, 0, 5, 5, 5, 7), kPi / 2, 1e-15);
  EXPECT_NEAR(Geo2d_Calc_Vector_Angle(0, 0, 1, 1, 0, 0, -2, -2), kPi, 1e-15);
  EXPECT_NEAR(Geo2d_Calc_Vector_Angle(0, 0, 1, 0, 0, 0, 1, 1), kPi / 4, 1e-15);
  // For these parallel vectors the raw quotient is 1.0000000000000002: the
  // root of 1 - c^2 would be NaN without the clamp.
  EXPECT_EQ(Geo2d_Calc_Vector_Angle(0, 0, 0.1, 0.7, 0, 0, 0.1 * 3, 0.7 * 3), 0.0);
  EXPECT_EQ(Geo2d_Calc_Vector_Angle(0, 0, 0.1, 0.7, 0, 0, -0.1 * 3, -0.7 * 3), kPi);
}

TEST(Geo2dAngles, MeanAngles) {
  EXPECT_DOUBLE_EQ(Geo2d_Calc_Mean_Angle(40, 40), 40);
  EXPECT_DOUBLE_EQ(Geo2d_Calc_Mean_Angle(350, 10), 0);
  EXPECT_DOUBLE_EQ(Geo2d_Calc_Mean_Angle(10, 350), 0);
  EXPECT_DOUBLE_EQ(Geo2d_Calc_Mean_Angle(10, 50), 30);
  EXPECT_DOUBLE_EQ(Geo2d_Calc_Mean_Angle(-90, 0), 315);  // 270 and 0 meet at 315
  EXPECT_DOUBLE_EQ(Geo2d_Calc_Mean_Angle(-0.0004, 90), 44.9998);  // -0.0004 rounds to 0

  // In degrees through radians: the plain average.
  EXPECT_NEAR(Geo2d_Calc_Mean_Angle_Deg(10, 20), 15, 1e-12);
  EXPECT_NEAR(Geo2d_Calc_Mean_Angle_Deg(350, 10), 180, 1e-12);
  EXPECT_NEAR(Geo2d_Calc_Mean_Angle_Deg(-10, 20), 5, 1e-9);
  EXPECT_NEAR(Geo2d_Calc_Mean_Angle_Deg(-20, 10), -5, 1e-9);
  EXPECT_NEAR(Geo2d_Calc_Mean_Angle_Deg(-10, -20), -15, 1e-9);
  EXPECT_NEAR(Geo2d_Calc_Mean_Angle_Deg(-400, 10), -195, 1e-9);
}

TEST(Geo2dAngles, NormalizeAngle) {
  EXPECT_DOUBLE_EQ(Geo2d_Normalize_Angle(-kPi / 2), 1.5 * kPi);
  EXPECT_DOUBLE_EQ(Geo2d_Normalize_Angle(-4 * kPi - 0.1), 2 * kPi - 0.1);
  EXPECT_EQ(Geo2d_Normalize_Angle(-0.00004), -0.00004);  // rounds to 0 at 4 decimals
  EXPECT_EQ(Geo2d_Normalize_Angle(7.0), 7.0);
  const double far = Geo2d_Normalize_Angle(-1e300);  // ends, in [0, 2 pi)
  EXPECT_GE(far, 0.0);
  EXPECT_LT(far, 2 * kPi);
}

TEST(Geo2dSegments, PointsAlongASegment) {
  double x, y;
  Geo2d_Calc_Point_On_Line(0, 0, 3, 4, 5, 0, &x, &y);
  EXPECT_NEAR(x, 3, 1e-12);
  EXPECT_NEAR(y, 4, 1e-12);
  Geo2d_Calc_Point_On_Line(0, 0, 3, 4, 5, 1, &x, &y);
  EXPECT_NEAR(x, 6, 1e-12);
  EXPECT_NEAR(y, 8, 1e-12);
  Geo2d_Calc_Point_On_Line(2, 1, 0, 1, 1, 0, &x, &y);  // leftwards
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);

  struct Case {
    double d, x, y;
    int beyond;
  };
  const Case cases[] = {{0, 2, 0, 0}, {0.5, 0.5, 0, 0}, {-0.5, 1.5, 0, 0},
                        {2, 2, 0, 0}, {3, 3, 0, 1},     {-3, -1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(Geo2d_Calc_Point_From_Segment_End(0, 0, 2, 0, c.d, &x, &y), c.beyond);
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
}

TEST(Geo2dSegments, OffsetProjectDistanceMirror) {
  double x1 = 0, y1 = 0, x2 = 2, y2 = 0;
  Geo2d_Offset_Segment(&x1, &y1, &x2, &y2, 1);  // left of rightwards is up
  EXPECT_NEAR(y1, 1, 1e-12);
  EXPECT_NEAR(y2, 1, 1e-12);
  EXPECT_NEAR(x1, 0, 1e-12);
  EXPECT_NEAR(x2, 2, 1e-12);
  x1 = 0, y1 = 0, x2 = 0, y2 = 2;
  Geo2d_Offset_Segment(&x1, &y1, &x2, &y2, 1);  // left of upwards is -x
  EXPECT_NEAR(x1, -1, 1e-12);
  EXPECT_NEAR(x2, -1, 1e-12);
  EXPECT_NEAR(y1, 0, 1e-12);
  EXPECT_NEAR(y2, 2, 1e-12);
  x1 = 0, y1 = 0, x2 = 2, y2 = 0;
  Geo2d_Offset_Segment(&x1, &y1, &x2, &y2, -0.5);
  EXPECT_NEAR(y1, -0.5, 1e-12);

  double px[] = {1, 3, 2}, py[] = {5, -2, 0};
  Geo2d_Project_Points_On_Line(2, px, py, 0, 0, 1, 0);
  EXPECT_NEAR(px[0], 1, 1e-12);
  EXPECT_NEAR(py[0], 0, 1e-12);
  EXPECT_NEAR(px[1], 3, 1e-12);
  EXPECT_NEAR(py[1], 0, 1e-12);
  Geo2d_Project_Points_On_Line(1, px + 2, py + 2, 0, 0, 1, 1);  // (2, 0) onto y = x
  EXPECT_NEAR(px[2], 1, 1e-12);
  EXPECT_NEAR(py[2], 1, 1e-12);

  EXPECT_NEAR(Geo2d_Calc_Point_Line_Distance(0, 1, 0, 0, 2, 2), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(Geo2d_Calc_Point_Line_Distance(4, -3, -1, -1, 7, -1), 2, 1e-12);
  EXPECT_EQ(Geo2d_Mirror_Value(3, 5), 7);
}

TEST(Geo2dPolygons, WidthInDirection) {
  const double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1};
  EXPECT_NEAR(Geo2d_Calc_Width_In_Direction(4, x, y, kPi / 4), std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(Geo2d_Calc_Width_In_Direction(4, x, y, 0), 1, 1e-12);
  EXPECT_EQ(Geo2d_Calc_Width_In_Direction(0, x, y, 0), 2e100);
}

TEST(Geo2dPolygons, SetOrientation) {
  const int before = Utl_Get_Alloc_Count();
  double x[] = {0, 0, 1, 1}, y[] = {0, 1, 1, 0};  // clockwise
  Geo2d_Set_Orientation(4, x, y, 0);               // already clockwise
  EXPECT_EQ(x[1], 0);
  EXPECT_EQ(y[1], 1);
  Geo2d_Set_Orientation(4, x, y, 1);
  const double ex[] = {1, 1, 0, 0}, ey[] = {0, 1, 1, 0};  // vertex n-1 is now vertex 0
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(x[i], ex[i]);
    EXPECT_EQ(y[i], ey[i]);
  }
  EXPECT_EQ(Utl_Get_Alloc_Count(), before);

  double lx[] = {0, 1, 2}, ly[] = {0, 1, 2};  // degenerate: left as given
  for (int ccw : {0, 1}) {
    Geo2d_Set_Orientation(3, lx, ly, ccw);
    EXPECT_EQ(lx[0], 0);
    EXPECT_EQ(lx[2], 2);
  }
}

TEST(Geo2dFrames, LocalCoordinatesByHand) {
  // Origin (1, 2), turned by 90 degrees, scale 2: (1, 3) lies one unit up,
  // which is the local x axis.
  double x[] = {1, 0}, y[] = {3, 2};
  Geo2d_To_Local_Coords(x, y, 2, 1, 2, kPi / 2, 2);
  EXPECT_NEAR(x[0], 2, 1e-12);
  EXPECT_NEAR(y[0], 0, 1e-12);
  EXPECT_NEAR(x[1], 0, 1e-12);
  EXPECT_NEAR(y[1], 2, 1e-12);  // one unit left is local +y
}

TEST(Geo2dFrames, GlobalUndoesLocal) {
  const std::vector<double> x0 = {0, 2.5, -1, 7.25, 3}, y0 = {0, 1, -4, 0.5, 9};
  struct Frame {
    double x0, y0, angle, scale;
  };
  const Frame frames[] = {{0, 0, 0, 1}, {1.5, -2, 0.7, 3}, {-3, 4, -2.2, 0.01}, {10, 10, kPi, -2}};
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.angle);
    std::vector<double> x = x0, y = y0;
    Geo2d_To_Local_Coords(x.data(), y.data(), 5, f.x0, f.y0, f.angle, f.scale);
    Geo2d_To_Global_Coords(x.data(), y.data(), 5, f.x0, f.y0, f.angle, f.scale);
    for (int i = 0; i < 5; i++) {
      EXPECT_NEAR(x[i], x0[i], 1e-12);
      EXPECT_NEAR(y[i], y0[i], 1e-12);
    }
  }
  double x[] = {5}, y[] = {6};
  Geo2d_To_Local_Coords(x, y, 0, 1, 1, 1, 2);  // n = 0 does nothing
  EXPECT_EQ(x[0], 5);
}

TEST(Geo2dFrames, PixelsRoundHalfAwayFromZero) {
  double x[] = {-2.5, 2.5, 1.49, -1.49}, y[] = {0.5, -0.5, 0, 0};
  int ix[4], iy[4];
  Geo2d_To_Local_Pixels(x, y, 4, 0, 0, 0, 1, ix, iy);
  EXPECT_EQ(ix[0], -3);
  EXPECT_EQ(ix[1], 3);
  EXPECT_EQ(ix[2], 1);
  EXPECT_EQ(ix[3], -1);
  EXPECT_EQ(iy[0], 1);
  EXPECT_EQ(iy[1], -1);
}

TEST(Geo2dFrames, FlipYKeepsCounterclockwise) {
  const double x[] = {0, 1, 0}, y[] = {0, 0, 1};
  double xo[3], yo[3];
  Geo2d_Flip_Y(3, x, y, 10, xo, yo);
  // Flipped (0,10), (1,10), (0,9) runs clockwise and is reversed.
  const double ex[] = {0, 1, 0}, ey[] = {9, 10, 10};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(xo[i], ex[i]);
    EXPECT_EQ(yo[i], ey[i]);
  }
}

}  // namespace

namespace {

std::uint64_t Bits(double v) {
  return std::bit_cast<std::uint64_t>(v);
}

// The kept values are the library's own, bit for bit, however the angles
// come: repeated, in changing order, neighbours one ulp apart, both zeros,
// far out and not finite, and more angles than the table has slots (so that
// slots are taken over and asked again).
TEST(Geo2dAngles, SinCosKeptValuesAreTheLibrarys) {
  std::vector<double> angles = {0.0, -0.0, kPi / 2, -kPi / 2, kPi, 1.5 * kPi, 2 * kPi, 1e-300,
                                5e-324, 1e22, -1e22, 1.7976931348623157e308,
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                std::bit_cast<double>(~std::uint64_t{0})};  // the NaN never kept
  for (int k = 0; k < 64; ++k) {
    const double a = -kPi + k * kPi / 32.0;
    angles.push_back(a);
    angles.push_back(std::nextafter(a, 10.0));
    angles.push_back(std::nextafter(a, -10.0));
  }
  for (int k = 0; k < 500; ++k) angles.push_back(std::sin(k * 1.37) * 40.0);
  double (*volatile sin_fn)(double) = [](double v) { return std::sin(v); };
  double (*volatile cos_fn)(double) = [](double v) { return std::cos(v); };
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < angles.size(); ++i) {
      // Forwards, backwards and strided: every slot is met cold and warm.
      const std::size_t j = round == 0   ? i
                            : round == 1 ? angles.size() - 1 - i
                                         : (i * 7) % angles.size();
      const double a = angles[j];
      double s = 0.0, c = 0.0;
      Geo2d_Sin_Cos(a, &s, &c);
      // Through pointers the compiler cannot see into, so that it does not
      // fuse the two calls into one sincos: the plain sin and cos.
      const double want_s = sin_fn(a), want_c = cos_fn(a);
      if (std::isnan(want_s)) {
        EXPECT_TRUE(std::isnan(s) && std::isnan(c)) << a;
        continue;
      }
      EXPECT_EQ(Bits(s), Bits(want_s)) << std::hexfloat << a;
      EXPECT_EQ(Bits(c), Bits(want_c)) << std::hexfloat << a;
    }
  }
}

// The remainder of a turn against std::fmod over neighbours of the whole
// turns (where the shortcut hands over), zeros, extremes and a spread.
TEST(Geo2dTurnRemainder, MatchesFmodBitForBit) {
  const double turn = 2.0 * std::numbers::pi;
  std::vector<double> values = {0.0, -0.0, 5e-324, 1e22, -1e22, 1.7976931348623157e308,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  for (double whole : {0.5 * turn, turn, 2.0 * turn, 3.0 * turn}) {
    for (double sign : {1.0, -1.0}) {
      double up = sign * whole, down = sign * whole;
      for (int k = 0; k < 40; ++k) {
        values.push_back(up);
        values.push_back(down);
        up = std::nextafter(up, 1e300);
        down = std::nextafter(down, -1e300);
      }
    }
  }
  for (int k = -2000; k <= 2000; ++k) values.push_back(k * 0.0137 - std::sin(k) * 1e-3);
  for (double a : values) {
    EXPECT_EQ(Bits(Geo2d_Turn_Remainder(a)), Bits(std::fmod(a, turn))) << std::hexfloat << a;
  }
  EXPECT_TRUE(std::isnan(Geo2d_Turn_Remainder(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
