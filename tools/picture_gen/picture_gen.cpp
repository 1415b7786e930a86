// Writes the pictures and icons that the sheets draw from the private data
// folder of the host tree (hostenv/EXEC/9K-TORVA): the plan and elevation
// pictures of the geometry sheet with the symbol of every value the sheet
// shows on them, the pictures of the load sheet, the main menu's button
// strip, the switch pictures and the icons of the table rows.
//
// Each picture is as large as the rectangle the sheet draws it into, so it
// is shown unscaled. Pictures drawn over another one (an edge, a haunch, a
// circular column) are filled with the colour the sheet names as
// transparent, RGB (192, 192, 192), and drawn without smoothing so that no
// edge pixel comes near that colour; pictures that stand alone are drawn
// smoothly. The places of the labels follow the value buttons of the sheets:
// a value's symbol stands next to the button that edits it.
//
//   picture_gen <folder>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

const QColor kKey(192, 192, 192);        // the transparent colour of overlays
const QColor kPaper(255, 255, 255);
const QColor kSlab(222, 232, 242);       // concrete slab in plan and section
const QColor kFooting(232, 226, 210);    // footing / ground slab
const QColor kColumn(120, 124, 132);
const QColor kLine(40, 40, 40);
const QColor kDimension(30, 70, 150);    // dimension lines and value symbols
const QColor kHaunch(40, 110, 60);
const QColor kLoad(190, 40, 30);
const QColor kSoil(150, 120, 80);

QString out_folder;
int written = 0, failed = 0;

QFont Font(int pixels, bool bold = false, bool smooth = true) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  if (!smooth) f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

struct Canvas {
  QImage image;
  QPainter p;
  bool smooth;
  Canvas(int w, int h, bool overlay) : image(w, h, QImage::Format_RGB32), smooth(!overlay) {
    image.fill(overlay ? kKey : kPaper);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setRenderHint(QPainter::TextAntialiasing, smooth);
    p.setFont(Font(11, false, smooth));
  }
};

void Save(Canvas& c, const char* name) {
  c.p.end();
  const QString path = out_folder + QLatin1Char('/') + QString::fromLatin1(name);
  if (c.image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
    ++written;
  } else {
    std::fprintf(stderr, "picture_gen: cannot write %s\n", path.toLocal8Bit().constData());
    ++failed;
  }
}

// A symbol with its subscript ("l" "H,x"); the anchor is the baseline at
// the left (align 0), centre (1) or right end (2). Returns the width.
int Symbol(QPainter& p, int x, int y, const QString& base, const QString& sub, int align = 0,
           const QColor& colour = kDimension) {
  const QFont big = p.font();
  QFont small = big;
  small.setPixelSize(std::max(8, big.pixelSize() * 3 / 4));
  const int wb = QFontMetrics(big).horizontalAdvance(base);
  const int ws = sub.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(sub) + 1;
  const int w = wb + ws;
  const int left = align == 0 ? x : align == 1 ? x - w / 2 : x - w;
  p.save();
  p.setPen(colour);
  p.drawText(left, y, base);
  if (!sub.isEmpty()) {
    p.setFont(small);
    p.drawText(left + wb + 1, y + big.pixelSize() / 3, sub);
  }
  p.restore();
  return w;
}

void Text(QPainter& p, int x, int y, const QString& text, int align = 0,
          const QColor& colour = kLine) {
  const int w = p.fontMetrics().horizontalAdvance(text);
  p.save();
  p.setPen(colour);
  p.drawText(align == 0 ? x : align == 1 ? x - w / 2 : x - w, y, text);
  p.restore();
}

void Arrow_Head(QPainter& p, QPointF tip, QPointF from, const QColor& colour, double size = 6) {
  const QPointF d = tip - from;
  const double len = std::hypot(d.x(), d.y());
  if (len <= 0) return;
  const QPointF u = d / len, n(-u.y(), u.x());
  QPolygonF head;
  head << tip << tip - u * size + n * size * 0.45 << tip - u * size - n * size * 0.45;
  p.save();
  p.setPen(colour);
  p.setBrush(colour);
  p.drawPolygon(head);
  p.restore();
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, int width = 1) {
  p.save();
  p.setPen(QPen(colour, width));
  p.drawLine(from, to);
  p.restore();
  Arrow_Head(p, to, from, colour, 5 + width * 2);
}

// A dimension chain along y = const with ticks at xs.
void Chain_X(QPainter& p, int y, std::initializer_list<int> xs) {
  p.save();
  p.setPen(kDimension);
  p.drawLine(*xs.begin(), y, *(xs.end() - 1), y);
  for (int x : xs) {
    p.drawLine(x, y - 4, x, y + 4);
    p.drawLine(x - 3, y + 3, x + 3, y - 3);
  }
  p.restore();
}

