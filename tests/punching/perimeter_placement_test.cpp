// Loaded area, free edges, openings and depth of a pass, and the footing
// checks of a perimeter.
#include <gtest/gtest.h>

#include <cmath>

#include "base/polygon_values.h"
#include "frame/load_lengths.h"
#include "perimeter_fixture.h"
#include "punching/din_resistance.h"
#include "punching/din_results.h"
#include "punching/perimeter_placement.h"
#include "punching/perimeter_props.h"
#include "punching/workspace.h"

namespace {

class PlacementTest : public PerimeterTest {
 protected:
  void Haunch(int kind, int shape, double h_h, double l_h) {
    input.haunch_kind = kind;
    input.haunch_shape = shape;
    input.haunch_value = h_h;
    input.haunch_length = l_h;
  }
  void Inner_Pass() {
    Dst_Get_EC_Pass_State().haunch_mode = 1;
    Dst_Get_EC_Pass_State().outer_pass = 0;
  }
  void Outer_Pass() {
    Dst_Get_EC_Pass_State().haunch_mode = 1;
    Dst_Get_EC_Pass_State().outer_pass = 1;
  }
  void Opening(int form, double x, double y, double d1, double d2) {
    input.openings.push_back(Dst_Opening{form, x, y, d1, d2});
  }
};

// One workspace through the asks of a run and of the next: the perimeter at
// the same a asked after the depth, the column or the pass changed is that
// of the new input, of length 2 (b + h) + 2 pi a about the b x h rectangle
// (outside the haunch about its 1.0 x 1.0 outline, at the mean depth), and
// the first one asked again is what it was, bit for bit.
TEST_F(PlacementTest, WorkspaceGivesEachInputItsOwnPerimeter) {
  Haunch(1, 0, 0.1, 0.3);
  const double a = 0.4;
  struct Ask {
    const char* what;
    double b, h, d;
    bool outer;
    double length, depth;
  };
  const Ask asks[] = {
      {"d = 0.20", 0.4, 0.4, 0.20, false, 4 * 0.4 + 2 * kPi * a, 0.20},
      {"d = 0.25", 0.4, 0.4, 0.25, false, 4 * 0.4 + 2 * kPi * a, 0.25},
      {"column 0.6 wide", 0.6, 0.4, 0.25, false, 2 * (0.6 + 0.4) + 2 * kPi * a, 0.25},
      {"column 0.5 deep", 0.6, 0.5, 0.25, false, 2 * (0.6 + 0.5) + 2 * kPi * a, 0.25},
      {"outside the haunch", 0.4, 0.4, 0.20, true, 4 * 1.0 + 2 * kPi * a, 0.20},
      {"d = 0.20 again", 0.4, 0.4, 0.20, false, 4 * 0.4 + 2 * kPi * a, 0.20},
  };
  Dst_Workspace ws;
  std::vector<std::unique_ptr<Rs_Contour>> got;
  for (const Ask& k : asks) {
    SCOPED_TRACE(k.what);
    Column(k.b, k.h, 0.2);
    Dst_Reset_EC_Pass_State();
    if (k.outer) Outer_Pass();
    got.push_back(Dst_Build_Perimeter(&input, DST_WITH_EDGES, a, k.d, &ws));
    ASSERT_NE(got.back(), nullptr);
    EXPECT_NEAR(got.back()->length, k.length, 1e-9);
    EXPECT_EQ(got.back()->depth, k.depth);
    // The same without a workspace.
    const auto alone = Dst_Build_Perimeter(&input, DST_WITH_EDGES, a, k.d);
    EXPECT_EQ(got.back()->length, alone->length);
    EXPECT_EQ(got.back()->effective_length, alone->effective_length);
    EXPECT_EQ(got.back()->area, alone->area);
  }
  EXPECT_EQ(got.back()->effective_length, got.front()->effective_length);
  EXPECT_EQ(got.back()->area, got.front()->area);
}

TEST_F(PlacementTest, DepthAtDistance) {
  Column(0.4, 0.4, 0.2);
  Haunch(1, 1, 0.10, 0.50);
  EXPECT_DOUBLE_EQ(Dst_Depth_At_Distance(&input, 0.2), 0.2);  // not in a haunch pass
  Inner_Pass();
  EXPECT_NEAR(Dst_Depth_At_Distance(&input, 0.2), 0.26, 1e-12);  // sloped: d + 0.1 (1 - 0.4)
  EXPECT_DOUBLE_EQ(Dst_Depth_At_Distance(&input, 0.5), 0.2);
  EXPECT_DOUBLE_EQ(Dst_Depth_At_Distance(&input, 0.7), 0.2);
  input.haunch_shape = 0;  // stepped
  EXPECT_NEAR(Dst_Depth_At_Distance(&input, 0.2), 0.3, 1e-12);
  EXPECT_NEAR(Dst_Depth_At_Distance(&input, 0.498), 0.3, 1e-12);
  EXPECT_DOUBLE_EQ(Dst_Depth_At_Distance(&input, 0.4999), 0.2);  // equal to l_H at 3 decimals
  Outer_Pass();
  EXPECT_DOUBLE_EQ(Dst_Depth_At_Distance(&input, 0.2), 0.2);
}

// A section at, before and past the end of a stepped haunch (l_H = 0.5,
// d = 0.2, h_H = 0.1) takes the same depth under both norms: the haunch's
// before its end, the slab's at it (compared at whole millimetres) and
// beyond it.
TEST_F(PlacementTest, DepthAtAStepHaunchEndIsOneRuleForBothNorms) {
  Column(0.4, 0.4, 0.2);
  Haunch(1, 0, 0.10, 0.50);
  Inner_Pass();
  Dst_DIN_Load_Area s{};
  s.d_m = 0.2;
  s.h_h = 0.1;
  s.l_hx = s.l_hy = 0.5;
  const struct {
    double a, depth;
  } cases[] = {{0.3, 0.3}, {0.498, 0.3}, {0.4994, 0.3}, {0.4996, 0.2},
               {0.5, 0.2}, {0.5004, 0.2}, {0.502, 0.2}, {0.7, 0.2}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Dst_Depth_At_Distance(&input, c.a), c.depth, 1e-12) << "EC " << c.a;
    EXPECT_NEAR(Dst_DIN_Depth_At(s, c.a), c.depth, 1e-12) << "DIN " << c.a;
  }
}

