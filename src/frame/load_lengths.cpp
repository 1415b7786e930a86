// Loaded lengths at wall ends and wall corners by the selected norm.
#include "frame/load_lengths.h"

#include <algorithm>

#include "frame/input_data.h"

double Dst_Calc_Wall_End_Length(double a, double d) {
  const bool en = Dst_Get_Norm_Choice() == DST_NORM_EC2;
  const double k1 = en ? 6.0 : 5.6;
  const double k2 = en ? 3.0 : 2.8;
  return std::min(2.0 * a, k1 * d - std::min(k2 * d, a)) / 2.0;
}

double Dst_Calc_Wall_Corner_Length(double d) {
  return (Dst_Get_Norm_Choice() == DST_NORM_EC2 ? 1.5 : 1.4) * d;
}
