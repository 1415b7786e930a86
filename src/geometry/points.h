// Points and polygons in the plane: the polygon convention, orientation,
// local frames, direction angles, distances, points along a segment, parallel
// shifts and projections. Everything here is a pure computation on
// caller-owned arrays of doubles.
//
// Polygon convention (Geo2d_Polygon): a count n and two parallel arrays x[n],
// y[n]. The polygon is closed implicitly (vertex n-1 joins vertex 0, the first
// vertex is never repeated). Its orientation is the sign of the shoelace area:
// positive is counter-clockwise with y upwards. Every polygon function takes
// the count first; only the frame transforms take the arrays first and the
// count third.
#pragma once

// Tolerance of the whole library: a difference d counts as zero when
// -Geo2d_Tolerance < d < Geo2d_Tolerance (both bounds strict).
inline constexpr double Geo2d_Tolerance = 1e-5;

// Infinite slope (vertical line) and unbounded extent.
inline constexpr double Geo2d_Infinite = 1e100;

// Result of a width with no points.
inline constexpr double Geo2d_No_Width = 2e100;

// Vertical directions never go through cos/sin: these are the double values
// of cos(pi/2) and cos(3pi/2), kept bit for bit so that results match.
inline constexpr double Geo2d_Cos_Up = 6.123233995736766e-17;
inline constexpr double Geo2d_Cos_Down = -1.8369701987210297e-16;

// Decimals of the rounded comparisons used across the library.
inline constexpr int Geo2d_Range_Decimals = 5;  // range tests, touching tests
inline constexpr int Geo2d_Fine_Decimals = 8;   // range tests where stated finer
inline constexpr int Geo2d_Side_Decimals = 4;   // side-of-line and sign tests

inline bool Geo2d_Counts_As_Zero(double d) {
  return -Geo2d_Tolerance < d && d < Geo2d_Tolerance;
}

// Direction (cos, sin) of the segment p1 -> p2 as the library's segment frame
// takes it: from the angle of Geo2d_Calc_Line_Angle, or the fixed pairs for a
// vertical segment (upwards when y2 > y1, else downwards, also for two equal
// points). Local coordinates are u = x*c + y*s along, v = y*c - x*s across.
struct Geo2d_Frame {
  double c;
  double s;
  double u(double x, double y) const { return x * c + y * s; }
  double v(double x, double y) const { return y * c - x * s; }
  void to_global(double u, double v, double* x, double* y) const {
    *x = u * c - v * s;
    *y = u * s + v * c;
  }
};
Geo2d_Frame Geo2d_Segment_Frame(double x1, double y1, double x2, double y2);

// Orientation and frames. Geo2d_Set_Orientation leaves a polygon whose
// shoelace area is exactly 0 as it is.
void Geo2d_Set_Orientation(int n, double* x, double* y, int ccw);
void Geo2d_To_Local_Coords(double* x, double* y, int n, double x0, double y0, double angle,
                           double scale);
void Geo2d_To_Global_Coords(double* x, double* y, int n, double x0, double y0, double angle,
                            double scale);
// The same with the cosine and sine of the angle given, for callers that
// turn many points by one angle in several calls. Inline: the perimeter
// builder turns one to four points at a time, thousands of times a run.
inline void Geo2d_To_Local_Coords_Cs(double* x, double* y, int n, double x0, double y0,
                                     double c, double s, double scale) {
  for (int i = 0; i < n; i++) {
    const double dx = x[i] - x0;
    const double dy = y[i] - y0;
    x[i] = (c * dx + s * dy) * scale;
    y[i] = (c * dy - s * dx) * scale;
  }
}
inline void Geo2d_To_Global_Coords_Cs(double* x, double* y, int n, double x0, double y0,
                                      double c, double s, double scale) {
  for (int i = 0; i < n; i++) {
    const double u = x[i] / scale;
    const double v = y[i] / scale;
    x[i] = c * u - s * v + x0;
    y[i] = s * u + c * v + y0;
  }
}
void Geo2d_To_Local_Pixels(double* x, double* y, int n, double x0, double y0, double angle,
                           double scale, int* ix, int* iy);
void Geo2d_Flip_Y(int n, const double* x, const double* y, double h, double* xo, double* yo);

// Angles (radians unless the name says degrees).
double Geo2d_Calc_Line_Angle(double x1, double y1, double x2, double y2);
double Geo2d_Calc_Direction_Angle(double x1, double y1, double x2, double y2);
double Geo2d_Calc_Vector_Angle(double x1, double y1, double x2, double y2, double x3, double y3,
                               double x4, double y4);
double Geo2d_Calc_Mean_Angle(double a, double b);
double Geo2d_Calc_Mean_Angle_Deg(double a, double b);
double Geo2d_Normalize_Angle(double a);
// std::sin(a) and std::cos(a), bit for bit (the compiler may take both
// from one sincos call, which gives the same values).
void Geo2d_Sin_Cos(double a, double* s, double* c);
// std::fmod(a, 2 pi), bit for bit, without the call where it is one
// subtraction: below a turn it is a itself, between one and two turns a
// less (or plus) a turn, exact by Sterbenz's lemma as fmod is. A whole turn
// (whose remainder is a zero of a's sign) and all beyond go to fmod.
double Geo2d_Turn_Remainder(double a);

// Points along, beside and onto segments. Geo2d_Calc_Point_From_Segment_End
// returns 1 only when |d| is strictly greater than the segment's length.
void Geo2d_Calc_Point_On_Line(double x1, double y1, double x2, double y2, double d, int from_end,
                              double* x, double* y);
int Geo2d_Calc_Point_From_Segment_End(double x1, double y1, double x2, double y2, double d,
                                      double* x, double* y);
void Geo2d_Offset_Segment(double* x1, double* y1, double* x2, double* y2, double d);
double Geo2d_Calc_Width_In_Direction(int n, const double* x, const double* y, double angle);
void Geo2d_Project_Points_On_Line(int n, double* x, double* y, double x1, double y1, double x2,
                                  double y2);
double Geo2d_Calc_Point_Line_Distance(double px, double py, double x1, double y1, double x2,
                                      double y2);
double Geo2d_Mirror_Value(double v, double m);
