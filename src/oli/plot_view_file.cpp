// The plot-view file: header tables, opening and closing, the settings of
// pen, filling, line type, font and layer, and the entity lines that the
// drawing writers send while the file is open.
#include "oli/plot_view_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "base/utl.h"
#include "geometry/points.h"
#include "platform/cp850.h"
#include "platform/text_format.h"

namespace {

// Writes a drawing as a text file: tables first, then numbered entity lines. The state from
// Oliplot_State is shared by the whole file and holds the stream, the scale, the current pen,
// filling, line type and font, and the running point and entity numbers. Duvirudo_Open stores
// stream and scale, runs a header writer that restarts the numbers, and resets the settings. Those
// settings stay in memory until an entity line prints them, whereas a layer change is written at
// once. Without a stream the entity functions write nothing; Duvirudo_Close ends the file.
Oliplot_Drawing_State& S() { return Oliplot_State(); }

// Font names of the table, between the guillemets.
const char* const kFontNames[12] = {
    " 0.18  normal  ", " 0.18  kursiv  ", " 0.20  normal  ", " 0.20  kursiv  ",
    " 0.35  normal  ", " 0.35  kursiv  ", " 0.50  normal  ", " 0.50  kursiv  ",
    " 0.70  normal  ", " 0.70  kursiv  ", " 1.0   normal  ", " 1.0   kursiv  "};
// Runs parallel to kFontNames and kFontHeight, so a font must keep the same index in all three.
// Odd indices are the slanted fonts: the headers derive the 15.0 from k % 2.
const int kFontBold[12] = {0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1};
const double kFontHeight[12] = {1.8, 1.8, 2.0, 2.0, 3.5, 3.5, 5.0, 5.0, 7.0, 7.0, 10.0, 10.0};

// Pen number is 7 * colour + width index, with colour 0 included. Colour 2 owns pens 14 to 20, and
// its 0.35 pen is 16.
void Write_Pens(FILE* f, int count) {
  for (int c = 0; c <= count; ++c) {
    const int p = 7 * c;
    Utl_Fprintf(f,
                " %d  0.180000 %d\n %d  0.200000 %d\n %d  0.350000 %d\n %d  0.500000 %d\n"
                " %d  0.750000 %d\n %d  1.000000 %d\n %d  0.020000 %d\n",
                p, c, p + 1, c, p + 2, c, p + 3, c, p + 4, c, p + 5, c, p + 6, c);
  }
}

// Continues after the five fixed colours: colour 6 gets grey 20, colour 7 gets 40. A count of 5 or
// less writes nothing.
void Write_Extra_Colours(FILE* f, int count) {
  for (int c = 6; c <= count; ++c) {
    const int grey = 20 * (c - 5);
    Utl_Fprintf(f, "%d  %d %d %d\n", c, grey, grey, grey);
  }
}

// Items 8 to 10: coordinate system, layers, end of the tables.
void Write_Coordinates_And_Layers(FILE* f, double ox, double oy) {
  const double s = S().plot_scale;
  // A plot scale of 1 gives 1:100 and 2 gives 1:50. The scale must be non-zero and already stored,
  // which is why Duvirudo_Open sets it before calling the header writer.
  const double ratio = 100.0 / s;
  Utl_Fprintf(f, "-coordinates 1\n");
  // The literal is split after \xAE because the following 1 would otherwise be read as a further
  // hex digit of the escape.
  Utl_Fprintf(f, " 0 \xAE" "1:%.0lf\xAF %.0lf 0 %lf %lf 0 0.0 0.0 0 0.0 0.0\n", ratio, ratio,
              ox * s, oy * s);
  // Layers are numbered 0 to 4, the range Duvirudo_Set_Layer clamps to.
  Utl_Fprintf(f, "%s",
              "-layers 5\n 0 «Folie 1» 1 1 «Schnitt»\n 1 «Folie 2» 1 1 «Bewehrung»\n"
              " 2 «Folie 3» 1 1 «Vermaßung»\n 3 «Folie 4» 1 1 «Schraffur»\n"
              " 4 «Folie 5» 1 1 «Texte»\n"_cp);
  Utl_Fprintf(f, "*EOT\n\n");
}

// Takes a va_list so both variadic openers can share it; they keep va_start and va_end themselves.
// A null format gives an empty title.
void Open_With(FILE* stream, double x1, double y1, double x2, double y2, double scale,
               double angle, const char* format, va_list ap, Duvirudo_Header_Writer writer) {
  char title[256] = "";
  if (format) Plat_Vsnprintf(title, sizeof title, format, ap);
  Duvirudo_Open(stream, x1, y1, x2, y2, scale, angle, title, writer);
}

// Selects the last two fields of an edge line: 1 and 0.0 for a polygon, 0 and 0.0 for a rectangle,
// 0 and the radius for a circle.
enum class Edge_Kind { Polygon, Rectangle, Circle };

// Edges of a closed outline given in plot-view coordinates.
void Write_Edges(int n, const double* px, const double* py, Edge_Kind kind, double radius) {
  Oliplot_Drawing_State& s = S();
  // Kept because the counter moves on in the loop, and the last edge must refer back to this
  // point.
  const int first = s.point_counter;
  for (int i = 0; i < n; ++i) {
    // With the counter at 10 and four points, the edges run 10 to 11, 11 to 12, 12 to 13 and 13 to
    // 10.
    const int next = i + 1 < n ? s.point_counter + 1 : first;
    if (kind == Edge_Kind::Polygon) {
      Utl_Fprintf(s.plot_stream, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 1 0.0 )\n", s.entity_counter,
                  s.point_counter, px[i], py[i], next, s.pen);
    } else if (kind == Edge_Kind::Circle) {
      Utl_Fprintf(s.plot_stream, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", s.entity_counter,
                  s.point_counter, px[i], py[i], next, s.pen, radius);
    } else if (i + 1 < n) {
      Utl_Fprintf(s.plot_stream, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 0.0 )\n", s.entity_counter,
                  s.point_counter, px[i], py[i], next, s.pen);
    } else {
      Utl_Fprintf(s.plot_stream, " 0 ( @%d ( @%d %.4f %.4f ) #%d %d 0 0 0.0 )\n",
                  s.entity_counter, s.point_counter, px[i], py[i], next, s.pen);
    }
    // One new point per edge is enough, since an edge ends at the point its successor defines.
    ++s.entity_counter;
    ++s.point_counter;
  }
}