// A dimension chain along x = const with ticks at ys.
void Chain_Y(QPainter& p, int x, std::initializer_list<int> ys) {
  p.save();
  p.setPen(kDimension);
  p.drawLine(x, *ys.begin(), x, *(ys.end() - 1));
  for (int y : ys) {
    p.drawLine(x - 4, y, x + 4, y);
    p.drawLine(x - 3, y + 3, x + 3, y - 3);
  }
  p.restore();
}

void Hatch(QPainter& p, const QRect& r, const QColor& colour, int step = 6) {
  p.save();
  p.setClipRect(r);
  p.setPen(colour);
  for (int k = -r.height(); k < r.width(); k += step)
    p.drawLine(r.left() + k, r.bottom(), r.left() + k + r.height(), r.top());
  p.restore();
}

void Box(QPainter& p, const QRect& r, const QColor& fill, const QColor& line = kLine) {
  p.save();
  p.setPen(line);
  p.setBrush(fill);
  p.drawRect(r);
  p.restore();
}

// ---------------------------------------------------------------- top view
// 361 x 251 pixels at (20, 90) of the sheet. The free edges lie at the left
// (an edge column measured in x) and at the bottom (measured in y), as in the
// report's sketch. Value buttons (picture pixels): c_y (310, 56), l_H,y
// (310, 104), a_y (310, 142) at the right; a_x (40, 260), l_H,x (110, 260),
// c_x (180, 260) below the picture.
namespace plan {
constexpr int kEdge = 15;                      // the free edge at the left
constexpr int kEdgeY = 177;                    // the free edge at the bottom
constexpr int kHx1 = 91, kHx2 = 287;           // haunch in x
constexpr int kHy1 = 21, kHy2 = 125;           // haunch in y
constexpr int kCx1 = 161, kCx2 = 217;          // column in x
constexpr int kCy1 = 45, kCy2 = 101;           // column in y
constexpr int kSlabRight = 300, kSlabBottom = 192;
const QPoint kCentre(189, 73);
}  // namespace plan

void Axes(QPainter& p) {
  using plan::kCentre;
  Arrow(p, kCentre, kCentre + QPoint(42, 0), kLine);
  Arrow(p, kCentre, kCentre - QPoint(0, 50), kLine);
}

void Top_View(const char* name, const QColor& slab) {
  using namespace plan;
  Canvas c(361, 251, false);
  QPainter& p = c.p;
  p.fillRect(QRect(0, 0, kSlabRight, kSlabBottom), slab);
  Box(p, QRect(kCx1, kCy1, kCx2 - kCx1, kCy2 - kCy1), kColumn);
  // axes from the column's centre
  Axes(p);
  p.setFont(Font(11, true));
  Text(p, kCentre.x() + 34, kCentre.y() - 5, QStringLiteral("x"));
  Text(p, kCentre.x() + 6, kCentre.y() - 42, QStringLiteral("y"));
  p.setFont(Font(11));
  Chain_X(p, 208, {kEdge, kHx1, kCx1, kCx2});
  Symbol(p, (kEdge + kHx1) / 2, 226, QStringLiteral("a"), QStringLiteral("x"), 1);
  Symbol(p, (kHx1 + kCx1) / 2, 226, QStringLiteral("l"), QStringLiteral("H,x"), 1);
  Symbol(p, (kCx1 + kCx2) / 2, 226, QStringLiteral("c"), QStringLiteral("x"), 1);
  Chain_Y(p, 302, {kCy1, kCy2, kHy2, kEdgeY});
  Symbol(p, 284, 71, QStringLiteral("c"), QStringLiteral("y"), 2);
  Symbol(p, 284, 118, QStringLiteral("l"), QStringLiteral("H,y"), 2);
  Symbol(p, 298, 156, QStringLiteral("a"), QStringLiteral("y"), 2);
  p.setFont(Font(10));
  Text(p, 4, 246,
       QStringLiteral("a Randabstand, l Verstärkung, c Stütze; in cm"),
       0, kDimension);
  Save(c, name);
}

// The free edges: at the bottom (an edge in y) or at the left (an edge in x).
void Top_Edge(const char* name, bool bottom) {
  using namespace plan;
  Canvas c(361, 251, true);
  QPainter& p = c.p;
  QPen edge(kLine, 3);
  if (bottom) {
    p.fillRect(QRect(0, kEdgeY, kSlabRight, kSlabBottom - kEdgeY), kPaper);
    p.setPen(edge);
    p.drawLine(0, kEdgeY, kSlabRight - 1, kEdgeY);
    p.setFont(Font(10, false, false));
    Text(p, 30, kSlabBottom - 3, QStringLiteral("freier Rand"), 0, kLine);
  } else {
    p.fillRect(QRect(0, 0, kEdge, kSlabBottom), kPaper);
    p.setPen(edge);
    p.drawLine(kEdge, 0, kEdge, kSlabBottom - 1);
  }
  Save(c, name);
}

