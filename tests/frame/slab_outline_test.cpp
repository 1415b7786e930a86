// The one reading of a slab's outline about its support: the role of each
// side, the slab the perimeters are cut at and the distances to the free
// edges, against hand values.
#include "frame/slab_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "frame/input_data.h"

namespace {

using Points = std::vector<std::pair<double, double>>;
using Role = Dst_Side_Role;

Dst_Polygon Polygon(const Points& points) {
  Dst_Polygon p;
  for (const auto& [x, y] : points) {
    p.x.push_back(x);
    p.y.push_back(y);
  }
  return p;
}

// The input of a support of the kind, b by h about the origin, d = 0.2 m,
// on a slab of the kind with the outline.
Dst_Input_Record Input(int column_kind, double b, double h, int slab_kind, const Points& outline) {
  Dst_Input_Record in{};
  Dst_Load_List loads{};
  Dst_Set_Default_Data(&in, &loads);
  in.slab_kind = slab_kind;
  in.depth = 0.2;
  Dst_Set_Column_Shape(column_kind, 0.0, 0.0, b, h, &in);
  in.column_position = column_kind == DST_COLUMN_WALL_END      ? DST_POSITION_EDGE_X
                       : column_kind == DST_COLUMN_WALL_CORNER ? DST_POSITION_CORNER
                                                               : DST_POSITION_INTERIOR;
  in.slab = Polygon(outline);
  return in;
}

// A footing 2.50 x 2.50 m with the quadrant beyond (0.5, 0.5) cut away
// about a 40 cm column: its four outer sides are its own, 1.05 m from the
// column; the notch's two sides run past no part of it. They alone cut:
// each own side moved 999 m out, the corners where the moved lines meet
// the notch's. a_R is 1.05 m, not the 0.30 m to the notch's corner.
TEST(SlabOutlineReading, ANotchOfAFootingIsNoSideOfIt) {
  const Dst_Input_Record in = Input(DST_COLUMN_RECT, 0.4, 0.4, DST_SLAB_FOOTING,
                                    {{-1.25, -1.25},
                                     {1.25, -1.25},
                                     {1.25, 0.5},
                                     {0.5, 0.5},
                                     {0.5, 1.25},
                                     {-1.25, 1.25}});
  const Dst_Outline_Reading r = Dst_Read_Outline(in);
  EXPECT_TRUE(r.holds_column);
  const std::vector<Role> roles = {Role::Footing, Role::Footing, Role::Notch,
                                   Role::Notch,   Role::Footing, Role::Footing};
  EXPECT_EQ(r.roles, roles);
  EXPECT_EQ(r.notch_sides, 2);
  const Points pushed = {{-1000.25, -1000.25}, {1000.25, -1000.25}, {1000.25, 0.5},
                         {0.5, 0.5},           {0.5, 1000.25},      {-1000.25, 1000.25}};
  ASSERT_EQ(r.slab.count(), 6);
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(r.slab.x[k], pushed[k].first, 1e-9) << k;
    EXPECT_NEAR(r.slab.y[k], pushed[k].second, 1e-9) << k;
  }
  const Dst_Polygon& a = r.named.area.outline;
  const Dst_Side_Distances d = Dst_Edge_Distances(r, a.count(), a.x.data(), a.y.data());
  EXPECT_NEAR(d.smallest, 1.05, 1e-12);
  EXPECT_NEAR(d.far_side, 1.05, 1e-12);

  // The rectangle has no notch: nothing cuts.
  const Dst_Outline_Reading plain = Dst_Read_Outline(Input(
      DST_COLUMN_RECT, 0.4, 0.4, DST_SLAB_FOOTING,
      {{-1.25, -1.25}, {1.25, -1.25}, {1.25, 1.25}, {-1.25, 1.25}}));
  EXPECT_EQ(plain.notch_sides, 0);
  EXPECT_EQ(plain.slab.count(), 0);
}