// The section of the check inside a haunch (d = 0.2, h_H = 0.1, d_H = 0.3):
// at 2 d_H = 0.6 m with the depth the slab has there; at 1.5 d_H with d_H
// where the haunch is long after NCI zu 6.4.2 (8).
TEST_F(PlacementTest, InnerCheckSection) {
  Column(0.4, 0.4, 0.2);
  Inner_Pass();
  const struct {
    const char* what;
    int shape;
    double l_h, depth;
  } cases[] = {
      {"stepped, section inside", 0, 0.80, 0.30},
      {"stepped, section beyond", 0, 0.50, 0.20},
      {"stepped, section at the end", 0, 0.60, 0.20},
      // 0.2 + 0.1 (1 - 0.6/0.8) = 0.225
      {"sloped, section inside", 1, 0.80, 0.225},
      {"sloped, section beyond", 1, 0.50, 0.20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Haunch(1, c.shape, 0.10, c.l_h);
    const Dst_Inner_Section s = Dst_Inner_Check_Section(&input);
    EXPECT_NEAR(s.distance, 0.6, 1e-12);
    EXPECT_NEAR(s.depth, c.depth, 1e-12);
  }
  Haunch(1, 1, 0.10, 0.18);
  Dst_Get_EC_Pass_State().long_haunch = 1;
  const Dst_Inner_Section s = Dst_Inner_Check_Section(&input);
  EXPECT_NEAR(s.distance, 0.45, 1e-12);
  EXPECT_NEAR(s.depth, 0.30, 1e-12);
  Dst_Get_EC_Pass_State().long_haunch = 0;
}

TEST_F(PlacementTest, HaunchOutline) {
  Column(0.4, 0.6);
  std::vector<double> x{9.0}, y{9.0};
  Haunch(1, 0, 0.1, 0.3);
  EXPECT_EQ(Dst_Haunch_Outline(&input, &x, &y), 0);  // no haunch mode
  EXPECT_EQ(x.size(), 1u);
  Outer_Pass();
  ASSERT_EQ(Dst_Haunch_Outline(&input, &x, &y), 4);
  EXPECT_NEAR(x[1] - x[0], 1.0, 1e-12);
  EXPECT_NEAR(y[2] - y[1], 1.2, 1e-12);
  input.haunch_kind = 2;  // circle of diameter (b + h)/2 + 2 l_H = 1.1
  ASSERT_EQ(Dst_Haunch_Outline(&input, &x, &y), 32);
  EXPECT_NEAR(Calc_Polygon_Area(32, x.data(), y.data()), kPi * 0.55 * 0.55, 1e-9);
  input.haunch_kind = 3;  // the column widened
  ASSERT_EQ(Dst_Haunch_Outline(&input, &x, &y), 4);
  EXPECT_NEAR(Calc_Polygon_Area(4, x.data(), y.data()), 1.0 * 1.2, 1e-9);
}

TEST_F(PlacementTest, OuterPassBuildsAroundTheHaunch) {
  Column(0.4, 0.4, 0.2);
  Haunch(1, 0, 0.1, 0.3);
  Outer_Pass();
  auto c = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.3);
  ASSERT_NE(c, nullptr);
  // The haunch outline 1.0 x 1.0 is large against d = 0.2 (u0 = 4.0 > 12d):
  // of each side only b1/2 = 0.3 next to each corner counts.
  EXPECT_NEAR(c->length, 4 * 1.0 + 2 * kPi * 0.4, 1e-9);
  EXPECT_NEAR(c->effective_length, 4 * 0.6 + 2 * kPi * 0.4, 1e-9);
  EXPECT_DOUBLE_EQ(c->depth, 0.2);  // the mean effective depth
}

