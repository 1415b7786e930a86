// The geometry sheet on the property-sheet calls of the GUI library.
//
// Every control of the four registers is added once when the sheet is
// built; the controls of the registers not shown are switched inactive, as
// are the position buttons of a wall end or wall corner, the haunch's
// controls where no haunch is taken and the form buttons of the opening
// rows beyond the number of openings. The pictures and value labels of the
// current register are drawn before every edit round. The cells of the
// openings table are read back into the working values after every round,
// so that storing never depends on the sheet being open.
//
// A change of kind moves no free edge: the working values keep the edge
// distances from the support, as the record does, and show them from the
// haunch's end. A typed distance is taken as shown; a typed haunch length
// or height keeps the distances shown. What a wall or a slab without
// haunches cannot have is taken out by the record's kind rules when the
// values are stored (Dst_Hold_Kind_Rules), which the sheet names first; a
// run without a person says it as it confirms. A slab outline of the
// input's own is drawn in the plan to scale, with the reach of its free
// edges, where the pictures draw the slab.
//
// "optische Kontrolle" draws the sketch into a scratch list in the TEMP
// folder: the component's report changes only when a calculation writes it.
//
// The warning on a circular haunch wider than 3.5 d_m is given, like the
// refusal of such a column, only under DIN 1045-1, whose rule it cites.
#include "frame/geometry_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/filenames.h"
#include "base/text.h"
#include "dialog/draw_helpers.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/loaded_area.h"
#include "frame/sketch.h"
#include "frame/slab_outline.h"
#include "frame/startup.h"
#include "geometry/polygon_ops.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/oli_layout.h"
#include "platform/pixel.h"
#include "platform/pixel_extras.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/sheet_controls.h"
#include "platform/winrt.h"

namespace {

constexpr double kZero = 1e-5;
constexpr int kOpenings = DST_CALC_OPENINGS;
constexpr int kRegisters = 4;
constexpr int kWidth = 640;
constexpr int kHeight = 470;
constexpr int kTop = 70;  // below the register strip
constexpr int kFont = 4096;

// The working values of the sheet (cm unless said otherwise): what the
// person chose and typed. The edge distances are kept as the record keeps
// them, from the support; the sheet shows them from the haunch's end
// (Shown_Edge), so that a change of kind never moves a free edge. The
// position and the haunch type are the person's also where a wall end or
// wall corner, or a slab without haunches, shows another (Choices).
struct Values {
  int slab_kind = DST_SLAB_FLAT;
  int position = DST_POSITION_INTERIOR;
  int column_kind = DST_COLUMN_RECT;
  double cx = 0.0, cy = 0.0;
  double edge_x = 0.0, edge_y = 0.0;  // from the support; negative: no edge
  double span_x = 0.0, span_y = 0.0;  // m
  double haunch_x = 0.0, haunch_y = 0.0, haunch_h = 0.0;
  int haunch_type_xz = 0, haunch_type_yz = 0;  // 0 none, 1 sloped, 2 stepped
  int haunch_section = 1;                      // 1 rectangle, 2 circle
  double depth = 0.0, thickness = 0.0;
  double opening_count = 0.0;  // the number field
  int forms[kOpenings] = {};
  double cells[kOpenings][4] = {};  // x_A, y_A, b_x or d, b_y
  // Where the input holds a slab outline of its own: 1 kept, 2 the
  // position's outline in its place (DST_GEO_OUTLINE_...).
  int slab_outline = 1;
};

// Handles of the controls that register activity switches.
struct Controls {
  int reg = 0;
  int table_rows = 0;  // rows the openings table holds
  std::vector<int> by_register[kRegisters];
  int position[4] = {};
  int span_x = 0, span_y = 0;
  int count = 0, table = 0;
  int forms[kOpenings][2] = {};
  // The haunch options and buttons of each register, greyed where no haunch
  // is taken; the edge-distance buttons, greyed at a wall end or wall corner.
  std::vector<int> haunch[kRegisters];
  std::vector<int> edges[kRegisters];
  int outline[2] = {};  // the file's outline, the position's
};

// What the option buttons of the position and the haunch type show: the
// person's choice, or the one the support or slab has (a wall's position,
// no haunch). The round records whether it showed the person's.
struct Choices {
  int position = DST_POSITION_INTERIOR;
  int haunch_xz = 0, haunch_yz = 0;
  bool own_position = true, own_haunch = true;
};

struct Sheet_State {
  Values v;
  Choices shown;
  Controls c;
  int current_register = 1;
  int dx = 0, dy = 0;  // the user's drag of the sheet, accumulated
  double last_span_x = 0.0, last_span_y = 0.0;
  int x0 = 0, y0 = 0;  // the sheet's top-left corner on the screen
  bool scratch_ready = false;
  // The input the sheet was opened on holds a flat or ground slab's outline
  // of its own: the sheet offers the position's in its place.
  bool outline_offered = false;
  Dst_Geometry_Record scratch{};
  Dst_Geometry_Record record{};  // the record the sheet was opened on
};
Sheet_State st;

int Opening_Count(double value) {
  return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(kOpenings)));
}

bool Circular_Haunch() { return st.v.haunch_section == 2; }
bool Wall() {
  return st.v.column_kind == DST_COLUMN_WALL_END || st.v.column_kind == DST_COLUMN_WALL_CORNER;
}
// A column under a flat slab: the sheet offers a haunch.
bool Haunch_Offered() {
  return Dst_Takes_Haunch(st.v.slab_kind, st.v.column_kind);
}

// The haunch kind the person chose (DST_HAUNCH_...).
int Chosen_Haunch_Kind() {
  if (st.v.haunch_type_xz == 0) return DST_HAUNCH_NONE;
  return Circular_Haunch() ? DST_HAUNCH_CIRCLE : DST_HAUNCH_RECT;
}

// Whether the calculation takes the haunch chosen (Dst_Haunch_Taken): only
// then does its length stand in the dimension chains.
bool Haunch_Taken() {
  const Values& v = st.v;
  return Dst_Haunch_Taken(v.slab_kind, v.column_kind, Chosen_Haunch_Kind(), v.haunch_x * 0.01,
                          v.haunch_h * 0.01);
}

// The length (cm) between the support and the edge distances shown: l_H
// where the haunch is taken.
double Edge_Shift() {
  return Haunch_Taken() ? st.v.haunch_x : 0.0;
}

// An edge distance as the sheet shows it, from the haunch's end; a
// negative distance of the record (no edge) stays the placeholder.
double Shown_Edge(double edge) {
  return edge < 0.0 ? edge : edge - Edge_Shift();
}

// A value shown in cm back in m: the record's own where it was left as shown.
double Metres(double shown, double record) {
  return shown == record * 100.0 ? record : shown * 0.01;
}

// The one haunch length the input file keeps: the smaller of the record's two.
double Haunch_Length(const Dst_Geometry_Record& g) {
  return std::min(g.haunch_length_x, g.haunch_length_y);
}

