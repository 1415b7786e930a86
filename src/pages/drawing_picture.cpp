// Reads the SVG of a drawing (as oli/svg_render.cpp writes it) into shapes
// and paints them. Only that renderer's vocabulary is understood: the root's
// viewBox, patterns in <defs> (a tint: one rect with fill-opacity; a
// hatching: lines under patternTransform="rotate(a)"), rect, line, polygon
// and text with tspans. Anything else is skipped.
#include "pages/drawing_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>

#include "base/math_constants.h"
#include "pages/page_fonts.h"

namespace {

// Turns SVG text into a flat list of shapes in document order and paints that list at a given
// number of painter units per cm. Reader goes through the text once: patterns are stored in fills_
// as Fill values, and Area looks them up there, so a pattern must come before the shapes that use
// it. In a Fill, spacing 0 means a plain tint, anything above it a hatching. Text_Runs lays out a
// text for both the painter and Drawing_Text_Boxes, so measured boxes follow the same layout as
// the painted text.
struct Fill {
  QColor colour = Qt::white;
  double spacing = 0.0;
  double angle = 0.0;
  bool cross = false;
};

// A damaged list may hold any number: what lies beyond 100 m on paper is
// drawn at that distance, so that no coordinate overflows the painter.
constexpr double kFar = 1e4;  // cm

// A missing, unreadable or non-finite value gives the fallback. The isfinite test is needed
// because std::clamp would let a NaN through.
double Number(const QXmlStreamAttributes& a, const char* name, double fallback = 0.0) {
  bool ok = false;
  const double v = a.value(QLatin1String(name)).toDouble(&ok);
  return ok && std::isfinite(v) ? std::clamp(v, -kFar, kFar) : fallback;
}

QColor Colour(QStringView text) {
  QColor c = QColor::fromString(text);
  return c.isValid() ? c : QColor(Qt::black);
}

// The numbers of a list separated by blanks and commas (a part that is no
// number is left out).
std::vector<double> Numbers(QStringView text) {
  std::vector<double> v;
  const auto separator = [](QChar c) { return c == u' ' || c == u','; };
  for (qsizetype k = 0; k < text.size();) {
    while (k < text.size() && separator(text[k])) ++k;
    qsizetype end = k;
    while (end < text.size() && !separator(text[end])) ++end;
    if (end > k) {
      bool ok = false;
      const double d = text.mid(k, end - k).toDouble(&ok);
      if (ok && std::isfinite(d)) v.push_back(std::clamp(d, -kFar, kFar));
    }
    k = end;
  }
  return v;
}

// "rotate(a)" or "rotate(a x y)": the angle.
double Rotation(QStringView text) {
  const qsizetype open = text.indexOf(u'(');
  // Any transform other than a rotation counts as no turn; of "rotate(30 5 7)" only the 30 is
  // used.
  if (!text.startsWith(u"rotate") || open < 0) return 0.0;
  std::vector<double> v = Numbers(text.mid(open + 1, text.indexOf(u')') - open - 1));
  return v.empty() ? 0.0 : v[0];
}

// Good for one Run, which uses up the stream. The stream also counts as ended after an XML error,
// so a broken text yields the shapes read up to that point.
class Reader {
 public:
  explicit Reader(const std::string& svg) : xml_(QByteArray::fromStdString(svg)) {}

  Drawing_Picture Run() {
    while (!xml_.atEnd()) {
      if (xml_.readNext() != QXmlStreamReader::StartElement) continue;
      const QStringView name = xml_.name();
      const QXmlStreamAttributes a = xml_.attributes();
      if (name == u"svg") {
        std::vector<double> box = Numbers(a.value(QLatin1String("viewBox")));
        if (box.size() == 4) picture_.canvas = QRectF(box[0], box[1], box[2], box[3]);
      } else if (name == u"pattern") {
        Pattern(a);
      } else if (name == u"rect") {
        // Pattern sets the count back to 0, so the first rect after a pattern is skipped as well.
        // The patterns therefore have to stand before the ground.
        if (++rects_ == 1) continue;  // the white ground of the canvas
        Rect(a);
      } else if (name == u"line") {
        Line(a);
      } else if (name == u"polygon") {
        Polygon(a);
      } else if (name == u"text") {
        Text(a);
      }
    }
    return picture_;
  }

