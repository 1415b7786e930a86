// Section values of a closed polygon given by its corners (count first, then
// the x and y arrays; the last corner joins the first): area, centroid,
// perimeter, first and second moments about the origin and the equivalent
// principal rectangle. The moments are signed: positive for corners in
// counter-clockwise order; only the area is made positive.
#pragma once

struct Polygon_Point {
  double x;
  double y;
};

double Calc_Polygon_Area(int n, const double* x, const double* y);
// The area signed: positive for corners in counter-clockwise order.
double Calc_Polygon_Signed_Area(int n, const double* x, const double* y);
int Calc_Polygon_Centroid(int n, const double* x, const double* y, double* x_s, double* y_s);
Polygon_Point Calc_Polygon_Centroid_Point(int n, const double* x, const double* y);
double Calc_Polygon_Perimeter(int n, const double* x, const double* y);
double Calc_Polygon_Static_Moment_X(int n, const double* x, const double* y);
double Calc_Polygon_Static_Moment_Y(int n, const double* x, const double* y);
double Calc_Polygon_Inertia_X(int n, const double* x, const double* y);
double Calc_Polygon_Inertia_Y(int n, const double* x, const double* y);
double Calc_Polygon_Inertia_XY(int n, const double* x, const double* y);

// Moves the polygon so that its centroid lies at the origin (x and y are
// changed in place), then gives the rectangle of the same area whose side
// ratio h / b is sqrt(I_1 / I_2) and the principal angle.
void Calc_Polygon_Principal_Rectangle(int n, double* x, double* y, double* b, double* h,
                                      double* angle);