// The example footing (2.50 x 2.50 m, 40 cm column) with a slot 30 cm wide
// cut from its +x side to x = 0.60: the slot's bottom faces the column, yet
// lies within the footing's hull: a notch's side like the slot's others, no
// side of the footing. a_R is 1.05 m to the footing's own sides, and both
// of the slot's corners (0.40 m off the column's face) are notch corners.
TEST(SlabOutlineReading, ASlotsBottomIsANotchsSideNotTheFootingsEdge) {
  const Dst_Outline_Reading r = Dst_Read_Outline(Input(
      DST_COLUMN_RECT, 0.4, 0.4, DST_SLAB_FOOTING,
      {{-1.25, -1.25}, {1.25, -1.25}, {1.25, -0.15}, {0.60, -0.15}, {0.60, 0.15}, {1.25, 0.15},
       {1.25, 1.25}, {-1.25, 1.25}}));
  const std::vector<Role> roles = {Role::Footing, Role::Footing, Role::Notch, Role::Notch,
                                   Role::Notch,   Role::Footing, Role::Footing, Role::Footing};
  EXPECT_EQ(r.roles, roles);
  EXPECT_EQ(r.notch_corners, (std::vector<int>{3, 4}));
  const Dst_Polygon& a = r.named.area.outline;
  const Dst_Side_Distances d = Dst_Edge_Distances(r, a.count(), a.x.data(), a.y.data());
  EXPECT_NEAR(d.smallest, 1.05, 1e-12);
  EXPECT_EQ(Dst_Notch_Corners_Within(r, a.count(), a.x.data(), a.y.data(), 0.0, 0.41), 2);
  EXPECT_EQ(Dst_Notch_Corners_Within(r, a.count(), a.x.data(), a.y.data(), 0.0, 0.39), 0);
}

