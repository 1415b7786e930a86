// A drawing block of the output list as vector shapes for QPainter.
//
// The drawing records are interpreted once, by the SVG renderer of the list
// (oli/svg_render.h); this file reads the small SVG vocabulary that renderer
// writes (rect, line, polygon, text with tspans, patterns) back into shapes
// and paints them, so that a page shows a drawing exactly as its SVG file
// does, as vectors and text. Units are cm on paper, y downwards, with the
// origin at the top left corner of the drawing's frame.
#pragma once

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

struct Drawing_Text_Part {
  QString text;
  bool bold = false;
  bool underline = false;
  int script = 0;  // 1 raised, 2 lowered
};

struct Drawing_Shape {
  enum Kind { Line, Area, Text } kind = Line;
  QPolygonF points;        // Line: two points; Area: the outline
  QColor colour;           // stroke, fill or text colour
  double width = 0.02;     // line width in cm
  std::vector<double> dash;  // dash pattern in cm
  // Area fill: tint (alpha) or hatching.
  double hatch_angle = 0.0;
  double hatch_spacing = 0.0;  // 0: solid fill
  bool hatch_cross = false;
  // Text.
  QPointF at;
  double size = 0.3;  // font size in cm
  int anchor = 0;     // 0 start, 1 middle, 2 end
  double rotate = 0.0;  // degrees, clockwise on the page
  std::vector<Drawing_Text_Part> parts;
};

struct Drawing_Picture {
  QRectF canvas;  // what the SVG covers, frame coordinates (cm)
  QSizeF frame;   // the drawing's own frame (cm)
  std::vector<Drawing_Shape> shapes;
};

// Reads the SVG text of one drawing; an unreadable one gives no shapes.
Drawing_Picture Drawing_Picture_From_Svg(const std::string& svg);

// The box of the letters of each part of a text shape (raised and lowered
// parts apart), as Drawing_Picture_Paint sets them: in frame cm, turned with
// the text. Empty for a shape that is no text.
std::vector<QPolygonF> Drawing_Text_Boxes(const Drawing_Shape& shape);

// Paints the picture with its frame origin at the painter's origin, one
// painter unit per `unit` cm.
void Drawing_Picture_Paint(const Drawing_Picture& picture, QPainter& painter, double unit);
