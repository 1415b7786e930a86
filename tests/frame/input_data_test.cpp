// The input record, the load list and their defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/loaded_area.h"
#include "frame/na_params.h"
#include "nad/norm_names.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class InputData : public ::testing::Test {
 protected:
  void SetUp() override { Dst_Set_Default_Data(&input, &loads); }
  void TearDown() override { Dst_Set_Norm_Choice(2); }
  Dst_Input_Record input{};
  Dst_Load_List loads{};
};

TEST_F(InputData, DefaultsNameTheListedGradesAndTheGermanBeta) {
  EXPECT_EQ(Dst_Get_Norm_Choice(), 2);
  EXPECT_EQ(Nad_Get_Norm_Edition(), 0);
  EXPECT_EQ(Dst_Get_DIN1045_Edition(), 1);
  EXPECT_EQ(Dst_Get_NA_Params().annex_id, 2);

  EXPECT_EQ(input.concrete_choice, 8);
  EXPECT_STREQ(input.concrete.name, "C25/30");
  EXPECT_DOUBLE_EQ(input.concrete.fck, 25000.0);
  EXPECT_EQ(input.concrete.lightweight, 0);
  EXPECT_DOUBLE_EQ(input.concrete.density, 2200.0);
  EXPECT_STREQ(input.bending_steel.name, "B500A");
  EXPECT_STREQ(input.punching_steel.name, "B500A");

  // The column: 0.6 x 0.4 about the origin, counter-clockwise from lower left.
  ASSERT_EQ(input.column.count(), 4);
  EXPECT_DOUBLE_EQ(input.column.x[0], -0.3);
  EXPECT_DOUBLE_EQ(input.column.y[0], -0.2);
  EXPECT_DOUBLE_EQ(input.column.x[2], 0.3);
  EXPECT_DOUBLE_EQ(input.column.y[2], 0.2);
  EXPECT_NEAR(input.column_area, 0.24, 1e-12);
  EXPECT_EQ(input.slab.count(), 0);
  EXPECT_DOUBLE_EQ(input.edge_distance_x, -1.0);
  EXPECT_DOUBLE_EQ(input.slab_thickness, 0.25);
  EXPECT_DOUBLE_EQ(input.depth, 0.2);

  // The first factor of Bild 6.21 under the German annex.
  EXPECT_EQ(input.beta_mode, 1);
  EXPECT_DOUBLE_EQ(input.beta_value, 1.1);
  EXPECT_EQ(input.perimeter_iteration, 1);
  EXPECT_DOUBLE_EQ(input.fixed_factor, 0.5);
  EXPECT_DOUBLE_EQ(input.as_x, 0.001);
  EXPECT_EQ(input.reinforcement_switch, 2);
  EXPECT_DOUBLE_EQ(input.bar_angle, 90.0);
  EXPECT_EQ(input.bar_index, 3);
  EXPECT_DOUBLE_EQ(input.bar_diameter_max, 0.012);
  EXPECT_DOUBLE_EQ(input.strut_angle, 45.0);
  EXPECT_TRUE(input.openings.empty());
  EXPECT_EQ(input.progressive_collapse, 1);
  EXPECT_DOUBLE_EQ(input.span_x, 4.0);

  EXPECT_EQ(loads.count(), 0);
  EXPECT_EQ(loads.own_weight_switch, 1);
  EXPECT_EQ(loads.show_all_rows, 1);
  EXPECT_EQ(loads.all_rows_limit, 1000);
  EXPECT_EQ(Dst_Get_Notice_Switches().switch_1, 1);
  EXPECT_EQ(Dst_Get_Notice_Switches().switch_2, 1);
}

TEST_F(InputData, SteelsFollowTheNormSelector) {
  Dst_Set_Norm_Choice(1);
  Dst_Input_Record din{};
  Dst_Init_Input_Record(&din);
  EXPECT_STREQ(din.bending_steel.name, "BSt 500 (A)");
  EXPECT_STREQ(din.punching_steel.name, "BSt 500 (A)");
}

TEST_F(InputData, CircularColumnIsThe32GonOfTheCircleArea) {
  Dst_Set_Column_Shape(1, 1.0, 2.0, 0.4, 0.7, &input);
  ASSERT_EQ(input.column.count(), 32);
  EXPECT_NEAR(input.column_area, kPi * 0.04, 1e-12);
  EXPECT_DOUBLE_EQ(input.column_h, 0.7);  // as given, for the column it may become again
  const Dst_Loaded_Area area = Dst_Decide_Loaded_Area(input);
  EXPECT_DOUBLE_EQ(area.c_x, 0.4);
  EXPECT_DOUBLE_EQ(area.c_y, 0.4);  // the verification takes the diameter both ways
  EXPECT_DOUBLE_EQ(input.column_cx, 1.0);
  EXPECT_DOUBLE_EQ(input.column_cy, 2.0);
  // The first vertex lies on the x axis through the centre.
  EXPECT_DOUBLE_EQ(input.column.y[0], 2.0);
  EXPECT_GT(input.column.x[0], 1.2);
}

