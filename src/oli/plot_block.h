// Drawing blocks of the output list: the "#SHOWGRAFIC" header, the one
// drawing state through which every drawing writer goes, and the records that
// set texts, colours, fills, dashes and the save/restore pair.
//
// A drawing opens with Oliplot_Begin_Drawing (or Oliplot_Open_Drawing); the
// caller then writes its records and closes the block itself with " -1\n".
// Coordinates handed to the writers are drawing units; a record holds output
// units (cm on paper): the point turned by minus the view angle, then times
// the axis scale. A null stream writes nothing while the state (extents
// above all) still changes; callers use that to size a drawing before they
// write it.
//
// The drawing writers put their records through Oliplot_Write and
// Oliplot_Printf, each straight to its stream.
//
// Texts of records 9 and 10 are aligned by a code 192 + V + H formed from two
// selectors: the first, v, places the text vertically (0 hangs below the
// point, 4 is centred on it, any other value stands on it: V 8, 16, 32); the
// second, h, horizontally (3 starts at the point, 4 is centred, 1 ends at it:
// H 1, 2, 4).
#pragma once

#include <cstddef>
#include <cstdio>

#include "geometry/points.h"

#define OLIPLOT_PRINTF(f, a) __attribute__((format(printf, f, a)))

// Writes the plot-view header (Duvirudo_Write_Header and its grey twin).
typedef void (*Duvirudo_Header_Writer)(FILE* stream, const char* title, double ox, double oy,
                                       double width, double height);

struct Oliplot_Drawing_State {
  FILE* stream;
  FILE* saved_stream;  // kept by Oliplot_Redirect_Stream
  double x_scale, y_scale;
  double larger_scale, smaller_scale;
  double text_factor;  // set by the quick curve plot only
  double view_angle;   // radians; points are turned by minus this angle
  double rotation;     // radians; direction of rotated texts
  int x_direction;     // 1: x grows to the right, 3: mirrored
  int y_direction;     // 0: y grows upwards, 2: mirrored
  int mirror;          // 1 exactly when y_direction is 2
  double orientation;  // +1.0 when both axes run the same way, else -1.0
  double y_sum;        // y1 + y2 of the opened frame
  double xmin, ymin, xmax, ymax;  // drawn extents, drawing units before the view angle
  int fill_switch;
  int extended_records;
  int colour_a[3];
  double shade_a;
  int colour_b[3];
  double shade_b;
  int fill_colour;  // last colour of Oliplot_Color_Fill
  double saved_view_angle, saved_rotation;
  int saved_pen, saved_filling, saved_linetype, saved_font;
  unsigned dimension_style;
  int text_toggle;
  int diagram_valid;  // 0 when the last diagram frame had an empty range

  // Plot-view file (oli/plot_view_file.h).
  FILE* plot_stream;
  double plot_scale;
  int colour_count;
  int pen, filling, linetype, font;
  int point_counter, entity_counter;
};

// The one drawing state of the process.
Oliplot_Drawing_State& Oliplot_State();

// Record output of the drawing writers. A null stream writes nothing.
void Oliplot_Write(FILE* stream, const char* text, std::size_t size);
int Oliplot_Printf(FILE* stream, const char* format, ...) OLIPLOT_PRINTF(2, 3);
// The bytes of Oliplot_Printf(stream, "%s", head), " %lf" for each value,
// then "%s" of tail.
void Oliplot_Put_Numbers(FILE* stream, const char* head, const double* values, int count,
                         const char* tail);
// Puts every field back to its initial value (a fresh process).
void Oliplot_Reset_State();

// The drawing scales 1:5, 1:10, 1:25 ... 1:1500: the denominator of entry
// index (0 outside 0..17).
inline constexpr int OLIPLOT_SCALE_COUNT = 18;
int Oliplot_Scale_Denominator(int index);
// Opening. title_block is null or six texts of 80 bytes.
void Oliplot_Open_Drawing(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                          double view_angle, const char (*title_block)[80]);
void Oliplot_Begin_Drawing(FILE* stream, double x1, double y1, double x2, double y2,
                           double x_scale, double y_scale, double view_angle,
                           const char (*title_block)[80]);
void Oliplot_Begin_Plain_Drawing(FILE* stream, double x1, double y1, double x2, double y2,
                                 double x_scale, double y_scale);
// Index 0..17 of the scale list 1:5 .. 1:1500, or -1 (reported).
int Oliplot_Choose_Scale(double room_width, double room_height, double object_width,
                         double object_height);

