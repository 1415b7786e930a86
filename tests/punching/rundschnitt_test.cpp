// The control perimeter against lengths and areas worked out by hand and
// against EN 1992-1-1 (u1 of a rectangle and a circle at 2d, Figure 6.15 for
// edge and corner columns, Figure 6.14 for openings).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "base/polygon_values.h"
#include "geometry/points.h"
#include "geometry/polygon_ops.h"
#include "perimeter_fixture.h"
#include "punching/perimeter_props.h"
#include "punching/rundschnitt.h"

namespace {

// Every piece starts where the one before it ends: the contour is closed.
void Expect_Closed(const Rs_Contour& c) {
  const int n = c.element_count();
  ASSERT_GT(n, 0);
  for (int k = 0; k < n; ++k) {
    const Rs_Element& a = c.elements[k];
    const Rs_Element& b = c.elements[(k + 1) % n];
    EXPECT_NEAR(a.x2, b.x1, 1e-9) << "piece " << k;
    EXPECT_NEAR(a.y2, b.y1, 1e-9) << "piece " << k;
  }
}

TEST(Rundschnitt, RectangleAtTwoD) {
  // c1 x c2 = 0.40 x 0.60 m, d = 0.20 m: u1 = 2 (c1 + c2) + 4 pi d; the area
  // is c1 c2 + 2a (c1 + c2) + pi a^2 with a = 2d.
  const double c1 = 0.4, c2 = 0.6, d = 0.2, a = 2 * d;
  for (double k_u : {1e100, 12.0}) {  // the rule of elongated supports does not apply
    SCOPED_TRACE(k_u);
    auto c = Build(a, d, Rect(-c1 / 2, -c2 / 2, c1 / 2, c2 / 2), nullptr, {}, k_u, 2.0);
    ASSERT_NE(c, nullptr);
    Expect_Closed(*c);
    EXPECT_EQ(c->element_count(), 8);
    EXPECT_NEAR(c->effective_length, 2 * (c1 + c2) + 4 * kPi * d, 1e-12);
    EXPECT_NEAR(c->length, c->effective_length, 1e-12);
    EXPECT_NEAR(c->area, c1 * c2 + 2 * a * (c1 + c2) + kPi * a * a, 1e-12);
    EXPECT_DOUBLE_EQ(c->distance, a);
    EXPECT_DOUBLE_EQ(c->depth, d);
    EXPECT_NEAR(c->load_perimeter, 2 * (c1 + c2), 1e-12);
    EXPECT_EQ(c->shadow_length, 0.0);
    EXPECT_EQ(c->ineffective_length, 0.0);
    for (int k : c->side_flags) EXPECT_EQ(k, 0);
  }
}

TEST(Rundschnitt, CircleAsTwoPointsAndAs32Gon) {
  const double r = 0.25, d = 0.2, a = 2 * d;
  Rs_Polygon two;
  two.x = {1.0, 1.0 + r};
  two.y = {2.0, 2.0};
  auto c = Build(a, d, two);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->element_count(), 4);
  Expect_Closed(*c);
  for (const Rs_Element& e : c->elements) {
    EXPECT_EQ(e.type, RS_ARC);
    EXPECT_DOUBLE_EQ(e.r, r + a);
  }
  EXPECT_NEAR(c->effective_length, 2 * kPi * (r + 2 * d), 1e-12);
  EXPECT_NEAR(c->load_perimeter, 2 * kPi * (r + a), 1e-12);
  EXPECT_NEAR(c->area, kPi * (r + a) * (r + a), 1e-12);

  // A circular column as the input holds it: the 32-gon of the circle's
  // area. u = its perimeter + 2 pi a.
  Rs_Polygon gon;
  gon.x.resize(32);
  gon.y.resize(32);
  Geo2d_Build_Area_Equal_Polygon(r, 0.0, 0.0, 32, gon.x.data(), gon.y.data());
  auto g = Build(a, d, gon);
  ASSERT_NE(g, nullptr);
  Expect_Closed(*g);
  const double phi = 2 * kPi / 32, radius = r * std::sqrt(phi / std::sin(phi));
  EXPECT_NEAR(g->effective_length, 64 * radius * std::sin(kPi / 32) + 2 * kPi * a, 1e-9);
  EXPECT_NEAR(g->effective_length, 2 * kPi * (r + 2 * d), 0.003);  // close to the circle
}

TEST(Rundschnitt, ElongatedSupport) {
  // 0.30 x 2.00 m, d = 0.20 m, k_u = 12, k_ab = 2: b1 = min(0.6, 0.3) = 0.3,
  // a1 = min(2.0, 0.6, 1.2 - 0.3) = 0.6; each long side is split into 0.3,
  // 1.4 and 0.3, the middle not counting; the short sides stay whole.
  const double d = 0.2, a = 2 * d;
  const Rs_Polygon wall = Rect(-0.15, -1.0, 0.15, 1.0);
  auto c = Build(a, d, wall, nullptr, {}, 12.0, 2.0);
  ASSERT_NE(c, nullptr);
  Expect_Closed(*c);
  std::vector<double> middles, long_parts;
  for (const Rs_Element& e : c->elements) {
    if (e.type != RS_LINE) continue;
    const double len = Rs_Element_Length(&e);
    if (e.flag == RS_SIDE_MIDDLE) middles.push_back(len);
    if (e.flag == RS_EFFECTIVE && std::fabs(e.x1 - e.x2) < 1e-12) long_parts.push_back(len);
  }
  ASSERT_EQ(middles.size(), 2u);
  for (double m : middles) EXPECT_NEAR(m, 1.4, 1e-12);
  ASSERT_EQ(long_parts.size(), 4u);
  for (double p : long_parts) EXPECT_NEAR(p, 0.3, 1e-12);
  const double total = 2 * (0.3 + 2.0) + 2 * kPi * a;
  EXPECT_NEAR(c->ineffective_length, 2.8, 1e-12);
  EXPECT_NEAR(c->effective_length, total - 2.8, 1e-12);
  EXPECT_NEAR(c->length, total, 1e-12);
  EXPECT_NEAR(Rs_Sum_Length_Parallel_Y(c.get(), RS_SIDE_MIDDLE), 2.8, 1e-12);
  EXPECT_EQ(Rs_Sum_Length_Parallel_X(c.get(), RS_SIDE_MIDDLE), 0.0);

  // The recommended values switch the rule off.
  auto plain = Build(a, d, wall, nullptr, {}, 1e100, 1e100);
  EXPECT_NEAR(plain->effective_length, total, 1e-12);
  EXPECT_EQ(plain->ineffective_length, 0.0);
}

