// The calculation records and the conversions between them and the input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/polygon_values.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "frame/loaded_area.h"
#include "geometry/polygon_ops.h"

namespace {

// Checks how the input and its load cases become the geometry, parameter and force records used
// for a calculation, and how edited records go back into the input. The tests start from default
// data, change one side, convert forward, back or both, and compare. The forward step shifts
// openings to the column centroid and derives angles, safety factors and footing outlines. The way
// back is selective: what was not edited must leave the input's own value or outline alone, and an
// edit must rebuild what depends on it. Some tests therefore convert back twice, first without and
// then with an edit.
constexpr double kPi = 3.14159265358979323846;

class CalcRecords : public ::testing::Test {
 protected:
  // The records get their own defaults here, not a conversion of the input. A test that only
  // converts back therefore starts from record defaults and sets every record value it depends on.
  void SetUp() override {
    Dst_Set_Default_Data(&input, &loads);
    Dst_Init_Geometry_Record(&geometry);
    Dst_Init_Param_Record(&params);
  }
  Dst_Input_Record input{};
  Dst_Load_List loads{};
  Dst_Geometry_Record geometry{};
  Dst_Param_Record params{};
};

// Shoelace sum over the edges, with the modulo joining the last vertex to the first. The result is
// positive for counterclockwise vertices, so tests use it for orientation as well as size. An
// empty polygon gives 0, because the loop with its modulo by the count never runs.
double Signed_Area(const Dst_Polygon& p) {
  double a = 0.0;
  for (int i = 0; i < p.count(); ++i) {
    int j = (i + 1) % p.count();
    a += p.x[i] * p.y[j] - p.x[j] * p.y[i];
  }
  return a / 2.0;
}

TEST_F(CalcRecords, Defaults) {
  EXPECT_DOUBLE_EQ(geometry.thickness, 0.26);
  EXPECT_EQ(geometry.case_count, 1);
  EXPECT_DOUBLE_EQ(geometry.b, 0.45);
  EXPECT_DOUBLE_EQ(geometry.h_2, 0.45);
  EXPECT_DOUBLE_EQ(geometry.span_y_2, 5.0);
  // Index 8 is the last of the nine opening slots, so the default form has to reach the end of the
  // array.
  EXPECT_EQ(geometry.opening_form[8], 1);
  EXPECT_DOUBLE_EQ(geometry.depth, 0.22);
  // The STREQ form compares the characters of the names; a plain EXPECT_EQ on C strings would
  // compare addresses.
  EXPECT_STREQ(geometry.old_concrete.name, "B25");
  EXPECT_STREQ(geometry.old_steel.name, "BSt 500 S");
  EXPECT_STREQ(geometry.concrete.name, "C25/30");
  EXPECT_STREQ(geometry.steel.name, "BSt 500 (A)");
  EXPECT_DOUBLE_EQ(geometry.gamma_c, 1.5);
  EXPECT_DOUBLE_EQ(geometry.gamma_s, 1.15);

  EXPECT_DOUBLE_EQ(params.zone_factor, 1.5);
  EXPECT_EQ(params.beta_mode, 1);
  EXPECT_DOUBLE_EQ(params.beta_value, 2.0);
  EXPECT_DOUBLE_EQ(params.as_x, 0.22);
  EXPECT_DOUBLE_EQ(params.first_row_factor, 0.5);
  EXPECT_DOUBLE_EQ(params.scaled_value, 0.5);
}

TEST_F(CalcRecords, AtMostNineOpeningsTravel) {
  // Form and x both depend on the index, so a shifted or reordered copy shows up. Index 7 gets
  // form 1 + 7 % 2 = 2 and index 8 gets form 1 at x = 9.
  for (int i = 0; i < 12; ++i) input.openings.push_back({1 + i % 2, 1.0 + i, 0.5, 0.2, 0.1});
  Dst_Convert_Input_To_Calc(&geometry, &params, &input, &loads);
  ASSERT_EQ(geometry.opening_count, 9);
  EXPECT_EQ(geometry.opening_form[8], 1);
  EXPECT_DOUBLE_EQ(geometry.opening_x[8], 9.0);
  Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
  // The way back replaces the list with the record's nine, so the last three of the twelve are
  // gone from the input too.
  ASSERT_EQ(input.openings.size(), 9u);
  EXPECT_EQ(input.openings[7].form, 2);
  EXPECT_DOUBLE_EQ(input.openings[8].x, 9.0);
}

TEST_F(CalcRecords, OpeningsAreMeasuredFromTheColumnCentroid) {
  Dst_Set_Column_Shape(0, 2.0, 1.0, 0.4, 0.4, &input);
  input.openings.push_back({2, 3.0, 1.0, 0.3, 0.0});
  input.openings.push_back({1, 2.0, -0.5, 0.3, 0.2});
  // Parameters and loads may be null; the geometry is still converted in full.
  Dst_Convert_Input_To_Calc(&geometry, nullptr, &input, nullptr);
  // With the column centred at (2, 1), the opening at (3, 1) becomes (1, 0) and the one at (2,
  // -0.5) becomes (0, -1.5).
  EXPECT_NEAR(geometry.opening_x[0], 1.0, 1e-12);
  EXPECT_NEAR(geometry.opening_y[0], 0.0, 1e-12);
  EXPECT_NEAR(geometry.opening_x[1], 0.0, 1e-12);
  EXPECT_NEAR(geometry.opening_y[1], -1.5, 1e-12);
  EXPECT_EQ(geometry.opening_third[0], 0.0);

  // A column polygon without area falls back to the column centre.
  input.column.clear();
  Dst_Convert_Input_To_Calc(&geometry, nullptr, &input, nullptr);
  EXPECT_NEAR(geometry.opening_x[0], 1.0, 1e-12);
  // A centroid is found by dividing by the area, so an empty polygon would give NaN without the
  // fallback. This catches a NaN in y as well.
  EXPECT_TRUE(std::isfinite(geometry.opening_y[1]));
}

TEST_F(CalcRecords, BarAngleDecidesBentUpBarsAtOneDecimal) {
  struct Case {
    // Rounded to one decimal, 90.04 and 89.96 are 90.0 and count as stirrups, while 90.06 gives
    // 90.1 and 89.94 gives 89.9, which count as bent-up bars.
    double angle;
    int bent_up;
  } cases[] = {{90.0, 0}, {90.04, 0}, {89.96, 0}, {90.06, 1}, {89.94, 1}, {45.0, 1}};
  for (const Case& c : cases) {
    input.bar_angle = c.angle;
    Dst_Convert_Input_To_Calc(&geometry, &params, &input, &loads);
    EXPECT_EQ(params.bent_up_bars, c.bent_up) << c.angle;
    // Only the decision uses the rounded angle; the record carries the exact one, hence the
    // comparison without tolerance.
    EXPECT_EQ(params.bar_angle, c.angle);
    // Back unchanged: the file's angle stays.
    Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
    EXPECT_EQ(input.bar_angle, c.angle);
    // Stirrups chosen stand at exactly 90 degrees, bent-up bars chosen at their angle.
    Dst_Param_Record chosen = params;
    // The choice is flipped against what the input's angle implies. A case that was bent up must
    // then return 90, and a stirrup case must take the 50 typed here.
    chosen.bent_up_bars = 1 - c.bent_up;
    chosen.bar_angle = 50.0;
    Dst_Convert_Geometry_To_Input(&input, &geometry, &chosen);
    EXPECT_EQ(input.bar_angle, c.bent_up ? 90.0 : 50.0) << c.angle;
  }
}

TEST_F(CalcRecords, BetaModeBothWays) {
  // The input counts the modes from 0 and the parameter record from 1; the loop proves that both
  // directions shift by one and cancel out.
  const int to_params[3] = {1, 2, 3};
  for (int mode = 0; mode < 3; ++mode) {
    input.beta_mode = mode;
    Dst_Convert_Input_To_Calc(&geometry, &params, &input, &loads);
    EXPECT_EQ(params.beta_mode, to_params[mode]);
    Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
    EXPECT_EQ(input.beta_mode, mode);
  }
}

TEST_F(CalcRecords, ParametersAndScaledValue) {
  input.as_x = 0.0012;
  input.as_y = 0.0009;
  input.as_strip_x = 0.005;  // strip values do not travel
  input.scaled_value = 0.013;
  input.shear_region_share = 0.3;
  Dst_Convert_Input_To_Calc(&geometry, &params, &input, &loads);
  EXPECT_DOUBLE_EQ(params.as_x, 0.0012);
  EXPECT_DOUBLE_EQ(params.as_y, 0.0009);
  // The record holds the value times 100: 0.013 becomes 1.3, and the way back divides again.
  EXPECT_NEAR(params.scaled_value, 1.3, 1e-12);
  EXPECT_EQ(params.reduced_distance, 1);
  EXPECT_EQ(params.fixed_4, 0);
  params.as_x = 0.0015;
  Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
  EXPECT_DOUBLE_EQ(input.as_x, 0.0015);
  // On the way back the strip values take the plain ones: the 0.005 set above gives way to 0.0015,
  // and the strip width becomes 0. An input with separate strip reinforcement does not survive
  // this trip.
  EXPECT_DOUBLE_EQ(input.as_strip_x, 0.0015);
  EXPECT_DOUBLE_EQ(input.as_strip_y, 0.0009);
  EXPECT_EQ(input.strip_width_x, 0.0);
  EXPECT_NEAR(input.scaled_value, 0.013, 1e-12);
  EXPECT_DOUBLE_EQ(input.shear_region_share, 0.3);
}

TEST_F(CalcRecords, SituationOfTheFirstCaseGivesTheSafetyFactors) {
  loads.rows = Dst_Alloc_Load_Cases(2);
  // Only the first row gets a situation, as that row alone decides the factors for the whole
  // calculation.
  loads.rows[0].situation = 1;
  Dst_Convert_Input_To_Calc(&geometry, &params, &input, &loads);
  EXPECT_EQ(geometry.situation, 1);
  EXPECT_DOUBLE_EQ(geometry.gamma_c, 1.3);
  EXPECT_DOUBLE_EQ(geometry.gamma_s, 1.0);
  // C60/75: 1.5 / (1.1 - 60/500) in situation 0.
  input.concrete_choice = 15;
  Mat_Init_Concrete_Grade(&input.concrete, 10, 0, 2200.0);
  // Without loads the situation goes back to 0, although the record still held 1 from the
  // conversion before.
  Dst_Convert_Input_To_Calc(&geometry, &params, &input, nullptr);
  EXPECT_EQ(geometry.situation, 0);
  // 1.1 - 60/500 is 0.98, so the factor rises from 1.5 to about 1.531 for this grade.
  EXPECT_NEAR(geometry.gamma_c, 1.5 / 0.98, 1e-12);
}

TEST_F(CalcRecords, FootingOutline) {
  // d = 0.5, overhangs 0.3 and 1.0, column 0.4 x 0.4: 1.0 x 2.4, as typed
  // (the overhang below d is not raised to d).
  input.slab_kind = 2;
  input.depth = 0.5;
  input.edge_distance_x = 0.3;
  input.edge_distance_y = 1.0;
  input.haunch_kind = 1;
  Dst_Set_Column_Shape(0, 0.0, 0.0, 0.4, 0.4, &input);
  input.openings.push_back({1, 1.0, 0.0, 0.2, 0.2});
  Dst_Convert_Input_To_Calc(&geometry, &params, &input, &loads);
  ASSERT_EQ(geometry.footing.count(), 4);
  // Half of 2 * 0.3 + 0.4 = 1.0 in x and half of 2 * 1.0 + 0.4 = 2.4 in y. Vertex 0 is the lower
  // left corner and vertex 2 the upper right.
  EXPECT_NEAR(geometry.footing.x[0], -0.5, 1e-12);
  EXPECT_NEAR(geometry.footing.y[0], -1.2, 1e-12);
  EXPECT_NEAR(geometry.footing.x[2], 0.5, 1e-12);
  EXPECT_NEAR(geometry.footing.y[2], 1.2, 1e-12);
  EXPECT_GT(Signed_Area(geometry.footing), 0.0);
  EXPECT_DOUBLE_EQ(geometry.footing_small, 0.3);
  EXPECT_DOUBLE_EQ(geometry.footing_large, 1.0);
  EXPECT_DOUBLE_EQ(geometry.footing_third, 0.0);
  ASSERT_EQ(geometry.column.count(), 4);
  EXPECT_NEAR(Signed_Area(geometry.column), 0.16, 1e-12);
  // A footing drops the haunch that was set in the input.
  EXPECT_EQ(geometry.haunch_kind, 0);
  EXPECT_EQ(geometry.haunch_shape, 1);
  EXPECT_EQ(geometry.opening_count, 1);  // a footing takes its openings
  EXPECT_EQ(geometry.span_x, 0.0);

  // Back: the footing outline is the slab, the column polygon is kept; an
  // overhang typed gives the footing's outline anew. The opening, which no
  // one changed, stays as the input holds it.
  input.slab.clear();
  Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
  // The slab was emptied beforehand, so a count of 0 proves that an unedited footing writes no
  // outline.
  EXPECT_EQ(input.slab.count(), 0);
  geometry.edge_x = 0.6;
  // Has to run after the overhang is changed and before converting back, because the stored
  // footing polygon does not follow the field by itself. The new width is 2 * 0.6 + 0.4 = 1.6.
  Dst_Build_Footing_Polygons(&geometry);
  Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
  EXPECT_EQ(input.slab_kind, 2);
  ASSERT_EQ(input.slab.count(), 4);
  EXPECT_NEAR(input.slab_extent_x, 1.6, 1e-12);
  EXPECT_NEAR(input.slab_extent_y, 2.4, 1e-12);
  EXPECT_EQ(input.column.count(), 4);
  EXPECT_EQ(input.openings.size(), 1u);
}

TEST_F(CalcRecords, FootingsOwnOutlineIsTheFootingWithItsOverhangsShownFromIt) {
  // A 0.4 x 0.4 column on the file's outline x -0.6 .. 0.5, y -1.0 .. 1.2
  // that names the overhangs 1.0 and 1.0: the outline is the footing, its
  // overhangs min(0.5, 0.6) - 0.2 = 0.3 and min(1.2, 1.0) - 0.2 = 0.8.
  input.slab_kind = 2;
  input.depth = 0.5;
  input.edge_distance_x = input.edge_distance_y = 1.0;
  Dst_Set_Column_Shape(0, 0.0, 0.0, 0.4, 0.4, &input);
  input.slab.x = {-0.6, 0.5, 0.5, -0.6};
  input.slab.y = {-1.0, -1.0, 1.2, 1.2};
  const Dst_Polygon own = input.slab;
  Dst_Convert_Input_To_Calc(&geometry, &params, &input, &loads);
  // Compared exactly: the outline is copied from the file, not rebuilt from the overhangs.
  EXPECT_EQ(geometry.footing.x, own.x);
  EXPECT_EQ(geometry.footing.y, own.y);
  EXPECT_NEAR(geometry.edge_x, 0.3, 1e-12);
  EXPECT_NEAR(geometry.edge_y, 0.8, 1e-12);
  EXPECT_NEAR(geometry.footing_small, 0.3, 1e-12);
  EXPECT_NEAR(geometry.footing_large, 0.8, 1e-12);

  // Stored unchanged, the file keeps its outline and overhangs.
  Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
  EXPECT_EQ(input.slab.x, own.x);
  EXPECT_EQ(input.slab.y, own.y);
  // The record shows 0.3, but the file's 1.0 must not be replaced by a value nobody typed.
  EXPECT_EQ(input.edge_distance_x, 1.0);

  // An overhang typed (0.9 in y) builds the footing anew from both as
  // shown: 2 0.3 + 0.4 = 1.0 by 2 0.9 + 0.4 = 2.2 about the column.
  geometry.edge_y = 0.9;
  Dst_Build_Footing_Polygons(&geometry);
  Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
  // Typing only the y overhang also changes x in the input, from 1.0 to the 0.3 shown, since the
  // new outline is built from both.
  EXPECT_NEAR(input.edge_distance_x, 0.3, 1e-12);
  EXPECT_EQ(input.edge_distance_y, 0.9);
  ASSERT_EQ(input.slab.count(), 4);
  double x0, y0, x1, y1;
  Geo2d_Calc_Bounding_Box(4, input.slab.x.data(), input.slab.y.data(), &x0, &y0, &x1, &y1);
  EXPECT_NEAR(x0, -0.5, 1e-12);
  EXPECT_NEAR(x1, 0.5, 1e-12);
  EXPECT_NEAR(y0, -1.1, 1e-12);
  EXPECT_NEAR(y1, 1.1, 1e-12);
}

TEST_F(CalcRecords, FootingMadeAFlatSlabTakesTheNewColumn) {
  input.slab_kind = 2;
  input.depth = 0.5;
  input.edge_distance_x = input.edge_distance_y = 1.0;
  Dst_Set_Column_Shape(0, 0.0, 0.0, 0.4, 0.4, &input);
  Dst_Convert_Input_To_Calc(&geometry, &params, &input, &loads);
  // The sheet makes it a flat slab with a 0.5 x 0.3 column; the footing's
  // column outline (0.4 x 0.4) is not built again.
  geometry.slab_kind = 0;
  geometry.b = 0.5;
  geometry.h = 0.3;
  Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
  EXPECT_EQ(input.slab_kind, 0);
  ASSERT_EQ(input.column.count(), 4);
  // 0.5 * 0.3 = 0.15 comes from the new sides; the stale footing column would give 0.16.
  EXPECT_NEAR(Signed_Area(input.column), 0.15, 1e-12);
  EXPECT_NEAR(input.column_area, 0.15, 1e-12);
}

TEST_F(CalcRecords, CircularFootingColumn) {
  input.slab_kind = 2;
  input.depth = 0.4;
  input.edge_distance_x = 0.8;
  input.edge_distance_y = 0.8;
  Dst_Set_Column_Shape(1, 0.0, 0.0, 0.5, 0.5, &input);
  Dst_Convert_Input_To_Calc(&geometry, nullptr, &input, nullptr);
  // Width and height 2 * 0.8 + 0.5 (h' takes the diameter).
  EXPECT_NEAR(geometry.footing.x[2] - geometry.footing.x[0], 2.1, 1e-12);
  EXPECT_NEAR(geometry.footing.y[2] - geometry.footing.y[0], 2.1, 1e-12);
  ASSERT_EQ(geometry.column.count(), 32);
  // The 32 vertices keep the circle's area, about 0.19635. A 32-gon inscribed in the radius 0.25
  // would have only about 0.19509.
  EXPECT_NEAR(Signed_Area(geometry.column), kPi * 0.0625, 1e-12);
}

TEST_F(CalcRecords, SlabPolygonOfEdgeAndCornerColumns) {
  struct Case {
    int kind, position;
    // Expected left and lower slab bounds; -999 stands for a side without an edge near the column.
    // Elsewhere the bound is half the column size plus the edge distance of 0.2, and a circle uses
    // b in both directions.
    double left, lower;
  } cases[] = {
      {0, 0, -999.0, -999.0},
      {0, 1, -999.0, -0.4},  // edge in y: lower edge at -0.2 - 0.2
      {0, 2, -0.5, -999.0},  // edge in x: left edge at -0.3 - 0.2
      {0, 3, -0.5, -0.4},
      {1, 3, -0.5, -0.5},    // circle of diameter 0.6
      {3, 3, -999.0, -999.0},
  };
  for (const Case& c : cases) {
    geometry.column_kind = c.kind;
    geometry.b = 0.6;
    geometry.h = 0.4;
    geometry.position = c.position;
    geometry.edge_x = 0.2;
    geometry.edge_y = 0.2;
    geometry.slab_kind = 0;
    input.slab_kind = 0;
    Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
    const Dst_Polygon& s = input.slab;
    ASSERT_EQ(s.count(), 4);
    double xmin = 1e9, ymin = 1e9;
    for (int i = 0; i < 4; ++i) {
      xmin = std::min(xmin, s.x[i]);
      ymin = std::min(ymin, s.y[i]);
    }
    // The polygon's own circle vertices stop short of the diameter by the 32-gon.
    EXPECT_NEAR(xmin, c.left, c.kind == 1 ? 2e-3 : 1e-12) << c.kind << "/" << c.position;
    EXPECT_NEAR(ymin, c.lower, c.kind == 1 ? 1e-2 : 1e-12) << c.kind << "/" << c.position;
    EXPECT_GT(Signed_Area(s), 0.0);
    // The right side stays at 999 in each case, so an edge at -0.5 gives an extent of 999.5.
    EXPECT_NEAR(input.slab_extent_x, 999.0 - xmin, 1e-9);
  }
}

// Whatever the sheets build, the bounds take: the outline built from a
// position agrees with it for every support, position and slab kind, with
// and without a haunch (the edge distances from the column face, the
// haunch's 0.15 m included).
TEST_F(CalcRecords, TheOutlineBuiltFromThePositionAgreesWithIt) {
  const struct {
    int kind, position;
  } supports[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 2}, {3, 3}};
  for (const auto& s : supports)
    for (const int slab_kind : {0, 1})
      for (const int haunch : {0, 1}) {
        // Names the failing combination as kind/position/slab kind/haunch, such as 0/3/1/0.
        SCOPED_TRACE(std::to_string(s.kind) + "/" + std::to_string(s.position) + "/" +
                     std::to_string(slab_kind) + "/" + std::to_string(haunch));
        // All combinations share one fixture, and converting back keeps unedited data, so without
        // this reset an outline from the previous pass could carry over.
        Dst_Set_Default_Data(&input, &loads);
        Dst_Init_Geometry_Record(&geometry);
        geometry.column_kind = s.kind;
        geometry.b = 0.6;
        geometry.h = 0.4;
        geometry.position = s.position;
        geometry.edge_x = 0.35;
        geometry.edge_y = 0.25;
        geometry.slab_kind = slab_kind;
        geometry.haunch_kind = haunch;
        geometry.haunch_value = 0.1;
        geometry.haunch_length_x = geometry.haunch_length_y = 0.15;
        Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
        EXPECT_EQ(Dst_Slab_Edges_Mismatch(input).kind, Dst_Edge_Mismatch::None);
      }
}