// Record -> working values.
void Load(const Dst_Geometry_Record& g) {
  Values& v = st.v;
  v = Values{};
  v.slab_kind = g.slab_kind;
  v.position = std::clamp(g.position, 0, 3);
  v.column_kind = g.column_kind >= DST_COLUMN_RECT && g.column_kind <= DST_COLUMN_WALL_CORNER
                      ? g.column_kind
                      : DST_COLUMN_RECT;
  v.cx = g.b * 100.0;
  v.cy = g.h * 100.0;
  v.span_x = g.span_x;
  v.span_y = g.span_y;
  // The input file keeps one haunch length, the calculation uses it in x and
  // y: the sheet shows it in both directions.
  v.haunch_x = v.haunch_y = Haunch_Length(g) * 100.0;
  v.haunch_h = g.haunch_value * 100.0;
  v.depth = g.depth * 100.0;
  v.thickness = g.thickness * 100.0;
  v.edge_x = g.edge_x * 100.0;
  v.edge_y = g.edge_y * 100.0;
  // The haunch kind as the record holds it, also one without a height or a
  // length (the calculation does not take that one, and the report says so).
  if (g.haunch_kind != DST_HAUNCH_NONE) {
    v.haunch_type_xz = v.haunch_type_yz = g.haunch_shape != DST_HAUNCH_STEPPED ? 1 : 2;
    v.haunch_section = g.haunch_kind == DST_HAUNCH_CIRCLE ? 2 : 1;
  }
  const int n = std::clamp(g.opening_count, 0, kOpenings);
  v.opening_count = n;
  v.slab_outline = 1;
  for (int i = 0; i < kOpenings; ++i) {
    v.forms[i] = i < n && g.opening_form[i] == 2 ? 2 : 1;
    if (i >= n) continue;
    v.cells[i][0] = g.opening_x[i] * 100.0;
    v.cells[i][1] = g.opening_y[i] * 100.0;
    v.cells[i][2] = g.opening_dim_1[i] * 100.0;
    v.cells[i][3] = g.opening_dim_2[i] * 100.0;
  }
  if (std::fabs(v.span_x) >= kZero) st.last_span_x = v.span_x;
  if (std::fabs(v.span_y) >= kZero) st.last_span_y = v.span_y;
}

// A zero span is refused: the last accepted one comes back.
void Accept_Span(double* span, double* last) {
  *span = std::fabs(*span);
  if (*span < kZero)
    *span = *last;
  else
    *last = *span;
}

// The table of the open sheet -> working values.
void Read_Table() {
  if (!st.c.table || !Plat_Find_Control(st.c.table)) return;
  for (int i = 0; i < st.c.table_rows; ++i)
    for (int k = 0; k < 4; ++k) st.v.cells[i][k] = Get_Doub_Column_of_Tabel(k + 2, i + 1);
}

void Write_Table() {
  const int n = Opening_Count(st.v.opening_count);
  Destroy_Tabel_Contents();
  Set_Tabel_to_Constant_Size(n);
  st.c.table_rows = n;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 4; ++k) Fill_Doub_Column_of_Tabel(k + 2, i + 1, st.v.cells[i][k]);
}

// What the option buttons show before a round: a wall end stands at a y
// edge, a wall corner at a corner, and no haunch is shown where none is
// taken; otherwise the person's choices. The person's stay in the working
// values, so that choosing a column again brings them back.
void Show_Choices() {
  const Values& v = st.v;
  Choices& c = st.shown;
  c.own_position = !Wall();
  c.position = !Wall()                                ? v.position
               : v.column_kind == DST_COLUMN_WALL_END ? DST_POSITION_EDGE_X
                                                      : DST_POSITION_CORNER;
  c.own_haunch = Haunch_Offered();
  c.haunch_xz = c.own_haunch ? v.haunch_type_xz : 0;
  c.haunch_yz = c.own_haunch ? v.haunch_type_yz : 0;
}

// After a round: the options the person could use are the person's choices.
void Take_Choices() {
  Values& v = st.v;
  const Choices& c = st.shown;
  if (c.own_position) v.position = c.position;
  if (c.own_haunch) {
    v.haunch_type_xz = c.haunch_xz;
    v.haunch_type_yz = c.haunch_yz;
  }
}

void Set_Activities() {
  for (int r = 0; r < kRegisters; ++r)
    for (int h : st.c.by_register[r]) Change_Activity_PS(h, r + 1 == st.current_register ? 1 : 0);
  if (st.current_register == 1 && Wall()) {
    for (int h : st.c.position) Change_Activity_PS(h, -1);
    Change_Activity_PS(st.c.span_x, -1);
    Change_Activity_PS(st.c.span_y, -1);
  }
  if (!Haunch_Offered())
    for (int h : st.c.haunch[st.current_register - 1]) Change_Activity_PS(h, -1);
  if (Wall())
    for (int h : st.c.edges[st.current_register - 1]) Change_Activity_PS(h, -1);
  // The choice of outline is the file's only where it holds one of its own;
  // a footing is its own outline.
  if (st.current_register == 1)
    for (int h : st.c.outline)
      Change_Activity_PS(h, !st.outline_offered ? 0 : st.v.slab_kind == DST_SLAB_FOOTING ? -1 : 1);
  if (st.current_register == 4) {
    const int n = Opening_Count(st.v.opening_count);
    for (int i = n; i < kOpenings; ++i)
      for (int h : st.c.forms[i]) Change_Activity_PS(h, 0);
  }
}

// Screen text in the colour of a state (1 normal, -1 inactive: grey, as the
// controls it names are greyed).
void Text(int x, int y, const char* text, int state = 1) {
  if (state == -1)
    Ips_Draw_Text_Coloured(st.x0 + x, st.y0 + y, text, kFont, DGREY_CI);
  else
    Ips_Draw_Text_By_State(st.x0 + x, st.y0 + y, text, kFont, state);
}

void Picture(const char* file, int x1, int y1, int x2, int y2) {
  pxDrawTransparentDIB(file, st.x0 + x1, st.y0 + y1, st.x0 + x2, st.y0 + y2, 201, -1, 192, 192,
                       192);
}

// A red frame two pixels wide round a value label of width characters at (x, y).
void Frame_Label(int x, int y, int width) {
  const int colour = pxQFgc();
  const int x1 = x - 2, y1 = y - 12, x2 = x + 8 * width + 1, y2 = y + 3;
  pxFgc(RED_CI);
  for (int k = 0; k < 2; ++k) {
    pxLine(x1 + k, y1 + k, x2 - k, y1 + k);
    pxLine(x2 - k, y1 + k, x2 - k, y2 - k);
    pxLine(x2 - k, y2 - k, x1 + k, y2 - k);
    pxLine(x1 + k, y2 - k, x1 + k, y1 + k);
  }
  pxFgc(colour);
}

// The pictures end at x 380, the value fields right of them at 391: the
// picture's paper runs on under the fields.
void Paper_Under_Fields(int y1, int y2) {
  const int colour = pxQFgc();
  pxFgc(WHITE_CI);
  pxRect(st.x0 + 381, st.y0 + y1, st.x0 + 391, st.y0 + y2);
  pxFgc(colour);
}

// A value; one the input's bounds refuse (a file may hold it) is framed in
// red, as a missing edge distance is.
void Value(int x, int y, double value, bool refused = false) {
  Dst_Draw_Value_Label(st.x0 + x, st.y0 + y, value, 5, 1);
  if (refused) Frame_Label(st.x0 + x, st.y0 + y, 5);
}

// The input as a confirmation of the record g would store it.
Dst_Input_Record Stored_Input(const Dst_Geometry_Record& g) {
  Dst_Input_Record stored = Dst_Get_Input();
  Dst_Store_Geometry_To_Input(&stored, &g, &Dst_Get_Params());
  return stored;
}

// The input as a confirmation now would store it.
Dst_Input_Record Sheet_Input() {
  Dst_Geometry_Record g = st.record;
  Dst_Store_Geometry_Sheet(0, &g);
  return Stored_Input(g);
}

bool Same_Outline(const Dst_Polygon& a, const Dst_Polygon& b) {
  return a.x == b.x && a.y == b.y;
}

// Whether an input holds a slab outline of its own: one that differs from
// the outline the sheets build for its values.
bool Own_Outline(const Dst_Input_Record& in) {
  return in.slab.count() >= 3 && !Dst_Sheets_Slab_Outline(in);
}