TEST(Rundschnitt, SquareTakesTheLongSideBranch) {
  // 0.2 x 0.2 with d = 0.1: b1 = min(0.3, 0.2) = 0.2, a1 = min(0.2, 0.4, 0.4)
  // = 0.2; A - a1 = 0 so no side is split.
  auto c = Build(0.2, 0.1, Rect(-0.1, -0.1, 0.1, 0.1), nullptr, {}, 12.0, 2.0);
  EXPECT_EQ(c->element_count(), 8);
  EXPECT_EQ(c->ineffective_length, 0.0);
}

TEST(Rundschnitt, EdgeColumnTakesTheShorterContour) {
  // Column 0.4 x 0.4 at the origin, a = 0.4, the free edge 0.2 below its
  // face. Cut contour: two perpendiculars of 0.2, the two sides and the top
  // (3 x 0.4) and two quarter arcs (pi a / 2 each): 2.8566 m,
  // shorter than the full 4.1133 m. Area: 1.2 x 0.6 + 0.4 x 0.4 + pi a^2 / 2.
  const double a = 0.4;
  const Rs_Polygon column = Rect(-0.2, -0.2, 0.2, 0.2);
  const Rs_Polygon slab = Rect(-5.0, -0.4, 5.0, 5.0);
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    const Rs_Polygon s = clockwise ? Reversed(slab) : slab;
    const Rs_Polygon col = clockwise ? Reversed(column) : column;
    auto c = Build(a, 0.2, col, s);
    ASSERT_NE(c, nullptr);
    Expect_Closed(*c);
    EXPECT_NEAR(c->effective_length, 2 * 0.2 + 3 * 0.4 + kPi * a, 1e-9);
    EXPECT_NEAR(c->length, c->effective_length, 1e-9);
    EXPECT_NEAR(Flag_Sum(*c, RS_FREE_EDGE), 1.2, 1e-9);
    EXPECT_NEAR(c->area, 1.2 * 0.6 + 0.4 * 0.4 + kPi * a * a / 2, 1e-9);
    EXPECT_EQ(c->side_flags[RS_SIDE_MINUS_Y], 1);
    EXPECT_EQ(c->side_flags[RS_SIDE_PLUS_Y], 0);
    EXPECT_EQ(c->side_flags[RS_SIDE_PLUS_X], 0);
    EXPECT_EQ(c->side_flags[RS_SIDE_MINUS_X], 0);
    EXPECT_EQ(Rs_Classify_Side_Flags(c.get()), 1);
  }
}

TEST(Rundschnitt, FarEdgeKeepsTheFullContour) {
  // With the edge 1.5 m below the face the cut would be 3.0 + 1.2 + pi a =
  // 5.457 m, longer than the full contour: the full one stays.
  auto c = Build(0.4, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), Rect(-5, -1.7, 5, 5));
  EXPECT_NEAR(c->effective_length, 1.6 + 0.8 * kPi, 1e-9);
  EXPECT_EQ(Rs_Classify_Side_Flags(c.get()), 0);
  // An edge beyond 5a gives no tangent at all.
  auto far = Build(0.4, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), Rect(-5, -2.5, 5, 5));
  EXPECT_NEAR(far->effective_length, 1.6 + 0.8 * kPi, 1e-9);
}

// Whether a perimeter runs outside a slab's outline: the 45 x 45 cm column
// at a = 0.46 m reaches 0.685 m from its centre at its sides. Each piece is
// split where the outline crosses it: a slot through the top side between
// that side's ends and middle, and an edge that clips a corner arc between
// its ends and middle (the arc at 22.5 degrees reaches 0.46 m from its
// centre, its ends and middle 0.46 cos 22.5 = 0.425 m, the edge lies 0.45 m
// off), are found. On the outline counts as inside; a cut contour runs
// along its free edges and inside.
TEST(Rundschnitt, RunsOutsideFindsEveryPieceBeyondTheOutline) {
  const Rs_Polygon column = Rect(-0.225, -0.225, 0.225, 0.225);
  const double a = 0.46, d = 0.23;
  const auto full = Build(a, d, column);
  const double turn = kPi / 8.0, ux = std::cos(turn), uy = std::sin(turn);
  const double fx = 0.225 + 0.45 * ux, fy = 0.225 + 0.45 * uy;  // the edge's foot
  Rs_Polygon clipped;
  clipped.x = {fx + 5 * uy, fx - 5 * uy, fx - 5 * uy - 10 * ux, fx + 5 * uy - 10 * ux};
  clipped.y = {fy - 5 * ux, fy + 5 * ux, fy + 5 * ux - 10 * uy, fy - 5 * ux - 10 * uy};
  Rs_Polygon slot;
  slot.x = {-3, 3, 3, 0.11, 0.11, 0.09, 0.09, -3};
  slot.y = {-3, -3, 3, 3, 0.6, 0.6, 3, 3};
  const struct {
    const char* what;
    Rs_Polygon slab;
    bool cut;  // the contour cut at the slab's edges is tested
    bool outside;
  } cases[] = {
      {"square of half-width 0.685: on its edges", Rect(-0.685, -0.685, 0.685, 0.685), false,
       false},
      {"square of half-width 0.684", Rect(-0.684, -0.684, 0.684, 0.684), false, true},
      {"slot through the top side", slot, false, true},
      {"edge clipping a corner arc", clipped, false, true},
      {"square of half-width 0.75, cut", Rect(-0.75, -0.75, 0.75, 0.75), true, false},
      {"square of half-width 0.60, cut", Rect(-0.6, -0.6, 0.6, 0.6), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = c.cut ? Build(a, d, column, c.slab) : nullptr;
    const Rs_Contour& tested = c.cut ? *p : *full;
    for (const Rs_Polygon& slab : {c.slab, Reversed(c.slab)})
      EXPECT_EQ(
          Rs_Runs_Outside(&tested, slab.count(), slab.x.data(), slab.y.data(), Geo2d_On_Outline),
          c.outside);
  }
}

TEST(Rundschnitt, EdgeAlongXSetsTheXFlag) {
  // The same edge column turned: the free edge 0.2 right of the face.
  auto c = Build(0.4, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), Rect(-5, -5, 0.4, 5));
  EXPECT_NEAR(c->effective_length, 2 * 0.2 + 3 * 0.4 + kPi * 0.4, 1e-9);
  EXPECT_EQ(c->side_flags[RS_SIDE_PLUS_X], 1);
  EXPECT_EQ(Rs_Classify_Side_Flags(c.get()), 2);
}

