// Small charting tools on the drawing records: a bold label, an x-y diagram
// frame with axes, ticks, tick values and an optional grid, a quick plot of
// one curve in its own drawing block, and value profiles (a filled
// distribution of values over a coordinate, such as a stress profile beside a
// section) with their own value scale.
//
// The frame and the quick plot write whole "#SHOWGRAFIC" blocks; the bold
// label and the profiles draw into the drawing that is open.
#pragma once

#include <cstdio>

struct Oliplot_Diagram_Frame {
  double width, height;  // outer size, output units
  double margin_top, margin_right, margin_bottom, margin_left;
  double x_min, x_max;
  double y_min, y_max;
  int x_direction;  // 1: x grows to the right, 3: mirrored
  int y_direction;  // 0: y grows upwards, 2: mirrored
  double x_step, y_step;  // tick spacing; <= 0: no ticks on that axis
  unsigned grid;          // nonzero: dashed grid lines at the ticks
  char x_label[100];
  char y_label[100];
};

// Writes the label four times, 0.01 output units apart.
void Oliplot_Label_Bold(double x, double y, const char* text);

Oliplot_Diagram_Frame* Oliplot_Init_Diagram_Frame(Oliplot_Diagram_Frame* frame);
// Opens the diagram's drawing and draws axes, ticks and labels; 1 when the
// frame has an empty range and nothing was written, else 0.
int Oliplot_Draw_Diagram_Frame(FILE* stream, const Oliplot_Diagram_Frame* frame);
// " -1" after a frame that was drawn.
void Oliplot_End_Diagram();
// 0 when the last frame had an empty range (starts at 1).
int Oliplot_Diagram_Valid();

// A complete drawing block of the axes and the polyline through n points.
void Oliplot_Quick_Curve(FILE* stream, int n, const double* x, const double* y, int x_direction,
                         int y_direction, double width, double height);

// Profiles of n (2..100) values over positions inside the box; positions run
// upwards, values to the right. 1 when drawn, 0 when refused. The values are
// read only.
int Oliplot_Value_Profile(double left, double bottom, double right, double top,
                          const double* position, const double* value, int n,
                          const char* unit_text, const char* title, double text_height);
int Oliplot_Value_Profile_Even(double left, double bottom, double right, double top,
                               double first_position, double last_position, const double* value,
                               int n, const char* unit_text, const char* title,
                               double text_height);