// A wall end: the wall comes from the left and ends with the column; a wall
// corner: a second wall comes from the bottom, the corner at the column's
// upper right, as in the report's sketch.
void Top_Wall(const char* name, bool corner) {
  using namespace plan;
  Canvas c(361, 251, true);
  QPainter& p = c.p;
  QPolygon wall;
  if (corner)
    wall << QPoint(0, kCy1) << QPoint(kCx2, kCy1) << QPoint(kCx2, kSlabBottom - 1)
         << QPoint(kCx1, kSlabBottom - 1) << QPoint(kCx1, kCy2) << QPoint(0, kCy2);
  else
    wall << QPoint(0, kCy1) << QPoint(kCx2, kCy1) << QPoint(kCx2, kCy2) << QPoint(0, kCy2);
  p.setPen(kLine);
  p.setBrush(kColumn);
  p.drawPolygon(wall);
  Axes(p);
  p.setFont(Font(10, true, false));
  Text(p, 40, kCy2 - 22, QStringLiteral("Wand"), 0, kPaper);
  Save(c, name);
}

void Top_Haunch(const char* name, bool circle) {
  using namespace plan;
  Canvas c(361, 251, true);
  QPainter& p = c.p;
  QPen dashed(kHaunch, 2, Qt::DashLine);
  p.setPen(dashed);
  p.setBrush(Qt::NoBrush);
  if (circle) {
    const int r = (kCx2 - kCx1) / 2 + (kCy1 - kHy1);
    p.drawEllipse(kCentre, r, r);
  } else {
    p.drawRect(QRect(kHx1, kHy1, kHx2 - kHx1, kHy2 - kHy1));
  }
  p.setFont(Font(10, false, false));
  Text(p, kHx1 + 4, kHy2 - 5, QStringLiteral("Verstärkung"), 0, kHaunch);
  Save(c, name);
}

void Top_Circular_Column(const char* name) {
  using namespace plan;
  Canvas c(361, 251, true);
  QPainter& p = c.p;
  p.fillRect(QRect(kCx1 - 1, kCy1 - 1, kCx2 - kCx1 + 3, kCy2 - kCy1 + 3), kSlab);
  p.setPen(kLine);
  p.setBrush(kColumn);
  p.drawEllipse(QRect(kCx1, kCy1, kCx2 - kCx1, kCy2 - kCy1));
  Axes(p);  // again over the column
  Save(c, name);
}

// ---------------------------------------------------------- side views
// 361 x 261 pixels at (20, 110) of the sheet. Value buttons: h (310, 0) in the
// x-z view only, d_m (310, 20), h_H (310, 100); the three lengths below at
// (40, 260), (110, 260), (180, 260), their values drawn at the baseline 252.
namespace side {
constexpr int kTopFace = 8, kBottomFace = 60, kHaunchBottom = 120, kColumnEnd = 204;
constexpr int kChainY = 218, kLabelY = 233;
}  // namespace side

enum class Haunch { none, sloped, stepped };
enum class Support { column, wall };