// Whether storing replaces an outline of the input's own by one built anew.
bool Own_Outline_Replaced(const Dst_Input_Record& stored) {
  const Dst_Input_Record& file = Dst_Get_Input();
  return file.slab.count() >= 3 && !Same_Outline(stored.slab, file.slab) && Own_Outline(file);
}

// The slab's outline of the input's own, in the plan to scale where the
// picture draws the slab (262 x 192 pixels from (20, kTop + 20), left of
// the symbols of the chain in y, below a band of two lines that names it):
// the outline about the loaded area, dashed the reach within which a side
// of it is a free edge (Dst_Edge_Reach), so that the sides the free-edge
// bound names are seen; the loaded area in the column's grey. A single
// footing's outline is drawn whole, and the band names the least distance
// between the loaded area and the footing's own sides as the outline's
// reading gives it to the calculation (a notch's sides are none of them).
void Draw_Own_Outline(const Dst_Input_Record& in) {
  constexpr int kLeft = 20, kBand = kTop + 20, kTopEdge = kBand + 32, kRight = 282,
                kBottom = kTop + 212;
  const bool footing = in.slab_kind == DST_SLAB_FOOTING;
  const Dst_Loaded_Area area = Dst_Decide_Loaded_Area(in);
  const Dst_Polygon& a = area.outline;
  double x0, y0, x1, y1;
  Geo2d_Calc_Bounding_Box(a.count(), a.x.data(), a.y.data(), &x0, &y0, &x1, &y1);
  const double reach = Dst_Edge_Reach(in);
  // The reach and a margin of a fifth of it on every side of the loaded
  // area; a footing's box and a margin of a twentieth of it.
  double half_x = (x1 - x0) / 2.0 + 1.2 * reach, half_y = (y1 - y0) / 2.0 + 1.2 * reach;
  double mx = (x0 + x1) / 2.0, my = (y0 + y1) / 2.0;
  if (footing) {
    Geo2d_Calc_Bounding_Box(in.slab.count(), in.slab.x.data(), in.slab.y.data(), &x0, &y0, &x1,
                            &y1);
    const double margin = 0.05 * std::max(x1 - x0, y1 - y0);
    half_x = (x1 - x0) / 2.0 + margin;
    half_y = (y1 - y0) / 2.0 + margin;
    mx = (x0 + x1) / 2.0;
    my = (y0 + y1) / 2.0;
  }
  const double scale =
      std::min((kRight - kLeft) / (2.0 * half_x), (kBottom - kTopEdge) / (2.0 * half_y));
  const double px = st.x0 + (kLeft + kRight) / 2.0, py = st.y0 + (kTopEdge + kBottom) / 2.0;
  const auto points = [&](const Dst_Polygon& p) {
    std::vector<int> xy;
    for (int i = 0; i < p.count(); ++i) {
      // Far points held to what a pixel coordinate takes.
      xy.push_back(
          static_cast<int>(std::lround(std::clamp(px + (p.x[i] - mx) * scale, -1e6, 1e6))));
      xy.push_back(
          static_cast<int>(std::lround(std::clamp(py - (p.y[i] - my) * scale, -1e6, 1e6))));
    }
    return xy;
  };
  int v[4];
  pxQVwp(&v[0], &v[1], &v[2], &v[3]);
  const int colour = pxQFgc();
  pxFgc(WHITE_CI);
  pxRect(st.x0 + kLeft, st.y0 + kBand, st.x0 + kRight - 1, st.y0 + kBottom - 1);
  pxView(st.x0 + kLeft, st.y0 + kTopEdge, st.x0 + kRight - 1, st.y0 + kBottom - 1);
  const std::vector<int> slab = points(in.slab);
  // The pictures' slab, or footing.
  pxFgc(footing ? Nearest_Color_Index(232, 226, 210) : Nearest_Color_Index(222, 232, 242));
  pxFill(in.slab.count(), slab.data());
  pxFgc(Nearest_Color_Index(40, 40, 40));
  for (int i = 0; i < in.slab.count(); ++i) {
    const int j = (i + 1) % in.slab.count();
    pxTkLn(slab[2 * i], slab[2 * i + 1], slab[2 * j], slab[2 * j + 1], 2);
  }
  const std::vector<int> column = points(a);
  pxFgc(Nearest_Color_Index(120, 124, 132));
  pxFill(a.count(), column.data());
  // The reach, dashed round the loaded area's box.
  if (!footing) {
    Dst_Polygon box;
    box.resize(4);
    Geo2d_Build_Rectangle(x1 - x0 + 2.0 * reach, y1 - y0 + 2.0 * reach, mx, my, box.x.data(),
                          box.y.data());
    const std::vector<int> r = points(box);
    pxFgc(Nearest_Color_Index(30, 70, 150));  // the pictures' dimensions
    pxSLn(1);
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      pxLine(r[2 * i], r[2 * i + 1], r[2 * j], r[2 * j + 1]);
    }
    pxSLn(0);
  }
  // Right of it the picture's symbols of the chain in y, on paper: the
  // picture again there, its slab's colour left out.
  const bool flat = in.slab_kind == DST_SLAB_FLAT;
  pxView(st.x0 + kRight, st.y0 + kBand, st.x0 + 319, st.y0 + kBottom - 1);
  pxFgc(WHITE_CI);
  pxRect(st.x0 + kRight, st.y0 + kBand, st.x0 + 319, st.y0 + kBottom - 1);
  pxDrawTransparentDIB(flat ? "b009d.bmp" : "b010d.bmp", st.x0 + 20, st.y0 + kTop + 20,
                       st.x0 + 380, st.y0 + kTop + 270, 201, -1, flat ? 222 : 232,
                       flat ? 232 : 226, flat ? 242 : 210);
  pxView(v[0], v[1], v[2], v[3]);
  pxFgc(colour);
  if (footing) {
    const Dst_Side_Distances d = Dst_Edge_Distances(Dst_Read_Outline(in), a.count(), a.x.data(),
                                                    a.y.data());
    char least[64];
    std::snprintf(least, sizeof least, "a_min = %.1f cm", 100.0 * d.smallest);
    Text(kLeft + 4, kBand + 13, "Fundamentumriss der Datei");
    Text(kLeft + 4, kBand + 27, least);
    return;
  }
  Text(kLeft + 4, kBand + 13, "Plattenumriss der Datei");
  Text(kLeft + 4, kBand + 27,
       Dst_Edge_Reach(in) > 3.0 * in.depth ? "- - - 3 d_m + l_H" : "- - - 3 d_m");
}

// The fields of the sheet whose values the input's bounds refuse
// (Dst_Check_Input_Values), as a confirmation now would find them.
class Refused_Fields {
 public:
  Refused_Fields() {
    for (const Dst_Refused_Value& r : Dst_Check_Input_Values(Sheet_Input(), Dst_Get_Loads()))
      if (r.sheets & DST_SHEET_GEOMETRY) fields_.push_back(r.field);
  }
  bool operator()(Dst_Input_Field field) const {
    return std::find(fields_.begin(), fields_.end(), field) != fields_.end();
  }

 private:
  std::vector<Dst_Input_Field> fields_;
};

// Whether the position has a slab edge in x (in y): only then is the edge
// distance in that direction a value. Otherwise the field holds a placeholder
// (a negative distance, "no edge").
bool Edge_Needed(bool in_x) {
  return Dst_Has_Free_Edge(st.shown.position, in_x ? Dst_Axis::X : Dst_Axis::Y);
}