TEST_F(CalcRecords, WallEndSlabStartsAtTheWall) {
  geometry.column_kind = 2;
  geometry.b = 2.0;
  geometry.h = 0.25;
  geometry.depth = 0.2;
  Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
  // Loaded length min(0.5, 1.2 - 0.25) / 2 = 0.25 about the origin; the
  // wall's b stays as given.
  EXPECT_DOUBLE_EQ(input.column_b, 2.0);
  EXPECT_NEAR(Dst_Decide_Loaded_Area(input).c_x, 0.25, 1e-12);
  EXPECT_NEAR(input.column.x[1] - input.column.x[0], 0.25, 1e-12);
  double xmin = 1e9;
  for (double x : input.slab.x) xmin = std::min(xmin, x);
  // The slab begins at the left end of the loaded length, half of 0.25 from the origin.
  EXPECT_NEAR(xmin, -0.125, 1e-12);
}

TEST_F(CalcRecords, WallEndLengthUsesTheNewDepth) {
  // Deliberately differs from the record's depth. Worked out with this old 0.2, the length would
  // be min(1.2, 1.2 - 0.6) / 2 = 0.3 instead of 0.225.
  input.depth = 0.2;
  geometry.column_kind = 2;
  geometry.b = 2.0;
  geometry.h = 0.6;
  geometry.depth = 0.15;  // min(1.2, 0.9 - 0.45) / 2 = 0.225
  Dst_Convert_Geometry_To_Input(&input, &geometry, &params);
  EXPECT_NEAR(Dst_Decide_Loaded_Area(input).c_x, 0.225, 1e-12);
  EXPECT_NEAR(input.column.x[1] - input.column.x[0], 0.225, 1e-12);
  EXPECT_DOUBLE_EQ(input.column_b, 2.0);
  EXPECT_DOUBLE_EQ(input.depth_1, 0.15);
}

