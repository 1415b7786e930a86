// The sign of the design moments of a load case, read by the footing's soil
// pressure and by the load-increase factor.
//
// The footing places the resultant of the column load at
//   e_x = +M_Ed,y / V_Ed,  e_y = -M_Ed,x / V_Ed,
// which is the reading of "moment about the x (y) axis" as a moment vector
// of a column load acting downwards (plan with y upwards, z towards the
// viewer: M = r x F, F = (0, 0, -V), so M_x = -V e_y and M_y = +V e_x).
// The load-increase factor moves the moments to the centroid of the
// perimeter, which lies (dx, dy) from the column's centre, as
//   M_Ed,y,Sp = M_Ed,y - dx V_Ed   (the same reading),
//   M_Ed,x,Sp = M_Ed,x - dy V_Ed   (the opposite reading: M_x = +V e_y).
// Read as the footing reads it, the moment about the centroid would be
// M_Ed,x + dy V_Ed. The shift in x is kept as the factor is designed (the
// report prints M_Ed,x,Sp with it); the tests below pin the two readings that
// agree.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "perimeter_fixture.h"
#include "punching/beta.h"
#include "punching/perimeter_placement.h"
#include "punching/perimeter_props.h"
#include "punching/soil_deduction.h"

namespace {

class MomentSign : public PerimeterTest {
 protected:
  // A 0.4 x 0.4 column with a free edge 0.2 m from its face (the slab
  // polygon given), the more exact beta. Returns the offset of the cut
  // perimeter's centroid along the edge's normal and beta for the moment
  // that, in the footing's reading, puts the column load on that centroid
  // (at_centroid) and for the opposite moment (doubled).
  struct Result {
    double offset, across, at_centroid, doubled;
  };
  Result Edge_Column(std::vector<double> slab_x, std::vector<double> slab_y, bool about_x) {
    Column(0.4, 0.4);
    input.slab.x = std::move(slab_x);
    input.slab.y = std::move(slab_y);
    input.beta_mode = 1;
    perimeter = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 2 * input.depth, input.depth);
    double dx = 0.0, dy = 0.0;
    Rs_Calc_W1(perimeter.get(), nullptr, nullptr, &dx, &dy);
    // Footing reading: e_y = -M_Ed,x / V, e_x = +M_Ed,y / V.
    const double v = 500.0, m = about_x ? -dy * v : dx * v;
    auto beta = [&](double moment) {
      const Dst_Load_Case c = about_x ? Load_Case(v, moment, 0.0) : Load_Case(v, 0.0, moment);
      double b = 0.0;
      Dst_Calc_Beta_One_Case(nullptr, 1, &input, perimeter.get(), &c, nullptr, loads.slab_weight,
                             loads.own_weight_switch, &b, nullptr);
      return b;
    };
    return {about_x ? dy : dx, about_x ? dx : dy, beta(m), beta(-m)};
  }
  // No moment about the centroid: beta is its lower limit 1.10 (German
  // annex); the opposite moment doubles the eccentricity.
  static void Expect_Read_As_The_Footing(const Result& r) {
    EXPECT_GT(r.offset, 0.05);
    EXPECT_NEAR(r.across, 0.0, 1e-9);
    EXPECT_NEAR(r.at_centroid, 1.10, 1e-9);
    EXPECT_GT(r.doubled, 1.2);
  }
  std::unique_ptr<Rs_Contour> perimeter;
};

TEST_F(MomentSign, FootingPutsTheResultantAtMinusMxAndPlusMyOverV) {
  // Footing 3 x 3 m centred under the column, no own weight, V = 1000 kN and
  // a moment of 300 kNm: e = 0.3 m < B/6, the joint stays closed and
  // p = N/A + M e / I with I = 3 · 3³ / 12 = 6.75 m⁴. A strip 3 m long
  // between 0.5 and 1.5 m from the centre carries 3 (1000/9 ± 300/6.75 · 1.0)
  // = 466.67 kN on the side of the resultant and 200 kN on the other.
  Column(0.4, 0.4, 0.5);
  Slab(-1.5, -1.5, 1.5, 1.5, 2);
  loads.slab_weight = 0.0;
  auto strip = [&](double x1, double y1, double x2, double y2) {
    Rs_Polygon r = Rect(x1, y1, x2, y2);
    return Dst_Calc_Footing_Soil_Deduction(&input, 4, r.x.data(), r.y.data(),
                                           (x2 - x1) * (y2 - y1), 0, &loads, nullptr);
  };
  const double near = 3.0 * (1000.0 / 9.0 + 300.0 / 6.75), far = 3.0 * (1000.0 / 9.0 - 300.0 / 6.75);
  ASSERT_NEAR(near, 466.667, 1e-3);
  Add_Case(1000.0, 300.0, 0.0);  // M_Ed,x: the resultant at y = -0.3
  EXPECT_NEAR(strip(-1.5, -1.5, 1.5, -0.5), near, 1e-3);
  EXPECT_NEAR(strip(-1.5, 0.5, 1.5, 1.5), far, 1e-3);
  loads.rows.clear();
  Add_Case(1000.0, 0.0, 300.0);  // M_Ed,y: the resultant at x = +0.3
  EXPECT_NEAR(strip(0.5, -1.5, 1.5, 1.5), near, 1e-3);
  EXPECT_NEAR(strip(-1.5, -1.5, -0.5, 1.5), far, 1e-3);
}

TEST_F(MomentSign, BetaReadsMyAsTheFootingDoes) {
  // Edge 0.2 m left of the column: the centroid lies dx > 0 to the right;
  // the footing's reading puts the column load on it with M_Ed,y = +dx V_Ed.
  Expect_Read_As_The_Footing(Edge_Column({-0.4, 5.0, 5.0, -0.4}, {-5.0, -5.0, 5.0, 5.0}, false));
}

}  // namespace