// Turns and mirrors the position but not the angle, which arrives as finished text so that callers
// choose its number format.
void Text_Entity(double x, double y, const char* text, int anchor, const char* angle_field) {
  Oliplot_Drawing_State& s = S();
  if (!s.plot_stream) return;
  if (!text) text = "";
  double px, py;
  Duvirudo_Point(x, y, &px, &py);
  // The length is in bytes plus one, without the enclosing guillemets: "abc" gives 4.
  Utl_Fprintf(s.plot_stream, "-text / 1 %d %d 2 1 %d %lf %lf %s 1.2 0. 0.\n",
              static_cast<int>(std::strlen(text)) + 1, s.font, anchor, px, py, angle_field);
  Utl_Fprintf(s.plot_stream, "    \xAE%s\xAF\n", text);
}

}  // namespace

// ---------------------------------------------------------------- header

void Duvirudo_Write_Header(FILE* f, const char* title, double ox, double oy, double width,
                           double height) {
  Oliplot_Drawing_State& s = S();
  const int count = s.colour_count;
  Utl_Fprintf(f, "nurv-DuviRudo (1.0)A\n%.255s\n%lf %lf\n0\n\n", title ? title : "", width,
              height);
  Utl_Fprintf(f, "*TABLES\n");
  Utl_Fprintf(f, "-colors %d\n", count);
  Utl_Fprintf(f, " 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n 5  255 255 0\n");
  Write_Extra_Colours(f, count);
  // Colour 0 makes it count + 1 groups: five colours give 42 pens, 0 to 41, matching the clamp in
  // Duvirudo_Set_Pen.
  Utl_Fprintf(f, "-pens %d\n", 7 * (count + 1));
  Write_Pens(f, count);
  Utl_Fprintf(f, "-linetypes 4\n 0 0 1\n 1 1 0 2.0 1.0\n 2 2 0 3.0 1.0 1.0 1.0\n 3 1 0 1.0 2.0\n");
  Utl_Fprintf(f, "-fonts 12\n");
  for (int k = 0; k < 12; ++k) {
    Utl_Fprintf(f, " %d \xAE%s\xAF 0 %d %f 0.700000 3.000000 %f 1\n", k, kFontNames[k],
                kFontBold[k], kFontHeight[k], k % 2 ? 15.0 : 0.0);
  }
  // Three fillings per colour. For colour 1, fillings 3 and 4 use its finest pen, 13, and filling
  // 5 uses pen 7.
  Utl_Fprintf(f, "-fillings %d\n", 3 * (count + 1));
  for (int c = 0; c <= count; ++c) {
    Utl_Fprintf(f, " %d -45.000000 1   0 1.000000 %d 0\n", 3 * c, 7 * c + 6);
    Utl_Fprintf(f, " %d 45.000000 2   0 1.000000 %d 0    1 1.000000 %d 1 \n", 3 * c + 1,
                7 * c + 6, 7 * c + 6);
    Utl_Fprintf(f, " %d 0.000000 1   0 0.010000 %d 0\n", 3 * c + 2, 7 * c);
  }
  Write_Coordinates_And_Layers(f, ox, oy);
  // Numbering restarts here and not in Duvirudo_Open, so a caller's own header writer has to do
  // this as well.
  s.point_counter = s.entity_counter = 1;
}