void Side_View(const char* name, char axis, bool footing, Haunch haunch, Support support) {
  using namespace side;
  using plan::kCx1, plan::kCx2, plan::kEdge, plan::kHx1, plan::kHx2;
  Canvas c(361, 261, false);
  QPainter& p = c.p;
  const QString a = QString(QLatin1Char(axis));
  const QColor fill = footing ? kFooting : kSlab;
  // A footing carries its column on top: the slab sits lower, the soil below.
  const int top = footing ? 64 : kTopFace, bottom = footing ? 116 : kBottomFace;
  p.fillRect(QRect(0, top, 300, bottom - top), fill);
  p.setPen(kLine);
  p.drawLine(0, top, 299, top);
  p.drawLine(0, bottom, 299, bottom);
  // reinforcement on the tension side
  const int bars = footing ? bottom - 8 : top + 8;
  p.setPen(QPen(kLine, 1, Qt::DashLine));
  p.drawLine(4, bars, 296, bars);
  // a wall comes from the left and ends with the column
  const int left_end = support == Support::wall ? 0 : kCx1;
  if (footing) {
    Box(p, QRect(left_end, 0, kCx2 - left_end, top), kColumn);
    Hatch(p, QRect(0, bottom + 1, 300, 18), kSoil, 8);
    p.setFont(Font(10));
    Text(p, 6, bottom + 30, QStringLiteral("Boden"), 0, kSoil);
  } else {
    int column_top = bottom;
    if (haunch != Haunch::none) {
      QPolygon h;
      if (haunch == Haunch::sloped)
        h << QPoint(kHx1, bottom) << QPoint(kHx2, bottom) << QPoint(kCx2, kHaunchBottom)
          << QPoint(kCx1, kHaunchBottom);
      else
        h << QPoint(kHx1, bottom) << QPoint(kHx2, bottom) << QPoint(kHx2, kHaunchBottom)
          << QPoint(kHx1, kHaunchBottom);
      p.setPen(kHaunch);
      p.setBrush(fill);
      p.drawPolygon(h);
      column_top = kHaunchBottom;
    }
    Box(p, QRect(left_end, column_top, kCx2 - left_end, kColumnEnd - column_top), kColumn);
  }
  if (support == Support::wall) {
    p.setFont(Font(10, true));
    Text(p, 60, footing ? 40 : 160, QStringLiteral("Wand"), 1, kPaper);
  }
  p.setFont(Font(11));
  // right: thickness and effective depth; their symbols stand at the buttons
  Chain_Y(p, 308, {top, bottom});
  Chain_Y(p, 298, footing ? std::initializer_list<int>{top, bars}
                          : std::initializer_list<int>{bars, bottom});
  p.setPen(QPen(kDimension, 1, Qt::DotLine));
  if (axis == 'x') {
    // On paper of its own: the slab's top face and the chain's ticks run
    // behind it, not through it.
    const int w = QFontMetrics(p.font()).horizontalAdvance(QStringLiteral("h"));
    p.fillRect(QRect(292 - w - 2, 2, w + 4, 13), kPaper);
    Symbol(p, 292, 13, QStringLiteral("h"), QString(), 2);
    p.drawLine(294, 9, 308, footing ? top + 4 : top + 4);
  }
  Symbol(p, 292, 33, QStringLiteral("d"), QStringLiteral("m"), 2);
  p.drawLine(294, 29, 298, footing ? (top + bars) / 2 : (bars + bottom) / 2);
  if (haunch != Haunch::none) {
    Chain_Y(p, 302, {bottom, kHaunchBottom});
    Symbol(p, 296, 113, QStringLiteral("h"), QStringLiteral("H"), 2);
  } else if (!footing && support == Support::column) {
    // the sheet shows the haunch height's field whatever the haunch kind: name it
    Symbol(p, 296, 113, QStringLiteral("h"), QStringLiteral("H"), 2);
  }
  // below: edge distance, haunch length, column width
  Chain_X(p, kChainY, {kEdge, kHx1, kCx1, kCx2});
  Symbol(p, (kEdge + kHx1) / 2, kLabelY, QStringLiteral("a"), a, 1);
  Symbol(p, (kHx1 + kCx1) / 2, kLabelY, QStringLiteral("l"), QStringLiteral("H,") + a, 1);
  Symbol(p, (kCx1 + kCx2) / 2, kLabelY, QStringLiteral("c"), a, 1);
  p.setFont(Font(10, true));
  Text(p, 346, 10, a == QLatin1String("x") ? QStringLiteral("x-z") : QStringLiteral("y-z"), 1,
       kLine);
  Save(c, name);
}

// The free edge of the slab at the left of a side view (101 x 261).
void Side_Edge(const char* name, bool footing) {
  using namespace side;
  Canvas c(101, 261, true);
  QPainter& p = c.p;
  const int top = footing ? 64 : kTopFace, bottom = footing ? 116 : kBottomFace;
  p.fillRect(QRect(0, top - 1, plan::kEdge, bottom - top + 3), kPaper);
  if (footing) p.fillRect(QRect(0, bottom + 1, plan::kEdge, 18), kPaper);
  p.setPen(QPen(kLine, 3));
  p.drawLine(plan::kEdge, top, plan::kEdge, bottom);
  Save(c, name);
}

// ---------------------------------------------------------- radio groups
// A group's picture lies under its row of buttons (the top 20 pixels are
// the buttons' own), with a symbol of 30 x 26 pixels under each button;
// the button of k stands at 8 + pitch * k.
void Group(const char* name, int count, int pitch,
           std::function<void(QPainter&, const QRect&, int)> symbol) {
  Canvas c(pitch * count + 1, 53, true);
  for (int k = 0; k < count; ++k) symbol(c.p, QRect(2 + pitch * k, 21, 30, 26), k);
  Save(c, name);
}

// Column positions: the free edges of the slab around a column, where the
// plan and the report draw them: an X-Randstütze at the bottom, a
// Y-Randstütze at the left, a corner column at both.
void Position_Symbol(QPainter& p, const QRect& r, int k) {
  p.fillRect(r, kSlab);
  p.fillRect(QRect(r.center().x() - 3, r.center().y() - 3, 7, 7), kColumn);
  p.setPen(QPen(kLine, 3));
  const bool bottom = k == 1 || k == 3, left = k == 2 || k == 3;
  if (left) p.drawLine(r.left() + 1, r.top(), r.left() + 1, r.bottom());
  if (bottom) p.drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
}

