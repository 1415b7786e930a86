// Curve and polygon tools of the section library: interpolation in a
// segment and between two segments (diagram tables), rounding to steps and
// scale steps, powers, a quadratic solver, Simpson integration, and polygon
// tools (area and centroid, point in polygon, collinearity, intersections,
// distance, circle intersection, offset and intersection of two polygons).
//
// Comparisons "within" use the absolute tolerance CTOOLS_EPS unless another
// tolerance is named. Polygons are closed implicitly (last vertex to first).
#pragma once

inline constexpr double CTOOLS_EPS = 1e-6;

// Value y at x on the line through (x1, y1) and (x2, y2); 1 when x lies
// within the segment (tolerance -1e-4·|y|), 0 outside or for a vertical
// segment that x does not meet.
int Ctools_Interpolate_Segment(double x1, double y1, double x2, double y2, double x, double* y);
int Ctools_Interpolate_Line(double x1, double y1, double x2, double y2, double x, double* y);
// Two curves, given at the parameters pa and pb by one segment each (note
// the order x1, x2, y1, y2). Mode 1: c2 is the abscissa and c1 receives the
// value interpolated by p; any other mode: c1 is the ordinate and c2
// receives the abscissa.
int Ctools_Interpolate_Between_Segments(double pa, double ax1, double ax2, double ay1, double ay2,
                                        double pb, double bx1, double bx2, double by1, double by2,
                                        double p, double* c1, double* c2, int mode);

double Ctools_Sign(double x);
double Ctools_Round_To_Step(double x, double step);
double Ctools_Square(double x);
double Ctools_Cube(double x);
double Ctools_Distance(double x1, double y1, double x2, double y2);
double* Ctools_Swap(double* a, double* b);
double Ctools_Get_Scale_Step(double a, double b, double c, double d, int flag);
// Roots of x² + p·x + q = 0: 0 with both roots, 1 (roots 0) when there is none.
int Ctools_Solve_Quadratic(double p, double q, double* x1, double* x2);
double Ctools_Simpson(double a, double b, int n, const double* values);

int Ctools_Point_In_Polygon(int n, const double* x, const double* y, double px, double py,
                            double tol);
int Ctools_Is_Collinear(double x0, double y0, double x1, double y1, double x2, double y2,
                        double tol);
int Ctools_Is_Between(double x0, double y0, double x1, double y1, double x2, double y2, double tol);
void Ctools_Polygon_Area_Centroid(int n, const double* x, const double* y, double* area, double* xs,
                                  double* ys);
// Moves every vertex by d along the bisector of its corner (outward for a
// positive d); 0 when done, 1 when the polygon was left unchanged.
int Ctools_Offset_Polygon(int n, double* x, double* y, double d);
// 0 with the intersection, 1 for parallel lines (outputs 0).
int Ctools_Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4, double* x, double* y);
// 0 when the segments meet, 1 when parallel, -1 when the lines meet outside.
int Ctools_Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4, double* x, double* y);
double Ctools_Point_Segment_Distance(double x1, double y1, double x2, double y2, double px,
                                     double py);
int Ctools_Intersect_Circles(double x1, double y1, double r1, double x2, double y2, double r2,
                             int side, double* x, double* y);
// The common part of two closed polygons, at most capacity points.
void Ctools_Intersect_Polygons(const double* xa, const double* ya, int na, const double* xb,
                               const double* yb, int nb, double* x, double* y, int* n,
                               int capacity);
