// The output list typeset on A4 pages: one layout that the PDF writer and
// the window of the list viewer both paint.
//
// Oli_Pages_Layout reads a list with the list reader (platform/oli_reader.h)
// and lays its blocks out on A4 portrait pages: a header with the position
// and the program, a footer "Seite n von m", headings kept with what follows,
// tables with rules and right-aligned number columns (their header repeated
// on every page they run over), drawings as vector graphics at their size in
// cm, never split, and the layout records (page breaks, margins, vertical
// positions, kept space). A list that cannot be read, or is damaged or cut
// off, gives the pages of what could be read and a visible note where it
// stops; the layout never fails.
//
// A QGuiApplication must exist before any of these calls (fonts); the
// callers create it, with the offscreen platform when there is no display.
// The fonts are the DejaVu files of the system's font folder, loaded from
// their files, so the pages do not depend on the machine's font settings.
#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <string>
#include <vector>

class QPainter;

struct Oli_Pages;  // a laid-out output list

// Frees a layout: unique_ptr<Oli_Pages> works although the type is opaque.
template <>
struct std::default_delete<Oli_Pages> {
  void operator()(Oli_Pages* pages) const;
};

// Never null: a missing or damaged list gives pages with a note.
std::unique_ptr<Oli_Pages> Oli_Pages_Layout(const std::string& oli_path);
// The same for the bytes of a list (code page 850); name stands in notes, and
// lists it includes are looked for in its folder.
std::unique_ptr<Oli_Pages> Oli_Pages_Layout_Bytes(const std::string& bytes,
                                                  const std::string& name);

int Oli_Pages_Count(const Oli_Pages& pages);  // at least 1
QSizeF Oli_Pages_Size_Mm(const Oli_Pages& pages);  // 210 x 297

// Paints page `page` (0-based; out of range paints nothing) scaled into
// target, in the painter's coordinates, keeping the page's proportions.
void Oli_Pages_Paint(const Oli_Pages& pages, int page, QPainter& painter, const QRectF& target);

// Writes all pages as PDF: to a temporary name in the same folder, renamed
// over pdf_path when complete. False with the reason in error.
bool Oli_Pages_Write_Pdf(const Oli_Pages& pages, const std::string& pdf_path, std::string& error);

// What the layout could not show as written (the reader's errors, drawings
// scaled down to fit); empty for a well-formed list. UTF-8.
const std::vector<std::string>& Oli_Pages_Notes(const Oli_Pages& pages);

// The drawings set on page `page` (0-based), in mm from the page's top left
// corner: where they stand (their lines, areas and the points of their
// texts), the box of each line and area, and the texts they hold (UTF-8).
// Their geometry as painted: each line with its width, and each text with
// the boxes of its letters (a raised part a box of its own).
struct Oli_Pages_Line {
  QLineF line;
  double width = 0.0;
};
struct Oli_Pages_Label {
  std::string text;
  std::vector<QPolygonF> boxes;
};
struct Oli_Pages_Drawing {
  QRectF box;
  std::vector<QRectF> parts;
  std::vector<std::string> texts;
  std::vector<Oli_Pages_Line> lines;
  std::vector<Oli_Pages_Label> labels;
};
std::vector<Oli_Pages_Drawing> Oli_Pages_Drawings(const Oli_Pages& pages, int page);

// The texts set on page `page` (0-based) outside the drawings, each run as
// it stands: its box in mm from the page's top left corner (from the
// baseline up by three quarters and down by a quarter of its size), its
// text (UTF-8), how far it is set narrower than its natural width (1:
// not at all), whether its line concludes the lines before it (its writer
// marked it: a result, a verdict, a choice), whether it is a header line
// of a table where the table starts (not one repeated on a further page)
// and whether its line heads what follows (a heading, a sub-heading, a
// table's title, a line that ends in a colon).
struct Oli_Pages_Text {
  QRectF box;
  std::string text;
  double narrowed = 1.0;
  bool concludes = false;
  bool table_start = false;
  bool heads = false;
};
std::vector<Oli_Pages_Text> Oli_Pages_Texts(const Oli_Pages& pages, int page);