TEST(Rundschnitt, CornerColumn) {
  // Overhangs 0.2 in -x and -y: the contour leaves the lower edge at 0.2,
  // runs up the right side (0.4), round one corner (pi a / 2), along the top
  // (0.4) and meets the left edge after 0.2.
  const double a = 0.4;
  const Rs_Polygon slab = Rect(-0.4, -0.4, 5.0, 5.0);
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    auto c = Build(a, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), clockwise ? Reversed(slab) : slab);
    Expect_Closed(*c);
    EXPECT_NEAR(c->effective_length, 0.2 + 0.4 + kPi * a / 2 + 0.4 + 0.2, 1e-9);
    // Area: the band up to the column's top (1.0 x 0.6), the part above it
    // left of the arc (0.6 x 0.4) and the quarter circle.
    EXPECT_NEAR(c->area, 1.0 * 0.6 + 0.6 * 0.4 + kPi * a * a / 4, 1e-9);
    EXPECT_EQ(c->side_flags[RS_SIDE_MINUS_X], 1);
    EXPECT_EQ(c->side_flags[RS_SIDE_MINUS_Y], 1);
    EXPECT_EQ(Rs_Classify_Side_Flags(c.get()), 3);
  }
}

TEST(Rundschnitt, CornerColumnAtAChamferedSlabCorner) {
  // The corner column of CornerColumn with the slab corner behind it cut off
  // by a short chamfer: the cut from the lower to the left edge passes two
  // slab corners, and the contour is the same as at a square corner.
  const double a = 0.4;
  Rs_Polygon slab;
  slab.x = {-0.3, 5.0, 5.0, -0.4, -0.4};
  slab.y = {-0.4, -0.4, 5.0, 5.0, -0.3};
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    auto c = Build(a, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), clockwise ? Reversed(slab) : slab);
    ASSERT_NE(c, nullptr);
    Expect_Closed(*c);
    EXPECT_NEAR(c->effective_length, 0.2 + 0.4 + kPi * a / 2 + 0.4 + 0.2, 1e-9);
    // The area of CornerColumn less the chamfered triangle 0.1 x 0.1 / 2.
    EXPECT_NEAR(c->area, 1.0 * 0.6 + 0.6 * 0.4 + kPi * a * a / 4 - 0.005, 1e-9);
  }
}

TEST(Rundschnitt, SlabStripIsCutAtBothEdges) {
  // Column 0.4 x 0.4 in a strip with free edges h from both faces, a = 0.4.
  // A cut from one edge to the other along one side of the column alone
  // (h + 0.4 + h) would leave the other side open; both sides count:
  // u = 2 (2h + 0.4) while that is shorter than the full 1.6 + 0.8 pi.
  struct Row {
    double h, u;
  };
  const double full = 1.6 + 0.8 * kPi;
  for (const Row& r : {Row{0.3, 2.0}, Row{0.6, 3.2}, Row{1.0, full}}) {
    for (bool along_x : {true, false}) {
      for (bool clockwise : {false, true}) {
        SCOPED_TRACE(r.h * 100 + along_x * 10 + clockwise);
        const double w = 0.2 + r.h;
        const Rs_Polygon strip = along_x ? Rect(-5, -w, 5, w) : Rect(-w, -5, w, 5);
        auto c = Build(0.4, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), clockwise ? Reversed(strip) : strip);
        ASSERT_NE(c, nullptr);
        Expect_Closed(*c);
        EXPECT_NEAR(c->effective_length, r.u, 1e-9);
        if (r.u == full) {
          EXPECT_EQ(Rs_Classify_Side_Flags(c.get()), 0);
          continue;
        }
        // Two perpendicular lines of h, the side and two arcs' ends: the
        // band 1.2 wide between the edges.
        EXPECT_NEAR(c->area, 1.2 * 2 * w, 1e-9);
        EXPECT_NEAR(Flag_Sum(*c, RS_FREE_EDGE), 2 * 1.2, 1e-9);
        EXPECT_EQ(c->side_flags[along_x ? RS_SIDE_PLUS_Y : RS_SIDE_PLUS_X], 1);
        EXPECT_EQ(c->side_flags[along_x ? RS_SIDE_MINUS_Y : RS_SIDE_MINUS_X], 1);
        EXPECT_EQ(c->side_flags[along_x ? RS_SIDE_PLUS_X : RS_SIDE_PLUS_Y], 0);
        EXPECT_EQ(Rs_Classify_Side_Flags(c.get()), -1);
      }
    }
  }
}

TEST(Rundschnitt, CircularColumnAtAnEdge) {
  // Circle r = 0.2 at the origin, a = 0.4, edge 0.1 below the centre: the
  // upper half circle of radius 0.6 and two perpendiculars of 0.1.
  Rs_Polygon two;
  two.x = {0.0, 0.2};
  two.y = {0.0, 0.0};
  auto c = Build(0.4, 0.2, two, Rect(-5, -0.1, 5, 5));
  Expect_Closed(*c);
  EXPECT_NEAR(c->effective_length, kPi * 0.6 + 0.2, 1e-9);
  EXPECT_NEAR(c->area, kPi * 0.36 / 2 + 1.2 * 0.1, 1e-9);
}

TEST(Rundschnitt, OpeningCastsAShadow) {
  // Column 0.4 x 0.4, a = 0.4. Opening 0.3 (radial) x 0.2 beside the column
  // at x = 0.5 .. 0.8: longer than wide, so its width becomes sqrt(0.3 x
  // 0.2) = 0.2449. Its shadow bounds run from the centre through the near
  // corners (0.5, -+0.1225) and cut the right offset line x = 0.6 at
  // y = -+0.6 x 0.1225 / 0.5.
  const double w = std::sqrt(0.06);
  auto c = Build(0.4, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), nullptr, {Rect(0.5, -0.1, 0.8, 0.1)});
  Expect_Closed(*c);
  const double shadow = 2 * 0.6 * (w / 2) / 0.5;
  EXPECT_NEAR(c->shadow_length, shadow, 1e-9);
  EXPECT_NEAR(c->effective_length, 1.6 + 0.8 * kPi - shadow, 1e-9);
  EXPECT_NEAR(c->length, 1.6 + 0.8 * kPi, 1e-9);

  ASSERT_EQ(Rs_Get_Opening_Count(c.get()), 1);
  const Rs_Opening_Record* rec = Rs_Get_Opening_Record(c.get(), 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->has_pair, 1);
  EXPECT_EQ(rec->replaced, 1);
  EXPECT_NEAR(rec->theta_i, 2 * kPi - std::atan2(w / 2, 0.5), 1e-9);
  EXPECT_NEAR(rec->theta_j, std::atan2(w / 2, 0.5), 1e-9);
  // The shadow piece lies between the two bounding rays.
  int shadows = 0;
  for (const Rs_Element& e : c->elements) {
    if (e.flag != RS_SHADOW || Rs_Element_Length(&e) < 1e-9) continue;
    ++shadows;
    EXPECT_NEAR(e.x1, 0.6, 1e-12);
    EXPECT_NEAR(std::atan2(e.y1, e.x1), std::atan2(-w / 2, 0.5), 1e-9);
    EXPECT_NEAR(std::atan2(e.y2, e.x2), std::atan2(w / 2, 0.5), 1e-9);
  }
  EXPECT_EQ(shadows, 1);
}