// An edge distance as shown (from the haunch's end): its value where the
// position uses it (a footing's overhang always), else an empty field; a
// needed one not yet entered is an empty field framed in red. A wall's end
// or corner is its edge: it shows none.
void Edge_Value(int x, int y, bool in_x, const Refused_Fields& refused) {
  const double edge = in_x ? st.v.edge_x : st.v.edge_y;
  const bool used = !Wall() && (Edge_Needed(in_x) || st.v.slab_kind == DST_SLAB_FOOTING);
  if (used && edge >= 0.0)
    Value(x, y, Shown_Edge(edge),
          refused(in_x ? Dst_Input_Field::Edge_Distance_X : Dst_Input_Field::Edge_Distance_Y));
  else
    Dst_Draw_Empty_Label(st.x0 + x, st.y0 + y, 5, !Wall() && Edge_Needed(in_x));
}

// The haunch's length in a dimension chain: its value where the haunch is
// taken, else an empty field, so that no length the calculation does not
// take stands between the support and the edge distance.
void Haunch_Length_Value(int x, int y, double length, bool refused) {
  if (Haunch_Taken())
    Value(x, y, length, refused);
  else
    Dst_Draw_Empty_Label(st.x0 + x, st.y0 + y, 5, refused);
}

void Store_Values(Dst_Geometry_Record* geometry);

// The haunch has one length, used in x and in y: said beside the plan and
// the elevations, whose fields l_H,x and l_H,y show it alike. A wall end or
// wall corner has no haunch and no edge distance, a ground slab or footing
// is verified without a haunch: the same place says why their controls are
// greyed. Below, what of the input confirming drops: the person's haunch
// and position that the kind cannot have, and an outline of the file's own
// where the change builds the slab's outline anew. Its place is right of
// the pictures; on the openings register, whose pictures fill that place,
// under the table (its first line's baseline at y, up to right).
constexpr int kNoteX = 400, kNoteY = kTop + 300, kNoteRight = kWidth - 44;

// The note of the last round goes (its place reaches down beside the ✓,
// where a register's change leaves it).
void Clear_Note_Place(int x = kNoteX, int y = kNoteY, int right = kNoteRight) {
  const int colour = pxQFgc();
  pxFgc(GetJOVColor(-1));
  pxRect(st.x0 + x - 2, st.y0 + y - 14, st.x0 + right, st.y0 + kHeight - 8);
  pxFgc(colour);
}

// What confirming the working values drops of the input: the person's
// haunch and position that the kind cannot have, and an outline of the
// file's own where the change builds the slab's outline anew. The one
// answer of the note beside the pictures and of the line a scripted
// confirmation says.
std::vector<std::string> Dropped_On_Confirming() {
  Dst_Geometry_Record g = st.record;
  Store_Values(&g);
  const Dst_Input_Record stored = Sheet_Input();
  std::vector<std::string> dropped;
  if (!Haunch_Offered()) dropped = Dst_Dropped_By_Kind(g, stored, false, &Dst_Get_Input());
  if (Own_Outline_Replaced(stored)) dropped.push_back("Plattenumriss der Datei");
  return dropped;
}

// The head of the sentence that names them ("... entfällt" or "... entfallen").
const char* Dropped_Head(const std::vector<std::string>& dropped) {
  return dropped.size() == 1 ? "Mit dem Bestätigen entfällt"_cp
                             : "Mit dem Bestätigen entfallen"_cp;
}

void Draw_Haunch_Note(int x = kNoteX, int y = kNoteY, int right = kNoteRight) {
  Clear_Note_Place(x, y, right);
  int line = y;
  const auto say = [&line, x](const std::string& text, int state = -1) {
    Text(x, line, text.c_str(), state);
    line += 16;
  };
  if (!Haunch_Offered()) {
    if (Wall()) {
      say("Wandende und Wandecke haben"_cp);
      say("keine Verstärkung und keine"_cp);
      say("Randabstände"_cp);
    } else {
      say(st.v.slab_kind == DST_SLAB_GROUND ? "Eine Bodenplatte wird ohne"
                                            : "Ein Einzelfundament wird ohne");
      say("Verstärkung nachgewiesen"_cp);
    }
  } else {
    Text(x, y, "Eine Länge der Verstärkung"_cp);
    int at = x;
    const auto put = [&at, y](const char* text, int lower) {
      Text(at, y + 16 + lower, text);
      at += Get_Text_Pixel_Width_Font(text, kFont) + 1;
    };
    put("für x und y: l"_cp, 0);
    put("H,x", 4);
    put(" = l", 0);
    put("H,y", 4);
    line += 32;
  }
  const std::vector<std::string> dropped = Dropped_On_Confirming();
  if (dropped.empty()) return;
  // What goes is said in the sheet's own colour: it is no greyed control.
  say(Dropped_Head(dropped), 1);
  // The names in lines as wide as the ones above.
  for (const std::string& text : Words_In_Lines(Dst_Join_Names(dropped) + ".", 27)) say(text, 1);
}

// The picture of a radio group of a row at (440, row) with its buttons
// `pitch` pixels apart: a symbol under each button.
void Group_Picture(const char* file, int count, int pitch, int row = kTop + 40) {
  Picture(file, 432, row - 2, 432 + pitch * count, row + 50);
}

// The x-z or the y-z elevation: the slab's picture for the haunch kind, the
// edge's picture where the column stands at that edge, and each value beside
// its button. Only the x-z view shows the thickness and the haunch's
// cross-section; a wall comes from the left of the views that cut it.
void Draw_Elevation(bool xz) {
  const Values& v = st.v;
  // The wall of a wall end runs along x, those of a wall corner along x and y.
  const bool flat = v.slab_kind == DST_SLAB_FLAT,
             wall = Wall() && (xz || v.column_kind == DST_COLUMN_WALL_CORNER);
  const std::string view = xz ? "xz" : "yz";
  const int haunch = xz ? st.shown.haunch_xz : st.shown.haunch_yz;
  const std::string plain = wall   ? (flat ? "wandd" : "wandp") + view + ".bmp"
                            : flat ? "b009" + view + "1.bmp"
                                   : "b010" + view + "1.bmp";
  const std::string slab = haunch == 1   ? "b009" + view + "2.bmp"
                           : haunch == 2 ? "b009" + view + "3.bmp"
                                         : plain;
  Picture(slab.c_str(), 20, kTop + 40, 380, kTop + 300);
  Paper_Under_Fields(kTop + 40, kTop + 300);
  if (!Wall() && Edge_Needed(xz))
    Picture(((flat ? "b009" : "b010") + view + "r.bmp").c_str(), 20, kTop + 40, 120, kTop + 300);
  // Greyed with the haunch options where no haunch is taken.
  const int haunch_state = Haunch_Offered() ? 1 : -1;
  Text(400, kTop + 20, "Stützenkopfausbildung"_cp, haunch_state);
  Group_Picture("verstaerkungstyp.bmp", 3, 50);
  if (xz) {
    Text(400, kTop + 100, "Verstärkungs-"_cp, haunch_state);
    Text(400, kTop + 114, "querschnitt:", haunch_state);
    Text(440, kTop + 150, "Rechteck", haunch_state);
    Text(520, kTop + 150, "Kreis", haunch_state);
  }
  Draw_Haunch_Note();
  Text(250, kTop + 310, "Angaben");
  Text(250, kTop + 324, "in [cm]");
  const Refused_Fields refused;
  const bool depth = refused(Dst_Input_Field::Slab_Depth),
             haunch_size = refused(Dst_Input_Field::Haunch);
  if (xz) Value(350, kTop + 52, v.thickness, depth);
  Value(350, kTop + 72, v.depth, depth || refused(Dst_Input_Field::Mean_Depth));
  Value(350, kTop + 152, v.haunch_h, haunch_size);
  Edge_Value(60, kTop + 292, xz, refused);
  Haunch_Length_Value(130, kTop + 292, xz ? v.haunch_x : v.haunch_y, haunch_size);
  Value(200, kTop + 292, xz ? v.cx : v.cy, refused(Dst_Input_Field::Column_Width));
}

