// Geometric writers of a drawing: lines and polylines, rectangles, polygons,
// triangles, circles, arcs, sectors, rings, slots, bands, areas with holes and
// labels in frames. Each writes its records into the open drawing (see
// oli/plot_block.h) and, while the plot-view file is open, its entities there.
//
// Every writer grows the drawn extents by the coordinates it was given
// (before the view angle). Point arrays are separate x[] and y[] of n doubles.
#pragma once

#include <cstdio>

void Oliplot_Line(double x1, double y1, double x2, double y2);
// n >= 2: a closed outline of n lines; n <= -2: an open chain of |n| points;
// -1, 0, 1: nothing.
void Oliplot_Polyline(int n, const double* x, const double* y);
void Oliplot_Rectangle(double x1, double y1, double x2, double y2);
void Oliplot_Rectangle_Centred(double x, double y, double w, double h);

// Filled areas in the current fill pattern.
void Oliplot_Fill_Rectangle(double x1, double y1, double x2, double y2);
void Oliplot_Fill_Rectangle_Centred(double x, double y, double w, double h);
void Oliplot_Fill_Rectangle_With_Hole(double ox1, double oy1, double ox2, double oy2, double ix1,
                                      double iy1, double ix2, double iy2);
void Oliplot_Write_Polygon(int n, const double* x, const double* y);
void Oliplot_Fill_Polygon(int n, const double* x, const double* y);
void Oliplot_Fill_Triangle(const double x[3], const double y[3]);
void Oliplot_Fill_Area_With_Holes(int n, const double* x, const double* y, int hole_count,
                                  const int* hole_point_counts, const double* hole_x,
                                  const double* hole_y, int circle_count, const double* circle_x,
                                  const double* circle_y, const double* circle_areas);

// Circles by diameter d, arcs by start and sweep in degrees.
void Oliplot_Fill_Circle(double x, double y, double d);
void Oliplot_Fill_Circle_Round(double x, double y, double d);
void Oliplot_Fill_Ring(double x, double y, double outer_d, double inner_d);
void Oliplot_Arc(double x, double y, double d, double start_deg, double sweep_deg);
void Oliplot_Arc_Round(double x, double y, double d, double start_deg, double sweep_deg);
void Oliplot_Fill_Sector(double x, double y, double d, double start_deg, double sweep_deg);
void Oliplot_Slot(double x, double y, double w, double h);
void Oliplot_Fill_Slot(double x, double y, double w, double h);
void Oliplot_Band(double x1, double y1, double x2, double y2, double w, int outline);

// Labels in frames.
void Oliplot_Boxed_Text(double x, double y, double h, const char* text);
void Oliplot_Boxed_Number(double x, double y, double h, int n);
void Oliplot_Boxed_Text_Scaled(double x, double y, double h, double f, const char* text);
void Oliplot_Circled_Text(double x, double y, double h, double f, const char* text);
void Oliplot_Circled_Number(double x, double y, double h, double f, int n);

// The sample sheet of the fill patterns 0..64 (oli/plot_pattern_sheet.cpp).
void Oliplot_Write_Fill_Pattern_Sheet(FILE* stream);
void Oliplot_Show_Fill_Patterns();

// The chain of an arc: the angles (radians) of its points from a0 to a1,
// both ends exact, inner points at the multiples of the step after 0.
// Returns the number of angles stored (at most capacity).
int Oliplot_Arc_Angles(double start_deg, double sweep_deg, double* angles, int capacity);