TEST(Rundschnitt, WideOpeningKeepsItsOutline) {
  // Wider than deep (0.2 radial x 0.3): no replacement, the shadow bounds
  // pass the near corners (0.5, -+0.15).
  auto c = Build(0.4, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), nullptr, {Rect(0.5, -0.15, 0.7, 0.15)});
  ASSERT_NE(Rs_Get_Opening_Record(c.get(), 0), nullptr);
  EXPECT_EQ(Rs_Get_Opening_Record(c.get(), 0)->replaced, 0);
  EXPECT_NEAR(c->shadow_length, 2 * 0.6 * 0.15 / 0.5, 1e-9);
}

TEST(Rundschnitt, OpeningWithoutTangentPairCastsNoShadow) {
  // An opening that surrounds the load centre, and a U round the column
  // that spans more than half a turn: neither has a bounding pair.
  Rs_Polygon u;
  u.x = {-1.0, 1.0, 1.0, 0.7, 0.7, -0.7, -0.7, -1.0};
  u.y = {-1.0, -1.0, 1.0, 1.0, -0.7, -0.7, 1.0, 1.0};
  for (const Rs_Polygon& o : {Rect(-1, -1, 1, 1), u}) {
    auto c = Build(0.4, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), nullptr, {o});
    ASSERT_NE(c, nullptr);
    ASSERT_NE(Rs_Get_Opening_Record(c.get(), 0), nullptr);
    EXPECT_EQ(Rs_Get_Opening_Record(c.get(), 0)->has_pair, 0);
    EXPECT_EQ(c->shadow_length, 0.0);
    EXPECT_NEAR(c->effective_length, 1.6 + 0.8 * kPi, 1e-12);
  }
}

// The bounding pair of an opening, found with each turn worked out once,
// is the pair the plain search with Rs_Angle_Between finds: the first (i, j)
// with the centre and every other vertex between them. Openings of 3 to 32
// vertices all round the column, near and far, turned by steps that put
// vertices on one ray from the centre (ties) and just off it, and ones that
// surround the centre (no pair).
TEST(Rundschnitt, OpeningPairIsThePlainSearchsPair) {
  const Rs_Polygon column = Rect(-0.2, -0.2, 0.2, 0.2);
  int with_pair = 0, without = 0;
  for (int sides : {3, 5, 6, 32}) {
    for (double distance : {0.0, 0.45, 0.8, 2.0}) {
      for (int step = 0; step < 16; ++step) {
        const double direction = step * kPi / 8.0;
        for (double twist : {0.0, 1e-7, kPi / sides}) {
          Rs_Polygon o;
          const double ox = distance * std::cos(direction), oy = distance * std::sin(direction);
          for (int v = 0; v < sides; ++v) {
            const double t = twist + direction + 2.0 * kPi * v / sides;
            o.x.push_back(ox + 0.15 * std::cos(t));
            o.y.push_back(oy + 0.15 * std::sin(t));
          }
          SCOPED_TRACE(testing::Message() << sides << " sides at " << distance << ", step "
                                          << step << ", twist " << twist);
          auto c = Build(0.4, 0.2, column, nullptr, {o});
          ASSERT_NE(c, nullptr);
          const Rs_Opening_Record* rec = Rs_Get_Opening_Record(c.get(), 0);
          ASSERT_NE(rec, nullptr);
          double cx = 0.0, cy = 0.0, gx = 0.0, gy = 0.0;
          Rs_Load_Centre(c.get(), &cx, &cy);
          Calc_Polygon_Centroid(o.count(), o.x.data(), o.y.data(), &gx, &gy);
          const double theta_c = Geo2d_Calc_Direction_Angle(cx, cy, gx, gy);
          std::vector<double> theta;
          for (int v = 0; v < sides; ++v)
            theta.push_back(Geo2d_Calc_Direction_Angle(cx, cy, o.x[v], o.y[v]));
          int pi = -1, pj = -1;
          for (int i = 0; i < sides && pi < 0; ++i)
            for (int j = 0; j < sides && pi < 0; ++j) {
              if (i == j || !Rs_Angle_Between(theta[i], theta_c, theta[j])) continue;
              bool all = true;
              for (int k = 0; k < sides && all; ++k)
                if (k != i && k != j) all = Rs_Angle_Between(theta[i], theta[k], theta[j]);
              if (all) pi = i, pj = j;
            }
          ASSERT_EQ(rec->has_pair, pi >= 0 ? 1 : 0);
          if (pi < 0) {
            ++without;
            continue;
          }
          ++with_pair;
          EXPECT_EQ(rec->xi, o.x[pi]);
          EXPECT_EQ(rec->yi, o.y[pi]);
          EXPECT_EQ(rec->xj, o.x[pj]);
          EXPECT_EQ(rec->yj, o.y[pj]);
        }
      }
    }
  }
  // The table holds both kinds.
  EXPECT_GT(with_pair, 100);
  EXPECT_GT(without, 10);
}

TEST(Rundschnitt, ShadowLeavesTheFreeEdgeAlone) {
  // Edge column with an opening below the column, between it and the edge:
  // the shadow covers the perpendiculars near the edge but the edge itself
  // stays a free edge and is no shadow.
  auto c = Build(0.4, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), Rect(-5, -0.6, 5, 5),
                 {Rect(-0.5, -0.5, 0.5, -0.3)});
  EXPECT_NEAR(Flag_Sum(*c, RS_FREE_EDGE), 1.2, 1e-9);
  EXPECT_EQ(c->side_flags[RS_SIDE_MINUS_Y], 1);
  EXPECT_NEAR(c->shadow_length, c->length - c->effective_length, 1e-12);
}