// Column kinds: rectangle, circle, wall end (the wall from the left), wall
// corner (walls from the left and from the bottom).
void Kind_Symbol(QPainter& p, const QRect& r, int k) {
  p.fillRect(r, kSlab);
  p.setPen(kLine);
  p.setBrush(kColumn);
  const QPoint m = r.center();
  if (k == 0) p.drawRect(QRect(m.x() - 6, m.y() - 6, 12, 12));
  if (k == 1) p.drawEllipse(m, 7, 7);
  if (k == 2) p.drawRect(QRect(r.left(), m.y() - 3, r.width() / 2 + 3, 6));
  if (k == 3)
    p.drawPolygon(QPolygon() << QPoint(r.left(), m.y() - 3) << QPoint(m.x() + 3, m.y() - 3)
                             << QPoint(m.x() + 3, r.bottom()) << QPoint(m.x() - 3, r.bottom())
                             << QPoint(m.x() - 3, m.y() + 3) << QPoint(r.left(), m.y() + 3));
}

// Haunch types in elevation: none, sloped, stepped.
void Haunch_Symbol(QPainter& p, const QRect& r, int k) {
  p.setPen(kLine);
  p.setBrush(kSlab);
  p.drawRect(QRect(r.left(), r.top() + 2, r.width(), 8));
  p.setBrush(kColumn);
  const int mid = r.center().x();
  int top = r.top() + 10;
  p.setBrush(kSlab);
  if (k == 1)
    p.drawPolygon(QPolygon() << QPoint(r.left() + 4, top) << QPoint(r.right() - 4, top)
                             << QPoint(mid + 4, top + 7) << QPoint(mid - 4, top + 7));
  if (k == 2) p.drawRect(QRect(r.left() + 5, top, r.width() - 10, 7));
  if (k != 0) top += 7;
  p.setBrush(kColumn);
  p.drawRect(QRect(mid - 4, top, 8, r.bottom() - top));
}

// The forms of an opening over the form buttons of the openings table:
// a rectangle over the first, a circle over the second (48 x 23).
void Form_Heads(const char* name) {
  Canvas c(48, 23, true);
  QPainter& p = c.p;
  p.setPen(kLine);
  p.setBrush(kPaper);
  p.drawRect(QRect(4, 5, 14, 11));
  p.drawEllipse(QRect(29, 4, 13, 13));
  Save(c, name);
}

// ---------------------------------------------------------- openings
// Plan of an opening: its centre from the column's centre (x_A, y_A) and
// its sizes (221 x 161).
void Openings_Plan(const char* name) {
  Canvas c(221, 161, false);
  QPainter& p = c.p;
  const QPoint o(50, 118);
  p.fillRect(QRect(0, 0, 221, 150), kSlab);
  Box(p, QRect(o.x() - 14, o.y() - 14, 28, 28), kColumn);
  Arrow(p, o, o + QPoint(160, 0), kLine);
  Arrow(p, o, o - QPoint(0, 108), kLine);
  p.setFont(Font(11, true));
  Text(p, o.x() + 152, o.y() + 14, QStringLiteral("x"));
  Text(p, o.x() + 5, o.y() - 98, QStringLiteral("y"));
  const QRect hole(128, 28, 56, 36);
  Box(p, hole, kPaper);
  Hatch(p, hole.adjusted(1, 1, -1, -1), QColor(200, 200, 200), 7);
  const QPoint mid = hole.center();
  p.setPen(QPen(kDimension, 1, Qt::DashLine));
  p.drawLine(mid.x(), mid.y(), mid.x(), o.y());
  p.drawLine(o.x(), mid.y(), mid.x(), mid.y());
  p.setFont(Font(11));
  // the horizontal distance is x_A, the vertical one y_A
  Symbol(p, (o.x() + mid.x()) / 2, mid.y() - 4, QStringLiteral("x"), QStringLiteral("A"), 1);
  Symbol(p, mid.x() + 4, (mid.y() + o.y()) / 2 + 12, QStringLiteral("y"), QStringLiteral("A"), 0);
  p.setPen(kDimension);
  Chain_X(p, hole.top() - 8, {hole.left(), hole.right()});
  Symbol(p, mid.x(), hole.top() - 12, QStringLiteral("b"), QStringLiteral("x"), 1);
  Chain_Y(p, hole.right() + 9, {hole.top(), hole.bottom()});
  Symbol(p, hole.right() + 14, mid.y() + 4, QStringLiteral("b"), QStringLiteral("y"), 0);
  p.setFont(Font(10));
  Text(p, 4, 158, QStringLiteral("Mittelpunkt vom Stützenmittelpunkt, in cm"), 0, kDimension);
  Save(c, name);
}