// The outline of a wall end is its loaded area; b stays the size given.
TEST_F(InputData, WallEndTakesItsLoadedLength) {
  const auto width = [&] {
    return *std::max_element(input.column.x.begin(), input.column.x.end()) -
           *std::min_element(input.column.x.begin(), input.column.x.end());
  };
  // a = 0.25 m, d = 0.20 m: min(0.5, 1.2 - 0.25) / 2 = 0.25 m.
  Dst_Set_Column_Shape(2, 0.0, 0.0, 3.0, 0.25, &input);
  EXPECT_DOUBLE_EQ(input.column_b, 3.0);
  ASSERT_EQ(input.column.count(), 4);
  EXPECT_NEAR(input.column_area, 0.25 * 0.25, 1e-12);
  EXPECT_NEAR(width(), 0.25, 1e-12);
  // A thick wall: a = 0.6, d = 0.15: min(1.2, 0.9 - 0.45) / 2 = 0.225.
  input.depth = 0.15;
  Dst_Set_Column_Shape(2, 0.0, 0.0, 3.0, 0.6, &input);
  EXPECT_DOUBLE_EQ(input.column_b, 3.0);
  EXPECT_NEAR(width(), 0.225, 1e-12);
  EXPECT_NEAR(input.column_area, 0.225 * 0.6, 1e-12);
}

TEST_F(InputData, CopiesAreDeep) {
  input.openings = {{1, 1.0, 0.0, 0.2, 0.3}, {2, 0.0, 1.5, 0.25, 0.0}, {1, -1.0, -1.0, 0.1, 0.1}};
  input.slab.x = {-5, 5, 5, -5};
  input.slab.y = {-5, -5, 5, 5};
  Dst_Input_Record copy{};
  Dst_Init_Input_Record(&copy);
  copy.openings.resize(7);
  Dst_Copy_Input_Record(&copy, &input);
  Dst_Free_Input_Arrays(&input);
  EXPECT_EQ(input.column.count(), 0);
  EXPECT_TRUE(input.openings.empty());
  ASSERT_EQ(copy.openings.size(), 3u);
  EXPECT_EQ(copy.openings[1].form, 2);
  EXPECT_DOUBLE_EQ(copy.openings[1].dim_1, 0.25);
  EXPECT_EQ(copy.slab.count(), 4);
  EXPECT_EQ(copy.column.count(), 4);
}

TEST(LoadCases, NewCasesAndNames) {
  std::vector<Dst_Load_Case> cases = Dst_Alloc_Load_Cases(3);
  ASSERT_EQ(cases.size(), 3u);
  for (const Dst_Load_Case& c : cases) {
    EXPECT_EQ(c.id, -1);
    EXPECT_STREQ(c.name, "neues Lastkoll.");
    EXPECT_EQ(c.v_ed, 0.0);
    EXPECT_EQ(c.situation, 0);
  }
  // A name longer than the field is cut to 99 bytes.
  std::string long_name(150, 'x');
  Dst_Set_Load_Case_Name(&cases[0], long_name.c_str());
  EXPECT_EQ(std::strlen(cases[0].name), 99u);
  Dst_Set_Load_Case_Name(&cases[1], nullptr);
  EXPECT_STREQ(cases[1].name, "");

  Dst_Load_Case copy;
  cases[2].v_ed = 612.5;
  cases[2].situation = 1;
  Dst_Copy_Load_Case(&copy, &cases[2]);
  EXPECT_EQ(copy.v_ed, 612.5);
  EXPECT_EQ(copy.situation, 1);
  EXPECT_STREQ(copy.name, "neues Lastkoll.");
}

