// Section values, strain-plane arithmetic, strain ranges, utilisation, limit
// planes and the convex hull of the strain limits.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fixtures.h"
#include "xsection/section_values.h"
#include "xsection/strain_hull.h"
#include "xsection/strain_limits.h"

namespace {

using namespace xsection_test;
constexpr double kPi = std::numbers::pi;

TEST(SectionValues, RectangleRotatedSquareAndAnL) {
  {
    auto m = New_Model();
    const double b = 0.4, h = 0.6;
    Add_Boundary(m.get(), Add_Area(m.get(), Add_Builtin(m.get(), "B25")), Rectangle(0, 0, b, h));
    Xmq_Section_Values v;
    ASSERT_EQ(Xmq_Calc_Querschnittswerte(m.get(), Xmq_Select_All, 3, &v), 1);
    // In the order the members follow v.area. For b = 0.4 and h = 0.6: area 0.24, centroid (0.2,
    // 0.3), ∫z² = 0.0288, ∫y² = 0.0128 and ∫yz = 0.0144 about the origin, then the central moments
    // 0.0072 and 0.0032.
    const double expected[10] = {b * h, b / 2, h / 2, b * h * h * h / 3, h * b * b * b / 3,
                                 b * b * h * h / 4, b * h * h * h / 12, h * b * b * b / 12, 0, 0};
    const double* got = &v.area;
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(got[i], expected[i], 1e-14) << i;
    Xmq_Section_Values first;
    // Level 1 stops at the centroid. The struct starts uninitialised, so the zeros expected below
    // must be written by the call itself.
    Xmq_Calc_Querschnittswerte(m.get(), Xmq_Select_All, 1, &first);
    EXPECT_NEAR(first.ys, b / 2, 1e-15);
    EXPECT_EQ(first.zz, 0.0);
    EXPECT_EQ(first.i1, 0.0);
    // Steel only: nothing selected.
    Xmq_Section_Values none;
    // The mask leaves out the concrete group. An empty selection is still a success with zero
    // area, not a refusal.
    EXPECT_EQ(Xmq_Calc_Querschnittswerte(m.get(), Xmq_Select_Steel_Fixed, 2, &none), 1);
    EXPECT_EQ(none.area, 0.0);
  }
  {
    auto m = New_Model();
    const double a = 0.5, c = std::cos(kPi / 6), s = std::sin(kPi / 6);
    std::vector<double> square;
    for (auto [u, w] : {std::pair{-a / 2, -a / 2}, {a / 2, -a / 2}, {a / 2, a / 2}, {-a / 2, a / 2}}) {
      square.push_back(u * c - w * s);
      square.push_back(u * s + w * c);
    }
    Add_Boundary(m.get(), Add_Area(m.get(), Add_Builtin(m.get(), "B25")), square);
    Xmq_Section_Values v;
    Xmq_Calc_Querschnittswerte(m.get(), Xmq_Select_All, 2, &v);
    // A square has the moment a⁴/12 ≈ 0.00521 about every central axis, so no principal direction
    // stands out. Alpha must then be exactly 0, although the corners turned by 30° carry
    // round-off.
    EXPECT_NEAR(v.i1, a * a * a * a / 12, 1e-14);
    EXPECT_NEAR(v.i2, a * a * a * a / 12, 1e-14);
    EXPECT_EQ(v.alpha, 0.0);
  }
  {
    // An L of two rectangles; the central values by the parallel-axis rule.
    auto m = New_Model();
    Xmq_Group* g = Add_Area(m.get(), Add_Builtin(m.get(), "B25"));
    Add_Boundary(m.get(), g, {0, 0, 1, 0, 1, 0.2, 0.2, 0.2, 0.2, 1, 0, 1});
    struct R { double y0, z0, y1, z1; } parts[2] = {{0, 0, 1, 0.2}, {0, 0.2, 0.2, 1}};
    double area = 0, sy = 0, sz = 0, yy = 0, zz = 0, yz = 0;
    for (const R& r : parts) {
      const double w = r.y1 - r.y0, h = r.z1 - r.z0, A = w * h;
      const double yc = (r.y0 + r.y1) / 2, zc = (r.z0 + r.z1) / 2;
      area += A;
      sy += A * yc;
      sz += A * zc;
      yy += h * w * w * w / 12 + A * yc * yc;
      zz += w * h * h * h / 12 + A * zc * zc;
      yz += A * yc * zc;
    }
    const double ys = sy / area, zs = sz / area;
    const double iy = zz - area * zs * zs, iz = yy - area * ys * ys, iyz = yz - area * ys * zs;
    // Mohr's circle. The parts give area 0.2 + 0.16 = 0.36 and ys = zs = 0.116 / 0.36 ≈ 0.322. The
    // L is symmetric about y = z, so iy = iz and the radius is |iyz| ≈ 0.0178.
    const double mean = (iy + iz) / 2, radius = std::hypot((iy - iz) / 2, iyz);
    Xmq_Section_Values v;
    Xmq_Calc_Querschnittswerte(m.get(), Xmq_Select_All, 2, &v);
    EXPECT_NEAR(v.ys, ys, 1e-14);
    EXPECT_NEAR(v.zs, zs, 1e-14);
    EXPECT_NEAR(std::max(v.i1, v.i2), mean + radius, 1e-14);
    EXPECT_NEAR(std::min(v.i1, v.i2), mean - radius, 1e-14);
    // The symmetric L puts the principal axes at 45°, right on this bound. Either sign of alpha is
    // allowed here; the check of i1 below ties the chosen sign to the matching moment.
    EXPECT_LE(std::fabs(v.alpha), kPi / 4);
    // I1 is the second moment about the axis at alpha from y.
    const double ca = std::cos(v.alpha), sa = std::sin(v.alpha);
    EXPECT_NEAR(v.i1, iy * ca * ca + iz * sa * sa - 2 * iyz * sa * ca, 1e-14);
  }
  auto empty = New_Model();
  Xmq_Section_Values v;
  EXPECT_EQ(Xmq_Calc_Querschnittswerte(empty.get(), 0xFFFFFFF, 0, &v), 1);
  EXPECT_EQ(v.area, 0.0);
}

TEST(SectionValues, MeanPrestrainAndBoundingBox) {
  auto m = New_Model();
  Xmq_Stress_Strain_Law* law = Add_Builtin(m.get(), "B25");
  law->params.epsV = -0.3;
  Add_Boundary(m.get(), Add_Area(m.get(), law), Rectangle(-1, -0.5, 1, 0.5));
  double mean[4];
  EXPECT_EQ(Xmq_Calc_Mittlere_Vordehnung(m.get(), Xmq_Select_Concrete, mean), 1);
  EXPECT_NEAR(mean[1], -0.3, 1e-15);
  EXPECT_NEAR(mean[2], 0.0, 1e-15);
  double box[4];
  EXPECT_EQ(Xmq_Get_Knoten_Ausdehnung(m.get(), box, 0), 1);
  // The box lists both y limits before the z limits, unlike Rectangle, which takes one corner and
  // then the opposite one.
  EXPECT_EQ(box[0], -1.0);
  EXPECT_EQ(box[1], 1.0);
  EXPECT_EQ(box[2], -0.5);
  EXPECT_EQ(box[3], 0.5);
}

TEST(Planes, ArithmeticEdgeCases) {
  Xmq_Plane p;
  const Xmq_Plane_Components c = {1, 0, -1, 0};
  Xmq_Components_To_Plane(&c, &p);
  // Curvature 0 along y and -1 along z points to -π/2; the angle is expected as its positive
  // equivalent 3π/2.
  EXPECT_DOUBLE_EQ(p.theta, 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(p.kappa, 1.0);
  // The initialisers run theta, eps0, kappa. Equal curvatures of 2 in opposite directions cancel,
  // while the strains add up to 1 + 1 = 2.
  const Xmq_Plane a = {0, 1, 2, 0}, b = {kPi, 1, 2, 0};
  Xmq_Add_Planes(&a, &b, &p);
  EXPECT_NEAR(p.kappa, 0.0, 1e-15);
  EXPECT_EQ(p.eps0, 2.0);
  double axis[3];
  const Xmq_Plane flat = {0, 1, 1e-12, 0};
  auto m = New_Model();
  Xmq_Calc_Nulllinie(m.get(), &flat, axis);
  // The plain quotient -eps0 / kappa would be -1 / 1e-12 = -1e12; for so small a curvature the
  // distance is held at -1e10.
  EXPECT_EQ(axis[1], -1e10);
  // A plane seen from a moved system keeps the strain of each point.
  const Xmq_Plane q = {0.4, -0.2, 1.5, 0};
  Xmq_Plane moved;
  Xmq_Transform_Plane(&q, 0.3, -0.1, 0.25, &moved, 0);
  double here, there;
  const double y = 0.7, z = 0.2;
  Xmq_Calc_Dehnung(nullptr, &q, y, z, &here);
  // The point goes into the moved system by the shift first, giving (0.4, 0.3), and then by the
  // turn through 0.25. Reversing the two would describe another point.
  const double dy = y - 0.3, dz = z + 0.1;
  Xmq_Calc_Dehnung(nullptr, &moved, dy * std::cos(0.25) + dz * std::sin(0.25),
                   dz * std::cos(0.25) - dy * std::sin(0.25), &there);
  EXPECT_NEAR(here, there, 1e-15);
  // Forces referred to a system and back.
  const double f[4] = {10, 3, -4, 1};
  double g[4], h[4];
  Xmq_Transform_Forces(f, 0.5, -0.2, 0.6, g, 0);
  Xmq_Untransform_Forces(g, 0.5, -0.2, 0.6, h, 0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(h[i], f[i], 1e-14);
}

// Rectangle 0.5 deep (y) by 0.3 wide (z), two bars 0.05 from the lower edge.
Model_Ptr Beam(bool bars) {
  auto m = New_Model();
  Xmq_Stress_Strain_Law* concrete = Add_Builtin(m.get(), "B25");
  Add_Boundary(m.get(), Add_Area(m.get(), concrete), Rectangle(-0.25, -0.15, 0.25, 0.15));
  // Each bar is a triple of y, z and area. Both lie at y = 0.2, so 0.45 from the edge at y =
  // -0.25; the expected slopes below divide by this depth.
  if (bars)
    Add_Bars(m.get(), Add_Builtin(m.get(), "BSt 500 SA"), {0.2, -0.1, 5e-4, 0.2, 0.1, 5e-4});
  return m;
}

TEST(StrainLimits, RangesUtilisationAndLimitPlanes) {
  auto m = Beam(true);
  Xmq_Update_Querschnitt(m.get(), 0);
  Xmq_Strain_Range r;
  // With theta 0, eps0 0 and kappa 1 the strain at a point equals its y, so the extremes can be
  // read as coordinates.
  const Xmq_Plane unit = {0, 0, 1, 0};
  Xmq_Calc_Dehnungsbereich(m.get(), &unit, &r);
  EXPECT_EQ(r.c_min, -0.25);
  EXPECT_EQ(r.c_max, 0.25);
  EXPECT_EQ(r.s_max, 0.2);
  EXPECT_EQ(r.y_c_min, -0.25);

  auto limit = [&](double t) {
    Xmq_Plane p;
    const Xmq_Limit_Input in = {0, t};
    Xmq_Calc_Grenzdehnungsebene(m.get(), &in, &p);
    return p;
  };
  auto strain_at = [](const Xmq_Plane& p, double y) { return p.eps0 + p.kappa * y; };
  // As t grows the plane runs from uniform -2 (t = 0) to -3.5 at the compressed edge with zero
  // strain at the far edge (5) or at the bars (6), then to 25 in the bars (16) and uniform 25
  // (33). Beyond that it stays put.
  EXPECT_NEAR(strain_at(limit(0), -0.25), -2.0, 1e-12);
  EXPECT_NEAR(limit(0).kappa, 0.0, 1e-12);
  EXPECT_NEAR(strain_at(limit(5), -0.25), -3.5, 1e-12);
  EXPECT_NEAR(strain_at(limit(5), 0.25), 0.0, 1e-12);
  EXPECT_NEAR(strain_at(limit(6), 0.2), 0.0, 1e-12);
  EXPECT_NEAR(strain_at(limit(16), 0.2), 25.0, 1e-12);
  EXPECT_NEAR(strain_at(limit(16), -0.25), -3.5, 1e-12);
  EXPECT_EQ(limit(33).kappa, 0.0);
  EXPECT_EQ(limit(33).eps0, 25.0);
  EXPECT_EQ(limit(40).eps0, 25.0);

  // Utilisation: uniform L1 is exactly 1; the steel limit at t = 16 too.
  double u[3];
  const Xmq_Plane uniform = limit(0);
  Xmq_Calc_Dehnungsausnutzung(m.get(), &uniform, u);
  EXPECT_DOUBLE_EQ(u[1], 1.0);
  const Xmq_Plane balanced = limit(16);
  Xmq_Calc_Dehnungsausnutzung(m.get(), &balanced, u);
  EXPECT_NEAR(u[1], 1.0, 1e-12);
  // At t = 16 the edge is at -3.5 and the bars at 25, both at their limits. The zero tolerance
  // asks for the identical number.
  EXPECT_NEAR(u[2], u[1], 0.0);
  const Xmq_Plane half = {0, 0, 10, 0};  // ±2.5 at the edges, 2.0 at the bars
  Xmq_Calc_Dehnungsausnutzung(m.get(), &half, u);
  // The concrete governs: 2.5 / 3.5 ≈ 0.714 against 2 / 25 = 0.08 for the bars.
  EXPECT_NEAR(u[1], 2.5 / 3.5 * 0 + std::fmax(2.0 / 25, -2.5 / -3.5), 1e-12);

  // The plane through two fibre strains.
  Xmq_Plane p;
  const double equal[3] = {0, -1.5, -1.5};
  EXPECT_EQ(Xmq_Calc_Ebene_Aus_Randdehnungen(m.get(), equal, 0, &p), 1);
  EXPECT_NEAR(p.kappa, 0.0, 1e-15);
  EXPECT_NEAR(p.eps0, -1.5, 1e-15);
  const double edges[3] = {0, -3.5, 25};
  // With 0x10 the second strain applies at the bars, y = 0.2, instead of the edge at 0.25: kappa =
  // 28.5 / 0.45 ≈ 63.3 and eps0 ≈ 12.33.
  Xmq_Calc_Ebene_Aus_Randdehnungen(m.get(), edges, 0x10, &p);
  EXPECT_NEAR(strain_at(p, -0.25), -3.5, 1e-12);
  EXPECT_NEAR(strain_at(p, 0.2), 25, 1e-12);

  // Sensitivities at t = 10: symmetric about theta = 0, so only t acts.
  double s[4];
  const Xmq_Limit_Input at10 = {0, 10};
  EXPECT_EQ(Xmq_Calc_Grenzebene_Ableitungen(m.get(), &at10, 0, s), 1);
  // From t = 6 to 16 the bar strain rises by 25, so 2.5 per unit of t, while the edge stays at
  // -3.5. Hence eps0 = -3.5 + 0.25 kappa, and the results are the reciprocals dt/deps0 = 0.72 and
  // dt/dkappa = 0.18.
  const double dk_dt = 2.5 / 0.45, de_dt = 0.25 * dk_dt;
  EXPECT_NEAR(s[1], 1 / de_dt, 1e-6);
  EXPECT_NEAR(s[2], 1 / dk_dt, 1e-6);

  // Steel only: the steel extremes stand in for the concrete.
  auto steel = New_Model();
  Add_Bars(steel.get(), Add_Builtin(steel.get(), "BSt 500 SA"), {0.1, 0, 1e-4, -0.3, 0, 1e-4});
  Xmq_Calc_Dehnungsbereich(steel.get(), &unit, &r);
  EXPECT_EQ(r.c_min, -0.3);
  EXPECT_EQ(r.c_max, 0.1);
  // A hole has no extent.
  auto hole = New_Model();
  // The negative radius makes the circle a hole. After the return of 0 the limits are not looked
  // at.
  Xmq_Group* g = Add_Circle(hole.get(), Add_Builtin(hole.get(), "B25"), 0, 0, -0.2);
  double lo, hi;
  EXPECT_EQ(Xmq_Get_Gruppen_Ausdehnung(g, &lo, &hi), 0);
}

TEST(StrainHull, ChainsDiagonalAndLimitPlanes) {
  auto m = Beam(true);
  ASSERT_EQ(Xmq_Calc_Convex_Hull(m.get()), 1);
  const Xmq_Hull& h = *m->hull;
  ASSERT_EQ(h.lower_count, 3);
  EXPECT_EQ(h.lower[0].x, -0.25);
  EXPECT_EQ(h.lower[0].y, -3.5);
  // In the hull x is the section's y and y is the strain limit. A plane from -3.5 at one edge to 0
  // at the other passes -2 after 1.5 / 3.5 = 3/7 of the depth 0.5, at x ≈ -0.036.
  EXPECT_NEAR(h.lower[1].x, -0.25 + 3.0 / 7.0 * 0.5, 1e-15);  // the pivot
  EXPECT_EQ(h.lower[1].y, -2.0);
  EXPECT_EQ(h.lower[2].y, -3.5);
  ASSERT_EQ(h.upper_count, 1);
  EXPECT_EQ(h.upper[0].x, 0.2);
  EXPECT_EQ(h.upper[0].y, 25.0);
  EXPECT_EQ(h.lower_top, 1);
  EXPECT_EQ(h.lower_diagonal, 0);
  EXPECT_EQ(h.upper_diagonal, 0);
  // The diagonal joins lower point 0 (-0.25, -3.5) to upper point 0 (0.2, 25), a rise of 28.5 over
  // 0.45.
  EXPECT_NEAR(h.parameter_slopes[1], 28.5 / 0.45, 1e-12);

  // The hull's limit planes agree with the table's at t = 0, 16 and 33.
  for (double t : {0.0, 16.0, 33.0}) {
    const Xmq_Limit_Input in = {0, t};
    Xmq_Plane table, hull;
    Xmq_Calc_Grenzdehnungsebene(m.get(), &in, &table);
    // The mode belongs to the model, so it must go back to 0 before the next pass, or the table
    // plane would come from the hull as well.
    Xmq_Set_Hull_Modus(m.get(), 1);
    Xmq_Calc_Grenzdehnungsebene(m.get(), &in, &hull);
    Xmq_Set_Hull_Modus(m.get(), 0);
    EXPECT_NEAR(hull.eps0, table.eps0, 1e-12) << t;
    EXPECT_NEAR(hull.kappa, table.kappa, 1e-12) << t;
  }

  // Kept while the angle stays.
  Xmq_Get_Convex_Hull(m.get());
  // A marker no calculation would give: a rebuild would overwrite it, so finding it again shows
  // that the second call reused the hull.
  m->hull->parameter_slopes[0] = 123.0;
  Xmq_Get_Convex_Hull(m.get());
  EXPECT_EQ(m->hull->parameter_slopes[0], 123.0);

  // Concrete only: no upper chain, no diagonal.
  auto plain = Beam(false);
  ASSERT_EQ(Xmq_Calc_Convex_Hull(plain.get()), 1);
  EXPECT_EQ(plain->hull->upper_count, 0);
  EXPECT_EQ(plain->hull->parameter_slopes[1], 0.0);

  // A node shared by an area and a point group gives points for both laws.
  auto shared = Beam(false);
  // The group is put together by hand so that its point can refer to node 0, a corner the concrete
  // boundary already uses.
  Xmq_Group* bars = Xmq_Create_Punktgruppe(0, Add_Builtin(shared.get(), "BSt 500 SA"));
  Xmq_Add_Gruppe(shared.get(), bars);
  Xmq_Add_Punkt(bars, Xmq_Get_Knoten(shared.get(), 0), 1e-4);
  ASSERT_EQ(Xmq_Calc_Convex_Hull(shared.get()), 1);
  EXPECT_EQ(shared->hull->upper_count, 1);
  EXPECT_EQ(shared->hull->upper[0].y, 25.0);
}

}  // namespace