// The builder sums the pieces in one pass: each of its results is, bit for
// bit, the sum its own function gives, for contours with arcs, free edges,
// shadows and both (and a cut at two edges, and a circle).
TEST(Rundschnitt, ResultsAreTheSumsOfThePieces) {
  Rs_Polygon circle;
  circle.x = {1.0, 1.25};
  circle.y = {2.0, 2.0};
  const Rs_Polygon column = Rect(-0.2, -0.2, 0.2, 0.2);
  std::unique_ptr<Rs_Contour> built[] = {
      Build(0.4, 0.2, column),
      Build(0.4, 0.2, circle),
      Build(0.4, 0.2, column, Rect(-5, -0.4, 5, 5)),
      Build(0.4, 0.2, column, Rect(-0.4, -0.4, 5, 5)),
      Build(0.4, 0.2, column, Rect(-5, -0.45, 5, 0.35)),
      Build(0.4, 0.2, column, nullptr, {Rect(0.5, -0.1, 0.8, 0.1)}),
      Build(0.4, 0.2, column, Rect(-5, -0.6, 5, 5), {Rect(-0.5, -0.5, 0.5, -0.3)}),
  };
  for (const auto& c : built) {
    ASSERT_NE(c, nullptr);
    const int n = c->element_count();
    const Rs_Element* e = c->elements.data();
    double length = 0.0;
    for (int k = 0; k < n; ++k)
      if (e[k].flag != RS_FREE_EDGE) length += Rs_Element_Length(&e[k]);
    EXPECT_EQ(c->area, Rs_Contour_Area(n, e));
    EXPECT_EQ(c->length, length);
    EXPECT_EQ(c->effective_length, Rs_Effective_Length(n, e));
    EXPECT_EQ(c->shadow_length, Rs_Flag_Length(n, e, RS_SHADOW));
    EXPECT_EQ(c->ineffective_length, Rs_Flag_Length(n, e, RS_SIDE_MIDDLE));
  }
  EXPECT_GT(built[6]->shadow_length, 0.0);
  EXPECT_GT(Flag_Sum(*built[6], RS_FREE_EDGE), 0.0);
}

// Builds of other sizes in between, more and fewer edge sides, more and
// fewer pieces, leave a build exactly what it was the first time, piece for
// piece and bit for bit, with the builder's memory shared by them all.
TEST(Rundschnitt, BuildsInBetweenLeaveABuildAsItWas) {
  Rs_Build_Memory memory;
  Rs_Polygon chamfered;
  chamfered.x = {-0.3, 5.0, 5.0, -0.4, -0.4};
  chamfered.y = {-0.4, -0.4, 5.0, 5.0, -0.3};
  const Rs_Polygon column = Rect(-0.2, -0.2, 0.2, 0.2);
  Rs_Polygon hexagon;
  Rs_Polygon circle;
  circle.x = {0.0, 0.25};
  circle.y = {0.0, 0.0};
  hexagon.x = {0.3, 0.15, -0.15, -0.3, -0.15, 0.15};
  hexagon.y = {0.0, 0.26, 0.26, 0.0, -0.26, -0.26};
  const Rs_Polygon corner = Rect(-0.4, -0.4, 5.0, 5.0);
  const Rs_Polygon strip = Rect(-5, -0.5, 5, 0.5);
  const Rs_Polygon far_edge = Rect(-0.4, -5, 5, 5);
  struct Spec {
    double a, d;
    Rs_Polygon load;
    const Rs_Polygon* edge = nullptr;
    std::vector<Rs_Polygon> openings;
    double k_u = 1e100, k_ab = 1e100;
  };
  const Spec specs[] = {
      {0.4, 0.2, column, &corner, {}, 1e100, 1e100},
      {0.3, 0.15, hexagon, &chamfered, {}, 1e100, 1e100},
      {0.4, 0.2, column, &strip, {Rect(0.5, -0.1, 0.8, 0.1)}, 1e100, 1e100},
      {0.5, 0.25, circle, &far_edge, {}, 1e100, 1e100},
      {0.4, 0.2, column, nullptr, {}, 1e100, 1e100},
      {0.6, 0.3, Rect(-0.5, -0.1, 0.5, 0.1), &corner, {}, 2.0, 1.5},
  };
  const auto builds = [&](int k) {
    const Spec& s = specs[k];
    return Build(s.a, s.d, s.load, s.edge, s.openings, s.k_u, s.k_ab, &memory);
  };
  // The same builds into one contour whose storage goes from build to build.
  Rs_Contour reused;
  const auto build_into = [&](int k) {
    const Spec& s = specs[k];
    const std::vector<unsigned char> notch = Notch_Sides(s.load, s.edge);
    return Rs_Build_Critical_Perimeter_Into(
        &reused, s.a, s.d, s.k_u, s.k_ab, s.load.count(), s.load.x.data(), s.load.y.data(),
        s.edge ? s.edge->count() : 0, s.edge ? s.edge->x.data() : nullptr,
        s.edge ? s.edge->y.data() : nullptr, notch.data(), static_cast<int>(s.openings.size()),
        s.openings.data(), &memory);
  };
  const auto expect_same = [](const Rs_Contour& again, const Rs_Contour& was) {
    ASSERT_EQ(again.element_count(), was.element_count());
    EXPECT_EQ(std::memcmp(again.elements.data(), was.elements.data(),
                          again.elements.size() * sizeof(Rs_Element)),
              0);
    EXPECT_EQ(again.x, was.x);
    EXPECT_EQ(again.y, was.y);
    EXPECT_EQ(again.distance, was.distance);
    EXPECT_EQ(again.depth, was.depth);
    EXPECT_EQ(again.load_perimeter, was.load_perimeter);
    EXPECT_EQ(again.area, was.area);
    EXPECT_EQ(again.length, was.length);
    EXPECT_EQ(again.effective_length, was.effective_length);
    EXPECT_EQ(again.shadow_length, was.shadow_length);
    EXPECT_EQ(again.ineffective_length, was.ineffective_length);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(again.side_flags[f], was.side_flags[f]);
  };
  // What the builder records of the openings of a contour's build.
  const auto records = [](const Rs_Contour* c) {
    std::vector<Rs_Opening_Record> r;
    for (int k = 0; k < Rs_Get_Opening_Count(c); ++k) r.push_back(*Rs_Get_Opening_Record(c, k));
    return r;
  };
  const auto expect_same_records = [](const std::vector<Rs_Opening_Record>& again,
                                      const std::vector<Rs_Opening_Record>& was) {
    ASSERT_EQ(again.size(), was.size());
    if (!again.empty()) {
      EXPECT_EQ(std::memcmp(again.data(), was.data(), again.size() * sizeof(Rs_Opening_Record)),
                0);
    }
  };
  constexpr int kBuilds = static_cast<int>(std::size(specs));
  std::vector<std::unique_ptr<Rs_Contour>> first;
  std::vector<std::vector<Rs_Opening_Record>> first_records;
  for (int k = 0; k < kBuilds; ++k) {
    first.push_back(builds(k));
    first_records.push_back(records(first.back().get()));
  }
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kBuilds; ++i) {
      const int k = round == 1 ? kBuilds - 1 - i : (i * (round + 2)) % kBuilds;
      SCOPED_TRACE(testing::Message() << "round " << round << " build " << k);
      const auto again = builds(k);
      if (again) expect_same_records(records(again.get()), first_records[k]);
      ASSERT_EQ(again == nullptr, first[k] == nullptr);
      ASSERT_EQ(build_into(k), first[k] != nullptr);
      if (!again) continue;
      expect_same_records(records(&reused), first_records[k]);
      expect_same(*again, *first[k]);
      expect_same(reused, *first[k]);
    }
  }

  // The builder keeps its last few builds and copies one asked for again
  // with the same arguments. With one of them in store, a build that differs
  // in a single argument (by one unit in the last place for a and d) is the
  // one built without it.
  const Rs_Polygon slab = Rect(-5, -0.5, 5, 0.5);
  const Rs_Polygon wall = Rect(-0.5, -0.1, 0.5, 0.1);
  const Spec base = {0.4, 0.2, wall, &slab, {Rect(0.6, -0.1, 0.9, 0.1)}, 1e100, 1e100};
  const Rs_Polygon slab_moved = Rect(-5, -0.5, 5, 0.6);
  std::vector<Spec> variants(7, base);
  variants[0].a = std::nextafter(base.a, 1.0);
  variants[1].d = std::nextafter(base.d, 1.0);
  variants[2].k_u = 2.0;
  variants[3].k_u = 2.0;  // with k_ab below
  variants[3].k_ab = 1.5;
  variants[4].load.x[2] = 0.6;
  variants[5].edge = &slab_moved;
  variants[6].openings[0].y[2] = 0.2;
  const auto build_spec = [&](const Spec& s) {
    return Build(s.a, s.d, s.load, s.edge, s.openings, s.k_u, s.k_ab, &memory);
  };
  const auto flush = [&] {
    for (int k = 0; k < 4; ++k)
      ASSERT_NE(Build(1.0 + 0.1 * k, 0.5, column, nullptr, {}, 1e100, 1e100, &memory), nullptr);
  };
  flush();
  const auto base_alone = build_spec(base);
  const auto base_records = records(base_alone.get());
  for (std::size_t v = 0; v < variants.size(); ++v) {
    SCOPED_TRACE(testing::Message() << "variant " << v);
    flush();
    const auto alone = build_spec(variants[v]);
    const auto alone_records = records(alone.get());
    ASSERT_NE(alone, nullptr);
    // The variant's own perimeter is not the base's.
    const bool differs =
        alone->distance != base_alone->distance || alone->depth != base_alone->depth ||
        alone->element_count() != base_alone->element_count() ||
        std::memcmp(alone->elements.data(), base_alone->elements.data(),
                    alone->elements.size() * sizeof(Rs_Element)) != 0 ||
        std::memcmp(alone_records.data(), base_records.data(),
                    base_records.size() * sizeof(Rs_Opening_Record)) != 0;
    EXPECT_TRUE(differs);
    flush();
    const auto kept = build_spec(base);
    ASSERT_NE(kept, nullptr);
    expect_same(*kept, *base_alone);
    const auto after = build_spec(variants[v]);
    ASSERT_NE(after, nullptr);
    expect_same(*after, *alone);
    expect_same_records(records(after.get()), alone_records);
    // And the stored build still serves its own arguments.
    const auto base_again = build_spec(base);
    expect_same(*base_again, *base_alone);
    expect_same_records(records(base_again.get()), base_records);
  }
}