 private:
  // Reads on to the pattern's end tag, so Run never sees the elements inside. A width of 0.2 with
  // one line gives a hatching spaced 0.2 cm; a second line makes it crossed; a tint keeps spacing
  // 0.
  void Pattern(const QXmlStreamAttributes& a) {
    const QString id = a.value(QLatin1String("id")).toString();
    Fill fill;
    fill.angle = Rotation(a.value(QLatin1String("patternTransform")));
    const double width = Number(a, "width", 1.0);
    int lines = 0;
    while (!xml_.atEnd()) {
      const auto token = xml_.readNext();
      if (token == QXmlStreamReader::EndElement && xml_.name() == u"pattern") break;
      if (token != QXmlStreamReader::StartElement) continue;
      const QXmlStreamAttributes e = xml_.attributes();
      if (xml_.name() == u"rect" && e.hasAttribute(QLatin1String("fill-opacity"))) {
        fill.colour = Colour(e.value(QLatin1String("fill")));
        fill.colour.setAlphaF(std::clamp(Number(e, "fill-opacity", 1.0), 0.0, 1.0));
      } else if (xml_.name() == u"line") {
        fill.colour = Colour(e.value(QLatin1String("stroke")));
        fill.spacing = width;
        ++lines;
      }
    }
    fill.cross = lines > 1;
    fills_[id] = fill;
    rects_ = 0;  // the pattern's rects are not the canvas ground
  }

  // Sets colour, width and dashes but not the kind: Line and Rect rely on the kind a new
  // Drawing_Shape starts with.
  void Stroke(const QXmlStreamAttributes& a, Drawing_Shape* s) {
    s->colour = Colour(a.value(QLatin1String("stroke")));
    s->width = std::clamp(Number(a, "stroke-width", 0.02), 0.0, 10.0);
    s->dash = Numbers(a.value(QLatin1String("stroke-dasharray")));
  }

  // An area in the fill the attribute names (colour, url(#pattern) or none).
  void Area(const QPolygonF& points, QStringView fill) {
    // A missing fill attribute counts as none here, whereas the SVG standard would fill with
    // black.
    if (fill.isEmpty() || fill == u"none") return;
    Drawing_Shape s;
    s.kind = Drawing_Shape::Area;
    s.points = points;
    if (fill.startsWith(u"url(#")) {
      // Strips "url(#" and the closing bracket: "url(#abc)" has 9 characters, so 3 are taken from
      // position 5. An area whose pattern is unknown is left out.
      const auto it = fills_.find(fill.mid(5, fill.size() - 6).toString());
      if (it == fills_.end()) return;
      s.colour = it->second.colour;
      s.hatch_spacing = it->second.spacing;
      s.hatch_angle = it->second.angle;
      s.hatch_cross = it->second.cross;
    } else {
      s.colour = Colour(fill);
    }
    picture_.shapes.push_back(std::move(s));
  }

  void Rect(const QXmlStreamAttributes& a) {
    const QRectF r(Number(a, "x"), Number(a, "y"), Number(a, "width"), Number(a, "height"));
    QPolygonF points(r);
    // A polygon made from a rectangle repeats its first corner as a fifth point; without it the
    // four corners can be indexed modulo 4 below.
    points.removeLast();
    Area(points, a.value(QLatin1String("fill")));
    if (a.hasAttribute(QLatin1String("stroke")) && a.value(QLatin1String("stroke")) != u"none") {
      // Each side becomes its own line, added after the area so that it is painted on top. The
      // last side runs from corner 3 back to corner 0, and dashes start afresh at every corner.
      for (int k = 0; k < 4; ++k) {
        Drawing_Shape s;
        Stroke(a, &s);
        s.points << points[k] << points[(k + 1) % 4];
        picture_.shapes.push_back(std::move(s));
      }
    }
  }

  void Line(const QXmlStreamAttributes& a) {
    Drawing_Shape s;
    Stroke(a, &s);
    s.points << QPointF(Number(a, "x1"), Number(a, "y1")) << QPointF(Number(a, "x2"), Number(a, "y2"));
    picture_.shapes.push_back(std::move(s));
  }

  void Polygon(const QXmlStreamAttributes& a) {
    std::vector<double> v = Numbers(a.value(QLatin1String("points")));
    QPolygonF points;
    // Takes the numbers in pairs and drops an odd one at the end: 1 2 3 4 5 gives (1, 2) and (3,
    // 4).
    for (std::size_t k = 0; k + 1 < v.size(); k += 2) points << QPointF(v[k], v[k + 1]);
    if (points.size() >= 3) Area(points, a.value(QLatin1String("fill")));
  }

