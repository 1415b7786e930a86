// Drawings of the perimeters in the report: the loaded area, the slab
// outline, the openings with their shadow lines and one or more perimeters,
// each in the colour and dash pattern of its layer, and a legend drawing
// that names the layers actually drawn.
//
// Coordinates in m; the drawing scale is cm on paper per m.
#pragma once

#include <cstdio>
#include <vector>

#include "punching/rundschnitt.h"

// Layers: 0 plain, 1 critical perimeter, 2 stirrup rows, 3 design section of
// bent-up bars, 4 outer perimeter, 5 shear region.
inline constexpr int RS_LAYER_COUNT = 6;
inline constexpr int RS_LAYER_CRITICAL = 1;
inline constexpr int RS_LAYER_STIRRUPS = 2;
inline constexpr int RS_LAYER_DESIGN_SECTION = 3;
inline constexpr int RS_LAYER_OUTER = 4;
inline constexpr int RS_LAYER_SHEAR_REGION = 5;

struct Rs_Layer_Entry {
  unsigned used;    // 1 once a piece was drawn in the layer
  unsigned colour;  // pen colour 0xBBGGRR, set before each picture
  unsigned dash;    // dash number of Oliplot_Set_Dash
  char name[100];
};
// The table of the six layers (static).
Rs_Layer_Entry* Rs_Layer_Table();

struct Rs_Picture {
  int scale_index = -1;  // -1 fit into the limits; else an index of the sketch's scale table
  double width_limit = 5.0;
  double height_limit = 5.0;
  std::vector<double> load_x, load_y;      // loaded area: filled and outlined
  std::vector<double> slab_x, slab_y;      // slab outline: pale fill, clamped into the drawing
  std::vector<double> dashed_x, dashed_y;  // a further outline drawn dashed
  std::vector<double> line_x1, line_y1, line_x2, line_y2;  // single segments
  std::vector<Rs_Contour> contours;
  std::vector<int> layers;  // one per contour
};

int Rs_Init_Picture(Rs_Picture* picture, int load_count, int slab_count, int dashed_count,
                    int line_count, int contour_count);
int Rs_Free_Picture(Rs_Picture* picture);

// Writes the drawing; returns its width on paper (scale times the width of
// the extents), 2e100 without a stream or without contours.
double Rs_Draw_Perimeter_Picture(FILE* out, const Rs_Picture* picture);
// The drawn pieces of one contour in the pen and dash of its layer.
void Rs_Draw_Contour(const Rs_Contour* contour, int layer);
// The openings of the contour's build with a cross and their shadow lines
// (nothing for a null contour).
void Rs_Draw_Opening_Shadows(const Rs_Contour* contour);
// 1 and the first point where the ray from (sx, sy) through (px, py) meets a
// piece of the contour, in the pieces' order; else 0.
int Rs_Intersect_Ray_Contour(const Rs_Contour* contour, double sx, double sy, double px, double py,
                             double* x, double* y);
// The legend drawing of the used layers.
void Rs_Draw_Perimeter_Legend(FILE* out);
