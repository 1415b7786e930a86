// A flat slab with an interior square column under the German annex, its
// load list and an open output list, for the tests of the resistance and the
// reinforcement rows. Expected values in the tests are worked out by hand
// from DIN EN 1992-1-1 with the German National Annex.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "design_fixture.h"
#include "frame/input_data.h"
#include "frame/na_params.h"
#include "punching/case_check.h"
#include "punching/pass_state.h"
#include "punching/perimeter_placement.h"

inline constexpr double kPi = 3.14159265358979323846;

class PunchingTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Dst_NA_Params& na = Dst_Get_NA_Params();
    const double gamma_c[5] = {1.5, 1.3, 1.3, 1.5, 1.0};
    const double gamma_s[5] = {1.15, 1.0, 1.0, 1.15, 1.0};
    for (int i = 0; i < 5; ++i) {
      na.gamma_c[i] = gamma_c[i];
      na.gamma_s[i] = gamma_s[i];
    }
    Dst_Reset_EC_Pass_State();
    Dst_Clear_Perimeter_List();

    in.concrete.fck = 25000.0;  // C25/30
    in.bending_steel.fyk = 500000.0;
    in.punching_steel.fyk = 500000.0;
    in.slab_kind = 0;
    in.slab.clear();
    in.openings.clear();
    in.column_position = 0;
    in.haunch_kind = 0;
    in.haunch_value = 0.0;
    in.haunch_length = 0.0;
    Set_Square_Column(0.3);
    Set_Depth(0.25);
    in.as_x = in.as_y = 0.0015;  // 15 cm²/m: rho = 0.006 at d = 0.25
    in.strip_width_x = in.strip_width_y = 0.0;
    in.avoid_punching_reinforcement = 0;
    in.bar_angle = 90.0;
    in.row_spacing_factor = 0.75;
    in.bar_diameter_max = 0.012;
    in.scaled_value = 0.0;

    loads.own_weight_switch = 0;
  }

  void TearDown() override {
    Dst_Clear_Perimeter_List();
    Dst_Reset_EC_Pass_State();
    Dst_Set_NA_Germany();
    DesignTest::TearDown();
  }

  void Set_Square_Column(double b) { Dst_Set_Column_Shape(0, 0.0, 0.0, b, b, &in); }
  void Set_Depth(double d) {
    in.depth = in.depth_1 = in.depth_2 = d;
    in.slab_thickness = d + 0.04;
  }

  // One load case with both normal stresses sigma; returns its index.
  int Add_Load(double v_ed, double sigma = 0.0) {
    Add_Case(v_ed, sigma, sigma);
    return loads.count() - 1;
  }

  // A governing result that needs rows for the given A_sw,crit (m²).
  static Dst_Punching_Result Needing(double a_sw_crit) {
    Dst_Punching_Result r = Dst_Preset_Punching_Result();
    r.needs_reinforcement = 1;
    r.a_sw_crit = a_sw_crit;
    return r;
  }

  std::unique_ptr<Rs_Contour> Perimeter(double a) {
    return Dst_Build_Perimeter(&in, DST_WITH_EDGES, a, in.depth);
  }

  // The governing case record at the critical perimeter at distance a.
  Dst_Case_Check Governing(int case_index, double a, double beta) {
    Dst_Case_Check c;
    c.case_index = case_index;
    c.perimeter = Perimeter(a);
    c.beta = beta;
    c.v_ed_crit = beta * loads.rows[case_index].v_ed / (c.perimeter->effective_length * in.depth);
    return c;
  }

  bool Has(const std::string& utf8) { return Text().find(utf8) != std::string::npos; }

  Dst_Input_Record& in = input;
};