  void Text(const QXmlStreamAttributes& a) {
    Drawing_Shape s;
    s.kind = Drawing_Shape::Text;
    s.size = std::clamp(Number(a, "font-size", 0.3), 0.01, 100.0);
    s.colour = Colour(a.value(QLatin1String("fill")));
    const QStringView anchor = a.value(QLatin1String("text-anchor"));
    s.anchor = anchor == u"middle" ? 1 : (anchor == u"end" ? 2 : 0);
    s.rotate = Rotation(a.value(QLatin1String("transform")));
    // The transform turns the text about (x, y), dy with it: across the
    // text's own line, not down the page.
    const double dy = Number(a, "dy"), turn = s.rotate * kPi / 180.0;
    // With no turn, a dy of 0.1 moves the point down by 0.1; at 90 degrees the sine is 1 and the
    // cosine 0, so it moves left by 0.1 instead.
    s.at = QPointF(Number(a, "x") - std::sin(turn) * dy, Number(a, "y") + std::cos(turn) * dy);
    // Holds the style of the open tspan. The reader may deliver one text in several pieces, so
    // each piece copies the style, and the end of a tspan goes back to plain.
    Drawing_Text_Part part;
    while (!xml_.atEnd()) {
      const auto token = xml_.readNext();
      if (token == QXmlStreamReader::EndElement && xml_.name() == u"text") break;
      if (token == QXmlStreamReader::StartElement && xml_.name() == u"tspan") {
        const QXmlStreamAttributes t = xml_.attributes();
        part = Drawing_Text_Part{};
        part.bold = t.value(QLatin1String("font-weight")) == u"bold";
        part.underline = t.value(QLatin1String("text-decoration")) == u"underline";
        const QStringView shift = t.value(QLatin1String("baseline-shift"));
        part.script = shift == u"super" ? 1 : (shift == u"sub" ? 2 : 0);
      } else if (token == QXmlStreamReader::EndElement && xml_.name() == u"tspan") {
        part = Drawing_Text_Part{};
      } else if (token == QXmlStreamReader::Characters) {
        Drawing_Text_Part piece = part;
        piece.text = xml_.text().toString();
        s.parts.push_back(std::move(piece));
      }
    }
    if (!s.parts.empty()) picture_.shapes.push_back(std::move(s));
  }

  QXmlStreamReader xml_;
  Drawing_Picture picture_;
  std::map<QString, Fill> fills_;
  int rects_ = 0;
};

// Hatch lines across the area's bounds, clipped to the area.
void Hatch(const Drawing_Shape& s, QPainter& painter, double unit) {
  const QRectF bounds = s.points.boundingRect();
  // Half the diagonal plus one spacing covers the bounds from the centre in every direction.
  // Bounds of 3 by 4 cm with spacing 0.5 give 2.5 + 0.5 = 3, so n is 6 and a pass draws 13 lines.
  const double reach = std::hypot(bounds.width(), bounds.height()) / 2 + s.hatch_spacing;
  // Written as a negated comparison so that a NaN spacing returns too; a spacing near zero would
  // ask for a huge number of lines.
  if (!(s.hatch_spacing > 0.001) || !std::isfinite(reach)) return;
  const QPointF centre = bounds.center();
  QPainterPath clip;
  QPolygonF scaled;
  for (const QPointF& p : s.points) scaled << p * unit;
  clip.addPolygon(scaled);
  clip.closeSubpath();
  painter.save();
  painter.setClipPath(clip, Qt::IntersectClip);
  painter.setPen(QPen(s.colour, 0.012 * unit, Qt::SolidLine, Qt::FlatCap));
  for (int pass = 0; pass < (s.hatch_cross ? 2 : 1); ++pass) {
    const double angle = (s.hatch_angle + 90.0 * pass) * kPi / 180.0;
    const QPointF along(std::cos(angle), std::sin(angle));
    const QPointF across(-along.y(), along.x());
    // Capped at 2000 on either side of the centre, so a pass draws at most 4001 lines however fine
    // the hatching is.
    const int n = static_cast<int>(std::min(reach / s.hatch_spacing, 2000.0));
    for (int k = -n; k <= n; ++k) {
      const QPointF mid = centre + across * (k * s.hatch_spacing);
      painter.drawLine(QLineF((mid - along * reach) * unit, (mid + along * reach) * unit));
    }
  }
  painter.restore();
}

// The parts of a text in their fonts, each at its baseline's start in the
// text's own frame (origin at the shape's point, turned with it), in
// painter units of `unit` per cm: the whole measured first for the anchor.
struct Text_Run {
  QFont font;
  QPointF at;
  QString text;
};

std::vector<Text_Run> Text_Runs(const Drawing_Shape& s, double unit) {
  const double size = s.size * unit;
  std::vector<Text_Run> runs;
  double width = 0.0;
  for (const Drawing_Text_Part& p : s.parts) {
    Text_Run run{Page_Font(size * (p.script ? 0.7 : 1.0), p.bold, false), QPointF(), p.text};
    run.font.setUnderline(p.underline);
    // Offsets are parts of the full size, and y grows downwards, so a negative one raises. With
    // size 300 a superscript is set at 210 and raised by 105.
    const double dy = p.script == 1 ? -0.35 * size : (p.script == 2 ? 0.15 * size : 0.0);
    run.at = QPointF(width, dy);
    width += Page_Text_Width(run.font, p.text);
    runs.push_back(std::move(run));
  }
  // Known only once all parts are measured: a width of 80 shifts every run by -40 for the middle
  // anchor and by -80 for the end anchor.
  const double x = s.anchor == 1 ? -width / 2 : (s.anchor == 2 ? -width : 0.0);
  for (Text_Run& run : runs) run.at.rx() += x;
  return runs;
}

}  // namespace

