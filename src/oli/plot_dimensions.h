// Dimension lines: a core writer that draws one dimension line from a ready
// text, and front ends that make the text from the distance (centimetres
// below 1 m and metres above with a raised 5 for a half centimetre; whole
// units with a raised tenth) and decide where a text that does not fit goes.
//
// h is the text height parameter in output units; the dimension line runs h
// past each end, extension lines 4h to one side and 2h to the other. The
// writers leave the drawing state as they found it (save and restore).
#pragma once

// Style bits: 1 no extension line and end mark at the first end, 2 none at
// the second, 8 small circles as end marks instead of oblique ticks.
void Oliplot_Set_Dimension_Style(unsigned bits);

// room: length the text needs (drawing units); side -1 before the first end,
// 1 after the second, 0 between. Returns 0, 2.0 or 3.2: how far the text went
// (in text heights) from the line when it did not fit.
double Oliplot_Dimension_Line(double x1, double y1, double x2, double y2, double h,
                              const char* text, const char* raised_text, double room, int side);
// Distance in metres, labelled in cm below 1 m and in m above.
double Oliplot_Dimension(double x1, double y1, double x2, double y2, double h);
// The same labelled in m where metres is set, else in cm; a text that does
// not fit between the ends goes beyond the first end (outside -1), beyond
// the second (1) or beside the line (0).
double Oliplot_Dimension_In(double x1, double y1, double x2, double y2, double h, bool metres,
                            int outside);
// The metric label of a distance: false when it is below 0.01 (nothing drawn).
// text and raised need 32 bytes each.
bool Oliplot_Dimension_Text(double distance, char* text, char* raised);
bool Oliplot_Dimension_Text_In(double distance, bool metres, char* text, char* raised);
// Whether a distance alone is labelled in metres (1 m and more).
bool Oliplot_Label_In_Metres(double distance);
// The distance divided by a unit; a unit of 0 or less labels the tenth raised.
double Oliplot_Dimension_Units(int m, double x1, double y1, double x2, double y2, double h,
                               double unit);
double Oliplot_Dimension_Units_Checked(double x1, double y1, double x2, double y2, double h,
                                       double unit, int m);
double Oliplot_Dimension_Plain(double x1, double y1, double x2, double y2, double h, int m);
double Oliplot_Dimension_Offset(double x1, double y1, double x2, double y2, double offset,
                                double h, int m);
// The gaps between n points projected onto the line (lx1, ly1)-(lx2, ly2),
// all labelled in one unit: metres where one gap reaches 1 m, else cm.
// Returns the largest result of the single dimensions.
double Oliplot_Dimension_Chain(int n, const double* x, const double* y, double lx1, double ly1,
                               double lx2, double ly2, double h);
// How far the labels of that chain reach (paper units, as h) in a drawing
// of that scale (paper units per drawing unit), worked out without
// drawing: across its line, the far edge of the label set farthest off it;
// along it, the far edge of a label set beyond the first point or the last
// (0 where none is).
struct Oliplot_Chain_Reach {
  double across = 0.0;
  double before = 0.0;
  double after = 0.0;
};
Oliplot_Chain_Reach Oliplot_Dimension_Chain_Reach(int n, const double* x, const double* y,
                                                  double lx1, double ly1, double lx2, double ly2,
                                                  double h, double scale);
