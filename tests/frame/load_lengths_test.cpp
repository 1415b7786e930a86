// Loaded lengths at wall ends and wall corners under both norms.
#include <gtest/gtest.h>

#include "frame/input_data.h"
#include "frame/load_lengths.h"

namespace {

// Sets a norm for the enclosing block and puts the previous one back on leaving it, so no case
// passes its norm on to later tests.
struct Norm_Scope {
  explicit Norm_Scope(int norm) : saved(Dst_Get_Norm_Choice()) { Dst_Set_Norm_Choice(norm); }
  ~Norm_Scope() { Dst_Set_Norm_Choice(saved); }
  int saved;
};

TEST(LoadLengths, WallEnd) {
  struct Case {
    int norm;
    double a, d, expected;
  } cases[] = {
      {2, 0.25, 0.20, 0.25},   // min(0.5, 1.2 - 0.25) / 2
      {1, 0.25, 0.20, 0.25},   // min(0.5, 1.12 - 0.25) / 2
      {2, 0.40, 0.10, 0.15},   // min(0.8, 0.6 - 0.3) / 2
      {1, 0.40, 0.10, 0.14},   // min(0.8, 0.56 - 0.28) / 2
      {2, 0.50, 0.25, 0.50},   // min(1.0, 1.5 - 0.5) / 2: both terms equal
      {1, 0.30, 0.15, 0.27},   // min(0.6, 0.84 - 0.3) / 2
  };
  for (const Case& c : cases) {
    Norm_Scope scope(c.norm);
    EXPECT_NEAR(Dst_Calc_Wall_End_Length(c.a, c.d), c.expected, 1e-12)
        << "norm " << c.norm << " a " << c.a << " d " << c.d;
  }
}

// Expected is 1.5 times the argument under norm 2, 1.4 times under norm 1.
TEST(LoadLengths, WallCorner) {
  {
    Norm_Scope scope(2);
    EXPECT_NEAR(Dst_Calc_Wall_Corner_Length(0.20), 0.30, 1e-12);
  }
  {
    Norm_Scope scope(1);
    EXPECT_NEAR(Dst_Calc_Wall_Corner_Length(0.20), 0.28, 1e-12);
  }
}

}  // namespace