// The two forms of an opening (221 x 121).
void Opening_Forms(const char* name) {
  Canvas c(221, 121, false);
  QPainter& p = c.p;
  p.setFont(Font(11));
  const QRect r(18, 30, 64, 44);
  Box(p, r, kPaper);
  Hatch(p, r.adjusted(1, 1, -1, -1), QColor(200, 200, 200), 7);
  Chain_X(p, r.bottom() + 10, {r.left(), r.right()});
  Symbol(p, r.center().x(), r.bottom() + 26, QStringLiteral("b"), QStringLiteral("x"), 1);
  Chain_Y(p, r.right() + 10, {r.top(), r.bottom()});
  Symbol(p, r.right() + 15, r.center().y() + 4, QStringLiteral("b"), QStringLiteral("y"), 0);
  Text(p, 10, 16, QStringLiteral("rechteckig"));
  const QRect k(140, 30, 44, 44);
  p.setPen(kLine);
  p.setBrush(kPaper);
  p.drawEllipse(k);
  Chain_X(p, k.bottom() + 10, {k.left(), k.right()});
  Symbol(p, k.center().x(), k.bottom() + 26, QStringLiteral("d"), QString(), 1);
  Text(p, 126, 16, QStringLiteral("kreisförmig"));
  p.setFont(Font(10));
  Text(p, 126, 116, QStringLiteral("d in Spalte b"), 0, kDimension);
  Text(p, 126 + QFontMetrics(Font(10)).horizontalAdvance(QStringLiteral("d in Spalte b")), 119,
       QStringLiteral("x"), 0, kDimension);
  Save(c, name);
}

// ---------------------------------------------------------- load sheet
void Moment_Arrow(QPainter& p, QPoint centre, int rx, int ry, const QColor& colour) {
  QPainterPath path;
  const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
  path.arcMoveTo(box, 200);
  path.arcTo(box, 200, 280);
  p.save();
  p.setPen(QPen(colour, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.restore();
  const QPointF end = path.currentPosition();
  const QPointF before = path.pointAtPercent(0.95);
  Arrow_Head(p, end, before, colour, 8);
}

// The slab on its column (or the column on a ground slab) with the loads of
// the table's columns (201 x 178).
void Load_Picture(const char* name, bool ground) {
  Canvas c(201, 178, false);
  QPainter& p = c.p;
  // an oblique view: slab as a parallelogram
  const QPolygon slab = QPolygon() << QPoint(10, 100) << QPoint(140, 100) << QPoint(190, 70)
                                   << QPoint(60, 70);
  p.setPen(kLine);
  p.setBrush(ground ? kFooting : kSlab);
  p.drawPolygon(slab);
  p.fillRect(QRect(10, 100, 131, 10), ground ? kFooting.darker(110) : kSlab.darker(110));
  p.drawRect(QRect(10, 100, 130, 10));
  const QPoint centre(100, 85);
  if (ground) {
    Box(p, QRect(centre.x() - 10, 30, 20, 55), kColumn);
    for (int x = 24; x <= 130; x += 18) Arrow(p, QPointF(x, 150), QPointF(x, 114), kSoil);
    p.setFont(Font(11));
    Symbol(p, 6, 168, QString(QChar(0x03C3)), QStringLiteral("Ed,Boden"), 0, kSoil);
    Text(p, 100, 168, QStringLiteral("[N/mm²]"), 0, kSoil);
  } else {
    Box(p, QRect(centre.x() - 10, 110, 20, 55), kColumn);
  }
  Arrow(p, QPointF(centre.x(), 4), QPointF(centre.x(), ground ? 28 : 66), kLoad, 2);
  p.setFont(Font(11));
  Symbol(p, centre.x() + 6, 16, QStringLiteral("V"), QStringLiteral("Ed"), 0, kLoad);
  Text(p, centre.x() + 34, 16, QStringLiteral("[kN]"), 0, kLoad);
  // axes and moments about them
  Arrow(p, centre, centre + QPoint(70, 0), kLine);
  Arrow(p, centre, centre + QPoint(-34, 22), kLine);
  Text(p, centre.x() + 72, centre.y() + 4, QStringLiteral("x"));
  Text(p, centre.x() - 46, centre.y() + 30, QStringLiteral("y"));
  Moment_Arrow(p, centre + QPoint(58, 0), 6, 14, kLoad);
  Moment_Arrow(p, centre + QPoint(-26, 17), 14, 7, kLoad);
  // The sheet's legend of the columns stands over the picture's top left.
  p.setFont(Font(10));
  const int wx = Symbol(p, 132, 50, QStringLiteral("M"), QStringLiteral("Ed,x"), 0, kLoad);
  Text(p, 134 + wx, 50, QStringLiteral("[kNm]"), 0, kLoad);
  const QPoint my = ground ? QPoint(16, 66) : QPoint(4, 140);
  const int wy = Symbol(p, my.x(), my.y(), QStringLiteral("M"), QStringLiteral("Ed,y"), 0, kLoad);
  Text(p, my.x() + wy + 2, my.y(), QStringLiteral("[kNm]"), 0, kLoad);
  Save(c, name);
}

// The legend of the row icons (166 x 61), drawn with the icons themselves.
void Icon_Delete(QPainter& p, QPoint at, bool) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kLoad, 2.5));
  p.drawLine(at + QPoint(-4, -4), at + QPoint(4, 4));
  p.drawLine(at + QPoint(-4, 4), at + QPoint(4, -4));
  p.restore();
}
void Icon_Duplicate(QPainter& p, QPoint at, bool grey) {
  const QColor line = grey ? QColor(170, 170, 170) : kDimension;
  Box(p, QRect(at.x() - 7, at.y() - 6, 9, 11), kPaper, line);
  Box(p, QRect(at.x() - 2, at.y() - 3, 9, 11), kPaper, line);
}
void Icon_Add(QPainter& p, QPoint at, bool) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kHaunch, 2.5));
  p.drawLine(at + QPoint(-12, 0), at + QPoint(-4, 0));
  p.drawLine(at + QPoint(-8, -4), at + QPoint(-8, 4));
  p.setPen(kHaunch);
  p.setFont(Font(10, true));
  p.drawText(at.x() - 1, at.y() + 4, QStringLiteral("neu"));
  p.restore();
}
void Icon_Handle(QPainter& p, QPoint at, bool) {
  p.setPen(QColor(110, 110, 110));
  for (int k = -1; k <= 1; ++k) p.drawLine(at.x() - 8, at.y() + 3 * k, at.x() + 8, at.y() + 3 * k);
}