// The headings stand over the table's columns (the count column 3, the
// number columns 7 characters wide, shared out over the table's width).
void Draw_Openings() {
  Text(24, kTop + 40, "cm");
  Text(80, kTop + 40, "x");
  Text(88, kTop + 44, "A");
  Text(148, kTop + 40, "y");
  Text(156, kTop + 44, "A");
  Text(192, kTop + 40, "b");
  Text(200, kTop + 44, "x");
  Text(204 + Get_Text_Pixel_Width_Font("x", kFont), kTop + 40, "/ d");
  Text(285, kTop + 40, "b");
  Text(293, kTop + 44, "y");
  Text(330, kTop + 20, "Form");
  Picture("aussparung_form.bmp", 328, kTop + 26, 375, kTop + 48);
  Picture("b009toen.bmp", 400, kTop + 40, 620, kTop + 200);
  Clear_Note_Place();
  Picture("b009lf.bmp", 400, kTop + 210, 620, kTop + 330);
  // Why the haunch's controls are greyed and what confirming drops.
  if (!Haunch_Offered()) Draw_Haunch_Note(20, kTop + 270, 330);
}

void Draw_Register() {
  switch (st.current_register) {
    case 1: Dst_Draw_Geometry_Top(st.x0, st.y0); break;
    case 2: Dst_Draw_Geometry_XZ(st.x0, st.y0); break;
    case 3: Draw_Elevation(false); break;
    default: Draw_Openings(); break;
  }
}

// A value button on a picture of register r: a small button whose comment
// names the value. It is live only while its register is shown, since the
// buttons of the views lie at the same places.
int Value_Button(int r, int x, int y, int code, const char* comment) {
  const int b = Add_Single_Button_to_PS(x, y, x + 18, y + 18, "", code);
  Set_Comment_to_Button_PS(b, comment);
  st.c.by_register[r - 1].push_back(b);
  return b;
}

// A haunch control of register r, and an edge-distance button.
int Haunch_Control(int r, int handle) {
  st.c.haunch[r - 1].push_back(handle);
  return handle;
}
void Edge_Control(int r, int handle) {
  st.c.edges[r - 1].push_back(handle);
}

int Option(int r, int x, int y, const char* text, int* variable, int own, int code) {
  const int h = Add_Alternativ_Button_to_PS(x, y, text, variable, own, code);
  Set_Comment_to_Button_PS(h, text);
  st.c.by_register[r - 1].push_back(h);
  return h;
}

void Build_Top_View() {
  Values& v = st.v;
  const char* positions[4] = {"Innenstütze"_cp, "X-Randstütze"_cp, "Y-Randstütze"_cp,
                              "Eckstütze"_cp};
  for (int i = 0; i < 4; ++i)
    st.c.position[i] = Option(1, 440 + 40 * i, kTop + 40, positions[i], &st.shown.position, i,
                              DST_GEO_POSITION + i);
  const char* kinds[4] = {"Rechteckstütze"_cp, "Kreisstütze"_cp, "Wandende", "Wandecke"};
  const int kind_codes[4] = {DST_GEO_KIND_RECT, DST_GEO_KIND_CIRCLE, DST_GEO_KIND_WALL_END,
                             DST_GEO_KIND_WALL_CORNER};
  for (int i = 0; i < 4; ++i)
    Option(1, 440 + 40 * i, kTop + 120, kinds[i], &v.column_kind, i, kind_codes[i]);
  // Up the plan's right side from the free edge at the bottom: a_y, l_H,y, c_y.
  Value_Button(1, 330, kTop + 76, DST_GEO_CY, "Stützenbreite\n(y-Richtung)"_cp);
  Haunch_Control(
      1, Value_Button(1, 330, kTop + 124, DST_GEO_HAUNCH_Y, "Verstärkung \n(y-Richtung)"_cp));
  Edge_Control(1, Value_Button(1, 330, kTop + 162, DST_GEO_EDGE_Y, "Randabstand\n(y-Richtung)"));
  Edge_Control(1, Value_Button(1, 60, kTop + 280, DST_GEO_EDGE_X, "Randabstand\n(x-Richtung)"));
  Haunch_Control(
      1, Value_Button(1, 130, kTop + 280, DST_GEO_HAUNCH_X, "Verstärkung \n(x-Richtung)"_cp));
  Value_Button(1, 200, kTop + 280, DST_GEO_CX, "Stützenbreite\n(x-Richtung)"_cp);
  st.c.span_x = Add_Float_to_PS(470, kTop + 230, 5, "%5.2f", &v.span_x, DST_GEO_SPAN_X);
  st.c.span_y = Add_Float_to_PS(470, kTop + 254, 5, "%5.2f", &v.span_y, DST_GEO_SPAN_Y);
  st.c.by_register[0].push_back(st.c.span_x);
  st.c.by_register[0].push_back(st.c.span_y);
}

void Build_Side_Views() {
  Values& v = st.v;
  const char* types[3] = {"keine Verstärkung"_cp, "schräge Verstärkung"_cp,
                          "gestufte Verstärkung"_cp};
  const int xz_codes[3] = {DST_GEO_HAUNCH_NONE_XZ, DST_GEO_HAUNCH_SLOPED_XZ,
                           DST_GEO_HAUNCH_STEPPED_XZ};
  const int yz_codes[3] = {DST_GEO_HAUNCH_NONE_YZ, DST_GEO_HAUNCH_SLOPED_YZ,
                           DST_GEO_HAUNCH_STEPPED_YZ};
  for (int i = 0; i < 3; ++i)
    Haunch_Control(
        2, Option(2, 440 + 50 * i, kTop + 40, types[i], &st.shown.haunch_xz, i, xz_codes[i]));
  Haunch_Control(2, Option(2, 440, kTop + 120, "Rechteckverstärkung"_cp, &v.haunch_section, 1,
                           DST_GEO_HAUNCH_RECT));
  Haunch_Control(2, Option(2, 520, kTop + 120, "Kreisverstärkung"_cp, &v.haunch_section, 2,
                           DST_GEO_HAUNCH_CIRCLE));
  Value_Button(2, 330, kTop + 40, DST_GEO_THICKNESS, "Plattendicke");
  Value_Button(2, 330, kTop + 60, DST_GEO_DEPTH, "mittl. statische\nNutzhöhe"_cp);
  Haunch_Control(2, Value_Button(2, 330, kTop + 140, DST_GEO_HAUNCH_H, "Höhe der Verstärkung"_cp));
  Edge_Control(2, Value_Button(2, 60, kTop + 300, DST_GEO_EDGE_X_XZ, "Randabstand\n(x-Richtung)"));
  Haunch_Control(
      2, Value_Button(2, 130, kTop + 300, DST_GEO_HAUNCH_X_XZ, "Verstärkung \n(x-Richtung)"_cp));
  Value_Button(2, 200, kTop + 300, DST_GEO_CX_XZ, "Stützenbreite\n(x-Richtung)"_cp);
  for (int i = 0; i < 3; ++i)
    Haunch_Control(
        3, Option(3, 440 + 50 * i, kTop + 40, types[i], &st.shown.haunch_yz, i, yz_codes[i]));
  Value_Button(3, 330, kTop + 60, DST_GEO_DEPTH_YZ, "mittl. statische\nNutzhöhe"_cp);
  Haunch_Control(3,
                 Value_Button(3, 330, kTop + 140, DST_GEO_HAUNCH_H_YZ, "Höhe der Verstärkung"_cp));
  Edge_Control(3, Value_Button(3, 60, kTop + 300, DST_GEO_EDGE_Y_YZ, "Randabstand\n(y-Richtung)"));
  Haunch_Control(
      3, Value_Button(3, 130, kTop + 300, DST_GEO_HAUNCH_Y_YZ, "Verstärkung \n(y-Richtung)"_cp));
  Value_Button(3, 200, kTop + 300, DST_GEO_CY_YZ, "Stützenbreite\n(y-Richtung)"_cp);
}

