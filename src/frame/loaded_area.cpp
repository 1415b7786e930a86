// The loaded area of the support, decided once for both norms.
#include "frame/loaded_area.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/load_lengths.h"
#include "geometry/polygon_ops.h"
#include "platform/cp850.h"

namespace {

// A point of the file's outline and one the program builds agree where
// they differ by no more than the file's 7 significant digits keep.
bool Same_Coordinate(double a, double b) {
  return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

}  // namespace

Dst_Loaded_Area Dst_Decide_Loaded_Area(int kind, int slab_kind, double x, double y, double b,
                                       double h, double depth) {
  Dst_Loaded_Area a;
  a.kind =
      kind == DST_COLUMN_CIRCLE || kind == DST_COLUMN_WALL_END || kind == DST_COLUMN_WALL_CORNER
          ? kind
          : DST_COLUMN_RECT;
  a.x = a.load_x = x;
  a.y = a.load_y = y;
  Dst_Polygon& p = a.outline;
  if (a.kind == DST_COLUMN_CIRCLE) {
    a.c_x = a.c_y = b;
    p.resize(DST_CIRCLE_POINTS);
    Geo2d_Build_Area_Equal_Polygon(b / 2.0, x, y, DST_CIRCLE_POINTS, p.x.data(), p.y.data());
    return a;
  }
  a.c_x = b;
  a.c_y = h;
  if (a.kind == DST_COLUMN_WALL_END) {
    // The loaded length at the end; b stays the wall's typed length.
    a.c_x = Dst_Calc_Wall_End_Length(h, depth);
    if (slab_kind == DST_SLAB_FOOTING) a.x += Dst_Wall_End_Shift(b, a.c_x);
    a.end_face = a.x + a.c_x / 2.0;
    a.back_face = a.x - a.c_x / 2.0;
    a.piece_middle = a.end_face - b / 2.0;
  } else if (a.kind == DST_COLUMN_WALL_CORNER) {
    a.c_x = a.c_y = Dst_Calc_Wall_Corner_Length(depth);
    a.free_x = x - a.c_x / 2.0;
    a.free_y = y - a.c_y / 2.0;
  }
  p.resize(4);
  Geo2d_Build_Rectangle(a.c_x, a.c_y, a.x, a.y, p.x.data(), p.y.data());
  return a;
}

Dst_Loaded_Area Dst_Decide_Loaded_Area(const Dst_Input_Record& in) {
  return Dst_Decide_Loaded_Area(in.column_kind, in.slab_kind, in.column_cx, in.column_cy,
                                in.column_b, in.column_h, in.depth);
}

bool Dst_Column_Outline_Taken(const Dst_Input_Record& in) {
  const Dst_Polygon& file = in.column;
  const auto same = [](double xa, double ya, double xb, double yb) {
    return Same_Coordinate(xa, xb) && Same_Coordinate(ya, yb);
  };
  // The same outline, whichever point the file begins with and whatever
  // points it holds on a side: each corner of the program's (a convex
  // outline of distinct points) is one of the file's, and each of the
  // file's lies on a side of the program's.
  const auto is_own = [&](const Dst_Polygon& own) {
    for (int k = 0; k < own.count(); ++k) {
      bool found = false;
      for (int i = 0; i < file.count() && !found; ++i)
        found = same(file.x[i], file.y[i], own.x[k], own.y[k]);
      if (!found) return false;
    }
    for (int i = 0; i < file.count(); ++i) {
      bool on_side = false;
      for (int k = 0; k < own.count() && !on_side; ++k) {
        const int l = (k + 1) % own.count();
        const double off = Geo2d_Point_Segment_Distance(file.x[i], file.y[i], own.x[k], own.y[k],
                                                        own.x[l], own.y[l]);
        on_side = off <= 1e-6 * std::max({1.0, std::fabs(file.x[i]), std::fabs(file.y[i])});
      }
      if (!on_side) return false;
    }
    return true;
  };
  // The outline the program writes under either norm's rule: a wall end's
  // loaded length differs between them, and an outline the sheets wrote
  // under the other norm is still the program's own for the kind (they
  // write it anew where d, the kind or the sizes change).
  const int norm = Dst_Get_Norm_Choice();
  bool taken = false;
  for (const int rule : {norm, norm == DST_NORM_EC2 ? DST_NORM_DIN1045 : DST_NORM_EC2}) {
    const Dst_Norm_Scope scope(rule);
    Dst_Polygon own;
    Dst_Build_Column_Outline(in.column_kind, in.slab_kind, in.column_cx, in.column_cy, in.column_b,
                             in.column_h, in.depth, &own);
    taken = is_own(own);
    if (taken || in.column_kind != DST_COLUMN_WALL_END) break;
  }
  return taken;
}

Dst_Loaded_Area_Text Dst_Describe_Loaded_Area(int kind, int slab_kind, double b, double h,
                                              double depth, bool outline_taken) {
  const Dst_Loaded_Area a = Dst_Decide_Loaded_Area(kind, slab_kind, 0.0, 0.0, b, h, depth);
  const bool en = Dst_Get_Norm_Choice() == DST_NORM_EC2;
  Dst_Loaded_Area_Text t;
  // DIN 1045-1 names them as its report's body does (d_St, b, a_1, b_1,
  // d_m), so that the head and the body share their symbols.
  switch (a.kind) {
    case DST_COLUMN_CIRCLE:
      t.heading = "Kreisstütze"_cp;
      t.lines.push_back(Format(en ? "D = %.1f cm" : "d╬\\St╬r = %.1f cm"_cp, 100.0 * a.c_x));
      break;
    case DST_COLUMN_WALL_END:
      t.heading = "Wandende";
      t.lines.push_back(Format(en ? "Wanddicke t = %.1f cm, Wandlänge %.1f cm"_cp
                                  : "Wanddicke b = %.1f cm, Wandlänge %.1f cm"_cp,
                               100.0 * h, 100.0 * b));
      t.lines.push_back(Format(
          en ? "l = min{2╬/.╬rt, 6╬/.╬rd-min{3╬/.╬rd, t}}/2 = %.1f cm"_cp
             : "a╬\\1╬r = min{2╬/.╬rb, 5.6╬/.╬rd╬\\m╬r-min{b, 2.8╬/.╬rd╬\\m╬r}}/2 = %.1f cm"_cp,
          100.0 * a.c_x));
      break;
    case DST_COLUMN_WALL_CORNER:
      t.heading = "Wandecke";
      t.lines.push_back(
          Format(en ? "l = 1.5╬/.╬rd = %.1f cm (Schenkellänge)"_cp
                    : "a╬\\1╬r = b╬\\1╬r = 1.4╬/.╬rd╬\\m╬r = %.1f cm (Schenkellänge)"_cp,
                 100.0 * a.c_x));
      break;
    default:
      t.heading = "Rechteckstütze"_cp;
      t.lines.push_back(
          Format("c╬\\x╬r = %.1f cm, c╬\\y╬r = %.1f cm"_cp, 100.0 * a.c_x, 100.0 * a.c_y));
  }
  if (!outline_taken) t.lines.push_back("Stützenumriss der Datei abweichend, nicht angesetzt"_cp);
  return t;
}

Dst_Named_Edges Dst_Position_Edges(const Dst_Loaded_Area& area, int position,
                                   double edge_distance_x, double edge_distance_y) {
  Dst_Named_Edges e;
  e.area = area;
  const Dst_Polygon& a = e.area.outline;
  double x0, y0, x1, y1;
  Geo2d_Calc_Bounding_Box(a.count(), a.x.data(), a.y.data(), &x0, &y0, &x1, &y1);
  e.wall_end = e.area.kind == DST_COLUMN_WALL_END;
  e.wall_corner = e.area.kind == DST_COLUMN_WALL_CORNER;
  // A wall's position is fixed and its distances are not read.
  const bool wall = e.wall_end || e.wall_corner;
  e.x = !wall && Dst_Has_Free_Edge(position, Dst_Axis::X);
  e.y = !wall && Dst_Has_Free_Edge(position, Dst_Axis::Y);
  e.face_x = x0;
  e.face_y = y0;
  e.edge_x = x0 - edge_distance_x;
  e.edge_y = y0 - edge_distance_y;
  return e;
}

Dst_Named_Edges Dst_Position_Edges(const Dst_Input_Record& in) {
  return Dst_Position_Edges(Dst_Decide_Loaded_Area(in), in.column_position, in.edge_distance_x,
                            in.edge_distance_y);
}
