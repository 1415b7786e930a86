// Symbols of structural load drawings: arrows in three styles, arrows with a
// text, a moment arrow, force arrows, uniform and varying line loads, a load
// along an inclined segment, small marks, a hatched strip and leader labels.
//
// They draw into the open drawing (oli/plot_block.h) and wrap themselves in
// the save/restore pair. Positions and lengths are drawing units, angles
// radians. Arrow styles: 0 open head (two strokes) with the shaft from the
// tip; 1 closed head outline with the shaft from the head's base; 2 filled
// head (pattern 55) with the shaft from the head's base; others draw nothing.
#pragma once

void Oliplot_Arrow(double x, double y, double angle, double length, double head_length,
                   double head_width, int style);
void Oliplot_Arrow_Text(double x, double y, double angle, double length, double head_length,
                        double head_width, int style, double text_size, const char* text);
// Arrow from (x2, y2) with its tip at (x1, y1).
void Oliplot_Arrow_Between(double x1, double y1, double x2, double y2, double head_length,
                           double head_width, int style);
void Oliplot_Moment_Arrow(double cx, double cy, double radius, double start_angle,
                          double end_angle, double head_length, double head_width, int style,
                          double text_size, const char* text);
void Oliplot_Force_Arrow_Vertical(double x, double y, double length, const char* text);
void Oliplot_Force_Arrow_Horizontal(double x, double y, double length, const char* text);
void Oliplot_Line_Load(double x1, double y1, double x2, double y2, double arrow_length,
                       double text_size, const char* text);
void Oliplot_Line_Load_Varying(double x1, double y1, double x2, double y2, double arrow_length_1,
                               double arrow_length_2, double text_size, const char* text);
void Oliplot_Leader_Label(double x1, double y1, double x2, double y2, double text_size,
                          const char* format, ...) __attribute__((format(printf, 6, 7)));
// A load along a segment in coordinates whose y runs downwards (written as -y);
// one arrow per 200 drawing units, lengths from a1 to a2.
void Oliplot_Line_Load_Along(double x1, double y1, double x2, double y2, double a1, double a2);
// Kinds 0..7: bar ends with their axis, hexagons with a cross, span marks,
// point marks; other kinds draw nothing. The first argument is not read.
void Oliplot_Mark(unsigned first, int kind, double size, double x, double y, double length);
// Modes 0..3 put the strip on one side of the segment; others give no width.
void Oliplot_Hatched_Strip(double x1, double y1, double x2, double y2, double width, int mode);
// tag 0 adds a triangular tag behind the text.
void Oliplot_Leader_Label_Tagged(double x1, double y1, double x2, double y2, int tag,
                                 double text_size, const char* format, ...)
    __attribute__((format(printf, 7, 8)));
