// Drawings of the DIN 1045-1 report, at the scale of the system sketch: the
// critical perimeter ("Nachweisschnitt") and all perimeters of the design
// ("Nachweisschnitte": critical perimeter, rows or bent-up bars, outer
// perimeter). Both show the loaded area with the column, wall or haunch,
// the footing or the free slab edges, the openings, and the shadows that
// openings cast on the critical perimeter.
//
// Coordinates of the records: the perimeter records' own, origin at the
// centre of the loaded area.
#pragma once

#include <cstdio>

#include "frame/calc_records.h"
#include "punching/din_results.h"

// Each returns the height of its drawing on the page (cm): the drawing does
// not move the output position, its writer moves below it.
double Dst_Draw_DIN_Critical_Perimeter(FILE* stream, const Dst_Geometry_Record* geometry,
                                     const Dst_DIN_Result* result);
double Dst_Draw_DIN_Perimeters(FILE* stream, const Dst_Geometry_Record* geometry,
                             const Dst_Param_Record* params, const Dst_DIN_Result* result);

// Draws the pieces of one perimeter inside the slab's outline (in the
// perimeter's coordinates; null or empty: none) and outside the shadows of
// its openings, shifted by (x0, y0); mirror turns the y coordinates over.
// Left-out pieces are not drawn. The parts the perimeter's length counts
// (Dst_DIN_Shadow_Parts) that meet form one line (an arc a chain of
// chords).
void Dst_Draw_DIN_Perimeter_Pieces(const Dst_DIN_Perimeter* perimeter, double x0, double y0,
                                   int mirror, const Dst_Polygon* outline);

// The two rays of each opening's shadow from (x0, y0), each of the given
// length and cut at the frame x_lo..x_hi, y_lo..y_hi.
void Dst_Draw_Shadow_Rays(int count, const double* starts, const double* ends, double x0, double y0,
                          double length, double x_lo, double y_lo, double x_hi, double y_hi);
