// Intersections of lines, segments, rays, circles and polygons.
//
// Lines are crossed through slope and ordinate: the slope of a line whose x
// difference counts as zero is Geo2d_Infinite (vertical), and two lines are
// parallel when their slopes differ by an amount that counts as zero (so two
// vertical lines are parallel). A ray from p1 through p2 is the segment from
// p1 to a far point 1000 * max(1000, the defining coordinates) beyond p1.
//
// On the edge: every "lies on a segment" test includes the segment's ends; a
// coordinate is within a range when its differences to the ends, rounded to
// 5 decimals (8 where a function says so), are not positive. A circle touched
// by a line (|distance| - r rounding to 0 at 5 decimals) counts as one point
// for the line and as no crossing for segments and rays.
//
// The allocating polygon functions take the addresses of two pointers (null
// or earlier arrays from the allocation layer), size them for the worst case,
// shrink them to the count found and leave null pointers for a count of 0;
// the caller releases them with Mem_Free. The _Fixed variants write into
// caller arrays of the given capacity and never past it.
#pragma once

#include "geometry/points.h"

// Lines, segments and rays. Parallel lines give the point (0, 0).
// Geo2d_Intersect_Lines: 1 when parallel, 0 with the crossing.
// Geo2d_Intersect_Segments: 1 when the crossing lies on both segments, ends
// included at 5 decimals (an end overshot by up to 5e-6 still holds it); 0
// otherwise, the computed crossing stored all the same.
// Geo2d_Intersect_Ray_Segment: the same for the ray from p1 (its start
// included) through p2 against the segment p3p4.
// Geo2d_Intersect_Line_Segment: 1 when the crossing lies on the segment at 8
// decimals; for a parallel line 2 when the segment's first point lies on it
// (distance rounding to 0 at 8 decimals), else 0.
// Geo2d_Overlap_Parallel_Segments: exact comparisons of the sorted ranges;
// ranges that only touch give a common part of one point.
int Geo2d_Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double* x, double* y);
int Geo2d_Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double* x, double* y);
// ray, when given, is the ray's frame (Geo2d_Segment_Frame of p1, p2): a
// caller that meets many segments with one ray works it out once.
int Geo2d_Intersect_Ray_Segment(double x1, double y1, double x2, double y2, double x3, double y3,
                                double x4, double y4, double* x, double* y,
                                const Geo2d_Frame* ray = nullptr);
int Geo2d_Intersect_Line_Segment(double* x, double* y, const double lx[2], const double ly[2],
                                 const double sx[2], const double sy[2]);
int Geo2d_Overlap_Parallel_Segments(double x1, double y1, double x2, double y2, double x3,
                                    double y3, double x4, double y4, double* xlo, double* ylo,
                                    double* xhi, double* yhi);

// Circles. Geo2d_Intersect_Circle_Line: 1 when the line touches (|distance|
// - r rounds to 0 at 5 decimals), both points the foot of the centre; 2
// crossings in the line's direction. The segment and ray variants report
// crossings only for 2, each when it lies on the segment (5 decimals, ends
// included); Geo2d_Intersect_Circle_Segment_Ends with with_ends 0 drops a
// crossing that itself coincides with an end of the segment.
// Geo2d_Point_In_Circle: 2 when the distance minus r rounds to 0 at 5
// decimals, 1 inside, 0 outside.
int Geo2d_Intersect_Circle_Line(double cx, double cy, double r, const double x[2],
                                const double y[2], double xs[2], double ys[2]);
int Geo2d_Intersect_Circle_Segment(double cx, double cy, double r, const double x[2],
                                   const double y[2], double xs[2], double ys[2]);
int Geo2d_Intersect_Circle_Segment_Ends(double cx, double cy, double r, const double x[2],
                                        const double y[2], int with_ends, double xs[2],
                                        double ys[2]);
int Geo2d_Intersect_Circle_Ray(double cx, double cy, double r, const double x[2],
                               const double y[2], double xs[2], double ys[2]);
int Geo2d_Point_In_Circle(double cx, double cy, double r, double px, double py);
int Geo2d_Calc_Circle_Overlap(double r1, double r2, double d, double* area, double* width,
                              double* chord);
double Geo2d_Calc_Circle_Overlap_Area(double r1, double r2, double d);

// Polygons (closed nonzero adds the edge from vertex n-1 to vertex 0) against
// other figures. The circle variants take the edges from vertex 0 to vertex
// n-1 only, whatever closed says.
int Geo2d_Intersect_Polygon_Circle(int n, const double* x, const double* y, int closed, double cx,
                                   double cy, double r, double** xs, double** ys);
int Geo2d_Intersect_Polygon_Circle_Fixed(int n, const double* x, const double* y, int closed,
                                         double cx, double cy, double r, double* xs, double* ys,
                                         int capacity);
int Geo2d_Intersect_Polygon_Line(int n, const double* x, const double* y, int closed,
                                 const double lx[2], const double ly[2], double** xs,
                                 double** ys);
int Geo2d_Intersect_Polygon_Line_Fixed(int n, const double* x, const double* y, int closed,
                                       const double lx[2], const double ly[2], double* xs,
                                       double* ys, int capacity);
int Geo2d_Intersect_Polygon_Segment(int n, const double* x, const double* y, int closed,
                                    double x1, double y1, double x2, double y2, double** xs,
                                    double** ys);
int Geo2d_Intersect_Polygon_Segment_Fixed(int n, const double* x, const double* y, int closed,
                                          double x1, double y1, double x2, double y2, double* xs,
                                          double* ys, int capacity);
int Geo2d_Intersect_Polygons(int na, const double* xa, const double* ya, int closed_a, int nb,
                             const double* xb, const double* yb, int closed_b, double** xs,
                             double** ys);
