// The geometry sheet "GEOMETRIE": position and shape of the column, the
// column-head haunch, slab thickness and mean effective depth, edge
// distances, spans and up to nine openings, on four registers
// ("Draufsicht", "x-z-Ansicht", "y-z-Ansicht", "Aussparungen"). It is built
// directly on the property-sheet calls of the GUI library: option buttons,
// value buttons on the pictures that open a one-value editor, number fields
// for the spans and the number of openings, and a table of the openings.
//
// The sheet edits its own working values (lengths in cm, spans in m). Only
// a confirmation that passes the input's bounds writes them into the record;
// each opening of the sheet loads them afresh from the record, while the
// current register and the sheet's place on the screen are kept for the
// run. "optische Kontrolle" shows the system sketch of the values entered
// so far in the output-list viewer.
#pragma once

#include "frame/calc_records.h"

// Control (event) codes of the sheet.
inline constexpr int DST_GEO_CY = 7;  // c_y, also 46 in the y-z view
inline constexpr int DST_GEO_HAUNCH_Y = 8;   // l_H,y, also 45
inline constexpr int DST_GEO_EDGE_Y = 9;     // also 44
inline constexpr int DST_GEO_EDGE_X = 10;    // also 27
inline constexpr int DST_GEO_HAUNCH_X = 11;  // l_H,x, also 28
inline constexpr int DST_GEO_CX = 12;        // c_x, also 29
inline constexpr int DST_GEO_SPAN_X = 13;
inline constexpr int DST_GEO_SPAN_Y = 20;
inline constexpr int DST_GEO_THICKNESS = 24;
inline constexpr int DST_GEO_DEPTH = 25;     // also 41
inline constexpr int DST_GEO_HAUNCH_H = 26;  // also 43
inline constexpr int DST_GEO_EDGE_X_XZ = 27;
inline constexpr int DST_GEO_HAUNCH_X_XZ = 28;
inline constexpr int DST_GEO_CX_XZ = 29;
inline constexpr int DST_GEO_HAUNCH_NONE_XZ = 30;  // haunch type 0, 1, 2 in the x-z view
inline constexpr int DST_GEO_HAUNCH_SLOPED_XZ = 32;
inline constexpr int DST_GEO_HAUNCH_STEPPED_XZ = 33;
inline constexpr int DST_GEO_HAUNCH_RECT = 34;  // haunch cross-section 1, 2
inline constexpr int DST_GEO_HAUNCH_CIRCLE = 35;
inline constexpr int DST_GEO_HAUNCH_NONE_YZ = 37;  // haunch type 0, 1, 2 in the y-z view
inline constexpr int DST_GEO_HAUNCH_SLOPED_YZ = 38;
inline constexpr int DST_GEO_HAUNCH_STEPPED_YZ = 39;
inline constexpr int DST_GEO_DEPTH_YZ = 41;
inline constexpr int DST_GEO_HAUNCH_H_YZ = 43;
inline constexpr int DST_GEO_EDGE_Y_YZ = 44;
inline constexpr int DST_GEO_HAUNCH_Y_YZ = 45;
inline constexpr int DST_GEO_CY_YZ = 46;
inline constexpr int DST_GEO_OPENING_COUNT = 50;
inline constexpr int DST_GEO_OPENING_TABLE = 51;
inline constexpr int DST_GEO_OPENING_FORM = 52;
inline constexpr int DST_GEO_CANCEL = 58;
inline constexpr int DST_GEO_CONFIRM = 60;
inline constexpr int DST_GEO_POSITION = 75;  // 75 .. 78: interior, x edge, y edge, corner
inline constexpr int DST_GEO_KIND_RECT = 81;
inline constexpr int DST_GEO_KIND_CIRCLE = 85;
inline constexpr int DST_GEO_KIND_WALL_END = 86;
inline constexpr int DST_GEO_KIND_WALL_CORNER = 88;
// Where the input holds a slab outline of its own: kept (1), or the
// position's outline taken in its place (2).
inline constexpr int DST_GEO_OUTLINE_FILE = 91;
inline constexpr int DST_GEO_OUTLINE_POSITION = 92;
inline constexpr int DST_GEO_PREVIEW = 100;
inline constexpr int DST_GEO_REGISTER = 10000;  // + register 1 .. 4

// Runs the sheet on the record (column: the column of the record, 0 for
// the one column a punching record holds). 1 when the user confirmed and
// the record was updated, 0 when the user cancelled (record unchanged).
int Dst_Geometry_Sheet(int column, Dst_Geometry_Record* geometry);
// Stores the working values into a record (lengths in m; a value left as
// shown is the record's own), held to what its kinds can have
// (Dst_Hold_Kind_Rules); for a single footing the footing polygons are
// built afresh.
void Dst_Store_Geometry_Sheet(int column, Dst_Geometry_Record* geometry);
// The record into the input (Dst_Convert_Geometry_To_Input), the one way a
// confirmed geometry sheet is stored; a flat or ground slab's record whose
// slab outline the sheet emptied (the position's outline chosen over the
// file's own) takes the outline the sheets build for its position.
void Dst_Store_Geometry_To_Input(Dst_Input_Record* input, const Dst_Geometry_Record* geometry,
                                 const Dst_Param_Record* params);
// The action of a control of the sheet (codes above); other codes do nothing.
void Dst_Geometry_Action(int control);
// The one-value editor at the mouse position: a value in cm, then held
// within minimum .. 999.0; a value below minimum left as it was stays.
void Dst_Edit_Sheet_Value(double* value, double minimum);
// A value as screen text with the format "%<width>.<decimals>f".
void Dst_Draw_Value_Label(int x, int y, double value, int width, int decimals);
// The white field of a value label (width characters) with no value in it;
// marked: framed in red, a value the user still has to enter.
void Dst_Draw_Empty_Label(int x, int y, int width, int marked);
// The pictures and labels of the top view and of the x-z view of the
// working values, the sheet's top-left corner at (x0, y0).
void Dst_Draw_Geometry_Top(int x0, int y0);
void Dst_Draw_Geometry_XZ(int x0, int y0);

// The register shown (1 .. 4), kept for the run.
int Dst_Get_Geometry_Register();