// The builder keeps the loaded area it prepared: one changed in place, and
// the first one again, give their own contours, 2 (b + h) + 2 pi a.
TEST(Rundschnitt, LoadedAreaChangedInPlaceIsTakenAnew) {
  Rs_Build_Memory memory;
  const double a = 0.4;
  Rs_Polygon load = Rect(-0.2, -0.2, 0.2, 0.2);
  const double widths[] = {0.4, 0.6, 0.4, 0.5};
  for (double b : widths) {
    load.x = {-b / 2, b / 2, b / 2, -b / 2};
    auto c = Build(a, 0.2, load, nullptr, {}, 1e100, 1e100, &memory);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->effective_length, 2 * (b + 0.4) + 2 * kPi * a, 1e-9) << b;
    EXPECT_NEAR(c->load_perimeter, 2 * (b + 0.4), 1e-12) << b;
  }
}

// A remembered build is found again only under the same arguments: a
// build that differs from it in any one argument is its own. Each variant is
// built first while nothing like it is remembered, then again after the base
// build was remembered; both must agree, and differ from the base.
TEST(Rundschnitt, RememberedBuildIsKeptUnderEachArgument) {
  struct Args {
    double a = 0.4, d = 0.2, k_u = 12.0, k_ab = 2.0;
    Rs_Polygon load = Rect(-0.15, -1.0, 0.15, 1.0);  // an elongated wall
    Rs_Polygon edge = Rect(-0.45, -5.0, 5.0, 5.0);   // a free edge 0.3 m beside it
    std::vector<unsigned char> notch = {0, 0, 0, 0};  // its sides all free edges
    std::vector<Rs_Polygon> openings = {Rect(-0.1, 1.6, 0.1, 1.8)};  // beyond its end
  };
  Rs_Build_Memory memory;
  const auto build = [&](const Args& g, bool remember) {
    Rs_Contour c;
    EXPECT_TRUE(Rs_Build_Critical_Perimeter_Into(
        &c, g.a, g.d, g.k_u, g.k_ab, g.load.count(), g.load.x.data(), g.load.y.data(),
        g.edge.count(), g.edge.x.data(), g.edge.y.data(), g.notch.data(),
        static_cast<int>(g.openings.size()), g.openings.data(), &memory, remember));
    return c;
  };
  struct Variant {
    const char* what;
    void (*change)(Args&);
  };
  const Variant variants[] = {
      {"a", [](Args& g) { g.a = 0.35; }},
      {"d", [](Args& g) { g.d = 0.22; }},
      {"k_u", [](Args& g) { g.k_u = 8.0; }},    // a1 = 0.8 - 0.3 = 0.5 instead of 0.6
      {"k_ab", [](Args& g) { g.k_ab = 1.5; }},  // a1 = 1.5 * 0.3 = 0.45
      {"loaded area x", [](Args& g) { g.load.x[1] = 0.2; }},
      {"loaded area y", [](Args& g) { g.load.y[2] = 1.2; }},
      {"edge x", [](Args& g) { g.edge.x[0] = -0.5; }},
      {"edge y", [](Args& g) { g.edge.y[0] = -0.6; }},
      {"notch side", [](Args& g) { g.notch[3] = 1; }},  // the side beside it cut where crossed
      {"opening x", [](Args& g) { g.openings[0].x[0] = -0.15; }},
      {"opening y", [](Args& g) { g.openings[0].y[0] = 1.5; }},
  };
  const Args base;
  std::vector<Rs_Contour> fresh;
  for (const Variant& v : variants) {
    Args g;
    v.change(g);
    fresh.push_back(build(g, false));
  }
  const Rs_Contour kept = build(base, true);
  for (std::size_t k = 0; k < std::size(variants); ++k) {
    SCOPED_TRACE(variants[k].what);
    Args g;
    variants[k].change(g);
    const Rs_Contour again = build(g, false);
    EXPECT_EQ(again.effective_length, fresh[k].effective_length);
    EXPECT_EQ(again.length, fresh[k].length);
    EXPECT_EQ(again.area, fresh[k].area);
    EXPECT_EQ(again.depth, fresh[k].depth);
    EXPECT_EQ(again.element_count(), fresh[k].element_count());
    EXPECT_FALSE(again.effective_length == kept.effective_length && again.area == kept.area &&
                 again.depth == kept.depth)
        << "the variant gives the base's perimeter";
  }
}

