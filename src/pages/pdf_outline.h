// Bookmarks of the printed report as the PDF's outline. Qt's PDF writer has
// no outline of its own, so the outline is added to the finished PDF as an
// incremental update: the outline items, a new catalog that names them and
// a cross-reference section for these objects (PDF 1.4, section 3.4.5).
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

struct Pdf_Outline_Entry {
  int depth = 0;   // 0: top level, 1: below the entry before it of depth 0, ...
  QString title;
  int page = 0;    // 0-based
  double y = 0.0;  // mm from the page's top
};

// Adds the entries (in document order) to pdf. False, with pdf unchanged,
// when the PDF is not of the plain form that Qt's writer makes (one
// cross-reference table, the catalog and page tree uncompressed).
bool Pdf_Add_Outline(QByteArray& pdf, const std::vector<Pdf_Outline_Entry>& entries,
                     double page_height_mm);
