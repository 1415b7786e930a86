// The perimeter search of single footings with the soil pressure in closed
// form: a table of footings with and without moments, with open joints and
// with perimeters cut by the footing's edge, each searched load case against
// the critical distance, utilisation and soil deduction that the general
// cross-section integrator gave (its strain plane of the section without
// tension and its integration of the pressure over each trial perimeter),
// recorded from that code before it was replaced. The driver's own search
// (terms of each trial perimeter kept for all load cases) against the same
// search made of the general check of every trial. Footings whose edge lies
// within 2d of the loaded area (columns, a wall end, a wall corner): the
// search tries that edge, and finds the largest utilisation of a dense scan
// over every distance on the footing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/na_params.h"
#include "punching/beta.h"
#include "punching/ec_driver.h"
#include "punching/footing_search.h"
#include "punching/footing_search_key.h"
#include "punching/pass_state.h"
#include "punching/perimeter_placement.h"
#include "punching/perimeter_props.h"
#include "punching/soil_pressure.h"
#include "punching/workspace.h"
#include "punching_fixture.h"

namespace {

struct Footing_Case {
  const char* what;
  std::vector<double> x, y;  // footing
  double column_x, column_y, column_b, column_h;  // 0 h: circular, b its diameter
  double depth;
  double v_ed, m_x, m_y;
  int kind = DST_COLUMN_RECT;  // a wall end or wall corner: b x h about (column_x, column_y)
  // Of a footing whose side lies within 2d (kEdgeFootings): that side's
  // distance from the loaded area (m), and whether the largest utilisation
  // on the footing lies there.
  double edge = 0.0;
  bool at_edge = false;
};

// What the search of one case found: the distance a of the governing
// perimeter, its utilisation and the soil deducted inside it.
struct Found {
  double a, utilisation, deduction;
  double beta = 0.0, v_ed_crit = 0.0, capacity = 0.0;
};

// Whether the general check of case i at distance a has a perimeter: on a
// footing, one that stays on it.
bool Checked_At(const Dst_Input_Record& in, const Dst_Load_List& loads, int i, double a) {
  Dst_Case_Check c;
  Dst_Check_Load_Case(&c, &in, &loads, i, a, in.depth);
  return c.perimeter != nullptr;
}

// The coarse distances of the search and the fine stage's step below each
// (times d): 2d - j 0.1d in steps of 0.005d. With edges, on a single
// footing: in the place of a distance off the footing whose next smaller one
// is on it, the largest distance between them on it, bisected to 1e-6 d
// (where it lies more than 1e-4 d beyond the one on it); in the place of 0.1d
// off the footing, the largest distance on it below, down to 0.005d, whose
// fine stage steps a twentieth of it.
struct Coarse {
  double a[20], step[20];
};
Coarse Coarse_Of(const Dst_Input_Record& in, const Dst_Load_List& loads, int i, bool edges) {
  const double d = in.depth;
  Coarse c;
  for (int j = 0; j < 20; ++j) {
    c.a[j] = 2.0 * d - j * 0.1 * d;
    c.step[j] = 0.005;
  }
  if (!edges || in.slab_kind != DST_SLAB_FOOTING) return c;
  bool on[20];
  for (int j = 0; j < 20; ++j) on[j] = Checked_At(in, loads, i, c.a[j]);
  const auto edge = [&](double lo, double hi) {
    while (hi - lo > 1e-6 * d) {
      const double mid = 0.5 * (lo + hi);
      if (mid <= lo || mid >= hi) break;
      (Checked_At(in, loads, i, mid) ? lo : hi) = mid;
    }
    return lo;
  };
  for (int j = 0; j < 20; ++j) {
    if (on[j]) continue;
    double e;
    if (j < 19) {
      if (!on[j + 1]) continue;
      e = edge(c.a[j + 1], c.a[j]);
      if (e - c.a[j + 1] <= 1e-4 * d) continue;
    } else {
      if (!Checked_At(in, loads, i, 0.005 * d)) continue;
      e = edge(0.005 * d, c.a[j]);
    }
    c.a[j] = e;
    c.step[j] = std::min(0.005, e / d / 20);
  }
  return c;
}

// The driver's search of one case, check by check: 20 distances from 2d in
// steps of 0.1d (a footing's edge in place of the first off it, Coarse_Of),
// then 20 in steps of 0.005d from the best one (or the one before it when
// the larger neighbour lies there). With iteration_switch_2 the fine stage
// starts from the coarse distance of least carrying capacity instead (or
// the one before it). Without edges: the search as it was before it tried
// a footing's edge.
Found Search(const Dst_Input_Record& in, const Dst_Load_List& loads, int i, bool edges = true) {
  const double d = in.depth;
  const Coarse coarse = Coarse_Of(in, loads, i, edges);
  double u[20], cap[20];
  bool has[20];
  int m = -1, k = -1;
  double best = 0.0, least = 1e100;
  for (int j = 0; j < 20; ++j) {
    Dst_Case_Check c;
    Dst_Check_Load_Case(&c, &in, &loads, i, coarse.a[j], d);
    u[j] = c.resistance.utilisation;
    cap[j] = c.carrying_capacity;
    has[j] = c.perimeter != nullptr;
    if (u[j] >= best) best = u[j], m = j;
    if (has[j] && cap[j] <= least) least = cap[j], k = j;
  }
  int s;
  if (in.iteration_switch_2 == 0) {
    const auto at = [&](int j) { return j < 0 || j >= 20 ? 0.0 : u[j]; };
    s = m > 0 && at(m + 1) < at(m - 1) ? m - 1 : m;
  } else {
    const auto at = [&](int j) { return j < 0 || j >= 20 || !has[j] ? 1e100 : cap[j]; };
    s = k > 0 && at(k - 1) < at(k + 1) ? k - 1 : k;
  }
  if (m < 0) return {-1.0, 0.0, 0.0};
  const double start = s >= 0 ? coarse.a[s] : 2.0 * d - s * 0.1 * d;
  const double step = s >= 0 ? coarse.step[s] : 0.005;
  Found found = {-1.0, 0.0, 0.0};
  best = 0.0;
  for (int j = 0; j < 20; ++j) {
    Dst_Case_Check c;
    Dst_Check_Load_Case(&c, &in, &loads, i, start - j * step * d, d);
    if (c.perimeter && c.resistance.utilisation >= best) {
      best = c.resistance.utilisation;
      found = {c.perimeter->distance, best, c.soil_deduction, c.beta, c.v_ed_crit,
               c.carrying_capacity};
    }
  }
  return found;
}

const Footing_Case kFootings[] = {
    {"centric", {-1.25, 1.25, 1.25, -1.25}, {-1.25, -1.25, 1.25, 1.25}, 0, 0, 0.4, 0.4, 0.52,
     1200, 0, 0},
    {"moment in x within the kern", {-1.25, 1.25, 1.25, -1.25}, {-1.25, -1.25, 1.25, 1.25}, 0, 0,
     0.4, 0.4, 0.52, 1200, 0, 150},
    {"moments about both axes", {-1.25, 1.25, 1.25, -1.25}, {-1.25, -1.25, 1.25, 1.25}, 0, 0,
     0.4, 0.4, 0.52, 1400, -120, 90},
    {"open joint in x", {-1.25, 1.25, 1.25, -1.25}, {-1.25, -1.25, 1.25, 1.25}, 0, 0, 0.4, 0.4,
     0.52, 900, 0, 700},
    {"open corner", {-1.25, 1.25, 1.25, -1.25}, {-1.25, -1.25, 1.25, 1.25}, 0, 0, 0.4, 0.4, 0.52,
     800, 450, -500},
    {"rectangular footing, wall-like column", {-1.6, 1.6, 1.6, -1.6}, {-1.0, -1.0, 1.0, 1.0}, 0,
     0, 0.6, 0.3, 0.45, 1500, 80, -200},
    {"column near an edge, cut perimeters", {-1.0, 2.0, 2.0, -1.0}, {-1.5, -1.5, 1.5, 1.5}, 0, 0,
     0.4, 0.4, 0.40, 1100, 0, -150},
    {"column near an edge, open joint", {-0.9, 2.1, 2.1, -0.9}, {-1.5, -1.5, 1.5, 1.5}, 0, 0, 0.4,
     0.4, 0.40, 700, 100, 650},
    {"circular column", {-1.1, 1.1, 1.1, -1.1}, {-1.1, -1.1, 1.1, 1.1}, 0, 0, 0.5, 0, 0.45, 1300,
     60, 60},
    {"footing with a cut corner", {-1.3, 1.3, 1.3, 0.5, -1.3}, {-1.3, -1.3, 0.5, 1.3, 1.3}, 0.1,
     -0.1, 0.45, 0.45, 0.50, 1600, 200, -250},
};

// Footings whose side lies within 2d of the loaded area (or just beyond),
// under one load case. The search tries the largest distance whose
// perimeter stays on the footing; the distances beyond it are not checked.
const Footing_Case kEdgeFootings[] = {
    // The example footing typed with 0.15 m in x: 0.70 x 2.50 m.
    {"column 0.40 m, the footing's side 0.15 m away in x", {-0.35, 0.35, 0.35, -0.35},
     {-1.25, -1.25, 1.25, 1.25}, 0, 0, 0.4, 0.4, 0.52, 1350, 0, 0, DST_COLUMN_RECT, 0.15, true},
    // The wall end t = 0.25 m of a piece 1.20 m on a footing 1.50 x 2.25 m:
    // its loaded area (x 0.35 .. 0.60) 0.15 m from the side in front.
    {"wall end, the footing's side 0.15 m in front", {-0.75, 0.75, 0.75, -0.75},
     {-1.125, -1.125, 1.125, 1.125}, 0, 0, 1.20, 0.25, 0.45, 450, 0, 0, DST_COLUMN_WALL_END, 0.15,
     true},
    // Columns 0.25 m, d = 0.45 m, 1.00 m beyond the column in y.
    {"column 0.25 m, the side 0.150 m away", {-0.275, 0.275, 0.275, -0.275},
     {-1.125, -1.125, 1.125, 1.125}, 0, 0, 0.25, 0.25, 0.45, 900, 0, 0, DST_COLUMN_RECT, 0.150,
     true},
    {"column 0.25 m, the side 0.179 m away", {-0.304, 0.304, 0.304, -0.304},
     {-1.125, -1.125, 1.125, 1.125}, 0, 0, 0.25, 0.25, 0.45, 900, 0, 0, DST_COLUMN_RECT, 0.179,
     true},
    // Its largest utilisation lies inside, at about 0.212 m.
    {"column 0.25 m, the side 0.224 m away", {-0.349, 0.349, 0.349, -0.349},
     {-1.125, -1.125, 1.125, 1.125}, 0, 0, 0.25, 0.25, 0.45, 900, 0, 0, DST_COLUMN_RECT, 0.224,
     false},
    // Nearer than 0.1 d = 0.052 m: no coarse distance stays on the footing.
    {"column 0.40 m, the side 0.03 m away (below 0.1 d)", {-0.23, 0.23, 0.23, -0.23},
     {-1.25, -1.25, 1.25, 1.25}, 0, 0, 0.4, 0.4, 0.52, 1350, 0, 0, DST_COLUMN_RECT, 0.03, true},
    // The wall corner 1.00 x 0.30 m: its square 1.5 d = 0.78 m about the
    // origin 0.85 - 0.39 = 0.46 m from the footing's sides in y.
    {"wall corner, the footing's side 0.46 m away in y", {-1.55, 1.55, 1.55, -1.55},
     {-0.85, -0.85, 0.85, 0.85}, 0, 0, 1.00, 0.30, 0.52, 1350, 0, 0, DST_COLUMN_WALL_CORNER, 0.46,
     true},
    // An eccentric column whose near side cuts the perimeters (a free edge),
    // the farther side in x 0.60 m away: the search runs to where the cut
    // perimeter reaches it.
    {"column near an edge, cut perimeters, the far side 0.60 m away", {-0.5, 0.8, 0.8, -0.5},
     {-1.5, -1.5, 1.5, 1.5}, 0, 0, 0.4, 0.4, 0.45, 1100, 0, 0, DST_COLUMN_RECT, 0.60, true},
    // The side 1.10 m away, beyond 2 d = 1.04 m: the search as it was.
    {"column 0.40 m, the sides 1.10 m away (beyond 2 d)", {-1.3, 1.3, 1.3, -1.3},
     {-1.3, -1.3, 1.3, 1.3}, 0, 0, 0.4, 0.4, 0.52, 1350, 0, 0, DST_COLUMN_RECT, 1.10, false},
};

// A slab notched beside its column (the notch's corner 15 cm off two faces):
// the trials beyond 0.21 m run into the notch and are cut at its sides,
// which raises the constant beta to that of their eccentricity.
const Footing_Case kNotched = {
    "notched beside the column", {-1.25, 1.25, 1.25, 0.35, 0.35, -1.25},
    {-1.25, -1.25, 0.35, 0.35, 1.25, 1.25}, 0, 0, 0.4, 0.4, 0.52, 1200, 0, 0};

// The values of the general integrator, in the order of kFootings.
const Found kOld[] = {
    {0.42379999999999995, 0.52152415177511691, 269.24741230874213},
    {0.40039999999999992, 0.58162503630467155, 250.42572228064122},
    {0.40299999999999991, 0.66053367823816544, 294.56513436601745},
    {0.34839999999999999, 0.89091011342550697, 112.50602948867603},
    {0.3458, 0.83482606762341816, 87.566619709009515},
    {0.41175, 0.90475906203110978, 340.72723398137072},
    {0.80000000000000004, 1.0277422904786961, 672.07063680917554},
    {0.58800000000000008, 1.3335151264488792, 135.63262211915051},
    {0.36449999999999999, 0.68744974420743088, 318.88144409085567},
    {0.40249999999999997, 0.85663153469607078, 360.15883762194619},
};

class FootingSearchTest : public PunchingTest {
 protected:
  void Set_Up_Footing(const Footing_Case& c) {
    in.slab_kind = 2;
    in.beta_mode = 1;
    in.min_reinforcement = 0;
    in.perimeter_iteration = 1;
    in.annex_rule_switch = 0;
    in.iteration_switch_2 = 0;
    in.slab.x = c.x;
    in.slab.y = c.y;
    in.column_position = c.kind == DST_COLUMN_WALL_END      ? DST_POSITION_EDGE_X
                         : c.kind == DST_COLUMN_WALL_CORNER ? DST_POSITION_CORNER
                                                            : DST_POSITION_INTERIOR;
    Set_Depth(c.depth);
    in.slab_thickness = c.depth + 0.08;
    if (c.kind != DST_COLUMN_RECT)
      Dst_Set_Column_Shape(c.kind, c.column_x, c.column_y, c.column_b, c.column_h, &in);
    else if (c.column_h > 0.0)
      Dst_Set_Column_Shape(0, c.column_x, c.column_y, c.column_b, c.column_h, &in);
    else
      Dst_Set_Column_Shape(1, c.column_x, c.column_y, c.column_b, c.column_b, &in);
    loads.rows.clear();
    loads.slab_weight = 25.0 * in.slab_thickness;
    Add_Case(c.v_ed);
    loads.rows.back().m_ed_x = c.m_x;
    loads.rows.back().m_ed_y = c.m_y;
  }
};

void Expect_Old(const Found& now, const Found& old) {
  EXPECT_EQ(now.a, old.a);
  EXPECT_NEAR(now.utilisation, old.utilisation, 1e-6 * old.utilisation);
  EXPECT_NEAR(now.deduction, old.deduction, 1e-6 * old.deduction + 1e-9);
}

TEST_F(FootingSearchTest, ClosedFormKeepsTheSearchOfTheIntegrator) {
  ASSERT_EQ(std::size(kOld), std::size(kFootings));
  for (std::size_t k = 0; k < std::size(kFootings); ++k) {
    const Footing_Case& c = kFootings[k];
    SCOPED_TRACE(c.what);
    Set_Up_Footing(c);
    Dst_Reset_EC_Pass_State();
    const Found now = Search(in, loads, 0);
    ASSERT_GT(now.a, 0.0);
    Expect_Old(now, kOld[k]);
  }
}

// The driver searches all cases of a list with the terms of each trial
// perimeter worked out once: every case must find what the general check of
// every trial finds. Footings and ground slabs, both rules of the fine
// stage's start, beta from V_Ed,red, the own weight, second rows of forces
// for the soil, other design situations and normal stresses.
TEST_F(FootingSearchTest, DriverSearchFindsWhatTheGeneralCheckFinds) {
  struct Setting {
    int slab_kind, start_rule, beta_reduced, own_weight;
    bool second_rows;
    int beta_mode;  // 1 from the moments, 2 given, 0 after Bild 6.21
  };
  const Setting settings[] = {
      {DST_SLAB_FOOTING, 0, 0, 0, false, 1}, {DST_SLAB_FOOTING, 1, 1, 1, true, 1},
      {DST_SLAB_GROUND, 0, 0, 1, false, 1},  {DST_SLAB_GROUND, 1, 1, 0, false, 1},
      {DST_SLAB_FOOTING, 0, 0, 0, false, 2}, {DST_SLAB_GROUND, 0, 0, 0, false, 0},
  };
  // Each case of the list: factors on the footing's V_Ed, M_x and M_y, its
  // design situation and sigma_cp (kN/m²).
  struct Variation {
    double v, m_x, m_y;
    int situation;
    double sigma;
  };
  const Variation variations[] = {
      {1.0, 1.0, 1.0, 0, 0.0},  {0.7, -1.0, 0.5, 0, 0.0},   {1.2, 0.3, -1.4, 0, 0.0},
      {1.0, 0.0, 0.0, 0, 0.0},  {0.9, 1.0, 1.0, 3, 0.0},    {1.1, -0.5, 0.8, 0, 1500.0},
      {0.5, 2.0, 2.0, 0, 0.0},  {1.0, 1.0, 1.0, 0, 0.0},
  };
  std::vector<const Footing_Case*> footings;
  for (const Footing_Case& f : kFootings) footings.push_back(&f);
  for (const Footing_Case& f : kEdgeFootings) footings.push_back(&f);
  footings.push_back(&kNotched);
  for (const Setting& setting : settings) {
    for (const Footing_Case* footing : footings) {
      const Footing_Case& f = *footing;
      SCOPED_TRACE(testing::Message() << f.what << ", slab kind " << setting.slab_kind
                                      << ", start rule " << setting.start_rule
                                      << ", beta mode " << setting.beta_mode);
      Set_Up_Footing(f);
      in.slab_kind = setting.slab_kind;
      in.iteration_switch_2 = setting.start_rule;
      in.beta_switch_2 = setting.beta_reduced;
      in.beta_mode = setting.beta_mode;
      in.beta_value = 1.15;
      loads.own_weight_switch = setting.own_weight;
      loads.rows.clear();
      for (const Variation& v : variations) {
        Add_Case(f.v_ed * v.v, v.sigma, v.sigma, 0.1 * f.v_ed * v.v, v.situation);
        loads.rows.back().m_ed_x = f.m_x * v.m_x;
        loads.rows.back().m_ed_y = f.m_y * v.m_y;
      }
      loads.second_rows.clear();
      if (setting.second_rows)
        for (Dst_Load_Case c : loads.rows) {
          c.v_ed *= 0.9;
          c.m_ed_x += 20.0;
          loads.second_rows.push_back(c);
        }
      Dst_Reset_EC_Pass_State();
      std::vector<Dst_Case_Check> checks;
      Dst_Search_Load_Cases(&checks, &in, &loads, in.depth);
      ASSERT_EQ(checks.size(), std::size(variations));
      // The notched slab's constant beta is raised where a notch cuts the
      // chosen perimeter.
      if (footing == &kNotched && setting.beta_mode == 0) {
        EXPECT_TRUE(std::any_of(checks.begin(), checks.end(), [](const Dst_Case_Check& c) {
          return c.perimeter && c.perimeter->notch_cut && c.beta > 1.1 + 1e-6;
        }));
      }
      for (int i = 0; i < loads.count(); ++i) {
        SCOPED_TRACE(i);
        const Found general = Search(in, loads, i);
        const Dst_Case_Check& c = checks[static_cast<std::size_t>(i)];
        ASSERT_EQ(c.perimeter != nullptr, general.a > 0.0);
        if (!c.perimeter) continue;
        const auto near = [](double now, double old) {
          EXPECT_NEAR(now, old, 1e-9 * std::fabs(old) + 1e-12);
        };
        near(c.perimeter->distance, general.a);
        near(c.resistance.utilisation, general.utilisation);
        near(c.soil_deduction, general.deduction);
        near(c.beta, general.beta);
        near(c.v_ed_crit, general.v_ed_crit);
        near(c.carrying_capacity, general.capacity);
        EXPECT_EQ(c.case_index, i);
        // The record holds the whole contour, piece for piece as a build at
        // its distance gives it (the trials keep theirs without the pieces).
        const auto built_alike = [&](int variant) {
          const std::unique_ptr<Rs_Contour> b =
              Dst_Build_Perimeter(&in, variant, c.perimeter->distance, in.depth);
          return b && b->elements.size() == c.perimeter->elements.size() &&
                 std::memcmp(b->elements.data(), c.perimeter->elements.data(),
                             b->elements.size() * sizeof(Rs_Element)) == 0 &&
                 b->effective_length == c.perimeter->effective_length &&
                 b->area == c.perimeter->area;
        };
        EXPECT_FALSE(c.perimeter->elements.empty());
        EXPECT_TRUE(built_alike(DST_WITH_EDGES) || built_alike(DST_WITHOUT_EDGES));
      }
      // Each case searched alone (a one-case list keeps of the trials'
      // polygons only those it reads) finds bit for bit what it found in
      // the list.
      const Dst_Load_List whole_list = loads;
      for (int i = 0; i < whole_list.count(); ++i) {
        SCOPED_TRACE(testing::Message() << "alone " << i);
        loads.rows.assign(1, whole_list.rows[static_cast<std::size_t>(i)]);
        loads.second_rows.clear();
        if (setting.second_rows)
          loads.second_rows.assign(1, whole_list.second_rows[static_cast<std::size_t>(i)]);
        Dst_Reset_EC_Pass_State();
        std::vector<Dst_Case_Check> alone;
        Dst_Search_Load_Cases(&alone, &in, &loads, in.depth);
        ASSERT_EQ(alone.size(), 1u);
        const Dst_Case_Check& in_list = checks[static_cast<std::size_t>(i)];
        ASSERT_EQ(alone[0].perimeter != nullptr, in_list.perimeter != nullptr);
        if (!in_list.perimeter) continue;
        EXPECT_EQ(alone[0].perimeter->distance, in_list.perimeter->distance);
        EXPECT_EQ(alone[0].resistance.utilisation, in_list.resistance.utilisation);
        EXPECT_EQ(alone[0].soil_deduction, in_list.soil_deduction);
        EXPECT_EQ(alone[0].beta, in_list.beta);
        EXPECT_EQ(alone[0].carrying_capacity, in_list.carrying_capacity);
      }
      loads = whole_list;
      Dst_Reset_EC_Pass_State();

      // The first and the last case are alike: their records share the
      // pass's perimeter instead of holding a copy each.
      EXPECT_EQ(checks.front().perimeter.get(), checks.back().perimeter.get());
      // The action side of the report takes each case's soil deduction from
      // its record: the same values as worked out anew.
      std::vector<const Rs_Contour*> each;
      for (const Dst_Case_Check& c : checks) each.push_back(c.perimeter.get());
      std::vector<double> beta_known, beta_anew, share_known, share_anew;
      const std::vector<double> known = Dst_Calc_Beta_All_Cases(
          nullptr, 1, 1, &in, each.data(), &loads, -1, &beta_known, &share_known, checks.data());
      const std::vector<double> anew = Dst_Calc_Beta_All_Cases(
          nullptr, 1, 1, &in, each.data(), &loads, -1, &beta_anew, &share_anew);
      EXPECT_EQ(known, anew);
      EXPECT_EQ(beta_known, beta_anew);
      EXPECT_EQ(share_known, share_anew);
    }
  }
}

}  // namespace