TEST_F(PlacementTest, OpeningsWithinSixD) {
  // d = 0.2: 6d = 1.2 m from the column face at x = 0.2.
  Column(0.4, 0.4, 0.2);
  Opening(1, 0.2 + 1.2 + 0.1, 0.0, 0.2, 0.2);          // exactly 6d
  Opening(1, 0.2 + 1.201 + 0.1, 0.0, 0.2, 0.2);        // 1 mm beyond
  Opening(2, 0.0, -(0.2 + 1.2 + 0.26), 0.5, 0.0);      // a circle beyond: its 32-gon at 1.2096
  Opening(2, 0.0, 0.2 + 1.0 + 0.25, 0.5, 0.0);         // a circle within: at 0.9996
  // Far along the line of the column's top side: near that line, far from
  // the column.
  Opening(1, 5.0, 0.3, 0.2, 0.2);
  const std::vector<Rs_Polygon> kept = Dst_Openings_Within_Reach(&input);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_NEAR(kept[0].x[0], 1.4, 1e-12);
  EXPECT_EQ(kept[1].count(), 32);

  // The reach grows with the haunch in the inner pass.
  Haunch(1, 0, 0.1, 0.3);
  Inner_Pass();
  EXPECT_EQ(Dst_Openings_Within_Reach(&input).size(), 4u);  // 6 x 0.3 = 1.8
}

