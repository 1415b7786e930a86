// The system sketch that opens both punching reports: a plan of the column
// (or wall end or wall corner), the slab edges near it, the haunch and the
// openings with their dimension chains, and below it an elevation of the
// slab with the haunch and the column stub, drawn at a scale chosen from a
// fixed table so that the plan fits a window 5 cm square on paper. Beside the
// sketch the reports write their input echo or a legend in columns.
//
// The chosen scale lives here for the whole calculation: the perimeter
// drawings of both norms read it and its index, so that their pictures match
// the sketch of the same calculation.
//
// Coordinates of the plan: metres, origin at the lower-left corner of the
// window, the free slab edges of edge and corner columns on the left (x = 0)
// and lower (y = 0) sides. The elevation is a section in x through the
// column centre, the slab between z = 0 and its thickness.
#pragma once

#include <cstdio>

#include "frame/calc_records.h"

inline constexpr int DST_SKETCH_SCALE_COUNT = 18;
inline constexpr int DST_SKETCH_SEARCH_COUNT = 13;  // the search tries 1:5 .. 1:350
inline constexpr double DST_SKETCH_WINDOW_CM = 5.0;
inline constexpr int DST_LEGEND_LINES = 100;
inline constexpr int DST_LEGEND_LINE_SIZE = 120;  // 119 characters and the end

// Scale of the sketch in drawing centimetres per metre (100 / denominator)
// and the index of its denominator in the table; 1:5 (20.0, 0) at start.
double Dst_Get_Sketch_Scale();
int Dst_Get_Sketch_Scale_Index();
// Denominator of table entry index (5, 10, 25, ... 1500); 0.0 outside 0..17.
double Dst_Sketch_Scale_Denominator(int index);

// Extra distance around the column that the DIN 1045-1 sketch must show.
double Dst_Get_Sketch_Margin();
void Dst_Set_Sketch_Margin(double margin);

// Chooses the largest scale of the table at which the situation fits the
// window with the margin around the column. 0 when one was found; 1 after the
// notice "Benötigter Maßstab ... zu klein!", the scale then staying at 1:350.
int Dst_Find_Sketch_Scale(const Dst_Geometry_Record* geometry, double margin);
// The test of one scale (drawing centimetres per metre): true when it fits.
bool Dst_Sketch_Scale_Fits(const Dst_Geometry_Record* geometry, double scale, double margin);

// Draws plan and elevation at the chosen scale and returns the height of the
// sketch on paper (cm). The output then stands where the sketch began, the
// left margin beside the sketch, and the position after the sketch is kept
// in a slot (Dst_Get_Sketch_After_Slot) that the caller returns to or frees.
// Without a stream nothing is written and the result is the height all the
// same.
double Dst_Draw_System_Sketch(FILE* stream, const Dst_Geometry_Record* geometry);
// The slot of the position after the last sketch (-1 when none is kept).
int Dst_Get_Sketch_After_Slot();
// Width on paper (cm) that text beside the last sketch keeps free.
double Dst_Get_Sketch_Width();

// Draws the sketch and hands back the slot of the position after it and the
// sketch height (cm); returns the width text beside it keeps free (cm).
double Dst_Place_System_Sketch(FILE* stream, const Dst_Geometry_Record* geometry, int* after_slot,
                               double* height);

// The legend list beside a sketch: at most 100 lines of 119 characters. A
// line that starts with "~" continues the entry before it. A full list drops
// further lines. Formats are printed into a line first.
void Dst_Legend_Clear();
void Dst_Legend_Add(const char* text);
void Dst_Legend_Add_Format(const char* format, double value);
void Dst_Legend_Add_Format_Int(const char* format, int number, double value);
int Dst_Legend_Count();
const char* Dst_Legend_Line(int index);  // null outside the list

// Writes the legend list in columns of equal length (an entry is not split
// from its continuation lines) from the left margin on, column width apart,
// and returns the height reserved for it (cm).
double Dst_Write_Legend_Columns(FILE* stream, int columns, double left_margin, double column_width);
