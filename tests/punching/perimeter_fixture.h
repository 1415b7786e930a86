// Helpers of the perimeter tests: polygons, the German annex values without
// messages, a default flat-slab input and a fresh pass state.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "base/messages.h"
#include "frame/input_data.h"
#include "frame/na_params.h"
#include "geometry/polygon_ops.h"
#include "oli/oli_fixture.h"
#include "punching/pass_state.h"
#include "platform/test_temp_dir.h"
#include "punching/rundschnitt.h"

inline constexpr double kPi = std::numbers::pi;

// The shipped host tree for the German parameter set, and a scratch folder
// for the user's sets, so that the annex values load without complaint.
// Set again on every call: other fixtures clear the variables.
inline void Use_Host_Tree() {
  static Test_Temp_Dir scratch;
  static const bool made = std::filesystem::create_directories(scratch / "DRAM/NADS");
  (void)made;
  const std::string root = std::string(TORVA_SOURCE_ROOT) + "/hostenv/";
  ::setenv("DATA", (root + "DATA").c_str(), 1);
  ::setenv("EXEC", (root + "EXEC").c_str(), 1);
  ::setenv("DRAM", (scratch / "DRAM").c_str(), 1);
  ::setenv("TEMP", scratch.path().c_str(), 1);
}

// The German annex values with the messages discarded.
inline void Use_German_Annex() {
  Use_Host_Tree();
  Msg_Set_Mode(3);
  Dst_Set_NA_Germany();
}

// Rectangle x1..x2 by y1..y2, counter-clockwise from the lower left.
inline Rs_Polygon Rect(double x1, double y1, double x2, double y2) {
  Rs_Polygon p;
  p.x = {x1, x2, x2, x1};
  p.y = {y1, y1, y2, y2};
  return p;
}

// The same polygon clockwise.
inline Rs_Polygon Reversed(const Rs_Polygon& p) {
  Rs_Polygon r;
  r.x.assign(p.x.rbegin(), p.x.rend());
  r.y.assign(p.y.rbegin(), p.y.rend());
  return r;
}

// The sides of the edge polygon that run past no part of the loaded area
// (two points: a circle's centre and a point on its rim): a notch's, as the
// outline's reading of a flat slab marks them; the others are free edges.
inline std::vector<unsigned char> Notch_Sides(const Rs_Polygon& load, const Rs_Polygon* edge) {
  std::vector<unsigned char> notch;
  if (!edge) return notch;
  const bool circle = load.count() == 2;
  const int m = edge->count();
  for (int k = 0; k < m; ++k) {
    const int l = (k + 1) % m;
    notch.push_back(!Geo2d_Side_Runs_Past(edge->x[k], edge->y[k], edge->x[l], edge->y[l],
                                          circle ? 1 : load.count(), load.x.data(),
                                          load.y.data(), circle ? load.x[1] - load.x[0] : 0.0,
                                          Geo2d_On_Outline));
  }
  return notch;
}

// memory: what the builder keeps from build to build (null: nothing).
inline std::unique_ptr<Rs_Contour> Build(double a, double d, const Rs_Polygon& load,
                                         const Rs_Polygon* edge = nullptr,
                                         const std::vector<Rs_Polygon>& openings = {},
                                         double k_u = 1e100, double k_ab = 1e100,
                                         Rs_Build_Memory* memory = nullptr) {
  const std::vector<unsigned char> notch = Notch_Sides(load, edge);
  return Rs_Build_Critical_Perimeter(a, d, k_u, k_ab, load.count(), load.x.data(), load.y.data(),
                                     edge ? edge->count() : 0, edge ? edge->x.data() : nullptr,
                                     edge ? edge->y.data() : nullptr, notch.data(),
                                     static_cast<int>(openings.size()), openings.data(), memory);
}

inline std::unique_ptr<Rs_Contour> Build(double a, double d, const Rs_Polygon& load,
                                         const Rs_Polygon& edge,
                                         const std::vector<Rs_Polygon>& openings = {}) {
  return Build(a, d, load, &edge, openings);
}

// A load case: V_Ed (kN), moments (kNm), mean soil pressure (kN/m²).
inline Dst_Load_Case Load_Case(double v_ed, double m_x = 0.0, double m_y = 0.0,
                               double soil = 0.0, int situation = 0) {
  Dst_Load_Case c;
  Dst_Init_Load_Case(&c);
  c.v_ed = v_ed;
  c.m_ed_x = m_x;
  c.m_ed_y = m_y;
  c.soil_pressure = soil;
  c.situation = situation;
  return c;
}

// Sum of the lengths of the pieces with a flag, counted independently.
inline double Flag_Sum(const Rs_Contour& c, int flag) {
  double s = 0.0;
  for (const Rs_Element& e : c.elements)
    if (e.flag == flag) s += Rs_Element_Length(&e);
  return s;
}

// An open output list, the German annex values with messages discarded, a
// fresh pass state and perimeter list, the default input and an empty list.
class PerimeterTest : public OliTest {
 protected:
  void SetUp() override {
    OliTest::SetUp();
    Use_German_Annex();
    Dst_Reset_EC_Pass_State();
    Dst_Clear_Perimeter_List();
    Dst_Init_Input_Record(&input);
    Dst_Init_Load_List(&loads);
    Dst_Set_Norm_Choice(DST_NORM_EC2);
  }
  void TearDown() override {
    Dst_Reset_EC_Pass_State();
    Dst_Clear_Perimeter_List();
    Msg_Set_Mode(0);
    OliTest::TearDown();
  }
  // A square or rectangular column b x h at the origin, mean depth d.
  void Column(double b, double h, double d = 0.2) {
    input.depth = input.depth_1 = input.depth_2 = d;
    Dst_Set_Column_Shape(0, 0.0, 0.0, b, h, &input);
  }
  // A slab of the kind (2 a footing) with the rectangle x1..x2 by y1..y2.
  void Slab(double x1, double y1, double x2, double y2, int kind) {
    input.slab_kind = kind;
    input.slab.x = {x1, x2, x2, x1};
    input.slab.y = {y1, y1, y2, y2};
  }
  void Add_Case(double v_ed, double m_x = 0.0, double m_y = 0.0, double soil = 0.0,
                int situation = 0) {
    loads.rows.push_back(Load_Case(v_ed, m_x, m_y, soil, situation));
  }

  Dst_Input_Record input;
  Dst_Load_List loads;
};