// A moment about the perimeter's centroid that rounds to 0.00 kNm gives no
// increase of beta: |M| < 0.005 kNm leaves beta at beta_min = 1.10 of the
// German annex, |M| = 0.006 kNm at V_Ed = 0.02 kN gives a marked one. The
// search takes the same rule as the general check, case by case.
TEST_F(FootingSearchTest, SmallMomentsCountAsInTheGeneralCheck) {
  EXPECT_FALSE(Dst_Moment_Counts(0.0));
  EXPECT_FALSE(Dst_Moment_Counts(0.00499));
  EXPECT_FALSE(Dst_Moment_Counts(-0.00499));
  EXPECT_TRUE(Dst_Moment_Counts(0.00501));
  EXPECT_TRUE(Dst_Moment_Counts(-0.00501));

  struct Moments {
    double m_x, m_y;
    bool increase;
  };
  const Moments moments[] = {
      {0.004, 0.0, false}, {0.0, -0.004, false}, {0.004, 0.004, false},
      {0.006, 0.0, true},  {0.0, -0.006, true},  {0.004, 0.006, true},
  };
  Set_Up_Footing(kFootings[0]);  // centric: the perimeters' centroids lie on the column's
  loads.rows.clear();
  for (const Moments& m : moments) {
    Add_Case(0.02);
    loads.rows.back().m_ed_x = m.m_x;
    loads.rows.back().m_ed_y = m.m_y;
  }
  Dst_Reset_EC_Pass_State();
  std::vector<Dst_Case_Check> checks;
  Dst_Search_Load_Cases(&checks, &in, &loads, in.depth);
  ASSERT_EQ(checks.size(), std::size(moments));
  for (int i = 0; i < loads.count(); ++i) {
    SCOPED_TRACE(i);
    const Dst_Case_Check& c = checks[static_cast<std::size_t>(i)];
    ASSERT_NE(c.perimeter, nullptr);
    const Found general = Search(in, loads, i);
    EXPECT_NEAR(c.beta, general.beta, 1e-12);
    EXPECT_NEAR(c.perimeter->distance, general.a, 1e-12);
    if (moments[i].increase)
      EXPECT_GT(c.beta, 1.15);
    else
      EXPECT_EQ(c.beta, 1.1);
  }
}