void Build_Openings() {
  Values& v = st.v;
  // Clear of the register strip above.
  Draw_Funny_Text_to_PS(20, kTop + 14, "Anzahl der Aussparungen", kFont, 2);
  st.c.count = Add_Float_to_PS(220, kTop + 2, 1, "%1.0f", &v.opening_count, DST_GEO_OPENING_COUNT);
  Add_SingleStep_to_Float(st.c.count, 1.0);
  st.c.by_register[3].push_back(st.c.count);
  // Rows of 22 pixels beside the form buttons; the buttons right of it.
  st.c.table = Add_Tabel_to_PS(20, kTop + 50, 324, kTop + 52 + 22 * kOpenings,
                               DST_GEO_OPENING_TABLE);
  Add_Count_Column_to_Tabel("", 3);
  for (int k = 0; k < 4; ++k) Add_Doub_Column_to_Tabel("", 7, "%5.1f");
  Write_Table();
  st.c.by_register[3].push_back(st.c.table);
  for (int i = 0; i < kOpenings; ++i) {
    const int y = kTop + 52 + 22 * i;
    st.c.forms[i][0] = Option(4, 330, y, "rechteckige\nAussparung", &v.forms[i], 1,
                              DST_GEO_OPENING_FORM);
    st.c.forms[i][1] = Option(4, 355, y, "kreisförmige\nAussparung"_cp, &v.forms[i], 2,
                              DST_GEO_OPENING_FORM);
  }
}

void Build_Sheet() {
  st.c = Controls{};
  int x1 = (NPIXEL_X - kWidth) / 2 + st.dx, y1 = (NPIXEL_Y - kHeight) / 2 + st.dy;
  int x2 = x1 + kWidth - 1, y2 = y1 + kHeight - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  st.x0 = x1;
  st.y0 = y1;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "GEOMETRIE", 200, 1);
  const char* titles[kRegisters] = {"Draufsicht", "x-z-Ansicht", "y-z-Ansicht", "Aussparungen"};
  const int strip_left = x1 + 10, strip_top = y1 + 35, tab = (kWidth - 20) / kRegisters;
  for (int r = 0; r < kRegisters; ++r)
    Ips_Draw_Text_By_State(strip_left + r * tab + 10, strip_top + 20, titles[r], kFont, 1);
  const int reg = Add_Register_to_PS(strip_left, strip_top, x2 - 10, strip_top + 28);
  st.c.reg = reg;
  for (int r = 0; r < kRegisters; ++r)
    Add_Member_to_Register(reg, strip_left + r * tab, strip_left + (r + 1) * tab - 1,
                           DST_GEO_REGISTER + r + 1, 0);
  Set_Selected_Register_Member(reg, st.current_register);
  Build_Top_View();
  Build_Side_Views();
  Build_Openings();
  // Below the support's kinds on the plan, where the file holds an outline
  // of its own; added after the other options, whose numbers a script
  // names.
  const char* outlines[2] = {"Plattenumriss der Datei", "Plattenumriss der Stellung"};
  for (int i = 0; i < 2; ++i)
    st.c.outline[i] = Option(1, 440 + 70 * i, kTop + 186, outlines[i], &st.v.slab_outline, i + 1,
                             i == 0 ? DST_GEO_OUTLINE_FILE : DST_GEO_OUTLINE_POSITION);
  const int by = kHeight - 36;
  Add_Single_Button_to_PS(kWidth / 2 - 160, by, kWidth / 2 - 40, by + 26, "optische Kontrolle",
                         DST_GEO_PREVIEW);
  const int cancel = Add_Single_Button_to_PS(10, by, 36, by + 26, "", DST_GEO_CANCEL);
  Set_Comment_to_Button_PS(cancel, "abbrechen");
  const int help = Add_Help_to_PS(kWidth / 2 + 20, by, "Geometrie");
  Set_Comment_to_Button_PS(help, "Hilfe");
  const int ok = Add_Single_Button_to_PS(kWidth - 36, by, kWidth - 10, by + 26, "", DST_GEO_CONFIRM);
  Set_Comment_to_Button_PS(ok, "bestätigen"_cp);
  // Headless, a round without a scripted event cancels.
  Set_Prop_Sheet_Preset(DST_GEO_CANCEL);
  Activate_Prop_Sheet();
}

// The check on confirmation: the bounds every value is held to when it is
// read, saved or calculated, in their words; false after the notice. Under
// DIN 1045-1 a circular haunch wider than that norm's circle is stored with
// a warning: the report names it as refused.
bool Check_Input(const Dst_Geometry_Record& g) {
  const std::string refused =
      Dst_Sheet_Refusal(Stored_Input(g), Dst_Get_Loads(), DST_SHEET_GEOMETRY);
  if (!refused.empty()) {
    PrintMessage("%s", refused.c_str());
    Dst_Sheet_Refusal_Slip(refused);
    return false;
  }
  if (Dst_Get_Norm_Choice() == DST_NORM_DIN1045 && g.haunch_kind == DST_HAUNCH_CIRCLE &&
      Dst_Circle_Too_Wide_For_DIN(DST_COLUMN_CIRCLE, g.b + 2.0 * g.haunch_length_x, g.depth))
    PrintMessage("%s", "WARNUNG: bei kreisförmiger Verstärkung ist nach DIN 1045-1\n"
                       " max. ein Durchmesser von 3.5*mittl. Nutzhöhe erlaubt !"_cp);
  return true;
}

// "optische Kontrolle": the sketch of the values entered so far, shown from
// a scratch list of its own in the TEMP folder and removed after the view.
// The component's output list is written by a calculation only, so that a
// preview never replaces its report.
void Preview() {
  if (!st.scratch_ready) {
    Dst_Init_Geometry_Record(&st.scratch);
    st.scratch_ready = true;
  }
  Dst_Store_Geometry_Sheet(0, &st.scratch);
  if (Dst_Find_Sketch_Scale(&st.scratch, 0.0) != 0) return;
  char scratch[DST_PATH_SIZE];
  if (!Make_Temp_Filename(scratch)) return;
  const std::string name = std::string(scratch) + ".OLI";
  FILE* stream = Plat_Open_Whole_File(name.c_str(), "w");
  if (!stream) return;
  const double left = Oli_Get_Left_Margin();
  Dst_Draw_System_Sketch(stream, &st.scratch);
  Oli_Free_Position(Dst_Get_Sketch_After_Slot());
  Oli_Set_Left_Margin(stream, left);
  if (Plat_Close_Whole_File(stream, 1) == 0) Quick_OLI_View(Get_Bauteilkennung(), name.c_str());
  Plat_Remove(name.c_str());
}

}  // namespace

int Dst_Get_Geometry_Register() { return st.current_register; }

void Dst_Draw_Value_Label(int x, int y, double value, int width, int decimals) {
  char format[32], text[64];
  std::snprintf(format, sizeof format, "%%%d.%df", width, decimals);
  std::snprintf(text, sizeof text, format, value);
  // On a white field of the width the format gives, so that a new value
  // replaces the one drawn before instead of standing over it.
  const int colour = pxQFgc();
  const int length = std::max(width, static_cast<int>(std::strlen(text)));
  pxFgc(WHITE_CI);
  pxRect(x - 2, y - 12, x + 8 * length + 1, y + 3);
  pxFgc(colour);
  Ips_Draw_Text_By_State(x, y, text, kFont, 1);
}

