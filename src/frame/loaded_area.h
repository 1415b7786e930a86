// The loaded area of the support: what both norms verify round, decided
// once from the support's kind and typed sizes for the norm in force (the
// loaded lengths of frame/load_lengths.h). Both drivers, the sketch, the
// perimeter drawings, the opening shares, the soil plane under a footing,
// the strip ratios and the reports read it. The column outline a file holds
// is kept as written and never verified round; where it is not the outline
// the program writes for the kind and sizes, the reports say so.
//
// About the support's reference point (column_cx, column_cy of the input,
// the origin of the calculation records):
// - a rectangle (the old kind 5 likewise): b x h centred there;
// - a circle: diameter b, its outline the 32-gon of the circle's area;
// - a wall end of thickness h: the rule's loaded length c_x at the wall's
//   end by h, the wall running on behind it in -x; in a flat or ground slab
//   centred at the reference point, on a single footing at the +x end of
//   the wall piece b long centred there;
// - a wall corner: the square of the rule's leg centred there; the two
//   walls meet at its +x, +y corner and run on in -x and -y, leaving free
//   the quadrant x >= free_x, y >= free_y from its opposite corner.
#pragma once

#include <string>
#include <vector>

#include "frame/input_data.h"

struct Dst_Loaded_Area {
  int kind = DST_COLUMN_RECT;  // DST_COLUMN_RECT (the old kind too), _CIRCLE, _WALL_END,
                               // _WALL_CORNER
  Dst_Polygon outline;         // counter-clockwise, in the input's coordinates
  double c_x = 0.0;            // taken sizes: b x h, a circle's diameter both ways, a wall
  double c_y = 0.0;            // end's loaded length by h, a wall corner's leg both ways
  double x = 0.0, y = 0.0;     // the loaded area's centre
  double load_x = 0.0;         // where the support's load acts on a footing: the centre, a
  double load_y = 0.0;         // wall end's at the middle of its piece (the reference point)
  double back_face = 0.0;      // wall end: x where its loaded length meets the wall
  double end_face = 0.0;       // wall end: x of its end
  double piece_middle = 0.0;   // wall end: x of the middle of the wall piece b long that ends
                               // at end_face (on a footing the whole wall)
  double free_x = 0.0;         // wall corner: the corner of the quadrant the walls leave free
  double free_y = 0.0;
};

// The loaded area of a support of the kind with reference point (x, y),
// typed sizes b and h, in a slab of the kind with mean effective depth d.
Dst_Loaded_Area Dst_Decide_Loaded_Area(int kind, int slab_kind, double x, double y, double b,
                                       double h, double depth);
// The same for the input's support.
Dst_Loaded_Area Dst_Decide_Loaded_Area(const Dst_Input_Record& input);

// Whether the input's column outline is the one the program writes for its
// kind and sizes (Dst_Build_Column_Outline): the loaded area, or for a wall
// corner its b x h; a wall end's under either norm's rule for its loaded
// length, so that a switch of the norm leaves the sheets' outline their own.
// Points compared as the file holds them (7 significant digits), in any
// order. Else the report says that it is not taken.
bool Dst_Column_Outline_Taken(const Dst_Input_Record& input);

// The lines that name the loaded area in both reports: the support's name
// (the heading), its taken sizes with the rule of a wall's loaded length,
// and, where the file's outline is another, that this is not taken; in the
// symbols of the norm's report (DIN 1045-1 as its body names them: d_St,
// the wall's thickness b, a_1 and b_1, d_m). Texts in code page 850 with
// the report's formatting codes, without line ends.
struct Dst_Loaded_Area_Text {
  std::string heading;
  std::vector<std::string> lines;
};
Dst_Loaded_Area_Text Dst_Describe_Loaded_Area(int kind, int slab_kind, double b, double h,
                                              double depth, bool outline_taken);

// The free edges the position names about the loaded area it decides
// (Dst_Decide_Loaded_Area): the edge in x on the line x = edge_x, the edge
// in y on y = edge_y (the loaded area's face less the edge distance). A
// wall's position is fixed and names none: its faces end its slab.
struct Dst_Named_Edges {
  Dst_Loaded_Area area;
  bool wall_end = false, wall_corner = false;
  bool x = false, y = false;
  double face_x = 0.0, face_y = 0.0;  // the loaded area's faces toward -x and -y
  double edge_x = 0.0, edge_y = 0.0;
};
Dst_Named_Edges Dst_Position_Edges(const Dst_Input_Record& input);
// The same about a loaded area decided before, for a position and its
// edge distances.
Dst_Named_Edges Dst_Position_Edges(const Dst_Loaded_Area& area, int position,
                                   double edge_distance_x, double edge_distance_y);