// Which own sides of a footing cut its perimeters as free edges: on a
// footing along the axes the side nearer the support than the footing
// reaches beyond it on the other side (the column 0.5 m from -x, 2.6 m from
// +x; 1.05 m from both in y), none of a centred one; in x none of a wall
// end's (the side behind it is the wall's), in y the nearer; none of a footing of
// other form (a trapezoid whose box alone would be off the column).
TEST(SlabOutlineReading, AFootingsNearerOwnSideCutsItsPerimeters) {
  const Role F = Role::Footing, N = Role::Footing_Near;
  const struct {
    const char* what;
    int kind;
    double b, h;
    Points outline;
    std::vector<Role> roles;
  } cases[] = {
      {"off in -x", DST_COLUMN_RECT, 0.4, 0.4,
       {{-0.7, -1.25}, {3.0, -1.25}, {3.0, 1.25}, {-0.7, 1.25}}, {F, F, F, N}},
      {"centred", DST_COLUMN_RECT, 0.4, 0.4,
       {{-1.25, -1.25}, {1.25, -1.25}, {1.25, 1.25}, {-1.25, 1.25}}, {F, F, F, F}},
      {"clockwise, off in +y", DST_COLUMN_RECT, 0.4, 0.4,
       {{-1.25, -1.25}, {-1.25, 0.8}, {1.25, 0.8}, {1.25, -1.25}}, {F, N, F, F}},
      {"wall end, off in x and -y", DST_COLUMN_WALL_END, 1.2, 0.25,
       {{-0.75, -0.5}, {0.6, -0.5}, {0.6, 1.125}, {-0.75, 1.125}}, {N, F, F, Role::Behind}},
      {"trapezoid", DST_COLUMN_RECT, 0.4, 0.4,
       {{-1.25, -1.25}, {1.25, -1.25}, {0.9, 1.25}, {-1.25, 1.25}}, {F, F, F, F}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Dst_Outline_Reading r =
        Dst_Read_Outline(Input(c.kind, c.b, c.h, DST_SLAB_FOOTING, c.outline));
    EXPECT_EQ(r.roles, c.roles);
    // The Eurocode's slab keeps the nearer sides where they stand; without
    // one it is none; the slab of both norms cuts only at notches: none.
    const bool near = std::find(c.roles.begin(), c.roles.end(), N) != c.roles.end();
    EXPECT_EQ(r.near_slab.count() >= 3, near);
    EXPECT_EQ(r.slab.count(), 0);
  }
}

// An outline read is its plain form: a point written twice in a row (the
// last one as the first too) and a point on a straight side between its
// neighbours are left out, each corner kept once; the reading of the
// quadrant-notched footing is the same with them. A point the outline runs
// out to and back from along one line is named (its index).
TEST(SlabOutlineReading, RepeatedPointsAndPointsOnASideAreLeftOut) {
  const Points clean = {{-1.25, -1.25}, {1.25, -1.25}, {1.25, 0.3},
                        {0.3, 0.3},     {0.3, 1.25},   {-1.25, 1.25}};
  const Points written = {{-1.25, -1.25}, {0.0, -1.25}, {1.25, -1.25}, {1.25, 0.3}, {0.3, 0.3},
                          {0.3, 0.3},     {0.3, 1.25},  {-1.25, 1.25}, {-1.25, 0.0},
                          {-1.25, -1.25}};
  const Dst_Polygon plain = Dst_Plain_Outline(Polygon(written));
  EXPECT_EQ(plain.x, Polygon(clean).x);
  EXPECT_EQ(plain.y, Polygon(clean).y);
  EXPECT_EQ(Dst_Outline_Turns_Back(Polygon(written)), -1);
  const Dst_Outline_Reading a = Dst_Read_Outline(Input(DST_COLUMN_RECT, 0.4, 0.4,
                                                       DST_SLAB_FOOTING, clean));
  const Dst_Outline_Reading b = Dst_Read_Outline(Input(DST_COLUMN_RECT, 0.4, 0.4,
                                                       DST_SLAB_FOOTING, written));
  EXPECT_EQ(b.roles, a.roles);
  EXPECT_EQ(b.notch_corners, (std::vector<int>{3}));
  EXPECT_EQ(b.slab.x, a.slab.x);
  EXPECT_EQ(b.slab.y, a.slab.y);
  // Out along y = 0.3 to x = 2.0 and back to (1.25, 0.3): point 3 turns back.
  EXPECT_EQ(Dst_Outline_Turns_Back(Polygon({{-1.25, -1.25}, {1.25, -1.25}, {1.25, 0.3},
                                            {2.0, 0.3}, {0.3, 0.3}, {0.3, 1.25},
                                            {-1.25, 1.25}})),
            3);
}

// A wall end 0.25 m thick, its loaded length 0.25 m (x -0.125 ... 0.125),
// on a slab that ends across the wall at x = -0.05 (back half) given
// clockwise: that side is the wall's face, moved onto the back face; the
// slab is counter-clockwise. At x = +0.05 (front half) the slab does not
// hold it.
TEST(SlabOutlineReading, ASideAcrossAWallsBackPartIsItsFace) {
  const Dst_Outline_Reading r = Dst_Read_Outline(
      Input(DST_COLUMN_WALL_END, 2.0, 0.25, DST_SLAB_FLAT,
            {{-0.05, -999}, {-0.05, 999}, {999, 999}, {999, -999}}));
  EXPECT_TRUE(r.holds_column);
  EXPECT_EQ(r.mismatch.kind, Dst_Edge_Mismatch::None);
  EXPECT_EQ(r.roles[0], Role::Wall_Face);
  ASSERT_EQ(r.slab.count(), 4);
  for (int k = 0; k < 4; ++k) {
    const int l = (k + 1) % 4;
    const bool face = r.slab.x[k] == -0.125 && r.slab.x[l] == -0.125;
    EXPECT_EQ(r.slab_roles[k] == Role::Wall_Face, face) << k;
    if (face) {
      EXPECT_LT(r.slab.y[l], r.slab.y[k]);  // counter-clockwise: down the left side
    }
  }
  EXPECT_FALSE(Dst_Read_Outline(Input(DST_COLUMN_WALL_END, 2.0, 0.25, DST_SLAB_FLAT,
                                      {{0.05, -999}, {999, -999}, {999, 999}, {0.05, 999}}))
                   .holds_column);
}

// A wall corner of 0.25 m walls: its square of 1.5 d = 0.30 m reaches 2.5
// cm past the walls' outer faces (x, y = -0.125), along which the slab
// runs: both sides are the walls' faces, moved onto the square's (the
// corner (-0.15, -0.15)).
TEST(SlabOutlineReading, AWallCornersWallsAreItsSlabsEdges) {
  const Dst_Outline_Reading r =
      Dst_Read_Outline(Input(DST_COLUMN_WALL_CORNER, 0.25, 0.25, DST_SLAB_FLAT,
                             {{-0.125, -0.125}, {999, -0.125}, {999, 999}, {-0.125, 999}}));
  EXPECT_TRUE(r.holds_column);
  EXPECT_EQ(r.mismatch.kind, Dst_Edge_Mismatch::None);
  EXPECT_EQ(r.roles[0], Role::Wall_Face);
  EXPECT_EQ(r.roles[3], Role::Wall_Face);
  EXPECT_NEAR(r.slab.x[0], -0.15, 1e-12);
  EXPECT_NEAR(r.slab.y[0], -0.15, 1e-12);
}

}  // namespace