namespace {

// Two contours alike bit for bit in what the checks read of them.
bool Same_Contour(const Rs_Contour& a, const Rs_Contour& b) {
  return a.x == b.x && a.y == b.y && a.distance == b.distance && a.depth == b.depth &&
         a.effective_length == b.effective_length && a.area == b.area &&
         a.elements.size() == b.elements.size() &&
         std::memcmp(a.elements.data(), b.elements.data(),
                     a.elements.size() * sizeof(Rs_Element)) == 0;
}

}  // namespace

// The pass's trials keep a perimeter under everything it is built from.
// After one of them changed alone (variant, a, d, the input record in place,
// the pass state, the annex parameters) the trials give what a build anew
// gives, which differs from the perimeter first kept. A ground slab with a
// free edge 0.3 m beside a column 0.3 x 1.2 m (elongated at d = 0.2 m), so that the
// variant (with or without the free edges) and the annex's limits of
// elongated supports both matter.
TEST_F(FootingSearchTest, KeptPerimeterFollowsEachOfItsInputs) {
  struct Asked {
    int variant;
    double a, d;
  };
  struct Change {
    const char* what;
    void (*apply)(Dst_Input_Record* in, Asked* asked);
  };
  const Change changes[] = {
      {"a", [](Dst_Input_Record*, Asked* k) { k->a += 0.05; }},
      {"d", [](Dst_Input_Record*, Asked* k) { k->d += 0.05; }},
      {"variant", [](Dst_Input_Record*, Asked* k) { k->variant = DST_WITHOUT_EDGES; }},
      {"column moved in place",
       [](Dst_Input_Record* in, Asked*) {
         Dst_Set_Column_Shape(0, 0.1, 0.0, in->column_b, in->column_h, in);
       }},
      {"slab edge moved in place", [](Dst_Input_Record* in, Asked*) { in->slab.x[0] -= 0.1; }},
      {"outer pass of the haunch",
       [](Dst_Input_Record*, Asked*) { Dst_Get_EC_Pass_State().outer_pass = 1; }},
      {"annex limit of elongated supports",
       [](Dst_Input_Record*, Asked*) {
         Dst_Get_NA_Params().elongated_u0_limit = 1e100;
         Dst_Get_NA_Params().elongated_side_limit = 1e100;
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Dst_Set_NA_Germany();
    Dst_Reset_EC_Pass_State();
    in.slab_kind = DST_SLAB_GROUND;
    in.slab.x = {-0.45, 5.0, 5.0, -0.45};
    in.slab.y = {-5.0, -5.0, 5.0, 5.0};
    in.haunch_kind = DST_HAUNCH_RECT;
    in.haunch_shape = DST_HAUNCH_STEPPED;
    in.haunch_value = 0.1;
    in.haunch_length = 0.1;
    Set_Depth(0.2);
    Dst_Set_Column_Shape(0, 0.0, 0.0, 0.3, 1.2, &in);
    Dst_Get_EC_Pass_State().haunch_mode = 1;  // the inner pass: the column is loaded
    Dst_Workspace ws;
    const Dst_Pass_Perimeters_Owner trials = Dst_New_Pass_Perimeters(&ws);
    Asked asked = {DST_WITH_EDGES, 0.4, 0.2};
    const std::shared_ptr<const Rs_Contour> first =
        Dst_Pass_Perimeter(trials.get(), &in, asked.variant, asked.a, asked.d);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Rs_Classify_Side_Flags(first.get()), 0);  // cut by the free edge
    ASSERT_GT(first->ineffective_length, 0.0);          // elongated
    change.apply(&in, &asked);
    const std::shared_ptr<const Rs_Contour> kept =
        Dst_Pass_Perimeter(trials.get(), &in, asked.variant, asked.a, asked.d);
    const std::unique_ptr<Rs_Contour> anew =
        Dst_Build_Perimeter(&in, asked.variant, asked.a, asked.d);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(anew, nullptr);
    EXPECT_FALSE(Same_Contour(*anew, *first));
    EXPECT_TRUE(Same_Contour(*kept, *anew));
  }
}

// The search of a load case over trials kept from an earlier search finds
// what a search over new trials finds, after any one input of the trials
// changed alone: the depth, the input record in place (the reinforcement
// that v_Rd,c reads, the footing's outline that cuts the perimeters, the
// column), the pass state and the annex's partial factor of concrete.
TEST_F(FootingSearchTest, SearchOverKeptTrialsFollowsEachOfTheirInputs) {
  struct Change {
    const char* what;
    void (*apply)(Dst_Input_Record* in, double* d);
  };
  const Change changes[] = {
      {"d", [](Dst_Input_Record*, double* d) { *d += 0.03; }},
      {"reinforcement", [](Dst_Input_Record* in, double*) { in->as_x = in->as_y = 0.003; }},
      {"footing outline", [](Dst_Input_Record* in, double*) { in->slab.x[1] = 1.0; }},
      {"column",
       [](Dst_Input_Record* in, double*) { Dst_Set_Column_Shape(0, 0.0, 0.0, 0.5, 0.4, in); }},
      {"long haunch of the pass",
       [](Dst_Input_Record*, double*) { Dst_Get_EC_Pass_State().long_haunch = 1; }},
      {"annex gamma_c", [](Dst_Input_Record*, double*) { Dst_Get_NA_Params().gamma_c[0] = 1.2; }},
  };
  const auto same = [](const Dst_Case_Check& a, const Dst_Case_Check& b) {
    return a.perimeter && b.perimeter && a.perimeter->distance == b.perimeter->distance &&
           a.perimeter->depth == b.perimeter->depth &&
           a.resistance.utilisation == b.resistance.utilisation &&
           a.resistance.v_rd_c == b.resistance.v_rd_c && a.soil_deduction == b.soil_deduction &&
           a.beta == b.beta && a.carrying_capacity == b.carrying_capacity;
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Dst_Set_NA_Germany();
    Dst_Reset_EC_Pass_State();
    Set_Up_Footing(kFootings[2]);  // moments about both axes
    Add_Case(900.0);
    loads.rows.back().m_ed_x = 100.0;
    double d = in.depth;
    Dst_Workspace ws;
    const Dst_Pass_Perimeters_Owner trials = Dst_New_Pass_Perimeters(&ws);
    Dst_Case_Check before;
    ASSERT_TRUE(Dst_Search_Case(&before, &in, &loads, 0, d, trials.get()));
    change.apply(&in, &d);
    Dst_Case_Check kept, anew;
    ASSERT_TRUE(Dst_Search_Case(&kept, &in, &loads, 0, d, trials.get()));
    ASSERT_TRUE(Dst_Search_Case(&anew, &in, &loads, 0, d, Dst_New_Pass_Perimeters(&ws).get()));
    EXPECT_FALSE(same(anew, before));
    EXPECT_TRUE(same(kept, anew));
    // The second case of the list, checked at one distance through the
    // trials, is the general check's.
    Dst_Case_Check at, plain;
    Dst_Check_Load_Case(&at, &in, &loads, 1, 0.9 * d, d, trials.get());
    Dst_Check_Load_Case(&plain, &in, &loads, 1, 0.9 * d, d);
    EXPECT_TRUE(same(at, plain));
  }
}

namespace {

// Each field of the key changed alone, in a copy of its record. A number
// gets the other sign (its bits differ, 0 becomes -0); a text another first
// character; an array its last element; a list one element more; a record
// in a field its last field (and each of its fields alone, in a copy of
// it).
template <class Record>
concept Keyed_Record = requires(const Record& r) { Key_Fields(r); };

template <class Record>
auto& Field_Of(Record& r, auto index) {
  auto& f = std::get<decltype(index)::value>(Key_Fields(std::as_const(r)));
  return const_cast<std::remove_cvref_t<decltype(f)>&>(f);
}

void Change_Field(int& v) { v += 1; }
void Change_Field(double& v) { v = -v; }
template <std::size_t N>
void Change_Field(char (&text)[N]) {
  text[0] = text[0] == 'x' ? 'y' : 'x';
}
template <std::size_t N>
void Change_Field(double (&values)[N]) {
  values[N - 1] = -values[N - 1];
}
template <class Element>
void Change_Field(std::vector<Element>& list) {
  list.push_back(list.empty() ? Element{} : list.front());
}
template <Keyed_Record Record>
void Change_Field(Record& r) {
  constexpr std::size_t kFields = std::tuple_size_v<decltype(Key_Fields(r))>;
  Change_Field(Field_Of(r, std::integral_constant<std::size_t, kFields - 1>{}));
}

// For each field of base, and of the records in it: a copy with that field
// alone changed is another key, the unchanged copy the same.
template <Keyed_Record Record>
void Expect_Each_Field_Keyed(const Record& base, const std::string& path) {
  constexpr std::size_t kFields = std::tuple_size_v<decltype(Key_Fields(base))>;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          const std::string field = path + "." + std::to_string(I);
          SCOPED_TRACE(field);
          Record changed = base;
          EXPECT_TRUE(Key_Same(base, changed));
          auto& f = Field_Of(changed, std::integral_constant<std::size_t, I>{});
          using Field = std::remove_cvref_t<decltype(f)>;
          if constexpr (Keyed_Record<Field>) Expect_Each_Field_Keyed(f, field);
          if constexpr (requires { f.front().form; }) {
            ASSERT_FALSE(f.empty());
            Expect_Each_Field_Keyed(f.front(), field + "[0]");
          }
          Change_Field(f);
          EXPECT_FALSE(Key_Same(base, changed));
        }(),
        ...);
  }(std::make_index_sequence<kFields>{});
}

}  // namespace

