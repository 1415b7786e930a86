// Records of a DIN 1045-1 check for the tests of the DIN path: a flat slab
// with an interior rectangular column, the calculation records at their
// defaults (C25/30, BSt 500, gamma_c 1.5, gamma_s 1.15) and an output list
// that must parse. Expected values in the tests are worked out by hand from
// DIN 1045-1 (2001-07 and 2008-08), 10.5.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "design_fixture.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "material/grades.h"
#include "punching/din_results.h"

inline constexpr double kDinPi = std::numbers::pi;

class DinTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Dst_Set_Norm_Choice(DST_NORM_DIN1045);
    Dst_Set_DIN1045_Edition(1);
    Dst_Init_Geometry_Record(&g);
    Dst_Init_Param_Record(&p);
    Mat_Init_Steel_Grade(&g.steel, 0);
    g.gamma_c = 1.5;
    g.gamma_s = 1.15;
    forces = Dst_Design_Forces{};
    for (int i = 0; i < DST_DIN_RESULTS; ++i) Dst_Reset_DIN_Result(&results[i]);
  }
  void TearDown() override {
    Dst_Set_Norm_Choice(DST_NORM_EC2);
    Dst_Set_DIN1045_Edition(1);
    DesignTest::TearDown();
  }

  // The loaded area of a check without haunch, also that of the first result.
  void Set_Load_Area(int kind, double c_x, double c_y, double d, double e_x = DST_DIN_NONE,
                     double e_y = DST_DIN_NONE) {
    Dst_DIN_Load_Area& s = area;
    s = Dst_DIN_Load_Area{};
    s.kind = kind;
    s.c_x = c_x;
    s.c_y = c_y;
    s.e_x = e_x;
    s.e_y = e_y;
    s.d_m = d;
    results[0].area = s;
  }

  // C30/37 (normal weight) into the geometry record.
  void Use_C30() { Mat_Init_Concrete_Grade(&g.concrete, 4, 0, 2200.0); }

  Dst_Geometry_Record g;
  Dst_Param_Record p;
  Dst_Design_Forces forces;
  Dst_DIN_Load_Area area{};
  Dst_DIN_Result results[DST_DIN_RESULTS];
};