TEST_F(PlacementTest, EdgeDistances) {
  Column(0.4, 0.4);
  double lo, hi;
  Dst_Calc_Edge_Distances(&input, &lo, &hi);  // no slab polygon
  EXPECT_EQ(lo, 1e100);
  EXPECT_EQ(hi, 0.0);
  Slab(-1.25, -1.0, 1.25, 1.5, 2);
  Dst_Calc_Edge_Distances(&input, &lo, &hi);
  EXPECT_NEAR(lo, 0.8, 1e-12);
  EXPECT_NEAR(hi, 1.7, 1e-12);
  // A wall end on a slab other than a footing: max(10 d, 100).
  input.slab_kind = 1;
  input.column_kind = 2;
  Dst_Calc_Edge_Distances(&input, &lo, nullptr);
  EXPECT_EQ(lo, 100.0);
}

// A wall on a footing stands at the distances of the loaded area its
// perimeters are built round, from the footing's sides in front of its
// walls; the sides behind (in -x of a wall end, in -x and -y of a corner)
// are never met and count for nothing.
TEST_F(PlacementTest, WallOnFootingEdgeDistances) {
  const struct {
    const char* what;
    int kind;
    double b, h, d;
    double x1, y1, x2, y2;  // the footing
    double smallest, largest;
  } cases[] = {
      // a1 = min(0.50, 2.70 - 0.25)/2 = 0.25 at the end of the piece, x = 0.35 .. 0.60: the
      // side x = 0.75 at 0.15 and 0.40, the sides y = -+1.125 at 1.0 and 1.25 (the side
      // x = -0.75 behind would give 1.35).
      {"wall end", 2, 1.20, 0.25, 0.45, -0.75, -1.125, 0.75, 1.125, 0.15, 1.25},
      // The square 1.5 0.52 = 0.78 about the origin: the side x = 1.55 at 1.16 and 1.94, the
      // side y = 1.2 at 0.81 and 1.59 (the side x = -0.6 behind would give 0.21).
      {"wall corner", 3, 1.00, 0.30, 0.52, -0.60, -1.20, 1.55, 1.20, 0.81, 1.94},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Slab(c.x1, c.y1, c.x2, c.y2, 2);
    input.depth = input.depth_1 = input.depth_2 = c.d;
    Dst_Set_Column_Shape(c.kind, 0.0, 0.0, c.b, c.h, &input);
    double lo, hi;
    Dst_Calc_Edge_Distances(&input, &lo, &hi);
    EXPECT_NEAR(lo, c.smallest, 1e-12);
    EXPECT_NEAR(hi, c.largest, 1e-12);
  }
  // The wall end's perimeters: at 0.3 d on the footing; at 1.0 d through
  // the side in front of it; at 1.3 m beyond every side in front.
  Slab(-0.75, -1.125, 0.75, 1.125, 2);
  input.depth = input.depth_1 = input.depth_2 = 0.45;
  Dst_Set_Column_Shape(2, 0.0, 0.0, 1.20, 0.25, &input);
  auto at = [&](double a) { return Dst_Build_Perimeter(&input, DST_WITH_EDGES, a, 0.45); };
  EXPECT_EQ(Dst_Perimeter_In_Footing(&input, at(0.135).get()), 0);
  EXPECT_EQ(Dst_Perimeter_In_Footing(&input, at(0.45).get()), 1);
  EXPECT_EQ(Dst_Perimeter_In_Footing(&input, at(1.3).get()), 2);
}