void Dst_Draw_Empty_Label(int x, int y, int width, int marked) {
  const int colour = pxQFgc();
  pxFgc(WHITE_CI);
  pxRect(x - 2, y - 12, x + 8 * width + 1, y + 3);
  pxFgc(colour);
  if (marked) Frame_Label(x, y, width);
}

void Dst_Draw_Geometry_Top(int x0, int y0) {
  const Values& v = st.v;
  const int sx = st.x0, sy = st.y0;
  st.x0 = x0;
  st.y0 = y0;
  Picture(v.slab_kind == DST_SLAB_FLAT ? "b009d.bmp" : "b010d.bmp", 20, kTop + 20, 380, kTop + 270);
  Paper_Under_Fields(kTop + 20, kTop + 270);
  // The plan draws the haunch the calculation takes, as its chains measure it.
  const bool haunch = Haunch_Taken();
  // A slab outline of the input's own, as confirming now would keep it, is
  // drawn as it lies; else the pictures of the kind and position.
  const Dst_Input_Record stored = Sheet_Input();
  if (Own_Outline(stored)) {
    Draw_Own_Outline(stored);
  } else {
    // The free edges as the report draws them: an edge measured in y at the
    // bottom, one measured in x at the left. A wall end or corner stands at
    // its walls, not at free edges.
    if (!Wall() && Edge_Needed(false))
      Picture(v.column_kind == DST_COLUMN_CIRCLE && haunch ? "b009drxk.bmp" : "b009drx.bmp", 20,
              kTop + 20, 380, kTop + 270);
    if (!Wall() && Edge_Needed(true))
      Picture("b009dry.bmp", 20, kTop + 20, 380, kTop + 270);
    if (Wall())
      Picture(v.column_kind == DST_COLUMN_WALL_END ? "b009dwe.bmp" : "b009dwk.bmp", 20, kTop + 20,
              380, kTop + 270);
    if (haunch)
      Picture(Circular_Haunch() ? "b009dvk.bmp" : "b009dvr.bmp", 20, kTop + 20, 380, kTop + 270);
    if (v.column_kind == DST_COLUMN_CIRCLE) Picture("b009dsk.bmp", 20, kTop + 20, 380, kTop + 270);
  }
  Draw_Haunch_Note();
  Text(400, kTop + 98, "Stützen-"_cp);
  Text(400, kTop + 112, "querschnitt:");
  const int wall = Wall() ? -1 : 1;
  Text(400, kTop + 32, "Stellung:", wall);
  Group_Picture("stellung.bmp", 4, 40);
  Group_Picture("stuetzentyp.bmp", 4, 40, kTop + 120);
  Text(400, kTop + 220, "Stützweiten"_cp, wall);
  Text(560, kTop + 242, "m", wall);
  Text(440, kTop + 242, "L", wall);
  Text(448, kTop + 246, "x", wall);
  Text(440, kTop + 266, "L", wall);
  Text(448, kTop + 270, "y", wall);
  if (st.outline_offered) {
    const int state = v.slab_kind == DST_SLAB_FOOTING ? -1 : 1;
    Text(400, kTop + 180, "Plattenumriss:", state);
    Text(460, kTop + 199, "Datei", state);
    Text(530, kTop + 199, "Stellung", state);
  }
  const Refused_Fields refused;
  const bool width = refused(Dst_Input_Field::Column_Width),
             haunch_size = refused(Dst_Input_Field::Haunch);
  Value(350, kTop + 90, v.cy, width);
  Haunch_Length_Value(350, kTop + 138, v.haunch_y, haunch_size);
  Edge_Value(350, kTop + 176, false, refused);
  Edge_Value(60, kTop + 312, true, refused);
  Haunch_Length_Value(130, kTop + 312, v.haunch_x, haunch_size);
  Value(200, kTop + 312, v.cx, width);
  st.x0 = sx;
  st.y0 = sy;
}

void Dst_Draw_Geometry_XZ(int x0, int y0) {
  const int sx = st.x0, sy = st.y0;
  st.x0 = x0;
  st.y0 = y0;
  Draw_Elevation(true);
  st.x0 = sx;
  st.y0 = sy;
}

void Dst_Edit_Sheet_Value(double* value, double minimum) {
  if (!value) return;
  int x1 = M_XPOS - 30, y1 = M_YPOS - 15, x2 = M_XPOS + 55, y2 = M_YPOS + 12;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, nullptr, 3, 1);
  double edited = *value;
  // A placeholder (below the least value, shown as an empty field) is not
  // the user's: the editor opens empty (a format without a conversion).
  Add_Float_to_PS(4, 6, 5, *value < minimum ? " " : "%5.1f", &edited, 1);
  Draw_Funny_Text_to_PS(52, 19, "cm", kFont, 2);
  Activate_Prop_Sheet();
  const int typed = Quick_Edit_Prop_Sheet();
  Undefine_Prop_Sheet();
  // An edge distance below its least value is the placeholder of "no edge":
  // left as it was, it stays one (the edge's position asks for a value).
  if (edited == *value && *value < minimum) return;
  const double taken = std::max(std::min(edited, 999.0), minimum);
  // A script's value the field would change is not what the script meant;
  // a person at the window sees the value the field took.
  if (typed && taken != edited && !Plat_User_At_Screen()) {
    char why[96];
    std::snprintf(why, sizeof why, "the field takes %g to 999 cm only", minimum);
    Plat_Script_Value_Slip(Plat_Script_Last_Taken(), why);
  }
  *value = taken;
}

namespace {

// An edge distance typed as the sheet shows it, from the haunch's end; one
// left as it was shown stays as the record has it.
void Edit_Edge(double* edge) {
  double shown = Shown_Edge(*edge);
  const double before = shown;
  Dst_Edit_Sheet_Value(&shown, 0.0);
  if (shown != before) *edge = shown + Edge_Shift();
}

// A haunch length or height typed keeps the edge distances shown: the free
// edges stay a_x and a_y from the haunch's end.
void Edit_Haunch(double* value) {
  Values& v = st.v;
  const double shift = Edge_Shift();
  Dst_Edit_Sheet_Value(value, 0.0);
  v.haunch_x = v.haunch_y = value == &v.haunch_h ? v.haunch_x : *value;
  const double moved = Edge_Shift() - shift;
  for (double* e : {&v.edge_x, &v.edge_y})
    if (*e >= 0.0) *e += moved;
}

}  // namespace

void Dst_Store_Geometry_To_Input(Dst_Input_Record* input, const Dst_Geometry_Record* geometry,
                                 const Dst_Param_Record* params) {
  if (!input || !geometry) return;
  Dst_Convert_Geometry_To_Input(input, geometry, params);
  if (geometry->slab_kind != DST_SLAB_FOOTING && geometry->slab.count() < 3 && Own_Outline(*input))
    Dst_Build_Slab_Outline(input);
}