TEST(LoadCases, FromAForceRow) {
  double forces[DST_FORCE_COUNT];
  for (int i = 0; i < DST_FORCE_COUNT; ++i) forces[i] = 10.0 * i;
  Dst_Load_List list{};
  Dst_Init_Load_List(&list);
  list.second_rows = Dst_Alloc_Load_Cases(4);
  list.show_all_rows = 0;
  list.all_rows_limit = 5;
  Dst_Set_Single_Load_Case(&list, forces, 2);
  ASSERT_EQ(list.count(), 1);
  const Dst_Load_Case& c = list.rows[0];
  EXPECT_EQ(c.id, 0);
  EXPECT_EQ(c.v_ed, 0.0);
  EXPECT_EQ(c.m_ed_x, 20.0);
  EXPECT_EQ(c.m_ed_y, 40.0);
  EXPECT_EQ(c.sigma_x, 80.0);
  EXPECT_EQ(c.sigma_y, 100.0);
  EXPECT_EQ(c.soil_pressure, 120.0);
  EXPECT_EQ(c.situation, 2);
  EXPECT_EQ(list.slab_weight, 130.0);
  EXPECT_EQ(list.show_all_rows, 1);
  EXPECT_EQ(list.all_rows_limit, 1000);
  EXPECT_TRUE(list.second_rows.empty());  // never longer than the rows
}

TEST(LoadCases, ListCopyKeepsRowsParallel) {
  Dst_Load_List a{}, b{};
  Dst_Init_Load_List(&a);
  Dst_Init_Load_List(&b);
  a.rows = Dst_Alloc_Load_Cases(2);
  a.slab_weight = 7.5;
  a.own_weight_switch = 0;
  b.rows = Dst_Alloc_Load_Cases(5);
  b.second_rows = Dst_Alloc_Load_Cases(5);
  Dst_Copy_Load_List(&b, &a);
  EXPECT_EQ(b.count(), 2);
  EXPECT_TRUE(b.second_rows.empty());
  EXPECT_EQ(b.slab_weight, 7.5);
  EXPECT_EQ(b.own_weight_switch, 0);
  Dst_Free_Load_List(&b);
  EXPECT_EQ(b.count(), 0);
  EXPECT_EQ(a.count(), 2);
}

}  // namespace

// A haunch is given with a kind and a length and height above 1 cm as the
// report shows them (cm to one decimal): 1.2, 1.4, 1.5 and 2 cm; 1 cm of
// either (or 1.01 cm, 5 mm, nothing) is none. The input and the calculation
// records' form give one answer.
TEST_F(InputData, HaunchGivenByKindLengthAndHeight) {
  const struct {
    int kind;
    double length, height;
    bool given;
  } cases[] = {
      {DST_HAUNCH_RECT, 0.30, 0.10, true},     {DST_HAUNCH_CIRCLE, 0.02, 0.02, true},
      {DST_HAUNCH_NONE, 0.30, 0.10, false},    {DST_HAUNCH_RECT, 0.01, 0.10, false},
      {DST_HAUNCH_RECT, 0.30, 0.01, false},    {DST_HAUNCH_RECT, 0.0, 0.0, false},
      {DST_HAUNCH_RECT, 0.20, 0.0, false},     {DST_HAUNCH_RECT, 0.20, 0.005, false},
      {DST_HAUNCH_RECT, 0.20, 0.0101, false},  {DST_HAUNCH_CIRCLE, 0.0101, 0.08, false},
      {DST_HAUNCH_CIRCLE, 0.005, 0.08, false}, {DST_HAUNCH_RECT, 0.20, 0.02, true},
      {DST_HAUNCH_RECT, 0.20, 0.012, true},    {DST_HAUNCH_RECT, 0.20, 0.014, true},
      {DST_HAUNCH_CIRCLE, 0.015, 0.08, true},
  };
  for (const auto& c : cases) {
    input.haunch_kind = c.kind;
    input.haunch_length = c.length;
    input.haunch_value = c.height;
    EXPECT_EQ(Dst_Haunch_Given(input), c.given) << c.kind << " " << c.length << " " << c.height;
    EXPECT_EQ(Dst_Haunch_Given(c.kind, c.length, c.height), c.given);
  }
}

// The verification takes a haunch given at a column under a flat slab, the
// one answer of both norms; a ground slab or footing and a wall end or wall
// corner are verified without it, and so is a haunch not given.
TEST_F(InputData, HaunchTakenOnlyAtAColumnUnderAFlatSlab) {
  const struct {
    int slab, column;
    bool taken;
  } cases[] = {
      {DST_SLAB_FLAT, DST_COLUMN_RECT, true},         {DST_SLAB_FLAT, DST_COLUMN_CIRCLE, true},
      {DST_SLAB_FLAT, DST_COLUMN_RECT_OLD, true},     {DST_SLAB_GROUND, DST_COLUMN_RECT, false},
      {DST_SLAB_FOOTING, DST_COLUMN_CIRCLE, false},   {DST_SLAB_FLAT, DST_COLUMN_WALL_END, false},
      {DST_SLAB_FLAT, DST_COLUMN_WALL_CORNER, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "slab " << c.slab << " column " << c.column);
    input.slab_kind = c.slab;
    input.column_kind = c.column;
    input.haunch_kind = DST_HAUNCH_RECT;
    input.haunch_length = 0.6;
    input.haunch_value = 0.2;
    EXPECT_EQ(Dst_Haunch_Taken(input), c.taken);
    EXPECT_EQ(Dst_Haunch_Taken(c.slab, c.column, DST_HAUNCH_RECT, 0.6, 0.2), c.taken);
    EXPECT_FALSE(Dst_Haunch_Taken(c.slab, c.column, DST_HAUNCH_NONE, 0.6, 0.2));
    EXPECT_FALSE(Dst_Haunch_Taken(c.slab, c.column, DST_HAUNCH_RECT, 0.6, 0.01));
  }
}