void Duvirudo_Write_Grey_Header(FILE* f, const char* title, double ox, double oy, double width,
                                double height) {
  Oliplot_Drawing_State& s = S();
  // Changes the shared state, so the pen and filling limits keep following five colours after this
  // header is written.
  s.colour_count = 5;
  const int count = s.colour_count;
  Utl_Fprintf(f, "nurv-DuviRudo (1.0)A\n%.255s\n%lf %lf\n0\n\n", title ? title : "", width,
              height);
  Utl_Fprintf(f, "*TABLES\n");
  Utl_Fprintf(f, "-colors 5\n");
  Utl_Fprintf(f, " 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n 4  198 198 198\n"
                 " 5  230 230 230\n");
  Write_Extra_Colours(f, count);
  // One pen more than the colour groups: number 42, written after Write_Pens and beyond what
  // Duvirudo_Set_Pen accepts.
  Utl_Fprintf(f, "-pens %d\n", 7 * (count + 1) + 1);
  Write_Pens(f, count);
  Utl_Fprintf(f, " %d  0.0001 %d\n\n", 7 * (count + 1), 5);
  Utl_Fprintf(f, "-linetypes 5\n0 0 1\n1 1 0 2.0 1.0\n2 2 0 3.0 1.0 0.5 1.0\n3 1 0 1.0 2.0\n"
                 "4 1 0 0.1 20.0\n");
  Utl_Fprintf(f, "-fonts 12\n");
  for (int k = 0; k < 12; ++k) {
    const char* name = k == 11 ? " 1.00  kursiv  " : kFontNames[k];
    Utl_Fprintf(f, "%3d \xAE%s\xAF 0 %d%10f 0.700000 3.000000 %f 1\n", k, name, kFontBold[k],
                kFontHeight[k], k % 2 ? 15.0 : 0.0);
  }
  // Six fillings, 0 to 5, use the 0.35 pen of their colour (7 * k + 2); two special ones, 6 and 7,
  // bring the total to eight.
  Utl_Fprintf(f, "-fillings %d\n", count + 3);
  for (int k = 0; k <= count; ++k) Utl_Fprintf(f, " %d 00.0 1 0 0.20000 %d 0\n", k, 7 * k + 2);
  Utl_Fprintf(f, " %d 0.000000 1   0 1.000000 1 0\n", count + 1);
  Utl_Fprintf(f, " %d 0.000000 1   0 10000.000000 1 4\n", count + 2);
  Write_Coordinates_And_Layers(f, ox, oy);
  s.point_counter = s.entity_counter = 1;
}

// ---------------------------------------------------------------- open, close

