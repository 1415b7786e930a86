// A wall on a single footing after DIN 1045-1: its distances from the
// footing's sides, the widths of the critical perimeter and the additional
// bottom reinforcement.
#include "punching/din_wall_footing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/loaded_area.h"
#include "geometry/polygon_ops.h"
#include "punching/perimeter_placement.h"

bool Dst_DIN_Is_Wall(int column_kind) {
  return column_kind == DST_COLUMN_WALL_END || column_kind == DST_COLUMN_WALL_GAP ||
         column_kind == DST_COLUMN_WALL_CORNER;
}

bool Dst_DIN_Is_Wall_Footing(const Dst_Geometry_Record* g) {
  return g && g->slab_kind == DST_SLAB_FOOTING &&
         (g->column_kind == DST_COLUMN_WALL_END || g->column_kind == DST_COLUMN_WALL_GAP);
}

void Dst_DIN_Footing_Distances(const Dst_Geometry_Record* g, double* a_min, double* a_max) {
  // The loaded area about the footing's origin: a column's box (a circle's
  // touches the sides its diameter does), a wall end's loaded length at the
  // end of its piece, a wall corner's square; measured to the footing's own
  // sides of the one reading (neither those behind a wall nor a notch's).
  const Dst_Outline_Reading reading = Dst_Read_Outline(*g);
  const Dst_Loaded_Area& area = reading.named.area;
  std::vector<double> x = area.outline.x, y = area.outline.y;
  if (!Dst_Is_Wall_Area(area)) {
    x.assign(4, 0.0);
    y.assign(4, 0.0);
    Geo2d_Build_Rectangle(area.c_x, area.c_y, area.x, area.y, x.data(), y.data());
  }
  const Dst_Side_Distances d =
      Dst_Edge_Distances(reading, static_cast<int>(x.size()), x.data(), y.data());
  *a_min = d.smallest;
  *a_max = d.far_side;
}

bool Dst_DIN_Long_Side_Along_X(const Dst_DIN_Perimeter* per, double c_x) {
  return std::fabs(per->c_max - c_x) < 1e-5;
}

void Dst_DIN_Wall_Footing_Widths(const Dst_DIN_Perimeter* gov, double c_x, double* b_crit_x,
                                 double* b_crit_y) {
  // b_2 is the effective longer side a_1, b_1 the effective shorter side.
  const bool long_x = Dst_DIN_Long_Side_Along_X(gov, c_x);
  const double side_x = long_x ? gov->b_2 : gov->b_1;
  const double side_y = long_x ? gov->b_1 : gov->b_2;
  *b_crit_x = side_x + gov->a;
  *b_crit_y = side_y + 2.0 * gov->a;
}

void Dst_DIN_Wall_Footing_Additional(double rho_req, double a_su_x, double a_su_y, double d,
                                     double b_crit_x, double b_crit_y, double* add_x,
                                     double* add_y) {
  const double need = rho_req * d;  // a_su of each direction at rho_req
  double x = 0.0, y = 0.0;
  if (a_su_y >= need && a_su_x < need)
    x = (need * need / a_su_y - a_su_x) * b_crit_y;
  else if (a_su_x >= need && a_su_y < need)
    y = (need * need / a_su_x - a_su_y) * b_crit_x;
  else {
    x = (need - a_su_x) * b_crit_y;
    y = (need - a_su_y) * b_crit_x;
  }
  *add_x = std::max(x, 0.0);
  *add_y = std::max(y, 0.0);
}
