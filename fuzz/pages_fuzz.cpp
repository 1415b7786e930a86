// The page layout of an output list on any bytes: read, laid out on A4
// pages (tables, drawings, headings, notes of a damaged list) and the first
// pages painted, as the PDF and the viewer window do. The bytes are a list
// file in a folder of its own, beside a ladder of lists that include each
// other many times (a.OLI includes b.OLI, ... e.OLI), with the shipped
// picture folder: includes and pictures are read as a list on disk has them.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_io.h"
#include "pages/oli_pages.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Never destroyed: at exit Qt's thread storage is gone before a static
  // application object would be.
  new QGuiApplication(*argc, *argv);
  std::setlocale(LC_NUMERIC, "C");
  Fuzz_Host_Environment();  // EXEC: the picture folder
  for (char c = 'a'; c <= 'e'; ++c) {
    std::string rung = std::string("#CONTENTS\n Stufe ") + c + "\n";
    for (int k = 0; c != 'e' && k < 3; ++k)
      rung += std::string("#INCLUDE\n%PROJ%") + static_cast<char>(c + 1) + ".OLI\n";
    FILE* f = std::fopen((Fuzz_Scratch_Dir() + "/" + c + ".OLI").c_str(), "wb");
    if (!f) std::abort();
    std::fputs(rung.c_str(), f);
    std::fclose(f);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // On disk too, so that the list may include itself ("%PROJ%input").
  const char* path = Fuzz_File_Of(data, size);
  std::unique_ptr<Oli_Pages> pages = Oli_Pages_Layout_Bytes(bytes, path);
  if (Oli_Pages_Count(*pages) < 1) std::abort();
  // A small picture: the painting's paths, not its pixels, are what counts.
  QImage image(105, 149, QImage::Format_RGB32);
  for (int page = 0; page < Oli_Pages_Count(*pages) && page < 3; ++page) {
    QPainter painter(&image);
    Oli_Pages_Paint(*pages, page, painter, QRectF(0, 0, 105, 149));
  }
  return 0;
}
