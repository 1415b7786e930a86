// Ready-made symbols of engineering drawings: coordinate axes, a direction
// arrow, level marks, a support, a fixed-end hatching, a labelled double
// arrow, a reinforcement-bar designation, a section-cut line and a value
// diagram along a member.
//
// They draw into the open drawing (oli/plot_block.h) and neither open nor
// close a block. Positions are drawing units; a "size" is output units (cm on
// paper), turned into drawing units by the axis scales. Angles are radians
// unless the name says degrees. Symbols keep themselves upright in a
// mirrored drawing.
#pragma once

void Oliplot_Coordinate_Axes(double x, double y, const char* label_x, const char* label_y,
                             double size, double angle);
void Oliplot_Direction_Arrow(double x, double y, double size, double angle, const char* text);
void Oliplot_Level_Mark(double x, double y, double length, const char* text1, const char* text2,
                        int fill_code, double size);
void Oliplot_Level_Triangle(double x, double y, const char* text, int solid, double size);
void Oliplot_Level_Mark_Double_Bar(double x, double y, const char* text, double size);
void Oliplot_Support_Symbol(double x, double y, double angle_deg, int fill_code, int hinge,
                            int base_bar, double size);
void Oliplot_Fixed_End_Hatch(double x, double y, double angle_deg, double size);
void Oliplot_Double_Arrow_Text(double x1, double y1, double x2, double y2,
                               const char* text_above, const char* text_below);
// 0 when the bar is shorter than 5 drawing units (nothing drawn), else 1.
int Oliplot_Bar_Label(double x1, double y1, double x2, double y2, double size, int grade,
                      double diameter_index, double spacing, double area, double c_metres,
                      double v_value, int number);
void Oliplot_Section_Cut(double x1, double y1, double x2, double y2, double size,
                         const char* letter1, const char* letter2);

// A value diagram along a straight member: values at stations measured from
// the start of the base line.
struct Oliplot_Value_Diagram {
  char title[12];
  int fill;  // fill pattern of the area; negative: no fill record
  double x1, y1, x2, y2;
  unsigned offset_line;  // nonzero: a dashed line beside the base line
  unsigned reserved;
  int count;
  double* station;  // count positions (allocation layer)
  double* value;    // count values (allocation layer)
  double value_scale;   // drawing units per unit of value
  double label_offset;  // output units
  unsigned decimals;
  unsigned flip;  // nonzero: values drawn to the other side
};

void Oliplot_Init_Value_Diagram(Oliplot_Value_Diagram* diagram, int n);
void Oliplot_Copy_Value_Diagram(Oliplot_Value_Diagram* destination,
                                const Oliplot_Value_Diagram* source);
void Oliplot_Free_Value_Diagram(Oliplot_Value_Diagram* diagram);
void Oliplot_Draw_Value_Diagram(const Oliplot_Value_Diagram* diagram);