// A wall end's footing has no free edge in x (behind the loaded end is the
// wall, in front a side tested as a centred footing's is), whatever it
// holds behind the wall; in y its sides are compared about the wall's axis.
TEST_F(PlacementTest, WallEndFootingEdges) {
  input.depth = 0.45;
  const struct {
    double cy;              // the wall's axis
    double x1, y1, x2, y2;  // the footing
    std::vector<double> ex, ey;
  } cases[] = {
      // Farther behind the wall than in front of it.
      {0.0, -3.0, -1.125, 0.75, 1.125, {0.35, 999, 999, 0.35}, {-999, -999, 999, 999}},
      // Centred on a wall off the origin in y.
      {0.2, -0.75, -0.925, 0.75, 1.325, {0.35, 999, 999, 0.35}, {-999, -999, 999, 999}},
      // Nearer in -y.
      {0.0, -0.75, -0.5, 0.75, 1.125, {0.35, 999, 999, 0.35}, {-0.5, -0.5, 999, 999}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cy);
    Slab(c.x1, c.y1, c.x2, c.y2, 2);
    Dst_Set_Column_Shape(2, 0.0, c.cy, 1.20, 0.25, &input);
    std::vector<double> ex, ey;
    Dst_Slab_Edges(&input, true, &ex, &ey);
    ASSERT_EQ(ex.size(), 4u);
    // A side moved far out lies 999 m off or farther.
    const auto expect = [](double got, double want, int k) {
      if (std::fabs(want) == 999.0)
        EXPECT_GE(got * want, 999.0 * 999.0) << k;
      else
        EXPECT_NEAR(got, want, 1e-12) << k;
    };
    for (int k = 0; k < 4; ++k) {
      expect(ex[k], c.ex[k], k);
      expect(ey[k], c.ey[k], k);
    }
  }
}

// A wall end's slab is cut at the wall's back face (x = -0.2 here): an
// outline going on behind it becomes the sheets' one point for point, a free
// edge in front of the wall stays, no outline leaves the face alone, and a
// footing keeps its own.
TEST_F(PlacementTest, WallEndSlabIsCutAtTheWall) {
  input.column_kind = DST_COLUMN_WALL_END;
  input.column.x = {-0.2, 0.2, 0.2, -0.2};
  input.column.y = {-0.15, -0.15, 0.15, 0.15};
  const struct {
    std::vector<double> x, y;  // the file's outline
    std::vector<double> ex, ey;
  } cases[] = {
      {{-999, 999, 999, -999},
       {-999, -999, 999, 999},
       {-0.2, 999, 999, -0.2},
       {-999, -999, 999, 999}},
      {{-0.2, 999, 999, -0.2},
       {-999, -999, 999, 999},
       {-0.2, 999, 999, -0.2},
       {-999, -999, 999, 999}},
      {{-999, 0.5, 0.5, -999},
       {-999, -999, 999, 999},
       {-0.2, 0.5, 0.5, -0.2},
       {-999, -999, 999, 999}},
      {{}, {}, {-0.2, 999, 999, -0.2}, {-999, -999, 999, 999}},
  };
  for (const auto& c : cases) {
    input.slab.x = c.x;
    input.slab.y = c.y;
    std::vector<double> ex, ey;
    Dst_Slab_Edges(&input, true, &ex, &ey);
    EXPECT_EQ(ex, c.ex);
    EXPECT_EQ(ey, c.ey);
    // Without the slab's free edges the wall still cuts.
    Dst_Slab_Edges(&input, false, &ex, &ey);
    EXPECT_EQ(ex, (std::vector<double>{-0.2, 999, 999, -0.2}));
  }
  input.column_kind = DST_COLUMN_RECT;
  std::vector<double> ex, ey;
  Dst_Slab_Edges(&input, true, &ex, &ey);
  EXPECT_TRUE(ex.empty());
}

TEST_F(PlacementTest, CentredFootingHasNoFreeEdge) {
  Column(0.4, 0.4, 0.5);
  Slab(-1.25, -1.25, 1.25, 1.25, 2);
  auto c = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 1.0, 0.5);
  EXPECT_NEAR(c->effective_length, 1.6 + 2 * kPi * 1.0, 1e-9);
  EXPECT_EQ(Rs_Classify_Side_Flags(c.get()), 0);
}