void Dst_Geometry_Action(int control) {
  Values& v = st.v;
  switch (control) {
    case DST_GEO_CY:
    case DST_GEO_CY_YZ:
      Dst_Edit_Sheet_Value(&v.cy, 100.0 * DST_MIN_COLUMN_SIZE);
      if (v.column_kind == DST_COLUMN_CIRCLE && control == DST_GEO_CY_YZ) v.cx = v.cy;
      break;
    case DST_GEO_HAUNCH_Y:
    case DST_GEO_HAUNCH_Y_YZ:
      // One haunch length for x and y, the one the input file keeps.
      Edit_Haunch(&v.haunch_y);
      break;
    case DST_GEO_EDGE_Y:
    case DST_GEO_EDGE_Y_YZ:
      Edit_Edge(&v.edge_y);
      break;
    case DST_GEO_EDGE_X:
    case DST_GEO_EDGE_X_XZ:
      Edit_Edge(&v.edge_x);
      break;
    case DST_GEO_HAUNCH_X:
    case DST_GEO_HAUNCH_X_XZ:
      Edit_Haunch(&v.haunch_x);
      break;
    case DST_GEO_CX:
    case DST_GEO_CX_XZ:
      Dst_Edit_Sheet_Value(&v.cx, 100.0 * DST_MIN_COLUMN_SIZE);
      if (v.column_kind == DST_COLUMN_CIRCLE) v.cy = v.cx;
      break;
    case DST_GEO_SPAN_X:
      Accept_Span(&v.span_x, &st.last_span_x);
      break;
    case DST_GEO_SPAN_Y:
      Accept_Span(&v.span_y, &st.last_span_y);
      break;
    case DST_GEO_THICKNESS:
      Dst_Edit_Sheet_Value(&v.thickness, 1.0);
      break;
    case DST_GEO_DEPTH:
    case DST_GEO_DEPTH_YZ:
      Dst_Edit_Sheet_Value(&v.depth, 1.0);
      break;
    case DST_GEO_HAUNCH_H:
    case DST_GEO_HAUNCH_H_YZ:
      Edit_Haunch(&v.haunch_h);
      break;
    case DST_GEO_HAUNCH_NONE_XZ:
    case DST_GEO_HAUNCH_SLOPED_XZ:
    case DST_GEO_HAUNCH_STEPPED_XZ:
      v.haunch_type_yz = v.haunch_type_xz;
      break;
    case DST_GEO_HAUNCH_NONE_YZ:
    case DST_GEO_HAUNCH_SLOPED_YZ:
    case DST_GEO_HAUNCH_STEPPED_YZ:
      v.haunch_type_xz = v.haunch_type_yz;
      break;
    case DST_GEO_OUTLINE_FILE:
    case DST_GEO_OUTLINE_POSITION:
      v.slab_outline = control == DST_GEO_OUTLINE_FILE ? 1 : 2;
      break;
    case DST_GEO_OPENING_COUNT: {
      // The rows that remain keep their cells; added rows start at 0.0.
      const int n = Opening_Count(std::trunc(v.opening_count));
      for (int i = n; i < kOpenings; ++i) {
        for (double& c : v.cells[i]) c = 0.0;
        v.forms[i] = 1;
      }
      v.opening_count = n;
      Write_Table();
      break;
    }
    default:
      if (control > DST_GEO_REGISTER && control <= DST_GEO_REGISTER + kRegisters)
        st.current_register = control - DST_GEO_REGISTER;
      break;
  }
}

namespace {

// The working values into a record as the person chose them, lengths in m
// (a value left as it was shown is the record's own). The haunch kind is the
// one chosen, whatever its sizes; no haunch keeps the record's shape.
void Store_Values(Dst_Geometry_Record* geometry) {
  Dst_Geometry_Record& g = *geometry;
  const Values& v = st.v;
  g.case_count = 1;
  g.slab_kind = v.slab_kind;
  g.column_kind = v.column_kind;
  g.position = v.position;
  g.thickness = Metres(v.thickness, g.thickness);
  g.b = Metres(v.cx, g.b);
  g.h = Metres(v.cy, g.h);
  g.span_x = v.span_x;
  g.span_y = v.span_y;
  g.haunch_length_x = Metres(v.haunch_x, g.haunch_length_x);
  g.haunch_length_y = Metres(v.haunch_y, g.haunch_length_y);
  g.haunch_value = Metres(v.haunch_h, g.haunch_value);
  g.haunch_kind = Chosen_Haunch_Kind();
  if (g.haunch_kind != DST_HAUNCH_NONE)
    g.haunch_shape = v.haunch_type_xz == 1 ? DST_HAUNCH_SLOPED : DST_HAUNCH_STEPPED;
  g.edge_x = Metres(v.edge_x, g.edge_x);
  g.edge_y = Metres(v.edge_y, g.edge_y);
  g.depth = Metres(v.depth, g.depth);
  // The position's outline chosen over the file's own: the record names
  // none, and storing builds the position's (Dst_Store_Geometry_To_Input).
  if (v.slab_outline == 2 && v.slab_kind != DST_SLAB_FOOTING) g.slab.clear();
  const int n = Opening_Count(v.opening_count);
  g.opening_count = n;
  for (int i = 0; i < n; ++i) {
    g.opening_form[i] = v.forms[i] == 2 ? 2 : 1;
    g.opening_x[i] = Metres(v.cells[i][0], g.opening_x[i]);
    g.opening_y[i] = Metres(v.cells[i][1], g.opening_y[i]);
    g.opening_third[i] = 0.0;
    g.opening_dim_1[i] = Metres(v.cells[i][2], g.opening_dim_1[i]);
    g.opening_dim_2[i] = Metres(v.cells[i][3], g.opening_dim_2[i]);
  }
}

}  // namespace

void Dst_Store_Geometry_Sheet(int, Dst_Geometry_Record* geometry) {
  if (!geometry) return;
  const Dst_Geometry_Record was = *geometry;
  Store_Values(geometry);
  Dst_Hold_Kind_Rules(geometry);
  Dst_Geometry_Record& g = *geometry;
  if (g.slab_kind != DST_SLAB_FOOTING) return;
  // The footing the record holds (a file's own outline) stays until its
  // support or an overhang is changed: then the overhangs shown build it.
  const bool same = was.slab_kind == DST_SLAB_FOOTING && was.footing.count() >= 3 &&
                    g.column_kind == was.column_kind && g.b == was.b && g.h == was.h &&
                    g.edge_x == was.edge_x && g.edge_y == was.edge_y;
  if (same)
    Dst_Build_Footing_Column(geometry);
  else
    Dst_Build_Footing_Polygons(geometry);
}

int Dst_Geometry_Sheet(int column, Dst_Geometry_Record* geometry) {
  if (!geometry) return 0;
  st.record = *geometry;
  st.outline_offered =
      Dst_Get_Input().slab_kind != DST_SLAB_FOOTING && Own_Outline(Dst_Get_Input());
  Load(*geometry);
  Show_Choices();
  Build_Sheet();
  for (;;) {
    Show_Choices();
    Set_Activities();
    Set_Selected_Register_Member(st.c.reg, st.current_register);
    Draw_Register();
    const int event = Edit_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    st.dx += dx;
    st.dy += dy;
    Take_Choices();
    Read_Table();
    if (event == DST_GEO_CANCEL) break;
    if (event == DST_GEO_CONFIRM) {
      Dst_Geometry_Record work = *geometry;
      Dst_Store_Geometry_Sheet(column, &work);
      if (!Check_Input(work)) continue;
      // A person read what confirming drops beside the pictures; a run
      // without one says it where headless messages go, in the same words.
      if (!Plat_User_At_Screen())
        if (const std::vector<std::string> dropped = Dropped_On_Confirming(); !dropped.empty())
          PrintMessage("%s %s.", Dropped_Head(dropped), Dst_Join_Names(dropped).c_str());
      *geometry = work;
      Undefine_Prop_Sheet();
      return 1;
    }
    Dst_Geometry_Action(event);
    if (event == DST_GEO_PREVIEW) Preview();
  }
  Undefine_Prop_Sheet();
  return 0;
}