// The cases DIN 1045-1 leaves unverified, as the report and the sheet name them.
TEST_F(InputData, UnverifiedDinLoadCasesNamed) {
  EXPECT_EQ(Dst_DIN_Unverified_Cases(1), "");
  EXPECT_EQ(Dst_DIN_Unverified_Cases(2), "LK 2");
  EXPECT_EQ(Dst_DIN_Unverified_Cases(3), "LK 2 und 3");
  EXPECT_EQ(Dst_DIN_Unverified_Cases(5), "LK 2 bis 5");
}

// Free edges by position: an edge column in its direction, a corner in both.
// The spans the report names: both at an interior column, L_y at an edge in
// y, L_x at an edge in x, none at a corner.
TEST_F(InputData, FreeEdgesAndSpansOfEachPosition) {
  const struct {
    int position;
    bool in_x, in_y;
    bool span_x, span_y;
  } cases[] = {
      {DST_POSITION_INTERIOR, false, false, true, true},
      {DST_POSITION_EDGE_Y, false, true, false, true},
      {DST_POSITION_EDGE_X, true, false, true, false},
      {DST_POSITION_CORNER, true, true, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dst_Has_Free_Edge(c.position, Dst_Axis::X), c.in_x) << c.position;
    EXPECT_EQ(Dst_Has_Free_Edge(c.position, Dst_Axis::Y), c.in_y) << c.position;
    EXPECT_EQ(Dst_Shows_Span(c.position, Dst_Axis::X), c.span_x) << c.position;
    EXPECT_EQ(Dst_Shows_Span(c.position, Dst_Axis::Y), c.span_y) << c.position;
  }
}

