// The drawing state, the "#SHOWGRAFIC" header and the records that are not
// geometry: texts, colours, fills, dashes, save and restore.
//
// The colour shading goes through hue, lightness and saturation (the double
// hexcone model) and takes the nearest colour of the window library's fixed
// start-up palette, so the same colour always gives the same shade, as
// 0xBBGGRR, whatever colours the screen was given.
#include "oli/plot_block.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/math_constants.h"
#include "base/messages.h"
#include "base/rounding.h"
#include "base/utl.h"
#include "geometry/points.h"
#include "oli/oli_format.h"
#include "oli/plot_view_file.h"
#include "platform/cp850.h"
#include "platform/pixel.h"
#include "platform/text_format.h"

namespace {

// Keeps the one drawing state of the program and turns calls into numbered text records on its
// stream, with a matching entry for the plot-view file in the text functions.
// Oliplot_Begin_Drawing fills the state and writes the header, so it has to come before records
// that depend on scale, view angle or axis direction. Texts pass through the turn and scale
// helpers, while fills, dashes and colours go out as short records. With no stream set the record
// functions write nothing, yet values such as colours and rotation are still stored. Colour
// records need the extended records switch.
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegrees = 180.0 / kPi;

Oliplot_Drawing_State Initial_State() {
  Oliplot_Drawing_State s{};
  s.stream = nullptr;
  s.saved_stream = nullptr;
  // Scales of 1 keep the divisions in Oliplot_Output_To_Drawing_Length valid before any drawing is
  // opened.
  s.x_scale = s.y_scale = s.larger_scale = s.smaller_scale = 1.0;
  s.text_factor = 0.3;
  s.x_direction = 1;
  s.y_direction = 0;
  s.orientation = 1.0;
  // The limits start inverted, so the first point given to Oliplot_Grow_Extents sets both ends.
  s.xmin = s.ymin = 1e100;
  s.xmax = s.ymax = -1e100;
  s.fill_switch = 1;
  s.extended_records = 0;
  s.diagram_valid = 1;
  s.plot_stream = nullptr;
  s.colour_count = 5;
  s.point_counter = s.entity_counter = 1;
  return s;
}

Oliplot_Drawing_State state = Initial_State();

// The text of a record of numbers into text (room for Numbers_Room bytes);
// its length, or -1 where a value's digits need the formatter.
long Numbers_Text(char* text, const char* head, std::size_t head_size, const double* v, int count,
                  const char* tail, std::size_t tail_size) {
  std::memcpy(text, head, head_size);
  char* p = text + head_size;
  for (int i = 0; i < count; ++i) {
    *p++ = ' ';
    int n = 0;
    // On failure the part already built is thrown away, and Oliplot_Put_Numbers writes the whole
    // record again with the formatter. Nothing may reach the stream before all values have passed.
    if (!Plat_Fixed_Text_Fast(v[i], 6, p, &n)) return -1;  // "%.6f" is what "%lf" writes
    p += n;
  }
  std::memcpy(p, tail, tail_size);
  p += tail_size;
  return p - text;
}

std::size_t Numbers_Room(std::size_t head_size, int count, std::size_t tail_size) {
  // Each number gets 26 bytes, with 64 spare. A head of 3 bytes, 4 numbers and a tail of 1 need
  // 172, well inside the caller's local buffer of 1024.
  return head_size + static_cast<std::size_t>(count) * 26 + tail_size + 64;
}

// The short records without the formatter (they are most of a drawing's
// records): a fixed text, or a head and integers as " %d" writes them.
void Put_Fixed(const char* text) { Oliplot_Write(state.stream, text, std::strlen(text)); }

void Put_Integers(const char* head, std::initializer_list<int> values) {
  if (!state.stream) return;
  char text[128];
  const std::size_t head_size = std::strlen(head);
  // The limit guards the fixed buffer: 64 bytes of head, three values of at most 12 and the line
  // end make 101 of 128. A call with more values needs a larger buffer.
  if (head_size > 64) {
    Oliplot_Printf(state.stream, "%s", head);
    for (int v : values) Oliplot_Printf(state.stream, " %d", v);
    Oliplot_Printf(state.stream, "\n");
    return;
  }
  std::memcpy(text, head, head_size);
  char* p = text + head_size;
  for (int v : values) {  // at most 12 bytes each; no call takes more than 3
    char digits[24];
    char* end = digits + sizeof digits;
    // The digits are filled in from the end, so the blank goes in front of the first one without
    // moving anything.
    char* first = Plat_Int_Digits_Backward(v, end);
    *--first = ' ';
    std::memcpy(p, first, static_cast<std::size_t>(end - first));
    p += end - first;
  }
  *p++ = '\n';
  Oliplot_Write(state.stream, text, static_cast<std::size_t>(p - text));
}

// A printf format into a text of at most 255 characters.
std::string Format_Text(const char* format, va_list ap) {
  char text[256];
  if (!format) return std::string();
  Plat_Vsnprintf(text, sizeof text, format, ap);
  return text;
}

// record is "50" (colour a) or "51" (colour b).
void Write_Colour(const char* record, const int rgb[3], double shade) {
  if (!state.extended_records) return;  // the shading has no other effect
  // The shade works on copies. The stored colour stays unshaded, and a later percentage starts
  // from the original instead of adding up.
  int r = rgb[0], g = rgb[1], b = rgb[2];
  Oliplot_Shade_RGB(&r, &g, &b, shade);
  Put_Integers(record, {r, g, b});
}

void Store_Colour(int rgb[3], int r, int g, int b) {
  rgb[0] = r;
  rgb[1] = g;
  rgb[2] = b;
}

// Record 14 and the point of a text in the current rotation (records 3, 10).
void Rotated_Record_Point(double x, double y, double* ox, double* oy) {
  // Record 14 takes the rotation less the view angle, in degrees: 90 and 30 give 60. Plot_Angle
  // takes their sum instead, 120 for the same pair.
  Oliplot_Printf(state.stream, " 14 %lf 0\n", (state.rotation - state.view_angle) * kDegrees);
  Oliplot_Output_Point(x, y, ox, oy);
}

double Plot_Angle() { return (state.view_angle + state.rotation) * kDegrees; }

void Aligned_Text(double x, double y, int code, int anchor, const char* text) {
  double ox, oy;
  Rotated_Record_Point(x, y, &ox, &oy);
  // The text stands between the bytes AE and AF, and the point is written twice. The percent sign
  // ends the hex escape in the literal; a digit or a letter from a to f in its place would be read
  // as part of it.
  Oliplot_Printf(state.stream, " 10 %lf %lf %lf %lf %d \xAE%s\xAF\n", ox, oy, ox, oy, code, text);
  Duvirudo_Text(x, y, text, anchor, Plot_Angle());
}

// Record 9 at the unturned point.
void Fixed_Label(double x, double y, int code, const char* text) {
  const double ox = x * state.x_scale, oy = y * state.y_scale;
  Oliplot_Printf(state.stream, " 9 %lf %lf %lf %lf %d \xAE%s\xAF\n", ox, oy, ox, oy, code, text);
}

// A three-way test rather than a difference, because 0.3 - 0.1 cut to an integer would count as
// equal.
int Compare(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

Oliplot_Drawing_State& Oliplot_State() { return state; }

// ---------------------------------------------------------------- record output

void Oliplot_Write(FILE* stream, const char* text, std::size_t size) {
  // This test is what lets the short record functions run without an open stream.
  if (stream) Plat_Fwrite(text, size, stream);
}

int Oliplot_Printf(FILE* stream, const char* format, ...) {
  if (!stream || !format) return 0;
  va_list ap;
  va_start(ap, format);
  const int n = Plat_Vfprintf(stream, format, ap);
  va_end(ap);
  return n;
}

void Oliplot_Put_Numbers(FILE* stream, const char* head, const double* values, int count,
                         const char* tail) {
  if (!stream) return;
  const std::size_t head_size = std::strlen(head), tail_size = std::strlen(tail);
  char local[1024];
  std::vector<char> large;
  const std::size_t room = Numbers_Room(head_size, count, tail_size);
  char* text = local;
  if (room > sizeof local) {
    large.resize(room);
    text = large.data();
  }
  const long n = Numbers_Text(text, head, head_size, values, count, tail, tail_size);
  // The slower path writes the same layout piece by piece. Head and tail go through "%s", so a
  // percent sign in them is not taken as a format.
  if (n < 0) {
    Oliplot_Printf(stream, "%s", head);
    for (int k = 0; k < count; ++k) Oliplot_Printf(stream, " %lf", values[k]);
    Oliplot_Printf(stream, "%s", tail);
    return;
  }
  Oliplot_Write(stream, text, static_cast<std::size_t>(n));
}

// Both stream pointers are dropped, not closed; closing stays with whoever opened them.
void Oliplot_Reset_State() { state = Initial_State(); }

// ---------------------------------------------------------------- opening

void Oliplot_Open_Drawing(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                          double view_angle, const char (*title_block)[80]) {
  Oliplot_Begin_Drawing(stream, x1, y1, x2, y2, scale, scale, view_angle, title_block);
}

void Oliplot_Begin_Drawing(FILE* stream, double x1, double y1, double x2, double y2,
                           double x_scale, double y_scale, double view_angle,
                           const char (*title_block)[80]) {
  state.stream = stream;
  state.x_scale = x_scale;
  state.y_scale = y_scale;
  state.larger_scale = std::max(x_scale, y_scale);
  state.smaller_scale = std::min(x_scale, y_scale);
  state.view_angle = view_angle;
  state.rotation = 0.0;

  // A view angle that rounds to 0 at three decimals leaves the extents as given. Otherwise the
  // four corners are turned and their bounding box replaces the extents: a box 10 wide and 4 high
  // turned by a quarter becomes 4 wide and 10 high.
  if (Round_To_Decimals(view_angle, 3) != 0.0) {
    double cx[4] = {x1, x2, x2, x1};
    double cy[4] = {y1, y1, y2, y2};
    Geo2d_To_Local_Coords(cx, cy, 4, 0.0, 0.0, view_angle, 1.0);
    const double xlo = cx[Isort_Find_Extreme(4, cx, 0)], xhi = cx[Isort_Find_Extreme(4, cx, 1)];
    const double ylo = cy[Isort_Find_Extreme(4, cy, 0)], yhi = cy[Isort_Find_Extreme(4, cy, 1)];
    // The order of the limits carries the axis direction, which is read again below, so the new
    // limits are put back in the caller's order.
    const bool x_up = x2 > x1, y_up = y2 > y1;
    x1 = x_up ? xlo : xhi;
    x2 = x_up ? xhi : xlo;
    y1 = y_up ? ylo : yhi;
    y2 = y_up ? yhi : ylo;
  }
  // Taken from the turned limits; y_sum - y reflects a y value within the drawing's range, as the
  // hatched strip does for its plot-view lines.
  state.y_sum = y1 + y2;

  const bool y_up = y2 > y1;
  state.x_direction = x2 > x1 ? 1 : 3;
  state.y_direction = y_up ? 0 : 2;
  state.mirror = y_up ? 0 : 1;
  // The value is -1 when exactly one axis runs backwards, since the drawing is then a mirror image
  // and turning changes its sense. Two reversed axes cancel out. Equal limits count as reversed.
  state.orientation = (x2 > x1) == y_up ? 1.0 : -1.0;

  if (!title_block) {
    Oli_Put_Untitled_Grafic_Head(stream);
  } else {
    Oli_Put_Grafic_Head(stream);
    for (int group = 0; group < 2; ++group) {
      // The title block is six lines in two groups of three. Each group starts with three flags,
      // and only lines that are not empty follow: a group with its middle line empty writes "1 0
      // 1" and two texts.
      const char (*t)[80] = title_block + 3 * group;
      Oliplot_Printf(stream, " %d %d %d\n", t[0][0] != 0, t[1][0] != 0, t[2][0] != 0);
      for (int k = 0; k < 3; ++k) {
        // The precision stops at the width of the array, so a line that fills all 80 characters
        // needs no terminator.
        if (t[k][0]) Oliplot_Printf(stream, " %.80s\n", t[k]);
      }
    }
  }
  Oliplot_Printf(stream, "%d\n", -1);
  // The record holds both x limits first and then both y limits, unlike the order of the
  // parameters.
  Oliplot_Printf(stream, "%lf %lf %lf %lf\n", x1 * x_scale, x2 * x_scale, y1 * y_scale,
              y2 * y_scale);
}

void Oliplot_Begin_Plain_Drawing(FILE* stream, double x1, double y1, double x2, double y2,
                                 double x_scale, double y_scale) {
  Oliplot_Begin_Drawing(stream, x1, y1, x2, y2, x_scale, y_scale, 0.0, nullptr);
}

int Oliplot_Scale_Denominator(int index) {
  // The denominators must stay in rising order, because Oliplot_Choose_Scale takes the first one
  // that fits.
  static const int kDenominators[OLIPLOT_SCALE_COUNT] = {
      5, 10, 25, 50, 75, 100, 125, 150, 175, 200, 250, 300, 350, 400, 500, 750, 1000, 1500};
  return index >= 0 && index < OLIPLOT_SCALE_COUNT ? kDenominators[index] : 0;
}

int Oliplot_Choose_Scale(double room_width, double room_height, double object_width,
                         double object_height) {
  // The tighter of the two directions decides; the factor 100 brings the object's unit to that of
  // the room. A room of 16 by 10 and an object of 4 by 3 give min(0.0333, 0.04) = 0.0333, which is
  // not above 1/25 but above 1/50, so index 3 is returned.
  const double r =
      std::min(room_height / (object_height * 100.0), room_width / (100.0 * object_width));
  for (int i = 0; i < OLIPLOT_SCALE_COUNT; ++i) {
    if (r > 1.0 / Oliplot_Scale_Denominator(i)) return i;
  }
  Msg_Set_Mode(0);
  Msg_Print("%s", "Benötigter Maßstab für Darstellung in der Druckliste zu klein!\n"
                  "  -> Geometriedaten überprüfen und korrigieren."_cp);
  // Callers have to test for -1 before using the scale; Oliplot_Scale_Denominator answers 0 for
  // it, which cannot serve as a divisor.
  return -1;
}

// ---------------------------------------------------------------- accessors

double Oliplot_Reduce_Angle(double a) {
  // An angle of more than a million turns is first reduced by fmod, so that
  // the loop ends (subtracting 2 pi no longer changes a value that large).
  if (a > 1e6 * kTwoPi) a = std::fmod(a, kTwoPi);
  while (a > kTwoPi) a -= kTwoPi;
  // Only angles above a full turn are reduced: 450 degrees come back as 90, while a negative angle
  // or exactly 2 pi stays as it is.
  return a;
}

void Oliplot_Set_Rotation(double angle) {
  // The orientation sign makes a positive angle turn the same visible way in a mirrored drawing.
  state.rotation = Oliplot_Reduce_Angle(angle * state.orientation);
}

double Oliplot_Get_Rotation() { return state.rotation; }

// While the switch is off, Oliplot_Set_Fill replaces its pattern with 0.
void Oliplot_Set_Fill_Switch(int on) { state.fill_switch = on; }

void Oliplot_Set_Extended_Records(int on) { state.extended_records = on; }

int Oliplot_Get_Extended_Records() { return state.extended_records; }

void Oliplot_Reset_Extents() {
  state.xmin = state.ymin = 1e100;
  state.xmax = state.ymax = -1e100;
}

void Oliplot_Get_Extents(double* xmin, double* ymin, double* xmax, double* ymax) {
  // Null pointers are skipped. If no point has been added since the last reset, the minimum is
  // still above the maximum, which callers can use as the test for an empty drawing.
  if (xmin) *xmin = state.xmin;
  if (ymin) *ymin = state.ymin;
  if (xmax) *xmax = state.xmax;
  if (ymax) *ymax = state.ymax;
}

void Oliplot_Output_To_Drawing_Length(double length, double* dx, double* dy) {
  if (dx) *dx = length / state.x_scale;
  if (dy) *dy = length / state.y_scale;
}

void Oliplot_Drawing_To_Output_Point(double x, double y, double* ox, double* oy) {
  double tx, ty;
  Oliplot_Output_Point(x, y, &tx, &ty);
  if (ox) *ox = tx;
  if (oy) *oy = ty;
}

void Oliplot_Redirect_Stream(FILE* stream) {
  // There is one slot for the earlier stream. A second redirect before the restore overwrites it,
  // and the first stream is then lost to this module.
  state.saved_stream = state.stream;
  state.stream = stream;
}

void Oliplot_Restore_Stream() { state.stream = state.saved_stream; }

int Oliplot_Compare_Asc(const void* a, const void* b) {
  return Compare(*static_cast<const double*>(a), *static_cast<const double*>(b));
}

// The negation is exact because the comparison gives only -1, 0 or 1.
int Oliplot_Compare_Desc(const void* a, const void* b) { return -Oliplot_Compare_Asc(a, b); }

int Oliplot_Compare_Second_Asc(const void* a, const void* b) {
  // The sorted elements must be records of at least two doubles, such as x, y pairs, with the key
  // in second place.
  return Compare(static_cast<const double*>(a)[1], static_cast<const double*>(b)[1]);
}

int Oliplot_Compare_Second_Desc(const void* a, const void* b) {
  return -Oliplot_Compare_Second_Asc(a, b);
}

// ---------------------------------------------------------------- helpers

void Oliplot_Turn_Point(double x, double y, double* tx, double* ty) {
  Geo2d_To_Local_Coords(&x, &y, 1, 0.0, 0.0, state.view_angle, 1.0);  // about the origin
  *tx = x;
  *ty = y;
}

Oliplot_Output_Turn Oliplot_Get_Output_Turn() {
  // Bundles sine, cosine and scales so that a run of points need not compute them again. A bundle
  // goes stale once the view angle or a scale changes.
  return {std::cos(state.view_angle), std::sin(state.view_angle), state.x_scale, state.y_scale};
}

void Oliplot_Output_Point(double x, double y, double* ox, double* oy) {
  Oliplot_Output_Point_By(Oliplot_Get_Output_Turn(), x, y, ox, oy);
}

void Oliplot_Grow_Extents(double x, double y) {
  // The arguments' order matters for a value that is not a number: min and max then keep the
  // stored limit.
  state.xmin = std::min(state.xmin, x);
  state.xmax = std::max(state.xmax, x);
  state.ymin = std::min(state.ymin, y);
  state.ymax = std::max(state.ymax, y);
}

void Oliplot_Set_Text_Size(double h) { Oliplot_Printf(state.stream, " 13 %lf\n", h); }
void Oliplot_Put_Pen(int n) { Put_Integers(" 4", {n}); }
void Oliplot_Put_Value(double v) { Oliplot_Printf(state.stream, " 6 %lf\n", v); }
void Oliplot_Put_Style(int n) { Put_Integers(" 7", {n}); }
void Oliplot_Put_Text_Style(int n) { Put_Integers(" 8", {n}); }
void Oliplot_Put_Value16(double v) { Oliplot_Printf(state.stream, " 16 %lf\n", v); }
void Oliplot_Put_Pair(int a, int b) { Put_Integers(" 23", {a, b}); }

// ---------------------------------------------------------------- records

void Oliplot_Save_State() {
  // The records 30 and 31 go out on every call, but the values in memory have one slot and no
  // stack. After save, turn, save, restore, restore the turn is still in force. Rotation and view
  // angle must therefore not change between an outer and an inner save.
  Put_Fixed(" 30\n");
  if (state.extended_records) Put_Fixed(" 52\n");
  if (state.plot_stream) {
    state.saved_pen = state.pen;
    state.saved_filling = state.filling;
    state.saved_linetype = state.linetype;
    state.saved_font = state.font;
  }
  state.saved_rotation = state.rotation;
  state.saved_view_angle = state.view_angle;
}

void Oliplot_Restore_State() {
  Put_Fixed(" 31\n");
  // The extended switch has to be the same as at the save, or a 52 record stays without its 53.
  if (state.extended_records) Put_Fixed(" 53\n");
  if (state.plot_stream) {
    state.pen = state.saved_pen;
    state.filling = state.saved_filling;
    state.linetype = state.saved_linetype;
    state.font = state.saved_font;
  }
  state.rotation = state.saved_rotation;
  state.view_angle = state.saved_view_angle;
}

void Oliplot_Set_Fill(int pattern) {
  Put_Integers(" 20 ", {state.fill_switch ? pattern : 0});
}

// The record gives the number of values, the values and a closing 0. A new kind must keep the
// count in step, as kind 3 does with 4; unlisted kinds write the count 0.
void Oliplot_Set_Dash(int kind) {
  switch (kind) {
    case 1: Put_Fixed(" 38 2 0.1 0.1 0\n"); break;
    case 2: Put_Fixed(" 38 2 0.03 0.05 0\n"); break;
    case 3: Put_Fixed(" 38 4 0.28 0.05 0.04 0.05 0\n"); break;
    case 4: Put_Fixed(" 38 2 0.01 0.28 0\n"); break;
    default: Put_Fixed(" 38 0   0\n"); break;
  }
}

int Oliplot_Pack_RGB(int r, int g, int b) {
  // Without the limits a value above 255 would spill into the next colour's bits. The parts (255,
  // 128, 0) pack to 0x0080FF.
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  return r | (g << 8) | (b << 16);
}

void Oliplot_Unpack_RGB(int colour, int* r, int* g, int* b) {
  if (r) *r = colour & 255;
  if (g) *g = (colour >> 8) & 255;
  if (b) *b = (colour >> 16) & 255;
}

void Oliplot_Set_Color(int colour) {
  int r, g, b;
  Oliplot_Unpack_RGB(colour, &r, &g, &b);
  Oliplot_Set_Color_RGB(r, g, b);
}

void Oliplot_Set_Color_RGB(int r, int g, int b) {
  // The colour is stored even when no record is written, so a shade call made after extended
  // records are switched on still finds it.
  Store_Colour(state.colour_a, r, g, b);
  Write_Colour("50", state.colour_a, state.shade_a);
}

void Oliplot_Set_Color_Shade(double percent) {
  // A positive percentage raises the lightness and a negative one lowers it, and the value stays
  // in force for colours set later.
  state.shade_a = percent;
  Write_Colour("50", state.colour_a, state.shade_a);
}

void Oliplot_Set_Color_B(int colour) {
  int r, g, b;
  Oliplot_Unpack_RGB(colour, &r, &g, &b);
  Oliplot_Set_Color_B_RGB(r, g, b);
}

void Oliplot_Set_Color_B_RGB(int r, int g, int b) {
  Store_Colour(state.colour_b, r, g, b);
  Write_Colour("51", state.colour_b, state.shade_b);
}

void Oliplot_Set_Color_B_Shade(double percent) {
  // Colour b has a shade of its own; changing one leaves the other alone.
  state.shade_b = percent;
  Write_Colour("51", state.colour_b, state.shade_b);
}

namespace {

// One part of the hexcone conversion back to RGB; hue in sixths.
double Hls_Part(double m1, double m2, double hue) {
  while (hue < 0.0) hue += 6.0;
  while (hue >= 6.0) hue -= 6.0;
  // The part rises from m1 to m2 in the first sixth, stays at m2 for two, falls in the fourth and
  // rests at m1 for the last two.
  if (hue < 1.0) return m1 + (m2 - m1) * hue;
  if (hue < 3.0) return m2;
  if (hue < 4.0) return m1 + (m2 - m1) * (4.0 - hue);
  return m1;
}

// The cast cuts towards zero, so the half is added away from zero first: 127.5 becomes 128 and
// -127.5 becomes -128.
int Round_Half_Away(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

}  // namespace

void Oliplot_Shade_RGB(int* r, int* g, int* b, double percent) {
  const double rd = *r / 255.0, gd = *g / 255.0, bd = *b / 255.0;
  const double mx = std::max({rd, gd, bd}), mn = std::min({rd, gd, bd});
  double light = (mx + mn) / 2.0;
  double sat = 0.0, hue = 0.0;
  // A grey has no hue, and skipping it here also avoids dividing by a difference of 0.
  if (mx != mn) {
    const double d = mx - mn;
    sat = light <= 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
    if (rd == mx)
      hue = (gd - bd) / d;
    else if (gd == mx)
      hue = 2.0 + (bd - rd) / d;
    else
      hue = 4.0 + (rd - gd) / d;
    if (hue < 0.0) hue += 6.0;
  }
  // Only lightness changes; hue and saturation are kept. Pure red at -50 percent goes from
  // lightness 0.5 to 0.25, which gives m2 = 0.5 and m1 = 0 below and comes out as (128, 0, 0).
  light *= 1.0 + percent / 100.0;
  if (light <= 0.0) {
    *r = *g = *b = 0;
    return;
  }
  double rn, gn, bn;
  if (sat == 0.0) {
    rn = gn = bn = light;
  } else {
    const double m2 = light <= 0.5 ? light * (1.0 + sat) : light + sat - light * sat;
    const double m1 = 2.0 * light - m2;
    // Red, green and blue read the same curve two sixths apart, which is 120 degrees of hue.
    rn = Hls_Part(m1, m2, hue + 2.0);
    gn = Hls_Part(m1, m2, hue);
    bn = Hls_Part(m1, m2, hue - 2.0);
  }
  *r = Round_Half_Away(rn * 255.0);
  *g = Round_Half_Away(gn * 255.0);
  *b = Round_Half_Away(bn * 255.0);
}

int Oliplot_Shade_Color(int colour, double percent) {
  int r, g, b;
  Oliplot_Unpack_RGB(colour, &r, &g, &b);
  // The sign is reversed here: a positive percentage darkens, unlike in Oliplot_Shade_RGB.
  // Oliplot_Lighten_Color reverses it once more.
  Oliplot_Shade_RGB(&r, &g, &b, -percent);
  // The window library answers a register; the drawing records take the
  // colour itself (0xBBGGRR), so the register's colour is handed back. The
  // fixed start-up palette serves, so that colours a user set for the
  // screen do not change the report.
  Plat_Nearest_Default_Colour(&r, &g, &b);
  return Oliplot_Pack_RGB(r, g, b);
}

int Oliplot_Lighten_Color(int colour, double percent) {
  return Oliplot_Shade_Color(colour, -percent);
}

void Oliplot_Put_Code_61() {
  if (state.extended_records) Put_Fixed("61\n");
}

void Oliplot_Put_Code_59() {
  if (state.extended_records) Put_Fixed("59\n");
}

void Oliplot_Put_Code_60() {
  if (state.extended_records) Put_Fixed("60\n");
}

void Oliplot_Color_Fill(int colour, int pattern) {
  // Without extended records not even the colour is remembered, in contrast to the colour a and b
  // functions.
  if (!state.extended_records) return;
  state.fill_colour = colour;
  if (!state.fill_switch) {
    Put_Fixed("20 0\n");
    return;
  }
  // The five records belong together in this order, with the colour ahead of the pattern.
  Put_Fixed("61\n");
  Put_Integers("62", {colour});
  Put_Fixed("59\n");
  Put_Integers(" 20 ", {pattern});
  Put_Fixed("60\n");
}

// ---------------------------------------------------------------- texts

int Oliplot_Alignment_Code(int v, int h) {
  // The code is a sum of one vertical and one horizontal part: v 4 and h 4 give 192 + 16 + 2 =
  // 210, the centred code used by Oliplot_Text. Other values of v and h fall to 32 and 1.
  const int vv = v == 0 ? 8 : (v == 4 ? 16 : 32);
  const int hh = h == 1 ? 4 : (h == 4 ? 2 : 1);
  return 192 + vv + hh;
}

int Oliplot_Anchor(int v, int h) {
  int row;
  if (v == 0)
    row = 0;
  else if (v == 4)
    row = 3;
  else if (v == 2)
    row = 6;
  else
    return 5;
  // The plot-view anchors count 1 to 9 in three rows of three, so v 4 and h 4 give 3 + 2 = 5, the
  // middle. An unlisted v or h also gives 5.
  if (h == 3) return row + 1;
  if (h == 4) return row + 2;
  if (h == 1) return row + 3;
  return 5;
}

void Oliplot_Text(double x, double y, const char* text) {
  Aligned_Text(x, y, 210, 5, text ? text : "");
}

void Oliplot_Text_Aligned(double x, double y, int v, int h, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  const std::string text = Format_Text(format, ap);
  va_end(ap);
  Aligned_Text(x, y, Oliplot_Alignment_Code(v, h), Oliplot_Anchor(v, h), text.c_str());
}

void Oliplot_Rotated_Label(double x, double y, const char* text) {
  if (!text) text = "";
  double ox, oy;
  Rotated_Record_Point(x, y, &ox, &oy);
  Oliplot_Printf(state.stream, " 3 %lf %lf \xAE%s\xAF\n", ox, oy, text);
  // Anchor 7 is the pair v 2, h 3; record 3 itself has no alignment code.
  Duvirudo_Text(x, y, text, 7, Plot_Angle());
}

void Oliplot_Label(double x, double y, const char* text) {
  if (!text) text = "";
  // The point is scaled but not turned by the view angle, and no record 14 precedes it, so the
  // label ignores the current rotation.
  Oliplot_Printf(state.stream, " 2 %lf %lf \xAE%s\xAF\n", x * state.x_scale, y * state.y_scale,
                 text);
  Duvirudo_Text_Fixed(x, y, text, 7, 0);
}

void Oliplot_Label_Code212(double x, double y, const char* text) {
  if (!text) text = "";
  // 212 is 192 + 16 + 4, the pair v 4, h 1, which matches anchor 6 below. Code and anchor have to
  // be changed together.
  Fixed_Label(x, y, 212, text);
  Duvirudo_Text_Fixed(x, y, text, 6, 0);
}

void Oliplot_Label_Centred(double x, double y, const char* text) {
  if (!text) text = "";
  Fixed_Label(x, y, 210, text);
  Duvirudo_Text_Fixed(x, y, text, 5, 0);
}

void Oliplot_Label_Vertical(double x, double y, const char* text) {
  if (!text) text = "";
  // 466 is the centred code 210 plus 256; the last argument of the plot-view call marks the same
  // upright text.
  Fixed_Label(x, y, 466, text);
  Duvirudo_Text_Fixed(x, y, text, 5, 1);
}

void Oliplot_Label_Code226(double x, double y, const char* text) {
  if (!text) text = "";
  // 226 is 192 + 32 + 2, the pair v 2, h 4, hence anchor 8.
  Fixed_Label(x, y, 226, text);
  Duvirudo_Text_Fixed(x, y, text, 8, 0);
}

void Oliplot_Label_Code202(double x, double y, const char* text) {
  if (!text) text = "";
  // 202 is 192 + 8 + 2, the pair v 0, h 4, hence anchor 2.
  Fixed_Label(x, y, 202, text);
  Duvirudo_Text_Fixed(x, y, text, 2, 0);
}

void Oliplot_Label_Aligned(double x, double y, int v, int h, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  const std::string text = Format_Text(format, ap);
  va_end(ap);
  // Code and anchor come from the same v and h, so 4 and 4 write the same record as
  // Oliplot_Label_Centred.
  Fixed_Label(x, y, Oliplot_Alignment_Code(v, h), text.c_str());
  Duvirudo_Text(x, y, text.c_str(), Oliplot_Anchor(v, h), Plot_Angle());
}