std::vector<QPolygonF> Drawing_Text_Boxes(const Drawing_Shape& shape) {
  std::vector<QPolygonF> boxes;
  if (shape.kind != Drawing_Shape::Text) return boxes;
  // Measured at 0.01 mm a unit, the page's own text unit.
  constexpr double kMeasure = 1000.0;
  // QTransform applies the last call first: a box is scaled from measuring units to cm, then
  // turned, then moved to the text's point.
  QTransform turn;
  turn.translate(shape.at.x(), shape.at.y());
  turn.rotate(shape.rotate);
  turn.scale(1.0 / kMeasure, 1.0 / kMeasure);
  for (const Text_Run& run : Text_Runs(shape, kMeasure)) {
    const QRectF ink = QFontMetricsF(run.font).tightBoundingRect(run.text);
    // A run without ink, such as one of blanks, gets no box, but its width has already moved the
    // runs after it.
    if (ink.isEmpty()) continue;
    boxes.push_back(turn.map(QPolygonF(ink.translated(run.at))));
  }
  return boxes;
}

Drawing_Picture Drawing_Picture_From_Svg(const std::string& svg) {
  return Reader(svg).Run();
}

// Paints in list order, so later shapes cover earlier ones. The outer save and restore give the
// caller's painter back with its settings unchanged.
void Drawing_Picture_Paint(const Drawing_Picture& picture, QPainter& painter, double unit) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const Drawing_Shape& s : picture.shapes) {
    switch (s.kind) {
      case Drawing_Shape::Area: {
        QPolygonF points;
        for (const QPointF& p : s.points) points << p * unit;
        if (s.hatch_spacing > 0.0) {
          painter.setPen(Qt::NoPen);
          // The white ground hides whatever was painted below the hatched area; Hatch then draws
          // only the lines.
          painter.setBrush(Qt::white);
          painter.drawPolygon(points);
          Hatch(s, painter, unit);
        } else {
          painter.setPen(Qt::NoPen);
          painter.setBrush(s.colour);
          painter.drawPolygon(points);
        }
        break;
      }
      case Drawing_Shape::Line: {
        // The lower limit keeps the pen from reaching width 0, which Qt draws one pixel wide at
        // any scale.
        QPen pen(s.colour, std::max(s.width, 0.004) * unit, Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
        if (!s.dash.empty()) {
          QList<qreal> pattern;
          const double w = std::max(s.width, 0.004);
          // Qt counts dashes in pen widths, so the unit cancels out: a dash of 0.1 cm on a line of
          // 0.02 cm becomes 5.
          for (double d : s.dash) pattern << std::max(d, 0.005) / w;
          // Qt expects pairs of dash and gap, so an odd list repeats its last entry: 4 2 1 becomes
          // 4 2 1 1.
          if (pattern.size() % 2) pattern << pattern.back();
          pen.setDashPattern(pattern);
          // Round caps would lengthen every dash into the gaps beside it.
          pen.setCapStyle(Qt::FlatCap);
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(s.points.value(0) * unit, s.points.value(1) * unit);
        break;
      }
      case Drawing_Shape::Text: {
        painter.save();
        // Moved first and turned second, so the text turns about its own point and the runs can be
        // drawn in unturned coordinates. The inner restore undoes both before the next shape.
        painter.translate(s.at * unit);
        if (s.rotate != 0.0) painter.rotate(s.rotate);
        painter.setPen(s.colour);
        for (const Text_Run& run : Text_Runs(s, unit)) {
          painter.setFont(run.font);
          painter.drawText(run.at, run.text);
        }
        painter.restore();
        break;
      }
    }
  }
  painter.restore();
}