TEST_F(PlacementTest, FootingCutByItsNearSide) {
  // Column 0.5 from the footing's -x side: only that side is a free edge.
  Column(0.4, 0.4, 0.5);
  Slab(-0.7, -1.25, 3.0, 1.25, 2);
  auto c = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.6, 0.5);
  // Cut: perpendiculars of 0.5 and the contour's +x half.
  EXPECT_NEAR(c->effective_length, 2 * 0.5 + 3 * 0.4 + kPi * 0.6, 1e-9);
  EXPECT_EQ(c->side_flags[RS_SIDE_MINUS_X], 1);
  auto plain = Dst_Build_Perimeter(&input, DST_WITHOUT_EDGES, 0.6, 0.5);
  EXPECT_NEAR(plain->effective_length, 1.6 + 1.2 * kPi, 1e-9);
}

// A slot 2.0 m wide cut into a 2.50 m footing from +x to x = 0.90, its
// bottom 0.70 m before the 40 cm column and its corners beyond 2 d: its
// bottom runs past the column but is a notch's side, no edge of the
// footing. The perimeter at 0.80 m loses what lies in the slot alone: the
// straight 0.40 m before the column and on each arc acos(0.70 / 0.80) of
// its turn, and runs along the slot's bottom (side 3) between.
TEST_F(PlacementTest, ASlotsBottomFacingTheColumnCutsOnlyWhatLiesInTheSlot) {
  Column(0.4, 0.4, 0.52);
  input.slab_kind = DST_SLAB_FOOTING;
  input.slab.x = {-1.25, 1.25, 1.25, 0.90, 0.90, 1.25, 1.25, -1.25};
  input.slab.y = {-1.25, -1.25, -1.0, -1.0, 1.0, 1.0, 1.25, 1.25};
  auto c = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.8, 0.52);
  ASSERT_NE(c, nullptr);
  const double in_slot = 0.4 + 2.0 * 0.8 * std::acos(0.7 / 0.8);
  EXPECT_NEAR(c->effective_length, 1.6 + 2.0 * kPi * 0.8 - in_slot, 1e-9);
  EXPECT_EQ(c->notch_cut, 1);
  // It leaves the slab across the bottom and comes back across it.
  std::vector<std::int64_t> along;
  for (const Rs_Element& e : c->elements)
    if (e.flag == RS_FREE_EDGE) along.push_back(e.side);
  EXPECT_EQ(along, std::vector<std::int64_t>{3});
}

TEST_F(PlacementTest, WallCorner) {
  // Load square 1.5 d = 0.3 at the corner; the walls leave the quadrant
  // right of and above the square free. The perimeter: the right side and
  // the top of the square with the arc between them.
  input.depth = 0.2;
  Dst_Set_Column_Shape(3, 0.0, 0.0, 0.25, 0.25, &input);
  const double side = Dst_Calc_Wall_Corner_Length(0.2);
  EXPECT_NEAR(side, 0.3, 1e-12);
  auto c = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  EXPECT_NEAR(c->effective_length, 2 * side + kPi * 0.4 / 2, 1e-9);
  EXPECT_EQ(Rs_Classify_Side_Flags(c.get()), 3);
}

TEST_F(PlacementTest, PerimeterInFooting) {
  Column(0.4, 0.4, 0.5);
  Slab(-1.25, -1.25, 1.25, 1.25, 2);
  // Edge distances 1.05 .. 1.45.
  auto at = [&](double a) { return Dst_Build_Perimeter(&input, DST_WITH_EDGES, a, 0.5); };
  EXPECT_EQ(Dst_Perimeter_In_Footing(&input, at(1.05).get()), 0);  // not above the smallest
  EXPECT_EQ(Dst_Perimeter_In_Footing(&input, at(1.2).get()), 1);   // sides at 1.4 > 1.25
  EXPECT_EQ(Dst_Perimeter_In_Footing(&input, at(1.5).get()), 2);
  EXPECT_EQ(Dst_Perimeter_In_Footing(&input, nullptr), 2);
  // A footing 4 x 4: at 1.2 every piece lies inside.
  Slab(-2, -2, 2, 2, 2);
  EXPECT_EQ(Dst_Perimeter_In_Footing(&input, at(1.2).get()), 0);
}