// The key of the trial perimeters covers every field of the input record, of
// the pass state and of the annex parameters, and of the records and lists
// in them: each changed alone makes another key. The compiler names the
// fields (footing_search_key.h); this holds that the comparison takes each.
TEST(FootingSearchKey, EachFieldAloneChangesTheKey) {
  Dst_Input_Record in;
  Dst_Init_Input_Record(&in);
  in.slab.x = {-1.0, 1.0, 1.0, -1.0};
  in.slab.y = {-1.0, -1.0, 1.0, 1.0};
  in.openings.push_back({1, 0.5, 0.5, 0.2, 0.2});
  Expect_Each_Field_Keyed(in, "input");
  Dst_Set_NA_Germany();
  Dst_Reset_EC_Pass_State();
  Expect_Each_Field_Keyed(Dst_Get_EC_Pass_State(), "pass");
  Expect_Each_Field_Keyed(Dst_Get_NA_Params(), "annex");
}

// What the key takes as the same: a text up to its end (the unused tail of
// a name holds bytes no one set), a number by its bits (a NaN is itself; 0
// and -0 differ, as they may give other signs further on).
TEST(FootingSearchKey, TextsToTheirEndNumbersByTheirBits) {
  Dst_Input_Record a;
  Dst_Init_Input_Record(&a);
  Dst_Input_Record b = a;
  std::strcpy(a.concrete.name, "C25/30");
  std::strcpy(b.concrete.name, "C25/30");
  b.concrete.name[sizeof b.concrete.name - 1] = 'z';
  EXPECT_TRUE(Key_Same(a, b));
  a.column_cx = b.column_cx = std::nan("");
  EXPECT_TRUE(Key_Same(a, b));
  a.column_cx = 0.0;
  b.column_cx = -0.0;
  EXPECT_FALSE(Key_Same(a, b));
}