TEST_F(CalcRecords, DesignForcesOfTheFirstCase) {
  Dst_Design_Forces forces{};
  forces.v_ed_2 = 7.0;
  Dst_Set_Design_Forces(&forces, &geometry, &loads);  // empty list: unchanged
  EXPECT_EQ(forces.v_ed, 0.0);
  loads.rows = Dst_Alloc_Load_Cases(2);
  loads.rows[0] = {1, "LK 1", 650.0, 35.0, -20.0, 1500.0, 800.0, 120.0, 0};
  // A value in the second row that must not turn up in the forces.
  loads.rows[1].v_ed = 999.0;
  loads.slab_weight = 6.5;
  // Set to a nonzero value so that the later check for 0 proves a reset; v_ed_2 is preset in the
  // same way to prove the opposite.
  forces.force_4 = 3.0;
  // The geometry may be null here. The slab weight comes from the list itself, the other forces
  // from its first row.
  Dst_Set_Design_Forces(&forces, nullptr, &loads);
  EXPECT_EQ(forces.v_ed, 650.0);
  EXPECT_EQ(forces.m_ed_x, 35.0);
  EXPECT_EQ(forces.m_ed_y, -20.0);
  EXPECT_EQ(forces.force_4, 0.0);
  EXPECT_EQ(forces.sigma_x, 1500.0);
  EXPECT_EQ(forces.sigma_y, 800.0);
  EXPECT_EQ(forces.soil_pressure, 120.0);
  EXPECT_EQ(forces.slab_weight, 6.5);
  EXPECT_EQ(forces.v_ed_2, 7.0);  // companions untouched
}

}  // namespace