TEST_F(PlacementTest, SlenderFooting) {
  Column(0.4, 0.4, 0.5);
  Slab(-1.25, -1.25, 1.25, 1.25, 2);  // a_lambda = 1.05, 1.05/0.5 - 2 = 0.1
  EXPECT_EQ(Dst_Is_Slender_Footing(&input), 1);
  input.depth = 0.53;  // 1.98
  EXPECT_EQ(Dst_Is_Slender_Footing(&input), 0);
  input.depth = 0.5;
  input.slab_kind = 0;
  EXPECT_EQ(Dst_Is_Slender_Footing(&input), 0);
}

class PlacementReportTest : public PerimeterTest {
 protected:
  void SetUp() override {
    PerimeterTest::SetUp();
    Column(0.4, 0.4, 0.5);
    Slab(-1.25, -1.25, 1.25, 1.25, 2);
  }
};

TEST_F(PlacementReportTest, PerimeterOutsideTheFootingIsReportedAndListed) {
  EXPECT_EQ(Dst_Check_Perimeter_In_Footing(f, 1, &input, 1.5, 0.5), 2);
  EXPECT_EQ(Dst_Check_Perimeter_In_Footing(f, 4, &input, 1.2, 0.5), 1);
  const std::string b = Bytes();
  EXPECT_NE(b.find(Cp("Der kritische Rundschnitt liegt außerhalb der Fundamentfläche ê "
                      "Nachweis entfällt.")),
            std::string::npos);
  EXPECT_NE(b.find(Cp("╬bDer äußere Rundschnitt liegt teilweise außerhalb")), std::string::npos);
  EXPECT_NE(b.find(Cp("╬b         in diesen Bereichen gesondert nachzuweisen.")),
            std::string::npos);
  ASSERT_EQ(Dst_Get_Perimeter_List().count, 2);
  EXPECT_EQ(Dst_Get_Perimeter_List().layers[0], 1);
  EXPECT_EQ(Dst_Get_Perimeter_List().layers[1], 4);
  // Silently: nothing written, nothing listed.
  EXPECT_EQ(Dst_Check_Perimeter_In_Footing(nullptr, 1, &input, 0.5, 0.5), 0);
  EXPECT_EQ(Dst_Get_Perimeter_List().count, 2);
}

TEST_F(PlacementReportTest, TheListKeepsTwentyFive) {
  auto c = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.5, 0.5);
  for (int k = 0; k < 25; ++k) EXPECT_EQ(Dst_Add_To_Perimeter_List(c.get(), 1), 0);
  EXPECT_EQ(Dst_Add_To_Perimeter_List(c.get(), 4), 1);
  EXPECT_EQ(Dst_Get_Perimeter_List().count, 25);
  EXPECT_EQ(Dst_Get_Perimeter_List().layers[24], 1);
  Dst_Clear_Perimeter_List();
  EXPECT_EQ(Dst_Get_Perimeter_List().count, 0);
}

TEST_F(PlacementReportTest, PassStateStartValues) {
  Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  ps.haunch_mode = ps.outer_pass = ps.long_haunch = 1;
  std::snprintf(ps.heading_suffix, sizeof ps.heading_suffix, " (extern)");
  ps.soil_factor = 0.5;
  ps.suggestion_guard = 1;
  Dst_Reset_EC_Pass_State();
  EXPECT_EQ(ps.haunch_mode, 0);
  EXPECT_EQ(ps.outer_pass, 0);
  EXPECT_EQ(ps.long_haunch, 0);
  EXPECT_STREQ(ps.heading_suffix, "");
  EXPECT_STREQ(ps.index_suffix, "");
  EXPECT_EQ(ps.soil_factor, 1.0);
  EXPECT_EQ(ps.suggestion_guard, 1);  // kept
  ps.suggestion_guard = 0;
}

}  // namespace