namespace {

// The largest utilisation of the general check of case i over the distances
// 1 mm, 2 mm, ... up to 2d, where a perimeter stays on the footing, and the
// distance where it lies.
struct Scanned {
  double utilisation = 0.0, a = -1.0;
};
Scanned Dense_Scan(const Dst_Input_Record& in, const Dst_Load_List& loads, int i) {
  Scanned best;
  const int last = static_cast<int>(std::floor(2.0 * in.depth * 1000.0 + 1e-9));
  for (int k = 1; k <= last; ++k) {
    Dst_Case_Check c;
    Dst_Check_Load_Case(&c, &in, &loads, i, k * 0.001, in.depth);
    if (c.perimeter && c.resistance.utilisation > best.utilisation)
      best = {c.resistance.utilisation, k * 0.001};
  }
  return best;
}

}  // namespace

// A single footing whose side lies within 2d of the loaded area: the search
// finds the largest utilisation over every distance on the footing, its
// edge included, to within 0.5 % of the largest of a scan in steps of 1 mm
// (the general check at each distance), where the search before stopped at
// the last coarse or fine distance on the footing (the largest up to 17.7 %
// above what it found). A
// footing whose utilisation grows up to its edge has the edge's distance
// (to within 0.1 mm); one whose largest lies inside, a distance inside.
// Each case of a list of cases with other forces and moments finds the
// same; their distances differ. A side beyond 2d, and a ground slab of the
// same outline (no footing edge): the search as it was, distance for
// distance.
TEST_F(FootingSearchTest, SearchFindsTheLargestUtilisationUpToTheFootingsEdge) {
  struct Variation {
    double v, m_x, m_y;
  };
  const Variation variations[] = {
      {1.0, 0.0, 0.0}, {0.8, 60.0, 0.0}, {1.2, 0.0, -90.0}, {0.6, 120.0, 150.0}, {1.0, -40.0, 40.0},
  };
  int edge_and_inside = 0;  // lists with cases at the edge and cases inside
  for (const Footing_Case& f : kEdgeFootings) {
    SCOPED_TRACE(f.what);
    Set_Up_Footing(f);
    loads.rows.clear();
    for (const Variation& v : variations) {
      Add_Case(f.v_ed * v.v);
      loads.rows.back().m_ed_x = v.m_x;
      loads.rows.back().m_ed_y = v.m_y;
    }
    const bool beyond = f.edge > 2.0 * f.depth;
    for (const int slab_kind : {DST_SLAB_FOOTING, DST_SLAB_GROUND}) {
      SCOPED_TRACE(slab_kind == DST_SLAB_FOOTING ? "footing" : "ground slab");
      in.slab_kind = slab_kind;
      Dst_Reset_EC_Pass_State();
      std::vector<Dst_Case_Check> checks;
      Dst_Search_Load_Cases(&checks, &in, &loads, in.depth);
      ASSERT_EQ(checks.size(), std::size(variations));
      std::vector<double> distances;
      for (int i = 0; i < loads.count(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Dst_Case_Check& c = checks[static_cast<std::size_t>(i)];
        ASSERT_NE(c.perimeter, nullptr);
        const double u = c.resistance.utilisation, a = c.perimeter->distance;
        distances.push_back(a);
        const Found before = Search(in, loads, i, false);
        if (slab_kind == DST_SLAB_GROUND || beyond) {
          // No footing edge within 2d: what the search found before.
          EXPECT_EQ(a, before.a);
          EXPECT_NEAR(u, before.utilisation, 1e-9 * before.utilisation);
          continue;
        }
        // Never past the footing's side (the test of a perimeter against
        // the footing may take one within its tolerance of 0.01 mm).
        EXPECT_LE(a, f.edge + 1e-4);
        if (i > 0) continue;
        // The footing's own case.
        const Scanned scan = Dense_Scan(in, loads, i);
        EXPECT_NEAR(u, scan.utilisation, 0.005 * scan.utilisation) << "scan's at " << scan.a;
        if (f.at_edge) {
          EXPECT_NEAR(a, f.edge, 1e-4);
          EXPECT_NEAR(scan.a, f.edge, 1.5e-3);
        } else {
          EXPECT_LT(a, f.edge - 1e-3);
          EXPECT_LT(scan.a, f.edge - 1e-3);
        }
        // The search before stopped short of the edge: more than 1 % lower,
        // or found no distance at all below 0.1 d.
        EXPECT_LT(before.utilisation, 0.99 * u);
      }
      if (slab_kind != DST_SLAB_FOOTING || beyond) continue;
      // Every other case against its own scan.
      for (int i = 1; i < loads.count(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Scanned scan = Dense_Scan(in, loads, i);
        const double u = checks[static_cast<std::size_t>(i)].resistance.utilisation;
        EXPECT_NEAR(u, scan.utilisation, 0.005 * scan.utilisation) << "scan's at " << scan.a;
      }
      const auto at_edge = [&](double a) { return std::fabs(a - f.edge) <= 1e-4; };
      const auto inside = [&](double a) { return a < f.edge - 1e-3; };
      if (std::any_of(distances.begin(), distances.end(), at_edge) &&
          std::any_of(distances.begin(), distances.end(), inside))
        ++edge_and_inside;
    }
  }
  // The columns 0.25 m with the side 0.150 m and 0.179 m away: a case with
  // moments about both axes has its largest utilisation inside.
  EXPECT_GE(edge_and_inside, 2);
}
