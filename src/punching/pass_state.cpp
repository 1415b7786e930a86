// Pass state and perimeter list of the Eurocode calculation, and the
// drawing of the listed perimeters.
#include "punching/pass_state.h"

#include <algorithm>

#include "frame/loaded_area.h"
#include "geometry/polygon_ops.h"
#include "punching/perimeter_drawings.h"
#include "punching/perimeter_placement.h"

namespace {

Dst_EC_Pass_State pass_state = {0, 0, 0, "", "", 1.0, 0};
Dst_Perimeter_List perimeter_list = {};

void Add_Line(Rs_Picture* p, double x1, double y1, double x2, double y2) {
  p->line_x1.push_back(x1);
  p->line_y1.push_back(y1);
  p->line_x2.push_back(x2);
  p->line_y2.push_back(y2);
}

}  // namespace

Dst_EC_Pass_State& Dst_Get_EC_Pass_State() { return pass_state; }

void Dst_Reset_EC_Pass_State() {
  const int guard = pass_state.suggestion_guard;
  pass_state = Dst_EC_Pass_State{0, 0, 0, "", "", 1.0, guard};
}

int Dst_Is_Inner_Pass() { return pass_state.haunch_mode && !pass_state.outer_pass; }

Dst_Perimeter_List& Dst_Get_Perimeter_List() { return perimeter_list; }

void Dst_Clear_Perimeter_List() {
  for (int k = 0; k < perimeter_list.count; ++k) Rs_Free_Contour(&perimeter_list.contours[k]);
  perimeter_list.count = 0;
}

int Dst_Add_To_Perimeter_List(const Rs_Contour* contour, int layer) {
  if (!contour || perimeter_list.count >= DST_PERIMETER_LIST_SIZE) return 1;
  Rs_Copy_Contour(&perimeter_list.contours[perimeter_list.count], contour);
  perimeter_list.layers[perimeter_list.count] = layer;
  perimeter_list.count++;
  return 0;
}

double Dst_Draw_Perimeters(FILE* out, const Dst_Input_Record* in) {
  Rs_Picture p;
  Rs_Init_Picture(&p, 0, 0, 0, 0, 0);
  const Dst_Loaded_Area area = Dst_Decide_Loaded_Area(*in);
  p.load_x = area.outline.x;
  p.load_y = area.outline.y;
  std::vector<double> hx, hy;
  if (Dst_Haunch_Outline(in, &hx, &hy) > 0) {
    if (pass_state.outer_pass) {
      p.dashed_x = p.load_x;
      p.dashed_y = p.load_y;
      p.load_x = hx;
      p.load_y = hy;
    } else {
      p.dashed_x = hx;
      p.dashed_y = hy;
    }
  }

  // A wall on a footing runs to the footing's sides (a wall end's piece
  // ends on it), elsewhere a little beyond the loaded area.
  const bool footing = in->slab_kind == DST_SLAB_FOOTING && in->slab.count() > 0;
  double fx0 = 0.0, fy0 = 0.0, fx1 = 0.0, fy1 = 0.0;
  if (footing)
    Geo2d_Calc_Bounding_Box(in->slab.count(), in->slab.x.data(), in->slab.y.data(), &fx0, &fy0,
                            &fx1, &fy1);
  const double y0 = area.y - area.c_y / 2.0, y1 = area.y + area.c_y / 2.0;
  if (area.kind == DST_COLUMN_WALL_END) {
    // The faces of the wall behind its loaded end.
    const double x = area.back_face;
    const double far = footing ? area.end_face - in->column_b : x - 2.0 * area.c_x;
    Add_Line(&p, x, y0, far, y0);
    Add_Line(&p, x, y1, far, y1);
    if (footing) Add_Line(&p, far, y0, far, y1);
  } else if (area.kind == DST_COLUMN_WALL_CORNER) {
    // The faces of the two walls that meet at the square's outer corner:
    // along x h thick, along y b thick.
    const double X = area.x + area.c_x / 2.0, Y = y1;
    const double b = in->column_b, h = in->column_h;
    const double far_x = footing ? fx0 : X - 2.0 * b, far_y = footing ? fy0 : Y - 2.0 * h;
    Add_Line(&p, X, Y, far_x, Y);
    Add_Line(&p, X - b, Y - h, far_x, Y - h);
    Add_Line(&p, X, Y, X, far_y);
    Add_Line(&p, X - b, Y - h, X - b, far_y);
  }

  // The slab as the perimeters are cut at it.
  if (in->slab_kind != DST_SLAB_FOOTING) {
    Dst_Slab_Edges(in, true, &p.slab_x, &p.slab_y);
  } else {
    p.slab_x = in->slab.x;
    p.slab_y = in->slab.y;
    const int m = in->slab.count();
    for (int k = 0; k < m; ++k) {
      const int l = (k + 1) % m;
      Add_Line(&p, in->slab.x[k], in->slab.y[k], in->slab.x[l], in->slab.y[l]);
    }
  }

  for (int k = 0; k < perimeter_list.count; ++k) {
    p.contours.push_back(perimeter_list.contours[k]);
    p.layers.push_back(perimeter_list.layers[k]);
  }
  return Rs_Draw_Perimeter_Picture(out, &p);
}