void Table_Legend(const char* name) {
  Canvas c(166, 61, false);
  QPainter& p = c.p;
  p.setFont(Font(11));
  // The texts clear of "+neu", whose word ends at about x 38.
  Icon_Add(p, QPoint(18, 10), false);
  Text(p, 46, 14, QStringLiteral("Zeile anfügen"));
  Icon_Duplicate(p, QPoint(14, 30), false);
  Text(p, 46, 34, QStringLiteral("Zeile kopieren"));
  Icon_Delete(p, QPoint(14, 50), false);
  Text(p, 46, 54, QStringLiteral("Zeile löschen"));
  Save(c, name);
}

// An icon of a table row, on white (its transparent colour is the row's).
void Icon(const char* name, int w, int h, std::function<void(QPainter&, QPoint, bool)> draw,
          bool grey = false) {
  Canvas c(w, h, false);
  draw(c.p, QPoint(w / 2, h / 2), grey);
  Save(c, name);
}

// Stresses along the slab (180 x 61).
void Longitudinal(const char* name) {
  Canvas c(180, 61, false);
  QPainter& p = c.p;
  p.fillRect(QRect(40, 22, 100, 18), kSlab);
  p.setPen(kLine);
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(40, 22, 100, 18));
  for (int y : {25, 31, 37}) {
    Arrow(p, QPointF(6, y), QPointF(36, y), kLoad);
    Arrow(p, QPointF(174, y), QPointF(144, y), kLoad);
  }
  p.setFont(Font(11));
  Symbol(p, 52, 16, QString(QChar(0x03C3)), QStringLiteral("Ed,x"), 0, kLoad);
  Symbol(p, 100, 16, QString(QChar(0x03C3)), QStringLiteral("Ed,y"), 0, kLoad);
  p.setFont(Font(10));
  Text(p, 40, 55, QStringLiteral("Druck positiv, N/mm²"), 0, kLoad);
  Save(c, name);
}

// ---------------------------------------------------------- main menu
// The strip under the main menu's first buttons (419 x 41 at (7, 3)): the
// parameters at 1, the geometry at 46, the loads at 91 and the calculation
// with its results at 168, each 40 pixels wide.
void Menu_Strip(const char* name) {
  Canvas c(419, 41, true);
  QPainter& p = c.p;
  const auto face = [&](int x) {
    p.setPen(QColor(110, 110, 110));
    p.setBrush(QColor(236, 240, 246));
    p.drawRect(QRect(x, 1, 40, 36));
  };
  p.setFont(Font(9, false, false));
  // parameters: a sheet with a paragraph sign
  face(1);
  Box(p, QRect(10, 5, 20, 24), kPaper, kLine);
  p.setFont(Font(15, true, false));
  Text(p, 20, 24, QStringLiteral("§"), 1, kDimension);
  // geometry: column in a slab
  face(46);
  p.fillRect(QRect(50, 6, 32, 22), kSlab);
  p.setPen(kLine);
  p.drawRect(QRect(50, 6, 32, 22));
  p.fillRect(QRect(62, 13, 9, 9), kColumn);
  p.setPen(QPen(kHaunch, 1, Qt::DashLine));
  p.drawRect(QRect(57, 9, 19, 16));
  // loads: an arrow onto the slab
  face(91);
  p.fillRect(QRect(96, 24, 30, 6), kSlab);
  p.setPen(kLine);
  p.drawRect(QRect(96, 24, 30, 6));
  p.setPen(QPen(kLoad, 3));
  p.drawLine(111, 4, 111, 16);
  p.setBrush(kLoad);
  p.setPen(kLoad);
  p.drawPolygon(QPolygon() << QPoint(105, 15) << QPoint(117, 15) << QPoint(111, 22));
  // calculation and results: a page of the report
  face(168);
  Box(p, QRect(177, 4, 20, 27), kPaper, kLine);
  p.setPen(kLine);
  for (int y = 9; y <= 21; y += 4) p.drawLine(181, y, 193, y);
  p.setPen(QPen(kHaunch, 2));
  p.drawLine(186, 25, 190, 29);
  p.drawLine(190, 29, 200, 17);
  Save(c, name);
}