// State accessors.
void Oliplot_Set_Rotation(double angle);
double Oliplot_Get_Rotation();
void Oliplot_Set_Fill_Switch(int on);
void Oliplot_Set_Extended_Records(int on);
int Oliplot_Get_Extended_Records();
void Oliplot_Reset_Extents();
void Oliplot_Get_Extents(double* xmin, double* ymin, double* xmax, double* ymax);
void Oliplot_Output_To_Drawing_Length(double length, double* dx, double* dy);
void Oliplot_Drawing_To_Output_Point(double x, double y, double* ox, double* oy);
void Oliplot_Redirect_Stream(FILE* stream);
void Oliplot_Restore_Stream();

// Sort comparators (-1, 0, 1) of doubles and of the second double of pairs.
int Oliplot_Compare_Asc(const void* a, const void* b);
int Oliplot_Compare_Desc(const void* a, const void* b);
int Oliplot_Compare_Second_Asc(const void* a, const void* b);
int Oliplot_Compare_Second_Desc(const void* a, const void* b);

// Records.
void Oliplot_Save_State();
void Oliplot_Restore_State();
void Oliplot_Set_Fill(int pattern);
void Oliplot_Set_Dash(int kind);
void Oliplot_Set_Color(int colour);  // 0xBBGGRR
void Oliplot_Set_Color_RGB(int r, int g, int b);
void Oliplot_Set_Color_Shade(double percent);
void Oliplot_Set_Color_B(int colour);
void Oliplot_Set_Color_B_RGB(int r, int g, int b);
void Oliplot_Set_Color_B_Shade(double percent);
int Oliplot_Pack_RGB(int r, int g, int b);
void Oliplot_Unpack_RGB(int colour, int* r, int* g, int* b);
void Oliplot_Shade_RGB(int* r, int* g, int* b, double percent);
// c shaded by -percent / +percent, as the nearest colour of the palette
// (0xBBGGRR, the colour Oliplot_Set_Color takes; not a register index).
int Oliplot_Shade_Color(int colour, double percent);
int Oliplot_Lighten_Color(int colour, double percent);
void Oliplot_Put_Code_61();
void Oliplot_Put_Code_59();
void Oliplot_Put_Code_60();
void Oliplot_Color_Fill(int colour, int pattern);

// Texts. Formats are cut to 255 characters once formatted.
void Oliplot_Text(double x, double y, const char* text);
void Oliplot_Text_Aligned(double x, double y, int v, int h, const char* format, ...)
    OLIPLOT_PRINTF(5, 6);
void Oliplot_Rotated_Label(double x, double y, const char* text);
void Oliplot_Label(double x, double y, const char* text);
void Oliplot_Label_Code212(double x, double y, const char* text);
void Oliplot_Label_Centred(double x, double y, const char* text);
void Oliplot_Label_Vertical(double x, double y, const char* text);
void Oliplot_Label_Code226(double x, double y, const char* text);
void Oliplot_Label_Code202(double x, double y, const char* text);
void Oliplot_Label_Aligned(double x, double y, int v, int h, const char* format, ...)
    OLIPLOT_PRINTF(5, 6);

// Alignment code of records 9 and 10 and plot-view anchor 1..9 of two selectors.
int Oliplot_Alignment_Code(int v, int h);
int Oliplot_Anchor(int v, int h);

// Helpers of the drawing writers.
// The point turned by the view angle (drawing units).
void Oliplot_Turn_Point(double x, double y, double* tx, double* ty);
// The point turned and scaled (output units).
void Oliplot_Output_Point(double x, double y, double* ox, double* oy);
void Oliplot_Grow_Extents(double x, double y);
// The turn of Oliplot_Output_Point looked up once for many points: the
// cosine and sine of the view angle and the axis scales.
struct Oliplot_Output_Turn {
  double c, s, x_scale, y_scale;
};
Oliplot_Output_Turn Oliplot_Get_Output_Turn();
inline void Oliplot_Output_Point_By(const Oliplot_Output_Turn& t, double x, double y, double* ox,
                                    double* oy) {
  Geo2d_To_Local_Coords_Cs(&x, &y, 1, 0.0, 0.0, t.c, t.s, 1.0);  // about the origin
  *ox = x * t.x_scale;
  *oy = y * t.y_scale;
}
// Rotation a reduced into (.., 2 pi]: 2 pi taken off while above 2 pi.
double Oliplot_Reduce_Angle(double a);
// Text size record " 13 %lf\n" and the style records " 4 %d\n", " 6 %lf\n",
// " 7 %d\n", " 8 %d\n", " 16 %lf\n", " 23 %d %d\n".
void Oliplot_Set_Text_Size(double h);
void Oliplot_Put_Pen(int n);
void Oliplot_Put_Value(double v);
void Oliplot_Put_Style(int n);
void Oliplot_Put_Text_Style(int n);
void Oliplot_Put_Value16(double v);
void Oliplot_Put_Pair(int a, int b);