// The slab's free edges beside the column against its position. The
// default column 0.6 x 0.4 m about the origin (x -0.3 ... 0.3, y -0.2 ...
// 0.2), d = 0.2 m: the reach is 3 d = 0.6 m, with a haunch of l_H = 0.2 m
// 0.8 m. A wall end 2.0 m long and
// 0.25 m thick takes the loaded length min(0.5, 1.2 - 0.25)/2 = 0.25 m
// (x -0.125 ... 0.125, its wall running on in -x); a wall corner the
// square of 1.5 d = 0.3 m (x, y -0.15 ... 0.15).
TEST(SlabEdges, AFreeEdgeBesideTheColumnIsTheOneItsPositionNames) {
  using Points = std::vector<std::pair<double, double>>;
  const auto box = [](double x0, double y0, double x1, double y1) {
    return Points{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  // An L whose notch (x, y > c) has its re-entrant corner at (cx, cy).
  const auto ell = [](double cx, double cy) {
    return Points{{-999, -999}, {999, -999}, {999, cy}, {cx, cy}, {cx, 999}, {-999, 999}};
  };
  using M = Dst_Edge_Mismatch;
  const struct {
    const char* what;
    int kind, position;
    double e_x, e_y;
    Points slab;
    M::Kind expected;
    const char* side;
    double distance;
    double haunch = 0.0;  // l_H of a haunch 0.1 m high
  } cases[] = {
      {"far square", 0, 0, -1, -1, box(-999, -999, 999, 999), M::None, "", 0},
      {"no outline", 0, 0, -1, -1, {}, M::None, "", 0},
      {"edge column without an outline", 0, 2, 0.2, -1, {}, M::Missing, "", 0},
      {"notch 5 cm off two faces", 0, 0, -1, -1, ell(0.35, 0.25), M::None, "", 0},
      {"notch whose side runs 5 cm past the face", 0, 0, -1, -1, ell(0.25, 0.25), M::Unnamed,
       "+y", 0.05},
      {"edge at the reach", 0, 0, -1, -1, box(-0.9, -999, 999, 999), M::Unnamed, "-x", 0.6},
      {"edge beyond the reach", 0, 0, -1, -1, box(-0.901, -999, 999, 999), M::None, "", 0},
      {"edge on +x", 0, 2, 0.2, -1, box(-0.5, -999, 0.5, 999), M::Unnamed, "+x", 0.2},
      {"edge at the reach and a haunch of 0.2 m", 0, 0, -1, -1, box(-1.1, -999, 999, 999),
       M::Unnamed, "-x", 0.8, 0.2},
      {"oblique edge x + y = -0.9", 0, 0, -1, -1,
       {{998.1, -999}, {999, -999}, {999, 999}, {-999, 999}, {-999, 998.1}}, M::Unnamed, "",
       0.4 / std::sqrt(2.0)},
      {"corner column", 0, 3, 0.2, 0.2, box(-0.5, -0.4, 999, 999), M::None, "", 0},
      {"corner column, edge in y 0.5 mm off", 0, 3, 0.2, 0.2, box(-0.5, -0.4005, 999, 999),
       M::None, "", 0},
      {"corner column, edge in y 2 mm off", 0, 3, 0.2, 0.2, box(-0.5, -0.402, 999, 999),
       M::Distance, "", 0.202},
      {"corner column, edge in x missing", 0, 3, 0.2, 0.2, box(-999, -0.4, 999, 999), M::Missing,
       "", 0},
      // The tolerance of 1 mm in x as in y: 0.9 mm off is the named edge, 1.1
      // mm off another at 0.2011 m, 5 cm off one at 0.25 m.
      {"edge column, edge in x 0.9 mm off", 0, 2, 0.2, -1, box(-0.5009, -999, 999, 999), M::None,
       "", 0},
      {"edge column, edge in x 1.1 mm off", 0, 2, 0.2, -1, box(-0.5011, -999, 999, 999),
       M::Distance, "", 0.2011},
      {"edge column, edge in x 5 cm off", 0, 2, 0.2, -1, box(-0.55, -999, 999, 999), M::Distance,
       "", 0.25},
      {"edge in y, an edge in x beside it", 0, 1, -1, 0.2, box(-0.5, -0.4, 999, 999), M::Unnamed,
       "-x", 0.2},
      {"wall end, far square", 2, 2, 0, 0, box(-999, -999, 999, 999), M::None, "", 0},
      {"wall end at its back face", 2, 2, 0, 0, box(-0.125, -999, 999, 999), M::None, "", 0},
      {"wall end, outline across its back half", 2, 2, 0, 0, box(-0.05, -999, 999, 999), M::None,
       "", 0},
      {"wall end, edge beside it", 2, 2, 0, 0, box(-999, -0.5, 999, 999), M::Unnamed, "-y",
       0.375},
      {"wall end, edge before it", 2, 2, 0, 0, box(-0.125, -999, 0.5, 999), M::Unnamed, "+x",
       0.375},
      {"wall corner, far square", 3, 3, 0, 0, box(-999, -999, 999, 999), M::None, "", 0},
      {"wall corner, its quadrant", 3, 3, 0, 0, box(-0.15, -0.15, 999, 999), M::None, "", 0},
      // Its walls 0.25 m thick: their outer faces 2.5 cm inside the square's.
      {"wall corner, along its walls' outer faces", 3, 3, 0, 0, box(-0.125, -0.125, 999, 999),
       M::None, "", 0},
      {"wall corner, edge before it", 3, 3, 0, 0, box(-999, -999, 0.45, 999), M::Unnamed, "+x",
       0.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dst_Input_Record in{};
    Dst_Load_List loads{};
    Dst_Set_Default_Data(&in, &loads);
    in.depth = 0.2;
    Dst_Set_Column_Shape(c.kind, 0.0, 0.0, c.kind == 2 ? 2.0 : c.kind == 3 ? 0.3 : 0.6,
                         c.kind >= 2 ? 0.25 : 0.4, &in);
    in.column_position = c.position;
    in.edge_distance_x = c.e_x;
    in.edge_distance_y = c.e_y;
    if (c.haunch > 0.0) {
      in.haunch_kind = 1;
      in.haunch_value = 0.1;
      in.haunch_length = c.haunch;
    }
    for (const auto& [x, y] : c.slab) {
      in.slab.x.push_back(x);
      in.slab.y.push_back(y);
    }
    const M m = Dst_Slab_Edges_Mismatch(in);
    EXPECT_EQ(m.kind, c.expected);
    EXPECT_STREQ(m.side, c.side);
    EXPECT_NEAR(m.distance, c.distance, 1e-9);
  }
}
