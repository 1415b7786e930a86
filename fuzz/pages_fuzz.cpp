// The page layout of an output list on any bytes: read, laid out on A4
// pages (tables, drawings, headings, notes of a damaged list) and the first
// pages painted, as the PDF and the viewer window do.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pages/oli_pages.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);
  std::setlocale(LC_NUMERIC, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<Oli_Pages> pages = Oli_Pages_Layout_Bytes(bytes, "fuzz");
  if (Oli_Pages_Count(*pages) < 1) std::abort();
  // A small picture: the painting's paths, not its pixels, are what counts.
  QImage image(105, 149, QImage::Format_RGB32);
  for (int page = 0; page < Oli_Pages_Count(*pages) && page < 3; ++page) {
    QPainter painter(&image);
    Oli_Pages_Paint(*pages, page, painter, QRectF(0, 0, 105, 149));
  }
  return 0;
}