void Duvirudo_Open(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                   double angle, const char* title, Duvirudo_Header_Writer header_writer) {
  Oliplot_Drawing_State& s = S();
  // Replaces the stored stream without closing it, so call Duvirudo_Close before opening another
  // file. A null stream is stored too, which turns the entity calls into no-ops.
  s.plot_stream = stream;
  s.plot_scale = scale;
  if (!stream) return;
  // All four corners are turned, because after a rotation any of them may be the outermost; the
  // sheet is the box around them.
  double cx[4] = {x1, x2, x1, x2};
  double cy[4] = {y1, y1, y2, y2};
  Geo2d_To_Local_Coords(cx, cy, 4, 0.0, 0.0, angle, 1.0);
  const double xmin = cx[Isort_Find_Extreme(4, cx, 0)], xmax = cx[Isort_Find_Extreme(4, cx, 1)];
  const double ymin = cy[Isort_Find_Extreme(4, cy, 0)], ymax = cy[Isort_Find_Extreme(4, cy, 1)];
  if (!header_writer) header_writer = Duvirudo_Write_Header;
  // The offset moves the lower left corner to zero and is still unscaled, while the size is
  // scaled. Unrotated, x from 2 to 12 at scale 2 gives offset -2 and width 20.
  header_writer(stream, title, -xmin, -ymin, (xmax - xmin) * scale, (ymax - ymin) * scale);
  Utl_Fprintf(stream, "*ENTITIES\n");
  Utl_Fprintf(stream, "-setcoorsys 0\n");
  Utl_Fprintf(stream, "-setlayer %d\n", 0);
  Duvirudo_Set_Linetype(0);
  Duvirudo_Set_Font(0);
  Duvirudo_Set_Pen(0);
  Duvirudo_Set_Filling(0);
}

void Duvirudo_Open_Colour(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                          double angle, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Open_With(stream, x1, y1, x2, y2, scale, angle, format, ap, Duvirudo_Write_Header);
  va_end(ap);
}

void Duvirudo_Open_Grey(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                        double angle, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Open_With(stream, x1, y1, x2, y2, scale, angle, format, ap, Duvirudo_Write_Grey_Header);
  va_end(ap);
}

// Closes the stream that was handed to Duvirudo_Open, so the caller must not close it again.
// Clearing the pointer makes a second call harmless.
void Duvirudo_Close() {
  Oliplot_Drawing_State& s = S();
  if (!s.plot_stream) return;
  Utl_Fprintf(s.plot_stream, "*EOI\n\n");
  std::fclose(s.plot_stream);
  s.plot_stream = nullptr;
}

// ---------------------------------------------------------------- settings

void Duvirudo_Set_Pen(int n) { S().pen = std::clamp(n, 0, 7 * (S().colour_count + 1) - 1); }

// Any negative number is stored as -1, which makes Duvirudo_Polygon_Area skip the area. With five
// colours, 20 is reduced to 17.
void Duvirudo_Set_Filling(int n) {
  S().filling = n < 0 ? -1 : std::min(n, 3 * S().colour_count + 2);
}

void Duvirudo_Set_Linetype(int n) { S().linetype = std::clamp(n, 0, 3); }

void Duvirudo_Set_Font(int n) { S().font = std::clamp(n, 0, 11); }

// The layer is not remembered in the state, so a call made before the file is open has no effect.
void Duvirudo_Set_Layer(int n) {
  if (S().plot_stream) Utl_Fprintf(S().plot_stream, "-setlayer %d\n", std::clamp(n, 0, 4));
}

// ---------------------------------------------------------------- entities

bool Duvirudo_Is_Open() { return S().plot_stream != nullptr; }

// The order matters: y is mirrored after the turn, so y_sum applies to turned coordinates. With
// y_sum 10, a turned y of 3 becomes 7.
void Duvirudo_Point(double x, double y, double* px, double* py) {
  Oliplot_Turn_Point(x, y, &x, &y);
  if (S().y_direction == 2) y = S().y_sum - y;
  *px = x;
  *py = y;
}

