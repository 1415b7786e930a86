// The plot-view file: a second, layered form of a drawing for the host's
// drawing viewer. Header with tables (colours, pens, line types, fonts,
// fillings, one coordinate system, five layers), an entity section and an end
// mark.
//
// Its stream and settings live in the drawing state (oli/plot_block.h). While
// the stream is null no writer produces plot-view output; the setters still
// store their values. Entity coordinates are drawing units turned by the
// output list's view angle, not scaled, and mirrored to y sum - y when the
// drawing's y direction is 2. Ids come from two counters (points, entities)
// that every header resets to 1.
#pragma once

#include <cstdio>

#include "oli/plot_block.h"

void Duvirudo_Open(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                   double angle, const char* title, Duvirudo_Header_Writer header_writer);
void Duvirudo_Open_Colour(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                          double angle, const char* format, ...) OLIPLOT_PRINTF(8, 9);
void Duvirudo_Open_Grey(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                        double angle, const char* format, ...) OLIPLOT_PRINTF(8, 9);
void Duvirudo_Write_Header(FILE* stream, const char* title, double ox, double oy, double width,
                           double height);
void Duvirudo_Write_Grey_Header(FILE* stream, const char* title, double ox, double oy,
                                double width, double height);
void Duvirudo_Close();

void Duvirudo_Set_Pen(int n);
void Duvirudo_Set_Filling(int n);
void Duvirudo_Set_Linetype(int n);
void Duvirudo_Set_Font(int n);
void Duvirudo_Set_Layer(int n);

// Entity writers of the drawing writers; each does nothing while the file is
// closed. Points are drawing coordinates before the view angle.
bool Duvirudo_Is_Open();
void Duvirudo_Point(double x, double y, double* px, double* py);  // turned and mirrored
void Duvirudo_Line(double x1, double y1, double x2, double y2);
// A line whose points are plot-view coordinates already.
void Duvirudo_Line_Direct(double px1, double py1, double px2, double py2);
// Polygon area in the current filling (nothing while the filling is -1).
void Duvirudo_Polygon_Area(int n, const double* x, const double* y);
// Edges of a closed outline (area edges " 0 ( @e ( @p x y ) #next pen 0 <kind> 0.0 )").
void Duvirudo_Polygon_Edges(int n, const double* x, const double* y);
// Edges of a rectangle area given in plot-view coordinates, the last one
// written with four decimals.
void Duvirudo_Rectangle_Edges(const double px[4], const double py[4]);
// The two edges of a circle (top to bottom and back), each carrying r.
void Duvirudo_Circle_Edges(double x, double y, double r);
void Duvirudo_Text(double x, double y, const char* text, int anchor, double angle_degrees);
// Texts of the writers with a fixed angle: 0 or 90 degrees.
void Duvirudo_Text_Fixed(double x, double y, const char* text, int anchor, int vertical);
void Duvirudo_Open_Group();
void Duvirudo_Close_Group();
// Writes raw text to the open file.
void Duvirudo_Printf(const char* format, ...) OLIPLOT_PRINTF(1, 2);