// A piece along the edge names the side it lies on as the polygon was
// given: the edge 0.25 m below a 40 cm column is side 0 of the polygon
// counter-clockwise and side 2 of the same one clockwise. Marked a notch's
// side, the same edge cuts only where the contour crosses it.
TEST(Rundschnitt, APieceAlongTheEdgeNamesItsSide) {
  const Rs_Polygon column = Rect(-0.2, -0.2, 0.2, 0.2), edge = Rect(-5.0, -0.45, 5.0, 5.0);
  const auto sides = [](const Rs_Contour& c) {
    std::vector<std::int64_t> s;
    for (const Rs_Element& e : c.elements)
      if (e.flag == RS_FREE_EDGE) s.push_back(e.side);
    return s;
  };
  const auto ccw = Build(0.4, 0.2, column, edge);
  const auto cw = Build(0.4, 0.2, column, Reversed(edge));
  ASSERT_NE(ccw, nullptr);
  ASSERT_NE(cw, nullptr);
  // Cut by the perpendiculars: the contour's upper half, 0.25 m down each side.
  EXPECT_NEAR(ccw->effective_length, 0.4 + 2.0 * 0.4 + kPi * 0.4 + 2.0 * 0.25, 1e-9);
  EXPECT_EQ(sides(*ccw), std::vector<std::int64_t>{0});
  EXPECT_EQ(sides(*cw), std::vector<std::int64_t>{2});
  const std::vector<unsigned char> notch = {1, 0, 0, 0};
  const auto at_notch = Rs_Build_Critical_Perimeter(
      0.4, 0.2, 1e100, 1e100, column.count(), column.x.data(), column.y.data(), edge.count(),
      edge.x.data(), edge.y.data(), notch.data(), 0, nullptr);
  ASSERT_NE(at_notch, nullptr);
  // Below y = -0.45 the arcs of radius 0.4 about y = -0.2 turn acos(0.25 / 0.4) each.
  const double below = 0.4 + 2.0 * 0.4 * std::acos(0.25 / 0.4);
  EXPECT_NEAR(at_notch->effective_length, 1.6 + 2.0 * kPi * 0.4 - below, 1e-9);
  EXPECT_EQ(at_notch->notch_cut, 1);
}

TEST(Rundschnitt, OrientationOfTheLoadedArea) {
  auto ccw = Build(0.4, 0.2, Rect(-0.2, -0.3, 0.2, 0.3));
  auto cw = Build(0.4, 0.2, Reversed(Rect(-0.2, -0.3, 0.2, 0.3)));
  ASSERT_NE(cw, nullptr);
  EXPECT_NEAR(cw->effective_length, ccw->effective_length, 1e-12);
  EXPECT_NEAR(cw->area, ccw->area, 1e-12);
}

TEST(Rundschnitt, ConcaveVerticesAreRemoved) {
  // An L-shaped column is taken by its hull: 0.6 x 0.6 with a notch.
  Rs_Polygon l;
  l.x = {0.0, 0.6, 0.6, 0.3, 0.3, 0.0};
  l.y = {0.0, 0.0, 0.3, 0.3, 0.6, 0.6};
  auto c = Build(0.2, 0.1, l);
  EXPECT_EQ(c->point_count(), 5);
  const double hull = 0.6 + 0.3 + std::sqrt(0.18) + 0.3 + 0.6;
  EXPECT_NEAR(c->effective_length, hull + 2 * kPi * 0.2, 1e-9);
}

TEST(Rundschnitt, TooFewPointsGiveNoContour) {
  Rs_Polygon one;
  one.x = {0.0};
  one.y = {0.0};
  EXPECT_EQ(Build(0.4, 0.2, one), nullptr);
}

TEST(Rundschnitt, BasicTests) {
  EXPECT_TRUE(Rs_Angle_Between(0.1, 0.5, 1.0));
  EXPECT_TRUE(Rs_Angle_Between(0.1, 0.1, 1.0));    // ends count
  EXPECT_FALSE(Rs_Angle_Between(0.1, 1.2, 1.0));   // beyond the end
  EXPECT_TRUE(Rs_Angle_Between(6.0, 0.1, 0.5));    // through direction 0
  EXPECT_FALSE(Rs_Angle_Between(0.0, 1.0, kPi));   // a half turn is too wide
  double l, s;
  const Rs_Polygon r = Rect(0, 0, 2, 0.5);
  EXPECT_EQ(Rs_Rectangle_Sides(4, r.x.data(), r.y.data(), &l, &s), 1);
  EXPECT_DOUBLE_EQ(l, 2.0);
  EXPECT_DOUBLE_EQ(s, 0.5);
  const double qx[4] = {0, 2, 2.5, 0}, qy[4] = {0, 0, 1, 1};
  EXPECT_EQ(Rs_Rectangle_Sides(4, qx, qy, &l, &s), 0);
  EXPECT_EQ(l, -1.0);
  // The kept answer: asked in turn for shapes that differ in one corner
  // (a right angle lost, a side changed, the same corners again), each gets
  // its own answer, whatever was asked before.
  struct Shape {
    double x[4], y[4];
    int result;
    double longer, shorter;
  };
  const Shape shapes[] = {
      {{0, 3, 3, 0}, {0, 0, 1, 1}, 1, 3.0, 1.0},
      {{0, 3, 3, 0}, {0, 0, 1.01, 1}, 0, -1.0, -1.0},
      {{0, 3, 3, 0}, {0, 0, 1, 1}, 1, 3.0, 1.0},
      {{0, 3, 3, 0}, {0, 0, 2, 2}, 1, 3.0, 2.0},
      {{0, 3, 3, 0.0001}, {0, 0, 2, 2}, 1, 3.0, 2.0},  // off by less than 4 decimals of cos
      {{0, 0.5, 0.5, 0}, {0, 0, 4, 4}, 1, 4.0, 0.5},
      {{0, 0.5, 0.5, 0}, {0, 0, 4, 4}, 1, 4.0, 0.5},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Shape& q : shapes) {
      l = s = 0.0;
      EXPECT_EQ(Rs_Rectangle_Sides(4, q.x, q.y, &l, &s), q.result) << q.y[2];
      EXPECT_NEAR(l, q.longer, 1e-4);
      EXPECT_NEAR(s, q.shorter, 1e-4);
    }
    EXPECT_EQ(Rs_Rectangle_Sides(3, shapes[0].x, shapes[0].y, &l, &s), 0);  // not four corners
    EXPECT_EQ(l, -1.0);
  }
  // An arc through direction 0 and one that has shrunk to a point.
  Rs_Element arc{RS_ARC, 0, 0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 1.0};
  EXPECT_TRUE(Rs_Arc_Contains_Point(&arc, 1.0, 0.0));
  EXPECT_FALSE(Rs_Arc_Contains_Point(&arc, -1.0, 0.0));
  EXPECT_NEAR(Rs_Element_Length(&arc), kPi, 1e-12);
  Rs_Element point{RS_ARC, 0, 1.0, 1e-13, 1.0, 0.0, 0.0, 0.0, 1.0};
  EXPECT_EQ(Rs_Element_Length(&point), 0.0);
}