// Expects coordinates that have already been through Duvirudo_Point; drawing coordinates belong in
// Duvirudo_Line.
void Duvirudo_Line_Direct(double px1, double py1, double px2, double py2) {
  Oliplot_Drawing_State& s = S();
  if (!s.plot_stream) return;
  // The start point is defined inside the line record, the end point by the record after it. With
  // the counter at 7 these are points 7 and 8, and the next free number is 9.
  Utl_Fprintf(s.plot_stream, "-line @%d ( @%d %lf %lf ) #%d %d %d 1 0.0\n", s.entity_counter,
              s.point_counter, px1, py1, s.point_counter + 1, s.pen, s.linetype);
  Utl_Fprintf(s.plot_stream, "-point @%d %lf %lf\n", s.point_counter + 1, px2, py2);
  s.entity_counter += 1;
  s.point_counter += 2;
}

void Duvirudo_Line(double x1, double y1, double x2, double y2) {
  if (!S().plot_stream) return;
  double px1, py1, px2, py2;
  Duvirudo_Point(x1, y1, &px1, &py1);
  Duvirudo_Point(x2, y2, &px2, &py2);
  Duvirudo_Line_Direct(px1, py1, px2, py2);
}

// The check on n also keeps a negative count from reaching the vector sizes.
void Duvirudo_Polygon_Edges(int n, const double* x, const double* y) {
  if (!S().plot_stream || n < 1) return;
  std::vector<double> px(n), py(n);
  for (int i = 0; i < n; ++i) Duvirudo_Point(x[i], y[i], &px[i], &py[i]);
  Write_Edges(n, px.data(), py.data(), Edge_Kind::Polygon, 0.0);
}

void Duvirudo_Polygon_Area(int n, const double* x, const double* y) {
  Oliplot_Drawing_State& s = S();
  if (!s.plot_stream || s.filling < 0 || n < 1) return;
  // Ends without a line break because the first edge continues this line, so nothing may be
  // written in between. The conditions are tested beforehand so that no area record is left
  // without its n edges.
  Utl_Fprintf(s.plot_stream, "-area / 0 %d\n %d", s.filling, n);
  Duvirudo_Polygon_Edges(n, x, y);
}

// Takes corners already in plot-view coordinates and in outline order; unlike the polygon version
// it does not turn or mirror them.
void Duvirudo_Rectangle_Edges(const double px[4], const double py[4]) {
  if (!S().plot_stream) return;
  Write_Edges(4, px, py, Edge_Kind::Rectangle, 0.0);
}

// Describes the circle by two arcs between its top and bottom points. Centre (0, 0) and radius 2
// give (0, 2) and (0, -2) before turning, each edge leading to the other point.
void Duvirudo_Circle_Edges(double x, double y, double r) {
  if (!S().plot_stream) return;
  double px[2], py[2];
  Duvirudo_Point(x, y + r, &px[0], &py[0]);
  Duvirudo_Point(x, y - r, &px[1], &py[1]);
  Write_Edges(2, px, py, Edge_Kind::Circle, r);
}

void Duvirudo_Text(double x, double y, const char* text, int anchor, double angle_degrees) {
  if (!S().plot_stream) return;  // the angle's text only for a plot-view file
  char angle[64];
  Plat_Snprintf(angle, sizeof angle, "%lf", angle_degrees);
  Text_Entity(x, y, text, anchor, angle);
}

// Needs no stream check of its own, as Text_Entity makes it before using anything.
void Duvirudo_Text_Fixed(double x, double y, const char* text, int anchor, int vertical) {
  Text_Entity(x, y, text, anchor, vertical ? "90." : "0.");
}

void Duvirudo_Open_Group() {
  if (S().plot_stream) Utl_Fprintf(S().plot_stream, "-opengroup\n");
}

void Duvirudo_Close_Group() {
  if (S().plot_stream) Utl_Fprintf(S().plot_stream, "-closegroup\n");
}

// Writes raw text and leaves the counters alone; a caller that numbers its own points or entities
// must advance them in the shared state, or later records reuse the numbers.
void Duvirudo_Printf(const char* format, ...) {
  FILE* f = S().plot_stream;
  if (!f || !format) return;
  va_list ap;
  va_start(ap, format);
  Plat_Vfprintf(f, format, ap);
  va_end(ap);
}
