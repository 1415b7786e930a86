// Pass state and perimeter list of the Eurocode calculation, and the
// drawing of the listed perimeters.
#include "punching/pass_state.h"

#include <algorithm>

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
  p.load_x = in->column.x;
  p.load_y = in->column.y;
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

  const Dst_Polygon& c = in->column;
  if (in->column_kind == DST_COLUMN_WALL_END && c.count() > 0) {
    // The faces of the wall behind its loaded end.
    const double xmin = *std::min_element(c.x.begin(), c.x.end());
    const double ymin = *std::min_element(c.y.begin(), c.y.end());
    const double ymax = *std::max_element(c.y.begin(), c.y.end());
    double b, h;
    Dst_Loaded_Column_Size(*in, &b, &h);
    Add_Line(&p, xmin, ymin, xmin - 2.0 * b, ymin);
    Add_Line(&p, xmin, ymax, xmin - 2.0 * b, ymax);
  } else if (in->column_kind == DST_COLUMN_WALL_CORNER && perimeter_list.count > 0 &&
             perimeter_list.contours[0].point_count() > 0) {
    // The load square at the corner and the faces of the two walls.
    const Rs_Contour& first = perimeter_list.contours[0];
    p.load_x = first.x;
    p.load_y = first.y;
    const double X = *std::max_element(first.x.begin(), first.x.end());
    const double Y = *std::max_element(first.y.begin(), first.y.end());
    const double b = in->column_b, h = in->column_h;
    Add_Line(&p, X, Y, X - 2.0 * b, Y);
    Add_Line(&p, X - b, Y - h, X - 2.0 * b, Y - h);
    Add_Line(&p, X, Y, X, Y - 2.0 * h);
    Add_Line(&p, X - b, Y - h, X - b, Y - 2.0 * h);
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