TEST(Rundschnitt, CopyAndFree) {
  auto c = Build(0.4, 0.2, Rect(-0.2, -0.2, 0.2, 0.2));
  Rs_Contour copy;
  Rs_Copy_Contour(&copy, c.get());
  EXPECT_EQ(copy.element_count(), c->element_count());
  EXPECT_EQ(copy.effective_length, c->effective_length);
  Rs_Copy_Contour(&copy, nullptr);  // nothing happens
  EXPECT_EQ(copy.element_count(), 8);
  Rs_Free_Contour(&copy);
  EXPECT_EQ(copy.element_count(), 0);
  EXPECT_EQ(copy.point_count(), 0);
  Rs_Init_Contour(&copy, 3, 5);
  EXPECT_EQ(copy.point_count(), 3);
  EXPECT_EQ(copy.element_count(), 5);
  EXPECT_EQ(copy.distance, -1.0);
}

}  // namespace


// A cut at a notch of the slab leaves out the part of the contour inside
// the notch and nothing more: the loss is the arc beyond the notch's sides.
// The centroid the contour has without the notch's cut stays with it
// (plain_dx, plain_dy), from which beta takes the shift the notch makes.
// Interior column 0.45 x 0.45 about the origin, a = 0.46, an L whose notch
// corner stands at (c, c): the arc about (0.225, 0.225) between
// asin((c - 0.225)/a) off either axis lies in the notch, a (pi/2 - 2
// asin((c - 0.225)/a)); its centroid lies a sin(h)/h off that corner along
// the diagonal (h the arc's half angle), so the cut line's centroid moves
// by -loss (0.225 + a sin(h)/h / sqrt 2) / u1 in x and y. Wall end 0.25 x
// 0.25 about the origin whose slab's back side runs through its back face
// x = -0.125 (a free edge: the contour is cut there, 3 0.25 + pi a), the
// notch corner at (0.225, y_n): the arc about (0.125, 0.125) between
// asin((y_n - 0.125)/a) and acos(0.1/a) lies in the notch. The plain
// U-shape's centroid: its sides y = +-0.585 about x = 0, its front x =
// 0.125 + a and its quarter arcs (0.125 + 2 a/pi off): x_c = (0.25 (0.125 +
// a) + pi a (0.125 + 2 a/pi)) / (0.75 + pi a), y_c = 0.
TEST(Rundschnitt, ACutAtANotchLeavesOutThePartInTheNotchOnly) {
  const double a = 0.46, d = 0.23;
  const Rs_Polygon column = Rect(-0.225, -0.225, 0.225, 0.225);
  const double whole = 4 * 0.45 + 2 * kPi * a;
  for (const double c : {0.225, 0.25, 0.30, 0.40, 0.50}) {
    SCOPED_TRACE(c);
    Rs_Polygon slab;
    slab.x = {-5, 5, 5, c, c, -5};
    slab.y = {-5, -5, c, c, 5, 5};
    auto p = Build(a, d, column, slab);
    ASSERT_NE(p, nullptr);
    Expect_Closed(*p);
    const double start = std::asin((c - 0.225) / a);
    const double loss = a * (kPi / 2 - 2 * start);
    EXPECT_EQ(p->notch_cut, 1);
    EXPECT_NEAR(p->effective_length, whole - loss, 1e-9);
    const double h = kPi / 4 - start;
    const double arc_x = 0.225 + a * std::sin(h) / h / std::sqrt(2.0);
    double e_x, e_y;
    Rs_Calc_W1(p.get(), nullptr, nullptr, &e_x, &e_y);
    EXPECT_NEAR(e_x, -loss * arc_x / (whole - loss), 1e-9);
    EXPECT_NEAR(e_y, e_x, 1e-9);
    EXPECT_NEAR(p->plain_dx, 0.0, 1e-12);
    EXPECT_NEAR(p->plain_dy, 0.0, 1e-12);
  }
  const Rs_Polygon wall = Rect(-0.125, -0.125, 0.125, 0.125);
  const double plain = 0.75 + kPi * a;
  const double plain_x = (0.25 * (0.125 + a) + kPi * a * (0.125 + 2 * a / kPi)) / plain;
  for (const double y_n : {0.57, 0.50, 0.40}) {
    SCOPED_TRACE(y_n);
    Rs_Polygon slab;
    slab.x = {-0.125, 5, 5, 0.225, 0.225, -0.125};
    slab.y = {-5, -5, y_n, y_n, 5, 5};
    auto p = Build(a, d, wall, slab);
    ASSERT_NE(p, nullptr);
    Expect_Closed(*p);
    EXPECT_EQ(p->notch_cut, 1);
    const double loss = a * (std::acos(0.1 / a) - std::asin((y_n - 0.125) / a));
    EXPECT_NEAR(p->effective_length, plain - loss, 1e-9);
    EXPECT_NEAR(p->plain_dx, plain_x, 1e-9);
    EXPECT_NEAR(p->plain_dy, 0.0, 1e-9);
  }
  // The notch 1.7 cm into the arc at y_n = 0.57: 1.69 cm lost, not 17.5.
  EXPECT_NEAR(a * (std::acos(0.1 / a) - std::asin(0.445 / a)), 0.0169, 1e-4);
}