// ---------------------------------------------------------- switches
// 13 x 13 switch pictures, white being transparent.
void Switch(const char* name, bool on, bool active) {
  Canvas c(13, 13, false);
  QPainter& p = c.p;
  const QColor frame = active ? kLine : QColor(170, 170, 170);
  const QColor knob = !active ? QColor(200, 200, 200) : on ? kHaunch : QColor(150, 150, 150);
  p.setPen(frame);
  p.setBrush(on ? (active ? QColor(200, 235, 205) : QColor(235, 235, 235)) : QColor(245, 245, 245));
  p.drawRoundedRect(QRectF(0.5, 3.5, 12, 6), 3, 3);
  p.setBrush(knob);
  p.drawEllipse(QRectF(on ? 6.5 : 0.5, 2.5, 6, 8));
  Save(c, name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_gen <folder>\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  out_folder = QString::fromLocal8Bit(argv[1]);

  Top_View("b009d.bmp", kSlab);
  Top_View("b010d.bmp", kFooting);
  Top_Edge("b009drx.bmp", true);
  Top_Edge("b009drxk.bmp", true);
  Top_Edge("b009dry.bmp", false);
  Top_Haunch("b009dvr.bmp", false);
  Top_Haunch("b009dvk.bmp", true);
  Top_Circular_Column("b009dsk.bmp");
  Top_Wall("b009dwe.bmp", false);
  Top_Wall("b009dwk.bmp", true);
  for (char axis : {'x', 'y'}) {
    const bool x = axis == 'x';
    Side_View(x ? "b009xz1.bmp" : "b009yz1.bmp", axis, false, Haunch::none, Support::column);
    Side_View(x ? "b009xz2.bmp" : "b009yz2.bmp", axis, false, Haunch::sloped, Support::column);
    Side_View(x ? "b009xz3.bmp" : "b009yz3.bmp", axis, false, Haunch::stepped, Support::column);
    Side_View(x ? "b010xz1.bmp" : "b010yz1.bmp", axis, true, Haunch::none, Support::column);
    Side_Edge(x ? "b009xzr.bmp" : "b009yzr.bmp", false);
    Side_Edge(x ? "b010xzr.bmp" : "b010yzr.bmp", true);
  }
  Side_View("wanddxz.bmp", 'x', false, Haunch::none, Support::wall);
  Side_View("wandpxz.bmp", 'x', true, Haunch::none, Support::wall);
  Side_View("wanddyz.bmp", 'y', false, Haunch::none, Support::wall);
  Side_View("wandpyz.bmp", 'y', true, Haunch::none, Support::wall);
  Group("stellung.bmp", 4, 40, Position_Symbol);
  Group("stuetzentyp.bmp", 4, 40, Kind_Symbol);
  Group("verstaerkungstyp.bmp", 3, 50, Haunch_Symbol);
  Form_Heads("aussparung_form.bmp");
  Openings_Plan("b009toen.bmp");
  Opening_Forms("b009lf.bmp");
  Load_Picture("last_deckenplatte.bmp", false);
  Load_Picture("last_bodenplatte.bmp", true);
  Table_Legend("tabfkt_legende.bmp");
  Longitudinal("last_laengs.bmp");
  Icon("treeview_201.bmp", 15, 17, Icon_Delete);
  Icon("treeview_202.bmp", 19, 17, Icon_Duplicate);
  Icon("treeview_203.bmp", 19, 17, Icon_Duplicate, true);
  Icon("treeview_204.bmp", 36, 17, Icon_Add);
  Icon("treeview_205.bmp", 29, 17, Icon_Handle);
  Menu_Strip("mainbuts_009.bmp");
  Switch("switch_off.bmp", false, true);
  Switch("switch_on.bmp", true, true);
  Switch("switch_off_inaktive.bmp", false, false);
  Switch("switch_on_inaktive.bmp", true, false);
  std::printf("picture_gen: %d pictures written\n", written);
  return failed ? 1 : 0;
}
